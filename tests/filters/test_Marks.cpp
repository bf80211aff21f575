// Row marks by count of passed filters, single and all rows, and the record
// of the ticked counts in the companion file.
#include "FilterFixture.h"
#include "KillAtFileStep.h"

#include "core/TipListJournal.h"
#include "core/TipListSides.h"
#include "core/modSubroutinen.h"
#include "filters/modGetFilterFile.h"
#include "tiplist/Document.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Marks_cases {
namespace {

// Bit 30, the thirty-first flag counted from one. It counts like a filter flag, so BASE | 0b11 has
// three bits set and belongs to the group of three.
constexpr int32_t BASE = 1 << 30;

// Fixture whose tests write six known rows to the list, call a marking function and read the list
// back from disk, so the expectations concern the stored file and not memory.
class MarksTest : public FilterFolderTest {
protected:
    // passed filters: 0, 2, 2, 3, 1, and a base-list row with 2 filters (count 3)
    std::vector<TippSatz> rows() const
    {
        // The second argument is a set of bits, not a count: 0b101 stands for two passed filters
        // and 0b1000 for one. The expected vectors depend on this order.
        return {RowOfId(10, 0), RowOfId(11, 0b11), RowOfId(12, 0b101), RowOfId(13, 0b111),
                RowOfId(14, 0b1000), RowOfId(15, BASE | 0b11)};
    }
    std::vector<int> marks() const
    {
        std::vector<int> m;
        for (const auto& r : ReadRows(list))
            m.push_back(r.Markiert);
        return m;
    }
};

TEST_F(MarksTest, TickingCountsMarksTheirGroupsOnly)
{
    auto all = rows();
    WriteRows(list, all);
    StatusRecorder status;
    ASSERT_TRUE(modGetFilterFile::MarkTipsByHits(list, 2, 1));
    EXPECT_EQ(marks(), (std::vector<int>{0, 1, 1, 0, 0, 0}));
    ASSERT_TRUE(modGetFilterFile::MarkTipsByHits(list, 3, 1));   // the base-list row counts flag 31
    EXPECT_EQ(marks(), (std::vector<int>{0, 1, 1, 1, 0, 1}));
    ASSERT_TRUE(modGetFilterFile::MarkTipsByHits(list, 2, 0));
    EXPECT_EQ(marks(), (std::vector<int>{0, 0, 0, 1, 0, 1}));
    auto after = ReadRows(list);
    for (size_t i = 0; i < all.size(); ++i) {
        // Taking over the mark from the file leaves it out of the comparison, so the bytes prove
        // that no other field of a row changed.
        all[i].Markiert = after[i].Markiert;
        EXPECT_EQ(Bytes({after[i]}), Bytes({all[i]})) << i;
    }
    EXPECT_EQ(status.all[3].front(), "Tipps werden markiert, bitte warten...");
    EXPECT_EQ(status.last[3], "MAIN.mak...");
    EXPECT_EQ(status.last[4], "");
}

TEST_F(MarksTest, SingleRowMarkTellsHowTheShortenButtonShows)
{
    struct Case {
        const char* what;
        std::vector<int> marked;   // before
        int32_t row;
        int value;
        int16_t reset;
        bool enabled;
        // Empty means that the call gives no visibility at all, which differs from false:
        // MarkAllTipps gives false when it clears the rows.
        std::optional<bool> visible;
    };
    // The button follows whether a mark is left: with rows 1 and 4 marked, clearing 4 leaves it
    // enabled, while clearing the only mark disables it, unless a RESET was done before.
    for (const Case& c : {Case{"mark", {}, 2, 1, 0, true, true},
                          Case{"unmark, another stays", {1, 4}, 4, 0, 0, true, true},
                          Case{"unmark the last", {4}, 4, 0, 0, false, std::nullopt},
                          Case{"unmark after a reset", {4}, 4, 0, -1, true, true}}) {
        SCOPED_TRACE(c.what);
        auto all = rows();
        for (int m : c.marked)
            all[static_cast<size_t>(m - 1)].Markiert = 1;
        WriteRows(list, all);
        // The document is a single shared instance, so the flag is set in each case, or the value
        // of the case before would remain.
        tiplist::Document::Instance().SetResetDone(c.reset != 0);
        const auto b = modGetFilterFile::MarkTipp(tiplist::Document::Instance(), list, c.row, c.value);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->enabled, c.enabled);
        EXPECT_EQ(b->visible, c.visible);
        EXPECT_EQ(ReadRows(list)[static_cast<size_t>(c.row - 1)].Markiert, c.value);
    }
}

// A row that cannot be marked gives no button state but the file and the
// reason, and a missing list is not made anew.
TEST_F(MarksTest, ARowThatCannotBeMarkedNamesTheFileAndTheReason)
{
    WriteRows(list, rows());
    const std::string before = ReadFile(list);
    const std::string missing = tmp("Fehlt.qxt");
    struct Case {
        const char* what;
        std::string path;
        int32_t row;
        const char* reason;
    };
    for (const Case& c : {Case{"missing list", missing, 1, "nicht gefunden"},
                          Case{"row past the end", list, 7, "Die Tippreihe 7 fehlt."}}) {
        SCOPED_TRACE(c.what);
        std::string why;
        EXPECT_FALSE(modGetFilterFile::MarkTipp(tiplist::Document::Instance(), c.path, c.row, 1, &why));
        EXPECT_NE(why.find(c.path), std::string::npos) << why;
        EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    }
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(ReadFile(list), before);
    std::string why;
    EXPECT_FALSE(modGetFilterFile::MarkAllTipps(missing, 1, &why));
    EXPECT_NE(why.find(missing), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(missing));
}

// A group marking killed after its journal, while the companion file was
// still being written: the opening that completes it leaves the marks and
// the companion file an uninterrupted marking leaves.
TEST_F(MarksTest, AKilledGroupMarkingIsCompletedWithItsTicks)
{
    std::vector<modGetFilterFile::TippwahlEintrag> ticks(31);
    // Entry k stands for k hits; only the entry for 2 is ticked, matching the count passed to
    // MarkTipsByHits.
    for (int k = 0; k <= 30; ++k)
        ticks[static_cast<size_t>(k)] = {k == 2, std::to_string(k) + " Treffer = " + std::to_string(k == 2 ? 2 : 0)};
    // Both companions start from the same bytes, the list name included, so that they can be
    // compared byte for byte at the end.
    const std::string iniBefore = "[DATEI]\r\nName=Liste.qxt\r\n[VERWENDET]\r\nLISTE=0\r\nWERTE=\r\n";
    // uninterrupted, on a list of its own
    const std::string ganz = tmp("Ganz.qxt"), ganzIni = tmp("Ganz.ini");
    WriteRows(ganz, rows());
    WriteFile(ganzIni, iniBefore);
    ASSERT_TRUE(modGetFilterFile::MarkTipsByHits(ganz, 2, 1, &ticks));

    WriteRows(list, rows());
    WriteFile(ini, iniBefore);
    const auto [liste, werte] = modGetFilterFile::TippwahlWerte(ticks);
    // Only the journal is written here. No row is marked and the companion is untouched, so what
    // the checks below find was done by the opening.
    ASSERT_TRUE(TipListJournal::WriteRun(
        list, ini, {"MARK", {{"TREFFER", "2"}, {"WERT", "1"}, {"LISTE", liste}, {"WERTE", werte}}}));
    std::string why;
    ASSERT_TRUE(testenv::OpeningFinishes(list, &why)) << why;
    EXPECT_EQ(marks(), (std::vector<int>{0, 1, 1, 0, 0, 0}));
    EXPECT_EQ(ReadFile(ini), ReadFile(ganzIni));
    // Position 3 belongs to two hits, as the list starts at 0. Looking at the text itself guards
    // against two files that are equal but both lack the tick.
    EXPECT_NE(ReadFile(ini).find("LISTE=0,0,1,0"), std::string::npos) << ReadFile(ini);
    EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
}

TEST_F(MarksTest, AllRows)
{
    WriteRows(list, rows());
    auto b = modGetFilterFile::MarkAllTipps(list, 1);
    ASSERT_TRUE(b);
    EXPECT_EQ(marks(), std::vector<int>(6, 1));
    EXPECT_TRUE(b->enabled);
    EXPECT_EQ(b->visible, std::optional<bool>(true));
    b = modGetFilterFile::MarkAllTipps(list, 0);
    ASSERT_TRUE(b);
    EXPECT_EQ(marks(), std::vector<int>(6, 0));
    EXPECT_FALSE(b->enabled);
    EXPECT_EQ(b->visible, std::optional<bool>(false));
}

TEST_F(MarksTest, TickedCountsAreRecordedAsShown)
{
    std::vector<modGetFilterFile::TippwahlEintrag> entries;
    for (int k = 0; k <= 30; ++k) {
        // The point in 1.234 must come back as shown, so the count is kept as text; the blanks
        // before it are dropped.
        std::string count = k == 3 ? "1.234" : k == 4 ? "35" : "0";
        entries.push_back({k == 3 || k == 4, (k < 10 ? "0" : "") + std::to_string(k) + " Filter =    " + count});
    }
    ASSERT_TRUE(modGetFilterFile::SaveTippwahl(list, entries));
    std::string liste, werte;
    // The 31 entries give 30 recorded values: position j holds the count j - 1, so the ticks for 3
    // and 4 land on 4 and 5, and the entry for 30 has no place.
    for (int j = 1; j <= 30; ++j) {
        liste += std::string(j > 1 ? "," : "") + (j == 4 || j == 5 ? "1" : "0");
        werte += std::string(j > 1 ? ";" : "") + (j == 4 ? "1.234" : j == 5 ? "35" : "0");
    }
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "LISTE", "", ini), liste);
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "WERTE", "", ini), werte);

    // Without entries the save still succeeds but makes no companion file.
    fs::remove(ini);
    ASSERT_TRUE(modGetFilterFile::SaveTippwahl(list, {}));
    EXPECT_FALSE(fs::exists(ini));
}

} // namespace

} // namespace test_Marks_cases
