// A paste on an X display where no program owns the clipboard (nothing
// copied yet, or the program that copied has quit): every editable text box
// of the program takes Ctrl+V, Shift+Insert and a middle click through the
// X server, says in one line that the clipboard is empty, and keeps its text;
// the program goes on.
#include "E2E.h"
#include "RealDraws.h"
#include "ListRows.h"
#include "XDesktop.h"

#include "platform/TextFile.h"

#include <filesystem>

namespace test_Paste_e2e_cases {
namespace {

namespace fs = std::filesystem;
using testenv::XDesktop;

class PasteE2E : public testenv::XDesktopE2E {
protected:
    Result runList(const XDesktop& x, const std::string& list, const std::vector<std::string>& script,
                   const std::vector<std::string>& answers)
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start({list}, answers,
                     {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(), "TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
    static size_t count(const std::string& log, const std::string& prefix)
    {
        size_t n = 0;
        for (const std::string& l : platform::SplitLines(log))
            n += l.rfind(prefix, 0) == 0;
        return n;
    }
};

// Each box by the steps that show it: a real click into it, Ctrl+V and
// Shift+Insert through the X server, and a middle click with nothing
// selected anywhere (the X selection has no owner either). The group
// window's box goes away with the Ctrl key's release (its import), so F8
// shows it again. The draws view's paste box is left by "Abbrechen": the
// draws files stay byte for byte.
TEST_F(PasteE2E, EveryTextBoxTakesAPasteFromAClipboardNoProgramOwns)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    usePreparedProgramFolder();
    testenv::PrepareRealDrawFiles(home());
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Meine.qxt";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 200; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 9000, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);
    const std::string unreadable = tmp("liste.dat");
    testenv::WriteFile(unreadable, "1 2 3 4 5\r\n");

    const auto paste = [](const std::string& box) {
        return std::vector<std::string>{"xclick " + box, "xkey Control_L+v", "xkey Shift_L+Insert",
                                        "xclick " + box + " middle"};
    };
    struct Case {
        const char* box;
        std::vector<std::string> open, again, close;
        std::vector<std::string> answers;
        bool middleOnly = false;
    } cases[] = {
        // a middle click alone, with nothing selected anywhere
        {"txtGarantie", {"key frmMain Escape", "click mnuEdit(2)"}, {}, {"click cmdButton(0)"}, {}, true},
        {"txtPaste", {"click Coolbar1/btnWeels", "key ZQGrid F8"}, {}, {"click cmdPasteAbbrechen"}, {}},
        {"txtLog", {"key frmMain Escape", "click mnuProtokoll"}, {}, {}, {}},
        {"txtGarantie", {"key frmMain Escape", "click mnuEdit(2)"}, {}, {"click cmdButton(0)"}, {}},
        {"sevText1", {"key frmMain Escape", "click mnuZusatzfilter(6)"}, {}, {"click cmdButton(0)"}, {}},
        {"txtAnanlyseErgebnis", {"key frmMain Escape", "click mnuAnalyse(1)"}, {}, {"click cmdButton(0)"}, {}},
        {"txtImport", {"click Coolbar1/btnEdit:Gruppenspiel", "key Grid1 F8"}, {"key Grid1 F8"},
         {"click cmdButton(0)"}, {}},
        {"txtImport", {"key frmMain Escape", "click mnuImportItem(1)", "click cmdButton(4)"}, {},
         {"click cmdButton(0)"}, {"open " + unreadable, "msgbox OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " after " + c.open.back() + (c.middleOnly ? ", a middle click" : ""));
        const std::string draws = testenv::ReadFile(home() + "/QXZQ2.TXT");
        const std::string records = testenv::ReadFile(home() + "/DAT/QX5_50_2_12.dat");
        std::vector<std::string> script = c.open;
        script.push_back("dump " + std::string(c.box) + " " + tmp("vorher.txt"));
        const std::vector<std::string> steps = paste(c.box);
        if (c.middleOnly) {
            script.push_back(steps.back());
        } else if (c.again.empty()) {
            script.insert(script.end(), steps.begin(), steps.end());
        } else {
            script.insert(script.end(), steps.begin(), steps.begin() + 2);
            script.insert(script.end(), c.again.begin(), c.again.end());
            script.push_back(steps[0]);
            script.insert(script.end(), steps.begin() + 2, steps.end());
        }
        script.push_back("dump " + std::string(c.box) + " " + tmp("nachher.txt"));
        script.insert(script.end(), c.close.begin(), c.close.end());
        Result r = runList(x, list, script, c.answers);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        if (r.exitCode != 0)
            continue;
        EXPECT_EQ(count(r.log, "paste\t" + std::string(c.box) + "\tDie Zwischenablage ist leer"), c.middleOnly ? 1u : 3u)
            << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("nachher.txt")), testenv::ReadFile(tmp("vorher.txt")));
        EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);
        EXPECT_EQ(testenv::ReadFile(home() + "/DAT/QX5_50_2_12.dat"), records);
    }
}

// A program holds the clipboard and answers nothing (it hangs, or is
// stopped): Ctrl+V in the draws view's paste box says so instead of waiting
// for it, and "Abbrechen" leaves the draws as they were; once it has quit,
// the clipboard is empty.
TEST_F(PasteE2E, AClipboardWhoseProgramGivesNoAnswerIsNamed)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    usePreparedProgramFolder();
    testenv::PrepareRealDrawFiles(home());
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
    const std::string draws = testenv::ReadFile(home() + "/QXZQ2.TXT");
    testenv::SilentClipboardOwner owner(x.Display());
    ASSERT_TRUE(owner.Holds());
    const std::vector<std::string> script = {"click Coolbar1/btnWeels",         "key ZQGrid F8",
                                             "dump txtPaste " + tmp("vorher.txt"), "xclick txtPaste",
                                             "xkey Control_L+v",                   "dump txtPaste " + tmp("box.txt"),
                                             "click cmdPasteAbbrechen"};
    testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
    const std::vector<std::string> env = {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(),
                                          "TIRVO_TEST_SCRIPT=" + tmp("script.txt")};
    Result r = start({}, {}, env);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "paste\ttxtPaste\tDas Programm, das in die Zwischenablage kopiert hat, antwortet nicht"),
              1u)
        << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("box.txt")), testenv::ReadFile(tmp("vorher.txt")));
    EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);

    owner.Quit();
    r = start({}, {}, env);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "paste\ttxtPaste\tDie Zwischenablage ist leer"), 1u) << r.log;
    EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);
}

} // namespace
} // namespace test_Paste_e2e_cases
