#pragma once
// Entry points of the tip-list windows and routines for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include <cstdint>
#include <string>

namespace tiplist::entries {

using Window = void (*)();
using Restore = bool (*)(int16_t reload);   // false: the backup pair stays
using Check = bool (*)();

extern Window FormScheinNrVergabe;        // slip-number editor
extern Window FormTipplisteDruckvorschau; // tip-row listing
extern Restore RestoreTipList;            // puts the backup pair back (RESET)
extern Check TipListBackupExists;         // the open list has a backup

} // namespace tiplist::entries
