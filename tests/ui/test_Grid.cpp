#include "GridDrive.h"
#include "KeyDrive.h"
#include "TestEnv.h"

#include "platform/profile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridColors.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QTableView>

#include <set>
#include <vector>

namespace test_Grid_cases {
namespace {

using ui::Grid;
using ui::GridColumnType;

// A grid of three columns: a text column, an editable number column and a
// check-box column.
struct SmallGrid {
    Grid g;
    SmallGrid()
    {
        g.resize(400, 300);
        g.AddColumn("name", "Name", 1500);
        g.AddColumn("z1", "z1", 600, GridColumnType::Text, true, true);
        g.AddColumn("f01", "F01", 540, GridColumnType::CheckBox);
    }
};

void SendMouse(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton b)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), b,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : b, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

void Click(QWidget* w, QPoint pos, Qt::MouseButton b)
{
    SendMouse(w, QEvent::MouseButtonPress, pos, b);
    SendMouse(w, QEvent::MouseButtonRelease, pos, b);
}

void SendKey(QWidget* w, int key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

// Virtual mode asks only for the rows it shows: a list of 2,118,760 rows is
// shown and scrolled to its end without requesting the rows in between.
TEST(GridVirtual, RequestsOnlyShownRows)
{
    SmallGrid s;
    std::set<int> requested;
    QObject::connect(&s.g, &Grid::RowDataRequest, [&](ui::GridRow& row) {
        requested.insert(row.row);
        row.Cell(1).text = QString::number(row.row);
        row.Cell(3).checked = row.row % 2 == 0;
    });
    s.g.SetVirtualMode(true);
    s.g.SetRows(2118760);
    s.g.show();
    QApplication::processEvents();
    s.g.SetCurrentCell(2118760, 1);
    QApplication::processEvents();

    EXPECT_EQ(s.g.Rows(), 2118760);
    EXPECT_EQ(s.g.View()->model()->rowCount(), 2118760);
    EXPECT_LT(requested.size(), 200u);
    EXPECT_TRUE(requested.count(2118760));
    EXPECT_EQ(s.g.CellText(1000000, 1), "1000000");
    EXPECT_TRUE(s.g.CellChecked(1000000, 3));
    EXPECT_EQ(s.g.View()->model()->data(s.g.View()->model()->index(9, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
}

// A cell change in virtual mode lasts until the row is asked for again.
TEST(GridVirtual, RefreshAsksAgain)
{
    SmallGrid s;
    int value = 1;
    QObject::connect(&s.g, &Grid::RowDataRequest, [&](ui::GridRow& row) { row.Cell(2).text = QString::number(value); });
    s.g.SetVirtualMode(true);
    s.g.SetRows(3);
    EXPECT_EQ(s.g.CellText(2, 2), "1");
    s.g.SetCellText(2, 2, "x");
    EXPECT_EQ(s.g.CellText(2, 2), "x");
    value = 7;
    s.g.RefreshRow(2);
    EXPECT_EQ(s.g.CellText(2, 2), "7");
    EXPECT_EQ(s.g.CellText(4, 2), "");  // beyond the rows
}

// Cell mode keeps text, colours, bold, hint and check value per cell, and the
// view shows them through the model's roles.
TEST(GridCells, KeepsWhatTheProgramSets)
{
    SmallGrid s;
    s.g.SetRows(2);
    s.g.SetCellText(2, 1, "Meier");
    s.g.SetCellBackColor(2, 1, QColor(192, 255, 192));
    s.g.SetCellForeColor(2, 1, Qt::white);
    s.g.SetCellBold(2, 1, true);
    s.g.SetCellHint(2, 1, "Spielschein 1/1");
    s.g.SetCellChecked(2, 3, true);

    auto* m = s.g.View()->model();
    QModelIndex i = m->index(1, 0);
    EXPECT_EQ(m->data(i, Qt::DisplayRole).toString(), "Meier");
    EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 255, 192));
    EXPECT_EQ(m->data(i, Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_TRUE(m->data(i, Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(m->data(i, Qt::ToolTipRole).toString(), "Spielschein 1/1");
    EXPECT_EQ(m->data(m->index(1, 2), Qt::CheckStateRole).toInt(), Qt::Checked);
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());

    // a check box the grid keeps toggles on a left click when editable
    s.g.SetColumnEditable(3, true);
    s.g.ClickCell(2, 3);
    EXPECT_FALSE(s.g.CellChecked(2, 3));
    s.g.ClickCell(2, 3, Qt::RightButton);
    EXPECT_FALSE(s.g.CellChecked(2, 3));

    // a column's colours fill its cells that have none of their own
    ui::SetColumnBackColor(s.g, 1, Qt::black);
    ui::SetColumnForeColor(s.g, 1, Qt::white);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::BackgroundRole).value<QBrush>().color(), QColor(Qt::black));
    EXPECT_EQ(m->data(m->index(0, 0), Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::white));
    EXPECT_EQ(m->data(i, Qt::BackgroundRole).value<QBrush>().color(), QColor(192, 255, 192));
    EXPECT_FALSE(m->data(m->index(0, 1), Qt::BackgroundRole).isValid());
    EXPECT_EQ(ui::ColumnBackColor(s.g, 1), QColor(Qt::black));
    ui::SetColumnBackColor(s.g, 1, QColor());
    EXPECT_FALSE(m->data(m->index(0, 0), Qt::BackgroundRole).isValid());
    EXPECT_FALSE(ui::ColumnForeColor(s.g, 2).isValid());
    EXPECT_FALSE(ui::ColumnBackColor(s.g, 9).isValid());

    EXPECT_EQ(s.g.AddRow(), 3);
    s.g.SetCellText(3, 1, "Neu");
    s.g.RemoveRow(2);
    EXPECT_EQ(s.g.Rows(), 2);
    EXPECT_EQ(s.g.CellText(2, 1), "Neu");
}

TEST(GridColumns, KeysCaptionsWidthsAndVisibility)
{
    SmallGrid s;
    EXPECT_EQ(s.g.Cols(), 3);
    EXPECT_EQ(s.g.ColumnIndex("Z1"), 2);
    EXPECT_EQ(s.g.ColumnIndex("nix"), 0);
    EXPECT_EQ(s.g.View()->columnWidth(0), 100);  // 1500 twips
    s.g.SetColumnVisible(3, false);
    EXPECT_TRUE(s.g.View()->isColumnHidden(2));
    EXPECT_FALSE(s.g.ColumnVisible(3));
    s.g.SetHeaderColors(1, QColor(0, 0, 255), QColor(255, 255, 0));
    s.g.SetHeaderChecked(1, true);
    EXPECT_TRUE(s.g.HeaderChecked(1));
    EXPECT_EQ(s.g.Column(1).headerBack, QColor(255, 255, 0));
    s.g.SetFooterVisible(true);
    s.g.SetFooterText(1, "3");
    EXPECT_EQ(s.g.FooterText(1), "3");
    s.g.SetRows(1);
    s.g.SetCellText(1, 1, "a");
    s.g.SetCellText(1, 2, "b");
    EXPECT_EQ(s.g.DumpText(), QStringList({"Name\tz1", "a\tb"}));
}

// A ticked caption keeps its whole name beside the tick, in a column too
// narrow for both; the width kept for the column stays what it was.
TEST(GridColumns, ATickedHeaderShowsItsWholeCaption)
{
    SmallGrid s;
    const int narrow = s.g.View()->columnWidth(2);   // F01, 540 twips
    const int tick = s.g.style()->pixelMetric(QStyle::PM_IndicatorWidth);
    const int caption = s.g.View()->horizontalHeader()->fontMetrics().horizontalAdvance("F01");
    ASSERT_LT(narrow, tick + caption + 6) << "the fixture's column must be too narrow for both";
    s.g.SetHeaderChecked(3, true);
    EXPECT_GE(s.g.View()->columnWidth(2), tick + caption + 6);
    EXPECT_EQ(s.g.ColumnWidthTwips(3), 540);
    s.g.SetHeaderChecked(3, false);
    EXPECT_EQ(s.g.View()->columnWidth(2), narrow);
}

// Row-header columns stand outside the numbered columns: they keep their
// texts with their rows, follow the body's scrolling and come first in a dump.
TEST(GridRowHeaders, TwoColumnsWithCaptionsWidthsFootersAndRows)
{
    SmallGrid s;
    s.g.SetRowHeaderColumn(1, "Paar", 900);
    s.g.SetRowHeaderColumn(2, "Anz.", 705);
    s.g.SetRowHeaderCols(2);
    EXPECT_EQ(s.g.Cols(), 3) << "the data columns keep their numbers";
    EXPECT_EQ(s.g.RowHeaderWidthTwips(2), 705);
    s.g.SetRows(40);
    for (int r = 1; r <= 40; ++r) {
        s.g.SetRowHeaderText(r, 1, QString("P%1").arg(r));
        s.g.SetRowHeaderText(r, 2, QString::number(r % 7));
        s.g.SetCellText(r, 1, QString("n%1").arg(r));
    }
    s.g.SetRowHeaderFooter(1, "40");
    EXPECT_EQ(s.g.RowHeaderFooter(1), "40");
    s.g.RemoveRow(1);
    EXPECT_EQ(s.g.RowHeaderText(1, 1), "P2");
    EXPECT_EQ(s.g.AddRow(), 40);
    EXPECT_EQ(s.g.RowHeaderText(40, 1), "");
    EXPECT_EQ(s.g.DumpText(2).mid(0, 3), QStringList({"Paar\tAnz.\tName\tz1\tF01", "P2\t2\tn2\t\t0", "P3\t3\tn3\t\t0"}));

    // scrolling a row into view moves both parts, the current cell stays
    s.g.SetFooterVisible(true);
    s.g.show();
    QApplication::processEvents();
    s.g.SetCurrentCell(1, 1);
    s.g.ScrollToRow(39);
    QApplication::processEvents();
    EXPECT_EQ(s.g.CurrentRow(), 1);
    QTableView* heads = s.g.findChild<QTableView*>("GridRowHeader");
    ASSERT_TRUE(heads);
    EXPECT_GT(s.g.View()->rowAt(0), 0);
    EXPECT_EQ(heads->rowAt(0), s.g.View()->rowAt(0));
    EXPECT_EQ(heads->model()->data(heads->model()->index(38, 0)).toString(), "P40");
    EXPECT_FALSE(s.g.grab().toImage().isNull());

    s.g.Clear();
    EXPECT_EQ(s.g.RowHeaderCols(), 0);
    EXPECT_FALSE(heads->isVisible());
}

// Row-header columns given to a grid already scrolled down start at the
// body's top row, and a grid without them keeps its heads' view empty.
TEST(GridRowHeaders, GivenToAScrolledGridTheyStartAtItsRow)
{
    SmallGrid s;
    s.g.SetRows(40);
    s.g.show();
    QApplication::processEvents();
    s.g.ScrollToRow(39);
    QApplication::processEvents();
    QTableView* heads = s.g.findChild<QTableView*>("GridRowHeader");
    ASSERT_TRUE(heads);
    EXPECT_EQ(heads->model()->rowCount(), 0);
    for (int r = 1; r <= 40; ++r)
        s.g.SetRowHeaderText(r, 1, QString("P%1").arg(r));
    s.g.SetRowHeaderColumn(1, "Paar", 900);
    s.g.SetRowHeaderCols(1);
    QApplication::processEvents();
    const int top = s.g.View()->rowAt(0);
    EXPECT_GT(top, 0);
    EXPECT_EQ(heads->rowAt(0), top);
    EXPECT_EQ(heads->model()->data(heads->model()->index(top, 0)).toString(), QString("P%1").arg(top + 1));
}

// A shown footer is painted under the columns it belongs to.
TEST(GridColumns, FooterPaintsWhileShown)
{
    SmallGrid s;
    s.g.SetRows(2);
    s.g.SetFooterVisible(true);
    s.g.SetFooterText(2, "2");
    s.g.show();
    QApplication::processEvents();
    const QImage shot = s.g.grab().toImage();
    EXPECT_FALSE(shot.isNull());
}

// Typing runs every key through the program's filter; Enter (or a Tab the
// filter makes of it) ends the edit; the after-edit may refuse.
TEST(GridEdit, KeyFilterAndAfterEdit)
{
    struct Case {
        QString typed;
        bool refuse;
        QString expectCell;
        bool expectAccepted;
    } cases[] = {
        {"4a2", false, "42", true},         // letter dropped
        {"12\r99", false, "12", true},      // Enter replaced by Tab ends the edit
        {"123\b", false, "12", true},       // backspace passes
        {"77", true, "old", false},         // refused: the cell keeps its text
    };
    for (const auto& c : cases) {
        SmallGrid s;
        s.g.SetRows(1);
        s.g.SetCellText(1, 2, "old");
        bool refuse = c.refuse;
        QObject::connect(&s.g, &Grid::EditKeyPress, [](int, int& key) {
            if (key == 13)
                key = 9;
            else if (key != 8 && (key < '0' || key > '9'))
                key = 0;
        });
        QString seen;
        QObject::connect(&s.g, &Grid::AfterEdit, [&](int r, int col, const QString& t, bool& cancel) {
            seen = t;
            cancel = refuse;
        });
        EXPECT_EQ(s.g.TypeCell(1, 2, c.typed), c.expectAccepted) << c.typed.toStdString();
        EXPECT_EQ(s.g.CellText(1, 2), c.expectCell) << c.typed.toStdString();
    }
}

// The real editor: before-edit may refuse, keys go through the filter, Enter
// commits through the after-edit.
TEST(GridEdit, EditorInTheView)
{
    SmallGrid s;
    s.g.SetRows(1);
    s.g.show();
    bool refuseEdit = true;
    int beforeCalls = 0;
    QObject::connect(&s.g, &Grid::BeforeEdit, [&](int, int, bool& cancel) {
        ++beforeCalls;
        cancel = refuseEdit;
    });
    QObject::connect(&s.g, &Grid::EditKeyPress, [](int, int& key) {
        if (key != 8 && key != 13 && (key < '0' || key > '9'))
            key = 0;
    });
    QModelIndex idx = s.g.View()->model()->index(0, 1);
    s.g.View()->edit(idx);
    EXPECT_EQ(beforeCalls, 1);
    EXPECT_EQ(s.g.View()->indexWidget(idx), nullptr);

    refuseEdit = false;
    s.g.View()->edit(idx);
    auto* ed = qobject_cast<QLineEdit*>(s.g.View()->indexWidget(idx));
    ASSERT_NE(ed, nullptr);
    SendKey(ed, Qt::Key_1, "1");
    SendKey(ed, Qt::Key_X, "x");
    SendKey(ed, Qt::Key_7, "7");
    EXPECT_EQ(ed->text(), "17");
    SendKey(ed, Qt::Key_Return, "\r");
    QApplication::processEvents();
    EXPECT_EQ(s.g.CellText(1, 2), "17");

    // a column that is not editable never opens an editor
    s.g.View()->edit(s.g.View()->model()->index(0, 0));
    EXPECT_EQ(s.g.View()->indexWidget(s.g.View()->model()->index(0, 0)), nullptr);
}

// In a cell's editor Shift+Tab (as the window system sends it, or as Tab
// with Shift) and Left before the first character take the text and open
// the cell before, as a click there would; Left inside the text stays.
TEST(GridEdit, ShiftTabAndLeftAtTheStartOpenTheCellBefore)
{
    struct Case {
        const char* what;
        int key;
        Qt::KeyboardModifiers mods;
        const char* keyText;
        const char* typed;
        int col;   // where the editor is then
    } cases[] = {
        {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, "", "7", 2},
        {"Tab with Shift", Qt::Key_Tab, Qt::ShiftModifier, "\t", "7", 2},
        {"Left in the empty editor", Qt::Key_Left, Qt::NoModifier, "", "", 2},
        {"Left inside the text", Qt::Key_Left, Qt::NoModifier, "", "7", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid g;
        g.resize(400, 300);
        for (const char* key : {"a", "b", "c"})
            g.AddColumn(key, key, 600, GridColumnType::Text, true, true);
        g.SetRows(1);
        g.SetCellText(1, 2, "12");
        g.show();
        g.EditCell(1, 3);
        auto* ed = qobject_cast<QLineEdit*>(g.View()->indexWidget(g.View()->model()->index(0, 2)));
        ASSERT_NE(ed, nullptr);
        if (*c.typed)
            SendKey(ed, Qt::Key_7, c.typed);
        QKeyEvent press(QEvent::KeyPress, c.key, c.mods, c.keyText);
        QApplication::sendEvent(ed, &press);
        QApplication::processEvents();
        EXPECT_EQ(g.CurrentCol(), c.col);
        EXPECT_TRUE(g.Editing());
        if (c.col == 2) {
            EXPECT_EQ(g.CellText(1, 3), c.typed) << "taken";
            EXPECT_EQ(g.EditText(), "12");
        } else {
            EXPECT_EQ(g.EditText(), c.typed);
        }
    }
}

// Keys typed into the grid as the window system delivers them: the grid's
// body has the focus, its first key opens the editor, the others reach the
// editor through the filter; Enter ends the edit.
TEST(GridEdit, TypedIntoTheFocusedGrid)
{
    SmallGrid s;
    s.g.SetRows(1);
    s.g.SetCellText(1, 2, "old");
    s.g.show();
    QApplication::setActiveWindow(&s.g);
    QObject::connect(&s.g, &Grid::EditKeyPress, [](int, int& key) {
        if (key != 8 && key != 13 && (key < '0' || key > '9'))
            key = 0;
    });
    s.g.SetCurrentCell(1, 2);
    testenv::typeInto(&s.g, "4x2");
    EXPECT_TRUE(s.g.Editing());
    EXPECT_EQ(s.g.EditText(), "42");
    testenv::keyOn(&s.g, Qt::Key_Return, {}, "\r");
    QApplication::processEvents();
    EXPECT_FALSE(s.g.Editing());
    EXPECT_EQ(s.g.CellText(1, 2), "42");
}

// A key the body leaves to the grid is reported once, also when its handler
// runs the event loop (a question box) before the key goes on to the grid.
TEST(GridKeys, ReportedOnceWhenTheHandlerWaits)
{
    SmallGrid s;
    s.g.SetRows(2);
    s.g.show();
    int downs = 0, ups = 0;
    QObject::connect(&s.g, &Grid::KeyDown, [&](int, Qt::KeyboardModifiers) { ++downs; });
    QObject::connect(&s.g, &Grid::KeyUp, [&](int, Qt::KeyboardModifiers) {
        ++ups;
        QApplication::processEvents();
    });
    testenv::keyOn(&s.g, Qt::Key_Shift, Qt::ShiftModifier);
    QApplication::processEvents();
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 1);
}

// Mouse clicks report the column (and row) with the button.
TEST(GridClicks, HeaderAndBodyWithButton)
{
    SmallGrid s;
    s.g.SetRows(3);
    s.g.show();
    QApplication::processEvents();
    std::vector<std::pair<int, int>> headers;
    std::vector<std::tuple<int, int, int>> cells;
    int bodyRight = 0;
    QObject::connect(&s.g, &Grid::HeaderClick, [&](int c, Qt::MouseButton b) { headers.push_back({c, int(b)}); });
    QObject::connect(&s.g, &Grid::CellClick,
                     [&](int r, int c, Qt::MouseButton b) { cells.push_back({r, c, int(b)}); });
    QObject::connect(&s.g, &Grid::BodyRightClick, [&](int r, int, const QPoint&) { bodyRight = r ? r : -1; });

    QHeaderView* h = s.g.View()->horizontalHeader();
    QPoint inCol2(h->sectionViewportPosition(1) + 5, h->height() / 2);
    Click(h->viewport(), inCol2, Qt::RightButton);
    Click(h->viewport(), inCol2, Qt::LeftButton);
    EXPECT_EQ(headers, (std::vector<std::pair<int, int>>{{2, int(Qt::RightButton)}, {2, int(Qt::LeftButton)}}));

    QRect r = s.g.View()->visualRect(s.g.View()->model()->index(2, 2));
    Click(s.g.View()->viewport(), r.center(), Qt::RightButton);
    ASSERT_EQ(cells.size(), 1u);
    EXPECT_EQ(cells[0], std::make_tuple(3, 3, int(Qt::RightButton)));
    EXPECT_EQ(bodyRight, 3);
    // below the last row
    Click(s.g.View()->viewport(), QPoint(5, s.g.View()->viewport()->height() - 2), Qt::RightButton);
    EXPECT_EQ(bodyRight, -1);
}

// A cell's tooltip is the program's, else the cell hint, else the column's.
TEST(GridToolTips, CellHintColumnOrder)
{
    SmallGrid s;
    s.g.SetRows(1);
    s.g.SetCellHint(1, 1, "Hinweis");
    s.g.SetCellHint(1, 2, "Hinweis 2");
    QObject::connect(&s.g, &Grid::CellToolTipRequest, [](int, int c, QString& t) {
        if (c == 2)
            t = "Zelle";
    });
    QObject::connect(&s.g, &Grid::ColumnToolTipRequest,
                     [](int c, int row, QString& t) { t = QString("Spalte %1 Zeile %2").arg(c).arg(row); });
    EXPECT_EQ(s.g.CellToolTip(1, 2), "Zelle");
    EXPECT_EQ(s.g.CellToolTip(1, 1), "Hinweis");
    EXPECT_EQ(s.g.CellToolTip(1, 3), "Spalte 3 Zeile 1");
    EXPECT_EQ(s.g.ColumnToolTip(3), "Spalte 3 Zeile 0");
}

class GridWidths : public testenv::ProgramFolderTest {};

// Widths go to the INI file in twips and come back; a damaged entry keeps
// that column's width; a user's resize is announced.
TEST_F(GridWidths, SaveLoadRoundTrip)
{
    const std::string ini = tmp("Controls.ini");
    SmallGrid s;
    int changed = 0;
    QObject::connect(&s.g, &Grid::ColumnWidthChanged, [&](int c) { changed = c; });
    s.g.show();
    s.g.View()->horizontalHeader()->resizeSection(0, 90);  // the program's own change is not announced
    EXPECT_EQ(changed, 0);
    s.g.SetColumnWidthTwips(1, 1500);
    testenv::DragColumnBorder(s.g.View()->horizontalHeader(), 1, 20);
    EXPECT_EQ(changed, 2);
    EXPECT_EQ(s.g.ColumnWidthTwips(2), 900);
    ASSERT_TRUE(s.g.SaveColumnWidths("TIRVO2022", "Grid1", "ColWidths", ini));
    EXPECT_EQ(testenv::ReadFile(ini), "[Grid1]\r\nColWidths=1500,900,540\r\n");

    SmallGrid t;
    changed = 0;
    QObject::connect(&t.g, &Grid::ColumnWidthChanged, [&](int c) { changed = c; });
    ASSERT_TRUE(t.g.LoadColumnWidths("TIRVO2022", "Grid1", "ColWidths", ini));
    EXPECT_EQ(t.g.ColumnWidthTwips(2), 900);
    EXPECT_EQ(t.g.View()->columnWidth(1), 60);
    EXPECT_EQ(changed, 0);  // restoring is not a user's change

    platform::profile::WriteString("Grid1", "ColWidths", "750,abc", ini);
    ASSERT_TRUE(t.g.LoadColumnWidths("TIRVO2022", "Grid1", "ColWidths", ini));
    EXPECT_EQ(t.g.ColumnWidthTwips(1), 750);
    EXPECT_EQ(t.g.ColumnWidthTwips(2), 900);
    EXPECT_EQ(t.g.ColumnWidthTwips(3), 540);
    EXPECT_FALSE(t.g.LoadColumnWidths("TIRVO2022", "Nix", "ColWidths", ini));
}

// A drag moves the border many times; the width is announced (and so
// saved) once, when the button is released.
TEST_F(GridWidths, ADragIsAnnouncedOnceOnRelease)
{
    SmallGrid s;
    std::vector<int> announced;
    QObject::connect(&s.g, &Grid::ColumnWidthChanged, [&](int c) { announced.push_back(c); });
    s.g.show();
    QHeaderView* h = s.g.View()->horizontalHeader();
    QWidget* vp = h->viewport();
    const int y = h->height() / 2;
    const QPointF from(h->sectionViewportPosition(1) + h->sectionSize(1) - 1, y);
    auto send = [&](QEvent::Type t, QPointF p, Qt::MouseButton b, Qt::MouseButtons held) {
        QMouseEvent e(t, p, vp->mapToGlobal(p), b, held, Qt::NoModifier);
        QApplication::sendEvent(vp, &e);
    };
    send(QEvent::MouseMove, from, Qt::NoButton, Qt::NoButton);
    send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int dx = 2; dx <= 30; dx += 2)
        send(QEvent::MouseMove, from + QPointF(dx, 0), Qt::NoButton, Qt::LeftButton);
    EXPECT_TRUE(announced.empty()) << "nothing while the button is held";
    send(QEvent::MouseButtonRelease, from + QPointF(30, 0), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(announced, std::vector<int>{2});
    EXPECT_EQ(s.g.View()->columnWidth(1), h->sectionSize(1));
}

} // namespace

} // namespace test_Grid_cases
