#include "tiplist/BackupPair.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "platform/MoveFile.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"

#include <cerrno>
#include <filesystem>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tiplist {

namespace fs = std::filesystem;

namespace {

bool BackupExists(const std::string& p)
{
    std::error_code ec;
    return !p.empty() && fs::exists(p, ec);
}

// The mark of a pair kept past the program's end: an empty file, which can
// still be made on a disk too full for a restore.
void BackupMark(const TipListSides::Sides& s, bool keep)
{
    if (!keep) {
        MadeFiles::RemoveOwn(s.rst);
        return;
    }
    if (BackupExists(s.rst))
        return;
    const int fd = platform::CreateFresh(s.rst);
    if (fd >= 0)
        ::close(fd);
}

// Whether two files hold the same bytes (both missing counts as the same; a
// pipe or a folder at either name is none). Lengths first: a change that
// removed rows costs no read.
bool BackupSameBytes(const std::string& a, const std::string& b)
{
    std::error_code ea, eb;
    const auto sa = fs::file_size(a, ea);
    const auto sb = fs::file_size(b, eb);
    if (!ea && !eb && sa != sb)
        return false;
    int ra = 0, rb = 0;
    const auto x = platform::ReadBounded(a, lesegrenzen::kTipplisteGanz, &ra);
    const auto y = platform::ReadBounded(b, lesegrenzen::kTipplisteGanz, &rb);
    if (!x || !y)
        return !x && !y && ra == ENOENT && rb == ENOENT;
    return *x == *y;
}

bool BackupSameSize(const std::string& a, const std::string& b)
{
    std::error_code ea, eb;
    const auto sa = fs::file_size(a, ea);
    const auto sb = fs::file_size(b, eb);
    return !ea && !eb && sa == sb;
}

// A pair is there for a RESET only as one whole: the list's backup written
// last and noted complete, and the companion's backup, when there is one,
// noted complete as well.
bool BackupWhole(const TipListSides::Sides& s)
{
    if (!s.ok() || !MadeFiles::Complete(s.bak))
        return false;
    return !BackupExists(s.in0) || MadeFiles::Complete(s.in0);
}

// Whether list or companion differ from what the pair holds: a pair without
// the companion's backup brings back the rows only.
bool BackupChangedSince(const TipListSides::Sides& s)
{
    if (!BackupSameBytes(s.list, s.bak))
        return true;
    return BackupExists(s.in0) && !BackupSameBytes(s.ini, s.in0);
}

// A backup file moved to another side name, its note with it: the pair
// stays whole for BackupWhole wherever it stands.
bool BackupMove(const std::string& from, const std::string& to, std::string* why)
{
    if (!BackupExists(from))
        return MadeFiles::RemoveOwn(to);
    if (!MadeFiles::RemoveOwn(to))
        return false;
    // noted at its new name first: a kill after the rename leaves it known
    MadeFiles::NoteMove(from, to);
    if (!platform::MoveMadeFile(from, to, why))
        return false;
    platform::NoteMadeFile(to, true);
    MadeFiles::Forget(from);
    return true;
}

// The pair copied over the list and its companion: both copies complete and
// flushed before either name is replaced. Without the companion's backup
// the companion stays as it is.
bool BackupCopyBack(const TipListSides::Sides& s, std::string* why)
{
    if (!BackupExists(s.in0))
        return platform::CopyFileAtomic(s.bak, s.list, why);
    return platform::CopyFilesAtomic({{s.bak, s.list}, {s.in0, s.ini}}, why);
}

// The earlier pair back in place of the change's: the change's list backup
// goes first, the earlier one's comes last, so no step shows a list backup
// beside a companion backup of another time. `ownIn0` says that a `.~in0`
// there is the change's even without an earlier one set aside (a kill
// leaves that open: it may be the earlier one moved back).
void BackupHeldBack(const TipListSides::Sides& s, bool ownIn0)
{
    MadeFiles::RemoveOwn(s.bak);
    if (ownIn0 || BackupExists(s.vin0))
        BackupMove(s.vin0, s.in0, nullptr);
    BackupMove(s.vbak, s.bak, nullptr);
}

// The earlier pair set aside goes: the change's pair replaced it. The
// companion's first: a `.~vbak` alone still says a change was running.
void BackupHeldGone(const TipListSides::Sides& s)
{
    MadeFiles::RemoveOwn(s.vin0);
    MadeFiles::RemoveOwn(s.vbak);
}

} // namespace

bool BackupPair::Make(std::string* failureText)
{
    if (!BackupExists(doc_.Path()))
        return false;
    const TipListSides::Sides s = TipListSides::Of(doc_.Path(), doc_.Companion());
    // a change that may still stop holds the earlier pair aside, on disk: a
    // stopped or failed run, or the next start after a kill, settles it
    bool held = false;
    auto failure = [&](const std::string& why = {}) {
        if (held)
            BackupHeldBack(s, true);   // no new pair: the earlier one stands as before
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
    if (doc_.InPass() && !BackupExists(s.vbak) && BackupWhole(s)) {
        // the companion's backup first, so that no moment shows the list's
        // backup beside a companion backup of another time; its mark stays
        // with it
        std::string why;
        if (!BackupMove(s.in0, s.vin0, &why) || !BackupMove(s.bak, s.vbak, &why)) {
            BackupMove(s.vin0, s.in0, nullptr);
            return failure(why);
        }
        held = true;
    } else {
        // the old pair goes first, the list's backup before the companion's
        MadeFiles::RemoveOwn(s.bak);
        MadeFiles::RemoveOwn(s.in0);
        if (!BackupExists(s.vbak))
            BackupMark(s, false);
        doc_.BackupGone(s.list, false);
    }
    DoEvents();
    if (BackupExists(s.bak))
        return failure(s.bak + " kann nicht entfernt werden.");
    if (BackupExists(s.in0))
        return failure(s.in0 + " kann nicht entfernt werden.");
    MadeFiles::RemoveOwn(s.flt);
    DoEvents();
    if (BackupExists(s.flt))
        return failure(s.flt + " kann nicht entfernt werden.");
    // one change: both copies complete and flushed, then the companion's
    // backup takes its name and the list's last, so a list backup is there
    // only with the companion's beside it
    std::vector<std::pair<std::string, std::string>> copies;
    if (BackupExists(s.ini))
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
    if (!BackupSameSize(s.list, s.bak)) {
        MadeFiles::RemoveOwn(s.bak);
        MadeFiles::RemoveOwn(s.in0);
        return failure(s.bak + " ist unvollständig.");
    }
    // the pair is the change's that runs now
    doc_.BackupMade();
    return true;
}

bool BackupPair::PutBack(int16_t reload, std::string* failure)
{
    if (doc_.Path().empty())
        return false;
    auto fail = [failure](const std::string& text) {
        *failure = text;
        return false;
    };
    const TipListSides::Sides s = TipListSides::Of(doc_.Path(), doc_.Companion());
    if (!s.ok())
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + s.error);
    gFilterTempDatei = s.flt;
    if (!BackupWhole(s)) {
        // no RESET can use it: the shortening's button shortens again
        doc_.BackupGone(s.list, false);
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + FileErrorBox::Describe(s.bak, ENOENT, "") +
                    "\nDie Sicherungskopie entsteht beim Kürzen, bei F30 und den Zusatzfiltern "
                    "und gilt bis zum Programmende.");
    }
    // the journal lets the next opening finish a restore that a kill stopped
    // between the two files; both files are written before either is
    // replaced, so the list never goes with the wrong companion
    std::string why;
    bool ok = TipListJournal::Write(s.list, {TipListJournal::kReset, {}}, &why, s.bak);
    if (ok && !BackupCopyBack(s, &why)) {
        ok = false;
        if (BackupSameBytes(s.bak, s.list)) {
            // the list is back, its companion not: the journal stays until
            // both agree, and the box says just that
            BackupMark(s, true);
            if (reload != 0 && reload_)
                reload_();
            return fail("Die Tippliste\n" + s.list + "\nist zurückgesichert, ihre Begleitdatei\n" + s.ini +
                        "\naber nicht:\n" + why + "\nDie Sicherungskopie " + s.in0 +
                        " bleibt erhalten; ein weiteres RESET oder das nächste Öffnen der "
                        "Tippliste bringt die Begleitdatei zurück.");
        }
        TipListJournal::Remove(s.list);   // nothing was replaced
    }
    if (!ok) {
        BackupMark(s, true);
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + why + "\nDie Sicherungskopie " + s.bak +
                    " bleibt erhalten.");
    }
    TipListJournal::Remove(s.list);
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    BackupMark(s, false);
    doc_.BackupGone(s.list, true);
    DoEvents();
    if (reload != 0 && reload_)
        reload_();
    return true;
}

bool BackupPair::Settle(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!s.ok())
        return true;
    if (BackupWhole(s) && BackupChangedSince(s)) {
        // the change's pair replaces the earlier one, mark and all
        if (BackupExists(s.vbak) || BackupExists(s.vin0)) {
            BackupHeldGone(s);
            BackupMark(s, false);
        }
        return true;
    }
    // the change's own pair brings back nothing; the earlier one is RESET's
    // again
    if (BackupExists(s.vbak)) {
        BackupHeldBack(s, true);
        return false;
    }
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    BackupMark(s, false);
    return false;
}

void BackupPair::Recover(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!s.ok())
        return;
    if (BackupExists(s.vbak)) {
        // a change that set the earlier pair aside ended by a kill: it
        // finished when its own pair is whole and the list is no longer that
        if (BackupWhole(s) && BackupChangedSince(s)) {
            BackupHeldGone(s);
            BackupMark(s, false);
        } else {
            // its `.~in0` is its own while the earlier one is still aside
            BackupHeldBack(s, false);
        }
        return;
    }
    if (BackupExists(s.vin0)) {
        // cut between setting aside the companion's backup and the list's
        if (!BackupExists(s.in0))
            BackupMove(s.vin0, s.in0, nullptr);
        else
            MadeFiles::RemoveOwn(s.vin0);
        return;
    }
    // the pair of a change a kill cut off before it changed anything
    if (BackupWhole(s) && !BackupChangedSince(s) && !BackupExists(s.rst)) {
        MadeFiles::RemoveOwn(s.bak);
        MadeFiles::RemoveOwn(s.in0);
    }
}

bool BackupPair::CompanionOfPairRows(const std::string& list, const std::string& companion, std::string* why)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!BackupWhole(s) || !BackupSameBytes(s.list, s.bak))
        return false;
    if (!BackupExists(s.in0) || BackupSameBytes(s.ini, s.in0))
        return true;
    int err = 0;
    const auto bytes = platform::ReadBounded(s.in0, lesegrenzen::kBegleiter, &err);
    return bytes && platform::PutBackFile(s.ini, *bytes, why);
}

void BackupPair::Keep(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (s.ok())
        BackupMark(s, true);
}

bool BackupPair::Kept(const std::string& list)
{
    const TipListSides::Sides s = TipListSides::Of(list);
    return s.ok() && BackupExists(s.rst) && BackupExists(s.bak);
}

void BackupPair::Drop(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!s.ok())
        return;
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    BackupMark(s, false);
    doc_.BackupGone(s.list, false);
}

bool BackupPair::Complete(const std::string& list, const std::string& companion)
{
    return BackupWhole(TipListSides::Of(list, companion));
}

bool BackupPair::Offered() const
{
    return doc_.HasList() && Complete(doc_.Path(), doc_.Companion());
}

bool BackupPair::FinishPutBack(const std::string& list, const std::string& companion, std::string* error)
{
    const auto j = TipListJournal::Read(list);
    if (!j || j->kind != TipListJournal::kReset)
        return true;
    if (const std::string hindernis = TipListJournal::Hindernis(list, *j); !hindernis.empty()) {
        if (error)
            *error = hindernis;
        return false;
    }
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    std::string why = s.error;
    // without the backup the journal outlived the restore: both files are back
    if (s.ok() && BackupExists(s.bak) && !BackupCopyBack(s, &why)) {
        if (error)
            *error = "Die Tippliste " + list + " konnte nicht vollständig rückgesichert werden.\nDie "
                     "Sicherungskopie " + s.bak + " bleibt erhalten.\n" + why;
        return false;
    }
    if (!s.ok()) {
        if (error)
            *error = why;
        return false;
    }
    TipListJournal::Remove(list);
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    BackupMark(s, false);
    return true;
}

} // namespace tiplist
