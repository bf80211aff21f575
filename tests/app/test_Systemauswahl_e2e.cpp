// The number choice window through the real executable: five numbers taken
// over as one row, then the full system of a row of the tableau.
#include "E2E.h"
#include "TipRows.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_Systemauswahl_e2e_cases {
namespace {

// Each test puts a list into folder, runs the program on it with a script of clicks, and compares
// what is left on disk with bytes worked out in the test or read before the run.
class SystemauswahlE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
        folder = home() + "/Bayern/QX5aus50_2aus12";
        fs::create_directories(folder);
    }
    std::string folder;
};

TEST_F(SystemauswahlE2E, DirectRowThenFullSystemOfTheFirstRow)
{
    const std::string list = folder + "/Woche.qxt";
    // Three rows to start from: the direct row makes them four, and the full system later replaces
    // them all.
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001"),
                              testenv::Row({6, 7, 8, 9, 10}, 3, 4, "1000001"),
                              testenv::Row({11, 12, 13, 14, 15}, 5, 6, "1000002")});
    // a companion file without a stored choice
    testenv::WriteFile(folder + "/Woche.ini",
                       platform::JoinCrLf({"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list, "[ZAHLENAUSWAHL]",
                                           "Systemzahlen=", "Bankzahlen=", "SZ=0", "BZ=0", "[VERWENDET]",
                                           "FILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                                           "[SYSTEMAUSWAHL]", "PATH=unbekannt"}));
    const std::string script = tmp("script.txt");
    // Escape comes first because the menu bar starts hidden and a click on a hidden item ends the
    // run as a misfit. The status bar is dumped twice, since the second build overwrites the text
    // of the first step.
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(1)", "click btnZahl(23)", "click btnZahl(5)",
                                                   "click btnZahl(41)", "click btnZahl(17)", "click btnZahl(9)",
                                                   "click cmdButton(8)", "dump StatusBar1 " + tmp("status.txt"),
                                                   "click btnROW(1)", "click cmdButton(4)",
                                                   "dump StatusBar1 " + tmp("status2.txt"), "click cmdButton(0)"}));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const auto status = platform::SplitLines(testenv::ReadFile(tmp("status.txt")));
    // Stops the test here if the dump is short, as the lines below index up to 3.
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[1], "");
    // The three rows written above plus the one taken over directly.
    EXPECT_EQ(status[2], "erzeugte Reihen: 4");
    // The message names the numbers in the order they were clicked, not sorted.
    EXPECT_EQ(status[3], "Die Zahlen 23 05 41 17 09 wurden als Tippreihe gespeichert.");
    const auto status2 = platform::SplitLines(testenv::ReadFile(tmp("status2.txt")));
    ASSERT_GE(status2.size(), 3u);
    // Five out of the ten numbers 01 to 10: 10*9*8*7*6 / 120 = 252.
    EXPECT_EQ(status2[2], "erzeugte Reihen: 252");

    // the list holds exactly the full system of 01 .. 10, byte for byte
    std::string want;
    // Each inner loop starts one above the outer, so every set of five comes up once, in ascending
    // order: 1 2 3 4 5, then 1 2 3 4 6, up to 6 7 8 9 10. The order counts, because the file is
    // compared as a whole.
    for (int a = 1; a <= 10; ++a)
        for (int b = a + 1; b <= 10; ++b)
            for (int c = b + 1; c <= 10; ++c)
                for (int d = c + 1; d <= 10; ++d)
                    for (int e = d + 1; e <= 10; ++e) {
                        // Built rows carry zeros in the remaining fields, unlike the rows the list
                        // started with.
                        TippSatz t = testenv::Row({a, b, c, d, e}, 0, 0, "0000000");
                        want.append(reinterpret_cast<const char*>(&t), sizeof t);
                    }
    EXPECT_EQ(testenv::ReadFile(list), want);

    const std::string ini = testenv::ReadFile(folder + "/Woche.ini");
    // The last three values are padded on the left so that each line is 120 characters long, key
    // included: "TIPP-ANZAHL=" is 12, then 105 blanks and the 3 digits of 252. A longer count
    // takes blanks away.
    const std::string tail = "[DATEI]\r\nName=" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 10\r\nBankzahlen=\r\n"
                             "SZ=10\r\nBZ=0\r\n"
                             "[VERWENDET]\r\nFILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
                             "[SYSTEMAUSWAHL]\r\nPATH=programmintern\r\n"
                             "SYSTEM=Vollsystem 10_0_aus50" + std::string(85, ' ') + "ERZEUGT\r\n"
                             "TIPP-ANZAHL=" + std::string(105, ' ') + "252\r\n"
                             "TIPPS NACH FILTERUNG=" + std::string(96, ' ') + "252\r\n";
    // Without this a missing section would make substr throw below. The comparison starts at
    // [DATEI], so the [PROGRAMM] section before it is not held to fixed text.
    ASSERT_NE(ini.find("[DATEI]"), std::string::npos) << ini;
    EXPECT_EQ(ini.substr(ini.find("[DATEI]")), tail) << ini;
}

} // namespace

TEST_F(SystemauswahlE2E, StoppedFullSystemOfAllNumbersLeavesTheListAsItWas)
{
    const std::string list = folder + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    const std::string ini = folder + "/Woche.ini";
    testenv::WriteFile(ini, platform::JoinCrLf({"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list,
                                                "[ZAHLENAUSWAHL]", "Systemzahlen=", "Bankzahlen=", "SZ=0", "BZ=0"}));
    // Read back from disk before the start, so the comparison is with the very bytes the program
    // found.
    const std::string rowsBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    // every number: its full system is the whole base list
    std::vector<std::string> lines{"key frmMain Escape", "click mnuEdit(1)"};
    for (int n = 1; n <= 50; ++n)
        lines.push_back("click btnZahl(" + std::to_string(n) + ")");
    // The "during" line stands before the click on cmdButton(4), so the stop is already arranged
    // when that click starts the build.
    for (const char* l : {"click btnROW(1)", "during Systemauswahl step 2 click cmdButton(1)", "click cmdButton(4)"})
        lines.push_back(l);
    lines.push_back("click cmdButton(0)");
    const std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf(lines));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Compared inside EXPECT_TRUE so that a failure prints the message and not the binary rows.
    EXPECT_TRUE(testenv::ReadFile(list) == rowsBefore) << "the stopped build leaves the list";
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore) << "and its companion, byte for byte";
    // The directory iterator appends file names to folder, just as list and ini were put together,
    // so the paths compare equal.
    for (const auto& e : fs::directory_iterator(folder))
        EXPECT_TRUE(e.path() == list || e.path() == ini) << "no work file stays: " << e.path();
}

// "Erzeugen" refused on a list that may not be written: neither the rows
// nor the companion change, though numbers were chosen and counted.
TEST_F(SystemauswahlE2E, RefusedFullSystemOnAReadOnlyListWritesNothing)
{
    const std::string list = folder + "/Woche.qxt";
    std::vector<TippSatz> rows;
    // Thirteen overlapping rows, from 1 2 3 4 5 to 13 14 15 16 17.
    for (int i = 1; i <= 13; ++i)
        rows.push_back(testenv::Row({i, i + 1, i + 2, i + 3, i + 4}, 1, 2, "1000001"));
    testenv::WriteRows(list, rows);
    const std::string ini = folder + "/Woche.ini";
    testenv::WriteFile(ini, platform::JoinCrLf({"[PROGRAMM]", "VERSION=22.1.0", "[DATEI]", "Name=" + list,
                                                "[ZAHLENAUSWAHL]", "Systemzahlen=", "Bankzahlen=", "SZ=0", "BZ=0",
                                                "[SYSTEMAUSWAHL]", "PATH=unbekannt"}));
    // Replaces the mode with read-only for everybody; it has to follow WriteRows, which still
    // needs to write the file.
    fs::permissions(list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const std::string rowsBefore = testenv::ReadFile(list), iniBefore = testenv::ReadFile(ini);
    // The queued OK answers the box that refuses the build; its text is looked for in the log
    // below.
    Result r = start({list}, {"msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + [&] {
                         // The script is written while the arguments are put together, so it
                         // exists before start is entered.
                         testenv::WriteFile(tmp("script.txt"),
                                            platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(1)", "click btnROW(1)", "click btnROW(2)",
                                                                "click cmdButton(4)", "click cmdButton(0)"}));
                         return tmp("script.txt");
                     }()});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Tippliste schreibgeschützt"), std::string::npos) << r.log;
    EXPECT_TRUE(testenv::ReadFile(list) == rowsBefore);
    EXPECT_EQ(testenv::ReadFile(ini), iniBefore) << "byte for byte";
}

// A window closed before (the tip editor) leaves no stop behind: the full
// system of 20 numbers is built to its end.
TEST_F(SystemauswahlE2E, AfterTheTipEditorWasClosedAFullSystemIsBuiltToItsEnd)
{
    const std::string list = folder + "/Woche.qxt";
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1000001")});
    const std::string script = tmp("script.txt");
    // mnuEdit(8) opens the tip editor and cmdButton(0) closes it before the number choice opens in
    // the same run. Two row buttons then choose ten numbers each.
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(8)", "click cmdButton(0)", "click mnuEdit(1)",
                                                   "click btnROW(1)", "click btnROW(2)", "click cmdButton(4)",
                                                   "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto status = platform::SplitLines(testenv::ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 3u);
    std::string count = status[2];
    // The count may be grouped, so "15.504" and "15,504" both become "15504" before the
    // comparison.
    std::erase_if(count, [](char c) { return c == '.' || c == '\'' || c == ','; });  // the desktop's marks
    // Five out of 20: 20*19*18*17*16 / 120 = 15504.
    EXPECT_EQ(count, "erzeugte Reihen: 15504");
    const std::string rows = testenv::ReadFile(list);
    // Has to hold before the last record is cut out below: with a file shorter than one record the
    // subtraction would wrap around.
    ASSERT_EQ(rows.size(), 15504 * sizeof(TippSatz));
    // The last combination in ascending order; together with the exact size it shows that the
    // build reached its end.
    const TippSatz last = testenv::Row({16, 17, 18, 19, 20}, 0, 0, "0000000");
    EXPECT_EQ(rows.substr(rows.size() - sizeof last), std::string(reinterpret_cast<const char*>(&last), sizeof last));
}

} // namespace test_Systemauswahl_e2e_cases
