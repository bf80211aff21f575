// The evaluations' files at fixed names, through the real program, with the
// user's own files at those names: "Woche.qxt" open with "Woche.taf",
// "Woche.hit", "Woche.$$$", "HITS.$$$" and "TIPPHITS.$$$" beside it, the hit
// balance and then the winnings; a write-protected "Tippvergleich.txt" and
// "A.win" before the comparisons. Each file stays byte for byte, or the one
// question about it was answered Yes and it lies in the trash byte for byte;
// the program's own results of an earlier run are replaced without a word.
#include "GewinnDraws.h"
#include "ListE2E.h"
#include "RealDraws.h"

#include "core/modMain.h"
#include "draws/modComboLoader.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_EvaluationFiles_e2e_cases {
namespace {

class EvaluationFilesE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        folder = tipFolder();
        fs::create_directories(folder);
        list = folder + "/Woche.qxt";
    }
    std::string trash() { return tmp("data") + "/Trash/files"; }
    // the message boxes of a run's log
    static std::vector<std::string> boxes(const std::string& log)
    {
        std::vector<std::string> out;
        for (const std::string& line : platform::SplitLines(log))
            if (line.rfind("msgbox\t", 0) == 0)
                out.push_back(line);
        return out;
    }
    static std::string joined(const std::vector<std::string>& lines)
    {
        std::string s;
        for (const std::string& l : lines)
            s += l + "\n";
        return s;
    }
};

// The hit balance opened on the open list, a range, the evaluation and a
// winning row's draws; then the winnings of a range and the analysis of one
// row. Where the user keeps a file, each question names it: No or a refusal
// keeps everything as it was, Yes puts the user's file into the trash.
TEST_F(EvaluationFilesE2E, TheHitBalanceAndTheWinningsKeepTheUsersFilesBesideTheList)
{
    const std::vector<std::string> hitBalanceStopped = {"key frmMain Escape", "click mnuGewinne(3)", "click cmdButton(0)"};
    const std::vector<std::string> hitBalanceWhole = {
        "key frmMain Escape",   "click mnuGewinne(3)", "set cmbVON F.12/2022", "set cmbBIS F.14/2022",
        "click cmdButton(3)",   "click cmdButton(5)",  "cell Grid2 1 3",       "click cmdButton(7)",
        "click cmdButton(5)",   "click cmdButton(0)"};
    // a declined computation leaves no overview to pick a row from
    const std::vector<std::string> winningsStopped = {"click mnuGewinne(2)", "set cmbVON D.13/2022",
                                                      "set cmbBIS D.14/2022", "click cmdButton(3)", "click cmdButton(0)"};
    const std::vector<std::string> winningsWhole = {"click mnuGewinne(2)", "set cmbVON D.13/2022", "set cmbBIS D.14/2022",
                                                    "click cmdButton(3)",  "cell sevGrid1 2 1",    "click cmdButton(0)"};
    const std::vector<std::string> all = {"Woche.taf", "Woche.hit", "Woche.$$$", "HITS.$$$", "TIPPHITS.$$$"};
    struct Case {
        const char* what;
        std::vector<std::string> planted;
        bool readOnly;
        std::vector<std::string> hitBalance, winnings;
        std::vector<std::string> answers;
        std::vector<std::string> asked;     // the files the boxes name, in order
        std::vector<std::string> trashed;   // what goes into the trash on Yes
    };
    const Case cases[] = {
        {"No to each question", all, false, hitBalanceStopped, winningsStopped, {"msgbox No", "msgbox No"},
         {"Woche.taf", "Woche.hit"}, {}},
        {"write-protected", all, true, hitBalanceStopped, winningsStopped, {"msgbox OK", "msgbox OK"},
         {"Woche.taf", "Woche.hit"}, {}},
        {"the hit files and the single row's file alone, write-protected", {"HITS.$$$", "TIPPHITS.$$$", "Woche.$$$"},
         true, hitBalanceStopped, winningsWhole, {"msgbox OK"}, {"HITS.$$$"}, {}},
        {"Yes to each question", all, false, hitBalanceWhole, winningsWhole,
         {"msgbox Yes", "msgbox Yes", "msgbox Yes", "msgbox Yes"},
         {"Woche.taf", "HITS.$$$", "TIPPHITS.$$$", "Woche.hit"},
         {"Woche.taf", "HITS.$$$", "TIPPHITS.$$$", "Woche.hit"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home());
        fs::remove_all(tmp("data"));
        usePreparedProgramFolder();
        fs::create_directories(folder);
        WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
        WriteRows(list, GewinnReihen());
        std::map<std::string, std::string> bytes;
        for (const std::string& name : c.planted) {
            const std::string path = folder + "/" + name;
            bytes[name] = "Eigene Datei " + name + std::string("\0\r\n\xfe", 4);
            WriteFile(path, bytes[name]);
            if (c.readOnly)
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        std::vector<std::string> steps = c.hitBalance;
        steps.insert(steps.end(), c.winnings.begin(), c.winnings.end());
        Result r = start({list}, c.answers, {script(steps), "XDG_DATA_HOME=" + tmp("data")});
        EXPECT_EQ(r.exitCode, 0) << r.log;

        const auto shown = boxes(r.log);
        ASSERT_EQ(shown.size(), c.asked.size()) << joined(shown);
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_NE(shown[i].find(c.asked[i]), std::string::npos) << shown[i];
            EXPECT_NE(shown[i].find(c.readOnly ? "schreibgeschützt" : "Soll sie ersetzt werden?"), std::string::npos)
                << shown[i];
        }
        for (const std::string& name : c.planted) {
            const bool gone = std::find(c.trashed.begin(), c.trashed.end(), name) != c.trashed.end();
            const std::string path = gone ? trash() + "/" + name : folder + "/" + name;
            ASSERT_TRUE(fs::exists(path)) << name;
            EXPECT_TRUE(ReadFile(path) == bytes[name]) << name << ": byte for byte";
            if (c.readOnly) {
                EXPECT_EQ(fs::status(path).permissions() & fs::perms::owner_write, fs::perms::none) << name;
            }
            // what the program made in the place of the user's file it removed at its end
            if (gone && name != "Woche.hit") {
                EXPECT_FALSE(fs::exists(folder + "/" + name)) << name;
            }
        }
    }
}

// The program's own results of an earlier run, replaced on a rerun without
// a question: the hit balance and the winnings evaluated twice in one run,
// the tip-list comparison's results and the tip-row comparison's saved
// counts in a second start.
TEST_F(EvaluationFilesE2E, TheProgramsOwnResultsAreReplacedWithoutAQuestion)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    WriteRows(list, GewinnReihen());
    Result r = start({list}, {},
                     {script({"key frmMain Escape", "click mnuGewinne(3)", "set cmbVON F.12/2022", "set cmbBIS F.14/2022",
                              "click cmdButton(3)", "click cmdButton(5)", "cell Grid2 1 3", "click cmdButton(7)",
                              "cell Grid2 2 3", "click cmdButton(7)", "click cmdButton(5)", "click cmdButton(3)",
                              "click cmdButton(0)", "click mnuGewinne(2)", "set cmbVON D.13/2022",
                              "set cmbBIS D.14/2022", "click cmdButton(3)", "copy " + folder + "/Woche.hit " +
                              tmp("erste.hit"), "click cmdButton(3)", "cell sevGrid1 2 1", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(boxes(r.log).empty()) << r.log;
    EXPECT_EQ(ReadFile(tmp("erste.hit")).size(), GewinnReihen().size() * sizeof(GewinnSatz));

    PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_GE(entries.size(), 3u);
    const std::string vergleich = folder + "/Vergleich";
    fs::create_directories(vergleich);
    WriteRows(vergleich + "/A.qxt", GewinnReihen());
    const std::string results = vergleich + "/Tippvergleich.txt";
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        Result c = start({}, {"folder " + vergleich},
                         {script({"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder",
                                  "select File1 0", "set cmbVON " + entries[entries.size() - 3],
                                  "set cmbBis " + entries.back(), "click cmdButton(2)", "click cmdButton(0)"})});
        ASSERT_EQ(c.exitCode, 0) << c.log;
        EXPECT_TRUE(boxes(c.log).empty()) << c.log;
        EXPECT_EQ(ReadFile(results).rfind("A.qxt;", 0), 0u) << ReadFile(results);
    }
}

// The comparisons and the winnings' report before a write-protected file
// of the user's at their result's name: one box names it, the run goes on
// without it, and the file stays byte for byte with its mode.
TEST_F(EvaluationFilesE2E, WriteProtectedComparisonResultsAndReportsAreRefusedAndKept)
{
    PrepareRealDrawFiles(home());
    const auto entries = modComboLoader::ZiehungsEintraege(home() + "/DAT/" + modMain::DrawFileName("QX5aus50_2aus12"));
    ASSERT_GE(entries.size(), 3u);
    const std::string von = entries[entries.size() - 3], bis = entries.back();
    const std::string vergleich = folder + "/Vergleich";
    fs::create_directories(vergleich);
    struct Case {
        const char* what;
        std::string file, list;
        std::vector<std::string> steps;
        std::vector<std::string> answers;
        std::vector<std::string> args = {};
    };
    const Case cases[] = {
        {"the tip-list comparison", vergleich + "/Tippvergleich.txt", vergleich + "/A.qxt",
         {"key frmMain Escape", "click mnuGewinne(0)", "click cmdButton(3)/btnSeekFolder", "select File1 0",
          "set cmbVON " + von, "set cmbBis " + bis, "click cmdButton(2)", "click cmdButton(0)"},
         {"folder " + vergleich, "msgbox OK"}},
        {"the tip-row comparison", folder + "/A.win", folder + "/A.qxt",
         {"key frmMain Escape", "click mnuGewinne(1)", "select File1 0", "set cmbVon " + von, "set cmbBis " + bis,
          "click cmdButton(2)", "dump Grid1 " + tmp("grid.txt"), "click cmdButton(0)"},
         {"msgbox OK"}},
        {"the winnings' overview report", home() + "/REPORT/Woche.qxtreport1.htm", list,
         {"key frmMain Escape", "click mnuGewinne(2)", "set cmbVON " + von, "set cmbBIS " + bis, "click cmdButton(3)",
          "click cmdButton(2)", "click cmdButton(0)"},
         {"msgbox Yes", "msgbox OK"}, {list}},
    };
    fs::create_directories(home() + "/REPORT");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows(c.list, GewinnReihen());
        const std::string bytes = "Meine Notizen\r\n" + std::string("\0\xfe", 2);
        WriteFile(c.file, bytes);
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        Result r = start(c.args, c.answers, {script(c.steps)});
        EXPECT_EQ(r.exitCode, 0) << r.log;
        std::vector<std::string> naming;
        for (const std::string& b : boxes(r.log))
            if (b.find(c.file) != std::string::npos)
                naming.push_back(b);
        ASSERT_EQ(naming.size(), 1u) << r.log;
        EXPECT_NE(naming[0].find("schreibgeschützt"), std::string::npos) << naming[0];
        EXPECT_TRUE(ReadFile(c.file) == bytes) << "byte for byte";
        EXPECT_EQ(fs::status(c.file).permissions() & fs::perms::owner_write, fs::perms::none);
        EXPECT_FALSE(fs::exists(c.file + ".~wrk"));
        fs::remove(c.list);
    }
    // the rows were still counted, only not kept
    EXPECT_EQ(lines(tmp("grid.txt")).size(), GewinnReihen().size() + 1) << ReadFile(tmp("grid.txt"));
}

} // namespace
} // namespace test_EvaluationFiles_e2e_cases
