/*
 * Shows the slip numbers of a tip list in a grid, lets the user type them, count them up or draw
 * them at random, and writes them back. numbers_ holds one text per slip and is the data behind
 * the virtual grid: a load fills it, edits and buttons change it, a save hands it on. Changes go
 * through markChanged, which enables saving and makes closing ask. gTippsProSchein sets how many
 * rows share a slip, so switching the option reloads the list. Loads and saves lock the window in
 * a RunScope that uses the cancel button, and the list is written through tiplist::Document.
 */
#include "tiplist/FormScheinNrVergabe.h"
#include "platform/FileAt.h"
#include "core/Lesegrenzen.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/sound.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/EnableControls.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Document.h"
#include "tiplist/modScheinNrVergabe.h"
#include "tiplist/modTippliste.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <iterator>

namespace fs = std::filesystem;
namespace ns = modScheinNrVergabe;

namespace {
using ui::q;
using ui::u;

const char* const kAnleitung[] = {
    "Kurzanleitung zur Bedienung:",
    "=====================",
    "Falls derzeit keine Tippliste geöffnet ist, laden Sie eine Tippliste zur Bearbeitung der Spielschein-Nummer "
    "über den Schalter [Öffnen]",
    "",
    "Auch wenn keine Teilnahme am Spiel77, Super6 oder GlücksSpirale gewünscht ist, wird die 7-stellige "
    "Spielschein-Nummer für die Online-Tippabgabe benötigt.",
    "Für die Ausgabe des Spielscheines auf dem Drucker wird die Spielschein-Nr. nicht benötigt, da hier die auf dem "
    "Spielschein abgedruckte Nummer maßgebend ist.",
    "",
    "Die Anzahl der Tippreihen je Spielschein ist in den einzelnen Bundesländern unterschiedlich und deshalb für die "
    "Online-Tippabgabe (OTA) auf 8 Tippreihen je Spielschein festgelegt.",
    "",
    "",
    "",
    "",
    "",
    "Über den Schalter [Nummern per Zufall] können Spielschein-Nummern per Zufall erzeugt und der Tippliste "
    "zugewiesen werden.",
    "Der Schalter [Nummern per Zufall] wird aktiv sobald eine Tippliste geladen wurde.",
    "",
    "Durch einen Klick auf den Spaltenbezeichner 'ScheinNr' wird die Spielschein-Nr. der aktuellen Zeile (blau) in "
    "den nachfolgenden Zeilen enumeriert.",
    "Das Anklicken einer gelb hinterlegten Zelle, aktiviert diese zur manuellen Bearbeitung.",
    "Nach Abschluß der manuellen Bearbeitung - z.B. durch betätigen der Return-Taste - wird die Eingabe nötigenfalls "
    "7.stellig formatiert.",
    "",
    "Die endgültige Übernahme der bearbeiteten Spielschein-Nummern oder der Einsätze erfolgt über den Schalter "
    "[Speichern].",
};

struct ButtonDef {
    const char* caption;
    const char* tipTitle;
    const char* tipText;
};
// The entries must stand in the order of FormScheinNrVergabeButton, since a button's index here is
// cast to that enum on a click. The static_assert in the constructor checks the count, not the
// order.
const ButtonDef kButtons[] = {
    {"Schli&eßen", "Schließen", "des Eingabefensters."},
    {"&Speichern", "Speichern", "der Spielschein-Nummern in der aktuell geöffneten Tippliste."},
    {"&Öffnen", "Öffnen", "einer Tippliste zur Vergabe der Scheinnummern für die einzelnen Spielscheine."},
    {"Nummern per &Zufall", "Nummern per Zufall", "erzeugt 7-stellige Zahlen für die gesamte Tippliste."},
    {"Ab&brechen", "", ""},
};

} // namespace

FormScheinNrVergabe::FormScheinNrVergabe(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormScheinNrVergabe");
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    Grid1->SetVirtualMode(true);
    Grid1->SetTitle("TippListe");
    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    sevFrame1 = new ui::Frame(u("Scheinnummer einstellen für"), this);
    sevFrame1->setObjectName("sevFrame1");
    const char* const options[2] = {"Spielscheindruck", "Online-Tippabgabe"};
    for (int i = 0; i < 2; ++i) {
        optTippAnzPreset[static_cast<size_t>(i)] = new QRadioButton(u(options[i]), sevFrame1);
        optTippAnzPreset[static_cast<size_t>(i)]->setObjectName(QString("optTippAnzPreset(%1)").arg(i));
        connect(optTippAnzPreset[static_cast<size_t>(i)], &QRadioButton::clicked, this,
                [this, i] { optTippAnzPreset_Click(i); });
    }
    // setChecked emits no clicked signal, so no ini value is read and no list loaded at this
    // point; Form_Load calls the handler itself.
    optTippAnzPreset[0]->setChecked(true);
    static_assert(std::size(kButtons) == static_cast<size_t>(FormScheinNrVergabeButton::Count));
    for (int i = 0; i < ui::col(FormScheinNrVergabeButton::Count); ++i) {
        auto* b = new QPushButton(u(kButtons[i].caption), this);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    // Random has nothing to number before a load. Cancel shares its place with save and is shown
    // just while a load or save runs.
    ui::at(cmdButton, FormScheinNrVergabeButton::Zufall)->setEnabled(false);
    ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setVisible(false);
    sevProgressBar1 = new ui::ProgressBar(this);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int w : {2000, 1500, 1500}) {
        int p = StatusBar1->AddPanel(w);
        (void)p;
    }
    StatusBar1->AddPanel(2500, ui::StatusBar::Style::Text, true);
    StatusBar1->SetToolTip(1, "Dateiname");
    StatusBar1->SetToolTip(2, "Anzahl geladener Tippreihen");
    StatusBar1->SetToolTip(3, "Anzahl der Spielscheine");
    StatusBar1->SetToolTip(4, "Status");

    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        // Grid rows count from 1 and numbers_ from 0, so row 3 shows numbers_[2]. A negative row
        // turns into a huge size_t and is caught by the upper bound.
        const size_t k = static_cast<size_t>(row.row);
        if (k < 1 || k > numbers_.size())
            return;
        row.Cell(ui::col(FormScheinNrVergabeColumn::SNr)).text = q(ModTools::FormatAnzahl(row.row));
        row.Cell(ui::col(FormScheinNrVergabeColumn::Trenner)).back = palette().color(QPalette::Button);
        row.Cell(ui::col(FormScheinNrVergabeColumn::ScheinNr)).text = q(numbers_[k - 1]);
        row.Cell(ui::col(FormScheinNrVergabeColumn::ScheinNr)).back = QColor(255, 255, 192);
    });
    connect(Grid1, &ui::Grid::EditKeyPress, this, [](int col, int& key) {
        // 8 is backspace and 13 return, which editing needs besides the digits. Other keys in the
        // number column beep and are replaced by 0.
        if (col != ui::col(FormScheinNrVergabeColumn::ScheinNr) || (key >= '0' && key <= '9') || key == 8 || key == 13)
            return;
        platform::sound::Beep();
        key = 0;
    });
    connect(Grid1, &ui::Grid::BeforeEdit, this,
            [](int, int col, bool& cancel) { cancel = col != ui::col(FormScheinNrVergabeColumn::ScheinNr); });
    connect(Grid1, &ui::Grid::AfterEdit, this, [this](int row, int col, const QString& text, bool& cancel) {
        const size_t k = static_cast<size_t>(row);
        if (col != ui::col(FormScheinNrVergabeColumn::ScheinNr) || k < 1 || k > numbers_.size()) {
            cancel = true;
            return;
        }
        // What is kept is Reformat's result, not the typed text; the next RowDataRequest for this
        // row hands it to the grid.
        numbers_[k - 1] = ns::Reformat(text.toStdString());
        markChanged();
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton b) {
        if (b == Qt::LeftButton)
            Grid1_HeaderClick(col);
    });
    // Wide enough for the row of buttons: 10600 less 3150 left of the info box and 60 for the gap
    // leaves 7390 twips, and the four buttons with the gaps between them take 6980.
    setMinimumWidth(Twips::ToPixels(10600));
}

FormScheinNrVergabe::~FormScheinNrVergabe() = default;

void FormScheinNrVergabe::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        std::vector<std::pair<QWidget*, QString>> tips;
        // Stops before cancel, the last button of the enum, whose tip texts are empty.
        for (int i = 0; i < ui::col(FormScheinNrVergabeButton::Abbrechen); ++i)
            tips.emplace_back(cmdButton[static_cast<size_t>(i)], u(kButtons[i].tipTitle) + "\n" + u(kButtons[i].tipText));
        tips_ = ui::ButtonTips(this, tips);
    }
    // A child area narrower than the window's minimum is not passed on: 9000 becomes 10600, while
    // 12000 stays.
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, std::max(gChildWidth, 10600));
    setWindowTitle(q(modSubroutinen::BuildCaption("Vergabe der SpielscheinNr.")));
    modSaveRestore::RestoreControlValues(this, kSection, gControlsIni);
    // the restored choice holds as a click on it would, so the grouping
    // and the option always agree
    optTippAnzPreset_Click(optTippAnzPreset[1]->isChecked() ? 1 : 0);

    const std::string nfo = platform::ProgPath("DOKUMENTE/ScheinNrVergabe.nfo");
    if (auto text = platform::ReadTextFile(nfo, lesegrenzen::kAnzeigeText)) {
        txtInfo->setPlainText(q(*text));
    } else {
        QStringList lines;
        for (const char* l : kAnleitung)
            lines << u(l);
        txtInfo->setPlainText(lines.join("\n"));
    }
    layoutControls();
}

void FormScheinNrVergabe::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    // nothing may act on the window before its activation has loaded the list
    if (!activated_)
        SetBusy(true);
}

void FormScheinNrVergabe::Form_Activate()
{
    activated_ = true;
    // Busy while DoEvents works off the waiting events: the window gets painted, but a click among
    // them cannot start something ahead of the load.
    SetBusy(true);
    repaint();
    DoEvents();
    // the load takes the window in a run scope of its own, with its stop button
    SetBusy(false);
    if (const std::string& list = tiplist::Document::Instance().Path(); !list.empty())
        Do_LoadTipp(list);
}

void FormScheinNrVergabe::setProgress(int value)
{
    sevProgressBar1->setValue(value);
}

void FormScheinNrVergabe::progressUnder(QPushButton* button)
{
    // Remembered because each later resize places the bar afresh under this button.
    progressButton_ = button;
    layoutControls();
}

void FormScheinNrVergabe::markChanged()
{
    // A load or a save sets saved_ again but leaves changed_ alone. Form_QueryUnload therefore
    // tests both and asks only about a change that nothing has settled since.
    saved_ = false;
    changed_ = true;
    ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(true);
}

// Loads the slips of `path` and brings numbers_, grid and status bar into step. The old rows are
// dropped before anything is checked, so a cancelled, empty or failed load ends with no slips on
// screen. Each way out calls finish, which ends the run and sets the buttons.
void FormScheinNrVergabe::Do_LoadTipp(const std::string& path)
{
    ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setVisible(true);
    ui::at(cmdButton, FormScheinNrVergabeButton::Oeffnen)->setEnabled(false);
    numbers_.clear();
    Grid1->ClearRows();
    rows_ = 0;
    // Read before the run scope locks the window, so that finish puts back the states from before
    // the run.
    const bool randomWas = ui::at(cmdButton, FormScheinNrVergabeButton::Zufall)->isEnabled(),
               saveWas = ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->isEnabled();
    std::optional<ui::RunScope> run;
    auto finish = [this, randomWas, saveWas, &run] {
        setProgress(0);
        // The scope ends first and the button states follow, so what is set here has the last
        // word. With an empty path no scope was started, and resetting an empty optional does
        // nothing.
        run.reset();
        ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(saveWas);
        ui::at(cmdButton, FormScheinNrVergabeButton::Zufall)->setEnabled(randomWas || !numbers_.empty());
        ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setVisible(false);
        ui::at(cmdButton, FormScheinNrVergabeButton::Oeffnen)->setEnabled(true);
    };
    if (path.empty()) {
        StatusBar1->SetText(4, "keine Tippliste geladen");
        finish();
        return;
    }
    listPath_ = path;
    run.emplace(this, ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen));
    const int64_t rows = TipListStream::CountRows(path).rows;
    // A count of 0 becomes 1 and one beyond INT32_MAX is cut down to it, so the cast to int cannot
    // overflow; 1200 rows give a range of 0 to 1200.
    sevProgressBar1->setRange(0, static_cast<int>(std::clamp<int64_t>(rows, 1, INT32_MAX)));
    setProgress(1);
    StatusBar1->SetText(4, "lade Spielscheine, bitte warten...");
    DoEvents();
    auto res = ns::LoadSlipNumbers(path, gTippsProSchein, run->Progress(sevProgressBar1));
    if (res.status == ns::LoadResult::Cancelled) {
        finish();
        StatusBar1->SetText(4, "Das Laden der Tippliste wurde abgebrochen!");
        return;
    }
    if (res.status == ns::LoadResult::Empty) {
        // Called ahead of the box, which would otherwise stand over a window still locked for the
        // run, with cancel showing.
        finish();
        modSevMsgbox::ShowMsgBox(u("Der gewählte Tipp enthält keine Tippreihen.\r\nBitte wählen Sie einen anderen Tipp.")
                                     .toStdString(),
                                 modSevMsgbox::vbInformation, "Tipp ohne Inhalt");
        return;
    }
    if (res.status != ns::LoadResult::Ok) {
        finish();
        StatusBar1->SetText(4, "");
        modSevMsgbox::ShowMsgBox("Die Tippliste konnte nicht geladen werden.\r\n" + res.error,
                                 modSevMsgbox::vbCritical, "Tippliste laden");
        return;
    }
    rows_ = res.rows;
    const std::string name = platform::FileNamePart(path);
    const std::string rowText = ModTools::FormatAnzahl(res.rows);
    const std::string slipText = ModTools::FormatAnzahl(static_cast<int64_t>(res.numbers.size()));
    StatusBar1->SetText(1, q(name));
    StatusBar1->SetText(2, q(rowText));
    StatusBar1->SetText(3, q(slipText));
    StatusBar1->SetText(4, "Spielscheine geladen");
    // The panel grows with its text, 100 per character plus a margin: "liste.qxt" has 9 characters
    // and gets 1000. The length is taken from the QString, where an umlaut is one character and
    // not two UTF-8 bytes.
    StatusBar1->SetWidth(1, static_cast<int>(q(name).size()) * 100 + 100);
    StatusBar1->SetWidth(2, static_cast<int>(rowText.size()) * 100 + 200);
    StatusBar1->SetWidth(3, static_cast<int>(slipText.size()) * 100 + 200);
    saved_ = true;
    std::vector<std::string> shown;
    shown.reserve(res.numbers.size());
    for (const auto& n : res.numbers)
        shown.push_back(ns::ShowText(n));
    numbers_ = std::move(shown);
    // numbered with another count of tips per slip, a slip starts with the
    // number of the one before: such repeats get new numbers to be saved
    const int64_t neu = res.regrouped ? ns::RenumberRepeats(numbers_, modTippliste::ScheinNrVergabe::Random()) : 0;
    FillSlipGrid(path);
    finish();
    // Has to follow finish, which sets the save button back to saveWas and could switch it off
    // again. The text too must come after FillSlipGrid, because that empties panel 4.
    if (neu > 0) {
        markChanged();
        StatusBar1->SetText(4, q(ModTools::FormatAnzahl(neu)) +
                                   u(" Spielschein(e) neu nummeriert: die Nummern galten für eine andere Tippanzahl "
                                     "je Schein. Bitte speichern."));
    }
}

// Builds the grid anew over numbers_, which must be filled already; `path` only tells whether
// there is a list at all.
void FormScheinNrVergabe::FillSlipGrid(const std::string& path)
{
    if (path.empty())
        return;
    Grid1->Clear();
    Grid1->SetVirtualMode(true);
    // The three columns must be added in the order of FormScheinNrVergabeColumn, because the
    // grid's handlers address cells by that enum. Their widths appear again in layoutControls as
    // the width of the grid.
    Grid1->AddColumn("sNr", "TippSchein", 1250);
    Grid1->SetColumnAlignment(ui::col(FormScheinNrVergabeColumn::SNr), Qt::AlignRight | Qt::AlignVCenter);
    Grid1->AddColumn("sep", "", 120);
    Grid1->AddColumn("scheinnr", "Schein-Nr.", 1200, ui::GridColumnType::Text, true, true);
    Grid1->SetColumnMaxLength(ui::col(FormScheinNrVergabeColumn::ScheinNr), 7);
    if (!numbers_.empty()) {
        StatusBar1->SetText(4, "lade Tabelle, bitte warten...");
        Grid1->SetRows(static_cast<int>(numbers_.size()));
        Grid1->SetCurrentCell(1, ui::col(FormScheinNrVergabeColumn::ScheinNr));
    }
    StatusBar1->SetText(4, "");
    setProgress(0);
}

// Counts up from the number of the current row into the rows below it. A click on another column,
// an empty list, no current row or a current row without a number changes nothing.
void FormScheinNrVergabe::Grid1_HeaderClick(int col)
{
    if (col != ui::col(FormScheinNrVergabeColumn::ScheinNr) || numbers_.empty())
        return;
    const int cur = Grid1->CurrentRow();
    if (cur < 1 || numbers_[static_cast<size_t>(cur - 1)].empty())
        return;
    // A result of 0 leaves saved_ alone, so closing does not ask on account of this click.
    if (ns::Enumerate(numbers_, cur) > 0)
        markChanged();
    Grid1->Refresh();
    ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(true);
}

void FormScheinNrVergabe::RandomSlipNumbers()
{
    ui::WaitCursor sanduhr;
    ns::RandomNumbers(numbers_, modTippliste::ScheinNrVergabe::Random());
    Grid1->Refresh();
    if (!numbers_.empty())
        markChanged();
    ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(true);
}

bool FormScheinNrVergabe::CheckSlipNumbersUnique()
{
    // Repeats are checked for the online option only. For printed slips the number on the paper
    // counts, as the guide text says, so equal numbers may be saved.
    if (!optTippAnzPreset[1]->isChecked())
        return true;
    StatusBar1->SetText(4, u("Prüfe Spielscheinnummern auf Gültigkeit, bitte warten..."));
    return ns::AllDifferent(numbers_);
}

// Returns true when closing may go on, which includes having nothing to save: no list or no slips.
// False means that a box has told the user why and the numbers are still in numbers_.
// Form_QueryUnload relies on this to keep the window open.
bool FormScheinNrVergabe::SaveSlipNumbers()
{
    if (listPath_.empty() || numbers_.empty())
        return true;
    if (!CheckSlipNumbersUnique()) {
        StatusBar1->SetText(4, "");
        modSevMsgbox::ShowMsgBox(u("Mindestens 2 der Spielschein-Nummern (Scheinnummern) sind identisch!\r\n"
                                   "Ihre Änderungen können deshalb derzeit nicht gespeichert werden!\r\n\r\n"
                                   "Bitte ändern Sie die Eingabe.")
                                     .toStdString(),
                                 modSevMsgbox::vbExclamation, "FEHLER: Spielscheinnummer mehrfach vergeben.");
        return false;
    }
    // also the save asked for on closing runs locked, with the stop button
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen));
    const int64_t rows = std::max<int64_t>(TipListStream::CountRows(listPath_).rows, 1);
    sevProgressBar1->setRange(0, static_cast<int>(rows));
    if (numbers_.size() > 1)
        StatusBar1->SetText(4, "speichere Spielscheine-Nummer(n), bitte warten...");
    // through the list's owner: a list that may not be written is refused
    // untouched, the open list is let go and bound again
    ns::SaveResult res;
    const auto r = tiplist::Document::Instance().Rewrite(
        listPath_, {[&](const std::string& list, std::string* error) {
                        // gTippsProSchein must be the count numbers_ was loaded with, or the
                        // numbers would go to the wrong rows; the reload in optTippAnzPreset_Click
                        // keeps the two together. The result is also kept in res, which decides
                        // about the messages after the run.
                        res = ns::SaveSlipNumbers(list, numbers_, gTippsProSchein, run->Progress(sevProgressBar1));
                        *error = res.error;
                        return res.ok;
                    },
                    false, tiplist::Document::Counts::Unchanged});
    // A refusal brings its reason in r, so it is copied to where the box below reads it.
    if (r.refused)
        res.error = r.error;
    setProgress(0);
    // Ended by hand and not at the end of the function, so that the error box opens after the run
    // is over.
    run.reset();
    if (!res.ok) {
        StatusBar1->SetText(4, "");
        modSevMsgbox::ShowMsgBox("Die Spielscheinnummern konnten nicht gespeichert werden.\r\n" + res.error,
                                 modSevMsgbox::vbCritical, "Spielscheinnummern speichern");
        return false;
    }
    StatusBar1->SetText(4, "Spielschein-Nummer(n) gespeichert!");
    saved_ = true;
    return true;
}

void FormScheinNrVergabe::ChooseTipplisteForSlips()
{
    listPath_.clear();
    // Switched off ahead of the load, so Do_LoadTipp finds it off and puts it back that way. For a
    // newly opened list it then stays off until the numbers are worked on or renumbered.
    ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(false);
    std::string folder = platform::ProgPath("TIPPS");
    if (platform::WhatLiesAt(folder).kind != platform::FileKind::Folder)
        folder = gTipplistenOrdner;
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Keno-Tippliste öffnen";
    req.initial = folder;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt| ";
    if (auto file = platform::modal::ChooseFile(req); file && !file->empty()) {
        listPath_ = *file;
        Do_LoadTipp(listPath_);
    }
    // Decided once more by the rows in the grid: after a load that failed, finish may have left
    // the button on because it was on before.
    ui::at(cmdButton, FormScheinNrVergabeButton::Zufall)->setEnabled(Grid1->Rows() > 0);
}

// Sets the number of rows per slip: 8 for the online option, else the ini value, or 0 if there is
// none. numbers_ has one entry per slip, so its entries no longer fit after a change, and a loaded
// list is read again: 24 rows fill 3 slips at 8 rows each but 2 at 12. During Form_Load no list is
// there yet, and just the count is set.
void FormScheinNrVergabe::optTippAnzPreset_Click(int index)
{
    gTippsProSchein = index == 1 ? int16_t{8}
                                 : static_cast<int16_t>(modSubroutinen::ReadIniLong("SPIELSCHEIN", "Tippanzahl", 0, gHauptIni));
    if (!listPath_.empty() && !numbers_.empty())
        Do_LoadTipp(listPath_);
}

void FormScheinNrVergabe::cmdButton_Click(int index)
{
    const auto knopf = static_cast<FormScheinNrVergabeButton>(index);
    progressUnder(ui::at(cmdButton, knopf));
    switch (static_cast<FormScheinNrVergabeButton>(knopf)) {
    case FormScheinNrVergabeButton::Schliessen: close(); break;
    case FormScheinNrVergabeButton::Speichern:
        ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setVisible(true);
        {
            // Started before DoEvents, so a second click handled there cannot begin another save.
            // SaveSlipNumbers opens a scope of its own inside this one.
            ui::RunScope run(this, ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen));
            DoEvents();
            SaveSlipNumbers();
        }
        // Comes after the scope's block and before the single settings: it switches the controls
        // on as a whole, and the lines below take back cancel and, without slips, random.
        modDateiOperationen::EnableControls(this, true);
        ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->setEnabled(true);
        ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setEnabled(false);
        ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->setVisible(false);
        ui::at(cmdButton, FormScheinNrVergabeButton::Zufall)->setEnabled(!numbers_.empty());
        break;
    case FormScheinNrVergabeButton::Oeffnen: ChooseTipplisteForSlips(); break;
    case FormScheinNrVergabeButton::Zufall: RandomSlipNumbers(); break;
    case FormScheinNrVergabeButton::Abbrechen:
        // during a run its scope takes the stop
        break;
    default: break;
    }
}

// Asks only if there are changes that were not saved. Cancel keeps the window open, and so does a
// Yes whose save failed; No leaves `cancel` untouched, and the window closes without saving.
void FormScheinNrVergabe::Form_QueryUnload(bool& cancel)
{
    if (saved_ || !changed_)
        return;
    const int answer = modSevMsgbox::ShowMsgBox("Sollen die letzten Änderungen vor dem Schließen gespeichert werden?",
                                                modSevMsgbox::vbYesNoCancel + modSevMsgbox::vbQuestion,
                                                "Scheinnummern speichern");
    if (answer == modSevMsgbox::vbCancel)
        cancel = true;
    else if (answer == modSevMsgbox::vbYes && !SaveSlipNumbers())
        cancel = true;   // the box said why; the changes stay on screen
}

void FormScheinNrVergabe::Form_Unload(bool&)
{
    // The guide text is emptied before SaveControlValues runs, so it is no longer in the box when
    // the values are stored. The options keep their state and are written to the section that
    // Form_Load restores from.
    txtInfo->clear();
    numbers_.clear();
    Grid1->ClearRows();
    modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
}

void FormScheinNrVergabe::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    layoutControls();
}

// Places the controls for the present size; the figures are twips, 1440 to the inch, so the status
// bar's 330 are 22 pixels at 96 dpi. The grid stands on the left at a fixed width, the rest takes
// what remains to its right, and the buttons are measured up from the bottom.
void FormScheinNrVergabe::layoutControls()
{
    using Twips::ToPixels;
    const int w = width(), h = height();
    const int sb = ToPixels(330);
    StatusBar1->setGeometry(0, h - sb, w, sb);
    const int gap = ToPixels(60);
    // The column widths from FillSlipGrid plus 400 to spare, 2970 in all; a column made wider
    // there needs the same change here.
    const int gridW = ToPixels(1250 + 120 + 1200 + 400);
    Grid1->setGeometry(gap, gap, gridW, std::max(0, h - sb - 2 * gap));
    const int right = gridW + ToPixels(180);
    const int infoW = std::max(ToPixels(3000), w - right - gap);
    const int buttonH = ToPixels(420), barH = ToPixels(120);
    const int buttonsTop = h - sb - gap - barH - buttonH;
    const int frameH = ToPixels(1000);
    sevFrame1->setGeometry(right, gap, infoW, frameH);
    optTippAnzPreset[0]->setGeometry(ToPixels(200), ToPixels(320), ToPixels(3000), ToPixels(300));
    optTippAnzPreset[1]->setGeometry(ToPixels(200), ToPixels(620), ToPixels(3000), ToPixels(300));
    const int infoTop = gap + frameH + gap;
    // Takes the height between the option frame and the buttons; in a very low window that would
    // be negative and is held at 0.
    txtInfo->setGeometry(right, infoTop, infoW, std::max(0, buttonsTop - gap - infoTop));
    // from the right: close, save, open, random; cancel in the place of save
    const int widths[] = {1500, 1500, 1500, 2300};
    static_assert(std::size(widths) == static_cast<size_t>(FormScheinNrVergabeButton::Abbrechen));
    // Runs from right to left, a button's width and then a gap each time. At 10600 twips x starts
    // at 10570, so close begins at 9070, save at 7510, open at 5950 and random at 3590, still
    // right of the grid.
    int x = right + infoW + ToPixels(30);
    for (int i = 0; i < ui::col(FormScheinNrVergabeButton::Abbrechen); ++i) {
        x -= ToPixels(widths[i]);
        cmdButton[static_cast<size_t>(i)]->setGeometry(x, buttonsTop, ToPixels(widths[i]), buttonH);
        x -= gap;
    }
    // Has to follow the loop, as it copies the place save has just been given.
    ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)
        ->setGeometry(ui::at(cmdButton, FormScheinNrVergabeButton::Speichern)->geometry());
    if (ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->isVisible())
        ui::at(cmdButton, FormScheinNrVergabeButton::Abbrechen)->raise();
    // With no button remembered yet the bar goes under save. It is 90 twips high and starts 15
    // below the button, which leaves 15 of the strip beneath it.
    QPushButton* under = progressButton_ ? progressButton_ : ui::at(cmdButton, FormScheinNrVergabeButton::Speichern);
    sevProgressBar1->setGeometry(under->x(), buttonsTop + buttonH + ToPixels(15), under->width(), barH - ToPixels(30));
}

// The window lives just for this call, so what carries over to the next opening is what
// Form_Unload has stored, not the members.
void ShowFormScheinNrVergabe()
{
    FormScheinNrVergabe f;
    ui::ToolHost::showModal(f);
}
