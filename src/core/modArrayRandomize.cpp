/*
 * Shuffles numbers with one generator that lives as long as the program; the text form parses its
 * numbers, passes them through the array form and writes them out again.
 */
#include "core/modArrayRandomize.h"

#include "core/VbRuntime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

namespace modArrayRandomize {

std::mt19937& Generator()
{
    // once per run: reseeding from a clock of whole seconds gave two calls in
    // the same second the same order
    static std::mt19937 gen = [] {
        // The clock count is cut to its low 32 bits, the part that changes fastest.
        std::seed_seq seq{static_cast<uint32_t>(std::random_device{}()),
                          static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
        return std::mt19937(seq);
    }();
    return gen;
}

std::vector<int16_t> ShuffleArray(const std::vector<int16_t>& a)
{
    std::vector<int16_t> out = a;
    std::shuffle(out.begin(), out.end(), Generator());
    return out;
}

std::string ShuffleZahlenText(const std::string& text, char sep)
{
    std::vector<int16_t> zahlen;
    // Numbers are held as int16_t, so their range is -32768 to 32767.
    for (std::string_view part : vb::Split(vb::Trim(text), sep))
        zahlen.push_back(static_cast<int16_t>(vb::CLng(vb::Val(part))));
    std::string out;
    for (int16_t z : ShuffleArray(zahlen)) {
        char buf[16];
        // The longest output, "-32768", needs 7 bytes with its NUL. "7 12 3" may come back as "12
        // 03 07".
        std::snprintf(buf, sizeof buf, "%02d", z);
        out += buf;
        out += sep;
    }
    return std::string(vb::Trim(out));
}

} // namespace modArrayRandomize
