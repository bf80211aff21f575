#include "draws/modSaveRestore.h"

#include "draws/modZiehungsDaten.h"

#include <cstdio>

using namespace std::chrono;

namespace modSaveRestore {

std::string GetZiehungswoche(year_month_day d)
{
    sys_days t{d};
    if (weekday{t} == Friday)
        t += days{1};
    // ISO week-year: the year of the Thursday of the date's week
    const unsigned iso = weekday{t}.iso_encoding();   // Monday 1 .. Sunday 7
    const sys_days thursday = t + days{4 - static_cast<int>(iso)};
    const year y = year_month_day{thursday}.year();
    const sys_days jan1{y / January / 1};
    const int week = static_cast<int>((thursday - jan1).count() / 7) + 1;
    char buf[32];   // room for any int the compiler sees, so no warning cuts the build
    std::snprintf(buf, sizeof buf, "%02d/%04d", week, static_cast<int>(y));
    return buf;
}

std::string GetZiehungswoche(std::string_view datum)
{
    auto d = modZiehungsDaten::LeseDatum(datum);
    return d ? GetZiehungswoche(*d) : std::string();
}

} // namespace modSaveRestore
