/*
 * Recognises tip lists stored in the shorter old row layout and rewrites them in the current one.
 * Detection reads the same bytes both ways, counts plausible tip rows in each reading and compares
 * the two shares; opening a list puts a cheap test of the file times before this, while a repair
 * goes by the rows alone. The conversion itself never checks the layout, so the decision must come
 * first. It copies block by block into a work file, which replaces the list only at the commit, so
 * a failure before that leaves the old rows in place.
 */
#include "tiplist/ModConvertTipp.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "core/TipListStream.h"
#include "core/modFileInfo.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ModConvertTipp {

namespace {

constexpr int64_t kOld = static_cast<int64_t>(sizeof(TippSatzAlt));
constexpr int64_t kNew = static_cast<int64_t>(sizeof(TippSatz));
// validRow tests both layouts at the same byte offsets, so a shift of the Euro numbers in one of
// them has to stop the build.
static_assert(offsetof(TippSatz, Eurozahlen) == offsetof(TippSatzAlt, Eurozahlen));

// Owns one read descriptor for a scope, so every early return closes it. A failed open leaves it
// negative, which callers test before use.
class Fd {
public:
    explicit Fd(const std::string& path) : fd_(platform::OpenToRead(path, lesegrenzen::kTippliste)) {}
    ~Fd()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads errno at the moment of the call, so it must directly follow the failed call, before
// anything else can overwrite it.
std::string errnoText(const std::string& path)
{
    return FileErrorBox::Text(path, errno);
}

// Five different numbers 1..50 at byte 4, Euro numbers 0..12 at byte 15:
// the same places in both row layouts.
bool validRow(const unsigned char* r)
{
    uint64_t seen = 0;
    for (int k = 4; k < 9; ++k) {
        const unsigned z = r[k];
        // The range test has to stand before the shift: a byte can be up to 255, and shifting a
        // 64-bit value that far is undefined. A second 7 finds bit 7 already set and the row is
        // refused.
        if (z < 1 || z > 50 || (seen >> z & 1u))
            return false;
        seen |= uint64_t{1} << z;
    }
    return r[15] <= 12 && r[16] <= 12;
}

void panel4(const std::string& text)
{
    StatusHook::ShowPanelText(4, text);
}

} // namespace

std::time_t OldFormatThreshold()
{
    std::tm tm{};
    tm.tm_year = 2015 - 1900;
    // Months count from 0, so 10 is November.
    tm.tm_mon = 10;
    tm.tm_mday = 10;
    // A negative value lets mktime work out itself whether summer time applied on that day.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

bool RowShares::OldLayout() const
{
    // With no valid old row there is nothing to convert. A file of 17 to 23 bytes has one old row
    // and no new one, so a single valid row decides it.
    if (rows17 < 1 || valid17 < 1)
        return false;
    // Compares by cross-multiplying, in 128 bits so the products cannot overflow. 408 bytes are 24
    // old or 17 new rows: with 24 and 1 valid, 24 * 17 = 408 beats 1 * 24 = 24. Equal shares count
    // as not old.
    if (rows24 < 1)
        return true;
    // valid17 / rows17 > valid24 / rows24 without rounding
    return static_cast<__int128>(valid17) * rows24 > static_cast<__int128>(valid24) * rows17;
}

bool CountValidRows(const std::string& path, RowShares& out, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    Fd f(path);
    if (f.get() < 0)
        return fail(errnoText(path));
    struct stat st;
    if (::fstat(f.get(), &st) != 0)
        return fail(errnoText(path));
    const int64_t size = static_cast<int64_t>(st.st_size);
    RowShares s;
    s.rows17 = size / kOld;
    s.rows24 = size / kNew;
    // blocks of a multiple of both row lengths keep both readings aligned
    constexpr int64_t kBlock = kOld * kNew * 4096;
    // no more room than the file needs: a short list costs a short buffer
    std::vector<unsigned char> buf(static_cast<size_t>(std::min(kBlock, size)));
    for (int64_t at = 0; at < size; at += kBlock) {
        const int64_t n = std::min(kBlock, size - at);
        if (!TipListStream::ReadExactly(f.get(), reinterpret_cast<char*>(buf.data()), static_cast<size_t>(n), static_cast<off_t>(at)))
            return fail(errnoText(path));
        // An incomplete row at the end of the file is skipped, matching the rounded-down row
        // counts: 50 bytes give two rows in either reading.
        for (int64_t p = 0; p + kOld <= n; p += kOld)
            s.valid17 += validRow(buf.data() + p);
        for (int64_t p = 0; p + kNew <= n; p += kNew)
            s.valid24 += validRow(buf.data() + p);
    }
    // Assigned only after the last block, so a failed read leaves the caller's counts untouched.
    out = s;
    return true;
}

bool IsOldTipList(const std::string& path)
{
    std::time_t created = 0, accessed = 0, written = 0;
    if (!modFileInfo::GetFileTimes(path, created, accessed, written))
        return false;
    const std::time_t threshold = OldFormatThreshold();
    // One time before the threshold is enough to go on; only when all three are later is the
    // reading of the whole file spared.
    if (created >= threshold && written >= threshold && accessed >= threshold)
        return false;
    // times alone say little (a list restored from an archive keeps old
    // ones): the rows must read better as old rows
    RowShares shares;
    return CountValidRows(path, shares) && shares.OldLayout();
}

std::string WorkPath(const std::string& path)
{
    // a name of the program's own: a user's "<list>.new" of earlier versions stays
    return platform::WorkFile::PathFor(path);
}

// Takes the 17-byte layout for granted: a list already in 24-byte rows would be cut at the wrong
// places. `failure` must point to a string, unlike the optional `error` of CountValidRows.
bool ConvertTipList(const std::string& path, std::string* failure)
{
    if (path.empty())
        return true;
    StatusHook::Hourglass busy;
    panel4("konvertiere Tipp. Bitte warten...");

    auto fail = [&](const std::string& why) {
        *failure = why;
        return false;
    };
    // A lambda, so that every way out, early returns included, still reaches the clearing of the
    // panel below.
    auto convert = [&]() -> bool {
        Fd in(path);
        if (in.get() < 0)
            return fail(errnoText(path));
        struct stat st;
        if (::fstat(in.get(), &st) != 0)
            return fail(errnoText(path));
        const int64_t n = static_cast<int64_t>(st.st_size) / kOld;
        // Leaves before the work file is made, so a list without one whole row is not replaced by
        // an empty one.
        if (n < 1)
            return true;
        // Gives at most 19 progress messages, and the + 1 keeps the step from being 0 for short
        // lists: 1000 rows give a step of 51, the last message at row 969.
        const int64_t step = n / 20 + 1;
        const std::string total = ModTools::FormatAnzahl(n);
        platform::WorkFile out(path);
        if (!out.Ok())
            return fail(out.Error());
        constexpr int64_t kBlockRows = 65536;
        std::vector<TippSatzAlt> oldRows(static_cast<size_t>(kBlockRows));
        std::vector<TippSatz> newRows(static_cast<size_t>(kBlockRows));
        for (int64_t first = 0; first < n; first += kBlockRows) {
            const int64_t count = std::min(kBlockRows, n - first);
            if (!TipListStream::ReadExactly(in.get(), reinterpret_cast<char*>(oldRows.data()), static_cast<size_t>(count * kOld),
                             static_cast<off_t>(first * kOld)))
                return fail(errnoText(path));
            for (int64_t k = 0; k < count; ++k) {
                const TippSatzAlt& a = oldRows[static_cast<size_t>(k)];
                TippSatz& t = newRows[static_cast<size_t>(k)];
                t.IdNr = a.IdNr;
                std::memcpy(t.Zahlen, a.Zahlen, sizeof t.Zahlen);
                t.FilterFlags = a.FilterFlags;
                t.FilterTreffer = a.FilterTreffer;
                t.Markiert = a.Markiert;
                t.Eurozahlen[0] = a.Eurozahlen[0];
                t.Eurozahlen[1] = a.Eurozahlen[1];
                t.SetScheinNr("0000000");
                // Counted from 1 over the whole list, not within the block, so the progress runs
                // on across blocks.
                const int64_t row = first + k + 1;
                if (row % step == 0) {
                    panel4(ModTools::FormatAnzahl(row) + " von " + total + " konvertiert");
                    DoEvents();
                }
            }
            if (!out.Write(newRows.data(), static_cast<size_t>(count * kNew)))
                return fail(out.Error());
        }
        if (!out.Commit())
            return fail(out.Error());
        // Stamped after the commit, since only then does the path name the new file. Current times
        // let IsOldTipList dismiss the list without reading its rows; a failed stamp does not fail
        // the conversion.
        const std::time_t now = std::time(nullptr);
        modFileInfo::SetFileTimes(path, now, now, now);
        return true;
    };
    // a failure takes the work file with it
    const bool ok = convert();
    panel4("");
    return ok;
}

// Counts first because ConvertTipList would rewrite any list it is given. `failure` is filled only
// for Failed; a list too short for one row comes back as NotOld.
Repair RepairTipList(const std::string& path, std::string* failure)
{
    RowShares shares;
    if (!CountValidRows(path, shares, failure))
        return Repair::Failed;
    if (!shares.OldLayout())
        return Repair::NotOld;
    return ConvertTipList(path, failure) ? Repair::Converted : Repair::Failed;
}

} // namespace ModConvertTipp
