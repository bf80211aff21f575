/*
 * Calls the frame helpers directly, without a window, and compares the texts and cell values they
 * return. The draw panels are checked on records built by Draw; the other tests run small tables
 * of input and expected text. The recent-list test alone carries state: each step works on the
 * list the step before it left, so its order matters.
 */
#include "app/FrameTexts.h"

#include <gtest/gtest.h>

namespace test_FrameTexts_cases {
namespace {

ZiehungSatz Draw(const char* date, std::array<uint8_t, 5> z, uint8_t e1, uint8_t e2)
{
    // The numbers go in exactly as given, unsorted and unchecked, so a test can also build a
    // record that is no valid draw.
    ZiehungSatz d;
    d.SetDatum(date);
    std::copy(z.begin(), z.end(), d.Zahlen);
    d.Eurozahlen[0] = e1;
    d.Eurozahlen[1] = e2;
    return d;
}

// The latest draw in panels 1 and 2: numbers in drawing order come out
// ascending, the Euro numbers smaller first, counts and index grouped.
TEST(LastDrawPanels, ShowCountDateNumbersAndIndex)
{
    // The index is the place of the sorted numbers among all ascending picks of 5 from 50, counted
    // from 1. For 3 17 22 38 41, 406456 picks start with 1 or 2, then 131989, 1802, 300 and 2 more
    // come earlier at the later places: 540549 before it, so 540550.
    const auto d = frame::DescribeLastDraw(1234, Draw("04.07.2025", {41, 3, 22, 17, 38}, 9, 2), ".");
    EXPECT_EQ(d.panel1, "1.234 / 04.07.2025");
    EXPECT_EQ(d.panel2, "03 17 22 38 41/ 02 09 (IDNr. 540.550)");
    EXPECT_EQ(d.zahlen, "03 17 22 38 41");
    EXPECT_EQ(d.eurozahlen, "02 09");
    EXPECT_EQ(d.idNr, 540550);
    EXPECT_TRUE(d.numbersValid);

    // The separator is the caller's choice. The lowest pick has index 1, not 0, and an equal Euro
    // pair does not suppress panel 2.
    const auto swiss = frame::DescribeLastDraw(1500, Draw("01.01.2030", {1, 2, 3, 4, 5}, 12, 12), "'");
    EXPECT_EQ(swiss.panel1, "1'500 / 01.01.2030");
    EXPECT_EQ(swiss.panel2, "01 02 03 04 05/ 12 12 (IDNr. 1)");
}

// A record whose numbers are no draw (a 0, a 51, a repeated number) gives no
// index and no panel 2, rather than an index of nonsense.
TEST(LastDrawPanels, InvalidNumbersGiveNoIndex)
{
    // The first entry names its type so that the element type can be deduced; the bare brace lists
    // after it could not supply one.
    for (auto z : {std::array<uint8_t, 5>{0, 2, 3, 4, 5}, {1, 2, 3, 4, 51}, {7, 7, 8, 9, 10}}) {
        const auto d = frame::DescribeLastDraw(3, Draw("01.01.2025", z, 1, 2), ".");
        EXPECT_FALSE(d.numbersValid);
        EXPECT_TRUE(d.panel2.empty());
        EXPECT_EQ(d.panel1, "3 / 01.01.2025");
    }
}

TEST(FrameTexts, ThousandsAndPanelWidths)
{
    const struct { int64_t n; const char* text; } groups[] = {
        {0, "0"}, {999, "999"}, {1000, "1.000"}, {2118760, "2.118.760"}, {-1234, "-1.234"}};
    for (const auto& g : groups)
        EXPECT_EQ(frame::GroupThousands(g.n, "."), g.text);
    // characters, not bytes: an umlaut counts once
    EXPECT_EQ(frame::PanelWidth(""), 200);
    // The width is 200 plus 100 a character: 18 characters give 2000. The next text has 12
    // characters but 13 bytes in UTF-8, so counting bytes would give 1500.
    EXPECT_EQ(frame::PanelWidth("1.234 / 04.07.2025"), 2000);
    EXPECT_EQ(frame::PanelWidth("...\\Müll.mak"), 1400);
    // The folder shrinks to dots and the last separator, of either kind; a bare name gets the dots
    // alone.
    EXPECT_EQ(frame::MacroPanelText("/home/u/TIRVO/Makro/MAIN.mak"), ".../MAIN.mak");
    EXPECT_EQ(frame::MacroPanelText("C:\\TIRVO\\Makro\\MAIN.mak"), "...\\MAIN.mak");
    EXPECT_EQ(frame::MacroPanelText("MAIN.mak"), "...MAIN.mak");
}

TEST(FrameTexts, DateAWeekLater)
{
    // 26.02. plus 7 is day 33: less 29 it is 04.03. in a leap year, less 28 it is 05.03.
    // otherwise. A day that does not exist, or one without two-digit day and month, gives an empty
    // text.
    const struct { const char* from; const char* to; } cases[] = {
        {"27.06.2025", "04.07.2025"}, {"27.12.2025", "03.01.2026"}, {"26.02.2028", "04.03.2028"},
        {"26.02.2027", "05.03.2027"}, {"31.02.2025", ""},           {"1.1.2025", ""},
        {"", ""},                     {"aa.bb.cccc", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(frame::AddDays(c.from, 7), c.to) << c.from;
}

TEST(FrameTexts, NewDrawRowCells)
{
    const auto cells = frame::NewDrawRow(1234, "27.12.2025", ",", lotterie::Lotterie::Eurojackpot);
    // 35 cells: number, date, seven drawn numbers, a count and a quota for each of 12 classes, and
    // two empty ones at the end.
    ASSERT_EQ(cells.size(), 35u);
    EXPECT_EQ(cells[0], "1235");
    EXPECT_EQ(cells[1], "30.12.2025") << "the Tuesday after a Saturday";
    for (int col = 3; col <= 9; ++col)
        EXPECT_EQ(cells[static_cast<size_t>(col - 1)], "") << col;
    for (int cls = 0; cls < 12; ++cls) {
        EXPECT_EQ(cells[static_cast<size_t>(9 + 2 * cls)], "0") << "class " << cls + 1;
        EXPECT_EQ(cells[static_cast<size_t>(10 + 2 * cls)], "0,00") << "class " << cls + 1;
    }
    EXPECT_EQ(cells[33], "");
    EXPECT_EQ(cells[34], "");
}

TEST(RecentList, AddRemoveAndCaptions)
{
    frame::RecentList l;
    for (const char* p : {"/t/a.qxt", "/t/b.qxt", "/t/c.qxt", "/t/d.qxt", "/t/e.qxt"})
        l = frame::RecentAdd(frame::RecentRemove(l, p), p);
    // The list holds four paths, newest first, so the fifth one added pushes out a.qxt.
    EXPECT_EQ(l, (frame::RecentList{"/t/e.qxt", "/t/d.qxt", "/t/c.qxt", "/t/b.qxt"}));

    // reopening slot 3 moves it to the top, slots 1 and 2 move down
    l = frame::RecentAdd(frame::RecentRemove(l, "/t/c.qxt"), "/t/c.qxt");
    EXPECT_EQ(l, (frame::RecentList{"/t/c.qxt", "/t/e.qxt", "/t/d.qxt", "/t/b.qxt"}));

    // removing slot 2 closes the gap
    EXPECT_EQ(frame::RecentRemove(l, "/t/e.qxt"), (frame::RecentList{"/t/c.qxt", "/t/d.qxt", "/t/b.qxt", ""}));
    // paths that differ in case are different lists
    EXPECT_EQ(frame::RecentRemove(l, "/t/C.qxt"), l);
    // Nothing matched the removal, so the list was still full and the add drops its last entry,
    // b.qxt.
    l = frame::RecentAdd(frame::RecentRemove(l, "/t/C.qxt"), "/t/C.qxt");
    EXPECT_EQ(l, (frame::RecentList{"/t/C.qxt", "/t/c.qxt", "/t/e.qxt", "/t/d.qxt"}));

    EXPECT_EQ(frame::RecentCaption(2, "/home/u/Tipps/LISTE.qxt"), "& 2 LISTE.qxt");
    EXPECT_EQ(frame::RecentCaption(4, "C:\\Tipps\\A.qxt"), "& 4 A.qxt");
}

} // namespace

} // namespace test_FrameTexts_cases
