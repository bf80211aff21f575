// The grid's selected rows, top row, keys, cell editor and footer look.
#include "TestEnv.h"

#include "platform/ui/CheckButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridDelete.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/RichTextBox.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QMenu>

namespace test_GridRows_cases {
namespace {

using ui::Grid;

// Each character goes out as a press with key code 0, so a receiver can only go by the event's
// text. No release follows, and sendEvent delivers before it returns, so the result can be checked
// right after the call.
void Keys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
    }
}

// Cell mode: 30 rows "r1".."r30" in an editable column.
struct Rows30 {
    Grid g;
    // The tab splits an item over the columns: row 7 starts as "r7" and "x". The numbered texts in
    // column 1 let a test tell which row moved where after a deletion.
    Rows30()
    {
        g.resize(300, 200);
        g.AddColumn("a", "A", 900, ui::GridColumnType::Text, true, true);
        g.AddColumn("b", "B", 900, ui::GridColumnType::Text, true, true);
        for (int r = 1; r <= 30; ++r)
            g.AddItem("r" + QString::number(r) + "\tx");
        g.SetMultiSelect(true);
        g.show();
    }
};

TEST(GridRows, SelectionKeepsTheOrderOfSelecting)
{
    Rows30 t;
    int changed = 0;
    QObject::connect(&t.g, &Grid::SelectionChanged, [&] { ++changed; });
    t.g.SelectRow(7);
    t.g.SelectRow(2);
    t.g.SelectRow(12);
    EXPECT_EQ(t.g.SelCount(), 3);
    EXPECT_EQ(t.g.SelectedRow(1), 7);
    EXPECT_EQ(t.g.SelectedRow(2), 2);
    EXPECT_EQ(t.g.SelectedRow(3), 12);
    // Rows count from 1, so 0 is free to mean that there is no fourth selected row.
    EXPECT_EQ(t.g.SelectedRow(4), 0);
    // Only a lower bound: a selection may signal more than once, but each of the three must
    // signal.
    EXPECT_GE(changed, 3);
    // Taking out the middle entry must leave the other two in the order they were selected.
    t.g.SelectRow(2, false);
    EXPECT_EQ(t.g.SelectedRows(), (std::vector<int>{7, 12}));

    // deleting shifts the rows selected below a deleted one
    t.g.ClearSelection();
    // Selected from the bottom up, so that the ascending list in the signal can't be mistaken for
    // the order of selecting.
    t.g.SelectRow(20);
    t.g.SelectRow(5);
    std::vector<std::vector<int>> deleting;
    QObject::connect(&t.g, &Grid::RowsDeleting, [&](const std::vector<int>& rows) { deleting.push_back(rows); });
    t.g.DeleteSelectedRows();
    ASSERT_EQ(deleting.size(), 1u);
    EXPECT_EQ(deleting[0], (std::vector<int>{5, 20}));
    EXPECT_EQ(t.g.Rows(), 28);
    // Only row 5 was removed above "r6", so it moves up by one. "r21" lost both 5 and 20 above it
    // and lands on 21 - 2 = 19.
    EXPECT_EQ(t.g.CellText(5, 1), "r6");
    EXPECT_EQ(t.g.CellText(19, 1), "r21");
    EXPECT_EQ(t.g.SelCount(), 0);

    t.g.SelectAllRows();
    EXPECT_EQ(t.g.SelCount(), 28);
}

// The question before a deletion: it names the one selected row (0 for
// several) and a cancel keeps every row.
TEST(GridRows, BeforeDeleteMayCancel)
{
    Rows30 t;
    std::vector<int> asked;
    bool refuse = true;
    int deleting = 0;
    // The hook reads refuse by reference, so one hook serves both the cancelled and the accepted
    // deletions below.
    ui::SetBeforeDeleteRows(t.g, [&](int row, bool& cancel) {
        asked.push_back(row);
        cancel = refuse;
    });
    QObject::connect(&t.g, &Grid::RowsDeleting, [&](const std::vector<int>&) { ++deleting; });
    t.g.SelectRow(7);
    t.g.DeleteSelectedRows();
    // The cancelled deletion left row 7 selected. Rows 3 and 9 join it, which makes three selected
    // rows, and the hook gets 0 instead of a row number.
    t.g.SelectRow(3);
    t.g.SelectRow(9);
    t.g.DeleteSelectedRows();
    EXPECT_EQ(asked, (std::vector<int>{7, 0}));
    // The hook is asked before RowsDeleting goes out, so a program that drops its data on that
    // signal loses nothing on a cancel.
    EXPECT_EQ(deleting, 0);
    EXPECT_EQ(t.g.Rows(), 30);
    EXPECT_EQ(t.g.SelCount(), 3);
    refuse = false;
    t.g.DeleteSelectedRows();
    EXPECT_EQ(deleting, 1);
    EXPECT_EQ(t.g.Rows(), 27);
    // without the hook nothing is asked
    ui::SetBeforeDeleteRows(t.g, {});
    t.g.SelectRow(1);
    t.g.DeleteSelectedRows();
    // The third entry comes from the accepted deletion. The one after the hook was emptied adds
    // none, yet still takes a row: 27 - 1 = 26.
    EXPECT_EQ(asked.size(), 3u);
    EXPECT_EQ(t.g.Rows(), 26);
}

TEST(GridRows, VirtualRowsAreDroppedByTheProgram)
{
    Grid g;
    g.AddColumn("a", "A", 900);
    g.SetVirtualMode(true);
    std::vector<QString> data = {"a", "b", "c", "d"};
    // The grid asks by row number from 1 while the vector counts from 0, hence the - 1 here and in
    // the erase below.
    QObject::connect(&g, &Grid::RowDataRequest,
                     [&](ui::GridRow& row) { row.Cell(1).text = data[static_cast<size_t>(row.row - 1)]; });
    QObject::connect(&g, &Grid::RowsDeleting, [&](const std::vector<int>& rows) {
        // Erased from the back so that the remaining numbers stay right. For {1, 3}, "c" goes
        // first, then "a", leaving "b" and "d"; from the front, "a" would go first and index 2
        // would then be "d". This relies on the signal listing its rows in ascending order.
        for (auto it = rows.rbegin(); it != rows.rend(); ++it)
            data.erase(data.begin() + (*it - 1));
    });
    g.SetRows(4);
    g.SetMultiSelect(true);
    g.SelectRow(3);
    g.SelectRow(1);
    g.DeleteSelectedRows();
    ASSERT_EQ(g.Rows(), 2);
    EXPECT_EQ(g.CellText(1, 1), "b");
    EXPECT_EQ(g.CellText(2, 1), "d");
}

TEST(GridRows, TopRowKeysAndFooterLook)
{
    Rows30 t;
    std::vector<int> top, down, up;
    QObject::connect(&t.g, &Grid::TopRowChanged, [&](int r) { top.push_back(r); });
    t.g.SetTopRow(11);
    EXPECT_EQ(t.g.TopRow(), 11);
    ASSERT_FALSE(top.empty());
    // Scrolling may pass through other rows on the way, so only the last reported one is fixed.
    EXPECT_EQ(top.back(), 11);

    QObject::connect(&t.g, &Grid::KeyDown, [&](int k, Qt::KeyboardModifiers) { down.push_back(k); });
    QObject::connect(&t.g, &Grid::KeyUp, [&](int k, Qt::KeyboardModifiers) { up.push_back(k); });
    // on the body, and sent to the grid itself as test scripts do: once each
    for (QWidget* w : {static_cast<QWidget*>(t.g.View()), static_cast<QWidget*>(&t.g)}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier), release(QEvent::KeyRelease, Qt::Key_End,
                                                                                 Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
        // Runs whatever the keys left queued, so that a late second report would still be counted.
        QApplication::processEvents();
    }
    EXPECT_EQ(down, (std::vector<int>{Qt::Key_End, Qt::Key_End}));
    EXPECT_EQ(up.size(), 2u);

    t.g.SetFooterVisible(true);
    t.g.SetFooterText(2, "7");
    t.g.SetFooterLook(2, QColor(255, 0, 0), true);
    EXPECT_EQ(t.g.Column(2).footerFore, QColor(255, 0, 0));
    EXPECT_TRUE(t.g.Column(2).footerBold);
}

TEST(GridRows, CellEditorReportsTypedTextAndEndsLikeEnter)
{
    Rows30 t;
    std::vector<std::tuple<int, int, QString>> text;
    int after = 0;
    QObject::connect(&t.g, &Grid::EditTextChanged,
                     [&](int r, int c, const QString& s) { text.emplace_back(r, c, s); });
    QObject::connect(&t.g, &Grid::AfterEdit, [&](int, int, const QString&, bool&) { ++after; });
    t.g.EditCell(4, 2);
    ASSERT_TRUE(t.g.Editing());
    // the text the editor opens with is no typing
    EXPECT_TRUE(text.empty());
    // The editor is a child of the viewport, not of the grid's own interface. Hidden line edits
    // are passed over, since only a visible one can be the open editor.
    QLineEdit* ed = nullptr;
    for (QLineEdit* e : t.g.View()->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden())
            ed = e;
    ASSERT_TRUE(ed);
    // With everything selected, the first key replaces the old "x". The reports are then "1" and
    // "12", two in all.
    ed->selectAll();
    Keys(ed, "12");
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text.back(), std::make_tuple(4, 2, QString("12")));
    EXPECT_EQ(t.g.EditText(), "12");
    // Ending from code has to take the typed text into the cell and raise AfterEdit once.
    t.g.EndEdit();
    EXPECT_EQ(after, 1);
    EXPECT_EQ(t.g.CellText(4, 2), "12");
}

TEST(CheckAndSplitButtons, ClickTogglesAndTheSplitButtonKeepsItsClick)
{
    ui::CheckButton c("Info");
    c.click();
    EXPECT_TRUE(c.Checked());
    c.click();
    EXPECT_FALSE(c.Checked());
    EXPECT_TRUE(c.ScriptSet("1"));
    EXPECT_EQ(*c.ScriptDump(), QStringList{"1"});

    ui::MenuButton m;
    m.SetSplit(true);
    m.AddItem("eins");
    int clicked = 0, item = 0;
    QObject::connect(&m, &QPushButton::clicked, [&] { ++clicked; });
    QObject::connect(&m, &ui::MenuButton::MenuClick, [&](int, const QString&) { ++item; });
    // An empty name clicks the button itself and must leave the menu closed, while "1" picks the
    // first item.
    m.ScriptClick("");
    EXPECT_EQ(clicked, 1);
    EXPECT_FALSE(m.Menu()->isVisible());
    m.ScriptClick("1");
    EXPECT_EQ(item, 1);
}

TEST(RichTextBox, ShowsRunsAndParagraphs)
{
    ui::RichTextBox box;
    // The escape \'e4 is the byte for "ä". The tab comes out as four spaces in the plain text, and
    // the closing \par adds no empty line at the end.
    box.SetRtf("{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 {\\b Fett} und {\\i schr\\'e4g}\\par Zweite\\tab Zeile\\par}");
    EXPECT_EQ(box.toPlainText(), QString::fromUtf8("Fett und schräg\nZweite    Zeile"));
    // Plain text can't show the bold run, so the HTML is searched for it.
    EXPECT_NE(box.toHtml().indexOf("font-weight"), -1);
}

} // namespace

} // namespace test_GridRows_cases
