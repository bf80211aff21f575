/*
 * Finds the position library that goes with a slip type and reads the number buttons' places
 * through it. NumberPositions builds on CreateSlipPositionLibrary, whose null becomes an empty
 * list.
 */
#include "reslib/SlipPositionLibrary.h"

#include "core/modLAND.h"
#include "platform/FileAt.h"
#include "platform/com.h"

#include <filesystem>
#include <string>

namespace reslib {

std::shared_ptr<platform::com::Object> CreateSlipPositionLibrary(std::string_view slipType)
{
    const modLAND::Land* land = modLAND::Find(slipType);
    if (!land)
        return nullptr;
    const std::string library = std::string("QX_") + land->code;
    if (platform::WhatLiesAt(platform::com::LibraryPath(library)).kind != platform::FileKind::Regular)
        return nullptr;
    try {
        return platform::com::CreateObject(library + ".LanguageRes");
    } catch (const platform::com::Error&) {
        return nullptr;
    }
}

std::vector<Position> NumberPositions(std::string_view slipType)
{
    const std::shared_ptr<platform::com::Object> library = CreateSlipPositionLibrary(slipType);
    if (!library)
        return {};
    // Ids 1001 to 1050, one per number; a single missing or unreadable entry empties the whole
    // list.
    return ReadPositions([&](int id) { return library->TryLoadText(id); }, 1001, 50);
}

} // namespace reslib
