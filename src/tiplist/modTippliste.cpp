#include "tiplist/modTippliste.h"
#include "platform/FileAt.h"

#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace modTippliste {

namespace fs = std::filesystem;

int TipsPerSlip(int tippsProSchein)
{
    return tippsProSchein < 1 ? 1 : tippsProSchein;
}

int64_t SlipOfRow(int64_t r, int tippsProSchein)
{
    int t = TipsPerSlip(tippsProSchein);
    return r < 1 ? 0 : (r + t - 1) / t;
}

int64_t SlipCount(int64_t rows, int tippsProSchein)
{
    return SlipOfRow(rows, tippsProSchein);
}

bool StartsSlip(int64_t r, int tippsProSchein)
{
    return (r - 1) % TipsPerSlip(tippsProSchein) == 0;
}

std::string TwoDigits(int v)
{
    return v >= 0 && v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

long NumericValue(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return -1;
    size_t b = s.find_last_not_of(' ');
    long v = 0;
    for (size_t i = a; i <= b; ++i) {
        if (s[i] < '0' || s[i] > '9' || v > 100000000)
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

namespace {
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        size_t end = text.find(sep, pos);
        parts.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return parts;
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
} // namespace

bool CheckTippZahlen(const std::string& text, char sep)
{
    auto parts = Split(text, sep);
    if (parts.size() != 5)
        return false;
    bool seen[51] = {};
    for (const auto& p : parts) {
        long v = NumericValue(p);
        if (v < 1 || v > 50 || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}

bool CheckEuroZahlen(const std::string& text, char sep, int anzStars)
{
    auto parts = Split(Trim(text), sep);
    if (parts.size() < 2)
        return false;
    for (const auto& p : parts) {
        long v = NumericValue(p);
        if (v < 1 || v > anzStars)
            return false;
    }
    return NumericValue(parts[0]) != NumericValue(parts[1]);
}

int32_t IdNrOfZahlen(const uint8_t z[5])
{
    uint8_t s[5];
    std::copy(z, z + 5, s);
    std::sort(s, s + 5);
    for (int i = 0; i < 5; ++i)
        if (s[i] < 1 || s[i] > 50 || (i && s[i] == s[i - 1]))
            return 0;
    return modGetID::IdNr5(s);
}

// --- slip numbers ---

namespace {
// The 1.25 MB bit table passes from one session of the thread to the next:
// a fresh one costs its page faults at every list opened.
thread_local std::vector<uint64_t> t_freieNummernTabelle;
} // namespace

ScheinNrVergabe::ScheinNrVergabe(int tippsProSchein) : tips_(modTippliste::TipsPerSlip(tippsProSchein))
{
    constexpr size_t kWorte = static_cast<size_t>(kMaxScheinNr / 64 + 1);
    used_.swap(t_freieNummernTabelle);
    if (used_.size() == kWorte)
        std::memset(used_.data(), 0, kWorte * sizeof(uint64_t));
    else
        used_.assign(kWorte, 0);
}

ScheinNrVergabe::~ScheinNrVergabe()
{
    if (t_freieNummernTabelle.empty())
        t_freieNummernTabelle.swap(used_);
}

void ScheinNrVergabe::MarkUsed(long v)
{
    if (v >= 1 && v <= kMaxScheinNr)
        used_[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
}

bool ScheinNrVergabe::IsUsed(long v) const
{
    return v >= 1 && v <= kMaxScheinNr && (used_[static_cast<size_t>(v) >> 6] >> (v & 63) & 1);
}

void ScheinNrVergabe::ClearUsed()
{
    std::fill(used_.begin(), used_.end(), 0);
}

std::mt19937& ScheinNrVergabe::Random()
{
    // seeded once; later draws continue the sequence
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

long ScheinNrVergabe::Draw()
{
    std::uniform_int_distribution<long> dist(1, kMaxScheinNr);
    long x;
    do
        x = dist(Random());
    while (IsUsed(x));
    MarkUsed(x);
    return x;
}

void ScheinNrVergabe::Format7(long value, char out[7])
{
    for (int i = 6; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
}

std::string ScheinNrVergabe::NewNumber()
{
    char buf[7];
    Format7(Draw(), buf);
    return std::string(buf, 7);
}

std::string ScheinNrVergabe::ForRow(int64_t r, const std::string& previousRowNumber)
{
    if ((r - 1) % tips_ == 0)
        return NewNumber();
    return previousRowNumber;
}

void ScheinNrVergabe::NumberRow(int64_t r, char scheinNr[7], const char previous[7])
{
    if ((r - 1) % tips_ == 0)
        Format7(Draw(), scheinNr);
    else if (scheinNr != previous)
        std::memcpy(scheinNr, previous, 7);
}

// --- the clean-up pass ---

namespace {

// A row the opening drops: a number outside 1..50, a Euro number above
// anzStars, or (with an IdNr to compute) a number twice.
bool Valid(const TippSatz& t, int anzStars)
{
    for (uint8_t z : t.Zahlen)
        if (z < 1 || z > 50)
            return false;
    for (uint8_t e : t.Eurozahlen)
        if (e > anzStars)
            return false;
    return true;
}

bool IdNrInRange(int32_t id)
{
    return id >= 1 && id <= kMaxIdNr;
}

// ScheinNrValue() >= 1 without building the number: some digit 1..9 in the
// digits after the leading blanks.
bool HasSlipNumber(const TippSatz& t)
{
    int i = 0;
    while (i < 7 && t.ScheinNr[i] == ' ')
        ++i;
    for (; i < 7 && t.ScheinNr[i] >= '0' && t.ScheinNr[i] <= '9'; ++i)
        if (t.ScheinNr[i] != '0')
            return true;
    return false;
}

// Seven digits that are not all "0": the form every number the program
// gives has. Tested on the eight bytes from the second Euro number on.
[[gnu::always_inline]] inline bool SevenDigitSlipNumber(const TippSatz& t)
{
    uint64_t v;
    std::memcpy(&v, &t.Eurozahlen[1], 8);
    constexpr uint64_t zeros = 0x3030303030303030ull, high = 0x8080808080808080ull, slip = ~uint64_t{0xFF};
    const uint64_t x = v ^ zeros;   // a digit becomes 0..9
    // a byte of 10 or more gets its high bit; a carry out of a bad byte can
    // only make the next byte look bad, never a bad one good
    const bool digits = (((x + 0x7676767676767676ull) | x) & high & slip) == 0;
    return digits && (x & slip) != 0;
}

// Every byte of the five numbers in 1..50, tested on one eight-byte load (the
// three bytes after them are masked off). Bytes are cut to seven bits before
// the additions, so no carry crosses into a neighbour.
[[gnu::always_inline]] inline bool NumbersInRange(const TippSatz& t)
{
    uint64_t v;
    std::memcpy(&v, t.Zahlen, 8);
    constexpr uint64_t high = 0x8080808080808080ull, five = 0x000000FFFFFFFFFFull;
    const uint64_t low = v & 0x7F7F7F7F7F7F7F7Full;
    const uint64_t above50 = v | (low + 0x4D4D4D4D4D4D4D4Dull);   // high bit: 51 or more
    const uint64_t nonzero = v | (low + 0x7F7F7F7F7F7F7F7Full);   // high bit: not 0
    return ((above50 | ~nonzero) & high & five) == 0;
}

// A row the opening keeps as it is; without branches for the common row.
[[gnu::always_inline]] inline bool RowClean(const TippSatz& t, int anzStars)
{
    const bool ok = NumbersInRange(t) & (t.Eurozahlen[0] <= anzStars) & (t.Eurozahlen[1] <= anzStars) &
                    (static_cast<uint32_t>(t.IdNr) - 1u < static_cast<uint32_t>(kMaxIdNr));
    if (!ok)
        return false;
    return SevenDigitSlipNumber(t) || HasSlipNumber(t);
}

// Whether a list was numbered for an earlier count of tips a slip and shows
// it under the current one. Under a count a list is consistent when every
// slip's rows carry one number. A list consistent under an earlier count
// shows its numbering under the current one by a slip with two numbers
// (fewer tips a slip then) or a slip that repeats the number of the slip
// before (more then). Repeats the user gave slips numbered for the current
// count leave a list inconsistent under the earlier counts, so they stay.
class SlipGrouping {
public:
    SlipGrouping(int tips, const std::vector<int>& earlier)
    {
        counts_.push_back({tips});
        for (int m : earlier)
            if (m >= 1 && m != tips)
                counts_.push_back({m});
    }
    void Add(const TippSatz* rows, int64_t n)
    {
        if (counts_.size() < 2)
            return;   // no earlier count to have numbered the list
        for (int64_t i = 0; i < n; ++i) {
            const uint64_t key = Key(rows[i]);
            const bool first = row_++ == 0;
            for (Count& c : counts_) {
                if (c.place == 0) {
                    c.repeat |= !first && key == c.slipKey;
                    c.slipKey = key;
                } else {
                    c.mixed |= key != c.slipKey;
                }
                // the row's place in its slip, counted without a division
                if (++c.place == c.tips)
                    c.place = 0;
            }
        }
    }
    bool Regrouped() const
    {
        const Count& now = counts_.front();
        if (!now.mixed && !now.repeat)
            return false;
        for (size_t k = 1; k < counts_.size(); ++k)
            if (!counts_[k].mixed)
                return true;
        return false;
    }

private:
    struct Count {
        int64_t tips;
        int64_t place = 0;
        uint64_t slipKey = 0;
        bool mixed = false;    // a slip whose rows carry two numbers
        bool repeat = false;   // a slip with the number of the slip before
    };
    static uint64_t Key(const TippSatz& t)
    {
        uint64_t v = 0;
        std::memcpy(&v, t.ScheinNr, sizeof t.ScheinNr);
        return v;
    }
    std::vector<Count> counts_;
    int64_t row_ = 0;
};

// Filter sums gathered row by row: one counter per passed-filter count and
// mark, indexed straight by the two bytes (no clamping per row), in four
// sets, so that a list whose rows all passed the same number of filters
// does not wait on one counter.
class SumCounter {
public:
    [[gnu::always_inline]] void Add(const TippSatz& t, int64_t i)
    {
        ++c_[static_cast<size_t>(i & 3)][Slot(t)];
    }
    // A block; without a row marked 1 only the passed-filter count is read.
    void AddBlock(const TippSatz* rows, int64_t n, bool mayBeMarked)
    {
        int64_t i = 0;
        if (mayBeMarked)
            for (; i + 4 <= n; i += 4) {
                ++c_[0][Slot(rows[i])];
                ++c_[1][Slot(rows[i + 1])];
                ++c_[2][Slot(rows[i + 2])];
                ++c_[3][Slot(rows[i + 3])];
            }
        else
            for (; i + 4 <= n; i += 4) {
                ++c_[0][rows[i].FilterTreffer];
                ++c_[1][rows[i + 1].FilterTreffer];
                ++c_[2][rows[i + 2].FilterTreffer];
                ++c_[3][rows[i + 3].FilterTreffer];
            }
        for (; i < n; ++i)
            ++c_[0][Slot(rows[i])];
    }
    // a row claims more than 30 passed filters
    bool Damaged() const
    {
        for (const auto& set : c_)
            for (unsigned k = 31; k < 256; ++k)
                if (set[k] | set[256 + k])
                    return true;
        return false;
    }
    FilterSums Sums() const
    {
        FilterSums out;
        for (size_t k = 0; k <= 30; ++k) {
            for (const auto& set : c_) {
                out.sums[k] += set[k] + set[256 + k];
                out.marked[k] = out.marked[k] || set[256 + k] != 0;
            }
            out.anyMarked = out.anyMarked || out.marked[k];
        }
        return out;
    }

private:
    static unsigned Slot(const TippSatz& t)
    {
        return t.FilterTreffer | static_cast<unsigned>(t.Markiert == 1) << 8;
    }
    int64_t c_[4][512] = {};
};

// A block of rows the opening keeps as they are, tested without a branch per
// row. Where this says no, RowClean decides row by row (a slip number with
// blanks, say). mayBeMarked: false when no row of the block is marked 1.
#if defined(__SSE2__)
// Two rows are three 16-byte words. Every byte position of the pair gets its
// smallest and largest value over the block, compared with the allowed range
// of its field once at the end; the IdNr and the all-"0" slip number need a
// look at each pair.
bool BlockClean(const TippSatz* rows, int64_t n, int anzStars, bool& mayBeMarked)
{
    static_assert(sizeof(TippSatz) == 24);
    const auto* p = reinterpret_cast<const unsigned char*>(rows);
    const int64_t pairs = n / 2;
    __m128i lo[3], hi[3];
    for (int k = 0; k < 3; ++k) {
        lo[k] = _mm_set1_epi8(static_cast<char>(0xFF));
        hi[k] = _mm_setzero_si128();
    }
    // IdNr of the first row in lane 0 of word 0, of the second in lane 2 of
    // word 1; the other lanes are set to 1, a good value
    const __m128i lane0 = _mm_set_epi32(0, 0, 0, -1), lane2 = _mm_set_epi32(0, -1, 0, 0);
    const __m128i ones13 = _mm_set_epi32(1, 0, 1, 0);
    const __m128i zero = _mm_setzero_si128(), idLimit = _mm_set1_epi32(kMaxIdNr + 1);
    const __m128i digit0 = _mm_set1_epi8('0');
    __m128i idGood = _mm_set1_epi32(-1);
    unsigned zeroSlip = 0;
    for (int64_t i = 0; i < pairs; ++i, p += 48) {
        const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
        lo[0] = _mm_min_epu8(lo[0], v0);
        lo[1] = _mm_min_epu8(lo[1], v1);
        lo[2] = _mm_min_epu8(lo[2], v2);
        hi[0] = _mm_max_epu8(hi[0], v0);
        hi[1] = _mm_max_epu8(hi[1], v1);
        hi[2] = _mm_max_epu8(hi[2], v2);
        const __m128i id = _mm_or_si128(_mm_or_si128(_mm_and_si128(v0, lane0), _mm_and_si128(v1, lane2)), ones13);
        idGood = _mm_and_si128(idGood, _mm_and_si128(_mm_cmpgt_epi32(id, zero), _mm_cmpgt_epi32(idLimit, id)));
        // slip number bytes: 17..23 of the first row, 41..47 of the second
        const unsigned zA = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v1, digit0))) & 0x00FEu;
        const unsigned zB = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v2, digit0))) & 0xFE00u;
        zeroSlip |= static_cast<unsigned>(zA == 0x00FEu) | static_cast<unsigned>(zB == 0xFE00u);
    }
    mayBeMarked = n % 2 != 0 && rows[n - 1].Markiert == 1;
    if (pairs > 0) {
        unsigned char marksLo[16], marksHi[16];   // byte 14 of each row: 14 and 38
        _mm_storeu_si128(reinterpret_cast<__m128i*>(marksLo), lo[0]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(marksHi), hi[0]);
        unsigned char marksLoB[16], marksHiB[16];
        _mm_storeu_si128(reinterpret_cast<__m128i*>(marksLoB), lo[2]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(marksHiB), hi[2]);
        mayBeMarked = mayBeMarked || (marksLo[14] <= 1 && marksHi[14] >= 1) ||
                      (marksLoB[38 - 32] <= 1 && marksHiB[38 - 32] >= 1);
        // the allowed range of each byte of a row, twice
        unsigned char min[48], max[48];
        for (int r = 0; r < 48; r += 24)
            for (int b = 0; b < 24; ++b) {
                const bool number = b >= 4 && b <= 8, euro = b == 15 || b == 16, slip = b >= 17;
                min[r + b] = number ? 1 : slip ? '0' : 0;
                max[r + b] = number ? 50 : euro ? static_cast<unsigned char>(std::clamp(anzStars, 0, 255))
                                                : slip ? '9' : 255;
            }
        for (int k = 0; k < 3; ++k) {
            const __m128i allowedLo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(min + 16 * k));
            const __m128i allowedHi = _mm_loadu_si128(reinterpret_cast<const __m128i*>(max + 16 * k));
            const __m128i okLo = _mm_cmpeq_epi8(_mm_max_epu8(lo[k], allowedLo), lo[k]);
            const __m128i okHi = _mm_cmpeq_epi8(_mm_min_epu8(hi[k], allowedHi), hi[k]);
            if (_mm_movemask_epi8(_mm_and_si128(okLo, okHi)) != 0xFFFF)
                return false;
        }
        if (_mm_movemask_epi8(idGood) != 0xFFFF || zeroSlip || anzStars < 0)
            return false;
    }
    return n % 2 == 0 || RowClean(rows[n - 1], anzStars);
}
#else
bool BlockClean(const TippSatz* rows, int64_t n, int anzStars, bool& mayBeMarked)
{
    mayBeMarked = true;
    for (int64_t i = 0; i < n; ++i)
        if (!RowClean(rows[i], anzStars))
            return false;
    return true;
}
#endif

std::string DamagedSums(const std::string& path)
{
    return "Eine Tippreihe von " + path + " hat mehr als 30 bestandene Filter.";
}

} // namespace

bool ScheinNrVergabe::Fill(const std::string& listPath, std::string* error)
{
    return TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t i = 0; i < n; ++i)
                MarkUsed(rows[i].ScheinNrValue());
            return true;
        },
        error);
}

CleanResult CleanTippliste(const std::string& path, int tippsProSchein, int anzStars, bool countSums,
                           const std::vector<int>& earlierTips)
{
    CleanResult res;
    const int tips = TipsPerSlip(tippsProSchein);
    const TipListSides::Sides sides = TipListSides::Of(path);
    if (!sides.ok()) {
        res.error = sides.error;
        return res;
    }
    // a work file left by an earlier pass that failed
    std::error_code ec;
    MadeFiles::RemoveOwn(sides.tmp);
    // one read: does anything need to change at all?
    bool change = false;
    SumCounter counter;
    SlipGrouping grouping(tips, earlierTips);
    int64_t size = -1;
    {
        if (const platform::FileAt at = platform::WhatLiesAt(path); at.error == 0)
            size = static_cast<int64_t>(at.size);
    }
    if (!TipListStream::ReadBlocks(
            path,
            [&](const TippSatz* rows, int64_t n, int64_t) {
                res.rows += n;
                grouping.Add(rows, n);
                bool mayBeMarked = true;
                bool clean = BlockClean(rows, n, anzStars, mayBeMarked);
                if (countSums)
                    counter.AddBlock(rows, n, mayBeMarked);
                if (!clean) {
                    clean = true;
                    for (int64_t i = 0; clean && i < n; ++i)
                        clean = RowClean(rows[i], anzStars);
                }
                change = !clean;
                return clean;   // a rewrite reads the list anyway
            },
            &res.error)) {
        res.rows = 0;
        return res;
    }
    // a partial last record is no row; the rewrite leaves it out
    if (size % static_cast<int64_t>(sizeof(TippSatz)) != 0)
        change = true;
    // numbered for an earlier count of tips a slip: each slip gets one
    // number of its own
    if (grouping.Regrouped())
        change = true;
    auto sums = [&] {
        res.sumsOk = countSums && !counter.Damaged();
        if (countSums)
            res.sums = counter.Sums();
        res.sums.damaged = countSums && counter.Damaged();
        if (countSums && counter.Damaged())
            res.sumsError = DamagedSums(path);
    };
    if (!change) {
        res.kept = res.rows;
        res.ok = true;
        sums();
        return res;
    }
    counter = SumCounter();

    // the numbers the list carries, so that no new number repeats one, and
    // the count of tips a slip they were given for (the first read may have
    // stopped early)
    ScheinNrVergabe vergabe(tips);
    SlipGrouping slips(tips, earlierTips);
    if (!TipListStream::ReadBlocks(
            path,
            [&](const TippSatz* rows, int64_t n, int64_t) {
                for (int64_t i = 0; i < n; ++i)
                    vergabe.MarkUsed(rows[i].ScheinNrValue());
                slips.Add(rows, n);
                return true;
            },
            &res.error)) {
        res.rows = 0;
        return res;
    }
    const bool regrouped = slips.Regrouped();
    // slip numbers given so far, for the repeats of a regrouped list
    std::vector<uint64_t> given(regrouped ? static_cast<size_t>(kMaxScheinNr / 64 + 1) : 0);
    auto givenBefore = [&](long v) {
        const uint64_t bit = uint64_t{1} << (v % 64);
        uint64_t& word = given[static_cast<size_t>(v / 64)];
        const bool before = (word & bit) != 0;
        word |= bit;
        return before;
    };
    res.rows = TipListStream::CountRows(path).rows;
    char slip[7] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int64_t kept = 0;
    // another name where anything not the program's lies at the side name
    const std::string tmp = TipListSides::WorkSide(sides.tmp, path, &res.error);
    if (tmp.empty())
        return res;
    const int64_t written = TipListStream::CopyRows(
        path, tmp,
        [&](TippSatz& t, int64_t) {
            if (!Valid(t, anzStars))
                return false;
            if (!IdNrInRange(t.IdNr)) {
                const int32_t id = IdNrOfZahlen(t.Zahlen);
                if (id == 0)
                    return false;   // a number twice is no tip
                t.IdNr = id;
            }
            ++kept;
            // slips are counted in the cleaned list, so dropped rows leave no
            // slip split between two numbers; a slip of a regrouped list that
            // would repeat an earlier slip's number gets a new one
            if (StartsSlip(kept, tips)) {
                const long v = t.ScheinNrValue();
                if (v < 1 || v > kMaxScheinNr || (regrouped && givenBefore(v))) {
                    ScheinNrVergabe::Format7(vergabe.Draw(), t.ScheinNr);
                    ++res.numbered;
                }
                std::memcpy(slip, t.ScheinNr, 7);
            } else if (std::memcmp(t.ScheinNr, slip, 7) != 0) {
                std::memcpy(t.ScheinNr, slip, 7);
                ++res.numbered;
            }
            if (countSums)
                counter.Add(t, kept);
            return true;
        },
        false, &res.error);
    if (written < 0) {
        res.numbered = 0;
        return res;
    }
    if (written == 0) {
        // no row worth keeping: the file is the user's to look at, as it is
        platform::DiscardMadeFile(tmp);
        res.numbered = 0;
        res.ok = true;
        sums();
        return res;
    }
    if (!TipListStream::ReplaceByRename(tmp, path, &res.error)) {
        platform::DiscardMadeFile(tmp);
        res.numbered = 0;
        return res;
    }
    res.kept = written;
    res.rewritten = true;
    res.ok = true;
    sums();
    return res;
}

bool CountFilterSums(const std::string& path, FilterSums& out, std::string* error)
{
    SumCounter counter;
    const bool read = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* rows, int64_t n, int64_t) {
            counter.AddBlock(rows, n, true);
            return !counter.Damaged();
        },
        error);
    out = counter.Sums();
    out.damaged = read && counter.Damaged();
    if (out.damaged && error)
        *error = DamagedSums(path);
    return read && !counter.Damaged();
}

} // namespace modTippliste
