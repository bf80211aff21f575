// The result file beside a tip list: what was counted so far, against which
// draws, and for which state of the list.
//
// Layout (little-endian): "TIRVOWIN", version (u32), list length (i64), list
// time in ns (i64), rows (i32), source key and sort description (u32 length
// + bytes each), order flag (u8; 1: rows x i32 data row of each shown row),
// then rows x (e5, e4, e3) as i32, e5 = -1 for a row without result, then
// "TIRVOSUM" and a checksum of the list's numbers (u64). Readers that stop
// after the results still read the file; a file without the checksum, or
// with another, belongs to other rows and is counted anew.
#include "analysis/tiprowcompare/TipRowTable.h"

#include "core/Lesegrenzen.h"
#include "core/Quellkennung.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tiprowcompare {

namespace {

constexpr char kMagic[8] = {'T', 'I', 'R', 'V', 'O', 'W', 'I', 'N'};
constexpr uint32_t kVersion = 1;
constexpr char kSumMagic[8] = {'T', 'I', 'R', 'V', 'O', 'S', 'U', 'M'};

// The numbers of every row as loaded: what the counts depend on. Length and
// time are met by any copy with the same number of rows.
uint64_t rowsChecksum(const TipRowTable& t)
{
    uint64_t h = quellkennung::kAnfang;
    for (int32_t i = 0; i < t.Rows(); ++i) {
        const Zahlen5& z = t.Numbers(i);
        h = quellkennung::Pruefsumme(std::string_view(reinterpret_cast<const char*>(z.data()), z.size()), h);
    }
    return h;
}

class Out {
public:
    void put(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
    template <class T> void num(T v) { put(&v, sizeof v); }
    void text(const std::string& s)
    {
        num(static_cast<uint32_t>(s.size()));
        put(s.data(), s.size());
    }
    std::string bytes_;
};

// The file read through one descriptor, a block at a time. The buffer is
// made once, no larger than the file, and never cleared: most results files
// are small, and clearing a megabyte for every block cost more than reading.
class In {
public:
    explicit In(int fd) : fd_(fd) {}
    ~In()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    In(const In&) = delete;
    In& operator=(const In&) = delete;
    bool get(void* p, size_t n)
    {
        char* to = static_cast<char*>(p);
        while (n > 0) {
            if (pos_ == len_ && !fill())
                return false;
            const size_t k = std::min(n, len_ - pos_);
            std::memcpy(to, buf_.get() + pos_, k);
            pos_ += k;
            to += k;
            n -= k;
        }
        return true;
    }
    template <class T> bool num(T& v) { return get(&v, sizeof v); }
    bool text(std::string& s)
    {
        uint32_t n = 0;
        if (!num(n) || n > 65536)
            return false;
        s.resize(n);
        return get(s.data(), n);
    }
    bool atEnd() { return pos_ == len_ && !fill(); }

private:
    bool fill()
    {
        pos_ = len_ = 0;
        if (fd_ < 0)
            return false;
        if (!buf_) {
            constexpr size_t kMin = 4096, kMax = size_t{1} << 20;
            struct stat st {};
            cap_ = ::fstat(fd_, &st) == 0 && st.st_size > 0
                       ? std::clamp(static_cast<size_t>(st.st_size), kMin, kMax)
                       : kMin;
            buf_.reset(new char[cap_]);
        }
        for (;;) {
            const ssize_t r = ::read(fd_, buf_.get(), cap_);
            if (r < 0 && errno == EINTR)
                continue;
            len_ = r > 0 ? static_cast<size_t>(r) : 0;
            return r > 0;
        }
    }
    int fd_;
    std::unique_ptr<char[]> buf_;
    size_t cap_ = 0, len_ = 0, pos_ = 0;
};

} // namespace

std::string ResultPath(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".win");
}

bool SaveResults(const TipRowTable& t, const std::string& path, std::string* error)
{
    return SaveResults(t, path, RunProgress{}, error) == Saved::Written;
}

Saved SaveResults(const TipRowTable& t, const std::string& path, const RunProgress& progress,
                  std::string* error)
{
    // a write-protected file stays, though a rename beside it would pass
    if (!platform::MayRewriteOrRefuse(path, error))
        return Saved::Failed;
    platform::WorkFile w(path);
    auto failed = [&] {
        if (error)
            *error = w.Error();
        return Saved::Failed;
    };
    // the work file goes with `w`: the earlier file is untouched
    const auto rows = static_cast<size_t>(t.Rows());
    const std::vector<int32_t>& order = t.Order();
    const auto total = static_cast<int64_t>(order.size() + rows);
    int64_t done = 0;
    auto goOn = [&] { return !progress || progress(done, total); };
    if (!goOn())
        return Saved::Stopped;
    Out head;
    head.put(kMagic, sizeof kMagic);
    head.num(kVersion);
    head.num(t.ListLength());
    head.num(t.ListTime());
    head.num(t.Rows());
    head.text(t.sourceKey);
    head.text(t.SortDescription());
    head.num(static_cast<uint8_t>(t.Order().empty() ? 0 : 1));
    if (!w.Write(head.bytes_.data(), head.bytes_.size()))
        return failed();
    // blocks of a few hundred kilobytes: a stop waits for one at most
    constexpr size_t kRowsPerBlock = 65536;
    for (size_t i = 0; i < order.size(); i += kRowsPerBlock) {
        if (!goOn())
            return Saved::Stopped;
        const size_t n = std::min(kRowsPerBlock, order.size() - i);
        if (!w.Write(order.data() + i, n * sizeof(int32_t)))
            return failed();
        done += static_cast<int64_t>(n);
    }
    std::vector<int32_t> r;
    for (size_t i = 0; i < rows; i += kRowsPerBlock) {
        if (!goOn())
            return Saved::Stopped;
        const size_t n = std::min(kRowsPerBlock, rows - i);
        r.resize(n * 3);
        for (size_t k = 0; k < n; ++k) {
            const auto row = static_cast<int32_t>(i + k);
            const auto c = t.HasResult(row) ? t.Result(row) : modTrefferzaehlung::Klassen{-1, 0, 0};
            r[k * 3] = c.e5;
            r[k * 3 + 1] = c.e4;
            r[k * 3 + 2] = c.e3;
        }
        if (!w.Write(r.data(), r.size() * sizeof(int32_t)))
            return failed();
        done += static_cast<int64_t>(n);
    }
    Out tail;
    tail.put(kSumMagic, sizeof kSumMagic);
    tail.num(rowsChecksum(t));
    if (!w.Write(tail.bytes_.data(), tail.bytes_.size()))
        return failed();
    if (!goOn())
        return Saved::Stopped;
    if (!w.Commit())
        return failed();
    return Saved::Written;
}

Restored LoadResults(TipRowTable& t, const std::string& path, std::string* error)
{
    SavedResults saved;
    const Restored r = ReadResults(t, path, saved, {}, error);
    if (r == Restored::Applied)
        ApplyResults(t, std::move(saved));
    return r;
}

Restored ReadResults(const TipRowTable& t, const std::string& path, SavedResults& out, const RunProgress& progress,
                     std::string* error)
{
    out = SavedResults();
    const int fd = platform::OpenToRead(path, lesegrenzen::kGemachteDatei);
    if (fd < 0 && errno == ENOENT)
        return Restored::Missing;
    In in(fd);
    auto bad = [&] {
        out = SavedResults();
        if (error)
            *error = "Die Ergebnisdatei " + path + " ist beschädigt.";
        return Restored::Unreadable;
    };
    char magic[8];
    uint32_t version = 0;
    int64_t length = 0, time = 0;
    int32_t rows = 0;
    if (!in.get(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.num(version) ||
        version != kVersion)
        return bad();
    if (!in.num(length) || !in.num(time) || !in.num(rows))
        return bad();
    // the time decides nothing: a restore keeps it, an edit may too
    if (length != t.ListLength() || rows != t.Rows())
        return Restored::Stale;
    uint8_t ordered = 0;
    if (!in.text(out.key) || !in.text(out.sort) || !in.num(ordered))
        return bad();
    const auto n = static_cast<size_t>(rows);
    const int64_t total = static_cast<int64_t>(ordered ? 2 * n : n);
    int64_t done = 0;
    // blocks as the save writes them: a stop waits for one at most
    constexpr size_t kRowsPerBlock = 65536;
    const auto stopped = [&] {
        out = SavedResults();
        return Restored::Stopped;
    };
    if (ordered) {
        out.order.resize(n);
        for (size_t i = 0; i < n; i += kRowsPerBlock) {
            if (progress && !progress(done, total))
                return stopped();
            const size_t k = std::min(kRowsPerBlock, n - i);
            if (!in.get(out.order.data() + i, k * sizeof(int32_t)))
                return bad();
            done += static_cast<int64_t>(k);
        }
    }
    out.results.resize(n);
    std::vector<int32_t> r;
    bool countsBad = false;
    for (size_t i = 0; i < n; i += kRowsPerBlock) {
        if (progress && !progress(done, total))
            return stopped();
        const size_t k = std::min(kRowsPerBlock, n - i);
        r.resize(k * 3);
        if (!in.get(r.data(), r.size() * sizeof(int32_t)))
            return bad();
        // counts are never negative, and their sum (the "Gewinne" column) fits
        for (size_t j = 0; j < k; ++j) {
            const int32_t* c = &r[j * 3];
            countsBad |= c[0] < -1 || (c[0] >= 0 && (c[1] < 0 || c[2] < 0 ||
                                                      int64_t{c[0]} + c[1] + c[2] > std::numeric_limits<int32_t>::max()));
            out.results[i + j] = c[0] >= 0 ? modTrefferzaehlung::Klassen{c[0], c[1], c[2]}
                                           : modTrefferzaehlung::Klassen{-1, 0, 0};
        }
        done += static_cast<int64_t>(k);
    }
    if (progress && !progress(done, total))
        return stopped();
    // an earlier file ends here: its rows cannot be told apart from others
    if (in.atEnd()) {
        out = SavedResults();
        return Restored::Stale;
    }
    char sumMagic[8];
    uint64_t sum = 0;
    if (!in.get(sumMagic, sizeof sumMagic) || std::memcmp(sumMagic, kSumMagic, sizeof sumMagic) != 0 ||
        !in.num(sum))
        return bad();
    if (sum != rowsChecksum(t)) {
        out = SavedResults();
        return Restored::Stale;
    }
    if (!TipRowTable::OrderValid(out.order, n) || countsBad)
        return bad();
    return Restored::Applied;
}

void ApplyResults(TipRowTable& t, SavedResults&& saved)
{
    // checked by the read: the order is a permutation of the rows
    t.SetOrder(std::move(saved.order), std::move(saved.sort));
    t.TakeResults(std::move(saved.results));
    t.sourceKey = std::move(saved.key);
}

} // namespace tiprowcompare
