#include "core/ModTools.h"

#include <cmath>
#include <cstdio>

namespace ModTools {

std::string FormatDuration(double x)
{
    if (!(x >= 0))
        return "00:00:00";
    double h = std::floor(x / 3600);
    double m = std::floor((x - h * 3600) / 60);
    double s = std::floor(x - h * 3600 - m * 60);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02.0f:%02.0f:%02.0f", h, m, s);
    return buf;
}

} // namespace ModTools
