// The slip output run through the real program: the open list's slips into a
// PDF from the slip menu, and the slip options of a first start.
#include "E2E.h"
#include "Pdf.h"
#include "TipRows.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace test_Slips_e2e_cases {
namespace {

class SlipsE2E : public testenv::ProgramE2E {};

TEST_F(SlipsE2E, TheOpenListsSlipsGoIntoAPdfFromTheSlipMenu)
{
    usePreparedProgramFolder();
    std::string ini = "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                      "txtScheinHeight=10000\r\ntxtScheinWidth=8000\r\ntxtTippsProSchein(0)=2\r\n"
                      "txtTippsProSchein(1)=2\r\ntxtTippDistanz(0)=4000\r\ntxtTippDistanz(1)=4000\r\n"
                      "txtOffsetTop(7)=9000\r\ntxtOffsetLeft(7)=1000\r\n";
    testenv::WriteFile(mainIni(), ini);
    const std::string list = tipFolder() + "/Zehn.qxt";
    fs::create_directories(tipFolder());
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}, 1, 2));
    testenv::WriteRows(list, rows);
    const std::string pdf = tmp("scheine.pdf"), script = tmp("script.txt");
    // the menu bar shows on Escape
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                                   "dump lblSchein " + tmp("slip.txt"), "click cmdButton(4)",
                                                   "dump lblSchein " + tmp("next.txt"), "click cmdButton(2)",
                                                   "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
    Result r = start({list}, {"save " + pdf}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("slip.txt")), "Schein 1 von 3\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("next.txt")), "Schein 2 von 3\r\n");
    const std::string status = testenv::ReadFile(tmp("status.txt"));
    // Bayern's library ships: the preview lays out its slip by it
    EXPECT_NE(status.find("Vorschau nach der Positionsbibliothek"), std::string::npos) << status;
    EXPECT_NE(status.find("PDF: " + pdf), std::string::npos) << status;
    ASSERT_EQ(testenv::PdfPages(pdf), 3);
    const std::string text = testenv::PdfText(pdf);
    for (const char* page : {"1/3", "2/3", "3/3"})
        EXPECT_NE(text.find(page), std::string::npos) << page << "\n" << text;
    const std::string info = testenv::RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    EXPECT_NE(info.find("227 x 283 pts"), std::string::npos) << "the slip's own size, 80 x 100 mm\n" << info;
}

TEST_F(SlipsE2E, AFirstStartAsksForTheSlipTypeAndRestartsWithIt)
{
    usePreparedProgramFolder();
    slipType.clear();
    const std::string script = tmp("script.txt"), shellLog = tmp("shell.log");
    testenv::WriteFile(script, platform::JoinCrLf({"set cmbLand Bayern", "set txtTippsProSchein(0) 2",
                                                   "set txtTippsProSchein(1) 4", "click cmdButton(1)"}));
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + script, "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto log = startLog();
    EXPECT_TRUE(contains(log, "zeige Optionen-Dialog"));
    EXPECT_TRUE(contains(log, "Optionen-Dialog geladen"));
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "TYP", "", mainIni()), "Bayern");
    EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", mainIni()), "8");
    EXPECT_EQ(platform::profile::GetString("TIPPFELD_LAYOUT", "Nummer", "", mainIni()), "3");
    const std::string shell = testenv::ReadFile(shellLog);
    int restarts = 0;
    for (const auto& line : platform::SplitLines(shell))
        restarts += line.rfind("start ", 0) == 0 && line.find("TIRVO2022") != std::string::npos;
    EXPECT_EQ(restarts, 1) << shell;
    EXPECT_TRUE(fs::is_directory(home() + "/Bayern/QX5aus50_2aus12"));

    // the next start has its slip type: no options, no unanswered window
    Result again = start({}, {});
    ASSERT_EQ(again.exitCode, 0) << again.log;
    EXPECT_EQ(again.log.find("FormResourceWriter"), std::string::npos) << again.log;
    EXPECT_FALSE(contains(startLog(), "zeige Optionen-Dialog"));
}

} // namespace

} // namespace test_Slips_e2e_cases
