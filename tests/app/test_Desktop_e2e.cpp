// The real program on an X display with a window manager, as a user runs
// it: what offscreen runs cannot show (the frame the window manager draws
// around the window, whether a control is on the screen at all).
#include "E2E.h"
#include "GewinnDraws.h"
#include "ListRows.h"
#include "Pdf.h"
#include "TipRows.h"
#include "TestEnv.h"
#include "XDesktop.h"

#include "platform/TextFile.h"
#include "platform/Twips.h"

#include <QRect>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <spawn.h>
#include <sstream>
#include <unistd.h>

namespace test_Desktop_e2e_cases {
namespace {

namespace fs = std::filesystem;

using testenv::XDesktop;

class DesktopE2E : public testenv::XDesktopE2E {
protected:
    Result run(const XDesktop& x, const std::vector<std::string>& script, const std::vector<std::string>& answers)
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        // a restart is asked of the shell, not carried out
        return start({}, answers,
                     {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(), "TIRVO_TEST_SCRIPT=" + tmp("script.txt"),
                      "TIRVO_SHELL_LOG=" + tmp("shell.log")});
    }
    Result runList(const XDesktop& x, const std::string& list, const std::vector<std::string>& script,
                   const std::vector<std::string>& answers = {})
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start({list}, answers,
                     {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(), "TIRVO_TEST_SCRIPT=" + tmp("script.txt"),
                      "TIRVO_TEST_LOG_RUNS=1"});
    }
    // the stored place of the main window, in pixels
    QRect savedFrame()
    {
        auto key = [&](const char* k) {
            return Twips::ToPixels(std::stoi(platform::profile::GetString("FRMMAIN", k, "0", mainIni())));
        };
        return QRect(key("LEFT"), key("TOP"), key("WIDTH"), key("HEIGHT"));
    }
    // "frame x y w h" and its kin, as the driver's framed step writes them
    static QRect line(const std::string& file, const std::string& what)
    {
        for (const std::string& l : platform::SplitLines(testenv::ReadFile(file)))
            if (l.rfind(what + " ", 0) == 0) {
                std::istringstream in(l.substr(what.size() + 1));
                int x = 0, y = 0, w = 0, h = 0;
                in >> x >> y >> w >> h;
                return QRect(x, y, w, h);
            }
        ADD_FAILURE() << "no " << what << " in " << testenv::ReadFile(file);
        return {};
    }
};

// The first start fills the screen; "Ja" to the question on closing keeps
// that place, and the restarted window's frame, title bar included, lies
// wholly on the screen where it was, and is kept as it is by the next "Ja".
// The restarted program takes the README's first steps on that desktop: a
// list opened through the menu, a filter, the shortening, the winnings
// computed and closed, RESET on the screen putting every row back.
TEST_F(DesktopE2E, TheKeptWindowPlaceComesBackWhollyOnTheScreen)
{
    struct Case {
        int width, height;
    } cases[] = {{1366, 768}, {1920, 1080}};
    usePreparedProgramFolder();
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::GewinnZiehungen()));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        XDesktop x(c.width, c.height);
        ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
        const QRect screen(0, 0, c.width, c.height);
        fs::remove(mainIni());
        slipType.clear();
        askWindowPosition = true;
        Result r = run(x, {"set cmbLand Bayern", "click cmdButton(1)"}, {"msgbox Yes"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_NE(r.log.find("Möchten Sie die Größe und Position des Fensters speichern?"), std::string::npos);
        ASSERT_EQ(platform::profile::GetString("FRMMAIN", "SAVE", "", mainIni()), "1");
        const QRect kept = savedFrame();
        EXPECT_TRUE(screen.contains(kept)) << "kept after Ja: " << kept.x() << "," << kept.y() << " " << kept.width()
                                           << "x" << kept.height();
        EXPECT_GE(kept.width(), c.width - 2) << "the first start fills the screen";

        slipType = "Bayern";
        const std::string list = tipFolder() + "/Meine.qxt";
        fs::create_directories(tipFolder());
        std::vector<TippSatz> rows;
        for (int i = 0; i < 5000; ++i)
            rows.push_back(testenv::RowOfId(1 + i * 400, 0, 0, "0000001"));
        testenv::WriteRows(list, rows);
        fs::remove(list + ".~bak");
        // the menu bar starts hidden: Esc shows it
        r = run(x,
                {"framed frmMain " + tmp("frame.txt"), "key frmMain Escape", "click mnuÖffnen", "header Grid1 4",
                 "cell Grid1 1 4", "cell Grid1 2 4", "click cmdShorten", "copy " + list + " " + tmp("kurz.qxt"),
                 "click mnuGewinne(2)", "click cmdButton(3)", "dump sevGrid1 " + tmp("gewinne.txt"),
                 "click cmdButton(0)", "visible cmdShorten " + tmp("sichtbar.txt"),
                 "dump cmdShorten " + tmp("text.txt"), "click cmdShorten",
                 "dump cmdShorten " + tmp("nach-reset.txt")},
                {"open " + list, "msgbox Yes", "msgbox Yes"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const QRect frame = line(tmp("frame.txt"), "frame"), client = line(tmp("frame.txt"), "client");
        EXPECT_EQ(line(tmp("frame.txt"), "screen"), screen);
        EXPECT_TRUE(screen.contains(frame)) << "restarted: " << testenv::ReadFile(tmp("frame.txt"));
        EXPECT_GT(client.y(), frame.y()) << "a title bar above the client area, on the screen";
        EXPECT_LE(std::abs(frame.x() - kept.x()) + std::abs(frame.y() - kept.y()), 2) << "where it was kept";
        EXPECT_LE(std::abs(frame.width() - kept.width()) + std::abs(frame.height() - kept.height()), 2);
        EXPECT_EQ(savedFrame(), kept) << "the next Ja keeps the same place";

        EXPECT_EQ(fs::file_size(tmp("kurz.qxt")), (rows.size() - 2) * sizeof(TippSatz)) << "shortened";
        EXPECT_GT(platform::SplitLines(testenv::ReadFile(tmp("gewinne.txt"))).size(), 1u) << "the winnings shown";
        EXPECT_EQ(testenv::ReadFile(tmp("sichtbar.txt")), "1\r\n") << "RESET on the screen after the winnings";
        EXPECT_EQ(testenv::ReadFile(tmp("text.txt")), "RESET\r\n");
        EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "Tippliste kürzen\r\n");
        EXPECT_TRUE(testenv::Ids(testenv::ReadRows(list)) == testenv::Ids(rows)) << "every row back";
    }
}

// A shortened list, then the winnings window opened from the tool bar and
// closed: RESET is on the screen and puts every row back.
TEST_F(DesktopE2E, ResetStaysOnTheScreenAfterAToolWindow)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::GewinnZiehungen()));
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Meine.qxt";
    fs::create_directories(tips);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 5000; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 400, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);

    Result r = runList(x, list,
                       {"header Grid1 4", "cell Grid1 1 4", "cell Grid1 2 4", "click cmdShorten",
                        "visible cmdShorten " + tmp("vorher.txt"), "copy " + list + " " + tmp("kurz.qxt"),
                        "click Coolbar1/btnWins:Gewinne", "click cmdButton(0)",
                        "visible cmdShorten " + tmp("sichtbar.txt"), "dump cmdShorten " + tmp("text.txt"),
                        "visible lstTippwahl " + tmp("liste.txt"), "click cmdShorten",
                        "dump cmdShorten " + tmp("nach-reset.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(fs::file_size(tmp("kurz.qxt")), (rows.size() - 2) * sizeof(TippSatz)) << "shortened";
    EXPECT_EQ(testenv::ReadFile(tmp("vorher.txt")), "1\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("sichtbar.txt")), "1\r\n") << "RESET on the screen after the winnings window";
    EXPECT_EQ(testenv::ReadFile(tmp("text.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("liste.txt")), "1\r\n") << "the count list beside it";
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "Tippliste kürzen\r\n");
    EXPECT_TRUE(testenv::Ids(testenv::ReadRows(list)) == testenv::Ids(rows)) << "every row back";
}

// The pointer and the keyboard through the X server: a real click on a
// button gives it the focus before its run locks it, and a Space typed at a
// step of the run lands on that button, whose run is going: it is dropped, so
// nothing starts twice. The Euro-number editor's "Einsetzen" rewrites the
// full base list chosen in its file list, not the open list, which a second
// run would rewrite; the PDF of the open list's 1,292 slips asks once for its
// name (a second dialog would find no answer) and writes one PDF.
TEST_F(DesktopE2E, ASpaceDuringARunARealClickStartedStartsNothingAgain)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    fs::create_directories(tipFolder());
    const std::string klein = tipFolder() + "/Klein.qxt", voll = tipFolder() + "/Voll.qxt";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 2584; ++i)
        rows.push_back(testenv::Row({i % 40 + 1, 42, 44, 46, 48}, 11, 12, std::to_string(1000001 + i / 2)));
    testenv::WriteRows(klein, rows);
    fs::copy_file(home() + "/DAT/5aus50.da0", voll);
    ASSERT_EQ(fs::file_size(voll), 2118760u * sizeof(TippSatz));

    // the open list is chosen in the file list (entry 0): off; the full list (entry 1) on
    Result r = runList(x, klein,
                       {"header Grid1 10 right", "select File1 0", "select File1 1", "click chkSTAR(2)",
                        "click chkSTAR(7)", "during FormSternEditor step 3 xkey space", "xclick cmdButton(1)",
                        "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(testenv::ReadFile(tmp("status.txt")).find("FERTIG, Eurozahlen wurden DIREKT ersetzt"),
              std::string::npos)
        << testenv::ReadFile(tmp("status.txt"));
    for (const TippSatz& t : testenv::ReadRows(voll))
        ASSERT_TRUE(t.Eurozahlen[0] == 3 && t.Eurozahlen[1] == 8) << "the full list rewritten";
    for (const TippSatz& t : testenv::ReadRows(klein))
        ASSERT_TRUE(t.Eurozahlen[0] == 11 && t.Eurozahlen[1] == 12) << "no second run rewrote the open list";

    const std::string pdf = tmp("scheine.pdf");
    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"key frmMain Escape", "click mnuSpielschein",
                                           "during PrintPreviewQX step 5 xkey space", "xclick cmdButton(2)",
                                           "dump StatusBar1 " + tmp("pdf.txt"), "click cmdButton(0)"}));
    r = start({klein}, {"save " + pdf},
              {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(), "TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << "a second dialog found no answer: " << r.log;
    size_t dialogs = 0;
    for (size_t at = 0; (at = r.log.find("Spielscheine als PDF speichern", at)) != std::string::npos; ++at)
        ++dialogs;
    EXPECT_EQ(dialogs, 1u) << r.log;
    EXPECT_EQ(testenv::PdfPages(pdf), 1292);
    std::vector<std::string> pdfs;
    for (const auto& e : fs::directory_iterator(tmp("")))
        if (e.path().extension() == ".pdf")
            pdfs.push_back(e.path().filename().string());
    EXPECT_EQ(pdfs, std::vector<std::string>{"scheine.pdf"});
}

// Input a person makes while a run goes, through the X server at 0.05, 0.2,
// 0.4 and 0.6 s after the click that started it, read by the window whenever
// it reads input (at a yield of the run or only after it): a Space or a
// Return on the button that started the run, a click on it, starts nothing
// again, and no tool-bar menu opens. The full list is the open list; the
// program logs each run a window starts.
class RunInputE2E : public DesktopE2E {
protected:
    static constexpr int kOffsetsMs[] = {50, 200, 400, 600};

    static size_t count(const std::string& log, const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& l : platform::SplitLines(log))
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
    // the lines of one run started by `start` in `window`, with `input` made
    // at each offset (a click at one offset a run, as it may stop the run)
    static std::vector<std::string> runsWith(const std::string& window, const std::string& start,
                                             const std::string& input, size_t& runs)
    {
        std::vector<std::string> lines;
        const bool click = input.rfind("xclick", 0) == 0;
        for (int ms : kOffsetsMs) {
            lines.push_back("during " + window + " " + std::to_string(ms) + " " + input);
            if (click) {
                lines.push_back(start);
                ++runs;
            }
        }
        if (!click) {
            lines.push_back(start);
            ++runs;
        }
        return lines;
    }
    std::string fullOpenList()
    {
        usePreparedProgramFolder();
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
        fs::create_directories(tipFolder());
        const std::string voll = tipFolder() + "/Voll.qxt";
        fs::copy_file(home() + "/DAT/5aus50.da0", voll);
        return voll;
    }
};

TEST_F(RunInputE2E, EinsetzenRunsOncePerClickWhateverIsTypedOrClickedDuringIt)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string voll = fullOpenList();
    const std::string start = "xclick cmdButton(1)";
    size_t runs = 0;
    std::vector<std::string> script = {"header Grid1 10 right", "click chkSTAR(2)", "click chkSTAR(7)"};
    // "direkt" with two numbers, "zufällig" with three, each with every input
    for (const char* random : {"", "click chkSTAR(9)"}) {
        if (*random)
            script.insert(script.end(), {random, "click optVerteilungsart(1)"});
        for (const char* input : {"xkey space", "xkey Return", "xclick cmdButton(1)"}) {
            const auto lines = runsWith("FormSternEditor", start, input, runs);
            script.insert(script.end(), lines.begin(), lines.end());
        }
    }
    // "zufällig" with seven and ten numbers, a Space 0.3 s after the click
    for (const char* more : {"chkSTAR(0)", "chkSTAR(3)", "chkSTAR(4)", "chkSTAR(5)", "chkSTAR(6)", "chkSTAR(8)",
                             "chkSTAR(1)"}) {
        script.push_back(std::string("click ") + more);
        if (std::string(more) == "chkSTAR(5)" || std::string(more) == "chkSTAR(1)") {
            script.insert(script.end(), {"click optVerteilungsart(1)", "during FormSternEditor 300 xkey space", start});
            ++runs;
        }
    }
    script.push_back("click cmdButton(0)");
    Result r = runList(x, voll, script);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "run\tFormSternEditor\t"), runs) << r.log;
    EXPECT_EQ(count(r.log, "menu\t"), 0u) << r.log;
    EXPECT_EQ(fs::file_size(voll), 2118760u * sizeof(TippSatz));
}

// A real double click on a start that turns into its own stop is one click:
// the second press, made once the window shows the stop, neither stops the
// run nor starts another. "Einsetzen" over the open full list, "direkt" with
// two numbers, sets them in every row; "Erzeugen" of the overview's group
// play writes every combination and says so.
TEST_F(RunInputE2E, ADoubleClickOnAStartThatTurnsIntoItsStopRunsItOnceToItsEnd)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string voll = fullOpenList();
    {
        Result r = runList(x, voll,
                           {"header Grid1 10 right", "click chkSTAR(2)", "click chkSTAR(7)", "xdblclick cmdButton(1)",
                            "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(count(r.log, "run\tFormSternEditor\t"), 1u) << r.log;
        EXPECT_NE(testenv::ReadFile(tmp("status.txt")).find("FERTIG, Eurozahlen wurden DIREKT ersetzt"),
                  std::string::npos)
            << testenv::ReadFile(tmp("status.txt"));
        const std::vector<TippSatz> rows = testenv::ReadRows(voll);
        ASSERT_EQ(rows.size(), 2118760u);
        size_t other = 0;
        for (const TippSatz& t : rows)
            other += !(t.Eurozahlen[0] == 3 && t.Eurozahlen[1] == 8);
        EXPECT_EQ(other, 0u) << "rows without the Euro numbers 3 and 8";
    }
    auto numbers = [](int from, int to) {
        std::string s;
        for (int n = from; n <= to; ++n)
            s += std::to_string(n) + (n < to ? " " : "");
        return s;
    };
    Result r = runList(x, voll,
                       {"key frmMain Escape", "click mnuAnalyse(5)", "set txtGruppe(0) " + numbers(1, 18),
                        "set txtGruppe(1) " + numbers(19, 36), "set txtGruppe(2) " + numbers(37, 50),
                        "xdblclick cmdButton(2)", "dump StatusBar1 " + tmp("gruppen.txt"), "click cmdButton(0)"},
                       {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "run\tFormWMQ\t"), 1u) << r.log;
    EXPECT_NE(r.log.find("Aus den Gruppen wurden 2.118.760 Tippreihen erstellt."), std::string::npos) << r.log;
    EXPECT_NE(testenv::ReadFile(tmp("gruppen.txt")).find("FERTIG 2.118.760 Tippreihen erzeugt"), std::string::npos)
        << testenv::ReadFile(tmp("gruppen.txt"));
}

// A list opened through the menu, over the list open before: the focus is
// on the list's grid, where a Space opens no menu of the tool bar, as after
// any other run.
TEST_F(RunInputE2E, OpeningAListPutsTheFocusOnItsGrid)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    fs::create_directories(tipFolder());
    const std::string erste = tipFolder() + "/Erste.qxt", zweite = tipFolder() + "/Zweite.qxt";
    for (const std::string& list : {erste, zweite})
        testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001"),
                                  testenv::Row({6, 7, 8, 9, 10}, 3, 4, "1000001")});
    const std::string rows = testenv::ReadFile(zweite);
    Result r = runList(x, erste, {"key frmMain Escape", "click mnuÖffnen", "xkey space", "xkey space"},
                       {"open " + zweite});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "menu\t"), 0u) << r.log;
    EXPECT_EQ(testenv::ReadFile(zweite), rows);
}

// "Ja" to the shortening of the full list, then RESET: a Space, a Return or
// a click on the button meanwhile neither runs either again nor opens a menu
// of the tool bar. After the shortening the focus is back on its button,
// where a Space puts the list back.
TEST_F(RunInputE2E, ShorteningAndResetRunOnceAndOpenNoMenu)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string voll = fullOpenList();
    const std::vector<std::string> marks = {"header Grid1 4", "cell Grid1 1 4"};
    for (const char* input : {"xkey space", "xkey Return", "xclick cmdShorten"}) {
        SCOPED_TRACE(input);
        std::vector<std::string> during;
        for (int ms : kOffsetsMs)
            during.push_back("during frmMain " + std::to_string(ms) + " " + std::string(input));
        std::vector<std::string> script = marks;
        script.insert(script.end(), during.begin(), during.end());
        script.insert(script.end(), {"xclick cmdShorten", "dump cmdShorten " + tmp("kurz.txt"), "xkey space",
                                     "dump cmdShorten " + tmp("zurueck.txt")});
        script.insert(script.end(), marks.begin(), marks.end());
        script.push_back("xclick cmdShorten");
        script.insert(script.end(), during.begin(), during.end());
        script.insert(script.end(), {"xclick cmdShorten", "dump frmMain " + tmp("titel.txt")});
        Result r = runList(x, voll, script, {"msgbox Yes", "msgbox Yes"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(count(r.log, "menu\t"), 0u) << r.log;
        EXPECT_EQ(count(r.log, "msgbox\tTippliste k"), 2u) << "each shortening asked once: " << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("kurz.txt")), "RESET\r\n") << "no second run put the list back";
        EXPECT_EQ(testenv::ReadFile(tmp("zurueck.txt")), "Tippliste kürzen\r\n") << "the Space went to RESET";
        EXPECT_EQ(fs::file_size(voll), 2118760u * sizeof(TippSatz)) << "every row back";
    }
}

// The hit balance, the winnings and the slip PDF of a list short enough that
// input at 0.6 s may come after the run's work (read only after it): a run
// started by a real click, then a Space, a Return or a click on the start at
// each offset (one run for each), starts once for each click and opens no
// menu; the PDF asks once for its name a run.
TEST_F(RunInputE2E, EvaluationsAndTheSlipPdfRunOncePerClick)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string voll = fullOpenList();
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::GewinnZiehungen()));
    const std::string klein = tipFolder() + "/Klein.qxt";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 2584; ++i)
        rows.push_back(testenv::Row({i % 40 + 1, 42, 44, 46, 48}, 11, 12, std::to_string(1000001 + i / 2)));
    testenv::WriteRows(klein, rows);
    struct Case {
        const char* window;
        std::string list;
        std::vector<std::string> open;
        const char* start;
        std::vector<std::string> opened;       // answers of the window's opening
        size_t openingRuns;                    // its runs
        std::vector<std::string> first, again; // answers of the first run and of each later one
    };
    const std::string pdf = "save " + tmp("scheine.pdf");
    const Case cases[] = {
        {"PrintPreviewQX", klein, {"key frmMain Escape", "click mnuSpielschein"}, "cmdButton(2)", {}, 0, {pdf},
         {pdf, "msgbox Yes"}},
        // the hit balance reads the open list in a run as it opens
        {"Trefferbilanz", klein, {"key frmMain Escape", "click mnuGewinne(3)", "set cmbVON F.12/2022", "set cmbBIS F.14/2022"},
         "cmdButton(3)", {}, 1, {}, {}},
        {"FormGEWINNE", klein, {"key frmMain Escape", "click mnuGewinne(2)", "set cmbVON D.13/2022", "set cmbBIS D.14/2022"},
         "cmdButton(3)", {}, 0, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window);
        std::vector<std::string> script = c.open, answers = c.opened;
        size_t runs = c.openingRuns;
        for (const std::string& input :
             {std::string("xkey space"), std::string("xkey Return"), "xclick " + std::string(c.start)}) {
            for (int ms : kOffsetsMs)
                script.push_back("during " + std::string(c.window) + " " + std::to_string(ms) + " " + input);
            script.push_back("xclick " + std::string(c.start));
            const auto& more = runs == c.openingRuns ? c.first : c.again;
            answers.insert(answers.end(), more.begin(), more.end());
            ++runs;
        }
        script.push_back("click cmdButton(0)");
        Result r = runList(x, c.list, script, answers);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(count(r.log, "run\t" + std::string(c.window) + "\t"), runs) << r.log;
        EXPECT_EQ(count(r.log, "menu\t"), 0u) << r.log;
    }
}

// A pass of an additional filter over the full list, taken back after each
// run: a Space, a Return or a click on its start made during the pass (the
// take-back lies where the start was) neither runs it again nor takes it
// back, and no box or menu shows; the full list is back at the end.
TEST_F(RunInputE2E, AFilterPassRunsOnceAndShowsNoBox)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string voll = fullOpenList();
    const std::string start = "xclick cmdButton(2)", takeBack = "click cmdButton(3)";
    std::vector<std::string> script = {"key frmMain Escape", "click mnuZusatzfilter(2)", "set txtVal(0) 2",
                                       "set txtVal(1) 3"};
    size_t runs = 0;
    for (const char* input : {"xkey space", "xkey Return", "xclick cmdButton(2)"}) {
        for (const std::string& line : runsWith("ZF01", start, input, runs)) {
            script.push_back(line);
            if (line == start)
                script.push_back(takeBack);
        }
    }
    script.push_back("click cmdButton(0)");
    Result r = runList(x, voll, script);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "run\tZF01\t"), runs) << r.log;
    EXPECT_EQ(count(r.log, "msgbox"), 0u) << r.log;
    EXPECT_EQ(count(r.log, "menu\t"), 0u) << r.log;
    EXPECT_EQ(fs::file_size(voll), 2118760u * sizeof(TippSatz)) << "every pass taken back";
}

} // namespace
} // namespace test_Desktop_e2e_cases
