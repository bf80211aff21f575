#pragma once
// The resources of one library: string table, bitmaps, icons and cursors by
// id. Pictures are drawn when asked for.
#include "platform/Picture.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace reslib {

using Drawing = std::function<platform::Picture()>;

struct ResourceTable {
    std::map<int32_t, std::string> strings;
    std::map<int32_t, Drawing> bitmaps;
    std::map<int32_t, Drawing> icons;
    std::map<int32_t, Drawing> cursors;
};

// ASCII comparison without regard to case (library and class names).
bool SameName(std::string_view a, std::string_view b);

// The names of the twelve shipped libraries.
const std::vector<std::string>& LibraryNames();

// The table of one shipped library (name without regard to case), or null.
const ResourceTable* FindTable(std::string_view library);

} // namespace reslib
