#pragma once
// The number finder's optimiser: which order of the five point values of the
// Vorgabe over a ranking's five rank groups would have chosen the numbers
// that hit most often over the last A periods. Qt-free: the draws are in
// memory, every period's ranking is computed once before the combination
// loop, and chosen numbers and draws meet as 64-bit masks.
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modOptimierer {

constexpr int kRankings = 7;
// A draw counts for a combination when more of its five numbers than this
// are among the chosen ones.
constexpr int kSchwelle = 2;

// "QUOTEN", "ZIEHUNGS", ... "MONDPHASEN" for the indexes 0..6.
std::string_view RankingWort(int index);

// The five whole numbers of a Vorgabe such as "50,40,30,20,10"; none when
// the text holds other than five or a part that is no whole number.
std::optional<std::array<int32_t, 5>> Vorgabe(std::string_view text);
// Every order of the five values: 120 lines, i slowest, each value as it
// stood between the commas.
std::vector<std::string> KombiZeilen(std::string_view vorgabe);

// "ZF_Eu_25_10_3_ [50,40,30,20,10].txt"
std::string ErgebnisName(std::string_view lotterie, std::string_view ziel, std::string_view anzahlText, int schwelle,
                         std::string_view vorgabe);

// The count and the direction of a target such as "die niedrigsten 25".
struct Ziel {
    int n = 0;
    bool niedrigste = false;
};
Ziel ZielAus(std::string_view ziel);

// The five numbers of a draw as bits 1..50.
uint64_t Maske(const ZiehungSatz& z);

// The numbers of a ranking text (commas or semicolons), best first.
std::vector<int> RankingZahlen(std::string_view text);
// The ranking of period c (1..a) at index c-1: index 0 the quota ranking for
// every period, else the pass over records 1..w-c with the date of record
// w-c (w = the newest record).
std::vector<std::vector<int>> Rankings(int index, std::span<const ZiehungSatz> alle, int a, std::string_view quoten);

// Empty when a run over `a` periods can go ahead, else the message.
std::string PruefeLauf(int32_t a, int32_t ziehungen, std::string_view vorgabe);

struct Pass {
    std::vector<std::vector<int>> rankings;              // period c at c-1
    std::vector<std::array<int16_t, 51>> standard;       // period c at c-1
    std::vector<std::array<int32_t, 5>> punkte;          // per combination
    std::vector<uint64_t> ziehungen;                     // draws 1..a back from the newest
    Ziel ziel;
    int schwelle = kSchwelle;
};
// The chosen numbers of one period for one combination (ties to the lower
// number in both directions).
uint64_t Auswahl(const Pass& p, size_t periode, size_t kombi);
// Hit count per combination. `weiter` is asked at the combinations 0, 50
// and 100; a no leaves the counts unset (none returned).
std::optional<std::vector<int32_t>> Trefferzahlen(const Pass& p, const std::function<bool(int kombi)>& weiter = {});

// The block of one pass in the result file.
std::string Zeitstempel(std::time_t t);   // "dd-mm-yyyy hh:nn:ss"
std::string Blockkopf(std::string_view lotterie, int index, std::string_view zeit, std::string_view ziel, int32_t a,
                      std::string_view vorgabe);
std::string Eintragszeile(int32_t treffer, std::string_view kombi);
std::string Fusszeile(int eintraege, int index);
// Head, the best combinations (none when nothing hit or no counts) and the
// footer with the closing blank line.
std::string Block(std::string_view kopf, const std::optional<std::vector<int32_t>>& treffer,
                  const std::vector<std::string>& kombis, int index);

// A result file read back: the entry lines of each block in the list of the
// ranking whose word heads the block. `bloecke` false when the text holds
// no block head.
struct Geladen {
    std::array<std::vector<std::string>, kRankings> listen;
    bool bloecke = false;
};
Geladen Laden(std::string_view text);

} // namespace modOptimierer
