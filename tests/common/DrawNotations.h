#pragma once
// Draws texts in every notation a player's file may hold, and the records
// they must give: amounts that need every group and decimal, quotas in
// whole cents.
#include "core/Records.h"
#include "core/Zahlnotation.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"

#include <chrono>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace testenv::notationen {

// A draw as the record file must hold it; quotas in whole cents.
struct Ziehung {
    std::string datum;
    int zahlen[7];
    int64_t gewinner[13];
    int64_t cent[13];
};

// The notations a player's file may hold.
struct Schreibweise {
    const char* name;
    zahlnotation::Notation n;
};
inline const Schreibweise kSchreibweisen[] = {
    {"German", zahlnotation::kDeutsch},
    {"Swiss", {"'", "."}},
    {"Swiss typographic", {"\xE2\x80\x99", "."}},
    {"plain", zahlnotation::kPunkt},
    {"blank", {" ", ","}},
    {"narrow no-break space", {"\xE2\x80\xAF", ","}},
    {"no-break space, decimal point", {"\xC2\xA0", "."}},
};

// Draws whose amounts need every group and decimal: each a week apart,
// with counts and quotas that differ from draw to draw.
inline std::vector<Ziehung> ziehungen(int n, int ab = 0)
{
    static const int64_t kCent[] = {212500139, 1700000275, 402, 0, 9970, 123456780, 1000000000, 1250, 26, 100000, 99999};
    static const int64_t kGewinner[] = {0, 1, 1288, 842877, 629850, 7, 12, 100, 1000, 3132591};
    std::vector<Ziehung> out;
    const std::chrono::sys_days start = std::chrono::year{2022} / 1 / 4;
    for (int i = ab; i < ab + n; ++i) {
        Ziehung z{};
        const std::chrono::year_month_day d{start + std::chrono::days(7 * i)};
        z.datum = modZiehungsDaten::FormatDatum(d);
        for (int k = 0; k < 5; ++k)
            z.zahlen[k] = 1 + (i * 7 + k * 9) % 50;
        z.zahlen[5] = 1 + i % 12;
        z.zahlen[6] = 1 + (i + 5) % 12;
        for (int k = 0; k < 13; ++k) {
            z.gewinner[k] = kGewinner[static_cast<size_t>(i + k) % std::size(kGewinner)];
            z.cent[k] = kCent[static_cast<size_t>(i * 3 + k) % std::size(kCent)];
        }
        out.push_back(z);
    }
    return out;
}

inline std::string zweistellig(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// One line of a draws text, its amounts in `n`.
inline std::string zeile(const Ziehung& z, int nr, zahlnotation::Notation n)
{
    std::string s = std::to_string(nr) + ";" + z.datum;
    for (int v : z.zahlen)
        s += ";" + zweistellig(v);
    for (int k = 0; k < 13; ++k)
        s += ";" + zahlnotation::Schreibe(static_cast<double>(z.gewinner[k]), 0, n) + ";" +
             zahlnotation::Schreibe(static_cast<double>(z.cent[k]) / 100.0, 2, n);
    return s + "\r\n";
}

// The new row of draw `z` (number nr) as typed into the draws view: its
// number, date and numbers; its amounts are typed cell by cell.
inline modZiehungsDaten::Zeile neueZeile(const Ziehung& z, int nr)
{
    modZiehungsDaten::Zeile neu(modZiehungsDaten::kSpalten);
    neu[0] = std::to_string(nr);
    neu[1] = z.datum;
    for (int k = 0; k < 7; ++k)
        neu[static_cast<size_t>(2 + k)] = zweistellig(z.zahlen[k]);
    return neu;
}

// A player's text: each line in the next notation of the table.
inline std::string gemischt(const std::vector<Ziehung>& zs)
{
    std::string text;
    for (size_t i = 0; i < zs.size(); ++i)
        text += zeile(zs[i], static_cast<int>(i + 1), kSchreibweisen[i % std::size(kSchreibweisen)].n);
    return text;
}

inline std::string saetze(const std::vector<Ziehung>& zs)
{
    std::string bytes;
    for (const Ziehung& z : zs) {
        ZiehungSatz s{};
        s.SetDatum(z.datum);
        s.SetWoche(modSaveRestore::GetZiehungswoche(*modZiehungsDaten::LeseDatum(z.datum)) + " ");
        for (int k = 0; k < 5; ++k)
            s.Zahlen[k] = static_cast<uint8_t>(z.zahlen[k]);
        s.Eurozahlen[0] = static_cast<uint8_t>(z.zahlen[5]);
        s.Eurozahlen[1] = static_cast<uint8_t>(z.zahlen[6]);
        for (int k = 0; k < 13; ++k) {
            s.Gewinner[k] = static_cast<int32_t>(z.gewinner[k]);
            // the double nearest the cents, as every reader of a decimal text gives it
            s.Quote[k] = static_cast<double>(z.cent[k]) / 100.0;
        }
        bytes.append(reinterpret_cast<const char*>(&s), sizeof s);
    }
    return bytes;
}

} // namespace testenv::notationen
