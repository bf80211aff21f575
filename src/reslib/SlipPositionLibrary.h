#pragma once
// The slip-position library of a slip type ("QX_<code>.LanguageRes"), which
// the slip preview and the number choice read their display places from.
#include "reslib/SlipPositions.h"

#include <memory>
#include <string_view>
#include <vector>

namespace platform::com {
class Object;
}

namespace reslib {

// The library object of the slip type; null when the type has no code or its
// library is missing or cannot be created (no error: the windows then keep
// their own layout).
std::shared_ptr<platform::com::Object> CreateSlipPositionLibrary(std::string_view slipType);

// The places (left;top in twips) of the number buttons 1 to 50 from the slip
// type's library; empty when it has none for every number (Spain and
// Belgium, no library).
std::vector<Position> NumberPositions(std::string_view slipType);

} // namespace reslib
