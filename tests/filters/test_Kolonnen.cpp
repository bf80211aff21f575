// Even/odd columns (patterns, classes, run texts, settings text, counts) and
// the ratio to the mean number frequency (analysis, captions, settings text,
// the new list's name and the run into it).
#include "core/DoEvents.h"
#include "OpenList.h"
#include "core/Globals.h"
#include "filters/zusatz/modZF07.h"
#include "filters/zusatz/modZF08.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include "ListRows.h"
#include "RatioRows.h"
#include "TestEnv.h"

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Kolonnen_cases {
namespace {

// ------------------------------------------------------------ columns

TEST(Kolonnen, RowsGetTheirPatternAndClass)
{
    // The fields u and g are the expected run texts for U (odd) and G (even): "2x2" means two runs
    // of length two, and a single letter is not a run, so UGUGU leaves both empty.
    struct Case {
        std::vector<int> z;
        const char* kolonne;
        int klasse;
        const char* u;
        const char* g;
    };
    const Case cases[] = {
        {{3, 7, 18, 22, 41}, "UUGGU", 13, "1x2", "1x2"},
        {{1, 3, 4, 6, 7}, "UUGGU", 13, "1x2", "1x2"},
        {{10, 20, 31, 40, 50}, "GGUGG", 12, "", "2x2"},
        {{1, 2, 3, 4, 5}, "UGUGU", 8, "", ""},
        {{2, 4, 6, 8, 10}, "GGGGG", 6, "", "1x5"},
        {{1, 3, 5, 7, 9}, "UUUUU", 7, "1x5", ""},
        {{1, 3, 4, 5, 7}, "UUGUU", 11, "2x2", ""},
        {{2, 4, 6, 7, 9}, "GGGUU", 9, "1x2", "1x3"},
        {{1, 2, 4, 6, 8}, "UGGGG", 4, "", "1x4"},
    };
    for (const Case& c : cases) {
        const TippSatz t = RowOf(c.z);
        const std::string text = modZF07::RowText(t.Zahlen);
        // The class is reached in two ways, from the row's text through its pattern and from the
        // numbers through ParityIndex. Both have to agree, as a change to only one of them would
        // sort the same row differently.
        const std::string k = modZF07::GetKolonne(text);
        EXPECT_EQ(k, c.kolonne) << text;
        EXPECT_EQ(modZF07::KolonneKlasse(k), c.klasse) << text;
        EXPECT_EQ(modZF07::KlasseOfIndex(modZF07::ParityIndex(t.Zahlen)), c.klasse) << text;
        EXPECT_EQ(modZF07::KolonneOfIndex(modZF07::ParityIndex(t.Zahlen)), c.kolonne) << text;
        EXPECT_EQ(modZF07::URunText(k), c.u) << text;
        EXPECT_EQ(modZF07::GRunText(k), c.g) << text;
    }
    EXPECT_EQ(modZF07::RowText(RowOf({3, 7, 18, 22, 41}).Zahlen), "03 07 18 22 41");
}

TEST(Kolonnen, EveryPatternLiesInExactlyOneClass)
{
    // Five places with two letters each make 32 patterns, and the expected class sizes add up to
    // 32, so no pattern is lost or counted twice.
    std::array<int, modZF07::kKlassen> perClass{};
    std::set<std::string> seen;
    for (int i = 0; i < 32; ++i) {
        const std::string k = modZF07::KolonneOfIndex(i);
        seen.insert(k);
        const int c = modZF07::KolonneKlasse(k);
        // This has to stop the test: the -1 of a pattern without a class would turn into a huge
        // index two lines down.
        ASSERT_GE(c, 0) << k;
        ++perClass[static_cast<size_t>(c)];
    }
    EXPECT_EQ(seen.size(), 32u);
    const std::array<int, modZF07::kKlassen> expected = {4, 4, 3, 3, 2, 2, 1, 1, 2, 2, 2, 1, 1, 4};
    EXPECT_EQ(perClass, expected);
}

TEST(Kolonnen, TextsOutsideThePatternsHaveNoClass)
{
    // With every box ticked, KolonneAllowed can only refuse a text because it has no class.
    modZF07::Ticks all{};
    all.fill(true);
    struct Case {
        const char* text;
        int klasse;
    };
    // Blanks around a pattern are ignored, but lower case, a wrong length or a foreign letter
    // gives -1.
    const Case cases[] = {
        {" UUGUU ", 11}, {"UUGU", -1}, {"uugguu", -1}, {"uuggu", -1}, {"UUGGUU", -1}, {"", -1}, {"UXGGU", -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modZF07::KolonneKlasse(c.text), c.klasse) << c.text;
        EXPECT_EQ(modZF07::KolonneAllowed(c.text, all), c.klasse >= 0) << c.text;
    }
    // a piece without digits counts as 0, so as even
    EXPECT_EQ(modZF07::GetKolonne("03 x 18"), "UGG");
}

TEST(Kolonnen, SettingsTextListsTheTicksFromTheLastClassAndIsCut)
{
    auto ticks = [](std::initializer_list<int> on) {
        modZF07::Ticks t{};
        for (int i : on)
            t[static_cast<size_t>(i)] = true;
        return t;
    };
    modZF07::Ticks all{};
    all.fill(true);
    // These two sets lie on either side of the length limit. The text of 42 characters is kept
    // whole; the one of 43 is cut to its first 39 characters plus "...", which makes 42 again.
    modZF07::Ticks no12and13 = all, no13and8 = all;
    no12and13[12] = no12and13[13] = false;   // 42 characters
    no13and8[13] = no13and8[8] = false;      // 43 characters
    struct Case {
        modZF07::Ticks t;
        std::string text;
    };
    // Classes are listed from the highest index down, so ticking 0 and 11 gives "2x2U" before
    // "2G". The cut therefore drops the low classes first.
    const Case cases[] = {
        {ticks({0, 11}), "2x2U 2G"},
        {ticks({11}), "2x2U"},
        {all, "2U2G 2x2G 2x2U 3U2G 2U3G 0UG 5U 5G 4U 4..."},
        {no12and13, "2x2U 3U2G 2U3G 0UG 5U 5G 4U 4G 3U 3G 2U 2G"},
        {no13and8, "2x2G 2x2U 3U2G 2U3G 5U 5G 4U 4G 3U 3G 2..."},
        {ticks({}), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modZF07::SettingsText(c.t), c.text);
    EXPECT_FALSE(modZF07::AnyTicked(ticks({})));
    EXPECT_TRUE(modZF07::AnyTicked(ticks({13})));
}

TEST(Kolonnen, CriterionKeepsTheRowsOfTickedClasses)
{
    modZF07::Ticks t{};
    t[11] = true;   // "2x2U"
    t[6] = true;    // "5 (G)erade"
    const auto keep = modZF07::Kolonnen(t);
    EXPECT_TRUE(keep(RowOf({1, 3, 4, 5, 7})));
    EXPECT_TRUE(keep(RowOf({2, 4, 6, 8, 10})));
    // This row has class 13 and the next one class 7, neither of which is ticked.
    EXPECT_FALSE(keep(RowOf({3, 7, 18, 22, 41})));
    EXPECT_FALSE(keep(RowOf({1, 3, 5, 7, 9})));
}

class KolonnenCount : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gTausenderTrenner = ".";
    }
};

TEST_F(KolonnenCount, RowsOfOnePatternGiveOneHighBarAndTheirSum)
{
    std::vector<TippSatz> rows;
    // Moving all five numbers by an even step keeps their parity, so the rows differ but the
    // pattern does not. The last row is 13 15 16 17 19.
    for (int b = 0; b < 7; ++b)   // all "UUGUU"
        rows.push_back(RowOf({1 + 2 * b, 3 + 2 * b, 4 + 2 * b, 5 + 2 * b, 7 + 2 * b}));
    WriteRows(tmp("Liste.qxt"), rows);
    modZF07::Anzahl counts{};
    int steps = 0;
    // The callback's result decides whether counting goes on. This one is true at each call, so
    // only a read error could end the count early.
    EXPECT_EQ(modZF07::CountTippliste(tmp("Liste.qxt"), counts, [&](int64_t, int64_t) { return ++steps > 0; }),
              modZF07::CountResult::Done);
    EXPECT_EQ(counts[11], 7);
    EXPECT_EQ(modZF07::Pruefsumme(counts), 7);
    const auto bars = modZF07::Bars(counts);
    for (int i = 0; i < modZF07::kKlassen; ++i) {
        // A bar is one higher than its count, so an empty class still shows a bar of 1. The text
        // beside it carries the real count.
        EXPECT_EQ(bars[static_cast<size_t>(i)].value, i == 11 ? 8 : 1) << i;
        EXPECT_EQ(bars[static_cast<size_t>(i)].valueText, i == 11 ? "7" : "0") << i;
    }
    EXPECT_EQ(steps, 0) << "7 rows: the step is 8";

    // a stop at the first step leaves the rest uncounted
    std::vector<TippSatz> many(2000, rows[0]);
    WriteRows(tmp("Viele.qxt"), many);
    // Clears the 7 from the first list, so that counts[11] below can only come from the stopped
    // run.
    counts.fill(0);
    EXPECT_EQ(modZF07::CountTippliste(tmp("Viele.qxt"), counts, [](int64_t, int64_t) { return false; }),
              modZF07::CountResult::Stopped);
    EXPECT_LT(counts[11], 2000);
    std::string error;
    // An empty callback is accepted, and the error text has to name the file that could not be
    // read.
    EXPECT_EQ(modZF07::CountTippliste(tmp("fehlt.qxt"), counts, {}, &error), modZF07::CountResult::FileError);
    EXPECT_NE(error.find("fehlt.qxt"), std::string::npos);
}

TEST_F(KolonnenCount, DrawRangesAreReadFromToAndEmptyWhenReversed)
{
    std::vector<ZiehungSatz> draws(5);
    const int z[5][5] = {{3, 7, 18, 22, 41}, {10, 20, 31, 40, 50}, {1, 2, 3, 4, 5}, {2, 4, 6, 8, 10}, {1, 3, 4, 5, 7}};
    for (size_t d = 0; d < draws.size(); ++d)
        for (int k = 0; k < 5; ++k)
            draws[d].Zahlen[k] = static_cast<uint8_t>(z[d][k]);
    // The vector's memory is written out as the file's raw records. The length is only right while
    // ZiehungSatz takes exactly 181 bytes; with another size the file would end too early or the
    // read would run past the vector.
    WriteFile(tmp("Z.dat"), std::string(reinterpret_cast<const char*>(draws.data()), draws.size() * 181));
    std::vector<ZiehungSatz> got;
    // Both ends count and numbering starts at 1, so 2 to 4 gives the second, third and fourth
    // draw, with the classes 12, 8 and 6.
    ASSERT_TRUE(modZF07::ReadZiehungen(tmp("Z.dat"), 2, 4, got));
    modZF07::Anzahl counts{};
    modZF07::CountZiehungen(got, counts);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].Zahlen[0], 10);
    EXPECT_EQ(counts[12], 1);
    EXPECT_EQ(counts[8], 1);
    EXPECT_EQ(counts[6], 1);
    EXPECT_EQ(modZF07::Pruefsumme(counts), 3);
    // A reversed range succeeds and empties the vector, which still holds three draws from the
    // call before.
    ASSERT_TRUE(modZF07::ReadZiehungen(tmp("Z.dat"), 4, 2, got));
    EXPECT_TRUE(got.empty());
    ASSERT_TRUE(modZF07::ReadZiehungen(tmp("Z.dat"), 4, 99, got));
    EXPECT_EQ(got.size(), 2u) << "the range ends at the file's end";
    EXPECT_FALSE(modZF07::ReadZiehungen(tmp("fehlt.dat"), 1, 2, got));
}

// ------------------------------------------------------------ ratio to the mean

class Verhaeltnis : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gTausenderTrenner = ".";
        // The folder has the same base name as the list. A new path made by replacing the first
        // "Reihen" would change the folder instead of the file.
        folder = tmp("Reihen");
        fs::create_directories(folder);
        list = folder + "/Reihen.qxt";
        ini = folder + "/Reihen.ini";
        testenv::NameOpenList(list, ini);
        WriteRows(list, TenRatioRows());
        // The companion ends inside the filter section with a line for another filter, so the
        // tests can compare what a run adds as plain text after this content.
        WriteFile(ini, "[DATEI]\r\nName=" + list + "\r\n[ZUSATZFILTER]\r\nZF01= alt\r\n");
    }
    void TearDown() override
    {
        // The hook and the environment variable belong to the whole process and would otherwise
        // reach the tests that run after this one.
        SetDoEventsHook({});
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // Analyses the open list afresh and filters with that result, because RunFilter needs an
    // analysis that fits the rows in the file. SetUp must have written the list and its companion
    // first.
    modZF08::RunResult run(const modZF08::Ticks& ticks, const std::string& name)
    {
        modZF08::Analyse a;
        // EXPECT rather than ASSERT, since a failing ASSERT returns without a value and this
        // method has to return a result.
        EXPECT_EQ(modZF08::AnalyseRatios(list, a), modZF08::AnalyseResult::Done);
        modZF08::RunOptions o;
        o.checkWahlzahlen = false;
        return modZF08::RunFilter(list, ini, a, ticks, modZF08::NewList(list, name),
                                  modZF08::SettingsText(ticks, a.mean), o);
    }
    std::string folder, list, ini;
};

TEST_F(Verhaeltnis, AnalysisCountsFrequenciesMeanAndEachRowsRatio)
{
    modZF08::Analyse a;
    ASSERT_EQ(modZF08::AnalyseRatios(list, a), modZF08::AnalyseResult::Done);
    EXPECT_EQ(a.rows, 10);
    EXPECT_EQ(a.wzCount, 12);
    // Ten rows hold 50 numbers, 12 of them different: 50 / 12 is 4.17, which gives the mean 4.
    EXPECT_EQ(a.mean, 4);
    EXPECT_EQ(a.freq[1], 6);
    EXPECT_EQ(a.freq[4], 4);
    EXPECT_EQ(a.freq[12], 3);
    // A row's class is how many of its numbers stay below the mean, so 0 is 5:0, 1 is 4:1 and 2 is
    // 3:2. The class counts on the next line add up to the ten rows.
    EXPECT_EQ(a.rowClass, (std::vector<uint8_t>{0, 0, 1, 1, 1, 1, 1, 1, 2, 1}));
    EXPECT_EQ(a.classCount, (std::array<int32_t, 7>{2, 7, 1, 0, 0, 0, 0}));

    // one row: five numbers once each, mean 1, ratio 5:0
    WriteRows(list, {RowOf({3, 7, 18, 22, 41})});
    ASSERT_EQ(modZF08::AnalyseRatios(list, a), modZF08::AnalyseResult::Done);
    EXPECT_EQ(a.wzCount, 5);
    EXPECT_EQ(a.mean, 1);
    // Each number occurs once and the mean is 1, so a frequency equal to the mean counts as
    // reaching it.
    EXPECT_EQ(a.classCount[0], 1);

    // no rows: no mean
    WriteRows(list, {});
    EXPECT_EQ(modZF08::AnalyseRatios(list, a), modZF08::AnalyseResult::Empty);
    EXPECT_EQ(modZF08::AnalyseRatios(tmp("fehlt.qxt"), a), modZF08::AnalyseResult::FileError);
}

TEST(VerhaeltnisTexts, CaptionsLineUpAndSettingsEndInTheMean)
{
    gTausenderTrenner = ".";
    struct Case {
        std::array<int32_t, 7> counts;
        int box;
        std::string caption;
    };
    // The blanks make up for the width of the longest count. Beside 1.234 with one blank, 56 lacks
    // two digits at two blanks each and the separator at one, which makes 6; the single 7 lacks
    // one digit more and gets 8.
    const Case cases[] = {
        {{7, 3, 0, 0, 0, 0, 0}, 0, "5:0 = " + std::string(4, ' ') + "7"},
        {{7, 3, 0, 0, 0, 0, 0}, 2, "3:2 = " + std::string(4, ' ') + "0"},
        {{1234, 56, 7, 0, 0, 0, 0}, 0, "5:0 = " + std::string(1, ' ') + "1.234"},
        {{1234, 56, 7, 0, 0, 0, 0}, 1, "4:1 = " + std::string(6, ' ') + "56"},
        {{1234, 56, 7, 0, 0, 0, 0}, 2, "3:2 = " + std::string(8, ' ') + "7"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modZF08::Caption(c.box, c.counts), c.caption);

    modZF08::Ticks t{};
    // Box 0 is 5:0, yet the text runs from the last box to the first, so 4:1 comes before 5:0.
    t[0] = t[1] = true;
    EXPECT_EQ(modZF08::SettingsText(t, 4), "4:1 5:0   ø4;");
    EXPECT_EQ(modZF08::SelectedCount(t, {2, 7, 1, 0, 0, 0, 0}), 9);
    modZF08::Ticks all{};
    all.fill(true);
    // The mean is written without a thousands separator, although one is set above.
    EXPECT_EQ(modZF08::SettingsText(all, 12345), "0:5 1:4 2:3 3:2 4:1 5:0   ø12345;");
    // the presets tick the ratios their captions name
    EXPECT_EQ(modZF08::kPresetBoxes[3], (std::array<int, 3>{2, 1, 0}));
    // The bars run against the class order: bars[5] shows class 0 with 2 rows and bars[4] class 1
    // with 7.
    const auto bars = modZF08::Bars({2, 7, 1, 0, 0, 0, 0});
    EXPECT_EQ(bars[0].label, "0:5");
    EXPECT_EQ(bars[5].label, "5:0");
    EXPECT_EQ(bars[5].value, 2);
    EXPECT_EQ(bars[4].valueText, "7");
}

TEST_F(Verhaeltnis, NewListIsAFileNameInTheOpenListsFolder)
{
    WriteRows(folder + "/Alt.qxt", {});
    struct Case {
        const char* answer;
        std::string list;
        bool refused;
        bool exists;
    };
    // The answer is trimmed and gets ".qxt" if it has no such ending; a new name keeps the case as
    // typed. The open list itself is refused in any spelling, as is an answer with a folder or
    // drive part.
    const Case cases[] = {
        {"Neu", folder + "/Neu.qxt", false, false},
        {" Neu.QXT ", folder + "/Neu.QXT", false, false},
        {"Alt", folder + "/Alt.qxt", false, true},
        // a name differing only in case is the existing list and its companion
        {"ALT.qxt", folder + "/Alt.qxt", false, true},
        {"alt.QXT", folder + "/Alt.qxt", false, true},
        // the base name in the folder part stays where it is
        {"Reihen2", folder + "/Reihen2.qxt", false, false},
        {"Reihen", "", true, false},
        {"reihen.qxt", "", true, false},
        {"../Neu", "", true, false},
        {"sub/Neu", "", true, false},
        {"C:\\Neu", "", true, false},
    };
    for (const Case& c : cases) {
        const modZF08::Target t = modZF08::NewList(list, c.answer);
        EXPECT_EQ(!t.error.empty(), c.refused) << c.answer;
        // A refused answer has no paths worth comparing.
        if (c.refused)
            continue;
        EXPECT_EQ(t.list, c.list) << c.answer;
        // Cuts the four characters of the ending, whatever their case. The companion's ending is
        // lower case even beside "Neu.QXT".
        EXPECT_EQ(t.ini, c.list.substr(0, c.list.size() - 4) + ".ini") << c.answer;
        EXPECT_EQ(t.exists, c.exists) << c.answer;
    }
}

TEST_F(Verhaeltnis, RunWritesTheKeptRowsAndAProtocolledCompanionBesideTheList)
{
    // Taken before the run, so the checks at the end can show that the open list and its companion
    // did not change by a single byte.
    const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
    // a longer earlier list of that name loses every stale row
    WriteRows(folder + "/Neu.qxt", std::vector<TippSatz>(30, RowOf({40, 41, 42, 43, 44})));
    modZF08::Ticks t{};
    t[0] = true;
    t[2] = true;
    const modZF08::RunResult r = run(t, "Neu");
    ASSERT_EQ(r.outcome, modZF08::Outcome::Done) << r.error;
    // Class 0 has two rows and class 2 has one. These are rows 0, 1 and 8, which must appear in
    // the new list in their old order.
    EXPECT_EQ(r.kept, 3);
    const auto rows = TenRatioRows();
    EXPECT_EQ(ReadFile(folder + "/Neu.qxt"), Bytes({rows[0], rows[1], rows[8]}));
    // The new companion is the old text followed by the protocol: 7 of the 10 rows deleted and 3
    // left. The comparison is exact, so the padding and the CRLF line ends count too.
    EXPECT_EQ(ReadFile(folder + "/Neu.ini"),
              iniBefore + "BEZ.  ZUSATZFILTER-EINSTELLUNGEN" + std::string(80, ' ') + "GELÖSCHT= \r\n"
                  + "ZF08= 3:2 5:0   ø4;" + std::string(100, ' ') + "7\r\n"
                  + "[SYSTEMAUSWAHL]\r\nTIPPS NACH FILTERUNG=" + std::string(98, ' ') + "3\r\n");
    // the open list, its companion and its take-back stay as they were
    EXPECT_EQ(ReadFile(list), listBefore);
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~bak"));
    EXPECT_FALSE(fs::exists(folder + "/Reihen.qxt.~in0"));
    EXPECT_FALSE(fs::exists(folder + "/Neu.qxt.~wrk"));
}

TEST_F(Verhaeltnis, AllOrNoRowsKeptWriteTheListWithoutAProtocol)
{
    const std::string iniBefore = ReadFile(ini);
    // Gives the open list's companion an older ZF08 line. The new companion must come out without
    // it, and as nothing was filtered out, no new line takes its place.
    WriteFile(ini, iniBefore + "ZF08= alt\r\n");
    modZF08::Ticks all{};
    all.fill(true);
    ASSERT_EQ(run(all, "Alle").outcome, modZF08::Outcome::Done);
    EXPECT_EQ(ReadFile(folder + "/Alle.qxt"), Bytes(TenRatioRows()));
    EXPECT_EQ(ReadFile(folder + "/Alle.ini"), iniBefore);

    modZF08::Ticks none{};
    // The list is still written when nothing is kept, but with a length of 0 and without a
    // protocol.
    none[5] = true;   // no row has 0:5
    ASSERT_EQ(run(none, "Leer").outcome, modZF08::Outcome::Done);
    EXPECT_TRUE(fs::exists(folder + "/Leer.qxt"));
    EXPECT_EQ(fs::file_size(folder + "/Leer.qxt"), 0u);
    EXPECT_EQ(ReadFile(folder + "/Leer.ini"), iniBefore);
}

TEST_F(Verhaeltnis, StopAndAChangedListWriteNothing)
{
    std::vector<TippSatz> rows;
    // Repeats the ten rows up to 200, enough for the progress callback to be called during both
    // the filter run and the analysis.
    for (int i = 0; i < 200; ++i)
        rows.push_back(TenRatioRows()[static_cast<size_t>(i % 10)]);
    WriteRows(list, rows);
    modZF08::Analyse a;
    ASSERT_EQ(modZF08::AnalyseRatios(list, a), modZF08::AnalyseResult::Done);
    modZF08::Ticks t{};
    t[1] = true;
    modZF08::RunOptions o;
    // Stops at the first progress call, before the new list or its companion may appear.
    o.progress = [](int64_t, int64_t) { return false; };
    o.checkWahlzahlen = false;
    modZF08::RunResult r = modZF08::RunFilter(list, ini, a, t, modZF08::NewList(list, "Neu"), "x", o);
    EXPECT_EQ(r.outcome, modZF08::Outcome::Aborted);
    EXPECT_FALSE(fs::exists(folder + "/Neu.qxt"));
    EXPECT_FALSE(fs::exists(folder + "/Neu.ini"));

    // a stopped analysis leaves nothing to filter by
    int calls = 0;
    // A separate object, because the analysis in a is used again further down. A stop at the
    // second call has to leave this one empty rather than half filled.
    modZF08::Analyse stopped;
    EXPECT_EQ(modZF08::AnalyseRatios(list, stopped, [&](int64_t, int64_t) { return ++calls < 2; }),
              modZF08::AnalyseResult::Aborted);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(stopped.rows, 0);
    EXPECT_TRUE(stopped.rowClass.empty());

    // The file now has 10 rows while the analysis still describes 200.
    WriteRows(list, TenRatioRows());   // rows no longer those analysed
    r = modZF08::RunFilter(list, ini, a, t, modZF08::NewList(list, "Neu"), "x", o);
    // The callback in o would still stop the run, yet the outcome is FileError and not Aborted:
    // the mismatch is reported as such, and the message points to the analysis.
    EXPECT_EQ(r.outcome, modZF08::Outcome::FileError);
    EXPECT_NE(r.error.find("Analyse"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder + "/Neu.qxt"));
}

} // namespace

} // namespace test_Kolonnen_cases
