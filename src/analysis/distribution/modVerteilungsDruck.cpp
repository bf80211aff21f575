/*
 * Builds the printed lines of the distribution windows as plain strings and leaves the drawing to
 * the caller. Tabelle and WerteZeile right-align their cells by putting the blanks from luecke in
 * front of them, and both give nullopt when a cell does not fit, so a shifted line never comes
 * out. The title and the summary share abSchraegstrich, which cuts a path down to its last part.
 * No state is kept between calls.
 */
#include "analysis/distribution/modVerteilungsDruck.h"

#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"

namespace modVerteilungsDruck {

namespace {

// blanks that right-align `text` in a field of `breite` characters
std::optional<std::string> luecke(const std::string& text, size_t breite)
{
    const size_t n = vb::CharCount(text);
    // Tested before the subtraction, which is unsigned and would wrap to a huge length.
    if (n > breite)
        return std::nullopt;
    return std::string(breite - n, ' ');
}

std::string abSchraegstrich(const std::string& pfad)
{
    const size_t s = pfad.find_last_of("/\\");
    return s == std::string::npos ? "\\" + pfad : "\\" + pfad.substr(s + 1);
}

} // namespace

std::optional<std::vector<Eintrag>> Tabelle(const std::vector<Zelle>& zeilen, bool alle)
{
    std::vector<Eintrag> out;
    for (const Zelle& z : zeilen) {
        if (!alle && !z.fett)
            continue;
        const auto l = luecke(z.anzahl, 10);
        if (!l)
            return std::nullopt;
        Eintrag e;
        // Taken from the items put out so far, not from the grid row, so skipped rows leave no
        // gap: with only rows 2, 5 and 9 bold, 5 goes to the right and 9 starts a new line.
        e.rechts = out.size() % 2 == 1;
        e.text = (e.rechts ? std::string(29, ' ') : std::string()) + z.wz + *l + z.anzahl + (z.rot ? " = Bankzahl" : "");
        e.fett = z.fett;
        out.push_back(std::move(e));
    }
    return out;
}

std::string Titel(const std::string& tipplistePfad)
{
    return "Zahlenverteilung in der Tippliste ..." + abSchraegstrich(tipplistePfad);
}

std::vector<std::string> Zusammenfassung(long long anfang, long long aktuell, const std::string& basisPfad)
{
    if (aktuell <= 0)
        return {"Tippanzahl: " + ModTools::FormatAnzahl(anfang)};
    return {basisPfad.empty() ? std::string("Abgeleich per zufälliger Tippreihen.")
                              : "Abgeleich per Basistipp: ..." + abSchraegstrich(basisPfad),
            "Tippanzahl vorher: " + ModTools::FormatAnzahl(anfang),
            "Tippanzahl danach: " + ModTools::FormatAnzahl(aktuell),
            "Tipps angeglichen: " + ModTools::FormatAnzahl(aktuell - anfang)};
}

std::string RealDurchschnitt(const std::string& tag, const std::string& offsetText)
{
    return "Der Realdurchschnitt von " + tag + " wurde um " + offsetText + " geändert.";
}

std::string WerteTitel(const std::string& datumZeit)
{
    return "Wahlzahen im Tipp vergleichen" + std::string(20, ' ') + datumZeit;
}

std::optional<std::string> WerteZeile(const std::string& name, const std::string& o, const std::string& u,
                                      const std::string& anzahl)
{
    // The blanks go before each value, so "12" in a field of 10 gets eight of them.
    const auto a = luecke(o, 10), b = luecke(u, 10), c = luecke(anzahl, 12);
    if (!a || !b || !c)
        return std::nullopt;
    return name + *a + o + *b + u + *c + anzahl;
}

} // namespace modVerteilungsDruck
