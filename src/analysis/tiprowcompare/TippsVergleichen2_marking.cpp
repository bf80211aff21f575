// Marking rows of the tip grid: the menus "Markieren" and "Auswahl", the
// quick selection by result ranges and the combination table Grid3. The
// runs read the table's arrays; the grid's selection follows their marks.
#include "analysis/tiprowcompare/TipRowMarking.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/QtText.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"

#include "core/DoEvents.h"
#include "core/ModTools_progress.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/ShippedFile.h"
#include "platform/Twips.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/GridPictures.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QTableView>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <filesystem>

namespace analysis {

namespace tr = tiprowcompare;

namespace {

using ui::q;

QString markAnzahl(int64_t n)
{
    return q(ModTools::FormatAnzahl(n));
}

} // namespace

// Called by the constructor once Grid1, Grid3, File1 and PicSelectOptions exist, since it connects
// to or builds upon all of them.
void TippsVergleichen2::buildMarking()
{
    hmnuSelect = new QMenu("Markieren", this);
    hmnuSelect->setObjectName("hmnuSelect");
    // The place in this array is the index that SelectMenuClick passes to tr::RowsByPosition, so
    // the texts cannot be reordered on their own.
    const char* const select[] = {"ungerade Reihen wählen", "gerade Reihen wählen", "alle Reihen wählen"};
    for (int i = 0; i < 3; ++i) {
        QAction* a = ui::AddMenuItem(hmnuSelect, ui::ElementName("mnuSelect", i), QString::fromUtf8(select[i]));
        connect(a, &QAction::triggered, this, [this, i] { SelectMenuClick(i); });
    }
    hmnuTaken = new QMenu("Auswahl", this);
    hmnuTaken->setObjectName("hmnuTaken");
    for (int i = 0; i < tr::kTakenEntries; ++i) {
        QAction* a = ui::AddMenuItem(hmnuTaken, ui::ElementName("mnuTaken", i), q(std::string(tr::TakenCaption(i))));
        connect(a, &QAction::triggered, this, [this, i] { TakenMenuClick(i); });
    }
    // A right click in the O/U column offers the patterns, one in another column the odd, even and
    // all choices. Clicks outside the rows or during a run open neither.
    connect(Grid1, &ui::Grid::BodyRightClick, this, [this](int row, int col, const QPoint& at) {
        if (IsBusy() || row < 1)
            return;
        if (col == ui::col(tr::TipColumn::OverUnder)) {
            ui::PopupMenu(hmnuTaken, at);
            if (Tips.SelCount() >= 2)
                StatusBar1->SetText(5, markAnzahl(Tips.SelCount()) + " Tippzeilen zu Verbinden gewählt");
            return;
        }
        ui::PopupMenu(hmnuSelect, at);
        SelectionStatus();
    });

    // the combination table
    connect(Grid3, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton button) {
        if (IsBusy() || row < 1 || button != Qt::LeftButton)
            return;
        if (col == ui::col(SearchColumn::Combination))
            Grid3->EditCell(row, col);
        else if (col == ui::col(SearchColumn::Count))
            MarkRowsWithCombination(Grid3->CellText(row, ui::col(SearchColumn::Combination)).toStdString());
    });
    connect(Grid3, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton button) {
        if (IsBusy() || button != Qt::LeftButton)
            return;
        // The footers belong to the last count, which each of the actions below may make outdated,
        // so they are emptied first.
        Grid3->SetFooterText(ui::col(SearchColumn::Combination), "");
        Grid3->SetFooterText(ui::col(SearchColumn::Count), "");
        if (col == ui::col(SearchColumn::Combination))
            Grid3->EditCell(Grid3->AddRow(), col);
        else if (col == ui::col(SearchColumn::Pick))
            CountCombinations();
        else if (col == ui::col(SearchColumn::Count))
            MarkRowsWithAllCombinations();
    });
    connect(Grid3, &ui::Grid::BodyRightClick, this, [this](int, int, const QPoint&) {
        if (IsBusy())
            return;
        if (modSevMsgbox::ShowMsgBox("Möchten Sie die Liste wirklich löschen?",
                                     modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion |
                                         modSevMsgbox::vbDefaultButton2,
                                     "Löschen bestätigen.") == modSevMsgbox::vbYes)
            Grid3->ClearRows();
    });
    // a press on the file list empties the counts; the combinations stay
    const auto mouseDown = File1->onMouseDown;
    File1->onMouseDown = [this, mouseDown](int button) {
        if (mouseDown)
            mouseDown(button);
        for (int r = 1; r <= Grid3->Rows(); ++r)
            Grid3->SetCellText(r, ui::col(SearchColumn::Count), "");
    };

    // the quick selection: one tick frame with a range field per option
    Label1 = new QLabel(QString::fromUtf8("Häkchen setzen, Bereich(0-99999) eingeben und [Wählen] klicken"),
                        PicSelectOptions);
    Label1->setObjectName("Label1");
    Label1->setGeometry(ui::TwipsRect(120, 60, 7500, 255));
    for (int j = 0; j < tr::kQuickOptions; ++j) {
        auto* f = new ui::Frame(q(std::string(tr::QuickCaption(j))), PicSelectOptions);
        f->setObjectName(ui::ElementName("sevFrameOption", j));
        f->SetHeaderCheck(true);
        f->setGeometry(ui::TwipsRect(120 + (j % 5) * 1530, 390 + (j / 5) * 720, 1455, 660));
        auto* r = new QLineEdit(j <= 3 ? QString() : QString(" "), f);
        r->setObjectName(ui::ElementName("txtRange", j));
        r->setGeometry(ui::TwipsRect(90, 300, 1275, 285));
        // an option without a result column of its caption can never match
        if (tr::QuickColumn(j) == 0)
            f->setEnabled(false);
        connect(f, &ui::Frame::Click, this, [f, r] { r->setEnabled(f->Value() == 1); });
        // Both lists grow together, so an index stands for the same option in each and in
        // tr::QuickOptions.
        sevFrameOption.push_back(f);
        txtRange.push_back(r);
    }
}

void TippsVergleichen2::SetupGrid3()
{
    Grid3->SetRedraw(false);
    Grid3->Clear();
    // the eye ships with the program; a program folder that lacks it gets it
    // here, and one that holds another picture under its name shows that
    ui::ClearPictures(*Grid3);
    if (const std::string eye = platform::ProvideShippedFile("EYE.ICO"); !eye.empty())
        ui::LoadPicture(*Grid3, eye);
    Grid3->SetMultiSelect(true);
    Grid3->SetFooterVisible(true);
    // The three columns must be added in the order of SearchColumn, whose values are used as
    // column numbers everywhere.
    Grid3->AddColumn("seek", "z1 z2 z3", 1300, ui::GridColumnType::Text, true, true);
    ui::SetColumnPicture(*Grid3, Grid3->AddColumn("but", "", 400), 1);
    Grid3->AddColumn("anz", "Anzahl", 1850);
    Grid3->SetColumnAlignment(ui::col(SearchColumn::Count), Qt::AlignRight | Qt::AlignVCenter);
    Grid3->SetRedraw(true);
    Grid3->Refresh();
    // The program's arguments, joined by blanks, are handed to TestCombinations, and what it
    // returns becomes the first rows.
    for (const std::string& c : tr::TestCombinations(QApplication::arguments().join(' ').toStdString()))
        Grid3->SetCellText(Grid3->AddRow(), ui::col(SearchColumn::Combination), q(c));
    // the ranges of the options restored with the window follow their ticks
    for (size_t j = 0; j < sevFrameOption.size(); ++j)
        txtRange[j]->setEnabled(sevFrameOption[j]->Value() == 1);
}

// Takes shown row numbers counted from 1. With keep false the old selection goes even when there
// is nothing new to mark. Callers read Tips.SelCount() straight afterwards, which relies on the
// grid's SelectionChanged handler having copied the selection into Tips.
void TippsVergleichen2::markRows(const std::vector<int32_t>& rows, bool keep)
{
    if (!keep)
        Grid1->ClearSelection();
    if (rows.empty() || Grid1->Cols() < 1)
        return;
    // runs of neighbouring rows as one range each, selected in one change
    QItemSelection sel;
    QAbstractItemModel* m = Grid1->View()->model();
    // Rows 3, 4, 5 and 9 become two ranges, model rows 2 to 4 and 8 to 8, as the model counts from
    // 0. Unsorted input would still be marked, just in more ranges.
    for (size_t k = 0; k < rows.size();) {
        size_t e = k;
        while (e + 1 < rows.size() && rows[e + 1] == rows[e] + 1)
            ++e;
        sel.select(m->index(rows[k] - 1, 0), m->index(rows[e] - 1, Grid1->Cols() - 1));
        k = e + 1;
    }
    // Select adds to what is already selected, which is what lets keep work. A single call also
    // spares Tips a rebuild for each range.
    Grid1->View()->selectionModel()->select(sel, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void TippsVergleichen2::ShowMarkDuration(const QDateTime& start)
{
    // Counts in whole seconds, so a marking that takes less is reported as 0 seconds.
    const auto seconds = static_cast<int32_t>(start.secsTo(QDateTime::currentDateTime()));
    const QString t = "Markier-Dauer: " + q(modFunktionen::FormatSekunden(seconds));
    StatusBar1->SetText(6, t);
    StatusBar1->SetWidth(6, 100 * static_cast<int>(t.size()));
}

void TippsVergleichen2::SelectMenuClick(int index)
{
    const QDateTime start = QDateTime::currentDateTime();
    {
        ui::WaitCursor wait;
        markRows(tr::RowsByPosition(Tips.Rows(), index), false);
    }
    // Joining makes sense from two rows up.
    ui::at(cmdButton, Button::Join)->setEnabled(Tips.SelCount() > 1);
    ShowMarkDuration(start);
}

void TippsVergleichen2::TakenMenuClick(int index)
{
    const QDateTime start = QDateTime::currentDateTime();
    StatusBar1->SetText(6, "");
    StatusBar1->SetText(5, "Markiere Tippzeilen zum Verbinden, bitte warten...");
    ui::at(cmdButton, Button::Join)->setEnabled(false);
    // Lets the waiting text appear before the marking keeps the window busy.
    DoEvents();
    // a single mark is taken for the row a click made current: it goes
    if (Tips.SelCount() == 1 && Grid1->CurrentRow() >= 1)
        Grid1->SelectRow(Grid1->CurrentRow(), false);
    const std::string pattern(tr::TakenPattern(index));
    {
        ui::WaitCursor wait;
        // Keeps the earlier marks, so several patterns can be picked one after another; the count
        // below covers them all.
        markRows(tr::RowsByPattern(Tips, pattern), true);
    }
    const int32_t n = Tips.SelCount();
    ui::at(cmdButton, Button::Join)->setEnabled(n > 1);
    StatusBar1->SetText(5, n < 2 ? q("Keine < " + pattern + " > -Tippzeilen gefunden.")
                                 : markAnzahl(n) + " Tippzeilen zum Verbinden gewählt");
    ShowMarkDuration(start);
}

void TippsVergleichen2::SelectByClassRanges()
{
    const QDateTime start = QDateTime::currentDateTime();
    StatusBar1->SetText(6, "");
    tr::QuickOptions o;
    for (int j = 0; j < tr::kQuickOptions; ++j) {
        const auto u = static_cast<size_t>(j);
        // A disabled option counts as not ticked, whatever its frame shows.
        o[u].ticked = sevFrameOption[u]->isEnabled() && sevFrameOption[u]->Value() == 1;
        o[u].range = txtRange[u]->text().toStdString();
    }
    // The message does not end the method: markRows still runs and clears the earlier marks.
    if (!tr::AnyQuickOptionTicked(o))
        modSevMsgbox::ShowMsgBox("Wählen Sie mind. einen Gewinnrang zum Markieren",
                                 modSevMsgbox::vbExclamation, "Schnellauswahl");
    {
        ui::WaitCursor wait;
        markRows(tr::RowsByRanges(Tips, o), false);
    }
    for (int j = 0; j < tr::kQuickOptions; ++j) {
        const auto u = static_cast<size_t>(j);
        // ticked began as a copy of the frame's state, so a difference here means that one of the
        // calls above dropped the option. The frame is unticked to match, and its range is locked
        // as a click would do.
        if (!o[u].ticked && sevFrameOption[u]->Value() == 1 && sevFrameOption[u]->isEnabled()) {
            sevFrameOption[u]->SetValue(0);
            txtRange[u]->setEnabled(false);
        }
    }
    const int32_t n = Tips.SelCount();
    StatusBar1->SetText(5, markAnzahl(n) + " Tippreihen zum Verbinden gewählt.");
    ui::at(cmdButton, Button::Join)->setEnabled(n > 1);
    ShowMarkDuration(start);
}

void TippsVergleichen2::MarkRowsWithCombination(const std::string& find)
{
    // Emptied first, so that a search without a match leaves no name from an earlier one behind.
    JoinNameSuggestion.clear();
    StatusBar1->SetText(5, "");
    markRows(tr::RowsWithCombination(Tips, find), false);
    StatusBar1->SetText(5, markAnzahl(Tips.SelCount()) + " markiert.");
    // One marked row is enough here, unlike in the menus. The proposed name is the stem of the
    // list's name followed by the combination.
    if (Tips.SelCount() > 0) {
        ui::at(cmdButton, Button::Join)->setEnabled(true);
        JoinNameSuggestion = tr::JoinStem(File1->FileName().toStdString()) + find;
    }
}

void TippsVergleichen2::MarkRowsWithAllCombinations()
{
    JoinNameSuggestion.clear();
    StatusBar1->SetText(5, "");
    std::vector<std::string> combos;
    // Goes from the bottom up, because removing a row shifts those below it and a loop going down
    // would skip one.
    for (int r = Grid3->Rows(); r >= 1; --r)
        if (Grid3->CellText(r, ui::col(SearchColumn::Combination)).isEmpty())
            Grid3->RemoveRow(r);
    for (int r = 1; r <= Grid3->Rows(); ++r)
        combos.push_back(Grid3->CellText(r, ui::col(SearchColumn::Combination)).toStdString());
    markRows(tr::RowsWithAnyCombination(Tips, combos), false);
    StatusBar1->SetText(5, markAnzahl(Tips.SelCount()) + " markiert.");
    // Only the first and last combination enter the name: "1 2 3", "4 5 6" and "7 8 9" end it with
    // "1 2 3_7 8 9". The check for an empty list also guards front() and back().
    if (Tips.SelCount() > 0 && !combos.empty()) {
        ui::at(cmdButton, Button::Join)->setEnabled(true);
        JoinNameSuggestion =
            tr::JoinStem(File1->FileName().toStdString()) + combos.front() + "_" + combos.back();
    }
}

void TippsVergleichen2::CountCombinations()
{
    ui::WaitCursor wait;
    for (int r = Grid3->Rows(); r >= 1; --r) {
        Grid3->SetCellText(r, ui::col(SearchColumn::Count), "");
        // Cells holding nothing but blanks are removed too, so that the grid rows and combos
        // correspond one to one afterwards.
        if (Grid3->CellText(r, ui::col(SearchColumn::Combination)).trimmed().isEmpty())
            Grid3->RemoveRow(r);
    }
    std::vector<std::string> combos;
    for (int r = 1; r <= Grid3->Rows(); ++r)
        combos.push_back(Grid3->CellText(r, ui::col(SearchColumn::Combination)).toStdString());
    const std::vector<int32_t> counts = tr::CountCombinations(Tips, combos);
    // The result is offset by one: entry r belongs to grid row r, while entry 0 goes to the
    // footer. It must therefore hold at least one entry even when no combination is left.
    for (int r = 1; r <= Grid3->Rows(); ++r)
        Grid3->SetCellText(r, ui::col(SearchColumn::Count), markAnzahl(counts[static_cast<size_t>(r)]));
    Grid3->SetFooterText(ui::col(SearchColumn::Count), markAnzahl(counts[0]));
    Grid3->SetFooterText(ui::col(SearchColumn::Combination), markAnzahl(Grid3->Rows()));
}

} // namespace analysis
