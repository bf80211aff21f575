/*
 * Edits lists of five-number tip rows and system rows in two grids that are views of one row
 * store, daten_: Grid1 takes the numbers as typed, Grid2 shows them as crosses in fifty columns.
 * Opening a document copies it to a working copy, and LoadGrids fills the store from there. An
 * edit changes daten_ first, then redraws the row and the column counts, then writes the touched
 * rows to the working copy; the user's file is replaced when SaveDokument has asked for a name. A
 * cell still being typed must be ended before file work, which is why those paths start with
 * finishEdit. If the copy cannot be made, kopieFehler_ holds the reason and the document can be
 * viewed but not written.
 */
#include "generators/formTippeditor.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/Zahlnotation.h"

#include "core/Globals.h"
#include "core/SaveOnName.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/WorkLists.h"
#include "core/modArrayRandomize.h"
#include "core/modMain.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/FileAt.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/ShippedFile.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "tiplist/Document.h"
#include "core/TipListStream.h"
#include "tiplist/RowSwap.h"
#include "tiplist/Entries.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QResizeEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>

using modSevMsgbox::ShowMsgBox;
using ui::TwipsRect;
namespace te = modTippeditor;
namespace mb = modSevMsgbox;

namespace {

const QColor kButtonFace(212, 208, 200);
const QColor kWeiss(255, 255, 255), kRot(255, 0, 0), kBlau(0, 0, 255), kSchwarz(0, 0, 0);
const char* const kOeffnenFilter =
    "Tipp-Dateien (*.qxt)|*.qxt| Eigene System (*.TXT)|*.TXT|Garantiesysteme (*.TXT)|*.TXT|Profisysteme (*.TXT)|*.TXT| ";

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

std::string Anzahl(int64_t n)
{
    return ModTools::FormatAnzahl(n);
}

// A whole text that is a number (the old IsNumeric for typed counts).
bool IstZahl(const std::string& text, double& value)
{
    const std::string t(vb::TrimBlanks(text));
    if (t.empty())
        return false;
    const auto v = zahlnotation::LeseC(t);
    value = v.value_or(0);
    // The finite test matters to callers that compare against bounds: a NaN is neither below 1 nor
    // above 100, so it would pass both checks in AddZeilen and reach the conversion to an integer.
    // A text that cannot be read leaves 0 in value.
    return v && std::isfinite(*v);
}

// Reads a whole number from a text box. "12" gives 12 with ok true; "7.5", an empty box or a
// magnitude of 1e9 and more give 0 with ok false, so a caller must look at ok to tell a typed 0
// from a refusal. The 1e9 limit also keeps the cast inside the range of int.
int Ganz(const QString& s, bool& ok)
{
    double v = 0;
    ok = IstZahl(s.toStdString(), v) && v == std::floor(v) && std::abs(v) < 1e9;
    return ok ? static_cast<int>(v) : 0;
}

} // namespace

// ---------------------------------------------------------------- building

formTippeditor::formTippeditor(QWidget* parent) : ui::Form(parent)
{
    setObjectName("formTippeditor");
    setWindowTitle("Tippeditor");
    setMinimumSize(Twips::ToPixels(8000), Twips::ToPixels(6000));
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    // In virtual mode the grids keep no cell text of their own; they ask for a row through
    // RowDataRequest when they paint it. A change in daten_ therefore becomes visible only after a
    // refresh of the row or the grid.
    for (ui::Grid* g : {Grid1, Grid2}) {
        g->SetVirtualMode(true);
        g->SetMultiSelect(true);
        g->SetFooterVisible(true);
    }
    roSplitterBar1 = new QSplitter(Qt::Horizontal, this);
    roSplitterBar1->setObjectName("roSplitterBar1");
    roSplitterBar1->addWidget(Grid1);
    roSplitterBar1->addWidget(Grid2);
    roSplitterBar1->setChildrenCollapsible(false);
    // Index 1 is Grid2, so extra window width goes to the crosses while the number grid keeps its
    // size.
    roSplitterBar1->setStretchFactor(1, 1);
    ui::SetEmptyHint(Grid2, QString::fromUtf8(
        "Mit „Öffnen“ eine Tippliste oder ein System zum Bearbeiten wählen oder neu erstellen."));
    RTBA = new ui::RichTextBox(this);
    RTBA->setObjectName("RTBA");
    RTBA->hide();
    // The splitter and the help text share cell 0,0 of this inner grid layout. Showing and raising
    // RTBA thus covers both grids without moving anything, and hiding it brings them back.
    auto* oben = new QWidget(this);
    auto* stapel = new QGridLayout(oben);
    stapel->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(roSplitterBar1, 0, 0);
    stapel->addWidget(RTBA, 0, 0);
    lay->addWidget(oben, 1);

    // The order counts: buildButtons sizes cmdButton and adds the button strip to the window's
    // layout, and buildPanels then puts the range panel's OK button into that array. The grid
    // handlers connected before may name picBereich, because they run after construction.
    setupGrid1();
    setupGrid2();
    buildButtons();
    buildPanels();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are addressed from 1: the file name, the row count, the number of bank positions of a
    // diagonal system, and the running message in panel 4.
    StatusBar1->AddPanel(2000);
    StatusBar1->AddPanel(800);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    lay->addWidget(StatusBar1);

    // the two grids show the same rows: scrolling, current row and selection
    // of one are the other's
    connect(Grid1, &ui::Grid::TopRowChanged, this, [this](int top) {
        // Setting the other grid's top row makes that grid report a change of its own. coupling_
        // marks the change as an echo, so the two handlers do not call each other in a circle.
        if (!coupling_) {
            coupling_ = true;
            Grid2->SetTopRow(top);
            coupling_ = false;
        }
    });
    connect(Grid2, &ui::Grid::TopRowChanged, this, [this](int top) {
        if (!coupling_) {
            coupling_ = true;
            Grid1->SetTopRow(top);
            coupling_ = false;
        }
    });
    connect(Grid2, &ui::Grid::SelectionChanged, this, [this] { mirrorSelection(Grid2, Grid1); });
    for (ui::Grid* g : {Grid1, Grid2}) {
        connect(g, &ui::Grid::KeyDown, this, [this, g](int key, Qt::KeyboardModifiers) { keyDown(g, key); });
        // Keyboard selection is carried over when the key is released, from whichever grid had it.
        // Enter in either grid also appends a row by way of AddZeile, with its row limit.
        connect(g, &ui::Grid::KeyUp, this, [this, g](int key, Qt::KeyboardModifiers) {
            mirrorSelection(g, g == Grid1 ? Grid2 : Grid1);
            if (key == Qt::Key_Return || key == Qt::Key_Enter)
                AddZeile();
        });
    }
    connect(roSplitterBar1, &QSplitter::splitterMoved, this, [this] {
        Grid1->Refresh();
        Grid2->Refresh();
    });
    // open_ lets Diagonalsystem_erzeugen reach the window without being handed it; the window
    // created last takes the place.
    open_ = this;
}

formTippeditor::~formTippeditor()
{
    // an editor still open commits while the window goes: the rows are gone
    // by then
    Grid1->disconnect(this);
    Grid2->disconnect(this);
    // If a newer window has taken over open_ in the meantime, its entry must survive the end of
    // this one.
    if (open_ == this)
        open_ = nullptr;
    // the working copy goes with the window; a user's file at its name stays
    MadeFiles::RemoveOwn(Arbeitskopie);
}

void formTippeditor::setupGrid1()
{
    // The range test is needed because the grid can be longer than the store for a moment:
    // OpenDokument empties daten_ before it sets the grid's rows to 0. Such a row stays blank
    // instead of reading past the end.
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        if (row.row < 1 || row.row > daten_.Rows())
            return;
        row.Cell(ui::col(TippeditorSpalte::Nr)).text = Q(Anzahl(row.row));
        row.Cell(ui::col(TippeditorSpalte::Nr)).back = kButtonFace;
        // Rows count from 1 in the grid and the store alike, but the numbers inside a Zeile count
        // from 0, so z[0] lands in column Z1 and z[4] in Z5.
        const te::Zeile& z = daten_.Row(row.row);
        for (int c = 0; c < 5; ++c)
            row.Cell(ui::col(TippeditorSpalte::Z1) + c).text = Q(z[static_cast<size_t>(c)]);
    });
    // A click on a number just lines up the other grid. In the row number column a right click
    // opens the range panel for random rows; another button draws a random row and opens the
    // editor on Z1. CreateZufallsreihe returns without a change while the Zufall switch is off, so
    // the click then leads straight to typing.
    connect(Grid1, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton button) {
        Grid1->SetCurrentCell(row, col);
        coupling_ = true;
        Grid2->SetTopRow(Grid1->TopRow());
        Grid2->SetCurrentCell(row, ui::col(TippeditorKreuzSpalte::Aktuell));
        coupling_ = false;
        if (col != ui::col(TippeditorSpalte::Nr))
            return;
        if (button == Qt::RightButton) {
            picBereich->move(Twips::ToPixels(60), Twips::ToPixels(60));
            picBereich->show();
            picBereich->raise();
            return;
        }
        CreateZufallsreihe();
        Grid1->EditCell(Grid1->CurrentRow(), ui::col(TippeditorSpalte::Z1));
    });
    connect(Grid1, &ui::Grid::EditKeyPress, this, [](int, int& key) {
        // Besides the digits, backspace (8), tab (9) and return (13) must pass, or the editor
        // could neither be corrected nor left by key. Setting key to 0 discards what was typed.
        if ((key >= '0' && key <= '9') || key == 8 || key == 9 || key == 13)
            return;
        QApplication::beep();
        key = 0;
    });
    connect(Grid1, &ui::Grid::AfterEdit, this,
            [this](int row, int col, const QString& text, bool& cancel) { grid1Edited(row, col, text, cancel); });
    // Two digits complete a number, so "07" moves on while "7" waits for a key. The move is queued
    // with a zero timer because advanceEditor closes the very editor whose text change is being
    // reported here.
    connect(Grid1, &ui::Grid::EditTextChanged, this, [this](int, int, const QString& text) {
        if (text.size() == 2)
            QTimer::singleShot(0, this, [this] { advanceEditor(); });
    });
    // This is where deleted rows leave the store. DeleteZeilen deletes through the grid and then
    // saves daten_, so without this handler the rows would be written back and reappear on the
    // reload.
    connect(Grid1, &ui::Grid::RowsDeleting, this, [this](const std::vector<int>& rows) {
        daten_.DeleteRows(std::vector<int32_t>(rows.begin(), rows.end()));
    });
}

void formTippeditor::setupGrid2()
{
    connect(Grid2, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        if (row.row < 1 || row.row > daten_.Rows())
            return;
        // Column n of this grid stands for number n, with no row number column in front, so the
        // loop index serves both the mark and the cell.
        for (int n = 1; n <= 50; ++n)
            if (daten_.Mark(row.row, n))
                row.Cell(n).text = "X";
    });
    connect(Grid2, &ui::Grid::CellClick, this,
            [this](int row, int col, Qt::MouseButton button) { ToggleKreuz(row, col, button); });
    connect(Grid2, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { DrawKreuzlinie(col); });
}

void formTippeditor::buildButtons()
{
    picButtonsR = new QWidget(this);
    picButtonsR->setObjectName("picButtonsR");
    auto* strip = new QHBoxLayout(picButtonsR);
    strip->setContentsMargins(Twips::ToPixels(60), Twips::ToPixels(30), Twips::ToPixels(60), Twips::ToPixels(30));
    static_cast<QVBoxLayout*>(layout())->addWidget(picButtonsR);

    frameDEL = new QGroupBox(QString::fromUtf8("Löschbereich"), picButtonsR);
    frameDEL->setObjectName("frameDEL");
    auto* del = new QHBoxLayout(frameDEL);
    // The two boxes hold the first and last row to delete. FillLoeschbereich lists the row numbers
    // in both.
    txtDelete = {new QComboBox(frameDEL), new QComboBox(frameDEL)};
    for (int i = 0; i < 2; ++i) {
        QComboBox* c = txtDelete[static_cast<size_t>(i)];
        c->setObjectName(ui::ElementName("txtDelete", i));
        c->setEditable(true);
        // A typed number must not become a list entry: CheckLoeschbereich takes the entry count of
        // each box as the number of rows, and an added entry would raise that limit.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(Twips::ToPixels(900));
        connect(c, &QComboBox::editTextChanged, this, [this] { CheckLoeschbereich(); });
        connect(c, &QComboBox::currentIndexChanged, this, [this] { CheckLoeschbereich(); });
        del->addWidget(c);
    }
    FrameChange = new QGroupBox("Zahlen tauschen", picButtonsR);
    FrameChange->setObjectName("FrameChange");
    auto* chg = new QHBoxLayout(FrameChange);
    txtTauschen = {new QLineEdit("1", FrameChange), new QLineEdit("1", FrameChange)};
    auto* label2 = new QLabel("gegen", FrameChange);
    label2->setObjectName("Label2");
    for (int i = 0; i < 2; ++i) {
        QLineEdit* t = txtTauschen[static_cast<size_t>(i)];
        t->setObjectName(ui::ElementName("txtTauschen", i));
        t->setMaxLength(2);
        t->setFixedWidth(Twips::ToPixels(450));
        // The pattern admits an empty box as well, so the readers still have to check that there
        // is a number at all.
        t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
        connect(t, &QLineEdit::textChanged, this, [this] { CheckTausch(); });
    }
    chg->addWidget(txtTauschen[0]);
    chg->addWidget(label2);
    chg->addWidget(txtTauschen[1]);

    // One slot per button value, null at first. The loop below fills the slots of its table and
    // buildPanels adds BereichOK, so a slot may be used once its builder has run.
    cmdButton.assign(ui::col(Button::Anzahl), nullptr);
    struct Knopf {
        Button button;
        const char* caption;
        const char* tipTitle;
        const char* tip;
    };
    const char* kDiagonal = "Durch klicken des Spaltenbezeichners wird ab der aktuell markierten Zeile eine diagonale "
                            "Kreuzlinie bis zum Ende der Liste erzeugt.";
    const Knopf knoepfe[] = {
        {Button::Schliessen, "Schli&eßen", "Schließen", "des Tippeditors"},
        {Button::Abbrechen, "Ab&brechen", "Abbrechen", "evtl. laufender Prozesse während der Bearbeitung."},
        {Button::Speichern, "&Speichern", "Speichern", ""},
        {Button::Oeffnen, "&Öffnen", "Öffnen", "einer bestehenden Tippliste oder eines Systemes zur Änderung"},
        {Button::Loeschen, "&Löschen", "Löschen", "der markierten Tippzeile(n)"},
        {Button::Hinzufuegen, "&Hinzufügen", "Hinzufügen",
         "einer neuen Tippreihe. Über das Schaltermenu können bis zu 100 Tippreihen auf einmal hinzugefügt werden."},
        {Button::Info, "Info", "Informationen", "zum Umgang mit dem Tippeditor ein./ausblenden"},
        {Button::LinksRechts, "L-R", "Links-Rechts", kDiagonal},
        {Button::Senkrecht, "S", "Senkrecht",
         "Ist dieser Schalter aktiv (grüner Hintergrund), dann wird per  Klick auf den Spaltenbezeichner eine "
         "senkrechte Kreuzlinie von der aktuellen Zeile zum Tabellenende erzeugt."},
        {Button::RechtsLinks, "R-L", "Rechts-Links", kDiagonal},
        {Button::Zufall, "Zufall", "Zufallsgenerator",
         "ist dieser Schalter aktiviert (grüner Hintergrund) kann per Klick auf die Zeilennummer eine "
         "Zufalls-Tippreihe erzeugt werden."},
        {Button::BereichLoeschen, "X", "Löschen", "des vorgegebenen Bereiches"},
        {Button::Tauschen, "&OK", "", ""},
    };
    // The button's kind follows from its value: Oeffnen and Hinzufuegen become menu buttons, the
    // values from Info to Zufall become switches, the others plain buttons. The middle test relies
    // on those switch values lying next to each other in the enum. menuButton and checkButton cast
    // without a check, so a change here must be matched there.
    for (const Knopf& k : knoepfe) {
        const int index = ui::col(k.button);
        const bool menu = k.button == Button::Oeffnen || k.button == Button::Hinzufuegen;
        QPushButton* b = nullptr;
        if (menu) {
            auto* m = new ui::MenuButton(picButtonsR);
            m->SetSplit(true);
            m->SetBalloon(QString::fromUtf8(k.tipTitle), QString::fromUtf8(k.tip));
            connect(m, &ui::MenuButton::MenuClick, this,
                    [this, index](int item, const QString&) { MenuItemClick(index, item); });
            b = m;
        } else if (index >= ui::col(Button::Info) && index <= ui::col(Button::Zufall)) {
            b = new ui::CheckButton({}, picButtonsR);
        } else {
            b = new QPushButton(k.button == Button::BereichLoeschen ? frameDEL
                                : k.button == Button::Tauschen      ? FrameChange
                                                                    : picButtonsR);
        }
        b->setText(QString::fromUtf8(k.caption));
        b->setObjectName(ui::ElementName("cmdButton", index));
        b->setAutoDefault(false);
        // Menu buttons have been given their balloon above, and an empty title means the button
        // gets none.
        if (!menu && *k.tipTitle)
            ui::SetBalloonTip(b, QString::fromUtf8(k.tipTitle), QString::fromUtf8(k.tip));
        connect(b, &QPushButton::clicked, this, [this, index] { ButtonClick(index); });
        ui::at(cmdButton, k.button) = b;
    }
    // MenuItemClick receives these entries by position, counted from 1 with the separator
    // included: the hidden separator is 5, so the diagonal system is 6. Inserting or moving an
    // entry changes the case numbers there and the two items Form_Load may disable.
    menuButton(Button::Oeffnen)->AddItem("Tippliste erstellen/bearbeiten");
    menuButton(Button::Oeffnen)->AddItem("Eigensystem erstellen/bearbeiten");
    menuButton(Button::Oeffnen)->AddItem("Garantiesystem laden");
    menuButton(Button::Oeffnen)->AddItem("Profisystem laden");
    menuButton(Button::Oeffnen)->AddItem("-");
    menuButton(Button::Oeffnen)->SetItemVisible(5, false);
    menuButton(Button::Oeffnen)->AddItem("Diagonalsystem erstellen");
    menuButton(Button::Hinzufuegen)->AddItem(QString::fromUtf8("mehrere Zeilen hinzufügen"));
    del->addWidget(ui::at(cmdButton, Button::BereichLoeschen));
    chg->addWidget(ui::at(cmdButton, Button::Tauschen));

    sevProgressBar1 = new ui::ProgressBar(picButtonsR);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setFixedWidth(Twips::ToPixels(1500));
    sevProgressBar1->hide();
    // The bar looks after its own visibility: a value above 0 shows it and setValue(0) at the end
    // of a run hides it. Code that drives the bar therefore never shows or hides it itself.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });

    strip->addWidget(frameDEL);
    strip->addWidget(FrameChange);
    strip->addStretch(1);
    strip->addWidget(sevProgressBar1);
    for (Button k : {Button::Zufall, Button::LinksRechts, Button::Senkrecht, Button::RechtsLinks, Button::Info,
                     Button::Oeffnen, Button::Hinzufuegen, Button::Loeschen, Button::Speichern, Button::Abbrechen,
                     Button::Schliessen})
        strip->addWidget(ui::at(cmdButton, k));
    // These wait for something to act on: followRowCount frees saving, deleting and adding,
    // CheckLoeschbereich and CheckTausch the other two.
    for (Button k : {Button::Speichern, Button::Loeschen, Button::Hinzufuegen, Button::BereichLoeschen,
                     Button::Tauschen})
        ui::at(cmdButton, k)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, Button::Abbrechen));
}

void formTippeditor::buildPanels()
{
    picBereich = new QGroupBox("Zufallsbereich", this);
    picBereich->setObjectName("picBereich");
    picBereich->setAutoFillBackground(true);
    auto* lay = new QHBoxLayout(picBereich);
    txtRnd.clear();
    const char* starts[] = {"1", "50", "5"};
    const char* tips[] = {"Untergrenze der per Zufall zu ereugenden Tippreihe",
                          "Obergrenze der per Zufall zu ereugenden Tippreihe",
                          "Anzahl der Zahlen die zufällig erzeugt werden sollen."};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(starts[i], picBereich);
        t->setObjectName(ui::ElementName("txtRnd", i));
        // The third box is the count of numbers to draw and takes one digit; the bounds take two.
        t->setMaxLength(i == 2 ? 1 : 2);
        t->setFixedWidth(Twips::ToPixels(450));
        t->setToolTip(QString::fromUtf8(tips[i]));
        t->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), t));
        // bounds outside 1..50 are pulled back whichever box is left
        connect(t, &QLineEdit::editingFinished, this, [this] {
            // An upper bound of 99 becomes 50 and a lower bound of 0 becomes 1. The lower test
            // needs ok because an empty box also reads as 0 and is to stay empty; the upper one
            // does not, since a failed read can't exceed 50. Whether the range is wide enough is
            // checked in CreateZufallsreihe.
            bool ok = false;
            if (Ganz(txtRnd[1]->text(), ok) > 50)
                txtRnd[1]->setText("50");
            if (const int lo = Ganz(txtRnd[0]->text(), ok); ok && lo < 1)
                txtRnd[0]->setText("1");
        });
        lay->addWidget(t);
        txtRnd.push_back(t);
    }
    auto* ok = new QPushButton("&OK", picBereich);
    ok->setObjectName(ui::ElementName("cmdButton", ui::col(Button::BereichOK)));
    ok->setAutoDefault(false);
    ok->setToolTip(QString::fromUtf8("Übernahme des eingestellten Bereiches als Grenzwerte des Zufalls-Generators"));
    connect(ok, &QPushButton::clicked, this, [this] { ButtonClick(ui::col(Button::BereichOK)); });
    ui::at(cmdButton, Button::BereichOK) = ok;
    lay->addWidget(ok);
    picBereich->adjustSize();
    picBereich->hide();
}

ui::MenuButton* formTippeditor::menuButton(Button b) const
{
    // Valid for Oeffnen and Hinzufuegen, the two slots buildButtons fills with menu buttons; the
    // cast is not checked for others.
    return static_cast<ui::MenuButton*>(ui::at(cmdButton, b));
}

ui::CheckButton* formTippeditor::checkButton(Button b) const
{
    // Valid for the slots from Info to Zufall, which buildButtons fills with switches.
    return static_cast<ui::CheckButton*>(ui::at(cmdButton, b));
}

QString formTippeditor::caption(const std::string& suffix) const
{
    std::string c = modSubroutinen::BuildCaption("TIPP-/SYSTEM-EDITOR");
    if (!suffix.empty())
        c += "     .../" + suffix;
    return Q(c);
}

// ---------------------------------------------------------------- load

void formTippeditor::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        tips_ = std::make_unique<ui::clsToolTipDeluxe>();
        tips_->Create(this, false, true);
        tips_->MaxWidth(600);
        tips_->VisibleTime(10000);
        tips_->DelayTime(1000);
        tips_->ToolTipBackColor(0xC0FFFF);
        tips_->ToolTipTextColor(0);
        tips_->AddControl(frameDEL, QString::fromUtf8("Hiermit lassen sich größere zusammenhängende "
                                                      "Tippreihen-Bereiche löschen.\r\nDie nach dem Löschvorgang "
                                                      "verbliebenen Tippreihen werden neu durchnummeriert."));
    }
    ui::FillWorkArea(this);
    sevProgressBar1->setValue(0);

    // The limit is written straight back, so the settings file shows the value in force even if
    // the key was absent or MaxZeilenAus changed what was read.
    MaxZeilen = te::MaxZeilenAus(modSubroutinen::ReadIni("Tippeditor", "MaxRows", "", gHauptIni, 1024));
    modSubroutinen::WriteIni("Tippeditor", "MaxRows", std::to_string(MaxZeilen), gHauptIni);

    auto da = [](const char* name) {
        return platform::WhatLiesAt(platform::ProgPath(name)).kind != platform::FileKind::Nothing;
    };
    // The guarantee and professional systems can be chosen only when a file of their bank is found
    // in the program folder. The numbers are menu positions, 3 and 4.
    menuButton(Button::Oeffnen)->SetItemEnabled(4, da("Systeme/Profi/Bank0/ProBank0.da0"));
    menuButton(Button::Oeffnen)->SetItemEnabled(3, da("Systeme/Garantie/Bank0/Bank0.da0"));
    setWindowTitle(caption());
    txtRnd[1]->setText("50");

    // the help text ships with the program; a program folder that lacks it
    // gets it here
    platform::ProvideShippedFile("Dokumente/EditorInfo.rtf");
}

void formTippeditor::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A fiftieth of the crosses grid in twips. LoadGrid2 uses it as column width and to choose the
    // captions, so a new size takes effect with the next load: 16500 twips give 330, which is just
    // enough for two-digit captions.
    Spaltenbreite = Twips::FromPixels(Grid2->width()) / 50;
    // the swap frame only while it does not run into the buttons
    FrameChange->setVisible(width() > Twips::ToPixels(14000));
}

// ---------------------------------------------------------------- buttons

void formTippeditor::ButtonClick(int index)
{
    const auto button = static_cast<Button>(index);
    switch (button) {
    case Button::Schliessen:
        close();
        break;
    case Button::Abbrechen:
        break;  // the run scope takes the click
    case Button::Speichern:
        SaveDokument();
        break;
    case Button::Oeffnen:
        OpenDokument();
        break;
    case Button::Loeschen:
        DeleteZeilen();
        break;
    case Button::Hinzufuegen:
        AddZeile();
        break;
    case Button::Info:
        ToggleEditorInfo();
        break;
    case Button::LinksRechts:
    case Button::Senkrecht:
    case Button::RechtsLinks: {
        // one cross line mode at a time: 1 left-right, 2 down, 3 right-left
        const bool on = checkButton(button)->Checked();
        for (Button k : {Button::LinksRechts, Button::Senkrecht, Button::RechtsLinks})
            checkButton(k)->SetChecked(false);
        checkButton(button)->SetChecked(on);
        Kreuzmodus = static_cast<int16_t>(on ? index - ui::col(Button::LinksRechts) + 1 : 0);
        break;
    }
    case Button::BereichOK:
        // The panel goes first, then a row is drawn into the current row with the new bounds,
        // subject to the Zufall switch like a click on the row number.
        picBereich->hide();
        CreateZufallsreihe();
        break;
    case Button::BereichLoeschen:
        DeleteBereich();
        break;
    case Button::Tauschen:
        SwapZahlen();
        break;
    default:
        break;
    }
}

void formTippeditor::MenuItemClick(int button, int item)
{
    // The add button's menu has a single entry, so its position need not be looked at.
    if (button == ui::col(Button::Hinzufuegen)) {
        AddZeilen();
        return;
    }
    Filterindex = static_cast<int16_t>(item);
    // Startordner must be set before OpenDokument, which uses it as the dialog's first folder. It
    // is kept afterwards, so a plain click on the open button starts in the folder of the last
    // choice. Endung is replaced by the ending of the file really chosen.
    switch (item) {
    case 1:
        modMain::SetSpielart(false);
        Startordner = gTipplistenOrdner;
        Endung = ".qxt";
        OpenDokument();
        break;
    case 2:
        Startordner = platform::ProgPath("Systeme/Eigene");
        Endung = ".TXT";
        OpenDokument();
        break;
    case 3:
        Startordner = platform::ProgPath("Systeme/Garantie");
        Endung = ".TXT";
        OpenDokument();
        break;
    case 4:
        Startordner = platform::ProgPath("Systeme/Profi");
        Endung = ".TXT";
        OpenDokument();
        break;
    case 6:
        Startordner = platform::ProgPath("Systeme/Diagonal");
        Endung = ".TXT";
        DiagonalInteraktiv();
        break;
    default:
        break;
    }
}

void formTippeditor::followRowCount()
{
    // The decisions rest on the grid's row count, not the store's, so this has to be called after
    // Grid1->SetRows. At exactly MaxZeilen rows adding is off. Saving also needs a working copy
    // name, which refusedFile takes away.
    const int rows = Grid1->Rows();
    ui::at(cmdButton, Button::Hinzufuegen)->setEnabled(rows < MaxZeilen);
    ui::at(cmdButton, Button::Loeschen)->setEnabled(rows > 0);
    ui::at(cmdButton, Button::Speichern)->setEnabled(rows > 0 && !Arbeitskopie.empty());
}

// ---------------------------------------------------------------- documents

void formTippeditor::refusedFile()
{
    // nothing may later be saved over the refused file
    Dokument.clear();
    // The file is removed while its name is still known. The empty name left behind is what makes
    // LoadGrids, SaveFile and writeRows turn back.
    MadeFiles::RemoveOwn(Arbeitskopie);
    Arbeitskopie.clear();
    kopieFehler_.clear();
    daten_.Clear();
    Grid1->SetRows(0);
    Grid2->SetRows(0);
    followRowCount();
}

void formTippeditor::OpenDokument()
{
    // The open cell belongs to the previous document and has to reach its working copy before
    // Dokument and Arbeitskopie change.
    finishEdit();
    setWindowTitle(caption());
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Öffnen";
    req.initial = Startordner;
    req.filter = kOeffnenFilter;
    req.anyName = true;
    const auto chosen = platform::modal::ChooseFile(req);
    // A cancelled dialog leaves the rows and the working copy of the current document as they are.
    if (!chosen || chosen->empty())
        return;
    Dokument = *chosen;
    // The last four characters are taken, so "liste.qxt" gives ".qxt"; a shorter name is used
    // whole, because substr with a start before the text would throw.
    Endung = Dokument.size() >= 4 ? Dokument.substr(Dokument.size() - 4) : Dokument;
    // A file without content, such as a new name typed in the dialog, is not copied; its working
    // copy comes into being with the first write.
    neueArbeitskopie(platform::SizeOf(Dokument) > 0);
    setWindowTitle(caption(platform::FileNamePart(Dokument)));
    daten_.Clear();
    Grid1->SetRows(0);
    Grid2->SetRows(0);

    const te::Art art = te::ArtVon(Dokument);
    if (art == te::Art::Falsch) {
        ShowMsgBox("Die gewählte Datei kann nicht im Editor geladen werden!", mb::vbCritical, "Falscher Dateityp");
        refusedFile();
        return;
    }
    IstTippliste = art == te::Art::Tippliste;
    // Without a working copy the rows are still shown: ladeQuelle then names the document itself,
    // and SaveFile and writeRows refuse to write.
    if (!kopieFehler_.empty())
        ShowMsgBox("Die Arbeitskopie " + Arbeitskopie + " kann nicht angelegt werden:\r\n" + kopieFehler_ +
                       "\r\n\r\nDie Datei wird nur angezeigt; Änderungen können nicht gespeichert werden.",
                   mb::vbExclamation, "Nur zur Ansicht");
    // The lines are counted ahead of loading, so a file over the limit is turned away before its
    // rows are built. A file with exactly MaxZeilen rows is still accepted.
    const int64_t rows = te::ZeilenAnzahl(ladeQuelle(), IstTippliste);
    if (rows <= MaxZeilen) {
        LoadGrids();
    } else {
        ShowMsgBox("Die gewählte Datei enthält " + Anzahl(rows) + " Zeilen.\r\nEs können jedoch maximal " +
                       Anzahl(MaxZeilen) +
                       " Zeilen\r\nzur Bearbeitung in den Tippeditor geladen werden.\r\nDer Ladevorgang wurde "
                       "deshalb abgebrochen.",
                   mb::vbInformation, "Funktionsabbruch wegen Maximalwert-Überschreitung");
    }
    followRowCount();
}

// Turns a step into percent with a floor of 1, since a value of 0 would hide the bar: step 3 of
// 1000 would be 0 and shows as 1, step 500 shows as 50. A total of 0 is skipped, which avoids the
// division.
void formTippeditor::loadStep(int64_t done, int64_t total)
{
    if (total > 0)
        sevProgressBar1->setValue(static_cast<int>(std::max<int64_t>(1, done * 100 / total)));
}

// Ending the edit sends the text through AfterEdit to grid1Edited, so the store, the crosses and
// the working copy have it before the caller goes on.
void formTippeditor::finishEdit()
{
    // a cell still being typed belongs to the rows before any file work
    if (Grid1->Editing())
        Grid1->EndEdit();
}

void formTippeditor::LoadGrids()
{
    finishEdit();
    // An empty name means no document is bound, as after refusedFile, and the grids stay as they
    // are.
    if (Arbeitskopie.empty())
        return;
    const std::string quelle = ladeQuelle();
    StatusBar1->SetText(4, Q("Lade " + quelle + " bitte warten..."));
    {
        // The inner braces end the run before the grids are rebuilt, so the stop button belongs to
        // the reading alone.
        ui::RunScope run(this, ui::at(cmdButton, Button::Abbrechen));
        sevProgressBar1->setRange(0, 100);
        const RunProgress weiter = run.Progress(nullptr, [this](int64_t done, int64_t total) { loadStep(done, total); });
        if (IstTippliste) {
            // For a tip list the loader also hands out the stored form of the rows. daten_ keeps
            // it beside them and SaveFile passes it back to the writer; a system has no such
            // second part.
            std::vector<te::Gespeichert> stored;
            std::vector<te::Zeile> rows = te::LadeTippliste(quelle, weiter, &stored);
            daten_.Load(std::move(rows), std::move(stored));
        } else {
            daten_.Load(te::LadeSystem(quelle, weiter));
        }
        sevProgressBar1->setValue(0);
    }
    ui::at(cmdButton, Button::Abbrechen)->setEnabled(false);
    // LoadGrid2 comes last because it clears the loading message in panel 4.
    LoadGrid1();
    LoadGrid2();
}

void formTippeditor::LoadGrid1()
{
    Grid1->SetRedraw(false);
    Grid1->Clear();
    const int widths[] = {780, 390, 390, 390, 390, 390};
    Grid1->AddColumn("sNr", "Nr", widths[0]);
    for (int c = 1; c <= 5; ++c)
        Grid1->AddColumn(Q("z" + std::to_string(c)), Q("Z" + std::to_string(c)), widths[c],
                         ui::GridColumnType::Text, true, true);
    Grid1->SetHeaderColors(ui::col(TippeditorSpalte::Nr), {}, kButtonFace);
    // The rows come after the columns, and ShowStatus further down after the rows, since it reads
    // the count from the grid.
    Grid1->SetRows(daten_.Rows());
    Grid1->SetRedraw(true);
    if (daten_.Rows() > 0)
        Grid1->SetCurrentCell(1, ui::col(TippeditorSpalte::Z1));
    ShowStatus();
    ui::at(cmdButton, Button::BereichLoeschen)->setEnabled(daten_.Rows() > 0);
    FillLoeschbereich(daten_.Rows());
}

void formTippeditor::LoadGrid2()
{
    Grid2->SetRedraw(false);
    Grid2->Clear();
    // Narrow columns show the last digit only: number 37 reads "37" in a column wider than 329
    // twips and "7" otherwise, where the band colour tells the tens.
    const bool zweistellig = Spaltenbreite > 329;
    for (int n = 1; n <= 50; ++n) {
        char cap[8];
        std::snprintf(cap, sizeof cap, zweistellig ? "%02d" : "%d", zweistellig ? n : n % 10);
        Grid2->AddColumn(Q("z" + std::to_string(n)), cap, Spaltenbreite);
        Grid2->SetColumnAlignment(n, Qt::AlignCenter);
    }
    if (!zweistellig) {
        // one-digit captions: the tens told apart by bands
        const QColor gelb(255, 255, 192), orange(255, 224, 192), gruen(192, 255, 192);
        // 1 to 9 and 40 to 50 are yellow, the tens and the thirties orange, the twenties green; 50
        // shares the band of the forties.
        for (int n = 1; n <= 50; ++n)
            Grid2->SetHeaderColors(n, {}, n < 10 ? gelb : n < 20 ? orange : n < 30 ? gruen : n < 40 ? orange : gelb);
    }
    Grid2->SetRows(daten_.Rows());
    Grid2->SetRedraw(true);
    if (daten_.Rows() > 0)
        Grid2->SetCurrentCell(1, ui::col(TippeditorKreuzSpalte::Erste));
    // Runs after the columns exist, because UpdateSpalte returns when there are fewer than fifty.
    // It fills the footers, and in a system its colours for used positions replace the bands.
    for (int n = 1; n <= 50; ++n)
        UpdateSpalte(n);
    StatusBar1->SetText(4, "");
}

void formTippeditor::neueArbeitskopie(bool kopieren)
{
    // the copy of the document before goes, and a leftover of the program's
    // at the new name: a new document starts empty
    MadeFiles::RemoveOwn(Arbeitskopie);
    Arbeitskopie = te::Arbeitskopie(Dokument);
    MadeFiles::RemoveOwn(Arbeitskopie);
    kopieFehler_.clear();
    // A failed copy may come without a reason, yet a non-empty kopieFehler_ is the one mark of a
    // view-only document, so a general text is put in. When nothing is to be copied the error
    // stays empty and the document counts as writable although no file exists so far.
    if (kopieren && !platform::CopyFileAtomic(Dokument, Arbeitskopie, &kopieFehler_) && kopieFehler_.empty())
        kopieFehler_ = "Die Arbeitskopie konnte nicht angelegt werden.";
    if (kopieFehler_.empty())
        WorkLists::Note(Arbeitskopie);
}

void formTippeditor::ShowStatus()
{
    // every write to the working copy ends here: the note follows it, so the
    // copy stays the program's to remove
    WorkLists::Note(Arbeitskopie);
    const std::string name = platform::FileNamePart(Dokument);
    StatusBar1->SetText(1, Q(name));
    StatusBar1->SetToolTip(1, Q(Dokument));
    const std::string rows = Anzahl(Grid1->Rows());
    StatusBar1->SetText(2, Q(rows));
    StatusBar1->SetToolTip(2, "Anzahl der Zeilen");
    // Widths are estimated at 80 twips a character plus 240 of margin: the nine characters of
    // "liste.qxt" give 960.
    StatusBar1->SetWidth(1, 80 * static_cast<int>(name.size()) + 240);
    StatusBar1->SetWidth(2, 80 * static_cast<int>(rows.size()) + 240);
    StatusBar1->SetWidth(3, 80 * static_cast<int>(StatusBar1->Text(3).size()) + 240);
}

void formTippeditor::StartProgress(int32_t count)
{
    // The maximum is kept at 1 or more because a Qt progress bar with the range 0 to 0 shows a
    // busy animation instead of a value. Starting at 1 makes the bar appear.
    sevProgressBar1->setRange(0, std::max(1, count));
    sevProgressBar1->setValue(1);
}

// ---------------------------------------------------------------- writing back

std::string formTippeditor::ladeQuelle() const
{
    // Reading falls back to the user's file when there is no copy; writing has no such fallback.
    return kopieFehler_.empty() ? Arbeitskopie : Dokument;
}

// Writes the whole store to the working copy, not to the user's file. It returns false when no
// document is bound, when the document is view-only, or when the write failed, and callers that go
// on to use the copy must stop then.
bool formTippeditor::SaveFile()
{
    if (Arbeitskopie.empty())
        return false;
    if (!kopieFehler_.empty()) {
        ShowMsgBox("Die Datei " + Dokument + " kann nicht gespeichert werden:\r\n" + kopieFehler_, mb::vbCritical,
                   "Fehler in SaveFile");
        return false;
    }
    std::string error;
    const bool ok = IstTippliste ? te::SchreibeTippliste(Arbeitskopie, daten_.AllRows(), &error, &daten_.Stored())
                                 : te::SchreibeSystem(Arbeitskopie, daten_.AllRows(), &error);
    // Comes before the result is looked at, so the note on the working copy is renewed after a
    // failed write too.
    ShowStatus();
    if (!ok)
        ShowMsgBox("Die Datei konnte nicht gespeichert werden.", mb::vbCritical, "Fehler in SaveFile");
    return ok;
}

// Brings an edit of the given rows, counted from 1, into the working copy; daten_ must hold the
// new content already. It is called after each small edit, so with no document, no changed row or
// a view-only document it returns without a message, where SaveFile reports the view-only case. A
// system is written whole even for one row.
void formTippeditor::writeRows(const std::vector<int32_t>& rows)
{
    if (Arbeitskopie.empty() || rows.empty() || !kopieFehler_.empty())
        return;
    // one write per operation: the rows in place, or the whole copy when it
    // does not hold them yet
    if (!IstTippliste || !te::SchreibeTippZeilen(Arbeitskopie, daten_.AllRows(), rows)) {
        std::string error;
        if (IstTippliste)
            te::SchreibeTippliste(Arbeitskopie, daten_.AllRows(), &error, &daten_.Stored());
        else
            te::SchreibeSystem(Arbeitskopie, daten_.AllRows(), &error);
    }
    ShowStatus();
}

void formTippeditor::SaveZeile()
{
    writeRows({Grid1->CurrentRow()});
}

void formTippeditor::SaveDokument()
{
    finishEdit();
    // A result of 0 means the rows are in order. Otherwise it is the number of the first bad row;
    // the cursor goes there and the working copy is left as it was.
    const int32_t bad = te::ErsteUngueltigeZeile(daten_.AllRows());
    if (bad > 0) {
        ShowMsgBox("Die Zeile " + Anzahl(bad) + (IstTippliste ? " enthält nicht fünf verschiedene Zahlen von 1 bis 50."
                                                              : " enthält nicht fünf verschiedene Positionen.") +
                       "\r\nEs wurde nichts gespeichert.",
                   mb::vbCritical, "Speichern nicht möglich");
        Grid1->SetCurrentCell(bad, ui::col(TippeditorSpalte::Z1));
        StatusBar1->SetText(4, IstTippliste ? "Fehler beim Speichern der Tippliste!"
                                            : "Fehler: Das System konnte nicht gespeichert werden!");
        return;
    }
    // From here on the save works with the file: the tip list is analysed from the working copy
    // and either kind is taken over from it, so it has to hold the full store first.
    if (!SaveFile())
        return;
    // Reading the copy back puts in the grids what was really written, before a name is asked for.
    LoadGrids();
    followRowCount();
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = "Speichern";
    req.askOverwrite = false;   // asked below, for the name as it will be saved
    if (IstTippliste)
        saveAsTipList(req);
    else
        saveAsSystem(req);
}

void formTippeditor::saveAsSystem(platform::modal::FileRequest& req)
{
    StatusBar1->SetText(4, "System-Analyse läuft ...");
    te::Auswahl a = te::AnalyseSystem(daten_.AllRows());
    SetzeZahlenwahl(te::WahlAus(a));
    // A gap is an unused position below the highest used one. Its column headers turn red and the
    // save ends before a name is asked for; the working copy keeps the rows.
    if (!a.luecken.empty()) {
        for (int p : a.luecken)
            Grid2->SetHeaderColors(p, kWeiss, kRot);
        ShowMsgBox(te::LueckenText(a), mb::vbCritical, "Fehler in der Systemabwicklung");
        StatusBar1->SetText(4, "Fehler: Das System konnte nicht gespeichert werden!");
        return;
    }
    std::vector<te::Zeile> rows = daten_.AllRows();
    if (te::BankpositionenAnsEnde(rows, a)) {
        // the bank positions become the last ones, as the expansion expects
        daten_.Load(std::move(rows));
        // Uebernehmen later takes the file and not daten_, so the reordered rows must be written
        // before it runs. The analysis is repeated because the positions have moved, and the
        // proposed file name is built from its result.
        SaveFile();
        LoadGrid1();
        LoadGrid2();
        a = te::AnalyseSystem(daten_.AllRows());
        SetzeZahlenwahl(te::WahlAus(a));
    }
    StatusBar1->SetText(4, "System-Analyse erfolgreich beendet");
    const std::string proposed = te::SystemDateiname(a, daten_.Rows());
    req.initial = proposed;
    req.filter = "Eigene Systeme (*.TXT)|*.TXT|";
    const auto chosen = platform::modal::ChooseFile(req);
    // A cancelled dialog yields an empty target, and so does a name that OpenForSave turns down;
    // the one test on path below covers both.
    const SaveOnName::Target ziel =
        chosen ? tiplist::entries::OpenForSave({}, *chosen, {".TXT"}, "Speichern") : SaveOnName::Target{};
    if (ziel.path.empty()) {
        StatusBar1->SetText(4, "");
        return;
    }
    const std::string* target = &ziel.path;
    // The folder is made before anything is moved, as a first save may aim at one that does not
    // exist.
    platform::EnsureFolder(std::filesystem::path(*target).parent_path().string());
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, "Speichern"))
        return;
    std::string error;
    if (!te::Uebernehmen(Arbeitskopie, *target, &error)) {
        ShowMsgBox("Das System konnte nicht gespeichert werden:\r\n" + error, mb::vbCritical, "Speichern");
        StatusBar1->SetText(4, "Fehler: Das System konnte nicht gespeichert werden!");
        return;
    }
    // Reached only when the new file is in place. The early returns above leave replacing without
    // Done, which is how it learns that the save did not succeed.
    replacing.Done();
    StatusBar1->SetText(4, "");
    followRowCount();
}

void formTippeditor::saveAsTipList(platform::modal::FileRequest& req)
{
    req.initial = Dokument;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt|";
    const auto chosen = platform::modal::ChooseFile(req);
    const SaveOnName::Target ziel =
        chosen ? tiplist::entries::OpenForSave({}, *chosen, SaveOnName::kListe, "Speichern") : SaveOnName::Target{};
    if (ziel.path.empty())
        return;
    const std::string* target = &ziel.path;
    SaveOnName::Replacing replacing(ziel);
    if (tiplist::entries::TrashFailed(replacing, "Speichern"))
        return;
    // through the list's owner: a list that may not be written is refused
    // untouched, and the open list is bound again afterwards. The companion
    // file is written with the rows it describes, before they take the
    // list's place, and put back when they cannot.
    bool analysiert = true;
    const auto r = tiplist::Document::Instance().Rewrite(
        *target, {[&](const std::string& liste, std::string* error) {
                      StatusBar1->SetText(4, "Tippanalyse läuft ...");
                      StartProgress(std::max(1, daten_.Rows()));
                      std::string warum;
                      // The analysis reads the working copy, still intact at this point. An empty
                      // warum means success, and that is kept in analysiert for the companion file
                      // and for the final message outside the callback.
                      const te::Auswahl a = te::AnalyseTippliste(Arbeitskopie, {}, &warum);
                      sevProgressBar1->setValue(0);
                      analysiert = warum.empty();
                      const bool ok = tiplist::SwapInCopy(
                          Arbeitskopie,
                          {liste, ziel.companion, {}, {},
                           [&](const std::string& rows, std::string* e) {
                               if (!analysiert)
                                   return true;   // the rows are saved all the same, as before
                               // The choice is set before the companion file is written, since
                               // AktuelleZahlenwahl() is passed on in the next statement. The row
                               // count is taken from the file the rows were put in, not from the
                               // grid.
                               SetzeZahlenwahl(te::WahlAus(a));
                               return te::SchreibeBegleitdatei(liste, AktuelleZahlenwahl(),
                                                               TipListStream::CountRows(rows).rows, e);
                           }},
                          error);
                      // Once its rows are in the list the copy has served its purpose, unless it
                      // is the list itself, which must not be removed. daten_ keeps the rows and
                      // Arbeitskopie the name, so editing can go on and a later write makes the
                      // copy again.
                      if (ok && Arbeitskopie != liste)
                          MadeFiles::RemoveOwn(Arbeitskopie);
                      return ok;
                  },
                  false, tiplist::Document::Counts::Unknown});
    if (!r.ok) {
        // A refusal brings a complete sentence; another error is only a reason and needs the
        // introduction.
        ShowMsgBox(r.refused ? r.error : "Die Tippliste konnte nicht gespeichert werden:\r\n" + r.error, mb::vbCritical,
                   "Speichern");
        StatusBar1->SetText(4, "Fehler beim Speichern der Tippliste!");
        return;
    }
    replacing.Done();
    StatusBar1->SetText(4, analysiert ? "Tippliste erfolgreich gespeichert." : "Fehler beim Speichern der Tippliste!");
    followRowCount();
}

void formTippeditor::ToggleEditorInfo()
{
    // The click has already flipped the switch, so its state says what is wanted now.
    if (!checkButton(Button::Info)->Checked()) {
        RTBA->hide();
        return;
    }
    const std::string path = platform::ProgPath("Dokumente/EditorInfo.rtf");
    if (!RTBA->LoadFile(path, lesegrenzen::kAnzeigeText)) {
        ShowMsgBox("Die Datei \"" + path + "\"fehlt.", mb::vbInformation, "Datei fehlt");
        // The switch is put back when the text can't be loaded, so that it keeps matching what is
        // on screen.
        checkButton(Button::Info)->SetChecked(false);
        return;
    }
    RTBA->show();
    RTBA->raise();
}

// ---------------------------------------------------------------- tableau

void formTippeditor::refreshGrid2Row(int32_t r)
{
    // Both grids are redrawn, since a cross and a typed number are two views of the same row.
    Grid1->RefreshRow(r);
    Grid2->RefreshRow(r);
}

void formTippeditor::UpdateSpalte(int n)
{
    if (n < 1 || n > 50 || Grid2->Cols() < ui::col(TippeditorKreuzSpalte::Letzte))
        return;
    // The footer shows how many rows contain n. For a tip list that is all; in a system n is a
    // position, so a used one turns blue and an unused one is tested for being a gap.
    const int count = daten_.Count(n);
    Grid2->SetFooterText(n, Q(Anzahl(count)));
    if (IstTippliste)
        return;
    if (count > 0) {
        Grid2->SetHeaderColors(n, kWeiss, kBlau);
        Grid2->SetFooterLook(n, kSchwarz, false);
        return;
    }
    // The column is first marked red, and the scan from the top takes the mark away where it does
    // not apply. With 12 the highest column whose footer is above 0, emptying column 8 clears 50
    // down to 13 and stops at 12, so 8 stays red; emptying 20 clears 20 again. The scan reads the
    // footers, not daten_.
    Grid2->SetHeaderColors(n, kWeiss, kRot);
    Grid2->SetFooterLook(n, kRot, true);
    // above the highest used position a column is no gap
    for (int m = ui::col(TippeditorKreuzSpalte::Letzte); m >= ui::col(TippeditorKreuzSpalte::Erste); --m) {
        if (vb::Val(Grid2->FooterText(m).toStdString()) != 0)
            break;
        Grid2->SetHeaderColors(m, {}, {});
        Grid2->SetFooterLook(m, kSchwarz, false);
    }
}

void formTippeditor::ToggleKreuz(int32_t row, int n, Qt::MouseButton button)
{
    // The number grid is brought to the clicked row first. The flag stays up across both calls,
    // since each may be reported back.
    coupling_ = true;
    Grid1->SetTopRow(Grid2->TopRow());
    Grid1->SetCurrentCell(row, ui::col(TippeditorSpalte::Aktuell));
    coupling_ = false;
    if (button == Qt::LeftButton) {
        // The result decides how far the change goes: 0 means the row stayed as it was, another
        // value redraws it, and only a positive one is written to the working copy.
        const int res = daten_.Toggle(row, n);
        if (res != 0)
            refreshGrid2Row(row);
        if (res > 0)
            writeRows({row});
    }
    UpdateSpalte(n);
}

void formTippeditor::DrawKreuzlinie(int n)
{
    finishEdit();
    if (Grid2->Rows() == 0)
        return;
    // Without a current row the line starts at row 1.
    const int32_t r0 = std::max(1, Grid2->CurrentRow());
    // With no line mode on, a header click changes no cross; it scrolls the current row to the top
    // of both grids.
    if (Kreuzmodus == 0) {
        Grid2->SetTopRow(r0);
        Grid1->SetCurrentCell(r0, ui::col(TippeditorSpalte::Aktuell));
        Grid1->SetTopRow(Grid2->TopRow());
        Grid1->Refresh();
        return;
    }
    // cells lists what the line passes over and serves to find the columns to recount; changed
    // holds the rows that really became different and are written. The recount must follow
    // CrossLine, as it reads the store.
    const auto cells = te::Kreuzlinie(Kreuzmodus, r0, n, daten_.Rows());
    const auto changed = daten_.CrossLine(Kreuzmodus, r0, n);
    Grid1->Refresh();
    Grid2->Refresh();
    // 51 entries let a column from 1 to 50 be its own index. A vertical line passes the same
    // column in row after row, and the flag keeps that to one recount.
    std::vector<bool> seen(51, false);
    for (const auto& [r, c] : cells)
        if (!seen[static_cast<size_t>(c)]) {
            seen[static_cast<size_t>(c)] = true;
            UpdateSpalte(c);
        }
    writeRows(changed);
}

// ---------------------------------------------------------------- editing

void formTippeditor::grid1Edited(int row, int col, const QString& text, bool& cancel)
{
    if (col < ui::col(TippeditorSpalte::Z1) || col > ui::col(TippeditorSpalte::Z5) || row < 1 || row > daten_.Rows()) {
        // Cancelling refuses the text for a column outside Z1 to Z5 or a row the store no longer
        // has.
        cancel = true;
        return;
    }
    // A number above 50 is not cancelled but stored as an empty cell, so the row keeps no
    // impossible value. Subtracting the number column turns Z1 to Z5 into 1 to 5. Both branches go
    // on to rowChanged, because the old number is gone in either case.
    if (vb::Val(text.toStdString()) > 50) {
        daten_.SetCell(row, col - ui::col(TippeditorSpalte::Nr), "");
        ShowMsgBox("Die eingegebene Zahl war größer als 50\r\nBitte wiederholen Sie die Eingabe", mb::vbInformation,
                   "Eingabefehler");
    } else {
        daten_.SetCell(row, col - ui::col(TippeditorSpalte::Nr), text.toStdString());
    }
    rowChanged(row);
}

void formTippeditor::rowChanged(int32_t r)
{
    // The store has to take in the edit before the redraw, the counts and the write, which all
    // read from it.
    daten_.RowEdited(r);
    refreshGrid2Row(r);
    // The number that was overwritten is not known here, so its column can't be singled out and
    // all fifty are recounted.
    for (int n = 1; n <= 50; ++n)
        UpdateSpalte(n);
    writeRows({r});
}

void formTippeditor::advanceEditor()
{
    // This runs from the event queue, and by then the editor may have been closed by another key
    // or click.
    if (!Grid1->Editing())
        return;
    // The position is read before the edit ends, as committing the cell may change it. From Z5 in
    // row 3 the editor goes to Z1 in row 4; from Z2 it goes to Z3 in the same row.
    int row = Grid1->CurrentRow(), col = Grid1->CurrentCol();
    Grid1->EndEdit();
    // after Z5 on to Z1 of the next row, from the last row to the first
    if (++col > ui::col(TippeditorSpalte::Z5)) {
        col = ui::col(TippeditorSpalte::Z1);
        row = row >= Grid1->Rows() ? 1 : row + 1;
    }
    Grid1->EditCell(row, col);
}

void formTippeditor::mirrorSelection(ui::Grid* from, ui::Grid* to)
{
    // Selecting in the target grid reports a change there, which would start the copy in the other
    // direction.
    if (coupling_)
        return;
    coupling_ = true;
    for (int r : from->SelectedRows())
        to->SelectRow(r, true);
    coupling_ = false;
}

void formTippeditor::keyDown(ui::Grid* g, int key)
{
    // End and Home go to the last and first row rather than along the row. An empty grid has no
    // row 1 to go to, hence the count test.
    if (key == Qt::Key_End && g->Rows() > 0)
        g->SetCurrentCell(g->Rows(), ui::col(TippeditorSpalte::Aktuell));
    else if (key == Qt::Key_Home && g->Rows() > 0)
        g->SetCurrentCell(1, ui::col(TippeditorSpalte::Aktuell));
}

// ---------------------------------------------------------------- rows

void formTippeditor::AddZeile()
{
    if (Grid1->Rows() >= MaxZeilen) {
        ShowMsgBox("Aufgrund der Begrenzung auf " + Anzahl(MaxZeilen) +
                       " Tippreihen,\r\nkönnen keine weiteren Zeilen hinzugefügt werden.",
                   mb::vbInformation, "Tippeditor-Reihenbegrenzung");
        return;
    }
    StatusBar1->SetText(4, "");
    if (Grid1->Cols() == 0) {
        // a new document: the columns come with its first row
        LoadGrid1();
        LoadGrid2();
    }
    // The store grows first and the grids are then set to its size, so a request for the new last
    // row finds it. The empty row is not written here; it reaches the working copy with the next
    // edit or save.
    daten_.AddRow();
    const int r = daten_.Rows();
    Grid2->SetRows(r);
    Grid2->SetCurrentCell(r, ui::col(TippeditorKreuzSpalte::Erste));
    Grid1->SetRows(r);
    Grid1->SetCurrentCell(r, ui::col(TippeditorSpalte::Z1));
    for (int n = 1; n <= 50; ++n)
        UpdateSpalte(n);
    // ShowStatus and followRowCount read the grid's row count and therefore come after SetRows.
    ShowStatus();
    followRowCount();
    FillLoeschbereich(r);
}

void formTippeditor::AddZeilen()
{
    std::string answer = mb::InputBox("Wieviele Tippreihen möchten Sie hinzufügen?\r\nAchtung: Maximal 100 "
                                      "Tippreihen pro Durchgang.",
                                      "Hinzufügen mehrerer Tippreihen", "10");
    double v = 0;
    // A cancelled box, a text that is no number and a value below 1 end without a message; more
    // than 100 is cut to 100.
    if (!IstZahl(answer, v) || v < 1)
        return;
    if (v > 100)
        v = 100;
    // Noted before anything is added, so the editor can open on the first of the new rows and not
    // on the last, where AddZeile leaves the cursor.
    const int first = Grid2->Rows() + 1;
    for (int i = vb::CLng(v); i > 0; --i)
        AddZeile();
    // If the row limit refused even the first new row, first lies beyond the grid and there is
    // nothing to open.
    if (first <= Grid1->Rows()) {
        Grid2->SetCurrentCell(first, ui::col(TippeditorKreuzSpalte::Erste));
        Grid2->SetTopRow(first);
        Grid1->SetTopRow(first);
        Grid1->EditCell(first, ui::col(TippeditorSpalte::Z1));
    }
}

void formTippeditor::DeleteZeilen()
{
    finishEdit();
    // With nothing selected the current row is meant, so the button works right after a click into
    // a cell.
    if (Grid1->SelCount() == 0 && Grid1->CurrentRow() > 0)
        Grid1->SelectRow(Grid1->CurrentRow());
    Grid1->DeleteSelectedRows();
    // LoadGrids reads the file, so the shortened store must be saved before it; otherwise the
    // deleted rows would come back.
    SaveFile();
    LoadGrids();
    followRowCount();
}

void formTippeditor::DeleteBereich()
{
    finishEdit();
    bool ok1 = false, ok2 = false;
    const int first = Ganz(txtDelete[0]->currentText(), ok1), last = Ganz(txtDelete[1]->currentText(), ok2);
    if (!ok1 || !ok2 || first < 1 || last < first)
        return;
    // For a tip list the range is cut out of the file itself. Rows that so far exist only in the
    // store, such as freshly added ones, must be in it first or the row numbers would not match.
    if (!SaveFile())
        return;
    StatusBar1->SetText(4, Q("lösche den Bereich " + Anzahl(first) + " - " + Anzahl(last) + ", bitte warten..."));
    if (IstTippliste) {
        std::string error;
        te::LoescheBereich(Arbeitskopie, first, last, &error);
        // This write does not pass through ShowStatus, so the note on the working copy is renewed
        // here.
        WorkLists::Note(Arbeitskopie);
    } else {
        daten_.DeleteRange(first, last);
        SaveFile();
    }
    StatusBar1->SetText(4, "");
    // In the tip list branch daten_ still holds the old rows until this reload.
    LoadGrids();
    followRowCount();
}

void formTippeditor::FillLoeschbereich(int32_t rows)
{
    for (QComboBox* c : txtDelete) {
        // Filling the boxes would otherwise call CheckLoeschbereich for each step, with one box
        // still half filled; it is called once at the end.
        const QSignalBlocker block(c);
        c->clear();
        QStringList items;
        for (int32_t r = 1; r <= rows; ++r)
            items << QString::number(r);
        c->addItems(items);
        c->setCurrentIndex(rows > 0 ? 0 : -1);
        c->setEditText(rows > 0 ? "1" : "");
    }
    // Both boxes now show 1, and since the first row must be smaller than the last, the delete
    // button is off until the user picks a range.
    CheckLoeschbereich();
}

void formTippeditor::CheckLoeschbereich()
{
    // Off by default and switched on when the whole test holds. With 7 rows, 3 to 7 is accepted,
    // while 3 to 3, 7 to 3 and 3 to 8 are not.
    ui::at(cmdButton, Button::BereichLoeschen)->setEnabled(false);
    bool ok1 = false, ok2 = false;
    const int from = Ganz(txtDelete[0]->currentText(), ok1), to = Ganz(txtDelete[1]->currentText(), ok2);
    if (ok1 && ok2 && from < to && from >= 1 && to >= 1 && from <= txtDelete[0]->count()
        && to <= txtDelete[1]->count())
        ui::at(cmdButton, Button::BereichLoeschen)->setEnabled(true);
}

void formTippeditor::CheckTausch()
{
    ui::at(cmdButton, Button::Tauschen)->setEnabled(false);
    bool ok1 = false, ok2 = false;
    const int a = Ganz(txtTauschen[0]->text(), ok1), b = Ganz(txtTauschen[1]->text(), ok2);
    // The range 1 to 50 is tested here and not again in SwapZahlen, which checks merely that both
    // texts are numbers. The disabled button is thus what keeps a value such as 60 out of the
    // swap.
    if (ok1 && ok2 && txtTauschen[0]->text() != txtTauschen[1]->text() && a >= 1 && a <= 50 && b >= 1 && b <= 50)
        ui::at(cmdButton, Button::Tauschen)->setEnabled(true);
}

void formTippeditor::SwapZahlen()
{
    finishEdit();
    if (Grid2->Rows() == 0)
        return;
    bool ok1 = false, ok2 = false;
    const int a = Ganz(txtTauschen[0]->text(), ok1), b = Ganz(txtTauschen[1]->text(), ok2);
    if (!ok1 || !ok2)
        return;
    // Swap returns the rows it changed, so the write is limited to them. Other numbers keep their
    // rows, which is why two column counts are enough.
    const auto changed = daten_.Swap(a, b);
    Grid1->Refresh();
    Grid2->Refresh();
    UpdateSpalte(a);
    UpdateSpalte(b);
    writeRows(changed);
}

void formTippeditor::CreateZufallsreihe()
{
    // Two paths lead here, the click on a row number and the OK of the range panel, so the switch
    // is tested in this place for both.
    if (!checkButton(Button::Zufall)->Checked())
        return;
    const int32_t r = Grid1->CurrentRow();
    if (r < 1)
        return;
    bool okLo = false, okHi = false, okK = false;
    const int lo = Ganz(txtRnd[0]->text(), okLo), hi = Ganz(txtRnd[1]->text(), okHi), k = Ganz(txtRnd[2]->text(), okK);
    if (!okK || k < 1 || k > 5) {
        ShowMsgBox("Die Anzahl der Zufallszahlen muss zwischen 1 und 5 liegen.", mb::vbExclamation, "Zufallsbereich");
        return;
    }
    // The range must offer at least k different numbers: 10 to 13 offers 13 - 10 + 1 = 4, enough
    // for k = 4 but not for 5. A reversed range such as 20 to 10 gives -9 and is refused by the
    // same test.
    if (!okLo || !okHi || lo < 1 || hi > 50 || hi - lo + 1 < k) {
        ShowMsgBox("Der Zufallsbereich " + txtRnd[0]->text().toStdString() + " - " + txtRnd[1]->text().toStdString() +
                       " enthält keine " + std::to_string(k) + " Zahlen.\r\nBitte korrigieren Sie den Bereich.",
                   mb::vbExclamation, "Zufallsbereich");
        return;
    }
    daten_.SetRandom(r, te::Zufallsreihe(lo, hi, k, modArrayRandomize::Generator()));
    refreshGrid2Row(r);
    // The row's former numbers lose their crosses too, so every column is counted again.
    for (int n = 1; n <= 50; ++n)
        UpdateSpalte(n);
    writeRows({r});
}

// ---------------------------------------------------------------- diagonal systems

void formTippeditor::Diagonalsystem_erzeugen(const std::string& mode)
{
    // The mode is compared without regard to ASCII case. "MKDIAG" writes the whole set of diagonal
    // systems and needs no window; another mode asks for one system in the open editor and does
    // nothing if there is none.
    if (platform::ToUpperAscii(mode) == "MKDIAG") {
        platform::EnsureFolder(platform::ProgPath("Systeme/Diagonal"));
        te::SchreibeAlleDiagonal();
        ShowMsgBox("Die Diagonalsysteme wurden angelegt", mb::vbInformation, "Diagonalsysteme erzeugen");
        return;
    }
    if (open_)
        open_->DiagonalInteraktiv();
}

void formTippeditor::DiagonalInteraktiv()
{
    const char* kTitel = "Diagonalsystem erzeugen";
    auto fehler = [] {
        ShowMsgBox("Die Erstellung des Diagonalsystems wurde wegen unerlaubter Eingabe abgebrochen!",
                   mb::vbExclamation, "Eingabefehler");
    };
    const std::string nText = mb::InputBox(
        "Aus wieviel Zahlen soll das Diagonalsystem bestehen?\r\nACHTUNG: Erlaubter Eingabebereich 6-50", kTitel, "50");
    // An empty answer counts as giving up and ends without a message; only a wrong number gets
    // one. The second question works the same way.
    if (nText.empty())
        return;
    double nWert = 0;
    if (!IstZahl(nText, nWert) || nWert < 6 || nWert > 50)
        return fehler();
    const std::string bText =
        mb::InputBox("Möchten Sie Bankzahlen verwenden?\r\nAchtung: Erlaubter Eingabebereich: 0-4", kTitel, "0");
    if (bText.empty())
        return;
    double bWert = 0;
    if (!IstZahl(bText, bWert) || bWert < 0 || bWert > 4)
        return fehler();
    const int n = vb::CLng(nWert), b = vb::CLng(bWert);
    const std::string folder = te::DiagonalOrdner(b);
    platform::EnsureFolder(folder);
    const std::string name = te::DiagonalName(n, b);
    const std::string path = platform::ResolveCase(folder + "/" + name);
    // A system already on disk is not written again; after the message it is opened like a new
    // one.
    if (platform::WhatLiesAt(path).kind != platform::FileKind::Nothing) {
        ShowMsgBox("Das Diagonalsystem " + name + " existiert bereits im Ordner \r\n" + folder +
                       "/\r\nDie Erzeugung des Diagonalsystems ist deshalb nicht nötig!\r\nIm Anschluß wird das "
                       "gewünschte Diagonalsystem angezeigt,\r\n",
                   mb::vbCritical, "System bereits vorhanden!");
    } else {
        std::string error;
        if (!te::SchreibeDiagonal(n, b, &error)) {
            ShowMsgBox("Das Diagonalsystem " + name + " konnte nicht geschrieben werden:\r\n" + error, mb::vbCritical,
                       kTitel);
            return;
        }
    }
    // From here the document is bound as OpenDokument would do it, without the dialog and the
    // check of the kind. The file is known to exist on both paths, so it is copied without looking
    // at its size.
    Dokument = path;
    Endung = ".TXT";
    neueArbeitskopie(true);
    IstTippliste = false;
    daten_.Clear();
    LoadGrids();
    followRowCount();
    setWindowTitle(caption(name));
    const std::string m = std::to_string(n - b), bank = std::to_string(b);
    // Must follow LoadGrids, whose ShowStatus fills panels 1 and 2 with the name and the row
    // count. Panel 2 now shows the numbers without the bank: 50 numbers with 2 bank numbers give
    // 48 there and 2 in panel 3.
    StatusBar1->SetText(1, Q(name));
    StatusBar1->SetText(2, Q(m));
    StatusBar1->SetText(3, Q(bank));
    StatusBar1->SetToolTip(3, "Anzahl der Bankzahlen");
    StatusBar1->SetWidth(1, 100 * static_cast<int>(name.size()) + 200);
    StatusBar1->SetWidth(2, 100 * static_cast<int>(m.size()) + 200);
    StatusBar1->SetWidth(3, 100 * static_cast<int>(bank.size()) + 200);
}

void ShowTippeditor()
{
    // The window lives on the stack for the length of the modal run; leaving the function destroys
    // it, and its destructor removes the working copy.
    formTippeditor form;
    ui::ToolHost::showModal(form);
}
