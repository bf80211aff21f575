#pragma once
// The few conversions of the old runtime that settings and typed texts rely
// on: Val (leading number of a text, never an error), rounding to the even
// whole number, and counting characters of UTF-8 text.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vb {

// Val: blanks, tabs and line feeds are skipped anywhere; the leading decimal
// number (sign, digits, one '.', exponent E/D) is taken, "&H"/"&O" give hex
// and octal; anything else stops the scan. No number, or one too large for a
// double, gives 0. Every numeric reading of settings, texts and macro items
// goes through it, so "1.6" and "1e1" read alike everywhere.
double Val(std::string_view text);

// Rounds half to even, as CInt/CLng do; clamps to the 32-bit range.
int32_t CLng(double v);
// Val followed by CLng: the integer a numeric setting holds.
int32_t ValLong(std::string_view text);

// Blanks (only ' ') removed at both ends, as Trim$ does.
std::string_view Trim(std::string_view s);
// Blanks and tabs removed at both ends (settings and typed texts).
std::string_view TrimBlanks(std::string_view s);

// Split: the parts between the separators, empty parts included; one part
// for a text without separator.
std::vector<std::string_view> Split(std::string_view s, char sep);

// Characters (code points) of UTF-8 text, and the byte offset of character
// index `chars` (0-based; clamped to the end).
size_t CharCount(std::string_view s);
size_t ByteOffset(std::string_view s, size_t chars);
// The first `chars` characters.
std::string_view LeftChars(std::string_view s, size_t chars);

// The program's uniform pseudo-random number in [0, 1), seeded once per run.
double Rnd();

} // namespace vb
