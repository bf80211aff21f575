// The protocol view's lines and the protocol printout.
#include "PrintRecorder.h"
#include "TestEnv.h"
#include "core/VbRuntime.h"
#include "platform/Modal.h"
#include "tiplist/modProtokoll.h"

namespace test_Protokoll_cases {
namespace {

using platform::modal::TestResponder;

TEST(ProtokollView, DisplayLines)
{
    const std::string l120(120, 'a'), l121 = std::string(120, 'b') + "c", l300 = std::string(120, 'd') + std::string(180, 'e');
    struct Case { std::string line; std::string shown; };
    const std::vector<Case> cases = {
        {l120, l120 + "\r\n"},
        {l121, std::string(120, 'b') + "\r\n" + std::string(12, ' ') + "c\r\n"},
        {l300, std::string(120, 'd') + "\r\n" + std::string(12, ' ') + std::string(180, 'e') + "\r\n"},
        {"   Kommentar=   ", "Kommentar\r\n"},
        {"[VERWENDET]", "[VERWENDET]\r\n"},
        {"  ZF01 - FolgeReihe: 12 Reihen gelöscht", "  01 - FolgeReihe: 12 Reihen gelöscht\r\n"},
        {"zf01 klein", "zf01 klein\r\n"},
        {"Schlüssel=Wert", "Schlüssel=Wert\r\n"},
        {"", "\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modProtokoll::ViewText({c.line}), c.shown) << c.line;
    // lengths count characters, not bytes
    std::string u;
    for (int i = 0; i < 120; ++i)
        u += "ä";
    EXPECT_EQ(modProtokoll::ViewText({u}), u + "\r\n");
}

class ProtokollPrint : public testenv::ProgramFolderTest {
protected:
    testenv::PrintRecorder printer;
    // a view text of `elements` elements (the last one the empty text after
    // the last line end), the fourth holding the list's path
    static std::string view(int elements)
    {
        std::vector<std::string> lines = {"[TIPPLISTE]", "Erstellt=01.02.2022", "Kommentar=",
                                          "Datei=C:\\Tipps\\Samstag.qxt"};
        for (int i = 5; i < elements; ++i)
            lines.push_back("Zeile " + std::to_string(i));
        return modProtokoll::ViewText(lines);
    }
    const testenv::PrintJob* print(const std::string& text, platform::StatusPanels* panels = nullptr)
    {
        TestResponder::Push("printer " + tmp("out.pdf"));
        const bool ok = modProtokoll::PrintProtokoll(panels, text);
        if (!ok || printer.jobs.empty())
            return nullptr;
        return printer.jobs.back().get();
    }
};

// 39 elements on the first page, 40 on every later one; the total is
// counted by that rule (C / 40 rounded up fell one short for 79 and 80
// elements).
TEST_F(ProtokollPrint, PagesAndTheirTotal)
{
    struct Case { int elements, pages; };
    const Case cases[] = {{39, 1}, {40, 2}, {79, 2}, {80, 3}, {119, 3}};
    for (const Case& c : cases) {
        const testenv::PrintJob* job = print(view(c.elements));
        ASSERT_TRUE(job) << c.elements;
        EXPECT_EQ(job->pages, c.pages) << c.elements;
        EXPECT_EQ(job->orientation, platform::printer::kLandscape);
        EXPECT_EQ(job->font, "Courier New");
        int body = 0;
        for (int p = 1; p <= job->pages; ++p) {
            const auto page = job->Page(p);
            const std::string total = " S. " + std::to_string(p) + "/" + std::to_string(c.pages);
            ASSERT_GE(page.size(), 4u);
            EXPECT_EQ(page[0].y, 1000);
            EXPECT_EQ(page[0].text.rfind("Protokoll von: Samstag.qxt___", 0), 0u) << page[0].text;
            EXPECT_EQ(page[0].text.size(), 120u);
            EXPECT_EQ(page[0].text.substr(120 - total.size()), total);
            EXPECT_EQ(page[2].y, 1440);
            EXPECT_EQ(page.back().y, 11000);
            EXPECT_EQ(vb::CharCount(page.back().text), 121u);
            const int lines = static_cast<int>(page.size()) - 3;
            EXPECT_EQ(lines, p == 1 ? std::min(39, c.elements) : std::min(40, c.elements - body)) << p;
            body += lines;
        }
        EXPECT_EQ(body, c.elements);
    }
    // the 40th element opens page 2
    const testenv::PrintJob* job = print(view(40));
    ASSERT_TRUE(job);
    EXPECT_EQ(job->Page(2)[2].text, "");
    EXPECT_EQ(job->Page(1)[40].text, "Zeile 39");
}

TEST_F(ProtokollPrint, TooFewElementsAndCancelEndWithTheNotice)
{
    testenv::PanelRecorder panels;
    EXPECT_FALSE(print("[TIPPLISTE]\r\nKommentar\r\n", &panels));
    EXPECT_EQ(panels.text[1], "Ausdruck abgebrochen!");
    for (const auto& job : printer.jobs)
        EXPECT_TRUE(job->texts.empty()) << "nothing printed";

    panels.text.clear();
    const size_t jobs = printer.jobs.size();
    TestResponder::Push("cancel");   // told by the dialog's window side, not here
    EXPECT_FALSE(modProtokoll::PrintProtokoll(&panels, view(10)));
    EXPECT_EQ(panels.text[1], "Ausdruck abgebrochen!");
    EXPECT_EQ(printer.jobs.size(), jobs);

    // a view of blanks only prints nothing and says nothing
    panels.text.clear();
    EXPECT_FALSE(print("   ", &panels));
    EXPECT_TRUE(panels.text.empty());
}

} // namespace

} // namespace test_Protokoll_cases
