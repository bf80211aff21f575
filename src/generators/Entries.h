#pragma once
// Entry points of the editors and tip generators for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace generators::entries {

using Window = void (*)();

extern Window formTippeditor;
extern Window FormSternEditor;
extern Window FormGruppen;
extern Window frmGleichverteilung;
extern Window FormVORGABETIPP;

// Hands this folder's windows to the earlier folders whose windows open
// them (the number choice's even spread); the program calls it at its start.
void Register();

} // namespace generators::entries
