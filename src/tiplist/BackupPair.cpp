#include "tiplist/BackupPair.h"
#include "platform/ErrorText.h"
#include "platform/FileAt.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/Quellkennung.h"
#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "platform/MoveFile.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "tiplist/Document.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace tiplist {

namespace fs = std::filesystem;

namespace {

bool BackupExists(const std::string& p)
{
    return platform::WhatLiesAt(p).error == 0;
}

// Whether a file of the program's lies at `p`: this user's, under one name,
// as the note knows it (MadeFiles). Anything else at a name of the pair is
// the user's or another's: never used, moved or removed.
bool BackupOurs(const std::string& p)
{
    return BackupExists(p) && !MadeFiles::Foreign(p);
}

// Why the file at `p` is none of the program's, for a box.
std::string BackupNotOurs(const std::string& p)
{
    if (const std::string owner = platform::OwnerWords(platform::WhatLiesAt(p)); !owner.empty())
        return p + " " + owner + ", nicht Ihnen.";
    return p + " hat nicht das Programm geschrieben, oder die Datei wurde seither geändert.";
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
    const platform::FileAt x = platform::WhatLiesAt(a), y = platform::WhatLiesAt(b);
    if (x.kind == platform::FileKind::Regular && y.kind == platform::FileKind::Regular && x.size != y.size)
        return false;
    int ra = 0, rb = 0;
    const auto inA = platform::ReadBounded(a, lesegrenzen::kTipplisteGanz, &ra);
    const auto inB = platform::ReadBounded(b, lesegrenzen::kTipplisteGanz, &rb);
    if (!inA || !inB)
        return !inA && !inB && ra == ENOENT && rb == ENOENT;
    return *inA == *inB;
}

bool BackupSameSize(const std::string& a, const std::string& b)
{
    const platform::FileAt x = platform::WhatLiesAt(a), y = platform::WhatLiesAt(b);
    return x.kind == platform::FileKind::Regular && y.kind == platform::FileKind::Regular && x.size == y.size;
}

// A file's length and checksum; length -1: nothing at the name.
using BackupSum = quellkennung::Dateisumme;

std::optional<BackupSum> BackupSumOf(const std::string& path)
{
    return quellkennung::SummeDerDatei(path, lesegrenzen::kTippliste);
}

// The record beside a pair: the list it belongs to (its file name) and each
// half's length and checksum, closed by the checksum of every byte before.
constexpr std::string_view kBelegKopf = "TIRVO-SICHERUNGSPAAR 1";

struct BackupRecord {
    std::string liste;
    BackupSum bak, in0;
};

std::string BackupSumText(const BackupSum& s)
{
    return s.laenge < 0 ? std::string("-") : std::to_string(s.laenge) + " " + TipListJournal::SummeText(s.summe);
}

// closed by the journal's own last line
std::string BackupRecordText(const BackupRecord& r)
{
    return TipListJournal::MitSumme(std::string(kBelegKopf) + "\r\nLISTE=" + r.liste + "\r\nBAK=" +
                                    BackupSumText(r.bak) + "\r\nIN0=" + BackupSumText(r.in0) + "\r\n");
}

bool BackupParseSum(std::string_view t, BackupSum& s)
{
    if (t == "-") {
        s = {};
        return true;
    }
    const size_t blank = t.find(' ');
    if (blank == std::string_view::npos || t.size() - blank - 1 != 16)
        return false;
    const std::string_view l = t.substr(0, blank), h = t.substr(blank + 1);
    return std::from_chars(l.data(), l.data() + l.size(), s.laenge).ptr == l.data() + l.size() && s.laenge >= 0 &&
           std::from_chars(h.data(), h.data() + h.size(), s.summe, 16).ptr == h.data() + h.size();
}

// The record at `path`: nullopt with `why` empty when nothing lies there,
// with the reason when what lies there is no whole record.
std::optional<BackupRecord> BackupRecordRead(const std::string& path, std::string& why)
{
    int err = 0;
    std::string satz;
    const auto text = platform::ReadBounded(path, lesegrenzen::kSicherungsbeleg, &err, &satz);
    if (!text) {
        if (err != ENOENT)
            why = FileErrorBox::Describe(path, satz.empty() ? err : 0, satz);
        return std::nullopt;
    }
    BackupRecord r;
    const auto inhalt = TipListJournal::OhneSumme(*text);
    const auto zeilen = platform::SplitLines(inhalt.value_or(std::string_view()));
    bool ok = inhalt && zeilen.size() == 4 && zeilen[0] == kBelegKopf;
    for (size_t i = 1; ok && i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        if (i == 1 && z.starts_with("LISTE="))
            r.liste = z.substr(6);
        else if (i == 2 && z.starts_with("BAK="))
            ok = BackupParseSum(std::string_view(z).substr(4), r.bak) && r.bak.laenge >= 0;
        else if (i == 3 && z.starts_with("IN0="))
            ok = BackupParseSum(std::string_view(z).substr(4), r.in0);
        else
            ok = false;
    }
    if (!ok) {
        why = "Ihr Beleg " + path + " ist beschädigt.";
        return std::nullopt;
    }
    return r;
}

// The halves of the pair in place, or of the pair set aside.
struct BackupHalves {
    const std::string& bak;
    const std::string& in0;
    const std::string& bel;
};
BackupHalves BackupInPlace(const TipListSides::Sides& s) { return {s.bak, s.in0, s.bel}; }
BackupHalves BackupAside(const TipListSides::Sides& s) { return {s.vbak, s.vin0, s.vbel}; }

std::string BackupListName(const std::string& list) { return fs::path(list).filename().string(); }

// What the halves are worth: proven by their record, all three the
// program's own, or nothing a RESET may use (`grund` says why when there is
// something). Halves without their record are never used.
struct BackupProof {
    enum class Art { Keins, Belegt, Verworfen } art = Art::Keins;
    std::string grund;
    BackupRecord beleg;
    bool Usable() const { return art == Art::Belegt; }
};

std::string BackupHalfFault(const std::string& path, const BackupSum& belegt, const std::optional<BackupSum>& ist)
{
    if (!ist)
        return path + " kann nicht gelesen werden.";
    if (ist->laenge < 0)
        return path + " fehlt.";
    if (belegt.laenge < 0)
        return path + " gehört zu keiner Sicherung.";
    if (ist->laenge != belegt.laenge)
        return path + " ist " + (ist->laenge < belegt.laenge ? "kürzer" : "länger") + " als beim Sichern.";
    if (ist->summe != belegt.summe)
        return path + " hat einen anderen Inhalt als beim Sichern.";
    return {};
}

// Checking sums every half: a pair checked once is known by what the
// system tells of its three files until one of them changes.
// A name with anything but a plain file or nothing there (a folder, a
// pipe, a link) is never taken as known.
using BackupStamps = std::array<std::optional<platform::FileStamp>, 3>;
BackupStamps BackupStampsOf(const BackupHalves& h, bool& known)
{
    BackupStamps stamps;
    const std::array<const std::string*, 3> names{&h.bak, &h.in0, &h.bel};
    known = true;
    for (size_t i = 0; i < stamps.size(); ++i) {
        const platform::FileAt at = platform::WhatLiesAt(*names[i]);
        stamps[i] = platform::StampOf(at);
        if (at.linked || (!stamps[i] && at.kind != platform::FileKind::Nothing))
            known = false;
    }
    return stamps;
}

BackupProof BackupProve(const TipListSides::Sides& s, const BackupHalves& h)
{
    struct Cached {
        BackupStamps stamps;
        std::string list;
        BackupProof proof;
    };
    static std::mutex mutex;
    static std::map<std::string, Cached> cache;
    bool known = false;
    const BackupStamps stamps = BackupStampsOf(h, known);
    if (known) {
        std::lock_guard<std::mutex> lock(mutex);
        const auto at = cache.find(h.bel);
        if (at != cache.end() && at->second.stamps == stamps && at->second.list == s.list &&
            at->second.proof.art == BackupProof::Art::Belegt)
            return at->second.proof;
    }
    // a change after this moment gives a file a later change time than
    // any it has now (the system stamps files from the same coarse clock)
    struct timespec jetzt {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &jetzt);
    const int64_t ab = jetzt.tv_sec * 1000000000LL + jetzt.tv_nsec;
    BackupProof p;
    std::string why;
    const auto beleg = BackupRecordRead(h.bel, why);
    if (!beleg && why.empty()) {
        // no record: one a kill cut off before or after it, or halves an
        // earlier version or someone else left; none is used
        if (!BackupExists(h.bak) && !BackupExists(h.in0))
            return p;
        p.art = BackupProof::Art::Verworfen;
        p.grund = "Ihr Beleg " + h.bel + " fehlt.";
        return p;
    }
    p.art = BackupProof::Art::Verworfen;
    if (!beleg) {
        p.grund = why;
        return p;
    }
    // the record and each half the program's own, whatever they hold
    for (const std::string* f : {&h.bel, &h.bak, &h.in0})
        if (BackupExists(*f) && !BackupOurs(*f)) {
            p.grund = BackupNotOurs(*f);
            return p;
        }
    if (beleg->liste != BackupListName(s.list)) {
        p.grund = "Ihr Beleg " + h.bel + " gehört zur Tippliste " + beleg->liste + ".";
        return p;
    }
    p.grund = BackupHalfFault(h.bak, beleg->bak, BackupSumOf(h.bak));
    if (p.grund.empty()) {
        const auto in0 = BackupSumOf(h.in0);
        if (beleg->in0.laenge >= 0 || !in0 || in0->laenge >= 0)
            p.grund = BackupHalfFault(h.in0, beleg->in0, in0);
    }
    if (!p.grund.empty())
        return p;
    p.art = BackupProof::Art::Belegt;
    p.beleg = *beleg;
    std::lock_guard<std::mutex> lock(mutex);
    if (known && std::all_of(stamps.begin(), stamps.end(),
                    [ab](const std::optional<platform::FileStamp>& st) { return !st || st->ctimeNs < ab; }))
        cache[h.bel] = {stamps, s.list, p};
    else
        cache.erase(h.bel);
    return p;
}

// The record of the pair in place, written last: both halves are whole and
// flushed by then.
bool BackupRecordWrite(const TipListSides::Sides& s, std::string* why)
{
    const auto bak = BackupSumOf(s.bak), in0 = BackupSumOf(s.in0);
    if (!bak || !in0 || bak->laenge < 0) {
        *why = s.bak + " kann nicht gelesen werden.";
        return false;
    }
    return platform::WriteFileAtomic(s.bel, BackupRecordText({BackupListName(s.list), *bak, *in0}), why);
}

// A pair is there for a RESET only as one whole: proven by its record, or
// one written before records were.
bool BackupWhole(const TipListSides::Sides& s)
{
    return s.ok() && BackupProve(s, BackupInPlace(s)).Usable();
}

// Whether list or companion differ from what the pair holds: a pair without
// the companion's backup brings back the rows only. A proven pair is
// compared by its record's checksums (the list read once, in pieces).
bool BackupChangedSince(const TipListSides::Sides& s)
{
    const BackupProof p = BackupProve(s, BackupInPlace(s));
    if (p.art != BackupProof::Art::Belegt) {
        if (!BackupSameBytes(s.list, s.bak))
            return true;
        return BackupExists(s.in0) && !BackupSameBytes(s.ini, s.in0);
    }
    const platform::FileAt liste = platform::WhatLiesAt(s.list);
    if (liste.kind != platform::FileKind::Regular || static_cast<int64_t>(liste.size) != p.beleg.bak.laenge || BackupSumOf(s.list) != p.beleg.bak)
        return true;
    return p.beleg.in0.laenge >= 0 && BackupSumOf(s.ini) != p.beleg.in0;
}

// A backup file moved to another side name, its note with it: the pair
// stays whole for BackupWhole wherever it stands.
bool BackupMove(const std::string& from, const std::string& to, std::string* why)
{
    if (!BackupExists(from))
        return MadeFiles::RemoveOwn(to);
    // a file of the user's at the name stays where it is
    if (!BackupOurs(from))
        return false;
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

// The pair put back over the list and its companion (a RESET, or the end of
// one a kill stopped): both copies complete and flushed before either name
// is replaced, then its record goes first, the journal, the halves. Without
// the companion's backup the companion stays as it is; without the list's
// the copies are done already. False with the reason when the copies
// failed: then nothing of the pair goes.
bool BackupPairBack(const TipListSides::Sides& s, std::string* why);

// The earlier pair back in place of the change's: the change's record goes
// first, then its list backup; the earlier record comes last, so no step
// shows a record beside halves of another time. `ownIn0` says that a
// `.~in0` there is the change's even without an earlier one set aside (a
// kill leaves that open: it may be the earlier one moved back).
void BackupHeldBack(const TipListSides::Sides& s, bool ownIn0)
{
    MadeFiles::RemoveOwn(s.bel);
    MadeFiles::RemoveOwn(s.bak);
    if (ownIn0 || BackupOurs(s.vin0))
        BackupMove(s.vin0, s.in0, nullptr);
    BackupMove(s.vbak, s.bak, nullptr);
    BackupMove(s.vbel, s.bel, nullptr);
}

// The earlier pair set aside goes: the change's pair replaced it. Its
// record first, then the companion's: a `.~vbak` alone still says a change
// was running.
void BackupHeldGone(const TipListSides::Sides& s)
{
    MadeFiles::RemoveOwn(s.vbel);
    MadeFiles::RemoveOwn(s.vin0);
    MadeFiles::RemoveOwn(s.vbak);
}

// The pair in place goes, its record first.
void BackupRemove(const TipListSides::Sides& s)
{
    MadeFiles::RemoveOwn(s.bel);
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
}

bool BackupPairBack(const TipListSides::Sides& s, std::string* why)
{
    // only a proven pair is copied; without its record the copies were made
    // before the record went (a RESET a kill stopped), and what is left goes
    // where it is the program's
    if (const BackupProof p = BackupProve(s, BackupInPlace(s)); BackupExists(s.bel) && !p.Usable()) {
        *why = p.grund;
        return false;
    }
    if (BackupExists(s.bel)) {
        const bool copied = BackupExists(s.in0) ? platform::CopyFilesAtomic({{s.bak, s.list}, {s.in0, s.ini}}, why)
                                                : platform::CopyFileAtomic(s.bak, s.list, why);
        if (!copied)
            return false;
    }
    MadeFiles::RemoveOwn(s.bel);
    TipListJournal::Remove(s.list);
    MadeFiles::RemoveOwn(s.bak);
    MadeFiles::RemoveOwn(s.in0);
    BackupMark(s, false);
    return true;
}

// A pair no RESET may use goes where its files are the program's, its
// record first; whatever is not the program's stays as it is.
void BackupDropRefused(const TipListSides::Sides& s)
{
    for (const BackupHalves& h : {BackupInPlace(s), BackupAside(s)})
        if (BackupProve(s, h).art == BackupProof::Art::Verworfen)
            for (const std::string* f : {&h.bel, &h.in0, &h.bak})
                MadeFiles::RemoveOwn(*f);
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
    BackupDropRefused(s);
    for (const std::string* side : {&s.bel, &s.bak, &s.in0, &s.flt, &s.vbel, &s.vbak, &s.vin0})
        if (const std::string refusal = TipListSides::Refusal(*side, s.list); !refusal.empty())
            return failure(refusal);   // nothing deleted
    if (doc_.InPass() && !BackupOurs(s.vbak) && BackupWhole(s)) {
        // the record first, then the companion's backup, so that no moment
        // shows a record or the list's backup beside halves of another time
        std::string why;
        if (!BackupMove(s.bel, s.vbel, &why) || !BackupMove(s.in0, s.vin0, &why) ||
            !BackupMove(s.bak, s.vbak, &why)) {
            BackupMove(s.vin0, s.in0, nullptr);
            BackupMove(s.vbel, s.bel, nullptr);
            return failure(why);
        }
        held = true;
    } else {
        // the old pair goes first, its record before its halves
        BackupRemove(s);
        if (!BackupOurs(s.vbak))
            BackupMark(s, false);
        doc_.BackupGone(s.list, false);
    }
    DoEvents();
    for (const std::string* side : {&s.bel, &s.bak, &s.in0})
        if (BackupExists(*side))
            return failure(*side + " kann nicht entfernt werden.");
    // the survivor file's name is cleared for the run, unless the change's
    // rows wait there already
    if (!TipListSides::SameName(s.flt, waiting_)) {
        MadeFiles::RemoveOwn(s.flt);
        DoEvents();
        if (BackupExists(s.flt))
            return failure(s.flt + " kann nicht entfernt werden.");
    }
    // one change: both copies complete and flushed, then the companion's
    // backup takes its name and the list's last; the record that proves
    // them comes after both
    std::vector<std::pair<std::string, std::string>> copies;
    if (BackupExists(s.ini))
        copies.emplace_back(s.ini, s.in0);
    copies.emplace_back(s.list, s.bak);
    std::string why;
    int err = 0;
    if (!platform::CopyFilesAtomic(copies, &why, &err)) {
        BackupRemove(s);
        // the copies are the list's hidden side files: the user knows the list
        return failure(err != 0 ? FileErrorBox::Text(s.list, err) : why);
    }
    // a RESET must bring back every row: a copy that lost bytes is no backup
    if (!BackupSameSize(s.list, s.bak)) {
        BackupRemove(s);
        return failure(s.bak + " ist unvollständig.");
    }
    if (!BackupRecordWrite(s, &why)) {
        BackupRemove(s);
        return failure(why);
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
    if (const BackupProof p = BackupProve(s, BackupInPlace(s)); !p.Usable()) {
        // no RESET can use it: the shortening's button shortens again
        doc_.BackupGone(s.list, false);
        if (p.art == BackupProof::Art::Verworfen) {
            BackupDropRefused(s);
            BackupRemove(s);
            BackupMark(s, false);
            return fail("Die Tippliste konnte nicht rückgesichert werden!\nIhre Sicherungskopie ist nicht mehr "
                        "die, die das Programm geschrieben hat.\n" + p.grund +
                        "\nDie Tippliste bleibt unverändert; die Sicherungskopie wird entfernt.");
        }
        return fail("Die Tippliste konnte nicht rückgesichert werden!\n" + FileErrorBox::Describe(s.bak, ENOENT, "") +
                    "\nDie Sicherungskopie entsteht beim Kürzen, bei F30 und den Zusatzfiltern "
                    "und gilt bis zum Programmende.");
    }
    // the journal lets the next opening finish a restore that a kill stopped
    // between the two files; both files are written before either is
    // replaced, so the list never goes with the wrong companion
    std::string why;
    bool ok = TipListJournal::Write(s.list, {TipListJournal::kReset, {}}, &why, s.bak);
    if (ok && !BackupPairBack(s, &why)) {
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
        if (BackupOurs(s.vbak) || BackupOurs(s.vin0) || BackupOurs(s.vbel)) {
            BackupHeldGone(s);
            BackupMark(s, false);
        }
        return true;
    }
    // the change's own pair brings back nothing; the earlier one is RESET's
    // again
    if (BackupOurs(s.vbak)) {
        BackupHeldBack(s, true);
        return false;
    }
    BackupRemove(s);
    BackupMark(s, false);
    return false;
}

std::string BackupPair::Recover(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!s.ok())
        return {};
    if (BackupOurs(s.vbak)) {
        // a change that set the earlier pair aside ended by a kill: it
        // finished when its own pair is whole and the list is no longer that
        if (BackupWhole(s) && BackupChangedSince(s)) {
            BackupHeldGone(s);
            BackupMark(s, false);
        } else {
            // its `.~in0` is its own while the earlier one is still aside
            BackupHeldBack(s, false);
        }
    } else if (BackupOurs(s.vin0)) {
        // cut between setting aside the companion's backup and the list's
        if (!BackupExists(s.in0))
            BackupMove(s.vin0, s.in0, nullptr);
        else
            MadeFiles::RemoveOwn(s.vin0);
        BackupMove(s.vbel, s.bel, nullptr);
    } else if (BackupOurs(s.vbel)) {
        // cut right after setting aside the record
        if (!BackupExists(s.bel))
            BackupMove(s.vbel, s.bel, nullptr);
        else
            MadeFiles::RemoveOwn(s.vbel);
    }
    const BackupProof p = BackupProve(s, BackupInPlace(s));
    if (p.art == BackupProof::Art::Verworfen) {
        // half a pair, one changed by hand or another's: not offered, named
        // once, and gone where its files are the program's; the user's own
        // files at those names, without any record, are nothing to name
        const bool nennen = BackupExists(s.bel) || BackupOurs(s.bak) || BackupOurs(s.in0);
        BackupDropRefused(s);
        if (!nennen)
            return {};
        BackupMark(s, false);
        const bool bleibt = BackupExists(s.bel) || BackupExists(s.bak) || BackupExists(s.in0);
        return "Die Sicherungskopie " + s.bak + " der Tippliste\n" + s.list +
               "\nwird für RESET nicht verwendet:\n" + p.grund +
               (bleibt ? "\nWas nicht vom Programm stammt, bleibt unverändert." : "\nSie wird entfernt.");
    }
    // the pair of a change a kill cut off before it changed anything
    if (p.Usable() && !BackupChangedSince(s) && !BackupExists(s.rst))
        BackupRemove(s);
    return {};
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
    DropFiles(list, companion);
    if (const TipListSides::Sides s = TipListSides::Of(list, companion); s.ok())
        doc_.BackupGone(s.list, false);
}

void BackupPair::DropFiles(const std::string& list, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(list, companion);
    if (!s.ok())
        return;
    BackupRemove(s);
    BackupHeldGone(s);
    BackupMark(s, false);
}

void BackupPair::DropFilesOf(const std::string& list)
{
    DropFiles(list, TipListSides::Companion(list));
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
    if (!s.ok()) {
        if (error)
            *error = s.error;
        return false;
    }
    // without the backup the journal outlived the restore: both files are back
    std::string why;
    if (!BackupPairBack(s, &why)) {
        if (error)
            *error = "Die Tippliste " + list + " konnte nicht vollständig rückgesichert werden.\nDie "
                     "Sicherungskopie " + s.bak + " bleibt erhalten.\n" + why;
        return false;
    }
    return true;
}

} // namespace tiplist
