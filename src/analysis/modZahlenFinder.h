#pragma once
// The number finder's scoring of the 50 main numbers for the draw after an
// end draw: gap repeats, same-week bonus, last X draws, seven rankings and
// six pushes, clamped at 0; the score lists, the tie order by the quota
// ranking and the factor chart's bars. Qt-free: the window passes the
// period's draws (read once) and its input texts, and shows what comes back.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace modZahlenFinder {

constexpr int kAnzahlZahlen = 50;
constexpr int kRankings = 7;
constexpr int kPushes = 6;

// What the window's inputs hold; numbers are read as the window's texts are
// (leading number, rounded half to even).
struct Parameter {
    std::array<bool, kRankings> ranking{};                        // frame ticked
    std::array<std::array<std::string, 5>, kRankings> punkte;     // the five inputs
    bool letzteX = false;
    std::string x, w;                                             // count, points
    bool letzteZiehung = false;
    std::string wertzuwachs;                                      // added to the end draw's numbers
    std::string steping = "1";
    std::array<std::string, kPushes> push;
    bool quotenSortiert = false;
    // [QUOTEN_RANKING] under the slip type's lottery key, best first
    std::string quotenRanking;
    // 0 applies the gap-repeat bonus
    int modus = 0;
    // while the optimiser runs: no rankings, pushes or factor chart
    bool optimizerAktiv = false;
};

// The period: every record of the draw file, the 1-based start and end
// record, and what the window keeps of the end draw.
struct Periode {
    std::span<const ZiehungSatz> alle;
    int32_t von = 1, bis = 0;
    std::string naechsteZiehung;   // end draw + 7 days, "dd.mm.yyyy"
};

struct Ergebnis {
    std::array<int32_t, kAnzahlZahlen + 1> wertung{};   // index 0: spare slot
    std::array<std::vector<std::string>, kRankings> list1, list2;
    // the ranking texts the window shows (only where the scoring sets them)
    std::array<std::optional<std::string>, kRankings> rankingText;
    // the number list behind each push that ran (its label's tooltip)
    std::array<std::optional<std::string>, kPushes> pushListe;
    std::vector<std::string> list3;
    std::optional<std::vector<std::string>> list5;
};

// The whole scoring over a period that lies inside `alle`.
Ergebnis WertungBerechnen(const Parameter& p, const Periode& z);

// --- the steps, for the window and its tests ---------------------------------------
// "0012x07": gap (its last four digits) and number.
std::string Lueckeneintrag(int32_t luecke, int zahl);
// List1(1..5) with the repeat entries of the present gaps and List2(1..5)
// with every repeat entry, from one pass per draw position.
void Abstaende(const Periode& z, std::array<std::vector<std::string>, kRankings>& list1,
               std::array<std::vector<std::string>, kRankings>& list2);
// Points of the same-week bonus for every number (index 1..50).
std::array<int32_t, kAnzahlZahlen + 1> WochenBonus(const Periode& z);
// "0012 07": the score with at least four digits, a blank, the number.
std::string Wertungseintrag(int32_t wertung, int zahl);
// The score of an entry (the number before the blank) and its number.
int32_t EintragWertung(std::string_view eintrag);
int EintragZahl(std::string_view eintrag);
// The score list: ascending score, equal scores by ascending number.
std::vector<std::string> Wertungsliste(const std::array<int32_t, kAnzahlZahlen + 1>& wertung);
// The tie order: ascending score, equal scores in the order of the quota
// ranking (semicolons or commas), numbers it lacks after them ascending.
std::vector<std::string> QuotenSortierung(const std::vector<std::string>& list3, std::string_view quotenRanking);
// [QUOTEN_RANKING] of the main INI under the slip type's lottery name, as the draw history view
// wrote it (semicolons); empty when missing. Scoring and optimiser alike.
std::string QuotenRanking(std::string_view spielscheinTyp, const std::string& hauptIni);
// A ranking as the window shows it: two-digit numbers in bracketed groups
// of ten, groups two blanks apart.
std::string RankingText(std::string_view ranking);
// The characters (0-based start, length) of group g of a ranking text, the
// ten numbers between its g-th bracket pair; none when there is no such pair.
std::optional<std::pair<int, int>> RankingGruppe(std::string_view text, int g);
// The choice from the score list: the highest (or lowest) n entries' numbers
// from the cut inward, each with a blank; a shorter list gives all of them.
std::vector<int> Auswahl(const std::vector<std::string>& liste, int n, bool hoechste);

// One bar of the factor chart.
struct Balken {
    std::string label, text, tip;
    double wert = 0;
    int farbe = 0;
};
// The 50 bars: value score + 1, colour by score (or by the choice), the
// numbers of the following draw marked with "*" and colour 12 unless chosen.
std::vector<Balken> FaktorBalken(const std::array<int32_t, kAnzahlZahlen + 1>& wertung,
                                 const std::vector<int>& naechsteZahlen, const std::vector<int>& gewaehlt);

} // namespace modZahlenFinder
