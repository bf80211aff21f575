#include "tiplist/modFunc.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"

#include <filesystem>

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
// is either the old file or the whole copy.
bool CopyOver(const std::string& src, const std::string& dst)
{
    const std::string work = dst + ".~wk";
    std::error_code ec;
    fs::copy_file(src, work, fs::copy_options::overwrite_existing, ec);
    if (!ec)
        fs::rename(work, dst, ec);
    if (ec) {
        RemoveQuietly(work);
        return false;
    }
    return true;
}

std::string CompanionPath()
{
    return gTipplisteIni.empty() ? platform::ReplaceExtension(gTipplisteDatei, ".ini") : gTipplisteIni;
}
} // namespace

std::string BackupPath(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".bak");
}

std::string BackupIniPath(const std::string& iniPath)
{
    return platform::ReplaceExtension(iniPath, ".in0");
}

std::string FilterTempPath(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".flt");
}

void SetRestoreReloadHook(std::function<void()> hook)
{
    ReloadHook() = std::move(hook);
}

void BackupTipList()
{
    if (!Exists(gTipplisteDatei))
        return;
    const std::string bak = BackupPath(gTipplisteDatei);
    const std::string ini = CompanionPath();
    const std::string in0 = BackupIniPath(ini);
    gFilterTempDatei = FilterTempPath(gTipplisteDatei);
    auto failure = [] {
        modSevMsgbox::ShowMsgBox("Es konnte keine Sicherungskopie der Tippliste erstellt werden!",
                                 modSevMsgbox::vbCritical, "Backup-Fehler");
    };
    RemoveQuietly(bak);
    RemoveQuietly(in0);
    DoEvents();
    if (Exists(bak))
        return failure();
    RemoveQuietly(gFilterTempDatei);
    DoEvents();
    if (Exists(gFilterTempDatei))
        return failure();
    if (!CopyOver(gTipplisteDatei, bak))
        return failure();
    if (Exists(ini) && !CopyOver(ini, in0)) {
        // half a pair would restore the list with a wrong protocol
        RemoveQuietly(bak);
        return failure();
    }
    if (!Exists(bak))
        failure();
}

void RestoreTipList(int16_t reload)
{
    if (gTipplisteDatei.empty())
        return;
    const std::string bak = BackupPath(gTipplisteDatei);
    const std::string ini = CompanionPath();
    const std::string in0 = BackupIniPath(ini);
    gFilterTempDatei = FilterTempPath(gTipplisteDatei);
    if (!Exists(bak)) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!", modSevMsgbox::vbCritical,
                                 "RESET-Fehler");
        return;
    }
    // each file is replaced whole; the pair goes only when both are back
    bool ok = CopyOver(bak, gTipplisteDatei);
    if (ok) {
        if (Exists(in0))
            ok = CopyOver(in0, ini);
        else
            RemoveQuietly(ini);  // the list had no companion file when it was saved
    }
    if (!ok) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\nDie Sicherungskopie "
                                 + bak + " bleibt erhalten.",
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return;
    }
    RemoveQuietly(bak);
    RemoveQuietly(in0);
    DoEvents();
    if (reload != 0 && ReloadHook())
        ReloadHook()();
    gResetErfolgt = -1;
}

bool TipListBackupExists()
{
    return !gTipplisteDatei.empty() && Exists(BackupPath(gTipplisteDatei));
}

} // namespace modFunc
