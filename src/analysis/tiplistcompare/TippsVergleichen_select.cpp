// The result lines of the tip-list comparison: the "[V]" and "[A]" ticks,
// header clicks, search, Home/End, the pop-up "Markieren", the menu
// "Abwahl" and the hand-over of selected lines to the 2-combination listing.
#include "analysis/tiplistcompare/TippsVergleichen.h"

#include "analysis/tiplistcompare/modListenauswahl.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/sound.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridSearch.h"
#include "platform/ui/Menus.h"
#include "platform/ui/QtText.h"

#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace analysis {

namespace la = modListenauswahl;
using ui::q;
namespace mb = modSevMsgbox;

// Builds the menus and ties the grid's signals to the methods below. The entries and connections
// are made anew on each call, so it is meant to run once per window.
void TippsVergleichen::buildSelection()
{
    QMenu* abwahl = ui::AddMenuTitle(menuBar, "hmnuAbwahl", "Abwahl");
    hmnuAbwahl = abwahl->menuAction();
    hmnuAbwahl->setEnabled(false);
    const char* const abwahlen[] = {"6er abwählen", "5er abwählen", "4er abwählen", "3er abwählen"};
    for (int i = 0; i < 4; ++i) {
        // as designed: nothing ever enables them
        QAction* a = ui::AddMenuItem(abwahl, ui::ElementName("mnuAbwahl", i), QString::fromUtf8(abwahlen[i]));
        a->setEnabled(false);
        mnuAbwahl.Set(i, a);
    }

    // the context menu of the result grid, not shown in the menu bar
    hmnuSelect = new QMenu("Markieren", this);
    hmnuSelect->setObjectName("hmnuSelect");
    const char* const select[] = {"gerade Reihen wählen", "ungerade Reihen wählen", "alle Reihen wählen", "-",
                                  "Zweier-Kombis zeigen"};
    for (int i = 0; i < 5; ++i) {
        QAction* a = ui::AddMenuItem(hmnuSelect, ui::ElementName("mnuSelect", i), QString::fromUtf8(select[i]));
        mnuSelect.Set(i, a);
        // Entry 3 is the separator "-". The other entries pass on their index, so the order of the
        // texts above is what ApplySelectMenuEntry relies on.
        if (i != 3)
            connect(a, &QAction::triggered, this, [this, i] { ApplySelectMenuEntry(i); });
    }

    connect(Grid1, &ui::Grid::CellClick, this,
            [this](int row, int col, Qt::MouseButton) { HandleResultCellClick(row, col); });
    connect(Grid1, &ui::Grid::HeaderClick, this, &TippsVergleichen::HandleResultHeaderClick);
    connect(Grid1, &ui::Grid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) { JumpToFirstOrLastLine(key); });
    connect(Grid1, &ui::Grid::KeyUp, this,
            [this](int key, Qt::KeyboardModifiers) { OfferPairListingForSelection(key); });
    connect(Grid1, &ui::Grid::BodyRightClick, this,
            [this](int, int, const QPoint& at) { ui::PopupMenu(hmnuSelect, at); });
    auto* search = ui::GridSearchBar::Show(Grid1, "Suche:");
    // The search runs in the current column, or in column 1 if no cell is current.
    connect(search, &ui::GridSearchBar::SearchTextChanged, this,
            [this](const QString& text, int) { JumpToSearchMatch(std::max(1, Grid1->CurrentCol()), text); });
}

// True only if "[V]" is the last column. Callers rely on this when they take Cols() as "[V]" and
// Cols() - 1 as "[A]". The minimum of three columns keeps an empty grid from passing.
bool TippsVergleichen::hasTickColumns() const
{
    return Grid1->Cols() >= 3 && Grid1->ColumnIndex("vbox") == Grid1->Cols();
}

// Counts the ticks anew each time instead of keeping a counter, since they are changed in several
// places. Joining needs at least two lists.
void TippsVergleichen::updateJoinButton()
{
    const auto& z = zeilen_.Records();
    const auto ticked = std::count_if(z.begin(), z.end(), [](const TippsVergleichenZeile& l) { return l.verbinden; });
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(ticked >= 2);
}

void TippsVergleichen::HandleResultCellClick(int row, int col)
{
    if (hasTickColumns() && zeilen_.Valid(row)) {
        const int vbox = Grid1->Cols();
        if (col == vbox) {
            zeile(row).verbinden = !zeile(row).verbinden;
            zeilen_.Changed(row);
            updateJoinButton();
        } else if (col == vbox - 1) {
            toggleEqualised(row);
        }
    }
    // Done for every click, also outside the tick columns, because the click may have changed the
    // selection.
    hmnuAbwahl->setEnabled(Grid1->SelCount() > 1);
}

// Switches "[A]" for one line and sets its row count to fit. With 1000 rows in the file, 40 of
// them added, the first click ticks the line and shows 40; the second removes the tick and shows
// 1000.
void TippsVergleichen::toggleEqualised(int row)
{
    TippsVergleichenZeile& z = zeile(row);
    if (!la::Angeglichen(z.Name())) {
        mb::ShowMsgBox("Dieser Tipp wurden nicht angeglichen!", mb::vbInformation, "Eingabefehler");
        return;
    }
    const std::string path = rowListPath(row);
    // Each row takes 24 bytes, so a file of 240 bytes holds 10 rows. A negative length counts as
    // 0.
    const int64_t full = std::max<int32_t>(0, modDateiOperationen::GetFileLength(path)) / 24;
    // the line shows the count its tick gives: the rows equalising added, or all
    const bool was = z.angleichen;
    // When a tick is removed the added rows are not looked up; the 0 clears the tick and leads to
    // the full count below.
    const int64_t added = was ? 0 : la::HinzugefuegteReihen(path);
    z.angleichen = added >= 1;
    constexpr size_t irow = ui::col(TippsVergleichenErgebnis::Reihen) - 1;
    if (z.felder.size() <= irow)
        z.felder.resize(irow + 1);
    z.felder[irow] = ModTools::FormatAnzahl(z.angleichen ? added : full);
    zeilen_.Changed(row);
    // Past this line comes only a tick that was wanted but refused because equalising had added no
    // rows.
    if (was || z.angleichen)
        return;
    platform::sound::Beep();
    mb::ShowMsgBox("Durch Angleichen wurden in dieser Tippliste keine Tippreihen hinzugefügt!\r\n"
                   "Die Tippliste kann deshalb nur mit voller Reihenanzahl ausgewertet werden.\r\n"
                   "Das Häkchen für die Tippliste kann deshalb nicht gesetzt werden.",
                   mb::vbInformation, "Keine Angleichung im Tipplisting");
}

void TippsVergleichen::headerSort(int col)
{
    // ascending on the first click, then alternating
    const ui::GridColumn& c = Grid1->Column(col);
    // The text is compared with the grid's own sort description: a column with key "win" that is
    // already sorted as "win ASC" is turned to descending, anything else starts ascending.
    const QString asc = (c.key.isEmpty() ? c.caption : c.key) + " ASC";
    Grid1->Sort(col, Grid1->SortDescription() == asc ? 2 : 1);
}

void TippsVergleichen::HandleResultHeaderClick(int col, Qt::MouseButton button)
{
    if (col < 1 || col > Grid1->Cols())
        return;
    // This column is visible or hidden depending on the lottery, as set by FillResultGrid. Its
    // position is needed so that right clicks neither hide it nor bring it back.
    const int q13 =
        Grid1->ColumnIndex("q13") > 0 ? Grid1->ColumnIndex("q13") : ui::col(TippsVergleichenErgebnis::LetzteKlasse);
    if (button == Qt::RightButton) {
        if (col == q13)
            return;
        const QString caption = Grid1->Column(col).caption;
        // A right click on an ordinary caption hides that column. On a column without caption, or
        // on a tick column, it shows all columns again, except the one kept apart above.
        if (!caption.isEmpty() && caption != "[A]" && caption != "[V]") {
            Grid1->SetColumnVisible(col, false);
            return;
        }
        for (int c = 1; c <= Grid1->Cols(); ++c)
            if (c != q13)
                Grid1->SetColumnVisible(c, true);
        return;
    }
    const int vbox = Grid1->Cols();
    constexpr int datei = ui::col(TippsVergleichenErgebnis::Datei);
    if (col == datei) {
        // Sum lines would be sorted in among the files, so they are removed from the grid first.
        // The row numbers are collected before anything is removed, since they would shift
        // otherwise.
        std::vector<int> sums;
        for (int r = 1; r <= Grid1->Rows(); ++r)
            if (la::Summenzeile(zeile(r).Name()))
                sums.push_back(r);
        if (!sums.empty())
            zeilen_.Remove(sums);
        auto& z = zeilen_.Records();
        const bool allP = std::all_of(z.begin(), z.end(), [](const TippsVergleichenZeile& l) {
            return l.Name().find('P') != std::string::npos;
        });
        if (allP) {
            // sort by the part from the last "P"; each line keeps its own name, trimmed
            pSortKey_ = true;
            Grid1->Refresh();
            Grid1->Sort(datei, 1);
            // The special key applies to this one sort; later sorts go by the whole name again.
            pSortKey_ = false;
            for (TippsVergleichenZeile& l : z)
                if (!l.felder.empty())
                    l.felder.front() = std::string(vb::Trim(l.felder.front()));
            zeilen_.ChangedAll();
        } else {
            headerSort(datei);
        }
    } else if (hasTickColumns() && col == vbox - 1) {
        // Switches each equalised line on its own, so a mixed set of ticks is inverted and not set
        // alike. Other lines are skipped, which avoids a message box for each of them.
        for (int r = 1; r <= Grid1->Rows(); ++r)
            if (la::Angeglichen(zeile(r).Name())) {
                toggleEqualised(r);
                hmnuAbwahl->setEnabled(Grid1->SelCount() > 1);
            }
    } else if (hasTickColumns() && col == vbox) {
        // This header only clears the ticks. With none left there is nothing to join, so the
        // button is disabled without counting.
        for (TippsVergleichenZeile& l : zeilen_.Records())
            l.verbinden = false;
        zeilen_.ChangedAll();
        ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(false);
    } else {
        headerSort(col);
    }
    if (Grid1->Rows() > 0) {
        Grid1->SetTopRow(1);
        Grid1->SetCurrentCell(1, std::max(1, Grid1->CurrentCol()));
    }
}

// Searches from the first line each time, not from the current one, and ignores case. Without a
// match the current cell stays where it is.
void TippsVergleichen::JumpToSearchMatch(int col, const QString& text)
{
    if (text.isEmpty())
        return;
    for (int r = 1; r <= Grid1->Rows(); ++r)
        if (lineText(zeile(r), col).contains(text, Qt::CaseInsensitive)) {
            Grid1->SetCurrentCell(r, col);
            Grid1->ScrollToRow(r);
            return;
        }
}

void TippsVergleichen::JumpToFirstOrLastLine(int key)
{
    if (Grid1->Rows() < 1 || (key != Qt::Key_End && key != Qt::Key_Home))
        return;
    const int row = key == Qt::Key_End ? Grid1->Rows() : 1;
    Grid1->SetCurrentCell(row, std::max(1, Grid1->CurrentCol()));
    Grid1->ScrollToRow(row);
}

// Reacts to the release of Shift or Ctrl, the moment when a multiple selection is complete. The
// ticks and gTipplistenAuswahl are set before the question, so they remain when the user answers
// No.
void TippsVergleichen::OfferPairListingForSelection(int key)
{
    if (key != Qt::Key_Shift && key != Qt::Key_Control)
        return;
    const std::vector<int> rows = Grid1->SelectedRows();
    if (rows.size() < 2 || !hasTickColumns())
        return;
    // One entry more than there are lines, so the list always ends with an empty one; readers have
    // to skip it.
    gTipplistenAuswahl.assign(rows.size() + 1, std::string());
    for (size_t k = 0; k < rows.size(); ++k) {
        zeile(rows[k]).verbinden = true;
        gTipplistenAuswahl[k] = rowListPath(rows[k]);
    }
    zeilen_.ChangedAll();
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(true);
    if (mb::ShowMsgBox("Möchten Sie in das Fenster die 2er-Verteilung wechseln um z.B. Beste X zu ermitteln?\r\n"
                       "Wählen Sie NEIN wenn Sie einzelne Tipplisten über das Menü 'Abwahl' abwählen möchten.",
                       mb::vbYesNo | mb::vbQuestion, modSubroutinen::ExeName()) != mb::vbYes)
        return;
    showFormDialog();
}

void TippsVergleichen::ApplySelectMenuEntry(int index)
{
    if (!hasTickColumns())
        return;
    // These entries replace the former ticks with their own choice, while entry 4 keeps them and
    // adds the selected lines.
    if (index >= 0 && index <= 2) {
        for (TippsVergleichenZeile& l : zeilen_.Records())
            l.verbinden = false;
        // Starts from all lines and then takes every second one away: with five lines, entry 0
        // leaves 2 and 4, and entry 1 leaves 1, 3 and 5.
        Grid1->SelectAllRows();
        // entry 0 keeps the even lines, entry 1 the odd ones
        if (index < 2)
            for (int r = index == 0 ? 1 : 2; r <= Grid1->Rows(); r += 2)
                Grid1->SelectRow(r, false);
    }
    if (index >= 0 && index <= 4)
        for (int r : Grid1->SelectedRows())
            zeile(r).verbinden = true;
    zeilen_.ChangedAll();
    // Comes after the ticks have been set, so the count finds the selected lines already marked.
    if (index == 4)
        CountPairCombinations();
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(Grid1->SelCount() > 1);
    mMenueAuswahl = -1;
}

// Takes the tick and the selection from the first line whose name matches exactly, including case.
// Returns false and changes nothing if no line has that name.
bool TippsVergleichen::UntickList(const QString& fileName)
{
    for (int r = 1; r <= Grid1->Rows(); ++r)
        if (q(zeile(r).Name()) == fileName) {
            zeile(r).verbinden = false;
            zeilen_.Changed(r);
            Grid1->SelectRow(r, false);
            return true;
        }
    return false;
}

} // namespace analysis
