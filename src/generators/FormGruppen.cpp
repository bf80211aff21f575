/*
 * Runs a window in which number groups, each with a minimum and a maximum, are edited in a grid,
 * turned into the rows of a tip list, and kept as settings files or printed as a report. The grid
 * is the store of the groups: Table copies it into plain rows, helpers change those, and SetTable
 * writes them back. GenerateGroupRows fills a hidden work list, which SaveGeneratedList moves to
 * the name the user picks. The flags for a generated list, a saved list and saved groups decide
 * what Form_QueryUnload asks before the window may close.
 */
#include "generators/FormGruppen.h"
#include "tiplist/Document.h"
#include "platform/FileAt.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/WorkLists.h"
#include "platform/MoveFile.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/ModTools_progress.h"
#include "core/modGruppenspiel.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/shell.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Frame.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/RunScope.h"
#include "tiplist/Entries.h"
#include "tiplist/modDateiOperationen.h"
#include "core/FileErrorBox.h"

#include <QApplication>
#include <QCursor>
#include <QDate>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace fs = std::filesystem;
namespace gd = modGruppenDatei;
namespace gs = modGruppenspiel;
using namespace modSevMsgbox;

namespace {
using ui::q;
using ui::u;

// In twips. The button area from layoutControls takes 2480 for the frame, 60 for the gap and 7 *
// 1210 for the buttons, 11010 in all, so 13500 leaves 2490 at its left for the box with the
// numbers to delete.
constexpr int kMinWidth = 13500;

// "Datei bereits vorhanden": Yes (a numbered copy), No (replace) or Cancel.
int askGruppenKopie(const std::string& path)
{
    return ShowMsgBox("Die Datei: \r\n" + path + "\r\n existiert bereits!\r\nMöchten Sie eine Kopie erstellen?",
                      vbYesNoCancel + vbQuestion, "Datei bereits vorhanden");
}

// Texts of one button; Form_Load joins title and text with a line break to make the tooltip.
struct ButtonDef {
    const char* caption;
    const char* tipTitle;
    const char* tipText;
};
// Indexed by button number, so the order must follow the enum: the constructor takes the caption
// and Form_Load the tip with the same index. The & in a caption marks its access key.
const ButtonDef kButtons[ui::col(GruppenButton::Anzahl)] = {
    {"Schli&eßen", "Schließen", "der Funktion zur Tipperzeugung über Zahlengruppen"},
    {"Ab&brechen", "Abbrechen", "laufender Prozesse"},
    {"&Drucken", "Drucken", "der Gruppen-Eigenschaften als Webreport."},
    {"&Speichern", "Speichern", "der erstellten Tippreihen als Tippliste."},
    {"Er&zeugen", "Erzeugen", "von Tippreihen aufgrund der voreingestellten Gruppen und deren Parameter."},
    {"Neu", "Hinzufügen", "einer weiteren Zahlengruppe"},
    {"Löschen", "Löschen", "der selektierten Zahlengruppe"},
    {"&Öffnen", "Öffnen", "einer gespeicherten Gruppenliste zur Bearbeitung oder zur Verwendung."},
    {"&Gruppe", "Gruppe", "speichert die erstellte Gruppenliste zur Wiederverwendung."},
};


// Start folder for opening group settings. SaveGroupSettings spells the same folder name out when
// it builds its path, so both have to change together.
std::string gruppenOrdner()
{
    return platform::ProgPath("Gruppenspiel");
}

} // namespace

// Creates the controls and connects them, but leaves the grid without columns and rows; Form_Load
// adds these through InitGroupGrid. The controls hang below the window as Qt children and are
// deleted with it, so the destructor has nothing to do.
FormGruppen::FormGruppen(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormGruppen");
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetTitle(u("Tippliste über folgende Zahlengruppe(n) erstellen"));
    // until a group has its numbers
    ui::SetEmptyHint(Grid1,
                     u("Die Zahlen einer Gruppe unter „ZAHLEN DER GRUPPEN“ eintippen (mehr Gruppen mit „Neu“) "
                       "oder mit „Öffnen“ eine gespeicherte Gruppenliste laden, dann „Erzeugen“."),
                     [this] {
                         // One numbers cell holding more than blanks ends the hint; a grid without
                         // rows falls through to true and keeps it.
                         const int c = ui::col(GruppenSpalte::Zahlen);
                         for (int r = 1; r <= Grid1->Rows(); ++r)
                             if (!Grid1->CellText(r, c).trimmed().isEmpty())
                                 return false;
                         return true;
                     });
    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    sevFrame1 = new ui::Frame("GRUPPE", picButton);
    sevFrame1->setObjectName("sevFrame1");
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        const auto k = static_cast<Button>(i);
        // Only the buttons that add and delete a group sit in the frame. layoutControls gives
        // positions relative to the parent, so a button moved to another parent needs new
        // coordinates there as well.
        QWidget* parentOf =
            k == Button::Hinzufuegen || k == Button::Loeschen ? static_cast<QWidget*>(sevFrame1) : picButton;
        QAbstractButton* b = nullptr;
        // A split button: pressing it saves the tip list through cmdButton_Click like the other
        // buttons, while its arrow opens a menu with the list and the group settings to choose
        // from.
        if (k == Button::Speichern) {
            cmdSpeichern = new QToolButton(parentOf);
            cmdSpeichern->setPopupMode(QToolButton::MenuButtonPopup);
            cmdSpeichern->setToolButtonStyle(Qt::ToolButtonTextOnly);
            auto* menu = new QMenu(cmdSpeichern);
            menu->setObjectName("mnuSpeichern");
            QAction* liste = menu->addAction("Tippliste");
            liste->setObjectName("mnuSpeichernTippliste");
            connect(liste, &QAction::triggered, this, [this] { SaveGeneratedList(); });
            QAction* gruppen = menu->addAction("Gruppen-Einstellung");
            gruppen->setObjectName("mnuSpeichernGruppen");
            connect(gruppen, &QAction::triggered, this, [this] { SaveGroupSettings(); });
            cmdSpeichern->setMenu(menu);
            b = cmdSpeichern;
        } else {
            auto* p = new QPushButton(parentOf);
            // In a dialog, Enter would otherwise press an auto-default button while the user is
            // only finishing an entry.
            p->setAutoDefault(false);
            b = p;
        }
        b->setText(u(kButtons[i].caption));
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        // The index is captured by value, because the slot runs long after the loop variable is
        // gone.
        connect(b, &QAbstractButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    // There is no run to stop and no list to save yet. The save button comes on when
    // GenerateGroupRows first ends; until then its menu is out of reach too, and the settings are
    // saved with their own button.
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, Button::Speichern)->setEnabled(false);
    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    txtDeleteNumbers = new QLineEdit(this);
    txtDeleteNumbers->setObjectName("txtDeleteNumbers");
    txtDeleteNumbers->setPlaceholderText(u("Zahlen aus allen Gruppen löschen"));
    // Qt sends editingFinished on Enter and also when the field loses the focus, so leaving the
    // field with numbers in it is enough to take them out of the groups.
    connect(txtDeleteNumbers, &QLineEdit::editingFinished, this, [this] { RemoveNumbersFromGroups(); });
    txtImport = new ui::TextBox(this);
    txtImport->setObjectName("txtImport");
    txtImport->hide();
    // The window has to see the key releases of the box, since eventFilter starts the import on
    // one of them.
    txtImport->installEventFilter(this);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int w : {2500, 1500, 2000, 4000})
        StatusBar1->AddPanel(w);
    StatusBar1->AddPanel(2000, ui::StatusBar::Style::Text, true);
    mnuVorlagen = new QMenu(u("Gruppen-Vorlagen"), this);
    mnuVorlagen->setObjectName("mnuVorlagen");

    // Digits, blank, backspace (8) and Enter (13) pass; any other key gives a sound and is set to
    // 0 through the reference. The finished text is still cleaned in afterEdit.
    connect(Grid1, &ui::Grid::EditKeyPress, this, [](int, int& key) {
        if ((key >= '0' && key <= '9') || key == ' ' || key == 8 || key == 13)
            return;
        PlaySystemSound(1);
        key = 0;
    });
    // Minimum, maximum and numbers can be edited; the group number and the separator columns are
    // filled by the program alone.
    connect(Grid1, &ui::Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        const auto spalte = static_cast<GruppenSpalte>(col);
        cancel = spalte != GruppenSpalte::Von && spalte != GruppenSpalte::Bis && spalte != GruppenSpalte::Zahlen;
    });
    connect(Grid1, &ui::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text, bool& cancel) { afterEdit(row, col, text, cancel); });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            headerClick(col);
    });
    // The same templates open with F4 in keyPressEvent, which tests for the same column and a row
    // above 0.
    connect(Grid1, &ui::Grid::BodyRightClick, this, [this](int row, int col, const QPoint&) {
        if (row > 0 && col == ui::col(GruppenSpalte::Zahlen))
            showVorlagen(row);
    });
}

FormGruppen::~FormGruppen() = default;

// The title becomes part of the file name. The print button passes an empty one, which gives
// report/report1.htm, so its reports all go to the same file.
std::string FormGruppen::ReportPath(const QString& title) const
{
    return platform::ProgPath("report/" + title.toStdString() + "report1.htm");
}

// The template file is read again each time the menu opens and written as a whole list on each
// change.
std::string FormGruppen::vorlagenPath() const
{
    return platform::ProgPath("DAT/GrpAdd.dat");
}

// The order counts: the window gets its size first, layoutControls then sizes the grid, and
// InitGroupGrid derives the width of the numbers column from that. Called earlier, it would work
// from a width that is not the final one.
void FormGruppen::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        std::vector<std::pair<QWidget*, QString>> tips;
        for (int i = 0; i < ui::col(Button::Anzahl); ++i)
            tips.emplace_back(cmdButton[static_cast<size_t>(i)],
                              u(kButtons[i].tipTitle) + "\n" + u(kButtons[i].tipText));
        tips.emplace_back(txtDeleteNumbers, u("Löschen\nhier vorgegebene Zahlen werden aus allen Gruppen gelöscht"));
        tips_ = ui::ButtonTips(this, tips);
    }
    // A narrower child area does not squeeze the window: with 12000 available, 13500 is still
    // asked for.
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, std::max(gChildWidth, kMinWidth));
    setMinimumWidth(Twips::ToPixels(kMinWidth));
    setWindowTitle(q(modSubroutinen::BuildCaption("GRUPPEN-TIPPLISTE erzeugen")));
    platform::EnsureFolder(gruppenOrdner());
    modMain::SetSpielart(false);
    // the main window has let the open list go; no list is current here
    tiplist::Document::Instance().Forget();
    layoutControls();
    InitGroupGrid(1);
    Grid1->SetCurrentCell(1, ui::col(GruppenSpalte::Von));
}

// --- the table ---

void FormGruppen::InitGroupGrid(int groups)
{
    // The AddColumn calls must keep the order of GruppenSpalte, as cells are addressed by its
    // values. Redrawing is off until the columns are complete; SetTable then adds the numbered
    // empty groups.
    Grid1->SetRedraw(false);
    Grid1->Clear();
    // The numbers column takes what the others leave. They need 150 + 600 + 600 + 600 + 150 =
    // 2100, and 300 more stay free, so a grid of 9000 gives it 6600. The floor of 6000 keeps it
    // from falling below 3600.
    const int w = std::max(Twips::FromPixels(Grid1->width()), 6000);
    Grid1->AddColumn("sep0", "", 150);
    Grid1->AddColumn("grpN", "GRP", 600);
    Grid1->AddColumn("grpV", "VON", 600, ui::GridColumnType::Text, true, true);
    Grid1->AddColumn("grpB", "BIS", 600, ui::GridColumnType::Text, true, true);
    Grid1->AddColumn("sep1", "", 150);
    Grid1->AddColumn("grpZ", "ZAHLEN DER GRUPPEN", w - 2400, ui::GridColumnType::Text, true, true);
    Grid1->SetRedraw(true);
    std::vector<gd::Zeile> rows;
    for (int i = 1; i <= groups; ++i)
        rows.push_back(gd::NeueGruppe(i));
    SetTable(rows);
}

// Returns a copy of the cell texts from top to bottom; a change to it shows only after SetTable or
// SetCellText. Grid rows and columns count from 1 and the fields of a row from 0, hence c - 1.
std::vector<gd::Zeile> FormGruppen::Table() const
{
    std::vector<gd::Zeile> rows;
    for (int r = 1; r <= Grid1->Rows(); ++r) {
        gd::Zeile z;
        for (int c = ui::col(GruppenSpalte::Sep0); c <= ui::col(GruppenSpalte::Zahlen); ++c)
            z[static_cast<size_t>(c - 1)] = Grid1->CellText(r, c).toStdString();
        rows.push_back(std::move(z));
    }
    return rows;
}

// Replaces the whole contents of the grid, with redrawing off while it fills. The rows are new
// each time, so the separators have to be coloured again. It selects no cell; callers that want a
// certain one current set it afterwards.
void FormGruppen::SetTable(const std::vector<gd::Zeile>& rows)
{
    Grid1->SetRedraw(false);
    Grid1->ClearRows();
    const QColor face = palette().color(QPalette::Button);
    for (const auto& z : rows) {
        const int r = Grid1->AddRow();
        for (int c = ui::col(GruppenSpalte::Sep0); c <= ui::col(GruppenSpalte::Zahlen); ++c)
            Grid1->SetCellText(r, c, q(z[static_cast<size_t>(c - 1)]));
        Grid1->SetCellBackColor(r, ui::col(GruppenSpalte::Sep0), face);
        Grid1->SetCellBackColor(r, ui::col(GruppenSpalte::Sep1), face);
    }
    Grid1->SetRedraw(true);
}

// The new group takes the next number, 4 after three rows. This fits because DeleteGroup renumbers
// the rest and so leaves no gap behind.
void FormGruppen::AddGroup()
{
    auto rows = Table();
    rows.push_back(gd::NeueGruppe(static_cast<int>(rows.size()) + 1));
    SetTable(rows);
    Grid1->SetCurrentCell(Grid1->Rows(), ui::col(GruppenSpalte::Von));
    DoEvents();
}

// Without a valid current row nothing is erased, since the iterator would point outside the rows.
// The selection stays at the same row number, where the next group has moved up: deleting row 2 of
// 4 selects the former row 3, deleting row 4 selects row 3. The last remaining group may go too,
// which leaves an empty table.
void FormGruppen::DeleteGroup()
{
    const int cur = Grid1->CurrentRow();
    auto rows = Table();
    if (cur < 1 || cur > static_cast<int>(rows.size()))
        return;
    rows.erase(rows.begin() + (cur - 1));
    gd::Nummerieren(rows);
    SetTable(rows);
    if (!rows.empty())
        Grid1->SetCurrentCell(std::min(cur, static_cast<int>(rows.size())), ui::col(GruppenSpalte::Von));
}

// Makes a panel fit its text: 18 characters give (18 + 2) * 100 = 2000, an empty text 200. Panel 4
// keeps the width from the constructor, so the count that changes all through a run does not
// resize it.
void FormGruppen::panelText(int panel, const QString& text)
{
    StatusBar1->SetText(panel, text);
    if (panel != 4)
        StatusBar1->SetWidth(panel, (static_cast<int>(text.size()) + 2) * 100);
}

// Called by the grid after an edit and by the template menu after it has filled a cell. Where the
// text has to be corrected, cancel is set and the corrected text written here, so that the typed
// one does not take its place. Any edit, corrected or not, marks the groups as changed and empties
// the note in panel 5.
void FormGruppen::afterEdit(int row, int col, const QString& text, bool& cancel)
{
    mGruppenGespeichert = false;
    panelText(5, "");
    if (col == ui::col(GruppenSpalte::Zahlen)) {
        // the grid keeps the text as typed unless it needed cleaning
        const QString clean = q(gd::CleanNumbersText(text.toStdString()));
        if (clean != text) {
            cancel = true;
            Grid1->SetCellText(row, col, clean);
        }
    } else if ((col == ui::col(GruppenSpalte::Von) || col == ui::col(GruppenSpalte::Bis)) &&
               gd::Wert(text.toStdString()) > 5) {
        cancel = true;
        Grid1->SetCellText(row, col, "5");
        PlaySystemSound(1);
        panelText(5, "unerlaubte Eingabe");
    }
}

// Sets one limit for all groups at once; headers other than minimum and maximum do nothing. The
// cells are written directly and do not pass through afterEdit, so the range test and the changed
// mark have to happen here.
void FormGruppen::headerClick(int col)
{
    if (col != ui::col(GruppenSpalte::Von) && col != ui::col(GruppenSpalte::Bis))
        return;
    const std::string answer =
        col == ui::col(GruppenSpalte::Von) ? InputBox("Minimalwert für alle Gruppen?", "Gruppenspiel", "0")
                       : InputBox("Maximalwert für alle Gruppen?\r\nWertebereich 0-6", "Gruppenspiel", "6");
    // cancelling the box (or clearing it) keeps the column as it is
    if (vb::Trim(answer).empty())
        return;
    const double v = gd::Wert(answer);
    if (v < 0 || v > 6)
        return;
    for (int r = 1; r <= Grid1->Rows(); ++r)
        Grid1->SetCellText(r, col, q(answer));
    mGruppenGespeichert = false;
}

// Brings the entry into its cleaned form, shows that in the field, and takes these numbers out of
// every group. An empty result returns before the table is touched, so merely passing through the
// empty field does not mark the groups as changed.
void FormGruppen::RemoveNumbersFromGroups()
{
    const std::string numbers = gd::DeleteNumbersText(txtDeleteNumbers->text().toStdString());
    if (txtDeleteNumbers->text().toStdString() != numbers)
        txtDeleteNumbers->setText(q(numbers));
    DoEvents();
    if (numbers.empty())
        return;
    auto rows = Table();
    gd::RemoveNumbers(rows, numbers);
    // Only the numbers column is written back, which leaves limits and group numbers in the grid
    // untouched. Row r of the grid belongs to rows[r - 1], so the rows must keep their order until
    // here.
    for (int r = 1; r <= static_cast<int>(rows.size()); ++r)
        Grid1->SetCellText(r, ui::col(GruppenSpalte::Zahlen), q(rows[static_cast<size_t>(r - 1)][gd::kZahlen]));
    mGruppenGespeichert = false;
}

// Each parsed group fills the last row and then adds an empty one. The import therefore starts by
// overwriting the row that is last now: one empty row and two groups end as two filled rows and an
// empty group 3. Text without any group changes no row, but the box is cleared and hidden all the
// same.
void FormGruppen::ImportGroupText()
{
    const auto groups = gd::ParseImport(txtImport->toPlainText().toStdString());
    if (!groups.empty()) {
        auto rows = Table();
        for (const auto& g : groups) {
            if (rows.empty())
                rows.push_back(gd::NeueGruppe(1));
            // The reference must not be used after the push_back below, which may move the rows in
            // memory.
            auto& last = rows.back();
            last[gd::kVon] = g.von;
            last[gd::kBis] = g.bis;
            last[gd::kZahlen] = g.zahlen;
            rows.push_back(gd::NeueGruppe(static_cast<int>(rows.size()) + 1));
        }
        SetTable(rows);
        Grid1->SetCurrentCell(Grid1->Rows(), ui::col(GruppenSpalte::Von));
        mGruppenGespeichert = false;
    }
    txtImport->clear();
    txtImport->hide();
}

// --- the template list of the numbers column ---

void FormGruppen::showVorlagen(int row)
{
    // Builds the menu anew at each opening, so that it shows the current file and offers the text
    // of this very cell. The row is kept in a member for the template actions, which write to it
    // when chosen.
    vorlagenRow_ = row;
    Grid1->SetCurrentCell(row, ui::col(GruppenSpalte::Zahlen));
    const auto texts = gd::ReadVorlagen(vorlagenPath());
    mnuVorlagen->clear();
    // the removal submenu of the last opening goes with its actions
    for (QMenu* old : mnuVorlagen->findChildren<QMenu*>(Qt::FindDirectChildrenOnly))
        delete old;
    // The actions outlive this method, so they hold their own copies of this lambda and of the
    // list. Each change writes the complete list; if that fails, the user gets the reason in a
    // message.
    auto save = [this](const std::vector<std::string>& list) {
        std::string error;
        if (!gd::WriteVorlagen(vorlagenPath(), list, &error))
            ShowMsgBox("Die Gruppen-Vorlagen konnten nicht gespeichert werden:\r\n" + error, vbCritical,
                       "Gruppen-Vorlagen");
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        QAction* a = mnuVorlagen->addAction(q(texts[i]));
        a->setObjectName(QString("mnuVorlage(%1)").arg(i));
        // A chosen template goes the way of typed text: afterEdit cleans it and marks the groups
        // as changed. There is no open edit to call off here, so cancel is only filled and
        // dropped.
        connect(a, &QAction::triggered, this, [this, text = texts[i]] {
            bool cancel = false;
            const int r = vorlagenRow_;
            Grid1->SetCellText(r, ui::col(GruppenSpalte::Zahlen), q(text));
            afterEdit(r, ui::col(GruppenSpalte::Zahlen), q(text), cancel);
        });
    }
    mnuVorlagen->addSeparator();
    const std::string cell = Grid1->CellText(row, ui::col(GruppenSpalte::Zahlen)).toStdString();
    QAction* add = mnuVorlagen->addAction(u("Zelltext als Vorlage hinzufügen"));
    add->setObjectName("mnuVorlageAdd");
    // Offered only for a cell with more than blanks whose text is not a template yet. The
    // comparison is exact, so "1 2" and "1  2" count as two templates.
    add->setEnabled(!vb::Trim(cell).empty() && std::find(texts.begin(), texts.end(), cell) == texts.end());
    connect(add, &QAction::triggered, this, [texts, cell, save] {
        auto list = texts;
        list.push_back(cell);
        save(list);
    });
    QMenu* del = mnuVorlagen->addMenu(u("Vorlage entfernen"));
    del->setObjectName("mnuVorlageDel");
    del->setEnabled(!texts.empty());
    for (size_t i = 0; i < texts.size(); ++i) {
        QAction* a = del->addAction(q(texts[i]));
        a->setObjectName(QString("mnuVorlageDel(%1)").arg(i));
        // The index belongs to the captured copy, the same list the menu was built from, so it
        // still fits when the action runs. Removing by index takes out one entry even if another
        // has the same text.
        connect(a, &QAction::triggered, this, [texts, i, save] {
            auto list = texts;
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            save(list);
        });
    }
    // The model counts from 0 and the grid from 1, hence both subtractions. The menu opens at the
    // lower left corner of the cell, turned into screen coordinates.
    const QRect cellRect =
        Grid1->View()->visualRect(Grid1->View()->model()->index(row - 1, ui::col(GruppenSpalte::Zahlen) - 1));
    ui::PopupMenu(mnuVorlagen, Grid1->View()->viewport()->mapToGlobal(cellRect.bottomLeft()));
}

// --- group settings files ---

void FormGruppen::LoadGroupSettings(const std::string& pathIn)
{
    mGruppenDatei.clear();
    std::string path = pathIn;
    // The open button passes an empty path, which leads to the file choice; SaveGroupSettings
    // passes the file it has just written. Calling the choice off leaves the rows in the grid.
    if (path.empty()) {
        platform::modal::FileRequest req;
        req.kind = platform::modal::FileKind::Open;
        req.title = "Gruppen-Einstellungen laden...";
        req.initial = gruppenOrdner();
        req.filter = "Gruppen-Einstellungen (*.txt)|*.txt|";
        auto file = platform::modal::ChooseFile(req);
        if (!file || file->empty())
            return;
        path = *file;
    }
    auto rows = gd::Read(path);
    // A failed read returns before SetTable, so the groups on screen survive it. Only a table that
    // was read replaces them and counts as saved.
    if (!rows) {
        ShowMsgBox("Die Gruppen-Einstellungen\r\n" + path + "\r\nwurden nicht gefunden.", vbExclamation,
                   "Gruppen-Einstellungen laden");
        return;
    }
    SetTable(*rows);
    mGruppenDatei = path;
    panelText(1, q(platform::FileNamePart(path) + " geladen"));
    mGruppenGespeichert = true;
}

void FormGruppen::SaveGroupSettings()
{
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(1, ui::col(GruppenSpalte::Name));
    DoEvents();
    platform::EnsureFolder(gruppenOrdner());
    std::string name;
    // Asks until the name can be used. Blanks are trimmed first, so a name made of blanks counts
    // as missing and ends the save, while a forbidden one only brings the question back.
    for (;;) {
        name = std::string(vb::Trim(InputBox("Unter welchem Namen sollen die Gruppen-Einstellungen gespeichert werden?",
                                             "Gruppen-Einstellungen gespeichert", "Grp")));
        if (name.empty()) {
            ShowMsgBox("Speichervorgang abgebrochen!", vbCritical, "Fehlender Dateiname");
            return;
        }
        // The name becomes part of a path below; a separator or ".." in it would lead to another
        // folder.
        if (gd::GueltigerName(name))
            break;
        ShowMsgBox("Der Name darf weder \"/\" noch \"\\\" noch \"..\" enthalten.", vbExclamation,
                   "Gruppen-Einstellungen gespeichert");
    }
    const std::string path = platform::ProgPath("Gruppenspiel/" + name + ".txt");
    if (!gd::Write(path, Table())) {
        ShowMsgBox("Während des Speichervorganges ist ein Fehler\r\naufgetreten, der Vorgang wurde abgebrochen!",
                   vbCritical, "Fehler beim Speichern");
        return;
    }
    ShowMsgBox("Gruppeneinstellung " + name + " erfolgreich gespeichert.", vbInformation, "Speichern");
    mGruppenDatei = path;
    mGruppenGespeichert = true;
    // Reading the file back makes the grid show what was really stored, and puts the file name
    // into panel 1.
    LoadGroupSettings(path);
}

// --- generation and saving the list ---

void FormGruppen::GenerateGroupRows()
{
    // a stopped run leaves the list of the run before, and what was known of it
    const bool erzeugtVorher = mListeErzeugt, gespeichertVorher = mListeGespeichert;
    // Both flags stay down during the run. A complete list raises only mListeErzeugt, which makes
    // Form_QueryUnload ask about it until SaveGeneratedList has set the other.
    mListeErzeugt = false;
    mListeGespeichert = false;
    // Held in an optional so that finish can end the scope before the method does.
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Abbrechen));
    DoEvents();
    // Each way out below goes through this; a return added without it would leave the buttons in
    // the state of the run. The save button comes on even after a stop or a failure, because
    // SaveGeneratedList checks for itself whether there is a list.
    auto finish = [this, &run] {
        run.reset();
        ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
        ui::at(cmdButton, Button::Speichern)->setEnabled(true);
        ui::at(cmdButton, Button::Erzeugen)->setEnabled(true);
        ui::at(cmdButton, Button::Schliessen)->setEnabled(true);
    };

    auto rows = Table();
    // Empty groups vanish from the grid as well, so the user sees the groups the run works with.
    if (gs::RemoveEmptyGroups(rows))
        SetTable(rows);
    if (rows.empty()) {
        ShowMsgBox("Es sind keine Zahlengruppen vorhanden,\r\ndie Funktion wurde abgebrochen!", vbExclamation,
                   "Gruppenfehler");
        finish();
        return;
    }
    const gs::Gruppen groups = gs::PrepareGroups(rows);
    SetTable(rows);
    const int16_t n = static_cast<int16_t>(groups.pool.size());

    // the rows wait under the program's own hidden name until the user names
    // them: a list of the user's called "Unbenannt.qxt" is never touched
    const std::string vorher = mArbeitsListe;
    mArbeitsListe = WorkLists::Name(gTipplistenOrdner, "Gruppenspiel");
    // The name differs from the last one when the list folder has changed. The work list under the
    // old name would then be forgotten, so it goes now; under an unchanged name it stays until the
    // new one is complete.
    if (vorher != mArbeitsListe)
        MadeFiles::RemoveOwn(vorher);
    const std::string target = mArbeitsListe;
    // The number of ways to pick 5 of the n numbers in the pool: 6 numbers give 720 / 120 = 6, 49
    // give 1906884. The product is formed in 64 bits, because before the division it outgrows 32
    // bits early: 80 numbers already reach 2884801920.
    const int64_t total = n < 5 ? 0 : int64_t{n} * (n - 1) * (n - 2) * (n - 3) * (n - 4) / 120;
    // The upper end is at least 1, since a Qt progress bar with a range from 0 to 0 shows a busy
    // display instead of a value.
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(total, 1)));
    sevProgressBar1->setValue(1);
    DoEvents();
    const auto start = std::chrono::steady_clock::now();
    const QString totalText = q(ModTools::FormatAnzahl(total));
    // the rows go into a work file that takes the list's place only when
    // complete: a stop or a failure leaves the list as it was, and the work
    // file goes with it
    platform::WorkFile ausgabe(target);
    const std::string work = ausgabe.WorkPath();
    auto progress = run->Progress(sevProgressBar1);
    // Called during generation with the counts so far. It refreshes panels 3 and 4 and hands the
    // answer of the progress object back to the generator. Both values are raised to at least 1,
    // so the progress object gets no zero even when the pool is too small for a row.
    auto r = gs::Generate(groups, work, [&](int64_t examined, int64_t written) {
        panelText(3, q(ModTools::FormatAnzahl(examined)) + "/" + totalText);
        panelText(4, q(ModTools::FormatAnzahl(written)) + " Tippreihen erzeugt, bitte warten...");
        return progress(std::max<int64_t>(examined, 1), std::max<int64_t>(total, 1));
    });
    // Only a complete run is committed. A commit that fails is turned into a failed run, so the
    // one branch below reports both kinds with their reason.
    if (r.status == gs::Ergebnis::Ok && !ausgabe.Commit()) {
        r.status = gs::Ergebnis::Failed;
        r.error = FileErrorBox::Reason(ausgabe);
    }
    // Noted only after the commit, when the list really lies at its name.
    if (r.status == gs::Ergebnis::Ok)
        WorkLists::Note(target);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    panelText(3, q(ModTools::FormatAnzahl(r.examined)) + "/" + totalText);

    LoadGroupSettings(mGruppenDatei);
    sevProgressBar1->setValue(0);
    // The numbers of all groups together become the number choice, and this happens before the
    // outcome is looked at, so after a stop or a failure as well.
    SetzeZahlenwahl(Zahlenwahl::AusZahlen(std::vector<int>(groups.pool.begin(), groups.pool.end())));
    if (r.status == gs::Ergebnis::Failed) {
        panelText(4, "");
        finish();
        ShowMsgBox("Die Tippliste\r\n" + target + "\r\nkonnte nicht geschrieben werden:\r\n" + r.error, vbCritical,
                   "Gruppenspiel erzeugen");
        return;
    }
    if (r.status == gs::Ergebnis::Stopped) {
        mListeErzeugt = erzeugtVorher;
        mListeGespeichert = gespeichertVorher;
        panelText(3, "");
        panelText(4, "Vorgang durch Benutzer abgebrochen!");
        finish();
        return;
    }
    mListeErzeugt = true;
    const std::string written = ModTools::FormatAnzahl(r.written);
    panelText(4, q("FERTIG " + written + " Tippreihen erzeugt"));
    finish();
    ShowMsgBox("Aus den Gruppen wurden " + written + " Tippreihen erstellt.\r\nDauer: " +
                   ModTools::FormatDuration(static_cast<double>(seconds.count())) +
                   "\r\n\r\nKlicken Sie auf Speichern um der Tippliste zu benennen.",
               vbInformation, "Gruppenspiel erzeugen");
}

// Moves the work list to the chosen name, writes its companion file and opens the result as the
// current list. Every early return leaves mListeGespeichert as it was; Form_QueryUnload relies on
// this to tell that a save did not happen.
void FormGruppen::SaveGeneratedList()
{
    const std::string source = WorkListPath();
    if (platform::WhatLiesAt(source).kind != platform::FileKind::Regular) {
        ShowMsgBox("Es wurde noch keine Tippliste erzeugt, die gespeichert werden könnte.", vbExclamation,
                   "Speichern unter...");
        return;
    }
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = "Speichern unter...";
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt|";
    // The dialog must not ask about an existing file, because the question below offers a numbered
    // copy as a third way.
    req.askOverwrite = false;
    auto file = platform::modal::ChooseFile(req);
    if (!file || file->empty())
        return;
    std::string target = SaveOnName::Named(gTipplistenOrdner, *file, SaveOnName::kListe);
    // the work list is removed when the window closes: no name for a list to keep
    if (TipListSides::SameName(target, source)) {
        ShowMsgBox("Der Name \"" + platform::FileNamePart(target) + "\" kann nicht verwendet werden.\r\n"
                   "Bitte wählen Sie einen neuen Dateinamen.",
                   vbInformation, "Ungültiger Dateiname");
        return;
    }
    // Decides what the name would replace; only if something is there does the question come up,
    // naming the first of the files found.
    SaveOnName::Target ziel = SaveOnName::Decide(target, SaveOnName::kListe);
    if (ziel.Replaces()) {
        // "No" to a copy is the answer that replaces the list there
        const int antwort = askGruppenKopie(ziel.existing.front());
        if (antwort == vbCancel) {
            ShowMsgBox("Die Datei wurde nicht gespeichert!", vbExclamation, modSubroutinen::ExeName());
            return;
        }
        // The copy gets a free name, and the decision is made again for it, so that path and
        // companion in ziel belong to the new name. With "No" the first decision stands and the
        // list there is replaced.
        if (antwort == vbYes)
            ziel = SaveOnName::Decide(modDateiOperationen::GetFreeFileName(target, 0), SaveOnName::kListe);
    }
    if (!tiplist::entries::MayWrite(ziel, SaveOnName::kListe, "Speichern unter...", true))
        return;
    // From here on target has to follow ziel, whose path may be that of the copy. ini refers into
    // ziel, so ziel must not be assigned again below.
    target = ziel.path;
    const std::string& ini = ziel.companion;
    // Held in an optional so that the wait cursor can be taken back before the messages at the
    // end; an early return ends it through the destructor.
    std::optional<ui::WaitCursor> wait(std::in_place);
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, "Speichern unter..."))
        return;
    std::string fehlDatei = target;   // the file a failure names
    int fehlNr = 0;
    bool rowsIn = false;   // the rows are saved, whatever became of the companion
    // through the list's owner: the open list is let go of and bound again.
    // The companion is counted from the rows in place, so they go first; the
    // one of the list replaced describes none of them.
    const auto ersetzt = tiplist::Document::Instance().Rewrite(
        target, {[&](const std::string& liste, std::string* error) {
                     // the tip folder and the chosen one may lie on different disks
                     if (!platform::MoveMadeFile(source, liste, error, &fehlNr))
                         return false;
                     // The move has succeeded, so a later failure concerns the companion, and the
                     // message has to name that file instead of the list.
                     rowsIn = true;
                     fehlDatei = ini;
                     // the companion is written anew: nothing of the one replaced stays in it
                     return platform::WriteFileAtomic(ini, "", error, &fehlNr) &&
                            modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", "", error, &fehlNr);
                 },
                 false, tiplist::Document::Counts::Unknown});
    wait.reset();
    // Goes by rowsIn and not by the overall result: once the rows lie under the new name the list
    // counts as saved and is opened, even if its companion could not be written.
    if (rowsIn) {
        replacing.Done();
        tiplist::Document::Instance().Open(target, ini);
        mListeGespeichert = true;
    }
    // This may follow a successful move, and the message then names the companion. A refusal
    // brings its own complete text; other failures are described by file, error number and reason.
    if (!ersetzt.ok) {
        if (ersetzt.refused)
            ShowMsgBox(ersetzt.error, vbCritical, "Speichern unter...");
        else
            ShowMsgBox("Die Tippliste konnte nicht unter\r\n" + target + "\r\ngespeichert werden:\r\n" +
                           FileErrorBox::Describe(fehlDatei, fehlNr, ersetzt.error),
                       vbCritical, "Speichern unter...");
    }
}

// --- the report ---

void FormGruppen::PrintGroupReport(const QString& title)
{
    // Events are let through while the report is written, so the user could close the window in
    // the middle of it. This flag makes Form_QueryUnload refuse until the grid is no longer being
    // read.
    reportBusy_ = true;
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Abbrechen));
    const int rows = Grid1->Rows();
    sevProgressBar1->setRange(0, std::max(rows, 1));
    sevProgressBar1->setValue(1);
    DoEvents();
    platform::EnsureFolder(platform::ProgPath("report"));
    ui::GridHtmlReport r;
    r.path = ReportPath(title);
    r.title = title;
    r.headline = u("Tippreihen werden über folgende Zahlengruppen erzeugt");
    r.rowsPerPage = 40;
    // Taken once before the export, so all pages carry the same date even if it runs past
    // midnight.
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    r.pageFooter = [today](int page, int pages) {
        return QString("Seite %1 von %2|>Stand: %3").arg(page).arg(pages).arg(today);
    };
    r.closing = [](int n) { return u("Anzahl gelisteter Zahlengruppen: ") + q(ModTools::FormatAnzahl(n)); };
    // Moves the bar row by row and answers false once a stop has been asked for.
    r.progress = [this, &run](int row, int) {
        sevProgressBar1->setValue(row);
        return !run->YieldStopped();
    };
    std::string error;
    int err = 0;
    const auto result = ui::ExportHtml(*Grid1, r, &error, &err);
    sevProgressBar1->setValue(0);
    run.reset();
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    reportBusy_ = false;
    // Any result other than these two, such as a stopped report, ends without a page or a message.
    // If there is an error number, the box gets it without the text; the text is passed only when
    // the number is 0.
    if (result == ui::GridHtmlResult::Written)
        platform::shell::Open(r.path);
    else if (result == ui::GridHtmlResult::Failed)
        FileErrorBox::Show("Drucken", r.path, err, err != 0 ? std::string() : error);
}

// --- buttons, keys, closing ---

void FormGruppen::cmdButton_Click(int index)
{
    // The index is the one the constructor bound to each button. Printing passes an empty title,
    // and opening an empty path, which makes LoadGroupSettings ask for the file.
    switch (static_cast<Button>(index)) {
    case Button::Schliessen: close(); break;
    case Button::Abbrechen: break;  // the run scope takes the stop
    case Button::Drucken: PrintGroupReport(""); break;
    case Button::Speichern: SaveGeneratedList(); break;
    case Button::Erzeugen: GenerateGroupRows(); break;
    case Button::Hinzufuegen: AddGroup(); break;
    case Button::Loeschen: DeleteGroup(); break;
    case Button::Oeffnen: LoadGroupSettings(""); break;
    case Button::GruppeSpeichern: SaveGroupSettings(); break;
    default: break;
    }
}

// F8 brings up the import box, raised because it lies over the grid. F4 opens the templates, but
// only with the current cell in the numbers column; in other columns it goes on to the base class
// like the remaining keys.
void FormGruppen::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F8) {
        txtImport->show();
        txtImport->raise();
        txtImport->setFocus();
        return;
    }
    if (e->key() == Qt::Key_F4 && Grid1->CurrentCol() == ui::col(GruppenSpalte::Zahlen) && Grid1->CurrentRow() > 0) {
        showVorlagen(Grid1->CurrentRow());
        return;
    }
    ui::Form::keyPressEvent(e);
}

// The import starts when Ctrl is released: after Ctrl+V the pasted text is in the box by then, so
// pasting is enough. ImportGroupText hides the box, and the visibility test keeps later releases
// from importing again. The event itself is always passed on to the base class.
bool FormGruppen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == txtImport && e->type() == QEvent::KeyRelease &&
        static_cast<QKeyEvent*>(e)->key() == Qt::Key_Control && txtImport->isVisible())
        ImportGroupText();
    return ui::Form::eventFilter(watched, e);
}

// Asks first about the list, then about the groups, and removes the work list last. Either
// question can still keep the window open, and the rows must then be there, so any new reason to
// cancel belongs before the removal.
void FormGruppen::Form_QueryUnload(bool& cancel)
{
    if (IsBusy() || reportBusy_) {
        cancel = true;
        return;
    }
    // With numbers left in it, the field would still take them out of the groups when it loses the
    // focus during closing; once it is empty, RemoveNumbersFromGroups returns early. The signals
    // are blocked so that clearing sets nothing off.
    txtDeleteNumbers->blockSignals(true);
    txtDeleteNumbers->clear();
    txtDeleteNumbers->blockSignals(false);
    if (mListeErzeugt && !mListeGespeichert) {
        const int antwort = ShowMsgBox("Die erzeugten Tippreihen wurden noch nicht gespeichert!\r\n"
                                       "Möchten Sie die Tippliste vor dem Beenden speichern?",
                                       vbYesNo + vbQuestion, "Gruppenspiel");
        if (antwort == vbYes) {
            SaveGeneratedList();
            // a save that failed or was called off keeps the window and its rows
            if (!mListeGespeichert) {
                cancel = true;
                return;
            }
        }
    }
    // Asked only while the groups belong to a settings file. Answering "No" lets the window close
    // and drops the changes.
    if (!mGruppenDatei.empty() && !mGruppenGespeichert) {
        const int antwort = ShowMsgBox("Die Änderungen an der Gruppenliste wurden noch nicht gespeichert!\r\n"
                                       "Möchten Sie diese Änderungen vor dem Beenden speichern?",
                                       vbYesNo + vbQuestion, "Gruppenspiel");
        if (antwort == vbYes) {
            SaveGroupSettings();
            if (!mGruppenGespeichert) {
                cancel = true;
                return;
            }
        }
    }
    // only the work list the program made goes; a file put at its name stays
    MadeFiles::RemoveOwn(mArbeitsListe);
    // The current list must not go on pointing at the work list that was just given up. A list
    // saved under another name stays open.
    if (!mArbeitsListe.empty() && tiplist::Document::Instance().Path() == mArbeitsListe)
        tiplist::Document::Instance().Forget();
}

void FormGruppen::Form_Unload(bool&) {}

void FormGruppen::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    layoutControls();
}

// Works from the bottom up: status bar, button area, and the grid gets the height that is left.
// Lengths are given in twips and turned into pixels. Runs at each resize, so the lower bounds
// matter: they keep sizes from turning negative in a very small window.
void FormGruppen::layoutControls()
{
    using Twips::ToPixels;
    const int w = width(), h = height();
    const int sb = ToPixels(330);
    StatusBar1->setGeometry(0, h - sb, w, sb);
    // the button area: the group frame, then the buttons, the bar below
    const int bw = ToPixels(1150), bh = ToPixels(420), gap = ToPixels(60);
    const int frameW = 2 * bw + 3 * gap, frameH = bh + ToPixels(330);
    const Button order[7] = {Button::Oeffnen,   Button::GruppeSpeichern, Button::Drucken,   Button::Erzeugen,
                             Button::Speichern, Button::Abbrechen,       Button::Schliessen};
    const int areaW = frameW + gap + 7 * (bw + gap), areaH = frameH + ToPixels(180);
    picButton->setGeometry(std::max(0, w - areaW), std::max(0, h - sb - areaH), areaW, areaH);
    sevFrame1->setGeometry(0, 0, frameW, frameH);
    ui::at(cmdButton, Button::Hinzufuegen)->setGeometry(gap, ToPixels(270), bw, bh);
    ui::at(cmdButton, Button::Loeschen)->setGeometry(2 * gap + bw, ToPixels(270), bw, bh);
    int x = frameW + gap;
    // Puts the lower edge of the seven buttons level with that of the frame, which is higher by
    // its title.
    const int y = frameH - bh;
    for (Button k : order) {
        ui::at(cmdButton, k)->setGeometry(x, y, bw, bh);
        x += bw + gap;
    }
    sevProgressBar1->setGeometry(frameW + gap, frameH + ToPixels(40), 7 * (bw + gap) - gap, ToPixels(100));
    Grid1->setGeometry(0, 0, w, std::max(0, h - sb - areaH));
    const int boxH = ToPixels(330);
    // Fills the space left of the button area, in the strip just above the status bar, and never
    // gets narrower than 600 twips.
    txtDeleteNumbers->setGeometry(ToPixels(60), h - sb - boxH - ToPixels(30),
                                  std::max(ToPixels(600), picButton->x() - ToPixels(120)), boxH);
    // Lies over the grid, 300 twips from the right edge of the window and 400 below the top of the
    // grid.
    txtImport->setGeometry(std::max(0, w - ToPixels(10000 + 300)), Grid1->y() + ToPixels(400), ToPixels(10000),
                           std::max(ToPixels(600), Grid1->height() - ToPixels(700)));
}

// The window lives only for this call, so each opening starts again with one empty group.
void ShowFormGruppen()
{
    FormGruppen f;
    ui::ToolHost::showModal(f);
}
