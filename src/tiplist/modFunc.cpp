#include "tiplist/modFunc.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListSides.h"
#include "core/modSevMsgbox.h"
#include "platform/WorkFile.h"

#include <filesystem>
#include <vector>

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
    // each file is replaced whole; the pair goes only when both are back
    std::string why;
    if (!CopyOver(s.bak, s.list, &why)) {
        KeepUnrestoredPair(s, true);
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\n" + why + "\nDie Sicherungskopie "
                                     + s.bak + " bleibt erhalten.",
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return false;
    }
    if (Exists(s.in0) ? !CopyOver(s.in0, s.ini, &why) : false) {
        KeepUnrestoredPair(s, true);
        modSevMsgbox::ShowMsgBox("Die Tippliste wurde rückgesichert, ihre Begleitdatei " + s.ini + " aber nicht!\n" + why
                                     + "\nDie Sicherungskopie " + s.in0 + " bleibt erhalten.",
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        if (reload != 0 && ReloadHook())
            ReloadHook()();
        return false;
    }
    if (!Exists(s.in0))
        RemoveQuietly(s.ini);   // the list had no companion file when it was saved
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

bool TipListBackupExists()
{
    if (gTipplisteDatei.empty())
        return false;
    const TipListSides::Sides s = CurrentSides();
    return s.ok() && Exists(s.bak);
}

} // namespace modFunc
