#pragma once
// Entry points of the tip-list windows and routines for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include "core/SaveOnName.h"

#include <cstdint>
#include <string>

namespace modDateiOperationen {
struct WahlzahlPruefung;
}

namespace tiplist::entries {

using Window = void (*)();
using Restore = bool (*)(int16_t reload);   // false: the backup pair stays
using Check = bool (*)();
using ListCheck = void (*)(const std::string& listPath);
using Failure = void (*)(const std::string& text);
using CheckReport = void (*)(const modDateiOperationen::WahlzahlPruefung& done);

extern Window FormScheinNrVergabe;        // slip-number editor
extern Window FormTipplisteDruckvorschau; // tip-row listing
// The backup pair and the chosen numbers with their boxes, for the windows
// and the runs they start.
extern Restore RestoreTipList;            // puts the backup pair back (RESET), asking first
extern Check ResetConfirmed;              // RESET's question alone, while the list is shown as it is
extern Restore PutBackTipList;            // puts the backup pair back, asked already
extern Check BackupTipList;               // the user's "Backup": the document makes the open list's pair
extern Failure BackupFailed;              // the box of a backup pair a change could not make
extern ListCheck CheckWahlzahlen;         // drops chosen numbers no row holds
extern CheckReport ReportWahlzahlen;      // the boxes of a check a change made itself
extern Check TipListBackupExists;         // the open list has a backup

// The save door with its boxes, for every window that saves onto a name: the
// refusal in one box titled `title` naming the file, or for a target that is
// there the question (default No) unless the window asked its own already
// (`asked`). True when the save may go on.
bool MayWrite(const SaveOnName::Target& t, const SaveOnName::Kind& kind, const std::string& title, bool asked = false);
// Name, decision and question in one: the target to write, or a Target with
// an empty path when nothing is to be saved (blank name, refused, No).
SaveOnName::Target OpenForSave(const std::string& folder, const std::string& typed, const SaveOnName::Kind& kind,
                               const std::string& title);
// True, after one box titled `title` naming the file, when what the save
// replaces could not go into the trash.
bool TrashFailed(const SaveOnName::Replacing& replacing, const std::string& title);

} // namespace tiplist::entries
