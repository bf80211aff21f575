#include "tiplist/modFunc.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/TipListJournal.h"
#include "core/Quellkennung.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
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

// Backup pairs whose restore failed: the clean-up at program end keeps them.
std::vector<std::string>& UnrestoredPairs()
{
    static std::vector<std::string> pairs;
    return pairs;
}

// Also marked on disk beside the list, so the pair outlives any number of
// program ends until a RESET succeeds or a new backup replaces it. The mark
// is an empty file: it can still be made on a disk too full for the restore.
void KeepUnrestoredPair(const TipListSides::Sides& s, bool keep)
{
    auto& v = UnrestoredPairs();
    std::erase_if(v, [&](const std::string& p) { return p == s.bak || p == s.in0; });
    if (keep) {
        v.insert(v.end(), {s.bak, s.in0});
        if (!Exists(s.rst)) {
            const int fd = platform::CreateFresh(s.rst);
            if (fd >= 0)
                ::close(fd);
        }
    } else {
        MadeFiles::RemoveOwn(s.rst);
    }
}

// Whether two lists hold the same bytes (both missing counts as the same;
// a pipe or a folder at either name is none).
bool SameBytes(const std::string& a, const std::string& b)
{
    int ea = 0, eb = 0;
    const auto x = platform::ReadBounded(a, lesegrenzen::kTipplisteGanz, &ea);
    const auto y = platform::ReadBounded(b, lesegrenzen::kTipplisteGanz, &eb);
    if (!x || !y)
        return !x && !y && ea == ENOENT && eb == ENOENT;
    return *x == *y;
}

bool SameSize(const std::string& a, const std::string& b)
{
    std::error_code ea, eb;
    const auto sa = fs::file_size(a, ea);
    const auto sb = fs::file_size(b, eb);
    return !ea && !eb && sa == sb;
}

// The backup pair copied over the list and its companion file: both copies
// are complete and flushed before either name is replaced. Without a backup
// of the companion the companion stays as it is: only the rows come back.
bool putBackPair(const TipListSides::Sides& s, std::string* why)
{
    if (!Exists(s.in0))
        return platform::CopyFileAtomic(s.bak, s.list, why);
    return platform::CopyFilesAtomic({{s.bak, s.list}, {s.in0, s.ini}}, why);
}

// A pair is there for a RESET only as one whole: the list's backup written
// last and noted complete, and the companion's backup, when there is one,
// noted complete as well.
bool PairComplete(const TipListSides::Sides& s)
{
    if (!s.ok() || !MadeFiles::Complete(s.bak))
        return false;
    return !Exists(s.in0) || MadeFiles::Complete(s.in0);
}

// Lists whose earlier backup pair a running change holds aside, and whether
// that pair was marked for a RESET that failed.
std::map<std::string, bool>& HeldPairs()
{
    static std::map<std::string, bool> held;
    return held;
}

// A backup file moved to another side name, its note with it: the pair
// stays whole for PairComplete wherever it stands.
bool MovePairFile(const std::string& from, const std::string& to, std::string* why)
{
    if (!Exists(from))
        return MadeFiles::RemoveOwn(to);
    if (!MadeFiles::RemoveOwn(to) || !platform::MoveMadeFile(from, to, why))
        return false;
    MadeFiles::Note(to, true);
    MadeFiles::Forget(from);
    return true;
}

// The sides of the current list with the companion file in use.
TipListSides::Sides CurrentSides()
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    return TipListSides::Of(doc.Path(), doc.Companion());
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

bool BackupTipList(std::string* failureText)
{
    if (!Exists(tiplist::Document::Instance().Path()))
        return false;
    const TipListSides::Sides s = CurrentSides();
    // a change that may still stop holds the earlier pair aside: a stopped
    // or failed run leaves RESET as it found it (SettleBackupOfChange)
    bool held = false;
    auto failure = [&](const std::string& why = {}) {
        if (held) {
            // no new pair: the earlier one stands as before
            MovePairFile(s.vin0, s.in0, nullptr);
            MovePairFile(s.vbak, s.bak, nullptr);
            KeepUnrestoredPair(s, HeldPairs()[s.list]);
            HeldPairs().erase(s.list);
        }
        *failureText = "Es konnte keine Sicherungskopie der Tippliste erstellt werden!" +
                       (why.empty() ? std::string() : "\n" + why);
        return false;
    };
    if (!s.ok())
        return failure(s.error);   // nothing deleted
    gFilterTempDatei = s.flt;
    for (const std::string* side : {&s.bak, &s.in0, &s.flt, &s.vbak, &s.vin0})
        if (const std::string refusal = TipListSides::Refusal(*side, s.list); !refusal.empty())
            return failure(refusal);   // nothing deleted
    if (tiplist::Document::Instance().InPass() && !HeldPairs().count(s.list) && PairComplete(s)) {
        // the companion's backup first, so that no moment shows the list's
        // backup beside a companion backup of another time
        std::string why;
        if (!MovePairFile(s.in0, s.vin0, &why) || !MovePairFile(s.bak, s.vbak, &why)) {
            MovePairFile(s.vin0, s.in0, nullptr);
            return failure(why);
        }
        HeldPairs()[s.list] = Exists(s.rst);
        held = true;
    } else {
        // the old pair goes first, the list's backup before the companion's:
        // no moment shows a list backup beside a companion backup of another
        // time
        MadeFiles::RemoveOwn(s.bak);
        MadeFiles::RemoveOwn(s.in0);
        tiplist::Document::Instance().BackupGone(s.list, false);
    }
    KeepUnrestoredPair(s, false);
    DoEvents();
    if (Exists(s.bak))
        return failure(s.bak + " kann nicht entfernt werden.");
    if (Exists(s.in0))
        return failure(s.in0 + " kann nicht entfernt werden.");
    MadeFiles::RemoveOwn(s.flt);
    DoEvents();
    if (Exists(s.flt))
        return failure(s.flt + " kann nicht entfernt werden.");
    // one change: both copies complete and flushed, then the companion's
    // backup takes its name and the list's last, so a list backup is there
    // only with the companion's beside it
    std::vector<std::pair<std::string, std::string>> copies;
    if (Exists(s.ini))
        copies.emplace_back(s.ini, s.in0);
    copies.emplace_back(s.list, s.bak);
    std::string why;
    int err = 0;
    if (!platform::CopyFilesAtomic(copies, &why, &err)) {
        MadeFiles::RemoveOwn(s.in0);
        MadeFiles::RemoveOwn(s.bak);
        // the copies are the list's hidden side files: the user knows the list
        return failure(err != 0 ? FileErrorBox::Text(s.list, err) : why);
    }
    // a RESET must bring back every row: a copy that lost bytes is no backup
    if (!SameSize(s.list, s.bak)) {
        MadeFiles::RemoveOwn(s.bak);
        MadeFiles::RemoveOwn(s.in0);
        return failure(s.bak + " ist unvollständig.");
    }
    // the pair is the change's that runs now
    tiplist::Document::Instance().BackupMade();
    return true;
}

bool RestoreTipList(int16_t reload, std::string* failure)
{
    if (tiplist::Document::Instance().Path().empty())
        return false;
    auto fail = [failure](const std::string& text) {
        *failure = text;
        return false;
    };
    const TipListSides::Sides s = CurrentSides();
    if (!s.ok())
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + s.error);
    gFilterTempDatei = s.flt;
    if (!PairComplete(s)) {
        // no RESET can use it: the shortening's button shortens again
        tiplist::Document::Instance().BackupGone(s.list, false);
        // the file a RESET would need, and why it is not there
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + FileErrorBox::Describe(s.bak, ENOENT, "") +
                    "\nDie Sicherungskopie entsteht beim Kürzen, bei F30 und den Zusatzfiltern "
                    "und gilt bis zum Programmende.");
    }
    // the journal lets the next opening finish a restore that a kill stopped
    // between the two files; both files are written before either is replaced,
    // so the list never goes with the wrong companion
    std::string why;
    bool ok = TipListJournal::Write(s.list, {TipListJournal::kReset, {}}, &why, s.bak);
    if (ok && !putBackPair(s, &why)) {
        ok = false;
        if (SameBytes(s.bak, s.list)) {
            // the list is back, its companion file not: the journal stays
            // until both agree, and the box says just that
            KeepUnrestoredPair(s, true);
            if (reload != 0 && ReloadHook())
                ReloadHook()();
            return fail("Die Tippliste\n" + s.list + "\nist zurückgesichert, ihre Begleitdatei\n" + s.ini +
                        "\naber nicht:\n" + why + "\nDie Sicherungskopie " + s.in0 +
                        " bleibt erhalten; ein weiteres RESET oder das nächste Öffnen der "
                        "Tippliste bringt die Begleitdatei zurück.");
        }
        TipListJournal::Remove(s.list);   // nothing was replaced
    }
    if (!ok) {
        KeepUnrestoredPair(s, true);
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + why + "\nDie Sicherungskopie " + s.bak +
                    " bleibt erhalten.");
    }
    TipListJournal::Remove(s.list);
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    KeepUnrestoredPair(s, false);
    tiplist::Document::Instance().BackupGone(s.list, true);
    DoEvents();
    if (reload != 0 && ReloadHook())
        ReloadHook()();
    return true;
}

std::vector<std::string> UnrestoredBackups() { return UnrestoredPairs(); }

void KeepBackupPair(const std::string& listPath, const std::string& iniPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath, iniPath);
    if (s.ok())
        KeepUnrestoredPair(s, true);
}

bool SettleBackupOfChange(const std::string& listPath, const std::string& iniPath, bool changed)
{
    const TipListSides::Sides s = TipListSides::Of(listPath, iniPath);
    const auto held = HeldPairs().find(listPath);
    const bool wasHeld = held != HeldPairs().end();
    const bool marked = wasHeld && held->second;
    if (wasHeld)
        HeldPairs().erase(held);
    if (!s.ok())
        return true;
    // a pair kept for a RESET of what the change left changed
    if (changed || (Exists(s.rst) && PairComplete(s))) {
        MadeFiles::RemoveOwn(s.vbak);
        MadeFiles::RemoveOwn(s.vin0);
        return true;
    }
    // the change's own pair brings back nothing; the earlier one is RESET's
    // again
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    KeepUnrestoredPair(s, false);
    if (wasHeld) {
        std::string why;
        // the list's backup last: PairComplete sees both or none
        if (MovePairFile(s.vin0, s.in0, &why) && MovePairFile(s.vbak, s.bak, &why))
            KeepUnrestoredPair(s, marked);
    }
    return false;
}

bool BackupPairKept(const std::string& listPath)
{
    const std::string bak = TipListSides::Of(listPath).bak;
    const auto& kept = UnrestoredPairs();
    return std::find(kept.begin(), kept.end(), bak) != kept.end();
}

void DropBackupPair(const std::string& listPath, const std::string& iniPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath, iniPath);
    if (!s.ok())
        return;
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    KeepUnrestoredPair(s, false);
    tiplist::Document::Instance().BackupGone(s.list, false);
}

bool FinishInterruptedRestore(const std::string& listPath, const std::string& iniPath, std::string* error)
{
    const auto j = TipListJournal::Read(listPath);
    if (!j || j->kind != TipListJournal::kReset)
        return true;
    if (const std::string hindernis = TipListJournal::Hindernis(listPath, *j); !hindernis.empty()) {
        if (error)
            *error = hindernis;
        return false;
    }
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
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    KeepUnrestoredPair(s, false);
    return true;
}

bool BackupPairComplete(const std::string& listPath, const std::string& iniPath)
{
    return PairComplete(TipListSides::Of(listPath, iniPath));
}

bool TipListBackupExists()
{
    if (tiplist::Document::Instance().Path().empty())
        return false;
    return PairComplete(CurrentSides());
}

} // namespace modFunc
