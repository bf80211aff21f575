/*
 * Reads, changes in place, copies and writes lists of fixed-size rows, one block at a time, with
 * row numbers counted from 1. The passes share loops that move a whole block or fail, and errno
 * carries the reason up to fail, which words it, so nothing may disturb errno in between. Passes
 * in place hand each block to a BeforeChange keeper, if one watches the file, before the callback
 * can alter it. Copies and new lists go into a freshly made work file, flushed before it counts as
 * done; ReplaceByRename then puts such a file in the list's place.
 */
#include "core/TipListStream.h"
#include "platform/FileAt.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/TipListBlocks.h"
#include "platform/Processors.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <mutex>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace TipListStream {

namespace {

// Signed and 64 bits wide, so that offsets and row counts are calculated without mixing in
// unsigned sizes.
constexpr int64_t kRow = static_cast<int64_t>(sizeof(TippSatz));

// errno 0 stands for a file that ended before the rows it held at the start.
bool fail(std::string* error, const std::string& what, const std::string& path)
{
    // Taken before anything else, because building the strings below could change errno.
    const int err = errno;
    static const std::pair<const char*, const char*> kWords[] = {
        {"open", "Öffnen"},   {"stat", "Abfragen der Länge"}, {"read", "Lesen"},     {"write", "Schreiben"},
        {"close", "Schließen"}, {"create", "Anlegen"},          {"flush", "Sichern"}, {"rename", "Umbenennen"}};
    std::string wort = what;
    for (const auto& [en, de] : kWords)
        if (what == en)
            wort = de;
    if (error)
        *error = "Fehler beim " + wort + " von " +
                 (err == 0 ? path + ": die Datei endet vorzeitig" : FileErrorBox::Text(path, err));
    return false;
}

// Owns one descriptor and closes it once. A writing pass calls Close itself, since an error that
// shows up only on closing would be lost in the destructor.
class Fd {
public:
    // only a regular file: a pipe or device at a list's name is refused at once
    Fd(const std::string& path, int flags, mode_t mode = 0644) : fd_(platform::OpenRegularFile(path, flags, mode, lesegrenzen::kTippliste)) {}
    // a file the pass made itself (platform::CreateFresh)
    explicit Fd(int made) : fd_(made) {}
    ~Fd() { Close(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    bool Close()
    {
        if (fd_ < 0)
            return true;
        int r = ::close(fd_);
        // Forgotten even when close failed: the number may already belong to another file, and the
        // destructor must not close it again.
        fd_ = -1;
        return r == 0;
    }

private:
    int fd_;
};

// Read by the block passes through readAll, but not by ReadExactly. It is a plain pointer shared
// by all threads, so it may be exchanged only while no pass runs.
PreadFn gPread = &::pread;

// The file whose blocks are handed to a BeforeChange, and where.
struct StreamKeeper {
    dev_t dev = 0;
    ino_t ino = 0;
    BeforeChange::KeepFn keep;
};
// Belongs to one thread: a pass started on another thread does not see this keeper unless it is
// handed over, as UpdateBlocksInTwo does.
thread_local StreamKeeper* gStreamKeeper = nullptr;

// The keeper of the open file `fd`, if one watches it.
const BeforeChange::KeepFn* keeperOf(int fd)
{
    struct stat st;
    // Compared by device and inode of the opened file, so the path's spelling or a link makes no
    // difference.
    if (!gStreamKeeper || ::fstat(fd, &st) != 0 || st.st_dev != gStreamKeeper->dev || st.st_ino != gStreamKeeper->ino)
        return nullptr;
    return &gStreamKeeper->keep;
}

// The whole of n bytes at `at` through `io`; errno 0 when a read found the
// file's end.
template <typename Io, typename Ptr>
bool streamWhole(Io io, int fd, Ptr p, size_t n, off_t at)
{
    // One call may move less than asked: with 100 bytes wanted and 60 moved, the next round asks
    // for 40 at an offset 60 higher. An interrupted call is repeated. A result of 0 leaves errno
    // untouched, so it is set to 0 by hand; otherwise an old error would be reported.
    while (n > 0) {
        const ssize_t r = io(fd, p, n, at);
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0) {
            if (r == 0)
                errno = 0;
            return false;
        }
        p += r;
        n -= static_cast<size_t>(r);
        at += r;
    }
    return true;
}

bool readAll(int fd, void* buf, size_t n, off_t at)
{
    return streamWhole(gPread, fd, static_cast<char*>(buf), n, at);   // errno 0: shorter than when the pass began
}

bool writeAll(int fd, const void* buf, size_t n, off_t at)
{
    if (streamWhole(&::pwrite, fd, static_cast<const char*>(buf), n, at))
        return true;
    // An errno of 0 would be worded as a file that ended too early, which makes no sense for
    // writing, so it becomes an I/O error.
    if (errno == 0)
        errno = EIO;
    return false;
}

int64_t fileSize(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

// Shared loop of the read-only and in-place passes; fn tells whether the
// block changed (write) or whether to go on (read).
bool passBlocks(const std::string& path, bool write,
                const std::function<bool(TippSatz*, int64_t, int64_t)>& fn, std::string* error,
                int64_t from = 1, int64_t to = INT64_MAX)
{
    Fd f(path, write ? O_RDWR : O_RDONLY);
    if (!f.ok())
        return fail(error, "open", path);
    int64_t size = fileSize(f.get());
    if (size < 0)
        return fail(error, "stat", path);
    // Only whole rows count, and `to` beyond the end is cut to the last row.
    const int64_t rows = std::min(size / kRow, to);
    const BeforeChange::KeepFn* keep = write ? keeperOf(f.get()) : nullptr;
    // kept for the next pass: fresh pages of a new buffer cost a fault each
    thread_local std::vector<TippSatz> buf;
    // The buffer only grows, and a range past the end asks for 0 rows. Because passes on one
    // thread share it, fn must neither start another such pass on its own thread nor keep the
    // pointer after it returns.
    buf.resize(std::max(buf.size(), static_cast<size_t>(std::clamp<int64_t>(rows - from + 1, 0, kBlockRows))));
    for (int64_t first = std::max<int64_t>(from, 1); first <= rows; first += kBlockRows) {
        const int64_t n = std::min<int64_t>(kBlockRows, rows - first + 1);
        // Row 1 lies at offset 0; a pass from row 5 starts at 4 * kRow.
        const off_t at = static_cast<off_t>((first - 1) * kRow);
        const size_t bytes = static_cast<size_t>(n * kRow);
        if (!readAll(f.get(), buf.data(), bytes, at))
            return fail(error, "read", path);
        // The keeper has to see the block before fn does, as fn changes the rows in this same
        // buffer.
        if (keep)
            (*keep)(buf.data(), n, first);
        const bool r = fn(buf.data(), n, first);
        // When writing, false from fn means "unchanged" and the pass goes on. Blocks written
        // before a failure stay written; putting them back is up to the caller, for instance from
        // what the keeper saved.
        if (write && r && !writeAll(f.get(), buf.data(), bytes, at))
            return fail(error, "write", path);
        // Stopping early is no failure: the pass still returns true.
        if (!write && !r)
            break;
    }
    if (!f.Close())
        return fail(error, "close", path);
    return true;
}

} // namespace

BeforeChange::BeforeChange(const std::string& path, KeepFn keep)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    if (at.error != 0)
        return;   // no file, no rows to keep
    // There is one slot for each thread, so only one BeforeChange may be alive on a thread at a
    // time; a second would replace the first one's keeper.
    static thread_local StreamKeeper keeper;
    keeper = {at.device, at.inode, std::move(keep)};
    gStreamKeeper = &keeper;
}

BeforeChange::~BeforeChange()
{
    // The slot lives as long as the thread, so the callback is emptied here to release what it
    // captured. No pass may still be using it at this point.
    if (gStreamKeeper)
        gStreamKeeper->keep = nullptr;
    gStreamKeeper = nullptr;
}

bool ReadExactly(int fd, void* buf, size_t n, off_t at)
{
    if (streamWhole(&::pread, fd, static_cast<char*>(buf), n, at))
        return true;
    // Unlike readAll, a file that is too short is reported here as EIO, so the caller never finds
    // an errno of 0 after a failure.
    if (errno == 0)
        errno = EIO;
    return false;
}

bool WriteExactly(int fd, const void* buf, size_t n, off_t at)
{
    return writeAll(fd, buf, n, at);
}

void SetPreadForTests(PreadFn fn)
{
    // Null puts the real pread back.
    gPread = fn ? fn : &::pread;
}

ListRows CountRows(const std::string& path)
{
    ListRows out;
    // measured on the opened file: what took the name since is not it
    const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
    struct stat st;
    // errno is read before the close below, which could overwrite it.
    if (fd < 0 || ::fstat(fd, &st) != 0)
        out.err = errno;
    else
        out.rows = static_cast<int64_t>(st.st_size) / kRow;
    if (fd >= 0)
        ::close(fd);
    return out;
}

std::string Unreadable(const std::string& noun, const std::string& path, int err, const std::string& detail)
{
    return FileErrorBox::Unreadable(noun, path, err, lesegrenzen::kTippliste, detail);
}

bool ReadBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn,
                std::string* error)
{
    return passBlocks(
        path, false, [&](TippSatz* rows, int64_t n, int64_t first) { return fn(rows, n, first); }, error);
}

// Both ends belong to the range: rows 11 to 20 of a list with 15 rows give rows 11 to 15. A `from`
// below 1 starts at row 1.
bool ReadRowRange(const std::string& path, int64_t from, int64_t to,
                  const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn, std::string* error)
{
    return passBlocks(
        path, false, [&](TippSatz* rows, int64_t n, int64_t first) { return fn(rows, n, first); }, error, from, to);
}

bool MapBlocks(const std::string& path, const std::function<bool(const TippSatz*, int64_t, int64_t)>& fn,
               std::string* error)
{
    void* map = MAP_FAILED;
    int64_t rows = 0;
    {
        Fd f(path, O_RDONLY);
        // A file that cannot be opened or measured counts as 0 rows here and so is never mapped.
        // ReadBlocks then tries again and supplies the error text, or returns true for a list that
        // is simply empty.
        rows = f.ok() ? std::max<int64_t>(fileSize(f.get()), 0) / kRow : 0;
        // filled in one go: far cheaper than a fault for every few pages
        if (rows > 0)
            map = ::mmap(nullptr, static_cast<size_t>(rows * kRow), PROT_READ, MAP_PRIVATE | MAP_POPULATE, f.get(), 0);
    }
    if (map == MAP_FAILED)
        return ReadBlocks(path, fn, error);
    // Released by a destructor so that the mapping goes away even when fn throws. It outlives the
    // descriptor, which was closed at the end of the block above.
    struct Unmap {
        void* p;
        size_t n;
        ~Unmap() { ::munmap(p, n); }
    } unmap{map, static_cast<size_t>(rows * kRow)};
    const auto* all = static_cast<const TippSatz*>(map);
    for (int64_t first = 1; first <= rows; first += kBlockRows)
        if (!fn(all + first - 1, std::min<int64_t>(kBlockRows, rows - first + 1), first))
            break;
    return true;
}

bool UpdateBlocks(const std::string& path, const std::function<bool(TippSatz*, int64_t, int64_t)>& fn,
                  std::string* error)
{
    return passBlocks(path, true, fn, error);
}

namespace {

// Below this many rows a second thread costs more than it saves, and the
// blocks keep their order.
constexpr int64_t kRowsForTwo = 8 * kBlockRows;

// Blocks handed out in turn to two threads of one in-place pass; the first
// failure (the one of the lowest block) ends both.
class TwoWayPass {
public:
    // Keeps references to path, fn and done, not copies, so all three must outlive the pass.
    TwoWayPass(int fd, const std::string& path, int64_t rows, const BeforeChange::KeepFn* keep,
               const std::function<bool(TippSatz*, int64_t, int64_t, unsigned)>& fn,
               const std::function<void(int64_t)>& done)
        : fd_(fd), path_(path), rows_(rows), keep_(keep), fn_(fn), done_(done)
    {
    }
    void Run(unsigned lane)
    {
        try {
            run(lane);
        } catch (...) {
            // Makes the other thread stop before its next block, instead of changing the rest of
            // the list after this one has given up.
            stop_ = true;
            throw;
        }
    }
    bool Failed(std::string* error) const
    {
        // The block number doubles as the failure flag. It is read without the lock, so both
        // threads must have ended before this is called.
        if (failedBlock_ == INT64_MAX)
            return false;
        if (error)
            *error = error_;
        return true;
    }

private:
    void run(unsigned lane)
    {
        thread_local std::vector<TippSatz> buf;
        buf.resize(std::max(buf.size(), static_cast<size_t>(kBlockRows)));
        for (;;) {
            // The atomic counter gives each block to exactly one thread: block 0 starts at row 1,
            // block 1 at row kBlockRows + 1. The threads can share one descriptor because each
            // read and write names its own offset and the ranges never overlap.
            const int64_t block = next_++;
            const int64_t first = block * kBlockRows + 1;
            if (stop_ || first > rows_)
                return;
            const int64_t n = std::min<int64_t>(kBlockRows, rows_ - first + 1);
            const off_t at = static_cast<off_t>((first - 1) * kRow);
            const size_t bytes = static_cast<size_t>(n * kRow);
            if (!readAll(fd_, buf.data(), bytes, at))
                return failed(block, "read");
            // The keeper and fn are called from both threads, possibly at once and with blocks out
            // of order, so they must cope with that; `lane` lets fn keep separate data for each
            // thread.
            if (keep_)
                (*keep_)(buf.data(), n, first);
            if (fn_(buf.data(), n, first, lane) && !writeAll(fd_, buf.data(), bytes, at))
                return failed(block, "write");
            // Counts the rows finished by both threads together. Only lane 0 reports them, so done
            // is never called by two threads at once.
            const int64_t sofar = doneRows_ += n;
            if (lane == 0 && done_)
                done_(sofar);
        }
    }
    void failed(int64_t block, const char* what)
    {
        std::string why;
        fail(&why, what, path_);   // errno is the thread's own
        stop_ = true;
        std::lock_guard lock(m_);
        // If block 7 fails first and block 6 a moment later, the message of block 6 remains,
        // whichever thread was faster.
        if (block < failedBlock_) {
            failedBlock_ = block;
            error_ = why;
        }
    }

    const int fd_;
    const std::string& path_;
    const int64_t rows_;
    const BeforeChange::KeepFn* keep_;
    const std::function<bool(TippSatz*, int64_t, int64_t, unsigned)>& fn_;
    const std::function<void(int64_t)>& done_;
    std::atomic<int64_t> next_{0}, doneRows_{0};
    std::atomic<bool> stop_{false};
    std::mutex m_;
    int64_t failedBlock_ = INT64_MAX;
    std::string error_;
};

} // namespace

bool UpdateBlocksInTwo(const std::string& path,
                       const std::function<bool(TippSatz*, int64_t, int64_t, unsigned)>& fn,
                       const std::function<void(int64_t)>& done, std::string* error)
{
    const int64_t rows = CountRows(path).rows;
    // Small lists or a single processor take the ordinary pass: lane is then always 0 and the
    // blocks come in order.
    if (rows < kRowsForTwo || platform::UsableProcessors() < 2)
        return passBlocks(
            path, true,
            [&](TippSatz* block, int64_t n, int64_t first) {
                const bool changed = fn(block, n, first, 0);
                if (done)
                    done(first + n - 1);
                return changed;
            },
            error);
    Fd f(path, O_RDWR);
    if (!f.ok())
        return fail(error, "open", path);
    const int64_t size = fileSize(f.get());
    if (size < 0)
        return fail(error, "stat", path);
    // the keeper watches the calling thread's passes: found here, used by both
    TwoWayPass pass(f.get(), path, size / kRow, keeperOf(f.get()), fn, done);
    // Failed and the closing of the file below rely on both lanes having ended when this call is
    // over.
    platform::OnThreads(2, [&](unsigned lane) { pass.Run(lane); });
    if (pass.Failed(error))
        return false;
    if (!f.Close())
        return fail(error, "close", path);
    if (done)
        done(size / kRow);   // the other thread may have ended last
    return true;
}

// keep moves the rows to retain to the front of the buffer and returns their number, at most n; 0
// or less writes nothing for that block. The result is the number of rows written, or -1 after a
// failure.
int64_t CopyBlocks(const std::string& source, const std::string& target,
                   const std::function<int64_t(TippSatz*, int64_t, int64_t)>& keep, bool keepTail,
                   std::string* error)
{
    // fail comes first because removing the target could change errno. This is used only once the
    // target has been made; the two earlier exits leave alone whatever lies at its name.
    auto bad = [&](const std::string& what, const std::string& path) {
        fail(error, what, path);
        platform::DiscardMadeFile(target);
        return int64_t{-1};
    };
    Fd in(source, O_RDONLY);
    if (!in.ok()) {
        fail(error, "open", source);
        return -1;
    }
    // made, never found: anything at the name that is not the program's stays
    struct stat from;
    // The copy takes the source's read and write bits without the execute bits, so 0755 becomes
    // 0644 before the umask is considered. If the source's mode cannot be read, only the owner
    // gets access.
    Fd out(platform::CreateFresh(target, ::fstat(in.get(), &from) == 0 ? (from.st_mode & 0666) : 0600));
    if (!out.ok()) {
        fail(error, "create", target);
        return -1;
    }
    const int64_t size = fileSize(in.get());
    if (size < 0)
        return bad("stat", source);
    const int64_t rows = size / kRow;
    std::vector<TippSatz> buf(static_cast<size_t>(std::min<int64_t>(rows, kBlockRows)));
    int64_t written = 0;
    for (int64_t first = 1; first <= rows; first += kBlockRows) {
        const int64_t n = std::min<int64_t>(kBlockRows, rows - first + 1);
        if (!readAll(in.get(), buf.data(), static_cast<size_t>(n * kRow), static_cast<off_t>((first - 1) * kRow)))
            return bad("read", source);
        const int64_t k = keep(buf.data(), n, first);
        if (k > 0 && !writeAll(out.get(), buf.data(), static_cast<size_t>(k) * sizeof(TippSatz),
                               static_cast<off_t>(written * kRow)))
            return bad("write", target);
        written += std::max<int64_t>(k, 0);
    }
    // Bytes after the last whole row follow directly behind the last kept row. With 10 rows and 3
    // extra bytes of which 4 rows are kept, the 3 bytes go to 4 * kRow. They are not part of the
    // returned count.
    if (keepTail && size % kRow != 0) {
        std::vector<char> tail(static_cast<size_t>(size % kRow));
        if (!readAll(in.get(), tail.data(), tail.size(), static_cast<off_t>(rows * kRow)))
            return bad("read", source);
        if (!writeAll(out.get(), tail.data(), tail.size(), static_cast<off_t>(written * kRow)))
            return bad("write", target);
    }
    // Flushed before success is reported, so that a later rename does not put a file in place
    // whose rows have not reached the disk.
    if (::fsync(out.get()) != 0)
        return bad("flush", target);
    if (!out.Close())
        return bad("close", target);
    return written;
}

int64_t CopyRows(const std::string& source, const std::string& target,
                 const std::function<bool(TippSatz&, int64_t)>& keep, bool keepTail, std::string* error)
{
    return CopyBlocks(
        source, target,
        [&](TippSatz* rows, int64_t n, int64_t first) {
            int64_t k = 0;
            // Closes the gaps within the buffer: if rows 2 and 4 of four are kept, they move to
            // places 0 and 1 and k is 2. As k never passes i, no row is overwritten before it was
            // tested. keep gets a reference and may change the row it lets through.
            for (int64_t i = 0; i < n; ++i)
                if (keep(rows[i], first + i))
                    rows[k++] = rows[i];
            return k;
        },
        keepTail, error);
}

int64_t WriteRows(const std::string& target, const std::function<int64_t(TippSatz*, int64_t)>& fill,
                  std::string* error, int* err)
{
    auto bad = [&](const std::string& what) {
        // Saved for the caller before the steps below can alter errno.
        if (err)
            *err = errno;
        fail(error, what, target);
        platform::DiscardMadeFile(target);
        return int64_t{-1};
    };
    Fd out(platform::CreateFresh(target));
    if (!out.ok()) {
        if (err)
            *err = errno;
        fail(error, "create", target);
        return -1;
    }
    std::vector<TippSatz> buf(static_cast<size_t>(kBlockRows));
    int64_t written = 0;
    // fill is asked again until it returns 0 or less, and may deliver fewer rows than there is
    // room for. If it gives nothing at the first call, an empty file is made and the result is 0.
    for (;;) {
        const int64_t n = fill(buf.data(), kBlockRows);
        if (n <= 0)
            break;
        if (!writeAll(out.get(), buf.data(), static_cast<size_t>(n * kRow), static_cast<off_t>(written * kRow)))
            return bad("write");
        written += n;
    }
    if (::fsync(out.get()) != 0)
        return bad("flush");
    if (!out.Close())
        return bad("close");
    return written;
}

bool ReplaceByRename(const std::string& work, const std::string& target, std::string* error, int* err)
{
    // a link at the target's name stays: the file it names takes the rows;
    // a pipe, device or folder there stays what it is; the rows go only from
    // the file the pass made, with the owner, group and mode of the list
    const platform::Placed placed = platform::PlaceMadeFile(work, target);
    if (placed.err != 0) {
        // fail takes its reason from errno, while PlaceMadeFile returns it as a value.
        errno = placed.err;
        if (err)
            *err = errno;
        // Decides which file the message names: the work file when it was not one the program made
        // or when nothing lies at the target, otherwise the target, or the file its link leads to.
        const bool atTarget = placed.err != platform::kNotMade && placed.kind != platform::FileKind::Nothing;
        return fail(error, "rename", atTarget ? (placed.linkedTo.empty() ? target : placed.linkedTo) : work);
    }
    return true;
}

} // namespace TipListStream
