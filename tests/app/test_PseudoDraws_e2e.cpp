// Pseudo draws through the real program: in the tip-row comparison two rows
// typed into the pseudo-draw list count a list; in the tip-list comparison
// eight chosen numbers are distributed and taken over into the list.
#include "ListE2E.h"
#include "ListRows.h"

#include "core/VbRuntime.h"

#include <bit>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_PseudoDraws_e2e_cases {
namespace {

using PseudoDrawsE2E = ListE2E;

// Both lists are typed into the real windows, and the hit counts the grid dumps are compared with
// counts worked out here from the same numbers.
TEST_F(PseudoDrawsE2E, TypedRowsCountATipList)
{
    // Against the two pseudo draws below these rows share 5 and 1, 4 and 1, 3 and 3, 1 and 4, and
    // 0 and 0 numbers, so each counted class occurs and the last row stays at zero.
    const std::vector<TippSatz> rows = {RowOf({3, 12, 25, 33, 47}), RowOf({3, 12, 25, 33, 48}),
                                        RowOf({1, 2, 3, 12, 25}), RowOf({1, 2, 3, 4, 6}), RowOf({40, 41, 42, 43, 44})};
    const std::vector<std::vector<int>> pseudo = {{3, 12, 25, 33, 47}, {1, 2, 3, 4, 5}};
    fs::create_directories(tipFolder());
    WriteRows(tipFolder() + "/Reihen.qxt", rows);
    std::vector<std::string> s = {"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "set chkPseudo 1"};
    // Grid rows count from 1 and z1 sits in column 2, so pseudo[0][4], the 47, is typed into row
    // 1, column 6.
    for (size_t r = 0; r < pseudo.size(); ++r) {
        s.push_back("click btnCommand(0)");
        // z5 first: leaving z1, where the new row's editor opened, ends that
        // editor before z1 is typed
        for (size_t k = 5; k-- > 0;)
            s.push_back("type Grid2 " + std::to_string(r + 1) + " " + std::to_string(k + 2) + " " +
                        std::to_string(pseudo[r][k]));
    }
    // Column 7 takes a sixth number. No tip row contains 9, so the expected hits below hold
    // whether or not it is counted.
    s.push_back("type Grid2 2 7 9");
    s.insert(s.end(), {"click cmdButton(2)", "dump Grid1 " + tmp("grid.txt"), "dump Grid2 " + tmp("pseudo.txt"),
                       "click cmdButton(0)"});
    Result r = start({}, {}, {script(s)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // The numbers come out in column order although they were typed from z5 back to z1, and a row
    // without a sixth number ends after its fifth.
    EXPECT_EQ(ReadFile(home() + "/PseudoTipps/Pseudoziehungen.txt"), "3;12;25;33;47\r\n1;2;3;4;5;9\r\n");
    const auto shown = lines(tmp("pseudo.txt"));
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2], "2\t1\t2\t3\t4\t5\t9\t");
    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), rows.size() + 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        // Indexed by the numbers shared with one pseudo draw, 0 to 5.
        int e[6] = {};
        for (const auto& p : pseudo) {
            int shared = 0;
            for (int z : p)
                shared += std::count(rows[i].Zahlen, rows[i].Zahlen + 5, z) > 0;
            ++e[shared];
        }
        const auto parts = vb::Split(grid[i + 1], '\t');
        ASSERT_EQ(parts.size(), 8u) << grid[i + 1];
        // Columns 4 to 7 hold the draws with five, four and three hits and their sum: the third
        // row, with three hits in both draws, must read "0 0 2 2".
        EXPECT_EQ(std::string(parts[4]) + " " + std::string(parts[5]) + " " + std::string(parts[6]) + " " +
                      std::string(parts[7]),
                  std::to_string(e[5]) + " " + std::to_string(e[4]) + " " + std::to_string(e[3]) + " " +
                      std::to_string(e[5] + e[4] + e[3]))
            << "row " << i + 1;
    }
}

TEST_F(PseudoDrawsE2E, ChosenNumbersAreDistributedIntoTheList)
{
    Result r = start({}, {},
                     {script({"key frmMain Escape", "click mnuGewinne(0)", "set chkPseudo 1", "click btnCommand(2)",
                              "set txtWZ 3 9 14 22 31 40 47 50", "click btnPseudo(1)", "click btnPseudo(0)",
                              "click btnPseudo(3)", "dump Grid2 " + tmp("pseudo.txt"),
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Row i takes five chosen numbers in a row from the i-th on and wraps at the end, so the fifth
    // row is 31, 40, 47, 50 and again 03. Eight numbers thus give eight rows, each number in five
    // of them; the wrapped rows are not sorted.
    EXPECT_EQ(ReadFile(home() + "/PseudoTipps/Pseudoziehungen.txt"),
              "03;09;14;22;31\r\n09;14;22;31;40\r\n14;22;31;40;47\r\n22;31;40;47;50\r\n"
              "31;40;47;50;03\r\n40;47;50;03;09\r\n47;50;03;09;14\r\n50;03;09;14;22\r\n");
    // the rows the small frame shows, and all eight counted
    const auto shown = lines(tmp("pseudo.txt"));
    ASSERT_GE(shown.size(), 2u);
    // The empty field before the last tab is the sixth number, which the distribution leaves
    // blank.
    EXPECT_EQ(shown[1], "1\t03\t09\t14\t22\t31\t\t");
    EXPECT_EQ(lines(tmp("status.txt"))[1], "8");
}

} // namespace

} // namespace test_PseudoDraws_e2e_cases
