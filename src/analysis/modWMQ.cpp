/*
 * Tallies how often the numbers 1 to 50 came up in a stretch of draws and turns the tallies into
 * display texts. Auswerten makes one pass over the records and fills a Zaehler, from which Wert
 * later picks single figures. The text and sorting functions work on plain values and share no
 * state, so they do not depend on which view is shown.
 */
#include "analysis/modWMQ.h"

#include "draws/modSaveRestore.h"

#include <algorithm>
#include <cstdio>

namespace modWMQ {

namespace {

// Text with a non-digit gives 0, as empty text does; the range checks in Auswerten then keep it
// out of the week or month counts.
int zahl(std::string_view s)
{
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string rechts(const std::string& s, size_t breite)
{
    return s.size() >= breite ? s : std::string(breite - s.size(), ' ') + s;
}

const char* const kMonate[] = {"Januar", "Februar", "März",     "April",   "Mai",      "Juni",
                               "Juli",   "August",  "September", "Oktober", "November", "Dezember"};

} // namespace

Zaehler Auswerten(const std::vector<ZiehungSatz>& draws, int von, int bis)
{
    Zaehler z;
    // Taken from the bounds as passed, before they are clamped; a number not drawn in the period
    // keeps this length as its value.
    const int anzahl = bis - von + 1;
    const int r = static_cast<int>(draws.size());
    z.NichtGezogenSeit.fill(anzahl);
    von = std::max(von, 1);
    bis = std::min(bis, r);
    for (int i = von; i <= bis; ++i) {
        const ZiehungSatz& d = draws[static_cast<size_t>(i - 1)];
        const std::string datum = d.DatumText();
        const int m = zahl(std::string_view(datum).substr(3, 2));
        const std::string woche = modSaveRestore::GetZiehungswoche(datum);
        const int w = zahl(std::string_view(woche).substr(0, woche.find('/')));
        for (uint8_t n : d.Zahlen) {
            if (n < 1 || n > 50)
                continue;
            ++z.AnzahlGesamt[n];
            if (w >= 1 && w <= 53)
                ++z.AnzahlWoche[n][static_cast<size_t>(w)];
            if (m >= 1 && m <= 12) {
                ++z.AnzahlMonat[n][static_cast<size_t>(m)];
                // Whole-number division groups the months: May gives (5 - 1) / 3 + 1 = 2.
                ++z.AnzahlQuartal[n][static_cast<size_t>((m - 1) / 3 + 1)];
            }
            // Records run upwards, so a later hit overwrites an earlier one. With 100 records and
            // the last hit at 97 the distance is 3, even when the period ends at 97.
            z.ZuletztGezogen[n] = datum;
            z.NichtGezogenSeit[n] = r - i;
        }
    }
    return z;
}

int Wert(const Zaehler& z, int ansicht, int auswahl, int n)
{
    if (n < 1 || n > 50)
        return 0;
    switch (ansicht) {
    case Woche: return auswahl >= 1 && auswahl <= 53 ? z.AnzahlWoche[static_cast<size_t>(n)][static_cast<size_t>(auswahl)] : 0;
    case Monat: return auswahl >= 1 && auswahl <= 12 ? z.AnzahlMonat[static_cast<size_t>(n)][static_cast<size_t>(auswahl)] : 0;
    case Quartal:
        return auswahl >= 1 && auswahl <= 4 ? z.AnzahlQuartal[static_cast<size_t>(n)][static_cast<size_t>(auswahl)] : 0;
    default: return z.AnzahlGesamt[static_cast<size_t>(n)];
    }
}

std::string AnsichtText(int code, const std::string& bisher)
{
    if (code >= 1 && code <= 12)
        return std::string("im ") + kMonate[code - 1];
    if (code >= 13 && code <= 16)
        return "im " + std::to_string(code - 12) + ". Quartal";
    if (code >= 17 && code <= 69)
        return "der Wochen " + std::to_string(code - 16);
    if (code == 70)
        return "Gesamtübersicht ";
    return bisher;
}

// A value wider than its place is not cut and lengthens the line; an empty date becomes ten
// blanks.
std::string Zeile(int n, int wert, const std::string& zuletzt, int seit)
{
    char nr[8];
    std::snprintf(nr, sizeof nr, "%02d", n);
    return std::string(" ") + nr + " = " + rechts(std::to_string(wert), 3) + " x  " + rechts(zuletzt, 10) + " " +
           rechts(std::to_string(seit), 4);
}

std::vector<int> NachTreffern(const std::array<int, 51>& werte)
{
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        out.push_back(n);
    // The list starts in number order and the sort is stable, so ties need no second comparison.
    std::stable_sort(out.begin(), out.end(),
                     [&](int a, int b) { return werte[static_cast<size_t>(a)] < werte[static_cast<size_t>(b)]; });
    return out;
}

} // namespace modWMQ
