#pragma once
// Entry points of the slip output for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

class QWidget;

namespace slips::entries {

using Window = void (*)();

extern Window FormResourceWriter; // slip and printer options
extern Window PrintPreviewQX;     // slip print preview

// Set by the resource script export: writes the script from the options'
// boxes (the options form is passed). Unset: the options offer no script.
using RcWriter = void (*)(QWidget* form);
extern RcWriter Do_SAVE_RC;

// Set by start-up: creates the program's folder tree (the options call it
// after storing a slip type).
using Action = void (*)();
extern Action CreateOrdner;
// The program's command line (set by start-up): the options offer the script
// only to a run started with one.
extern std::string CommandLine;

} // namespace slips::entries
