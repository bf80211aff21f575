/*
 * Counts how often each main number stood at each of the five draw positions and turns the counts
 * into a text report with CR LF line ends. Zaehle comes first; its table then goes to Bericht,
 * which reads it through Renner and Penner one position at a time. The helper positionen prints
 * the five lists and gathers their union, which summe prints below them. No state is kept between
 * calls. OhneZiehungen stands apart and words the reason why a draw file gave no draws.
 */
#include "analysis/modTopFlop.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/FileAt.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace modTopFlop {

namespace {

// The character comes as a string because "¯" takes two bytes in UTF-8.
std::string rule(const char* ch)
{
    std::string r;
    for (int i = 0; i < 80; ++i)
        r += ch;
    return r + "\r\n";
}

std::string trim(const std::string& s)
{
    size_t b = s.find_first_not_of(' ');
    // An all-blank text has to leave here: substr would throw with npos as its start.
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string zahlen(const std::vector<int>& list)
{
    std::string out;
    for (int n : list) {
        out += static_cast<char>('0' + n / 10);
        out += static_cast<char>('0' + n % 10);
        out += ' ';
    }
    return out;
}

// characters, not bytes: the headers hold umlauts
int zeichen(const std::string& s)
{
    int n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

std::string kopf(const std::string& text, const std::string& tail)
{
    // The Penner header has 51 characters, so a tail of 14 gets 15 blanks. Longer texts get none
    // and the line runs past 80.
    const int blanks = std::max(0, 80 - zeichen(text) - zeichen(tail));
    return text + std::string(static_cast<size_t>(blanks), ' ') + tail + "\r\n";
}

// Every number of one kind over all positions; more than 68 characters wrap
// with 12 blanks.
std::string summe(const char* name, const std::vector<int>& list)
{
    const std::string u = zahlen(list);
    std::string head = std::string(name) + "(" + std::to_string(list.size()) + ")  ";
    if (u.size() <= 68)
        return head + trim(u) + "\r\n";
    // Each number takes three characters, so the first 68 hold 23 numbers without the last blank
    // and the cut splits none. All 50 numbers give 23 here and 27 on the second line.
    return head + u.substr(0, 68) + "\r\n" + std::string(12, ' ') + trim(u.substr(68)) + "\r\n";
}

// Collecting through `seen` drops numbers listed at several positions and leaves the union
// ascending. union_ is only appended to, so it must come in empty, and pick must give numbers
// within 1..50.
template <typename Pick>
std::string positionen(const Zaehlung& z, Pick pick, std::vector<int>& union_)
{
    std::string out;
    std::array<bool, 51> seen{};
    for (int p = 1; p <= 5; ++p) {
        std::vector<int> list = pick(z, p);
        out += trim("Zhg-Pos " + std::to_string(p) + ":  " + zahlen(list)) + "\r\n";
        for (int n : list)
            seen[static_cast<size_t>(n)] = true;
    }
    for (int n = 1; n <= 50; ++n)
        if (seen[static_cast<size_t>(n)])
            union_.push_back(n);
    return out;
}

} // namespace

Zaehlung Zaehle(const std::vector<ZiehungSatz>& draws, int von, int bis)
{
    Zaehlung z;
    // Every number starts as not drawn and a hit clears it, so an empty range makes all 50 numbers
    // Penner at every position.
    for (auto& row : z.NichtGezogenAnPosition)
        row.fill(true);
    von = std::max(von, 1);
    bis = std::min(bis, static_cast<int>(draws.size()));
    for (int f = von; f <= bis; ++f)
        for (int p = 1; p <= 5; ++p) {
            int n = draws[static_cast<size_t>(f - 1)].Zahlen[p - 1];
            // The number is used as a column index below, and the rows end at 50.
            if (n < 1 || n > 50)
                continue;
            z.NichtGezogenAnPosition[static_cast<size_t>(p)][static_cast<size_t>(n)] = false;
            ++z.AnzahlAnPosition[static_cast<size_t>(p)][static_cast<size_t>(n)];
        }
    return z;
}

std::vector<int> Renner(const Zaehlung& z, int position)
{
    const auto& row = z.AnzahlAnPosition[static_cast<size_t>(position)];
    int m = 0;
    for (int n = 1; n <= 50; ++n)
        m = std::max(m, row[static_cast<size_t>(n)]);
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        if (row[static_cast<size_t>(n)] == m)
            out.push_back(n);
    return out;
}

std::vector<int> Penner(const Zaehlung& z, int position)
{
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        if (z.NichtGezogenAnPosition[static_cast<size_t>(position)][static_cast<size_t>(n)])
            out.push_back(n);
    return out;
}

std::string Bericht(const Zaehlung& z, const std::string& vonText, const std::string& bisText, int anzahlZiehungen,
                    const std::string& letztesDatum)
{
    const std::string tail = "bis " + letztesDatum;
    std::string out = "Analysebereich: " + vonText + " bis " + bisText + " = " + std::to_string(anzahlZiehungen) +
                      " Ziehungen\r\n\r\n";
    // Filled by positionen, which therefore has to run before the matching summe.
    std::vector<int> renner, penner;
    out += rule("_");
    out += kopf("RENNER sind die meistgezogenen Zahlen an Ziehungsposition ", tail);
    out += rule("¯");
    out += positionen(z, Renner, renner);
    out += rule("_");
    out += summe("Renner", renner);
    out += rule("¯");
    out += rule("=");
    out += rule("_");
    out += kopf("PENNER die längsten Ausbleiber an Ziehungsposition ", tail);
    out += rule("¯");
    out += positionen(z, Penner, penner);
    out += rule("_");
    out += summe("Penner", penner);
    out += rule("¯");
    return out;
}

std::string OhneZiehungen(const std::string& pfad, const std::string& lesefehler)
{
    const platform::ReadBound& most = lesegrenzen::kZiehungsSaetze;
    const int err = platform::OpenRefusal(pfad, most);
    const int64_t laenge = platform::SizeOf(pfad);
    // Only a file that may be opened and is shorter than one record counts as empty; a negative
    // size does not.
    const bool leer = err == 0 && laenge >= 0 && laenge < static_cast<int64_t>(sizeof(ZiehungSatz));
    return FileErrorBox::Unreadable("Die Ziehungsdatei", pfad, err, most,
                                    leer ? "Die Datei enthält keine Ziehungen." : lesefehler);
}

std::string Dateiname(const std::string& letztesDatum)
{
    return "Renner_Penner_" + letztesDatum + ".txt";
}

} // namespace modTopFlop
