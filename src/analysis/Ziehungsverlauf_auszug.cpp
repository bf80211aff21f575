// The draw history window's cell clicks, its two context menus, the tip
// lists and the group-play list made from its rows. The searches themselves
// are modZiehungsverlaufAuszug's; this file reads and paints the cells.
#include "analysis/Ziehungsverlauf.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"
#include "analysis/frmInfoGrid.h"
#include "analysis/modZiehungsverlaufAuszug.h"

#include "tiplist/ResultFile.h"
#include "core/TipListSides.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modGruppenDatei.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "platform/MoveFile.h"
#include "platform/Paths.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "tiplist/Entries.h"
#include "tiplist/SaveList.h"
#include "tiplist/modDateiOperationen.h"
#include "platform/ui/WaitCursor.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>

#include <filesystem>

namespace analysis {

namespace zv = ziehungsverlauf;

namespace {

using ui::q;

const QColor kFussBlau(0, 0, 255);

// Reads a draw number as the grid shows it. Every dot is removed before Val runs, since Val takes
// a dot as the decimal point: "1.234" must give 1234, not 1. Text without a leading number gives
// 0, which Grid2CellClick catches with its range check.
int nummer(const std::string& text)
{
    std::string ohne = text;
    std::erase(ohne, '.');
    return static_cast<int>(vb::Val(ohne));
}

// The trimming is done by QString, so white space goes at both ends by Qt's rules. The click
// handlers rely on this to see a cell of blanks as empty.
std::string getrimmt(const std::string& text)
{
    return QString::fromStdString(text).trimmed().toStdString();
}

// Both ends are included and the numbers run upwards without a gap. The searches return one count
// per entry in this order, so zahlKlick can turn a column back into an index by subtracting the
// first entry.
std::vector<int> spaltenVon(zv::Spalte von, zv::Spalte bis)
{
    std::vector<int> out;
    for (int c = ui::col(von); c <= ui::col(bis); ++c)
        out.push_back(c);
    return out;
}

// the five numbers' columns or the two Euro numbers'
std::vector<int> zahlSpalten(bool euro)
{
    return euro ? spaltenVon(zv::Spalte::E1, zv::Spalte::E2) : spaltenVon(zv::Spalte::Z1, zv::Spalte::Z5);
}

} // namespace

// Builds both context menus and connects the clicks of the three grids, so Grid1, Grid2 and Grid3
// must exist before it runs. An item's position in its text array is the index its handler
// receives. The "-" entries count too, which is why the handlers know 0, 1, 3 and 5 but neither 2
// nor 4. Inserting or moving an entry means changing the handler with it.
void Ziehungsverlauf::buildPopups()
{
    PopUpGrid1 = new QMenu("Tabelle1", this);
    PopUpGrid1->setObjectName("PopUpGrid1");
    const char* const eins[] = {"alle farblich hinterlegte Zeilen in den Auszug übernehmen",
                                "Folgezeile der farblich hinterlegte Zeilen in den Auszug übernehmen", "-",
                                "alle nicht farblich hinterlegte Zeilen übernehmen", "-", "Gruppenspiel-Liste erzeugen"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = ui::AddMenuItem(PopUpGrid1, ui::ElementName("mnuPopUp1", i), QString::fromUtf8(eins[i]));
        mnuPopUp1.Set(i, a);
        // The lambda holds its own copy of i. A reference would outlive the loop variable and be
        // invalid by the time the item is chosen.
        connect(a, &QAction::triggered, this, [this, i] { mnuPopUp1_Click(i); });
    }
    PopUpGrid2 = new QMenu("Tabelle2", this);
    PopUpGrid2->setObjectName("PopUpGrid2");
    const char* const zwei[] = {"HTML-Webreport erstellen und im Browser anzeigen",
                                "EXCEL-Tabelle erstellen und in EXCEL anzeigen", "-", "Auszug als Tipp speichern", "-",
                                "Zeile(n) löschen"};
    for (int i = 0; i < 6; ++i) {
        QAction* a = ui::AddMenuItem(PopUpGrid2, ui::ElementName("mnuPopUp2", i), QString::fromUtf8(zwei[i]));
        mnuPopUp2.Set(i, a);
        connect(a, &QAction::triggered, this, [this, i] { mnuPopUp2_Click(i); });
    }

    // The cell handlers take the button as a number: 2 for the right button, 1 for any other, so a
    // middle click acts like a left one.
    connect(Grid1, &ui::Grid::CellClick, this,
            [this](int r, int c, Qt::MouseButton b) { Grid1CellClick(r, c, b == Qt::RightButton ? 2 : 1); });
    connect(Grid2, &ui::Grid::CellClick, this,
            [this](int r, int c, Qt::MouseButton b) { Grid2CellClick(r, c, b == Qt::RightButton ? 2 : 1); });
    // A click on a normal column header of the pair table sorts descending, whichever column it
    // is, and a second click does not turn the order round.
    connect(Grid3, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { Grid3->Sort(col, 2); });
    // the pair ascending, the count descending; then the first row is current
    connect(Grid3, &ui::Grid::RowHeaderClick, this, [this](int k, Qt::MouseButton) {
        // The negative number addresses a row-header column: a click on the count gives Sort(-2,
        // 2), a click on the pair Sort(-1, 1).
        Grid3->Sort(-k, k == ui::col(PaarKopfSpalte::Paar) ? 1 : 2);
        // An empty pair table has no first row to make current.
        if (Grid3->Rows() > 0)
            Grid3->SetCurrentCell(1, ui::col(PaarSpalte::Rueckstand));
    });
    // The title labels do not report clicks to this window by themselves, so their events are
    // routed through its eventFilter. A grid without a label named GridTitle is passed over.
    for (ui::Grid* g : {Grid2, Grid3})
        if (auto* caption = g->findChild<QLabel*>("GridTitle"))
            caption->installEventFilter(this);
    // the searches write their counts under the columns
    Grid1->SetFooterVisible(true);
}

// ---------------------------------------------------------------- draw list clicks

void Ziehungsverlauf::Grid1CellClick(int row, int col, int button)
{
    // Sorts out a click on the draw list by its column: pattern, ID, number or draw number.
    // Invalid rows, row headers and blank cells end the method early, and in that case the mark
    // columns of the previous click stay as they are.
    if (!liste_.Valid(row) || col < 1)
        return;
    const std::string text = getrimmt(liste_.Shown(row).Text(col));
    if (text.empty())
        return;
    // The pattern columns form two separate blocks, the decades (Dek5 to Dek1) and the final
    // digits (Ez5 to Ez1), so two range tests are needed.
    const bool muster = (col >= ui::col(zv::Spalte::Dek5) && col <= ui::col(zv::Spalte::Dek1))
                        || (col >= ui::col(zv::Spalte::Ez5) && col <= ui::col(zv::Spalte::Ez1));
    // pattern columns answer only a left click without quotas
    if (muster && (button == 2 || chkQuoten->isChecked()))
        return;
    if (muster) {
        musterKlick(row, col, text);
    } else if (col == ui::col(zv::Spalte::TippID)) {
        kennungKlick(row, col, text);
    } else if (col >= ui::col(zv::Spalte::Z1) && col <= ui::col(zv::Spalte::E2)) {
        const bool euro = col >= ui::col(zv::Spalte::E1);
        // Old counts under the clicked group are cleared before the new search, because zahlKlick
        // writes only under the clicked column and would leave the neighbours' counts standing.
        // The other group keeps its counts.
        for (int c : zahlSpalten(euro))
            Grid1->SetFooterText(c, "");
        if (button == 2)
            markiereZiehung(row, col, euro);
        else
            zahlKlick(row, col, text);
    }
    // A left click on the draw number copies that one draw, but only while the extract is showing
    // and not when the pair table has taken its place. isVisibleTo asks about the grid relative to
    // this window, not about the window itself.
    if (col == ui::col(zv::Spalte::Nr) && button == 1 && Grid2->isVisibleTo(this)) {
        TransferRowsToExtract({row});
    }
    // The columns are reset on each click that gets this far and set again only when the menu
    // opens. They have to be set before the menu appears, because its items find the coloured rows
    // through rowMarked, which reads them. A right click on the ID has already run kennungKlick
    // above, so the menu works on the marks just painted.
    MarkSpalteVon = 0;
    MarkSpalteBis = 0;
    if (button == 2 && (col == ui::col(zv::Spalte::Nr) || col == ui::col(zv::Spalte::TippID))) {
        MarkSpalteVon = ui::col(zv::Spalte::Z1);
        MarkSpalteBis = ui::col(zv::Spalte::TippID);
        ui::PopupMenu(PopUpGrid1, QCursor::pos());
    }
}

void Ziehungsverlauf::musterKlick(int row, int col, const std::string& text)
{
    // One comparison is enough because Grid1CellClick lets only the two pattern blocks through. It
    // depends on the final-digit columns lying left of the decades.
    const bool dekaden = col >= ui::col(zv::Spalte::Dek5);
    const std::vector<int> spalten = dekaden ? spaltenVon(zv::Spalte::Dek5, zv::Spalte::Dek1)
                                              : spaltenVon(zv::Spalte::Ez5, zv::Spalte::Ez1);
    ui::WaitCursor wait;
    StatusBar1->SetText(4, QString::fromUtf8(dekaden ? "suche die Dekaden " : "suche die Endziffern ") + q(text) +
                               ", bitte warten...");
    // The search works on the rows as currently shown, and nummern holds their draw numbers in the
    // same order, so both lists share one index. Grid rows count from 1 and these lists from 0: a
    // click on row 12 passes 11.
    const zv::Gezeigt zeilen = gezeigt(liste_);
    std::vector<int> nummern;
    for (const zv::Ziehungszeile* z : zeilen)
        nummern.push_back(nummer(z->Text(ui::col(zv::Spalte::Nr))));
    const zv::Suchergebnis e = zv::MusterSuche(zv::ZellenVon(zeilen, spalten), text, row - 1, nummern);
    zv::Zeichne(zeilen, spalten, e);
    // Zeichne works on the rows and not on the grid, so the row source has to announce the change
    // before the new marks can appear.
    liste_.ChangedAll();
    Grid1->SetCurrentCell(row, col);
    StatusBar1->SetText(4, q(zv::MusterText(dekaden, text, e)));
}

void Ziehungsverlauf::kennungKlick(int row, int col, const std::string& text)
{
    // Only the first character of the ID is searched: for "A17" that is "A". Reading it needs a
    // text that is not empty, which Grid1CellClick has checked before calling.
    const char zeichen = text[0];
    ui::WaitCursor wait;
    StatusBar1->SetText(4, "Suche das ID-Vorzeichen." + QString(QChar(zeichen)) + ", bitte warten...");
    const std::vector<int> spalten = {ui::col(zv::Spalte::TippID)};
    const zv::Gezeigt zeilen = gezeigt(liste_);
    const zv::Suchergebnis e = zv::KennungSuche(zv::ZellenVon(zeilen, spalten), zeichen);
    zv::Zeichne(zeilen, spalten, e);
    liste_.ChangedAll();
    Grid1->SetCurrentCell(row, col);
    Grid1->SetFooterText(col, QString::number(e.anzahl));
    StatusBar1->SetText(4, "Das ID-Vorzeichen. " + QString(QChar(zeichen)) + " wurde " +
                               q(ModTools::FormatAnzahl(e.anzahl)) + " mal gefunden.");
}

// Writes one count under each column. The two lists run in parallel, so zaehler needs at least as
// many entries as spalten.
void Ziehungsverlauf::zeigeZaehler(ui::Grid* g, const std::vector<int>& spalten, const std::vector<int>& zaehler)
{
    for (size_t k = 0; k < spalten.size(); ++k) {
        g->SetFooterLook(spalten[k], kFussBlau, false);
        g->SetFooterText(spalten[k], QString::number(zaehler[k]));
    }
}

// A right click on a number marks every occurrence of the draw's numbers
// (or Euro numbers) in the list.
void Ziehungsverlauf::markiereZiehung(int row, int col, bool euro)
{
    // Stays false for the five main numbers, for which no question is asked.
    bool gemeinsam = false;
    if (euro) {
        modSevMsgbox::MsgBoxExtras captions;
        captions.buttonCaptions = {"&einzeln", "&gemeinsam"};
        // The two buttons carry their own captions: Yes reads "einzeln" and No reads "gemeinsam".
        // The answer No therefore selects the search for both numbers together.
        gemeinsam = modSevMsgbox::ShowComponentMsgBox("Möchten Sie nach beiden Eurozahlen einzeln oder gemeinsam suchen?",
                                                      modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
                                                      "Eurozahlen suchen", captions) == modSevMsgbox::vbNo;
    }
    const zv::Ziehungszeile& geklickt = liste_.Shown(row);
    std::vector<std::string> zeile;
    for (int c = ui::col(euro ? zv::Spalte::E1 : zv::Spalte::Z1); c <= ui::col(zv::Spalte::E2); ++c)
        zeile.push_back(getrimmt(geklickt.Text(c)));
    const std::string aufzaehlung = zv::Aufzaehlung(zeile);
    if (getrimmt(aufzaehlung).empty())
        return;
    ui::WaitCursor wait;
    StatusBar1->SetText(4, "suche und markiere " + q(aufzaehlung) + ", bitte warten...");
    const std::vector<int> spalten = zahlSpalten(euro);
    // One value per searched column, in column order: five for the main numbers, two for the Euro
    // numbers.
    std::vector<std::string> werte;
    for (int c : spalten)
        werte.push_back(getrimmt(geklickt.Text(c)));
    const zv::Gezeigt zeilen = gezeigt(liste_);
    const zv::Zellen z = zv::ZellenVon(zeilen, spalten);
    // gemeinsam can be true only after a click on a Euro number, so werte then holds exactly the
    // two entries that PaarMarkieren is given.
    const zv::Suchergebnis e = gemeinsam ? zv::PaarMarkieren(z, werte[0], werte[1]) : zv::WerteMarkieren(z, werte);
    zv::Zeichne(zeilen, spalten, e);
    liste_.ChangedAll();
    Grid1->SetCurrentCell(row, col);
    zeigeZaehler(Grid1, spalten, e.proSpalte);
    StatusBar1->SetText(4, "Die Zahlen " + q(aufzaehlung) + " wurden markiert");
}

// A left click on a number searches it in its columns (the draw's or the
// Euro numbers'), never in a selected one.
void Ziehungsverlauf::zahlKlick(int row, int col, const std::string& text)
{
    const bool euro = col >= ui::col(zv::Spalte::E1);
    const std::vector<int> spalten = zahlSpalten(euro);
    ui::WaitCursor wait;
    StatusBar1->SetText(4, "suche die Zahl " + q(text) + ", bitte warten...");
    std::vector<bool> gewaehlt;
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    // A column counts as selected when its header has a background colour of its own that differs
    // from the palette's button colour. No valid colour means not selected. The flags follow the
    // order of spalten, as ZahlSuche receives both.
    for (int c : spalten)
        gewaehlt.push_back(Grid1->Column(c).headerBack.isValid() && Grid1->Column(c).headerBack != knopf);
    const zv::Gezeigt zeilen = gezeigt(liste_);
    const zv::Suchergebnis e = zv::ZahlSuche(zv::ZellenVon(zeilen, spalten), text, gewaehlt);
    zv::Zeichne(zeilen, spalten, e);
    liste_.ChangedAll();
    Grid1->SetCurrentCell(row, col);
    // Turns the clicked column into an index of the per-column counts: the third number column
    // lies 2 after the first and reads proSpalte[2]. The footer shows the total over the searched
    // columns, while the status text gives both figures.
    const int inSpalte = e.proSpalte[static_cast<size_t>(col - spalten.front())];
    Grid1->SetFooterText(col, QString::number(e.anzahl));
    StatusBar1->SetText(4, "Die Zahl " + q(text) + " wurde " + q(ModTools::FormatAnzahl(e.anzahl)) +
                               " mal gefunden, (" + QString::number(inSpalte) + " x an Position " +
                               Grid1->Column(col).caption + ")");
}

bool Ziehungsverlauf::rowMarked(int row) const
{
    // The validity test comes first, so that Shown is not asked for a row that does not exist. The
    // range is the one Grid1CellClick set when it opened the menu, cut to the columns the grid
    // has. The explicit int is needed because the two arguments of min differ in type.
    return liste_.Valid(row) && zv::Markiert(liste_.Shown(row), MarkSpalteVon, std::min<int>(MarkSpalteBis, Grid1->Cols()));
}

// Carries out an item of the draw list's menu. The rows are collected first and handed over in one
// call, in the order of the list. The closing steps run for each index, so the extract is shown
// even when no row was taken.
void Ziehungsverlauf::mnuPopUp1_Click(int index)
{
    ui::WaitCursor wait;
    // The columns are set up only for an empty extract, so a further transfer does not set up a
    // grid that already holds rows.
    if (Grid2->Rows() == 0)
        SetupExtractGrid();
    const int rows = Grid1->Rows();
    std::vector<int> nehmen;
    // Both items share one loop: index 0 takes the rows whose mark test is true, index 3 those
    // where it is false. Each row thus belongs to exactly one of the two.
    if (index == 0 || index == 3) {
        for (int r = 1; r <= rows; ++r)
            if (rowMarked(r) == (index == 0))
                nehmen.push_back(r);
    } else if (index == 1) {
        // Takes the row below each coloured one: marks in rows 4 and 9 transfer rows 5 and 10. The
        // loop stops before the last row, which has no row after it.
        for (int r = 1; r < rows; ++r)
            if (rowMarked(r))
                nehmen.push_back(r + 1);
    }
    if (!nehmen.empty())
        TransferRowsToExtract(nehmen);
    if (index == 5)
        CreateGroupPlayList();
    // Makes the last row of the extract current, where an empty extract would have none.
    if (Grid2->Rows() > 0)
        Grid2->SetCurrentCell(Grid2->Rows(), ui::col(zv::Spalte::Nr));
    UpdateExtractFooter();
    Grid2->SetRedraw(true);
    Grid2->show();
    if (Grid2->Rows() > 0)
        Grid2->ScrollToRow(Grid2->Rows());
}

// ---------------------------------------------------------------- extract clicks

void Ziehungsverlauf::Grid2CellClick(int row, int col, int button)
{
    // A right click opens the menu wherever it falls in the grid, before the row is checked. The
    // delete item is adjusted to the selection each time: disabled with nothing selected, singular
    // for one row, and "3 markierte Zeilen löschen" for three.
    if (button == 2) {
        const int n = Grid2->SelCount();
        mnuPopUp2(5)->setEnabled(n > 0);
        mnuPopUp2(5)->setText(n > 1 ? QString::number(n) + QString::fromUtf8(" markierte Zeilen löschen")
                                    : QString::fromUtf8("Zeile löschen"));
        ui::PopupMenu(PopUpGrid2, QCursor::pos());
        return;
    }
    if (!auszug_.Valid(row))
        return;
    const zv::Ziehungszeile& zeile = auszug_.Shown(row);
    if (col == ui::col(zv::Spalte::Nr)) {
        // only a list of the whole history has every draw at its own row
        const int r = nummer(zeile.Text(col));
        // The draw number is used directly as the row number, so it must also lie within the grid;
        // an unreadable number arrives as 0 and is ignored.
        if (Grid1->Rows() == AnzahlSaetze && r >= 1 && r <= Grid1->Rows()) {
            Grid1->SetCurrentCell(r, ui::col(zv::Spalte::Nr));
            Grid1->ScrollToRow(r);
        }
        return;
    }
    // Columns from the first number to the second separator all start the same search, whichever
    // of them was clicked. Clicks outside that range do nothing.
    if (col < ui::col(zv::Spalte::Z1) || col > ui::col(zv::Spalte::Trenner2))
        return;
    // Holds the clicked row from Z1 to E2 by position: 0 to 4 are the main numbers, 5 is the
    // column between the groups, and the Euro numbers start at 6. The slices below depend on this
    // layout.
    std::vector<std::string> geklickt;
    for (int c = ui::col(zv::Spalte::Z1); c <= ui::col(zv::Spalte::E2); ++c)
        geklickt.push_back(getrimmt(zeile.Text(c)));
    const std::string s = zv::Aufzaehlung(geklickt);
    if (getrimmt(s).empty())
        return;
    ui::WaitCursor wait;
    StatusBar1->SetText(4, "suche und markiere " + q(s) + ", bitte warten...");
    const std::vector<int> haupt = zahlSpalten(false);
    const std::vector<int> euro = zahlSpalten(true);
    const zv::Gezeigt zeilen = gezeigt(auszug_);
    // Main and Euro numbers are searched separately, each only in its own columns, so a main
    // number 7 does not mark a Euro number 7.
    const zv::Suchergebnis h = zv::WerteMarkieren(zv::ZellenVon(zeilen, haupt),
                                                  std::vector<std::string>(geklickt.begin(), geklickt.begin() + 5));
    // Starting at 6 leaves out the column between the two groups. A column added or removed there
    // would shift this offset.
    const zv::Suchergebnis e = zv::WerteMarkieren(zv::ZellenVon(zeilen, euro),
                                                  std::vector<std::string>(geklickt.begin() + 6, geklickt.end()));
    zv::Zeichne(zeilen, haupt, h);
    zv::Zeichne(zeilen, euro, e);
    auszug_.ChangedAll();
    Grid2->SetCurrentCell(row, col);
    zeigeZaehler(Grid2, haupt, h.proSpalte);
    zeigeZaehler(Grid2, euro, e.proSpalte);
    StatusBar1->SetText(4, "Die Zahlen " + q(s) + " wurden markiert");
}

void Ziehungsverlauf::mnuPopUp2_Click(int index)
{
    switch (index) {
    case 0:
        ExtractHtmlReport();
        break;
    case 1:
        ExportExtractToSpreadsheet();
        break;
    case 3:
        SaveExtractAsTipList();
        break;
    case 5: {
        // Deletes whatever is selected in the grid; Grid2CellClick enabled the item only if there
        // was a selection. The remaining rows are counted after the deletion, for the status text.
        Grid2->DeleteSelectedRows();
        const QString caption = Grid2->Title();
        StatusBar1->SetText(4, Grid2->Rows() == 0 ? caption + " ist leer"
                                                  : caption + QString::fromUtf8(" enthält noch ") +
                                                        QString::number(Grid2->Rows()) + " Zeilen");
        break;
    }
    default:
        break;
    }
}

void Ziehungsverlauf::ShowSummary()
{
    // The dialog lives on the stack and refers to this window, so it exists only until the modal
    // call returns.
    frmInfoGrid summary(*this);
    ui::ToolHost::showModal(summary);
}

// ---------------------------------------------------------------- tip lists

bool Ziehungsverlauf::saveAsTipList(Zeilen& quelle, std::string& path)
{
    // Asks for a name and writes the rows of quelle, as currently shown, as a tip list. Returns
    // true only once the list is saved. path is filled as soon as a target is settled, so it can
    // be set even though false comes back; callers should use it only after true.
    const std::string name = modSevMsgbox::InputBox("Name der Tippliste?", "Tippliste benennen", "");
    // A blank name ends the save without a message, unlike an invalid one, which is explained to
    // the user.
    if (QString::fromStdString(name).trimmed().isEmpty())
        return false;
    // Always returns false, so that the check below can report the bad name and leave in one
    // statement.
    auto refuse = [&name] {
        modSevMsgbox::ShowMsgBox(zv::TipplistenNameFehler(name), modSevMsgbox::vbExclamation, "Tippliste benennen");
        return false;
    };
    if (!zv::TipplistenNameZulaessig(name))
        return refuse();
    // The folder depends on the slip type and game currently set in the globals, so the same name
    // can end up in different places.
    std::string folder = modMain::TipFolderFor(gSpielscheinTyp, gSpielart);
    std::error_code ec;
    platform::EnsureFolder(folder);
    if (!folder.empty() && folder.back() != '/')
        folder += '/';
    // a list the user has is replaced only when they say so and may write it
    const SaveOnName::Target ziel = tiplist::entries::OpenForSave(folder, name, SaveOnName::kListe, "Tippliste benennen");
    // An empty path means that no target was settled, and nothing has been written by this method
    // then.
    if (ziel.path.empty())
        return false;
    path = ziel.path;
    ui::WaitCursor wait;
    std::string fehler;
    // The numbers are gathered before the save starts. The callback writes to whatever path
    // SaveListRows hands it and must not assume that this is ziel.path. Its error text comes back
    // in saved.error.
    const auto zeilen = zv::ZahlenVon(gezeigt(quelle));
    const auto saved = tiplist::SaveListRows(
        ziel, [&](const std::string& liste, std::string* error) { return zv::SchreibeTippliste(liste, zeilen, error); });
    fehler = saved.error;
    if (!saved.ok) {
        // the name was fine: the disk's reason is what the user needs
        modSevMsgbox::ShowMsgBox("Die Tippliste " + path + " konnte nicht gespeichert werden.\r\n" + fehler,
                                 modSevMsgbox::vbCritical, "Tippliste benennen");
        return false;
    }
    modSevMsgbox::PlaySystemSound(1);
    return true;
}

void Ziehungsverlauf::SaveExtractAsTipList()
{
    std::string path;
    // A cancelled or failed save leaves the status bar as it was.
    if (saveAsTipList(auszug_, path))
        StatusBar1->SetText(4, "Der Auszug wurde als " + q(path) + " gespeichert");
}

void Ziehungsverlauf::SaveDrawListAsTipList()
{
    std::string path;
    if (saveAsTipList(liste_, path))
        modSevMsgbox::ShowMsgBox("Der Inhalt der linken Tabelle wurde wie folgt gespeichert:\r\n\r\n" + path,
                                 modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly, "Export als Tippliste");
}

// Writes the whole draw list as shown, not just the coloured rows, as a group-play file. It is
// written under the working name NONAME.txt first and renamed afterwards, so the list already
// exists whatever happens with the name.
void Ziehungsverlauf::CreateGroupPlayList()
{
    if (modSevMsgbox::ShowMsgBox("Möchten Sie aus diesen Zahlen ein Gruppeneinstellung erzeugen?",
                                 modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion,
                                 "Gruppenspiel-Abfrage") != modSevMsgbox::vbYes)
        return;
    const std::string folder = platform::ProgramFolder() + "/Gruppenspiel/";
    std::error_code ec;
    platform::EnsureFolder(folder);
    tiplist::ResultFile gruppe(folder + "NONAME.txt", "Gruppenspiel-Liste erzeugen");
    if (!gruppe)
        return;
    // The path is taken from the opened result file and not put together again, so that writing,
    // moving and messages all use the same one.
    const std::string noname = gruppe.Path();
    std::string fehler;
    if (!modGruppenDatei::Write(noname, zv::GruppenspielZeilen(zv::ZahlenVon(gezeigt(liste_))), &fehler)) {
        modSevMsgbox::ShowMsgBox("Die Datei " + noname + " kann nicht geschrieben werden.\r\n" + fehler,
                                 modSevMsgbox::vbExclamation, "Gruppenspiel-Liste erzeugen");
        return;
    }
    std::string name = modSevMsgbox::InputBox("Wie soll die Datei heißen?", "Gruppenspiel benennen", "GRP");
    // The working file is the fallback target: a blank name, an invalid name or a failed move all
    // leave the list there.
    std::string ziel = noname;
    if (!QString::fromStdString(name).trimmed().isEmpty()) {
        if (!modGruppenDatei::GueltigerName(name)) {
            modSevMsgbox::ShowMsgBox(zv::TipplistenNameFehler(name), modSevMsgbox::vbExclamation,
                                     "Gruppenspiel benennen");
        } else {
            ziel = folder + name + ".txt";
            // Anything found at the target counts as taken, not only a regular file. The user is
            // then told the free name that is used instead; there is no offer to overwrite.
            if (platform::WhatLiesAt(ziel).kind != platform::FileKind::Nothing) {
                const std::string frei = modDateiOperationen::GetFreeFileName(ziel, 0);
                modSevMsgbox::ShowMsgBox("Die Datei " + ziel + " existiert bereits!\r\nDas Gruppenspiel wird wie "
                                         "folgt gespeichert:\r\n" + frei,
                                         modSevMsgbox::vbInformation, "Dateiname wird enumeriert");
                ziel = frei;
            }
            // a name taken meanwhile is not replaced: the list stays as NONAME.txt
            if (platform::MoveMadeFileNew(noname, ziel))
                gruppe.MovedAway();
            else
                ziel = noname;
        }
    }
    // Names the file the list really ended up in, which may be NONAME.txt or a numbered name and
    // not the one typed.
    StatusBar1->SetText(4, "Gruppenspiel-Liste " + q(std::filesystem::path(ziel).filename().string()) +
                               " wurde erstellt!");
}

} // namespace analysis
