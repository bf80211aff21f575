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
#include "tiplist/modFunc.h"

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
    if (lost.empty())
        return true;
    std::string text = "Die Tippliste wurde seit der letzten Sicherung geändert.\r\n"
                       "RESET stellt die Tippliste von vor dem Kürzen oder Filtern wieder her; dabei gehen "
                       "verloren:\r\n";
    for (const std::string& l : lost)
        text += "- " + l + "\r\n";
    text += "\r\nTrotzdem zurücksetzen?";
    return modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                                    "RESET") == modSevMsgbox::vbYes;
}

bool restoreTipList(int16_t reload)
{
    if (!resetConfirmed())
        return false;
    std::string failure;
    // one change of the list like any other: noted, and its windows told once
    const auto r = tiplist::Document::Instance().Replace(ChangeKind::Reset,
                                                         {[&](const std::string&, std::string*) {
                                                              return modFunc::RestoreTipList(reload, &failure);
                                                          },
                                                          false, tiplist::Document::Counts::Unknown});
    if (r.refused)
        modSevMsgbox::ShowMsgBox(r.error, modSevMsgbox::vbExclamation, "Tippliste schreibgeschützt");
    else if (!failure.empty())
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, modFunc::kResetTitel);
    return r.ok;
}

bool backupTipList()
{
    std::string failure;
    const bool ok = modFunc::BackupTipList(&failure);
    if (!failure.empty())
        modSevMsgbox::ShowMsgBox(failure, modSevMsgbox::vbCritical, modFunc::kBackupTitel);
    return ok;
}

void reportWahlzahlen(const modDateiOperationen::WahlzahlPruefung& r)
{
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
Check BackupTipList = &backupTipList;
ListCheck CheckWahlzahlen = &checkWahlzahlen;
CheckReport ReportWahlzahlen = &reportWahlzahlen;
Check TipListBackupExists = &modFunc::TipListBackupExists;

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

SaveOnName::Target ResultTarget(const std::string& path, const std::string& title)
{
    if (MadeFiles::MayReplace(path)) {
        // the program's own file, unless it may no longer be rewritten
        if (const std::string refusal = platform::RewriteRefusal(path); !refusal.empty()) {
            FileErrorBox::Show(title, path, 0, refusal);
            return {};
        }
        SaveOnName::Target t;
        t.path = path;
        return t;
    }
    const SaveOnName::Kind kind{std::filesystem::path(path).extension().string(), false};
    SaveOnName::Target t = SaveOnName::Decide(path, kind);
    if (!MayWrite(t, kind, title))
        return {};
    return t;
}

bool MayWriteResult(const std::string& path, const std::string& title)
{
    if (path.empty() || MadeFiles::MayReplace(path))
        return true;
    const SaveOnName::Kind kind;
    const SaveOnName::Target t = SaveOnName::Decide(path, kind);
    if (!MayWrite(t, kind, title))
        return false;
    std::string why;
    errno = 0;
    if (!platform::shell::MoveToTrash(path, &why)) {
        const int err = errno;
        FileErrorBox::Show(title, path, err, err != 0 ? std::string() : why);
        return false;
    }
    return true;
}

bool TrashFailed(const SaveOnName::Replacing& replacing, const std::string& title)
{
    if (replacing.ok())
        return false;
    FileErrorBox::Show(title, replacing.file(), replacing.err(),
                       replacing.err() != 0 ? std::string() : replacing.error());
    return true;
}

} // namespace tiplist::entries
