#include "FailingReads.h"
#include "NotTheProgramsFile.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "core/MadeFiles.h"
#include "core/TipListBlocks.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/modTippExtraktion.h"

#include <array>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <filesystem>

namespace fs = std::filesystem;

namespace test_TippExtraktion_cases {
namespace {

using namespace testenv;
using namespace modTippExtraktion;

class TippExtraktion : public ProgramFolderTest {
protected:
    std::string base() const { return tmp("Basis.qxt"); }
    std::string list() const { return tmp("Offen.qxt"); }
};

std::vector<std::vector<int>> Numbers(const std::vector<TippSatz>& rows)
{
    std::vector<std::vector<int>> out;
    for (const auto& r : rows)
        out.push_back({r.Zahlen[0], r.Zahlen[1], r.Zahlen[2], r.Zahlen[3], r.Zahlen[4]});
    return out;
}

TEST_F(TippExtraktion, KeepsTheRowsOfTheModeAndOnlyThem)
{
    const std::vector<TippSatz> rows = {
        Row({1, 2, 3, 4, 5}, 1, 2, "1234567"), Row({1, 2, 3, 4, 7}), Row({2, 3, 4, 5, 6}), Row({7, 8, 1, 2, 3}),
        Row({8, 1, 2, 3, 4}),                  Row({7, 8, 9, 1, 2}), Row({7, 1, 2, 3, 4}),
    };
    WriteRows(base(), rows);
    struct Case {
        const char* name;
        std::string sys, bank;
        Mode mode;
        std::vector<std::vector<int>> want;
    };
    const Case cases[] = {
        {"system only", "01 02 03 04 05 06", "", Mode::SystemOnly, {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}},
        {"one bank", "01 02 03 04 05 06", "07", Mode::Komplett, {{1, 2, 3, 4, 7}, {7, 1, 2, 3, 4}}},
        {"two banks complete", "01 02 03 04 05 06", "07 08", Mode::Komplett, {{7, 8, 1, 2, 3}}},
        {"two banks partly", "01 02 03 04 05 06", "07 08", Mode::Teilweise,
         {{1, 2, 3, 4, 7}, {7, 8, 1, 2, 3}, {8, 1, 2, 3, 4}, {7, 1, 2, 3, 4}}},
    };
    for (const auto& c : cases) {
        WriteRows(list(), {Row({40, 41, 42, 43, 44}), Row({40, 41, 42, 43, 45}), Row({40, 41, 42, 43, 46}),
                           Row({40, 41, 42, 43, 47}), Row({40, 41, 42, 43, 48}), Row({40, 41, 42, 43, 49}),
                           Row({40, 41, 42, 43, 50}), Row({40, 41, 42, 44, 50})});
        std::pair<int64_t, int64_t> last{};
        int64_t kept = 0;
        auto r = Extract(
            base(), list(), {}, c.sys, c.bank, c.mode,
            [&](int64_t i, int64_t n) {
                last = {kept, i};
                return n == 7;
            },
            &kept);
        ASSERT_TRUE(r.ok) << c.name << r.error;
        auto out = ReadRows(list());
        EXPECT_EQ(Numbers(out), c.want) << c.name << ": exactly the extracted rows, nothing older behind them";
        EXPECT_EQ(last, std::make_pair(static_cast<int64_t>(c.want.size()), int64_t{7})) << c.name;
        EXPECT_FALSE(fs::exists(tmp("Offen.qxt.~tmp"))) << c.name;
    }
    // rows are taken unchanged, slip number included
    Extract(base(), list(), {}, "01 02 03 04 05 06", "", Mode::SystemOnly);
    EXPECT_EQ(ReadRows(list())[0].ScheinNrText(), "1234567");
}

// Progress comes every tenth of the rows (rounded up) and after the last,
// each time of all rows and with the rows kept up to there.
TEST_F(TippExtraktion, ProgressCountsTheRowsKeptSoFar)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 25; ++i)
        rows.push_back(i % 3 == 0 ? Row({1, 2, 3, 4, 5}) : Row({1, 2, 3, 4, 40}));
    WriteRows(base(), rows);
    std::vector<std::pair<int64_t, int64_t>> calls, want;
    for (int64_t at : {3, 6, 9, 12, 15, 18, 21, 24, 25})
        want.push_back({(at + 2) / 3, at});
    int64_t kept = -1;
    auto r = Extract(
        base(), list(), {}, "01 02 03 04 05", "", Mode::SystemOnly,
        [&](int64_t read, int64_t rows) {
            calls.push_back({kept, read});
            return rows == 25;
        },
        &kept);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(calls, want);
    EXPECT_EQ(r.matches[5], 9);
    EXPECT_EQ(r.matches[4], 16);
}

TEST_F(TippExtraktion, NoQualifyingRowLeavesTheListAndReportsTheMatches)
{
    // five banks complete never yields; the base may be the open list itself
    std::vector<TippSatz> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(Row({1, 2, 3, 10 + i, 30 + i}));   // three system numbers
    rows.push_back(Row({1, 2, 20, 21, 22}));              // two
    rows.push_back(Row({9, 20, 21, 22, 23}));             // a bank number
    WriteRows(list(), rows);
    const std::string before = ReadFile(list());
    auto r = Extract(list(), list(), {}, "01 02 03", "09 44 45 46 47", Mode::Komplett);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.kept, 0);
    EXPECT_EQ(ReadFile(list()), before);
    EXPECT_EQ(MatchReport(r, 8),
              "Im Basistipp ist keine Tippreihe, welche 5 der 8\r\ngewählten Zahlen beinhaltet, vorhanden.\r\n"
              "Eine Tipp-Extraktion ist deshalb nicht möglich\r\n\r\nListe der Übereinstimmungen:\r\n\r\n"
              "Zahlen : Anzahl\r\n------------------\r\n"
              "    5     =  _0\r\n    4     =  _0\r\n    3     =  12\r\n    2     =  _1\r\n"
              "    1     =  _0\r\n    0     =  _0");
}

// A base of several blocks: the kept rows of every block arrive in base
// order, and the weights add up over all of them.
TEST_F(TippExtraktion, ALongBaseKeepsEveryQualifyingRowInOrder)
{
    std::vector<TippSatz> rows, want;
    std::array<int64_t, 52> weights{};
    for (int i = 0; i < 40000; ++i) {
        // numbers 1..12 in changing places; system 01..06, bank 07
        const int a = i % 12 + 1, b = (i / 12) % 12 + 1, c = (i / 144) % 12 + 1;
        const int d = i % 7 == 0 ? 4 : 20 + i % 7, e = i % 5 == 0 ? 5 : 30;
        TippSatz t = Row({a, b, c, d, e}, 1, 2, std::to_string(i));
        const auto w = [](int z) { return z >= 1 && z <= 6 ? 1 : z == 7 ? 10 : 0; };
        const int sum = w(t.Zahlen[0]) + w(t.Zahlen[1]) + w(t.Zahlen[2]) + w(t.Zahlen[3]) + w(t.Zahlen[4]);
        ++weights[static_cast<size_t>(sum)];
        if (sum == 14)
            want.push_back(t);
        rows.push_back(t);
    }
    WriteRows(base(), rows);
    WriteRows(list(), {Row({40, 41, 42, 43, 44})});
    auto r = Extract(base(), list(), {}, "01 02 03 04 05 06", "07", Mode::Komplett);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_FALSE(want.empty());
    EXPECT_EQ(r.kept, static_cast<int64_t>(want.size()));
    EXPECT_EQ(ReadFile(list()), std::string(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(TippSatz)));
    EXPECT_EQ(r.matches, weights);
}

// Lists long enough to be weighed in pieces on two threads (two pieces, and
// several with a short last one): the rows of later pieces come behind those
// of earlier ones, progress stays in list order with the rows kept up to each
// point, and the counts of all pieces add up. Numbers outside the table and
// repeated numbers weigh as they do one by one.
TEST_F(TippExtraktion, PiecesKeepListOrderInRowsProgressAndCounts)
{
    for (const int64_t n : {int64_t{70001}, int64_t{5 * 65536 + 3}}) {
        SCOPED_TRACE(n);
        std::vector<TippSatz> rows, want;
        std::array<int64_t, 52> weights{};
        std::vector<int64_t> keptUpTo(static_cast<size_t>(n) + 1);
        const auto w = [](int z) { return z >= 1 && z <= 6 ? 1 : z == 7 || z == 8 ? 10 : 0; };
        for (int64_t i = 0; i < n; ++i) {
            const int a = static_cast<int>(i % 9) + 1, b = static_cast<int>((i / 9) % 9) + 1;
            const int c = i % 13 == 0 ? 200 : i % 11 == 0 ? a : static_cast<int>((i / 81) % 9) + 1;
            const int d = i % 17 == 0 ? 64 + static_cast<int>(i % 3) : i % 3 == 0 ? 7 : 20 + static_cast<int>(i % 5);
            const int e = i % 4 == 0 ? 6 : 0;
            TippSatz t = Row({a, b, c, d, e}, 1, 2, std::to_string(i % 9999999));
            const int sum = w(a) + w(b) + w(c) + w(d) + w(e);
            ++weights[static_cast<size_t>(sum)];
            if (sum == 14 || sum == 23 || sum == 32 || sum == 41)
                want.push_back(t);
            keptUpTo[static_cast<size_t>(i) + 1] = static_cast<int64_t>(want.size());
            rows.push_back(t);
        }
        WriteRows(base(), rows);
        WriteRows(list(), {Row({40, 41, 42, 43, 44})});
        std::vector<std::pair<int64_t, int64_t>> calls, wantCalls;
        for (int64_t at = n / 10 + 1;; at += n / 10 + 1) {
            const int64_t row = std::min(at, n);
            wantCalls.emplace_back(keptUpTo[static_cast<size_t>(row)], row);
            if (row == n)
                break;
        }
        int64_t kept = -1;
        auto r = Extract(
            base(), list(), {}, "01 02 03 04 05 06", "07 08", Mode::Teilweise,
            [&](int64_t read, int64_t rows) {
                calls.emplace_back(kept, read);
                return rows == n;
            },
            &kept);
        ASSERT_TRUE(r.ok) << r.error;
        ASSERT_GT(want.size(), 100u);
        EXPECT_EQ(r.rows, n);
        EXPECT_EQ(r.kept, static_cast<int64_t>(want.size()));
        EXPECT_EQ(calls, wantCalls);
        EXPECT_EQ(r.matches, weights);
        EXPECT_EQ(ReadFile(list()), std::string(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(TippSatz)));
    }
}

// A read that fails in a later piece, with an error or as an early end,
// while other pieces are weighed: the extraction fails, names the base list,
// and the open list stays as it was with no work file left.
TEST_F(TippExtraktion, AFailedReadInAnyPieceLeavesTheList)
{
    WriteRows(base(), std::vector<TippSatz>(5 * 65536, Row({1, 2, 3, 4, 5})));
    WriteRows(list(), {Row({40, 41, 42, 43, 44})});
    const std::string before = ReadFile(list());
    for (auto hook : {&testenv::FailReadsFrom<2 * 65536 * 24>, &testenv::EndReadsAt<2 * 65536 * 24>}) {
        TipListStream::SetPreadForTests(hook);
        auto r = Extract(base(), list(), {}, "01 02 03 04 05", "", Mode::SystemOnly, [](int64_t, int64_t) { return true; });
        TipListStream::SetPreadForTests(nullptr);
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("Basis.qxt"), std::string::npos) << r.error;
        EXPECT_EQ(ReadFile(list()), before);
        EXPECT_FALSE(fs::exists(tmp("Offen.qxt.~tmp")));
    }
}

// A stop at any progress step, in a short list or one weighed in pieces on
// two threads, and also at the last step: no further step is told, and the
// open list stays byte for byte with no work file left.
TEST_F(TippExtraktion, AStopLeavesTheListAsItWas)
{
    WriteRows(list(), {Row({40, 41, 42, 43, 44}), Row({1, 2, 3, 4, 40})});
    const std::string before = ReadFile(list());
    struct Case {
        int64_t rows;
        int stopAt;   // the call (from 1) that answers false
    };
    const Case cases[] = {{25, 1}, {25, 5}, {25, 9}, {5 * 65536 + 3, 1}, {5 * 65536 + 3, 4}, {5 * 65536 + 3, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, stop at call " << c.stopAt);
        WriteRows(base(), std::vector<TippSatz>(static_cast<size_t>(c.rows), Row({1, 2, 3, 4, 5})));
        int calls = 0;
        int64_t kept = 0;
        auto r = Extract(
            base(), list(), {}, "01 02 03 04 05", "", Mode::SystemOnly,
            [&](int64_t, int64_t) { return ++calls < c.stopAt; }, &kept);
        EXPECT_FALSE(r.ok);
        EXPECT_TRUE(r.stopped);
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(calls, c.stopAt) << "nothing told after the stop";
        EXPECT_GT(kept, 0);
        EXPECT_EQ(ReadFile(list()), before);
        EXPECT_FALSE(fs::exists(tmp("Offen.qxt.~tmp")));
    }
}

// A file not the program's at the side name the rows wait at: the user's
// notes, or another user's file hard-linked there in a folder all may write
// to. The extraction takes another name and goes on, with and without a
// companion: the list (0600) holds the extracted rows and stays the user's
// own, and the file at the side name keeps its bytes, owner and links.
TEST_F(TippExtraktion, AFileNotTheProgramsAtTheSideNameIsLeftAndTheExtractionGoesOn)
{
    const std::string shared = tmp("geteilt");
    MakeShared(shared);
    MadeFiles::Watch(tmp("gemacht.ini"));
    struct Unwatch {
        ~Unwatch() { MadeFiles::Watch(""); }
    } unwatch;
    const std::string l = shared + "/L.qxt", ini = shared + "/L.ini";
    WriteRows(base(), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 40}), Row({2, 3, 4, 5, 6})});
    for (const bool anotherUser : {false, true})
        for (const bool companion : {false, true}) {
            NotTheProgramsFile planted{TipListSides::Of(l).tmp, shared + "/fremd", anotherUser};
            SCOPED_TRACE(std::string(anotherUser ? "another user's file" : "the user's notes") +
                         (companion ? ", with companion" : ""));
            WriteRows(l, {Row({40, 41, 42, 43, 44}), Row({40, 41, 42, 43, 45}), Row({40, 41, 42, 43, 46})});
            ASSERT_EQ(::chmod(l.c_str(), 0600), 0);
            WriteFile(ini, "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=3\r\n");
            planted.Plant();
            const auto r = Extract(base(), l, companion ? ini : std::string(), "01 02 03 04 05 06", "",
                                   Mode::SystemOnly);
            ASSERT_TRUE(r.ok) << r.error;
            EXPECT_EQ(r.kept, 2);
            EXPECT_EQ(Numbers(ReadRows(l)), (std::vector<std::vector<int>>{{1, 2, 3, 4, 5}, {2, 3, 4, 5, 6}}));
            if (companion) {
                EXPECT_NE(ReadFile(ini).find("TIPP-ANZAHL=" + modDateiOperationen::TippAnzahlValue(2)),
                          std::string::npos)
                    << ReadFile(ini);
            }
            ExpectTheUsersOwn(l, 0600);
            planted.ExpectKept();
            ExpectNoHiddenWorkFile(shared);
        }
}

// Each range hands over exactly its rows, numbered from the list's start.
TEST_F(TippExtraktion, RowRangesReadOnlyTheirRows)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 10; ++i)
        rows.push_back(Row({1, 2, 3, 4, 5}, 1, 2, "", i));
    WriteRows(base(), rows);
    struct Case {
        int64_t from, to;
        std::vector<int> want;   // IdNr of the rows read, with their row numbers
    };
    const Case cases[] = {
        {1, 10, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {3, 5, {3, 4, 5}}, {9, 20, {9, 10}}, {11, 15, {}}, {0, 2, {1, 2}},
    };
    for (const auto& c : cases) {
        std::vector<int> seen;
        const bool ok = TipListStream::ReadRowRange(base(), c.from, c.to, [&](const TippSatz* r, int64_t cnt, int64_t first) {
            for (int64_t i = 0; i < cnt; ++i) {
                EXPECT_EQ(r[i].IdNr, first + i) << c.from << ".." << c.to;
                seen.push_back(r[i].IdNr);
            }
            return true;
        });
        EXPECT_TRUE(ok);
        EXPECT_EQ(seen, c.want) << c.from << ".." << c.to;
    }
    std::string error;
    EXPECT_FALSE(TipListStream::ReadRowRange(tmp("fehlt.qxt"), 1, 5, [](const TippSatz*, int64_t, int64_t) { return true; },
                                             &error));
    EXPECT_NE(error.find("fehlt.qxt"), std::string::npos) << error;
}

TEST_F(TippExtraktion, CompanionValuesKeepTheirWidths)
{
    EXPECT_EQ(SystemValue("/tips/Basis.qxt", 1234).size(), 113u);
    EXPECT_EQ(SystemValue("/tips/Basis.qxt", 1234).substr(0, 30), "Tippextraktion aus Basis.qxt  ");
    EXPECT_EQ(SystemValue("/tips/Basis.qxt", 1234).substr(108), "1.234");
    EXPECT_EQ(modDateiOperationen::TippAnzahlValue(1234), std::string(103, ' ') + "1.234");
    EXPECT_EQ(PathValue("/tips/Basis.qxt"), "/tips/Basis.qxt" + std::string(93, ' ') + "ERZEUGT");
    const std::string longName = "/t/" + std::string(120, 'x') + ".qxt";
    EXPECT_EQ(SystemValue(longName, 5), "Tippextraktion aus " + std::string(120, 'x') + ".qxt5") << "no blanks, none lost";
    EXPECT_EQ(PathValue(longName), longName + "ERZEUGT");
}

} // namespace

} // namespace test_TippExtraktion_cases
