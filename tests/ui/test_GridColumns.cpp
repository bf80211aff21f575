// A grid from a column table and a row source: a sorted grid's clicks reach
// the record shown there, and ticks live in the records.
#include "TestEnv.h"

#include "platform/ui/GridColumns.h"

namespace test_GridColumns_cases {
namespace {

// Builds a grid from a table of columns, binds it to a list of records and checks that the two
// stay in step. The fixture adds the columns first, then binds the function that fills a row from
// a record, and sets the records last. A click in the tick column flips the flag in the record
// behind the displayed row, and the cell shows it through the fill function. The tests sort, add,
// remove and delete rows and compare grid and records afterwards.
enum class Sp { Nr = 1, Name, Betrag, Auswahl };
constexpr std::array<ui::ColumnDef<Sp>, 4> kSpalten{{
    {Sp::Nr, "nr", "Nr", 600, ui::ColumnAlign::Right, ui::SortKind::Number},
    {Sp::Name, "name", "Name", 1200},
    {Sp::Betrag, "betrag", "Betrag €", 900, ui::ColumnAlign::Right, ui::SortKind::Number},
    {Sp::Auswahl, "auswahl", "Auswahl", 600, ui::ColumnAlign::Center, ui::SortKind::None,
     ui::GridColumnType::CheckBox},
}};
static_assert(ui::ColumnsInOrder(kSpalten));
// The first entry carries number 2 and the second number 1, so the order check has to refuse this
// table.
constexpr std::array<ui::ColumnDef<Sp>, 2> kVertauscht{{{Sp::Name, "name", "Name", 1}, {Sp::Nr, "nr", "Nr", 1}}};
static_assert(!ui::ColumnsInOrder(kVertauscht));

struct Satz {
    int nr;
    const char* name;
    int betrag;
    bool gewaehlt = false;
};

struct Fenster {
    ui::Grid g;
    ui::RowSource<Satz> quelle;
    Fenster()
    {
        g.resize(400, 300);
        ui::AddColumns(&g, kSpalten);
        quelle.Bind(&g, [](const Satz& s, ui::GridRow& r) {
            r.Cell(ui::col(Sp::Nr)).text = QString::number(s.nr);
            r.Cell(ui::col(Sp::Name)).text = QString::fromUtf8(s.name);
            r.Cell(ui::col(Sp::Betrag)).text = QString::number(s.betrag);
            r.Cell(ui::col(Sp::Auswahl)).checked = s.gewaehlt;
        });
        // After a sort the displayed row is not the record's place in the list, so the record is
        // fetched through Shown. The handler holds this, so a Fenster must stay where it was
        // built.
        QObject::connect(&g, &ui::Grid::CellClick, &g, [this](int row, int col, Qt::MouseButton) {
            if (col == ui::col(Sp::Auswahl) && quelle.Valid(row)) {
                Satz& s = quelle.Shown(row);
                s.gewaehlt = !s.gewaehlt;
                quelle.Changed(row);
            }
        });
        quelle.Set({{1, "Übertrag", 30}, {2, "Beta", 5}, {3, "Gamma", 120}});
        g.show();
    }
};

TEST(GridColumnTable, TheTableGivesCaptionsAlignmentAndSortKind)
{
    Fenster f;
    ASSERT_EQ(f.g.Cols(), 4);
    EXPECT_EQ(f.g.Column(ui::col(Sp::Betrag)).caption, QString::fromUtf8("Betrag €"));
    EXPECT_EQ(f.g.Column(ui::col(Sp::Nr)).align & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    EXPECT_EQ(f.g.Column(ui::col(Sp::Auswahl)).align & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_TRUE(f.g.Column(ui::col(Sp::Betrag)).numeric);
    EXPECT_FALSE(f.g.Column(ui::col(Sp::Name)).numeric);
    EXPECT_EQ(f.g.Column(ui::col(Sp::Auswahl)).type, ui::GridColumnType::CheckBox);
}

TEST(GridColumnTable, AClickOnASortedGridTicksTheRecordShownThere)
{
    Fenster f;
    f.g.Sort(ui::col(Sp::Betrag), 2);  // 120, 30, 5
    ASSERT_EQ(f.g.CellText(1, ui::col(Sp::Name)), "Gamma");
    f.g.ClickCell(3, ui::col(Sp::Auswahl));  // Beta, shown last
    // At counts the records as they were set, Shown counts displayed rows: Beta is record 2 but
    // was clicked in row 3.
    EXPECT_TRUE(f.quelle.At(2).gewaehlt);
    EXPECT_FALSE(f.quelle.At(1).gewaehlt);
    EXPECT_FALSE(f.quelle.At(3).gewaehlt);
    EXPECT_TRUE(f.g.CellChecked(3, ui::col(Sp::Auswahl)));
    EXPECT_FALSE(f.g.CellChecked(1, ui::col(Sp::Auswahl)));
    f.g.ClickCell(3, ui::col(Sp::Auswahl));
    EXPECT_FALSE(f.quelle.At(2).gewaehlt);
    EXPECT_FALSE(f.g.CellChecked(3, ui::col(Sp::Auswahl)));
}

TEST(GridColumnTable, NewRecordsReplaceTheRows)
{
    Fenster f;
    f.quelle.Set({{7, "Delta", 1}});
    EXPECT_EQ(f.g.Rows(), 1);
    EXPECT_EQ(f.g.CellText(1, ui::col(Sp::Name)), "Delta");
    f.quelle.Clear();
    EXPECT_EQ(f.g.Rows(), 0);
}

TEST(GridColumnTable, RowsAddedOrDroppedKeepTheSortedOrderAndTheSelection)
{
    Fenster f;
    f.g.SetMultiSelect(true);
    f.quelle.Append({4, "Delta", 60});  // 120, 30, 5 after the sort: 60 comes last
    f.g.Sort(ui::col(Sp::Betrag), 2);
    f.g.SelectRow(3);
    f.g.SelectRow(1);
    auto namen = [&f] {
        QStringList n;
        for (int r = 1; r <= f.g.Rows(); ++r)
            n << f.g.CellText(r, ui::col(Sp::Name));
        return n;
    };
    ASSERT_EQ(namen(), (QStringList{"Gamma", "Delta", QString::fromUtf8("Übertrag"), "Beta"}));
    f.quelle.Append({5, "Epsilon", 1000});
    // Epsilon has the largest amount, 1000, yet comes last: adding a row does not sort the grid
    // again.
    EXPECT_EQ(namen(), (QStringList{"Gamma", "Delta", QString::fromUtf8("Übertrag"), "Beta", "Epsilon"}));
    // Listed in the order the rows were picked, 3 before 1.
    EXPECT_EQ(f.g.SelectedRows(), (std::vector<int>{3, 1}));
    // Both are displayed rows: 2 is Delta, 4 is Beta. Übertrag moves up from 3 to 2, so the
    // selection 3, 1 becomes 2, 1.
    f.quelle.Remove({2, 4});
    EXPECT_EQ(namen(), (QStringList{"Gamma", QString::fromUtf8("Übertrag"), "Epsilon"}));
    EXPECT_EQ(f.g.SelectedRows(), (std::vector<int>{2, 1}));
    // a click reaches the record shown there
    f.g.ClickCell(2, ui::col(Sp::Auswahl));
    EXPECT_TRUE(f.quelle.Shown(2).gewaehlt);
    EXPECT_EQ(f.quelle.Shown(2).nr, 1);
    // the grid's own deletion
    QObject::connect(&f.g, &ui::Grid::RowsDeleting, &f.g, [&f](const std::vector<int>& rows) { f.quelle.Deleting(rows); });
    // Rows 2 and 1 are still selected here; left so, the deletion would take Übertrag along with
    // Gamma.
    f.g.ClearSelection();
    f.g.SelectRow(1);
    f.g.DeleteSelectedRows();
    EXPECT_EQ(namen(), (QStringList{QString::fromUtf8("Übertrag"), "Epsilon"}));
    // Übertrag has moved from row 2 to row 1 and brings the tick from the click above with it.
    EXPECT_TRUE(f.g.CellChecked(1, ui::col(Sp::Auswahl)));
}

} // namespace
} // namespace test_GridColumns_cases
