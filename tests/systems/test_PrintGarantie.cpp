// The guarantee printout: pages laid out before printing (so the page label
// is true), 40 body lines a page with the last line repeated after a break,
// blocks moved whole to the next page, the label check, and what reaches the
// printer.
#include "SystemsFixture.h"

#include "PrintRecorder.h"
#include "core/modSevMsgbox.h"
#include "platform/TextFile.h"
#include "systems/ModPrintGarantieliste.h"

namespace test_PrintGarantie_cases {
namespace pg = ModPrintGarantieliste;

namespace {

// head lines 1..6, body lines given, footer, the empty last line
std::string text(const std::vector<std::string>& body, const std::string& line1 = "Berechnung des Systemes: X")
{
    std::vector<std::string> lines{line1, "----", " ", "", "Garantie", std::string(111, 'T')};
    lines.insert(lines.end(), body.begin(), body.end());
    lines.push_back(" ");
    lines.push_back("******* Fuss *******");
    return platform::JoinCrLf(lines);   // ends with CR LF: the last line is empty
}

std::vector<std::string> numbered(int n, int from = 1)
{
    std::vector<std::string> out;
    for (int i = from; i < from + n; ++i)
        out.push_back("x" + std::to_string(i));
    return out;
}

class PrintGarantieTest : public testenv::SystemsTest {};

TEST_F(PrintGarantieTest, PagesAndLabels)
{
    // 35 body lines: one page without label
    auto one = pg::Layout(text(numbered(35)));
    ASSERT_TRUE(one);
    ASSERT_EQ(one->size(), 1u);
    EXPECT_EQ((*one)[0].head[0], "Berechnung des Systemes: X");
    EXPECT_EQ((*one)[0].footer, (std::vector<std::string>{" ", "******* Fuss *******"}));

    // 41 body lines: the 40th again on top of page 2; labels on both pages
    auto two = pg::Layout(text(numbered(41)));
    ASSERT_TRUE(two);
    ASSERT_EQ(two->size(), 2u);
    EXPECT_EQ((*two)[0].body, numbered(40));
    EXPECT_EQ((*two)[1].body, (std::vector<std::string>{"x40", "x41"}));
    const std::string& first = (*two)[0].head[0];
    EXPECT_EQ(first.size(), 111u);   // ends where line 6 ends
    EXPECT_EQ(first.substr(first.size() - 9), "Seite 1/2");
    const std::string& second = (*two)[1].head[0];
    EXPECT_EQ(second.size(), 100u);   // later pages end at column 100
    EXPECT_EQ(second.substr(second.size() - 9), "Seite 2/2");
}

TEST_F(PrintGarantieTest, BlocksMoveWholeToTheNextPage)
{
    const struct {
        int at;        // body position of the block's first line
        int dashAt;    // body position of its closing dash line
        int page1;     // body lines on page 1
    } cases[] = {
        {30, 42, 29},   // does not fit: moves, line 29 repeated
        {30, 41, 40},   // ends at 41: stays, its dash line opens page 2
        {2, 60, 40},    // a block at position 1 or 2 never moves
    };
    for (const auto& c : cases) {
        auto body = numbered(c.at - 1);
        body.push_back("4+2  block");
        for (int i = c.at + 1; i < c.dashAt; ++i)
            body.push_back("     more " + std::to_string(i));
        body.push_back("-----------");
        const auto pages = pg::Layout(text(body));
        ASSERT_TRUE(pages) << c.at;
        EXPECT_EQ((*pages)[0].body.size(), static_cast<size_t>(c.page1)) << c.at << "/" << c.dashAt;
        ASSERT_GE(pages->size(), 2u);
        // the new page starts with the last line of the page before
        EXPECT_EQ((*pages)[1].body[0], (*pages)[0].body.back()) << c.at;
    }
}

TEST_F(PrintGarantieTest, FailuresBeforeAnythingIsPrinted)
{
    EXPECT_FALSE(pg::Layout("a\r\nb\r\nc"));
    const std::string longFirst(105, 'P');
    EXPECT_FALSE(pg::Layout(text(numbered(50), longFirst)));   // "Seite 1/2" does not fit beside it
    EXPECT_TRUE(pg::Layout(text(numbered(10), longFirst)));    // one page: no label

    testenv::PrintRecorder rec;
    platform::modal::TestResponder::Enable();
    platform::modal::TestResponder::Push("printer " + tmp("x.pdf"));
    platform::modal::TestResponder::Push("msgbox OK");
    if (!pg::PrintGarantieliste(text(numbered(50), longFirst)))   // the window's box
        modSevMsgbox::ShowMsgBox(pg::kDruckfehlerText, modSevMsgbox::vbCritical, pg::kDruckfehlerTitel);
    platform::modal::TestResponder::Enable(false);
    EXPECT_TRUE(rec.jobs.empty());
    const auto l = log();
    ASSERT_FALSE(l.empty());
    EXPECT_NE(l.back().find("Fehler in der Druckprozedur"), std::string::npos);
}

TEST_F(PrintGarantieTest, WhatReachesThePrinter)
{
    testenv::PrintRecorder rec;
    platform::modal::TestResponder::Enable();
    platform::modal::TestResponder::Push("printer " + tmp("x.pdf"));
    EXPECT_TRUE(pg::PrintGarantieliste(text(numbered(41))));
    platform::modal::TestResponder::Push("cancel");
    platform::modal::TestResponder::Push("msgbox OK");   // "Abbrechen wurde gedrückt"
    EXPECT_TRUE(pg::PrintGarantieliste(text(numbered(41))));
    platform::modal::TestResponder::Enable(false);
    ASSERT_EQ(rec.jobs.size(), 1u);
    const auto& job = *rec.jobs[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.pages, 2);
    EXPECT_EQ(job.orientation, platform::printer::kLandscape);
    const auto p1 = job.Page(1);
    ASSERT_EQ(p1.size(), 6u + 40u + 2u);
    EXPECT_EQ(p1[0].y, 1440);
    EXPECT_EQ(p1[1].y, 1640);
    EXPECT_EQ(p1[6].text, "x1");
    EXPECT_EQ(p1[46].y, 11500);
    EXPECT_EQ(p1[47].text, "******* Fuss *******");
    for (const auto& t : p1)
        EXPECT_EQ(t.x, 1440);
    EXPECT_EQ(job.Page(2)[6].text, "x40");
}

} // namespace

} // namespace test_PrintGarantie_cases
