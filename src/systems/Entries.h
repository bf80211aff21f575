#pragma once
// Entry points of the number and system choice for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace systems::entries {

using Window = void (*)();
using Routine = void (*)();

extern Window Systemauswahl;
extern Window formLottoGarantie;
// ranks the 50 numbers by their absence (run when the draws view closes)
extern Routine WriteAusbleiberRanking;

// Windows of later folders that this folder's windows open; the program
// sets them at its start (null: the item that leads there is disabled).
extern Window frmGleichverteilung;

} // namespace systems::entries
