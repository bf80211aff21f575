/*
 * Turns a list of rows of five numbers into a table telling how many rows reach how many hits for
 * each way three to five drawn numbers can fall. ReadSystem loads and checks the rows; Compute
 * sorts out their numbers with Classify, walks the drawn subsets block by block and lets
 * GroupPatterns merge the distinct outcomes. ReportText then prints the tables, with Percentages
 * supplying the shares of a block, and ResultFileText frames the text for storing. Compute must
 * get rows that passed the readers' check, since their numbers index fixed arrays of 51 places.
 * Failures while reading travel back in ReadOutcome, and a stopped computation returns the blocks
 * finished so far.
 */
#include "systems/modGarantieBerechnung.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/SaveOnName.h"

#include "core/ModTools_progress.h"
#include "core/Records.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <numeric>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace modGarantieBerechnung {

const char* const kKlasse[14] = {"2+0", "2+1", "1+2", "3+0", "3+1", "2+2", "3+2",
                                 "4+0", "4+1", "4+2", "5+0", "5+1", "5+2", ""};

namespace {

// Header and group lines share these widths. They sum to 76; with 14 characters of label, 12 of
// cases and 9 of percent that makes the 111 of kLineWidth, so a change here needs one there too.
constexpr int kWidth[13] = {0, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 3};   // by class index 1..12
constexpr int kLineWidth = 111;

size_t chars(const std::string& s) { return vb::CharCount(s); }

std::string blanks(size_t n) { return std::string(n, ' '); }

// right-aligned in w characters; cut to its last w characters when longer
std::string right(const std::string& s, size_t w)
{
    // Padding counts characters, not bytes, so a text with umlauts still lines up.
    const size_t n = chars(s);
    if (n <= w)
        return blanks(w - n) + s;
    return s.substr(s.size() - w);   // only ASCII is ever cut
}

// right-aligned; a value too wide for its cell fills it with "#" rather
// than showing its last digits
std::string cell(const std::string& s, size_t w) { return s.size() > w ? std::string(w, '#') : right(s, w); }

// A value that is not negative gets a blank in the place of the sign: 7 becomes " 7".
std::string signedText(int64_t v) { return v < 0 ? std::to_string(v) : " " + std::to_string(v); }

std::string rowLabel(int s) { return s == 0 ? std::string() : kKlasse[2 * s - 1]; }

// Multiplies and divides in turn; after step i, r is C(n-k+i, i), so each division is exact.
// C(5,2) runs 4/1 = 4, then 4*5/2 = 10. A k outside 0..n gives 0, which the ranking in Compute
// relies on for low positions.
uint64_t C(int n, int k)
{
    if (k < 0 || n < k)
        return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

// The one test both readers apply to a row: range first, then each number against those before it.
// The order of the numbers does not matter.
bool validRow(const uint8_t* z)
{
    for (int i = 0; i < 5; ++i) {
        if (z[i] < 1 || z[i] > 50)
            return false;
        for (int j = 0; j < i; ++j)
            if (z[j] == z[i])
                return false;
    }
    return true;
}

// Works on UTF-8 bytes: ASCII letters move by 32, and other bytes are copied unless they follow
// the lead byte handled below.
std::string upper(const std::string& s)
{
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Lead byte of the letters U+00C0 to U+00FF. The small ones lie 0x20 above their capitals,
        // so ä (C3 A4) becomes Ä (C3 84). The division sign (B7) is no letter, and ß and ÿ have no
        // capital in this range; they stay as they are.
        if (c == 0xC3 && i + 1 < s.size()) {
            const unsigned char d = static_cast<unsigned char>(s[i + 1]);
            out += static_cast<char>(c);
            // ä ö ü and the other small letters of Latin-1
            out += static_cast<char>(d >= 0xA0 && d <= 0xBE && d != 0xB7 ? d - 0x20 : d);
            ++i;
        } else {
            out += static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c);
        }
    }
    return out;
}

// Distinct count vectors in the order of their first appearance.
class PatternTable {
public:
    using Key = std::array<uint32_t, 6>;   // rows with 0..5 hits
    // Must run before the first add: the probing needs a slot array that is not empty and whose
    // size is a power of two.
    void clear()
    {
        keys_.clear();
        cases_.clear();
        slots_.assign(1024, 0);
    }
    // Counts one more case of k, entering k at the end of keys_ when it is new. At least half of
    // the slots stay free, so the probing below always meets an empty one and ends.
    void add(const Key& k)
    {
        if ((keys_.size() + 1) * 2 > slots_.size())
            grow();
        // The size is a power of two, so the mask replaces a modulo and also wraps the probe from
        // the last slot to the first.
        size_t mask = slots_.size() - 1;
        for (size_t i = hash(k) & mask;; i = (i + 1) & mask) {
            // A slot holds the index into keys_ plus one, which leaves 0 free to mean empty.
            const uint32_t v = slots_[i];
            if (v == 0) {
                keys_.push_back(k);
                cases_.push_back(1);
                slots_[i] = static_cast<uint32_t>(keys_.size());
                return;
            }
            // The full key decides, not the hash; two keys with the same hash simply take
            // neighbouring slots.
            if (keys_[v - 1] == k) {
                ++cases_[v - 1];
                return;
            }
        }
    }
    size_t size() const { return keys_.size(); }
    const Key& key(size_t i) const { return keys_[i]; }
    uint64_t cases(size_t i) const { return cases_[i]; }

private:
    static size_t hash(const Key& k)
    {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (uint32_t v : k)
            h = (h ^ v) * 0xBF58476D1CE4E5B9ull, h ^= h >> 29;
        return static_cast<size_t>(h);
    }
    // Only the slots are built anew. keys_ and cases_ keep their places, so the order of first
    // appearance survives.
    void grow()
    {
        std::vector<uint32_t> s(slots_.size() * 2, 0);
        const size_t mask = s.size() - 1;
        for (size_t p = 0; p < keys_.size(); ++p) {
            size_t i = hash(keys_[p]) & mask;
            while (s[i])
                i = (i + 1) & mask;
            s[i] = static_cast<uint32_t>(p + 1);
        }
        slots_.swap(s);
    }
    std::vector<Key> keys_;
    std::vector<uint64_t> cases_;
    std::vector<uint32_t> slots_;
};

} // namespace

// --- reading ---

std::string NormaliseLine(const std::string& line)
{
    std::vector<int> z;
    std::string field;
    // Closes the current field. An empty one is passed over, so "1, 2" and "1,,2" both read as two
    // numbers.
    auto take = [&]() {
        if (field.empty())
            return true;
        // At most three digits, all of them decimal, keep std::stoi from throwing or overflowing.
        if (field.size() > 3 || !std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        z.push_back(std::stoi(field));
        field.clear();
        return true;
    };
    for (char c : line) {
        if (c == ' ' || c == ',' || c == '\t' || c == '\r') {
            if (!take())
                return {};
        } else {
            field += c;
        }
    }
    if (!take() || z.size() != 5)
        return {};
    // Clamped before the cast to a byte: 257 would otherwise wrap to 1 and pass as a valid number,
    // while 255 fails the range check.
    uint8_t r[5];
    for (int i = 0; i < 5; ++i)
        r[i] = static_cast<uint8_t>(std::min(z[i], 255));
    if (!validRow(r))
        return {};
    std::string out;
    for (int i = 0; i < 5; ++i) {
        if (i)
            out += ',';
        // Each number takes exactly two characters; ReadSystemText cuts the line at fixed places
        // and depends on it.
        out += z[i] < 10 ? " " + std::to_string(z[i]) : std::to_string(z[i]);
    }
    return out;
}

bool IsSystemText(const std::string& path)
{
    return platform::HasExtension(path, ".txt");
}

namespace {

std::optional<std::string> readBytes(const std::string& path, ReadOutcome& r)
{
    std::string why;
    auto bytes = platform::ReadBounded(path, lesegrenzen::kSystemText, &r.err, &why);
    if (!bytes)
        r.error = FileErrorBox::Unreadable("Die Datei", path, r.err, lesegrenzen::kSystemText, why);
    return bytes;
}

} // namespace

// All lines are checked before anything is written, so a file with a bad row keeps its contents.
ReadOutcome ReadSystemText(const std::string& path)
{
    ReadOutcome r;
    const auto bytes = readBytes(path, r);
    if (!bytes)
        return r;
    const auto lines = platform::SplitLines(*bytes);
    std::vector<std::string> normal;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find_first_not_of(" \t") == std::string::npos)
            continue;
        std::string n = NormaliseLine(lines[i]);
        if (n.empty()) {
            // Counted from 1 and including blank lines, so it is the line the user sees in an
            // editor. Rows read before it stay in r.rows with ok false; callers must look at ok
            // first.
            r.badLine = static_cast<int>(i + 1);
            return r;
        }
        Row row{};
        // A number and its comma take three characters, so number k starts at 3*k: in " 1, 2,
        // 3,10,12" the fourth is at place 9. std::stoi skips the leading blank.
        for (int k = 0; k < 5; ++k)
            row[static_cast<size_t>(k)] = static_cast<uint8_t>(std::stoi(n.substr(static_cast<size_t>(k) * 3, 2)));
        r.rows.push_back(row);
        normal.push_back(std::move(n));
    }
    if (r.rows.empty()) {
        r.error = "Die Datei enthält keine Reihen.";
        return r;
    }
    const std::string text = platform::JoinCrLf(normal);
    // Compared with the raw bytes, so a file already in normal form is not written again. Blank
    // lines are not in `normal` and disappear when the text is stored.
    if (text != *bytes) {
        const SaveOnName::Target t = SaveOnName::Decide(SaveOnName::Resolved(path), SaveOnName::Kind{".txt"});
        if (!t.refused.empty()) {
            r.kept = SaveOnName::Refusal(t);
        } else if (!platform::WriteFileAtomic(t.path, text, &r.error, &r.err)) {
            // A failed write makes the whole read fail, unlike a refused target, which only fills
            // `kept` and still returns the rows.
            r.rows.clear();
            return r;
        }
    }
    r.ok = true;
    return r;
}

ReadOutcome ReadRowFile(const std::string& path, const RunProgress& progress)
{
    ReadOutcome r;
    // Common exit for system errors. It drops the rows read so far and puts EIO in place of 0, so
    // err is set on every such failure.
    auto unreadable = [&r, &path](int err) {
        r.err = err != 0 ? err : EIO;
        r.error = FileErrorBox::Unreadable("Die Datei", path, r.err, lesegrenzen::kTippliste);
        r.rows.clear();
        return r;
    };
    // measured on the opened file: what took the name since is not it
    struct stat st;
    const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        // Taken before the close, which may itself change errno.
        const int err = errno;
        if (fd >= 0)
            ::close(fd);
        return unreadable(err);
    }
    ::close(fd);
    const int64_t n = static_cast<int64_t>(st.st_size) / static_cast<int64_t>(sizeof(TippSatz));
    // A remainder means the last record is incomplete, and that record is the one reported: 50
    // bytes of 24-byte records give n = 2 and badLine 3.
    if (st.st_size % static_cast<off_t>(sizeof(TippSatz)) != 0) {
        r.badLine = static_cast<int>(n + 1);
        return r;
    }
    if (n == 0) {
        r.error = "Die Datei enthält keine Reihen.";
        return r;
    }
    r.rows.reserve(static_cast<size_t>(n));
    // Cleared so that a failed read does not report an error left over from an earlier call.
    errno = 0;
    const bool read = TipListStream::ReadBlocks(path, [&](const TippSatz* rows, int64_t count, int64_t first) {
        for (int64_t i = 0; i < count; ++i) {
            if (!validRow(rows[i].Zahlen)) {
                r.badLine = static_cast<int>(first + i);
                return false;
            }
            Row row;
            std::copy(rows[i].Zahlen, rows[i].Zahlen + 5, row.begin());
            r.rows.push_back(row);
            const int64_t done = first + i;
            if (progress && done % kStepRows == 0 && !progress(done, n)) {
                r.stopped = true;
                return false;
            }
        }
        return true;
    });
    if (!read)
        return unreadable(errno);
    // A bad record or a stop leaves no partial system behind.
    if (r.badLine > 0 || r.stopped) {
        r.rows.clear();
        return r;
    }
    r.ok = true;
    return r;
}

ReadOutcome ReadSystem(const std::string& path, const RunProgress& progress)
{
    return IsSystemText(path) ? ReadSystemText(path) : ReadRowFile(path, progress);
}

std::string ResultFileName(const std::string& systemPath)
{
    const fs::path p(systemPath);
    const std::string name = p.filename().string();
    const std::string want = IsSystemText(name) ? name.substr(0, name.size() - 4) + ".ini" : name + ".ini";
    std::error_code ec;
    // Compares names without regard to case and takes the first regular file that fits; a folder
    // of that name is passed over. If the folder cannot be opened, the loop does not run and the
    // plain name is returned.
    for (const auto& e : fs::directory_iterator(p.parent_path(), ec))
        if (platform::IEquals(e.path().filename().string(), want) &&
            platform::WhatLiesAt(e.path().string()).kind == platform::FileKind::Regular)
            return e.path().string();
    return (p.parent_path() / want).string();
}

std::string RowWarning(const std::string& fileName, int line)
{
    return "Jede Reihe eines Systems muss fünf verschiedene Zahlen von 1 bis 50 enthalten.\r\n\r\n" + fileName +
           ": Reihe " + std::to_string(line) + " ist keine solche Reihe.\r\nEs wurde nichts berechnet.";
}

// --- numbers ---

Numbers Classify(const std::vector<Row>& rows)
{
    // A number whose count equals the number of rows is in every row and thus a bank number. The
    // rows must be valid, since each number is used as an index into count.
    Numbers z;
    z.M = static_cast<int32_t>(rows.size());
    for (const Row& r : rows)
        for (uint8_t n : r)
            ++z.count[n];
    std::vector<int> sys, bank;
    for (int n = 1; n <= 50; ++n) {
        if (z.count[static_cast<size_t>(n)] == 0)
            continue;
        (z.count[static_cast<size_t>(n)] == z.M ? bank : sys).push_back(n);
    }
    // The bank numbers come last, so the places 0 to N-B-1 are exactly the system numbers. Compute
    // draws from that front part when it treats the bank apart.
    z.L = sys;
    z.L.insert(z.L.end(), bank.rbegin(), bank.rend());
    z.N = static_cast<int>(z.L.size());
    // With a single row every number is in every row; it then counts as a system without bank.
    // Otherwise B is at most 4, because some row holds a number outside the bank.
    z.B = sys.empty() ? 0 : static_cast<int>(bank.size());
    return z;
}

std::vector<std::string> AnzZahlenLines(const Numbers& z)
{
    std::vector<std::string> out;
    auto entry = [&](int n) {
        // whole counts, however wide
        const std::string c = std::to_string(z.count[static_cast<size_t>(n)]);
        // The cut to two characters removes the sign blank of larger numbers: 7 gives " 7" and 12
        // gives "12".
        return right(signedText(n), 2) + ": " + (c.size() < 5 ? blanks(5 - c.size()) : "") + c + "-mal";
    };
    if (z.B > 0) {
        out.push_back(signedText(z.B) + (z.B == 1 ? " Bankzahl" : " Bankzahlen"));
        for (int i = z.N - z.B; i < z.N; ++i)
            out.push_back(entry(z.L[static_cast<size_t>(i)]));
        out.emplace_back();
    }
    if (z.N - z.B > 0) {
        out.push_back(std::to_string(z.N - z.B) + " Systemzahlen");
        // Sorted on a copy, because with B = 0 and a single row L holds the numbers in descending
        // order.
        std::vector<int> sys(z.L.begin(), z.L.begin() + (z.N - z.B));
        std::sort(sys.begin(), sys.end());
        for (int n : sys)
            out.push_back(entry(n));
    }
    return out;
}

// --- grouping ---

std::vector<Group> GroupPatterns(std::vector<Pattern> patterns, int mode)
{
    // The highest score a pattern reaches, how many rows reach it, and where the pattern stands in
    // the input.
    struct Top {
        int score;
        uint32_t count;
        size_t index;
    };
    std::vector<Top> tops;
    tops.reserve(patterns.size());
    // Only the first nonzero count from the top matters. A pattern without one in 1..13 would be
    // left out, but Compute yields none: each number of L is in some row, and blocks without
    // system numbers have at least three bank hits.
    for (size_t i = 0; i < patterns.size(); ++i)
        for (int k = 13; k >= 1; --k)
            if (patterns[i].count[static_cast<size_t>(k)]) {
                tops.push_back({k, patterns[i].count[static_cast<size_t>(k)], i});
                break;
            }
    // Brings patterns that belong together next to each other, so the loop below need only compare
    // with the one before. Stable, so ties keep the order of first appearance.
    std::stable_sort(tops.begin(), tops.end(), [](const Top& a, const Top& b) {
        return a.score != b.score ? a.score > b.score : a.count > b.count;
    });
    std::vector<Group> groups;
    for (size_t i = 0; i < tops.size(); ++i) {
        const Pattern& p = patterns[tops[i].index];
        // With tops (score 10, 1 row), (8, 3), (8, 3), (8, 2), mode 1 makes three groups and mode
        // 2 makes two, the second covering 2 to 3 rows at score 8. Mode 0 never joins.
        const bool join = i > 0 && ((mode == 1 && tops[i].score == tops[i - 1].score && tops[i].count == tops[i - 1].count) ||
                                    (mode == 2 && tops[i].score == tops[i - 1].score));
        if (!join) {
            Group g;
            g.lo = g.hi = p.count;
            g.cases = p.cases;
            groups.push_back(g);
            continue;
        }
        Group& g = groups.back();
        // The range is kept for each score by itself, so the lower bounds of a group need not all
        // come from the same pattern.
        for (size_t k = 0; k < 14; ++k) {
            g.lo[k] = std::min(g.lo[k], p.count[k]);
            g.hi[k] = std::max(g.hi[k], p.count[k]);
        }
        g.cases += p.cases;
    }
    return groups;
}

std::vector<int32_t> Percentages(const std::vector<Group>& groups)
{
    uint64_t total = 0;
    for (const Group& g : groups)
        total += g.cases;
    std::vector<int32_t> v(groups.size(), 0);
    if (total == 0)
        return v;
    auto values = [&](double o) {
        int64_t sum = 0;
        for (size_t i = 0; i < groups.size(); ++i) {
            // The cast cuts off the fraction, so the offset decides who is rounded up. Cases 1 and
            // 2 give 3333 + 6666 = 9999 at first; at 0.34 the second reaches 6667 and the sum is
            // 10000. Three equal groups jump from 9999 to 10002 and never fit.
            v[i] = static_cast<int32_t>(static_cast<double>(groups[i].cases) / static_cast<double>(total) * 10000.0 + o);
            sum += v[i];
        }
        return sum;
    };
    // the smallest offset that makes the lines add up to 100 %; when none
    // does, the last one tried, so an exact share never gains a hundredth
    double o = 0;
    for (int i = 0; i < 100; ++i) {
        if (values(o) == 10000)
            return v;
        if (i < 99)
            o += 0.01;
    }
    values(o);
    return v;
}

// --- computation ---

Result Compute(const std::vector<Row>& rows, const Options& opt, const Hooks& hooks)
{
    // The tables T hold how many rows contain each small subset. The hits of a drawn subset then
    // follow from at most 31 lookups instead of a pass over all rows.
    Result res;
    const Numbers z = Classify(rows);
    res.B = z.B;
    const int N = z.N;
    const int64_t M = z.M;

    uint64_t binom[51][6];
    for (int n = 0; n <= 50; ++n)
        for (int k = 0; k <= 5; ++k)
            binom[n][k] = C(n, k);

    // per t = 1..5 the rows holding each t-subset of the N numbers, by colex rank
    std::array<std::vector<uint32_t>, 6> T;
    for (int t = 1; t <= 5; ++t)
        T[static_cast<size_t>(t)].assign(static_cast<size_t>(binom[N][t]), 0);
    // From here on the work uses places in L, not the numbers themselves.
    std::array<int, 51> pos{};
    for (int i = 0; i < N; ++i)
        pos[static_cast<size_t>(z.L[static_cast<size_t>(i)])] = i;
    // the tables take a while for a long system: steps by rows
    int64_t setUp = 0;
    for (const Row& r : rows) {
        if (++setUp % kStepRows == 0 && hooks.progress && !hooks.progress(setUp, M)) {
            res.stopped = true;
            return res;
        }
        int p[5];
        for (int i = 0; i < 5; ++i)
            p[i] = pos[r[static_cast<size_t>(i)]];
        // The ranking needs ascending places.
        std::sort(p, p + 5);
        uint64_t rank[32];
        rank[0] = 0;
        // Each m picks some of the five places. Its rank is that of m without its highest place,
        // known already because that mask is smaller, plus C(place, size). Places {1,3} give
        // C(1,1) + C(3,2) = 4. The rank does not depend on N, so the same tables serve blocks that
        // draw from the first K places only.
        for (unsigned m = 1; m < 32; ++m) {
            const int high = 31 - std::countl_zero(m);
            const int t = std::popcount(m);
            rank[m] = rank[m & ~(1u << high)] + binom[p[high]][t];
            ++T[static_cast<size_t>(t)][rank[m]];
        }
    }

    PatternTable table;
    bool stop = false;

    // Runs one block: s numbers drawn from the first K places together with b bank numbers. `out`
    // lies inside res.tables, so no table may be added while a block runs.
    auto block = [&](int s, int b, int K, std::vector<Block>& out) {
        if (s + b < 3 || s + b > 5) {
            if (hooks.blockDone)
                hooks.blockDone(s, b, false);
            return;
        }
        if (hooks.blockStart)
            hooks.blockStart(s, b);
        table.clear();
        int c[5] = {0, 1, 2, 3, 4};
        // With fewer than s numbers to draw from, the loop is skipped and the block is stored
        // without groups.
        bool more = s <= K;
        int changed = 0;   // lowest place that took a new value
        const auto subsets = static_cast<int64_t>(binom[K][s]);
        int64_t done = 0;
        // false once the run is to stop
        auto go = [&](int64_t at) { return !hooks.progress || hooks.progress(at, subsets); };
        if (!go(0)) {
            stop = true;
            return;
        }
        while (more) {
            // Told only when one of the first two places moved, which keeps the display from being
            // called for each subset. `changed` starts at 0, so the first subset is told as well.
            if (changed <= 1 && s >= 1 && hooks.position)
                hooks.position(z.L[static_cast<size_t>(c[0])], s >= 2 ? z.L[static_cast<size_t>(c[1])] : 0);
            if (done > 0 && done % kStepCases == 0 && !go(done)) {
                stop = true;
                return;
            }
            // S[t] adds up the rows over all t-subsets of the drawn numbers. A row with h hits is
            // therefore counted C(h,t) times.
            int64_t S[6] = {0, 0, 0, 0, 0, 0};
            uint64_t rank[32];
            rank[0] = 0;
            const unsigned full = 1u << s;
            for (unsigned m = 1; m < full; ++m) {
                const int high = 31 - std::countl_zero(m);
                const int t = std::popcount(m);
                rank[m] = rank[m & ~(1u << high)] + binom[c[high]][t];
                S[t] += T[static_cast<size_t>(t)][rank[m]];
            }
            PatternTable::Key key{};
            int64_t hit = 0;
            // Inclusion and exclusion turns these sums into rows with exactly j hits. For s = 2
            // with S[1] = 5 and S[2] = 1, one hit is 5 - 2*1 = 3 rows and two hits is 1 row. The
            // terms change sign, hence the signed 64-bit sum.
            for (int j = 1; j <= s; ++j) {
                int64_t e = 0;
                for (int t = j; t <= s; ++t)
                    e += ((t - j) % 2 ? -1 : 1) * static_cast<int64_t>(binom[t][j]) * S[t];
                key[static_cast<size_t>(j)] = static_cast<uint32_t>(e);
                hit += e;
            }
            // The rows not hit at all are what remains of M; for s = 0 that is every row.
            key[0] = static_cast<uint32_t>(M - hit);
            table.add(key);
            ++done;
            // next subset in lexicographic order
            int i = s - 1;
            // Finds the last place that can still rise; the places after it restart directly
            // behind it. With K = 5, {0,1,4} becomes {0,2,3}. If no place can rise, the block is
            // complete.
            while (i >= 0 && c[i] == K - s + i)
                --i;
            if (i < 0)
                break;
            ++c[i];
            for (int j = i + 1; j < s; ++j)
                c[j] = c[j - 1] + 1;
            changed = i;
        }
        std::vector<Pattern> patterns(table.size());
        for (size_t i = 0; i < table.size(); ++i) {
            for (int j = 0; j <= 5; ++j) {
                // Bank numbers are in every row, so b drawn ones add b hits to each row. Rows with
                // no hit at all have score 0 and are not entered.
                const int score = 2 * (j + b);
                if (score >= 1 && score <= 13)
                    patterns[i].count[static_cast<size_t>(score)] = table.key(i)[static_cast<size_t>(j)];
            }
            patterns[i].cases = table.cases(i);
        }
        out.push_back({s, b, GroupPatterns(std::move(patterns), opt.mode)});
        // Called after the block was added, so the host already finds it in res.
        if (hooks.reported)
            hooks.reported(res);
        if (hooks.blockDone)
            hooks.blockDone(s, b, true);
        // A stop at this point keeps the finished block; a stop inside the loop drops the running
        // one.
        if (!go(subsets))
            stop = true;
    };

    res.tables.push_back({-1, {}});
    // The overall table draws from all N numbers, bank included. The block for s = 2 falls below
    // three hits and is only announced as skipped.
    for (int s = 2; s <= 5 && !stop; ++s)
        block(s, 0, N, res.tables.back().blocks);
    if (z.B > 0) {
        // Here the draw is limited to the system numbers, and b is fixed for each table. With B =
        // 2 and b = 2 the blocks for s = 1, 2 and 3 are computed.
        for (int b = opt.allBankHits ? 0 : z.B; b <= z.B && !stop; ++b) {
            res.tables.push_back({b, {}});
            for (int s = 0; s <= 5 && !stop; ++s)
                block(s, b, N - z.B, res.tables.back().blocks);
        }
    }
    res.stopped = stop;
    return res;
}

// --- report texts ---

std::string Heading(int B, int b)
{
    const std::string base = "Garantie-Verhältnisse";
    if (b < 0)
        return base + (B == 1 ? " ohne Berücksichtigung der enthaltenen Bankzahl"
                       : B > 1 ? " ohne Berücksichtigung der enthaltenen Bankzahlen"
                               : "");
    // Both lists reach to 4, the largest B that Classify returns. B = 2 with b = 1 gives "wenn
    // eine der beiden Bankzahlen getroffen wird".
    static const char* const words[] = {"keine", "eine", "zwei", "drei", "vier"};
    static const char* const of[] = {"", "", "beiden", "drei", "vier"};
    std::string t;
    if (b == B && B == 1)
        t = "mit richtiger Bankzahl";
    else if (b == B)
        t = std::string("mit ") + words[B] + " richtigen Bankzahlen";
    else if (B == 1)
        t = "wenn die Bankzahl nicht getroffen wird";
    else
        t = std::string("wenn ") + words[b] + " der " + of[B] + " Bankzahlen getroffen " + (b == 1 ? "wird" : "werden");
    return base + " - " + t;
}

std::string ColumnHeader(bool bank)
{
    // Both variants of the label are 14 characters wide, like the label in GroupLine.
    std::string h = bank ? "SZ-Trf BZ-Trf " : "Treffer" + blanks(7);
    for (int j = 12; j >= 1; --j)
        h += right(kKlasse[j], static_cast<size_t>(kWidth[j]));
    return h + blanks(7) + "Fälle" + blanks(2) + "Prozent";
}

std::string DashLine() { return std::string(kLineWidth, '-'); }

std::string GroupLine(const Group& g, int s, int b, int32_t percent)
{
    // Padded generously and then cut, so the label is 14 characters wide whatever its length.
    std::string label = rowLabel(s) + (b >= 0 ? " + " + std::to_string(b) + " BZ" : "") + blanks(14);
    std::string line = label.substr(0, 14);
    for (int j = 12; j >= 1; --j) {
        const size_t w = static_cast<size_t>(kWidth[j]);
        const uint32_t lo = g.lo[static_cast<size_t>(j)], hi = g.hi[static_cast<size_t>(j)];
        const std::string v = lo == hi ? std::to_string(lo) : std::to_string(lo) + "-" + std::to_string(hi);
        // Only a score that no case of the group reaches becomes a dash; a range from zero is
        // printed as such, for example "0-3".
        line += v == "0" ? right("-", w) : cell(v, w);
    }
    line += cell(ModTools::FormatAnzahl(static_cast<int64_t>(g.cases)), 12);
    // The fraction needs its leading zero: 5 hundredths become "0,05%" and 3334 become "33,34%".
    const std::string p = std::to_string(percent / 100) + "," + (percent % 100 < 10 ? "0" : "") +
                          std::to_string(percent % 100) + "%";
    return line + right(p, 9);
}

std::string ReportText(const Result& r)
{
    std::string out;
    auto add = [&](const std::string& l) { out += l + "\r\n"; };
    for (auto t = r.tables.rbegin(); t != r.tables.rend(); ++t) {
        if (t->blocks.empty())
            continue;
        add("");
        add(Heading(r.B, t->b));
        add(ColumnHeader(t->b >= 0));
        add(DashLine());
        for (auto bl = t->blocks.rbegin(); bl != t->blocks.rend(); ++bl) {
            if (bl->groups.empty())
                continue;
            const auto pct = Percentages(bl->groups);
            uint64_t total = 0;
            for (size_t i = 0; i < bl->groups.size(); ++i) {
                add(GroupLine(bl->groups[i], bl->s, t->b, pct[i]));
                total += bl->groups[i].cases;
            }
            // A sum is printed only when there is more than one line to add up.
            if (bl->groups.size() >= 2) {
                const std::string T = ModTools::FormatAnzahl(static_cast<int64_t>(total));
                // 13 characters and the 9 of the percent part, set flush right, put the sum
                // exactly under the column of the cases.
                add(right(right(std::string(T.size(), '-'), 13) + "  -------", kLineWidth));
                add(right(right(T, 13) + "  100,00%", kLineWidth));
            }
            add(DashLine());
        }
    }
    return out;
}

std::string ResultFileText(const std::string& systemPath, const std::string& report, const std::string& program,
                           const std::string& version)
{
    // The dashes below are counted in characters, so the underline matches a path with umlauts
    // too.
    const std::string first = "Berechnung des Systemes: " + upper(systemPath);
    std::string out = first + "\r\n" + std::string(chars(first), '-') + "\r\n \r\n";
    out += report + "\r\n \r\n \r\n";
    out += "******* Diese Berechnung wurde mit " + program + " " + version + " durchgeführt *******\r\n";
    return out;
}

std::string ZeitLine(int s, int64_t seconds)
{
    // The last six characters remain, so times up to 999999 seconds show whole; the sign blank is
    // the first to go.
    const std::string t = signedText(seconds);
    return std::string(kKlasse[2 * s]) + ": " + (t.size() > 6 ? t.substr(t.size() - 6) : t) + " Sek.";
}

} // namespace modGarantieBerechnung

#include <cmath>

namespace modGarantieBerechnung {

Parameter ParseParameter(const std::string& text)
{
    // Parts absent from the text stay nullopt: "2,1" gives option 2 and zusatzzahl 1 and leaves
    // alleBankzahlen unset. An empty or blank text gives the defaults.
    Parameter p;
    if (text.find_first_not_of(' ') == std::string::npos)
        return p;
    std::vector<std::string> parts(1);
    for (char c : text)
        if (c == ',')
            parts.emplace_back();
        else
            parts.back() += c;
    auto value = [&](size_t i) { return static_cast<int>(std::lround(vb::Val(parts[i]))); };
    const int o = value(0);
    // An index outside the three option buttons counts as no choice.
    p.option = o >= 0 && o <= 2 ? o : -1;
    if (parts.size() >= 2)
        p.zusatzzahl = value(1);
    if (parts.size() >= 3)
        p.alleBankzahlen = value(2);
    return p;
}

std::string FormatParameter(int option, int zusatzzahl, int alleBankzahlen)
{
    return (option >= 0 ? std::to_string(option) + "," : std::string()) + std::to_string(zusatzzahl) + "," +
           std::to_string(alleBankzahlen);
}

std::optional<std::pair<int, int>> FontSizes(int w)
{
    // The steps do not join everywhere: a width of 12000 or of 20001 to 20005 matches none of them
    // and ends in nullopt.
    if (w < 12000)
        return std::pair{8, 8};
    if (w >= 12001 && w <= 13699)
        return std::pair{9, 9};
    if (w >= 13700 && w <= 15399)
        return std::pair{10, 10};
    if (w >= 15400 && w <= 20000)
        return std::pair{11, 10};
    if (w > 20005)
        return std::pair{12, 10};
    return std::nullopt;
}

} // namespace modGarantieBerechnung
