/*
 * Extracts part of a base tip list into a new list, by ticked rules, at random, in cascades or by
 * chosen numbers. Opening a base list copies it to a hidden work file; a rule or random split
 * marks rows in mAuswahl and copies the marked ones to mSplitDatei, and saving renames the work
 * file. The two list grids are virtual and read each shown row from basisFile_ or splitFile_, so
 * those files stay open between actions. The frames exclude one another and decide which split the
 * button starts. splitting_ and automatik_ hold off further clicks and closing during a run.
 */
#include "tools/Tippextraktor.h"
#include "core/MadeFiles.h"
#include "core/WorkLists.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/KeyFilter.h"
#include "generators/modGleichverteilung.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/WorkFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/modDateiOperationen.h"
#include "tools/modTippextraktor.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

#include <filesystem>
#include <iterator>

namespace tools {

namespace {

namespace tx = modTippextraktor;
using modSevMsgbox::ShowMsgBox;
using Twips::ToPixels;

// Form_Load restores the controls from this ini section and Form_QueryUnload writes them back to
// it, so both must go on using the same name.
const char* const kSection = "Controls Tippextraktor";
const std::string kCrLf = "\r\n";
// In rowData light yellow and light green alternate by block in the number column, strong red
// marks the rows a split has taken, and light red and light yellow lie behind the five numbers and
// the two Eurozahlen.
const QColor kExtrHellgelb(255, 255, 192), kExtrHellgruen(192, 255, 192), kExtrHellrot(255, 192, 192), kExtrRot(255, 0, 0);

using ui::q;

// Gives the text as UTF-8, which is what QString::toStdString produces on each platform.
std::string s(const QString& t)
{
    return t.toStdString();
}

// Pads to two digits, so the numbers line up in their narrow columns: 7 becomes "07" and 50 stays
// "50".
std::string Zwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// The parent owns the field and deletes it. The default length is QLineEdit's own limit, so a
// caller that leaves it out sets no tighter one.
QLineEdit* feld(QWidget* parent, const QString& name, const QString& text, int maxLength = 32767)
{
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->setMaxLength(maxLength);
    return t;
}

// With check set, the frame carries a tick in its header, and Value() is 1 while it is ticked. The
// four split frames use this to choose the kind of split; the calculator frame has no tick.
ui::Frame* rahmen(QWidget* parent, const char* name, const QString& caption, bool check)
{
    auto* f = new ui::Frame(caption, parent);
    f->setObjectName(name);
    f->SetHeaderCheck(check);
    return f;
}

// Anything found at the path counts, whatever its kind, because a name held by something other
// than a plain file is not free for a new list either.
bool exists(const std::string& p)
{
    return platform::WhatLiesAt(p).kind != platform::FileKind::Nothing;
}

// The error_code form of remove keeps a missing or locked file from throwing. A failure goes
// unnoticed, so a caller must not take the file's absence for granted.
void removeQuietly(const std::string& p)
{
    std::error_code ec;
    if (!p.empty())
        std::filesystem::remove(p, ec);
}

} // namespace

// The order of the steps matters: createButtons needs the calculator's button, layOut needs the
// finished controls, and connectFields walks through the frames and field vectors the earlier
// steps filled. The tip data and stored settings come later, in Form_Load and OpenBaseList.
Tippextraktor::Tippextraktor(QWidget* parent) : ui::Form(parent)
{
    setObjectName("Tippextraktor");
    setWindowTitle("TIPPEXTRAKTOR");

    createGrids();
    createOptionFrame();
    createSplitFrames();
    createButtons(createProposer());
    layOut();
    connectFields();
}

// The base and split lists, and the counts beside them.
void Tippextraktor::createGrids()
{
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid3 = new ui::Grid(this);
    Grid3->setObjectName("Grid3");
    Grid3->SetTitle("Häufigkeiten");
    Grid3->setFixedWidth(ToPixels(1840));
    for (ui::Grid* g : {Grid1, Grid2}) {
        g->SetVirtualMode(true);
        g->SetTitle(g == Grid1 ? "Basistipp" : "Splittipp");
        // narrower on a small screen, so the settings keep their captions whole
        g->setMinimumWidth(ToPixels(2800));
        // In virtual mode the grid holds no texts of its own. It asks for a row when it needs one,
        // and rowData tells by the captured grid pointer which of the two files to read.
        connect(g, &ui::Grid::RowDataRequest, this, [this, g](ui::GridRow& r) { rowData(g, r); });
        // End goes to the last row and Home to row 1, keeping the current column. The column is
        // raised to at least 1 for the case that no cell has been current yet.
        connect(g, &ui::Grid::KeyDown, this, [g](int key, Qt::KeyboardModifiers) {
            if (key != Qt::Key_End && key != Qt::Key_Home)
                return;
            const int row = key == Qt::Key_End ? g->Rows() : 1;
            g->SetCurrentCell(row, std::max(1, g->CurrentCol()));
            g->ScrollToRow(row);
        });
    }
}

// The split settings.
void Tippextraktor::createOptionFrame()
{
    sevFrame2 = rahmen(this, "sevFrame2", "Split-Einstellungen", true);
    auto* og = new QGridLayout(sevFrame2);
    // The index is the number of the rule: optionClick pairs these boxes by it, CheckSplitOption
    // tests 0 to 8, and splitTipListRun passes the ten ticks on in this order. The first caption
    // is empty because its line is made up of the fields and labels beside the box.
    const char* optText[] = {"",
                             "jede",
                             "Basistipp geteilt durch ",
                             "ungerade TR-Nr.",
                             "gerade TR-Nr.",
                             "ungerade Reihen-ID",
                             "gerade Reihen-ID",
                             "Primzahl-Reihen-ID",
                             "Fibonacci-Reihen-ID",
                             "für die nachfolgenden Einstellungen soll als Basis die jeweilige Blockgröße statt der "
                             "Basistippgröße gelten"};
    for (int i = 0; i < 10; ++i) {
        auto* c = new QCheckBox(optText[i], sevFrame2);
        c->setObjectName(QString("chkEinstellung(%1)").arg(i));
        // The clicked signal comes from the user's click and not from setChecked, so optionClick
        // and untickOptions can clear boxes without starting this handler again.
        connect(c, &QCheckBox::clicked, this, [this, i] { optionClick(i); });
        chkEinstellung.push_back(c);
    }
    chkEinstellung[9]->setStyleSheet("QCheckBox { font-size: 8pt; }");
    // Fields 0 to 2 belong to the block line (rows to take, block size, start position), 3 and 4
    // to the line "jede ... te Tippreihe", 5 and 6 to the divided base list. splitTipListRun,
    // AutomaticRun and List1_Click address them by these indexes.
    const char* initial[] = {"1.000", "10.000", "1", "1", "1", "10.000", "1"};
    for (int i = 0; i < 7; ++i) {
        QLineEdit* t = feld(sevFrame2, QString("Text1(%1)").arg(i), initial[i]);
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(ToPixels(1000));
        // The text is put into its display form when the field is left or Enter is pressed. Doing
        // so on each keystroke would move the cursor while the user types. setText from the
        // program does not trigger it.
        connect(t, &QLineEdit::editingFinished, this,
                [t] { t->setText(q(tx::FeldText(s(t->text()), gTausenderTrenner))); });
        Text1.push_back(t);
    }
    auto* blockLabel = new QLabel("Blockgröße", sevFrame2);
    og->addWidget(blockLabel, 0, 3);
    og->addWidget(chkEinstellung[0], 1, 0);
    og->addWidget(Text1[0], 1, 1);
    og->addWidget(new QLabel("aus je", sevFrame2), 1, 2);
    og->addWidget(Text1[1], 1, 3);
    og->addWidget(new QLabel("ab", sevFrame2), 1, 4);
    og->addWidget(Text1[2], 1, 5);
    og->addWidget(chkEinstellung[1], 2, 0);
    og->addWidget(Text1[3], 2, 1);
    og->addWidget(new QLabel(".te Tippreihe ab Tipp", sevFrame2), 2, 2, 1, 2);
    og->addWidget(Text1[4], 2, 5);
    og->addWidget(chkEinstellung[2], 3, 0, 1, 2);
    og->addWidget(Text1[5], 3, 3);
    og->addWidget(new QLabel("ab", sevFrame2), 3, 4);
    og->addWidget(Text1[6], 3, 5);
    og->addWidget(chkEinstellung[3], 4, 0, 1, 3);
    og->addWidget(chkEinstellung[4], 4, 3, 1, 3);
    og->addWidget(chkEinstellung[9], 5, 0, 1, 6);
    og->addWidget(chkEinstellung[5], 6, 0, 1, 3);
    og->addWidget(chkEinstellung[6], 6, 3, 1, 3);
    og->addWidget(chkEinstellung[7], 7, 0, 1, 3);
    og->addWidget(chkEinstellung[8], 7, 3, 1, 3);
}

// Random rows, the cascade and the chosen-number split.
void Tippextraktor::createSplitFrames()
{
    // --- random rows
    sevFrame3 = rahmen(this, "sevFrame3", "aus Basistipp per Zufall entnehmen", true);
    auto* zl = new QHBoxLayout(sevFrame3);
    txtTippanzahl = feld(sevFrame3, "txtTippanzahl", "14", 7);
    zl->addWidget(new QLabel(" Anzahl gewünschter Tippreihen", sevFrame3));
    zl->addWidget(txtTippanzahl);
    // A child of the window and not of sevFrame3, so it stays usable while that frame is disabled
    // by another choice.
    chkAutomation = new QCheckBox("Automatik", this);
    chkAutomation->setObjectName("chkAutomation");
    // The toggled signal also fires when the program changes the tick, so a setting restored in
    // Form_Load gets its bold type as well.
    connect(chkAutomation, &QCheckBox::toggled, this, [this](bool on) {
        QFont f = chkAutomation->font();
        f.setBold(on);
        chkAutomation->setFont(f);
    });

    // --- cascade and chosen-number splits
    sevFrame1 = rahmen(this, "sevFrame1", "Mehrdimensionaler Split", true);
    auto* kl = new QGridLayout(sevFrame1);
    sevText1.push_back(feld(sevFrame1, "sevText1(0)", "2", 6));
    // One character is enough for the number of levels, but it still lets 7, 8 and 9 through;
    // cascadeFieldChanged brings those down to 6.
    sevText1.push_back(feld(sevFrame1, "sevText1(1)", "2", 1));
    kl->addWidget(new QLabel(" Schrittweite", sevFrame1), 0, 0);
    kl->addWidget(sevText1[0], 0, 1);
    kl->addWidget(new QLabel(" Dimensionen", sevFrame1), 1, 0);
    kl->addWidget(sevText1[1], 1, 1);
    Label4 = new QLabel(sevFrame1);
    Label4->setObjectName("Label4");
    kl->addWidget(Label4, 2, 0, 1, 2);
    frameWZSplit = rahmen(this, "frameWZSplit", "Wahlzahlen gleichverteilt splitten", true);
    auto* wl = new QHBoxLayout(frameWZSplit);
    txtAnzahlTipplisten = feld(frameWZSplit, "txtAnzahlTipplisten", "", 6);
    wl->addWidget(new QLabel(" Anzahl gewünschter Tipplisten", frameWZSplit));
    wl->addWidget(txtAnzahlTipplisten);
}

// The calculator of input values; gives its button.
QPushButton* Tippextraktor::createProposer()
{
    sevFrame4 = rahmen(this, "sevFrame4", "Eingabewerte-Rechner", false);
    sevFrame4->setFixedWidth(ToPixels(2600));
    auto* vl = new QVBoxLayout(sevFrame4);
    txtWunschAnzahl = feld(sevFrame4, "txtWunschAnzahl", "0", 7);
    vl->addWidget(new QLabel(" Tippreihen", sevFrame4));
    vl->addWidget(txtWunschAnzahl);
    // This button sits inside the calculator frame but is handled like the others: createButtons
    // puts it into cmdButton, and its click goes through ButtonClick.
    auto* b5 = new QPushButton("&Werte berechnen", sevFrame4);
    b5->setObjectName(ui::ElementName("cmdButton", ui::col(TippextraktorButton::WerteBerechnen)));
    b5->setAutoDefault(false);
    vl->addWidget(b5);
    Label5 = new QLabel("Anzahl der Split-Tipplisten", sevFrame4);
    Label5->setObjectName("Label5");
    Label5->setWordWrap(true);
    vl->addWidget(Label5);
    List1 = new QListWidget(sevFrame4);
    List1->setObjectName("List1");
    QFont courier("Courier New");
    List1->setFont(courier);
    vl->addWidget(List1, 1);
    // Two signals lead to the same handler. currentRowChanged covers moving by keyboard, and
    // itemClicked covers a click on the row that is already current, which changes no row and
    // would otherwise do nothing. A click on another row runs the handler twice with the same
    // result.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { List1_Click(row); });
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { List1_Click(List1->row(it)); });
    return b5;
}

// The buttons (children of the window itself, so a busy run keeps its stop button), the bar and the status.
void Tippextraktor::createButtons(QPushButton* werteBerechnen)
{
    // The captions must stand in the order of TippextraktorButton, since the loop index becomes
    // the button's place in cmdButton. The assertion below checks their number but not their
    // order.
    const char* captions[] = {"Schli&eßen", "Ab&brechen", "&Speichern", "Spli&tten", "&Öffnen"};
    static_assert(std::size(captions) == static_cast<size_t>(TippextraktorButton::WerteBerechnen));
    cmdButton.assign(static_cast<size_t>(TippextraktorButton::Count), nullptr);
    for (int i = 0; i < ui::col(TippextraktorButton::WerteBerechnen); ++i) {
        auto* b = new QPushButton(captions[i], this);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        b->setAutoDefault(false);
        cmdButton[static_cast<size_t>(i)] = b;
    }
    ui::at(cmdButton, TippextraktorButton::WerteBerechnen) = werteBerechnen;
    // The loop runs to Count, so the calculator's button, made elsewhere, is connected here too.
    // It must therefore be in cmdButton before this point, or connect would get a null pointer.
    for (int i = 0; i < ui::col(TippextraktorButton::Count); ++i)
        connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    for (auto i : {TippextraktorButton::Speichern, TippextraktorButton::Splitten})
        ui::at(cmdButton, i)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, TippextraktorButton::Abbrechen));
    sevProgressBar1 = new ui::ProgressBar(this);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setValue(0);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panel 1 takes the number of tips before the split, panel 2 the number after it, and panel 4
    // the messages. The code addresses them by these numbers, so a new panel must not be put in
    // between.
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(100);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1000);
}

// The lists on the left, the settings on the right, the buttons below.
void Tippextraktor::layOut()
{
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(sevFrame2);
    rechts->addWidget(sevFrame3);
    rechts->addWidget(chkAutomation);
    rechts->addWidget(sevFrame1);
    rechts->addWidget(frameWZSplit);
    rechts->addStretch(1);
    auto* oben = new QHBoxLayout;
    oben->addWidget(Grid1, 1);
    oben->addWidget(Grid2, 1);
    oben->addWidget(Grid3);
    oben->addWidget(sevFrame4);
    oben->addLayout(rechts);
    auto* unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(sevProgressBar1);
    for (auto k : {TippextraktorButton::Oeffnen, TippextraktorButton::Splitten, TippextraktorButton::Speichern,
                   TippextraktorButton::Abbrechen, TippextraktorButton::Schliessen})
        unten->addWidget(ui::at(cmdButton, k));
    auto* haupt = new QVBoxLayout(this);
    haupt->setContentsMargins(4, 4, 4, 0);
    haupt->addLayout(oben, 1);
    haupt->addLayout(unten);
    haupt->addWidget(StatusBar1);
}

// The frames' clicks and the fields' keys and changes.
void Tippextraktor::connectFields()
{
    for (ui::Frame* f : {sevFrame1, sevFrame2, sevFrame3, frameWZSplit})
        connect(f, &ui::Frame::Click, this, [this, f] { frameClick(f); });
    for (QLineEdit* t : Text1)
        t->installEventFilter(this);
    for (QLineEdit* t : sevText1) {
        t->installEventFilter(this);
        // typed, pasted by mouse or set: the summary follows the value; an
        // emptied field waits for the next digit and is mended when left
        connect(t, &QLineEdit::textChanged, this, [this, t] { cascadeFieldChanged(t, false); });
        connect(t, &QLineEdit::editingFinished, this, [this, t] { cascadeFieldChanged(t, true); });
    }
    for (QLineEdit* t : {txtTippanzahl, txtAnzahlTipplisten, txtWunschAnzahl})
        t->installEventFilter(this);
    // Two zero entries stand for "no split yet". rowData looks at marks only when the vector is
    // longer than that.
    mAuswahl.assign(2, 0);
}

Tippextraktor::~Tippextraktor() = default;

// Returning true swallows the key before the field sees it. The filter works on keys alone; text
// that arrives by mouse paste or from the stored settings passes it by, so the values are checked
// again when they are read.
bool Tippextraktor::eventFilter(QObject* watched, QEvent* event)
{
    // digits, backspace and Enter only
    auto* t = qobject_cast<QLineEdit*>(watched);
    if (t && ui::DropFilteredKey(t, event, 0, 9, 8))
        return true;
    return ui::Form::eventFilter(watched, event);
}

// The cascade fields: a step of at least 1, one to six levels. Only a field
// the user can reach counts: the settings restored at opening show nothing.
// A value below 1 (an emptied field) becomes 1 when the field is left, not
// while it is typed into, so a field can be cleared and retyped.
void Tippextraktor::cascadeFieldChanged(QLineEdit* field, bool verlassen)
{
    if (cascadeFieldBusy_ || !field->isEnabled())
        return;
    // the corrections below change the fields again
    const QScopedValueRollback busy(cascadeFieldBusy_, true);
    const int64_t v = tx::FeldWert(s(field->text()), "");
    if (v < 1 && verlassen)
        field->setText("1");
    else if (field == sevText1[1] && v > 6)
        field->setText("6");
    UpdateCascadeInfo();
}

void Tippextraktor::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    setWindowTitle("TIPPEXTRAKTOR");
    const QString tip1 = "Anzahl der Tippreihen je Teilblock", tip0 = "Der Grundtipp wird in Blöcke dieser Größe unterteilt";
    const std::vector<std::pair<QWidget*, QString>> tips = {
        {Text1[1], tip0},
        {Text1[0], tip1},
        {Text1[2], "Startposition im Teilblock"},
        {Text1[3], ""},
        {Text1[4], "Tippnummer der ersten zu übertragenden Tippreihe"},
        {Text1[5], "gewünschter Teiler"},
        {Text1[6], "Tippnummer ab welcher die Teilung erfolgen soll"},
        {sevFrame1,
         "Ist diese Option gewählt, werden gleich mehrere Tipplisten extrahiert. Als Dateiname der neuen Tipplisten "
         "wird der Name des Basistipps gefolgt von der laufenden Dateinummer innerhalb der jeweiligen Splitebene "
         "vergeben.innerhalb der Split-Dimension automatisch vergeben."},
        {sevText1[1], "je Dimension erhöht sich die Anzahl gesplitteter Tipplisten um den Faktor Schrittweite"},
        {sevText1[0], "Schrittweite ist der Abstand der geforderten Tippreihen in der Basistippliste"},
        {chkAutomation, "ist diese Option gewählt, werden Split-Aktionen mehrfach ausgeführt."},
        {List1, "zur Übernahme der Werte eine Zeile anklicken."},
    };
    // -1 is the program's value for "on", as in Basic, so testing for non-zero would be a
    // different condition. The balloon tips hang on this setting; the plain ones below are set in
    // either case.
    if (gToolTipsAnzeigen == -1) {
        mToolTips = std::make_unique<ui::clsToolTipDeluxe>();
        mToolTips->Create(this, true, true);
        mToolTips->MaxWidth(600);
        mToolTips->VisibleTime(10000);
        mToolTips->DelayTime(1000);
        // Red is in the lowest byte here: 0xC0FFFF is red 255, green 255 and blue 192, the same
        // colour as kExtrHellgelb.
        mToolTips->ToolTipBackColor(0xC0FFFF);   // light yellow as the program stores colours
        mToolTips->ToolTipTextColor(0);
        for (const auto& [w, text] : tips)
            mToolTips->AddControl(w, text, false);
    }
    // the plain tooltips of the fields that carry one
    for (const auto& [w, text] : tips)
        if (qobject_cast<QLineEdit*>(w) && !text.isEmpty())
            w->setToolTip(text);
    txtTippanzahl->setToolTip("Anzahl der Tippreihen die per Zufall aus der Basis-Tippliste gewählt werden sollen.");

    // When the main window has given its child area, the window is placed there, with at least
    // 6000 in height and 8000 in width. Otherwise it takes a fixed size.
    if (gChildWidth > 0 && gChildHeight > 0)
        ui::PlaceInChildArea(this, gChildTop, gChildLeft, std::max(gChildHeight, 6000), std::max(gChildWidth, 8000));
    else
        resize(ToPixels(16000), ToPixels(8400));

    // The default tick is set before the restore, so that a stored value has the last word.
    sevFrame2->SetValue(1);
    modSaveRestore::RestoreControlValues(this, kSection, gControlsIni);
    // The stored ticks may name more than one frame, while the rest of the code expects one. The
    // chain settles it in a fixed rank: chosen numbers, cascade, random rows, then the rules. The
    // frames of lower rank are cleared, and frameClick then brings the enabled states into line
    // with the choice.
    if (frameWZSplit->Value() == 1) {
        sevFrame1->SetValue(0);
        sevFrame2->SetValue(0);
        sevFrame3->SetValue(0);
        frameClick(frameWZSplit);
    } else if (sevFrame1->Value() == 1) {
        sevFrame2->SetValue(0);
        sevFrame3->SetValue(0);
        frameClick(sevFrame1);
    } else if (sevFrame3->Value() == 1) {
        sevFrame2->SetValue(0);
        frameClick(sevFrame3);
    } else {
        frameClick(sevFrame2);
    }
    sevProgressBar1->setValue(0);

    // the main window let go of its list before this window showed
    if (const tiplist::Document& doc = tiplist::Document::Instance(); !doc.Path().empty())
        mOhneListe = std::make_unique<tiplist::TemporaryList>(std::string(), doc.Companion());
    mGespeichert = -1;
}

// Setting cancel keeps the window open. That is needed during a run, because the run works on this
// object and its files from further up the call stack, and closing would pull them away. Otherwise
// an unsaved split leads to a question whose default answer is No.
void Tippextraktor::Form_QueryUnload(bool& cancel)
{
    if (IsBusy() || splitting_ || automatik_) {
        cancel = true;
        return;
    }
    if (mGespeichert == 0) {
        const int antwort = ShowMsgBox("Die neu erzeugte Tippliste wurde noch nicht gespeichert." + kCrLf +
                                           "Möchten Sie den Tippextraktor wirklich beenden?",
                                       modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion + modSevMsgbox::vbDefaultButton2,
                                       "Tippextraktor beenden");
        if (antwort == modSevMsgbox::vbNo) {
            cancel = true;
            return;
        }
    }
    // Ends the temporary list that Form_Load set up when a tip list was open. If none was open the
    // pointer is null and the reset does nothing.
    mOhneListe.reset();
    Grid1->Clear();
    Grid2->Clear();
    Grid3->Clear();
    wahlzahlen_.clear();
    // Both files are closed before the work file is removed, since splitFile_ may have that very
    // file open. After a save the work file has already been renamed, and splitFile_ holds the
    // saved list instead.
    basisFile_.Close();
    splitFile_.Close();
    // an unsaved split under the hidden name is of no use to anyone
    MadeFiles::RemoveOwn(mArbeitsListe);
    modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
}

// ---- choosing the split -----------------------------------------------------

void Tippextraktor::setOptionsEnabled(bool on)
{
    for (QCheckBox* c : chkEinstellung)
        c->setEnabled(on);
    for (QLineEdit* t : Text1)
        t->setEnabled(on);
}

// setChecked sends no clicked signal, so optionClick does not run and the Splitten button is not
// updated here; frameClick does that once at its end.
void Tippextraktor::untickOptions()
{
    for (QCheckBox* c : chkEinstellung)
        c->setChecked(false);
}

// Called for a click on a frame's header and once from Form_Load. It reads the new state from the
// frame, blocks or frees the other three, clears rules that do not apply, and sets the Splitten
// button afresh.
void Tippextraktor::frameClick(ui::Frame* frame)
{
    const bool on = frame->Value() == 1;
    // ticking one frame excludes the others, unticking gives them back
    const auto andere = [&](std::initializer_list<ui::Frame*> frames) {
        for (ui::Frame* f : frames)
            f->setEnabled(!on);
    };
    if (frame == sevFrame2) {
        setOptionsEnabled(on);
        andere({sevFrame1, sevFrame3, frameWZSplit});
    } else if (frame == sevFrame3) {
        untickOptions();
        sevFrame1->SetValue(0);
        // The fields are switched off along with their frame. Unticking this frame does not switch
        // them on again; that happens in the sevFrame2 branch as soon as the rules are chosen.
        andere({sevFrame1, sevFrame2, frameWZSplit});
        if (on)
            setOptionsEnabled(false);
    } else if (frame == sevFrame1) {
        if (on)
            untickOptions();
        andere({sevFrame2, sevFrame3, frameWZSplit});
    } else if (frame == frameWZSplit) {
        if (on)
            untickOptions();
        andere({sevFrame1, sevFrame2, sevFrame3});
    }
    // This also empties panel 4 or writes a request to choose an option there, so a hint set
    // earlier would be lost.
    ui::at(cmdButton, TippextraktorButton::Splitten)->setEnabled(CheckSplitOption());
    // the hints come after the check, which empties the panel
    if (on && frame == sevFrame1 && tx::FeldWert(s(sevText1[0]->text()), "") > 0)
        UpdateCascadeInfo();
    else if (on && frame == frameWZSplit)
        StatusBar1->SetText(4, "Splitting unter Berücksichtigung der Wahlzahl-Häufigkeit ist angewählt.");
}

void Tippextraktor::optionClick(int index)
{
    // Odd and even exclude each other: 3 pairs with 4 for the tip number and 5 with 6 for the row
    // ID. -1 means no partner. Ticking 3 clears 4; unticking 3 leaves 4 as it is.
    static const int partner[10] = {-1, -1, -1, 4, 3, 6, 5, -1, -1, -1};
    if (chkEinstellung[static_cast<size_t>(index)]->isChecked() && partner[index] >= 0)
        chkEinstellung[static_cast<size_t>(partner[index])]->setChecked(false);
    ui::at(cmdButton, TippextraktorButton::Splitten)->setEnabled(CheckSplitOption());
}

// Says whether a split can start, and reports through panel 4 when a choice is lacking. Without an
// open base list the answer is false and the panel stays empty.
bool Tippextraktor::CheckSplitOption()
{
    StatusBar1->SetText(4, "");
    // Both conditions are needed: OpenBaseList closes the files before it asks for a path, so
    // after a cancelled dialog mBasisDatei can still name the former list while no file is open.
    if (!basisFile_.IsOpen() || mBasisDatei.empty())
        return false;
    // Rule 9 is left out of the loop below, because it merely changes the basis the other rules
    // count from and selects no rows by itself.
    bool ok = sevFrame1->Value() == 1 || sevFrame3->Value() == 1 || frameWZSplit->Value() == 1;
    if (sevFrame2->Value() == 1)
        for (int i = 0; i <= 8; ++i)
            ok = ok || chkEinstellung[static_cast<size_t>(i)]->isChecked();
    if (!ok)
        StatusBar1->SetText(4, "Wählen Sie eine Option zur Tippextraktion");
    return ok;
}

// ---- the list views ---------------------------------------------------------

void Tippextraktor::loadGrid(ui::Grid* grid, RecordFile<TippSatz>& file, const std::string& path, int panel,
                             const std::string& prefix)
{
    ui::WaitCursor sanduhr;
    grid->Clear();
    const std::string name = std::filesystem::path(path).filename().string();
    // The title is the file name up to its first dot, so "a.b.qxt" shows as "a". With no dot, find
    // gives npos and substr keeps the whole name.
    grid->SetTitle(q(name.substr(0, name.find('.'))));
    QFont f = grid->font();
    f.setPointSize(10);
    grid->setFont(f);
    grid->AddColumn("tippnr", "TippNr", 1200);
    grid->AddColumn("sep0", "", 90);
    for (int i = 1; i <= 5; ++i)
        grid->AddColumn(QString("z%1").arg(i), QString("z%1").arg(i), 420);
    grid->AddColumn("sep1", "", 90);
    grid->AddColumn("e1", "€1", 420);
    grid->AddColumn("e2", "€2", 420);
    file.Close();
    file.Open(path, true);
    const int64_t n = file.Count();
    // An empty list still gets one row, so that there is a cell to make current. Its read fails in
    // rowData and the cells stay as they are. The view starts at the last row.
    const int rows = static_cast<int>(std::max<int64_t>(n, 1));
    grid->SetRows(rows);
    grid->SetCurrentCell(rows, ui::col(TippextraktorListe::TippNr));
    grid->ScrollToRow(rows);
    grid->SetColumnCaption(ui::col(TippextraktorListe::TippNr), q(ModTools::FormatAnzahl(rows)));
    const std::string text = prefix + ModTools::FormatAnzahl(n) + " Tipps";
    StatusBar1->SetText(panel, q(text));
    // The panel grows with its text: 20 characters give a width of 20 * 100 + 100 = 2100.
    StatusBar1->SetWidth(panel, static_cast<int>(vb::CharCount(text)) * 100 + 100);
}

void Tippextraktor::LoadBaseGrid(const std::string& path)
{
    loadGrid(Grid1, basisFile_, path, 1, "vorher: ");
}

void Tippextraktor::LoadSplitGrid(const std::string& path)
{
    loadGrid(Grid2, splitFile_, path, 2, "nachher: ");
}

// Runs for each row the grid asks for, so it reads a single record and keeps nothing. Because the
// file may be closed while a split is written or a list is renamed, it has to cope with a request
// at such a moment.
void Tippextraktor::rowData(ui::Grid* grid, ui::GridRow& row)
{
    RecordFile<TippSatz>& file = grid == Grid1 ? basisFile_ : splitFile_;
    TippSatz t;
    // a row the file does not hold keeps its cells as they are
    if (!file.IsOpen() || !file.Read(row.row, t))
        return;
    const QColor face = palette().color(QPalette::Button);
    ui::GridCell& nr = row.Cell(ui::col(TippextraktorListe::TippNr));
    nr.text = q(ModTools::FormatAnzahl(row.row));
    if (grid == Grid1) {
        const int64_t r = row.row;
        // Marks are indexed by tip number, counted from 1. The size is checked first because
        // mAuswahl may still hold its two-entry resting state, or fewer entries than the grid has
        // rows.
        if (mAuswahl.size() > 2 && static_cast<size_t>(r) < mAuswahl.size() && mAuswahl[static_cast<size_t>(r)] == 1) {
            nr.back = kExtrRot;
            nr.fore = Qt::white;
        } else if (const int64_t B = tx::FeldWert(s(Text1[1]->text()), gTausenderTrenner); B >= 1) {
            // (r + B - 1) / B is the block number, rounded up. With a block size of 10000, row
            // 10000 gives 19999 / 10000 = 1, odd and green, and row 10001 gives 20000 / 10000 = 2,
            // even and yellow. The test for B >= 1 above keeps out a division by zero.
            nr.back = ((r + B - 1) / B) % 2 == 0 ? kExtrHellgelb : kExtrHellgruen;
        }
    }
    row.Cell(ui::col(TippextraktorListe::Trenner0)).back = face;
    for (int i = 0; i < 5; ++i) {
        row.Cell(ui::col(TippextraktorListe::Z1) + i).text = q(Zwei(t.Zahlen[i]));
        row.Cell(ui::col(TippextraktorListe::Z1) + i).back = kExtrHellrot;
    }
    row.Cell(ui::col(TippextraktorListe::Trenner1)).back = face;
    for (int i = 0; i < 2; ++i) {
        row.Cell(ui::col(TippextraktorListe::E1) + i).text = q(Zwei(t.Eurozahlen[i]));
        row.Cell(ui::col(TippextraktorListe::E1) + i).back = kExtrHellgelb;
    }
}

// ---- opening a base list ----------------------------------------------------

void Tippextraktor::OpenBaseList(const std::string& pathIn)
{
    std::string path = pathIn;
    Grid1->ClearRows();
    Grid2->ClearRows();
    mAuswahl.assign(2, 0);
    basisFile_.Close();
    splitFile_.Close();
    Label4->clear();
    for (auto i : {TippextraktorButton::Abbrechen, TippextraktorButton::Speichern, TippextraktorButton::Splitten})
        ui::at(cmdButton, i)->setEnabled(false);

    if (path.empty()) {
        platform::modal::FileRequest req;
        req.kind = platform::modal::FileKind::Open;
        req.initial = gTipplistenOrdner;
        req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
        req.title = "Tippliste öffnen";
        path = platform::modal::ChooseFile(req).value_or(std::string());
    }
    // The length is tested first because size() - 4 is unsigned and would wrap for a shorter path,
    // making substr throw. The comparison is case-sensitive, so ".QXT" is refused.
    if (!path.empty() && (path.size() < 4 || path.substr(path.size() - 4) != ".qxt")) {
        ShowMsgBox("Es können nur Dateien mit der Endung '.qxt' geöffnet werden.", modSevMsgbox::vbCritical,
                   "Falsches Dateiformat");
        return;
    }
    if (path.empty())
        return;
    if (modDateiOperationen::GetFileLength(path) <= 23) {
        ShowMsgBox("Die gewählte Datei ist leer oder defekt," + kCrLf + "Bitte wählen Sie eine andere Datei",
                   modSevMsgbox::vbInformation, "Dateifehler");
        return;
    }
    const std::filesystem::path p(path);
    mBasisDatei = path;
    mBasisIni = modDateiOperationen::TipplisteIniPath(path);
    mBasisName = p.filename().string();
    // The closing slash belongs to the value: SaveSplitList compares paths with it as a prefix and
    // cuts off exactly its length to get the bare name.
    mBasisOrdner = p.parent_path().string() + "/";
    // the split waits under the program's hidden name in the base list's
    // folder: no list of the user's (an "Unbenannt.qxt" too) is ever taken
    MadeFiles::RemoveOwn(mArbeitsListe);
    mArbeitsListe = WorkLists::Name(mBasisOrdner, "Split");
    mSplitDatei = mArbeitsListe;
    StatusBar1->SetText(4, q("Datei: \"" + mBasisDatei + "\" geladen"));
    setWindowTitle("TIPPEXTRAKTOR");

    std::string kopierFehler;
    const bool kopiert = platform::CopyFileAtomic(mBasisDatei, mSplitDatei, &kopierFehler);
    WorkLists::Note(mSplitDatei);
    if (!kopiert) {
        MadeFiles::RemoveOwn(mSplitDatei);
        // An empty mBasisDatei marks that there is no base list, which CheckSplitOption tests
        // before it allows a split.
        mBasisDatei.clear();
        StatusBar1->SetText(4, "");
        ShowMsgBox("Der Basistipp konnte nicht in die Arbeitsdatei kopiert werden:" + kCrLf + mSplitDatei + kCrLf +
                       kopierFehler,
                   modSevMsgbox::vbCritical, "Dateifehler");
        return;
    }
    LoadBaseGrid(mBasisDatei);
    LoadSplitGrid(mSplitDatei);
    // The two loads say nothing about failure, so both files are asked here. One unreadable list
    // makes both useless for a split, so everything is closed again and the first failing file
    // gives the reason.
    if (!basisFile_.IsOpen() || !splitFile_.IsOpen()) {
        const std::string why = basisFile_.IsOpen() ? splitFile_.Error() : basisFile_.Error();
        basisFile_.Close();
        splitFile_.Close();
        Grid1->ClearRows();
        Grid2->ClearRows();
        mBasisDatei.clear();
        ShowMsgBox("Die Tippliste konnte nicht geöffnet werden:" + kCrLf + why, modSevMsgbox::vbCritical,
                   "Dateifehler");
        return;
    }
    CountNumberFrequencies(mBasisDatei);
    ui::at(cmdButton, TippextraktorButton::Splitten)->setEnabled(CheckSplitOption());
    mGespeichert = -1;
}

// ---- splitting --------------------------------------------------------------

void Tippextraktor::resetProgress(int64_t n)
{
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(n, 1)));
    sevProgressBar1->setValue(1);
}

void Tippextraktor::refuseInput(const std::string& reason)
{
    ShowMsgBox(reason + kCrLf + kCrLf + "Die Split-Anforderung wird abgebrochen.", modSevMsgbox::vbCritical,
               "Eingabefehler");
}

// The common way back after a stop, refused input or a write error. It drops the target file and
// the marks and gives the buttons back; the repaint of Grid1 takes away red rows that no longer
// stand for a split.
void Tippextraktor::splitStopped()
{
    // nothing half-made stays behind as an unsaved split list
    splitFile_.Close();
    // The work file goes through MadeFiles, which keeps account of the program's own files; a
    // target named by AutomaticRun is a plain list and is removed directly.
    if (mSplitDatei == mArbeitsListe)
        MadeFiles::RemoveOwn(mSplitDatei);
    else
        removeQuietly(mSplitDatei);
    Grid2->ClearRows();
    mAuswahl.assign(2, 0);
    Grid1->Refresh();
    mGespeichert = -1;
    for (auto i : {TippextraktorButton::Splitten, TippextraktorButton::Oeffnen, TippextraktorButton::Schliessen})
        ui::at(cmdButton, i)->setEnabled(true);
    ui::at(cmdButton, TippextraktorButton::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, TippextraktorButton::Speichern)->setEnabled(false);
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(4, "Splitting angehalten!");
}

// Runs one split from start to finish. An empty target means the hidden work file, for a split the
// user saves later; AutomaticRun passes a final name. Returns false when the run was stopped or
// failed, after the window has been brought back to rest.
bool Tippextraktor::SplitTipList(const std::string& target)
{
    if (splitting_ || !basisFile_.IsOpen())
        return false;
    splitting_ = true;
    // The run puts its error text here instead of showing it, so the box appears after the run has
    // ended and splitStopped has cleaned up. A stop by the user leaves it empty, and no box is
    // shown.
    std::string box;
    bool ok = false;
    {
        // The run scope ends with this block, before the buttons are set below, so that the states
        // set there are the final ones.
        ui::RunScope run(this, ui::at(cmdButton, TippextraktorButton::Abbrechen));
        ok = splitTipListRun(target, run, box);
    }
    splitting_ = false;
    if (!ok) {
        splitStopped();
        if (!box.empty())
            ShowMsgBox(box, modSevMsgbox::vbCritical, "Splitting angehalten");
        return false;
    }
    LoadSplitGrid(mSplitDatei);
    // Repaints the base list so that the rows just taken turn red from the new marks.
    Grid1->Refresh();
    for (auto i : {TippextraktorButton::Splitten, TippextraktorButton::Speichern, TippextraktorButton::Oeffnen,
                   TippextraktorButton::Schliessen})
        ui::at(cmdButton, i)->setEnabled(true);
    ui::at(cmdButton, TippextraktorButton::Abbrechen)->setEnabled(false);
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(4, "Splitting beendet.");
    return true;
}

// Two passes over the base list: the first fills mAuswahl, the second copies the marked rows to
// mSplitDatei. After that the user may have the remaining rows written to a list of their own.
// False means that nothing of the split is to be kept.
bool Tippextraktor::splitTipListRun(const std::string& target, ui::RunScope& run, std::string& box)
{
    StatusBar1->SetText(4, "Splitting läuft...");
    // a saved list keeps its name: a split of its own goes to the work file
    if (target.empty() && mArbeitsListe.empty())
        mArbeitsListe = WorkLists::Name(mBasisOrdner, "Split");
    // After a save mSplitDatei names the user's saved list. Setting it anew here keeps the next
    // split from writing over that list.
    mSplitDatei = target.empty() ? mArbeitsListe : target;
    // 0 means a split not yet saved, which makes Form_QueryUnload ask before closing. Saving,
    // stopping or opening another base list sets it to -1.
    mGespeichert = 0;
    splitFile_.Close();
    // the extractor writes new lists only: a work file that is the open list stays untouched
    if (tx::BeruehrtOffeneListe(mSplitDatei, tiplist::Document::Instance())) {
        box = "Die Arbeitsdatei" + kCrLf + mSplitDatei + kCrLf +
              "ist die geöffnete Tippliste und wird nicht überschrieben. Schließen Sie sie im Hauptfenster "
              "oder öffnen Sie einen Basistipp in einem anderen Ordner.";
        return false;
    }
    if (mSplitDatei == mArbeitsListe)
        MadeFiles::RemoveOwn(mSplitDatei);
    else
        removeQuietly(mSplitDatei);
    const int64_t N = basisFile_.Count();

    tx::Hooks hooks;
    hooks.reset = [this](int64_t n) { resetProgress(n); };
    // The extractor goes on while this gives true. The yield lets the window handle events, and
    // without it a click on Abbrechen would not be noticed. The lambda holds a reference to run,
    // so the hooks must not outlive this call.
    hooks.step = [this, &run](int64_t r) {
        sevProgressBar1->setValue(static_cast<int>(r));
        return !run.YieldStopped();
    };
    hooks.status = [this](const std::string& t) {
        StatusBar1->SetText(4, q(t));
        DoEvents();
    };
    tx::Ende ende;
    if (sevFrame3->Value() == 1) {
        const double W = vb::Val(s(txtTippanzahl->text()));
        // An empty text means the number is accepted. The check gets the value as a double, before
        // CLng narrows it, so a fraction or an excessive number is still visible to it.
        if (const std::string why = tx::PruefeZufall(W, N); !why.empty()) {
            refuseInput(why);
            return false;
        }
        ende = tx::MarkiereZufall(N, vb::CLng(W), mAuswahl, [] { return vb::Rnd(); }, hooks);
    } else {
        tx::Optionen o;
        for (size_t i = 0; i < 10; ++i)
            o.an[i] = chkEinstellung[i]->isChecked();
        const auto wert = [this](int i) { return tx::FeldWert(s(Text1[static_cast<size_t>(i)]->text()), gTausenderTrenner); };
        // With the initial texts and a dot as thousands separator this gives 1000, 10000 and 1.
        // The separator has to be passed along because the fields show grouped numbers, unlike the
        // cascade fields, which are read with an empty one.
        o.block = {wert(0), wert(1), wert(2)};
        o.k = wert(3);
        o.f = wert(4);
        o.d = wert(5);
        o.g = wert(6);
        if (const std::string why = tx::PruefeOptionen(o); !why.empty()) {
            refuseInput(why);
            return false;
        }
        ende = tx::MarkiereOptionen(mBasisDatei, N, o, mAuswahl, hooks);
    }
    if (ende != tx::Ende::Fertig)
        return false;

    StatusBar1->SetText(4, "übertrage betroffene Tippreihen");
    tx::Hooks copyHooks;
    copyHooks.reset = hooks.reset;
    // the copy answers a stop as the marking does
    copyHooks.step = hooks.step;
    std::string why;
    tx::Fehlerstelle stelle;
    // The 1 is the mark to copy, the same value rowData paints red. A negative result stands for a
    // stop as well as for an error, so run.Stopped() decides below whether there is anything to
    // report.
    const int64_t kopiert = tx::KopiereMarkierte(mBasisDatei, mSplitDatei, mAuswahl, 1, copyHooks, &why, &stelle);
    if (kopiert >= 0 && mSplitDatei == mArbeitsListe)
        WorkLists::Note(mSplitDatei);
    if (kopiert < 0) {
        if (!run.Stopped())
            box = "Die Split-Tippliste konnte nicht geschrieben werden:" + kCrLf +
                  FileErrorBox::Describe(stelle.datei, stelle.err, why);
        return false;
    }
    // The question comes with each completed split, and thus once per pass of an automatic run
    // too.
    const int antwort = ShowMsgBox("Sollen die restlichen Tippreihen in einer neuen Basisdatei gespeichert werden?",
                                   modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion, "Speicherabfrage");
    if (antwort == modSevMsgbox::vbYes) {
        // The callback says which names are taken: those where something lies, those that differ
        // from an existing name merely in case, and those that touch the open tip list.
        const auto rest = modGleichverteilung::RestListName(mBasisDatei, [](const std::string& p) {
            return exists(p) || platform::ResolveCase(p) != p || tx::BeruehrtOffeneListe(p, tiplist::Document::Instance());
        });
        // A base name that is too short or has no free number merely skips the remaining rows, and
        // the split still counts as done. A failed or stopped write of them returns false, and
        // splitStopped then discards the split as well.
        if (rest.status == modGleichverteilung::RestName::ZuKurz) {
            ShowMsgBox("Der Name des Basistipps muß aus mindestens 3 Zeichen bestehen!", modSevMsgbox::vbCritical,
                       "Basisname zu kurz.");
        } else if (rest.status == modGleichverteilung::RestName::KeinFreierName) {
            ShowMsgBox("Für die restlichen Tippreihen ist kein freier Name mit den Endungen -01 bis -99 vorhanden.",
                       modSevMsgbox::vbCritical, "Restliste nicht erstellt");
        } else if (tx::SchreibeRest(mBasisDatei, rest.path, mAuswahl, copyHooks, &why, &stelle) < 0) {
            if (!run.Stopped())
                box = "Die restlichen Tippreihen konnten nicht gespeichert werden:" + kCrLf +
                      FileErrorBox::Describe(stelle.datei, stelle.err, why);
            return false;
        } else {
            ShowMsgBox("Die restlichen Tippreihen wurden in folgende Datei gespeichert:" + kCrLf + kCrLf + rest.path +
                           kCrLf + kCrLf + "Bitte speichern Sie die gesplittete Tippliste.",
                       modSevMsgbox::vbInformation, "Miteilung zum Split");
        }
    }
    return true;
}

// ---- saving -----------------------------------------------------------------

void Tippextraktor::saveFailed(const tx::Fehlerstelle& stelle, const std::string& why)
{
    ui::at(cmdButton, TippextraktorButton::Schliessen)->setEnabled(true);
    ui::at(cmdButton, TippextraktorButton::Splitten)->setEnabled(true);
    ui::at(cmdButton, TippextraktorButton::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, TippextraktorButton::Speichern)->setEnabled(false);
    ShowMsgBox("Die Datei konnte nicht gespeichert werden!" + kCrLf +
                   FileErrorBox::Describe(stelle.datei, stelle.err, why),
               modSevMsgbox::vbCritical, "Sicherungsfehler");
}

// With a target the file already carries its final name from SplitTipList, so just the ini, the
// list entry and the title are left to do. With an empty target the user is asked for a name and
// the work file is renamed to it. False means not saved, including a cancelled input.
bool Tippextraktor::SaveSplitList(const std::string& target)
{
    std::string name;
    if (!target.empty()) {
        splitFile_.Close();
        mSplitDatei = target;
        // rfind with position 0 tests for a prefix: with the folder "/x/", the target "/x/a.qxt"
        // gives "a.qxt". A target in another folder keeps its full path as the name.
        name = target.rfind(mBasisOrdner, 0) == 0 ? target.substr(mBasisOrdner.size()) : target;
    } else {
        // Repeats until a usable name is found or the user cancels. An empty name asks again, and
        // so does declining the copy when the name is taken; accepting it moves on to a free name,
        // so an existing list is not replaced.
        for (;;) {
            const std::string vorschlag = mBasisName.substr(0, mBasisName.find('.'));
            const auto answer = platform::modal::InputBox(
                "Wie soll der neue Tipp heißen?" + kCrLf + "Die Dateierweiterung \".qxt\" wird automatisch vergeben",
                "Neue Tippdatei benennen", vorschlag);
            if (!answer)
                return false;   // cancelled: the list stays unsaved
            name = tx::SplitListName(*answer);
            if (name.empty())
                continue;
            // a name that differs only in case is that list
            std::string ziel = SaveOnName::Named(mBasisOrdner, name, SaveOnName::kListe);
            // a name whose companion is there, or is the open list's, counts as taken
            if (SaveOnName::Decide(ziel, SaveOnName::kListe).Replaces()
                || tx::BeruehrtOffeneListe(ziel, tiplist::Document::Instance())) {
                const int antwort = ShowMsgBox("Es existiert bereits eine Tippdatei mit diesem Namen," + kCrLf +
                                                   "Möchten Sie eine Kopie dieser Datei erstellen?",
                                               modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion, "Datei bereits vorhanden");
                if (antwort != modSevMsgbox::vbYes)
                    continue;
                ziel = tx::FreierName(ziel, 0, tiplist::Document::Instance());
            }
            // Closed so that the file is not renamed while the grid has it open; it is opened
            // again under the new name near the end.
            splitFile_.Close();
            std::string why;
            int err = 0;
            if (!tx::Umbenennen(mSplitDatei, ziel, &why, &err)) {
                saveFailed({ziel, err}, why);
                return false;
            }
            mSplitDatei = ziel;
            // Relies on ziel beginning with mBasisOrdner, since exactly that many characters are
            // cut off.
            name = ziel.substr(mBasisOrdner.size());
            break;
        }
    }
    mSplitIni = modDateiOperationen::TipplisteIniPath(mSplitDatei);
    std::string why;
    int err = 0;
    if (!modDateiOperationen::WriteTipplisteIni(mSplitIni, "Split-Tip", "", &why, &err)) {
        saveFailed({mSplitIni, err}, why);
        return false;
    }
    // Signals are held back so that a change of the current row while the entry is added cannot
    // start List1_Click.
    List1->blockSignals(true);
    List1->addItem(q(tx::ListEntry(name, AktuelleZahlenwahl().AnzGesamt())));
    List1->blockSignals(false);
    mGespeichert = -1;
    StatusBar1->SetText(4, "Datei erfolgreich gespeichert");
    std::string titel = name;
    // The search begins at the front again after each removal, because closing the gap can form a
    // new match: "a.q.qxtxt" becomes "a.qxt" and then "a".
    for (size_t p = titel.find(".qxt"); p != std::string::npos; p = titel.find(".qxt"))
        titel.erase(p, 4);
    Grid2->SetTitle(q(titel));
    // the view goes on showing the list under its new name
    splitFile_.Open(mSplitDatei, true);
    ui::at(cmdButton, TippextraktorButton::Speichern)->setEnabled(false);
    ui::at(cmdButton, TippextraktorButton::Schliessen)->setEnabled(true);
    return true;
}

// ---- automatic run ----------------------------------------------------------

void Tippextraktor::AutomaticRun()
{
    if (automatik_ || splitting_)
        return;
    const int64_t C = tx::FeldWert(s(Text1[0]->text()), gTausenderTrenner);
    const int64_t B = tx::FeldWert(s(Text1[1]->text()), gTausenderTrenner);
    // C or B below 1 would never reach the end of the block
    if (C < 1 || B < 1) {
        refuseInput(tx::kWerteUnter1);
        return;
    }
    // SplitTipList clears splitting_ and enables the buttons after each pass. This flag spans the
    // whole series, so ButtonClick and Form_QueryUnload still refuse in the gaps between passes.
    automatik_ = true;
    int erzeugt = 0;
    std::string path = mBasisDatei;
    List1->clear();
    for (int64_t start : tx::AutoStarts(C, B)) {
        // Each search starts from the name found before, beginning with the base list, so the
        // names move on from pass to pass.
        path = tx::FreierName(path, 3, tiplist::Document::Instance());
        removeQuietly(path);
        DoEvents();
        // The start position travels through the field itself: splitTipListRun reads Text1(2)
        // again on each pass. It goes back to 1 after the series.
        Text1[2]->setText(QString::number(start));
        DoEvents();
        // a stopped pass ends the run; its empty list is not saved
        if (!SplitTipList(path))
            break;
        if (!SaveSplitList(path))
            break;
        ++erzeugt;
        DoEvents();
    }
    automatik_ = false;
    StatusBar1->SetText(4, q(std::to_string(erzeugt) + " Tipplisten erzeugt."));
    Text1[2]->setText("1");
}

// ---- the proposer -----------------------------------------------------------

void Tippextraktor::ProposeSplitSettings()
{
    if (!basisFile_.IsOpen() || Grid1->Rows() == 0) {
        ShowMsgBox("Öffnen Sie zunächst einen Basistipp!", modSevMsgbox::vbExclamation, "Basistippliste ist leer");
        return;
    }
    const auto v = tx::ProposeSplitSettings(basisFile_.Count(), s(txtWunschAnzahl->text()),
                                            modFunktionen::GetDezimalTrennzeichen());
    if (v.status == tx::Vorschlag::FalscheAnzahl) {
        ShowMsgBox(v.meldung, modSevMsgbox::vbExclamation, "Eingabefehler");
        return;
    }
    Label5->setText(q(v.label));
    // Clearing and filling can change the current row, and List1_Click would then take over a
    // proposal nobody has chosen.
    List1->blockSignals(true);
    List1->clear();
    for (const auto& z : v.zeilen)
        List1->addItem(q(z));
    List1->blockSignals(false);
    if (v.status == tx::Vorschlag::KeinPaar)
        ShowMsgBox("Es konnten keine geeigneten Einstellungen errechnet werden!", modSevMsgbox::vbExclamation,
                   "Startwerte zu niedrig!");
}

void Tippextraktor::List1_Click(int row)
{
    // Row -1 comes when the list loses its current row, for instance on clearing, and has no item.
    QListWidgetItem* it = row >= 0 ? List1->item(row) : nullptr;
    if (!it)
        return;
    // a saved list's entry is no proposal
    const auto p = tx::ProposalLine(s(it->text()));
    if (!p)
        return;
    Text1[0]->setText(q(p->first));
    Text1[1]->setText(q(p->second));
    Text1[2]->setText("1");
    // The block colours in rowData depend on the block size just set, so the base list is loaded
    // again to show the new division.
    if (!mBasisDatei.empty() && basisFile_.IsOpen())
        LoadBaseGrid(mBasisDatei);
}

// ---- buttons ----------------------------------------------------------------

void Tippextraktor::ButtonClick(int index)
{
    // while a split or an automatic run goes on only the stop button counts
    if ((automatik_ || splitting_) && index != ui::col(TippextraktorButton::Abbrechen))
        return;
    switch (static_cast<TippextraktorButton>(index)) {
    case TippextraktorButton::Schliessen:
        close();
        break;
    case TippextraktorButton::Abbrechen:
        break;  // the run scope takes the click
    case TippextraktorButton::Speichern:
        SaveSplitList("");
        break;
    case TippextraktorButton::Splitten:
        // The frames are asked in the same rank as in Form_Load. Random rows have no case of their
        // own here: splitTipListRun looks at sevFrame3 itself. The automatic run applies when
        // neither chosen numbers nor the cascade is ticked.
        if (frameWZSplit->Value() == 1)
            SplitByChosenNumbers(mBasisDatei);
        else if (sevFrame1->Value() == 1)
            CascadeSplit();
        else if (chkAutomation->isChecked())
            AutomaticRun();
        else
            SplitTipList("");
        break;
    case TippextraktorButton::Oeffnen:
        OpenBaseList("");
        break;
    case TippextraktorButton::WerteBerechnen:
        ProposeSplitSettings();
        break;
    default:
        break;
    }
}

// The window lives on the stack, so showModal must not return before it is closed. Its lists and
// marks end with it, and the settings last through the ini file.
void ShowTippextraktor()
{
    Tippextraktor f;
    ui::ToolHost::showModal(f);
}

} // namespace tools
