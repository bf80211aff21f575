// The test driver on the real program: answers that do not fit the windows
// that come, a script that ends inside a window, steps on controls no user
// sees, and typing into the draws view. Each ends with its own code and a log line naming what it met.
#include "GewinnDraws.h"
#include "ListE2E.h"
#include "RealDraws.h"

#include "core/VbRuntime.h"
#include "platform/TextFile.h"

#include <string>
#include <vector>

using namespace testenv;

namespace test_TestDriver_e2e_cases {
namespace {

using TestDriverE2E = ListE2E;

TEST_F(TestDriverE2E, AnAnswerLeftOverWhenAToolWindowOpensEndsTheRunWithCode3)
{
    PrepareRealDrawFiles(home());
    struct Case {
        const char* menu;
        const char* window;
    };
    // neither window shows a box on opening
    for (const Case& c : {Case{"mnuAnalyse(4)", "ZahlenFinder"}, Case{"mnuAnalyse(5)", "FormWMQ"}}) {
        const std::string name = c.window;
        Result r = start({}, {"msgbox OK", "window " + name + " close"},
                         {script({"key frmMain Escape", std::string("click ") + c.menu}), "TIRVO_TEST_WATCHDOG=600"});
        EXPECT_EQ(r.exitCode, 3) << r.log;
        EXPECT_NE(r.log.find("mismatch\t" + name + "\texpected window answer (window), got \"msgbox OK\"\n"),
                  std::string::npos)
            << r.log;
    }
}

// The hit balance's details view keeps the window open: a script that ends
// there ends with code 4 and names the window; an answer of another kind
// queued for that moment is a misfit.
TEST_F(TestDriverE2E, AScriptEndingInTheHitBalanceDetailsEndsWithItsCode)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    WriteRows(list, GewinnReihen());
    const std::vector<std::string> steps = {"key frmMain Escape", "click mnuGewinne(3)", "set cmbVON F.12/2022", "set cmbBIS F.14/2022",
                                            "click cmdButton(3)", "click cmdButton(5)"};
    struct Case {
        std::vector<std::string> answers;
        int code;
        std::string log;
    };
    const Case cases[] = {
        {{}, 4, "script-failed\tTrefferbilanz\tthe script ended with the window Trefferbilanz \"Trefferbilanz - "},
        {{"msgbox OK"}, 3, "mismatch\tTrefferbilanz\texpected window answer (window), got \"msgbox OK\"\n"},
    };
    for (const Case& c : cases) {
        Result r = start({list}, c.answers, {script(steps), "TIRVO_TEST_WATCHDOG=600"});
        EXPECT_EQ(r.exitCode, c.code) << r.log;
        EXPECT_NE(r.log.find(c.log), std::string::npos) << r.log;
    }
}

// A user acts only on what the screen shows: a menu item while the menu bar
// is hidden (it starts so; Esc shows it, a second Esc hides it again), the
// draws view's paste box and grid while the tip list is shown. Each ends
// the run as a misfit naming the control and why.
TEST_F(TestDriverE2E, AStepOnAControlNoUserSeesEndsTheRunAsAMisfit)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    WriteRows(list, GewinnReihen());
    struct Case {
        std::vector<std::string> steps;
        std::string log;
    };
    const Case cases[] = {
        {{"click mnuGewinne(2)"}, "script-failed\tclick mnuGewinne(2)\tmnuGewinne(2) is not on the screen: its menu "},
        {{"key frmMain Escape", "key frmMain Escape", "click mnuGewinne(2)"},
         "script-failed\tclick mnuGewinne(2)\tmnuGewinne(2) is not on the screen: "},
        {{"set txtPaste 1"}, "script-failed\tset txtPaste 1\ttxtPaste is not on the screen: "},
        {{"key ZQGrid F8"}, "script-failed\tkey ZQGrid F8\tZQGrid is not on the screen: "},
    };
    for (const Case& c : cases) {
        Result r = start({list}, {}, {script(c.steps), "TIRVO_TEST_WATCHDOG=600"});
        EXPECT_EQ(r.exitCode, 3) << r.log;
        EXPECT_NE(r.log.find(c.log), std::string::npos) << r.log;
    }
}

// A grid whose program keeps the rows refuses the edit it stores itself:
// typing succeeds when the cell holds the text afterwards.
TEST_F(TestDriverE2E, TypingIntoTheDrawsViewSucceedsWhenTheCellHoldsTheText)
{
    PrepareRealDrawFiles(home());
    const std::string file = home() + "/QXZQ2.TXT";
    // the second draw's first winners count becomes 7, the rest of the file
    // stays byte for byte
    std::string want = ReadFile(file);
    size_t at = want.find("\n2;");
    ASSERT_NE(at, std::string::npos);
    for (int field = 0; field < 9; ++field)
        at = want.find(';', at + 1);
    const size_t end = want.find(';', at + 1);
    ASSERT_NE(end, std::string::npos);
    ASSERT_NE(want.substr(at + 1, end - at - 1), "7");
    want.replace(at + 1, end - at - 1, "7");

    Result r = start({}, {}, {script({"click Coolbar1/btnWeels", "type ZQGrid 2 10 7", "dump ZQGrid " + tmp("grid.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(file), want);
    // the view shows what the history holds
    bool shown = false;
    for (const std::string& l : lines(tmp("grid.txt")))
        if (l.rfind("2\t", 0) == 0) {
            shown = true;
            EXPECT_EQ(vb::Split(l, '\t').at(9), "7") << l;
        }
    EXPECT_TRUE(shown) << ReadFile(tmp("grid.txt"));
}

} // namespace
} // namespace test_TestDriver_e2e_cases
