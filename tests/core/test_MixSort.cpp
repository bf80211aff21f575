/*
 * Drives the sort and the mix of a tip list through a real file: the tests write it, run the
 * operation, read it back and compare it with what they worked out themselves. A sort must leave
 * rising ids, one row for each id and no id that is no combination; a mix may change the order and
 * the slip numbers but nothing else in a row. A run that fails must leave the bytes as they were
 * and give its reason in the result or the out-parameters. StatusRecorder is set up before the
 * run, since it gathers the progress texts while the run goes on.
 */
#include "ListRows.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "core/modDateiOperationen.h"
#include "core/modTipplistsort.h"

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace test_MixSort_cases {
namespace {

using namespace testenv;

const std::string kLeer = "0      ";

class MixSort : public ProgramFolderTest {
protected:
    // The work files looked for below take their names from this one, with .~str added by the sort
    // and .~mix by the mix.
    std::string list() const { return tmp("Liste.qxt"); }
    // Rows with IdNr first, first+1, ... and slip numbers "1234567".
    static std::vector<TippSatz> Rows(int n, int first = 1)
    {
        std::vector<TippSatz> v;
        for (int i = 0; i < n; ++i)
            v.push_back(RowOfId(first + i, i, 0));
        return v;
    }
};

TEST_F(MixSort, SortKeepsTheLastOfRepeatedRowsDropsBadIdsAndReports)
{
    // Reversed, the ids run from 509 at index 0 down to 500 at index 9, so the file order is the
    // opposite of the order wanted.
    auto rows = Rows(10, 500);
    std::reverse(rows.begin(), rows.end());
    // Index 6 gives up its own id 503 and repeats 507 from index 2; the mark set next is what
    // tells the two copies apart afterwards.
    rows[6] = rows[2];
    rows[6].Markiert = 1;       // the later copy must win
    rows[6].SetScheinNr("0000000");
    rows[8].IdNr = 0;           // not a combination
    rows[9].IdNr = 3000000;     // outside the range
    for (size_t i = 0; i < rows.size(); ++i)
        if (i != 4)
            rows[i].SetScheinNr("0000000");  // only a middle row carries a slip number
    WriteRows(list(), rows);

    StatusRecorder status;
    auto res = modTipplistsort::SortTipList(list());

    auto out = ReadRows(list());
    std::vector<int32_t> want;
    // Index 2 is left out because its id comes in through index 6, and the loop stops before the
    // two bad ids. That leaves 502 and 504 to 509, seven rows of ten.
    for (size_t i = 0; i < 8; ++i)
        if (i != 2)
            want.push_back(rows[i].IdNr);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Ids(out), want);
    EXPECT_TRUE(res.sorted);
    EXPECT_EQ(res.after, 7);
    for (const auto& r : out) {
        EXPECT_EQ(r.ScheinNrText(), kLeer);
        if (r.IdNr == rows[2].IdNr) {
            EXPECT_EQ(r.Markiert, 1) << "the last row in file order is kept";
        }
    }
    EXPECT_EQ(status.last[4], "7 Tippreihen  sind übrig");
    // what the window tells: the rows left and the slip numbers to give anew
    EXPECT_EQ(res.failure, "");
    // One row with a slip number, here at index 4, is enough to set this, although the sort has
    // blanked the number in the rows it wrote.
    EXPECT_TRUE(res.hadSlipNumbers);
    EXPECT_EQ(modTipplistsort::Shortened(res), "Die sortierte und bereinigte Tipp-Liste enthält noch 7 Reihen.\n"
                                               "3 Reihen waren mehrfach vorhanden oder fehlerhaft.");
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~str")));
}

TEST_F(MixSort, SortOfADescendingListGivesTheAscendingOneWithoutABox)
{
    // The ids 2117000 to 2118499 all lie below the top id 2118760, so no row is dropped and before
    // equals after. The slip numbers are zeroed first, otherwise hadSlipNumbers would be true.
    auto rows = Rows(1500, 2117000);
    for (auto& r : rows)
        r.SetScheinNr("0000000");
    std::reverse(rows.begin(), rows.end());
    WriteRows(list(), rows);
    StatusRecorder status;
    const auto res = modTipplistsort::SortTipList(list());
    EXPECT_EQ(res.before, res.after);
    EXPECT_FALSE(res.hadSlipNumbers);
    auto out = ReadRows(list());
    ASSERT_EQ(out.size(), 1500u);
    for (size_t i = 0; i < out.size(); ++i)
        ASSERT_EQ(out[i].IdNr, 2117000 + static_cast<int>(i));
    EXPECT_EQ(status.last[4], "1.500 Tippreihen sortiert");
    EXPECT_EQ(status.all[4][2], "Tippliste wird gelesen...10 %");
}

TEST_F(MixSort, FailuresLeaveTheListAsItWas)
{
    const std::string bytes(23, 'x');   // under one row
    WriteFile(list(), bytes);
    StatusRecorder status;
    const auto res = modTipplistsort::SortTipList(list());
    EXPECT_FALSE(res.sorted);
    EXPECT_EQ(ReadFile(list()), bytes);
    EXPECT_EQ(res.failure.rfind("Die Liste konnte nicht sortiert werden", 0), 0u);

    // Both start with values the mix must overwrite: a list it can't read as rows gives 0 passes,
    // error 0 and an empty reason, and only the status text tells of the failure.
    int err = -1;
    std::string why = "?";
    EXPECT_EQ(modDateiOperationen::MixTippliste(list(), 2, err, why), 0);
    EXPECT_EQ(err, 0);
    EXPECT_EQ(why, "");
    EXPECT_EQ(ReadFile(list()), bytes);
    EXPECT_EQ(status.last[4], "Fehler im Mischdurchgang 1");
}

// A folder of the user's at the work files' names stays as it is: the sort
// and the mix take another name of the program's own and go on.
TEST_F(MixSort, AFolderAtTheWorkNamesIsPassedBy)
{
    WriteRows(list(), Rows(5));
    // The folder x inside keeps each of these from being empty, so a plain remove can't clear them
    // out of the way.
    for (const char* side : {"Liste.qxt.~str", "Liste.qxt.~mix"})
        fs::create_directories(tmp(side) + "/x");
    const auto res = modTipplistsort::SortTipList(list());
    EXPECT_TRUE(res.sorted) << res.failure;
    int err = -1;
    std::string why = "?";
    EXPECT_EQ(modDateiOperationen::MixTippliste(list(), 2, err, why), 2) << why;
    EXPECT_EQ(ReadRows(list()).size(), 5u);
    for (const char* side : {"Liste.qxt.~str", "Liste.qxt.~mix"})
        EXPECT_TRUE(fs::is_directory(tmp(side) + "/x")) << side;
    // The substitute work files have names that begin with .TIRVO-, and none may be left beside
    // the list once both runs are over.
    for (const auto& e : fs::directory_iterator(tmp("")))
        EXPECT_EQ(e.path().filename().string().rfind(".TIRVO-", 0), std::string::npos) << e.path();
}

// A mix that meets a full disk gives its reason and keeps the list.
TEST_F(MixSort, AMixOnAFullDiskGivesTheReason)
{
    testenv::SmallDisk disk(tmp("voll"), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string liste = tmp("voll/Liste.qxt");
    const std::string bytes = Bytes(Rows(50));
    WriteFile(liste, bytes);
    // The disk is filled only after the list is on it, so the write that runs out of space is the
    // mix's own.
    disk.Fill();
    StatusRecorder status;
    int err = 0;
    std::string why;
    EXPECT_EQ(modDateiOperationen::MixTippliste(liste, 1, err, why), 0);
    EXPECT_EQ(err, ENOSPC);
    EXPECT_EQ(why, "") << "a full disk is no file in the way";
    disk.Free();
    EXPECT_EQ(ReadFile(liste), bytes);
}

TEST_F(MixSort, MixKeepsEveryRowOnceAndAppendsTheUndrawnInOrder)
{
    struct Case {
        int rows;
        int passes;
    };
    // The cases cover one pass, a list of a single row, several passes and no pass at all; the
    // return value is the number of passes done.
    for (const Case c : {Case{100, 1}, Case{1, 1}, Case{100, 3}, Case{37, 0}}) {
        auto rows = Rows(c.rows, 1000);
        WriteRows(list(), rows);
        StatusRecorder status;
        int err = 0;
        std::string why;
        EXPECT_EQ(modDateiOperationen::MixTippliste(list(), c.passes, err, why), c.passes);
        EXPECT_EQ(err, 0);
        auto out = ReadRows(list());
        ASSERT_EQ(out.size(), rows.size());
        // With no pass the file keeps every byte, slip numbers included, and the announcing text
        // stays in the status instead of being cleared.
        if (c.passes == 0) {
            EXPECT_EQ(Bytes(out), Bytes(rows));
            EXPECT_EQ(status.last[4], "Tippliste wird 0 mal gemischt, bitte warten...");
            continue;
        }
        auto ids = Ids(out);
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, Ids(rows)) << "every row exactly once";
        for (size_t i = 0; i < out.size(); ++i) {
            // The ids are consecutive from 1000, so an id leads back to its source row: 1037 was
            // rows[37].
            auto want = rows[static_cast<size_t>(out[i].IdNr - 1000)];
            want.SetScheinNr("0");
            EXPECT_EQ(Bytes({out[i]}), Bytes({want})) << "only the slip number changes";
        }
        // Checked for the single pass only, because there the rows going in are known to rise by
        // id.
        if (c.rows == 100 && c.passes == 1) {
            EXPECT_TRUE(std::is_sorted(out.begin() + 91, out.end(),
                                       [](const TippSatz& a, const TippSatz& b) { return a.IdNr < b.IdNr; }))
                << "91 drawn, the 9 left follow in order";
        }
        EXPECT_EQ(status.last[4], "");
        EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~mix")));
    }
}

} // namespace

} // namespace test_MixSort_cases
