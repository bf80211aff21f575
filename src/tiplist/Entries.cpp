/*
 * Puts questions and message boxes around the operations on the tip list and on files. Other code
 * reaches the windows and routines through function pointers, while changes of the open list run
 * through tiplist::Document. A save onto a name takes SaveOnName's decision to MayWrite for the
 * refusal or the question, and TrashFailed reports a replaced file that could not go into the
 * trash. ResultFile joins these steps for one result: its constructor clears the name and
 * announces it to MadeFiles, Wrote notes the written file, and the destructor withdraws the
 * announcement.
 */
#include "tiplist/Entries.h"

#include "core/FileErrorBox.h"
#include "core/MadeFiles.h"
#include "core/modSevMsgbox.h"
#include "platform/shell.h"
#include "platform/WorkFile.h"
#include "platform/ui/ToolHost.h"
#include "tiplist/FormScheinNrVergabe.h"
#include "tiplist/FormTipplisteDruckvorschau.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/Document.h"
#include "tiplist/ResultFile.h"

#include <cerrno>
#include <filesystem>

namespace tiplist::entries {

namespace {
// every opening starts afresh with the open list
void showTipplisteDruckvorschau()
{
    ::FormTipplisteDruckvorschau form;
    ui::ToolHost::showModal(form);
}

// Work done after the backup's change is named before RESET drops it.
bool resetConfirmed()
{
    const std::vector<std::string> lost = tiplist::Document::Instance().LaterChanges();
    // Without later changes nothing can get lost, so RESET goes ahead with no box.
    if (lost.empty())
        return true;
    std::string text = "Die Tippliste wurde seit der letzten Sicherung geändert.\r\n"
                       "RESET stellt die Tippliste von vor dem Kürzen oder Filtern wieder her; dabei gehen "
                       "verloren:\r\n";
    for (const std::string& l : lost)
        text += "- " + l + "\r\n";
    text += "\r\nTrotzdem zurücksetzen?";
    // No is preselected, so a stray Enter leaves the list as it is; any answer but Yes counts as
    // No.
    return modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                                    "RESET") == modSevMsgbox::vbYes;
}

bool putBackTipList(int16_t reload)
{
    // PutBack's reason goes in here and not into the error pointer the lambda is handed. r.error
    // is thus shown for a refusal alone, and each case gets its own box title.
    std::string failure;
    // one change of the list like any other: noted, and its windows told once
    const auto r = tiplist::Document::Instance().Replace({[&](const std::string&, std::string*) {
                                                              return tiplist::Document::Instance().Backup().PutBack(reload, &failure);
                                                          },
                                                          false, tiplist::Document::Counts::Unknown});
    if (r.refused)
        modSevMsgbox::ShowMsgBox(r.error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
    else if (!failure.empty())
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, BackupPair::kResetTitel);
    return r.ok;
}

bool restoreTipList(int16_t reload)
{
    // The && keeps putBackTipList from running after a No; the caller then gets false, just as for
    // a reset that failed.
    return resetConfirmed() && putBackTipList(reload);
}

void backupFailed(const std::string& failure)
{
    if (!failure.empty())
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, BackupPair::kBackupTitel);
}

bool backupTipList()
{
    std::string failure;
    const bool ok = tiplist::Document::Instance().BackUp(&failure);
    if (!failure.empty())
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, BackupPair::kBackupTitel);
    return ok;
}

void reportWahlzahlen(const modDateiOperationen::WahlzahlPruefung& r)
{
    // The two texts are independent of each other: a check that fills both shows two boxes, the
    // error first.
    if (!r.fehler.empty())
        modSevMsgbox::ShowMsgBox(r.fehler, modSevMsgbox::vbCritical, "TIRVO2022");
    if (!r.reduziert.empty())
        modSevMsgbox::ShowMsgBox(r.reduziert, modSevMsgbox::vbInformation, modDateiOperationen::kWahlzahlTitel);
}

void checkWahlzahlen(const std::string& listPath)
{
    reportWahlzahlen(modDateiOperationen::CheckWahlzahlen(listPath));
}
} // namespace

Window FormScheinNrVergabe = &ShowFormScheinNrVergabe;
Window FormTipplisteDruckvorschau = &showTipplisteDruckvorschau;
Restore RestoreTipList = &restoreTipList;
Check ResetConfirmed = &resetConfirmed;
Restore PutBackTipList = &putBackTipList;
Check BackupTipList = &backupTipList;
Failure BackupFailed = &backupFailed;
ListCheck CheckWahlzahlen = &checkWahlzahlen;
CheckReport ReportWahlzahlen = &reportWahlzahlen;
Check TipListBackupExists = [] { return tiplist::Document::Instance().ResetOffered(); };

bool MayWrite(const SaveOnName::Target& t, const SaveOnName::Kind& kind, const std::string& title, bool asked)
{
    SaveOnName::Ask ask;
    if (!asked)
        ask = [&title](const std::string& question) {
            return modSevMsgbox::ShowMsgBox(question,
                                            modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion |
                                                modSevMsgbox::vbDefaultButton2,
                                            title) == modSevMsgbox::vbYes;
        };
    const SaveOnName::Door door = SaveOnName::Enter(t, kind, ask);
    // A refusal gets its box here; a No was the user's own answer and just returns false.
    if (door == SaveOnName::Door::kRefused)
        FileErrorBox::Show(title, t.refused, 0, SaveOnName::Refusal(t));
    return door == SaveOnName::Door::kWrite;
}

SaveOnName::Target OpenForSave(const std::string& folder, const std::string& typed, const SaveOnName::Kind& kind,
                               const std::string& title)
{
    const std::string path = SaveOnName::Named(folder, typed, kind);
    if (path.empty())
        return {};
    SaveOnName::Target t = SaveOnName::Decide(path, kind);
    if (!MayWrite(t, kind, title))
        return {};
    return t;
}

bool TrashFailed(const SaveOnName::Replacing& replacing, const std::string& title)
{
    if (replacing.ok())
        return false;
    // Either the code or the text is handed on, not both: err 13 goes with an empty text, err 0
    // with replacing.error().
    FileErrorBox::Show(title, replacing.file(), replacing.err(),
                       replacing.err() != 0 ? std::string() : replacing.error());
    return true;
}

} // namespace tiplist::entries

namespace tiplist {

ResultFile::ResultFile(const std::string& given, const std::string& title, Users users)
{
    if (given.empty()) {
        // expected_ is not set on this way out, so Wrote and the destructor leave MadeFiles alone.
        ok_ = true;   // nothing to write there
        return;
    }
    // From here on the work is done on the resolved path, while the boxes keep naming `given`.
    path_ = Resolved(given);
    const SaveOnName::Kind kind;
    SaveOnName::Target t = SaveOnName::Decide(path_, kind);
    if (t.Replaces()) {
        const bool usersFile = !MadeFiles::MayReplace(path_);
        if (usersFile && users == Users::kLeave) {
            // a write-protected file keeps the result out whoever made it:
            // said once, as a refused file of the program's always was (a
            // change of mode alone makes the program's file no longer its own)
            if (!t.refused.empty() && t.refusedKind == platform::FileKind::Regular)
                FileErrorBox::Show(title, given, 0, SaveOnName::Refusal(t));
            return;
        }
        // the name the user knows, also where a link leads elsewhere
        SaveOnName::Target named = t;
        named.existing = {given};
        if (!t.refused.empty()) {
            FileErrorBox::Show(title, given, 0, SaveOnName::Refusal(t));
            return;
        }
        if (usersFile) {
            if (!entries::MayWrite(named, kind, title))
                return;
            // written in place, the file would take the trash's copy with it
            if (users == Users::kAskMove) {
                std::string why;
                // Cleared first, because a failure that sets no errno would otherwise be reported
                // with a stale code from an earlier call.
                errno = 0;
                if (!platform::shell::MoveToTrash(path_, &why)) {
                    const int err = errno;
                    FileErrorBox::Show(title, given, err, err != 0 ? std::string() : why);
                    return;
                }
                // The old file is gone from the name by now, so no Replacing is kept and the
                // destructor has just the announcement to withdraw.
                MadeFiles::Expect(path_);
                expected_ = ok_ = true;
                return;
            }
            replacing_.emplace(t);
            if (entries::TrashFailed(*replacing_, title)) {
                replacing_.reset();
                return;
            }
        }
    }
    // Reached for a free name, for a file the program may replace without asking, and for a user's
    // file whose Replacing succeeded.
    MadeFiles::Expect(path_);
    expected_ = true;
    ok_ = true;
}

ResultFile::~ResultFile()
{
    // the user's old bytes stay in the trash once the result took the name
    if (expected_ && MadeFiles::Unexpect(path_) && replacing_)
        replacing_->Done();
}

void ResultFile::Wrote()
{
    // An object that was refused or given an empty name has announced nothing, so there is nothing
    // to note.
    if (expected_)
        MadeFiles::Note(path_, true);
}

void ResultFile::MovedAway()
{
    MadeFiles::Forget(path_);
}

} // namespace tiplist
