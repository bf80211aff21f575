#pragma once
// The backup pair of the open list: `.~bak` with its companion's `.~in0`
// (TipListSides), one change a RESET undoes, proven by its record `.~bel`
// (each half's length and checksum and the list's name, with a checksum of
// its own), written last and removed first; the pair set aside has its own
// (`.~vbel`). The document owns it
// (`Document::Backup()`): it makes the pair before a change removes rows,
// sets the earlier pair aside as `.~vbak`/`.~vin0` while that change runs,
// settles the two at the change's end, keeps a pair past the program's end
// (`.~rst`), drops it, and puts it back (RESET). Modules ask it; none
// makes or settles a pair itself.
//
// What it holds is on disk alone: the pair set aside is the pair of
// `.~vbak`, a pair kept is the one beside `.~rst`. A change that leaves list
// and companion as its own pair holds them (byte for byte) is no change: its
// pair goes and the earlier one is back. A start after a kill at any step
// settles the files the same way when the list is opened (`Recover`), so
// RESET undoes the last finished change, or the run's if it finished.
#include <cstdint>
#include <functional>
#include <string>

namespace tiplist {

class Document;

class BackupPair {
public:
    static constexpr const char* kBackupTitel = "Backup-Fehler";
    static constexpr const char* kResetTitel = "RESET-Fehler";

    // Puts the pair back over the open list and its companion (RESET);
    // reload (-1) tells the main window. The pair goes only after both files
    // are back; false with the text of the kResetTitel box in `failure`
    // when either could not be restored (the pair kept and marked), false
    // with none when no list is open.
    bool PutBack(int16_t reload, std::string* failure);

    // The end of a change that made the pair of `list`: the change's pair
    // stays when list or companion differ from it (the earlier pair set
    // aside goes, and with it its mark); else it goes and the earlier pair
    // is back, mark and all. True when the change's pair stays.
    static bool Settle(const std::string& list, const std::string& companion);

    // At the opening of `list`, once its journal is done: what a kill left
    // of a change that backed up, settled as the change's end would have.
    // A pair that brings back nothing the list does not hold goes. A pair no
    // RESET may use (without its record, changed since, or not the
    // program's) goes where its files are the program's; the text of the one
    // box that names it, "" when there is none.
    static std::string Recover(const std::string& list, const std::string& companion);

    // When `list` holds the rows of its whole pair and its companion is
    // another than the pair's: the companion put back from the pair, so
    // list and companion are from one state. True when the list holds the
    // pair's rows and the companion is the pair's (again); false otherwise,
    // with the reason in `why` when the companion could not be put back.
    static bool CompanionOfPairRows(const std::string& list, const std::string& companion, std::string* why = nullptr);

    // Keeps the pair of `list` (marked on disk) until a RESET succeeds or a
    // new backup replaces it: a change left the list partly changed.
    static void Keep(const std::string& list, const std::string& companion);
    // Whether the pair of `list` is so kept.
    static bool Kept(const std::string& list);
    // Removes the pair of `list` and its mark.
    void Drop(const std::string& list, const std::string& companion);
    // The same for any list (the tip folder's clean-up at the end): the
    // pair, the one set aside, their records first, and the mark; only the
    // program's own files go.
    static void DropFiles(const std::string& list, const std::string& companion);
    // The same beside the list's own companion (the clean-up's `paarWeg`).
    static void DropFilesOf(const std::string& list);

    // Whether `list` (with `companion`) has a pair a RESET may use: its
    // record, written after both halves, names the list and agrees with each
    // half's length and checksum, and record and halves are the program's
    // own (MadeFiles::ByProgram). Halves without a record are never used.
    static bool Complete(const std::string& list, const std::string& companion);
    // The same for the open list.
    bool Offered() const;

    // A RESET a kill stopped (its journal left beside the list) done again
    // from the pair. True when nothing was left to do or both files are
    // back; false with a message otherwise.
    static bool FinishPutBack(const std::string& list, const std::string& companion, std::string* error = nullptr);

    // The main window's part of a RESET with reload.
    void SetReloadHook(std::function<void()> hook) { reload_ = std::move(hook); }

private:
    friend class Document;
    explicit BackupPair(Document& doc) : doc_(doc) {}

    // Only the document makes the pair, inside the change that wants it
    // (Document::BackUp). Copies the open list and its companion to the
    // pair; the list itself is never changed. Inside a change the earlier complete pair is set
    // aside first. True when the pair is complete; false with the text of
    // the kBackupTitel box in `failure`, and false with none when no list
    // file exists.
    bool Make(std::string* failure);

    // While it lives, the rows a change has waiting to replace the list
    // (its survivor file) stay through a Make: a change that backs up only
    // once it is about to take rows makes the pair beside them.
    class RowsWaiting {
    public:
        RowsWaiting(BackupPair& pair, std::string rows) : pair_(pair) { pair_.waiting_ = std::move(rows); }
        ~RowsWaiting() { pair_.waiting_.clear(); }
        RowsWaiting(const RowsWaiting&) = delete;
        RowsWaiting& operator=(const RowsWaiting&) = delete;

    private:
        BackupPair& pair_;
    };

    Document& doc_;
    std::function<void()> reload_;
    std::string waiting_;   // RowsWaiting
};

} // namespace tiplist
