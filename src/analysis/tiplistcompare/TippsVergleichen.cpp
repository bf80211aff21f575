/*
 * Runs the window that compares tip lists with a range of draws and lets the user choose lists
 * from the result. The constructor builds the widgets, Form_Load then loads the values and fits
 * captions and visible rows to the current lottery, and ButtonClick passes commands on. File-list
 * clicks decide whether the comparison may start, and the period methods keep the first draw, the
 * last draw and their count in step with the boxes. zeilen_ holds the records behind Grid1, so the
 * grid and the records must be cleared and changed together. SelectListsByPresets marks the
 * matching records and puts their paths into the global gTipplistenAuswahl.
 */
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "analysis/Vergleichsfenster.h"
#include "analysis/modTippvergleich.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/modListenauswahl.h"
#include "analysis/tiprowcompare/TipRowTable.h"
#include "core/Ganzzahl.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools.h"
#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "core/modTXT2HTML.h"
#include "draws/ModTools.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>

#include <iterator>

namespace analysis {

namespace ve = modVergleichsergebnis;
using Twips::ToPixels;
using ui::TwipsRect;
using ui::q;

// ---------------------------------------------------------------- building

TippsVergleichen::TippsVergleichen(QWidget* parent)
    : Vergleichsfenster(parent, {.name = "TippsVergleichen",
                                 .title = "Tipplisten vergleichen",
                                 .section = "Controls Tippvergleich",
                                 .runRaisesStop = true,
                                 // the "&Tipps" click still goes back to the window's own tip folder
                                 .folderPattern = "*.qxt"})
{
    menuBar = new QMenuBar(this);
    menuBar->setObjectName("menuBar");
    hmnuFaktoren = ui::AddMenuBarItem(menuBar, "hmnuFaktoren", "Faktoren");
    connect(hmnuFaktoren, &QAction::triggered, this, [this] {
        picFaktor->show();
        picFaktor->raise();
    });

    buildFileList();
    // File1 can be used only after buildFileList has run, which is why the two stand in this
    // order.
    File1->SetMultiSelect(true);
    // laid over Grid1
    Grid3 = new ui::Grid(picAnzeige);
    Grid3->setObjectName("Grid3");
    Grid3->SetTitle(QString::fromUtf8("Häufigkeit der einzelnen Wahlzahlen"));
    Grid3->SetMultiSelect(true);
    Grid3->SetFooterVisible(true);
    Grid3->hide();
    // Fields count from 0 and grid columns from 1, so field 0 fills column 1.
    haeufigkeit_.Bind(Grid3, [](const TippsVergleichenHaeufigkeit& h, ui::GridRow& r) {
        for (size_t i = 0; i < h.felder.size(); ++i)
            r.Cell(static_cast<int>(i) + 1).text = ui::q(h.felder[i]);
    });
    // Grid3 is no part of the splitter and would stay behind when the bar moves, so the layout is
    // done again.
    connect(roSplitterBar1, &QSplitter::splitterMoved, this, [this] { LayoutWindow(); });

    // This comes before buildFactors and buildPresets because it passes on the number of buttons,
    // and those two then put their own buttons into slots of cmdButton.
    buildButtons();
    cmbVON = buildPeriod("cmbVON");
    buildFactors();
    buildPresets();
    buildJoinParts();
    buildFileMenu();
    buildReportMenus();
    buildSelection();

    Grid2 = vergleichsfenster::BuildPseudoFrame(this, framePseudo);
    buildProtocolAndStatus();
    buildPseudoCommands();

    // Old results go as soon as the mouse is pressed, before the click changes which lists they
    // would seem to belong to.
    File1->onMouseDown = [this](int) {
        clearResultGrid();
        mMenueAuswahl = 0;
    };
    File1->onClick = [this] { fileListClick(); };
    File1->onMouseUp = [this](int button) { fileListMouseUp(button); };
    // Paints a row from its record. The button colour is captured by value, so it stays the one
    // the palette had at this moment.
    zeilen_.Bind(Grid1, [this, face = palette().color(QPalette::Button)](const TippsVergleichenZeile& z,
                                                                         ui::GridRow& r) {
        const int cols = static_cast<int>(r.cells.size());
        for (int c = 1; c <= cols; ++c)
            r.Cell(c).text = lineText(z, c);
        // With fewer columns than Verbinden there are no tick or separator cells to set, and
        // reaching for them would go past the row.
        if (cols < ui::col(TippsVergleichenErgebnis::Verbinden))
            return;
        for (auto c : {TippsVergleichenErgebnis::UO, TippsVergleichenErgebnis::Trenner})
            r.Cell(ui::col(c)).back = face;
        r.Cell(ui::col(TippsVergleichenErgebnis::Angleichen)).checked = z.angleichen;
        r.Cell(ui::col(TippsVergleichenErgebnis::Verbinden)).checked = z.verbinden;
    });
    // Deleted rows take their records with them; otherwise the remaining rows would be drawn from
    // the wrong ones.
    connect(Grid1, &ui::Grid::RowsDeleting, this, [this](const std::vector<int>& rows) { zeilen_.Deleting(rows); });
    connect(Grid1, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        // Without an ini path the widths are simply not kept.
        if (!gControlsIni.empty())
            Grid1->SaveColumnWidths("TIRVO2022", "Tippvergleich", "ColWidths", gControlsIni);
    });
    wireCommands();
    // the window previews every key for its S
    previewKeys();
}

TippsVergleichen::~TippsVergleichen() = default;

void TippsVergleichen::buildButtons()
{
    mnuTipps = buildCommands(11520, static_cast<size_t>(TippsVergleichenButton::Count), "&Tipps");
    ui::at(cmdButton, TippsVergleichenButton::WZSumme) = new QPushButton("&WZ-Sum.", picButton);
    ui::at(cmdButton, TippsVergleichenButton::Verbinden) = new QPushButton("&Verbinden", picButton);
    using B = TippsVergleichenButton;
    // This is the order on screen from left to right, which need not be that of the enum. The
    // third button, k = 2, starts at 60 + 2 * 1425 = 2910 twips.
    const B row[] = {B::Schliessen, B::Report, B::Gewinne, B::Tipps, B::Summen, B::WZSumme, B::Verbinden, B::Protokoll};
    for (int k = 0; k < static_cast<int>(std::size(row)); ++k)
        ui::at(cmdButton, row[k])->setGeometry(TwipsRect(60 + k * 1425, 60, 1365, 375));

    buildPseudoChoices(5400, true);
    connect(chkEinzelauswertung, &QCheckBox::clicked, this, [this] { singleEvaluationClick(); });

    // beside the pseudo choice, further right when its caption needs more room
    const int shift = std::max(0, chkPseudo->geometry().right() + 1 + ToPixels(180) - ToPixels(5580));
    // The shift is 0 as long as the pseudo choice leaves 180 twips free before 5580. Label and box
    // move by the same amount and so keep their distance.
    auto* lbl = new QLabel("Treffer ab", picButton);
    lbl->setGeometry(TwipsRect(5580, 540, 900, 255).translated(shift, 0));
    txtAbTrf = new QLineEdit("1", picButton);
    txtAbTrf->setObjectName("txtAbTrf");
    txtAbTrf->setGeometry(TwipsRect(6480, 510, 420, 315).translated(shift, 0));

    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(TwipsRect(60, 450, 2700, 60));
    sevProgressBar1->setValue(0);
    sevProgressBar1->hide();
    // The bar shows itself with the first value above 0 and goes when it is set back to 0, so a
    // run needs no show or hide.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });

    // fileListClick and the commands switch these on once there is something to work with.
    ui::at(cmdButton, TippsVergleichenButton::Gewinne)->setEnabled(false);
    ui::at(cmdButton, TippsVergleichenButton::Summen)->setEnabled(false);
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(false);  // the join enables it
}

void TippsVergleichen::buildFactors()
{
    picFaktor = new QWidget(this);
    picFaktor->setObjectName("picFaktor");
    picFaktor->resize(ToPixels(3600), ToPixels(5420));
    picFaktor->setAutoFillBackground(true);
    picFaktor->hide();
    sevFrame3 = new QGroupBox("Gewinnrang-Faktoren verwenden", picFaktor);
    sevFrame3->setObjectName("sevFrame3");
    sevFrame3->setGeometry(TwipsRect(60, 60, 3480, 5180));
    // Slots count from 0 and ranks from 1: i = 8 gives R09, i = 9 gives R10 without the extra
    // zero. Form_Load writes the captions again for the current lottery.
    for (int i = 0; i < 13; ++i) {
        const int top = 300 + i * 330;
        // the designed captions list 4+0 before 3+2
        auto* l = new QLabel(q(" R" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + " - " +
                               ve::SlotLabel(i, lotterie::Lotterie::Eurojackpot)),
                             sevFrame3);
        l->setObjectName(ui::ElementName("lblRangFaktor", i));
        l->setGeometry(TwipsRect(120, top, 1200, 285));
        auto* t = new QLineEdit("1", sevFrame3);
        t->setObjectName(ui::ElementName("txtRangFaktor", i));
        t->setGeometry(TwipsRect(1380, top, 900, 285));
        t->setAlignment(Qt::AlignRight);
        auto* c = new QCheckBox("werten", sevFrame3);
        c->setObjectName(ui::ElementName("chkRangWerten", i));
        c->setGeometry(TwipsRect(2400, top, 960, 285));
        c->setChecked(true);
        // The three vectors share one index. storeFactors and loadFactors rely on factor i and
        // tick i belonging to the same rank.
        lblRangFaktor.push_back(l);
        txtRangFaktor.push_back(t);
        chkRangWerten.push_back(c);
    }
    // R13 of the other lotteries' layout
    lblRangFaktor[12]->setText(" R13 - 0+2");
    ui::at(cmdButton, TippsVergleichenButton::OK) = new QPushButton("&OK", sevFrame3);
    ui::at(cmdButton, TippsVergleichenButton::Standard) = new QPushButton("&Standard", sevFrame3);
    ui::at(cmdButton, TippsVergleichenButton::Quoten) = new QPushButton("&Quoten", sevFrame3);
    int k = 0;
    // k advances with each button, which puts them at 120, 1230 and 2340 twips.
    for (auto b : {TippsVergleichenButton::OK, TippsVergleichenButton::Standard, TippsVergleichenButton::Quoten})
        ui::at(cmdButton, b)->setGeometry(TwipsRect(120 + k++ * 1110, 4620, 1050, 375));
}

void TippsVergleichen::buildPresets()
{
    PicSelectOptions = new QWidget(this);
    PicSelectOptions->setObjectName("PicSelectOptions");
    PicSelectOptions->resize(ToPixels(7815), ToPixels(3090));
    PicSelectOptions->setAutoFillBackground(true);
    PicSelectOptions->hide();
    auto* lbl = new QLabel(QString::fromUtf8("Häkchen setzen, Bereich(0-99999) eingeben und [Wählen] klicken"),
                           PicSelectOptions);
    lbl->setObjectName("Label1");
    lbl->setGeometry(TwipsRect(120, 2610, 4560, 285));
    for (int i = 0; i < ve::kVorgaben; ++i) {
        auto* f = new ui::Frame("Reihen", PicSelectOptions);
        f->setObjectName(ui::ElementName("sevFrameOption", i));
        f->SetHeaderCheck(true);
        // The first five options all fall on slot 0, but the first four are hidden below, so index
        // 4 is the first to be seen there. Index 11 is slot 7, which is the third place in the
        // second row.
        const int slot = std::max(0, i - 4);
        f->setGeometry(TwipsRect(120 + (slot % 5) * 1530, 120 + (slot / 5) * 615, 1470, 555));
        auto* t = new QLineEdit(i < 4 ? "00000-99999" : " ", f);
        t->setObjectName(ui::ElementName("txtRange", i));
        t->setGeometry(TwipsRect(90, 240, 1290, 255));
        t->setEnabled(false);
        // A range can be typed only while its frame is ticked. Form_Load applies the same rule to
        // the loaded ticks.
        connect(f, &ui::Frame::Click, this, [f, t] { t->setEnabled(f->Value() != 0); });
        if (i < 4)
            f->hide();
        sevFrameOption.push_back(f);
        txtRange.push_back(t);
    }
    ui::at(cmdButton, TippsVergleichenButton::Waehlen) =
        new QPushButton(QString::fromUtf8("&Wählen"), PicSelectOptions);
    ui::at(cmdButton, TippsVergleichenButton::Waehlen)->setGeometry(TwipsRect(6240, 2580, 1335, 375));
}

// ---------------------------------------------------------------- opening and closing

lotterie::Lotterie TippsVergleichen::lotterie() const
{
    return lotterie::Aktuell();
}

void TippsVergleichen::Form_Load()
{
    if (loadTips()) {
        ui::SetBalloonTip(txtAbTrf, "Treffer ab", QString::fromUtf8("ab dieser Trefferanzahl wird gezählt."));
        const std::pair<TippsVergleichenButton, std::pair<const char*, const char*>> balloons[] = {
            {TippsVergleichenButton::OK,
             {"OK", "schließt den Eingabebereich, die Einstellungen werden dabei gespeichert."}},
            {TippsVergleichenButton::Standard,
             {"Standard", "alle Ränge werden auf 1 gesetzt und die Wertung aktiviert."}},
            {TippsVergleichenButton::Quoten,
             {"Quoten", "die letzten Quotenwerte und Wertungseinstellungen werden wieder hergestellt."}},
            {TippsVergleichenButton::WZSumme,
             {"Wz-Sum.", "ermittelt die Häufigkeit der einzelnen Wahlzahlen in der jeweiligen Tippliste und "
                         "zeigt diese an."}}};
        for (const auto& [i, b] : balloons)
            ui::SetBalloonTip(ui::at(cmdButton, i), QString::fromUtf8(b.first), QString::fromUtf8(b.second));
    }
    loadValuesAndLists();
    // Taken from the ticks once the values are loaded, so each box agrees with its frame whatever
    // was loaded.
    for (size_t i = 0; i < sevFrameOption.size(); ++i)
        txtRange[i]->setEnabled(sevFrameOption[i]->Value() != 0);
    // Remembers the folder the window starts with. showTipLists returns to it after the list has
    // shown another one.
    tipFolder_ = File1->Path();
    mPseudoDatei = platform::ProgPath("PseudoTipps") + "/Pseudoziehungen.txt";
    ShowNumberFrequency(false);

    const bool ej = lotterie() == lotterie::Lotterie::Eurojackpot;
    for (int i = 0; i < 13; ++i)
        lblRangFaktor[static_cast<size_t>(i)]->setText(
            q("R" + std::string(i < 9 ? "0" : "") + std::to_string(i + 1) + " - " + ve::SlotLabel(i, lotterie())));
    // the preset options name the columns they test
    for (int i = 5; i < ve::kVorgaben; ++i) {
        // Class columns get their caption by their distance from ErsteKlasse. A column without a
        // case here keeps the caption it had, and index 4 is left out of the loop and stays
        // "Reihen".
        const int col = ve::VorgabeSpalte(i);
        ui::Frame* f = sevFrameOption[static_cast<size_t>(i)];
        if (col <= ui::col(TippsVergleichenErgebnis::LetzteKlasse))
            f->SetCaption(q(ve::SlotLabel(col - ui::col(TippsVergleichenErgebnis::ErsteKlasse), lotterie())));
        else if (col == ui::col(TippsVergleichenErgebnis::Gewinne))
            f->SetCaption("Gewinne");
        else if (col == ui::col(TippsVergleichenErgebnis::Anteil))
            f->SetCaption("Anteil %");
        // An option goes when its column is the separator or a tick column, or when it is the last
        // class in Eurojackpot, which has only twelve ranks. SelectListsByPresets ignores hidden
        // options even when they are ticked.
        f->setVisible(col != ui::col(TippsVergleichenErgebnis::Trenner) &&
                      col < ui::col(TippsVergleichenErgebnis::Angleichen) &&
                      !(ej && col == ui::col(TippsVergleichenErgebnis::LetzteKlasse)));
    }
    // The thirteenth row is hidden, not deleted, so loops over thirteen factors stay valid. The
    // frames shrink and the three buttons move up from 4620 to 4250 twips to close the gap.
    if (ej) {
        txtRangFaktor[12]->hide();
        chkRangWerten[12]->hide();
        lblRangFaktor[12]->hide();
        sevFrame3->resize(sevFrame3->width(), ToPixels(4700));
        picFaktor->resize(picFaktor->width(), ToPixels(4940));
        for (auto k : {TippsVergleichenButton::OK, TippsVergleichenButton::Standard, TippsVergleichenButton::Quoten})
            ui::at(cmdButton, k)->move(ui::at(cmdButton, k)->x(), ToPixels(4250));
    }
    // A factor left blank counts as 1.
    for (QLineEdit* t : txtRangFaktor)
        if (vb::Trim(t->text().toStdString()).empty())
            t->setText("1");
    ui::at(cmdButton, TippsVergleichenButton::Abbrechen)->hide();
    ui::at(cmdButton, TippsVergleichenButton::Summen)->setEnabled(false);
    // The pseudo choice decides all of these together. picOptions and framePseudo lie at the same
    // place, so exactly one of them is shown.
    chkEinzelauswertung->setEnabled(chkPseudo->isChecked());
    chkOnlyOne->setEnabled(chkPseudo->isChecked());
    picOptions->setVisible(!chkPseudo->isChecked());
    framePseudo->setVisible(chkPseudo->isChecked());
    if (chkPseudo->isChecked())
        pseudo_->Load({});
    // Comes last because it centres picFaktor by its size, which may have just changed.
    LayoutWindow();
}

void ShowTippsVergleichen()
{
    // The window lives on the stack, so showModal has to return before it is destroyed. Each call
    // starts with a new window.
    TippsVergleichen form;
    ui::ToolHost::showModal(form);
}

// ---------------------------------------------------------------- layout

void TippsVergleichen::LayoutWindow()
{
    // A minimised window has no useful size, so the last layout is kept.
    if (isMinimized())
        return;
    const int top = menuBar->sizeHint().height();
    menuBar->setGeometry(0, 0, width(), top);
    // The height leaves out the menu bar, so positions below it have to add top again.
    const int w = width(), h = height() - top;
    const int t60 = ToPixels(60), status = ToPixels(360);
    // Whatever the buttons and the status bar leave goes to the grids. In a very low window that
    // would be negative and is held at 0.
    const int anzH = std::max(0, h - (picButton->height() + status));
    picAnzeige->setGeometry(0, top, w, anzH);
    roSplitterBar1->setGeometry(t60, t60, std::max(0, w - 2 * t60), std::max(0, anzH - 2 * t60));
    // Grid3 has picAnzeige as parent, so the splitter's offset is added to that of Grid1 to cover
    // it exactly.
    Grid3->setGeometry(roSplitterBar1->x() + Grid1->x(), roSplitterBar1->y() + Grid1->y(), Grid1->width(),
                       Grid1->height());
    picButton->move(std::max(0, w - picButton->width()), top + anzH);
    // Placed in window coordinates, 420 twips below Gewinne, which puts it on top of picButton.
    // Without the raise below it could lie hidden behind that panel.
    ui::at(cmdButton, TippsVergleichenButton::Abbrechen)
        ->setGeometry(picButton->x() + ui::at(cmdButton, TippsVergleichenButton::Gewinne)->x(),
                      picButton->y() + ui::at(cmdButton, TippsVergleichenButton::Gewinne)->y() + ToPixels(420),
                      ui::at(cmdButton, TippsVergleichenButton::Gewinne)->width(),
                      ui::at(cmdButton, TippsVergleichenButton::Gewinne)->height());
    ui::at(cmdButton, TippsVergleichenButton::Abbrechen)->raise();
    picOptions->move(0, top + anzH);
    framePseudo->move(0, top + anzH);
    StatusBar1->setGeometry(0, height() - StatusBar1->sizeHint().height(), w, StatusBar1->sizeHint().height());
    // Centred across the width, with a third of the spare height above: in 900 pixels a panel 300
    // high starts 200 below the menu bar.
    for (QWidget* p : {picFaktor, PicSelectOptions})
        p->move((w - p->width()) / 2, top + (h - p->height()) / 3);
    // Covers everything between the menu bar and the buttons, which stay usable.
    txtProtokoll->setGeometry(0, top, w, picButton->y() - top);
    layoutTwins();
}

// ---------------------------------------------------------------- file list and folder

std::vector<std::string> TippsVergleichen::selectedLists() const
{
    std::vector<std::string> out;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i))
            out.push_back((File1->Path() + "/" + File1->List(i)).toStdString());
    return out;
}

void TippsVergleichen::clearResultGrid()
{
    // Grid and records are emptied together, so no later repaint or row lookup meets records of an
    // earlier result.
    Grid1->Clear();
    zeilen_.Clear();
}

void TippsVergleichen::fileListClick()
{
    int chosen = 0, one = -1;
    for (int i = 0; i < File1->ListCount(); ++i)
        if (File1->Selected(i)) {
            ++chosen;
            one = i;
        }
    // The name is kept only for exactly one chosen list. With none or several it is empty.
    mEinzelListe = chosen == 1 ? File1->List(one).toStdString() : std::string();
    // A single evaluation works on one list, so a wider selection is dropped as a whole instead of
    // guessing which list was meant.
    if (chkEinzelauswertung->isChecked() && chosen > 1) {
        clearResultGrid();
        File1->clearSelection();
        ui::at(cmdButton, TippsVergleichenButton::Gewinne)->setEnabled(false);
        return;
    }
    // With any pattern but *.htm the click only chooses. With that one the list shows reports, and
    // the loop below opens each chosen one.
    if (File1->Pattern() != "*.htm") {
        ui::at(cmdButton, TippsVergleichenButton::Gewinne)->setEnabled(true);
        return;
    }
    // The paths are collected beforehand, so a selection changed during DoEvents does not disturb
    // the loop.
    for (const std::string& path : selectedLists()) {
        DoEvents();
        modTXT2HTML::ShellOpenFile(path);
        DoEvents();
    }
}

void TippsVergleichen::singleEvaluationClick()
{
    // The same rule as in fileListClick, for the case where the tick is set after several lists
    // were chosen.
    if (chkEinzelauswertung->isChecked() && selectedLists().size() > 1) {
        File1->clearSelection();
        ui::at(cmdButton, TippsVergleichenButton::Gewinne)->setEnabled(false);
    }
    // Results belong to the way they were evaluated, so they go whenever the tick changes.
    clearResultGrid();
}

void TippsVergleichen::showTipLists()
{
    // The pattern may have been set to reports, so it is put back before the folder is shown.
    File1->SetPattern("*.qxt");
    showTipFolder(tipFolder_);
}

QString TippsVergleichen::BrowseTipFolder()
{
    return vergleichsfenster::BrowseTipFolder();
}

// ---------------------------------------------------------------- period

std::vector<std::string> TippsVergleichen::entries() const
{
    return vergleichsfenster::Entries(cmbVON);
}

void TippsVergleichen::ComputeEvaluationPeriod()
{
    StatusBar1->SetText(4, "");
    const auto e = entries();
    // Position 0 means that the text is none of the entries. The last valid draw then stays in
    // force while the user is still typing.
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbVON->currentText().toStdString()))
        mVonZiehung = p;
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbBis->currentText().toStdString()))
        mBisZiehung = p;
    // Both ends count: 5 to 9 are 5 draws. 9 to 5 gives -3, and then the start box shows the end's
    // entry and the count becomes 1. Draws count from 1 and box entries from 0, hence the minus 1.
    mAnzZiehungen = mBisZiehung - mVonZiehung + 1;
    if (mAnzZiehungen < 1) {
        if (mBisZiehung >= 1 && mBisZiehung <= cmbVON->count())
            cmbVON->setEditText(cmbVON->itemText(mBisZiehung - 1));
        mAnzZiehungen = 1;
    }
    txtAnzZhg->setText(q(ModTools::FormatAnzahl(mAnzZiehungen)));
    // For a single draw its record is read and shown in panel 4, which was emptied at the start.
    // If the file cannot be opened or read, the panel stays empty.
    if (mAnzZiehungen == 1 && mBisZiehung >= 1) {
        RecordFile<ZiehungSatz> f;
        ZiehungSatz z;
        if (f.Open(gZiehungsDatei, true) && f.Read(mBisZiehung, z))
            setPanel(4, q(ve::EinzelziehungText(z)));
    }
}

void TippsVergleichen::countTyped()
{
    // The typed text has to be read first, because ComputeEvaluationPeriod overwrites the box with
    // the count of the old period.
    std::string t = txtAnzZhg->text().toStdString();
    const double n = ve::Zahl(t);
    ComputeEvaluationPeriod();
    // a count beyond any range takes every draw
    const int64_t count = Ganzzahl::Aus<int64_t>(n).value_or(n > 0 ? INT64_MAX : 0);
    // The end stays fixed and the start moves to fit the count. A start that is no entry of the
    // box leaves the box alone.
    const int32_t from = tiprowcompare::FromForCount(mBisZiehung, count);
    if (from >= 1 && from <= cmbVON->count())
        cmbVON->setEditText(cmbVON->itemText(from - 1));
    // The second pass takes over the new start and writes back the count that really results from
    // it.
    ComputeEvaluationPeriod();
}

bool TippsVergleichen::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    // Releasing S opens the preset panel when the result has more than one row. Keys typed into a
    // line edit, repeats of a held key and widgets outside this window do not count. The event is
    // not consumed and goes on to the checks below.
    if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_S && Grid1->Rows() > 1 &&
        !static_cast<QKeyEvent*>(event)->isAutoRepeat() && !qobject_cast<QLineEdit*>(watched) &&
        isAncestorOf(qobject_cast<QWidget*>(watched))) {
        PicSelectOptions->show();
        PicSelectOptions->raise();
    }
    if (bool eaten = false; periodEvent(watched, event, eaten))
        return eaten;
    return ui::Form::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void TippsVergleichen::ButtonClick(int index)
{
    // A false result ends the click here, before Grid3 is hidden or a command starts.
    if (!command(index))
        return;
    const auto knopf = static_cast<TippsVergleichenButton>(index);
    // Only the report leaves the number frequencies on screen; for other commands Grid1 has to be
    // visible again.
    if (knopf != TippsVergleichenButton::Report)
        Grid3->hide();
    haeufigkeit_.Bind(Grid3, [](const TippsVergleichenHaeufigkeit& h, ui::GridRow& r) {
        for (size_t i = 0; i < h.felder.size(); ++i)
            r.Cell(static_cast<int>(i) + 1).text = ui::q(h.felder[i]);
    });
    switch (knopf) {
    case TippsVergleichenButton::Schliessen:
        close();
        break;
    case TippsVergleichenButton::Gewinne:
        runCommand([this] {
            // Set back inside the run, so each comparison starts with a fresh stop notice.
            mAbbruchGemeldet = 0;
            CompareTipLists();
        });
        break;
    case TippsVergleichenButton::Tipps:
        showTipLists();
        break;
    case TippsVergleichenButton::Abbrechen:
        stopRun();
        break;
    case TippsVergleichenButton::Summen:
        AddColumnSums();
        break;
    case TippsVergleichenButton::OK:
        picFaktor->hide();
        break;
    case TippsVergleichenButton::Standard:
        storeFactors();
        break;
    case TippsVergleichenButton::Quoten:
        loadFactors();
        break;
    case TippsVergleichenButton::WZSumme:
        ShowNumberFrequency(true);
        break;
    case TippsVergleichenButton::Verbinden:
        AskBeforeJoin();
        break;
    case TippsVergleichenButton::Waehlen:
        SelectListsByPresets();
        PicSelectOptions->hide();
        break;
    default:
        break;
    }
}

void TippsVergleichen::storeFactors()
{
    std::vector<std::string> f;
    std::vector<int> w;
    bool standard = true;
    for (size_t i = 0; i < 13; ++i) {
        f.push_back(txtRangFaktor[i]->text().toStdString());
        w.push_back(chkRangWerten[i]->isChecked() ? 1 : 0);
        // Stays true only while every factor so far is 1 and every rank is ticked; a single
        // unticked rank is enough to have the set stored.
        standard = standard && vb::Val(f.back()) == 1 && w.back() == 1;
    }
    // any set but all ones is kept, not only one with a first factor above 1
    if (!standard) {
        platform::profile::WriteString("ZAHLENFINDER", "FAKTOREN", ve::FaktorenText(f), gHauptIni);
        platform::profile::WriteString("ZAHLENFINDER", "WERTUNG", ve::WertungText(w), gHauptIni);
    }
    // The fields return to the standard in either case. The stored set can be brought back with
    // Quoten, and a second click on Standard does not overwrite it with ones.
    for (size_t i = 0; i < 13; ++i) {
        txtRangFaktor[i]->setText("1");
        chkRangWerten[i]->setChecked(true);
    }
}

void TippsVergleichen::loadFactors()
{
    const std::string f = modSubroutinen::ReadIni("ZAHLENFINDER", "FAKTOREN", "", gHauptIni);
    const std::string w = modSubroutinen::ReadIni("ZAHLENFINDER", "WERTUNG", "", gHauptIni);
    if (f.empty())
        return;
    const auto fp = vb::Split(f, ';');
    const auto wp = vb::Split(w, ';');
    for (size_t i = 0; i < fp.size(); ++i) {
        // Both lists have to go together. With thirteen factors but five ticks, the first five
        // ranks are set and the sixth stops with the message; the rest keep what they had.
        if (i >= txtRangFaktor.size() || i >= wp.size()) {
            StatusBar1->SetText(5, "FEHLER!");
            return;
        }
        txtRangFaktor[i]->setText(q(std::string(fp[i])));
        chkRangWerten[i]->setChecked(vb::ValLong(wp[i]) != 0);
    }
}

TippsVergleichenHaeufigkeit TippsVergleichenHaeufigkeit::Von(const std::string& dateiname, const ve::Wahlzahlen& w)
{
    TippsVergleichenHaeufigkeit h;
    // The tab-separated line supplies the texts for the grid. The counts are kept beside it as
    // numbers, so sums need not read displayed text.
    for (const QString& f : ui::q(ve::WahlzahlenZeile(dateiname, w)).split('\t'))
        h.felder.push_back(f.toStdString());
    h.zahlen = w;
    return h;
}

int64_t TippsVergleichenHaeufigkeit::Summand(int col) const
{
    if (felder.empty())
        return 0;
    constexpr int tipps = ui::col(TippsVergleichenWahlzahlen::Tipps);
    if (col == tipps)
        return zahlen.reihen;
    // Columns right of Tipps stand for the numbers 1 to 50: seven columns on is number 7. Columns
    // outside that range add 0, as does a record without fields.
    const int z = col - tipps;
    return z >= 1 && z <= 50 ? zahlen.anzahl[static_cast<size_t>(z)] : 0;
}

const std::string& TippsVergleichenZeile::Name() const
{
    // The method returns a reference, so a record without fields needs an empty string that
    // outlives the call.
    static const std::string none;
    return felder.empty() ? none : felder.front();
}

QString TippsVergleichen::lineText(const TippsVergleichenZeile& z, int col) const
{
    // While pSortKey_ is set, the file column gives a sort key instead of the name. The character
    // 0x01 sorts before printable ones, so a short first part comes ahead of a longer one that
    // begins with it.
    if (pSortKey_ && col == ui::col(TippsVergleichenErgebnis::Datei))
        return q(modListenauswahl::PTeil(z.Name())) + QChar(0x01) + q(std::string(vb::Trim(z.Name())));
    return col >= 1 && col <= static_cast<int>(z.felder.size()) ? q(z.felder[static_cast<size_t>(col - 1)])
                                                                 : QString();
}

std::vector<std::vector<std::string>> TippsVergleichen::resultRows(const std::vector<int>& rows) const
{
    std::vector<std::vector<std::string>> out;
    for (int r : rows) {
        const TippsVergleichenZeile& z = zeile(r);
        std::vector<std::string> cells;
        // Cells follow the grid's column order without gaps, so cell c - 1 belongs to column c.
        // The ticks have no text in the fields and are taken from the record.
        for (int c = 1; c <= Grid1->Cols(); ++c)
            cells.push_back(c == ui::col(TippsVergleichenErgebnis::Angleichen)  ? modTippvergleich::TickText(z.angleichen)
                            : c == ui::col(TippsVergleichenErgebnis::Verbinden) ? modTippvergleich::TickText(z.verbinden)
                                                                                : lineText(z, c).toStdString());
        out.push_back(std::move(cells));
    }
    return out;
}

void TippsVergleichen::SelectListsByPresets()
{
    // Without the Verbinden column the grid does not hold a full result, and there is nothing to
    // choose from.
    if (Grid1->Cols() < ui::col(TippsVergleichenErgebnis::Verbinden))
        return;
    ui::WaitCursor wait;
    std::array<ve::Vorgabe, ve::kVorgaben> opts;
    // An option counts only if it is ticked and not hidden for this lottery. isVisibleTo asks
    // relative to the panel, so it works even when the panel itself is hidden.
    for (size_t i = 0; i < opts.size(); ++i)
        opts[i] = {sevFrameOption[i]->Value() != 0 && sevFrameOption[i]->isVisibleTo(PicSelectOptions),
                   txtRange[i]->text().toStdString()};
    std::vector<int> all;
    for (int r = 1; r <= Grid1->Rows(); ++r)
        all.push_back(r);
    const std::vector<int> chosen = ve::NachVorgaben(resultRows(all), opts);
    // an was set from this same test, so an option that is off here was switched off by
    // NachVorgaben. Its tick is taken away and its box disabled to show that it had no effect.
    for (size_t i = 4; i < opts.size(); ++i)
        if (!opts[i].an && sevFrameOption[i]->Value() != 0 && sevFrameOption[i]->isVisibleTo(PicSelectOptions)) {
            sevFrameOption[i]->SetValue(0);
            txtRange[i]->setEnabled(false);
        }
    // Grid selection, record marks and the global list are all emptied first, so none of them
    // keeps rows from an earlier choice.
    Grid1->ClearSelection();
    for (TippsVergleichenZeile& z : zeilen_.Records())
        z.verbinden = false;
    gTipplistenAuswahl.clear();
    for (int r : chosen) {
        // The three must name the same rows: the mark for the tick column, the selection for the
        // grid and the path for the join.
        zeile(r).verbinden = true;
        Grid1->SelectRow(r, true);
        gTipplistenAuswahl.push_back(rowListPath(r));
    }
    // The list ends with an empty entry, so its size is one more than the number of lists. With
    // nothing chosen it holds only that entry.
    gTipplistenAuswahl.emplace_back();
    // The marks were changed in the records directly, so the grid has to be told before it shows
    // the new ticks.
    zeilen_.ChangedAll();
}

// ---------------------------------------------------------------- status

void TippsVergleichen::setPanel(int panel, const QString& text, bool fit)
{
    StatusBar1->SetText(panel, text);
    // The width follows the text at 100 a character plus 200: 30 characters give 3200. Without fit
    // the panel keeps its width.
    if (fit)
        StatusBar1->SetWidth(panel, static_cast<int>(text.size()) * 100 + 200);
}

void TippsVergleichen::showRunningDuration(int panel)
{
    // Before a first start the time is not valid, and the duration is then shown as 0.
    const qint64 s = mStartZeit.isValid() ? mStartZeit.secsTo(QDateTime::currentDateTime()) : 0;
    setPanel(panel, "Dauer bisher: " + q(ModTools::FormatDuration(static_cast<double>(s))));
    StatusBar1->SetToolTip(panel, "Dauer der Berechnung bisher:");
}

} // namespace analysis
