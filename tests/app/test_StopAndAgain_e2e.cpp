// Stopping the long runs of the tool windows over the full base list through
// the real program: the stop pressed at a progress step, the files checked
// byte for byte, and the window's start button used again for a run that
// goes to its end.
#include "ListE2E.h"
#include "RealDraws.h"

#include "core/modMain.h"
#include "draws/modComboLoader.h"

#include <filesystem>
#include <string>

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
    const std::vector<std::string> steps = {"click mnuAnalyse(5)",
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
    const std::string unbenannt = tipFolder() + "/Unbenannt.qxt";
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
// third "& Gewinne" runs to its end and writes the file an uninterrupted run
// writes.
TEST_F(StopAndAgainE2E, WinningsStoppedTwiceThenRunToTheEndWriteTheFileOfAnUninterruptedRun)
{
    copyBaseList(list);
    const size_t n = entries.size();
    const std::string hit = folder + "/Reihen.hit";
    auto steps = [&](const std::vector<std::string>& run) {
        std::vector<std::string> s = {"click mnuGewinne(2)", "set cmbVON " + entries[n - 10],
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
         {"click mnuImportItem(1)", "click cmdButton(4)"}, "FormImpExp", 3, "cmdButton(1)", "cmdButton(3)",
         "Der Import wurde abgebrochen.", {text}, tipFolder() + "/Alle.qxt", "", tipFolder() + "/Alle.qxt",
         kStopAgainAllRows * 24},
        {"Euro numbers of the open list", true, {},
         {"header Grid1 10 right", "click chkSTAR(1)", "click chkSTAR(4)", "click chkSTAR(8)",
          "click optVerteilungsart(2)"},
         "FormSternEditor", 3, "cmdButton(1)", "cmdButton(1)", "Abgebrochen: Eurozahlen wurden NICHT ersetzt!",
         {list, ini}, "", "FERTIG, Eurozahlen wurden", list, kStopAgainAllRows * 24},
        {"block split of odd rows", false, {"open " + list, "msgbox No", "msgbox Yes"},
         {"click mnuEdit(4)", "click cmdButton(4)", "set chkEinstellung(3) 1"}, "Tippextraktor", 90,
         "cmdButton(1)", "cmdButton(3)", "Splitting angehalten!", {list, ini}, folder + "/Unbenannt.qxt",
         "Splitting beendet.", folder + "/Unbenannt.qxt", kStopAgainAllRows / 2 * 24},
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
