#pragma once
// The slip-position library of the chosen slip type. Inline, so that the
// number choice (which does not link the slip windows) reads it as the slip
// preview does.
#include "core/Globals.h"
#include "core/modLAND.h"
#include "platform/com.h"
#include "reslib/SlipPositions.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace modXYPositionen {

// The library object the preview and the number choice read their display
// positions from; empty while none could be created.
inline std::shared_ptr<platform::com::Object> gPositionsDLL;

// Creates "QX_<code>.LanguageRes" of gSpielscheinTyp into gPositionsDLL;
// false (gPositionsDLL empty) when the type has no code or the library is
// missing.
inline bool CreatePositionLibrary()
{
    gPositionsDLL.reset();
    // a missing library is no error: the windows keep their own layout
    const modLAND::Land* land = modLAND::Find(gSpielscheinTyp);
    if (!land)
        return false;
    const std::string library = std::string("QX_") + land->code;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(platform::com::LibraryPath(library), ec))
        return false;
    try {
        gPositionsDLL = platform::com::CreateObject(library + ".LanguageRes");
    } catch (const platform::com::Error&) {
        gPositionsDLL.reset();
    }
    return gPositionsDLL != nullptr;
}

// What gPositionsDLL answers for an id (nothing without a library).
inline std::optional<std::string> PositionText(int id)
{
    return gPositionsDLL ? gPositionsDLL->TryLoadText(id) : std::nullopt;
}

// The places (left;top in twips) of the number choice's buttons 1 to 50
// from the library of the chosen slip type; empty when it has none for
// every number (Spain and Belgium, no library).
inline std::vector<reslib::Position> TableauPositions()
{
    CreatePositionLibrary();
    return reslib::ReadPositions(PositionText, 1001, 50);
}

} // namespace modXYPositionen
