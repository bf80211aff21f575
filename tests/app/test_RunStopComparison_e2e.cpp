// Stopping the tip-list comparison through the real program: the full base
// list and a small list after it are compared with every real draw, and the
// window's stop button is pressed while the base list is counted.
#include "ListE2E.h"
#include "RealDraws.h"
#include "TipRows.h"

#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "draws/modComboLoader.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_RunStopComparison_e2e_cases {
namespace {

using ComparisonStopE2E = ListE2E;

TEST_F(ComparisonStopE2E, StopWritesTheCountsSoFarAndZerosForTheListsNotReached)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_EQ(entries.size(), draws.size());
    const std::string lists = tipFolder() + "/Vergleich";
    fs::create_directories(lists);
    fs::copy_file(home() + "/DAT/5aus50.da0", lists + "/A_Basis.qxt");
    WriteRows(lists + "/B_Klein.qxt", {Row({1, 2, 3, 4, 5}, 1, 2), Row({6, 7, 8, 9, 10}, 3, 4)});
    const std::string results = lists + "/Tippvergleich.txt";
    // a file of the user's at the results' name: asked about, then into the trash
    WriteFile(results, "earlier results\r\n");

    Result r = start({}, {"folder " + lists, "msgbox Yes", "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0",
                              "select File1 1", "set cmbVON " + entries.front(), "set cmbBis " + entries.back(),
                              "during TippsVergleichen step 5 click cmdButton(4)", "click cmdButton(2)",
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Die Berechnung ist nicht vollständig!"), std::string::npos) << r.log;

    const auto rows = lines(results);
    ASSERT_EQ(rows.size(), 2u) << ReadFile(results);
    const auto base = vb::Split(rows[0], ';');
    const auto small = vb::Split(rows[1], ';');
    ASSERT_EQ(base.size(), 20u) << rows[0];
    ASSERT_EQ(small.size(), 20u) << rows[1];
    EXPECT_EQ(base[0], "A_Basis.qxt");
    EXPECT_EQ(small[0], "B_Klein.qxt");
    // every row shares 3, 4 or 5 numbers with a draw in 10,126 of the
    // 2,118,760 rows: the stopped count holds some of them, not all
    const int64_t all = static_cast<int64_t>(draws.size()) * 10126;
    const int64_t counted = vb::ValLong(std::string(base[19]));
    EXPECT_GT(counted, 0) << rows[0];
    EXPECT_LT(counted, all) << rows[0];
    // the list after the stop is not counted
    for (size_t k = 5; k <= 17; ++k)
        EXPECT_EQ(small[k], "0") << rows[1];
    EXPECT_EQ(small[19], "0") << rows[1];
}

} // namespace

} // namespace test_RunStopComparison_e2e_cases
