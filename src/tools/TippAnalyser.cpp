/*
 * Counts how often each row number turns up in a tip list file and lists the results by a typed
 * range, ready to sort, save as a new list or print. Opening a file runs a counting pass into a
 * static state, which outlives the window; a second step filters that count into the window's own
 * listing. The virtual grid, the sort, the save and the printout all work on that one listing.
 * Counting and listing run inside a run scope which ButtonClick sets up, so that the stop button
 * can end them early.
 */
#include "tools/TippAnalyser.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/SaveOnName.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/modDruckerKontext.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/Printer.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/EnableControls.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/Paths.h"
#include "tiplist/Entries.h"
#include "tiplist/SaveList.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include <iterator>

namespace tools {

namespace {

using Twips::ToPixels;
namespace ta = modTippAnalyser;

using ui::q;


constexpr int kAnalyserBreite = 8000;   // twips

} // namespace

// One state for the whole program run, built on the first call. A window opened later still finds
// the last count here and can list it again without reading the file.
TippAnalyser::Zustand& TippAnalyser::State()
{
    static Zustand z;
    return z;
}

TippAnalyser::TippAnalyser(QWidget* parent) : ui::Form(parent)
{
    setObjectName("TippAnalyser");
    setWindowTitle("Tipp-Analyser");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetVirtualMode(true);
    Grid1->SetFooterVisible(true);
    lay->addWidget(Grid1, 1);
    // The grid keeps no cell texts; it asks for a row when it needs one. Grid rows start at 1 and
    // the entries at 0, so row 1 shows e[0]. A row past the end, for instance while the listing is
    // empty, is left blank. The row numbers are stored once and both their texts are made from
    // idNr here.
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) {
        const auto& e = listung_.Eintraege();
        if (r.row < 1 || static_cast<size_t>(r.row) > e.size())
            return;
        const ta::Eintrag& x = e[static_cast<size_t>(r.row) - 1];
        const QColor face = palette().color(QPalette::Button);
        r.Cell(ui::col(TippAnalyserColumn::IdNr)).text = q(ta::IdNrText(x.idNr));
        r.Cell(ui::col(TippAnalyserColumn::Trenner1)).back = face;
        r.Cell(ui::col(TippAnalyserColumn::Tippreihe)).text = q(ta::ZahlenText(x.idNr));
        r.Cell(ui::col(TippAnalyserColumn::Trenner2)).text = "x";
        r.Cell(ui::col(TippAnalyserColumn::Trenner2)).back = face;
        r.Cell(ui::col(TippAnalyserColumn::Anzahl)).text = q(ta::AnzahlText(x.anzahl, State().mAnzStellen));
    });
    connect(Grid1, &ui::Grid::HeaderClick, this,
            [this](int col, Qt::MouseButton b) { HeaderClick(col, b == Qt::RightButton); });

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    auto* bar = new QHBoxLayout(picButton);
    lblBereich = new QLabel(" Bereich", picButton);
    txtBereich = new QLineEdit(picButton);
    txtBereich->setObjectName("txtBereich");
    txtBereich->setMaxLength(15);
    txtBereich->setFixedWidth(ToPixels(1200));
    bar->addWidget(lblBereich);
    bar->addWidget(txtBereich);
    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setValue(0);
    bar->addWidget(sevProgressBar1, 1);
    // The position in this array is the index handed to ButtonClick, so the captions must stand in
    // the order of TippAnalyserButton. The assert checks the number of captions, not their order:
    // two swapped captions would still compile and start the wrong action.
    const char* captions[] = {"Schli&eßen", "Anal&yse", "&Öffnen", "&Speichern", "&Abbrechen", "&Drucken"};
    static_assert(std::size(captions) == static_cast<size_t>(TippAnalyserButton::Count));
    for (int i = 0; i < ui::col(TippAnalyserButton::Count); ++i) {
        auto* b = new QPushButton(captions[i], picButton);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        // In a Qt dialog, Enter presses an auto-default button. Without this, Enter typed in the
        // range field could start one.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        cmdButton.push_back(b);
        bar->addWidget(b);
    }
    for (auto k : {TippAnalyserButton::Speichern, TippAnalyserButton::Drucken})
        ui::at(cmdButton, k)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, TippAnalyserButton::Abbrechen));
    lay->addWidget(picButton);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(1000);
    StatusBar1->AddPanel(1000);
    StatusBar1->AddPanel(3500, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1000);
    lay->addWidget(StatusBar1);
    setupColumns();
}

TippAnalyser::~TippAnalyser() = default;

void TippAnalyser::Form_Load()
{
    // Centres the window in the child area, all in twips: a child width of 12000 gives (12000 -
    // 8000) / 2 = 2000, while 6000 gives -1000, which the max below turns into 0 so that the left
    // edge stays visible. A child height not yet known (0) falls back to 8400.
    const int left = (gChildWidth - kAnalyserBreite) / 2;
    ui::PlaceInChildArea(this, gChildTop, std::max(0, left), gChildHeight > 0 ? gChildHeight : 8400, kAnalyserBreite);
    // The value for "show tips" is -1, not just non-zero; with any other value tips_ stays empty.
    if (gToolTipsAnzeigen == -1)
        tips_ = ui::ButtonTips(
            this, {{ui::at(cmdButton, TippAnalyserButton::Analyse),
                    "Analyse\nder Tippliste bzgl der Verteilung der Wahlzahlen"},
                   {ui::at(cmdButton, TippAnalyserButton::Oeffnen), "Öffnen\neiner Tippliste um diese zu Analysieren"},
                   {ui::at(cmdButton, TippAnalyserButton::Speichern),
                    "Speichern\nDie angezeigten Tippreihen werden als Tippliste gespeichert."},
                   {ui::at(cmdButton, TippAnalyserButton::Abbrechen), "Abbrechen\nlaufender Funktionen"},
                   {ui::at(cmdButton, TippAnalyserButton::Drucken), "Drucken\ndes Ananlyse-Ergebnisses-"}});
}

// Runs in the constructor and again for each finished listing, hence the Clear first. The columns
// must be added in the order of TippAnalyserColumn, because the row handler, the header click and
// the footer address them by that enum.
void TippAnalyser::setupColumns()
{
    Grid1->Clear();
    Grid1->AddColumn("idnr", "IDNr", 1100);
    Grid1->AddColumn("sep0", "", 100);
    Grid1->AddColumn("rh", "Tippreihe", 1700);
    Grid1->AddColumn("sep1", "", 100);
    Grid1->AddColumn("co", "Anz", 800);
}

void TippAnalyser::ButtonClick(int index)
{
    if (index < 0 || index >= static_cast<int>(cmdButton.size()))
        return;
    const auto knopf = static_cast<TippAnalyserButton>(index);
    // Puts the bar at the pressed button before any work starts. Both are children of picButton,
    // so the button's x can be used as it is.
    sevProgressBar1->move(ui::at(cmdButton, knopf)->x(), sevProgressBar1->y());
    switch (static_cast<TippAnalyserButton>(knopf)) {
    case TippAnalyserButton::Schliessen:
        close();
        break;
    case TippAnalyserButton::Analyse:
    case TippAnalyserButton::Oeffnen: {
        {
            // The inner braces end the run before the controls are switched on again below. On
            // leaving them, current goes first and run second, so the link through run_ is given
            // up while the run still exists.
            ui::RunScope run(this, ui::at(cmdButton, TippAnalyserButton::Abbrechen));
            const ui::CurrentRun current(run_, run);
            if (knopf == TippAnalyserButton::Analyse)
                ListByRange();
            else
                OpenAndCount();
        }
        // afterwards every control is on but the stop button
        modDateiOperationen::EnableControls(this, true);
        for (QPushButton* b : cmdButton)
            b->setEnabled(true);
        // OpenAndCount switches the range field off and leaves it off when the dialog is cancelled
        // or the count fails; here it comes back in those cases too. The stop button has to follow
        // the loop above, which has just switched it on.
        txtBereich->setEnabled(true);
        ui::at(cmdButton, TippAnalyserButton::Abbrechen)->setEnabled(false);
        break;
    }
    case TippAnalyserButton::Speichern:
        SaveResultAsList();
        break;
    case TippAnalyserButton::Abbrechen:
        // the run scope of the run takes the stop
        ui::at(cmdButton, TippAnalyserButton::Abbrechen)->setEnabled(false);
        DoEvents();
        break;
    case TippAnalyserButton::Drucken:
        PrintResult();
        break;
    default:
        break;
    }
}

// Asks for a list and starts the count. Cancelling returns before anything is counted, so the
// earlier count and the listing in the grid stay as they were.
void TippAnalyser::OpenAndCount()
{
    Zustand& z = State();
    z.mTipplisteDatei.clear();
    txtBereich->clear();
    txtBereich->setEnabled(false);
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    req.title = gSpielscheinTyp + " - Tippliste öffnen";
    const auto pfad = platform::modal::ChooseFile(req);
    if (!pfad || pfad->empty())
        return;
    z.mTipplisteDatei = *pfad;
    CountCombinationIds();
}

// Counts the chosen file into a local result and takes it over only on success; a stop or a read
// error leaves the former count in place. On success it goes straight on to the listing, within
// the same run.
void TippAnalyser::CountCombinationIds()
{
    Zustand& z = State();
    ui::WaitCursor sanduhr;
    DoEvents();
    StatusBar1->SetText(4, "Erst-Analyse läuft, bitte warten...");
    // A first pass just for the length of the progress bar. A negative row count becomes 0 and the
    // bar then gets the range 0 to 1; the work still goes on to Zaehle, which supplies the reason
    // if the file can't be read.
    const int64_t n = std::max<int64_t>(0, TipListStream::CountRows(z.mTipplisteDatei).rows);
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(n, 1)));
    std::string why;
    ta::Zaehlung neu;
    // Without a run the fallback moves the bar, lets events through and returns true, so such a
    // count is not stopped from here.
    const RunProgress progress = run_ ? run_->Progress(sevProgressBar1) : [this](int64_t rows, int64_t) {
        sevProgressBar1->setValue(static_cast<int>(rows));
        DoEvents();
        return true;
    };
    const bool ok = ta::Zaehle(z.mTipplisteDatei, neu, &why, progress);
    sevProgressBar1->setValue(0);
    if (!ok) {
        StatusBar1->SetText(4, "");
        if (!why.empty())   // a stop has nothing to report
            modSevMsgbox::ShowMsgBox(TipListStream::Unreadable("Die Tippliste", z.mTipplisteDatei, 0, why),
                                     modSevMsgbox::vbCritical,
                                     "Tipp-Analyser");
        return;
    }
    // From here the order matters: the start range is derived from the new count, and ListByRange
    // reads the range back out of the text field and the count out of the state.
    z.zaehlung = std::move(neu);
    Grid1->SetTitle(q(platform::FileNamePart(z.mTipplisteDatei) + "(" + ModTools::FormatAnzahl(z.zaehlung.zeilen) + " Tipps)"));
    txtBereich->setText(q(ta::StartBereich(z.zaehlung)));
    txtBereich->setEnabled(true);
    // Taken from the largest count and used for the counts in the grid and in the printout, so it
    // has to be set before the grid asks for rows.
    z.mAnzStellen = ta::Stellen(z.zaehlung.maximum);
    StatusBar1->SetText(4, "");
    ListByRange();
}

// Builds the listing from the stored count and the text in the range field without touching the
// file, so a changed range needs no new count.
void TippAnalyser::ListByRange()
{
    Zustand& z = State();
    // nothing counted yet in this program run: nothing to list
    if (!z.zaehlung.Gezaehlt())
        return;
    const ta::Bereich b = ta::LeseBereich(txtBereich->text().toStdString());
    StatusBar1->SetText(4, "Analyse läuft, bitte warten...");
    ui::WaitCursor sanduhr;
    DoEvents();
    // a stopped listing leaves the grid with the listing before it
    const bool fertig = listung_.Fuelle(z.zaehlung, b, run_ ? run_->Progress(sevProgressBar1) : RunProgress{});
    // Reset before the result is looked at, so the bar is empty after a stop as well.
    sevProgressBar1->setValue(0);
    if (!fertig) {
        StatusBar1->SetText(4, "");
        return;
    }
    // Drawing is held back while the columns are rebuilt and the row count changes, otherwise the
    // grid could ask for rows halfway through. Setting the row count is enough to fill it, as the
    // cells are fetched on demand.
    Grid1->SetRedraw(false);
    setupColumns();
    Grid1->SetRows(static_cast<int>(listung_.Size()));
    Grid1->SetRedraw(true);
    Grid1->SetFooterText(ui::col(TippAnalyserColumn::IdNr),
                         q(ModTools::FormatAnzahl(static_cast<int64_t>(listung_.Size()))));
    Grid1->Refresh();
    StatusBar1->SetText(4, z.zaehlung.uebergangen > 0
                               ? q(ModTools::FormatAnzahl(z.zaehlung.uebergangen) +
                                   " Tippreihen mit ungültiger IdNr übergangen")
                               : QString());
    ui::at(cmdButton, TippAnalyserButton::Speichern)->setEnabled(true);
}

// Sorts the listing itself, not just the view, so saving and printing are handed the entries in
// the order shown. The number and the row of numbers share one sort key, because the latter is
// made from the former.
void TippAnalyser::HeaderClick(int col, bool right)
{
    using S = ta::Listung::Spalte;
    // a left click sorts descending, a right click ascending; the separator
    // columns hold the same text in every row, so sorting them keeps the order
    if (col == ui::col(TippAnalyserColumn::IdNr) || col == ui::col(TippAnalyserColumn::Tippreihe))
        listung_.Sortiere(S::IdNr, !right);
    else if (col == ui::col(TippAnalyserColumn::Anzahl))
        listung_.Sortiere(S::Anzahl, !right);
    else
        return;
    // The number of rows is unchanged, so asking for the cells again is enough.
    Grid1->Refresh();
}

void TippAnalyser::SaveResultAsList()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt";
    req.title = gSpielscheinTyp + " - als Tippliste speichern";
    req.askOverwrite = false;
    const auto gewaehlt = platform::modal::ChooseFile(req);
    // A cancelled dialog yields an empty target, and so leaves by the same exit as a target that
    // OpenForSave returns without a path.
    const SaveOnName::Target ziel =
        gewaehlt ? tiplist::entries::OpenForSave({}, *gewaehlt, SaveOnName::kListe, req.title) : SaveOnName::Target{};
    if (ziel.path.empty())
        return;
    StatusBar1->SetText(4, "Erstelle Tippliste, bitte warten...");
    ui::WaitCursor sanduhr;
    // The callback writes to the path it is given, which need not be ziel.path; keep using liste
    // here.
    const bool ok = tiplist::SaveListRows(ziel, [&](const std::string& liste, std::string* error) {
                        return ta::Speichere(liste, listung_.Eintraege(), error);
                    }).ok;
    if (!ok) {
        StatusBar1->SetText(4, "");
        modSevMsgbox::ShowMsgBox("Beim Speichern als Tippliste ist ein Fehler aufgetreten.", modSevMsgbox::vbCritical,
                                 "Speicherfehler");
        return;
    }
    StatusBar1->SetText(4, "Tippliste wurde erstellt.");
}

void TippAnalyser::PrintResult()
{
    // The printer dialog comes before the check for an empty listing, so with nothing listed the
    // dialog still appears and the method then ends without a message.
    if (modDruckerKontext::ShowDruckerDialog(1) == modDruckerKontext::kAbbruch)
        return;
    if (listung_.Size() == 0)
        return;
    const std::string titel = "Tippanalyse von " + platform::FileNamePart(State().mTipplisteDatei);
    ui::WaitCursor sanduhr;
    auto device = platform::printer::Open();
    const bool ok = device && ta::Drucke(*device, titel, listung_.Eintraege(), State().mAnzStellen);
    // A document that was begun but failed is dropped. If no device could be opened there is
    // nothing to drop, but ok is false and the message below may still be due.
    if (!ok && device)
        device->KillDoc();
    // a PDF file the printer could not have was named in its own box
    if (!ok && !platform::printer::Told())
        modSevMsgbox::ShowMsgBox("Beim Erstellen des Druckauftrages ist ein Fehler aufgetreten.\r\n"
                                 "Der Ausdruck konnte nicht erstellt werden!",
                                 modSevMsgbox::vbCritical, "Fehler in der Druckprozedur");
}

// The window is a local object, so it is gone once the modal call returns; the count in State()
// remains for the next one.
void ShowTippAnalyser()
{
    TippAnalyser f;
    ui::ToolHost::showModal(f);
}

} // namespace tools
