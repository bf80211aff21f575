#pragma once
// What a list's companion says of the rows beside it, and what the rows say
// themselves, as one line each so that a check shows both in full.
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Records.h"
#include "platform/profile.h"

#include <array>
#include <string>

namespace testenv {

// A count as the companion aligns it: blanks and digit grouping left out.
inline std::string CompanionNumber(const std::string& section, const std::string& key, const std::string& ini)
{
    std::string digits;
    for (char c : platform::profile::GetString(section, key, "-", ini, 1024))
        if (c != ' ' && c != '.' && c != ',')
            digits += c;
    return digits;
}

// The row counts, the counts of system and bank numbers and the bank
// numbers, as the companion states them.
inline std::string CompanionSays(const std::string& ini)
{
    return "TIPP-ANZAHL " + CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini) + ", TIPPS NACH FILTERUNG " +
           CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini) + ", SZ " +
           platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "-", ini) + ", BZ " +
           platform::profile::GetString("ZAHLENAUSWAHL", "BZ", "-", ini) + ", Bankzahlen " +
           platform::profile::GetString("ZAHLENAUSWAHL", "Bankzahlen", "-", ini);
}

// The same as the rows of the list give them: a number in every row of a
// list of more than one row is a bank number, every other one a system
// number.
inline std::string RowsSay(const std::string& list)
{
    const auto rows = ReadRows(list);
    std::array<size_t, 51> count{};
    for (const TippSatz& t : rows)
        for (uint8_t z : t.Zahlen)
            if (z >= 1 && z <= 50)
                ++count[z];
    int system = 0, bank = 0;
    std::string bankzahlen;
    for (int n = 1; n <= 50; ++n) {
        if (count[static_cast<size_t>(n)] == 0)
            continue;
        if (count[static_cast<size_t>(n)] == rows.size() && rows.size() > 1) {
            ++bank;
            bankzahlen += (bankzahlen.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        } else {
            ++system;
        }
    }
    const std::string n = std::to_string(rows.size());
    return "TIPP-ANZAHL " + n + ", TIPPS NACH FILTERUNG " + n + ", SZ " + std::to_string(system) + ", BZ " +
           std::to_string(bank) + ", Bankzahlen " + bankzahlen;
}

} // namespace testenv
