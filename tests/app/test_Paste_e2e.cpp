// A paste on an X display where no program owns the clipboard (nothing
// copied yet, or the program that copied has quit): every editable text box
// of the program takes Ctrl+V, Shift+Insert and a middle click through the
// X server, says in one line that the clipboard is empty, and keeps its text;
// the program goes on.
#include "E2E.h"
#include "RealDraws.h"
#include "ListRows.h"
#include "ResultPages.h"
#include "XDesktop.h"

#include "platform/TextFile.h"

#include <chrono>
#include <filesystem>
#include <map>

namespace test_Paste_e2e_cases {
namespace {

namespace fs = std::filesystem;
using testenv::XDesktop;

class PasteE2E : public testenv::XDesktopE2E {
protected:
    Result runList(const XDesktop& x, const std::string& list, const std::vector<std::string>& script,
                   const std::vector<std::string>& answers)
    {
        return run(x, script, {list}, answers);
    }
    Result run(const XDesktop& x, const std::vector<std::string>& script, const std::vector<std::string>& args = {},
               const std::vector<std::string>& answers = {})
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start(args, answers,
                     {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + x.Display(), "TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
    // the shared draws, a Eurojackpot slip; the draws text as it is then
    std::string prepareDraws()
    {
        usePreparedProgramFolder();
        testenv::PrepareRealDrawFiles(home());
        testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
        return testenv::ReadFile(home() + "/QXZQ2.TXT");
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
    const std::string draws = prepareDraws();
    testenv::SilentClipboardOwner owner(x.Display());
    ASSERT_TRUE(owner.Holds());
    const std::vector<std::string> script = {"click Coolbar1/btnWeels",         "key ZQGrid F8",
                                             "dump txtPaste " + tmp("vorher.txt"), "xclick txtPaste",
                                             "xkey Control_L+v",                   "dump txtPaste " + tmp("box.txt"),
                                             "click cmdPasteAbbrechen"};
    Result r = run(x, script);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "paste\ttxtPaste\tDas Programm, das in die Zwischenablage kopiert hat, antwortet nicht"),
              1u)
        << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("box.txt")), testenv::ReadFile(tmp("vorher.txt")));
    EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);

    owner.Quit();
    r = run(x, script);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(count(r.log, "paste\ttxtPaste\tDie Zwischenablage ist leer"), 1u) << r.log;
    EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);
}

// A clipboard whose owner announces 10 MB is refused at once, by the size it
// announces, and none of it is fetched; one whose owner lists its formats at
// once and hands the text over only after 3 s is named as not answering,
// while the window turns (a step of the driver is made during the wait).
// Pasted again at once, each is named again: what the owner hands over late
// for the first paste is no answer to the second. The box and the draws stay
// as they were.
TEST_F(PasteE2E, AHugeOrSlowClipboardIsNamedWhileTheWindowTurns)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string draws = prepareDraws();
    struct Case {
        const char* what;
        std::string text;
        std::chrono::milliseconds late;
        std::string line;
        std::vector<std::string> during;
    } cases[] = {
        {"10 MB", std::string(10 * 1024 * 1024, '7'), {}, "Die Zwischenablage hält 10,0 MB Text", {}},
        {"the text after 3 s", testenv::seiten::ejTableCopy(), std::chrono::milliseconds(3000),
         "Das Programm, das in die Zwischenablage kopiert hat, antwortet nicht",
         {"during frmMain step 3 dump txtPaste " + tmp("waehrend.txt")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::ServingClipboardOwner owner(x.Display(), {{"UTF8_STRING", c.text}}, c.late);
        ASSERT_TRUE(owner.Holds());
        std::vector<std::string> script = {"click Coolbar1/btnWeels", "key ZQGrid F8",
                                           "dump txtPaste " + tmp("vorher.txt"), "xclick txtPaste"};
        script.insert(script.end(), c.during.begin(), c.during.end());
        script.insert(script.end(), {"xkey Control_L+v", "xkey Shift_L+Insert", "dump txtPaste " + tmp("nachher.txt"),
                                     "click cmdPasteAbbrechen"});
        Result r = run(x, script);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(count(r.log, "paste\ttxtPaste\t" + c.line), 2u) << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("nachher.txt")), testenv::ReadFile(tmp("vorher.txt")));
        EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);
        if (c.late.count() == 0) {
            EXPECT_EQ(owner.Handed(), 0u) << "the text refused by its size was fetched";
        }
    }
}

// A result page copied with zero-width spaces, joiners and marks inside its
// numbers reads in the draws view's paste box as the plain page, however it
// is pasted: Ctrl+V, Shift+Insert, a middle click (the X selection), and
// from a program that copied it as HTML only.
TEST_F(PasteE2E, APageWithInvisibleCharactersReadsAsThePlainPageByEveryWayOfPasting)
{
    XDesktop x(1366, 768);
    ASSERT_FALSE(x.Display().empty()) << "Xvfb or openbox did not come up";
    const std::string draws = prepareDraws();
    const std::string page = testenv::seiten::ejCellPerLine();
    std::string invisible = vb::Replace(page, "12 23", "1\u200B2 2\u200D3");
    invisible = vb::Replace(invisible, "3 7", "3\u200E 7\u200B");
    ASSERT_NE(invisible, page);
    std::string html = "<html><body>" + vb::Replace(invisible, "\n", "<br>\n") + "</body></html>";

    const auto pasted = [&](const std::map<std::string, std::string>& formats, const std::string& way) {
        testenv::ServingClipboardOwner owner(x.Display(), formats);
        EXPECT_TRUE(owner.Holds());
        const std::vector<std::string> script = {"click Coolbar1/btnWeels", "key ZQGrid F8", "xclick txtPaste", way,
                                                 "dump txtPaste " + tmp("box.txt"), "click cmdPasteAbbrechen"};
        Result r = run(x, script);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(count(r.log, "paste\t"), 0u) << r.log;
        return testenv::ReadFile(tmp("box.txt"));
    };
    const std::string plain = pasted({{"UTF8_STRING", page}}, "xkey Control_L+v");
    ASSERT_NE(plain.find("05 12 23 34 45"), std::string::npos) << "the plain page, cleaned:\n" << plain;
    struct Case {
        const char* what;
        std::map<std::string, std::string> formats;
        std::string way;
    } cases[] = {
        {"Ctrl+V", {{"UTF8_STRING", invisible}}, "xkey Control_L+v"},
        {"Shift+Insert", {{"UTF8_STRING", invisible}}, "xkey Shift_L+Insert"},
        {"a middle click", {{"UTF8_STRING", invisible}}, "xclick txtPaste middle"},
        {"HTML only, Ctrl+V", {{"text/html", html}}, "xkey Control_L+v"},
        {"HTML only, a middle click", {{"text/html", html}}, "xclick txtPaste middle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pasted(c.formats, c.way), plain);
    }
    EXPECT_EQ(testenv::ReadFile(home() + "/QXZQ2.TXT"), draws);
}

} // namespace
} // namespace test_Paste_e2e_cases
