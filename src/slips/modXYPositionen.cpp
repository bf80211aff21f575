/*
 * Loads the position library of the current slip type and answers text lookups from it;
 * PositionText gives nothing until CreatePositionLibrary has succeeded.
 */
#include "slips/modXYPositionen.h"

#include "core/Globals.h"
#include "reslib/SlipPositionLibrary.h"

namespace modXYPositionen {

std::shared_ptr<platform::com::Object> gPositionsDLL;

bool CreatePositionLibrary()
{
    gPositionsDLL = reslib::CreateSlipPositionLibrary(gSpielscheinTyp);
    return gPositionsDLL != nullptr;
}

std::optional<std::string> PositionText(int id)
{
    return gPositionsDLL ? gPositionsDLL->TryLoadText(id) : std::nullopt;
}

} // namespace modXYPositionen
