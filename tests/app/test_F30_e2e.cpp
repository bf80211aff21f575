// F30 on the real executable: opened from its Filter menu item, the hit
// analysis of a small list, then "5er 0-0" and "3er 1-2" against a small draw
// file (list and companion file checked byte for byte), then "Rücknahme".
#include "ListE2E.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "filters/dialogs/modErfolgteZiehungen.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_F30_e2e_cases {
namespace {

using F30E2E = ListE2E;

// Two starts of the program share the same list and settings. The first applies the filter and is
// checked against the analysis grid, the list, the companion file and the status texts. The second
// filters again, takes the change back and must end with the bytes both files had before.
TEST_F(F30E2E, AnalysesFiltersTwoClassesAndTakesBack)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat",
              RecordBytes({DrawOf({1, 2, 3, 4, 5}, "04.03.2022", "09/2022 "), DrawOf({1, 2, 3, 4, 6}, "11.03.2022", "10/2022 "),
                           DrawOf({1, 2, 3, 7, 8}, "18.03.2022", "11/2022 "),
                           DrawOf({10, 11, 12, 13, 14}, "25.03.2022", "12/2022 "),
                           DrawOf({1, 2, 3, 20, 21}, "29.03.2022", "13/2022 ")}));
    // hits in the five draws:  5er 3er
    const std::vector<TippSatz> rows = {
        RowOf({1, 2, 3, 4, 5}, 0, 0, "0000001"),     //  1   2
        RowOf({10, 11, 12, 13, 14}, 0, 0, "0000002"), //  1   0
        RowOf({1, 2, 3, 30, 31}, 0, 0, "0000003"),    //  0   4
        RowOf({40, 41, 42, 43, 44}, 0, 0, "0000004"), //  0   0
        RowOf({1, 2, 7, 30, 40}, 0, 0, "0000005"),    //  0   1
        RowOf({1, 4, 20, 30, 45}, 0, 0, "0000006")};  //  0   0
    // Only row 5 meets both conditions: no 5er and one 3er, from the draw 1 2 3 7 8. Rows 1 and 2
    // fail on their 5er, row 3 has four 3er where two are the limit, and rows 4 and 6 have none.
    const std::vector<TippSatz> kept = {rows[4]};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\n");
    // the companion file as opening the list leaves it
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Taken after the opening, because this state is both the base of the expected companion file
    // and what the second run has to restore.
    const std::string before = ReadFile(ini);

    // Index 0 stands for the 5er and index 2 for the 3er, in the order of the grid's columns. The
    // 4er at index 1 stays unset, so it restricts nothing.
    const std::vector<std::string> settings = {"key frmMain Escape", "click mnuFilter_Item(30)", "click cmdButton(4)",
                                               "dump Grid1 " + tmp("grid.txt"), "set chkDelete(0) 1",
                                               "set txtMin(0) 0", "set txtMax(0) 0", "set chkDelete(2) 1",
                                               "set txtMin(2) 1", "set txtMax(2) 2"};
    std::vector<std::string> first = settings;
    first.insert(first.end(), {"click cmdButton(2)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)",
                               "dump Grid1 " + tmp("main.txt")});
    r = start({list}, {}, {script(first)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), 7u) << ReadFile(tmp("grid.txt"));
    EXPECT_EQ(grid[0], "TippNr\t5 Treffer\t4 Treffer\t3 Treffer\t2 Treffer\t1 Treffer\t0 Treffer");
    // The counts of a row add up to the five draws: row 1 has 1 + 1 + 2 + 0 + 0 + 1, the last
    // being the draw 10 to 14, which shares no number with it.
    EXPECT_EQ(grid[1], "1\t1\t1\t2\t0\t0\t1");
    EXPECT_EQ(grid[5], "5\t0\t0\t1\t3\t0\t1");

    EXPECT_EQ(ReadFile(list), Bytes(kept));
    const std::string expected = tmp("expected.ini");
    WriteFile(expected, before);
    gTausenderTrenner = ".";
    // Built in the test's own process on a copy of the earlier companion file, with 6 rows before
    // and 1 after, so the comparison also catches a change the protocol does not account for.
    ASSERT_TRUE(modErfolgteZiehungen::WriteFilterProtocol(6, 1, " 5er 0-0; 3er 1-2; ", expected));
    EXPECT_EQ(ReadFile(ini), ReadFile(expected));
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[0], "vorher: 6");
    EXPECT_EQ(status[1], "gelöscht: 5");
    EXPECT_EQ(status[3], "Fertig, 6/6 geprüft");
    // the main window shows the shortened list once the window has closed
    EXPECT_EQ(lines(tmp("main.txt")).size(), kept.size() + 1) << ReadFile(tmp("main.txt"));

    // second start: the same run, then "Rücknahme"
    WriteRows(list, rows);
    // The first run shortened the list and changed its companion, so both are put back before the
    // same settings can give the same result.
    WriteFile(ini, before);
    std::vector<std::string> second = settings;
    // Button 2 filters, button 3 takes it back and button 0 closes the window. The main grid is
    // dumped only after that, when it has to show all six rows again.
    second.insert(second.end(), {"click cmdButton(2)", "click cmdButton(3)", "click cmdButton(0)",
                                 "dump Grid1 " + tmp("main2.txt")});
    r = start({list}, {}, {script(second)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(ini), before);
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~bak"));
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~in0"));
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~flt"));
    EXPECT_EQ(lines(tmp("main2.txt")).size(), rows.size() + 1);
}

} // namespace

} // namespace test_F30_e2e_cases
