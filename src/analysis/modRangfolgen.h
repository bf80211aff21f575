#pragma once
// Rankings of the 50 main numbers over a range of draws, the calendar keys
// they compare (month, quarter, zodiac sign, moon phase) and the number lists
// the number finder pushes (neighbours, gap numbers, date numbers, missing
// decades and end digits, differences to 50, successors, highest values).
// Qt-free and stateless; a pass over a file reads the range in one block.
#include "core/Records.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modRangfolgen {

// -1 while the optimiser runs: the scoring then leaves out the rankings,
// pushes and the factor chart.
inline int16_t gOptimizerAktiv = 0;

// --- calendar keys of a date text "dd.mm.yyyy" -------------------------------
int16_t GetMonat(std::string_view datum);
// 1..4 for the months 1..12 (0 for any other month).
int16_t GetQuartal(std::string_view datum);
// The sign's name; with glyph a blank and its letter of the symbol font
// follow, with number a blank and its number (Steinbock 1 .. Schütze 12).
// A month outside 1..12 gives the empty name and number 0.
std::string GetTierkreiszeichen(std::string_view datum, bool mitGlyphe, bool mitNummer);
// The phase's name, with number a comma and the phase 1..8 ("Neumond,1").
// Empty when the text is no date.
std::string GetMondphase(std::string_view datum, bool mitNummer);
// Phase number 1..8 of a date text, 0 when it is no date.
int MondphaseNummer(std::string_view datum);
// Number 1..12 of the zodiac sign, 0 for a month outside 1..12.
int TierkreisNummer(std::string_view datum);

// --- rankings -----------------------------------------------------------------
// The draws of records first..last (1-based) of a draw record file, read in
// one block. False when the file cannot be read or holds fewer records.
bool LeseZiehungen(const std::string& datei, int32_t first, int32_t last, std::vector<ZiehungSatz>& out);

// Key passes over draws already in memory: all 50 numbers, the most frequent
// among the draws sharing the target date's key first, equal counts by
// descending number, joined by commas. Empty on a draw whose date is no date
// or whose number lies outside 0..50, or when the target is no date.
std::string WochenRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum);
std::string MonatsRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum);
std::string QuartalsRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum);
std::string TierkreisRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum);
std::string MondphasenRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum);
// Every drawn number of the range, most often drawn first; undrawn numbers
// are left out (empty for no draws).
std::string ZiehungsRanking(std::span<const ZiehungSatz> draws);

// The same over records first..last of a draw record file; the empty text
// when the file cannot be read.
std::string WochenRanking(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum);
std::string MonatsRanking(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum);
std::string QuartalsRanking(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum);
std::string TierkreisRanking(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum);
std::string MondphasenRanking(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum);
std::string ZiehungsRanking(const std::string& datei, int32_t first, int32_t last, std::string_view unused = {});

// --- push lists (numbers text: numbers separated by blanks) -------------------
// Ring neighbours (50 and 1 touch), ascending, joined by commas.
std::string Nachbarzahlen(std::string_view zahlen);
// Undrawn numbers 2..49 between two drawn ones, ascending, by commas.
std::string Lueckenzahlen(std::string_view zahlen);
// Week, two-digit year, day and month of the date, ascending with a blank
// each, then the digit sum of week text and date modulo 50.
std::string Datumszahlen(std::string_view datum);
// The ten numbers of each decade without a drawn number, by blanks.
std::string FehlendeDekaden(std::string_view zahlen);
// The five numbers of each end digit no drawn number has, by blanks.
std::string FehlendeEndziffern(std::string_view zahlen);
// 50 - n for every number in its order, by commas.
std::string Differenz50(std::string_view zahlen);
// The numbers most often drawn in the draw after one holding `zahl`, within
// draws[first-1 .. last-1] (last 0: the second newest), as "03 17 ;2";
// empty when none follows.
std::string Nachfolgezahlen(std::span<const ZiehungSatz> alle, int zahl, int32_t first, int32_t last);
std::string Nachfolgezahlen(const std::string& datei, int zahl, int32_t first, int32_t last);
// The positions (1..u) of the `anzahl` highest values of a value line whose
// first part is a label, equal values by descending position, as two-digit
// numbers separated by blanks. Empty for fewer values than asked or a count
// below 1.
std::string HoechsteWerte(int anzahl, std::string_view zeile);

} // namespace modRangfolgen
