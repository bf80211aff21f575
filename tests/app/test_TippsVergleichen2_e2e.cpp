// The tip-row comparison through the real program: opened from the winnings
// menu, a 12-row list counted against the last three real draws (two of them
// in one week), the saved results shown again when the list is chosen once
// more, and counted anew once another list is copied over it.
#include "ListE2E.h"
#include "ListRows.h"
#include "RealDraws.h"

#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "platform/TextFile.h"

#include <bit>
#include <fcntl.h>
#include <sys/stat.h>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_TippsVergleichen2_e2e_cases {
namespace {

using TippsVergleichen2E2E = ListE2E;

// The program is started three times on one folder: a first count, a count after the list is
// swapped while the old Reihen.win still lies there, and a count after that file is removed. The
// third run is the baseline for the second, so this order must stay.
TEST_F(TippsVergleichen2E2E, CountsTheRowsAgainstARangeAndRestoresThem)
{
    const auto draws = PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    // Positions must match one to one, because below the same index picks the numbers from draws
    // and the text for the combo boxes from entries.
    ASSERT_EQ(entries.size(), draws.size());
    const size_t n = draws.size();
    // the last three draws and rows that share 5, 4, 3, ... numbers with them
    const auto& a = draws[n - 3].Zahlen;
    const auto& b = draws[n - 2].Zahlen;
    const auto& c = draws[n - 1].Zahlen;
    // Builds a row from the numbers at the 0-based positions keep of draw z and fills it up to
    // five. Fillers are in none of the three draws, so they never add a hit: {0, 1, 2} of a gives
    // exactly 3 hits in a, and an empty keep gives 0 hits everywhere.
    auto other = [&](std::initializer_list<int> keep, const uint8_t* z) {
        std::vector<int> v;
        for (int k : keep)
            v.push_back(z[k]);
        // Ends by x = 20 at the latest, as three draws block at most 15 numbers and at most five
        // fillers are needed.
        for (int x = 1; v.size() < 5; ++x)
            if (std::find(v.begin(), v.end(), x) == v.end() &&
                std::find(a, a + 5, x) == a + 5 && std::find(b, b + 5, x) == b + 5 && std::find(c, c + 5, x) == c + 5)
                v.push_back(x);
        return RowOf(v);
    };
    const std::vector<TippSatz> rows = {
        other({0, 1, 2, 3, 4}, a), other({0, 1, 2, 3}, a), other({0, 1, 2}, a), other({0, 1}, a),
        other({0, 1, 2, 3, 4}, b), other({1, 2, 3, 4}, b), other({2, 3, 4}, b), other({0, 1, 2, 3, 4}, c),
        other({0, 2, 4}, c),       other({}, c),           other({0, 1, 2, 3}, c), RowOf({1, 2, 3, 4, 5})};
    fs::create_directories(tipFolder());
    WriteRows(tipFolder() + "/Reihen.qxt", rows);

    // Both ends belong to the range, so n - 3 to n - 1 makes three draws.
    const std::string von = entries[n - 3], bis = entries[n - 1];
    WriteFile(tmp("script.txt"),
              platform::JoinCrLf({"key frmMain Escape", "click mnuGewinne(1)", "dump File1 " + tmp("files.txt"), "select File1 0",
                                  "set cmbVon " + von, "set cmbBis " + bis, "click cmdButton(2)",
                                  "dump Grid1 " + tmp("grid.txt"), "dump StatusBar1 " + tmp("status.txt"),
                                  "dump txtAnzZhg " + tmp("anzahl.txt"), "select File1 0",
                                  "dump Grid1 " + tmp("again.txt"), "click cmdButton(0)"}));
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log << ReadFile(tmp("files.txt"));

    const auto grid = lines(tmp("grid.txt"));
    ASSERT_EQ(grid.size(), rows.size() + 1) << ReadFile(tmp("grid.txt"));
    EXPECT_EQ(grid[0], "TippNr.\t\tz1 z2 z3 z4 z5\tO/U\t5+0\t4+0\t3+0\tGewinne");
    for (size_t i = 0; i < rows.size(); ++i) {
        int e[6] = {};
        uint64_t m = 0;
        // One bit per number, so the bits shared by row and draw are the hits. Row 1 2 3 4 5 gives
        // 62; a draw 2 3 5 40 41 shares 4 + 8 + 32 = 44 with it, three bits, and raises e[3].
        for (uint8_t z : rows[i].Zahlen)
            m |= uint64_t{1} << z;
        for (const auto* d : {&a, &b, &c}) {
            uint64_t dm = 0;
            for (uint8_t z : *d)
                dm |= uint64_t{1} << z;
            ++e[std::popcount(m & dm)];
        }
        const auto parts = vb::Split(grid[i + 1], '\t');
        const std::vector<std::string> cl(parts.begin(), parts.end());
        // The double tab in the heading makes an empty cell 1, which puts the counts for 5, 4 and
        // 3 hits in cells 4 to 6 and their sum in cell 7.
        ASSERT_EQ(cl.size(), 8u) << grid[i + 1];
        char tnr[24];
        std::snprintf(tnr, sizeof tnr, "%02zu", i + 1);
        EXPECT_EQ(cl[0], tnr);
        EXPECT_EQ(cl[4] + " " + cl[5] + " " + cl[6] + " " + cl[7],
                  std::to_string(e[5]) + " " + std::to_string(e[4]) + " " + std::to_string(e[3]) + " " +
                      std::to_string(e[5] + e[4] + e[3]))
            << "row " << i + 1;
    }
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 6u);
    EXPECT_EQ(status[5], "FERTIG!");
    EXPECT_EQ(status[1], "3");
    EXPECT_EQ(ReadFile(tmp("anzahl.txt")).substr(0, 1), "3");
    EXPECT_TRUE(fs::exists(tipFolder() + "/Reihen.win"));
    // chosen again, the list shows the saved counts without a run
    EXPECT_EQ(ReadFile(tmp("again.txt")), ReadFile(tmp("grid.txt")));

    // another list of the same length copied over it with its time kept
    // (cp -p): the saved counts are not shown, and a new count writes the
    // same file as a count from scratch
    const std::string list = tipFolder() + "/Reihen.qxt", win = tipFolder() + "/Reihen.win";
    // Kept in memory because the next count rewrites the file.
    const std::string counted = ReadFile(win);
    struct stat st;
    // The times must be read before WriteRows, which changes them.
    ASSERT_EQ(::stat(list.c_str(), &st), 0);
    // Reversing keeps the length but moves the counts to other rows, so stale results would show.
    WriteRows(list, std::vector<TippSatz>(rows.rbegin(), rows.rend()));
    // utimensat expects access time first, then modification time.
    const struct timespec ts[2] = {st.st_atim, st.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, list.c_str(), ts, 0), 0);
    // Dumps the grid twice, to chosen right after the list is selected and to after once the count
    // has run.
    auto count = [&](const std::string& chosen, const std::string& after) {
        WriteFile(tmp("script.txt"),
                  platform::JoinCrLf({"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "dump Grid1 " + chosen,
                                      "set cmbVon " + von, "set cmbBis " + bis, "click cmdButton(2)",
                                      "dump Grid1 " + after, "click cmdButton(0)"}));
        Result run = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        EXPECT_EQ(run.exitCode, 0) << run.log;
    };
    count(tmp("copied.txt"), tmp("copiedCounted.txt"));
    const std::string recounted = ReadFile(win);
    // Equal bytes would mean that the results of the earlier list were left in place.
    EXPECT_NE(recounted, counted);
    // Must follow the read into recounted; without the file the next run has nothing saved to
    // show.
    fs::remove(win);
    count(tmp("fresh.txt"), tmp("freshCounted.txt"));
    EXPECT_EQ(ReadFile(tmp("copied.txt")), ReadFile(tmp("fresh.txt"))) << "no counts of the earlier list";
    EXPECT_NE(ReadFile(tmp("copied.txt")), ReadFile(tmp("grid.txt")));
    EXPECT_EQ(ReadFile(tmp("copiedCounted.txt")), ReadFile(tmp("freshCounted.txt")));
    // A plain truth check keeps the binary contents out of the failure output.
    EXPECT_TRUE(ReadFile(win) == recounted) << "byte for byte as a count from scratch";
}

} // namespace

} // namespace test_TippsVergleichen2_e2e_cases
