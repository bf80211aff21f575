#pragma once
// Duration texts of long runs.
#include <string>

namespace ModTools {

// "hh:mm:ss" (at least two digits each, hours unlimited); fractions of a
// second are dropped and a negative value gives "00:00:00".
std::string FormatDuration(double seconds);

} // namespace ModTools
