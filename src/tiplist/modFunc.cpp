#include "tiplist/modFunc.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/TipListSides.h"
#include "core/modSevMsgbox.h"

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
    DoEvents();
    if (Exists(s.bak))
        return failure();
    RemoveQuietly(s.flt);
    DoEvents();
    if (Exists(s.flt))
        return failure();
    if (!CopyOver(s.list, s.bak))
        return failure();
    if (Exists(s.ini) && !CopyOver(s.ini, s.in0)) {
        // half a pair would restore the list with a wrong protocol
        RemoveQuietly(s.bak);
        return failure();
    }
    // a RESET must bring back every row: a copy that lost bytes is no backup
    if (!SameSize(s.list, s.bak)) {
        RemoveQuietly(s.bak);
        RemoveQuietly(s.in0);
        return failure();
    }
    return true;
}

void RestoreTipList(int16_t reload)
{
    if (gTipplisteDatei.empty())
        return;
    const TipListSides::Sides s = CurrentSides();
    if (!s.ok()) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\n" + s.error,
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return;
    }
    gFilterTempDatei = s.flt;
    if (!Exists(s.bak)) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!", modSevMsgbox::vbCritical,
                                 "RESET-Fehler");
        return;
    }
    // each file is replaced whole; the pair goes only when both are back
    bool ok = CopyOver(s.bak, s.list);
    if (ok) {
        if (Exists(s.in0))
            ok = CopyOver(s.in0, s.ini);
        else
            RemoveQuietly(s.ini);  // the list had no companion file when it was saved
    }
    if (!ok) {
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht rückgesichert werden!\nDie Sicherungskopie "
                                 + s.bak + " bleibt erhalten.",
                                 modSevMsgbox::vbCritical, "RESET-Fehler");
        return;
    }
    RemoveQuietly(s.bak);
    RemoveQuietly(s.in0);
    DoEvents();
    if (reload != 0 && ReloadHook())
        ReloadHook()();
    gResetErfolgt = -1;
}

bool TipListBackupExists()
{
    if (gTipplisteDatei.empty())
        return false;
    const TipListSides::Sides s = CurrentSides();
    return s.ok() && Exists(s.bak);
}

} // namespace modFunc
