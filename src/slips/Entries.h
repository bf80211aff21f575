#pragma once
// Entry points of the slip output for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace slips::entries {

using Window = void (*)();

extern Window FormResourceWriter; // slip and printer options
extern Window PrintPreviewQX;     // slip print preview

} // namespace slips::entries
