// The winnings window on the real executable: opened from the Winnings menu
// with a six-row list open, a range of three draws with known quotas, the
// computation (winnings file byte for byte, the overview and its totals), the
// analysis of line 2 and the overview report.
#include "GewinnDraws.h"
#include "ListE2E.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/modGewinne.h"

#include <QDate>

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Gewinne_e2e_cases {
namespace {

using GewinneE2E = ListE2E;

// Over the real draws, Friday 01.01.2021 lies in week 53 of 2020: typed as
// that week ("5320") or as week 53 of its own year ("5321") it is found,
// without a box; a week 53 no year has is told.
TEST_F(GewinneE2E, TypedWeekCodesReachTheDrawOfWeek53)
{
    const auto draws = RealDraws();
    // The draw file must be in place before the program starts, because the typed week codes are
    // looked up among these draws.
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(draws));
    WriteRows(list, GewinnReihen());
    size_t neujahr = 0;
    // The search stops at the end of the list if the date is missing, and the assertion after it
    // then ends the test before the index is used.
    while (neujahr < draws.size() && draws[neujahr].DatumText() != "01.01.2021")
        ++neujahr;
    ASSERT_LT(neujahr, draws.size());
    // A code is two digits for the week and two for the year. Ctrl+A selects the old text so that
    // typing replaces it. The start stays at 01.01.2021 while the end moves: 5320 names the same
    // draw, 0121 the Friday of week 1, 08.01.2021, and 5322 a week that does not exist, as 2022
    // has 52 weeks.
    const std::vector<std::string> steps = {"key frmMain Escape",
                                            "click mnuGewinne(2)",
                                            "key cmbVON Ctrl+A",
                                            "typekeys cmbVON 5321",
                                            "key cmbBIS Ctrl+A",
                                            "typekeys cmbBIS 5320",
                                            "dump StatusBar1 " + tmp("one.txt"),
                                            "key cmbBIS Ctrl+A",
                                            "typekeys cmbBIS 0121",
                                            "dump StatusBar1 " + tmp("two.txt"),
                                            "key cmbBIS Ctrl+A",
                                            "typekeys cmbBIS 5322",
                                            "dump StatusBar1 " + tmp("rest.txt"),
                                            "click cmdButton(0)"};
    // One answer is prepared, for the single box that the last code brings up.
    Result r = start({list}, {"msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // from 01.01.2021 to itself, to the next Friday, to the last draw
    EXPECT_EQ(lines(tmp("one.txt")).at(0), "1 Zhg.") << ReadFile(tmp("one.txt"));
    EXPECT_EQ(lines(tmp("two.txt")).at(0), "2 Zhg.") << ReadFile(tmp("two.txt"));
    // Both ends count, so the first draw of the range is not subtracted.
    EXPECT_EQ(lines(tmp("rest.txt")).at(0), std::to_string(draws.size() - neujahr) + " Zhg.")
        << ReadFile(tmp("rest.txt"));
    // A single box in the whole run also shows that the three codes typed earlier were accepted
    // silently.
    EXPECT_EQ(Occurrences(r.log, "msgbox\t"), 1u) << r.log;
    EXPECT_NE(r.log.find("Zur Eingabe 5322 gibt es keine Ziehung F.53/2022."), std::string::npos) << r.log;
}

TEST_F(GewinneE2E, ComputesTheListsWinningsAnalysesALineAndWritesTheOverviewReport)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    const auto rows = GewinnReihen();
    WriteRows(list, rows);
    const std::string shellLog = tmp("shell.log");
    // The overview is dumped before a cell is chosen in it; choosing row 2 fills the second grid
    // with that row's analysis. D.13/2022 to D.14/2022 runs from Tuesday 29.03.2022 to Tuesday
    // 05.04.2022, with the Friday draw between them.
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(2)",
                                            "set cmbVON D.13/2022",
                                            "set cmbBIS D.14/2022",
                                            "click cmdButton(3)",
                                            "dump sevGrid1 " + tmp("overview.txt"),
                                            "cell sevGrid1 2 1",
                                            "dump sevGrid2 " + tmp("single.txt"),
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("status.txt"),
                                            "click cmdButton(0)"};
    // The shell log records what the program asks the shell to open, which is how the report's
    // opening is checked below.
    Result r = start({list}, {"msgbox Yes"}, {script(steps), "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the winnings file: six records of numbers and 13 little-endian doubles
    std::vector<GewinnSatz> want(rows.size());
    // The winnings file repeats each row's five numbers and two Euro numbers in the order of the
    // list, without sorting them.
    for (size_t i = 0; i < rows.size(); ++i) {
        std::memcpy(want[i].Zahlen, rows[i].Zahlen, 5);
        std::memcpy(want[i].Eurozahlen, rows[i].Eurozahlen, 2);
    }
    // The index into Gewinn follows the class columns of the overview, from 0 for 5+2 to 11 for
    // 2+1, so 8 is 3+1. Row index 2 gets no amount: it is the row without a win.
    want[0].Gewinn[0] = 3001.25;
    want[0].Gewinn[8] = 2009.25;
    want[1].Gewinn[8] = 5018.5;
    want[3].Gewinn[7] = 4008.25;
    want[4].Gewinn[10] = 2011.25;
    want[5].Gewinn[11] = 2012.25;
    const std::string hit = folder + "/Reihen.hit";
    ASSERT_TRUE(fs::exists(hit)) << r.log;
    // The raw bytes are compared, so GewinnSatz must have no padding between the 7 number bytes
    // and the doubles.
    EXPECT_EQ(ToHex(ReadFile(hit)),
              ToHex(std::string(reinterpret_cast<const char*>(want.data()), want.size() * sizeof(GewinnSatz))));
    // This check does not rely on the struct: it skips 7 number bytes and eight doubles to reach
    // Gewinn[8] of the first record. A change of layout that shifted the file and the expected
    // records alike would pass the comparison above but fail here.
    EXPECT_EQ(ToHex(ReadFile(hit).substr(7 + 8 * 8, 8)), "00 00 00 00 00 65 9f 40");  // 2009.25, little-endian

    const auto overview = lines(tmp("overview.txt"));
    // A headline, six rows and the totals make eight lines.
    ASSERT_EQ(overview.size(), 8u) << ReadFile(tmp("overview.txt"));
    EXPECT_EQ(overview[0], "TippNr\tZahlen\tEurozahlen\t5+2\t5+1\t5+0\t4+2\t4+1\t3+2\t4+0\t2+2\t3+1\t3+0\t1+2\t2+1");
    // The row's numbers keep their typed order, 03 before 01. Classes without a win stay blank
    // here, while the totals line shows them as 0,00.
    EXPECT_EQ(overview[2], "2\t03 01 02 30 31\t01 09\t\t\t\t\t\t\t\t\t5.018,50\t\t\t");
    EXPECT_EQ(overview[7],
              "gesamt:\t18.060,75\t\t3.001,25\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t4.008,25\t7.027,75\t0,00\t2.011,25\t2.012,25");

    const auto single = lines(tmp("single.txt"));
    // Row 2 shares 01, 02 and 03 and the Euro number 01 with the draw of 29.03.2022, hence 3+1 and
    // 2.009,25. The total of 5.018,50 leaves 3.009,25 for the line between them.
    ASSERT_EQ(single.size(), 4u) << ReadFile(tmp("single.txt"));
    EXPECT_EQ(single[1], "29.03.2022\t\t01\t02\t03\t10\t11\t\t01\t05\t\t\t\t\t\t\t\t\t\t2.009,25\t\t\t");
    EXPECT_EQ(single[3], "5.018,50\t\t\t\t\t\t\t\t\t\t\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t0,00\t5.018,50\t0,00\t0,00\t0,00");

    const std::string report = home() + "/REPORT/Reihen.qxtreport1.htm";
    ASSERT_TRUE(fs::exists(report)) << r.log;
    const std::string html = ReadFile(report);
    // The report is stamped with the day of the run, so the expected date is taken from the clock
    // instead of being fixed.
    const std::string today = QDate::currentDate().toString("dd.MM.yyyy").toStdString();
    // The plain literals are wrapped in std::string because all entries of the brace list must
    // have one type for it to be deduced.
    for (const std::string& part :
         {"<title>" + list + "</title>", std::string("<h2>Reihen.hit - Gewinnübersicht D.13/2022 - D.14/2022</h2>"),
          std::string("<td>6</td><td style=\"background:#ffc0c0\">10 11 12 13 14</td>"),
          std::string("<tr class=\"summe\"><td>gesamt:</td><td>18.060,75</td>"),
          "<span>Seite 1 von 1</span><span>Stand: " + today + "</span>",
          std::string("<p class=\"schluss\">Anzahl gelisteter Eurojackpot-Tippreihen: 6</p>")})
        EXPECT_NE(html.find(part), std::string::npos) << part;
    EXPECT_NE(ReadFile(shellLog).find("open " + report), std::string::npos) << ReadFile(shellLog);
    EXPECT_NE(r.log.find("Gewinn-Übersicht drucken"), std::string::npos) << r.log;

    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    // Three draws lie in the range, though the analysis of row 2 lists only those in which it won.
    EXPECT_EQ(status[1], "3 Zhg. gewählt");
    EXPECT_EQ(status[2], "2");
}

} // namespace

} // namespace test_Gewinne_e2e_cases
