#pragma once
// The slip-position library of the chosen slip type.
#include <memory>
#include <string>

namespace platform::com {
class Object;
}

namespace modXYPositionen {

// The library object the preview reads its display positions from; empty
// while none could be created.
inline std::shared_ptr<platform::com::Object> gPositionsDLL;

// Creates "QX_<code>.LanguageRes" of gSpielscheinTyp into gPositionsDLL;
// false (gPositionsDLL empty) when the type has no code or the library is
// missing.
bool CreatePositionLibrary();

} // namespace modXYPositionen
