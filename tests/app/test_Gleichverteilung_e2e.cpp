// The even-distribution window through the real program: opened from the
// edit menu on a list with ten chosen numbers, a base list loaded by a double
// click, one pass appended, the companion file rewritten and the rest of the
// base written beside it.
#include "ListE2E.h"
#include "TipRows.h"

#include "core/modSubroutinen.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

namespace test_Gleichverteilung_e2e_cases {
namespace {

using namespace testenv;

class GleichverteilungE2E : public ListE2E {
protected:
    // no candidate list, no work file of the program in the base's folder
    void expectNothingOfTheRunLeft()
    {
        for (const auto& e : std::filesystem::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_EQ(name.rfind(".TIRVO-", 0), std::string::npos) << name;
            EXPECT_FALSE(name.ends_with(".~wrk")) << name;
        }
    }
    // the chosen numbers 1..20 and every row of five of them as the base
    std::string zwanzig()
    {
        WriteRows(list, {Row({41, 42, 43, 44, 45}, 1, 2, "0000001")});
        WriteFile(ini, "[DATEI ]\r\nName =" + list +
                           "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 18 19 20"
                           "\r\nBankzahlen=\r\n");
        const std::string basis = folder + "/Basis.qxt";
        WriteRows(basis, AllRowsUpTo(20));
        WriteFile(folder + "/Quest.tmp", "eigen");
        return basis;
    }
};

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

TippSatz Angehaengt(std::initializer_list<int> z)
{
    TippSatz t = Row(z, 0, 0, "0");
    return t;
}

TEST_F(GleichverteilungE2E, AppendsABlockAndWritesTheRest)
{
    const std::vector<TippSatz> rows = {Row({11, 12, 13, 14, 15}, 1, 2, "0000001")};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI ]\r\nName =" + list +
                       "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 10\r\nBankzahlen=\r\n");
    // 5 is the rarest number: its row opens the block, and only 6 .. 10 fits
    // beside it; 1 2 3 4 6 is left, the last two hold numbers not chosen.
    const std::vector<TippSatz> base = {Row({1, 2, 3, 4, 5}, 3, 4, "  11"), Row({6, 7, 8, 9, 10}, 5, 6, "  12"),
                                        Row({1, 2, 3, 4, 6}, 7, 8, "  13"), Row({1, 2, 3, 4, 11}),
                                        Row({20, 21, 22, 23, 24})};
    const std::string basis = folder + "/Basis.qxt";
    WriteRows(basis, base);
    // the user's file at the old visible name of the candidate list
    WriteFile(folder + "/Quest.tmp", "eigen");

    Result r = start({list}, {"msgbox OK"},
                     {script({"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + folder, "dblclick File1 0",
                              "dump lstWZ " + tmp("basis.txt"), "set Text1 1", "click cmdButton(2)",
                              "dump lstWZ " + tmp("neu.txt"), "dump List1 " + tmp("list1.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Zahlendurchläufe vollständig"), std::string::npos) << r.log;

    // list dumps: selection flag, tab, line
    const auto verteilung = lines(tmp("basis.txt"));
    ASSERT_EQ(verteilung.size(), 11u);
    EXPECT_EQ(verteilung[0], "0\t Die Zahlenverteilung innerhalb der Basis");
    EXPECT_EQ(verteilung[1], "0\t Zahl 01= 2 mal im Basis-Tipp vorhanden");
    EXPECT_EQ(verteilung[5], "0\t Zahl 05= 1 mal im Basis-Tipp vorhanden");
    const auto neu = lines(tmp("neu.txt"));
    ASSERT_EQ(neu.size(), 11u);
    EXPECT_EQ(neu[0], "0\t Aktuelle Verteilung der 10 Wahlzahlen");
    EXPECT_EQ(neu[10], "0\t Zahl 10= 1 mal im neuen Tipp vorhanden");
    EXPECT_EQ(lines(tmp("list1.txt")), (std::vector<std::string>{"0\t  1 - 2 - 3 - 4 - 5", "0\t  6 - 7 - 8 - 9 - 10"}));

    EXPECT_EQ(ToHex(ReadFile(list)),
              ToHex(Bytes({rows[0], Angehaengt({1, 2, 3, 4, 5}), Angehaengt({6, 7, 8, 9, 10})})));
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", ini, 1024), "VORGABETIPP");
    EXPECT_EQ(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", ini, 1024),
              "01 02 03 04 05 06 07 08 09 10");

    EXPECT_EQ(ToHex(ReadFile(folder + "/Basis-01.qxt")), ToHex(Bytes({base[2]})));
    EXPECT_TRUE(std::filesystem::exists(folder + "/Basis-01.ini"));
    EXPECT_EQ(ReadFile(basis), Bytes(base));
    // the candidate list goes with the window; the user's file stays
    EXPECT_EQ(ReadFile(folder + "/Quest.tmp"), "eigen");
    expectNothingOfTheRunLeft();
    EXPECT_EQ(modSubroutinen::ReadIni("Tipp_von_Basis", "ZufallsBasis", "", mainIni(), 1024), "100");
}

// "Abbrechen" at a step of the run, before a block is complete: the box says
// that no row was kept, the list and its companion stay as they were, and
// after the program's end the user's "Quest.tmp" is there byte for byte and
// nothing of the program's is left beside the base.
TEST_F(GleichverteilungE2E, AStopKeepsTheUsersFileAndLeavesNothing)
{
    const std::string basis = zwanzig();
    const std::string vorher = ReadFile(list), iniVorher = ReadFile(ini);
    Result r = start({list}, {"msgbox OK"},
                     {script({"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + folder, "dblclick File1 0",
                              "set Text1 100", "during frmGleichverteilung step 1 click cmdButton(1)",
                              "click cmdButton(2)", "dump List1 " + tmp("list1.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Abbruch durch Anwender.\tDie gewünschten Tippreihen wurden noch nicht erzeugt.\\n"
                         "Bis zum Abbruch wurde kein Block vollständig gezogen,"),
              std::string::npos)
        << r.log;
    EXPECT_TRUE(lines(tmp("list1.txt")).empty());
    EXPECT_EQ(ReadFile(list), vorher);
    EXPECT_EQ(ReadFile(ini), iniVorher);
    EXPECT_EQ(ReadFile(folder + "/Quest.tmp"), "eigen");
    EXPECT_FALSE(std::filesystem::exists(folder + "/Basis-01.qxt"));
    expectNothingOfTheRunLeft();
}

// "Abbrechen" during the run: at the step of the click, while the blocks,
// the companion and the rest list may still be written, the status says what
// the stop does; once the run has ended it says what was drawn. The draws are
// random, so whether a block was complete at the click decides only whether
// the blocks and their rest list are kept.
TEST_F(GleichverteilungE2E, AStopSaysAtTheNextStepWhatItDoes)
{
    zwanzig();
    const std::string stop = "Abbruch: der Lauf endet mit den bis jetzt vollständigen Blöcken, bitte warten …";
    Result r = start({list}, {"msgbox OK"},
                     {script({"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + folder, "dblclick File1 0",
                              "set Text1 3000", "during frmGleichverteilung step 200 click cmdButton(1)",
                              "during frmGleichverteilung step 200 dump StatusBar1 " + tmp("next.txt"),
                              "click cmdButton(2)", "dump StatusBar1 " + tmp("end.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Abbruch durch Anwender."), std::string::npos) << r.log;
    const auto panels = lines(tmp("next.txt"));
    ASSERT_GE(panels.size(), 4u);
    EXPECT_EQ(panels[3], stop);
    const auto end = lines(tmp("end.txt"));
    ASSERT_GE(end.size(), 4u);
    EXPECT_EQ(end[3].rfind("FERTIG: Aus der Vorgabeliste wurden ", 0), 0u) << end[3];
    const bool keinBlock = r.log.find("Bis zum Abbruch wurde kein Block vollständig gezogen") != std::string::npos;
    EXPECT_EQ(std::filesystem::exists(folder + "/Basis-01.qxt"), !keinBlock)
        << "the blocks kept take their rest list";
}

// Killed while the run draws, its candidate list written: the next start
// removes the candidate list the note knows; the user's "Quest.tmp" and the
// list are as they were.
TEST_F(GleichverteilungE2E, AKilledRunLeavesNothingAfterTheNextStart)
{
    zwanzig();
    const std::string vorher = ReadFile(list);
    const std::string marke = tmp("marke.qx$");
    const pid_t pid = launch({list}, {"msgbox OK"},
                             {script({"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + folder,
                                      "dblclick File1 0", "set Text1 3000",
                                      "during frmGleichverteilung step 20 copy " + folder +
                                          "/.TIRVO-Gleichverteilung.qx$ " + marke,
                                      "click cmdButton(2)", "click cmdButton(0)"}),
                              "TIRVO_TEST_WATCHDOG=0"});
    ASSERT_GT(pid, 0);
    bool gesehen = false;
    for (int i = 0; i < 120000 && !gesehen; ++i) {
        gesehen = std::filesystem::exists(marke);
        if (!gesehen)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ::kill(-pid, SIGKILL);
    finish(pid);
    ASSERT_TRUE(gesehen) << "the run never reached its step";
    // the candidate list was there, as the program's, when the run was killed
    EXPECT_EQ(std::filesystem::file_size(marke), 15504u * sizeof(TippSatz));

    Result r = start({}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(folder + "/Quest.tmp"), "eigen");
    EXPECT_EQ(ReadFile(list), vorher);
    expectNothingOfTheRunLeft();
}

} // namespace

} // namespace test_Gleichverteilung_e2e_cases
