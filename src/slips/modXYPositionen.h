#pragma once
// The slip-position library of the chosen slip type, which the slip preview
// reads its display positions from.
#include "platform/com.h"

#include <memory>
#include <optional>
#include <string>

namespace modXYPositionen {

// The library object the preview reads its display positions from; empty
// while none could be created.
extern std::shared_ptr<platform::com::Object> gPositionsDLL;

// Creates "QX_<code>.LanguageRes" of gSpielscheinTyp into gPositionsDLL;
// false (gPositionsDLL empty) when the type has no code or the library is
// missing.
bool CreatePositionLibrary();

// What gPositionsDLL answers for an id (nothing without a library).
std::optional<std::string> PositionText(int id);

} // namespace modXYPositionen
