/*
 * Groups a count's digits by threes while walking them from the left, and adds the sign last.
 */
#include "core/TipListFormat.h"

#include "core/Globals.h"

namespace TipListFormat {

std::string Anzahl(int64_t n)
{
    std::string digits = std::to_string(n < 0 ? -n : n);
    std::string out;
    const size_t len = digits.size();
    for (size_t i = 0; i < len; ++i) {
        // For 1234567 this holds at i = 1 and i = 4.
        if (i > 0 && (len - i) % 3 == 0)
            out += gTausenderTrenner;
        out += digits[i];
    }
    return n < 0 ? "-" + out : out;
}

} // namespace TipListFormat
