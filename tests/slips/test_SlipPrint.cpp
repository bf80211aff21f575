// Where the marks of a slip go: the layout of tip fields, numbers, Euro
// numbers, participation and slip info, the grouping of a list into slips,
// and the painted page itself.
#include "TestEnv.h"
#include "TipRows.h"
#include "core/Globals.h"
#include "slips/SlipPainter.h"
#include "slips/modSpielschein.h"

#include <QImage>
#include <QPainter>
#include <set>
#include <gtest/gtest.h>

namespace test_SlipPrint_cases {
namespace ms = modSpielschein;

namespace {

// a slip of two fields side by side and two rows: number n sits 100 × n
// down and 200 right of the field's corner, Euro number e 3000 + 100 × e
// down and 1000 right
ms::Fields smallSlip()
{
    ms::Fields f;
    for (int n = 0; n < 50; ++n) {
        f[ms::Element("txtZahlTop", n)] = std::to_string(100 * (n + 1));
        f[ms::Element("txtZahlLeft", n)] = "200";
    }
    for (int e = 0; e < 12; ++e) {
        f[ms::Element("txtSternTop", e)] = std::to_string(3000 + 100 * (e + 1));
        f[ms::Element("txtSternLeft", e)] = "1000";
    }
    for (int i = 0; i < 10; ++i) {
        f[ms::Element("txtZiehungenTop", i)] = "9000";
        f[ms::Element("txtZiehungenLeft", i)] = std::to_string(500 * (i + 1));
    }
    f["txtRandTop"] = "400";
    f["txtRandLeft"] = "300";
    f["txtTippDistanz(0)"] = "4000";
    f["txtTippDistanz(1)"] = "5000";
    f["txtTippsProSchein(0)"] = "2";
    f["txtTippsProSchein(1)"] = "2";
    f["txtScheinHeight"] = "10000";
    f["txtScheinWidth"] = "8000";
    f["txtOffsetTop(7)"] = "9500";
    f["txtOffsetLeft(7)"] = "5000";
    return f;
}

TEST(SlipLayout, MarksFollowTheFieldsAcrossThenDown)
{
    const ms::Fields f = smallSlip();
    const std::vector<TippSatz> rows = {testenv::Row({1, 2, 3, 4, 50}, 1, 12), testenv::Row({5, 6, 7, 8, 9}, 2, 3),
                                        testenv::Row({10, 11, 12, 13, 14}, 4, 5)};
    const ms::SlipPage page = ms::LayoutSlip(f, rows, 2, 1, 3);
    EXPECT_EQ(page.width, 8000);
    EXPECT_EQ(page.height, 10000);
    ASSERT_EQ(page.marks.size(), 3u * 7 + 1);
    struct Case {
        size_t mark;
        ms::Mark at;
    } cases[] = {
        {0, {400 + 100, 300 + 200}},                   // field 1, number 1
        {4, {400 + 5000, 300 + 200}},                  // number 50
        {5, {400 + 3100, 300 + 1000}},                 // Euro 1
        {6, {400 + 4200, 300 + 1000}},                 // Euro 12
        {7, {400 + 500, 300 + 200 + 4000}},            // field 2 sits to the right
        {14, {400 + 1000 + 5000, 300 + 200}},          // field 3 is below field 1
        {19, {400 + 3400 + 5000, 300 + 1000}},         // its Euro 4
        {21, {9000, 1500}},                            // participation entry 2
    };
    for (const auto& c : cases)
        EXPECT_EQ(page.marks[c.mark], c.at) << "mark " << c.mark;
    ASSERT_EQ(page.texts.size(), 1u);
    EXPECT_EQ(page.texts[0].top, 9500);
    EXPECT_EQ(page.texts[0].left, 5000);
    EXPECT_EQ(page.texts[0].text, "1/3");
}

TEST(SlipLayout, NumbersOutsideTheirRangeGetNoMarkAndTheSlipNumberIsShown)
{
    const ms::Fields f = smallSlip();
    TippSatz t = testenv::Row({0, 51, 7, 200, 50}, 0, 13, "1234567", 1);
    const ms::SlipPage page = ms::LayoutSlip(f, {t}, -1, 2, 2);
    ASSERT_EQ(page.marks.size(), 2u) << "only 7 and 50; no Euro number, no participation";
    EXPECT_EQ(page.marks[0], (ms::Mark{400 + 700, 500}));
    EXPECT_EQ(page.texts[0].text, "1234567  2/2");
    // a slip without a size of its own takes the printer's paper
    ms::Fields noSize = f;
    noSize["txtScheinWidth"] = "";
    EXPECT_EQ(ms::LayoutSlip(noSize, {t}, -1, 1, 1).width, 0);
}

using SlipFiles = testenv::ProgramFolderTest;

TEST_F(SlipFiles, TenRowsAtFourTipsMakeThreeSlipsTheLastOfTwo)
{
    const std::string list = home() + "/zehn.qxt";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 10; ++i)
        rows.push_back(testenv::Row({i + 1, 20, 30, 40, 45}));
    testenv::WriteRows(list, rows);
    EXPECT_EQ(ms::SlipCount(10, 4), 3);
    EXPECT_EQ(ms::SlipCount(0, 4), 0);
    EXPECT_EQ(ms::SlipCount(3, 0), 3) << "no tips per slip stored: one a slip";
    const auto last = ms::SlipRows(list, 3, 4);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].Zahlen[0], 9);
    EXPECT_EQ(last[1].Zahlen[0], 10);
    EXPECT_EQ(ms::SlipRows(list, 4, 4).size(), 0u);
    EXPECT_EQ(ms::SlipRows(home() + "/fehlt.qxt", 1, 4).size(), 0u);
}

TEST(SlipPainting, APaintedSlipHasItsCrossesWhereThePositionsSayAndNowhereElse)
{
    // 254 dots an inch: one dot is 0.1 mm, ten units
    const double dots = 254.0 / 2540.0;
    ms::SlipPage page;
    page.width = 8000;
    page.height = 6000;
    page.marks = {{1000, 1500}, {3000, 6000}, {5000, 400}};
    QImage img(800, 600, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        slips::PaintSlip(p, page, dots);
    }
    const int half = ms::kCrossSize / 2 / 10;   // 15 dots
    for (const auto& m : page.marks) {
        const int x = m.left / 10, y = m.top / 10;
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        for (int d : {-half + 2, -5, 0, 5, half - 2}) {
            EXPECT_NE(img.pixel(x + d, y + d), qRgb(255, 255, 255));
            EXPECT_NE(img.pixel(x + d, y - d), qRgb(255, 255, 255));
        }
        EXPECT_EQ(img.pixel(x + 8, y), qRgb(255, 255, 255)) << "a cross, not a box";
    }
    // every dark dot belongs to one of the crosses
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) == qRgb(255, 255, 255))
                continue;
            ++dark;
            bool near = false;
            for (const auto& m : page.marks)
                near |= std::abs(x - m.left / 10) <= half + 2 && std::abs(y - m.top / 10) <= half + 2;
            ASSERT_TRUE(near) << "stray dot at " << x << "," << y;
        }
    EXPECT_GT(dark, 3 * 2 * 2 * half);
}

TEST(SlipPreview, WithoutDisplayIdsThePictureComesFromThePrintPositions)
{
    const ms::Fields f = smallSlip();
    const ms::PreviewLayout fallback = ms::LayoutSlipPreview(f, nullptr, 3, 12);
    EXPECT_FALSE(fallback.fromLibrary);
    ASSERT_EQ(fallback.fields.size(), 3u);
    EXPECT_EQ(fallback.fields[1].left, ms::HundredthMmToTwips(300 + 4000));
    EXPECT_EQ(fallback.fields[2].top, ms::HundredthMmToTwips(400 + 5000));
    EXPECT_EQ(fallback.numbers[0].top, ms::HundredthMmToTwips(100));
    EXPECT_EQ(ms::HundredthMmToTwips(2540), 1440);
    ASSERT_EQ(fallback.euros.size(), 12u);

    // a library that answers every display id places by them
    const ms::LoadText full = [](int id) -> std::optional<std::string> {
        if (id == 1201)
            return "2000;3000";
        return std::to_string(id % 100 * 10) + ";" + std::to_string(id);
    };
    const ms::PreviewLayout lib = ms::LayoutSlipPreview(f, &full, 2, 12);
    EXPECT_TRUE(lib.fromLibrary);
    EXPECT_EQ(lib.fieldHeight, 2000);
    EXPECT_EQ(lib.fieldWidth, 3000);
    EXPECT_EQ(lib.fields[1].left, 30);
    EXPECT_EQ(lib.numbers[49].top, 1150);
    EXPECT_EQ(lib.euros[11].top, 1312);
}

// A library that lacks some ids keeps the picture it can give: only a part it
// lacks as a whole comes from the print positions.
TEST(SlipPreview, AMissingIdCostsOnlyItsOwnPart)
{
    const ms::Fields f = smallSlip();
    // seven tip fields, "0;0" after them, like a seven-field slip's library
    auto library = [](std::set<int> missing, int fields) {
        return ms::LoadText([=](int id) -> std::optional<std::string> {
            if (missing.count(id))
                return std::nullopt;
            if (id == 1201)
                return "4480;1455";
            if (id >= 1202 && id < 1214)
                return id - 1202 < fields ? std::to_string(120 + 1575 * (id - 1202)) + ";120" : "0;0";
            return std::to_string(id % 100 * 10) + ";" + std::to_string(id);
        });
    };
    struct Case {
        const char* what;
        ms::LoadText lib;
        int tipFields;
        bool fromLibrary;
        size_t fields, euros;
        int field1Left;   // twips
    } cases[] = {
        {"more tips than fields", library({}, 7), 8, true, 7, 12, 1695},
        {"fewer tips than fields", library({}, 7), 4, true, 4, 12, 1695},
        {"an Euro cell missing", library({1307}, 7), 7, true, 7, 6, 1695},
        {"the size missing", library({1201}, 7), 7, true, 7, 12, 1695},
        {"no field", library({1202}, 7), 2, false, 2, 12, ms::HundredthMmToTwips(300 + 4000)},
        {"a number cell missing", library({1120}, 7), 2, false, 2, 12, 1695},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ms::PreviewLayout l = ms::LayoutSlipPreview(f, &c.lib, c.tipFields, 12);
        EXPECT_EQ(l.fromLibrary, c.fromLibrary);
        ASSERT_EQ(l.fields.size(), c.fields);
        EXPECT_EQ(l.euros.size(), c.euros);
        EXPECT_EQ(l.fields[1].left, c.field1Left);
    }
}

TEST(SlipCount, TipsPerSlipFitTheSlipsTipFields)
{
    struct Case {
        int asked, boxes, tipFields, want;
    } cases[] = {
        {8, 0, 7, 7},     // Schweiz with a stored 8
        {12, 0, 8, 8},    // Österreich with a stored 12
        {7, 0, 7, 7},     {4, 8, 12, 4},
        {0, 8, 12, 8},    // a stored 0: the boxes where they fit
        {0, 0, 12, 12},   // else the slip's fields
        {0, 20, 12, 12},  {-3, 0, 9, 9},
        {8, 0, 0, 8},     // no library: nothing to hold it to
        {0, 6, 0, 6},     {0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ms::PassendeTippanzahl(c.asked, c.boxes, c.tipFields), c.want)
            << c.asked << " asked, boxes " << c.boxes << ", " << c.tipFields << " fields";
}

// The preview leaves out the marks that have no position; the printout keeps
// them (it has asked about them).
TEST(SlipLayout, ThePreviewDrawsNoMarkWithoutAPosition)
{
    ms::Fields f;
    f["txtZahlTop(0)"] = "500";
    f["txtZahlLeft(0)"] = "700";
    f["txtZiehungenTop(1)"] = "900";
    f["txtTippsProSchein(0)"] = "2";
    f["txtTippDistanz(0)"] = "4000";
    const std::vector<TippSatz> rows = {testenv::Row({1, 2, 3, 4, 5}, 1, 2), testenv::Row({1, 7, 8, 9, 10}, 3, 4)};
    const ms::SlipPage print = ms::LayoutSlip(f, rows, 1, 1, 1);
    EXPECT_EQ(print.marks.size(), 2u * 7 + 1);
    const ms::SlipPage preview = ms::LayoutSlip(f, rows, 1, 1, 1, true);
    EXPECT_EQ(preview.marks, (std::vector<ms::Mark>{{500, 700}, {500, 4700}, {900, 0}}));
    EXPECT_TRUE(ms::LayoutSlip(ms::Fields{}, rows, 0, 1, 1, true).marks.empty());
}

} // namespace

} // namespace test_SlipPrint_cases
