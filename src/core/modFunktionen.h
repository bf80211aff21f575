#pragma once
// Text, number and flag helpers shared by the whole program. Row loops use
// the integer overloads; the text forms serve typed and stored texts.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace modFunktionen {

// The common form of a row of numbers: the numbers 1..50 of the text (parts
// split at single blanks, each read by its leading number, rounded half to
// even), each once, ascending, two digits, joined by `separator`.
std::string NormalizeTippText(std::string_view text, std::string_view separator = " ");
std::string NormalizeTippText(std::span<const int> numbers, std::string_view separator = " ");
std::string NormalizeTippText(std::span<const uint8_t> numbers, std::string_view separator = " ");
// The numbers NormalizeTippText would write, as integers.
std::vector<uint8_t> TippZahlen(std::string_view text);

// Hours without leading zero, minutes and seconds: 3725 -> "1:02:05".
std::string FormatSekunden(int32_t seconds);

// Separators of the user's locale (German when the locale sets none).
std::string GetDezimalTrennzeichen();
std::string GetTausenderTrennzeichen();

// The date after "Installations-Datum:" in the previous start log, or the
// current date and time ("dd.mm.yyyy hh:nn:ss") when there is none.
std::string GetInstallationsDatum(const std::string& logPath);

// Flag n (1..32) of a flag word; any other n gives false.
bool IsFlagBitSet(int n, int32_t flags);
uint8_t CountFlagBits(int32_t flags);

bool IsPrimzahl(int32_t n);
// 1 = odd and not prime, 2 = even, 3 = odd prime.
int GetIdNrArt(int32_t n);
// "U", "G" or "P" for the kinds above.
std::string GetIdNrArtText(int32_t n);

// Rows of k numbers (5 or 6) over n numbers when `bank` of them stand in
// every row; a bank above 4 counts as none, a negative one gives 0.
int32_t GetSystemTippAnzahl(double n, int16_t bank, int16_t k);

// Pattern rows of the draw history as TAB-separated cells: 13 decade cells,
// 16 final-digit cells; five TABs when the row gives no pattern. Unless asIs,
// the text is normalized first. The integer forms take the numbers as given.
std::string GetDekadenZeile(std::string_view numbersText, bool asIs);
std::string GetDekadenZeile(std::span<const int> numbers);
std::string GetEndziffernZeile(std::string_view numbersText, bool asIs);
std::string GetEndziffernZeile(std::span<const int> numbers);

} // namespace modFunktionen
