/*
 * Shows how often each option of a filter came up in a chosen period of draws beside the expected
 * number, and lets the user tick the options to keep and store them in the macro. The definition
 * behind def_ steers nearly everything: boxes, widths, what is shown at the start and where the
 * values come from. An analysis finds the period, counts, scales the expected values to the number
 * of draws and hands the arrays to the chart. Closing may write them to a cache that the next
 * start can draw from.
 */
#include "filters/dialogs/frmFilterDialog.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ZiehungsZeitraum.h"
#include "filters/modGetFilterFile.h"
#include "platform/Twips.h"
#include "platform/sound.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/ui/TwipsRect.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>

#include <filesystem>
#include <optional>

namespace filterdialogs {

namespace {

using Twips::ToPixels;


using ui::q;


// In twips. The constructor sizes the bar with it and layoutBar places the bar by it, so both must
// use the same value.
constexpr int kBarHeight = 795;

} // namespace

// Dialog's result is dereferenced without a test and kept as a reference, so the filter number
// must be a known one; ShowFilterDialog checks it. The widths are worked out from the captions in
// the current font, which is why boxes, bar and window limits are computed in that order.
frmFilterDialog::frmFilterDialog(int filter, QWidget* parent) : ui::Form(parent), def_(*Dialog(filter))
{
    setObjectName(def_.form);
    const int breite = def_.breiteTwips;
    resize(ToPixels(breite), ToPixels(7395 - 400));

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph1->setGeometry(ui::TwipsRect(60, 60, breite - 135, 6075));

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(breite), ToPixels(kBarHeight));

    sevFrame1 = new QGroupBox("Analyse von-bis", picButton);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->setGeometry(ui::TwipsRect(60, 120, 2955, 650));
    cmbVON = new QComboBox(sevFrame1);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ui::TwipsRect(60, 260, 1400, 330));
    cmbBIS = new QComboBox(sevFrame1);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(ui::TwipsRect(1500, 260, 1395, 330));

    sevProgressBar1 = new QProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(ui::TwipsRect(3060, 120, 1440, 195));
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setVisible(false);
    // the bar shows only while it counts
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v > 0); });

    // the boxes in one row, each as wide as the widest caption needs; hidden
    // ones lie under the first shown box
    const int boxen = static_cast<int>(def_.boxen.size());
    int sichtbar = 0;
    int widest = 0;
    const QFontMetrics boxFont(font());
    for (const auto& b : def_.boxen) {
        // Adding the bool counts the shown boxes. Hidden ones still take part in the widest
        // caption, so all boxes get the same width.
        sichtbar += b.sichtbar;
        widest = std::max(widest, boxFont.horizontalAdvance(QString::fromUtf8(b.caption)));
    }
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    const int boxBreite = indicator + widest + 4;
    const int schritt = boxBreite + ToPixels(60);
    const int frameLeft = ToPixels(4620);
    // A margin of 120 twips on both sides plus one step per shown box; with three shown boxes that
    // is 240 twips and three steps.
    const int frameBreite = 2 * ToPixels(120) + schritt * sichtbar;
    // the bar grows where the boxes need more room than the window had
    const int barBreite = std::max(ToPixels(breite), frameLeft + frameBreite + ToPixels(3000 + 120));
    picButton->resize(barBreite, ToPixels(kBarHeight));
    frameOptions = new QGroupBox(picButton);
    frameOptions->setObjectName("frameOptions");
    frameOptions->setGeometry(frameLeft, ToPixels(60), frameBreite, ToPixels(735));
    int platz = 0;
    for (int i = 0; i < boxen; ++i) {
        const Box& b = def_.boxen[static_cast<size_t>(i)];
        auto* c = new QCheckBox(b.caption, frameOptions);
        c->setObjectName(ui::ElementName(def_.chkName, i));
        // platz counts shown boxes only, so a hidden box between two others leaves no gap in the
        // row. Its place in chkOption still matches its index in def_.boxen.
        c->setGeometry(ToPixels(120) + schritt * (b.sichtbar ? platz : 0), ToPixels(330), boxBreite, ToPixels(255));
        if (b.sichtbar)
            ++platz;
        c->setVisible(b.sichtbar);
        c->setEnabled(b.sichtbar);
        if (b.tip)
            c->setToolTip(b.tip);
        // a user's change by mouse or keyboard; loading sets no flag
        connect(c, &QCheckBox::clicked, this, [this, i] { option_Click(i); });
        chkOption.push_back(c);
    }

    const char* captions[ui::col(Button::Anzahl)] = {"&Schließen", "&Speichern", "&Analyse"};
    // Close and save hang on the right end of the bar: 1440 wide and 1500 apart, they leave 60
    // twips between them. The 3000 + 120 in the bar width keeps save 120 twips clear of the option
    // frame.
    const int lefts[ui::col(Button::Anzahl)] = {barBreite - ToPixels(1500), barBreite - ToPixels(3000),
                                                ToPixels(3060)};
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        auto* b = new QPushButton(captions[i], picButton);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setGeometry(lefts[i], ToPixels(330), ToPixels(1440), ToPixels(435));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);

    // Looks after both period boxes. Its Changed signal tells whether the choice is usable, and
    // the analysis button follows that.
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBIS);
    connect(zeitraum_, &draws::ZiehungsZeitraum::Changed, this,
            [this](bool ok) { ui::at(cmdButton, Button::Analyse)->setEnabled(ok); });

    // A fixed width is reached by equal minimum and maximum, yet never below what the bar needs.
    // Otherwise the bar width is only the lower limit and the window can grow.
    if (def_.festeBreite > 0) {
        const int fest = std::max(ToPixels(def_.festeBreite), barBreite);
        setMinimumWidth(fest);
        setMaximumWidth(fest);
    } else {
        setMinimumWidth(barBreite);
    }
    if (width() < barBreite)
        resize(barBreite, height());
    setMinimumHeight(ToPixels(3000));
}

frmFilterDialog::~frmFilterDialog() = default;

// One entry per box in the order of def_.boxen, hidden boxes included, so the positions fit the
// definition when the macro is read or written.
std::vector<bool> frmFilterDialog::Ticks() const
{
    std::vector<bool> t;
    for (QCheckBox* c : chkOption)
        t.push_back(c->isChecked());
    return t;
}

// Fills the window in an order that the definition partly decides: ticks from the macro and the
// period lists in either sequence, then the first picture according to def_.start.
void frmFilterDialog::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    const std::string menu = MenuCaption(def_.filter);
    setWindowTitle(q("Filter " + menu));
    frameOptions->setTitle(q(def_.frameCaption ? std::string(def_.frameCaption) : menu));
    if (!def_.eigeneSchliessenCaption)
        ui::at(cmdButton, Button::Schliessen)->setText("Schli&eßen");
    if (gToolTipsAnzeigen == -1)
        tips_ = ui::ButtonTips(this, {{ui::at(cmdButton, Button::Schliessen),
                                       "Schließen\nRückkehr zum Programm-Hauptfenster"},
                                      {ui::at(cmdButton, Button::Speichern),
                                       "Speichern\ndie gewählten Optionen werden im aktuell geladenen "
                                       "Makro gespeichert"},
                                      {ui::at(cmdButton, Button::Analyse), "Analyse\ndes gewählten Zeitraumes"}});

    if (def_.start == Start::Cache && !def_.fuellenVorLaden) {
        // drawn before the lists are filled: the footer has no period yet
        Graph1->SetTitle(q(modFilterAnalyse::Titel(def_)), 8, true);
        Graph1->SetFooter(q(modFilterAnalyse::Fuss("", "")), 8, false);
    }
    // The sequence differs by dialog, but both steps must be done before the switch below, which
    // reads the two period boxes.
    if (def_.fuellenVorLaden) {
        zeitraum_->Fill();
        LoadFilterSettings("");
    } else {
        LoadFilterSettings("");
        zeitraum_->Fill();
    }
    sevProgressBar1->setValue(0);

    // Analyse counts at once, Cache draws stored results if they fit, and Startbild shows a
    // prepared picture without counting.
    switch (def_.start) {
    case Start::Analyse:
        Graph1->SetTitle(q(modFilterAnalyse::Titel(def_)), 8, true);
        Graph1->SetFooter(q(modFilterAnalyse::Fuss(cmbVON->currentText().toStdString(),
                                                    cmbBIS->currentText().toStdString())),
                          8, false);
        RunAnalyse();
        break;
    case Start::Cache:
        if (def_.fuellenVorLaden) {
            Graph1->SetTitle(q(modFilterAnalyse::Titel(def_)), 8, true);
            Graph1->SetFooter(q(modFilterAnalyse::Fuss(cmbVON->currentText().toStdString(),
                                                        cmbBIS->currentText().toStdString())),
                              8, false);
        }
        // If the cache is not accepted but something lies at its path, the values are counted
        // anew. With nothing there, the chart keeps just its title and footer until the user
        // starts an analysis.
        if (auto c = modFilterAnalyse::LadeCache(def_, gZiehungsDatei)) {
            SollWerte = c->first;
            IstWerte = c->second;
            DrawGraph();
        } else if (platform::WhatLiesAt(modFilterAnalyse::CachePfad(def_, true)).kind != platform::FileKind::Nothing) {
            // counted from other draws (an edit, another history): counted anew
            RunAnalyse();
        }
        break;
    case Start::Startbild:
        zeige(modFilterAnalyse::Startbild(def_, cmbVON->currentText().toStdString(),
                                          cmbBIS->currentText().toStdString()));
        StatusBar1->SetText(4, q("BEMERKUNG: " + def_.bemerkung));
        break;
    }
    sevProgressBar1->setValue(0);
}

// The current ticks go into LadeMakro along with the path, and the result is set box by box.
// setChecked emits no clicked signal, so option_Click does not run.
void frmFilterDialog::LoadFilterSettings(const std::string& pfad)
{
    const std::vector<bool> t = modFilterAnalyse::LadeMakro(def_, pfad, Ticks());
    // Stops at the shorter of the two lists, so a result of another length cannot index past the
    // boxes.
    for (size_t i = 0; i < t.size() && i < chkOption.size(); ++i)
        chkOption[i]->setChecked(t[i]);
    if (def_.makroNameInPanel1) {
        // The name comes from gMakroDatei, whichever path was passed in.
        const QString name = q(platform::FileNamePart(gMakroDatei));
        StatusBar1->SetText(1, name);
        StatusBar1->SetToolTip(1, "Makroname");
        StatusBar1->SetWidth(1, 100 * static_cast<int>(name.size()) + 200);
        OptionenGeaendert = 0;
    }
}

void frmFilterDialog::SaveFilterSettings(const std::string& pfad)
{
    // Ticks in hidden boxes are taken out before Ticks() is read below, so they are written as not
    // set.
    if (def_.versteckteLeeren)
        for (size_t i = 0; i < chkOption.size(); ++i)
            if (!def_.boxen[i].sichtbar)
                chkOption[i]->setChecked(false);
    int err = 0;
    if (!modFilterAnalyse::SpeichereMakro(def_, pfad, Ticks(), &err)) {
        // Needed for the message alone: an empty path stands for the loaded macro, whose name the
        // user should see. A reason from RewriteRefusal is added if there is one.
        const std::string datei = pfad.empty() ? gMakroDatei : pfad;
        const std::string schutz = platform::RewriteRefusal(datei);
        FileErrorBox::Show("Speichern", datei, err,
                           "Die Filteroptionen konnten nicht im Makro gespeichert werden." +
                               (schutz.empty() ? std::string() : "\r\n" + schutz));
        return;
    }
    // Reached only after a successful write; after a failure the flag stays and closing asks
    // again.
    OptionenGeaendert = 0;
    if (def_.speichernMeldung) {
        platform::sound::Beep();
        StatusBar1->SetText(4, "Die gewählten Einstellungen wurden im aktuell geladenen Makro gespeichert.");
    }
}

// Marks the options as changed and, for dialogs with a wahlText, lists the ticked captions in
// panel 4.
void frmFilterDialog::option_Click(int index)
{
    OptionenGeaendert = -1;
    if (def_.wahlText.empty())
        return;
    std::string gewaehlt;
    // The separator is added only if something is there already, so ticks on "A" and "C" give "A;
    // C".
    for (size_t i = 0; i < chkOption.size(); ++i)
        if (chkOption[i]->isChecked())
            gewaehlt += (gewaehlt.empty() ? "" : "; ") + std::string(def_.boxen[i].caption);
    StatusBar1->SetText(4, q(gewaehlt.empty() ? def_.keineWahlText : def_.wahlText + gewaehlt));
}

void frmFilterDialog::cmdButton_Click(int index)
{
    switch (static_cast<Button>(index)) {
    case Button::Schliessen:
        close();
        break;
    case Button::Speichern:
        SaveFilterSettings("");
        break;
    case Button::Analyse:
        RunAnalyse();
        break;
    default:
        break;
    }
}

// Sets the first and last draw of the period and their number. Returns false if there is no draw
// to count, in which case RunAnalyse ends before anything is counted.
bool frmFilterDialog::findZeitraum()
{
    if (def_.zeitraum == Zeitraum::Bereich) {
        const auto bereich = zeitraum_->Pruefe();
        // Leaves ZiehungVon and ZiehungBis at their former values if the check finds no draw.
        if (bereich.anzahl < 1)
            return false;
        ZiehungVon = bereich.von;
        ZiehungBis = bereich.bis;
    } else {
        auto p = modFilterAnalyse::FindZeitraum(zeitraum_->Eintraege(), cmbVON->currentText().toStdString(),
                                                cmbBIS->currentText().toStdString());
        ZiehungVon = p.von;
        ZiehungBis = p.bis;
    }
    // Both ends count: 100 to 149 makes 50 draws. An end before the start, such as 10 to 5, gives
    // -4 and is turned down by the test below.
    AnzahlZiehungen = static_cast<double>(ZiehungBis - ZiehungVon + 1);
    return AnzahlZiehungen >= 1;
}

// Counts in local variables and stores them at the end, so a stopped or refused run leaves the
// previous values and chart in place. The busy test keeps a second click from starting another
// count while the first lets events through.
void frmFilterDialog::RunAnalyse()
{
    if (IsBusy())
        return;
    LetzteZhgOption = -1;
    if (!findZeitraum())
        return;
    // both passes let the window repaint: no second run, no closing
    std::optional<ui::RunScope> run(std::in_place, this);
    // Made from the run and handed to both counts, so it must not be used after run.reset().
    const RunProgress fortschritt = run->Progress(sevProgressBar1);
    if (def_.wertQuelle == WertQuelle::FilterDat) {
        const std::string pfad = modGetFilterFile::FilterDateiPfad();
        // a folder or pipe there is named as what it is: no start makes it anew
        if (const int err = platform::OpenRefusal(pfad, lesegrenzen::kKombinationsZaehlung);
            err != 0 && err != ENOENT && err != platform::kTooLarge) {
            // The run is ended before the message opens, so the window no longer counts as busy
            // while the box waits. This is why run is an optional.
            run.reset();
            modSevMsgbox::ShowMsgBox(FileErrorBox::Unreadable("Die Filterwert-Datei", pfad, err,
                                                               lesegrenzen::kKombinationsZaehlung),
                                     modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "Analyse");
            return;
        }
        // A missing or oversized file passes the test above and is dealt with here, where the
        // message says how the file is made again.
        if (!modFilterAnalyse::FilterDatVollstaendig(pfad)) {
            run.reset();
            modSevMsgbox::ShowMsgBox("Die Datei 'FILTER.DAT' fehlt oder ist unvollständig.\r\n"
                                     "Die Analyse ist erst nach einem Neustart des Programms möglich, "
                                     "der sie neu erstellt.",
                                     modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "Analyse");
            return;
        }
        modGetFilterFile::FilterDatei datei(pfad);
        if (!datei.IsOpen())
            return;
        // Two passes: the first over the filter file for the expected values, the second over the
        // draws of the period, which also uses the opened file.
        auto ergebnis = modFilterAnalyse::CountSollFilterDat(def_, pfad, fortschritt);
        auto ist = modFilterAnalyse::CountIst(def_, gZiehungsDatei, ZiehungVon, ZiehungBis, &datei, fortschritt);
        // Tested after both passes and before any member is set, so values from different runs
        // never mix.
        if (run->Stopped())
            return;
        KombiWerte = ergebnis;
        IstWerte = ist.ist;
        // Set in this branch alone; in the other one it keeps the -1 from the start of the run.
        LetzteZhgOption = ist.letzterSlot;
        SollWerte = modFilterAnalyse::Skaliere(def_, modFilterAnalyse::AlsKombi(KombiWerte), AnzahlZiehungen);
    } else {
        // No filter file is needed here: the combination counts stand in def_.kombi and are only
        // scaled to the number of draws.
        auto ist = modFilterAnalyse::CountIst(def_, gZiehungsDatei, ZiehungVon, ZiehungBis, nullptr, fortschritt);
        if (run->Stopped())
            return;
        IstWerte = ist.ist;
        SollWerte = modFilterAnalyse::Skaliere(def_, def_.kombi, AnzahlZiehungen);
    }
    run.reset();
    // The value 0 hides the bar through the valueChanged connection made in the constructor.
    sevProgressBar1->setValue(0);
    DrawGraph();
}

// Draws whatever stands in SollWerte and IstWerte, be it from a run or from the cache. The period
// texts are read from the boxes at this moment.
void frmFilterDialog::DrawGraph()
{
    zeige(modFilterAnalyse::Ergebnisbild(def_, SollWerte, IstWerte, LetzteZhgOption,
                                         cmbVON->currentText().toStdString(), cmbBIS->currentText().toStdString()));
    if (def_.hinweis == Hinweis::Bemerkung)
        StatusBar1->SetText(4, q("BEMERKUNG: " + def_.bemerkung));
}

// Puts a finished picture on the chart, whether start picture or result. Everything is cleared
// first, so points of a longer earlier picture do not remain.
void frmFilterDialog::zeige(const modFilterAnalyse::Bild& bild)
{
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->SetSeriesCount(bild.serien);
    Graph1->SetPointCount(static_cast<int>(bild.punkte.size()));
    for (size_t i = 0; i < bild.punkte.size(); ++i) {
        const auto& p = bild.punkte[i];
        // The picture counts its points from 0, the chart from 1.
        const int k = static_cast<int>(i) + 1;
        Graph1->SetLabel(k, q(p.label));
        Graph1->SetValue(1, k, p.soll);
        Graph1->SetValueText(1, k, q(p.sollText));
        Graph1->SetHint(1, k, q(p.sollHinweis));
        // The second series exists only if the picture asks for it; its values, legend and colour
        // are skipped otherwise.
        if (bild.serien > 1) {
            Graph1->SetValue(2, k, p.ist);
            Graph1->SetValueText(2, k, q(p.istText));
            Graph1->SetHint(2, k, q(p.istHinweis));
        }
    }
    Graph1->SetTitle(q(bild.titel), 8, true);
    Graph1->SetFooter(q(bild.fuss), 8, false);
    Graph1->SetLegend(1, "SOLL");
    Graph1->SetSeriesColor(1, 10);
    if (bild.serien > 1) {
        Graph1->SetLegend(2, "IST");
        Graph1->SetSeriesColor(2, 2);
    }
    Graph1->Resume();
}

// The cache is written before the question, so it does not depend on the answer. cancel is not
// touched: the window closes either way, and Yes just saves first.
void frmFilterDialog::Form_QueryUnload(bool& cancel)
{
    // only a result on screen replaces the cache
    if (def_.cache)
        modFilterAnalyse::SpeichereCache(def_, SollWerte, IstWerte, gZiehungsDatei);
    if (OptionenGeaendert == -1) {
        const int antwort = modSevMsgbox::MsgBox("Die Filteroptionen wurden geändert.\r\n"
                                                 "Die Änderungen wurden noch nicht gespeichert.\r\n"
                                                 "Möchten Sie die Änderungen speichern?",
                                                 modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, modSubroutinen::ExeName());
        if (antwort == modSevMsgbox::vbYes)
            cmdButton_Click(ui::col(Button::Speichern));
    }
}

// Stacks the window from the bottom: status bar, button bar, and the chart in what is left above.
void frmFilterDialog::layoutBar()
{
    const int w = width();
    const int h = height();
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - statusH, w, statusH);
    const int barH = ToPixels(kBarHeight);
    const int top = h - (statusH + barH);
    // The bar keeps its width and sticks to the right edge, so in a window 200 pixels wider than
    // the bar it starts at 200. The minimum width set in the constructor keeps this from going
    // negative.
    picButton->move(w - picButton->width(), top);
    // From 60 twips down to the top of the bar. max holds width and height at 0 or more in a small
    // window.
    Graph1->setGeometry(ToPixels(60), ToPixels(60), std::max(0, w - ToPixels(120)), std::max(0, top - ToPixels(60)));
}

// A minimised window is skipped, so its controls keep their last places.
void frmFilterDialog::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (!isMinimized())
        layoutBar();
}

// Does nothing for an unknown filter number, which the constructor could not handle. The window
// lives on the stack and is gone once showModal returns.
void ShowFilterDialog(int filter)
{
    if (!Dialog(filter))
        return;
    frmFilterDialog f(filter);
    ui::ToolHost::showModal(f);
}

} // namespace filterdialogs
