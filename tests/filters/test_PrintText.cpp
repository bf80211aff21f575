// The plain-text printout with title and footer.
#include "PrintRecorder.h"
#include "TestEnv.h"
#include "filters/modMAKRO.h"
#include "platform/Modal.h"

namespace test_PrintText_cases {
namespace {

using platform::modal::TestResponder;
namespace pp = platform::printer;

// Fixture that takes the place of printer and status panels: a test queues the dialog's answer,
// calls PrintText and then reads the recorded job, its texts with their positions, and the panel
// texts.
class PrintText : public testenv::ProgramFolderTest {
protected:
    testenv::PrintRecorder printer;
    testenv::PanelRecorder panels;
};

TEST_F(PrintText, TitleLinesAndFooterInPlace)
{
    // The answer has to be queued before the call, because the dialog is asked within it.
    TestResponder::Push("printer " + tmp("out.pdf"));
    EXPECT_TRUE(modMAKRO::PrintText(&panels, "Zeile eins\r\n\r\nZeile drei   ", "Heiße Zahlen"));
    ASSERT_EQ(printer.jobs.size(), 1u);
    const testenv::PrintJob& job = *printer.jobs[0];
    EXPECT_EQ(job.settings.outputFile, tmp("out.pdf")) << "the job goes to the printer the dialog chose";
    EXPECT_EQ(job.paperSize, pp::kPaperA4);
    EXPECT_EQ(job.orientation, pp::kPortrait);
    EXPECT_EQ(job.font, "Courier New");
    EXPECT_EQ(job.points, 10);
    ASSERT_EQ(job.texts.size(), 5u);
    struct Want { int y; const char* text; };
    // The body starts at 1100 and moves on by 200 a line. The empty line keeps its place at 1300,
    // and the blanks after "Zeile drei" are cut.
    const Want want[] = {{550, "Heiße Zahlen"}, {1100, "Zeile eins"}, {1300, ""}, {1500, "Zeile drei"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(job.texts[i].x, 1120);
        EXPECT_EQ(job.texts[i].y, want[i].y);
        EXPECT_EQ(job.texts[i].text, want[i].text);
    }
    EXPECT_EQ(job.texts[4].y, 16000);
    // Finding the text at position 0 makes this a test of the beginning only; the rest of the
    // footer is left open.
    EXPECT_EQ(job.texts[4].text.rfind(" TIRVO2022 ", 0), 0u);
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.pages, 1);
}

// A long text goes on to a new page before a line would reach the footer
// line; the title is not repeated and the footer closes the last page.
TEST_F(PrintText, LongTextsBreakAboveTheFooter)
{
    std::string text;
    for (int i = 1; i <= 80; ++i)
        text += "Zeile " + std::to_string(i) + "\r\n";
    TestResponder::Push("printer " + tmp("out.pdf"));
    EXPECT_TRUE(modMAKRO::PrintText(&panels, text, "Titel"));
    ASSERT_EQ(printer.jobs.size(), 1u);
    const testenv::PrintJob& job = *printer.jobs[0];
    EXPECT_EQ(job.pages, 2);
    const auto page1 = job.Page(1), page2 = job.Page(2);
    // 74 lines fit between y 1100 and the footer line
    ASSERT_EQ(page1.size(), 1u + 74u);
    EXPECT_EQ(page1.back().text, "Zeile 74");
    EXPECT_EQ(page1.back().y, 15700);
    EXPECT_EQ(page2.front().text, "Zeile 75");
    // The body starts at the same height as on page 1, so the space of the title stays blank.
    EXPECT_EQ(page2.front().y, 1100);
    EXPECT_EQ(page2.back().y, 16000) << "the footer";
    for (const auto& t : job.texts)
        EXPECT_TRUE(t.y + 200 <= 16000 || t.y == 16000) << t.text << " at " << t.y;
}

TEST_F(PrintText, BlanksOnlyOrCancelPrintNothing)
{
    TestResponder::Push("printer " + tmp("out.pdf"));
    EXPECT_FALSE(modMAKRO::PrintText(&panels, "    ", "Titel"));
    EXPECT_TRUE(printer.jobs.empty()) << "no print job for a text of blanks";
    // The refusal comes without any status text, unlike the cancelled dialog below, which reports
    // in panel 1.
    EXPECT_TRUE(panels.text.empty());

    TestResponder::Push("cancel");   // told by the dialog's window side, not here
    EXPECT_FALSE(modMAKRO::PrintText(&panels, "Text", "Titel"));
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(panels.text[1], "Ausdruck abgebrochen!");
    EXPECT_EQ(panels.width[1], 2200);
}

} // namespace

} // namespace test_PrintText_cases
