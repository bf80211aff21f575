// "Renner und Penner" through the real program: opened from the analysis menu
// over the 101 real draws, analysed and saved as a text file.
#include "E2E.h"
#include "RealDraws.h"

#include "platform/TextFile.h"

#include <algorithm>

namespace test_TopFlop_e2e_cases {
namespace {

using testenv::ReadFile;
using testenv::WriteFile;

class TopFlopE2E : public testenv::ProgramE2E {};

std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

TEST_F(TopFlopE2E, AnalysesTheWholeHistoryAndSavesTheReport)
{
    usePreparedProgramFolder();
    const auto draws = testenv::PrepareRealDrawFiles(home());
    const std::string saved = tmp("renner.txt");
    WriteFile(tmp("script.txt"), platform::JoinCrLf({"key frmMain Escape", "click mnuAnalyse(1)", "click cmdButton(2)", "click cmdButton(3)",
                                                     "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
    Result r = start({}, {"save " + saved}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Renner_Penner_" + draws.back().DatumText() + ".txt"), std::string::npos) << r.log;

    const auto lines = platform::SplitLines(ReadFile(saved));
    // a summary of more than 22 numbers takes two lines
    ASSERT_TRUE(lines.size() == 24u || lines.size() == 25u || lines.size() == 26u) << ReadFile(saved);
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[0].rfind("Analysebereich: ", 0), 0u);
    EXPECT_NE(lines[0].find(" = 101 Ziehungen"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[3].substr(lines[3].size() - 14), "bis " + draws.back().DatumText());

    // the most drawn first numbers, counted here from the draws
    int count[51] = {};
    for (const ZiehungSatz& z : draws)
        ++count[z.Zahlen[0]];
    const int most = *std::max_element(count + 1, count + 51);
    std::string want = "Zhg-Pos 1: ";
    for (int n = 1; n <= 50; ++n)
        if (count[n] == most)
            want += " " + two(n);
    EXPECT_EQ(lines[5], want);
    EXPECT_NE(ReadFile(tmp("status.txt")).find("Speicher-Ordner: " + saved), std::string::npos);
}

} // namespace

} // namespace test_TopFlop_e2e_cases
