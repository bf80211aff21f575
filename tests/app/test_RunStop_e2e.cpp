// Stopping long runs through the real program: a click on the window's stop
// button while a run over the full base list goes on, and a run whose result
// file cannot be written.
#include "ListE2E.h"
#include "RealDraws.h"

#include "analysis/modTrefferbilanz.h"
#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "draws/modSaveRestore.h"

#include <bit>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace {

constexpr int64_t kRunStopAllRows = 2118760;

class RunStopE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        draws = PrepareRealDrawFiles(home());
        entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
        ASSERT_EQ(entries.size(), draws.size());
    }
    void TearDown() override
    {
        if (!mounted_.empty())
            std::system(("umount " + mounted_).c_str());
        ListE2E::TearDown();
    }
    // the list of every combination, as the base file holds it
    void copyBaseList(const std::string& to)
    {
        fs::copy_file(home() + "/DAT/5aus50.da0", to, fs::copy_options::overwrite_existing);
    }
    // the tip folder on a file system of its own, which the test can make read-only
    bool mountTipFolder()
    {
        fs::create_directories(tipFolder());
        if (std::system(("mount -t tmpfs -o size=96m tmpfs " + tipFolder() + " 2>/dev/null").c_str()) != 0)
            return false;
        mounted_ = tipFolder();
        return true;
    }
    bool makeTipFolderReadOnly()
    {
        return std::system(("mount -o remount,ro " + mounted_).c_str()) == 0;
    }
    // the status bar a filter run stopped in its pass leaves
    void expectFilterStopped(const std::string& statusDump)
    {
        const auto status = lines(statusDump);
        ASSERT_GE(status.size(), 4u);
        EXPECT_EQ(status[3].rfind("Filtervorgang bei Tipp ", 0), 0u) << status[3];
        EXPECT_NE(status[3].find(" abgebrochen!"), std::string::npos) << status[3];
        // the list as it stays, not the counts of the part judged before the stop
        ASSERT_EQ(status[0].rfind("vorher: ", 0), 0u) << status[0];
        EXPECT_EQ(status[1], "gelöscht: 0");
        EXPECT_EQ(status[2], "nachher: " + status[0].substr(8));
    }
    uint64_t drawMask(size_t d) const
    {
        uint64_t m = 0;
        for (uint8_t z : draws[d].Zahlen)
            m |= uint64_t{1} << z;
        return m;
    }

    std::vector<ZiehungSatz> draws;
    std::vector<std::string> entries;

private:
    std::string mounted_;
};

TEST_F(RunStopE2E, HitBalanceStopsAndKeepsTheRowsAfterTheStopPoint)
{
    copyBaseList(list);
    const size_t n = draws.size(), first = n - 100;
    const std::string tafPath = folder + "/Reihen.taf";
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(3)",
                                            "click cmdButton(4)",
                                            "set cmbVON " + entries[first],
                                            "set cmbBIS " + entries[n - 1],
                                            "copy " + tafPath + " " + tmp("opened.taf"),
                                            // steps 2 to 7 set the run up and reach its first row
                                            "during Trefferbilanz step 10 click cmdButton(6)",
                                            // the rows after the stop are being copied: the
                                            // earlier file still stands, and a second click
                                            // changes nothing
                                            "during Trefferbilanz step 11 copy " + tafPath + " " + tmp("copying.taf"),
                                            "during Trefferbilanz step 11 click cmdButton(6)",
                                            "click cmdButton(3)",
                                            "copy " + tafPath + " " + tmp("taf.bin"),
                                            "copy " + tipFolder() + "/HITS.$$$ " + tmp("hits.bin"),
                                            "dump StatusBar1 " + tmp("status.txt"),
                                            // "Gewinne" is live again
                                            "click cmdButton(3)",
                                            "click cmdButton(0)"};
    // the rows carry no Euro numbers: the box says so before each run
    Result r = start({}, {"open " + list, "msgbox OK", "msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(ReadFile(tmp("copying.taf")) == ReadFile(tmp("opened.taf")));

    const std::string taf = ReadFile(tmp("taf.bin"));
    ASSERT_EQ(taf.size(), kRunStopAllRows * sizeof(BilanzSatz));
    const std::string base = ReadFile(home() + "/DAT/5aus50.da0");
    ASSERT_EQ(base.size(), kRunStopAllRows * sizeof(TippSatz));
    std::vector<uint64_t> masks;
    for (size_t d = first; d < n; ++d)
        masks.push_back(drawMask(d));
    // rows before the stop point hold their hits (3, 4 or 5 shared numbers
    // with a draw of the range), the rows after it the zeros they had
    int64_t stopRow = 0, counted = 0;
    std::vector<HitSatz> wantHits;
    for (int64_t i = 1; i <= kRunStopAllRows; ++i) {
        TippSatz t;
        std::memcpy(&t, base.data() + (i - 1) * sizeof(TippSatz), sizeof t);
        BilanzSatz b;
        std::memcpy(&b, taf.data() + (i - 1) * sizeof(BilanzSatz), sizeof b);
        ASSERT_EQ(b.Zeile, i);
        ASSERT_EQ(std::memcmp(b.Zahlen, t.Zahlen, 5), 0) << "row " << i;
        uint64_t m = 0;
        for (uint8_t z : t.Zahlen)
            m |= uint64_t{1} << z;
        int want = 0;
        for (uint64_t d : masks)
            want += std::popcount(m & d) >= 3;
        int got = 0;
        for (int16_t c : b.RangTreffer)
            got += c;
        if (stopRow == 0 && want > 0 && got == 0)
            stopRow = i;
        if (stopRow == 0) {
            ASSERT_EQ(got, want) << "row " << i;
            if (got > 0) {
                ++counted;
                HitSatz h;
                h.Zeile = b.Zeile;
                std::memcpy(h.Zahlen, b.Zahlen, 5);
                std::memcpy(h.Eurozahlen, b.Eurozahlen, 2);
                std::memcpy(h.RangTreffer, b.RangTreffer, sizeof h.RangTreffer);
                h.Gewinn = b.Gewinn;
                wantHits.push_back(h);
            }
        } else {
            ASSERT_EQ(got, 0) << "row " << i << " after the stop at row " << stopRow;
            ASSERT_EQ(b.Gewinn, 0) << "row " << i;
        }
    }
    EXPECT_GT(stopRow, 1) << "stopped during the run, not before it";
    EXPECT_GT(counted, 0);
    // the winning rows found before the stop
    const std::string hits = ReadFile(tmp("hits.bin"));
    EXPECT_EQ(hits, std::string(reinterpret_cast<const char*>(wantHits.data()), wantHits.size() * sizeof(HitSatz)));
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[3], "Der Vorgang wurde abgebrochen");
}

// Over 2,000 draws the evaluation sets up its tables of the draws before the
// first row: a stop clicked at an early step after "Gewinne" lands there,
// leaves the balance file as opening made it, and "Gewinne" is live again.
TEST_F(RunStopE2E, HitBalanceOverTwoThousandDrawsStopsInItsSetUp)
{
    copyBaseList(list);
    // weekly Friday draws up to 25.03.2022, numbers made up
    std::vector<ZiehungSatz> made(2000);
    uint32_t seed = 20221;
    const std::chrono::sys_days last = std::chrono::year{2022} / 3 / 25;
    for (size_t i = 0; i < made.size(); ++i) {
        ZiehungSatz& z = made[i];
        uint64_t taken = 0;
        for (uint8_t& v : z.Zahlen) {
            do {
                seed = seed * 1103515245u + 12345u;
                v = static_cast<uint8_t>(1 + (seed >> 16) % 50);
            } while (taken & (uint64_t{1} << v));
            taken |= uint64_t{1} << v;
        }
        z.Eurozahlen[0] = static_cast<uint8_t>(1 + i % 6);
        z.Eurozahlen[1] = static_cast<uint8_t>(7 + i % 5);
        const std::chrono::year_month_day d{last - std::chrono::days(7 * static_cast<int>(made.size() - 1 - i))};
        const std::string two[] = {std::to_string(100 + unsigned(d.day())).substr(1),
                                   std::to_string(100 + unsigned(d.month())).substr(1)};
        const std::string datum = two[0] + "." + two[1] + "." + std::to_string(int(d.year()));
        z.SetDatum(datum);
        z.SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
    }
    WriteEurojackpotDrawFiles(home(), WithMadeUpQuotas(made));
    const auto weeks = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_EQ(weeks.size(), made.size());
    const std::string taf = folder + "/Reihen.taf";
    // the second "Gewinne" is accepted only when its button is live again
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(3)",
                                            "click cmdButton(4)",
                                            "set cmbVON " + weeks.front(),
                                            "set cmbBIS " + weeks.back(),
                                            "copy " + taf + " " + tmp("opened.taf"),
                                            "during Trefferbilanz step 2 click cmdButton(6)",
                                            "click cmdButton(3)",
                                            "copy " + taf + " " + tmp("stopped.taf"),
                                            "dump StatusBar1 " + tmp("status.txt"),
                                            "during Trefferbilanz step 2 click cmdButton(6)",
                                            "click cmdButton(3)",
                                            "click cmdButton(0)"};
    const std::string rows = ReadFile(list);
    // the rows carry no Euro numbers: each run's box says so first
    Result r = start({}, {"open " + list, "msgbox OK", "msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string opened = ReadFile(tmp("opened.taf"));
    ASSERT_EQ(opened.size(), kRunStopAllRows * sizeof(BilanzSatz));
    EXPECT_TRUE(ReadFile(tmp("stopped.taf")) == opened) << "no row counted before the stop";
    EXPECT_TRUE(ReadFile(list) == rows);
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[3], "Der Vorgang wurde abgebrochen");
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().string().find("~"), std::string::npos) << "no work file stays: " << e.path();
}

TEST_F(RunStopE2E, AdditionalFilterStopsAndLeavesTheListAsItWas)
{
    copyBaseList(list);
    // the list and its companion file as opening leaves them
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string rowsBefore = ReadFile(list);
    const std::string companion = ReadFile(ini);
    r = start({list}, {},
              {script({"key frmMain Escape", "click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3",
                       "during ZF01 step 2 click cmdButton(1)", "click cmdButton(2)",
                       "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    expectFilterStopped(tmp("status.txt"));
    EXPECT_TRUE(ReadFile(list) == rowsBefore) << "the stopped run leaves every row";
    EXPECT_EQ(ReadFile(ini), companion);
}

TEST_F(RunStopE2E, RatioFilterStopsAndWritesNoNewList)
{
    copyBaseList(list);
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string rowsBefore = ReadFile(list);
    const std::string companion = ReadFile(ini);
    // every number occurs equally often in all combinations: each row has
    // ratio 5:0, so the run would copy the whole list
    r = start({list}, {"input Neu"},
              {script({"key frmMain Escape", "click mnuZusatzfilter(9)", "click cmdButton(5)", "click sevCheck1(0)",
                       "during ZF08 step 2 click cmdButton(1)", "click cmdButton(2)",
                       "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    expectFilterStopped(tmp("status.txt"));
    for (const char* gone : {"Neu.qxt", "Neu.ini"})
        EXPECT_FALSE(fs::exists(folder + "/" + gone)) << gone;
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_EQ(e.path().string().find("~"), std::string::npos) << "no work file stays: " << e.path();
    EXPECT_TRUE(ReadFile(list) == rowsBefore);
    EXPECT_EQ(ReadFile(ini), companion);
}

TEST_F(RunStopE2E, TipRowComparisonStopsAndSavesThePartCounted)
{
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Reihen.qxt";
    copyBaseList(list);
    const size_t n = draws.size();
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(1)",
                                            "select File1 0",
                                            "set cmbVon " + entries[0],
                                            "set cmbBis " + entries[n - 1],
                                            // the first dozen steps set the run up (draws, counters, the
                                            // room for the results), the next twelve make the table of
                                            // every row
                                            "during TippsVergleichen2 step 28 click cmdButton(4)",
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("status.txt"),
                                            "click cmdButton(0)"};
    Result r = start({}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 6u);
    EXPECT_EQ(status[4], "Gewinnermittlung abgebrochen");
    EXPECT_NE(status[5], "FERTIG!");
    // the results so far are saved, the rest counts on at the next run
    tiprowcompare::TipRowTable t;
    ASSERT_TRUE(t.Load(list));
    ASSERT_EQ(tiprowcompare::LoadResults(t, tiprowcompare::ResultPath(list)), tiprowcompare::Restored::Applied);
    const int32_t open = t.FirstWithoutResult();
    EXPECT_GT(open, 1);
    EXPECT_LE(open, kRunStopAllRows);
}

// A stop while the table of every row is made (twelve steps after the
// dozen of the set-up, step 17 among them) ends the run before its first
// row: no results file is written and the list stays byte for byte;
// "Gewinne" is live again (a second run, whose room for the results is
// there already, is stopped in its table at step 10).
TEST_F(RunStopE2E, TipRowComparisonStoppedInItsTableOfEveryRowWritesNothing)
{
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Reihen.qxt";
    copyBaseList(list);
    const std::string rows = ReadFile(list);
    const size_t n = draws.size();
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(1)",
                                            "select File1 0",
                                            "set cmbVon " + entries[0],
                                            "set cmbBis " + entries[n - 1],
                                            "during TippsVergleichen2 step 17 click cmdButton(4)",
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("stopped.txt"),
                                            "during TippsVergleichen2 step 10 click cmdButton(4)",
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("again.txt"),
                                            "click cmdButton(0)"};
    Result r = start({}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* dump : {"stopped.txt", "again.txt"}) {
        const auto status = lines(tmp(dump));
        ASSERT_GE(status.size(), 6u) << dump;
        EXPECT_EQ(status[4], "Gewinnermittlung abgebrochen") << dump;
        EXPECT_NE(status[5], "FERTIG!") << dump;
    }
    EXPECT_TRUE(ReadFile(list) == rows);
    EXPECT_FALSE(fs::exists(tiprowcompare::ResultPath(list)));
    for (const auto& e : fs::directory_iterator(tipFolder()))
        EXPECT_EQ(e.path().string().find("~"), std::string::npos) << "no work file stays: " << e.path();
}

// Choosing the full list again, stopped at a step while its rows are read
// (step 7: steps 1 and 2 set the choice up, then one every 70,625 rows) and
// while its saved results are read (step 40, among the blocks after the 32
// steps of the rows): the results saved by the run before stay byte for
// byte, also through a run over what the stopped choice shows.
TEST_F(RunStopE2E, TipRowChoiceStoppedAtAStepKeepsTheSavedResults)
{
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Reihen.qxt", win = tipFolder() + "/Reihen.win";
    copyBaseList(list);
    const size_t n = draws.size();
    std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(1)",
                                      "select File1 0",
                                      "set cmbVon " + entries[n - 10],
                                      "set cmbBis " + entries[n - 1],
                                      "click cmdButton(2)",
                                      "copy " + win + " " + tmp("saved.win")};
    for (const char* at : {"7", "40"})
        for (const std::string& step : {"during TippsVergleichen2 step " + std::string(at) + " click cmdButton(4)",
                                        std::string("select File1 0"), std::string("click cmdButton(2)"),
                                        "copy " + win + " " + tmp(std::string("after") + at + ".win")})
            steps.push_back(step);
    steps.push_back("click cmdButton(0)");
    Result r = start({}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string saved = ReadFile(tmp("saved.win"));
    ASSERT_GT(saved.size(), kRunStopAllRows * 12);
    EXPECT_TRUE(ReadFile(tmp("after7.win")) == saved);
    EXPECT_TRUE(ReadFile(tmp("after40.win")) == saved);
}

TEST_F(RunStopE2E, TipRowComparisonThatCannotWriteItsResultsSaysSoAndKeepsTheOldFile)
{
    if (!mountTipFolder())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    const std::string list = tipFolder() + "/Reihen.qxt";
    copyBaseList(list);
    const size_t n = draws.size();
    const std::string win = tipFolder() + "/Reihen.win";
    auto run = [&](size_t from, const std::vector<std::string>& answers) {
        return start({}, answers,
                     {script({"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "set cmbVon " + entries[from],
                              "set cmbBis " + entries[n - 1], "click cmdButton(2)",
                              "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    };
    // a first run leaves its results
    Result first = run(n - 3, {});
    ASSERT_TRUE(fs::exists(win)) << first.log;
    const std::string before = ReadFile(win);
    ASSERT_TRUE(makeTipFolderReadOnly());

    Result r = run(n - 5, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // the results' file is refused before the run, in one box naming it and why
    EXPECT_NE(r.log.find("msgbox\tTippreihen vergleichen\t" + win +
                         "\\nDie Datei ist auf einem schreibgeschützten Datenträger und wird nicht ersetzt."),
              std::string::npos)
        << r.log;
    EXPECT_EQ(r.log.find("msgbox\t", r.log.find("msgbox\t") + 1), std::string::npos) << "one box: " << r.log;
    EXPECT_EQ(ReadFile(win), before);
}

TEST_F(RunStopE2E, ExportStopsAndKeepsTheEarlierTextFile)
{
    copyBaseList(list);
    const std::string text = home() + "/Textdateien/Reihen.txt";
    fs::create_directories(home() + "/Textdateien");
    WriteFile(text, "0.000.001: 1: 01 02 03 04 05  01 02\r\n");
    const std::string before = ReadFile(text);
    // a text of the user's at the export's name: let go into the trash, and
    // back in its place after the stop
    Result r = start({list}, {"msgbox Yes"},
                     {script({"key frmMain Escape", "click mnuExport_Tippliste(0)", "during FormImpExp step 3 click cmdButton(1)",
                              "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[3], "Der Export wurde abgebrochen.");
    EXPECT_EQ(ReadFile(text), before) << "a stopped export keeps the earlier text";
    for (const auto& e : fs::directory_iterator(home() + "/Textdateien"))
        EXPECT_EQ(e.path().string(), text) << "no half-written work file stays";
}

TEST_F(RunStopE2E, SlipNumberLoadingStopsAndLeavesTheListAsItWas)
{
    copyBaseList(list);
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string rowsBefore = ReadFile(list);
    r = start({list}, {},
              {script({"during FormScheinNrVergabe step 2 click cmdButton(4)", "key frmMain Escape", "click mnuEdit(10)",
                       "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[3], "Das Laden der Tippliste wurde abgebrochen!");
    EXPECT_TRUE(ReadFile(list) == rowsBefore);
}

} // namespace
