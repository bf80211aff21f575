/*
 * A modal window whose tag sets the mode: 1 exports a tip list to a file, 2 imports a text file as
 * a tip list, 3 imports one as a system. Opening a file fills a preview, a list in Grid1 or parsed
 * text in Grid2, and its header colours and row ticks are the choice a run reads. Start does the
 * work inside a RunScope and then calls runEnd or runFailed, which set the buttons, unless the run
 * was stopped. Save moves the result to a name of the user's and so needs a finished run before
 * it.
 */
#include "tools/FormImpExp.h"
#include "core/Lesegrenzen.h"
#include "platform/FileAt.h"
#include "platform/MoveFile.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/SaveOnName.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/ResultFile.h"
#include "tiplist/modDateiOperationen.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace tools {

namespace {

namespace fs = std::filesystem;
namespace ie = modImpExp;
using modSevMsgbox::ShowMsgBox;

using ui::q;


// Keeps the trailing separator, so "a/b.txt" gives "a/". A name without a folder gives an empty
// text.
std::string ordnerVon(const std::string& pfad)
{
    const size_t k = pfad.find_last_of("/\\");
    return k == std::string::npos ? std::string() : pfad.substr(0, k + 1);
}

// The dot stays in the result: "Tipps.TXT" gives ".txt". The search runs on the file name alone,
// so that a dot in a folder name is not taken for an extension.
std::string kleineEndung(const std::string& pfad)
{
    const std::string name = platform::FileNamePart(pfad);
    const size_t p = name.rfind('.');
    return p == std::string::npos ? std::string() : platform::ToLowerAscii(name.substr(p));
}

// kBlau is more than a look: a column counts as chosen exactly when its header has this
// background, see chosen().
const QColor kBlau(0, 0, 255), kGelb(255, 255, 0), kGruen(0, 255, 0), kRot(255, 0, 0), kHellrot(255, 192, 192),
    kHellgelb(255, 255, 192);

// The three filters hold the same kinds in a different order, so that a dialog can lead with the
// kind that fits.
const char* kFilterListe = "TirvoTipp-Dateien (*.qxt)|*.qxt|TEXT-Dateien (*.txt)|*.txt|EXCEL-Exportformat (*.csv)|*.csv";
const char* kFilterText = "TEXT-Dateien (*.txt)|*.txt|EXCEL-Exportformat (*.csv)|*.csv|TirvoTipp-Dateien (*.qxt)|*.qxt";
const char* kFilterCsv = "EXCEL-Exportformat (*.csv)|*.csv|TirvoTipp-Dateien (*.qxt)|*.qxt|TEXT-Dateien (*.txt)|*.txt";

// One entry per paragraph of the export help. Form_Load joins them with line breaks and puts a
// sentence of its own in place of the null entry.
const char* kInfo[] = {
    "",
    "Information zum Export",
    "==================",
    "",
    // the program folder's text folder, named where the help is shown
    nullptr,
    "Über den Schalter [Speichern] kann die Export-Datei in einen Ordner Ihrer Wahl verschoben werden.",
    "Sie haben die Möglichkeit die Spalten für den Export durch klicken des Spaltenbezeichners frei zu wählen, "
    "gewählte Spalten sind blau hinterlegt.",
    "Über die letzte Spalte (grün) können Sie einzelne Tippreihen durch entfernen des roten Häkchens vom Export "
    "ausschließen.",
    "Per Klick auf die gelben Bezeichner können einzelne Spaltengruppen schnell an- bzw. abgewählt werden.",
    "Die einzelnen Zahlen werden beim Export durch Leerzeichen getrennt,IdNr und TippNr erhalten zusätzlich einen "
    "Doppelpunkt.",
    "Dadurch ergibt sich - sofern allen Spalten gewählt wurden - folgendes Zeilenbild:",
    "IdNr:_TippNr:_z1_z2_z3_z4_z5__€1_€2",
    "2.118.760: 099: 46 47 48 49 50  08 09",
    "Damit Sie die Export-Datei im TIRVO2022 anschließend importieren und damit weiter verwenden können, müssen Sie "
    "folgendes beachten:",
    "Für den Export als Pseudo-Ziehungsliste müssen die Spalten TippNr-z1-z2-z3-z4-z5-€1-€2 gewählt werden.",
    "Für den Export als Systemliste hingegen, dürfen nur die Spalten z1-z2-z3-z4-z5 gewählt werden (- "
    "voreingestellt).",
};

// Fit for values from 0 up: 7 gives "07" and 50 stays "50", while a negative value would get the
// zero before its sign.
std::string zweiStellen(int v)
{
    return (v < 10 ? "0" : "") + std::to_string(v);
}

std::string programmName()
{
    std::string n = modSubroutinen::ExeName();
    const size_t p = n.rfind('.');
    return p == std::string::npos ? n : n.substr(0, p);
}

} // namespace

// Builds and wires the controls. Captions and the first button states follow in Form_Load, and the
// mode is read from tag_ in Form_Activate, so mModus must not be relied on here.
FormImpExp::FormImpExp(const std::string& tag, QWidget* parent) : ui::Form(parent), tag_(tag)
{
    setObjectName("FormImpExp");
    setWindowTitle("Import/Export");
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    auto* oben = new QHBoxLayout;
    lay->addLayout(oben, 1);

    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    // The grid asks for its rows one by one through RowDataRequest, so Grid1Row reads a record
    // only when it is wanted and a long list is not copied into cells.
    Grid1->SetVirtualMode(true);
    Grid1->setFixedWidth(Twips::ToPixels(6255));
    oben->addWidget(Grid1);
    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) { Grid1Row(r); });
    // The mouse button is reduced to a flag: the left one chooses or toggles, any other clears.
    connect(Grid1, &ui::Grid::HeaderClick, this,
            [this](int col, Qt::MouseButton b) { Grid1HeaderClick(col, b == Qt::LeftButton); });
    connect(Grid1, &ui::Grid::CellClick, this, [this](int row, int col, Qt::MouseButton) { Grid1CellClick(row, col); });

    txtInfo = new ui::TextBox(this);
    txtInfo->setObjectName("txtInfo");
    txtInfo->setReadOnly(true);
    oben->addWidget(txtInfo, 1);

    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid2->SetVirtualMode(true);
    oben->addWidget(Grid2, 1);
    connect(Grid2, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) { Grid2Row(r); });
    connect(Grid2, &ui::Grid::HeaderClick, this,
            [this](int col, Qt::MouseButton b) { Grid2HeaderClick(col, b == Qt::LeftButton); });

    txtImport = new ui::TextBox(this);
    txtImport->setObjectName("txtImport");
    txtImport->setPlaceholderText(QString::fromUtf8("Die Textdatei mit „Öffnen“ wählen, dann „Start“."));
    oben->addWidget(txtImport, 1);

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    auto* bar = new QHBoxLayout(picButtons);
    bar->addStretch(1);
    sevProgressBar1 = new ui::ProgressBar(picButtons);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setValue(0);
    sevProgressBar1->setVisible(false);
    bar->addWidget(sevProgressBar1);
    // The buttons are made in the order of FormImpExpButton, so that the captured index is both
    // the place in cmdButton and the enum value ButtonClick casts it to. The order on screen is
    // set apart from this below.
    for (int i = 0; i < ui::col(FormImpExpButton::Count); ++i) {
        auto* b = new QPushButton(picButtons);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        // Keeps the button from becoming the one that Enter presses in a dialog.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        cmdButton.push_back(b);
    }
    // the order on screen: open, start, save, cancel, close
    for (auto k : {FormImpExpButton::Oeffnen, FormImpExpButton::Start, FormImpExpButton::Speichern,
                   FormImpExpButton::Abbrechen, FormImpExpButton::Schliessen})
        bar->addWidget(ui::at(cmdButton, k));
    lay->addWidget(picButtons);

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels 1 to 3 take the counts of showCounts, panel 4 the messages.
    StatusBar1->AddPanel(700);
    StatusBar1->AddPanel(700);
    StatusBar1->AddPanel(700);
    StatusBar1->AddPanel(4000, ui::StatusBar::Style::Text, true);
    lay->addWidget(StatusBar1);
}

FormImpExp::~FormImpExp() = default;

void FormImpExp::Form_Load()
{
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight > 0 ? gChildHeight : 7000,
                         gChildWidth > 0 ? gChildWidth : 12000);
    sevProgressBar1->setValue(0);
    // an import shows its text box where the file's text or rows will show
    txtImport->setVisible(std::strtol(tag_.c_str(), nullptr, 10) != 1);
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    // These must stand in the order of FormImpExpButton. The assertion below checks only how many
    // there are, so two swapped captions would still compile.
    const char* captions[] = {"Schli&eßen", "Ab&brechen", "&Speichern", "Sta&rt", "&Öffnen"};
    static_assert(std::size(captions) == static_cast<size_t>(FormImpExpButton::Count));
    for (int i = 0; i < ui::col(FormImpExpButton::Count); ++i)
        cmdButton[static_cast<size_t>(i)]->setText(QString::fromUtf8(captions[i]));
    // Neither has anything to work on yet: Start waits for a preview with a choice, Speichern for
    // the result of a run.
    for (auto k : {FormImpExpButton::Speichern, FormImpExpButton::Start})
        ui::at(cmdButton, k)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, FormImpExpButton::Abbrechen));
    QStringList info;
    for (const char* z : kInfo)
        info << (z ? QString::fromUtf8(z)
                   : "Der Export erfolgt standardmäßig in den Ordner " + q(platform::ProgPath("Textdateien")) + ".");
    txtInfo->setPlainText(info.join("\n"));
    // Only -1 turns the tips on; with any other value tips_ stays as it is.
    if (gToolTipsAnzeigen == -1)
        tips_ = ui::ButtonTips(
            this,
            {{ui::at(cmdButton, FormImpExpButton::Oeffnen), "Öffnen\neiner Tippliste oder Textdatei"},
             {ui::at(cmdButton, FormImpExpButton::Start), "Start\ndes Exports oder Imports"},
             {ui::at(cmdButton, FormImpExpButton::Speichern), "Speichern\ndes Ergebnisses unter einem neuen Namen"},
             {ui::at(cmdButton, FormImpExpButton::Abbrechen), "Abbrechen\nlaufender Funktionen"}});
}

void FormImpExp::Form_Activate()
{
    mModus = static_cast<int>(std::strtol(tag_.c_str(), nullptr, 10));
    setWindowTitle(mModus == 1 ? "Tippliste exportieren" : mModus == 2 ? "Tippliste importieren" : "System importieren");
    // In export mode the open list is taken over without a dialog. The IsBusy test matters,
    // because doing this during a run would refill mExportieren and close the preview under it.
    const std::string& offen = tiplist::Document::Instance().Path();
    if (mModus == 1 && !offen.empty() && !IsBusy()) {
        mQuellDatei = offen;
        if (InitExportFlags(mQuellDatei)) {
            SetupListGrid(mQuellDatei);
            ShowListInGrid(mQuellDatei);
            // A left click made in code on the first yellow header toggles Z1 to Z5. SetupListGrid
            // has just left them unchosen, so they end up chosen, and Start is enabled. Without
            // that fresh set-up the same call could switch them off.
            Grid1HeaderClick(ui::col(FormImpExpListe::Trenner1), true);
        }
    }
    txtInfo->setVisible(mModus == 1);
    // an import shows its text box where the file's text or rows will show,
    // rather than a window of grey until a file is opened
    if (mModus != 1 && Grid1->isHidden() && Grid2->isHidden())
        txtImport->setVisible(true);
}

void FormImpExp::ButtonClick(int index)
{
    switch (static_cast<FormImpExpButton>(index)) {
    case FormImpExpButton::Schliessen:
        close();
        break;
    case FormImpExpButton::Abbrechen:
        // during a run its scope takes the stop
        break;
    case FormImpExpButton::Speichern:
        MoveResultFile();
        break;
    case FormImpExpButton::Start:
        RunExportImport();
        break;
    case FormImpExpButton::Oeffnen:
        OpenSourceFile();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------ list preview

bool FormImpExp::InitExportFlags(const std::string& pfad)
{
    // The file is counted first because mExportieren needs one flag per row, index 0 standing for
    // row 1. A count of 0 or less returns false and leaves the earlier flags alone.
    const int64_t n = TipListStream::CountRows(pfad).rows;
    if (n <= 0)
        return false;
    mExportieren.assign(static_cast<size_t>(n), 1);
    return true;
}

// The flags are only 0 or 1, so the first 1 found settles it. With no rows at all the answer is
// false.
bool FormImpExp::AnyRowTicked() const
{
    return std::find(mExportieren.begin(), mExportieren.end(), 1) != mExportieren.end();
}

// Rebuilds Grid1 as a list view without rows and with no column chosen. The path serves only for
// the title, which is why importRun can pass an empty one; ShowListInGrid has to follow to open
// the file and set the rows.
void FormImpExp::SetupListGrid(const std::string& pfad)
{
    liste_.Close();
    ansicht_ = Ansicht::Liste;
    Grid1->setFixedWidth(Twips::ToPixels(6255));
    Grid1->SetRedraw(false);
    Grid1->Clear();
    Grid1->SetTitle(q("..." + platform::FileNamePart(pfad)));
    // Column numbers start at 1 and follow this order: sep0 is 1, idnr 2, z1 5, s1 11 and sep3 13.
    // exportColumns uses such numbers directly and Grid1Row goes through FormImpExpListe, so a
    // column moved or added here must be followed in both.
    struct Spalte {
        const char* key;
        const char* caption;
        int breite;
    } spalten[] = {{"sep0", "", 180}, {"idnr", "IdNr", 1100}, {"tippnr", "TippNr", 1100}, {"sep1", "", 180},
                   {"z1", "Z1", 420},  {"z2", "Z2", 420},     {"z3", "Z3", 420},         {"z4", "Z4", 420},
                   {"z5", "Z5", 420},  {"sep2", "", 180},     {"s1", "€1", 420},         {"s2", "€2", 420},
                   {"sep3", "", 180}};
    for (const Spalte& s : spalten) {
        const int c = Grid1->AddColumn(s.key, QString::fromUtf8(s.caption), s.breite,
                                       std::string(s.key) == "sep3" ? ui::GridColumnType::CheckBox
                                                                    : ui::GridColumnType::Text);
        Grid1->SetColumnAlignment(c, c == ui::col(FormImpExpListe::IdNr) || c == ui::col(FormImpExpListe::TippNr)
                                         ? Qt::AlignLeft | Qt::AlignVCenter
                                         : Qt::AlignCenter);
        // Separators are no choice; their colours come from markGroupHeaders, which must run after
        // the columns exist.
        if (!QString(s.key).startsWith("sep"))
            setChosen(Grid1, c, false);
    }
    markGroupHeaders();
    // every column shows
    Grid1->setFixedWidth(std::max(Twips::ToPixels(6255), Grid1->ColumnsFitWidth()));
    Grid1->setVisible(true);
    Grid1->SetRedraw(true);
}

// Opens the list and tells the grid its row count; the records themselves are read later by
// Grid1Row. Only the rows are cleared, so the column choice in the headers survives and
// Grid1HeaderClick can call this just to have all ticks drawn again. An empty path only closes the
// list.
void FormImpExp::ShowListInGrid(const std::string& pfad)
{
    liste_.Close();
    if (pfad.empty())
        return;
    Grid1->SetRedraw(false);
    Grid1->ClearRows();
    Grid1->SetTitle(q("..." + platform::FileNamePart(pfad)));
    gezeigteListe_ = pfad;
    liste_.Open(pfad, true);
    // A negative count is taken as 0, so that the grid and the digit count below get no negative
    // number.
    listenZeilen_ = std::max<int64_t>(0, liste_.Count());
    mTippNrStellen = ie::Stellen(listenZeilen_);
    // an empty list shows no row
    Grid1->SetRows(static_cast<int>(listenZeilen_));
    Grid1->SetRedraw(true);
    Grid1->Refresh();
}

// Fills one row on request, from systemZeilen_ in the system view and from the open list
// otherwise. A row out of range or a record that cannot be read leaves the cells untouched.
void FormImpExp::Grid1Row(ui::GridRow& r)
{
    if (ansicht_ == Ansicht::System) {
        if (r.row < 1 || static_cast<size_t>(r.row) > systemZeilen_.size())
            return;
        r.Cell(ui::col(FormImpExpSystem::Reihe)).text = QString::number(r.row);
        for (int i = 0; i < 5; ++i)
            r.Cell(ui::col(FormImpExpSystem::P1) + i).text =
                q(zweiStellen(systemZeilen_[static_cast<size_t>(r.row) - 1][static_cast<size_t>(i)]));
        return;
    }
    TippSatz t;
    // The view is tested before the read, because in the state Keine the list has been closed.
    if (ansicht_ != Ansicht::Liste || liste_.ReadRecord(r.row, t) != RecordFile<TippSatz>::Status::Ok)
        return;
    const QColor face = palette().color(QPalette::Button);
    r.Cell(ui::col(FormImpExpListe::IdNr)).text = q(ie::IdNrFeld(t.IdNr, gTausenderTrenner));
    std::string nr = std::to_string(r.row);
    // Padding to the width of the last row's number keeps the column even: with three digits, row
    // 7 shows as "007".
    if (static_cast<int>(nr.size()) < mTippNrStellen)
        nr.insert(0, static_cast<size_t>(mTippNrStellen) - nr.size(), '0');
    r.Cell(ui::col(FormImpExpListe::TippNr)).text = q(nr);
    r.Cell(ui::col(FormImpExpListe::Trenner1)).back = face;
    for (int i = 0; i < 5; ++i) {
        r.Cell(ui::col(FormImpExpListe::Z1) + i).text = q(zweiStellen(t.Zahlen[i]));
        r.Cell(ui::col(FormImpExpListe::Z1) + i).back = kHellrot;
    }
    r.Cell(ui::col(FormImpExpListe::Trenner2)).back = face;
    for (int i = 0; i < 2; ++i) {
        r.Cell(ui::col(FormImpExpListe::E1) + i).text = q(zweiStellen(t.Eurozahlen[i]));
        r.Cell(ui::col(FormImpExpListe::E1) + i).fore = kBlau;
        r.Cell(ui::col(FormImpExpListe::E1) + i).back = kHellgelb;
    }
    // Row 1 has flag 0. The bound is tested before the index, so a row beyond the flags shows
    // unticked instead of reading past the end.
    const bool tick = static_cast<size_t>(r.row) <= mExportieren.size() && mExportieren[static_cast<size_t>(r.row) - 1];
    ui::GridCell& auswahl = r.Cell(ui::col(FormImpExpListe::Auswahl));
    auswahl.checked = tick;
    auswahl.text = tick ? "1" : "0";
    auswahl.back = face;
}

// The header colours are the only store of the column choice. White on kBlau means chosen, so
// painting a header in another colour anywhere else also drops the column from the choice.
void FormImpExp::setChosen(ui::Grid* g, int col, bool on)
{
    if (on)
        g->SetHeaderColors(col, Qt::white, kBlau);
    else
        g->SetHeaderColors(col, Qt::black, palette().color(QPalette::Button));
}

// Reads back what setChosen painted. A column number outside the grid counts as not chosen, so a
// question about a cleared grid does no harm.
bool FormImpExp::chosen(ui::Grid* g, int col) const
{
    return col >= 1 && col <= g->Cols() && g->Column(col).headerBack == kBlau;
}

// Yellow marks the headers that switch a group, green the one for the row ticks. Neither is kBlau,
// so chosen() does not take them for chosen columns. The test on the index passes over a key for
// which it is 0.
void FormImpExp::markGroupHeaders()
{
    for (const char* k : {"sep0", "sep1", "sep2"})
        if (int c = Grid1->ColumnIndex(k))
            Grid1->SetHeaderColors(c, Qt::black, kGelb);
    if (int c = Grid1->ColumnIndex("sep3"))
        Grid1->SetHeaderColors(c, Qt::black, kGruen);
}

// A left click toggles one column, on a yellow header its group, and on the green header ticks all
// rows. Another button clears all columns or, on the green header, all ticks. A group is flipped
// column by column, not set: with Z1 chosen and Z2 not, a click on sep1 swaps the two.
void FormImpExp::Grid1HeaderClick(int col, bool left)
{
    if (mModus == 3 || ansicht_ != Ansicht::Liste || col < 1 || col > Grid1->Cols())
        return;
    const QString key = Grid1->Column(col).key;
    auto toggle = [this](int c) { setChosen(Grid1, c, !chosen(Grid1, c)); };
    if (left) {
        if (!key.startsWith("sep")) {
            toggle(col);
        } else if (key == "sep0") {
            toggle(ui::col(FormImpExpListe::IdNr)), toggle(ui::col(FormImpExpListe::TippNr));
        } else if (key == "sep1") {
            for (int c = ui::col(FormImpExpListe::Z1); c <= ui::col(FormImpExpListe::Z5); ++c)
                toggle(c);
        } else if (key == "sep2") {
            toggle(ui::col(FormImpExpListe::E1)), toggle(ui::col(FormImpExpListe::E2));
        } else {
            // Only the flags change here. Showing the list again makes the grid fetch its rows
            // anew and so draw the new ticks.
            std::fill(mExportieren.begin(), mExportieren.end(), 1);
            ShowListInGrid(gezeigteListe_);
        }
    } else if (key != "sep3") {
        for (int c = 1; c <= Grid1->Cols(); ++c)
            if (!Grid1->Column(c).key.startsWith("sep"))
                setChosen(Grid1, c, false);
    } else {
        std::fill(mExportieren.begin(), mExportieren.end(), 0);
        ShowListInGrid(gezeigteListe_);
    }
    // The start button is set from the ticks after this, since a click on the green header may
    // have cleared or set them all.
    markGroupHeaders();
    // in the import modes the start button follows the import preview
    if (mModus == 1)
        ui::at(cmdButton, FormImpExpButton::Start)->setEnabled(AnyRowTicked());
}

// Flips the flag of the clicked row and has just that row drawn again. A click in another column
// changes no flag, and the bound keeps a row without a flag out.
void FormImpExp::Grid1CellClick(int row, int col)
{
    if (ansicht_ != Ansicht::Liste)
        return;
    if (col == ui::col(FormImpExpListe::Auswahl) && row >= 1 && static_cast<size_t>(row) <= mExportieren.size()) {
        uint8_t& t = mExportieren[static_cast<size_t>(row) - 1];
        t = t ? 0 : 1;
        Grid1->RefreshRow(row);
    }
    if (mModus == 1)
        ui::at(cmdButton, FormImpExpButton::Start)->setEnabled(AnyRowTicked());
}

// Turns the header colours into the columns of the export: 2 and 3 are IdNr and TippNr, 5 to 9 the
// five numbers, 11 and 12 the Euro numbers. Columns 4 and 10 are separators and are left out.
ie::ExportSpalten FormImpExp::exportColumns() const
{
    ie::ExportSpalten s;
    s.idNr = chosen(Grid1, 2);
    s.tippNr = chosen(Grid1, 3);
    for (int i = 0; i < 5; ++i)
        s.z[static_cast<size_t>(i)] = chosen(Grid1, 5 + i);
    for (int i = 0; i < 2; ++i)
        s.s[static_cast<size_t>(i)] = chosen(Grid1, 11 + i);
    return s;
}

// ------------------------------------------------------------ import preview

void FormImpExp::ParseImportText()
{
    // The box gives way to Grid2 and comes back only when the file cannot be taken as a preview.
    txtImport->setVisible(false);
    std::string why;
    const auto ergebnis = vorschau_.LadeDatei(mQuellDatei, &why);
    // Grid2Row, Grid2HeaderClick and RunExportImport all rely on this flag, so it is true only
    // after a full Ok.
    vorschauGeladen_ = ergebnis == ie::Vorschau::Laden::Ok;
    if (!vorschauGeladen_) {
        // the text box shows a text the preview cannot take, from its start:
        // a text box holding a whole large file would need many times its size
        constexpr size_t kGezeigt = size_t{1} << 20;
        // Set by AnzeigeText when it shortens a long line, so that the user can be told the box
        // does not show the text in full.
        bool gekuerzt = false;
        // only the file's start: it may be far larger than the box can hold
        std::string text = ie::AnzeigeText(
            platform::TextOfBytes(platform::ReadStart(mQuellDatei, 2 * kGezeigt).value_or(std::string())), gekuerzt);
        if (gekuerzt)
            StatusBar1->SetText(4, q("Zeilen über " + ModTools::FormatAnzahl(ie::kAnzeigeZeilenLaenge) +
                                     " Zeichen werden gekürzt angezeigt."));
        // The cut goes back to the last line break at or before position 1,048,576 and keeps that
        // break, so the box ends on a whole line and no multi-byte character is split. When there
        // is no break that early, nothing is shown.
        if (text.size() > kGezeigt)
            text.resize(text.rfind('\n', kGezeigt) == std::string::npos ? 0 : text.rfind('\n', kGezeigt) + 1);
        txtImport->setPlainText(q(text));
    }
    // Format gets the fixed message about the line form, Fehler the reason in why. Both return
    // before Grid2 is filled, which OpenSourceFile has left empty and hidden.
    if (ergebnis == ie::Vorschau::Laden::Format) {
        ShowMsgBox(ie::FormatMeldung(), modSevMsgbox::vbCritical, "IMPORT");
        txtImport->setVisible(true);
        return;
    }
    if (ergebnis == ie::Vorschau::Laden::Fehler) {
        ShowMsgBox(mQuellDatei + "\r\n kann nicht geladen werden." + (why.empty() ? "" : "\r\n\r\n" + why),
                   modSevMsgbox::vbCritical, "Fehler");
        txtImport->setVisible(true);
        return;
    }
    Grid2->SetRedraw(false);
    Grid2->Clear();
    Grid2->SetTitle("Importzeilen");
    for (int c = 1; c <= vorschau_.Spalten(); ++c) {
        // The width follows the largest value: 180 per digit but at least 420, so two digits get
        // 420 and three get 540. A negative maximum counts as 0.
        const int digits = ie::Stellen(std::max(0, vorschau_.SpaltenMax(c)));
        // Columns 1 to 5 are the numbers, those after them the Euro numbers: column 6 gets the key
        // "s1" and the caption "€1".
        const QString key = c <= 5 ? QString("c%1").arg(c) : QString("s%1").arg(c - 5);
        const QString caption = c <= 5 ? q(zweiStellen(c)) : QString::fromUtf8("€%1").arg(c - 5);
        Grid2->AddColumn(key, caption, std::max(180 * digits, 420));
        Grid2->SetColumnAlignment(c, Qt::AlignCenter);
        setChosen(Grid2, c, false);
    }
    Grid2->SetRows(static_cast<int>(vorschau_.Zeilen()));
    Grid2->SetRedraw(true);
    Grid2->setVisible(vorschau_.Zeilen() > 0);
    // Whatever can be imported starts chosen. The choice lives in the headers, so the columns must
    // exist first, and updateStartFromGrid2 has to come after it because it reads them.
    for (int c = 1; c <= vorschau_.Spalten(); ++c)
        if (vorschau_.Waehlbar(c))
            setChosen(Grid2, c, true);
    updateStartFromGrid2();
    Grid2->Refresh();
}

void FormImpExp::Grid2Row(ui::GridRow& r)
{
    // The grid may ask for a row when no preview is loaded, so the flag is tested before vorschau_
    // is used.
    if (!vorschauGeladen_ || r.row < 1 || r.row > vorschau_.Zeilen())
        return;
    for (int c = 1; c <= vorschau_.Spalten(); ++c) {
        ui::GridCell& z = r.Cell(c);
        // a field of megabytes is no number: its start says enough
        const std::string_view feld = vorschau_.Text(r.row, c);
        z.text = q(feld.size() > 12 ? std::string(feld.substr(0, 12)) + "..." : std::string(feld));
        // Only the five number columns are checked for a red mark; a Euro number is shown without
        // one.
        if (c <= 5 && !vorschau_.Gueltig(r.row, c)) {
            z.fore = Qt::white;
            z.back = kRot;
        }
    }
}

// A left click toggles one column, another button clears them all. The test for an importable
// column comes first, so a locked column cannot become chosen, and any click on it ends in the
// message.
void FormImpExp::Grid2HeaderClick(int col, bool left)
{
    if (!vorschauGeladen_ || col < 1 || col > vorschau_.Spalten())
        return;
    if (!vorschau_.Waehlbar(col)) {
        ShowMsgBox("Diese Spalte kann nicht importiert werden!", modSevMsgbox::vbCritical, programmName());
        setChosen(Grid2, col, false);
        return;
    }
    if (left)
        setChosen(Grid2, col, !chosen(Grid2, col));
    else
        for (int c = 1; c <= vorschau_.Spalten(); ++c)
            setChosen(Grid2, c, false);
    updateStartFromGrid2();
}

// One chosen column is enough to enable Start. Whether the choice makes a usable list is decided
// only in RunExportImport, which asks PruefeWahl in mode 2.
void FormImpExp::updateStartFromGrid2()
{
    // the export's start button follows the ticked rows of the list preview
    if (mModus == 1)
        return;
    bool any = false;
    for (int c = 1; c <= vorschau_.Spalten(); ++c)
        any = any || chosen(Grid2, c);
    ui::at(cmdButton, FormImpExpButton::Start)->setEnabled(any);
}

// ------------------------------------------------------------ open and save

void FormImpExp::OpenSourceFile()
{
    // Export and import remember their last folders under separate keys, so that one does not move
    // the other's start folder.
    const char* key = mModus == 1 ? "EXPORTORDNER" : "IMPORTORDNER";
    std::string start = platform::FromStoredPath(modSubroutinen::ReadIni("ALLGEMEIN", key, "", gHauptIni, 1024));
    // An entry that is empty or only blanks counts as none and gives way to the mode's default
    // folder.
    if (start.find_first_not_of(' ') == std::string::npos)
        start = mModus == 1 ? gTipplistenOrdner : platform::ProgPath("Textdateien") + "/";
    ui::at(cmdButton, FormImpExpButton::Speichern)->setEnabled(false);
    for (int p = 1; p <= 3; ++p) {
        // The counts of an earlier run are taken out; only the labels stay until showCounts fills
        // them again.
        const QString t = p == 1 ? "WZ: " : p == 2 ? "SZ: " : "BZ: ";
        StatusBar1->SetText(p, t);
        StatusBar1->SetWidth(p, 100 * static_cast<int>(t.size()) + 200);
    }
    StatusBar1->SetText(4, "");
    // The list is closed and the view set to Keine before the grid is cleared, so that a row
    // request in between finds nothing to read. The import flag goes false before Grid2 is cleared
    // for the same reason.
    liste_.Close();
    ansicht_ = Ansicht::Keine;
    Grid1->Clear();
    Grid1->setVisible(false);
    vorschauGeladen_ = false;
    Grid2->Clear();
    Grid2->setVisible(false);
    txtImport->clear();
    txtImport->setVisible(false);
    platform::EnsureFolder(start);

    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.initial = start;
    req.title = mModus == 1 ? "Export - Tippliste" : mModus == 2 ? "Import - Tippliste" : "Import - Systeme";
    req.filter = mModus == 1 ? kFilterListe : kFilterText;
    const auto gewaehlt = platform::modal::ChooseFile(req);
    // a cancelled dialog changes nothing
    if (!gewaehlt || gewaehlt->empty())
        return;
    mQuellDatei = *gewaehlt;
    // Three cases follow: 0 is refused here as empty, a positive size goes on to the previews, and
    // a negative one means no size could be had and ends in the last branch, which gives the
    // reason.
    const int64_t laenge = platform::SizeOf(mQuellDatei);
    if (laenge == 0) {
        ShowMsgBox("Die gewählte Datei ist leer!\r\nDer Ladevorgang wurde abgebrochen!", modSevMsgbox::vbCritical,
                   "Laden");
        return;
    }
    // Comes after the test for an empty file, so that such a file does not change the remembered
    // folder.
    modSubroutinen::WriteIni("ALLGEMEIN", key, platform::StoredPath(ordnerVon(mQuellDatei)), gHauptIni);
    const std::string endung = kleineEndung(mQuellDatei);
    // The extension picks the preview, not the mode. A .qxt file is therefore shown as a list in
    // the import modes too, but RunExportImport refuses to import it, since vorschauGeladen_ is
    // false.
    if (laenge >= 0 && endung == ".qxt") {
        if (InitExportFlags(mQuellDatei)) {
            SetupListGrid(mQuellDatei);
            ShowListInGrid(mQuellDatei);
            Grid1HeaderClick(ui::col(FormImpExpListe::Trenner1), true);
        }
    } else if (laenge >= 0 && (endung == ".txt" || endung == ".csv")) {
        ParseImportText();
    } else {
        // a pipe or a device at the name is named as such
        const std::string warum = platform::RefusalText(mQuellDatei, platform::OpenRefusal(mQuellDatei, lesegrenzen::kImportText), lesegrenzen::kImportText);
        ShowMsgBox(mQuellDatei + "\r\n kann nicht geladen werden." + (warum.empty() ? "" : "\r\n\r\n" + warum),
                   modSevMsgbox::vbCritical, "Fehler");
        txtImport->setVisible(true);
    }
}

void FormImpExp::MoveResultFile()
{
    // The last four characters serve as the extension, as the three kinds handled here have three
    // letters each. The length test keeps the subtraction from wrapping around on a shorter or
    // empty name.
    const std::string endung = platform::ToLowerAscii(
        mErgebnisDatei.size() >= 4 ? mErgebnisDatei.substr(mErgebnisDatei.size() - 4) : mErgebnisDatei);
    StatusBar1->SetText(4, "");
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.initial = mErgebnisDatei.empty() ? gTipplistenOrdner : mErgebnisDatei;
    req.title = "Speichern unter";
    req.filter = endung == ".qxt" ? kFilterListe : endung == ".csv" ? kFilterCsv : kFilterText;
    // The dialog need not ask about overwriting, because an existing file is not replaced: a free
    // name is found for the result below.
    req.askOverwrite = false;
    const auto gewaehlt = platform::modal::ChooseFile(req);
    if (!gewaehlt || gewaehlt->empty()) {
        ShowMsgBox("Sie haben keinen Dateinamen vergeben.\r\nDie Datei wurde nicht gespeichert!",
                   modSevMsgbox::vbCritical, "Speichern");
        return;
    }
    // the result's own kind when the name has no extension; a file there in any case keeps its name
    const SaveOnName::Kind kind{endung, endung == ".qxt"};
    std::string neu = SaveOnName::Named({}, *gewaehlt, kind);
    const std::string neuEndung = kleineEndung(neu);
    // Tested only after Named has worked on the name, so a name typed without an extension is not
    // judged too early.
    if (neuEndung != ".qxt" && neuEndung != ".txt" && neuEndung != ".csv") {
        modSevMsgbox::MsgBox(neu + "\r\n kann nicht gespeichert werden.", modSevMsgbox::vbCritical, "Speichern");
        return;
    }
    std::error_code ec;
    // Choosing the result's own present name is no clash. It passes over both the free name and
    // the move and goes straight to the closing message.
    if (neu != mErgebnisDatei && SaveOnName::Decide(neu, kind).Replaces()) {
        neu = modDateiOperationen::GetFreeFileName(neu, 3);
        ShowMsgBox(*gewaehlt + " existiert bereits!\r\nDie neue Datei wird unter folgendem Namen gespeichert:\r\n" + neu,
                   modSevMsgbox::vbInformation, "Speichern");
    }
    if (neu != mErgebnisDatei) {
        // A preview of the very file to be moved holds it open, which can block the move on
        // Windows. It is closed first and shown again afterwards, under the new name on success
        // and the old one on failure.
        const bool gezeigt = ansicht_ == Ansicht::Liste && gezeigteListe_ == mErgebnisDatei;
        if (gezeigt)
            liste_.Close();
        std::string why;
        int err = 0;
        // the result may go to another disk; a full one is named as such
        const bool ok = platform::MoveMadeFileNew(mErgebnisDatei, neu, &why, &err);
        if (!ok)
            why = FileErrorBox::Describe(neu, err, why);
        if (gezeigt)
            ShowListInGrid(ok ? neu : mErgebnisDatei);
        if (!ok) {
            ShowMsgBox(neu + "\r\n kann nicht gespeichert werden." + (why.empty() ? "" : "\r\n" + why),
                       modSevMsgbox::vbCritical, "Speichern");
            return;
        }
        // From here on the result is known under its new name, so a later save starts from there.
        mErgebnisDatei = neu;
    }
    // Stays off until runEnd enables it for a new result.
    ui::at(cmdButton, FormImpExpButton::Speichern)->setEnabled(false);
    ShowMsgBox(neu + "\r\nerfolgreich gespeichert.", modSevMsgbox::vbInformation, "Speichern");
}

// ------------------------------------------------------------ the runs

void FormImpExp::runEnd()
{
    // First all on, then the exceptions. Start goes off so that the same run is not simply
    // repeated; a new choice in a preview can switch it on again.
    for (QPushButton* b : cmdButton)
        b->setEnabled(true);
    ui::at(cmdButton, FormImpExpButton::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, FormImpExpButton::Start)->setEnabled(false);
    if (mModus == 1) {
        StatusBar1->SetText(4, q("Tippliste wurde exportiert als \"" + mErgebnisDatei + "\""));
    } else if (mModus == 2) {
        StatusBar1->SetText(4, q("Tippliste wurde importiert als \"" + mImportListe + "\"" + mAbgewiesen));
        // After an import the new list becomes the result that Speichern moves. exportRun has
        // already set the name for an export.
        mErgebnisDatei = mImportListe;
    } else {
        StatusBar1->SetText(4, "");
    }
    // A system import leaves no name in mErgebnisDatei, so there is nothing to move in mode 3.
    ui::at(cmdButton, FormImpExpButton::Speichern)->setEnabled(mModus != 3);
}

// First all off, then Schliessen and Oeffnen on again, so that the way on after an error leads
// through opening a file.
void FormImpExp::runFailed()
{
    for (QPushButton* b : cmdButton)
        b->setEnabled(false);
    ui::at(cmdButton, FormImpExpButton::Schliessen)->setEnabled(true);
    ui::at(cmdButton, FormImpExpButton::Oeffnen)->setEnabled(true);
    StatusBar1->SetText(4, mModus == 1 ? "FEHLER beim EXPORT der Tippliste!" : "FEHLER beim IMPORT der Textdatei!");
}

void FormImpExp::showCounts(int wz, int sz, int bz)
{
    const std::string t[3] = {"WZ: " + std::to_string(wz), "SZ: " + std::to_string(sz), "BZ: " + std::to_string(bz)};
    for (int p = 1; p <= 3; ++p) {
        StatusBar1->SetText(p, q(t[p - 1]));
        // 100 per character plus 200: "WZ: 12" has six characters and gets a width of 800.
        StatusBar1->SetWidth(p, 100 * static_cast<int>(t[p - 1].size()) + 200);
    }
}

// One path for the three modes: check the input, run, then set the buttons by the outcome. A
// stopped run also returns false, so gestoppt is looked at before ok; otherwise a stop would be
// shown as an error.
void FormImpExp::RunExportImport()
{
    if (mQuellDatei.empty())
        return;
    if (mModus == 2 || mModus == 3) {
        // never a list or system from an empty preview or an unusable choice
        std::string warum;
        if (!vorschauGeladen_ || vorschau_.Zeilen() == 0) {
            warum = "Es sind keine Importzeilen geladen.";
        } else if (mModus == 2) {
            // Entry 0 stands for column 1, the same form importRun passes on. Mode 3 skips this
            // check, since systemRun hands over the preview without a column choice.
            std::vector<bool> wahl;
            for (int c = 1; c <= vorschau_.Spalten(); ++c)
                wahl.push_back(chosen(Grid2, c));
            warum = ie::PruefeWahl(vorschau_, wahl);
        }
        if (!warum.empty()) {
            ShowMsgBox(warum, modSevMsgbox::vbExclamation, "IMPORT");
            return;
        }
    }
    // Any other tag must end here, because the last else below would treat it as a system import.
    if (mModus < 1 || mModus > 3)
        return;
    bool ok = false, gestoppt = false;
    {
        // The inner block ends the scope before runEnd or runFailed are called, so that what the
        // scope does to the buttons at its end cannot undo their settings.
        ui::RunScope run(this, ui::at(cmdButton, FormImpExpButton::Abbrechen));
        // Declared after run and therefore destroyed before it, so the link through run_ does not
        // outlast the scope it points to.
        const ui::CurrentRun current(run_, run);
        StatusBar1->SetText(4, "");
        if (mModus == 1)
            ok = exportRun(gestoppt);
        else if (mModus == 2)
            ok = importRun(gestoppt);
        else
            ok = systemRun();
    }
    // after a stop the buttons are as before the run: it can start again
    if (gestoppt)
        StatusBar1->SetText(4, mModus == 1 ? "Der Export wurde abgebrochen." : "Der Import wurde abgebrochen.");
    else
        ok ? runEnd() : runFailed();
}

bool FormImpExp::exportRun(bool& gestoppt)
{
    mErgebnisDatei = ie::ExportDateiName(mQuellDatei, platform::ProgPath("Textdateien"));
    // the export's name may hold a text of the user's
    const tiplist::ResultFile export_(mErgebnisDatei, "EXPORT der Tippliste");
    if (!export_) {
        gestoppt = true;   // not written: as after a stop, it may start again
        return false;
    }
    std::string why;
    int fehler = 0;
    // The first callback writes the status line and also answers whether to go on; false stops the
    // export, which comes back as Gestoppt. The second lets Exportiere read the column choice
    // again from the headers while it works.
    const auto ausgang = ie::Exportiere(
        mQuellDatei, export_.Path(), mExportieren, exportColumns(), gTausenderTrenner,
        [this](int64_t r, int64_t n) {
            StatusBar1->SetText(4, q(" von Tippreihe " + ModTools::FormatAnzahl(r) + "/" + ModTools::FormatAnzahl(n) +
                                     " läuft, bitte warten..."));
            // Without a current run nobody can ask for a stop, so the export goes on.
            return !run_ || run_->Progress()(r, n);
        },
        [this](ie::ExportSpalten& spalten) { spalten = exportColumns(); }, &why, &fehler);
    gestoppt = ausgang == ie::Ausgang::Gestoppt;
    // An error number is reported with the result file, and the number explains it. Without a
    // number the source list is named together with the text in why.
    if (ausgang == ie::Ausgang::Fehler)
        FileErrorBox::Show("EXPORT der Tippliste", fehler ? mErgebnisDatei : mQuellDatei, fehler,
                           fehler ? std::string() : why);
    return ausgang == ie::Ausgang::Ok;
}

bool FormImpExp::importRun(bool& gestoppt)
{
    mImportListe = ie::ImportListeName(mQuellDatei, gTipplistenOrdner);
    // Closes the list shown so far and gives Grid1 its list columns before the import;
    // ShowListInGrid below sets rows only and relies on them.
    SetupListGrid("");
    std::vector<bool> wahl;
    for (int c = 1; c <= vorschau_.Spalten(); ++c)
        wahl.push_back(chosen(Grid2, c));
    const ie::ImportErgebnis e = ie::ImportiereListe(vorschau_, wahl, mImportListe, run_ ? run_->Progress() : RunProgress{});
    gestoppt = e.ausgang == ie::Ausgang::Gestoppt;
    if (e.ausgang != ie::Ausgang::Ok) {
        // Only an error gets a box here. A stop is told in the status line by RunExportImport.
        if (e.ausgang == ie::Ausgang::Fehler)
            FileErrorBox::Show("IMPORT der Textdatei", mImportListe, 0, e.error);
        return false;
    }
    // The new list needs flags of its own, one per written row, before it is shown, because
    // Grid1Row takes the ticks from them.
    mExportieren.assign(static_cast<size_t>(e.geschrieben), 1);
    showCounts(e.wz, e.sz, e.bz);
    ShowListInGrid(mImportListe);
    // runEnd appends this text to the status line, so it is emptied even when no line was refused;
    // otherwise the note of an earlier import would appear again.
    mAbgewiesen.clear();
    if (e.abgewiesen > 0) {
        mAbgewiesen = " - " + ModTools::FormatAnzahl(e.abgewiesen) +
                      (e.abgewiesen == 1 ? " Zeile nicht importiert: " : " Zeilen nicht importiert: ");
        for (size_t i = 0; i < e.abgewieseneZeilen.size(); ++i)
            mAbgewiesen += (i ? "; " : "") + e.abgewieseneZeilen[i];
        // Fewer texts may be kept than lines were refused. With 30 refused and 10 texts, the note
        // lists the ten and ends in "; ...".
        if (e.abgewiesen > static_cast<int64_t>(e.abgewieseneZeilen.size()))
            mAbgewiesen += "; ...";
    }
    return true;
}

// Switches Grid1 from the list to the system view. systemZeilen_ is emptied along with it, so
// Grid1Row has nothing to show until systemRun stores the new positions.
void FormImpExp::SetupSystemGrid()
{
    liste_.Close();
    ansicht_ = Ansicht::System;
    systemZeilen_.clear();
    Grid1->setFixedWidth(Twips::ToPixels(4000));
    Grid1->SetRedraw(false);
    Grid1->Clear();
    Grid1->SetTitle("SYSTEM-Listing");
    Grid1->AddColumn("sr", "SYS-Row", 1160);
    const int sep = Grid1->AddColumn("sep1", "", 120);
    Grid1->SetHeaderColors(sep, Qt::black, palette().color(QPalette::Button));
    for (int i = 1; i <= 5; ++i) {
        const int c = Grid1->AddColumn(QString("sz%1").arg(i), QString("P%1").arg(i), 480);
        Grid1->SetColumnAlignment(c, Qt::AlignCenter);
        // Blue is only a look in this view: Grid1HeaderClick returns early unless a list is shown,
        // so these headers cannot be toggled.
        Grid1->SetHeaderColors(c, Qt::white, kBlau);
    }
    Grid1->setVisible(true);
    Grid1->SetRedraw(true);
}

bool FormImpExp::systemRun()
{
    SetupSystemGrid();
    // No progress function goes in, so this run reports no stop: it ends as done or failed, and
    // RunExportImport leaves gestoppt false.
    const ie::SystemErgebnis e = ie::ImportiereSystem(vorschau_, platform::ProgPath("Systeme/Eigene"));
    // Counts that were reached are shown even when the import is refused afterwards.
    if (e.wz > 0)
        showCounts(e.wz, e.sz, e.bz);
    if (!e.ok) {
        // a file that could not be written is named; a refused row is told as such
        if (e.fehlerZeile == 0 && !e.pfad.empty())
            FileErrorBox::Show("Import - Systeme", e.pfad, 0, e.error);
        else if (!e.error.empty())
            ShowMsgBox("Das System wurde nicht importiert:\r\n" + e.error, modSevMsgbox::vbCritical, "Import - Systeme");
        return false;
    }
    // The positions must be stored before SetRows, since from then on the grid may ask Grid1Row
    // for them.
    systemZeilen_ = e.positionen;
    Grid1->SetTitle(q(platform::FileNamePart(e.pfad)));
    Grid1->SetRows(static_cast<int>(systemZeilen_.size()));
    Grid1->Refresh();
    ShowMsgBox("Die neue Datei wird unter folgendem Namen gespeichert:\r\n" + e.pfad, modSevMsgbox::vbInformation,
               "Import - Systeme");
    return true;
}

// The form lives in this function and is destroyed once showModal returns, so nothing may keep a
// pointer to it or its controls.
void ShowFormImpExp(const std::string& tag)
{
    FormImpExp f(tag);
    ui::ToolHost::showModal(f);
}

} // namespace tools
