/*
 * Counts the numbers of one tip list and shows the result as grid, chart and status panels. A list
 * comes in from the main document on activation or through the file dialog, and both ways end in
 * AnalyseTippliste(), which fills the state that the chart, the pop-up menu and the sorting use
 * afterwards. Button clicks arrive in ButtonAction(), while the two drop-down buttons act through
 * their menu items. Analysing, opening and equalising run inside busy(), which leaves the buttons
 * enabled when it ends.
 */
#include "analysis/distribution/ZahlenImTipp.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/ui/QtText.h"

#include "analysis/distribution/VerteilungsAnzeige.h"
#include "analysis/distribution/VerteilungsDruck.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>

#include <filesystem>

namespace analysis {

namespace {

namespace mz = modZahlenImTipp;
namespace dv = analysis::distribution;
using Twips::FromPixels;
using Twips::ToPixels;
using ui::TwipsRect;

using ui::q;
using ui::u;

// True only for a regular file: an empty path, a missing file and a folder all give false.
bool existiert(const std::string& pfad)
{
    return !pfad.empty() && platform::WhatLiesAt(pfad).kind == platform::FileKind::Regular;
}

// Twips, wide enough for the seven buttons below, the last of which ends at 10380. The minimum
// window width is derived from it: 10500 + 600 = 11100.
constexpr int kPicButtonBreite = 10500;

// left to right in the button bar
const std::vector<dv::Knopf> kKnoepfe = {
    {ui::col(ZahlenImTippButton::Analyse), "Anal&yse", "Analyse", "der Tippliste bzgl der Verteilung der Wahlzahlen"},
    {ui::col(ZahlenImTippButton::Oeffnen), "&Öffnen", "Öffnen", "einer Tippliste um diese zu Analysieren"},
    {ui::col(ZahlenImTippButton::Angleichen), "An&gleichen", "Angleichen", "", true},
    {ui::col(ZahlenImTippButton::Suchen), "&Suchen", "Suchen", "ein Suchkontext wird angezeigt"},
    {ui::col(ZahlenImTippButton::Drucken), "&Drucken", "Drucken", "des Ananlyse-Ergebnisses als Grafik oder Text",
     true},
    {ui::col(ZahlenImTippButton::Abbrechen), "&Abbrechen", "Abbrechen", "laufender Funktionen"},
    {ui::col(ZahlenImTippButton::Schliessen), "Schli&eßen", "", ""},
};

} // namespace

ZahlenImTipp::ZahlenImTipp(QWidget* parent)
    : dv::VerteilungsFenster("ZahlenImTipp", kKnoepfe, kPicButtonBreite, parent)
{
    setMinimumSize(ToPixels(kPicButtonBreite + 600), ToPixels(5000));

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    verteilungTabelle_ = std::make_unique<dv::VerteilungsTabelle>(Grid1);
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { Grid1_HeaderClick(col); });
    connect(Grid1, &ui::Grid::CellClick, this, [this](int, int, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            ui::PopupMenu(hmnuFile, QCursor::pos());
    });

    // The cast holds only because the entry in kKnoepfe has its menu flag set; without the flag
    // the base class makes a plain QPushButton. The same goes for Drucken below.
    auto* angleichen = static_cast<ui::MenuButton*>(ui::at(cmdButton, ZahlenImTippButton::Angleichen));
    angleichen->AddItem("Abgleich mit Basistipp");
    angleichen->AddItem("Abgleich per Zufallsreihe");
    auto* drucken = static_cast<ui::MenuButton*>(ui::at(cmdButton, ZahlenImTippButton::Drucken));
    for (const char* item : {"nur Grafik drucken", "nur Text drucken", "Grafik und Text"})
        drucken->AddItem(item);
    // Off until there is something to work on. No code here turns them on one by one: the end of
    // the first busy() run does it.
    for (auto k : {ZahlenImTippButton::Angleichen, ZahlenImTippButton::Drucken, ZahlenImTippButton::Suchen})
        ui::at(cmdButton, k)->setEnabled(false);
    ui::at(cmdButton, ZahlenImTippButton::Analyse)->setEnabled(false);

    // Items are numbered from 1 in the order they were added.
    connect(angleichen, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        if (item == 1)
            busy([this] {
                // The base tip is asked for only once. If the path is still empty after the
                // choice, nothing is equalised.
                if (sBaseTippPath.empty())
                    BasistippWaehlen();
                if (!sBaseTippPath.empty())
                    AngleichenMitBasistipp();
            });
        else if (item == 2)
            busy([this] { AngleichenPerZufall(); });
    });
    connect(drucken, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        // Set before either print call, since it tells them whether chart and text belong
        // together. For item 3 both conditions hold, and the chart has to come first because its
        // page is left open for the text.
        GrafikUndText = item == 3 ? 1 : 0;
        if (item == 1 || item == 3)
            GrafikDrucken();
        if (item == 2 || item == 3)
            TextDrucken();
    });

    baueSuchePanel();
    // Later children lie above earlier ones, and the chart and grid were made after the bar.
    picButton->raise();
}

ZahlenImTipp::~ZahlenImTipp() = default;

ui::MenuButton* ZahlenImTipp::basistippSuche() const
{
    // This index has no entry in kKnoepfe, so the base class makes no button for it; the slot must
    // hold a MenuButton before this is called.
    return static_cast<ui::MenuButton*>(ui::at(cmdButton, ZahlenImTippButton::BasistippSuche));
}

void ZahlenImTipp::Form_Load()
{
    LadeRahmen(u("Wahlzahl-Häufigkeit in der Tippliste"));
    // A stored width below the minimum is raised: 9000 becomes 11100.
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, std::max(gChildWidth, kPicButtonBreite + 600));
}

void ZahlenImTipp::Form_Activate()
{
    // hidden on its way out (the number choice is up): nothing to analyse
    if (!isVisible())
        return;
    // the main window's list only when it changed: a list chosen through
    // "Öffnen" stays the analysed one otherwise
    const std::string& hauptliste = tiplist::Document::Instance().Path();
    if (!hauptliste.empty() && hauptliste != letzteHauptliste_) {
        // Remembered before the analysis, so the next activation with the same path does not start
        // it again. TipplistePfad has to be set before the two calls below, as both read it.
        letzteHauptliste_ = hauptliste;
        TipplistePfad = hauptliste;
        setzeBasistipp(false);
        ButtonClick(ui::col(ZahlenImTippButton::Analyse));
    }
    analyseFreigeben();
}

void ZahlenImTipp::Form_QueryUnload(bool&)
{
    verteilung.reset();
    Basisfeld.reset();
}

void ZahlenImTipp::analyseFreigeben()
{
    // A path of blanks counts as no list.
    ui::at(cmdButton, ZahlenImTippButton::Analyse)->setEnabled(!vb::Trim(TipplistePfad).empty());
}

void ZahlenImTipp::setzeBasistipp(bool eigenerBasistipp)
{
    // Three cases: a base tip found for the list is taken; if none is found and the list may be
    // its own base tip, the list itself is taken; otherwise the stored path stays as it was. The
    // button is enabled only in the first two, and only if that file exists. It is not disabled
    // here, which is why TipplisteOeffnen() does that beforehand.
    const auto basis = mz::OriginalBasistipp(TipplistePfad);
    if (basis)
        OriginalBasistippPfad = *basis;
    else if (eigenerBasistipp)
        OriginalBasistippPfad = TipplistePfad;
    if ((basis || eigenerBasistipp) && existiert(OriginalBasistippPfad)) {
        basistippSuche()->setEnabled(true);
        basistippSuche()->SetBalloon("Original-Basistipp", q(platform::FileNamePart(OriginalBasistippPfad)), 1);
    }
}

void ZahlenImTipp::ButtonAction(int index)
{
    // Abbrechen does not get this far, as ButtonClick() returns before it. Angleichen and Drucken
    // work through their menus and end in the default branch.
    switch (static_cast<ZahlenImTippButton>(index)) {
    case ZahlenImTippButton::Schliessen:
        close();
        break;
    case ZahlenImTippButton::Analyse:
        busy([this] { AnalyseTippliste(TipplistePfad, 0); });
        break;
    case ZahlenImTippButton::Oeffnen:
        busy([this] { TipplisteOeffnen(); });
        break;
    case ZahlenImTippButton::SucheSchliessen:
        SuchePanelSchliessen();
        break;
    case ZahlenImTippButton::Speichern:
        AuszugBenennen();
        break;
    case ZahlenImTippButton::TippSuche:
        WZSuche(TipplistePfad, WZGruppe);
        // Joining needs the extract as a file, so the button follows what is on disk after the
        // search.
        ui::at(cmdButton, ZahlenImTippButton::Verbinden)->setEnabled(existiert(AuszugPfad));
        break;
    case ZahlenImTippButton::Suchen:
        picSeek->show();
        picSeek->raise();
        break;
    case ZahlenImTippButton::Kuerzen:
        TippreihenKuerzen();
        break;
    case ZahlenImTippButton::Verbinden:
        TippsVerbinden();
        break;
    default:
        break;
    }
}

void ZahlenImTipp::TipplisteOeffnen()
{
    OriginalBasistippPfad.clear();
    basistippSuche()->setEnabled(false);
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = gSpielscheinTyp + " - Tippliste öffnen";
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    if (const auto datei = platform::modal::ChooseFile(req); datei && !datei->empty()) {
        TipplistePfad = *datei;
        Graph1->Clear();
        // Zero makes the analysis below store its row count as the new starting count.
        TippreihenAnfang = 0;
        TippreihenAktuell = 0;
        setzeBasistipp(true);
        AnalyseTippliste(TipplistePfad, 0);
    }
    analyseFreigeben();
}

void ZahlenImTipp::AnalyseTippliste(const std::string& pfad, int32_t behalteMittel)
{
    // Emptied before the list is read, so after a failed read the grid and chart stay but the menu
    // has no numbers left to pass on.
    ZahlenUeberDurchschnitt.clear();
    ZahlenUnterDurchschnitt.clear();
    // reading never makes a list: a missing one leaves everything shown
    const auto z = existiert(pfad) ? mz::ZaehleListe(pfad) : std::nullopt;
    if (!z)
        return;
    // The old result goes only now that the new count is there.
    verteilungTabelle_->Leere();
    Graph1->Clear();
    // pfad can be TipplistePfad itself, which the assignment leaves unchanged. The row count then
    // goes to TippreihenAnfang while that is 0, otherwise to TippreihenAktuell: a first analysis
    // with 500 rows sets the start to 500, a later one with 620 sets only the current count.
    TipplistePfad = pfad;
    (TippreihenAnfang == 0 ? TippreihenAnfang : TippreihenAktuell) = z->zeilen;
    // The bar takes an int, so a larger row count is capped. The value 1 marks a list with rows as
    // begun; the end of the method puts it back to 0.
    sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(z->zeilen, INT32_MAX)));
    sevProgressBar1->setValue(z->zeilen > 0 ? 1 : 0);

    const std::string name = platform::FileNamePart(pfad);
    StatusBar1->SetText(1, q(name));
    StatusBar1->SetToolTip(1, q(pfad));
    StatusBar1->SetText(2, q(ModTools::FormatAnzahl(z->zeilen)));
    StatusBar1->SetToolTip(2, "Anzahl der Tippreihen");
    StatusBar1->SetText(6, "0");
    StatusBar1->SetText(7, "0");
    // Widths follow the text length, so the texts must be set first: 10 characters give 10 * 90 +
    // 180 = 1080.
    for (int p = 1; p <= 7; ++p)
        StatusBar1->SetWidth(p, static_cast<int>(StatusBar1->Text(p).size()) * 90 + 180);

    // The text in the offset field is read with the user's decimal separator and shifts the mean;
    // the unshifted mean goes into the field's tip and its Tag.
    const mz::Verteilung v = mz::Auswerten(*z, mz::Versatz(txtDurchschnitt->text().toStdString(), gDezimalTrenner), behalteMittel);
    const std::string tatsaechlich = std::to_string(v.mittelTatsaechlich);
    ui::SetBalloonTip(txtDurchschnitt, "Durchnitt manipulieren", u("Durchschnitt tatsächlich = ") + q(tatsaechlich), 1);
    txtDurchschnitt->setProperty("Tag", q(tatsaechlich));
    dv::SetzePanel(*StatusBar1, 4, std::to_string(v.bank), std::to_string(v.bank) + " Bankzahlen");
    dv::SetzePanel(*StatusBar1, 5, std::to_string(v.system), std::to_string(v.system) + " Systemzahlen");

    verteilungTabelle_->Fuelle(v);
    Durchschnitt = v.durchschnitt;
    ZahlenUeberDurchschnitt = v.ueber;
    ZahlenUnterDurchschnitt = v.unter;
    dv::ZeigeMittel(*StatusBar1, Durchschnitt, v.anzUeber, v.anzUnter);
    // Two more than the highest count, so 40 gives 42. It is a member, like Durchschnitt, because
    // the redraw after sorting needs both without a new analysis.
    MaxAnzahl = v.maxAnzahl + 2;
    dv::ZeichneGrafik(*Graph1, mz::Grafik(v), mz::kTitel, q(mz::Fusszeile(name, v)), Durchschnitt, MaxAnzahl);
    verteilung = v;
    sevProgressBar1->setValue(0);
}

void ZahlenImTipp::GrafikAusTabelle()
{
    // Takes the rows from the table and not from the stored analysis, so the chart follows the
    // order the grid has now.
    dv::ZeichneGrafik(*Graph1, mz::GrafikAusTabelle(verteilungTabelle_->Zeilen(), Durchschnitt), mz::kTitel, q(TipplistePfad),
                      Durchschnitt, MaxAnzahl);
}

void ZahlenImTipp::Grid1_HeaderClick(int col)
{
    // Sorting comes first, since the redraw reads the table.
    verteilungTabelle_->Sortiere(col);
    GrafikAusTabelle();
}

void ZahlenImTipp::LayoutWindow()
{
    const int picTop = LegeLeistenAn();
    if (isMinimized())
        return;
    const int w = FromPixels(width());
    // Twips, with a margin of 60 on each side: a width of 12000 puts the grid at 10200, and the
    // chart runs from 60 to 10140, which leaves 60 between them.
    const int gridLeft = w - (1740 + 60);
    // a window too small for the layout keeps the controls where they are
    if (picTop - 60 >= 0 && gridLeft - 120 >= 0) {
        Grid1->setGeometry(TwipsRect(gridLeft, 60, 1740, picTop - 60));
        Graph1->setGeometry(TwipsRect(60, 60, gridLeft - 120, picTop - 60));
    }
    // The search panel is centred across the window, a quarter of the way down to the bar. This
    // happens even when the grid and chart were left alone.
    picSeek->move(ToPixels((w - FromPixels(picSeek->width())) / 2), ToPixels(picTop / 4));
}

void ZahlenImTipp::resizeEvent(QResizeEvent* e)
{
    dv::VerteilungsFenster::resizeEvent(e);
    LayoutWindow();
}

void ShowZahlenImTipp()
{
    // The form lives on the stack, so its lists, paths and analysis are gone once showModal()
    // returns; each call starts with a fresh window.
    ZahlenImTipp form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
