#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSubroutinen.h"

#include "TestEnv.h"

#include <map>

namespace test_FilterProgress_cases {
namespace {

TEST(FilterProgress, ProgressStepByDigitsAndTheIntervalItGives)
{
    // The step grows with the length of the number: one digit gives 1, two to four give 10, five
    // to seven 100, eight 1000. -5 gets 10, as a two-character number does.
    const struct { int32_t n, step; } cases[] = {
        {9, 1}, {10, 10}, {9999, 10}, {10000, 100}, {2118760, 100}, {12345678, 1000}, {-5, 10}, {0, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(ModTools::ProgressStep(c.n), c.step) << c.n;
    // The interval is the whole quotient plus one: 2118760 / 100 gives 21187, so 21188. Zero
    // therefore still yields 1, never an interval of 0.
    EXPECT_EQ(ModTools::ProgressInterval(2118760), 21188);
    EXPECT_EQ(ModTools::ProgressInterval(9), 10);
    EXPECT_EQ(ModTools::ProgressInterval(0), 1);
}

// Records what a run writes into its window's status bar.
struct FakeBar : ModTools::StatusPanels {
    int panels = 5;
    // Keyed by panel number, counted from 1; a panel never written has no entry, which the tests
    // rely on.
    std::map<int, std::string> text;
    std::map<int, int> width;
    int PanelCount() const override { return panels; }
    void SetPanelText(int p, const std::string& t) override { text[p] = t; }
    void SetPanelWidth(int p, int w) override { width[p] = w; }
};

TEST(FilterProgress, FilterProgressTextsWhileRunningFinishedAndStopped)
{
    ResetGlobals();   // German grouping
    struct Case {
        const char* what;
        int32_t before, current, kept;
        int16_t abort;
        bool finished;
        double seconds;
        std::map<int, std::string> expected;
    };
    // While running, the deleted figure covers only the tips judged so far: 500 - 200 = 300. The
    // duration drops fractions, 3725.9 seconds becoming 01:02:05, and zero seconds leave panel 5
    // unwritten.
    const Case cases[] = {
        {"running", 1000, 500, 200, 0, false, 0,
         {{1, "vorher: 1.000"}, {2, "gelöscht: 300"}, {3, "nachher: 200"},
          {4, "prüfe Tipp 500/1.000, bitte warten..."}}},
        {"finished", 2118760, 2118760, 1234, 0, true, 3725.9,
         {{1, "vorher: 2.118.760"}, {2, "gelöscht: 2.117.526"}, {3, "nachher: 1.234"},
          {4, "Fertig, 2.118.760/2.118.760 geprüft"}, {5, "Dauer: 01:02:05"}}},
        {"nothing kept leaves the list as it was", 1000, 1000, 0, 0, true, 0,
         {{1, "vorher: 1.000"}, {2, "gelöscht: 0"}, {3, "nachher: 1.000"}, {4, "Fertig, 1.000/1.000 geprüft"}}},
        // a stopped run changes nothing: no figures of the part judged
        {"stopped", 1000, 321, 100, -1, true, 0,
         {{1, "vorher: 1.000"}, {2, "gelöscht: 0"}, {3, "nachher: 1.000"},
          {4, "Filtervorgang bei Tipp 321/1.000 abgebrochen!"}}},
    };
    for (const auto& c : cases) {
        // A fresh bar for each case, since the whole map is compared and a leftover text would
        // fail it.
        FakeBar bar;
        ModTools::ShowFilterProgress(bar, c.before, c.current, c.kept, c.abort, c.finished, c.seconds);
        EXPECT_EQ(bar.text, c.expected) << c.what;
        // width in twips from the characters (an umlaut is one)
        EXPECT_EQ(bar.width[2], static_cast<int>(c.expected.at(2).size() - 1) * 100 + 100) << c.what;
        EXPECT_EQ(bar.width.count(4), 0u) << c.what;
    }
}

TEST(FilterProgress, FilterProgressStopsQuietlyAtAWindowWithFewerPanels)
{
    ResetGlobals();
    FakeBar bar;
    bar.panels = 3;
    ModTools::ShowFilterProgress(bar, 10, 5, 2, 0, false, 12);
    // The size is checked before text[2] is read, because operator[] would add a missing entry.
    EXPECT_EQ(bar.text.size(), 3u);
    EXPECT_EQ(bar.text[2], "gelöscht: 3");
    EXPECT_TRUE(bar.width.empty());
}

class FilterCount : public testenv::ProgramFolderTest {};

TEST_F(FilterCount, WrittenRightAlignedInNinetyNineCharacters)
{
    const std::string ini = tmp("liste.ini");
    ASSERT_TRUE(ModTools::WriteFilterCount(1234, ini));
    // 94 spaces and the five characters of "1.234" make 99; the longer number below gets 90 spaces
    // before its nine.
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "-", ini),
              std::string(94, ' ') + "1.234");
    const std::string other = tmp("andere.ini");
    ASSERT_TRUE(ModTools::WriteFilterCount(2118760, other));
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "-", other),
              std::string(90, ' ') + "2.118.760");
}

} // namespace

} // namespace test_FilterProgress_cases
