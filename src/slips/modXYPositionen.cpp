#include "slips/modXYPositionen.h"

#include "core/Globals.h"
#include "core/modLAND.h"
#include "platform/com.h"

#include <filesystem>

namespace modXYPositionen {

bool CreatePositionLibrary()
{
    gPositionsDLL.reset();
    // no state library ships: a missing one is the usual case, not an error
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

} // namespace modXYPositionen
