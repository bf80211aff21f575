#include "tiplist/Document.h"
#include "platform/FileAt.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/Quellkennung.h"
#include "core/TipListJournal.h"
#include "core/modSubroutinen.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/FileErrorBox.h"
#include "core/ModTools_progress.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "tiplist/modTippliste.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"
#include "platform/ErrorText.h"

#include <exception>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace tiplist {

namespace {

// A list kept whole for a rollback: no larger than a snapshot may be.
constexpr platform::ReadBound kKeptList = lesegrenzen::kTippliste.Within(Document::kSnapshotMaxBytes);

// One file as it was before a pass: its bytes, or that it was not there. A
// file that could not be read (or was too large to keep) is not put back.
struct DocumentFileBefore {
    std::string path;
    bool kept = false;
    bool existed = false;
    const std::string* bytes = nullptr;
    const platform::ReadBound* kind = &lesegrenzen::kBegleiter;

    // The bytes go into `into`, whose room is kept from pass to pass: fresh
    // pages for a whole list cost more than reading it.
    static DocumentFileBefore Of(const std::string& path, const platform::ReadBound& kind, std::string& into)
    {
        DocumentFileBefore f;
        f.path = path;
        f.bytes = &into;
        f.kind = &kind;
        if (path.empty()) {
            f.kept = true;   // nothing there to put back
            return f;
        }
        // read at its known length in one go: a whole list is kept on every
        // in-place pass. The opened file decides: a pipe, a folder or one
        // larger than its kind is nothing to keep
        const int fd = platform::OpenToRead(path, kind);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0) {
            f.kept = fd < 0 && errno == ENOENT;
            if (fd >= 0)
                ::close(fd);
            return f;
        }
        into.resize(static_cast<size_t>(st.st_size));
        size_t done = 0;
        while (done < into.size()) {
            const ssize_t n = ::read(fd, into.data() + done, into.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        char more;
        const bool whole = done == into.size() && ::read(fd, &more, 1) == 0;
        ::close(fd);
        if (!whole)
            return f;
        f.kept = f.existed = true;
        return f;
    }
    // The change's "before" copy of a companion, as its keeper holds it.
    static DocumentFileBefore Of(const CompanionBefore::Copy& c)
    {
        DocumentFileBefore f;
        f.path = c.path;
        f.kept = c.known;
        f.existed = c.bytes.has_value();
        f.bytes = f.existed ? &*c.bytes : nullptr;
        return f;
    }
    // Whether the file differs from what was kept.
    bool Changed() const
    {
        if (path.empty())
            return false;
        // one grown past what was kept has changed: it is not read
        int err = 0;
        auto now = platform::ReadBounded(path, kind->Within(existed ? bytes->size() : 0), &err);
        if (!now)
            return existed || err != ENOENT;
        return !existed || *now != *bytes;
    }
};

// The filter flags, hit counts and marks of every row before a pass that
// changes nothing else, kept block by block as the pass reads them: the
// rollback of such a pass needs a quarter of the list, and no read of its own.
struct DocumentRowFlags {
    static constexpr size_t kAt = offsetof(TippSatz, FilterFlags);
    static constexpr size_t kBytes = offsetof(TippSatz, Markiert) + 1 - kAt;
    static_assert(offsetof(TippSatz, FilterTreffer) > kAt && offsetof(TippSatz, FilterTreffer) < kAt + kBytes);
    static_assert(kBytes <= 8 && kAt + 8 <= sizeof(TippSatz));

    std::string path;
    int64_t size = -1;              // the list's length before the pass
    std::vector<uint8_t>* bytes = nullptr;   // kBytes per row, its room kept from pass to pass
    // by block of TipListStream::kBlockRows rows; a byte each, as two
    // threads of a pass keep blocks at once
    std::vector<uint8_t> blockKept;

    // False when the list is not there or too large to keep.
    bool Start(const std::string& list, int64_t maxBytes, std::vector<uint8_t>& into)
    {
        path = list;
        bytes = &into;
        const platform::FileAt at = platform::WhatLiesAt(list);
        if (at.kind != platform::FileKind::Regular)
            return false;
        size = static_cast<int64_t>(at.size);
        const int64_t rows = size / static_cast<int64_t>(sizeof(TippSatz));
        if (rows * static_cast<int64_t>(kBytes) > maxBytes)
            return false;
        // two bytes of room after the last row: rows are kept a word at a time
        into.resize(static_cast<size_t>(rows) * kBytes + (8 - kBytes));
        blockKept.assign(static_cast<size_t>((rows + TipListStream::kBlockRows - 1) / TipListStream::kBlockRows), 0);
        return true;
    }
    // A block as the pass read it, before it changes: the first sight of a
    // row is what it was.
    void Keep(const TippSatz* rows, int64_t count, int64_t first)
    {
        const int64_t block = (first - 1) / TipListStream::kBlockRows;
        const int64_t total = static_cast<int64_t>(bytes->size() / kBytes);
        if (count < 1 || first < 1 || (first - 1) % TipListStream::kBlockRows != 0 || block >= static_cast<int64_t>(blockKept.size()) ||
            blockKept[static_cast<size_t>(block)])
            return;
        blockKept[static_cast<size_t>(block)] = 1;
        count = std::min(count, total - (first - 1));
        uint8_t* to = bytes->data() + static_cast<size_t>(first - 1) * kBytes;
        const auto* from = reinterpret_cast<const uint8_t*>(rows) + kAt;
        // one word per row, its last two bytes overwritten by the next row's:
        // half the moves of a copy of six bytes
        for (int64_t i = 0; i + 1 < count; ++i, to += kBytes, from += sizeof(TippSatz)) {
            uint64_t word;
            std::memcpy(&word, from, sizeof word);
            std::memcpy(to, &word, sizeof word);
        }
        std::memcpy(to, from, kBytes);
    }
    // The kept values written back in place where they differ; needs no room
    // on the list's disk. `step` hears the rows done after each block. False
    // with a reason.
    bool PutBack(std::string* error, const std::function<void(int64_t)>& step = {}) const
    {
        auto fail = [&](const char* what) {
            const int err = errno;
            if (error)
                *error = "Fehler beim " + std::string(what) + " von " + FileErrorBox::Text(path, err);
            return false;
        };
        const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste, O_RDWR);
        if (fd < 0)
            return fail("Öffnen");
        struct Closer {
            int fd;
            ~Closer() { ::close(fd); }
        } closer{fd};
        struct stat st;
        if (::fstat(fd, &st) != 0)
            return fail("Abfragen der Länge");
        if (st.st_size != size) {
            if (error)
                *error = path + ": die Länge der Tippliste hat sich geändert";
            return false;
        }
        const int64_t total = static_cast<int64_t>(bytes->size() / kBytes);
        std::vector<TippSatz> buf(static_cast<size_t>(std::min<int64_t>(total, TipListStream::kBlockRows)));
        for (size_t block = 0; block < blockKept.size(); ++block) {
            if (!blockKept[block])
                continue;
            const int64_t first = static_cast<int64_t>(block) * TipListStream::kBlockRows;
            const int64_t n = std::min<int64_t>(TipListStream::kBlockRows, total - first);
            const size_t len = static_cast<size_t>(n) * sizeof(TippSatz);
            const off_t at = static_cast<off_t>(first) * static_cast<off_t>(sizeof(TippSatz));
            if (!TipListStream::ReadExactly(fd, buf.data(), len, at))
                return fail("Lesen");
            bool changed = false;
            const uint8_t* from = bytes->data() + static_cast<size_t>(first) * kBytes;
            for (int64_t i = 0; i < n; ++i, from += kBytes) {
                auto* row = reinterpret_cast<uint8_t*>(&buf[static_cast<size_t>(i)]) + kAt;
                if (std::memcmp(row, from, kBytes) != 0) {
                    std::memcpy(row, from, kBytes);
                    changed = true;
                }
            }
            if (changed && !TipListStream::WriteExactly(fd, buf.data(), len, at))
                return fail("Schreiben");
            if (step)
                step(first + n);
        }
        if (::fdatasync(fd) != 0)
            return fail("Sichern");
        return true;
    }
    // The blocks kept, one character a block ('1' kept, '0' never read by
    // the pass: it left that block alone): the putting back's journal names
    // them, so that only what the pass read is written aside and back.
    std::string BlockMap() const
    {
        std::string map(blockKept.size(), '0');
        for (size_t b = 0; b < blockKept.size(); ++b)
            if (blockKept[b])
                map[b] = '1';
        return map;
    }
    // Each run of kept blocks in row order: where its values begin in
    // `bytes` and their length (kBytes a row).
    void ForEachKept(const std::function<void(size_t at, size_t length)>& each) const
    {
        const int64_t total = static_cast<int64_t>(bytes->size() / kBytes);
        for (size_t b = 0; b < blockKept.size();) {
            if (!blockKept[b]) {
                ++b;
                continue;
            }
            size_t e = b;
            while (e < blockKept.size() && blockKept[e])
                ++e;
            const int64_t first = static_cast<int64_t>(b) * TipListStream::kBlockRows;
            const int64_t end = std::min<int64_t>(total, static_cast<int64_t>(e) * TipListStream::kBlockRows);
            each(static_cast<size_t>(first) * kBytes, static_cast<size_t>(end - first) * kBytes);
            b = e;
        }
    }
};

// Everything a failed in-place pass may have touched.
struct DocumentSnapshot {
    DocumentFileBefore list, companion, journal;
    std::optional<DocumentRowFlags> flags;   // instead of the list's bytes
    std::string journalBytes;
    Filterstand filter;   // the list's counts go back with its rows

    // True when every file is as it was again.
    bool PutBack(std::string* error, const std::function<void(int64_t)>& step = {}) const
    {
        if (!list.kept || !companion.kept || !journal.kept)
            return false;
        if (flags && !flags->PutBack(error, step))
            return false;
        std::vector<std::unique_ptr<platform::WorkFile>> files;
        std::vector<const DocumentFileBefore*> gone;
        // a companion another part of the change put back already stays
        CompanionBefore& keeper = ChangeBefore();
        const bool companionBack = companion.path.empty() || keeper.PutBackDone(companion.path);
        for (const DocumentFileBefore* f : {&list, &companion}) {
            if ((f == &companion && companionBack) || !f->Changed())
                continue;
            if (!f->existed) {
                gone.push_back(f);
                continue;
            }
            auto w = std::make_unique<platform::WorkFile>(f->path);
            w->Write(f->bytes->data(), f->bytes->size());
            files.push_back(std::move(w));
        }
        std::vector<platform::WorkFile*> batch;
        for (auto& w : files)
            batch.push_back(w.get());
        if (!batch.empty() && !platform::CommitAll(batch, error))
            return false;
        for (const DocumentFileBefore* f : gone)
            if (!platform::PutBackFile(f->path, std::nullopt, error))
                return false;   // a file the pass made is still there
        if (!companionBack)
            keeper.PutBackBy(companion.path, true);
        // the journal last: until the files are back it mends a kill
        if (journal.Changed())
            return platform::PutBackFile(journal.path,
                                         journal.existed ? std::optional<std::string_view>(*journal.bytes) : std::nullopt,
                                         error);
        return true;
    }
};

// The putting back of a pass that changed only flags, hit counts and marks,
// journalled: every row's kept values and the companion's bytes go into the
// side file, then the journal of the putting back replaces the pass's, so a
// kill from here on ends with the list as it was (finished at the next
// opening), never with a mix. False when that could not be written: the
// putting back then runs as before, unjournalled.
bool journalRollback(DocumentSnapshot& before, const std::string& list, const std::string& companion)
{
    if (!before.flags || !before.list.kept || !before.companion.kept || !before.journal.kept)
        return false;
    const TipListSides::Sides sides = TipListSides::Of(list, companion);
    if (!sides.ok() || !TipListSides::Refusal(sides.zur, list).empty())
        return false;
    // only the blocks the pass read: a stop early in the pass writes little
    const std::string_view ini = before.companion.existed ? std::string_view(*before.companion.bytes) : std::string_view();
    quellkennung::Summe summe;
    platform::WorkFile f(sides.zur);
    size_t flags = 0;
    before.flags->ForEachKept([&](size_t at, size_t length) {
        const uint8_t* kept = before.flags->bytes->data() + at;
        summe.Add(kept, length);
        f.Write(kept, length);
        flags += length;
    });
    summe.Add(ini);
    if (!f.Write(ini.data(), ini.size()))
        return false;
    if (!f.Commit())
        return false;
    char sum[17];
    const auto [end, ec] = std::to_chars(sum, sum + sizeof sum, summe.Wert(), 16);
    TipListJournal::Entry e{TipListJournal::kZurueck,
                            {{"DATEN", std::filesystem::path(sides.zur).filename().string()},
                             {"DATEN_LAENGE", std::to_string(flags + ini.size())},
                             {"DATEN_SUMME", std::string(sum, end)},
                             {"BLOECKE", before.flags->BlockMap()},
                             {"BEGLEITER", before.companion.existed ? std::to_string(ini.size()) : "-1"}}};
    if (TipListJournal::Write(list, e, nullptr, {}, companion))
        return true;
    MadeFiles::RemoveOwn(sides.zur);
    return false;
}

// set on the thread of a pass that runs beside the window
thread_local bool tBesideThePass = false;

// A failed in-place pass's files put back, under a journal of their own
// where it can be written.
bool putBack(DocumentSnapshot& before, const std::string& list, const std::string& companion, std::string* error,
             const std::function<void(int)>& percent = {})
{
    // on a busy disk each flush may wait: the user sees the putting back move
    // (the side file and its journal a tenth, the rows to nine tenths)
    const auto tell = [&percent](int p) {
        if (percent)
            percent(p);
    };
    tell(0);
    const bool journalled = journalRollback(before, list, companion);
    tell(10);
    // the putting back is part of the run: it yields at steps like the pass,
    // and no stop ends it; beside the window it takes no step
    const bool beside = tBesideThePass;
    std::optional<StopAtSteps> keinHalt;
    if (!beside)
        keinHalt.emplace(std::function<bool()>{});
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(list).rows, 0);
    const int64_t interval = rows / 12 + 1;
    int64_t shown = 0;
    // a step at most a block, so a short list takes one
    const bool back = before.PutBack(error, [&](int64_t done) {
        if (done >= shown + interval) {
            shown = done;
            tell(10 + static_cast<int>(80 * std::min(done, rows) / std::max<int64_t>(rows, 1)));
            if (!beside)
                DoEvents();
        }
    });
    // the side file goes once its journal is gone
    if (back && journalled)
        MadeFiles::RemoveOwn(TipListSides::Of(list, companion).zur);
    if (back)
        tell(100);
    return back;
}

// A failed pass whose changes could not be undone: what the user is told
// mends the list. Its journal (left as the pass wrote it) completes the pass
// at the next opening; a backup pair is kept for a RESET.
std::string partlyChanged(const std::string& list, const std::string& companion, const std::string& why)
{
    const TipListSides::Sides sides = TipListSides::Of(list, companion);
    const bool journal = sides.ok() && platform::WhatLiesAt(sides.jrn).error == 0;
    const bool pair = BackupPair::Complete(list, companion);
    if (pair)
        BackupPair::Keep(list, companion);
    std::string text = "Die Tippliste\n" + list + "\nwurde nur teilweise geändert und ließ sich nicht wiederherstellen" +
                       (why.empty() ? "." : ":\n" + why) + "\n";
    if (journal)
        text += "\nBeim nächsten Öffnen der Tippliste wird der abgebrochene Lauf zu Ende geführt.";
    if (pair)
        text += "\nRESET stellt sie aus der Sicherungskopie " + sides.bak + " wieder her; diese bleibt erhalten.";
    if (!journal && !pair)
        text += "\nBitte prüfen Sie die Tippliste.";
    return text;
}

} // namespace

Document::Document()
{
    // a test's fresh start forgets the open list with the globals
    OnResetGlobals([] {
        Document& doc = Instance();
        doc.Forget();
        doc.changes_.Clear();
    });
}

Document& Document::Instance()
{
    static Document doc;
    return doc;
}

const std::string& Document::Path() const
{
    return path_;
}

const std::string& Document::Companion() const
{
    return companion_;
}

bool Document::HasList() const
{
    return Path().find_first_not_of(' ') != std::string::npos;
}

void Document::Open(const std::string& path, const std::string& companion)
{
    FinishPending();
    if (path.empty())
        return Forget();
    std::string().swap(listBytes_);
    path_ = path;
    companion_ = companion.empty() ? TipListSides::Companion(path) : companion;
    notify({Change::Opened});
}

void Document::OpenAfresh(const std::string& path, const std::string& companion, bool keepUsedFilters)
{
    FinishPending();
    filter_.anzahl.fill(0);
    filter_.summen.fill(0);
    if (!keepUsedFilters)
        filter_.verwendet.fill(0);
    resetDone_ = false;
    Open(path, companion);
}

void Document::Close()
{
    FinishPending();
    Unbind();
    std::string().swap(listBytes_);
    filter_.anzahl.fill(0);
    notify({Change::Closed});
}

void Document::Release()
{
    FinishPending();
    Unbind();
    notify({Change::Released});
}

void Document::Forget()
{
    FinishPending();
    path_.clear();
    companion_.clear();
    filter_ = {};
    resetDone_ = false;
}

modTippliste::CleanResult Document::CleanAtOpening(int tipsPerSlip, int stars, const std::vector<int>& earlierTips)
{
    FinishPending();
    // beside the window while a run holds it: the read of a long list
    modTippliste::CleanResult r = platform::WhileTurning(
        [&] { return modTippliste::CleanTippliste(Path(), tipsPerSlip, stars, true, earlierTips); });
    filter_.summen.fill(0);
    if (r.kept > 0)
        for (size_t k = 0; k < filter_.summen.size(); ++k)
            filter_.summen[k] = static_cast<int32_t>(r.sums.sums[k]);
    return r;
}

bool Document::CountFilterSums(modTippliste::FilterSums& counted, bool& ok, std::string& why)
{
    FinishPending();
    filter_.summen.fill(0);
    if (const platform::FileAt at = platform::WhatLiesAt(Path()); at.error != 0 || at.size < sizeof(TippSatz))
        return false;
    ok = modTippliste::CountFilterSums(Path(), counted, &why);
    for (size_t k = 0; k < filter_.summen.size(); ++k)
        filter_.summen[k] = static_cast<int32_t>(counted.sums[k]);
    return true;
}

bool Document::ResetOffered() const
{
    return backup_.Offered();
}

bool Document::ShorteningResetOffered() const
{
    return ResetOffered() && ShorteningBackup();
}

bool Document::ShorteningBackup() const
{
    return HasList() && changes_.ShorteningBackup(Path()) && changes_.BackupChangedList(Path());
}

std::vector<std::string> Document::LaterChanges() const
{
    return changes_.LaterChanges(Path(), Companion());
}

bool Document::BackUp(std::string* failure)
{
    // one change, one pair: the state before it
    if (inPass_ && backupInPass_)
        return true;
    std::string why;
    if (backup_.Make(&why))
        return true;
    if (inPass_ && !why.empty()) {
        backupFailed_ = true;
        backupFailure_ = why;
    }
    if (failure)
        *failure = why;
    return false;
}

bool Document::BackupBeforeRemoving(const std::string& list, const std::string& rows, std::string* failure)
{
    if (!inPass_ || backupInPass_ || backupWanted_ == BackupWhen::None || !IsOpenList(list))
        return true;
    // the pair is made beside the rows waiting, which stay
    const BackupPair::RowsWaiting waiting(backup_, rows);
    std::string why;
    if (BackUp(&why) || why.empty())
        return true;
    *failure = why;
    return false;
}

void Document::BackupMade()
{
    backupInPass_ = backupInPass_ || inPass_;
    changes_.BackupMade(Path(), inPass_);
}

void Document::BackupGone(const std::string& list, bool putBack)
{
    if (putBack && IsOpenList(list))
        resetDone_ = !changes_.ShorteningBackup(list);
    if (IsOpenList(list))
        lastChangeBackedUp_ = false;
    changes_.Forget(list);
}

bool Document::ReadUsedFilters()
{
    const std::string used = modSubroutinen::ReadIni("VERWENDET", "FILTER", "", Companion());
    if (used.empty())
        return false;
    // the table holds 30 filters; further values have no column
    size_t a = 0;
    for (size_t k = 0; k < 30 && a <= used.size(); ++k) {
        const size_t e = std::min(used.find(',', a), used.size());
        const long v = modTippliste::NumericValue(used.substr(a, e - a));
        filter_.verwendet[k + 1] = static_cast<uint8_t>(v >= 0 && v <= 255 ? v : 0);
        a = e + 1;
    }
    // a filter pass still in progress is not shown as done: its column
    // shows the state it started from
    if (const auto lauf = TipListJournal::OffenerLauf(Companion());
        lauf && lauf->kind == "FILTER" && lauf->nr >= 1 && lauf->nr <= 30)
        filter_.verwendet[static_cast<size_t>(lauf->nr)] = lauf->wert ? 0 : 1;
    return true;
}

void Document::Name(const std::string& path, const std::string& companion)
{
    FinishPending();
    path_ = path;
    companion_ = companion;
}

bool FinishInterruptedRollback(const std::string& list, const std::string& companion, const TipListJournal::Entry& j,
                               std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = "Ein abgebrochener Lauf der Tippliste " + list + " ließ sich nicht zurücknehmen:\r\n" + why;
        return false;
    };
    const std::filesystem::path ordner = std::filesystem::path(j.datei).parent_path();
    const std::string datei = (ordner / j.Value("DATEN")).string();
    // no more than its journal says it holds
    int err = 0;
    std::string grund;
    const std::string laengeText = j.Value("DATEN_LAENGE");
    uint64_t laenge = 0;
    std::from_chars(laengeText.data(), laengeText.data() + laengeText.size(), laenge);
    const auto daten = platform::ReadBounded(datei, lesegrenzen::kGemachteDatei.Within(laenge), &err, &grund);
    if (!daten)
        return fail(FileErrorBox::Text(datei, grund.empty() ? err : 0, grund));
    quellkennung::Summe summe;
    summe.Add(*daten);
    char sum[17];
    const auto [end, ec] = std::to_chars(sum, sum + sizeof sum, summe.Wert(), 16);
    const platform::FileAt st = platform::WhatLiesAt(list);
    if (st.error != 0)
        return fail(FileErrorBox::Text(list, st.error));
    const int64_t rows = static_cast<int64_t>(st.size) / static_cast<int64_t>(sizeof(TippSatz));
    const size_t blocks = static_cast<size_t>((rows + TipListStream::kBlockRows - 1) / TipListStream::kBlockRows);
    // the blocks the side file holds, in row order; a journal without the
    // key holds every block
    const std::string map = j.Has("BLOECKE") ? j.Value("BLOECKE") : std::string(blocks, '1');
    const bool mapOk = map.size() == blocks && map.find_first_not_of("01") == std::string::npos;
    size_t flags = 0;
    for (size_t b = 0; mapOk && b < blocks; ++b)
        if (map[b] == '1')
            flags += static_cast<size_t>(std::min<int64_t>(TipListStream::kBlockRows,
                                                           rows - static_cast<int64_t>(b) * TipListStream::kBlockRows)) *
                     DocumentRowFlags::kBytes;
    const long long begleiter = std::atoll(j.Value("BEGLEITER").c_str());
    if (!mapOk || std::to_string(daten->size()) != j.Value("DATEN_LAENGE") ||
        std::string(sum, end) != j.Value("DATEN_SUMME") ||
        daten->size() != flags + static_cast<size_t>(std::max(0LL, begleiter)))
        return fail("Die Datei " + datei + " ist unvollständig oder wurde geändert.");
    std::vector<uint8_t> werte(static_cast<size_t>(rows) * DocumentRowFlags::kBytes + (8 - DocumentRowFlags::kBytes));
    DocumentRowFlags f;
    f.path = list;
    f.size = static_cast<int64_t>(st.size);
    f.bytes = &werte;
    f.blockKept.assign(blocks, 0);
    for (size_t b = 0; b < blocks; ++b)
        f.blockKept[b] = map[b] == '1' ? 1 : 0;
    // each run of blocks to its rows' place
    size_t from = 0;
    f.ForEachKept([&](size_t at, size_t length) {
        std::memcpy(werte.data() + at, daten->data() + from, length);
        from += length;
    });
    std::string why;
    if (!f.PutBack(&why))
        return fail(why);
    if (!platform::PutBackFile(companion,
                               begleiter < 0 ? std::nullopt
                                             : std::optional<std::string_view>(std::string_view(*daten).substr(flags)),
                               &why))
        return fail(why);
    TipListJournal::Remove(j);
    MadeFiles::RemoveOwn(datei);
    return true;
}

Document::Result RewriteList(const std::string& list, const std::function<bool(std::string* error)>& run,
                             Document::BackupWhen backup)
{
    return Document::Instance().Rewrite(list, {.run = [&run](const std::string&, std::string* error) { return run(error); },
                                               .counts = Document::Counts::Unknown,
                                               .backup = backup});
}

Document::Result RewriteListBeside(const std::string& list, std::function<bool(std::string* error)> run,
                                   std::function<void(const Document::Result&)> done)
{
    Document& doc = Document::Instance();
    doc.FinishPending();
    if (!doc.IsOpenList(list)) {
        Document::Result r;
        r.refused = true;
        return r;
    }
    return doc.ReplaceBeside({[run = std::move(run)](const std::string&, std::string* error) { return run(error); },
                              false, Document::Counts::Unknown},
                             std::move(done));
}

TemporaryList::TemporaryList(const std::string& path, const std::string& companion)
    : path_(Document::Instance().Path()), companion_(Document::Instance().Companion())
{
    Document::Instance().Name(path, companion);
}

TemporaryList::~TemporaryList()
{
    Document::Instance().Name(path_, companion_);
}

bool Document::Bind(const std::string& path)
{
    FinishPending();
    Unbind();
    // a missing file is not created here; one that cannot be written is
    // bound for reading all the same
    if (platform::WhatLiesAt(path).kind != platform::FileKind::Regular)
        return false;
    if (!rows_.Open(path) && !rows_.Open(path, true))
        return false;
    return true;
}

void Document::Unbind()
{
    rows_.Close();
}

bool Document::ReadRow(int64_t n, TippSatz& row)
{
    return rows_.IsOpen() && rows_.Read(n, row);
}

Document::Result Document::ChangeRow(const std::string& path, int64_t n,
                                     const std::function<bool(TippSatz&)>& change)
{
    FinishPending();
    Result r;
    r.error = Refusal(path);
    if (!r.error.empty()) {
        r.refused = true;
        return r;
    }
    errno = 0;
    RecordFile<TippSatz> own;
    RecordFile<TippSatz>* f = &own;
    if (IsOpenList(path) && rows_.IsOpen())
        f = &rows_;
    // opening for writing would make a missing list anew
    else if (const platform::FileAt at = platform::WhatLiesAt(path); at.error != 0 || !own.Open(path)) {
        r.error = FileErrorBox::Text(path, at.error ? at.error : errno ? errno : ENOENT);
        return r;
    }
    TippSatz row{};
    errno = 0;
    if (!f->Read(n, row)) {
        // errno 0: the row is not in the list
        r.error = FileErrorBox::Text(path, errno, "Die Tippreihe " + ModTools::FormatAnzahl(n) + " fehlt.");
        return r;
    }
    if (!change(row)) {
        r.ok = true;
        return r;
    }
    errno = 0;
    const bool written = f->Write(n, row);
    if (!inPass_ && IsOpenList(path))
        changes_.Noted(Path(), Companion(), false, written);
    if (!written) {
        r.error = FileErrorBox::Text(path, errno);
        return r;
    }
    r.ok = true;
    return r;
}

// A change from its start to its end, kept while its pass runs beside the
// window.
struct Document::Underway {
    explicit Underway(CompanionBefore& keeper) : scope(keeper) {}
    Pass pass;
    std::string list;
    // the change keeps the "before" copy of its companions until its end
    CompanionBefore::Scope scope;
    // a change that ends as no change leaves RESET as it found it
    ListChanges changesBefore;
    // what an in-place pass may touch, kept to put back (a DocumentSnapshot,
    // a type of this file alone)
    std::shared_ptr<void> kept;
    Result r;
    std::exception_ptr thrown;
    // beside the window: the pass's thread, and who hears of the end
    std::optional<platform::HelperJob> job;
    std::function<void(const Result&)> done;
    // a failed pass's putting back done beside the window: its answer
    std::optional<bool> putBack;
    std::string putBackWhy;
};

namespace {
DocumentSnapshot* keptOf(const std::shared_ptr<void>& kept)
{
    return static_cast<DocumentSnapshot*>(kept.get());
}
} // namespace

Document::PassFn Document::passOf(const Pass& pass)
{
    if (!pass.counting)
        return pass.run;
    return [this, counting = pass.counting](const std::string& list, std::string* error) {
        return counting(list, [this](const Filterlauf& lauf) { filter_.Nimm(lauf); }, error);
    };
}

std::shared_ptr<Document::Underway> Document::startChange(const Pass& pass, Result& r)
{
    const std::string list = Path();
    lastChangeBackedUp_ = false;
    r.error = Refusal(list);
    if (r.error.empty())
        r.error = SideRefusal(list, Companion());
    if (!r.error.empty()) {
        r.refused = true;
        return nullptr;
    }
    Release();
    auto u = std::make_shared<Underway>(before_);
    u->pass = pass;
    u->list = list;
    u->changesBefore = changes_;
    backupInPass_ = false;
    backupWanted_ = pass.backup;
    backupFailed_ = false;
    backupFailure_.clear();
    if (pass.inPlace) {
        const TipListSides::Sides sides = TipListSides::Of(list, Companion());
        auto snapshot = std::make_shared<DocumentSnapshot>();
        DocumentSnapshot* before = snapshot.get();
        u->kept = snapshot;
        if (pass.flagsOnly) {
            before->flags.emplace();
            // no path: the list's bytes are not kept, its flags are
            before->list = DocumentFileBefore::Of({}, kKeptList, listBytes_);
            before->list.kept = before->flags->Start(list, kSnapshotMaxBytes, flagBytes_);
        } else
            before->list = DocumentFileBefore::Of(list, kKeptList, listBytes_);
        before->companion = DocumentFileBefore::Of(before_.Of(Companion()));
        before->journal = DocumentFileBefore::Of(sides.ok() ? sides.jrn : std::string(), lesegrenzen::kJournal,
                                                 before->journalBytes);
        before->filter = filter_;
    }
    inPass_ = true;
    return u;
}

void Document::runPass(Underway& u)
{
    const PassFn run = passOf(u.pass);
    try {
        std::optional<TipListStream::BeforeChange> keeper;
        DocumentSnapshot* before = keptOf(u.kept);
        if (before && before->flags && before->list.kept)
            keeper.emplace(u.list, [f = &*before->flags](const TippSatz* rows, int64_t n, int64_t first) {
                f->Keep(rows, n, first);
            });
        // the pair before anything changes; without it the pass does not run
        if (u.pass.backup == BackupWhen::First && !BackUp(&u.r.error))
            backupFailed_ = true;
        else
            u.r.ok = run(u.list, &u.r.error);
    } catch (...) {
        u.thrown = std::current_exception();
    }
}

Document::Result Document::endChange(Underway& u)
{
    Result& r = u.r;
    const std::string& list = u.list;
    const Pass& pass = u.pass;
    DocumentSnapshot* before = keptOf(u.kept);
    inPass_ = false;
    // the one settling of the pair a change made, by what list and companion
    // are now; a failed change that left them changed keeps it past the end
    auto settleBackup = [&](bool failed) {
        if (!backupInPass_)
            return;
        backupInPass_ = false;
        lastChangeBackedUp_ = backup_.Settle(list, Companion());
        if (!lastChangeBackedUp_)
            changes_ = u.changesBefore;
        else if (failed)
            backup_.Keep(list, Companion());
    };
    if (u.thrown) {
        // a pass that throws has failed as well: put back what it touched
        if (before)
            filter_ = before->filter;
        const bool back = before && putBack(*before, list, Companion(), nullptr, pass.puttingBack);
        settleBackup(true);
        changes_.Noted(list, Companion(), pass.shortening, !back);
        notify({Change::RowsKept, !before || back ? Counts::Unchanged : Counts::Unknown});
        std::rethrow_exception(u.thrown);
    }
    if (backupFailed_) {
        r.ok = false;
        r.noBackup = true;
        if (!backupFailure_.empty())
            r.error = backupFailure_;
    }
    if (r.ok) {
        settleBackup(false);
        changes_.Noted(list, Companion(), pass.shortening, true);
        if (pass.shortening)
            resetDone_ = false;
        notify({Change::RowsReplaced, pass.counts});
        return r;
    }
    if (before) {
        std::string why;
        filter_ = before->filter;
        if (u.putBack) {
            r.rolledBack = *u.putBack;
            why = u.putBackWhy;
        } else
            r.rolledBack = putBack(*before, list, Companion(), &why, pass.puttingBack);
        if (!r.rolledBack) {
            r.partlyChanged = true;
            r.error = (r.error.empty() ? "" : r.error + "\n\n") + partlyChanged(list, Companion(), why);
        }
    }
    settleBackup(true);
    // a pass through a work file that failed left the list as it was
    changes_.Noted(list, Companion(), pass.shortening, r.partlyChanged);
    // a pass through a work file left the list as it was; an in-place pass
    // that could not be undone leaves counts that must be taken afresh
    notify({Change::RowsKept, !before || r.rolledBack ? Counts::Unchanged : Counts::Unknown});
    return r;
}

Document::Result Document::Replace(const Pass& pass)
{
    FinishPending();
    Result r;
    if (!HasList() || !(pass.counting || pass.run)) {
        r.error = "Es ist keine Tippliste geöffnet.";
        return r;
    }
    if (inPass_) {
        // part of the pass that runs now: it has checked and tells the end
        r.ok = passOf(pass)(Path(), &r.error);
        return r;
    }
    const std::shared_ptr<Underway> u = startChange(pass, r);
    if (!u)
        return r;
    runPass(*u);
    if (!u->r.ok && !u->thrown && !backupFailed_ && u->kept && u->pass.putBackBeside && u->pass.putBackBeside()) {
        // a stopped pass: the window shows the end while the rows go back
        goBeside(u, u->pass.endBeside, &Document::putBackOf);
        r.pending = true;
        return r;
    }
    return endChange(*u);
}

void Document::putBackOf(Underway& u)
{
    try {
        u.putBack = putBack(*keptOf(u.kept), u.list, Companion(), &u.putBackWhy);
    } catch (const std::exception& e) {
        u.putBack = false;
        u.putBackWhy = FileErrorBox::Text(e);
    }
}

Document::Result Document::ReplaceBeside(const Pass& pass, std::function<void(const Result&)> done)
{
    FinishPending();
    Result r;
    if (!HasList() || !(pass.counting || pass.run) || inPass_) {
        r.error = inPass_ ? "Die Tippliste wird gerade geändert." : "Es ist keine Tippliste geöffnet.";
        return r;
    }
    const std::shared_ptr<Underway> u = startChange(pass, r);
    if (!u)
        return r;
    if (u->pass.backup == BackupWhen::First) {
        // the pair is made here, on the window's thread, before the pass
        // goes beside it; without it the pass does not run
        if (!BackUp(&u->r.error)) {
            backupFailed_ = true;
            return endChange(*u);
        }
        u->pass.backup = BackupWhen::AtSwap;
    }
    goBeside(u, std::move(done), &Document::runPass);
    r.ok = true;
    return r;
}

void Document::goBeside(const std::shared_ptr<Underway>& u, std::function<void(const Result&)> done,
                        void (Document::*work)(Underway&))
{
    u->done = std::move(done);
    underway_ = u;
    // the thread holds the change until it ends: a program ending meanwhile
    // does not take it from under the pass
    u->job.emplace([this, u, work] {
        tBesideThePass = true;
        (this->*work)(*u);
    });
}

bool Document::Pending() const
{
    return underway_ != nullptr;
}

void Document::FinishPending()
{
    // the pass itself, or a part of it started there, goes on
    if (tBesideThePass || !underway_)
        return;
    const std::shared_ptr<Underway> u = underway_;
    // the wait turns the loop under a lock of the window the player is in;
    // a stop asked at those turns stops nothing of a change that is ending
    auto wait = [&u] {
        while (!u->job->WaitTurning()) {
        }
    };
    platform::HoldingTheWindow(wait);
    // a wait inside the wait may have ended it already
    if (underway_ != u)
        return;
    underway_.reset();
    platform::InWindow([&] {
        Result r;
        try {
            r = endChange(*u);
        } catch (const std::exception& e) {
            // the pass threw: what it touched is put back, the end is told
            r.ok = false;
            r.error = FileErrorBox::Text(e);
        }
        if (u->done)
            u->done(r);
    });
}

Document::Result Document::Rewrite(const std::string& path, const Pass& pass)
{
    FinishPending();
    if (IsOpenList(path))
        return Replace(pass);
    Result r;
    r.error = Refusal(path);
    r.refused = !r.error.empty();
    if (!r.refused && pass.counting)
        r.ok = pass.counting(path, [](const Filterlauf&) {}, &r.error);
    else if (!r.refused && pass.run)
        r.ok = pass.run(path, &r.error);
    return r;
}

bool Document::IsOpenList(const std::string& path) const
{
    if (!HasList() || path.empty())
        return false;
    if (path == Path())
        return true;
    return platform::SameFileAt(path, Path());
}

std::string Document::Refusal(const std::string& list)
{
    std::string why;
    // a list not there yet is made by the pass
    if (platform::WhatLiesAt(list).kind == platform::FileKind::Nothing || platform::MayRewrite(list, &why))
        return {};
    return platform::KeptWords(why, false, "Die Tippliste\n" + list + "\n");
}

namespace {
// a refusal's words and that the list stayed as it was
std::string documentListKept(const std::string& text)
{
    return text + "\n" + TipListSides::ListKeptWords();
}
} // namespace

std::string Document::SideRefusal(const std::string& list, const std::string& companion)
{
    // a pipe or folder where the pass writes its journal or protocol: no
    // pass starts, so nothing of the list changes
    const TipListSides::Sides sides = TipListSides::Of(list, companion);
    if (std::string special = TipListSides::SpecialFileText(sides.ok() ? sides.jrn : std::string(), list);
        !special.empty())
        return documentListKept(special);
    // a file at the journal's name that cannot be read (too large, closed
    // to the program) could not be put back after a failed pass either
    if (const std::string grund = TipListJournal::LeseHindernis(list); !grund.empty())
        return FileErrorBox::Text(sides.jrn, 0, grund + "\n" + TipListSides::NeededWords(list) + " " +
                                                    TipListSides::ListKeptWords());
    return CompanionRefusal(list, companion);
}

std::string Document::CompanionRefusal(const std::string& list, const std::string& companion)
{
    if (std::string special = TipListSides::SpecialFileText(companion, list); !special.empty())
        return documentListKept(special);
    // a companion that cannot be read (larger than any, closed to the
    // program): a pass writes its protocol there and could not put it back
    if (const int err = companion.empty() ? 0 : platform::OpenRefusal(companion, lesegrenzen::kBegleiter);
        err != 0 && err != ENOENT)
        return documentListKept(lesegrenzen::Unlesbar(companion, err, lesegrenzen::kBegleiter));
    return {};
}

void Document::RowsReplacedElsewhere(Counts counts)
{
    if (inPass_)
        return;   // the pass's end tells it, once
    notify({Change::RowsReplaced, counts});
}

int Document::Observe(Observer observer)
{
    const int id = nextId_++;
    observers_.emplace_back(id, std::move(observer));
    return id;
}

void Document::StopObserving(int id)
{
    std::erase_if(observers_, [id](const auto& o) { return o.first == id; });
}

void Document::notify(const Notice& n)
{
    // an observer may stop observing while it is told
    const auto observers = observers_;
    for (const auto& [id, observer] : observers)
        if (observer)
            observer(n);
}

} // namespace tiplist
