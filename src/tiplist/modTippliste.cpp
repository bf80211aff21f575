#include "tiplist/modTippliste.h"

#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "core/modGetID.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sys/stat.h>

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

ScheinNrVergabe::ScheinNrVergabe(int tippsProSchein)
    : tips_(modTippliste::TipsPerSlip(tippsProSchein)), used_(static_cast<size_t>(kMaxScheinNr / 64 + 1), 0)
{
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
bool SevenDigitSlipNumber(const TippSatz& t)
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

// A row the opening keeps as it is; without branches for the common row.
bool RowClean(const TippSatz& t, int anzStars)
{
    unsigned bad = 0;
    for (uint8_t z : t.Zahlen)
        bad |= static_cast<unsigned>(static_cast<uint8_t>(z - 1) > 49);
    bad |= static_cast<unsigned>(t.Eurozahlen[0] > anzStars) | static_cast<unsigned>(t.Eurozahlen[1] > anzStars);
    bad |= static_cast<unsigned>(static_cast<uint32_t>(t.IdNr) - 1u >= static_cast<uint32_t>(kMaxIdNr));
    if (bad)
        return false;
    return SevenDigitSlipNumber(t) || HasSlipNumber(t);
}

// Filter sums gathered row by row: four sets of counters, so that a list
// whose rows all passed the same number of filters does not wait on one.
class SumCounter {
public:
    void Add(const TippSatz& t, int64_t i)
    {
        const unsigned k = t.FilterTreffer;
        damaged_ |= k > 30;
        const unsigned slot = k > 30 ? 31 : k;
        ++c_[static_cast<size_t>(i & 3)][slot];
        marked_ |= static_cast<uint32_t>(t.Markiert == 1) << slot;
    }
    bool Damaged() const { return damaged_; }
    FilterSums Sums() const
    {
        FilterSums out;
        for (size_t k = 0; k <= 30; ++k) {
            out.sums[k] = c_[0][k] + c_[1][k] + c_[2][k] + c_[3][k];
            out.marked[k] = (marked_ >> k) & 1u;
        }
        out.anyMarked = (marked_ & 0x7FFFFFFFu) != 0;
        return out;
    }

private:
    int64_t c_[4][32] = {};
    uint32_t marked_ = 0;
    bool damaged_ = false;
};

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

CleanResult CleanTippliste(const std::string& path, int tippsProSchein, int anzStars, bool countSums)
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
    fs::remove(sides.tmp, ec);
    // one read: does anything need to change at all?
    bool change = false;
    SumCounter counter;
    int64_t size = -1;
    {
        struct stat st;
        if (::stat(path.c_str(), &st) == 0)
            size = static_cast<int64_t>(st.st_size);
    }
    if (!TipListStream::ReadBlocks(
            path,
            [&](const TippSatz* rows, int64_t n, int64_t) {
                res.rows += n;
                bool clean = true;
                if (countSums)
                    for (int64_t i = 0; i < n; ++i) {
                        clean &= RowClean(rows[i], anzStars);
                        counter.Add(rows[i], i);
                    }
                else
                    for (int64_t i = 0; i < n; ++i)
                        clean &= RowClean(rows[i], anzStars);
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
    auto sums = [&] {
        res.sumsOk = countSums && !counter.Damaged();
        if (countSums)
            res.sums = counter.Sums();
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

    // the numbers the list carries, so that no new number repeats one
    ScheinNrVergabe vergabe(tips);
    if (!vergabe.Fill(path, &res.error)) {
        res.rows = 0;
        return res;
    }
    res.rows = TipListStream::RowCount(path);
    char prev[7] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int64_t kept = 0;
    const int64_t written = TipListStream::CopyRows(
        path, sides.tmp,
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
            // slip split between two numbers
            if (t.ScheinNrValue() < 1) {
                if (StartsSlip(kept, tips))
                    ScheinNrVergabe::Format7(vergabe.Draw(), t.ScheinNr);
                else
                    std::memcpy(t.ScheinNr, prev, 7);
                ++res.numbered;
            }
            std::memcpy(prev, t.ScheinNr, 7);
            if (countSums)
                counter.Add(t, kept);
            return true;
        },
        false, &res.error);
    if (written < 0) {
        res.numbered = 0;
        return res;
    }
    if (!TipListStream::ReplaceByRename(sides.tmp, path, &res.error)) {
        fs::remove(sides.tmp, ec);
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
            for (int64_t i = 0; i < n; ++i)
                counter.Add(rows[i], i);
            return !counter.Damaged();
        },
        error);
    out = counter.Sums();
    if (read && counter.Damaged() && error)
        *error = DamagedSums(path);
    return read && !counter.Damaged();
}

} // namespace modTippliste
