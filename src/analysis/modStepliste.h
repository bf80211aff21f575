#pragma once
// The number finder's file of standard scores: for every end draw of a range
// the score of each number 1..50 that the scoring gives in its optimiser mode
// with the rankings and the last-draw bonuses off. The file doubles as a
// cache: a line once computed for an end draw is taken over by later runs.
// Qt-free; the draws are read once by the caller and scored in memory.
#include "analysis/modZahlenFinder.h"
#include "core/Quellkennung.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modStepliste {

using Wertung = std::array<int32_t, modZahlenFinder::kAnzahlZahlen + 1>;

// "Step_RZ.txt" for the two EuroMillions slip types, else "Step_QX.txt".
std::string Dateiname(std::string_view spielscheinTyp);

// The key of an end draw's index: at least four digits, grouped by "."
// whatever the locale ("0.123", "1.234", "12.345").
std::string Schluessel(int32_t index);
// The index a line's key names: every non-digit before the first ":"
// dropped. None without ":" or without a digit before it.
std::optional<int32_t> SchluesselIndex(std::string_view zeile);
// A line of scores: has ":," and is no range line.
bool IstDatenzeile(std::string_view zeile);
std::string Datenzeile(int32_t index, const Wertung& w);

// End-draw indexes of a run: the newest is the last entry of the period box,
// the oldest `anzahl` back (rounded), never below 1.
struct Bereich {
    int32_t neueste = 0, aelteste = 1;
};
Bereich BereichVon(int32_t eintraege, double anzahl);

struct Ergebnis {
    std::string text;   // the whole new file, CR LF line ends
    int gewertet = 0;   // end draws scored now
    int uebernommen = 0;
    bool angehalten = false;
};

// Builds the file for the range: lines of the range newest first (taken from
// the old file when it holds the index, else scored over records von..e+1),
// then the old lines after the last one taken over (all of them when none
// was) whose index the range did not write, then "Analyse-Bereich: n-o".
// `weiter` is asked before each scoring; once it says no, the end draws not
// yet scored get no line.
Ergebnis Bauen(modZahlenFinder::Parameter p, std::span<const ZiehungSatz> alle, int32_t von, Bereich b,
               std::string_view alterText, const std::function<bool(int32_t index)>& weiter = {});

// Scores of the end draws the old text holds, each scored anew over the
// draws as they are now (lines of end draws the draws no longer have are
// dropped, other lines kept as they stand): for a step list whose draws
// changed since it was written.
std::string Erneuern(modZahlenFinder::Parameter p, std::span<const ZiehungSatz> alle, int32_t von,
                     std::string_view alterText);

// What a step list's lines were scored from, kept in its side record: the
// draw record file's name, how many draws it held and a checksum of their
// dates and numbers (all the scoring reads of them), and the step list's own
// bytes. A line for end draw e reads draws up to e + 1 only, so draws added
// later leave the file valid; any other change of them does not.
quellkennung::Kennung Kennung(std::string ziehungsDatei, std::span<const ZiehungSatz> alle, std::string_view text);
// Whether the step list `text` with side record `k` still matches the draws.
// An older file without a record never does.
bool Passt(const std::optional<quellkennung::Kennung>& k, std::string_view ziehungsDatei,
           std::span<const ZiehungSatz> alle, std::string_view text);

// Standard scores of the first `zeilen` lines of a step list (line t = row t;
// column n = number n); a line that holds no scores gives zeros.
std::vector<std::array<int16_t, 51>> Standardwerte(std::string_view text, int zeilen);

} // namespace modStepliste
