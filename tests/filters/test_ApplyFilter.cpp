// Applying and removing a filter on a tip list through FILTER.DAT and the
// macro's allowed values.
#include "FilterFixture.h"
#include "SmallDisk.h"

#include "core/FileErrorBox.h"
#include "core/modSubroutinen.h"
#include "filters/modGetFilterFile.h"
#include "platform/Modal.h"
#include "platform/profile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ApplyFilter_cases {
using platform::modal::TestResponder;

namespace {

constexpr int32_t F1 = 1 << 0, F7 = 1 << 6, BASE = 1 << 30;

class ApplyFilterTest : public FilterFolderTest {
protected:
    // sums 101, 105, 117, 102, 150 and a base-list row (flag 31) of sum 101
    std::vector<TippSatz> typicalRows() const
    {
        return {RowOf({1, 2, 3, 45, 50}), RowOf({1, 2, 3, 49, 50}), RowOf({1, 2, 16, 48, 50}, F1),
                RowOf({1, 2, 3, 46, 50}, F1), RowOf({20, 25, 30, 35, 40}), RowOf({1, 2, 3, 45, 50}, BASE | F1, 1)};
    }
    // Replaces the whole macro, so entries of an earlier call are gone; an empty argument leaves a
    // [FLAG] section without keys.
    void writeMakro(const std::string& flagSection) { WriteFile(gMakroDatei, "[FLAG]\r\n" + flagSection); }
    // The typical rows as the list, their FILTER.DAT records and the macro.
    std::vector<TippSatz> prepare(const std::string& flagSection)
    {
        auto rows = typicalRows();
        WriteRows(list, rows);
        WriteFilterDat(rows);
        writeMakro(flagSection);
        return rows;
    }
    std::string usedFilters() const { return modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini); }
    // The list's filter state as its owner keeps it: each completed pass's
    // result taken.
    tiplist::Filterstand stand;
    tiplist::Filterlauf applyFilter(int n, modGetFilterFile::Meldung* m = nullptr)
    {
        return taken(modGetFilterFile::ApplyFilter(list, n, gMakroDatei, stand.verwendet, m));
    }
    tiplist::Filterlauf removeFilter(int n, modGetFilterFile::Meldung* m = nullptr)
    {
        return taken(modGetFilterFile::RemoveFilter(list, n, gMakroDatei, stand.verwendet, m));
    }
    tiplist::Filterlauf taken(const tiplist::Filterlauf& lauf)
    {
        // Only a completed pass is taken: a refused one must not mark its filter as used or
        // replace the counts.
        if (lauf)
            stand.Nimm(lauf);
        return lauf;
    }
    static std::string usedText(std::initializer_list<int> on)
    {
        // Builds the 30 comma-separated marks of the FILTER entry; {7} gives six zeros, a one,
        // then 23 zeros. Flag 31 has no place in it.
        std::string s;
        for (int n = 1; n <= 30; ++n)
            s += std::string(n > 1 ? "," : "") + (std::find(on.begin(), on.end(), n) != on.end() ? "1" : "0");
        return s;
    }
};

// Sums 101, 105, 117 and 101 again pass, so rows 0, 1, 2 and 5 gain the flag; 102 and 150 are not
// in the entry.
TEST_F(ApplyFilterTest, SumFilterFlagsExactlyTheAllowedSumsAndRemovingRestoresTheList)
{
    auto rows = prepare("F007=101,105,117\r\n");
    const std::string before = ReadFile(list);
    StatusRecorder status;

    ASSERT_TRUE(applyFilter(7));
    auto after = ReadRows(list);
    ASSERT_EQ(after.size(), rows.size());
    // Rows 2, 3 and 5 came with flag 1, and a pass of filter 7 must leave that bit alone.
    const std::vector<int32_t> flags{F7, F7, F1 | F7, F1, 0, BASE | F1 | F7};
    const std::vector<int> treffer{1, 1, 2, 1, 0, 3};   // flag 31 counts too
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].FilterFlags, flags[i]);
        EXPECT_EQ(after[i].FilterTreffer, treffer[i]);
        TippSatz rest = after[i];   // nothing else of the row changes
        rest.FilterFlags = rows[i].FilterFlags;
        rest.FilterTreffer = rows[i].FilterTreffer;
        EXPECT_EQ(Bytes({rest}), Bytes({rows[i]}));
    }
    EXPECT_EQ(stand.anzahl[7], 4);
    // summen[k] is the number of rows with k flags: one row has 0, three have 1, one has 2 and one
    // has 3.
    EXPECT_EQ((std::vector<int32_t>(stand.summen.begin(), stand.summen.begin() + 5)),
              (std::vector<int32_t>{1, 3, 1, 1, 0}));
    EXPECT_EQ(stand.verwendet[7], 1);
    EXPECT_EQ(usedFilters(), usedText({7}));
    EXPECT_EQ(status.all[3], (std::vector<std::string>{"Filter 7 läuft...", "", "MAIN.mak..."}));
    // step 6 / 12 + 1 = 1: every row
    EXPECT_EQ(status.all[4], (std::vector<std::string>{"1 von 6 gefiltert", "2 von 6 gefiltert", "3 von 6 gefiltert",
                                                       "4 von 6 gefiltert", "5 von 6 gefiltert", "6 von 6 gefiltert",
                                                       ""}));
    EXPECT_FALSE(status.hourglass);

    ASSERT_TRUE(removeFilter(7));
    // Byte equality also covers the hit counts, which must fall back by one in the four rows that
    // lose the flag.
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(before));
    EXPECT_EQ(stand.anzahl[7], 0);
    EXPECT_EQ((std::vector<int32_t>(stand.summen.begin(), stand.summen.begin() + 4)),
              (std::vector<int32_t>{3, 2, 1, 0}));
    EXPECT_EQ(stand.verwendet[7], 0);
    EXPECT_EQ(usedFilters(), usedText({}));
}

// Filter 1 counts the numbers above 25, and its macro entry allows just 3; -1 fills a place whose
// value is not allowed.
TEST_F(ApplyFilterTest, TwoFiltersAreRecordedAndCounted)
{
    auto rows = prepare("F001=-1,-1,-1,3,-1,-1\r\nF007=101,105,117\r\n");
    ASSERT_TRUE(applyFilter(1));
    EXPECT_EQ(stand.anzahl[1], 1);   // only 20 25 30 35 40 has three numbers above 25
    ASSERT_TRUE(applyFilter(7));
    EXPECT_EQ(usedFilters(), usedText({1, 7}));
    auto after = ReadRows(list);
    EXPECT_EQ(after[0].FilterFlags, F7);
    EXPECT_EQ(after[3].FilterFlags, 0);   // its stale flag 1 is cleared, sum 102 fails
    EXPECT_EQ(after[4].FilterFlags, F1);
    // This row has two numbers above 25 and so loses its stale flag 1, but it keeps BASE, which
    // neither pass owns; two flags remain.
    EXPECT_EQ(after[5].FilterFlags, BASE | F7);
    EXPECT_EQ(after[5].FilterTreffer, 2);
}

// A repeated pass sets flags and counts from scratch: the file stays byte for byte the same and
// the number of hits is 4, not 8.
TEST_F(ApplyFilterTest, ApplyingAgainCountsAfresh)
{
    auto rows = prepare("F007=101,105,117\r\n");
    ASSERT_TRUE(applyFilter(7));
    const std::string once = ReadFile(list);
    ASSERT_TRUE(applyFilter(7));
    EXPECT_EQ(ReadFile(list), once);
    EXPECT_EQ(stand.anzahl[7], 4);
    EXPECT_EQ(stand.verwendet[7], 1);
}

TEST_F(ApplyFilterTest, AnEmptyOrMissingEntryLetsNoRowPassButTheFilterCountsAsApplied)
{
    // Three ways to allow nothing: no key, a key without values, and a key holding just -1. No sum
    // can be -1, so no row matches.
    for (const char* section : {"", "F007=\r\n", "F007=-1,-1\r\n"}) {
        SCOPED_TRACE(section);
        auto rows = typicalRows();
        rows.push_back(RowOf({1, 2, 3, 4, 5}, F7));   // carries flag 7 from an earlier run
        WriteRows(list, rows);
        WriteFilterDat(rows);
        writeMakro(section);
        stand.verwendet.fill(0);
        ASSERT_TRUE(applyFilter(7));
        for (const auto& r : ReadRows(list)) {
            EXPECT_EQ(r.FilterFlags & F7, 0);
            // The count has to equal the number of set bits, BASE included; the cast gives the
            // builtin the unsigned type it takes.
            EXPECT_EQ(r.FilterTreffer, __builtin_popcount(static_cast<unsigned>(r.FilterFlags)));
        }
        EXPECT_EQ(stand.anzahl[7], 0);
        EXPECT_EQ(stand.verwendet[7], 1);
        EXPECT_EQ(usedFilters(), usedText({7}));
    }
}

TEST_F(ApplyFilterTest, RowsWithoutAValueFailAndAnEmptyListIsStillRecorded)
{
    std::vector<TippSatz> rows{RowOf({1, 2, 3, 45, 50}), RowOf({1, 2, 3, 45, 50})};
    rows[1].IdNr = 0;   // no record for it
    WriteFilterDat({rows[0]});
    WriteRows(list, rows);
    // With 0 among the allowed values, row 1 must still fail: a tip without a record is not the
    // same as one whose value is 0.
    writeMakro("F007=0,101\r\n");
    ASSERT_TRUE(applyFilter(7));
    auto after = ReadRows(list);
    EXPECT_EQ(after[0].FilterFlags, F7);
    EXPECT_EQ(after[1].FilterFlags, 0);

    WriteRows(list, {});
    // With the companion file gone, the mark for filter 7 expected below can only come from
    // stand.verwendet, which the pass writes out in full.
    fs::remove(ini);
    ASSERT_TRUE(applyFilter(3));
    EXPECT_EQ(std::count(stand.summen.begin(), stand.summen.end(), 0), 31);
    EXPECT_EQ(usedFilters(), usedText({3, 7}));
}

TEST_F(ApplyFilterTest, MissingMacroOrFilterFileIsToldAndChangesNothing)
{
    struct Case {
        const char* what;
        bool makro, filterDat;
        const char* firstLine;
        const char* whatToDo;
    };
    for (const Case& c :
         {Case{"no macro", false, true, "Das Filter-Makro",
               "So legen Sie es an: Menü „Filter“ → „Filter-Makro Editor“"},
          Case{"no FILTER.DAT", true, false, "Die Filterwert-Datei", ""}}) {
        SCOPED_TRACE(c.what);
        auto rows = typicalRows();
        WriteRows(list, rows);
        // Both cases use the same folder, so the files of the previous one go first; otherwise the
        // file meant to be missing would still be there.
        fs::remove(gMakroDatei);
        fs::remove(filterDat());
        fs::remove(ini);
        if (c.makro)
            writeMakro("F007=101\r\n");
        if (c.filterDat)
            WriteFilterDat(rows);
        const std::string before = ReadFile(list);
        fs::remove(tmp("modals.log"));
        ModalLog log(tmp("modals.log"));
        modGetFilterFile::Meldung m;
        EXPECT_FALSE(applyFilter(7, &m));
        EXPECT_EQ(ReadFile(list), before);
        EXPECT_EQ(stand.verwendet[7], 0);
        EXPECT_FALSE(fs::exists(ini));
        EXPECT_TRUE(log.Lines().empty()) << "the window shows the box";
        EXPECT_EQ(m.titel, "Filter nicht anwendbar");
        EXPECT_EQ(m.text.rfind(c.firstLine, 0), 0u) << m.text;
        EXPECT_NE(m.text.find("Der Filter F07 wurde nicht angewendet."), std::string::npos);
        EXPECT_NE(m.text.find(c.whatToDo), std::string::npos) << m.text;
    }
}

// A companion file that cannot take the filter's use: the pass does not run,
// so the rows' flags and the companion file still agree; one box (with the
// settings writes reported, as the program starts) says the file and why.
TEST_F(ApplyFilterTest, UnwritableCompanionFileStopsThePass)
{
    prepare("F007=101,105,117\r\n");
    // Filter 1 is recorded as used in the file and in stand, so the remove half has something to
    // undo and both halves would have to change this line.
    WriteFile(ini, "[VERWENDET]\r\nFILTER=" + usedText({1}) + "\r\n");
    stand.verwendet.fill(0);
    stand.verwendet[1] = 1;
    const std::string before = ReadFile(list), iniBefore = ReadFile(ini);
    testenv::ImmutableFile fest(ini);
    if (!fest.Set())
        GTEST_SKIP() << "the file system keeps no immutable flag";
    FileErrorBox::ReportSettingsWrites();
    // The destructor takes the process-wide report off again however the test is left, so later
    // tests do not run with it.
    struct Ende {
        ~Ende() { platform::profile::SetWriteFailureReport(nullptr); }
    } ende;
    for (bool apply : {true, false}) {
        SCOPED_TRACE(apply ? "apply" : "remove");
        fs::remove(tmp("modals.log"));
        ModalLog log(tmp("modals.log"));
        modGetFilterFile::Meldung m;
        EXPECT_FALSE(apply ? applyFilter(7, &m) : removeFilter(1, &m));
        EXPECT_EQ(ReadFile(list), before);
        EXPECT_EQ(ReadFile(ini), iniBefore);
        EXPECT_EQ(stand.verwendet[7], 0);
        EXPECT_EQ(stand.verwendet[1], 1);
        // no settings box either: the one box is the window's
        EXPECT_TRUE(log.Lines().empty());
        EXPECT_EQ(m.titel, "Filterfehler");
        EXPECT_EQ(m.text.rfind("Die Begleitdatei kann nicht geschrieben werden:\r\n" + ini + "\r\nSchreibgeschützt (", 0),
                  0u)
            << m.text;
        EXPECT_NE(m.text.find("Die Tippliste bleibt unverändert."), std::string::npos) << m.text;
    }
}

// Removing needs just the filter's bit in the rows, not its allowed values; this test writes
// neither a macro nor a FILTER.DAT.
TEST_F(ApplyFilterTest, RemovingNeedsNoMacro)
{
    auto rows = typicalRows();
    rows[0].FilterFlags |= F7;
    rows[0].FilterTreffer = 1;
    WriteRows(list, rows);
    stand.verwendet[7] = 1;
    ASSERT_FALSE(fs::exists(gMakroDatei));
    ASSERT_TRUE(removeFilter(7));
    EXPECT_EQ(ReadRows(list)[0].FilterFlags, 0);
    EXPECT_EQ(usedFilters(), usedText({}));
}

TEST_F(ApplyFilterTest, ProgressTwelveTimesPerRun)
{
    std::vector<TippSatz> rows;
    for (int32_t id = 1; id <= 40000; ++id)
        rows.push_back(RowOfId(id));
    WriteRows(list, rows);
    WriteFilterDat({});
    writeMakro("F007=0\r\n");
    StatusRecorder status;
    ASSERT_TRUE(applyFilter(7));
    EXPECT_EQ(stand.anzahl[7], 40000);   // zero records: every value is 0
    // step 40000 / 12 + 1 = 3334: every step shown, though rows go by blocks
    EXPECT_EQ(status.all[4],
              (std::vector<std::string>{"3.334 von 40.000 gefiltert", "6.668 von 40.000 gefiltert",
                                        "10.002 von 40.000 gefiltert", "13.336 von 40.000 gefiltert",
                                        "16.670 von 40.000 gefiltert", "20.004 von 40.000 gefiltert",
                                        "23.338 von 40.000 gefiltert", "26.672 von 40.000 gefiltert",
                                        "30.006 von 40.000 gefiltert", "33.340 von 40.000 gefiltert",
                                        "36.674 von 40.000 gefiltert", ""}));
}

} // namespace

} // namespace test_ApplyFilter_cases
