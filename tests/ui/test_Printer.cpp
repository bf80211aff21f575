// The printer on Qt PrintSupport: jobs into PDF files, rich text paged inside
// margins, the preview, and the progress bar that shows itself by its value.
#include "Pdf.h"
#include "TestEnv.h"
#include "platform/Modal.h"
#include "platform/sound.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Printer.h"
#include "platform/ui/ProgressBar.h"

#include <QGuiApplication>
#include <QTextEdit>

namespace test_Printer_cases {
namespace {

namespace pp = platform::printer;

// Sends the jobs of each test to out.pdf under tmp(), so a later job in the same test replaces the
// file of the one before, and a test has to read its PDF before it prints again. The base SetUp
// runs before tmp() is asked for a path.
class QtPrinter : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        pp::Current().outputFile = tmp("out.pdf");
        ui::InstallPrinter();
    }
};

TEST_F(QtPrinter, JobsGoIntoThePdfFileWithPaperAndPages)
{
    struct Case { int orientation; const char* pageSize; };
    const Case cases[] = {{pp::kPortrait, "595 x 842 pts (A4)"}, {pp::kLandscape, "842 x 595 pts (A4)"}};
    for (const Case& c : cases) {
        auto device = pp::Open();
        ASSERT_TRUE(device);
        pp::Printer printer(*device);
        ASSERT_TRUE(printer.SetPaper(pp::kPaperA4, c.orientation));
        ASSERT_TRUE(printer.SetFont("Courier New", 10));
        // The device measures in twips, 1440 to the inch: A4 is 210 mm wide, and 210 / 25.4 * 1440
        // gives 11905, while the long side of 297 mm gives 16837.
        EXPECT_EQ(device->PageWidth(), c.orientation == pp::kPortrait ? 11905 : 16837);
        printer.CurrentX = 1120;
        printer.CurrentY = 1100;
        // Paper, font and position are set by now, yet none of them starts a job; the first Print
        // does.
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "no job before the first output";
        EXPECT_TRUE(printer.Print("| 03 17 22 41 49: 02 11|"));
        // a printout can take seconds: the wait cursor shows until the job ends
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        EXPECT_TRUE(printer.Print("Ümlaute äöü ß"));
        EXPECT_TRUE(printer.NewPage());
        printer.CurrentX = 1120;
        // A spot near the bottom edge of either page. Landscape is only 11905 high, so the 16000
        // used for portrait would lie off the paper there.
        printer.CurrentY = c.orientation == pp::kPortrait ? 16000 : 11000;
        EXPECT_TRUE(printer.Print("Seite zwei"));
        EXPECT_TRUE(printer.EndDoc());
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        device.reset();
        EXPECT_EQ(testenv::PdfPages(tmp("out.pdf")), 2);
        const std::string text = testenv::PdfText(tmp("out.pdf"));
        EXPECT_NE(text.find("| 03 17 22 41 49: 02 11|"), std::string::npos) << text;
        EXPECT_NE(text.find("Ümlaute äöü ß"), std::string::npos) << text;
        ASSERT_NE(text.find("Seite zwei"), std::string::npos) << text;
        // The form feed marks the page break in the extracted text. Without one, find gives npos,
        // nothing is greater than that, and the check fails as it should.
        EXPECT_GT(text.find("Seite zwei"), text.find('\f')) << "on the second page: " << text;
        EXPECT_NE(testenv::RunOutput("pdfinfo " + tmp("out.pdf")).find(c.pageSize), std::string::npos);
    }
}

TEST_F(QtPrinter, AJobWithoutOutputPrintsNothing)
{
    auto device = pp::Open();
    ASSERT_TRUE(device);
    EXPECT_TRUE(device->EndDoc());
    device.reset();
    EXPECT_EQ(testenv::PdfPages(tmp("out.pdf")), 0);
}

TEST_F(QtPrinter, RichTextIsPagedInsideTheMargins)
{
    QTextEdit box;
    QString html;
    for (int i = 1; i <= 120; ++i)
        html += QString("<p>Absatz <b>%1</b></p>").arg(i);
    box.setHtml(html);
    ASSERT_TRUE(modWYSIWYG_RTF::PrintRichText(&box, 1440, 1440, 1024, 1024));
    const int pages = testenv::PdfPages(tmp("out.pdf"));
    EXPECT_GE(pages, 2);
    const std::string text = testenv::PdfText(tmp("out.pdf"));
    // The line end keeps "Absatz 1" from being found in "Absatz 10" or "Absatz 120".
    for (int i : {1, 60, 120})
        EXPECT_NE(text.find("Absatz " + std::to_string(i) + "\n"), std::string::npos) << i;

    // wider margins give more pages; an empty box one page
    ASSERT_TRUE(modWYSIWYG_RTF::PrintRichText(&box, 1440, 4000, 1024, 4000));
    EXPECT_GT(testenv::PdfPages(tmp("out.pdf")), pages);
    QTextEdit empty;
    ASSERT_TRUE(modWYSIWYG_RTF::PrintRichText(&empty, 1440, 1440, 1024, 1024));
    EXPECT_EQ(testenv::PdfPages(tmp("out.pdf")), 1);
}

TEST_F(QtPrinter, RichTextKeepsItsClosingLineOnTheLastPageOfText)
{
    // Gives text + blank + 1 lines, as the footer ends the text without a line break: lines(2, 3)
    // is two numbered lines, three blank ones and the footer.
    auto lines = [](int text, int blank) {
        QString t;
        for (int i = 1; i <= text; ++i)
            t += QString("Zeile %1\n").arg(i);
        t += QString(blank, '\n');
        return t + "Fusszeile";
    };
    auto pagesOf = [&](const QString& text) {
        QTextEdit box;
        box.setPlainText(text);
        EXPECT_TRUE(modWYSIWYG_RTF::PrintRichText(&box, 1440, 1440, 1024, 1024));
        return testenv::PdfPages(tmp("out.pdf"));
    };
    // the most lines one page holds
    int lo = 1, hi = 200;
    // Binary search in which lo lines fit on one page and more than hi do not. Rounding mid up
    // matters: with lo 40 and hi 41 it tries 41, whereas rounding down would try 40 again and
    // never end. The footer is one of the mid lines, hence mid - 1; the first try, 101, prints 100
    // numbered lines and the footer.
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (pagesOf(lines(mid - 1, 0)) == 1)
            lo = mid;
        else
            hi = mid - 1;
    }
    const int perPage = lo;
    ASSERT_GT(perPage, 20);
    // text, 14 blank lines and a footer: the blank lines give way for the footer
    EXPECT_EQ(pagesOf(lines(perPage - 4, 14)), 1);
    // The file still holds the job of the last pagesOf call. If a page held 50 lines, that was 46
    // + 14 + 1 = 61 lines on one page, so both the last numbered line and the footer are looked up
    // to show that only blank lines went.
    const std::string text = testenv::PdfText(tmp("out.pdf"));
    EXPECT_NE(text.find("Zeile " + std::to_string(perPage - 4)), std::string::npos);
    EXPECT_NE(text.find("Fusszeile"), std::string::npos);
    // text that needs two pages by itself still prints on two
    EXPECT_EQ(pagesOf(lines(perPage + 5, 14)), 2);
}

TEST_F(QtPrinter, PreviewShowsThePagesItWouldPrint)
{
    ui::PrintPreview preview;
    preview.resize(600, 800);
    preview.show();
    // The page count and the printed file both come from this one callback, which draws on
    // whatever device it is handed. NewPage is called only between pages, so three pages do not
    // become four.
    preview.SetRender([](pp::Device& d) {
        pp::Printer p(d);
        for (int page = 1; page <= 3; ++page) {
            if (page > 1)
                p.NewPage();
            p.CurrentX = 1120;
            p.CurrentY = 1100;
            p.Print("Seite " + std::to_string(page));
        }
        return true;
    });
    EXPECT_EQ(preview.PageCount(), 3);
    EXPECT_TRUE(preview.Print());
    EXPECT_EQ(testenv::PdfPages(tmp("out.pdf")), 3);
}

// A cancelled dialog is told in the standard system box, whoever printed:
// scripted runs answer it after their "cancel", the real dialog gets it too.
TEST_F(QtPrinter, ACancelIsToldInTheSystemBox)
{
    namespace pm = platform::modal;
    std::vector<std::string> sounds;
    platform::sound::SetListener([&](const std::string& s) { sounds.push_back(s); });
    pm::TestResponder::Push("cancel");
    pm::TestResponder::Push("msgbox OK");
    EXPECT_EQ(pp::ShowDialog({}).kind, pp::DialogReply::Cancelled);
    EXPECT_EQ(pm::TestResponder::Pending(), 0u) << "the box took its answer";
    EXPECT_EQ(sounds, std::vector<std::string>{"SystemAsterisk"});

    pm::TestResponder::Enable(false);
    std::vector<pm::MessageRequest> boxes;
    pm::Handlers recorder;
    recorder.message = [&](const pm::MessageRequest& r) {
        boxes.push_back(r);
        return pm::MessageReply{};
    };
    pm::SetHandlers(recorder);
    // boxes is not cleared between rounds, so Cancelled has to stay last: a kind after it would
    // still count its box.
    for (auto kind : {pp::DialogReply::Chosen, pp::DialogReply::NoChoice, pp::DialogReply::Failed,
                      pp::DialogReply::Cancelled}) {
        // kind is captured by value because the handler stays installed after the loop variable is
        // gone.
        pp::SetDialogHandler([kind](const pp::DialogRequest&, const pp::Settings&) {
            pp::DialogReply r;
            r.kind = kind;
            return r;
        });
        pp::ShowDialog({});
        EXPECT_EQ(boxes.size(), kind == pp::DialogReply::Cancelled ? 1u : 0u) << kind;
    }
    // The message handler and the sound listener refer to the locals boxes and sounds. Both are
    // replaced before the ASSERT, which may leave the test early.
    ui::InstallModalHandlers();
    platform::sound::SetListener(nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].prompt, "Abbrechen wurde gedrückt");
    EXPECT_EQ(boxes[0].title, "Drucker-Kontext");
    EXPECT_EQ(boxes[0].buttons, 64) << "OK with the information icon";
    EXPECT_FALSE(boxes[0].resetPointer) << "the pointer stays as the run has it";
}

TEST(ProgressBar, ShowsItselfOnlyWhileItsValueIsAboveZero)
{
    QWidget window;
    auto* bar = new ui::ProgressBar(&window);
    // A child counts as visible only when its window is, so the window is shown first. Showing it
    // would bring up a child that was not explicitly hidden, so the bar must have hidden itself at
    // 0.
    window.show();
    EXPECT_FALSE(bar->isVisible()) << "value 0 after creation";
    struct Step { int value; bool visible; };
    // Covers the lowest visible value, 1, and a return from 0 to 100, so hiding is not final.
    const Step steps[] = {{1, true}, {50, true}, {0, false}, {100, true}};
    for (const Step& s : steps) {
        bar->setValue(s.value);
        EXPECT_EQ(bar->isVisible(), s.visible) << s.value;
        // The dump gives the value even while the bar is hidden, "0" in the third step.
        EXPECT_EQ(bar->ScriptDump()->join(""), QString::number(s.value));
    }
}

} // namespace

} // namespace test_Printer_cases
