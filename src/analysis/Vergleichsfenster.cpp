/*
 * Builds and runs the shared part of windows that compare tip lists with draws: controls, period
 * fields, folder choice, sum protocol and the switch to pseudo draws. The free functions need no
 * window object and work on the controls or values passed in. The window's build methods come
 * first, then wireCommands, loadTips and loadValuesAndLists. A command goes through runCommand,
 * whose Lauf shows the stop button and opens the run scope; runProgress, runStopped and stopRun
 * look at that same run. Commands meet the rest of the window through cmdButton, whose slots may
 * be empty.
 */
#include "analysis/Vergleichsfenster.h"

#include "analysis/PseudoListe.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modPrintTextFile.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/FileAt.h"
#include "platform/Printer.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Elide.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/FitTexts.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>

#include <algorithm>
#include <filesystem>

namespace analysis::vergleichsfenster {

// Returns the grid and hands the box around it back through `frame`. Qt's parent chain owns both,
// so the caller deletes neither. The box starts hidden, to match an unticked chkPseudo;
// SetPseudoMode shows it.
ui::Grid* BuildPseudoFrame(QWidget* parent, QGroupBox*& frame)
{
    frame = new QGroupBox("Pseudoziehungen", parent);
    frame->setObjectName("framePseudo");
    frame->setGeometry(ui::TwipsRect(0, 0, 6615, 1515));
    frame->hide();
    auto* grid = new ui::Grid(frame);
    grid->setObjectName("Grid2");
    grid->setGeometry(ui::TwipsRect(60, 240, 3900, 1215));
    grid->SetMultiSelect(true);
    PseudoColumns(grid);
    return grid;
}

// Clears before adding, so a second call gives the same eight columns and not sixteen. Their
// widths add up to 900 + 7 * 360 = 3420 twips, which leaves 480 of the 3900 that BuildPseudoFrame
// gives the grid.
void PseudoColumns(ui::Grid* grid)
{
    grid->Clear();
    grid->AddColumn("sNr", "Nr", 900);
    for (int k = 1; k <= 5; ++k)
        grid->AddColumn(QString("z%1").arg(k), QString("z%1").arg(k), 360, ui::GridColumnType::Text, true, true);
    grid->AddColumn("e1", QString::fromUtf8("€1"), 360, ui::GridColumnType::Text, true, true);
    grid->AddColumn("e2", QString::fromUtf8("€2"), 360, ui::GridColumnType::Text, true, true);
}

// An empty result stands for a cancelled dialog and for a blank choice alike, so callers need one
// test. The dialog starts in the present tip folder, and the choice is not checked against it
// here.
QString BrowseTipFolder()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Folder;
    req.title = "wählen Sie den Tipplisten-Ordner";
    req.initial = gTipplistenOrdner;
    const auto chosen = platform::modal::ChooseFile(req);
    return chosen ? QString::fromStdString(std::string(vb::Trim(*chosen))) : QString();
}

QString ChooseFolderInTipFolder()
{
    const QString chosen = BrowseTipFolder();
    if (chosen.isEmpty())
        return {};
    namespace fs = std::filesystem;
    // Both paths go through the same resolution, because lexically_relative compares path parts as
    // text and does not look at the disk; two spellings of one folder would otherwise seem
    // unrelated.
    const fs::path root = platform::WhereItLeads(gTipplistenOrdner);
    const fs::path pick = platform::WhereItLeads(chosen.toStdString());
    const auto rel = pick.lexically_relative(root);
    // With the root /a/tips, a choice of /a/tips/x gives "x" and the root itself gives ".", and
    // both pass. /a/other gives "../other" and is refused by its first part, and paths with no
    // common root give an empty result. The whole part is compared, so a folder named "..x" is
    // still accepted. Without a tip folder there is nothing to lie in, and the choice is refused.
    if (gTipplistenOrdner.empty() || rel.empty() || *rel.begin() == "..") {
        modSevMsgbox::ShowMsgBox("Der Ordner " + chosen.toStdString() + " liegt nicht im Tipp-Ordner " +
                                     gTipplistenOrdner + ".\r\nBitte wählen Sie den Tipp-Ordner oder einen Ordner darin.",
                                 0x30, "Tipp-Ordner wechseln");
        return {};
    }
    return QString::fromStdString(pick.string());
}

// Copies the texts in the box's order, so an index into the result is also an index into the box.
// The copy does not follow later changes to the field.
std::vector<std::string> Entries(const QComboBox* field)
{
    std::vector<std::string> e;
    e.reserve(static_cast<size_t>(field->count()));
    for (int i = 0; i < field->count(); ++i)
        e.push_back(field->itemText(i).toStdString());
    return e;
}

// True means the text was a week code and the field was rewritten, even when the code names no
// draw and the user was told so. False leaves the field untouched. The caller takes true as the
// sign that the period may have changed.
bool CompletePeriod(QComboBox* field, const std::string& name)
{
    if (!ModTools::IsWeekCode(field->currentText().toStdString()))
        return false;
    // Kept before setEditText overwrites the field: NamesADraw and the message need the code as
    // typed, while the message's second argument is the text that replaced it.
    const std::string code = field->currentText().toStdString();
    const auto entries = Entries(field);
    field->setEditText(QString::fromStdString(ModTools::ComboFindDate(code, entries, name)));
    if (!ModTools::NamesADraw(code, entries))
        ModTools::TellNoDraw(code, field->currentText());
    return true;
}

// ---------------------------------------------------------------- sum protocol

std::string ProtokollWaehlen(const std::string& ordner, const std::string& filter)
{
    // Yes accepts the existing file for appending, No opens the file dialog again for another
    // name, and Cancel or a closed box gives an empty string. A name at which nothing lies is
    // returned without a question; the file is not created here.
    for (;;) {
        platform::modal::FileRequest req;
        req.kind = platform::modal::FileKind::Open;
        req.title = "Summen-Protokoll laden/erstellen";
        req.initial = ordner;
        req.filter = filter;
        req.anyName = true;
        const std::optional<std::string> pick = platform::modal::ChooseFile(req);
        if (!pick || vb::Trim(*pick).empty())
            return {};
        if (platform::WhatLiesAt(*pick).kind == platform::FileKind::Nothing)
            return *pick;
        const int a = modSevMsgbox::ShowMsgBox("Ein Protkoll mit diesem Namen existiert bereits.\r\n"
                                               "Möchten Sie weitere Summenzeilen zu diesem Protokoll hinzufügen?",
                                               modSevMsgbox::vbYesNoCancel + modSevMsgbox::vbQuestion,
                                               "Protokoll benennen");
        if (a == modSevMsgbox::vbYes)
            return *pick;
        if (a != modSevMsgbox::vbNo)
            return {};
    }
}

// Items count from 1 in the order buildCommands adds them, and the separator takes number 4, so
// deleting is 5. False means the item was not dealt with here, as for item 1 (open or activate),
// which is left to the caller. True also covers the cases where a message was all that happened.
bool ProtokollMenue(int item, const Protokoll& p)
{
    namespace mb = modSevMsgbox;
    const bool gewaehlt = !vb::Trim(*p.datei).empty();
    switch (item) {
    case 2:
        p.schliessen->setEnabled(true);
        p.schliessen->show();
        p.schliessen->raise();
        if (!gewaehlt) {
            mb::ShowMsgBox("Sie müssen die Protokollierung zuerst aktivieren!\r\n"
                           "Eine Protokoll-Anzeige ist derzeit nicht möglich.",
                           mb::vbExclamation, "Protokollierung inaktiv");
            return true;
        }
        p.anzeige->setPlainText(QString::fromStdString(modDateiOperationen::ReadTextFile(*p.datei, lesegrenzen::kAnzeigeText)));
        p.anzeige->show();
        p.anzeige->raise();
        // Raised once more after the display, which has just gone to the top and would cover the
        // button where the two overlap.
        p.schliessen->raise();
        return true;
    case 3:
        if (!gewaehlt) {
            mb::ShowMsgBox("Sie haben die Protokollierung noch nicht aktiviert,\r\n"
                           "ein Ausdruck ist deshalb nicht möglich!",
                           mb::vbExclamation, "Protokollierung inaktiv");
            return true;
        }
        // a PDF file the printer could not have was named in its own box
        if (modPrintTextFile::PrintTextFile(*p.datei, 6, 20) == modPrintTextFile::Ausdruck::Fehler &&
            !platform::printer::Told())
            mb::ShowMsgBox(modPrintTextFile::kDruckFehler, mb::vbCritical, modPrintTextFile::kDruckFehlerTitel);
        return true;
    case 5: {
        // Nothing to delete: the item then ends without a message. The flag and the status text
        // change further down, once the file has really gone, so a failed deletion leaves the
        // protocol in use.
        if (!*p.aktiv || platform::WhatLiesAt(*p.datei).kind == platform::FileKind::Nothing)
            return true;
        // into the trash, a read-only protocol too (its folder decides); one that stays keeps protocolling on
        if (const auto stayed = modDateiOperationen::TrashFiles({*p.datei}); !stayed.empty()) {
            FileErrorBox::ShowFiles("Protokoll löschen", "Die Protokolldatei konnte nicht gelöscht werden:", stayed);
            return true;
        }
        *p.aktiv = false;
        p.status->SetText(5, QString::fromStdString(p.deaktiviert));
        mb::ShowMsgBox("Die Protokolldatei wurde gelöscht.\r\nDie Protokollierung wurde deaktiviert.",
                       mb::vbInformation, "Protokoll löschen");
        return true;
    }
    default:
        return false;
    }
}

} // namespace analysis::vergleichsfenster

namespace analysis {

using Twips::ToPixels;
using ui::TwipsRect;

// Makes no controls. They come from the build methods, and their order matters: buildCommands
// makes picButton, which buildPseudoChoices uses as parent.
Vergleichsfenster::Vergleichsfenster(QWidget* parent, const Art& art) : ui::Form(parent), art_(art)
{
    setObjectName(art.name);
    setWindowTitle(art.title);
    // a run or build in progress stops first; the window closes after it
    SetStopThenClose(true);
    // In twips: at 15 to the pixel (96 dpi) this is about 533 by 400 pixels.
    setMinimumSize(ToPixels(8000), ToPixels(6000));
}

Vergleichsfenster::~Vergleichsfenster() = default;

// ---------------------------------------------------------------- building

void Vergleichsfenster::buildFileList()
{
    picAnzeige = new QWidget(this);
    picAnzeige->setObjectName("picAnzeige");
    roSplitterBar1 = new QSplitter(Qt::Horizontal, picAnzeige);
    roSplitterBar1->setObjectName("roSplitterBar1");
    // Together with the minimum widths below, this keeps either side from being dragged shut.
    roSplitterBar1->setChildrenCollapsible(false);
    File1 = new ui::FileList(roSplitterBar1);
    File1->setObjectName("File1");
    File1->SetPattern("*.qxt");
    File1->setMinimumWidth(ToPixels(1000));
    Grid1 = new ui::Grid(roSplitterBar1);
    Grid1->setObjectName("Grid1");
    Grid1->setMinimumWidth(ToPixels(1000));
    Grid1->SetMultiSelect(true);
    Grid1->SetFooterVisible(true);
    // Fixes the order, list left and grid right. fitFileList relies on it when it takes sizes()[0]
    // as the list's width.
    roSplitterBar1->addWidget(File1);
    roSplitterBar1->addWidget(Grid1);
}

// `count` has to exceed the highest button index used here and by the window built on this one.
// The folder menu is returned so that the caller can add entries, which then number from 2, as
// item 1 is the change of folder.
ui::MenuButton* Vergleichsfenster::buildCommands(int width, size_t count, const QString& folderCaption)
{
    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(width), ToPixels(1425));
    // Slots without a button stay null; wireCommands skips them and command(int) answers null for
    // them.
    cmdButton.assign(count, nullptr);
    mnuReport = new ui::MenuButton(picButton);
    mnuReport->setText("&Report");
    folderMenu_ = new ui::MenuButton(picButton);
    folderMenu_->setText(folderCaption);
    folderMenu_->SetSplit(true);
    folderMenu_->AddItem("Tipp-Ordner wechseln", "btnSeekFolder");
    connect(folderMenu_, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        if (item == 1)
            ChangeTipFolder();
    });
    mnuProtokoll = new ui::MenuButton(picButton);
    mnuProtokoll->setText("&Protokoll");
    for (const char* item : {"Protokoll öffnen/aktivieren", "Protokoll anzeigen", "Protokoll drucken", "-",
                             "Protokoll löschen"})
        mnuProtokoll->AddItem(QString::fromUtf8(item));
    using K = VergleichButton;
    ui::at(cmdButton, K::Schliessen) = new QPushButton(QString::fromUtf8("Schli&eßen"), picButton);
    ui::at(cmdButton, K::Report) = mnuReport;
    ui::at(cmdButton, K::Gewinne) = new QPushButton("&Gewinne", picButton);
    ui::at(cmdButton, K::TippOrdner) = folderMenu_;
    // A child of the window, not of picButton: it can lie over other areas, and command(int) does
    // not move the progress bar to it.
    ui::at(cmdButton, K::Abbrechen) = new QPushButton("Ab&brechen", this);
    ui::at(cmdButton, K::Summen) = new QPushButton("&Summen", picButton);
    ui::at(cmdButton, K::Protokoll) = mnuProtokoll;
    return folderMenu_;
}

// `singleAbove` swaps the two lower boxes: true puts the separate evaluation at 810 and the marked
// rows at 1080, false the other way round.
void Vergleichsfenster::buildPseudoChoices(int width, bool singleAbove)
{
    chkPseudo = new QCheckBox(QString::fromUtf8("zu Testzwecken möchte ich eigene Pseudoziehungen eingeben"), picButton);
    chkPseudo->setObjectName("chkPseudo");
    chkPseudo->setGeometry(TwipsRect(60, 540, width, 255));
    const auto single = [&](int top) {
        chkEinzelauswertung = new QCheckBox(
            QString::fromUtf8("für jede Pseudoreihe soll eine separate Gewinnermittlung erfolgen"), picButton);
        chkEinzelauswertung->setObjectName("chkEinzelauswertung");
        chkEinzelauswertung->setGeometry(TwipsRect(60, top, width, 255));
    };
    // The boxes are made from top to bottom in either layout, since Qt's Tab order follows the
    // order of creation.
    if (singleAbove)
        single(810);
    chkOnlyOne = new QCheckBox("nur markierte Pseudoreihen auswerten", picButton);
    chkOnlyOne->setObjectName("chkOnlyOne");
    chkOnlyOne->setGeometry(TwipsRect(60, singleAbove ? 1080 : 810, width, 255));
    if (!singleAbove)
        single(1080);
    // as wide as the longest caption needs, where the twips width is short
    int need = 0;
    for (QCheckBox* c : {chkPseudo, chkEinzelauswertung, chkOnlyOne})
        need = std::max(need, ui::TextWidthNeeded(c));
    // Widens, but does not shrink: if the twips width comes to 290 pixels and the longest caption
    // needs 340, all three become 340.
    for (QCheckBox* c : {chkPseudo, chkEinzelauswertung, chkOnlyOne})
        c->resize(std::max(c->width(), need), c->height());
    chkEinzelauswertung->setEnabled(false);
    chkOnlyOne->setEnabled(false);
    // `toggled` also fires when code sets the tick, for instance when saved values are restored.
    // picOptions and framePseudo must therefore exist before the box can first change.
    connect(chkPseudo, &QCheckBox::toggled, this, [this] { SetPseudoMode(); });
}

QComboBox* Vergleichsfenster::buildPeriod(const char* fromName)
{
    picOptions = new QWidget(this);
    picOptions->setObjectName("picOptions");
    picOptions->resize(ToPixels(4515), ToPixels(1425));
    sevFrame2 = new QGroupBox("von Ziehung - bis Ziehung - Anzahl", picOptions);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(TwipsRect(60, 60, 4395, 795));
    from_ = new QComboBox(sevFrame2);
    from_->setObjectName(fromName);
    from_->setGeometry(TwipsRect(120, 330, 1395, 315));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(TwipsRect(1575, 330, 1395, 315));
    for (QComboBox* c : {from_, cmbBis}) {
        // The handler tells the two fields apart by pointer, so the names handed on do not depend
        // on `fromName`. periodChanged is called by hand because setEditText does not emit
        // `activated`.
        modComboLoader::PrepareZiehungField(c, art_.dayLettersAlways, [this](QComboBox* f) {
            if (vergleichsfenster::CompletePeriod(f, f == from_ ? "cmbVON" : "cmbBIS"))
                periodChanged();
        });
        c->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this] { periodChanged(); });
    }
    txtAnzZhg = new QLineEdit("0", sevFrame2);
    txtAnzZhg->setObjectName("txtAnzZhg");
    txtAnzZhg->setGeometry(TwipsRect(3030, 330, 795, 315));
    txtAnzZhg->installEventFilter(this);
    // Connected after the starting "0" is set, so building the field does not reach for the
    // button. From then on each change of text, typed or set by code, decides whether the
    // evaluation can be started.
    connect(txtAnzZhg, &QLineEdit::textChanged, this,
            [this] { command(VergleichButton::Gewinne)->setEnabled(periodCount() > 0); });
    return from_;
}

void Vergleichsfenster::buildProtocolAndStatus()
{
    txtProtokoll = new ui::TextBox(this);
    txtProtokoll->setObjectName("txtProtokoll");
    txtProtokoll->setReadOnly(true);
    txtProtokoll->hide();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Six panels in all, counted from 1. The fifth carries the messages and the tip folder; the
    // sixth belongs to the pseudo draws and gets its 1440 back when SetPseudoMode turns them off.
    for (int w : {1440, 1000, 1440, 2000})
        StatusBar1->AddPanel(w);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);
}

// To be called once every button is in its slot, as one added later would get neither name nor
// click. The slot number is the index that reaches ButtonClick.
void Vergleichsfenster::wireCommands()
{
    for (size_t i = 0; i < cmdButton.size(); ++i)
        if (QPushButton* b = cmdButton[i]) {
            b->setObjectName(QString("cmdButton(%1)").arg(i));
            // Otherwise Enter in a field could press a button where the window is a dialog.
            b->setAutoDefault(false);
            if (b == mnuReport || b == mnuProtokoll)
                continue;  // their click opens the menu
            const int index = static_cast<int>(i);
            connect(b, &QPushButton::clicked, this, [this, index] { ButtonClick(index); });
        }
}

// Copies the pointers as they stand, so the controls must be built first and cmdButton must have a
// slot at kStopButton. `file` is passed on by address; the string has to outlive whatever uses the
// setup.
vergleichsfenster::PseudoListe::Setup Vergleichsfenster::pseudoSetup(std::string* file)
{
    vergleichsfenster::PseudoListe::Setup s;
    s.file = file;
    s.form = this;
    s.frame = framePseudo;
    s.grid = Grid2;
    s.status = StatusBar1;
    s.progress = sevProgressBar1;
    s.stopButton = cmdButton[vergleichsfenster::PseudoListe::kStopButton];
    s.chkPseudo = chkPseudo;
    s.chkOnlyOne = chkOnlyOne;
    s.chkEinzelauswertung = chkEinzelauswertung;
    s.splitter = roSplitterBar1;
    s.picAnzeige = picAnzeige;
    return s;
}

// Reaches the widgets that exist at the time of the call, at any depth. Fields that already have
// the filter are not served twice, as Qt replaces an equal filter instead of adding it again.
void Vergleichsfenster::previewKeys()
{
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

// ---------------------------------------------------------------- opening and closing

bool Vergleichsfenster::loadTips()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    // -1 is the "on" value. With any other the window has its icon and cleared tips, and false
    // tells the caller that no tips were set.
    if (gToolTipsAnzeigen != -1)
        return false;
    const QString pseudoTip = QString::fromUtf8("Ist diese Option aktiviert, wird links unten die Auswahl der "
                                                "Wettart und Auswertungszeitraum,durch eine Eingabeliste für die "
                                                "Pseudoziehungen ersetzt%1\r\nDarin können sowohl eigene "
                                                "Pseudoziehungen eingegeben werden, als auch Zufallsreihen anhand "
                                                "Ihrer Wahlzahlen erzeugt werden.")
                                  .arg(art_.pseudoTipFullStop ? "." : "");
    tips_ = ui::ButtonTips(
        this, {{chkOnlyOne, QString::fromUtf8("Um mehrere Pseudoreihen zu wählen, klicken Sie diese bei "
                                              "gleichzeitig gedrückter Strg- bzw.Ctrl-Taste an.")},
               {chkPseudo, pseudoTip},
               {chkEinzelauswertung, QString::fromUtf8("Ist diese Option aktiviert, kann nur jeweils eine "
                                                       "Tippliste ausgewählt werden und umgekehrt.")}});
    mnuReport->SetBalloon("Report", "erstellen eines HTML-Dokuments zur Anzeige im Standardbrowser");
    folderMenu_->SetBalloon("Tipps", QString::fromUtf8("anzeigen des Tipp-Ordners"));
    mnuProtokoll->SetBalloon("Protokoll", QString::fromUtf8("erstellen und Spaltensummen in dieses übernehmen. "
                                                            "Die Textdatei kann geöffnet bzw. gedruckt werden."));
    const std::pair<VergleichButton, std::pair<const char*, const char*>> balloons[] = {
        {VergleichButton::Summen, {"Summe", "selektierte oder alle Zeilen werden summiert."}},
        {VergleichButton::Verbinden, {"Verbinden", "aller im Spalte [V] selektierte Zeilen zu einer neuen Tippliste. Der neue Dateiname "
                           "wird abgefragt."}},
        {VergleichButton::Waehlen, {"Wählen", "selektiert die Tipplisten nach gewählten Summenbereichen."}}};
    for (const auto& [i, b] : balloons)
        ui::SetBalloonTip(command(i), QString::fromUtf8(b.first), QString::fromUtf8(b.second));
    return true;
}

// The order counts: the window takes its final size first, because the splitter is divided by
// width(), and the splitter has its sizes before setFileListFolder, which may widen the list.
void Vergleichsfenster::loadValuesAndLists()
{
    ui::FillWorkArea(this);
    if (!gControlsIni.empty())
        modSaveRestore::RestoreControlValues(this, art_.section, gControlsIni);
    roSplitterBar1->setSizes({ToPixels(2400), std::max(ToPixels(1000), width() - ToPixels(2400))});
    std::error_code ec;
    platform::EnsureFolder(platform::ProgPath("PseudoTipps"));
    QString folder = QString::fromStdString(gTipplistenOrdner);
    // The folder of the loaded tip list goes before the general tip folder, which serves when no
    // list is loaded.
    if (const std::string& list = tiplist::Document::Instance().Path(); !list.empty())
        folder = QString::fromStdString(std::filesystem::path(list).parent_path().string());
    setFileListFolder(folder);
    from_->clear();
    cmbBis->clear();
    modComboLoader::FillZiehungCombos(this, from_, cmbBis, true);
}

void Vergleichsfenster::Form_QueryUnload(bool&)
{
    // Option frame i and range field i belong together. A range whose option is off is blanked
    // before the values are saved, so that it does not come back at the next opening.
    for (size_t i = 0; i < sevFrameOption.size(); ++i)
        if (sevFrameOption[i]->Value() == 0)
            txtRange[i]->setText(" ");
    if (!gControlsIni.empty())
        modSaveRestore::SaveControlValues(this, art_.section, gControlsIni);
}

void Vergleichsfenster::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    LayoutWindow();
}

// ---------------------------------------------------------------- file list and folder

void Vergleichsfenster::setFileListFolder(const QString& folder)
{
    File1->SetPath(folder);
    File1->Refresh();
    fitFileList();
}

void Vergleichsfenster::fitFileList()
{
    // the list as wide as its longest name ("EurojackpotZiehungsdaten …"), as
    // far as the tip grid keeps most of the room; a name wider still is cut
    // in the middle and shown whole as its tool tip
    const QList<int> sizes = roSplitterBar1->sizes();
    // A splitter not yet laid out reports sizes of 0; the window's width then stands in for the
    // total.
    const int total = sizes.size() == 2 && sizes[0] + sizes[1] > 0 ? sizes[0] + sizes[1] : width();
    const int least = ToPixels(2400);
    // The max keeps the upper bound from falling below the lower one, which std::clamp does not
    // allow. At 15 twips to the pixel `least` is 160: a total of 1200 gives 480 as the upper
    // bound, while 300 would give 120 and is lifted to 160.
    const int most = std::max(least, total * 2 / 5);
    const int want = std::clamp(ui::WidestEntryWidth(File1), least, most);
    // Widens only, so a list the user has dragged wider keeps its width.
    if (sizes.size() == 2 && sizes[0] < want)
        roSplitterBar1->setSizes({want, std::max(ToPixels(1000), total - want)});
}

// The count is taken after the list has been read anew; a folder without matching files leaves the
// list disabled. The status shows the path the list reports, not the argument.
void Vergleichsfenster::showTipFolder(const QString& folder)
{
    setFileListFolder(folder);
    File1->setEnabled(File1->ListCount() > 0);
    StatusBar1->SetText(5, "Tipp-Ordner: " + File1->Path());
}

void Vergleichsfenster::ChangeTipFolder()
{
    const QString pick = vergleichsfenster::ChooseFolderInTipFolder();
    if (pick.isEmpty())
        return;  // cancelled: the folder stays
    // An empty pattern in art_ leaves the present one in force. The new one is set before the
    // folder is shown, so that the list is read with it.
    if (*art_.folderPattern)
        File1->SetPattern(art_.folderPattern);
    showTipFolder(pick);
}

// Period fields and pseudo frame take turns: one is visible while the other is hidden. Turning the
// mode off also unticks the two dependent boxes, so that a disabled box does not keep a tick that
// still counts.
void Vergleichsfenster::SetPseudoMode()
{
    const bool on = chkPseudo->isChecked();
    for (QCheckBox* c : {chkOnlyOne, chkEinzelauswertung}) {
        c->setEnabled(on);
        if (!on)
            c->setChecked(false);
    }
    picOptions->setVisible(!on);
    framePseudo->setVisible(on);
    if (!on) {
        StatusBar1->SetText(6, "");
        // A tick can arrive before pseudo_ has been made or while a run is going; the frame is
        // then shown without loading a list.
        StatusBar1->SetWidth(6, 1440);
    } else if (pseudo_ && !IsBusy()) {
        pseudo_->Load({});
    }
}

// ---------------------------------------------------------------- commands

QPushButton* Vergleichsfenster::command(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= cmdButton.size() || !cmdButton[static_cast<size_t>(index)])
        return nullptr;
    QPushButton* b = cmdButton[static_cast<size_t>(index)];
    if (b->parentWidget() == picButton)
        sevProgressBar1->move(b->x(), sevProgressBar1->y());
    return b;
}

QPushButton* Vergleichsfenster::command(VergleichButton b) const
{
    return ui::at(cmdButton, b);
}

// Refuses a second command while one runs, which can happen because DoEvents lets clicks through
// during the work. The result tells whether `run` was called, not whether it reached its end; a
// stop has to be asked for with runStopped inside `run`.
bool Vergleichsfenster::runCommand(const std::function<void()>& run)
{
    if (IsBusy())
        return false;
    {
        Lauf lauf(*this);
        run();
    }
    return true;
}

// Without a run the click just puts the protocol display and the button away.
void Vergleichsfenster::stopRun()
{
    txtProtokoll->clear();
    txtProtokoll->hide();
    // during a run the scope takes the click as its stop: the button goes
    // and the window says at once that the run ends
    command(VergleichButton::Abbrechen)->hide();
    if (IsBusy())
        StatusBar1->SetText(5, ui::kWirdAbgebrochen);
    // Lets the hidden button and the new status text be painted before the work goes on.
    DoEvents();
}

bool Vergleichsfenster::runStopped() const
{
    return run_ && run_->Stopped();
}

// The choice is made at the time of this call: a step fetched outside a run does not heed a stop,
// it reports, lets events through and answers true. `each` must hold a function, as the step calls
// it without a test.
RunProgress Vergleichsfenster::runProgress(std::function<void(int64_t, int64_t)> each)
{
    if (run_)
        return run_->Progress(nullptr, std::move(each));
    return [each = std::move(each)](int64_t done, int64_t total) {
        each(done, total);
        DoEvents();
        return true;
    };
}

// The comma expression shows the stop button before the scope receives it. inner_ notes whether a
// run was already going, which decides who hides the button at the end.
Vergleichsfenster::Lauf::Lauf(Vergleichsfenster& w)
    : w_(w), inner_(w.IsBusy()),
      scope_((w.command(VergleichButton::Abbrechen)->show(), &w), w.command(VergleichButton::Abbrechen)),
      current_(w.run_, scope_)
{
    if (w.art_.runRaisesStop)
        w.command(VergleichButton::Abbrechen)->raise();
}

Vergleichsfenster::Lauf::~Lauf()
{
    // An inner run leaves the button alone; the outer one still needs it and hides it when it
    // ends.
    if (inner_)
        return;
    w_.command(VergleichButton::Abbrechen)->hide();
}

// ---------------------------------------------------------------- keys

bool Vergleichsfenster::periodEvent(QObject* watched, QEvent* event, bool& eaten)
{
    eaten = false;
    const auto type = event->type();
    if (type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return false;
    // the period fields' keys go through their own rules
    for (QComboBox* c : {from_, cmbBis})
        if (watched == c) {
            if (type == QEvent::FocusIn)
                modComboLoader::SelectAllText(c);
            return true;
        }
    if (watched == txtAnzZhg && type == QEvent::KeyRelease) {
        // Handled on release, when the field has already taken the key and its text is up to date.
        countTyped();
        return true;
    }
    return false;
}

} // namespace analysis
