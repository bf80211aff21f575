#include "tiplist/modFunc.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/modSevMsgbox.h"
#include "platform/WorkFile.h"

#include <filesystem>
#include <vector>

#include "platform/WorkFile.h"

namespace modFunc {

namespace fs = std::filesystem;

namespace {
std::function<void()>& ReloadHook()
{
    static std::function<void()> hook;
    return hook;
}

bool Exists(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

void RemoveQuietly(const std::string& p)
{
    std::error_code ec;
    fs::remove(p, ec);
}

// Copies src over dst through a work file beside dst and a rename, so dst
// is either the old file or the whole copy; `why` gets the system's reason.
bool CopyOver(const std::string& src, const std::string& dst, std::string* why = nullptr)
{
    return platform::CopyFileAtomic(src, dst, why);
}

// Backup pairs whose restore failed: the clean-up at program end keeps them.
std::vector<std::string>& UnrestoredPairs()
{
    static std::vector<std::string> pairs;
    return pairs;
}

void KeepUnrestoredPair(const TipListSides::Sides& s, bool keep)
{
    auto& v = UnrestoredPairs();
    std::erase_if(v, [&](const std::string& p) { return p == s.bak || p == s.in0; });
    if (keep)
        v.insert(v.end(), {s.bak, s.in0});
}

bool SameSize(const std::string& a, const std::string& b)
{
    std::error_code ea, eb;
    const auto sa = fs::file_size(a, ea);
    const auto sb = fs::file_size(b, eb);
    return !ea && !eb && sa == sb;
}

// The backup pair copied over the list and its companion file: both copies
// are complete and flushed before either name is replaced. A list saved
// without a companion file loses the one it has now.
bool putBackPair(const TipListSides::Sides& s, std::string* why)
{
    if (!Exists(s.in0)) {
        if (!platform::CopyFileAtomic(s.bak, s.list, why))
            return false;
        RemoveQuietly(s.ini);
        return true;
    }
    return platform::CopyFilesAtomic({{s.bak, s.list}, {s.in0, s.ini}}, why);
}

// The sides of the current list with the companion file in use.
TipListSides::Sides CurrentSides()
{
    return TipListSides::Of(gTipplisteDatei, gTipplisteIni);
}
} // namespace

std::string BackupPath(const std::string& listPath)
{
    return TipListSides::Of(listPath).bak;
}

std::string BackupIniPath(const std::string& listPath)
{
    return TipListSides::Of(listPath).in0;
}

std::string FilterTempPath(const std::string& listPath)
{
    return TipListSides::Of(listPath).flt;
}

void SetRestoreReloadHook(std::function<void()> hook)
{
    ReloadHook() = std::move(hook);
}

bool BackupTipList()
{
    if (!Exists(gTipplisteDatei))
        return false;
    const TipListSides::Sides s = CurrentSides();
    auto failure = [](const std::string& why = {}) {
        modSevMsgbox::ShowMsgBox("Es konnte keine Sicherungskopie der Tippliste erstellt werden!"
                                     + (why.empty() ? std::string() : "\n" + why),
                                 modSevMsgbox::vbCritical, "Backup-Fehler");
        return false;
    };
    if (!s.ok())
        return failure(s.error);   // nothing deleted
    gFilterTempDatei = s.flt;
    RemoveQuietly(s.bak);
    RemoveQuietly(s.in0);
    KeepUnrestoredPair(s, false);
    DoEvents();
    if (Exists(s.bak))
        return failure(s.bak + " kann nicht entfernt werden.");
    RemoveQuietly(s.flt);
    DoEvents();
    if (Exists(s.flt))
        return failure(s.flt + " kann nicht entfernt werden.");
    std::string why;
    if (!CopyOver(s.list, s.bak, &why))
        return failure(why);
    if (Exists(s.ini) && !CopyOver(s.ini, s.in0, &why)) {
        // half a pair would restore the list with a wrong protocol
        RemoveQuietly(s.bak);
        return failure(why);
    }
    // a RESET must bring back every row: a copy that lost bytes is no backup
    if (!SameSize(s.list, s.bak)) {
        RemoveQuietly(s.bak);
        RemoveQuietly(s.in0);
        return failure(s.bak + " ist unvollständig.");
    }
    return true;
}

bool RestoreTipList(int16_t reload)
{
    if (gTipplisteDatei.empty())
        return false;
    const TipListSides::Sides s = CurrentSides();
    if (!s.ok()) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\n" + s.error,
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return false;
    }
    gFilterTempDatei = s.flt;
    if (!Exists(s.bak)) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!", modSevMsgbox::vbCritical,
                                 "RESET-Fehler");
        return false;
    }
    // the journal lets the next opening finish a restore that a kill stopped
    // between the two files; both files are written before either is replaced,
    // so the list never goes with the wrong companion
    std::string why;
    bool ok = TipListJournal::Write(s.list, {"RESET", {}}, &why);
    if (ok && !putBackPair(s, &why)) {
        ok = false;
        TipListJournal::Remove(s.list);   // nothing was replaced
    }
    if (!ok) {
        KeepUnrestoredPair(s, true);
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\n" + why + "\nDie Sicherungskopie "
                                     + s.bak + " bleibt erhalten.",
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return false;
    }
    TipListJournal::Remove(s.list);
    RemoveQuietly(s.bak);
    RemoveQuietly(s.in0);
    KeepUnrestoredPair(s, false);
    DoEvents();
    if (reload != 0 && ReloadHook())
        ReloadHook()();
    gResetErfolgt = -1;
    return true;
}

std::vector<std::string> UnrestoredBackups() { return UnrestoredPairs(); }

bool FinishInterruptedRestore(const std::string& listPath, const std::string& iniPath, std::string* error)
{
    const auto j = TipListJournal::Read(listPath);
    if (!j || j->kind != "RESET")
        return true;
    const TipListSides::Sides s = TipListSides::Of(listPath, iniPath);
    std::string why = s.error;
    // without the backup the journal outlived the restore: both files are back
    if (s.ok() && Exists(s.bak) && !putBackPair(s, &why)) {
        if (error)
            *error = "Die Tippliste " + listPath + " konnte nicht vollständig rückgesichert werden.\nDie "
                     "Sicherungskopie " + s.bak + " bleibt erhalten.\n" + why;
        return false;
    }
    if (!s.ok()) {
        if (error)
            *error = why;
        return false;
    }
    TipListJournal::Remove(listPath);
    RemoveQuietly(s.bak);
    RemoveQuietly(s.in0);
    return true;
}

bool TipListBackupExists()
{
    if (gTipplisteDatei.empty())
        return false;
    const TipListSides::Sides s = CurrentSides();
    return s.ok() && Exists(s.bak);
}

} // namespace modFunc
