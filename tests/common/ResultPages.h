#pragma once
// Result pages of both lotteries as a player copies them from the operators'
// sites, with made-up winners and quotas, for the paste box's tests.
#include "core/Lotterie.h"
#include "core/VbString.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace testenv::seiten {

inline const char* const kEjRichtige[] = {"5 Richtige + 2 Eurozahlen", "5 Richtige + 1 Eurozahl",  "5 Richtige + 0 Eurozahlen",
                                   "4 Richtige + 2 Eurozahlen", "4 Richtige + 1 Eurozahl",  "3 Richtige + 2 Eurozahlen",
                                   "4 Richtige + 0 Eurozahlen", "2 Richtige + 2 Eurozahlen", "3 Richtige + 1 Eurozahl",
                                   "3 Richtige + 0 Eurozahlen", "1 Richtige + 2 Eurozahlen", "2 Richtige + 1 Eurozahl"};
inline const char* const kEmRichtige[] = {"5 Zahlen + 2 Sterne", "5 Zahlen + 1 Stern",  "5 Zahlen + 0 Sterne", "4 Zahlen + 2 Sterne",
                                   "4 Zahlen + 1 Stern",  "3 Zahlen + 2 Sterne", "4 Zahlen + 0 Sterne", "2 Zahlen + 2 Sterne",
                                   "3 Zahlen + 1 Stern",  "3 Zahlen + 0 Sterne", "1 Zahl + 2 Sterne",   "2 Zahlen + 1 Stern",
                                   "2 Zahlen + 0 Sterne"};

// Made-up winners and quotas of class k: 10k - 7 winners (class 1 none),
// quota k * 1111.11 (class 1 none).
inline int winnersOf(int k) { return k == 1 ? 0 : 10 * k - 7; }
inline double quotaOf(int k) { return k == 1 ? 0 : k * 1111.11; }
inline std::string germanQuota(int k)
{
    const long cents = std::lround(quotaOf(k) * 100);
    std::string euros = std::to_string(cents / 100);
    if (euros.size() > 3)
        euros.insert(euros.size() - 3, ".");
    char rest[8];
    std::snprintf(rest, sizeof rest, ",%02ld", cents % 100);
    return euros + rest;
}
inline std::string swissQuota(int k)
{
    return vb::Replace(vb::Replace(germanQuota(k), ".", "\xE2\x80\x99"), ",", ".");
}

// A Eurojackpot page as a browser copies the operator's table: headings, the
// date, the numbers one a line, the table's rows with TABs.
inline std::string ejTableCopy(const std::string& datum = "Freitag, 24.06.2022")
{
    std::string p = "Eurojackpot\nGewinnzahlen & Quoten\nZiehung vom " + datum + "\n\n5 aus 50\n5\n12\n23\n34\n45\n"
                    "2 aus 12\n3\n7\n\nQuoten\nGewinnklasse\tRichtige\tAnzahl der Gewinne\tQuote\n";
    for (int k = 1; k <= 12; ++k)
        p += std::to_string(k) + "\t" + kEjRichtige[k - 1] + "\t" +
             (k == 1 ? std::string("unbesetzt") : std::to_string(winnersOf(k)) + "x") + "\t" + germanQuota(k) + " €\n";
    return p + "\nSpieleinsatz: 57.380.286,00 €\nAlle Angaben ohne Gewähr\n";
}

// The same page with every table cell on a line of its own, the numbers on
// two lines, blank lines between the rows.
inline std::string ejCellPerLine()
{
    std::string p = "Gewinnzahlen\n24.06.2022\n5 12 23 34 45\n3 7\n\n";
    for (int k = 1; k <= 12; ++k)
        p += std::to_string(k) + "\n" + kEjRichtige[k - 1] + "\n" +
             (k == 1 ? std::string("unbesetzt") : std::to_string(winnersOf(k))) + "\n" +
             (k == 1 ? std::string("liegt nicht vor.") : germanQuota(k) + " EUR") + "\n\n";
    return p;
}

// The older page: sorted numbers, then the drawn order; rows "class;winners;quota".
inline std::string ejDrawnOrder()
{
    std::string p = "Gewinnzahlen Download\n3 5 12 23 34 45 7\nGezogene Reihenfolge\n5 12 23 34 45 3 7\n1;0;\n";
    for (int k = 2; k <= 12; ++k)
        p += std::to_string(k) + ";" + std::to_string(winnersOf(k)) + ";" + germanQuota(k) + "\n";
    return p;
}

// An EuroMillions page: numbers after their words, Swiss amounts, classes in Roman numerals.
inline std::string emSwissTable()
{
    std::string p = "Euro Millions\nZiehung vom Dienstag 21.06.2022\nGewinnzahlen: 5 - 12 - 23 - 34 - 45\nSterne: 3 - 7\n"
                    "Rang\tRichtige\tGewinner\tGewinn (EUR)\n";
    for (int k = 1; k <= 13; ++k)
        p += std::string(k == 1 ? "I" : k == 2 ? "II" : k == 3 ? "III" : k == 4 ? "IV" : k == 5 ? "V" : k == 6 ? "VI"
                         : k == 7 ? "VII" : k == 8 ? "VIII" : k == 9 ? "IX" : k == 10 ? "X" : k == 11 ? "XI"
                         : k == 12 ? "XII" : "XIII") +
             "\t" + kEmRichtige[k - 1] + "\t" + std::to_string(winnersOf(k)) + "\t" + (k == 1 ? "-" : swissQuota(k)) + "\n";
    return p;
}

// An operator's table whose right-numbers column gives the classes without
// Euro numbers in other words than "5 Richtige + 0 Eurozahlen".
enum class Klassennummer { Keine, Zahl, Wort };      // "", "3\t", "Klasse 3\t"
enum class OhneEuro { Zahl, Richtige, Zahlen };      // "5", "5 Richtige", "5 Zahlen"
inline std::string classTable(bool euroMillions, Klassennummer nummer, OhneEuro ohneEuro, bool swiss)
{
    // the class labels: "5+2" .. "2+0"
    const char* const labels[] = {"5+2", "5+1", "5+0", "4+2", "4+1", "3+2", "4+0", "2+2", "3+1", "3+0", "1+2", "2+1", "2+0"};
    std::string p = std::string("Gewinnzahlen: 5 12 23 34 45\n") + (euroMillions ? "Sterne" : "Eurozahlen") + ": 3 7\n" +
                    (nummer == Klassennummer::Keine ? "" : "Rang\t") + "Richtige\tGewinner\tQuote\n";
    for (int k = 1; k <= (euroMillions ? 13 : 12); ++k) {
        const std::string hits(1, labels[k - 1][0]);
        const bool euro = labels[k - 1][2] != '0';
        p += nummer == Klassennummer::Zahl ? std::to_string(k) + "\t" : nummer == Klassennummer::Wort ? "Klasse " + std::to_string(k) + "\t" : "";
        p += euro ? std::string(euroMillions ? kEmRichtige[k - 1] : kEjRichtige[k - 1])
             : ohneEuro == OhneEuro::Zahl     ? hits
             : ohneEuro == OhneEuro::Richtige ? hits + " Richtige"
                                              : hits + " Zahlen";
        p += "\t" + std::to_string(winnersOf(k)) + "\t" + (swiss ? swissQuota(k) : germanQuota(k) + " \xE2\x82\xAC") + "\n";
    }
    return p;
}

// The German EuroMillions page as its lines come: class, "3-mal", "zu je", "€ 1.234,50".
inline std::string emGermanLines()
{
    std::string p = "Gewinnquoten\n";
    for (int k = 1; k <= 13; ++k)
        p += std::string(kEmRichtige[k - 1]) + "\n" + std::to_string(winnersOf(k)) + "-mal\nzu je\n" +
             (k == 1 ? std::string("Europot, zusätzlich zum 1. Rang der nächsten Runde") : "€ " + germanQuota(k)) + "\n";
    return p;
}

// A page in a form operators print, with what it gives: the draw's date,
// the numbers, each class's winners and quota in cents.
struct Seitenform {
    const char* what;
    lotterie::Lotterie lotterie;
    std::string page;
    std::string datum;
    std::vector<int> zahlen;
    std::vector<int64_t> gewinner, cent;
};

// Digits grouped by `gruppe` in threes from the right.
inline std::string gruppiert(int64_t n, const std::string& gruppe)
{
    std::string s = std::to_string(n);
    for (int at = static_cast<int>(s.size()) - 3; at > 0; at -= 3)
        s.insert(static_cast<size_t>(at), gruppe);
    return s;
}

inline std::vector<Seitenform> seitenformen()
{
    const std::vector<int64_t> gewinner = {0, 2, 3, 12, 68, 144, 1288, 21077, 24509, 73112, 105833, 377450, 1234567};
    const std::vector<int64_t> cent = {0, 123456780, 12345670, 9870000, 1234560, 29870, 18860,
                                       9990, 2260, 1830, 1620, 960, 450};
    auto betrag = [&](int k, const std::string& gruppe, const char* dezimal) {
        const int64_t c = cent[static_cast<size_t>(k - 1)];
        char rest[8];
        std::snprintf(rest, sizeof rest, "%s%02d", dezimal, static_cast<int>(c % 100));
        return gruppiert(c / 100, gruppe) + rest;
    };
    std::vector<Seitenform> out;
    // cells apart by three blanks, amounts grouped by one: "3   123 456,70 €"
    // is 3 winners of 123.456,70, not 3.123 of 456,70
    {
        Seitenform f{"amounts grouped by a blank, cells apart by blanks", lotterie::Lotterie::Eurojackpot, {}, "21.06.2022",
                     {5, 12, 23, 34, 45, 3, 7}, {gewinner.begin(), gewinner.begin() + 12}, {cent.begin(), cent.begin() + 12}};
        f.page = "Eurojackpot\nZiehung vom Dienstag, 21.06.2022\nGewinnzahlen: 05 12 23 34 45 Eurozahlen: 03 07\n"
                 "Klasse   Richtige   Gewinner   Quote\n";
        for (int k = 1; k <= 12; ++k)
            f.page += "Klasse " + std::to_string(k) + "   " + kEjRichtige[k - 1] + "   " +
                      gruppiert(gewinner[static_cast<size_t>(k - 1)], " ") + "   " + betrag(k, " ", ",") + " \xE2\x82\xAC\n";
        out.push_back(std::move(f));
    }
    // the Swiss page one cell a line: class numbers, "5 + 2", no drawn
    // numbers, the next draw named above the draw
    {
        Seitenform f{"Swiss, one cell a line, \"5 + 2\", no numbers", lotterie::Lotterie::EuroMillions, {}, "24.02.2023",
                     {}, gewinner, cent};
        f.page = "Euro Millions\nN\xC3\xA4" "chste Ziehung: Di. 28.02.2023\nZiehung vom Fr. 24.02.2023\nRang\nRichtige\nGewinner\nGewinn\n";
        const char* const richtige[] = {"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2", "4 + 0",
                                        "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1", "2 + 0"};
        for (int k = 1; k <= 13; ++k)
            f.page += std::to_string(k) + "\n" + richtige[k - 1] + "\n" + gruppiert(gewinner[static_cast<size_t>(k - 1)], "\xE2\x80\x99") +
                      "\n" + (k == 1 ? std::string("-") : "CHF " + betrag(k, "\xE2\x80\x99", ".")) + "\n";
        out.push_back(std::move(f));
    }
    // dates printed without the blank after the day, or with blanks after each dot
    for (const auto& [datum, was] : {std::pair<const char*, const char*>{"Freitag, 17.Juni 2022", "date \"Freitag, 17.Juni 2022\""},
                                     {"17. 06. 2022", "date \"17. 06. 2022\""}}) {
        Seitenform f{was, lotterie::Lotterie::Eurojackpot, ejTableCopy(datum), "17.06.2022", {5, 12, 23, 34, 45, 3, 7}, {}, {}};
        for (int k = 1; k <= 12; ++k) {
            f.gewinner.push_back(winnersOf(k));
            f.cent.push_back(std::llround(quotaOf(k) * 100));
        }
        out.push_back(std::move(f));
    }
    return out;
}

} // namespace testenv::seiten
