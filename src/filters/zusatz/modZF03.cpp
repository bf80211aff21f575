/*
 * Counts the runs of three or four neighbouring numbers in past draws and turns the counts into a
 * row filter. AnalyseSegmente fills one Analyse, which Segmentfilter and SettingsText then take,
 * so the analysis has to come first. Counting and filter both go through Segmente, which keeps
 * their table slots in step. EinzelAnalyse stands apart: it compares the grid's number texts and
 * uses no table.
 */
#include "filters/zusatz/modZF03.h"

#include "core/ModTools_progress.h"
#include "core/modFunktionen.h"
#include "draws/modComboLoader.h"
#include "filters/zusatz/KombiRang.h"
#include "filters/zusatz/modZF07.h"

#include <algorithm>
#include <memory>

namespace modZF03 {

namespace {

std::string TwoDigitsModZF03(int n)
{
    std::string s;
    s += static_cast<char>('0' + (n / 10) % 10);
    s += static_cast<char>('0' + n % 10);
    return s;
}

} // namespace

int32_t TabellenGroesse(int s)
{
    return s == 3 || s == 4 ? kombirang::kAnzahl[static_cast<size_t>(s)] : 0;
}

// A window of s numbers slides over the five: s = 4 takes positions 1-4 and 2-5 and leaves the
// third result 0. Each window is sorted in a copy, so 19 05 12 and 05 12 19 share one IdNr.
std::array<int32_t, 3> Segmente(const uint8_t zahlen[5], int s)
{
    std::array<int32_t, 3> out{};
    if (s != 3 && s != 4)
        return out;
    for (int k = 0; k < 6 - s; ++k) {
        uint8_t seg[4];
        std::copy(zahlen + k, zahlen + k + s, seg);
        std::sort(seg, seg + s);
        out[static_cast<size_t>(k)] = kombirang::Gueltig(seg, s) ? kombirang::IdNr(seg, s) : 0;
    }
    return out;
}

bool AnalyseSegmente(const std::string& drawFile, int32_t von, int32_t bis, int s, bool sort, Analyse& out,
                     std::string* error)
{
    // s stays 0 until the last step, so fertig() is false after a failed read.
    out.s = 0;
    out.zeilen.clear();
    out.tabelle.assign(static_cast<size_t>(TabellenGroesse(s)) + 1, 0);
    std::vector<ZiehungSatz> draws;
    if (!modZF07::ReadZiehungen(drawFile, von, bis, draws, error)) {
        out.tabelle.clear();
        return false;
    }
    out.zeilen.reserve(draws.size());
    for (size_t i = 0; i < draws.size(); ++i) {
        Zeile z;
        // The number follows from the position in the result: with von = 100 the third draw gets
        // 102.
        z.nr = von + static_cast<int32_t>(i);
        z.satz = draws[i];
        std::copy(draws[i].Zahlen, draws[i].Zahlen + 5, z.zahlen);
        if (sort)
            std::sort(z.zahlen, z.zahlen + 5);
        for (int k = 0; k < 6 - s; ++k)
            if (const int32_t id = Segmente(z.zahlen, s)[static_cast<size_t>(k)]; id > 0)
                ++out.tabelle[static_cast<size_t>(id)];
        out.zeilen.push_back(z);
    }
    out.s = s;
    return true;
}

std::vector<std::string> Zellen(const Zeile& z)
{
    const std::string datum = z.satz.DatumText();
    const std::string tag = modComboLoader::GetWochentag(datum);
    // IdNr takes ascending numbers, but the grid order may be the drawn one, hence a sorted copy.
    uint8_t sorted[5];
    std::copy(z.satz.Zahlen, z.satz.Zahlen + 5, sorted);
    std::sort(sorted, sorted + 5);
    const int32_t id = kombirang::Gueltig(sorted, 5) ? kombirang::IdNr(sorted, 5) : 0;
    std::vector<std::string> c = {"", ModTools::FormatAnzahl(z.nr), modComboLoader::GetKalenderwoche(datum, false),
                                  (tag.size() >= 2 ? tag.substr(0, 2) + ". " : std::string()) + datum, ""};
    for (uint8_t n : z.zahlen)
        c.push_back(TwoDigitsModZF03(n));
    c.insert(c.end(), {"", TwoDigitsModZF03(z.satz.Eurozahlen[0]), TwoDigitsModZF03(z.satz.Eurozahlen[1]), "",
                       modFunktionen::GetIdNrArtText(id)});
    return c;
}

modZusatzfilter::Criterion Segmentfilter(const Analyse& a)
{
    // Copies of the criterion share this one table, and a later analysis into the same object does
    // not change a running filter.
    auto tabelle = std::make_shared<const std::vector<int32_t>>(a.tabelle);
    const int s = a.s;
    return [tabelle, s](const TippSatz& t) {
        const auto seg = Segmente(t.Zahlen, s);
        for (int k = 0; k < 6 - s; ++k) {
            const int32_t id = seg[static_cast<size_t>(k)];
            if (id > 0 && static_cast<size_t>(id) < tabelle->size() && (*tabelle)[static_cast<size_t>(id)] > 0)
                return false;
        }
        return true;
    };
}

std::string SettingsText(const Analyse& a)
{
    return " " + a.vonText + "-" + a.bisText + ": " + std::to_string(a.s) + "er";
}

int32_t VonAusAnzahl(int32_t bis, int32_t anzahl)
{
    // Both ends count: bis 100 and anzahl 52 give 49; bis 10 and anzahl 52 give 1.
    return std::max<int32_t>(1, bis - anzahl + 1);
}

Einzel EinzelAnalyse(const std::vector<std::string>& texte, int R, int s)
{
    Einzel e;
    // Row 1 has no earlier row; this case returns no hits and leaves fehler false.
    if (R < 2 || R > static_cast<int>(texte.size()))
        return e;
    const std::string& t = texte[static_cast<size_t>(R - 1)];
    if (t.size() != 14) {
        e.fehler = true;
        return e;
    }
    std::vector<std::string> zahlen;
    for (int p = 0; p < 5; ++p)
        zahlen.push_back(t.substr(static_cast<size_t>(3 * p), 2));
    // a segment with a number outside 1..50 is none
    auto gueltig = [](const std::string& z) {
        const int n = (z[0] - '0') * 10 + (z[1] - '0');
        return z[0] >= '0' && z[0] <= '9' && z[1] >= '0' && z[1] <= '9' && n >= 1 && n <= 50;
    };
    for (int n = R - 1; n >= 1; --n) {
        // The blanks at both ends let a segment match at the row's edges too: " 05 12 19 " is
        // found in " 05 12 19 33 41 ". Order matters here, unlike in the table.
        const std::string reihe = " " + texte[static_cast<size_t>(n - 1)] + " ";
        for (int k = 0; k < 6 - s; ++k) {
            std::string seg = " ";
            bool ok = true;
            for (int p = k; p < k + s; ++p) {
                seg += zahlen[static_cast<size_t>(p)] + " ";
                ok = ok && gueltig(zahlen[static_cast<size_t>(p)]);
            }
            if (ok && reihe.find(seg) != std::string::npos) {
                e.treffer.push_back({n, std::vector<std::string>(zahlen.begin() + k, zahlen.begin() + k + s)});
                break;
            }
        }
    }
    return e;
}

std::string EinzelText(const Einzel& e, int R, const std::string& zhgNr)
{
    // Hits run from the nearest row outwards, so the first gives the distance: R = 40 with a hit
    // in row 37 gives 3.
    if (!e.treffer.empty())
        return "Abstand bis zur ersten Segment-Übereinstimmung: " + ModTools::FormatAnzahl(R - e.treffer.front().zeile);
    return "In " + zhgNr + " Ziehungen wurde keine Segment-Übereinstimmung gefunden";
}

} // namespace modZF03
