// The draw history window's column selection, its HTML reports and its
// workbooks. What is chosen and how the texts read is
// modZiehungsverlaufReport's; here the grids' header colours mirror it.
#include "analysis/Ziehungsverlauf.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"

#include "core/DoEvents.h"
#include "core/modFileInfo.h"
#include "core/modSevMsgbox.h"
#include "core/modTXT2HTML.h"
#include "platform/Paths.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/GridSearch.h"
#include "platform/ui/GridWorkbook.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/QtText.h"
#include "core/FileErrorBox.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <filesystem>
#include <utility>

namespace analysis {

namespace zv = ziehungsverlauf;

namespace {

// These two colours are both the paint and the memory of the selection: koepfe recognises a chosen
// or yellow head by comparing against exactly these values.
const QColor kBlau(0, 0, 255);
const QColor kReportWeiss(255, 255, 255);
const QColor kReportGelb(255, 255, 0);

// Asked from the palette at each call rather than kept as a constant, so a repaint of the heads
// uses the colour in force at that moment.
QColor reportKnopfFarbe()
{
    return QApplication::palette().color(QPalette::Button);
}

// The grid's own column count decides whether the quota columns belong to the definition, not the
// state of chkQuoten. The definition therefore fits the columns the grid really has.
std::span<const zv::SpaltenDef> spaltenVon(const ui::Grid* g)
{
    return zv::Spalten(g->Cols() > zv::kSpaltenOhneQuoten);
}

std::string text(const QComboBox* c)
{
    return c->currentText().trimmed().toStdString();
}

} // namespace

// Rebuilds the selection from the header backgrounds, since the window keeps no separate list of
// it here. Grid columns count from 1 and the vector from 0, so column 3 lands in k[2]. A
// background that is neither blue nor yellow reads as Normal, which is why Normal heads need no
// fixed colour.
zv::Koepfe Ziehungsverlauf::koepfe(const ui::Grid* g) const
{
    zv::Koepfe k(static_cast<size_t>(g->Cols()), zv::Kopf::Normal);
    for (int c = 1; c <= g->Cols(); ++c) {
        const QColor back = g->Column(c).headerBack;
        if (back == kBlau)
            k[static_cast<size_t>(c - 1)] = zv::Kopf::Gewaehlt;
        else if (back == kReportGelb)
            k[static_cast<size_t>(c - 1)] = zv::Kopf::Gelb;
    }
    return k;
}

// Counterpart of koepfe: what is painted here is what the next koepfe call reads back, so a colour
// changed in one must change in the other. The loop ends at the shorter of grid and vector, so a
// vector taken from a different column layout cannot index past either end.
void Ziehungsverlauf::zeigeKoepfe(ui::Grid* g, const zv::Koepfe& k)
{
    for (int c = 1; c <= g->Cols() && c <= static_cast<int>(k.size()); ++c) {
        switch (k[static_cast<size_t>(c - 1)]) {
        case zv::Kopf::Gewaehlt: g->SetHeaderColors(c, kReportWeiss, kBlau); break;
        case zv::Kopf::Gelb: g->SetHeaderColors(c, Qt::black, kReportGelb); break;
        case zv::Kopf::Normal: g->SetHeaderColors(c, Qt::black, reportKnopfFarbe()); break;
        }
    }
}

// Reads the heads from the grid, lets zv::HeaderClick work out the new state and paints the result
// back. Export is hidden first and comes back only when that result asks for it. htmlReport also
// calls this to choose its standard columns, so changes here affect the reports too.
void Ziehungsverlauf::HeaderClick(ui::Grid* g, int col, int button)
{
    if (g->Cols() < 1)
        return;
    cmd(ZiehungsverlaufButton::Export)->hide();
    zv::Koepfe k = koepfe(g);
    // once the user chooses, only the separators a report keeps stay yellow
    for (zv::Kopf& h : k)
        if (h == zv::Kopf::Gelb)
            h = zv::Kopf::Normal;
    const zv::KopfKlick klick = zv::HeaderClick(k, spaltenVon(g), col, button, chkQuoten->isChecked());
    // The sort column is optional; a click that only changes the selection leaves the row order
    // alone.
    if (klick.sortiereSpalte)
        g->Sort(*klick.sortiereSpalte, 0);
    zeigeKoepfe(g, k);
    cmd(ZiehungsverlaufButton::Export)->setVisible(klick.exportZeigen);
}

// Drops the column selection and toggles the search bar. The selection goes in both directions of
// the toggle, and Export is hidden with it because there is nothing chosen left to export.
void Ziehungsverlauf::CaptionClick()
{
    if (Grid1->Rows() < 1)
        return;
    zv::Koepfe k = koepfe(Grid1);
    zv::ClearSelection(k, spaltenVon(Grid1), chkQuoten->isChecked());
    zeigeKoepfe(Grid1, k);
    cmd(ZiehungsverlaufButton::Export)->hide();
    if (auto* bar = ui::GridSearchBar::Of(Grid1); bar && !bar->isHidden()) {
        bar->hide();
        return;
    }
    // Has to be asked before Show, after which the bar exists in any case. Only a newly made bar
    // gets the connection; connecting again at each reopening would run the search several times
    // per keystroke.
    const bool neu = !ui::GridSearchBar::Of(Grid1);
    auto* bar = ui::GridSearchBar::Show(Grid1, "Suche:");
    QPalette p = bar->palette();
    p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::Disabled, QPalette::WindowText));
    bar->setPalette(p);
    if (neu)
        connect(bar, &ui::GridSearchBar::SearchTextChanged, this, [this](const QString& t, int ab) {
            // the records as shown, not the grid's cells
            const int row = ui::FindRowContaining(liste_.Count(), Grid1->Cols(), t, ab, [this](int r, int c) {
                // A hidden column yields an empty text, so what it holds cannot lead the search to
                // a row where the user sees no match.
                return Grid1->ColumnVisible(c) ? ui::q(liste_.Shown(r).Text(c)) : QString();
            });
            // Rows count from 1, so 0 or less means nothing was found and the cursor stays. On a
            // hit the current column is kept and only the row changes.
            if (row > 0) {
                Grid1->SetCurrentCell(row, Grid1->CurrentCol());
                Grid1->ScrollToRow(row);
            }
        });
}

// The item numbers run crosswise to the grids: item 2 depends on Grid3, the pairs, and item 3 on
// Grid2, the extract. The cast is unchecked, so the Report button must really be a ui::MenuButton.
void Ziehungsverlauf::updateReportItems()
{
    auto* report = static_cast<ui::MenuButton*>(cmd(ZiehungsverlaufButton::Report));
    report->SetItemEnabled(2, Grid3->Rows() > 0);
    report->SetItemEnabled(3, Grid2->Rows() > 0);
}

// Marks one cancellable run: the cancel button is visible and the RunScope active for as long as
// the object lives. An empty confirmStop selects the scope that stops without asking.
Ziehungsverlauf::Lauf::Lauf(Ziehungsverlauf& w, ui::RunScope::ConfirmStop confirmStop) : w_(w)
{
    QPushButton* stop = w.cmd(ZiehungsverlaufButton::Abbrechen);
    // the buttons live in the bar, which stays enabled for the cancel button
    stop->show();
    if (confirmStop)
        scope_.emplace(&w, stop, std::move(confirmStop));
    else
        scope_.emplace(&w, stop);
}

Ziehungsverlauf::Lauf::~Lauf()
{
    // Ended explicitly because members are destroyed only after the destructor's body; otherwise
    // the button would be hidden and the bar reset while the scope was still active.
    scope_.reset();
    w_.cmd(ZiehungsverlaufButton::Abbrechen)->hide();
    w_.sevProgressBar1->setValue(0);
}

// ---------------------------------------------------------------- reports

void Ziehungsverlauf::DrawListHtmlReport()
{
    htmlReport(Grid1, zv::Bericht::DrawList);
}

void Ziehungsverlauf::ExtractHtmlReport()
{
    htmlReport(Grid2, zv::Bericht::Extract);
}

void Ziehungsverlauf::EuroPairReport()
{
    htmlReport(Grid3, zv::Bericht::EuroPairs);
}

// Shared path of the three reports. The draw list and the extract take their columns from the
// selected heads, the pairs from a fixed column list and from paare_. After that, file name, page
// texts, progress and error handling are common to all.
void Ziehungsverlauf::htmlReport(ui::Grid* g, zv::Bericht b)
{
    const bool paare = b == zv::Bericht::EuroPairs;
    if (g->Cols() < 1)
        return;
    // a click on the cancel button from here on stops this report
    std::optional<Lauf> lauf(std::in_place, *this);
    // Taken once, so the page headers and the file name carry the same day even if the report runs
    // past midnight.
    const QDate heute = QDate::currentDate();
    const QString stand = heute.toString("dd.MM.yyyy");
    ui::GridHtmlReport r;
    r.title = QString::fromStdString(Spielname);
    r.headline = QString::fromStdString(zv::ReportHeader(b, Spielname, text(cmbVON), text(cmbBis),
                                                         chkSort->isChecked(), chkQuoten->isChecked()));
    // the rows come from the records, in the order the grid shows them
    if (!paare) {
        // With nothing chosen, the standard columns are selected by simulated header clicks. They
        // stay selected in the grid afterwards, and the heads must be read again below because the
        // clicks have repainted them.
        if (!zv::AnySelected(koepfe(g)))
            for (int c : zv::kReportStandardKlicks)
                HeaderClick(g, c, 1);
        const zv::Koepfe k = koepfe(g);
        for (int c = 1; c <= g->Cols() && c <= static_cast<int>(k.size()); ++c)
            if (zv::ReportShows(k[static_cast<size_t>(c - 1)]))
                r.columns.push_back(c);
        // The records are captured by reference and must stay unchanged until ExportHtml returns,
        // while the column list is copied. The callback receives a data row and therefore uses At,
        // whereas the search works with Shown and the row on screen.
        r.rowCells = [&zeilen = zeilenVon(g), spalten = r.columns](int dataRow, std::string& html) {
            for (int c : spalten)
                ui::AppendHtmlCell(html, zeilen.At(dataRow).Text(c));
        };
    } else {
        // A list that does not parse becomes an empty one instead of an error.
        r.columns = zv::ParseColumnList(zv::kPaarSpalten).value_or(std::vector<int>{});
        r.widths = zv::ParseWidthList(zv::kPaarBreiten).value_or(std::vector<std::pair<int, int>>{});
        r.rowCellsWithHeads = true;
        // Negative numbers stand for fields of PaarKopfSpalte, positive ones for PaarSpalte, so
        // equal values in the two enums stay apart. A number matching none of them still appends
        // an empty cell, which keeps the following cells in their columns.
        r.rowCells = [this, spalten = r.columns](int dataRow, std::string& html) {
            const zv::PaarZeile& p = paare_.At(dataRow);
            for (int c : spalten)
                ui::AppendHtmlCell(html, c == -ui::col(PaarKopfSpalte::Paar)          ? p.paar
                                         : c == -ui::col(PaarKopfSpalte::Anzahl)      ? p.anzahl
                                         : c == ui::col(PaarSpalte::Rueckstand)       ? p.rueckstand
                                         : c == ui::col(PaarSpalte::Plus1)            ? p.plus1
                                         : c == ui::col(PaarSpalte::LetzteZiehung)    ? p.letzte
                                                                                      : std::string());
        };
    }
    DoEvents();
    const int rows = g->Rows();
    // The upper end is at least 1, because Qt treats a range of 0 to 0 as a busy indicator.
    sevProgressBar1->setRange(0, std::max(1, rows));
    sevProgressBar1->setValue(1);
    DoEvents();
    r.path = zv::ReportPath(platform::ProgramFolder(), heute.toString("ddMMyyyy").toStdString(), b, Spielname);
    const tiplist::ResultFile bericht(r.path, "Report");
    // The path is read back from the ResultFile, and the folder, the export, the opening and the
    // error box all use this one.
    r.path = bericht.Path();
    if (!bericht) {
        sevProgressBar1->setValue(0);
        return;
    }
    // a folder that cannot be made is the reason the report fails
    int err = 0;
    platform::EnsureFolder(std::filesystem::path(r.path).parent_path().string(), &err);
    r.rowsPerPage = zv::kReportRowsPerPage;
    r.pageHeader = [stand](int p, int n) { return QString::fromStdString(zv::PageHeader(p, n, stand.toStdString())); };
    // Only the last page of a list or extract gets a footer: of three pages, the third. The pairs
    // report has none.
    r.pageFooter = [paare, rows](int p, int n) {
        return p == n && !paare ? QString::fromStdString(zv::LastPageFooter(rows)) : QString();
    };
    // DoEvents lets a click on cancel be handled during the export; returning false then stops it.
    // The callback refers to lauf, which must stay engaged until ExportHtml has returned.
    r.progress = [this, &lauf](int row, int) {
        sevProgressBar1->setValue(row);
        DoEvents();
        return !lauf->Stopped();
    };
    std::string fehler;
    // If the folder already failed, the export gets no place for its own code, so the first cause
    // reaches the error box.
    const ui::GridHtmlResult ergebnis = ui::ExportHtml(*g, r, &fehler, err != 0 ? nullptr : &err);
    DoEvents();
    // Ends the run before a viewer or an error box opens, so the cancel button is not left showing
    // with nothing to cancel.
    lauf.reset();
    // shown once, complete; a stopped report leaves the day's file as it was
    if (ergebnis == ui::GridHtmlResult::Written) {
        modTXT2HTML::ShellOpenFile(r.path);
    } else if (ergebnis == ui::GridHtmlResult::Failed) {
        FileErrorBox::Show("Report", r.path, err, err != 0 ? std::string() : fehler);
    }
}

// ---------------------------------------------------------------- workbooks

void Ziehungsverlauf::ExportDrawListToSpreadsheet()
{
    exportWorkbook(Grid1, true);
}

void Ziehungsverlauf::ExportExtractToSpreadsheet()
{
    exportWorkbook(Grid2, false);
}

// Same course as htmlReport, but for a workbook, with a question before stopping and another
// before opening the result. drawList tells ExportColumns which of the two grids the heads belong
// to.
void Ziehungsverlauf::exportWorkbook(ui::Grid* g, bool drawList)
{
    if (g->Cols() < 1)
        return;
    // the cancel button asks before it stops a workbook
    std::optional<Lauf> lauf(std::in_place, *this, [] {
        return modSevMsgbox::ShowMsgBox("Exportvorgang abbrechen?", modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo,
                                        "") == modSevMsgbox::vbYes;
    });
    sevProgressBar1->setRange(0, std::max(1, g->Rows()));
    sevProgressBar1->setValue(0);
    ui::GridWorkbook w;
    w.columns = zv::ExportColumns(koepfe(g), spaltenVon(g), drawList);
    w.rowCells = [&zeilen = zeilenVon(g), spalten = w.columns](int dataRow, std::vector<std::string>& cells) {
        // Bounded by both sizes, as the length of cells is set by the caller; cells beyond the
        // column list stay as they came.
        for (size_t i = 0; i < spalten.size() && i < cells.size(); ++i)
            cells[i] = zeilen.At(dataRow).Text(spalten[i]);
    };
    w.path = modFileInfo::BuildExcelFileName(Spielname, text(cmbVON), text(cmbBis));
    const tiplist::ResultFile mappe(w.path, "EXCEL-Export");
    w.path = mappe.Path();
    // Leaving here destroys lauf, which hides the cancel button and resets the bar.
    if (!mappe)
        return;
    w.progress = [this, &lauf](int row, int) {
        sevProgressBar1->setValue(row);
        DoEvents();
        return !lauf->Stopped();
    };
    std::string fehler;
    int err = 0;
    const platform::WorkbookResult ergebnis = ui::ExportWorkbook(*g, w, &fehler, &err);
    // The run must be over before the message boxes below, which would otherwise appear with
    // cancelling still active.
    lauf.reset();
    if (ergebnis == platform::WorkbookResult::Written) {
        const std::string frage = "Die angeforderte Tabelle wurde exportiert, Sie finden die Exel-Tabelle unter:\n\n" +
                                  w.path + "\n\nMöchten Sie jetzt EXCEL starten und die Tabelle anzeigen?";
        if (modSevMsgbox::ShowMsgBox(frage, modSevMsgbox::vbQuestion | modSevMsgbox::vbYesNo, "EXCEL-Export") ==
            modSevMsgbox::vbYes)
            modTXT2HTML::ShellOpenFile(w.path);
    } else if (ergebnis == platform::WorkbookResult::Failed) {
        // With an error code the box gets the code alone; without one it gets a general text. A
        // stopped export reaches neither branch and ends without a message.
        FileErrorBox::Show("EXCEL-Export", w.path, err, err != 0 ? std::string() : "Fehler beim Exportieren der Daten!");
    }
    sevProgressBar1->setValue(0);
}

} // namespace analysis
