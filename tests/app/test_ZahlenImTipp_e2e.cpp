// The number distribution windows through the real program. The one-list
// window on a list given on the command line: its grid, status bar and chart,
// the chart following a sort of the grid, and the numbers at or above the
// mean handed to a new list. The folder window: two lists of the tip folder
// chosen, their table and charts, one chart drawn into the base chart, and a
// list copied under a new name.
#include "ListE2E.h"
#include "TipRows.h"

#include "core/modSubroutinen.h"

#include <filesystem>

namespace test_ZahlenImTipp_e2e_cases {
namespace {

using namespace testenv;
namespace fs = std::filesystem;

class ZahlenImTippE2E : public ListE2E {};

// Seven rows using twelve numbers: 1 in every row (a bank number), 11 once,
// the mean floor(35 / 12) = 2.
const std::vector<TippSatz> kSieben = {Row({1, 2, 3, 4, 5}),   Row({1, 2, 3, 4, 6}),  Row({1, 2, 3, 7, 8}),
                                       Row({1, 2, 9, 10, 11}), Row({1, 3, 4, 5, 12}), Row({1, 2, 5, 6, 7}),
                                       Row({1, 8, 9, 10, 12})};
const int kAnzahl[13] = {0, 7, 5, 4, 3, 3, 2, 2, 2, 2, 2, 1, 2};

std::string zwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

TEST_F(ZahlenImTippE2E, OneListShowsItsDistributionAndHandsTheNumbersAboveTheMeanOn)
{
    WriteRows(list, kSieben);
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
    fs::create_directories(tipFolder());
    // the number choice shows what it read from the new list's companion
    // file (which the program's end removes with the list that got no rows)
    Result r = start({list}, {"msgbox Yes", "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuAnalyse(6)", "dump Grid1 " + tmp("grid.txt"),
                              "dump StatusBar1 " + tmp("status.txt"), "dump Graph1 " + tmp("chart.txt"),
                              "header Grid1 2", "dump Graph1 " + tmp("sorted.txt"), "cell Grid1 1 1 right",
                              "click mnuDatei(0)",
                              "dump txtAuswahl(0) " + tmp("system.txt"), "dump txtAuswahl(1) " + tmp("bank.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto grid = lines(tmp("grid.txt"));
    // the rows shown (the grid dumps what fits the window)
    ASSERT_GE(grid.size(), 14u) << ReadFile(tmp("grid.txt"));
    EXPECT_EQ(grid[0], "WZ\tAnzahl");
    for (int n = 1; n < static_cast<int>(grid.size()); ++n)
        EXPECT_EQ(grid[static_cast<size_t>(n)], zwei(n) + "\t" + std::to_string(n <= 12 ? kAnzahl[n] : 0));

    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 7u);
    EXPECT_EQ(std::vector<std::string>(status.begin(), status.begin() + 7),
              (std::vector<std::string>{"Reihen.qxt", "7", "2", "1", "11", ">Ø 11", "<=Ø 1"}));

    // numbers below the mean point down on an axis from -2 to the top count + 2
    const auto chart = lines(tmp("chart.txt"));
    ASSERT_GE(chart.size(), 53u) << ReadFile(tmp("chart.txt"));
    EXPECT_EQ(chart[0], "title\tVerteilung der Zahlen in der Tippliste\t11");
    EXPECT_EQ(chart[1], "footer\tReihen.qxt   >= Ø 11   < Ø 1   7 Tipps\t8");
    EXPECT_EQ(chart[3], "point\t1\t01\t7\t7\tZahl 1 = 7");
    EXPECT_EQ(chart[3 + 10], "point\t11\t11\t-1\t1\tZahl 11 = 1");
    EXPECT_EQ(chart[3 + 12], "point\t13\t13\t0\t0\tZahl 13 = 0");

    // sorted by count, the chart takes the grid's order and its cells
    const auto sorted = lines(tmp("sorted.txt"));
    ASSERT_GE(sorted.size(), 53u);
    EXPECT_EQ(sorted[1], "footer\t" + list + "\t8");
    EXPECT_EQ(sorted[3], "point\t1\t13\t0\t13\t13 = 0");
    EXPECT_EQ(sorted[3 + 38], "point\t39\t11\t-1\t11\t11 = 1");
    EXPECT_EQ(sorted[3 + 49], "point\t50\t01\t7\t01\t01 = 7");

    // the new list's companion file held the eleven numbers at or above 2
    EXPECT_NE(r.log.find("Zahlen ÜBER Durchschnitt"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Die neue Datei wird unter folgendem Namen gespeichert:\\n\\n" + tipFolder() + "/"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(lines(tmp("system.txt")), std::vector<std::string>{"01 02 03 04 05 06 07 08 09 10 12"});
    EXPECT_EQ(ReadFile(tmp("bank.txt")), "\r\n");   // no bank numbers
    // the old list was closed, not changed
    EXPECT_EQ(ReadRows(list).size(), kSieben.size());
}

TEST_F(ZahlenImTippE2E, FolderWindowComparesTwoListsAndCopiesOne)
{
    fs::create_directories(tipFolder());
    const std::string a = tipFolder() + "/Alpha.qxt", b = tipFolder() + "/Beta.qxt", c = tipFolder() + "/Gamma.QXT";
    WriteRows(a, {Row({3, 11, 24, 36, 48})});
    WriteRows(b, {Row({1, 2, 3, 4, 5})});
    WriteRows(c, kSieben);
    Result r = start({}, {"input Kopie", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:8", "dump File1 " + tmp("files.txt"), "select File1 0",
                              "select File1 2", "hover cmdButton(1)", "select Grid2 1", "select Grid2 2",
                              "click cmdButton(1)", "dump Grid2 " + tmp("werte.txt"), "dump Graph1(1) " + tmp("g1.txt"),
                              "dump Graph1(2) " + tmp("g2.txt"), "click Graph1(2)", "dump Graph1(0) " + tmp("g0.txt"),
                              "dump StatusBar1 " + tmp("s2.txt"), "click Graph1(0)", "dump Graph1(0) " + tmp("leer.txt"),
                              "dump StatusBar1 " + tmp("s0.txt"), "cell Grid2 1 1 right", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log << ReadFile(tmp("files.txt"));

    EXPECT_EQ(lines(tmp("werte.txt")),
              (std::vector<std::string>{"Tippname\tO\tU\tAnzahl", "Alpha\t05\t00\t1", "Gamma\t11\t01\t7"}));
    const auto g1 = lines(tmp("g1.txt"));
    ASSERT_GE(g1.size(), 53u);
    EXPECT_EQ(g1[0], "title\t\t11");
    EXPECT_EQ(g1[1], "footer\tAlpha.qxt    >Ø 5  <Ø 0    1 Tipps\t8");
    EXPECT_EQ(g1[3 + 2], "point\t3\t03\t1\t1\tZahl 3 = 1");
    const auto g2 = lines(tmp("g2.txt"));
    ASSERT_GE(g2.size(), 53u);
    EXPECT_EQ(g2[1], "footer\tGamma.QXT    >Ø 11  <Ø 1    7 Tipps\t8");

    // the base chart shows list 2 as drawn, the status bar its figures
    const auto g0 = lines(tmp("g0.txt"));
    ASSERT_EQ(g0.size(), g2.size());
    EXPECT_EQ(g0[1], g2[1]);
    for (size_t i = 2; i < g2.size(); ++i)
        EXPECT_EQ(g0[i], g2[i]);
    const auto s2 = lines(tmp("s2.txt"));
    ASSERT_GE(s2.size(), 7u);
    EXPECT_EQ(s2[0], "Gamma.QXT");
    EXPECT_EQ(s2[2], "2");
    EXPECT_EQ(s2[5], ">Ø 11");
    EXPECT_EQ(s2[6], "<=Ø 1");
    const auto leer = lines(tmp("leer.txt"));
    ASSERT_GE(leer.size(), 2u);
    EXPECT_EQ(leer[1], "footer\tVerteilungsBasis (VB)\t8");
    const auto s0 = lines(tmp("s0.txt"));
    ASSERT_GE(s0.size(), 7u);
    EXPECT_EQ(s0[0], "");
    EXPECT_EQ(s0[2], "0");
    EXPECT_EQ(s0[5], ">Ø 0");
    EXPECT_EQ(s0[6], "<=Ø 0");

    // the copy of the first row's list under the name answered
    EXPECT_EQ(ReadFile(tipFolder() + "/Kopie.qxt"), ReadFile(a));
    EXPECT_NE(r.log.find("Eine Kopie von Alpha wurde wie folgt gespeichert:"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_ZahlenImTipp_e2e_cases
