// The draw history window through the real program: opened from the
// analysis menu over the 101 real draws, its draw list and pair table dumped,
// the quota ranking stored in the main INI.
#include "E2E.h"
#include "RealDraws.h"

#include "analysis/modZiehungsverlauf.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

namespace test_Ziehungsverlauf_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

// Each check runs the program once with a script of clicks and dumps, then reads the text files it
// left. Expected values are either literals worked out from the first draws or recomputed in the
// test process from the same draws.
class ZiehungsverlaufE2E : public testenv::ProgramE2E {};

// Starts with one empty cell and opens another at each tab, so n tabs give n + 1 cells. Empty
// cells, also a trailing one, keep their place, which the fixed column indexes below rely on.
std::vector<std::string> cells(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

TEST_F(ZiehungsverlaufE2E, OpensFromTheMenuListsTheDrawsAndTheEuroPairs)
{
    usePreparedProgramFolder();
    const auto draws = testenv::PrepareRealDrawFiles(home());
    // The steps run in order: Grid1 and the status bar are dumped before the click that brings up
    // the pair table, Grid3 after it.
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(3)", "key Grid1 Home", "dump Grid1 " + tmp("grid1.txt"),
                                  "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(2)/Eurozahlen",
                                  "dump Grid3 " + tmp("grid3.txt"), "click cmdButton(0)"}));
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto list = platform::SplitLines(ReadFile(tmp("grid1.txt")));
    ASSERT_GE(list.size(), 4u);
    const auto head = cells(list[0]);
    ASSERT_EQ(head.size(), 44u);
    EXPECT_EQ(head[1], "Zhg-Nr.");
    EXPECT_EQ(head[14], "TippID");
    // 09.10.2020: 1 11 17 23 29, Euro 1 8; end digits 1 3 7 9, decades 1 2 3
    const auto first = cells(list[1]);
    ASSERT_EQ(first.size(), 44u);
    // Cell 0 is left out; the empty cells 4 and 10 separate the date, the five numbers and the
    // Euro numbers.
    EXPECT_EQ(std::vector<std::string>(first.begin() + 1, first.begin() + 13),
              (std::vector<std::string>{"1", "41/2020", "09.10.2020", "", "01", "11", "17", "23", "29", "", "01", "08"}));
    // Each end digit counts once, ascending: 1 and 11 share the 1, then 23, 17 and 29 give 3, 7
    // and 9.
    EXPECT_EQ(first[17], "1379");
    // 1 lies in decade 1, 11 and 17 in 2, 23 and 29 in 3.
    EXPECT_EQ(first[35], "123");
    // End digit d is ticked in column 22 + d, so 1, 3, 7 and 9 land in 23, 25, 29 and 31.
    EXPECT_EQ(first[23] + first[25] + first[29] + first[31], "XXXX");
    EXPECT_EQ(cells(list[2])[3], "16.10.2020");

    const auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 5u);
    EXPECT_EQ(status[0], "Funktionstasten = [D] [F] [S]");
    EXPECT_EQ(status[4], "101");

    // the pair table: one row per pair, its two row-header columns first
    const auto pairs = platform::SplitLines(ReadFile(tmp("grid3.txt")));
    ASSERT_GE(pairs.size(), 3u);
    EXPECT_EQ(pairs[0], "€1.€2\tAnz.\tRückstand\tplus1\tNr.           KW           Datum    ");
    const auto v = ziehungsverlauf::FillDrawHistory(draws, 1, 101, false, false, 12, lotterie::Lotterie::Eurojackpot);
    for (size_t i = 1; i < pairs.size(); ++i) {
        const auto& p = v.paare[i];
        const auto c = cells(pairs[i]);
        ASSERT_EQ(c.size(), 5u);
        char expected[16];
        std::snprintf(expected, sizeof expected, "%02d.%02d\t%02d", p.a, p.b, p.anzahl);
        EXPECT_EQ(c[0] + "\t" + c[1], expected);
        // Compared as a number, so padding in the cell does not matter.
        EXPECT_EQ(std::stoi(c[2]), p.rueckstand);
    }

    EXPECT_EQ(platform::profile::GetString("QUOTEN_RANKING", "Eurojackpot", "", mainIni()),
              ziehungsverlauf::QuotaRanking(draws));
}

} // namespace

} // namespace test_Ziehungsverlauf_e2e_cases
