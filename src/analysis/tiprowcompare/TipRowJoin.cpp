/*
 * Copies chosen rows of one tip list into new lists, either joined into one or split over several.
 * GridRecords turns the grid's order into record numbers, and JoinRows and SplitRows map the
 * source file and hand those numbers to writeList. It gathers the rows in blocks and puts each
 * target in place only when it is complete. Failures return false, mostly with a German text for
 * the user.
 */
#include "analysis/tiprowcompare/TipRowJoin.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/TipListStream.h"
#include "core/Records.h"
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tiprowcompare {

namespace {

// A tip list mapped read-only: rows are taken by record number without a
// call per row.
class MappedList {
public:
    // Meant to be called once per object, since a second call would lose the first mapping without
    // releasing it.
    bool Open(const std::string& path, std::string* error)
    {
        const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
        if (fd < 0)
            return fail(error, TipListStream::Unreadable("Die Tippliste", path, errno));
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            // Saved first, because close() may overwrite errno.
            const int err = errno;
            ::close(fd);
            return fail(error, TipListStream::Unreadable("Die Tippliste", path, err));
        }
        // Whole records only: the division drops an incomplete one at the end of the file.
        rows_ = static_cast<int64_t>(st.st_size) / static_cast<int64_t>(sizeof(TippSatz));
        // mmap refuses a length of 0. An empty list therefore opens without a mapping, and Get()
        // turns down every record.
        if (rows_ > 0) {
            len_ = static_cast<size_t>(rows_) * sizeof(TippSatz);
            void* m = ::mmap(nullptr, len_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
            if (m == MAP_FAILED) {
                const int err = errno;
                ::close(fd);
                len_ = 0;
                return fail(error, TipListStream::Unreadable("Die Tippliste", path, err));
            }
            map_ = static_cast<const TippSatz*>(m);
        }
        ::close(fd);
        // The mapping stays valid although the descriptor is closed.
        return true;
    }
    ~MappedList()
    {
        if (map_)
            ::munmap(const_cast<TippSatz*>(map_), len_);
    }
    int64_t Rows() const { return rows_; }
    // record 1-based; false when outside the list
    bool Get(int64_t record, TippSatz& out) const
    {
        if (record < 1 || record > rows_)
            return false;
        // Hands out a copy, since the mapping is read-only and callers alter the row.
        std::memcpy(&out, map_ + (record - 1), sizeof out);
        return true;
    }

private:
    static bool fail(std::string* error, const std::string& why)
    {
        if (error)
            *error = why;
        return false;
    }
    const TippSatz* map_ = nullptr;
    size_t len_ = 0;
    int64_t rows_ = 0;
};

// Writes rows `first`..`last` (0-based, end excluded) of `records` through a
// work file put in place of target when complete. `change` alters each row.
bool writeList(const MappedList& src, const std::vector<int32_t>& records, size_t first, size_t last,
               const std::string& target, const std::function<void(TippSatz&, int64_t done)>& change,
               std::string* error, int* err = nullptr)
{
    platform::WorkFile out(target);
    std::vector<TippSatz> buf(4096);
    // 10000 rows go out as blocks of 4096, 4096 and 1808. An empty range writes nothing but still
    // commits an empty list.
    for (size_t at = first; at < last && out.Ok();) {
        size_t k = 0;
        for (; k < buf.size() && at < last; ++k, ++at) {
            if (!src.Get(records[at], buf[k])) {
                if (error)
                    *error = "Die Tippliste hat keine Tippreihe Nr. " + std::to_string(records[at]) + ".";
                return false;
            }
            // `done` counts from 1 within the range, not within `records`.
            if (change)
                change(buf[k], static_cast<int64_t>(at - first) + 1);
        }
        out.Write(buf.data(), k * sizeof(TippSatz));
    }
    if (!out.Commit()) {
        if (error)
            *error = out.Error();
        // Set only when the commit fails; a missing record yields just the text.
        if (err)
            *err = out.ErrorNumber();
        return false;
    }
    return true;
}

} // namespace

bool NameHasFolder(const std::string& name)
{
    return name.find_first_of("/\\") != std::string::npos;
}

std::vector<int32_t> GridRecords(const TipRowTable& t, bool selectedOnly)
{
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(selectedOnly ? t.SelCount() : t.Rows()));
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        // DataIndex() counts from 0 and records from 1: a row showing data index 4 becomes record
        // 5. The result keeps the grid's sort order.
        const int32_t i = t.DataIndex(r);
        if (!selectedOnly || t.Selected(i))
            out.push_back(i + 1);
    }
    return out;
}

std::string JoinName(const std::string& answer)
{
    std::string s = answer;
    // The search goes on at the place of the cut, as the rest has moved up: "A.qxt.qxt" becomes
    // "A". Upper-case endings stay.
    for (size_t at = s.find(".qxt"); at != std::string::npos; at = s.find(".qxt", at))
        s.erase(at, 4);
    return s;
}

bool JoinRows(const std::string& source, const std::vector<int32_t>& records, const std::string& target,
              int32_t interval, const std::function<void(int64_t, int64_t)>& progress, std::string* error, int* err)
{
    MappedList src;
    if (!src.Open(source, error))
        return false;
    const int64_t total = static_cast<int64_t>(records.size());
    // At least 1, as the remainder below would otherwise divide by zero. With 250 rows and an
    // interval of 100, progress is reported at 100 and 200.
    const int64_t step = std::max<int32_t>(interval, 1);
    return writeList(src, records, 0, records.size(), target, [&](TippSatz& row, int64_t done) {
        // Joined rows lose their old slip number and mark, whereas SplitRows passes no `change`
        // and copies rows unaltered.
        row.SetScheinNr("0");
        row.Markiert = 0;
        if (progress && done % step == 0)
            progress(done, total);
    }, error, err);
}

int64_t SplitBlockSize(int64_t rows, int32_t n)
{
    if (n < 1 || rows < 1)
        return 0;
    // Rounds up: 10 rows in 3 lists give blocks of 4.
    return rows / n + (rows % n != 0 ? 1 : 0);
}

std::string SplitListPath(const std::string& folder, const std::string& base, int32_t k)
{
    std::string f = folder;
    if (!f.empty() && f.back() != '/')
        f += '/';
    return f + base + "_" + std::to_string(k) + ".qxt";
}

bool SplitRows(const std::string& source, const std::vector<int32_t>& records, int32_t n, const std::string& folder,
               const std::string& base, std::vector<std::string>* written, std::string* error,
               const MayWriteList& mayWrite)
{
    if (n < 1 || n > 32767) {
        if (error)
            *error = "Die Anzahl der Split-Tipplisten muss zwischen 1 und 32.767 liegen.";
        return false;
    }
    MappedList src;
    if (!src.Open(source, error))
        return false;
    // The block size comes from the whole source list, not from the rows in `records`. With 10
    // source rows and n = 3 it is 4; if `records` holds just 5, the lists get 4 and 1 rows and the
    // loop ends after the second.
    const int64_t d = SplitBlockSize(src.Rows(), n);
    const int64_t gridRows = static_cast<int64_t>(records.size());
    for (int32_t k = 1; k <= n; ++k) {
        const int64_t from = d * (k - 1);  // 0-based
        const int64_t to = d * k;
        const bool last = to > gridRows;
        // Both ends are cut to the rows at hand, so writeList does not read past `records`.
        const size_t a = static_cast<size_t>(std::min(from, gridRows));
        const size_t b = static_cast<size_t>(std::min(to, gridRows));
        const std::string path = SplitListPath(folder, base, k);
        // A refusal ends the split without an error text. Lists finished before it stay on disk
        // and in `written`.
        if (mayWrite && !mayWrite(path))
            return false;
        if (!writeList(src, records, a, b, path, {}, error))
            return false;
        if (written)
            written->push_back(path);
        if (last)
            break;
    }
    return true;
}

} // namespace tiprowcompare
