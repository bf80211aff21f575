// The number-sum and bandwidth dialogs opened from their Filter menu items
// in the real program: zoomed, filled from the selection menu, saved into
// the current macro.
#include "E2E.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "platform/TextFile.h"

#include <filesystem>

namespace test_FilterListsE2E_cases {
namespace {

// Each case runs the whole program once on a written click script, then compares what it left
// behind: the macro file, the status bar dump and the graph dump. The expected numbers come from
// liste(), joined with spaces for the [Einstellungen] line and with commas for the [FLAG] line.
// Both cases share one program folder and the same dump paths, so each must remove the macro, run
// and read its results before the next begins.
class FilterListsE2E : public testenv::ProgramE2E {};

// The separator goes in front of each value but the first. bis is included when a step lands on
// it, and schritt must be positive or the loop does not end.
std::string liste(int von, int bis, int schritt, const char* trenner)
{
    std::string s;
    for (int w = von; w <= bis; w += schritt)
        s += (s.empty() ? "" : trenner) + std::to_string(w);
    return s;
}

TEST_F(FilterListsE2E, EvenValuesOfAZoomedRangeAreSavedIntoTheMacro)
{
    usePreparedProgramFolder();
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::RealDraws()));
    const std::string mak = home() + "/Makro/MAIN.mak";
    // The counts follow from the lists: 30 to 224 in steps of 2 is 98 values, 10 to 44 is 18. The
    // titles end at 225 and 45, one above the last even value.
    struct Case {
        int item;
        const char* liste;
        const char* graph;
        std::string einstellungen, flag, panel2, titel;
    } cases[] = {
        {7, "txtZahlensummen", "Graph1", "Zahlensummen=" + liste(30, 224, 2, " "), "F007=" + liste(30, 224, 2, ","),
         "98 Zahlensumme übertragen ", "title\tZahlensumme: 30 - 225\t8\tbold"},
        {13, "txtBandbreiten", "Graph1", "Bandbreiten=" + liste(10, 44, 2, " "), "F013=" + liste(10, 44, 2, ","),
         "18 Bandbreiten gewählt", "title\tBandbreite: 10 - 45\t8\tbold"},
    };
    for (const auto& c : cases) {
        // Without this the second case would start with the macro saved by the first.
        std::filesystem::remove(mak);
        // The dumps come before the last two clicks, so they show the dialog's selection still
        // open.
        const std::vector<std::string> script = {
            "key frmMain Escape", "click mnuFilter_Item(" + std::to_string(c.item) + ")",
            "click cmdButton(3)",
            "click cmdSelect/btnEven",
            "dump " + std::string(c.liste) + " " + tmp("liste.txt"),
            "dump StatusBar1 " + tmp("status.txt"),
            "dump " + std::string(c.graph) + " " + tmp("graph.txt"),
            "click cmdButton(1)",
            "click cmdButton(0)",
        };
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        Result r = start({}, {"msgbox Yes", "msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        // The log is searched for a backslash followed by n, not for a real line break.
        EXPECT_NE(r.log.find("gespeichert.\\n\\n" + mak), std::string::npos) << r.log;
        EXPECT_EQ(testenv::ReadFile(mak), "[Einstellungen]\r\n" + c.einstellungen +
                                              "\r\n[FLAG]\r\n" + c.flag + "\r\n")
            << c.item;
        const auto status = platform::SplitLines(testenv::ReadFile(tmp("status.txt")));
        ASSERT_GE(status.size(), 2u);
        EXPECT_EQ(status[0], "MAIN.mak");
        EXPECT_EQ(status[1], c.panel2);
        const auto graph = platform::SplitLines(testenv::ReadFile(tmp("graph.txt")));
        ASSERT_GE(graph.size(), 3u);
        EXPECT_EQ(graph[0], c.titel);
        EXPECT_EQ(graph[1], "footer\tStand: 17.06.2022\t8");
    }
}

} // namespace

} // namespace test_FilterListsE2E_cases
