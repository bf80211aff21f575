// The tip grid of the main window over the open list's bound rows.
#include "app/TipGridView.h"

#include "app/TipGridColumns.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/modMain.h"
#include "filters/Entries.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/QtText.h"
#include "platform/ui/RunScope.h"
#include "tiplist/Document.h"
#include "tiplist/modTippliste.h"
#include "tiplist/modScheinNrVergabe.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

using namespace tipgrid;
using modTippliste::TwoDigits;

namespace {

const QColor kTipGridLightGreen(192, 255, 192);
const QColor kTipGridLightYellow(255, 255, 192);
const QColor kTipGridPeach(255, 224, 192);
const QColor kTipGridRed(255, 0, 0);
const QColor kTipGridGreen(0, 192, 0);

QString tipGridCount(int64_t n)
{
    return QString::fromStdString(ModTools::FormatAnzahl(n));
}

// Compares whole blank-separated tokens as text, so "1" is not found in "11 12", and "5" does not
// match "05". The list must therefore write its numbers the way the cells do. An empty cell
// matches nothing.
bool tipGridTokenIn(const QString& cellText, const std::string& list)
{
    const QString t = cellText.trimmed();
    if (t.isEmpty())
        return false;
    for (const QString& part : QString::fromStdString(list).split(' ', Qt::SkipEmptyParts))
        if (part == t)
            return true;
    return false;
}

} // namespace

// The widgets are children of `client`, which owns and deletes them; the view itself belongs to
// `owner`. All four start hidden and have no connections until Wire runs.
TipGridView::TipGridView(QObject* owner, QWidget* client) : QObject(owner), mClient(client)
{
    setObjectName("TipGridView");
    Grid1 = ui::Named(new ui::Grid(client), "Grid1");
    lstTippwahl = ui::Named(new QListWidget(client), "lstTippwahl");
    // Set before the width is measured below. The fixed pitch is also what lets FillTippwahl align
    // its counts with blanks.
    lstTippwahl->setFont(QFont("Courier New"));
    // wide enough for the longest entry of a full list, with its check box and scroll bar
    lstTippwahl->resize(lstTippwahl->fontMetrics().horizontalAdvance("30 Filter = 2.118.760") + 56,
                        lstTippwahl->height());
    cmdShorten = ui::Named(new QPushButton(client), "cmdShorten");
    cmdAbbrechen = ui::Named(new QPushButton("Abbrechen", client), "cmdAbbrechen");
    cmdAbbrechen->setToolTip("bricht den laufenden Makro-Lauf ab; Tippliste und Begleitdatei bleiben, wie sie waren");
    ui::RunScope::StopOnly(cmdAbbrechen);
    for (QWidget* w : {static_cast<QWidget*>(Grid1), static_cast<QWidget*>(lstTippwahl),
                       static_cast<QWidget*>(cmdShorten), static_cast<QWidget*>(cmdAbbrechen)})
        w->hide();
}

// The flag is needed because connecting a lambda twice gives two connections, and each key press
// or row request would then be handled twice.
void TipGridView::Wire()
{
    if (mWired)
        return;
    mWired = true;
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) { RowData(row); });
    // `key` is a reference, so what is written here goes back to the grid. In the number columns 5
    // to 11, digits and backspace (8) pass, Enter (13) becomes Tab (9), and anything else is
    // zeroed with a beep. In the other columns just Enter is zeroed.
    connect(Grid1, &ui::Grid::EditKeyPress, this, [](int c, int& key) {
        if (c >= kColZahl1 && c < kColFilter1) {
            if (key == 8 || (key >= '0' && key <= '9'))
                return;
            if (key == 13) {
                key = 9;
                return;
            }
            key = 0;
            QApplication::beep();
        } else if (key == 13) {
            key = 0;
        }
    });
    // The two tool-tip signals pass their arguments in opposite order: column then row here, row
    // then column for cells.
    connect(Grid1, &ui::Grid::ColumnToolTipRequest, this,
            [this](int c, int r, QString& t) { t = ColumnToolTip(c, r); });
    connect(Grid1, &ui::Grid::CellToolTipRequest, this,
            [this](int r, int c, QString& t) { t = CellToolTip(r, c); });
}

// The order of the AddColumn calls fixes the column numbers and must match the Column enum: z1 is
// column 5, s1 is 10 and f01 is 12. Inserting a column here without changing the enum shifts every
// later cell, tool tip and header mark.
void TipGridView::SetupColumns(const std::string& path)
{
    Grid1->Clear();
    Grid1->SetRedraw(false);
    Grid1->SetVirtualMode(true);
    Grid1->SetTitle(ui::q(path));
    using ui::GridColumnType;
    Grid1->AddColumn("scheinnr", "ScheinNr", 1100);
    Grid1->AddColumn("idnr", "IdNr", 1100);
    Grid1->AddColumn("tippnr", "TippNr", 1100);
    Grid1->AddColumn("space1", "#", 270, GridColumnType::CheckBox);
    for (int k = 1; k <= 5; ++k)
        Grid1->AddColumn(QString("z%1").arg(k), QString("z%1").arg(k), 420, GridColumnType::Text, true, true);
    Grid1->AddColumn("s1", QString::fromUtf8("€1"), 420, GridColumnType::Text, true, true);
    Grid1->AddColumn("s2", QString::fromUtf8("€2"), 420, GridColumnType::Text, true, true);
    // All thirty filter columns are added whatever gAnzFilter is, so column numbers do not depend
    // on it; f30 is column 41. The setting only changes the flag passed with each column.
    for (int k = 1; k <= 30; ++k) {
        QString nn = QString::fromStdString(TwoDigits(k));
        Grid1->AddColumn("f" + nn, "F" + nn, 540, GridColumnType::CheckBox, k <= gAnzFilter);
    }
    for (int c = kColIdNr; c <= kColTippNr; ++c)
        Grid1->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    for (int c = kColZahl1; c < kColFilter1; ++c)
        Grid1->SetColumnAlignment(c, Qt::AlignCenter);
    Grid1->SetRedraw(true);
}

// The row source: a row's cells from the bound rows of the open list.
void TipGridView::RowData(ui::GridRow& row) const
{
    const int64_t n = row.row;
    const int t = modMain::TippsProSchein();
    const int64_t s = modTippliste::SlipOfRow(n, t);
    const int64_t all = modTippliste::SlipCount(Grid1->Rows(), t);
    // Slip colour, hint and number-cell colours are set before the row is read, so a row without
    // data still gets them. The colour changes with the slip number, which sets neighbouring slips
    // apart.
    ui::GridCell& c1 = row.Cell(kColScheinNr);
    c1.back = s % 2 == 0 ? kTipGridLightYellow : kTipGridLightGreen;
    c1.hint = "Spielschein " + tipGridCount(s) + "/" + tipGridCount(all);
    for (int c = kColZahl1; c < kColFilter1; ++c) {
        ui::GridCell& cell = row.Cell(c);
        cell.bold = true;
        cell.back = c < kColEuro1 ? kTipGridPeach : kTipGridLightYellow;
        cell.fore = Qt::black;
    }
    TippSatz tipp;
    // The document comes first and the held rows are just the fallback, so leftovers in mHeld
    // cannot cover rows that can be read. With mHeldFirst 101 and 200 rows held, rows 101 to 300
    // are served and 301 stays without text. An empty mHeld fails the range test for every row.
    if (!tiplist::Document::Instance().ReadRow(n, tipp)) {
        // rows held through a pass, else the placeholder row of an empty list
        if (n < mHeldFirst || n >= mHeldFirst + static_cast<int64_t>(mHeld.size()))
            return;
        tipp = mHeld[static_cast<size_t>(n - mHeldFirst)];
    }
    c1.text = QString::fromLatin1(modScheinNrVergabe::Shown(tipp.ScheinNrText()));
    row.Cell(kColIdNr).text = tipGridCount(tipp.IdNr);
    row.Cell(kColTippNr).text = tipGridCount(n);
    row.Cell(kColMark).text = QString::number(tipp.Markiert);
    row.Cell(kColMark).checked = tipp.Markiert == 1;
    for (int k = 0; k < 5; ++k)
        row.Cell(kColZahl1 + k).text = QString::fromStdString(TwoDigits(tipp.Zahlen[k]));
    for (int k = 0; k < 2; ++k)
        row.Cell(kColEuro1 + k).text = QString::fromStdString(TwoDigits(tipp.Eurozahlen[k]));
    // Has to follow the cell texts, which it compares, and the base colours, which it overwrites.
    // Main numbers are looked up in gLetzteZiehung and the two euro columns in gLetzteEurozahlen,
    // so a number drawn in one group does not light up in the other.
    if (mHervorheben) {
        for (int c = kColZahl1; c < kColFilter1; ++c) {
            ui::GridCell& cell = row.Cell(c);
            bool euro = c >= kColEuro1;
            if (tipGridTokenIn(cell.text, euro ? gLetzteEurozahlen : gLetzteZiehung)) {
                cell.back = euro ? kTipGridGreen : kTipGridRed;
                cell.fore = Qt::white;
            }
        }
    }
    // Filter k is bit k - 1: flags of 5 tick filters 1 and 3, in columns 12 and 14. The cast to
    // unsigned keeps the shift free of sign bits. Columns of filters 26 to 30 are not touched
    // here.
    for (int k = 1; k <= 25; ++k)
        row.Cell(kColFilter1 + k - 1).checked = (static_cast<uint32_t>(tipp.FilterFlags) >> (k - 1)) & 1u;
}

// A filter column's caption is its Filter menu item's.
QString TipGridView::FilterCaption(int k) const
{
    // The range 1 to 15 agrees with kColFilterLast, since column 26 is filter 15; other numbers
    // give an empty caption instead of reaching the table.
    return k >= 1 && k <= 15 ? QString::fromUtf8(filters::entries::MenuCaption(k)) : QString();
}

QString TipGridView::ColumnToolTip(int c, int row) const
{
    if (c == kColIdNr)
        return "lfd. Nummer";
    if (c == kColTippNr)
        return "Die TippNr. wird vom Programm vergeben!";
    // Row 0 is the header, where a click acts on all rows; elsewhere the text speaks of the single
    // row.
    if (c == kColMark)
        return row == 0 ? QString("Linksklick = alle Tippreihen werden ausgewählt\nRechtsklick = Abwahl aller Tippreihen")
                        : QString("Klicken um diese Tippreihe zu wählen oder abzuwählen");
    if (c >= kColZahl1 && c < kColEuro1)
        return "Zahlen";
    if (c == kColEuro1 || c == kColEuro2)
        return QString::fromUtf8("€Zahlen\nRechtsklick zeigt den %1").arg(lotterie::Zweitzahlen(lotterie::Wort::Editor));
    if (c >= kColFilter1 && c <= kColFilterLast)
        return FilterCaption(FilterOfColumn(c)) + "\nLinksklick zur manuellen Filteranwendung\nRechtsklick zeigt das Filterfenster";
    return {};
}

// The row is ignored, as the texts depend on the column alone: column 7 gives "3. Zahl". The slip
// column gets nothing here because RowData sets its hint.
QString TipGridView::CellToolTip(int, int c) const
{
    if (c == kColIdNr)
        return "lfd. Nummer";
    if (c == kColTippNr)
        return "Die TippNr. wird vom Programm vergeben!";
    if (c == kColMark)
        return "Klicken um diese Tippreihe zu wählen oder abzuwählen";
    if (c >= kColZahl1 && c < kColEuro1)
        return QString("%1. Zahl").arg(c - kColZahl1 + 1)
            + (mHervorheben ? "\nGewinnzahlen der letzten Ziehung sind rot hinterlegt" : "");
    if (c == kColEuro1 || c == kColEuro2)
        return QString("%1. %2").arg(c - kColEuro1 + 1).arg(lotterie::Zweitzahlen(lotterie::Wort::Einzahl))
            + (mHervorheben ? QString::fromUtf8("\n%1 der letzten Ziehung sind grün hinterlegt").arg(lotterie::Zweitzahlen())
                            : QString());
    if (c >= kColFilter1 && c <= kColFilterLast)
        return FilterCaption(FilterOfColumn(c)) + "\nRechtsklick zeigt das Filterfenster";
    return {};
}

// Sets both states, so a filter no longer in use loses its colours and tick on the next call.
// `verwendet` is indexed from 1 like the filters, and the cap of 30 matches the columns that
// SetupColumns adds.
void TipGridView::MarkFilterColumns()
{
    for (int i = 1; i <= gAnzFilter && i <= 30; ++i) {
        const int col = ColumnOfFilter(i);
        if (tiplist::Document::Instance().Filter().verwendet[static_cast<size_t>(i)] == 1) {
            Grid1->SetHeaderColors(col, QColor(0, 0, 255), QColor(255, 255, 0));
            Grid1->SetHeaderChecked(col, true);
        } else {
            Grid1->SetHeaderColors(col, Qt::black, QColor());
            Grid1->SetHeaderChecked(col, false);
        }
    }
}

void TipGridView::FillTippwahl()
{
    // Setting up the items would otherwise send the list's change signals to whoever listens while
    // it is half filled.
    QSignalBlocker block(lstTippwahl);
    lstTippwahl->clear();
    lstTippwahl->hide();
    const QString total = tipGridCount(Grid1->Rows());
    // Entry k stands for k filters, starting at 0, so the item's position is also its index into
    // `summen`. ShortenPossible relies on this; sorting or skipping entries would break it.
    for (int k = 0; k <= 30; ++k) {
        const QString count = tipGridCount(tiplist::Document::Instance().Filter().summen[static_cast<size_t>(k)]);
        // Pads each count to the width of the total: with "2.118.760" as total, "1.234" gets four
        // blanks. The max guards against a count longer than the total, which would give a
        // negative length.
        auto* item = new QListWidgetItem(QString::fromStdString(TwoDigits(k)) + " Filter = "
                                         + QString(std::max<qsizetype>(0, total.size() - count.size()), ' ') + count);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        lstTippwahl->addItem(item);
    }
    // isHidden reports the grid's own state, so the list is also switched on when the window
    // around both is not on screen yet.
    lstTippwahl->setVisible(!Grid1->isHidden());
    // No entry is ticked after a refill, so there is nothing to shorten by.
    cmdShorten->setEnabled(false);
}

// The normal caption comes from the button's "Tag" property, with a built-in text when that is
// empty. Leaving reset mode restores caption and list but not the button's enabled or visible
// state, which the caller has to settle.
void TipGridView::ShowResetMode(bool reset)
{
    const QString tag = cmdShorten->property("Tag").toString();
    cmdShorten->setText(reset ? QStringLiteral("RESET") : tag.isEmpty() ? QString::fromUtf8("Tippliste kürzen") : tag);
    lstTippwahl->setEnabled(!reset);
    if (reset) {
        cmdShorten->setEnabled(true);
        cmdShorten->setVisible(true);
    }
}

// True when the ticked entries cover some rows but not all. In a list of 100 rows, ticking entries
// of 60 and 40 gives 100 and false; ticking the 60 alone gives true.
bool TipGridView::ShortenPossible() const
{
    int64_t sum = 0;
    for (int i = 0; i < lstTippwahl->count() && i <= 30; ++i)
        if (lstTippwahl->item(i)->checkState() == Qt::Checked)
            sum += tiplist::Document::Instance().Filter().summen[static_cast<size_t>(i)];
    return sum > 0 && sum < Grid1->Rows();
}

// Has to run while the document can still be read, since the copies are what RowData shows once it
// cannot. Copying stops at the first row that fails to read: a list of 50 rows with row 41 on top
// holds 10 rows.
void TipGridView::HoldShownRows()
{
    // more than a screen of rows: the grid is locked while they are held
    constexpr int64_t kRows = 200;
    mHeld.clear();
    mHeldFirst = std::max(1, Grid1->TopRow());
    TippSatz t;
    for (int64_t n = mHeldFirst; n < mHeldFirst + kRows && tiplist::Document::Instance().ReadRow(n, t); ++n)
        mHeld.push_back(t);
}

void TipGridView::RememberPlace(const std::string& list)
{
    mRebindList = list;
    mRebindRow = Grid1->CurrentRow();
    mRebindCol = Grid1->CurrentCol();
    mRebindTop = Grid1->TopRow();
}

// Hands out the remembered place once: mRebindRow above 0 marks it as pending and is cleared here.
// For a different list it still returns true, with `row` 0 but the old column and top row, so the
// caller must check `row`. When it returns false the outputs are unchanged.
bool TipGridView::TakePlace(const std::string& list, int& row, int& col, int& top)
{
    if (mRebindRow <= 0)
        return false;
    row = mRebindList == list ? mRebindRow : 0;
    col = mRebindCol;
    top = mRebindTop;
    mRebindRow = 0;
    return true;
}
