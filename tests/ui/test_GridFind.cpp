// The grid's find: the next row whose cell in a column matches a text, a
// trailing "*" matching any rest.
#include "platform/ui/Grid.h"
#include "platform/ui/GridFind.h"

#include <gtest/gtest.h>

namespace test_GridFind_cases {
namespace {

using ui::Grid;

TEST(GridFind, NextMatchingRowAfterTheGivenOne)
{
    Grid g;
    g.AddColumn("nr", "Nr", 600);
    g.AddColumn("mod", "Modulation", 1400);
    for (const char* p : {"+ - 0 + -", "+ - 0 0 0", "0 0 0 0 0", "+ - 0 + -", "+ -"})
        g.AddItem(QString("x\t") + p);
    struct Case {
        const char* text;
        int after, col, found;
    };
    const Case cases[] = {
        {"+ - 0*", 0, 2, 1},
        {"+ - 0*", 1, 2, 2},
        {"+ - 0*", 2, 2, 4},
        {"+ - 0*", 4, 2, 0},        // no wrap to the top
        {"+ - 0 + -", 1, 2, 4},     // without "*" the whole cell
        {"+ -", 0, 2, 5},
        {"*", 2, 2, 3},
        {"0 0*", -3, 2, 3},
        {"+ - 0*", 9, 2, 0},
        {"+ - 0*", 0, 1, 0},        // another column
        {"x", 0, 1, 1},
        {"x", 0, 3, 0},
        {"x", 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::FindRow(g, c.text, c.after, c.col), c.found) << c.text << " after " << c.after << " in " << c.col;
}

TEST(GridFind, AVirtualGridIsAskedForItsRows)
{
    Grid g;
    g.AddColumn("n", "N", 600);
    g.SetVirtualMode(true);
    g.SetRows(1000);
    QObject::connect(&g, &Grid::RowDataRequest, [](ui::GridRow& r) { r.Cell(1).text = QString::number(r.row); });
    EXPECT_EQ(ui::FindRow(g, "99*", 100, 1), 990);
    EXPECT_EQ(ui::FindRow(g, "99*", 999, 1), 0);
    EXPECT_EQ(ui::FindRow(g, "7", 0, 1), 7);
}

} // namespace

} // namespace test_GridFind_cases
