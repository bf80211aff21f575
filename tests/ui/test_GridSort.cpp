#include "TestEnv.h"

#include "platform/ui/Grid.h"

#include <QCursor>
#include <QGuiApplication>
#include <QProgressBar>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <functional>
#include <limits>
#include <numeric>
#include <span>
#include <string>
#include <utility>

#include <vector>

namespace test_GridSort_cases {
namespace {

using ui::Grid;

// The texts of column `col` from the first row down.
QStringList Column(const Grid& g, int col)
{
    QStringList out;
    for (int r = 1; r <= g.Rows(); ++r)
        out << g.CellText(r, col);
    return out;
}

struct SortCase {
    const char* what;
    bool numeric;
    int mode;
    QStringList cells;     // column 1; column 2 holds the row's first number
    QStringList expected;  // column 2 after the sort
    const char* description;
};

TEST(GridSort, CellModeByTextOrValue)
{
    const std::vector<SortCase> cases = {
        {"text ascending by default", false, 0, {"b", "A", "c", "a"}, {"2", "4", "1", "3"}, "k ASC"},
        {"text ascending", false, 1, {"10", "9", "100"}, {"1", "3", "2"}, "k ASC"},
        {"text descending", false, 2, {"b", "a", "c"}, {"3", "1", "2"}, "k DESC"},
        // equal keys keep their order in either direction
        {"ties keep order", false, 2, {"x", "y", "x", "y"}, {"2", "4", "1", "3"}, "k DESC"},
        {"zero-padded counts", false, 0, {"0012", "0003", "0100"}, {"2", "1", "3"}, "k ASC"},
        {"numbers by value", true, 1, {"10", "9", "100", "-2"}, {"4", "2", "1", "3"}, "k ASC"},
        {"grouped and decimal comma", true, 2, {"1.234", "999", "12,5", "1.000,5"}, {"1", "4", "2", "3"}, "k DESC"},
        {"a cell without a number first", true, 1, {"5", "", "x", "-1"}, {"2", "3", "4", "1"}, "k ASC"},
        // amounts with their unit, grouped or not; a point that groups no
        // thousands is a C decimal point
        {"amounts and units", true, 1,
         {"1.234,50 Euro", "999,99 Euro", "12.5", "1.2345", "-0,5", "1.000.000", "007", "12, Euro", "2 €", "0,1%"},
         {"5", "10", "4", "9", "7", "8", "3", "2", "1", "6"}, "k ASC"},
        {"more digits than a double holds exactly", true, 2,
         {"12345678901234567890", "9", "1.234.567.890.123.456,5", "1234567890123456,7"}, {"1", "4", "3", "2"}, "k DESC"},
    };
    // the cells are the program's German notation whatever the user's
    // locale: under de_DE a C library read would take "12.5" for 12
    for (const char* locale : {"C", "de_DE.UTF-8", "de_CH.UTF-8"})
    for (const auto& c : cases) {
        if (!std::setlocale(LC_NUMERIC, locale))
            continue;
        SCOPED_TRACE(std::string(c.what) + " under " + locale);
        Grid g;
        g.AddColumn("k", "Key", 900);
        g.AddColumn("n", "Nr", 900);
        g.SetColumnNumeric(1, c.numeric);
        for (int i = 0; i < c.cells.size(); ++i)
            g.AddItem(c.cells[i] + "\t" + QString::number(i + 1));
        g.SetCellBold(1, 2, true);   // a cell's look moves with its row
        g.Sort(1, c.mode);
        EXPECT_EQ(Column(g, 2), c.expected);
        EXPECT_EQ(g.SortDescription(), QString(c.description));
        const int moved = static_cast<int>(c.expected.indexOf("1")) + 1;
        EXPECT_TRUE(g.Cell(moved, 2).bold);
    }
    std::setlocale(LC_NUMERIC, "C");
}

// Keys the program gives from its data order the rows as the texts would,
// ties and cells without a number included, one sort after the other.
TEST(GridSort, KeysFromTheProgramOrderAsTheTexts)
{
    constexpr int kRows = 5000;
    // column 1 numeric with German notation, ties and empty cells; column 2
    // zero-padded text; column 3 has no keys and sorts by its texts
    auto value = [](int row) { return (row * 37) % 101 - 50; };
    auto text = [&](int row, int col) -> QString {
        if (col == 1)
            return row % 13 == 0 ? QString() : QString::number(value(row) * 1000.5, 'f', 1).replace('.', ',');
        if (col == 2)
            return QString("%1").arg((row * 7) % 600, 3, 10, QChar('0'));
        return QString::number(row % 3);
    };
    Grid byKeys, byTexts;
    for (Grid* g : {&byKeys, &byTexts}) {
        g->AddColumn("a", "A", 600);
        g->AddColumn("b", "B", 600);
        g->AddColumn("c", "C", 600);
        g->SetColumnNumeric(1, true);
        g->SetVirtualMode(true);
        QObject::connect(g, &Grid::RowDataRequest, [&](ui::GridRow& r) {
            for (int col = 1; col <= 3; ++col)
                r.Cell(col).text = text(r.row, col);
        });
        g->SetRows(kRows);
    }
    int asked = 0;
    byKeys.SetSortKeys([&](int col, std::span<double> keys) {
        ++asked;
        if (col == 3)
            return false;
        for (int r = 1; r < static_cast<int>(keys.size()); ++r)
            keys[static_cast<size_t>(r)] = col == 2 ? (r * 7) % 600
                                         : r % 13 == 0 ? -std::numeric_limits<double>::infinity()
                                                       : value(r) * 1000.5;
        return true;
    });
    auto order = [](const Grid& g) {
        std::vector<int> o;
        for (int r = 1; r <= g.Rows(); ++r)
            o.push_back(g.DataRow(r));
        return o;
    };
    for (const auto& [col, mode] : std::vector<std::pair<int, int>>{{1, 1}, {2, 2}, {1, 2}, {3, 1}, {2, 1}, {1, 0}}) {
        SCOPED_TRACE("column " + std::to_string(col) + " mode " + std::to_string(mode));
        byKeys.Sort(col, mode);
        byTexts.Sort(col, mode);
        ASSERT_EQ(order(byKeys), order(byTexts));
        EXPECT_EQ(byKeys.SortDescription(), byTexts.SortDescription());
    }
    EXPECT_EQ(asked, 6);
}

// Keys of every kind sort as a stable sort of them would, in either
// direction and one sort after the other, on a list long enough to be sorted
// in parts on several processors.
TEST(GridSort, KeysSortAsAStableSortWould)
{
    constexpr int kRows = 300000;
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<std::pair<const char*, std::function<double(int)>>> kinds = {
        {"few counts", [](int r) { return (r * 7919) % 6; }},
        {"signs, zeros and infinities",
         [inf](int r) {
             const double v[] = {-0.0, 0.0, -inf, inf, -1e300, 1e-300, -2.5, 2.5, -1, 1};
             return v[(r * 31) % 10];
         }},
        {"row numbers backwards", [](int r) { return kRows - r; }},
        {"amounts in cents", [](int r) { return static_cast<double>((static_cast<int64_t>(r) * 104729) % 9000000); }},
    };
    Grid g;
    g.AddColumn("k", "K", 600);
    g.SetVirtualMode(true);
    const std::function<double(int)>* key = nullptr;
    g.SetSortKeys([&](int, std::span<double> keys) {
        for (size_t r = 1; r < keys.size(); ++r)
            keys[r] = (*key)(static_cast<int>(r));
        return true;
    });
    g.SetRows(kRows);
    std::vector<int> expected(kRows);
    std::iota(expected.begin(), expected.end(), 1);
    for (const int mode : {1, 2})
        for (const auto& [what, fn] : kinds) {
            SCOPED_TRACE(std::string(what) + (mode == 2 ? " descending" : " ascending"));
            key = &fn;
            std::stable_sort(expected.begin(), expected.end(), [&](int x, int y) {
                return mode == 2 ? fn(y) < fn(x) : fn(x) < fn(y);
            });
            g.Sort(1, mode);
            std::vector<int> order(kRows);
            for (int r = 1; r <= kRows; ++r)
                order[static_cast<size_t>(r - 1)] = g.DataRow(r);
            ASSERT_EQ(order, expected);
        }
}

// A virtual grid over a table of the program's: the program keeps its rows
// in place and is asked for them by its own row numbers.
TEST(GridSort, VirtualGridShowsProgramRowsThroughAPermutedIndex)
{
    const std::vector<int> values = {30, 10, 20, 10, 50};
    Grid g;
    g.AddColumn("nr", "Nr", 600);
    g.AddColumn("v", "Wert", 600);
    g.SetColumnNumeric(2, true);
    g.SetVirtualMode(true);
    std::vector<int> asked;
    QObject::connect(&g, &Grid::RowDataRequest, [&](ui::GridRow& r) {
        asked.push_back(r.row);
        r.Cell(1).text = QString::number(r.row);
        r.Cell(2).text = QString::number(values[static_cast<size_t>(r.row - 1)]);
    });
    g.SetRows(5);
    EXPECT_EQ(g.SortDescription(), QString());

    g.Sort(2, 2);
    EXPECT_EQ(Column(g, 2), (QStringList{"50", "30", "20", "10", "10"}));
    EXPECT_EQ(Column(g, 1), (QStringList{"5", "1", "3", "2", "4"}));
    EXPECT_EQ(g.DataRow(1), 5);
    EXPECT_EQ(g.DataRow(4), 2);
    EXPECT_EQ(g.SortDescription(), QString("v DESC"));

    // a second sort starts from what is shown; ties keep the shown order
    g.Sort(1, 1);
    EXPECT_EQ(Column(g, 1), (QStringList{"1", "2", "3", "4", "5"}));

    // a change of the value is asked for again, from the program's row
    g.Sort(2, 1);
    EXPECT_EQ(Column(g, 1), (QStringList{"2", "4", "3", "1", "5"}));
    asked.clear();
    g.RefreshRow(1);
    EXPECT_EQ(g.CellText(1, 2), QString("10"));
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.back(), 2);

    // new rows drop the order
    g.SetRows(5);
    EXPECT_EQ(g.DataRow(1), 1);
    EXPECT_EQ(Column(g, 1), (QStringList{"1", "2", "3", "4", "5"}));
    g.Clear();
    EXPECT_EQ(g.SortDescription(), QString());
}

// A header sort of a long grid counts the rows it reads on the window's
// progress bar under the wait cursor, and gives the bar back as it was.
TEST(GridSort, LongSortShowsItsProgressOnTheWindowsBar)
{
    constexpr int kRows = 25000;
    for (const int bars : {1, 2}) {
        SCOPED_TRACE(bars);
        QWidget window;
        std::vector<QProgressBar*> bar;
        for (int b = 0; b < bars; ++b) {
            bar.push_back(new QProgressBar(&window));
            bar.back()->setRange(0, 10);
            bar.back()->setValue(3);
        }
        auto* g = new Grid(&window);
        g->AddColumn("v", "Wert", 600);
        g->SetColumnNumeric(1, true);
        g->SetVirtualMode(true);
        QObject::connect(g, &Grid::RowDataRequest,
                         [](ui::GridRow& r) { r.Cell(1).text = QString::number((r.row * 7919) % kRows); });
        g->SetRows(kRows);
        std::vector<int> seen;
        bool waiting = true;
        QObject::connect(bar.front(), &QProgressBar::valueChanged, [&](int v) {
            seen.push_back(v);
            waiting = waiting && QGuiApplication::overrideCursor() &&
                      QGuiApplication::overrideCursor()->shape() == Qt::WaitCursor;
        });
        g->Sort(1, 1);
        EXPECT_EQ(g->CellText(1, 1), "0");
        EXPECT_EQ(g->CellText(kRows, 1), QString::number(kRows - 1));
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        for (QProgressBar* b : bar) {
            EXPECT_EQ(b->minimum(), 0);
            EXPECT_EQ(b->maximum(), 10);
            EXPECT_EQ(b->value(), 3);
        }
        if (bars == 2) {
            // which bar would it be? neither
            EXPECT_TRUE(seen.empty());
            continue;
        }
        ASSERT_GE(seen.size(), 50u);
        EXPECT_TRUE(waiting);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end() - 1));
        EXPECT_EQ(seen[seen.size() - 2], kRows) << "every row read";
        EXPECT_EQ(seen.back(), 3);
    }
}

TEST(GridSort, AColumnThatIsNotThereChangesNothing)
{
    Grid g;
    g.AddColumn("k", "Key", 900);
    g.AddItem("b");
    g.AddItem("a");
    g.Sort(2);
    g.Sort(0);
    EXPECT_EQ(Column(g, 1), (QStringList{"b", "a"}));
    EXPECT_EQ(g.SortDescription(), QString());
}

} // namespace

} // namespace test_GridSort_cases
