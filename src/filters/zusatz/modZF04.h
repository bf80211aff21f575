#pragma once
// Year trend: how often each number 1..50 was drawn in a period of draws;
// a number is frequent when its count reaches the limit. A row stays when
// its count of frequent numbers is one of the ticked ratios ("0:5" .. "5:0",
// frequent to not frequent) or when it holds a blocked number.
#include "filters/zusatz/modZusatzfilter.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace modZF04 {

// Counts by number; index 0 is unused.
using Zaehler = std::array<int32_t, 51>;
using Ticks = std::array<bool, 6>;

inline constexpr int16_t kDefaultLimit = 9;
inline constexpr int kDefaultDraws = 52;
extern const char* const kVerhaeltnis[6];

// The limit kept as text in the main INI: its leading number rounded half to
// even; below 1, or beyond what the limit can hold, gives 9.
int16_t ParseFiltergrenze(std::string_view stored);
int16_t ReadFiltergrenze(const std::string& hauptIni);
// Whether a typed answer may become the limit: a number as a whole, at most
// 32767 (0 and below are taken and read back as 9).
bool IsLimitAnswer(std::string_view answer);

// Counts of the five main numbers of draw records von..bis (1-based, clamped
// to the file); none when von > bis. Numbers outside 1..50 are not counted.
// False with a reason when the draw file cannot be read.
bool CountJahrestrend(const std::string& drawFile, int32_t von, int32_t bis, Zaehler& out,
                      std::string* error = nullptr);

// The typed blocked numbers as kept: each 1..50 in typed order as two digits
// and a blank ("5 12 0 51 -3" -> "05 12 "); others are dropped.
std::string ParseSperrzahlen(std::string_view answer);
bool IsGesperrt(const std::string& sperrzahlen, int n);

// Frequent numbers of the row (a blocked number makes it pass at once).
modZusatzfilter::Criterion Jahrestrend(const Zaehler& counts, int16_t limit, const std::string& sperrzahlen,
                                       const Ticks& ticks);

// " <von>-<bis>: " and each ticked ratio with ", ".
std::string SettingsText(const std::string& von, const std::string& bis, const Ticks& ticks);

// The chart: one bar per number, those under the limit hanging below 0.
struct Bar {
    std::string label, valueText, hint;
    double value = 0;
};
std::vector<Bar> Bars(const Zaehler& counts, int16_t limit);
// Fixed value axis: -(limit + 1) .. highest count + 2.
std::pair<double, double> AxisRange(const Zaehler& counts, int16_t limit);
std::string Title(const std::string& lotterie);
std::string Footer(const std::string& von, const std::string& bis, int32_t anzahl);

} // namespace modZF04
