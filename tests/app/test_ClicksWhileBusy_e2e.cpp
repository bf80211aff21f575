// Clicks and keys a user makes while a window is busy with a run, on the
// real executable over a list of 15,504 rows: each control looks locked at
// that moment (disabled, wait cursor), so the input is dropped as on a
// disabled control, and nothing starts twice.
#include "E2E.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <filesystem>
#include <map>
#include <set>

namespace fs = std::filesystem;

namespace test_ClicksWhileBusy_e2e_cases {
namespace {

constexpr int kRows = 15504;

class ClicksWhileBusyE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        folder = usePreparedTipFolder();
    }
    // rows of a clean list, the filters each row passed going 0, 1, 2 in turn
    std::string fullList()
    {
        const std::string list = folder + "/Voll.qxt";
        std::vector<TippSatz> rows;
        rows.reserve(kRows);
        for (int i = 0; i < kRows; ++i) {
            TippSatz t = testenv::Row({1 + i % 46, 47, 48, 49, 50}, 11, 12, std::to_string(1000001 + i / 2));
            t.FilterTreffer = static_cast<uint8_t>(i % 3);
            t.FilterFlags = (1 << (i % 3)) - 1;
            rows.push_back(t);
        }
        testenv::WriteRows(list, rows);
        return list;
    }
    Result run(const std::string& list, const std::vector<std::string>& lines)
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
    // the control was clicked while it looked locked
    static void expectLockedAtTheClick(const Result& r, const std::string& control)
    {
        EXPECT_NE(r.log.find("busy-click\t" + control + "\tdisabled, wait cursor"), std::string::npos)
            << control << "\n" << r.log;
    }
    std::string folder;
};

// Three ticks and "zufällig" clicked during "Einsetzen", on controls that
// look locked: they are dropped, and the next "Einsetzen" writes the two
// numbers ticked before.
TEST_F(ClicksWhileBusyE2E, TicksAndAnOptionClickedDuringTheEuroNumberEditorsRunAreDropped)
{
    const std::string list = fullList();
    const std::vector<std::string> during = {"chkSTAR(4)", "chkSTAR(7)", "chkSTAR(9)", "optVerteilungsart(1)"};
    std::vector<std::string> lines = {"header Grid1 10 right", "click chkSTAR(0)", "click chkSTAR(1)"};
    for (const std::string& c : during)
        lines.push_back("during FormSternEditor step 1 click " + c);
    lines.insert(lines.end(), {"click cmdButton(1)", "dump StatusBar1 " + tmp("erst.txt"), "click cmdButton(1)",
                               "dump StatusBar1 " + tmp("dann.txt"), "click cmdButton(0)"});
    Result r = run(list, lines);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const std::string& c : during)
        expectLockedAtTheClick(r, c);
    EXPECT_NE(testenv::ReadFile(tmp("erst.txt")).find("FERTIG, Eurozahlen wurden DIREKT ersetzt"), std::string::npos)
        << testenv::ReadFile(tmp("erst.txt"));
    EXPECT_NE(testenv::ReadFile(tmp("dann.txt")).find("FERTIG, Eurozahlen wurden DIREKT ersetzt"), std::string::npos)
        << testenv::ReadFile(tmp("dann.txt"));
    const std::vector<TippSatz> rows = testenv::ReadRows(list);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    for (const TippSatz& t : rows)
        ASSERT_EQ(std::set<int>(t.Eurozahlen, t.Eurozahlen + 2), (std::set<int>{1, 2}))
            << "no tick clicked during the run took part";
}

// The editor opened from its menu item over the full list, three ticks and
// "zufällig" clicked as soon as it shows: "Einsetzen" spreads those numbers.
TEST_F(ClicksWhileBusyE2E, TicksMadeAsTheEuroNumberEditorOpensHold)
{
    const std::string list = fullList();
    Result r = run(list, {"key frmMain Escape", "click mnuEdit(7)", "click chkSTAR(4)", "click chkSTAR(7)",
                          "click chkSTAR(9)", "click optVerteilungsart(1)", "click cmdButton(1)",
                          "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(testenv::ReadFile(tmp("status.txt")).find("FERTIG, Eurozahlen wurden ZUFÄLLIG ersetzt"),
              std::string::npos)
        << testenv::ReadFile(tmp("status.txt"));
    const std::vector<TippSatz> rows = testenv::ReadRows(list);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    const std::set<int> chosen = {5, 8, 10};
    std::set<int> met;
    for (const TippSatz& t : rows)
        for (uint8_t e : t.Eurozahlen) {
            ASSERT_TRUE(chosen.count(e)) << int(e) << " was not ticked";
            met.insert(e);
        }
    EXPECT_EQ(met, chosen);
}

// Space typed during "Einsetzen" on the button whose run is going (the
// click gave it the focus, and it turned into the run's stop): it is
// dropped, neither stopping the run nor making it twice. "Einsetzen" here
// rewrites the full list chosen in the file list, not the open one, which a
// second run would rewrite.
TEST_F(ClicksWhileBusyE2E, ASpaceOnEinsetzenDuringItsRunStartsNothingAgain)
{
    const std::string voll = fullList();
    const std::string klein = folder + "/Klein.qxt";
    testenv::WriteRows(klein, {testenv::Row({1, 2, 3, 4, 5}, 11, 12, "1000001")});
    // the open list is chosen in the file list (entry 0): off; the full list (entry 1) on
    Result r = run(klein, {"header Grid1 10 right", "select File1 0", "select File1 1", "click chkSTAR(0)",
                           "click chkSTAR(1)", "during FormSternEditor step 2 key cmdButton(1) Space",
                           "click cmdButton(1)", "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(testenv::ReadFile(tmp("status.txt")).find("FERTIG, Eurozahlen wurden DIREKT ersetzt"),
              std::string::npos)
        << testenv::ReadFile(tmp("status.txt"));
    const std::vector<TippSatz> rows = testenv::ReadRows(voll);
    ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
    for (const TippSatz& t : rows)
        ASSERT_EQ(std::set<int>(t.Eurozahlen, t.Eurozahlen + 2), (std::set<int>{1, 2}));
    const std::vector<TippSatz> open = testenv::ReadRows(klein);
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(std::set<int>(open[0].Eurozahlen, open[0].Eurozahlen + 2), (std::set<int>{11, 12}))
        << "no second run rewrote the open list";
}

// A tick in the count list made while the list marks the rows of another
// one counts: the list stays usable, the tick is marked once that marking has
// ended, and the shortening keeps the rows of both groups. Meanwhile the
// status bar shows the list's rows, never none.
TEST_F(ClicksWhileBusyE2E, ACountListTickDuringAMarkingIsMarkedAfterIt)
{
    const std::string list = fullList();
    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"during frmMain step 1 select lstTippwahl 2",
                                           "during frmMain step 1 dump StatusBar1 " + tmp("waehrend.txt"),
                                           "select lstTippwahl 1", "dump lstTippwahl " + tmp("zaehlliste.txt"),
                                           "dump StatusBar1 " + tmp("danach.txt"),
                                           "copy " + list + " " + tmp("markiert.qxt"), "click cmdShorten"}));
    Result r = start({list}, {"msgbox Yes"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_TEST_LOG_RUNS=1"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("busy-click"), std::string::npos) << "the list looked usable: " << r.log;
    const auto shown = platform::SplitLines(testenv::ReadFile(tmp("zaehlliste.txt")));
    ASSERT_GE(shown.size(), 3u) << testenv::ReadFile(tmp("zaehlliste.txt"));
    EXPECT_EQ(shown[0].substr(0, 2), "0\t") << shown[0];
    EXPECT_EQ(shown[1].substr(0, 2), "1\t") << shown[1];
    EXPECT_EQ(shown[2].substr(0, 2), "1\t") << shown[2];
    // panel 2 the list's rows, panel 4 the rows chosen
    for (const char* panels : {"waehrend.txt", "danach.txt"}) {
        const auto status = platform::SplitLines(testenv::ReadFile(tmp(panels)));
        ASSERT_GE(status.size(), 4u) << panels;
        EXPECT_EQ(status[1], "15.504 Reihen") << panels;
    }
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("danach.txt")))[3],
              "10.336 Tippreihen zum Kürzen gewählt.");
    // marked rows by the filters they passed
    std::map<std::pair<int, int>, int> seen;
    for (const TippSatz& t : testenv::ReadRows(tmp("markiert.qxt")))
        ++seen[{t.FilterTreffer, t.Markiert}];
    const std::map<std::pair<int, int>, int> want = {{{0, 0}, kRows / 3}, {{1, 1}, kRows / 3}, {{2, 1}, kRows / 3}};
    EXPECT_EQ(seen, want);
    std::map<int, int> kept;
    for (const TippSatz& t : testenv::ReadRows(list))
        ++kept[t.FilterTreffer];
    EXPECT_EQ(kept, (std::map<int, int>{{1, kRows / 3}, {2, kRows / 3}})) << "the shortening keeps both groups";
}

// "Schließen" of the number choice clicked during "Erzeugen", while it looks
// locked: the full system is built to its end and the window stays open.
TEST_F(ClicksWhileBusyE2E, TheNumberChoiceStaysOpenAfterACloseClickedDuringItsSystem)
{
    const std::string list = folder + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    Result r = run(list, {"key frmMain Escape", "click mnuEdit(1)", "click btnROW(1)", "click btnROW(2)",
                          "during Systemauswahl step 1 click cmdButton(0)", "click cmdButton(4)",
                          "dump Systemauswahl " + tmp("titel.txt"), "click cmdButton(0)",
                          "visible Grid1 " + tmp("hauptfenster.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    expectLockedAtTheClick(r, "cmdButton(0)");
    EXPECT_FALSE(testenv::ReadFile(tmp("titel.txt")).empty()) << "the number choice was still open";
    EXPECT_EQ(testenv::ReadFile(tmp("hauptfenster.txt")), "1\r\n") << "its own close came to the main window";
    EXPECT_EQ(fs::file_size(list), kRows * sizeof(TippSatz));
}

} // namespace
} // namespace test_ClicksWhileBusy_e2e_cases
