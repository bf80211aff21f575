// The tip and system editor on the real executable: the diagonal systems
// written at start-up with MKDIAG, a new tip list typed in and saved, and a
// diagonal system asked for and shown.
#include "E2E.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/modGetID.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Tippeditor_e2e_cases {
namespace {

class TippeditorE2E : public ProgramE2E {};

std::vector<std::string> Cells(const std::string& line)
{
    std::vector<std::string> out(1);
    for (char c : line)
        if (c == '\t')
            out.emplace_back();
        else
            out.back().push_back(c);
    return out;
}

TEST_F(TippeditorE2E, MkdiagWritesEveryDiagonalSystemOnce)
{
    usePreparedProgramFolder();
    Result r = start({"MKDIAG"}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Diagonalsysteme erzeugen\tDie Diagonalsysteme wurden angelegt"), std::string::npos) << r.log;
    const std::string diag = home() + "/Systeme/Diagonal";
    int files = 0;
    for (int b = 0; b <= 4; ++b)
        for (const auto& e : fs::directory_iterator(diag + "/Bank" + std::to_string(b)))
            files += e.path().extension() == ".TXT";
    EXPECT_EQ(files, 225);
    EXPECT_EQ(ReadFile(diag + "/Bank0/06_1'1_06.TXT"),
              "01,02,03,04,05\r\n02,03,04,05,06\r\n01,03,04,05,06\r\n01,02,04,05,06\r\n01,02,03,05,06\r\n"
              "01,02,03,04,06\r\n");
    EXPECT_EQ(ReadFile(diag + "/Bank4/06_1'1_02.TXT"), "01,03,04,05,06\r\n02,03,04,05,06\r\n");
    const auto fifty = platform::SplitLines(ReadFile(diag + "/Bank0/50_1'1_50.TXT"));
    ASSERT_EQ(fifty.size(), 50u);
    EXPECT_EQ(fifty[0], "01,02,04,14,21");
    EXPECT_EQ(fifty[1], "02,03,05,15,22");
    EXPECT_EQ(fifty[49], "01,03,13,20,50");
    const auto ten = platform::SplitLines(ReadFile(diag + "/Bank2/10_1'1_08.TXT"));
    ASSERT_EQ(ten.size(), 8u);
    EXPECT_EQ(ten[0], "01,02,03,09,10");
    EXPECT_EQ(ten[7], "01,02,08,09,10");
}

TEST_F(TippeditorE2E, ANewListTypedInIsSavedWithItsCompanionFile)
{
    usePreparedProgramFolder();
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Neu.qxt";
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(8)", "click cmdButton(3)/1", "click cmdButton(5)",
                                          "type Grid1 1 2 40", "type Grid1 1 3 7", "type Grid1 1 4 19",
                                          "type Grid1 1 5 3", "type Grid1 1 6 25", "dump Grid2 " + tmp("grid2.txt"),
                                          "click cmdButton(2)", "dump StatusBar1 " + tmp("status.txt"),
                                          "click cmdButton(0)"}));
    Result r = start({}, {"open " + list, "save " + list}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // one row, ascending, with its IdNr; everything else cleared
    const std::string bytes = ReadFile(list);
    ASSERT_EQ(bytes.size(), sizeof(TippSatz));
    TippSatz t;
    std::memcpy(&t, bytes.data(), sizeof t);
    EXPECT_EQ(std::vector<int>(t.Zahlen, t.Zahlen + 5), (std::vector<int>{3, 7, 19, 25, 40}));
    EXPECT_EQ(t.IdNr, static_cast<int32_t>(modGetID::GetIdNr("03 07 19 25 40")));
    EXPECT_EQ(t.ScheinNrText(), "0000000");
    EXPECT_EQ(t.FilterFlags + t.FilterTreffer + t.Markiert + t.Eurozahlen[0] + t.Eurozahlen[1], 0);
    EXPECT_FALSE(fs::exists(tipFolder() + "/Neu.$$$"));

    // one row: its five numbers are the choice, no bank numbers
    const std::string ini = tipFolder() + "/Neu.ini";
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "?", ini), "03 07 19 25 40");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Bankzahlen", "?", ini), "");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini), "5");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "BZ", "", ini), "0");
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), list);
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", ini), list);
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini),
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(platform::profile::GetString("Tippeditor", "MaxRows", "", mainIni()), "10000");

    // the tableau marked the five numbers as they were typed
    const auto grid2 = platform::SplitLines(ReadFile(tmp("grid2.txt")));
    ASSERT_EQ(grid2.size(), 2u);
    std::string marks;
    int n = 0;
    for (const auto& cell : Cells(grid2[1]))
        if (++n, cell == "X")
            marks += std::to_string(n) + " ";
    EXPECT_EQ(marks, "3 7 19 25 40 ");
    const auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[0], "Neu.qxt");
    EXPECT_EQ(status[3], "Tippliste erfolgreich gespeichert.");
}

// An edit of one number of a list with Euro numbers and slip numbers: after
// the save, and after the program's end, only that row's numbers and IdNr
// differ.
TEST_F(TippeditorE2E, SavingAnEditKeepsEuroNumbersAndSlipNumbers)
{
    usePreparedProgramFolder();
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Euro.qxt";
    std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), Row({6, 7, 8, 9, 10}, 3, 12, "0000002"),
                                  Row({11, 12, 13, 14, 15}, 5, 6, "0000003"),
                                  Row({16, 17, 18, 19, 20}, 7, 9, "0000004")};
    WriteRows(list, rows);
    // a user's file at the old visible working name beside the list
    WriteFile(tipFolder() + "/Euro.$$$", "eigen");
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(8)", "click cmdButton(3)/1", "type Grid1 2 3 33",
                                          "click cmdButton(2)", "click cmdButton(0)"}));
    // saved over itself: the list there is replaced after a question
    Result r = start({}, {"open " + list, "save " + list, "msgbox Yes"}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    rows[1] = Row({6, 8, 9, 10, 33}, 3, 12, "0000002");
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * 24)));
    EXPECT_EQ(ReadFile(tipFolder() + "/Euro.$$$"), "eigen");
    for (const auto& e : fs::directory_iterator(tipFolder()))
        EXPECT_EQ(e.path().filename().string().rfind(".TIRVO-", 0), std::string::npos) << e.path();
}

// A list of 12 rows that a filter run left with flags, hits and 11 marks:
// one row edited and the list saved over itself. Every row comes back with
// no filter state, as the companion written with it says, and the list
// opens with nothing chosen for shortening.
TEST_F(TippeditorE2E, SavingAnEditLeavesNoRowMarkedOrFiltered)
{
    usePreparedProgramFolder();
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Gefiltert.qxt";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 12; ++i) {
        TippSatz t = Row({i + 1, i + 13, 30, 40, 50}, 1 + i % 12, 12 - i % 11,
                         "00000" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1));
        t.FilterFlags = 0x4F;
        t.FilterTreffer = 5;
        t.Markiert = i == 4 ? 0 : 1;
        rows.push_back(t);
    }
    WriteRows(list, rows);
    WriteFile(tipFolder() + "/Gefiltert.ini", "[VERWENDET]\r\nFILTER=1,1,1,1,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,"
                                              "0,0,0,0,0\r\n");
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(8)", "click cmdButton(3)/1",
                                          "type Grid1 5 3 44", "click cmdButton(2)", "click cmdButton(0)"}));
    Result r = start({}, {"open " + list, "save " + list, "msgbox Yes"}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    std::vector<TippSatz> want = rows;
    for (TippSatz& t : want) {
        t.FilterFlags = 0;
        t.FilterTreffer = 0;
        t.Markiert = 0;
    }
    want[4] = Row({5, 30, 40, 44, 50}, rows[4].Eurozahlen[0], rows[4].Eurozahlen[1], "0000005");
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(std::string(reinterpret_cast<const char*>(want.data()), want.size() * 24)));
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", tipFolder() + "/Gefiltert.ini"),
              "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    // opened in the main window: nothing to shorten, no filter column
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "dump StatusBar1 " + tmp("status.txt"),
                                          "dump Grid1 " + tmp("grid1.txt")}));
    r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string status = ReadFile(tmp("status.txt"));
    EXPECT_EQ(status.find("zum Kürzen gewählt"), std::string::npos) << status;
    const auto grid = platform::SplitLines(ReadFile(tmp("grid1.txt")));
    ASSERT_EQ(grid.size(), 13u) << ReadFile(tmp("grid1.txt"));
}

TEST_F(TippeditorE2E, ADiagonalSystemAskedForIsWrittenAndShown)
{
    usePreparedProgramFolder();
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(8)", "click cmdButton(3)/6", "dump Grid1 " + tmp("grid1.txt"),
                                          "click cmdButton(3)/6", "click cmdButton(0)"}));
    Result r = start({}, {"input 10", "input 2", "input 10", "input 2", "msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto grid = platform::SplitLines(ReadFile(tmp("grid1.txt")));
    ASSERT_EQ(grid.size(), 9u);
    EXPECT_EQ(grid[0], "Nr\tZ1\tZ2\tZ3\tZ4\tZ5");
    EXPECT_EQ(grid[1], "1\t01\t02\t03\t09\t10");
    EXPECT_EQ(grid[8], "8\t01\t02\t08\t09\t10");
    EXPECT_EQ(ReadFile(home() + "/Systeme/Diagonal/Bank2/10_1'1_08.TXT").substr(0, 16), "01,02,03,09,10\r\n");
    // the second time the file is there: reported and shown unchanged
    EXPECT_NE(r.log.find("System bereits vorhanden!"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_Tippeditor_e2e_cases
