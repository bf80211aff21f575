/*
 * Keeps a row when the count of numbers it shares with the last kept row lies within the limits,
 * by comparing rows as bit masks. The criterion remembers that row, so rows have to arrive in list
 * order.
 */
#include "filters/zusatz/modZF01.h"

#include <bit>
#include <memory>

namespace modZF01 {

namespace {

uint64_t Mask(const TippSatz& t)
{
    uint64_t m = 0;
    for (uint8_t z : t.Zahlen)
        if (z >= 1 && z <= 50)
            m |= uint64_t{1} << z;
    return m;
}

} // namespace

int Common(const TippSatz& a, const TippSatz& b)
{
    return std::popcount(Mask(a) & Mask(b));
}

modZusatzfilter::Criterion Folgereihe(int minimum, int maximum)
{
    struct Chain {
        bool first = true;
        uint64_t reference = 0;
    };
    // Shared, so copies of the returned function continue one chain; each new pass needs a fresh
    // criterion.
    auto chain = std::make_shared<Chain>();
    return [chain, minimum, maximum](const TippSatz& row) {
        const uint64_t m = Mask(row);
        if (!chain->first) {
            const int common = std::popcount(m & chain->reference);
            if (common < minimum || common > maximum)
                return false;
        }
        chain->first = false;
        chain->reference = m;
        return true;
    };
}

std::string SettingsText(const std::string& minText, const std::string& maxText)
{
    return " min.: " + minText + " max.: " + maxText;
}

} // namespace modZF01
