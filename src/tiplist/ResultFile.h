#pragma once
// The one door for a result the program writes at a fixed name (a listing,
// an evaluation's file, a report, a picture, a workbook, "Tippvergleich.txt",
// "<list>.taf", "HITS.$$$", ...): a user may hold a file of that name.
//
// Built before the write, it decides with its boxes: a file that may not be
// rewritten (write-protected, immutable) is refused in one box naming it,
// whoever made it; a file the note of made files does not know as the
// program's own is the user's and is asked about first (default No), its
// bytes going into the trash when the result replaces it; the program's own
// file is replaced unasked. A symbolic link at the name stays a link: its
// target is the file decided about and written (Path()).
//
// While the object lives, what the program finishes at Path() through its
// work files is noted as the program's own; a user's file replaced stays in
// the trash only when the result took its place.
//
// The rules this file keeps for the program as a whole:
//
// Files nobody reads back: that a window writes as it opens (the gap analysis's `Tendenz/` files)
// pass `tiplist::ResultFile` with `Users::kLeave`: a user's file there is left alone, not asked
// about at every opening; the program's own, write-protected, is named once while the window is
// open.
#include "core/SaveOnName.h"

#include <optional>
#include <string>

namespace tiplist {

class ResultFile {
public:
    // What happens to a file of the user's at the name.
    enum class Users {
        kAsk,       // asked about (default No)
        kAskMove,   // the same, into the trash at once on Yes (a writer that starts it anew in place)
        kLeave,     // left alone without a word (a file written as a window opens)
    };
    ResultFile(const std::string& path, const std::string& title, Users users = Users::kAsk);
    ~ResultFile();
    ResultFile(const ResultFile&) = delete;
    ResultFile& operator=(const ResultFile&) = delete;

    // Whether the result may be written now.
    bool Ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    // The file to write: the name given, or the target of a link there.
    const std::string& Path() const { return path_; }

    // For a writer that changed Path() in place (a line appended): the
    // file stays the program's own.
    void Wrote();

    // The result moved on to a name the user gave: nothing of the program's
    // is left at Path().
    void MovedAway();

    // Removes the program's own result at `path`; a user's file (or a link
    // the user put there) stays as it is.
    static void Remove(const std::string& path);

    // The file a name stands for: itself, or the end of the links there.
    static std::string Resolved(const std::string& path);

private:
    std::string path_;
    bool ok_ = false;
    bool expected_ = false;
    std::optional<SaveOnName::Replacing> replacing_;
};

// A file the program makes where nothing lay (a new list's companion), to be
// taken back when the work it belongs to fails: while the object lives, what
// the program finishes at the name is its own, and Discard removes that and
// nothing else (not a file that lay there before, nor one the user put there
// since). Once the object is gone the file is left to the user like any other.
class NewFile {
public:
    explicit NewFile(const std::string& path);
    ~NewFile();
    NewFile(const NewFile&) = delete;
    NewFile& operator=(const NewFile&) = delete;

    void Discard();

private:
    std::string path_;
    bool fresh_ = false;   // nothing lay at the name when it was made
};

} // namespace tiplist
