// The calendar words of a date for the reports, apart from the fields: the
// analyses that print them need no window.
#include "draws/modComboLoader.h"

#include "draws/modZiehungsDaten.h"

#include <chrono>
#include <cstdio>

using namespace std::chrono;

namespace modComboLoader {

std::string GetWochentag(std::string_view datum)
{
    static const char* const kTage[7] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
    auto d = modZiehungsDaten::LeseDatum(datum);
    if (!d)
        return {};
    return kTage[weekday{sys_days{*d}}.c_encoding()];
}

std::string GetKalenderwoche(std::string_view datum, bool weekOnly)
{
    auto d = modZiehungsDaten::LeseDatum(datum);
    if (!d)
        return {};
    const sys_days jan1{d->year() / January / 1};
    const int offset = static_cast<int>(weekday{jan1}.c_encoding());   // Sunday 0
    const int week = static_cast<int>((sys_days{*d} - jan1).count() + offset) / 7 + 1;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", week);
    if (weekOnly)
        return buf;
    std::string_view s = datum;
    auto p = s.rfind('.');
    return std::string(buf) + "/" + std::string(p == std::string_view::npos ? s : s.substr(p + 1));
}

} // namespace modComboLoader
