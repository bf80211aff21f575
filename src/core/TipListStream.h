#pragma once
// Whole-list passes over a tip list in blocks of rows, never one record per
// call: reading, changing rows in place, and copying chosen rows into a work
// file that replaces the list by a rename only when it is complete.
#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <sys/types.h>

namespace TipListStream {

inline constexpr int64_t kBlockRows = 16384;

// Every pass is strict: a read that fails or ends before the rows the file
// held when the pass began (a file that shrinks meanwhile) ends the pass with
// false and a reason; no pass ever takes part of a list for all of it.

// The rows of a list file and why there are none. `rows` is length / 24,
// fractions dropped (a cut last row is no row, as every pass reads it); -1
// with the reason in `err` when nothing at the name can be counted as a list:
// nothing there (ENOENT or the system's error), a folder (EISDIR), a pipe,
// device or socket (platform::kNotRegular: told by its name alone, never
// opened, so a pipe holds nothing up), a file larger than any list
// (platform::kTooLarge). A file the program may not read is counted: its
// reading names why.
struct ListRows {
    int64_t rows = -1;
    int err = 0;
};
[[nodiscard]] ListRows CountRows(const std::string& path);

// The sentence for a list file that cannot be counted or read, with its
// reason (FileErrorBox::Unreadable within a list's bound): `noun` as the
// caller names the file, `err` from CountRows or the read (0: looked up).
std::string Unreadable(const std::string& noun, const std::string& path, int err, const std::string& detail = {});

// Calls fn(rows, count, firstRow) for consecutive blocks (firstRow 1-based)
// while it returns true. False with a reason when the file cannot be read.
bool ReadBlocks(const std::string& path,
                const std::function<bool(const TippSatz* rows, int64_t count, int64_t firstRow)>& fn,
                std::string* error = nullptr);

// As ReadBlocks, but fn may change the rows and returns true when it did; a
// changed block is written back in place.
bool UpdateBlocks(const std::string& path,
                  const std::function<bool(TippSatz* rows, int64_t count, int64_t firstRow)>& fn,
                  std::string* error = nullptr);

// As UpdateBlocks, on two threads where the list is long and two processors
// are usable: fn(rows, count, firstRow, lane) runs for two blocks at once
// (lane 0 or 1, so that counts can be kept apart) and never twice for one.
// done(rowsSoFar) runs on the calling thread after each of its blocks. The
// blocks of a short list go in order on the calling thread.
bool UpdateBlocksInTwo(const std::string& path,
                       const std::function<bool(TippSatz* rows, int64_t count, int64_t firstRow, unsigned lane)>& fn,
                       const std::function<void(int64_t rowsSoFar)>& done, std::string* error = nullptr);

// Reads every row of `source` and writes the rows fn keeps (fn may change
// them) to `target`, which is created anew; a partial last record of the
// source is carried over when keepTail is set. Returns the rows written, or
// -1 with a reason on a failure (the target is then removed).
int64_t CopyRows(const std::string& source, const std::string& target,
                 const std::function<bool(TippSatz& row, int64_t rowNr)>& keep, bool keepTail = false,
                 std::string* error = nullptr);

// Creates `target` anew and fills it block by block: fill(buf, cap) puts up
// to cap rows into buf and returns how many (0 ends). buf holds zeroed rows
// at the first call and what fill left in it at later ones, so a fill that
// sets only some fields need not clear the rest. The file is flushed and
// closed; returns the rows written, or -1 with a reason and the system
// error (target removed).
int64_t WriteRows(const std::string& target, const std::function<int64_t(TippSatz* buf, int64_t cap)>& fill,
                  std::string* error = nullptr, int* err = nullptr);

// Puts `work` in place of `target` by a rename (the old target is never
// deleted before). False with a reason and the system error when it failed;
// both files then stay.
bool ReplaceByRename(const std::string& work, const std::string& target, std::string* error = nullptr,
                     int* err = nullptr);

// While one lives, every in-place pass (UpdateBlocks) over its file (the same
// inode) hands each block as read to `keep` before any row of it can change:
// what undoing a pass needs is taken on the way, without a read of its own.
// One at a time.
class BeforeChange {
public:
    using KeepFn = std::function<void(const TippSatz* rows, int64_t count, int64_t firstRow)>;
    BeforeChange(const std::string& path, KeepFn keep);
    ~BeforeChange();
    BeforeChange(const BeforeChange&) = delete;
    BeforeChange& operator=(const BeforeChange&) = delete;
};

// A whole read or write of n bytes at `at` with the system's calls (an
// interrupted call is repeated; a file that ends early fails with EIO).
bool ReadExactly(int fd, void* buf, size_t n, off_t at);
bool WriteExactly(int fd, const void* buf, size_t n, off_t at);

// Tests put a failing read in place of the system's pread (nullptr puts the
// system's back).
using PreadFn = ssize_t (*)(int fd, void* buf, size_t n, off_t at);
void SetPreadForTests(PreadFn fn);

} // namespace TipListStream
