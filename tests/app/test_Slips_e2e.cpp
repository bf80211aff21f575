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
    // no number has a print position: the PDF is asked for first, as a printout is
    Result r = start({list}, {"msgbox Yes", "save " + pdf}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Alle Druckpositionen des Spielscheins sind 0"), std::string::npos) << r.log;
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

// Schweiz's slip has seven tip fields: a stored 7 and a stored 8 (mended to 7
// at the start, with its line in the start log) both show the seven tips of
// slip 1, every chosen number in its field where the slip's layout has it.
TEST_F(SlipsE2E, ASchweizSlipShowsItsSevenTipsAlsoAfterAStoredEight)
{
    usePreparedProgramFolder();
    slipType = "Schweiz - SWISSLOS";
    const std::string folder = home() + "/Schweiz - SWISSLOS/RZ5aus50_2aus12";
    fs::create_directories(folder);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 14; ++i) {
        const int k = i % 7;
        rows.push_back(testenv::Row({k + 1, k + 11, k + 22, k + 33, k + 42}, k + 1, 12 - k));
    }
    const std::string list = folder + "/Sieben.qxt";
    testenv::WriteRows(list, rows);
    std::vector<std::string> want;
    for (int k = 0; k < 7; ++k) {
        auto two = [](int n) { return (n < 10 ? " 0" : " ") + std::to_string(n); };
        const int e1 = std::min(k + 1, 12 - k), e2 = std::max(k + 1, 12 - k);
        want.push_back("Tippfeld " + std::to_string(k + 1) + " (" + std::to_string(120 + 1575 * k) + ";120):" +
                       two(k + 1) + two(k + 11) + two(k + 22) + two(k + 33) + two(k + 42) + " /" + two(e1) + two(e2));
    }
    for (const char* stored : {"7", "8"}) {
        SCOPED_TRACE(std::string("stored ") + stored);
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Schweiz - SWISSLOS\r\nTippanzahl=" + std::string(stored) +
                                          "\r\n[FRMMAIN]\r\nDontAscSave=1\r\n");
        const std::string script = tmp("script.txt");
        testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                                       "dump picSchein " + tmp("picture.txt"),
                                                       "dump lblSchein " + tmp("slip.txt"),
                                                       "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
        Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(platform::profile::GetString("SPIELSCHEIN", "Tippanzahl", "", mainIni()), "7");
        EXPECT_EQ(contains(startLog(), "Tippanzahl 8 auf 7 gesetzt (7 Tippfelder)"), std::string(stored) == "8");
        EXPECT_EQ(testenv::ReadFile(tmp("slip.txt")), "Schein 1 von 2\r\n");
        auto picture = platform::SplitLines(testenv::ReadFile(tmp("picture.txt")));
        ASSERT_FALSE(picture.empty());
        picture.erase(picture.begin());   // the line above the fields
        EXPECT_EQ(picture, want);
        const std::string status = testenv::ReadFile(tmp("status.txt"));
        EXPECT_NE(status.find("Vorschau nach der Positionsbibliothek"), std::string::npos) << status;
    }
}

} // namespace

} // namespace test_Slips_e2e_cases
