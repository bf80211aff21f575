#pragma once
// Mod-3 modulations: every number falls into one of three classes by its
// remainder on division by 3 ("0" for 0, "-" for 2, "+" for 1); a row of
// five numbers, read ascending, is one of 3^5 = 243 modulations. A
// modulation is held as its code 0..242 (the five class digits 0, 1, 2 read
// in base 3, position 1 most significant), so "21021" is 196 and is shown
// as entry 197 «197 # + - 0 + -». A choice of modulations is a 243-bit set.
//
// Also here: the hit counts of the draw history with their cache file, the
// tools that tick modulations and the settings text of the run.
#include "filters/zusatz/modZusatzfilter.h"
#include "core/Lotterie.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace modZF06 {

inline constexpr int kModulations = 243;
using Auswahl = std::bitset<kModulations>;
// Codes per draw row (index 0 = row 1); -1 = no modulation.
using DrawCodes = std::vector<int>;

// Class digit of a number 1..50 (0 zero, 1 minus, 2 plus); -1 outside.
int ClassOf(int n);
// Code of five numbers in their stored (ascending) order; -1 when one lies
// outside 1..50.
int CodeOf(const uint8_t (&zahlen)[5]);
// "21021"
std::string CodeText(int code);
// Symbol of position p (1..5): '0', '-' or '+'.
char Symbol(int code, int p);
// «+ - 0 + -»
std::string Pattern(int code);
// «197 # + - 0 + -» (15 characters)
std::string EntryText(int code);
// The pattern of a draw: a number outside 1..50 shows as "?".
std::string DrawPattern(const uint8_t (&zahlen)[5]);
// The code of a shown pattern; -1 when it is none of the 243.
int CodeOfPattern(std::string_view pattern);
// Five typed symbols become a pattern («+0--+» -> «+ 0 - - +»); any other
// text is returned as it is.
std::string SpacedSearch(std::string_view typed);

// The row test of the run: the row's code is one of the chosen.
modZusatzfilter::Criterion Criterion(const Auswahl& chosen);
// Rows between two progress steps of the run.
int32_t ProgressInterval(int32_t rows);

// --- hit counts and their cache ---

struct Treffer {
    std::array<int32_t, kModulations> hits{};
    int32_t counted = 0;      // draws counted into hits
};

// "<program folder>/DAT/QXZF06.dat" for Eurojackpot, else ".../RZZF06.dat".
std::string CachePath(lotterie::Lotterie l);

enum class CacheState { Missing, Damaged, Ok, Refused };
// Reads the 976-byte cache. Damaged: another length, an index outside
// 0..242 or one twice, a negative count, counts beyond the draws it claims,
// or a last record that is not {244, draws}. Refused: no file of the
// program's lies there (a folder, a pipe, a device) or it cannot be read;
// `grund` (when given) names it and why.
CacheState ReadCache(const std::string& path, Treffer& out, std::string* grund = nullptr);
// Writes the cache through a work file; false with a reason.
bool WriteCache(const std::string& path, const Treffer& t, std::string* error = nullptr);

// A checksum of the modulations of the first `n` draws.
uint64_t Fingerabdruck(const DrawCodes& draws, int32_t n);

// Brings the counts up to date with the draws: a usable cache counts only
// the draws after those it holds. Usable means undamaged, holding no more
// draws than there are, and answering to its side record (beside it as
// "<stem>.quelle"): the fingerprint of the draws it counted still matches
// the first draws, and the cache's own bytes are those written. Anything
// else (an edited or replaced draw, a cache copied in) is counted again from
// all draws. The cache and its record are rewritten only when `writeCache`
// is set and there are draws.
struct CountResult {
    Treffer treffer;
    CacheState state = CacheState::Missing;
    bool rebuilt = false;
    bool written = false;
    std::string error;   // a failed write
    std::string unlesbar; // what lies at the cache's name and cannot be read: counted, and left as it is
};
CountResult CountModulationHits(const std::string& cachePath, const DrawCodes& draws, bool writeCache);

// Hit classes: classes[c] = modulations hit exactly c times, c = 0..max.
std::vector<int32_t> HitClasses(const std::array<int32_t, kModulations>& hits);
// The line of class c in the hit-class list: « 5x =  17».
std::string HitClassLine(int32_t c, int32_t count, int32_t maxHits);
// The hit count at the front of such a line; -1 when it has none.
int32_t HitClassOfLine(std::string_view line);

// --- the tools that tick modulations ---

// boxes[k][p-1] for symbol class k (0 "0", 1 "-", 2 "+") at position p:
// ticks every modulation whose five symbols all have their box ticked.
using Positionen = std::array<std::array<bool, 5>, 3>;
void SelectByPositions(Auswahl& sel, const Positionen& boxes);
// Unticks every modulation with symbol class k at position p.
void UnselectPosition(Auswahl& sel, int p, int k);
// Ticks every modulation hit exactly c times (or unticks them).
void SelectHitClass(Auswahl& sel, const std::array<int32_t, kModulations>& hits, int32_t c, bool on);
// The `count` most (high) or least drawn modulations, ties in list order,
// in place of the selection; at most all 243.
Auswahl SelectByFrequency(const std::array<int32_t, kModulations>& hits, int32_t count, bool high);
// `count` distinct modulations at random; false (nothing ticked) outside
// 1..243.
bool SelectAtRandom(Auswahl& sel, int32_t count, std::mt19937& rng);
// From draw row `row` (1-based) upwards (row by row towards 1) or
// downwards, ticks the draws' modulations until `count` new ones are
// ticked or the rows end; returns the last row examined (the start row when
// there is none to examine).
int SelectByDraws(Auswahl& sel, const DrawCodes& draws, int row, int32_t count, bool up);

// The settings text of the run: the ticked hit classes (c, count) from the
// last table row to the first, then the number of chosen modulations:
// «Ziffer1_neutral_NEIN_6x11;7x4 = 15 gewählt».
std::string SettingsText(const std::vector<std::pair<int32_t, int32_t>>& tickedClassesLastFirst, int chosen);

} // namespace modZF06
