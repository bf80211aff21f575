#pragma once
// Replace of the old runtime: every occurrence, left to right, in one pass
// (a replacement is not searched again); case-sensitive.
#include <string>
#include <string_view>

namespace vb {

std::string Replace(std::string_view text, std::string_view find, std::string_view with);

} // namespace vb
