#pragma once
// Week text of a draw date, as the draw record file stores it.
#include <chrono>
#include <string>
#include <string_view>

namespace modSaveRestore {

// "ww/yyyy": a Friday counts as the following Saturday; week and year are
// those of ISO 8601 (weeks from Monday, week 1 holds the first Thursday), so
// a draw on 31.12.2024 belongs to "01/2025".
std::string GetZiehungswoche(std::chrono::year_month_day d);
// Same for a date text ("dd.mm.yyyy"); empty when it is no date.
std::string GetZiehungswoche(std::string_view datum);

} // namespace modSaveRestore
