// A grid's hint of what to do first shows in its empty room while the grid
// is empty (or its own rule says so) and goes with the content.
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Grid.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace test_EmptyHint_cases {
namespace {

// Decoded explicitly as UTF-8 because of the typographic quotes and the umlaut.
const QString kHint = QString::fromUtf8("Eine Datei mit „Öffnen“ wählen.");

TEST(EmptyHint, ShowsWhileTheGridHasNoRows)
{
    ui::Grid grid;
    grid.resize(400, 300);
    grid.AddColumn("a", "A", 1000);
    ui::SetEmptyHint(&grid, kHint);
    grid.show();
    QApplication::processEvents();
    EXPECT_EQ(ui::ShownEmptyHint(&grid), kHint) << "an empty grid";
    // No events are processed between these changes and the checks, so the hint has to follow the
    // row count at once, not at the next repaint.
    grid.SetRows(3);
    EXPECT_EQ(ui::ShownEmptyHint(&grid), "") << "rows came";
    grid.ClearRows();
    EXPECT_EQ(ui::ShownEmptyHint(&grid), kHint) << "the rows went";
    ui::SetEmptyHint(&grid, {});
    EXPECT_EQ(ui::ShownEmptyHint(&grid), "") << "the hint taken away";
}

TEST(EmptyHint, ItsOwnRuleDecidesAndItLiesBelowTheRows)
{
    ui::Grid grid;
    grid.resize(400, 300);
    grid.AddColumn("a", "A", 1000, ui::GridColumnType::Text, true, true);
    grid.AddRow();
    // The rule replaces the test for missing rows: the grid has a row, yet the hint shows while
    // that row's cell is empty. It captures the grid by reference, so the grid must outlive it.
    ui::SetEmptyHint(&grid, kHint, [&grid] { return grid.CellText(1, 1).isEmpty(); });
    grid.show();
    QApplication::processEvents();
    ASSERT_EQ(ui::ShownEmptyHint(&grid), kHint) << "a row with nothing in it";
    const QWidget* label = grid.findChild<QWidget*>("EmptyHint");
    ASSERT_TRUE(label);
    const QWidget* body = label->parentWidget();
    // A child's geometry is in its parent's coordinates, so it is compared with the parent's own
    // rect.
    EXPECT_TRUE(body->rect().contains(label->geometry())) << "inside the grid's body";
    EXPECT_GT(label->y(), 0) << "under the row";
    // Changing a cell must make the rule run again, though the number of rows stays the same.
    grid.SetCellText(1, 1, "1 2 3");
    EXPECT_EQ(ui::ShownEmptyHint(&grid), "") << "the row holds something";
    grid.SetCellText(1, 1, "");
    EXPECT_EQ(ui::ShownEmptyHint(&grid), kHint);
}

} // namespace
} // namespace test_EmptyHint_cases
