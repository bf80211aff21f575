#pragma once
// The open tip list: its path, its companion file, its filter counts and the
// handle its rows are read through. Every rewrite of the open list goes
// through Replace, which lets go of the handle, runs the pass, and either
// tells the observers that the rows were replaced or puts the list and its
// companion file back as they were. Windows that show the list observe it
// and bind themselves again; none repeats the binding sequence itself.
//
// The document keeps the list's path and its companion's path itself: a
// window asks it (Path, Companion), a module below it is handed them. It
// keeps the list's filter state too (Filter): a filter pass returns its
// counts, and the pass's caller hands them to the document with the rows.
//
// The rules this file keeps for the program as a whole:
//
// One click, one change: every change of the open list goes through `Document::Replace(pass)` (a
// window that may name any list: `Document::Rewrite`, a module `tiplist::RewriteList`, one row
// `Document::ChangeRow`); a pass started inside another is part of it and the outer one is noted.
// A filter pass hands its counts to the document through the `FilterTake` of a counting pass; the
// filter state, RESET's mark and the sums are set only inside `src/tiplist` (`OpenAfresh`,
// `Forget`, `CleanAtOpening`, `CountFilterSums`). A change that removes rows checks the chosen
// numbers inside itself (the shortening as F30 and the additional filters), only its boxes come
// after. A run of several steps writes one journal for all of them before the first (a macro's
// pass: MAKRO, its companion naming the macro and its filters as not done in the write of its
// `LAUF` line, and them done in the write that ends it); a stopped or failed in-place pass puts
// the rows back under a journal of its own (ZURUECK, the values in `<list>.~zur`); passes that
// replace the rows (F30's classes, `modZusatzfilter::RunPasses`) leave their survivors in
// `.~flt`/`.~tmp` in turn and swap in once, under one ERSATZ journal, whose companion already
// holds the protocol and the chosen-number check (`Wahlzahlbericht`: only its boxes come after).
// New rows and their companion go in through one swap, `tiplist::SwapIn` (rows waiting beside the
// list; `SwapInCopy` for rows elsewhere), under one ERSATZ journal: the additional filters, F30,
// the tip editor's save, joining lists, the even distribution's appended blocks, the shortening,
// a sort or removal of repeated rows that drops some, the overview's group play and the preset
// tip's appended rows, each writing the companion from the rows waiting (`RowSwap::writeCompanion`
// is given them), never from the list they replace, whose rest list is the change's result
// (`RowSwap::result`: written after the companion, gone when the change is undone). A kill then
// ends as before the click or as after the whole run.
//
// Backup and RESET: the pair `.~bak`/`.~in0` is one change, offered for RESET only while its
// record `.~bel` (each half's length and XXH3, the list's name, a checksum of its own; written
// after both halves, removed before either) agrees with both halves (`Document::ResetOffered`;
// a pair without a record, as earlier versions wrote it, only whole and noted complete by
// `MadeFiles`); a change states what it wants (`Pass::backup`) and the document alone makes the
// pair inside it (`Document::BackUp`): before its pass runs (`BackupWhen::First`: the shortening, the
// group play), or at its swap once it takes rows from the open list (`BackupWhen::AtSwap`, every other
// change, `Document::BackupBeforeRemoving`); the shorten button reads "RESET"
// exactly while the pair is the shortening's (`Document::ShorteningResetOffered`, from the
// shortening's own pass, `Pass::shortening`, as the document noted it; no window reads it from a
// caption). The pair is the document's `BackupPair` (`Document::Backup()`), whose `Make` tells the
// document (`Document::BackupMade`); the change that
// runs then is the backup's change, and what it left, complete or stopped, is noted at its end
// (`tiplist::ListChanges`: the file, rows, checksums of slip numbers, numbers, filter flags, marks
// and companion; each field of a piece of rows is gathered side by side and summed in one call, so
// the check costs about twice reading the list, `BM_MeasureNumberedList` against
// `BM_ReadNumberedListBlocks` in `bench_tiplist`). A change that stops or fails is no change for
// RESET either, and so is one that finished and left list and companion as its pair holds them:
// the earlier pair waits aside on disk while it runs and, unless list or companion were left
// changed, comes back at the end of `Document::Replace` with what the document had noted of it
// (`BackupPair::Settle`; after a kill, at the next opening, `BackupPair::Recover`), so RESET offer,
// shorten button and pair are as before the click. A window offers its "Rücknahme" by one rule,
// `Document::TakeBackOffered`. Every RESET (the shorten button, the menu, an additional filter's or
// F30's "Rücknahme")
// names the work done since in a question first (`tiplist::entries::ResetConfirmed`, from
// `Document::LaterChanges`, default No), asked before the change starts so that the list stays
// shown behind it, and then puts the pair back (`PutBackTipList`; both in one: `RestoreTipList`):
// rows added or removed, slip numbers, numbers, filters, marks, companion, and "another file" only
// when the list's file is not the one the document's last change left.
#include "core/RecordFile.h"
#include "core/Records.h"
#include "tiplist/BackupPair.h"
#include "tiplist/CompanionBefore.h"
#include "tiplist/Filterstand.h"
#include "tiplist/ListChanges.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace TipListJournal {
struct Entry;
}
namespace modTippliste {
struct CleanResult;
struct FilterSums;
}

namespace tiplist {

class Document {
public:
    enum class Change {
        Released,       // the handle was let go for a rewrite: drop what was read through it
        RowsReplaced,   // a pass rewrote the rows
        RowsKept,       // a pass failed and left the rows as they were
        Closed,         // the list is no longer shown
        Opened,         // another list became the open list
    };
    // What a pass did to the filter counts.
    enum class Counts {
        Unchanged,   // the pass left every row's filter hits alone
        Counted,     // the pass handed its counts to the document (TakeFilterPass)
        Unknown,     // they must be counted again from the list
    };
    // When a change wants the backup pair; the document makes it.
    enum class BackupWhen {
        AtSwap,   // at the swap that takes rows from the open list (none while every row stays)
        First,    // before the pass runs: no pair, no pass
        None,     // never
    };
    struct Notice {
        Change change;
        Counts counts = Counts::Unchanged;
    };
    using Observer = std::function<void(const Notice&)>;

    // A pass that rewrites the open list (its path given). True when it
    // completed; false with a reason, or with the reason shown already.
    using PassFn = std::function<bool(const std::string& list, std::string* error)>;
    // A filter pass hands each filter's counts to the document through
    // `take` as it completes them, inside the pass that made them.
    using FilterTake = std::function<void(const Filterlauf& lauf)>;
    using CountingPassFn = std::function<bool(const std::string& list, const FilterTake& take, std::string* error)>;
    struct Result;
    struct Pass {
        PassFn run;
        // The pass writes rows in place (a kill is mended by the list's
        // journal): the document keeps the list's bytes to put back on a
        // failure. A pass through a work file and rename needs none.
        bool inPlace = false;
        Counts counts = Counts::Unknown;
        // An in-place pass that changes nothing but the rows' filter flags,
        // hit counts and marks, through TipListStream::UpdateBlocks or UpdateBlocksInTwo: only
        // those are kept for a rollback (a quarter of the list, taken as the
        // pass reads its blocks), and put back in place.
        bool flagsOnly = false;
        // in place of `run`: a filter pass that hands over its counts
        CountingPassFn counting = {};
        // the shortening: while its backup pair stands, the shorten button
        // is its RESET
        bool shortening = false;
        // how far the putting back of a stopped or failed in-place pass is,
        // in percent, now and then (from the pass's thread: a window hands
        // it over to show it)
        std::function<void(int percent)> puttingBack = {};
        // when the document makes the backup pair for this change
        BackupWhen backup = BackupWhen::AtSwap;
        // an in-place pass that failed (a stop): when this answers true at
        // its end, its putting back goes on beside the window (as
        // ReplaceBeside's pass, without `puttingBack`) and the end comes
        // from FinishPending to `endBeside`; Replace returns `pending`
        std::function<bool()> putBackBeside = {};
        std::function<void(const Result&)> endBeside = {};
    };
    struct Result {
        bool ok = false;
        bool rolledBack = false;   // a failed pass's changes were undone
        bool refused = false;      // the list may not be written: nothing ran, nobody was told
        // the change's backup pair could not be made: its pass stopped
        // before it changed anything; `error` holds the text of the
        // BackupPair::kBackupTitel box, empty when no list file exists
        bool noBackup = false;
        // a failed pass whose changes could not be undone: `error` tells the
        // user what mends the list, for the window to show
        bool partlyChanged = false;
        // the putting back goes on beside the window (Pass::putBackBeside)
        bool pending = false;
        std::string error;
    };

    // The program's open list.
    static Document& Instance();

    const std::string& Path() const;
    const std::string& Companion() const;
    bool HasList() const;

    // `path` becomes the open list (its companion `companion`, or the one
    // beside it); observers are told Opened. An empty path is Forget. The handle is left as it is:
    // the rows are bound by whoever shows them.
    void Open(const std::string& path, const std::string& companion = {});
    // The same for a list shown afresh (opened by the user, made new): its
    // filter state and RESET's mark start empty, its used filters are read
    // from its companion (ReadUsedFilters); keepUsedFilters keeps those of
    // before until the companion names its own.
    void OpenAfresh(const std::string& path, const std::string& companion = {}, bool keepUsedFilters = false);
    // The one close: the handle is let go and the observers told Closed. The
    // path stays known as the last list, which the main window binds again
    // when it becomes active.
    void Close();
    // Lets go of the handle before something else rewrites the file; the
    // observers are told Released.
    void Release();
    // No open list any more, nor its filter state (the handle is left as it is).
    void Forget();
    // Names the open list's two paths as given (the companion may be empty)
    // and tells nobody: a TemporaryList, or a test's set-up.
    void Name(const std::string& path, const std::string& companion);

    // The handle of the rows: Bind opens `path` (read-write, or read-only
    // when it may not be written), Unbind lets it go without a notice. The
    // rows are read through the document; nobody else writes through its
    // handle.
    bool Bind(const std::string& path);
    void Unbind();
    bool Bound() const { return rows_.IsOpen(); }
    int64_t RowCount() const { return rows_.Count(); }
    // Row n (1-based) of the bound list; false past its end or unbound.
    bool ReadRow(int64_t n, TippSatz& row);

    // One row of the list at `path` changed by `change` (false from it: the
    // row stays) and written back in place, through the bound handle when it
    // is the open list. One row is one write: a kill leaves it old or new. A
    // list that may not be rewritten is refused; a missing list is not made.
    // The result's error names the file and the reason.
    Result ChangeRow(const std::string& path, int64_t n, const std::function<bool(TippSatz&)>& change);

    // Runs `pass` over the open list: Released first, then RowsReplaced on
    // success, or, on a failure, the list, its companion file, its journal
    // and the filter counts put back (for an in-place pass) and RowsKept.
    // A list that may not be rewritten (owner's write bit off, immutable) is
    // refused before anything is touched, with a reason naming the file. A
    // pass started inside another runs as part of it: the outer one checks,
    // keeps what a rollback needs and tells the observers, once.
    // This is the one entry of every change of the open list: once the pass
    // is over the document notes what the list is now (a pass that stopped
    // or failed changed nothing), so that a RESET knows the work done after
    // its backup, and whether that backup is the shortening's.
    Result Replace(const Pass& pass);
    // The same change going on beside the window (a stopped run's last
    // write: the window shows the end without waiting for the disk). The
    // checks and the start are Replace's, made now (a refusal returns with
    // `refused`, `done` is never called); the pass runs on a thread of its
    // own, touching no window, and the end (the change noted, the observers
    // told, `done` called with the result) comes on the window's thread from
    // FinishPending. Until then the list is the change's: whatever reads or
    // changes it through the document waits. `ok` says it started.
    Result ReplaceBeside(const Pass& pass, std::function<void(const Result&)> done);
    // Waits for the change ReplaceBeside started, the event loop turning
    // under a lock of the active window, and ends it; at once when none runs.
    void FinishPending();
    bool Pending() const;
    // A rewrite of the tip list at `path` from a window that may name any
    // list: through Replace when it is the open one; another list is refused
    // the same way when it may not be written, and is otherwise just passed.
    Result Rewrite(const std::string& path, const Pass& pass);
    // Whether `path` names the open list.
    bool IsOpenList(const std::string& path) const;
    // The refusal Replace gives for `list`, or "" when it may be rewritten.
    static std::string Refusal(const std::string& list);
    // The refusal of a pipe, device or folder at the list's journal or
    // companion name, or "".
    static std::string SideRefusal(const std::string& list, const std::string& companion);
    // The same for the companion alone: a pipe, device, socket or folder
    // there, or a file that cannot be read (closed to the user), or "".
    static std::string CompanionRefusal(const std::string& list, const std::string& companion);
    bool InPass() const { return inPass_; }
    // Tells the observers that the rows were rewritten by a pass that ran
    // outside Replace (a tool window's restore); inside a pass it waits for
    // the pass's own notice.
    void RowsReplacedElsewhere(Counts counts = Counts::Unknown);

    int Observe(Observer observer);
    void StopObserving(int id);

    // The open list's filter state. A failed in-place pass puts it back with
    // the list.
    const Filterstand& Filter() const { return filter_; }
    // A filter pass's result, taken inside the pass that made it (a filter
    // pass hands it through its FilterTake).
    void TakeFilterPass(const Filterlauf& lauf) { filter_.Nimm(lauf); }
    // The rows by filters passed, as counted from the rows.
    void SetFilterSums(const std::array<int32_t, 31>& summen) { filter_.summen = summen; }
    void ForgetFilterCounts() { filter_.anzahl.fill(0); }
    void ForgetUsedFilters() { filter_.verwendet.fill(0); }
    // The clean-up of the list being opened (modTippliste::CleanTippliste),
    // its filter sums taken as the list's.
    // earlierTips: the counts of tips per slip the list may have been numbered under
    modTippliste::CleanResult CleanAtOpening(int tipsPerSlip, int stars, const std::vector<int>& earlierTips = {});
    // The rows by filters passed, counted from the rows into `counted` and
    // taken as the list's. False when there was nothing to count (no list,
    // no row); `ok` false with `why` when the list could not be read whole.
    bool CountFilterSums(modTippliste::FilterSums& counted, bool& ok, std::string& why);
    // [VERWENDET] FILTER of the companion file; a filter pass a kill left
    // unfinished counts as not done, so a click runs it again. Positions the
    // key does not name stay as they are. False when it names none.
    bool ReadUsedFilters();
    // A RESET put the rows back since the list was opened or shortened (the
    // shortening's own RESET leaves the list as opened: this stays false).
    bool ResetDone() const { return resetDone_; }
    void SetResetDone(bool done) { resetDone_ = done; }

    // The "before" copy of the companions the change that runs touches.
    CompanionBefore& Before() { return before_; }

    // The open list's backup pair.
    BackupPair& Backup() { return backup_; }
    const BackupPair& Backup() const { return backup_; }
    // RESET: offered while the open list has a complete backup pair; the
    // shorten button reads "RESET" while that pair is the shortening's.
    bool ResetOffered() const;
    // A window's "Rücknahme" after its run: the last change backed up and
    // left list or companion changed, and its pair is there for RESET.
    bool TakeBackOffered() const { return lastChangeBackedUp_ && ResetOffered(); }
    bool ShorteningResetOffered() const;
    // The last backup of the open list is the one a completed shortening
    // made: its button means RESET (which names a pair gone missing).
    bool ShorteningBackup() const;
    // What a RESET would undo besides the backup's change (ListChanges).
    std::vector<std::string> LaterChanges() const;
    // The one maker of the open list's backup pair (the user's "Backup", a
    // change's `Pass::backup`); a change that made its pair already keeps
    // it. False with the text of the BackupPair::kBackupTitel box in
    // `failure`, and with none when no list file exists.
    bool BackUp(std::string* failure);
    // A change of the open list that is about to take rows from it (its
    // rows waiting in `rows`) backs up first as its `Pass::backup` says:
    // the document decides by the change, whoever started it. False with the
    // backup's failure in `failure` (and the change's result then says
    // `noBackup`); true outside a change or for another list.
    bool BackupBeforeRemoving(const std::string& list, const std::string& rows, std::string* failure);
    // The text of the backup the change that runs could not make, or "".
    const std::string& BackupFailure() const { return backupFailure_; }
    // The backup pair of the open list was made, or put back or dropped.
    void BackupMade();
    void BackupGone(const std::string& list, bool putBack);

    // Lists larger than this are not kept for a rollback (the journal still
    // mends a kill).
    static constexpr int64_t kSnapshotMaxBytes = int64_t{512} * 1024 * 1024;

private:
    Document();
    void notify(const Notice& n);
    struct Underway;
    PassFn passOf(const Pass& pass);
    std::shared_ptr<Underway> startChange(const Pass& pass, Result& r);
    void runPass(Underway& u);
    void putBackOf(Underway& u);
    // `work` on a thread of its own; the change ends in FinishPending
    void goBeside(const std::shared_ptr<Underway>& u, std::function<void(const Result&)> done,
                  void (Document::*work)(Underway&));
    Result endChange(Underway& u);

    std::string path_, companion_;
    RecordFile<TippSatz> rows_;
    bool inPass_ = false;
    bool backupInPass_ = false;   // the pass that runs made the backup pair
    BackupWhen backupWanted_ = BackupWhen::AtSwap;   // the pass that runs: when it wants the pair
    bool backupFailed_ = false;   // its pair could not be made
    std::string backupFailure_;   // and why
    bool lastChangeBackedUp_ = false;   // the last change kept the pair it made
    BackupPair backup_{*this};
    CompanionBefore before_;
    std::string listBytes_;   // the list before an in-place pass, its room kept for the next
    std::vector<uint8_t> flagBytes_;   // the same for a pass that changes only flags and marks
    std::vector<std::pair<int, Observer>> observers_;
    int nextId_ = 1;
    Filterstand filter_;
    bool resetDone_ = false;
    ListChanges changes_;
    std::shared_ptr<Underway> underway_;   // a change going on beside the window
};

// Finishes the putting back of a stopped pass (a journal of kind
// TipListJournal::kZurueck, state Passend): the rows' flags, hit counts and
// marks of the blocks its key BLOECKE names (every block without it) and the
// companion's bytes from its side file; the journal and the side file then
// go. False with a reason.
bool FinishInterruptedRollback(const std::string& list, const std::string& companion, const TipListJournal::Entry& j,
                               std::string* error);

// A module's run that rewrites `list` (through work files) as one change of
// it: the open list through Replace, so its windows are told once, at the
// end; another list just run. Either is refused, before `run` is called,
// when it may not be written. `run` says whether the list came out as it
// should, with the reason when not; `backup` when the open list's pair is made.
Document::Result RewriteList(const std::string& list, const std::function<bool(std::string* error)>& run,
                             Document::BackupWhen backup = Document::BackupWhen::AtSwap);
// The same beside the window for the open list (Document::ReplaceBeside):
// `run` on a thread of its own, `done` at the end. Another list is not
// taken: `refused` without a reason.
Document::Result RewriteListBeside(const std::string& list, std::function<bool(std::string* error)> run,
                                   std::function<void(const Document::Result&)> done);

// Names another list (or none, with an empty path) as the open one for as
// long as it lives and puts both paths back as they were when it ends,
// whatever was named in between. Observers are told neither time: the list
// the main window binds again afterwards is the one it let go of.
class TemporaryList {
public:
    TemporaryList(const std::string& path, const std::string& companion);
    ~TemporaryList();
    TemporaryList(const TemporaryList&) = delete;
    TemporaryList& operator=(const TemporaryList&) = delete;

private:
    std::string path_, companion_;
};

} // namespace tiplist
