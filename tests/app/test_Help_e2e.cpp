// The real program on a list: F1 in a window opens the German help at that
// window's section, and a slip number reads alike in the list, the
// slip-number editor, the rows it saves and the slips' PDF.
#include "E2E.h"
#include "GewinnDraws.h"
#include "Pdf.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace test_Help_e2e_cases {
namespace {

class HelpE2E : public testenv::ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::GewinnZiehungen()));
        fs::create_directories(tipFolder());
        list = tipFolder() + "/Reihen.qxt";
    }
    Result run(const std::vector<std::string>& steps, const std::vector<std::string>& answers = {})
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(steps));
        return start({list}, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
    std::string list;
};

TEST_F(HelpE2E, F1InAWindowOpensTheHelpAtThatWindowsSection)
{
    testenv::WriteRows(list, testenv::GewinnReihen());
    const struct {
        const char* what;
        std::vector<std::string> open;  // the steps that open the window
        const char* key;                // where F1 is pressed
        const char* close;              // the step that closes the window again
        const char* title;              // the help window's
    } cases[] = {
        {"the main window", {}, "Grid1", "", "Hilfe - Das Hauptfenster"},
        {"the draws view", {"key frmMain Escape", "click mnuZiehungen"}, "frmMain", "", "Hilfe - Ziehungen"},
        {"the slip preview", {"key frmMain Escape", "click mnuSpielschein"}, "PrintPreviewQX", "click cmdButton(0)",
         "Hilfe - Spielschein"},
        {"F01", {"key frmMain Escape", "click mnuFilter_Item(1)"}, "F01", "click cmdButton(0)", "Hilfe - F01 bis F15"},
        {"the winnings, on a control of theirs", {"key frmMain Escape", "click mnuGewinne(2)"}, "cmbVON",
         "click cmdButton(0)", "Hilfe - Gewinne"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> steps = c.open;
        for (const std::string& s : std::vector<std::string>{"key " + std::string(c.key) + " F1",
                                                             "dump frmHilfe " + tmp("title.txt"),
                                                             "dump txtHilfe " + tmp("text.txt"), "click cmdSchliessen",
                                                             c.close})
            if (!s.empty())
                steps.push_back(s);
        fs::remove(tmp("title.txt"));
        Result r = run(steps);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("title.txt")), std::string(c.title) + "\r\n");
        EXPECT_EQ(testenv::ReadFile(tmp("text.txt")).rfind("TIRVO2022 – Hilfe", 0), 0u) << "the German help";
    }
}

// Numbers the program gives have seven digits; one an earlier editor saved as
// plain digits reads the same seven digits in every view, and the editor
// saves what it shows.
TEST_F(HelpE2E, ASlipNumberReadsAlikeInTheListTheEditorTheRowsAndThePdf)
{
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    std::vector<TippSatz> rows;
    for (int i = 0; i < 4; ++i)
        rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}, 1, 2, i < 2 ? "368648" : "0000042"));
    testenv::WriteRows(list, rows);
    const std::string pdf = tmp("scheine.pdf");
    Result r = run({"dump Grid1 " + tmp("list.txt"), "header Grid1 1", "dump Grid1 " + tmp("editor.txt"),
                    "click cmdButton(1)", "click cmdButton(0)", "key frmMain Escape", "click mnuSpielschein",
                    "click cmdButton(2)", "click cmdButton(0)"},
                   {"save " + pdf});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string shownList = testenv::ReadFile(tmp("list.txt")), shownEditor = testenv::ReadFile(tmp("editor.txt"));
    EXPECT_NE(shownList.find("\n0368648\t"), std::string::npos) << shownList;
    EXPECT_EQ(shownList.find("368648 "), std::string::npos) << shownList;
    EXPECT_NE(shownEditor.find("0368648"), std::string::npos) << shownEditor;
    EXPECT_NE(shownEditor.find("0000042"), std::string::npos) << shownEditor;
    const std::vector<TippSatz> saved = testenv::ReadRows(list);
    ASSERT_EQ(saved.size(), 4u);
    for (size_t i = 0; i < saved.size(); ++i)
        EXPECT_EQ(saved[i].ScheinNrText(), i < 2 ? "0368648" : "0000042") << "row " << i + 1;
    const std::string text = testenv::PdfText(pdf);
    EXPECT_NE(text.find("0368648"), std::string::npos) << text;
    EXPECT_NE(text.find("0000042"), std::string::npos) << text;
}

} // namespace
} // namespace test_Help_e2e_cases
