#pragma once
// Random order of an integer array or of the numbers of a number text. The
// generator is seeded once per run; every order is equally likely.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace modArrayRandomize {

// The program's shuffling generator (seeded from the clock and the system's
// entropy on first use).
std::mt19937& Generator();

// A new array with the same elements in random order; a stays as it was.
std::vector<int16_t> ShuffleArray(const std::vector<int16_t>& a);

// The numbers of text (split at sep, each rounded to a whole number) in
// random order, two digits each, joined by sep and trimmed.
std::string ShuffleZahlenText(const std::string& text, char sep = ' ');

} // namespace modArrayRandomize
