/*
 * Reads a range of draws from the record file, counts main and Euro numbers in it, and turns
 * counts and quotas into texts, table rows and HTML report pages. LesePeriode comes first: the
 * Periode it fills is what both counting functions walk through. Their tables are indexed by the
 * number itself, and the pair counts run parallel to the list of pair labels. The remaining
 * functions keep no state; they format what they are given, except ReportOrdner, which creates the
 * folder of the day.
 */
#include "analysis/modAnalyse.h"

#include "core/Gewinnklassen.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbString.h"
#include "draws/modZiehungsDaten.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace modAnalyse {

namespace {

// Strips blanks only, no tabs or line ends; a text of nothing but blanks gives an empty one.
std::string trimmed(std::string_view s)
{
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const auto b = s.find_last_not_of(' ');
    return std::string(s.substr(a, b - a + 1));
}

std::string zweistellig(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The quota classes: label, then chance (1 in n) and share of the prize
// pool in hundredths of a percent, of Eurojackpot and of EuroMillions
// (13 rows; Eurojackpot has no 13th). Shown in the desktop's notation.
struct Klasse {
    // A chance or share of 0 means that the lottery lacks this class; the cell then stays empty.
    const char* label;
    int64_t chanceEJ;
    int anteilEJ;
    int64_t chanceEM;
    int anteilEM;
};
// QuotenZeilen takes row i - 1 for class i, so the order of the rows is the ranking and must not
// change.
const Klasse kKlassen[13] = {
    {"(5+2)", 95344200, 3600, 139838160, 4800},
    {"(5+1)", 5959013, 860, 6991908, 395},
    {"(5+0)", 3405150, 485, 3107515, 92},
    {"(4+2)", 423752, 80, 621503, 45},
    {"(4+1)", 26485, 100, 31075, 48},
    {"(3+2)", 9631, 110, 14126, 67},
    {"(4+0)", 15134, 80, 13811, 38},
    {"(2+2)", 672, 255, 985, 175},
    {"(3+1)", 602, 285, 706, 185},
    {"(3+0)", 344, 540, 314, 350},
    {"(1+2)", 128, 675, 188, 495},
    {"(2+1)", 42, 2030, 49, 1485},
    {"(2+0)", 0, 0, 22, 1825},
};

std::string quotenChance(int64_t n)
{
    return n > 0 ? ModTools::FormatAnzahl(n) : std::string();
}

// The stored share is divided by 100 for display: 3600 becomes 36 percent, 80 becomes 0.8 percent.
std::string quotenAnteil(int hundertstel)
{
    return hundertstel > 0 ? modZiehungsDaten::FormatBetrag(hundertstel / 100.0) + " %" : std::string();
}

std::string quote(double v)
{
    return modZiehungsDaten::FormatBetrag(v) + " \xE2\x82\xAC";
}

// Cuts the fraction off instead of rounding, so a mean of 3.9 winners shows as 3.
std::string anzahl(double v)
{
    return ModTools::FormatAnzahl(static_cast<int64_t>(std::trunc(v)));
}

// The eight head lines of both pages.
std::vector<std::string> kopf(const std::string& titel)
{
    return {"<?xml version=\"1.0\" ?>",
            "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\"http://www.w3.org/TR/html4/loose.dtd\">",
            "<html xmlns=\"http://www.w3.org/1999/xhtml\">",
            "<html>",
            "<head>",
            "<title>" + titel + "</title>",
            "</head>",
            "<body>"};
}

} // namespace

// The result is reset first, so nothing of an earlier call survives a failure. A file without
// records, or a range that misses them all, is no error: the answer is true with an empty saetze.
bool LesePeriode(const std::string& datei, int32_t von, int32_t bis, Periode& out, std::string* fehler)
{
    out = {};
    RecordFile<ZiehungSatz> f;
    if (!f.Open(datei, true)) {
        if (fehler)
            *fehler = f.Error();
        return false;
    }
    out.anzahlSaetze = f.Count();
    // The last record of the whole file gives the date of the data, independent of the range asked
    // for.
    if (out.anzahlSaetze > 0) {
        ZiehungSatz letzter;
        if (f.ReadRecord(out.anzahlSaetze, letzter) == RecordFile<ZiehungSatz>::Status::Error) {
            if (fehler)
                *fehler = f.Error();
            return false;
        }
        out.standDatum = letzter.DatumText();
    }
    // The range is cut to the records present: -5 to 200 in a file of 150 records becomes 1 to
    // 150. When the start then lies behind the end, no block is read.
    const int64_t a = std::max<int64_t>(von, 1);
    const int64_t b = std::min<int64_t>(bis, out.anzahlSaetze);
    out.von = static_cast<int32_t>(a);
    if (b >= a) {
        out.saetze.resize(static_cast<size_t>(b - a + 1));
        const int64_t got = f.ReadBlock(a, out.saetze.data(), b - a + 1);
        if (got < 0) {
            if (fehler)
                *fehler = f.Error();
            out.saetze.clear();
            return false;
        }
        // The block may deliver fewer records than asked for; the rest would otherwise be counted
        // as draws.
        out.saetze.resize(static_cast<size_t>(got));
    }
    return true;
}

// Distance between two progress calls: 1000 records in 100 parts give 10. 50 records in 100 parts
// would give 0 and are raised to 1, and without parts the distance is n itself.
int32_t Fortschrittsschritt(int64_t n, int teile)
{
    return static_cast<int32_t>(std::max<int64_t>(1, teile > 0 ? n / teile : n));
}

// Counts each number by its position in the draw and in total. When the callback returns false the
// loop ends, and the counts up to then are returned without a mark that they are partial.
Zahlen ZaehleZahlen(const Periode& p, int64_t schritt, const Fortschritt& f)
{
    Zahlen z;
    // Keeps the remainder below from dividing by zero.
    schritt = std::max<int64_t>(schritt, 1);
    for (size_t i = 0; i < p.saetze.size(); ++i) {
        // The step is measured on the record number in the file, not on the index: a range from
        // 101 with step 10 reports first at 110.
        const int32_t r = p.von + static_cast<int32_t>(i);
        if (f && r % schritt == 0 && !f(r, p.anzahlSaetze))
            break;
        for (int pos = 1; pos <= 5; ++pos) {
            const int n = p.saetze[i].Zahlen[pos - 1];
            // The number serves as an index right after this, so values outside 1..50 have to be
            // dropped here.
            if (n < 1 || n > 50)
                continue;
            ++z.ZahlAnPosition[pos][n];
            ++z.Ziehungshaeufigkeit[n];
        }
    }
    return z;
}

std::string Zeitraumtext(std::string_view von, std::string_view bis, int32_t n, std::string_view stand)
{
    return "Zeitraum: " + trimmed(von) + " - " + trimmed(bis) + " = " + ModTools::FormatAnzahl(n) + "Zhg.  (Stand: " +
           std::string(stand) + ")";
}

// One character per Euro number keeps a pair label at two characters. 0 and 10 share the "0", so
// the character alone does not tell which of them was meant.
char EuroZeichen(int e)
{
    if (e >= 1 && e <= 9)
        return static_cast<char>('0' + e);
    if (e == 0 || e == 10)
        return '0';
    if (e == 11)
        return 'A';
    if (e == 12)
        return 'B';
    return '?';
}

// Lists the pairs in the order in which ZaehleEurozahlen stores their counts. Element 0 is an
// empty label, so the pairs count from 1. The range 1..10 gives "01" to "09" and then "12" to
// "89", 45 pairs; 1..12 gives 66, from "12" to "AB".
std::vector<std::string> EuroPaarLabels(int minEuro, int maxEuro)
{
    std::vector<std::string> l(1);
    auto paar = [](int a, int b) { return std::string{EuroZeichen(a), EuroZeichen(b)}; };
    if ((minEuro == 1 && maxEuro == 10) || (minEuro == 0 && maxEuro == 9)) {
        // the pairs with the number written "0" first, then those of 1..9
        for (int b = 1; b <= 9; ++b)
            l.push_back(paar(0, b));
        for (int a = 1; a <= 9; ++a)
            for (int b = a + 1; b <= 9; ++b)
                l.push_back(paar(a, b));
        return l;
    }
    for (int a = minEuro; a <= maxEuro; ++a)
        for (int b = a + 1; b <= maxEuro; ++b)
            l.push_back(paar(a, b));
    return l;
}

// Must write a pair exactly as EuroPaarLabels does, or its count is lost. With 10 as the highest
// number, 3 and 10 give "03"; with 12 they give "30", since the smaller number then stays in
// front. Two equal numbers are no pair and give an empty label.
std::string EuroPaarLabel(int e1, int e2, int maxEuro)
{
    if (e1 == e2)
        return {};
    const int lo = std::min(e1, e2), hi = std::max(e1, e2);
    if (EuroZeichen(hi) == '0' && maxEuro == 10)
        return {EuroZeichen(hi), EuroZeichen(lo)};
    return {EuroZeichen(lo), EuroZeichen(hi)};
}

// Spells a label out again, "0A" as "10/11", and appends the count.
std::string EuroPaarHinweis(std::string_view label, int32_t n)
{
    auto zahl = [](char c) -> std::string {
        switch (c) {
        case '0': return "10";
        case 'A': return "11";
        case 'B': return "12";
        default: return std::string(1, c);
        }
    };
    std::string h;
    for (size_t i = 0; i < label.size(); ++i)
        h += (i ? "/" : "") + zahl(label[i]);
    return h + " = " + ModTools::FormatAnzahl(n);
}

Euro ZaehleEurozahlen(const Periode& p, int minEuro, int maxEuro, int64_t schritt, const Fortschritt& f)
{
    Euro e;
    // One element more than the highest number, so that a number is its own index; a negative
    // maximum still leaves one element.
    const size_t groesse = static_cast<size_t>(std::max(maxEuro, 0) + 1);
    e.erste.assign(groesse, 0);
    e.zweite.assign(groesse, 0);
    e.beide.assign(groesse, 0);
    e.labels = EuroPaarLabels(minEuro, maxEuro);
    e.paare.assign(e.labels.size(), 0);
    schritt = std::max<int64_t>(schritt, 1);
    auto gilt = [&](int n) { return n >= minEuro && n <= maxEuro; };
    for (size_t i = 0; i < p.saetze.size(); ++i) {
        const int32_t r = p.von + static_cast<int32_t>(i);
        if (f && r % schritt == 0 && !f(r, p.anzahlSaetze))
            break;
        // Counts the draw before its numbers are checked, so a draw with unusable Euro numbers is
        // included here.
        ++e.ziehungen;
        const int e1 = p.saetze[i].Eurozahlen[0], e2 = p.saetze[i].Eurozahlen[1];
        if (gilt(e1)) {
            ++e.erste[static_cast<size_t>(e1)];
            ++e.beide[static_cast<size_t>(e1)];
        }
        if (gilt(e2)) {
            ++e.zweite[static_cast<size_t>(e2)];
            ++e.beide[static_cast<size_t>(e2)];
        }
        // A single number in range has already been counted above; only the pair needs both to be
        // valid.
        if (!gilt(e1) || !gilt(e2))
            continue;
        const std::string label = EuroPaarLabel(e1, e2, maxEuro);
        // The search starts behind the empty element 0, and the position found is the index in
        // paare.
        for (size_t k = 1; k < e.labels.size() && !label.empty(); ++k)
            if (e.labels[k] == label) {
                ++e.paare[k];
                break;
            }
    }
    return e;
}

// Joins the numbers whose count lies on the chosen side of the mean: 1 above, 2 below, 3 at or
// above, 4 at or below. With a mean of 10, a count of 10 is taken by 3 and 4 only. Any other item
// selects nothing.
Wahl Wahlzahlen(const int16_t h[51], double mittel, int item)
{
    Wahl w;
    for (int z = 1; z <= 50; ++z) {
        const double v = h[z];
        const bool gewaehlt = item == 1 ? v > mittel : item == 2 ? v < mittel : item == 3 ? v >= mittel
                              : item == 4                                      ? v <= mittel
                                                                               : false;
        if (!gewaehlt)
            continue;
        if (!w.zahlen.empty())
            w.zahlen += ' ';
        w.zahlen += zweistellig(z);
        ++w.anzahl;
    }
    return w;
}

// Key, heading and width of each column. QuotenZeilen fills its cells by position in this order
// and ends with "proz", so moving a column here means moving its cell there too.
const std::vector<QuotenSpalte>& QuotenSpalten()
{
    static const std::vector<QuotenSpalte> s = {
        {"sep0", "", 60},         {"iRang", "Rang", 1200},          {"sep1", "", 120},
        {"qMin", "Quote min.", 2000}, {"qMax", "Quote max.", 2000}, {"qAvr", "Durchschnitt", 2000},
        {"sep2", "", 60},         {"rMin", "Anzahl min.", 1400},    {"rMax", "Anzahl max.", 1400},
        {"rAvr", "Durchschnitt", 1400}, {"sep3", "", 120},          {"chan", "Chance 1 zu", 1400},
        {"sep4", "", 90},         {"proz", "Anteil je Rang", 1600}, {"sep5", "", 60},
    };
    return s;
}

std::string KlassenText(int zeile, std::string_view label)
{
    const std::string t = "  " + std::to_string(zeile) + ". ";
    // The last four characters right-align the rank: "  1. " becomes " 1. ", and "  12. " becomes
    // "12. ".
    return t.substr(t.size() - 4) + std::string(label);
}

// One tab-separated line per prize class. In s, rows 0, 1 and 2 hold the highest, lowest and mean
// quota, and rows 3, 4 and 5 the same for the number of winners; that is why row 1 is written
// before row 0. The second index is the class, counted from 1.
std::vector<std::string> QuotenZeilen(const double s[6][14], lotterie::Lotterie l)
{
    std::vector<std::string> zeilen;
    const bool em = l == lotterie::Lotterie::EuroMillions;
    const int n = Gewinnklassen::Anzahl(l);
    for (int i = 1; i <= n; ++i) {
        const Klasse& k = kKlassen[i - 1];
        const std::vector<std::string> zellen = {
            "", KlassenText(i, k.label), "", quote(s[1][i]), quote(s[0][i]), quote(s[2][i]), "",
            anzahl(s[4][i]), anzahl(s[3][i]), anzahl(s[5][i]), "", quotenChance(em ? k.chanceEM : k.chanceEJ), "",
            quotenAnteil(em ? k.anteilEM : k.anteilEJ)};
        std::string z;
        for (size_t c = 0; c < zellen.size(); ++c)
            z += (c ? "\t" : "") + zellen[c];
        zeilen.push_back(z);
    }
    return zeilen;
}

std::string QuotenCaption(lotterie::Lotterie l, std::string_view von, std::string_view bis)
{
    return std::string(lotterie::Von(l).name) + " Quoten und Gewinner im Auswahlzeitraum " +
           std::string(von) + " - " + std::string(bis);
}

// Returns the page as lines and writes nothing. The images are named without a folder, so the
// browser looks for them beside the saved page.
std::vector<std::string> NumbersPage()
{
    std::vector<std::string> l = kopf("Ziehungsergebnis der Zahlen");
    for (const char* bild : {"FREQUENCY.bmp", "POSITION1.bmp", "POSITION2.bmp", "POSITION3.bmp", "POSITION4.bmp",
                             "POSITION5.bmp"}) {
        const std::string x = bild;
        l.insert(l.end(), {"<div align=\"left\">", "<table border=\"0\" cellpadding=\"1\" width=\"1020\">", "<tr>",
                           "<td align=\"left\"><img src=\"" + x + "\" width=\"1018\" height=\"250\" alt=\"" + x +
                               "\"></td>",
                           "</tr>", "</table>", "</div>"});
    }
    l.insert(l.end(), {"</body>", "</html>"});
    return l;
}

// Three images share one table row, and the image of the combinations follows in a table of its
// own.
std::vector<std::string> StarsPage()
{
    std::vector<std::string> l = kopf("Ziehungsergebnis der Eurozahlen(- Sterne)");
    l.insert(l.end(), {"<div align=\"left\">", "<table border=\"0\" cellpadding=\"3\" width=\"1000\">", "<tr>"});
    for (const char* bild : {"star1.bmp", "star2.bmp", "star1u2.bmp"}) {
        const std::string x = bild;
        l.push_back("<td align=\"left\"><img src=\"" + x + "\" width=\"333\" height=\"325\" alt=\"" + x + "\"></td>");
    }
    l.insert(l.end(), {"</tr>", "</table>", "</div>", "<div align=\"left\">",
                       "<table border=\"0\" cellpadding=\"1\" width=\"1020\">", "<tr>",
                       "<td align=\"left\"><img src=\"starkom.bmp\" width=\"1018\" height=\"325\" alt=\"starkom.bmp\"></td>",
                       "</tr>", "</table>", "</div>", "</body>", "</html>"});
    return l;
}

// Gives the folder REPORT/year-month-day below the program folder, by local time, and creates it
// when needed. On failure the result is empty and nichtAngelegt, if given, receives the path that
// could not be created.
std::string ReportOrdner(const std::string& programmOrdner, std::string* nichtAngelegt, int* err)
{
    const std::time_t t = std::time(nullptr);
    std::tm heute{};
    localtime_r(&t, &heute);
    char tag[16];
    std::strftime(tag, sizeof tag, "%Y-%m-%d", &heute);
    const std::string report = platform::ResolveCase(programmOrdner + "/REPORT");
    const std::string ordner = platform::ResolveCase(report + "/" + tag);
    if (!platform::EnsureFolder(ordner, err)) {
        if (nichtAngelegt)
            *nichtAngelegt = ordner;
        return {};
    }
    return ordner;
}

} // namespace modAnalyse
