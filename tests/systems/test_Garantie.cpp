// Guarantee ratios: exact oracles (full systems, a cyclic difference-set
// system), a brute-force count of every case compared in every grouping mode
// with and without bank variations, the percentages, the report lines and
// the stored file byte for byte, the readers and the result file names.
#include "NoFileAtName.h"
#include "SystemsFixture.h"

#include "core/Records.h"
#include "platform/TextFile.h"
#include "systems/modGarantieBerechnung.h"

#include <algorithm>
#include <filesystem>
#include <random>

namespace test_Garantie_cases {
namespace g = modGarantieBerechnung;

namespace {

using Rows = std::vector<g::Row>;

// Multiplies and divides in turn; after step i, r is the binomial of n - k + i over i, so the
// division is exact. binom(6, 3) runs 4, 10, 20. A k above n gives 0, which the full-system test
// needs for impossible hit counts.
uint64_t binom(int n, int k)
{
    if (k < 0 || n < k)
        return 0;
    uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * static_cast<uint64_t>(n - k + i) / static_cast<uint64_t>(i);
    return r;
}

// every s-subset of `pool`, in lexicographic order
template <class F>
void subsets(const std::vector<int>& pool, int s, F f)
{
    std::vector<int> idx(static_cast<size_t>(s));
    std::vector<int> pick(static_cast<size_t>(s));
    // The start index moves past the number just taken, so {1,2,3} with s = 2 gives 12, 13, 23.
    // The same pick is overwritten for the next subset, so f must copy what it wants to keep. With
    // s = 0, f runs once on an empty pick.
    std::function<void(int, int)> rec = [&](int start, int depth) {
        if (depth == s) {
            f(pick);
            return;
        }
        for (int i = start; i < static_cast<int>(pool.size()); ++i) {
            pick[static_cast<size_t>(depth)] = pool[static_cast<size_t>(i)];
            rec(i + 1, depth + 1);
        }
    };
    rec(0, 0);
}

Rows fullSystem(const std::vector<int>& numbers)
{
    Rows rows;
    subsets(numbers, 5, [&](const std::vector<int>& p) {
        g::Row r{};
        for (int i = 0; i < 5; ++i)
            r[static_cast<size_t>(i)] = static_cast<uint8_t>(p[static_cast<size_t>(i)]);
        rows.push_back(r);
    });
    return rows;
}

// --- the reference: every case counted row by row, grouped as written down
std::vector<g::Group> referenceBlock(const Rows& rows, const std::vector<int>& combi, int s, int b, int mode)
{
    // One entry per distinct count pattern, in order of first appearance, with cases telling how
    // many subsets share it. The grouping below walks this vector front to back, so that order
    // decides between groups with equal counts.
    std::vector<g::Pattern> pats;
    subsets(combi, s, [&](const std::vector<int>& d) {
        g::Pattern p;
        for (const g::Row& r : rows) {
            // Bank numbers are in every row, so b of them hit lift each row by 2 * b, and a drawn
            // number found in the row adds 2: b = 1 with two hits scores 6. A row scoring 0 is not
            // counted, so count[0] stays 0.
            int score = 2 * b;
            for (int n : d)
                score += std::count(r.begin(), r.end(), n) ? 2 : 0;
            if (score >= 1)
                ++p.count[static_cast<size_t>(score)];
        }
        for (auto& q : pats)
            if (q.count == p.count) {
                ++q.cases;
                return;
            }
        p.cases = 1;
        pats.push_back(p);
    });
    std::vector<g::Group> groups;
    std::vector<bool> used(pats.size(), false);
    auto widen = [](g::Group& gr, const g::Pattern& q) {
        for (size_t k = 0; k < 14; ++k) {
            gr.lo[k] = std::min(gr.lo[k], q.count[k]);
            gr.hi[k] = std::max(gr.hi[k], q.count[k]);
        }
        gr.cases += q.cases;
    };
    auto start = [&](size_t i) {
        g::Group gr;
        gr.lo = gr.hi = pats[i].count;
        gr.cases = pats[i].cases;
        used[i] = true;
        return gr;
    };
    // A pattern is grouped at the highest score it has a row for, and used keeps it out of the
    // lower ones. With counts 3, 1, 3 at that score, mode 0 makes three groups in the order 3, 3,
    // 1, mode 1 makes two (both 3s, then 1), and mode 2 makes one with the range 1 to 3. A pattern
    // without a hit ends up in no group.
    for (int k = 13; k >= 1; --k) {
        if (mode == 2) {
            std::optional<g::Group> gr;
            for (size_t i = 0; i < pats.size(); ++i)
                if (!used[i] && pats[i].count[static_cast<size_t>(k)]) {
                    if (!gr)
                        gr = start(i);
                    else
                        widen(*gr, pats[i]), used[i] = true;
                }
            if (gr)
                groups.push_back(*gr);
            continue;
        }
        uint32_t most = 0;
        for (size_t i = 0; i < pats.size(); ++i)
            if (!used[i])
                most = std::max(most, pats[i].count[static_cast<size_t>(k)]);
        for (uint32_t c = most; c >= 1; --c)
            for (size_t i = 0; i < pats.size(); ++i) {
                if (used[i] || pats[i].count[static_cast<size_t>(k)] != c)
                    continue;
                g::Group gr = start(i);
                if (mode == 1)
                    for (size_t j = i + 1; j < pats.size(); ++j)
                        if (!used[j] && pats[j].count[static_cast<size_t>(k)] == c)
                            widen(gr, pats[j]), used[j] = true;
                groups.push_back(gr);
            }
    }
    return groups;
}

// The size is asserted first because the loop indexes both lists. A failed assertion leaves only
// this helper, and the calling test goes on to its next block. Score 0 is left out, as the
// reference does not count it.
void expectSameGroups(const std::vector<g::Group>& got, const std::vector<g::Group>& want, const std::string& what)
{
    ASSERT_EQ(got.size(), want.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].cases, want[i].cases) << what << " group " << i;
        for (size_t k = 1; k < 14; ++k) {
            EXPECT_EQ(got[i].lo[k], want[i].lo[k]) << what << " group " << i << " score " << k;
            EXPECT_EQ(got[i].hi[k], want[i].hi[k]) << what << " group " << i << " score " << k;
        }
    }
}

class GarantieTest : public testenv::SystemsTest {};

TEST_F(GarantieTest, FullSystemsHaveOneOutcomePerBlock)
{
    for (int n : {5, 6, 8, 11}) {
        std::vector<int> numbers;
        for (int i = 0; i < n; ++i)
            numbers.push_back(3 + 4 * i);
        const g::Result r = g::Compute(fullSystem(numbers), {0, false});
        ASSERT_EQ(r.tables.size(), 1u);
        const auto& blocks = r.tables[0].blocks;
        ASSERT_EQ(blocks.size(), 3u) << n;
        for (const g::Block& bl : blocks) {
            ASSERT_EQ(bl.groups.size(), 1u) << n << " s=" << bl.s;
            EXPECT_EQ(bl.groups[0].cases, binom(n, bl.s));
            // Rows with j of the s drawn numbers take the other 5 - j from the n - s remaining: n
            // = 6, s = 3, j = 2 gives 3 * 1 = 3 rows. Whichever s numbers are drawn, the counts
            // are the same, hence one group holding all binom(n, s) cases.
            for (int j = 1; j <= 5; ++j)
                EXPECT_EQ(bl.groups[0].hi[static_cast<size_t>(2 * j)], binom(bl.s, j) * binom(n - bl.s, 5 - j))
                    << n << " s=" << bl.s << " j=" << j;
        }
        const std::string text = g::ReportText(r);
        EXPECT_EQ(std::count(text.begin(), text.end(), '%'), 3) << text;   // one 100,00 % line a block
    }
}

TEST_F(GarantieTest, CyclicDifferenceSetSystem)
{
    // {0,1,4,14,16} mod 21: every pair of the 21 numbers in exactly one row
    Rows rows;
    for (int i = 0; i < 21; ++i) {
        g::Row r{};
        int k = 0;
        for (int d : {0, 1, 4, 14, 16})
            r[static_cast<size_t>(k++)] = static_cast<uint8_t>((i + d) % 21 + 1);
        rows.push_back(r);
    }
    const g::Result r = g::Compute(rows, {0, false});
    const g::Block& three = r.tables[0].blocks[0];
    ASSERT_EQ(three.s, 3);
    ASSERT_EQ(three.groups.size(), 2u);
    // three numbers of one row: that row 3 hits, 12 rows one hit
    EXPECT_EQ(three.groups[0].cases, 210u);
    // The 21 rows hold 10 triples each, which makes the 210 cases. Each number is in 5 rows, one
    // of them the shared row, so 3 * 4 = 12 rows have one hit. No row has exactly two, since each
    // pair already meets in the shared row.
    EXPECT_EQ(three.groups[0].hi[6], 1u);
    EXPECT_EQ(three.groups[0].hi[4], 0u);
    EXPECT_EQ(three.groups[0].hi[2], 12u);
    // any other three: one row per pair, 9 rows one hit
    EXPECT_EQ(three.groups[1].cases, 1120u);
    // The 1330 triples of 21 numbers less the 210 above leave 1120. Their three pairs lie in three
    // different rows, which use up two of each number's 5 rows, so 3 * 3 = 9 rows have one hit.
    EXPECT_EQ(three.groups[1].hi[4], 3u);
    EXPECT_EQ(three.groups[1].hi[2], 9u);
    const auto pct = g::Percentages(three.groups);
    EXPECT_EQ(pct, (std::vector<int32_t>{1579, 8421}));
}

TEST_F(GarantieTest, MatchesBruteForceInEveryMode)
{
    std::mt19937 rng(20221);
    for (int trial = 0; trial < 24; ++trial) {
        const int banks = trial % 3;   // 0, 1 or 2 numbers in every row
        std::vector<int> pool;
        for (int n = 1; n <= 50; ++n)
            pool.push_back(n);
        std::shuffle(pool.begin(), pool.end(), rng);
        const int free = 7 + static_cast<int>(rng() % 4);
        std::vector<int> sys(pool.begin() + banks, pool.begin() + banks + free);
        Rows rows;
        const int m = 3 + static_cast<int>(rng() % 10);
        for (int i = 0; i < m; ++i) {
            std::vector<int> r(pool.begin(), pool.begin() + banks);
            std::vector<int> s = sys;
            std::shuffle(s.begin(), s.end(), rng);
            r.insert(r.end(), s.begin(), s.begin() + (5 - banks));
            g::Row row{};
            for (int k = 0; k < 5; ++k)
                row[static_cast<size_t>(k)] = static_cast<uint8_t>(r[static_cast<size_t>(k)]);
            rows.push_back(row);
        }
        // A few random rows may share more numbers than the test put into all of them, so the
        // checks below go by z.B as found and not by banks.
        const g::Numbers z = g::Classify(rows);
        for (int mode = 0; mode <= 2; ++mode)
            for (bool all : {false, true}) {
                const g::Result r = g::Compute(rows, {mode, all});
                const std::string what = "trial " + std::to_string(trial) + " mode " + std::to_string(mode);
                for (const g::Table& t : r.tables) {
                    // A t.b below 0 marks the overall table: its cases draw from all N numbers,
                    // bank hits count as ordinary hits, and the reference gets 0 for b. The other
                    // tables draw without the bank numbers, which Classify puts at the end of L,
                    // so the first N - B entries are used.
                    const int K = t.b < 0 ? z.N : z.N - z.B;
                    const std::vector<int> combi(z.L.begin(), z.L.begin() + K);
                    for (const g::Block& bl : t.blocks)
                        expectSameGroups(bl.groups, referenceBlock(rows, combi, bl.s, std::max(t.b, 0), mode),
                                         what + " b=" + std::to_string(t.b) + " s=" + std::to_string(bl.s));
                }
                // Without bank numbers there is only the overall table. Otherwise it is joined
                // either by the one table with all of them hit, or by one for each b from B down
                // to 0: B = 2 gives 4 tables.
                EXPECT_EQ(r.tables.size(), z.B == 0 ? 1u : all ? static_cast<size_t>(z.B + 2) : 2u) << what;
            }
    }
}

TEST_F(GarantieTest, TablesAndBlocksFollowTheBankNumbers)
{
    const struct {
        Rows rows;
        bool all;
        std::vector<std::string> labels;   // group-line labels top to bottom, "|" for a heading
    } cases[] = {
        // equal rows: no bank, blocks 5, 4, 3
        {{{1, 2, 3, 4, 5}, {5, 4, 3, 2, 1}}, false, {"|Garantie-Verhältnisse", "4+2", "4+0", "2+2"}},
        // one bank number, only all banks hit: blocks 4, 3, 2 above the overall table
        {{{1, 2, 3, 4, 9}, {1, 5, 6, 7, 8}, {1, 2, 5, 7, 9}},
         false,
         {"|Garantie-Verhältnisse - mit richtiger Bankzahl", "4+0 + 1 BZ", "2+2 + 1 BZ", "3+0 + 1 BZ",
          "|Garantie-Verhältnisse ohne Berücksichtigung der enthaltenen Bankzahl", "4+2", "4+0", "2+2"}},
    };
    for (const auto& c : cases) {
        const std::string text = g::ReportText(g::Compute(c.rows, {2, c.all}));
        std::vector<std::string> got;
        // A group line has its label in the first 14 characters; lines with those blank are
        // skipped, as are rules and column headers. Searching back from position 13 trims the
        // padding off the label.
        for (const std::string& l : platform::SplitLines(text)) {
            if (l.rfind("Garantie-", 0) == 0)
                got.push_back("|" + l);
            else if (l.size() > 14 && l.substr(0, 14).find_first_not_of(' ') != std::string::npos && l[0] != '-' &&
                     l.rfind("Treffer", 0) != 0 && l.rfind("SZ-Trf", 0) != 0)
                got.push_back(l.substr(0, l.find_last_not_of(' ', 13) + 1));
        }
        // mode 2 may give several lines a block: keep each label once in a row
        got.erase(std::unique(got.begin(), got.end()), got.end());
        EXPECT_EQ(got, c.labels);
    }
    // four bank numbers, every variation: b = 4 down to 0, then the overall table
    const Rows four{{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 2, 3, 4, 7}};
    const g::Result r = g::Compute(four, {0, true});
    ASSERT_EQ(r.B, 4);
    std::vector<std::string> headings;
    for (const std::string& l : platform::SplitLines(g::ReportText(r)))
        if (l.rfind("Garantie-", 0) == 0)
            headings.push_back(l);
    EXPECT_EQ(headings, (std::vector<std::string>{
                            "Garantie-Verhältnisse - mit vier richtigen Bankzahlen",
                            "Garantie-Verhältnisse - wenn drei der vier Bankzahlen getroffen werden",
                            "Garantie-Verhältnisse - wenn zwei der vier Bankzahlen getroffen werden",
                            "Garantie-Verhältnisse - wenn eine der vier Bankzahlen getroffen wird",
                            "Garantie-Verhältnisse - wenn keine der vier Bankzahlen getroffen werden",
                            "Garantie-Verhältnisse ohne Berücksichtigung der enthaltenen Bankzahlen"}));
    // s = 0 with 3 bank hits: one case, every row at 6, no total
    const g::Block& zero = r.tables[4].blocks[0];
    // The tables are held in the reverse of the report's order: overall first, then b = 0, 1, 2,
    // 3, so index 4 is b = 3. Three bank hits score 6, and all three rows have them.
    ASSERT_EQ(zero.s, 0);
    ASSERT_EQ(zero.groups.size(), 1u);
    EXPECT_EQ(g::GroupLine(zero.groups[0], 0, 3, 10000),
              " + 3 BZ         -    -    -     -     -     -      3      -      -       -       -       -"
              "           1  100,00%");
    EXPECT_EQ(g::Heading(2, 1), "Garantie-Verhältnisse - wenn eine der beiden Bankzahlen getroffen wird");
    EXPECT_EQ(g::Heading(3, 2), "Garantie-Verhältnisse - wenn zwei der drei Bankzahlen getroffen werden");
    EXPECT_EQ(g::Heading(1, 0), "Garantie-Verhältnisse - wenn die Bankzahl nicht getroffen wird");
}

TEST_F(GarantieTest, PercentagesAddUpWithoutOverstatingExactShares)
{
    // The wanted values are hundredths of a percent. Equal case counts get equal percentages even
    // where the sum then misses 10000: three times 3334 is 10002, and three times 1667 plus 5000
    // is 10001.
    const struct {
        std::vector<uint64_t> cases;
        std::vector<int32_t> want;
    } cases[] = {
        {{1, 1, 1}, {3334, 3334, 3334}},          // no offset fits: 0,99
        {{1, 1}, {5000, 5000}},
        {{1, 1, 1, 3}, {1667, 1667, 1667, 5000}}, // the exact half stays 50,00
        {{2, 1}, {6667, 3333}},
        {{7}, {10000}},
    };
    for (const auto& c : cases) {
        std::vector<g::Group> groups;
        for (uint64_t n : c.cases) {
            g::Group gr;
            gr.cases = n;
            groups.push_back(gr);
        }
        EXPECT_EQ(g::Percentages(groups), c.want);
    }
}

TEST_F(GarantieTest, GroupLineCells)
{
    g::Group gr;
    gr.lo[10] = gr.hi[10] = 123456;   // wider than the 5 of "5+0"
    // Differing lo and hi print as a range such as 0-5, and a score with both at 0 prints as a
    // dash. A value too wide for its cell fills it with #, so the line keeps its 111 characters.
    gr.lo[8] = 0, gr.hi[8] = 5;
    gr.lo[6] = 2, gr.hi[6] = 17;
    gr.lo[4] = gr.hi[4] = 0;
    gr.cases = 1234567;
    const std::string line = g::GroupLine(gr, 5, -1, 56);
    EXPECT_EQ(line, "4+2             -    -#####     -   0-5     -   2-17      -      -       -       -       -"
                    "   1.234.567    0,56%");
    EXPECT_EQ(line.size(), 111u);
    EXPECT_EQ(g::ColumnHeader(false), "Treffer       5+2  5+1  5+0   4+2   4+1   4+0    3+2    2+2    3+1     3+0"
                                      "     1+2     2+1       Fälle  Prozent");
    EXPECT_EQ(g::ColumnHeader(true).substr(0, 17), "SZ-Trf BZ-Trf 5+2");
    EXPECT_EQ(g::ZeitLine(5, 3), "5+0:  3 Sek.");
    EXPECT_EQ(g::ZeitLine(3, 1234567), "3+2: 234567 Sek.");
}

TEST_F(GarantieTest, StoredFileOfASingleRow)
{
    const g::Result r = g::Compute({{7, 1, 2, 3, 4}}, {1, false});
    const std::string file =
        g::ResultFileText(home() + "/Systeme/Eigene/einzel.txt", g::ReportText(r), "TIRVO2022", "22.1.0");
    const std::string path = "BERECHNUNG DES SYSTEMES: ";   // only line 1 is in capitals
    const std::string first = "Berechnung des Systemes: " + home() + "/Systeme/Eigene/einzel.txt";
    std::string upper = first;
    // Raising the whole line and then putting the prefix back leaves only the file path in
    // capitals; the constant path just supplies the prefix length. The cast to unsigned char is
    // needed because toupper is undefined for negative char values other than EOF.
    for (char& ch : upper)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    upper.replace(0, path.size(), "Berechnung des Systemes: ");
    const std::string hdr = "Treffer       5+2  5+1  5+0   4+2   4+1   4+0    3+2    2+2    3+1     3+0     1+2     2+1"
                            "       Fälle  Prozent";
    const std::string dash(111, '-');
    // Builds an expected group line: 14 characters of label, 76 of score cells, 12 of cases and 9
    // of percentage make the 111 of the dash rule. Drawing 5, 4 or 3 of the row's five numbers
    // gives 1, 5 or 10 cases, with the one row at score 10, 8 or 6.
    auto row = [](const char* label, int col, const char* v, const std::string& cases) {
        // col: 10 "5+0", 8 "4+1", 6 "3+2"
        std::string l = std::string(label) + std::string(14 - std::string(label).size(), ' ');
        const int w[13] = {0, 8, 8, 8, 7, 7, 7, 6, 6, 6, 5, 5, 3};
        for (int j = 12; j >= 1; --j) {
            const std::string t = j == col ? v : "-";
            l += std::string(static_cast<size_t>(w[j]) - t.size(), ' ') + t;
        }
        return l + std::string(12 - cases.size(), ' ') + cases + "  100,00%";
    };
    const std::string want = upper + "\r\n" + std::string(upper.size(), '-') + "\r\n \r\n" + "\r\n" +
                             "Garantie-Verhältnisse\r\n" + hdr + "\r\n" + dash + "\r\n" + row("4+2", 10, "1", "1") +
                             "\r\n" + dash + "\r\n" + row("4+0", 8, "1", "5") + "\r\n" + dash + "\r\n" +
                             row("2+2", 6, "1", "10") + "\r\n" + dash + "\r\n" + "\r\n \r\n \r\n" +
                             "******* Diese Berechnung wurde mit TIRVO2022 22.1.0 durchgeführt *******\r\n";
    EXPECT_EQ(file, want);
}

TEST_F(GarantieTest, StopKeepsFinishedBlocks)
{
    int current = 0;
    g::Hooks h;
    // Blocks are worked in the order 3, 4, 5, and blockStart has to set current before that
    // block's progress calls. Returning false inside block 4 drops its partial result and leaves
    // block 3 as the only one.
    h.blockStart = [&](int s, int) { current = s; };
    h.progress = [&](int64_t, int64_t) { return current != 4; };   // stop on the first step inside block 4
    const g::Result r = g::Compute(fullSystem({1, 2, 3, 4, 5, 6, 7}), {0, false}, h);
    EXPECT_TRUE(r.stopped);
    ASSERT_EQ(r.tables[0].blocks.size(), 1u);
    EXPECT_EQ(r.tables[0].blocks[0].s, 3);
}

TEST_F(GarantieTest, NumbersAndTheirFrequencies)
{
    const g::Numbers z = g::Classify({{1, 2, 3, 4, 10}, {3, 2, 1, 5, 11}, {1, 2, 3, 4, 12}});
    EXPECT_EQ(z.B, 3);
    // System numbers come first in ascending order, then the bank numbers descending; the
    // brute-force test relies on this split when it cuts L at N - B.
    EXPECT_EQ(z.L, (std::vector<int>{4, 5, 10, 11, 12, 3, 2, 1}));
    EXPECT_EQ(g::AnzZahlenLines(z),
              (std::vector<std::string>{" 3 Bankzahlen", " 3:     3-mal", " 2:     3-mal", " 1:     3-mal", "",
                                        "5 Systemzahlen", " 4:     2-mal", " 5:     1-mal", "10:     1-mal",
                                        "11:     1-mal", "12:     1-mal"}));
    // whole counts, however wide
    const g::Numbers big = g::Classify(Rows(123456, g::Row{1, 2, 3, 4, 5}));
    // All five numbers are in every row, yet a system of identical rows counts as having no bank
    // numbers.
    EXPECT_EQ(big.B, 0);
    EXPECT_EQ(g::AnzZahlenLines(big)[1], " 1: 123456-mal");
}

TEST_F(GarantieTest, SystemTextIsCheckedThenStoredBackNormalised)
{
    // Blanks, tabs and commas all separate, and a run of them counts once. A valid line comes out
    // with numbers two wide and joined by commas.
    EXPECT_EQ(g::NormaliseLine("01 02 03 10 12"), " 1, 2, 3,10,12");
    EXPECT_EQ(g::NormaliseLine("1\t2\t3\t10\t12"), " 1, 2, 3,10,12");
    EXPECT_EQ(g::NormaliseLine(" 7,, 8 ,9,49,50 "), " 7, 8, 9,49,50");
    for (const char* bad : {"1 2 3 4", "1 2 3 4 5 6", "0 1 2 3 4", "1 2 3 4 51", "1 2 3 4 4", "1 2 x 4 5"})
        EXPECT_EQ(g::NormaliseLine(bad), "") << bad;

    const std::string p = system("Eigene/t.TXT", {"01 02 03 10 12", "", "4\t5\t6\t7\t8", "  "});
    const g::ReadOutcome ok = g::ReadSystem(p);
    ASSERT_TRUE(ok.ok);
    EXPECT_EQ(ok.rows.size(), 2u);
    EXPECT_EQ(testenv::ReadFile(p), " 1, 2, 3,10,12\r\n 4, 5, 6, 7, 8\r\n");

    const std::vector<std::string> six{"1 2 3 4 5 6", "1 2 3 4 5"};
    const std::string bad = system("Eigene/six.txt", six);
    const std::string before = testenv::ReadFile(bad);
    const g::ReadOutcome r6 = g::ReadSystem(bad);
    EXPECT_FALSE(r6.ok);
    EXPECT_EQ(r6.badLine, 1);
    EXPECT_EQ(testenv::ReadFile(bad), before);   // untouched
    // Blank lines give no row but are still counted, so the bad line after one is reported as 3,
    // its place in the file.
    const g::ReadOutcome r3 = g::ReadSystem(system("Eigene/late.txt", {"1 2 3 4 5", "", "1 2 3 4 50 7"}));
    EXPECT_EQ(r3.badLine, 3);
    const g::ReadOutcome empty = g::ReadSystem(system("Eigene/empty.txt", {""}));
    EXPECT_FALSE(empty.ok);
    EXPECT_FALSE(empty.error.empty());
}

TEST_F(GarantieTest, RowFilesAreCheckedRecordByRecord)
{
    auto rec = [](std::array<uint8_t, 5> z) {
        TippSatz t;
        std::copy(z.begin(), z.end(), t.Zahlen);
        return std::string(reinterpret_cast<const char*>(&t), sizeof t);
    };
    const std::string good = rec({1, 2, 3, 4, 5}) + rec({6, 7, 8, 9, 10});
    const struct {
        std::string bytes;
        int badLine;
        size_t rows;
    } cases[] = {
        {good, 0, 2},
        {good + rec({1, 2, 0, 4, 5}), 3, 0},
        {rec({1, 2, 3, 3, 5}) + good, 1, 0},
        {good + "xyz", 3, 0},   // a cut record
        {"", 0, 0},
    };
    // badLine is the record's position counted from 1, and one bad record also discards the good
    // ones before it. An empty file fails with badLine 0. Unlike a text system, a row file is not
    // rewritten even when it reads well.
    for (const auto& c : cases) {
        const std::string p = home() + "/tipps/LISTE.qxt";
        testenv::WriteFile(p, c.bytes);
        const g::ReadOutcome r = g::ReadSystem(p);
        EXPECT_EQ(r.ok, c.rows > 0);
        EXPECT_EQ(r.badLine, c.badLine);
        EXPECT_EQ(r.rows.size(), c.rows);
        EXPECT_EQ(testenv::ReadFile(p), c.bytes);
    }
}

// What lies at a row file's name that is no file is named as what it is,
// never read as a file of no rows or of a cut record; a pipe is not waited on.
TEST_F(GarantieTest, WhatIsNoRowFileIsNamedAsSuch)
{
    const std::string p = home() + "/tipps/LISTE.qxt";
    const std::string away = home() + "/anderswo";
    std::filesystem::create_directories(home() + "/tipps");
    for (const auto& c : testenv::NoFilesAt(p, away)) {
        SCOPED_TRACE(c.what);
        // Whatever the previous case left at p has to go before the next one is made. A badLine of
        // 0 with a non-zero err tells this failure from a bad record.
        testenv::ClearNoFileAt(p, away);
        c.make();
        const g::ReadOutcome r = g::ReadSystem(p);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.badLine, 0);
        EXPECT_NE(r.err, 0);
        EXPECT_NE(r.error.find(std::string("sondern ") + c.words), std::string::npos) << r.error;
        EXPECT_TRUE(r.rows.empty());
    }
}

TEST_F(GarantieTest, ResultFileNames)
{
    const std::string dir = home() + "/Systeme/Eigene";
    std::filesystem::create_directories(dir);
    // An existing result file is matched whatever the case of its letters, so found.txt leads to
    // Found.INI and not to a second file found.ini.
    testenv::WriteFile(dir + "/Found.INI", "x");
    // LISTE.ini already belongs to the list as its companion, so the result name for a .qxt
    // appends .ini to the full name instead of replacing the extension.
    testenv::WriteFile(home() + "/tipps/LISTE.ini", "companion");
    const struct {
        std::string system, result;
    } cases[] = {
        {dir + "/Neu.TXT", dir + "/Neu.ini"},
        {dir + "/found.txt", dir + "/Found.INI"},
        {dir + "/a.txt.txt", dir + "/a.txt.ini"},   // only the extension at the end
        {home() + "/tipps/LISTE.qxt", home() + "/tipps/LISTE.qxt.ini"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(g::ResultFileName(c.system), c.result);
}

} // namespace

} // namespace test_Garantie_cases
