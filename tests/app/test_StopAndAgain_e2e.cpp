// Stopping the long runs of the tool windows over the full base list through
// the real program: the stop pressed at a progress step, the files checked
// byte for byte, and the window's start button used again for a run that
// goes to its end.
#include "ListE2E.h"
#include "RealDraws.h"
#include "TipRows.h"
#include "XlsxRead.h"

#include "core/modMain.h"
#include "draws/modComboLoader.h"
#include "platform/profile.h"

#include <QDate>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_StopAndAgain_e2e_cases {
namespace {

constexpr int64_t kStopAgainAllRows = 2118760;

class StopAndAgainE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        PrepareRealDrawFiles(home());
        entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
        ASSERT_GE(entries.size(), 10u);
    }
    void copyBaseList(const std::string& to)
    {
        fs::copy_file(home() + "/DAT/5aus50.da0", to, fs::copy_options::overwrite_existing);
    }
    // panel 4 of a dumped status bar
    std::string panel4(const std::string& dump)
    {
        const auto status = lines(dump);
        return status.size() >= 4 ? status[3] : std::string("(no panel 4)");
    }
    // the figure at the start of a text ("1.234.567 Tippreihen erzeugt")
    static int64_t leadingCount(const std::string& text)
    {
        int64_t n = 0;
        for (char c : text) {
            if (c >= '0' && c <= '9')
                n = n * 10 + (c - '0');
            else if (c != '.' && c != ',' && c != '\'')
                break;
        }
        return n;
    }
    void expectNoWorkFileIn(const std::string& dir)
    {
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find(".~wrk"), std::string::npos) << "a work file stayed: " << e.path();
    }

    std::vector<std::string> entries;
};

// Three groups hold every number: the overview's group play writes every
// combination into the open full list. Stopped half way, list and companion
// are as before, the progress had moved, and "&Erzeugen" runs again to the end.
TEST_F(StopAndAgainE2E, OverviewGroupPlayIntoTheOpenFullListStopsHalfWayAndRunsAgain)
{
    copyBaseList(list);
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string rowsBefore = ReadFile(list);
    const std::string companionBefore = ReadFile(ini);
    auto numbers = [](int from, int to) {
        std::string s;
        for (int n = from; n <= to; ++n)
            s += std::to_string(n) + (n < to ? " " : "");
        return s;
    };
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuAnalyse(5)",
                                            "set txtGruppe(0) " + numbers(1, 18),
                                            "set txtGruppe(1) " + numbers(19, 36),
                                            "set txtGruppe(2) " + numbers(37, 50),
                                            "during FormWMQ step 4 dump StatusBar1 " + tmp("early.txt"),
                                            "during FormWMQ step 16 dump StatusBar1 " + tmp("later.txt"),
                                            "during FormWMQ step 32 click cmdButton(2)",
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("stopped.txt"),
                                            "dump cmdButton(2) " + tmp("button.txt"),
                                            "copy " + list + " " + tmp("list.bin"),
                                            "copy " + ini + " " + tmp("ini.bin"),
                                            "click cmdButton(2)",
                                            "dump StatusBar1 " + tmp("done.txt"),
                                            "copy " + list + " " + tmp("full.bin"),
                                            "click cmdButton(0)"};
    r = start({list}, {"msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const int64_t early = leadingCount(panel4(tmp("early.txt"))), later = leadingCount(panel4(tmp("later.txt")));
    EXPECT_GT(early, 0) << panel4(tmp("early.txt"));
    EXPECT_GT(later, early) << "the progress moved before the stop";
    EXPECT_LT(later, kStopAgainAllRows);
    EXPECT_EQ(panel4(tmp("stopped.txt")), "Vorgang durch Benutzer abgebrochen!");
    EXPECT_EQ(ReadFile(tmp("button.txt")), "Erzeugen\r\n") << "the stop is the start button again";
    EXPECT_TRUE(ReadFile(tmp("list.bin")) == rowsBefore) << "the stopped run leaves every row";
    EXPECT_EQ(ReadFile(tmp("ini.bin")), companionBefore);

    EXPECT_EQ(panel4(tmp("done.txt")), "FERTIG 2.118.760 Tippreihen erzeugt");
    EXPECT_NE(r.log.find("Aus den Gruppen wurden 2.118.760 Tippreihen erstellt."), std::string::npos) << r.log;
    EXPECT_EQ(fs::file_size(tmp("full.bin")), static_cast<uintmax_t>(kStopAgainAllRows) * 24);
    expectNoWorkFileIn(folder);
}

// The group window's play of one group of all 50 numbers: a finished run
// leaves its list; a second one stopped at a step leaves that list byte for
// byte and no work file, and the close still offers the list to be saved.
TEST_F(StopAndAgainE2E, GroupWindowStoppedKeepsTheListOfTheRunBefore)
{
    std::string all;
    for (int z = 1; z <= 50; ++z)
        all += std::to_string(z) + " ";
    const std::string unbenannt = tipFolder() + "/.TIRVO-Gruppenspiel.qx$";
    const std::vector<std::string> steps = {"click Coolbar1/btnEdit:Gruppenspiel",
                                            "key Grid1 F8",
                                            "set txtImport G01 " + all + "<05>",
                                            "key txtImport Ctrl+V",
                                            "key txtImport Ctrl",
                                            "click cmdButton(4)",
                                            "copy " + unbenannt + " " + tmp("first.bin"),
                                            "during FormGruppen step 10 dump StatusBar1 " + tmp("early.txt"),
                                            "during FormGruppen step 30 click cmdButton(1)",
                                            "click cmdButton(4)",
                                            "dump StatusBar1 " + tmp("stopped.txt"),
                                            "copy " + unbenannt + " " + tmp("after.bin"),
                                            "click cmdButton(0)"};
    // each run reloads the group settings, which asks for a file when none was chosen
    Result r = start({}, {"cancel", "msgbox OK", "cancel", "msgbox No"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Aus den Gruppen wurden 2.118.760 Tippreihen erstellt."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Die erzeugten Tippreihen wurden noch nicht gespeichert!"), std::string::npos) << r.log;
    const std::string first = ReadFile(tmp("first.bin"));
    EXPECT_EQ(first.size(), static_cast<size_t>(kStopAgainAllRows) * 24);
    EXPECT_TRUE(ReadFile(tmp("after.bin")) == first) << "the stopped run leaves the list of the run before";
    EXPECT_GT(leadingCount(panel4(tmp("early.txt"))), 0) << panel4(tmp("early.txt"));
    EXPECT_EQ(panel4(tmp("stopped.txt")), "Vorgang durch Benutzer abgebrochen!");
    expectNoWorkFileIn(tipFolder());
}

// The winnings over ten draws, stopped while the list is still read (its
// first step) and once more among the rows: no winnings file is left; the
// third "&Gewinne" runs to its end and writes the file an uninterrupted run
// writes.
TEST_F(StopAndAgainE2E, WinningsStoppedTwiceThenRunToTheEndWriteTheFileOfAnUninterruptedRun)
{
    copyBaseList(list);
    const size_t n = entries.size();
    const std::string hit = folder + "/Reihen.hit";
    auto steps = [&](const std::vector<std::string>& run) {
        std::vector<std::string> s = {"key frmMain Escape", "click mnuGewinne(2)", "set cmbVON " + entries[n - 10],
                                      "set cmbBIS " + entries[n - 1]};
        s.insert(s.end(), run.begin(), run.end());
        s.push_back("click cmdButton(0)");
        return s;
    };
    Result r = start({list}, {},
                     {script(steps({"during FormGEWINNE step 1 click cmdButton(1)",
                                    "during FormGEWINNE step 3 click cmdButton(1)", "click cmdButton(3)",
                                    "dump StatusBar1 " + tmp("first.txt"), "click cmdButton(3)",
                                    "dump StatusBar1 " + tmp("second.txt"),
                                    "click cmdButton(3)",
                                    "dump StatusBar1 " + tmp("third.txt")}))});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const char* stopped : {"first.txt", "second.txt"})
        EXPECT_EQ(panel4(tmp(stopped)), "Die Gewinnermittlung wurde abgebrochen.") << stopped;
    EXPECT_EQ(panel4(tmp("third.txt")).rfind("Fertig, ", 0), 0u) << panel4(tmp("third.txt"));
    ASSERT_TRUE(fs::exists(hit));
    const std::string afterStops = ReadFile(hit);
    ASSERT_EQ(afterStops.size(), static_cast<size_t>(kStopAgainAllRows) * 111);
    expectNoWorkFileIn(folder);

    fs::remove(hit);
    r = start({list}, {}, {script(steps({"click cmdButton(3)"}))});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(ReadFile(hit) == afterStops) << "the same file as an uninterrupted run";
}

// A stop among the rows leaves the block on its way to the disk and the work
// file to a thread of their own: the program killed right after the stopped
// run keeps the earlier winnings file byte for byte, and the next start
// removes the work file.
TEST_F(StopAndAgainE2E, WinningsKilledRightAfterAStopKeepTheEarlierFile)
{
    copyBaseList(list);
    const size_t n = entries.size();
    const std::string hit = folder + "/Reihen.hit";
    const std::string earlier("\x01\x00 earlier\r\n", 12);
    WriteFile(hit, earlier);
    const std::string halt = tmp("halt.fifo");
    ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
    // "Ja" to replacing the earlier file
    const pid_t pid = launch({list}, {"msgbox Yes"},
                             {script({"key frmMain Escape", "click mnuGewinne(2)", "set cmbVON " + entries[n - 10],
                                      "set cmbBIS " + entries[n - 1], "during FormGEWINNE step 20 click cmdButton(1)",
                                      "click cmdButton(3)", "halt " + halt})});
    ASSERT_TRUE(killedAtHalt(pid, halt));
    EXPECT_TRUE(ReadFile(hit) == earlier);
    const Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(ReadFile(hit) == earlier);
    expectNoWorkFileIn(folder);
}

// The tip analyser over the full base list: its count stopped leaves nothing
// counted, "&Öffnen" again counts and lists every combination; the listing
// of a new range stopped keeps the listing shown, "Anal&yse" again lists it.
TEST_F(StopAndAgainE2E, TipAnalyserCountAndListingStopAndRunAgain)
{
    copyBaseList(list);
    const std::string rowsBefore = ReadFile(list);
    const std::vector<std::string> steps = {"click Coolbar1/btnAnalyse:9",
                                            "during TippAnalyser step 40 click cmdButton(4)",
                                            "click cmdButton(2)",
                                            "dump txtBereich " + tmp("countStopped.txt"),
                                            "dump cmdButton(2) " + tmp("open.txt"),
                                            "click cmdButton(2)",
                                            "dump txtBereich " + tmp("range.txt"),
                                            "dump Grid1 " + tmp("listed.txt"),
                                            "set txtBereich 0-0",
                                            "during TippAnalyser step 5 click cmdButton(4)",
                                            "click cmdButton(1)",
                                            "dump Grid1 " + tmp("listStopped.txt"),
                                            "dump StatusBar1 " + tmp("status.txt"),
                                            "click cmdButton(1)",
                                            "dump Grid1 " + tmp("none.txt"),
                                            "click cmdButton(0)"};
    Result r = start({}, {"open " + list, "open " + list}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(ReadFile(tmp("countStopped.txt")), "\r\n") << "a stopped count offers no range";
    EXPECT_TRUE(ReadFile(tmp("open.txt")).find("Öffnen") != std::string::npos) << ReadFile(tmp("open.txt"));
    EXPECT_EQ(ReadFile(tmp("range.txt")), "1-1\r\n");
    const auto listed = lines(tmp("listed.txt"));
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed[1], "0000001\t\t01 02 03 04 05\tx\t1");
    EXPECT_EQ(lines(tmp("listStopped.txt")), listed) << "the stopped listing keeps what was listed";
    EXPECT_EQ(panel4(tmp("status.txt")), "");
    EXPECT_EQ(lines(tmp("none.txt")), std::vector<std::string>{listed[0]}) << "no combination is missing";
    EXPECT_TRUE(ReadFile(list) == rowsBefore);
    expectNoWorkFileIn(folder);
}

// The guarantee of a row file of every combination: a stopped run stores
// nothing, a whole run stores its result, and a rerun stopped at the same
// step leaves that result byte for byte; the row file is never touched.
TEST_F(StopAndAgainE2E, GuaranteeOfEveryCombinationStopsAndComputesAgain)
{
    const std::string dir = home() + "/Systeme/Alle";
    fs::create_directories(dir);
    const std::string system = dir + "/Alle.qxt", result = dir + "/Alle.qxt.ini";
    copyBaseList(system);
    const std::string rowsBefore = ReadFile(system);
    platform::profile::WriteString("Garantieberechnung", "Ordner", dir, home() + "/Pfade.ini");
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuEdit(2)",
                                            "click cmdButton(4)",
                                            "select fileDateiLaden 0",
                                            "during formLottoGarantie step 40 click cmdButton(1)",
                                            "click cmdButton(3)",
                                            "click cmdButton(4)",
                                            "select fileDateiLaden 0",
                                            "select fileDateiLaden 0",
                                            "dump txtGarantie " + tmp("storedAfterStop.txt"),
                                            "click cmdButton(3)",
                                            "copy " + result + " " + tmp("done.ini"),
                                            "click cmdButton(4)",
                                            "select fileDateiLaden 0",
                                            "select fileDateiLaden 0",
                                            "during formLottoGarantie step 40 click cmdButton(1)",
                                            "click cmdButton(3)",
                                            "copy " + result + " " + tmp("rerunStopped.ini"),
                                            "click cmdButton(0)"};
    Result r = start({}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(ReadFile(tmp("storedAfterStop.txt")), "\r\n") << "a stopped run stores no result";
    const std::string done = ReadFile(tmp("done.ini"));
    EXPECT_EQ(done.rfind("Berechnung des Systemes: ", 0), 0u) << done;
    EXPECT_TRUE(ReadFile(tmp("rerunStopped.ini")) == done) << "the stopped rerun replaced the whole result";
    EXPECT_TRUE(ReadFile(result) == done);
    EXPECT_TRUE(ReadFile(system) == rowsBefore);
    expectNoWorkFileIn(dir);
}

// The draw history's draw-list report and workbook of an earlier run, each
// stopped among its rows: the day's report and the workbook left as they
// were and handed to nobody; the next click writes them in full.
TEST_F(StopAndAgainE2E, DrawHistoryReportAndWorkbookStopAndWriteAgain)
{
    const std::string shellLog = tmp("shell.log");
    const QDate today = QDate::currentDate();
    const std::string report =
        home() + "/REPORT/" + today.toString("ddMMyyyy").toStdString() + "/Eurojackpot_report1.htm";
    const std::string book = home() + "/EXCEL_Tabellen/Eurojackpot F.41_2020 bis F.24_2022.xlsx";
    // the earlier run's files: the program's own, replaced without a question
    Result first = start({}, {"msgbox No"},
                         {script({"key frmMain Escape", "click mnuAnalyse(3)", "click cmdButton(5)/1",
                                  "click cmdButton(6)/2", "click cmdButton(0)"}),
                          "TIRVO_SHELL_LOG=" + tmp("first.log")});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const std::string earlierReport = ReadFile(report), earlierBook = ReadFile(book);
    ASSERT_FALSE(earlierReport.empty());
    ASSERT_FALSE(earlierBook.empty());
    // the driver's copy takes no blanks in a path
    fs::create_symlink(book, tmp("book.lnk"));
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuAnalyse(3)",
                                            "during Ziehungsverlauf step 20 click cmdButton(1)",
                                            "click cmdButton(5)/1",
                                            "copy " + report + " " + tmp("report.stopped"),
                                            "during Ziehungsverlauf step 20 click cmdButton(1)",
                                            "click cmdButton(6)/2",
                                            "copy " + tmp("book.lnk") + " " + tmp("book.stopped"),
                                            "click cmdButton(5)/1",
                                            "click cmdButton(6)/2",
                                            "click cmdButton(0)"};
    Result r = start({}, {"msgbox Yes", "msgbox No"}, {script(steps), "TIRVO_SHELL_LOG=" + shellLog});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Exportvorgang abbrechen?"), std::string::npos) << r.log;

    EXPECT_TRUE(ReadFile(tmp("report.stopped")) == earlierReport);
    EXPECT_TRUE(ReadFile(tmp("book.stopped")) == earlierBook);
    EXPECT_EQ(ReadFile(shellLog), "open " + report + "\n") << "only the report written in full is shown";
    EXPECT_NE(ReadFile(report).find("Anzahl gelisteter Ziehungsergebnisse: 101"), std::string::npos);
    EXPECT_EQ(testenv::ReadXlsxSheet(book).size(), 102u);
    expectNoWorkFileIn(fs::path(report).parent_path().string());
    expectNoWorkFileIn(fs::path(book).parent_path().string());
}

// The number finder's optimiser stopped while it scores the draws: no panel
// says it still runs and nothing says it ended;
// "Optimieren" again writes the block and reports it, and a rerun stopped
// the same way leaves that result byte for byte.
TEST_F(StopAndAgainE2E, NumberFinderOptimiserStopsAndRunsAgain)
{
    const std::string zf = home() + "/ZAHLENFINDER/";
    // the driver's copy takes no blanks in a path
    const std::string result = tmp("result.lnk");
    fs::create_symlink(zf + "ZF_Eu_25_10_3_ [50,40,30,20,10].txt", result);
    std::vector<std::string> steps = {"key frmMain Escape", "click mnuAnalyse(4)"};
    for (int k : {0, 1, 3, 4, 5, 6})
        steps.push_back("set sevFrame4(" + std::to_string(k) + ") 0");
    for (const std::string& step :
         {std::string("set txtAnzahl 10"), std::string("during ZahlenFinder step 5 click cmdHalt"),
          std::string("click cmdOptimizer"), "dump cmdOptimizer " + tmp("button.txt"), "dump StatusBar1 " + tmp("status.txt"),
          std::string("click cmdOptimizer"), "copy " + result + " " + tmp("done.txt"),
          // the draws scored once, the rerun is in its ranking sooner
          std::string("during ZahlenFinder step 2 click cmdHalt"), std::string("click cmdOptimizer"),
          "copy " + result + " " + tmp("rerun.txt"), std::string("click cmdButton(0)")})
        steps.push_back(step);
    // the box that reports the end waits for no answer
    Result r = start({}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_TRUE(ReadFile(tmp("rerun.txt")) == ReadFile(tmp("done.txt"))) << "the stopped rerun replaced the result";
    // no panel says the ranking still runs
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    for (const std::string& panel : status)
        EXPECT_EQ(panel.find("läuft"), std::string::npos) << panel;
    const auto done = lines(tmp("done.txt"));
    ASSERT_GE(done.size(), 7u);
    EXPECT_EQ(done[2], "die höchsten 25 Zahlen; 10 Ziehungen; Vorgabe: 50,40,30,20,10");
    size_t reported = 0;
    for (size_t at = r.log.find("Optimierung WOCHEN-Ranking beendet"); at != std::string::npos;
         at = r.log.find("Optimierung WOCHEN-Ranking beendet", at + 1))
        ++reported;
    EXPECT_EQ(reported, 1u) << r.log;
    expectNoWorkFileIn(zf);
}

// The even distribution over a base list of every combination and all 50
// numbers chosen: a run stopped among its passes leaves the open list and its
// companion as they were; the next number of passes runs to its end.
TEST_F(StopAndAgainE2E, EvenDistributionOverEveryCombinationStopsAndRunsAgain)
{
    WriteRows(list, {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")});
    std::string alle;
    for (int z = 1; z <= 50; ++z)
        alle += (z < 10 ? "0" : "") + std::to_string(z) + (z < 50 ? " " : "");
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=" + alle + "\r\nBankzahlen=\r\n");
    copyBaseList(folder + "/Basis.qxt");
    const std::string rowsBefore = ReadFile(list), companionBefore = ReadFile(ini);
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuEdit(14)",
                                            "set Dir1 " + folder,
                                            "dblclick File1 0",
                                            "set Text1 5000",
                                            "during frmGleichverteilung step 30 click cmdButton(1)",
                                            "click cmdButton(2)",
                                            "copy " + list + " " + tmp("list.bin"),
                                            "copy " + ini + " " + tmp("ini.bin"),
                                            "set Text1 2",
                                            "click cmdButton(2)",
                                            "copy " + list + " " + tmp("done.bin"),
                                            "click cmdButton(0)"};
    Result r = start({list}, {"msgbox OK", "msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Abbruch durch Anwender."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Zahlendurchläufe vollständig"), std::string::npos) << r.log;
    EXPECT_TRUE(ReadFile(tmp("list.bin")) == rowsBefore) << "the stopped run leaves every row";
    EXPECT_EQ(ReadFile(tmp("ini.bin")), companionBefore);
    EXPECT_EQ(ReadFile(tmp("done.bin")).size(), 24u * (1 + 2 * 10)) << "two passes of ten rows appended";
    expectNoWorkFileIn(folder);
}

// The random equalising of the open full list with the mean raised by
// 20,000: stopped among its rows it leaves no [A] list and the list as it
// was; "Abgleich per Zufallsreihe" again appends its rows to the [A] list.
TEST_F(StopAndAgainE2E, RandomEqualisingOfTheFullListStopsAndRunsAgain)
{
    copyBaseList(list);
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string rowsBefore = ReadFile(list);
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuAnalyse(6)",
                                            "set txtDurchschnitt 20000",
                                            "click cmdButton(1)",
                                            "during ZahlenImTipp step 5 click cmdButton(4)",
                                            "click cmdButton(3)/2",
                                            "dump StatusBar1 " + tmp("stopped.txt"),
                                            "copy " + list + " " + tmp("list.bin"),
                                            "click cmdButton(3)/2",
                                            "dump StatusBar1 " + tmp("done.txt"),
                                            "click cmdButton(0)"};
    r = start({list}, {}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto stopped = lines(tmp("stopped.txt")), done = lines(tmp("done.txt"));
    ASSERT_FALSE(stopped.empty());
    EXPECT_EQ(stopped[0], "Reihen.qxt") << "the stopped run leaves no [A] list";
    EXPECT_TRUE(ReadFile(tmp("list.bin")) == rowsBefore);
    ASSERT_FALSE(done.empty());
    EXPECT_EQ(done[0], "Reihen[A].qxt");
    const std::string a = folder + "/Reihen[A].qxt";
    ASSERT_TRUE(fs::exists(a));
    EXPECT_GT(fs::file_size(a), rowsBefore.size());
    EXPECT_TRUE(ReadFile(a).compare(0, rowsBefore.size(), rowsBefore) == 0) << "the rows appended after the list's";
    EXPECT_TRUE(ReadFile(list) == rowsBefore);
    expectNoWorkFileIn(folder);
}

// One run a window over the full base list: stopped at a progress step, the
// files it reads or would replace are as before and nothing half made stays;
// the window's start button then runs it to its end.
TEST_F(StopAndAgainE2E, RunsOverTheFullBaseListStopAtAStepAndRunAgainToTheEnd)
{
    copyBaseList(list);
    // every combination as a text, one row a line
    const std::string text = home() + "/Textdateien/Alle.txt";
    {
        fs::create_directories(home() + "/Textdateien");
        std::string t;
        t.reserve(static_cast<size_t>(kStopAgainAllRows) * 16);
        char line[17];
        for (int a = 1; a <= 46; ++a)
            for (int b = a + 1; b <= 47; ++b)
                for (int c = b + 1; c <= 48; ++c)
                    for (int d = c + 1; d <= 49; ++d)
                        for (int e = d + 1; e <= 50; ++e) {
                            const int z[5] = {a, b, c, d, e};
                            for (int i = 0; i < 5; ++i) {
                                line[3 * i] = static_cast<char>('0' + z[i] / 10);
                                line[3 * i + 1] = static_cast<char>('0' + z[i] % 10);
                                line[3 * i + 2] = ' ';
                            }
                            line[14] = '\r';
                            line[15] = '\n';
                            t.append(line, 16);
                        }
        WriteFile(text, t);
    }
    struct Case {
        const char* name;
        bool listOpen;                        // the program starts with the base list open
        std::vector<std::string> answers;     // the modals of both runs, in order
        std::vector<std::string> open;        // opens the window and sets the run up
        std::string window;                   // the window's name
        int step;                             // the progress step the stop is pressed at
        std::string stop, start;              // the stop and the start button
        std::string stoppedText;              // a status bar text after the stop
        std::vector<std::string> unchanged;   // files the stop leaves as they were
        std::string leftOver;                 // a file of the run the next case must not find
        std::string doneText;                 // a status bar text after the run to the end
        std::string made;                     // a file of every row the run to the end leaves
        int64_t madeSize;
    } cases[] = {
        {"import of a text of every combination", false, {"open " + text},
         {"key frmMain Escape", "click mnuImportItem(1)", "click cmdButton(4)"}, "FormImpExp", 3, "cmdButton(1)", "cmdButton(3)",
         "Der Import wurde abgebrochen.", {text}, tipFolder() + "/Alle.qxt", "", tipFolder() + "/Alle.qxt",
         kStopAgainAllRows * 24},
        {"Euro numbers of the open list", true, {},
         {"header Grid1 10 right", "click chkSTAR(1)", "click chkSTAR(4)", "click chkSTAR(8)",
          "click optVerteilungsart(2)"},
         "FormSternEditor", 3, "cmdButton(1)", "cmdButton(1)", "Abgebrochen: Eurozahlen wurden NICHT ersetzt!",
         {list, ini}, "", "FERTIG, Eurozahlen wurden", list, kStopAgainAllRows * 24},
        {"block split of odd rows", false, {"open " + list, "msgbox No", "msgbox Yes"},
         {"key frmMain Escape", "click mnuEdit(4)", "click cmdButton(4)", "set chkEinstellung(3) 1"}, "Tippextraktor", 90,
         "cmdButton(1)", "cmdButton(3)", "Splitting angehalten!", {list, ini}, folder + "/.TIRVO-Split.qx$",
         "Splitting beendet.", folder + "/.TIRVO-Split.qx$", kStopAgainAllRows / 2 * 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        copyBaseList(list);
        Result r = start(c.listOpen ? std::vector<std::string>{list} : std::vector<std::string>{}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        std::vector<std::string> before;
        for (const std::string& f : c.unchanged)
            before.push_back(ReadFile(f));
        std::vector<std::string> steps = c.open;
        steps.push_back("during " + c.window + " step " + std::to_string(c.step) + " click " + c.stop);
        steps.push_back("click " + c.start);
        steps.push_back("dump StatusBar1 " + tmp("stopped.txt"));
        for (size_t i = 0; i < c.unchanged.size(); ++i)
            steps.push_back("copy " + c.unchanged[i] + " " + tmp("unchanged" + std::to_string(i)));
        steps.push_back("click " + c.start);
        steps.push_back("dump StatusBar1 " + tmp("done.txt"));
        steps.push_back("copy " + c.made + " " + tmp("made.bin"));
        steps.push_back("click cmdButton(0)");
        r = start(c.listOpen ? std::vector<std::string>{list} : std::vector<std::string>{}, c.answers,
                  {script(steps)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(ReadFile(tmp("stopped.txt")).find(c.stoppedText), std::string::npos) << ReadFile(tmp("stopped.txt"));
        for (size_t i = 0; i < c.unchanged.size(); ++i)
            EXPECT_TRUE(ReadFile(tmp("unchanged" + std::to_string(i))) == before[i]) << c.unchanged[i];
        EXPECT_NE(ReadFile(tmp("done.txt")).find(c.doneText), std::string::npos) << ReadFile(tmp("done.txt"));
        EXPECT_EQ(fs::file_size(tmp("made.bin")), static_cast<uintmax_t>(c.madeSize));
        expectNoWorkFileIn(folder);
        if (!c.leftOver.empty())
            fs::remove(c.leftOver);
    }
}

} // namespace
} // namespace test_StopAndAgain_e2e_cases
