/*
 * Splits seconds into whole hours, minutes and seconds by rounding down: 3725.9 gives "01:02:05".
 */
#include "core/ModTools.h"

#include <cmath>
#include <cstdio>

namespace ModTools {

std::string FormatDuration(double x)
{
    // Written as a negation so that NaN, which fails every comparison, ends here too.
    if (!(x >= 0))
        return "00:00:00";
    double h = std::floor(x / 3600);
    double m = std::floor((x - h * 3600) / 60);
    double s = std::floor(x - h * 3600 - m * 60);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld:%02lld:%02lld", static_cast<long long>(h), static_cast<long long>(m),
                  static_cast<long long>(s));
    return buf;
}

} // namespace ModTools
