// The protocol printout: a five-line head on every page, 40 body lines a
// page, the page text at the end of the head's second line.
#include "ListRows.h"
#include "PrintRecorder.h"
#include "TestEnv.h"
#include "core/modPrintTextFile.h"
#include "platform/Modal.h"

#include <fstream>

namespace test_modPrintTextFile_cases {
namespace {
using modPrintTextFile::Ausdruck;

using platform::modal::TestResponder;
namespace pp = platform::printer;

// head lines of a protocol: the rule (line 5) sets the width
const char* const kHead[5] = {"Tippreihenvergleich Summen-Protokoll: /x/a.TRV", "erstellt am: 01.02.2025  14:05:09",
                              " ", "AUSWAHL-BEZEICHNER         Tippanzahl  5+0",
                              "-------------------------------------------------------"};

// The last body line gets no line break, because a closing break counts as one more, empty body
// line and would spoil the page counts.
std::string protocol(int bodyLines)
{
    std::string s;
    for (const char* h : kHead)
        s += std::string(h) + "\r\n";
    for (int i = 1; i <= bodyLines; ++i)
        s += "Zeile " + std::to_string(i) + (i < bodyLines ? "\r\n" : "");
    return s;
}

class PrintTextFileTest : public testenv::ProgramFolderTest {
protected:
    // Binary mode keeps the line breaks exactly as given. The stream is a temporary, so the file
    // is closed and complete before its path is returned.
    std::string write(const std::string& text)
    {
        const std::string path = tmp("p.TRV");
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    testenv::PrintRecorder printer;
};

TEST_F(PrintTextFileTest, EveryPageRepeatsTheHeadAndEveryBodyLineIsPrintedOnce)
{
    struct Case {
        int body;
        std::vector<int> perPage;
    };
    const Case cases[] = {{40, {40}}, {41, {40, 1}}, {125, {40, 40, 40, 5}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        printer.jobs.clear();
        // The answer to the printer dialog has to be queued before the call that asks for it.
        TestResponder::Push("printer " + tmp("out.pdf"));
        ASSERT_EQ(modPrintTextFile::PrintTextFile(write(protocol(c.body)), 6, 20), Ausdruck::Gedruckt);
        ASSERT_EQ(printer.jobs.size(), 1u);
        const testenv::PrintJob& job = *printer.jobs[0];
        EXPECT_EQ(job.orientation, pp::kLandscape);
        EXPECT_EQ(job.font, "Courier New");
        EXPECT_EQ(job.points, 10);
        EXPECT_TRUE(job.ended);
        const int pages = std::max<int>(1, static_cast<int>(c.perPage.size()));
        ASSERT_EQ(job.pages, pages);
        // Runs on across the pages, so a line lost or repeated at a page break shows up as a wrong
        // number.
        int next = 1;
        for (int p = 1; p <= pages; ++p) {
            const auto texts = job.Page(p);
            const size_t body = c.perPage.empty() ? 0 : static_cast<size_t>(c.perPage[static_cast<size_t>(p - 1)]);
            ASSERT_EQ(texts.size(), 5 + body);
            const std::string pageText = "Seite " + std::to_string(p) + "/" + std::to_string(pages);
            // Blanks fill the gap between the date and the page text, so that the line ends
            // exactly where the rule ends.
            EXPECT_EQ(texts[1].text, std::string(kHead[1]) + std::string(std::string(kHead[4]).size() - std::string(kHead[1]).size() - pageText.size(), ' ') + pageText);
            EXPECT_EQ(texts[1].text.size(), std::string(kHead[4]).size());
            for (int k = 0; k < 5; ++k) {
                if (k != 1) {
                    EXPECT_EQ(texts[static_cast<size_t>(k)].text, kHead[k]);
                }
                EXPECT_EQ(texts[static_cast<size_t>(k)].bold, k == 4) << "only the rule is bold";
            }
            // 6 mm and 20 mm from the edges, 10 pt lines
            EXPECT_EQ(texts[0].x, 340);
            // Positions are in twentieths of a point, 1440 to the inch: 6 mm is 340.2 and 20 mm is
            // 1133.9, both rounded. A 10 pt line is 200 high, so the first body line, k = 5,
            // stands at 1134 + 1000 = 2134.
            EXPECT_EQ(texts[0].y, 1134);
            for (size_t k = 5; k < texts.size(); ++k) {
                EXPECT_EQ(texts[k].text, "Zeile " + std::to_string(next++));
                EXPECT_EQ(texts[k].y, 1134 + static_cast<int>(k) * 200);
                EXPECT_FALSE(texts[k].bold);
            }
        }
        EXPECT_EQ(next, c.body + 1) << "every body line once";
    }
}

TEST_F(PrintTextFileTest, UnprintableTextsFailAndPrintNothing)
{
    std::string tooShortRule = protocol(3);
    // The date line has 33 characters and "Seite 1/1" has 9, so the rule needs at least 42. With
    // 30 dashes taken out it is shorter than that.
    tooShortRule.replace(tooShortRule.find("-------"), 30, "");
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"blanks", "   \r\n  "},
        {"four lines", "a\r\nb\r\nc\r\nd"},
        {"page text longer than the rule", tooShortRule},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TestResponder::Push("printer " + tmp("out.pdf"));
        EXPECT_EQ(modPrintTextFile::PrintTextFile(write(text), 6, 20), Ausdruck::Fehler);
    }
    TestResponder::Push("printer " + tmp("out.pdf"));
    EXPECT_EQ(modPrintTextFile::PrintTextFile(tmp("missing.TRV"), 6, 20), Ausdruck::Fehler);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(TestResponder::Pending(), 0u) << "the window shows the failure";
}

// A cancelled dialog has its own result, apart from Fehler, so that the caller can tell a user's
// choice from a failure.
TEST_F(PrintTextFileTest, CancelledPrinterDialogPrintsNothing)
{
    TestResponder::Push("cancel");   // told by the dialog's window side, not here
    EXPECT_EQ(modPrintTextFile::PrintTextFile(write(protocol(3)), 6, 20), Ausdruck::Abgebrochen);
    EXPECT_TRUE(printer.jobs.empty());
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST(PrintTextFilePages, TheWidestPageTextMustFitOnEveryPage)
{
    // "Seite 9/10" fits but "Seite 10/10" does not: nothing may be printed
    modPrintTextFile::HeadedText t;
    // The rule is 15 wide: "12345" and "Seite 9/10" fill it with no blank between them, and "Seite
    // 10/10" needs 16. The 400 body lines make ten pages, so the page texts have to be checked
    // before a job starts, or nine pages would come out first.
    t.head = {"a", "12345", "c", "d", std::string(15, '-')};
    t.body.assign(400, "x");
    std::string line;
    EXPECT_TRUE(modPrintTextFile::PageLine(t, 9, 10, line));
    EXPECT_EQ(line, "12345Seite 9/10");
    EXPECT_FALSE(modPrintTextFile::PageLine(t, 10, 10, line));
    testenv::PrintRecorder printer;
    EXPECT_FALSE(modPrintTextFile::PrintHeadedText(t, 6, 20));
    EXPECT_TRUE(printer.jobs.empty());

    // a closing line break leaves an empty last line, printed like any other
    ASSERT_TRUE(modPrintTextFile::SplitHeadedText("a\r\nb\r\nc\r\nd\r\ne\r\n", t));
    EXPECT_EQ(t.body, std::vector<std::string>{""});
    // A bare line feed separates lines as well, and a text of just the five head lines is valid.
    // Its body is empty, also after the earlier split left a line in the same object.
    ASSERT_TRUE(modPrintTextFile::SplitHeadedText("a\nb\nc\nd\ne", t));
    EXPECT_EQ(t.head[4], "e");
    EXPECT_TRUE(t.body.empty());
    // An empty body still takes one page, for the head.
    EXPECT_EQ(modPrintTextFile::PageCount(0), 1);
}

} // namespace

} // namespace test_modPrintTextFile_cases
