// The comparison run of the window, the result grid filled from the
// results file, the column sums and the chosen-number frequency.
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "core/Lesegrenzen.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "analysis/modPseudoziehungen.h"
#include "platform/ui/ControlIndex.h"

#include "analysis/modTippvergleich.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/modVergleichsausgabe.h"
#include "core/Ganzzahl.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/Paths.h"
#include "platform/Turning.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <cstdio>
#include <filesystem>
#include <optional>

namespace analysis {

namespace tvRun = modTippvergleich;
namespace ve = modVergleichsergebnis;
using modTrefferzaehlung::EuroZiehung;

namespace {

using ui::q;

QString anzahl(int64_t n)
{
    return q(ModTools::FormatAnzahl(n));
}

using TvsE = TippsVergleichenErgebnis;
using ui::ColumnAlign;
using ui::SortKind;
constexpr auto kTvsCheck = ui::GridColumnType::CheckBox;
// the result grid; the class columns' captions follow the lottery
constexpr std::array<ui::ColumnDef<TvsE>, 23> kTippsVergleichenSpalten{{
    {TvsE::Datei, "datei", "Dateiname", 2500},
    {TvsE::SZ, "szahl", "SZ", 360, ColumnAlign::Right},
    {TvsE::BZ, "bzahl", "BZ", 360, ColumnAlign::Right},
    {TvsE::Reihen, "irow", "Reihen", 1200, ColumnAlign::Right, SortKind::Number},
    {TvsE::UO, "sep0", "U/O", 720, ColumnAlign::Center},
    {TvsE::ErsteKlasse, "q01", "", 500, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 1), "q02", "", 500, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 2), "q03", "", 600, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 3), "q04", "", 600, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 4), "q05", "", 700, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 5), "q06", "", 700, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 6), "q07", "", 800, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 7), "q08", "", 800, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 8), "q09", "", 900, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 9), "q10", "", 900, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 10), "q11", "", 1000, ColumnAlign::Right, SortKind::Number},
    {static_cast<TvsE>(ui::col(TvsE::ErsteKlasse) + 11), "q12", "", 1000, ColumnAlign::Right, SortKind::Number},
    {TvsE::LetzteKlasse, "q13", "", 1100, ColumnAlign::Right, SortKind::Number},
    {TvsE::Trenner, "sep1", "", 90, ColumnAlign::Right, SortKind::Number},
    {TvsE::Gewinne, "win", "Gewinne", 1200, ColumnAlign::Right, SortKind::Number},
    {TvsE::Anteil, "proz", "Anteil %", 900, ColumnAlign::Right, SortKind::Number},
    // the window's handlers tick them, the grid never does
    {TvsE::Angleichen, "cbox", "[A]", 450, ColumnAlign::Center, SortKind::None, kTvsCheck},
    {TvsE::Verbinden, "vbox", "[V]", 450, ColumnAlign::Center, SortKind::None, kTvsCheck},
}};
// The rest of the code takes ui::col of an enum value as the column's number in the grid, counted
// from 1, so the table order and the enum have to agree. A column added in one place only has to
// stop the build here, not shift texts into the wrong column.
static_assert(ui::ColumnsInOrder(kTippsVergleichenSpalten));

// Puts a line break before each path, not after it, so the text can follow a heading that ends in
// a colon. An empty list gives an empty text.
std::string liste(const std::vector<std::string>& paths)
{
    std::string t;
    for (const auto& p : paths)
        t += "\r\n" + p;
    return t;
}

} // namespace

// ---------------------------------------------------------------- the run

std::vector<std::string> TippsVergleichen::pseudoRowTexts(const std::vector<int>& rows) const
{
    // Gives one text per entry of rows, in the same order, so that callers can match text k to
    // grid row rows[k]. The cells from Z1 to E2 are joined by single blanks: 3, 12 and an empty
    // cell become "03 12 00".
    std::vector<std::string> out;
    for (int r : rows) {
        std::string text;
        constexpr int z1 = ui::col(vergleichsfenster::PseudoSpalte::Z1);
        for (int c = z1; c <= ui::col(vergleichsfenster::PseudoSpalte::E2); ++c) {
            const std::string cell(vb::Trim(Grid2->CellText(r, c).toStdString()));
            // Only a cell made up of digits is taken as a number. An empty cell, a sign or a
            // letter turns into 00, which keeps every number at its place in the text.
            const bool digits = !cell.empty() && cell.find_first_not_of("0123456789") == std::string::npos;
            char buf[16];
            // a number above 99 stays as typed, so the check names it
            std::snprintf(buf, sizeof buf, "%02d", digits ? vb::ValLong(cell) : 0);
            text += (c > z1 ? " " : "") + std::string(buf);
        }
        out.push_back(text);
    }
    return out;
}

// Builds tables_ from one of three sources: the draws of the chosen period, a pseudo draw file in
// tip list form, or the rows of Grid2. Each branch fills draws and reports through ok and why, and
// the common end turns them into tables. On failure the message has been shown when it returns
// false, so callers just leave.
bool TippsVergleichen::buildTables()
{
    std::vector<EuroZiehung> draws, ohneZweiNull;
    std::string why;
    bool ok = true;
    // A set gAnzStars limits the euro numbers a pseudo draw may hold; at 0 or below the general
    // maximum applies.
    const int maxEuro = gAnzStars > 0 ? gAnzStars : modTrefferzaehlung::kMaxEuro;
    const std::string& pseudo = mPseudoDatei;
    // a file's draws are read on a helper thread, as the disk may keep it waiting
    if (!chkPseudo->isChecked()) {
        // Comes first because the count, the start and the end of the period are read from the
        // members right after it.
        ComputeEvaluationPeriod();
        setPanel(5, anzahl(mAnzZiehungen) + " Ziehungen werden eingelesen", false);
        // The file name, the period and the lottery are copied on this thread, since the window
        // goes on taking input while the helper reads. The results go out by reference, which
        // holds because WhileTurning returns only with the outcome.
        ok = platform::WhileTurning([&draws, &ohneZweiNull, &why, datei = gZiehungsDatei, von = mVonZiehung,
                                     bis = mBisZiehung, l = lotterie()] {
            return tvRun::LadeZiehungen(datei, von, bis, l, draws, ohneZweiNull, &why);
        });
    } else if (modPseudoziehungen::IsTipList(pseudo)) {
        setPanel(5, anzahl(Grid2->Rows()) + " Pseudoziehungen werden eingelesen", false);
        ok = platform::WhileTurning([&] { return tvRun::LadePseudoListe(pseudo, maxEuro, draws, &why); });
        if (ok)
            mAnzZiehungen = static_cast<int32_t>(draws.size());
    } else {
        setPanel(5, anzahl(Grid2->Rows()) + " Pseudoziehungen werden eingelesen", false);
        // The row numbers are kept beside the texts so that an error can name the grid row and not
        // the position in the list.
        const std::vector<int> rows = pseudo_->RunRows();
        const auto texts = pseudoRowTexts(rows);
        // Ends at the first invalid row. Its half-read draw is still appended, which has no effect
        // because a failed build returns before draws is used.
        for (size_t k = 0; k < texts.size() && ok; ++k) {
            EuroZiehung z;
            ok = tvRun::ParsePseudoziehung(texts[k], maxEuro, z, &why);
            if (!ok)
                why = "Pseudoziehung in Zeile " + std::to_string(rows[k]) + ": " + why;
            draws.push_back(z);
        }
    }
    // A failure leaves before evaluatedDraws_ and tables_ are touched, so both still belong to the
    // last successful build.
    if (!ok) {
        setPanel(5, "FEHLER!", false);
        modSevMsgbox::ShowMsgBox("Die Ziehungen können nicht eingelesen werden.\r\n" + why, 0x10,
                                 "Tipplisten vergleichen");
        return false;
    }
    // Has to be read before the draws are moved into the tables below. An empty period counts as
    // 1, so the share and sum calculations that receive this number never get 0.
    evaluatedDraws_ = std::max<int32_t>(1, static_cast<int32_t>(draws.size()));
    tables_.reset();  // its kept room serves the new tables
    // made while the event loop turns on: a stop is taken at once and ends
    // the run when the tables are done
    tables_ = platform::WhileTurning([&draws, &ohneZweiNull] {
        // Both lists are handed over here, so neither may be read afterwards.
        return std::make_unique<tvRun::Ziehungen>(std::move(draws), std::move(ohneZweiNull));
    });
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(5, "");
    return true;
}

// Ends a run that was stopped while the tables were built. No list has been evaluated by then, so
// the grid is filled from the results file already in the folder, provided it is one the program
// may replace; otherwise the grid stays as it is.
void TippsVergleichen::stopEnds()
{
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(5, "Gewinnermittlung abgebrochen");
    const std::string results = File1->Path().toStdString() + "/" + tvRun::kErgebnisDatei;
    // a user's file of that name holds no results of this run
    if (platform::WhatLiesAt(results).kind != platform::FileKind::Nothing && MadeFiles::MayReplace(results))
        FillResultGrid(results);
}

// Runs the whole comparison in a fixed order: tables first, then the check for a stop, then the
// evaluation that reads the tables, and the duration last.
void TippsVergleichen::CompareTipLists()
{
    // AddColumnSums passes this number on when it asks for the name of a sum line, so it starts
    // again at 0 with each comparison.
    mZwischensummenBlock = 0;
    mStartZeit = QDateTime::currentDateTime();
    StatusBar1->SetText(6, "");
    if (!buildTables())
        return;
    // A stop pressed while the tables were being made is noticed only now, because that step runs
    // to its end.
    if (runStopped()) {
        stopEnds();
        return;
    }
    EvaluateSelectedTipLists();
    // Whole seconds since before the tables were built. The time that message boxes stayed open
    // counts too, and the panel is also set when the evaluation left early.
    const QString t = "Dauer: " + QString::number(mStartZeit.secsTo(QDateTime::currentDateTime())) + " sec.";
    setPanel(6, t);
}

namespace {

// The run's settings from the factor panel and "Treffer ab".
tvRun::Einstellungen settingsOf(const std::vector<QLineEdit*>& faktor, const std::vector<QCheckBox*>& werten,
                             const QLineEdit* abTrf, lotterie::Lotterie l)
{
    // Reads the controls, so it has to run on the window's thread; the callers evaluate it in the
    // lambda's capture, before the helper starts. Both vectors need at least kSlots entries, as
    // the index is not checked.
    tvRun::Einstellungen e;
    for (size_t k = 0; k < tvRun::kSlots; ++k) {
        e.faktor[k] = vb::Val(faktor[k]->text().toStdString());
        e.werten[k] = werten[k]->isChecked();
    }
    // Keeps the threshold between 0 and 5: an entry of 7 becomes 5, and -1 becomes 0.
    e.abTreffer = std::clamp(vb::ValLong(abTrf->text().toStdString()), 0, 5);
    e.lotterie = l;
    return e;
}

} // namespace

// Collects all that the evaluation needs in lauf, lets the helper thread work through the lists
// and write the results file, then reports what went wrong and reads that file back into the grid.
// It needs the tables of buildTables from the same run.
void TippsVergleichen::EvaluateSelectedTipLists()
{
    StatusBar1->SetText(5, "");
    tvRun::Lauf lauf;
    lauf.ordner = File1->Path().toStdString();
    // Stays alive to the end of the method, as lauf.ziel is its path and the run writes there.
    // Without a usable target the run ends before any list is read.
    const tiplist::ResultFile ergebnis(lauf.ordner + "/" + tvRun::kErgebnisDatei, "Tipplisten vergleichen");
    if (!ergebnis)
        return;
    lauf.ziel = ergebnis.Path();
    lauf.listen = selectedLists();
    lauf.maxEuro = gAnzStars > 0 ? gAnzStars : modTrefferzaehlung::kMaxEuro;
    // In single evaluation each result line covers one pseudo draw instead of all. Unless only
    // chosen draws are wanted, all rows of Grid2 are selected first, so the selection alone
    // decides what is evaluated.
    if (chkEinzelauswertung->isChecked()) {
        if (!chkOnlyOne->isChecked())
            Grid2->SelectAllRows();
        lauf.pseudoTexte = pseudoRowTexts(Grid2->SelectedRows());
        if (lauf.pseudoTexte.empty()) {
            modSevMsgbox::ShowMsgBox("Es ist keine Pseudoziehung gewählt.", 0x30, "Tipplisten vergleichen");
            return;
        }
        // Replaces the number buildTables has set, so it has to come after it. FillResultGrid and
        // AddColumnSums later use this 1 for their shares.
        evaluatedDraws_ = 1;  // every line covers one pseudo draw
    }
    // "[A]" lists take their first row from the result grid as it stands
    std::vector<tvRun::GridZeile> grid;
    // Before the first results the grid has no columns, and the copy stays empty. The cells are
    // copied as texts here on the window's thread, so the first-row lookup during the run needs no
    // access to the grid.
    if (Grid1->Cols() >= ui::col(TippsVergleichenErgebnis::Verbinden))
        for (int r = 1; r <= Grid1->Rows(); ++r)
            grid.push_back({lineText(zeile(r), ui::col(TippsVergleichenErgebnis::Datei)).toStdString(),
                            lineText(zeile(r), ui::col(TippsVergleichenErgebnis::Reihen)).toStdString(),
                            tvRun::TickText(zeile(r).angleichen)});
    lauf.ersteReihe = [&grid](const std::string& path, int64_t rows) {
        return tvRun::GetFirstRowToEvaluate(path, rows, grid);
    };
    // Called from the helper thread at the start of list i, so the work on the panels is passed to
    // the window's thread. The index counts in lauf.listen, which must not change during the run.
    lauf.listeBeginnt = [this, &lauf](size_t i) {
        platform::InWindow([this, &lauf, i] {
            showRunningDuration(3);
            setPanel(5, "Die Gewinne werden erst am Ende der Gesamtauswertung angezeigt.", false);
            setPanel(6, q(platform::FileNamePart(lauf.listen[i])) + " in Arbeit");
            DoEvents();
        });
    };
    lauf.fortschritt = platform::StepsInWindow(runProgress([this](int64_t row, int64_t rows) {
        // The bar works with int, so a total above 2147483647 is capped for its range, while the
        // panel text shows the full number. The range is set before the value so that the value
        // falls inside it.
        sevProgressBar1->setMaximum(static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
        sevProgressBar1->setValue(static_cast<int>(row));
        setPanel(5, "prüfe Tippreihe " + anzahl(row) + "/" + anzahl(rows) + ", bitte warten...", false);
        showRunningDuration(3);
    }));
    tvRun::LaufErgebnis res;
    std::string why;
    int err = 0;
    // the lists' reads and the results file's flush and rename wait for the
    // disk on a helper thread; steps and panels come to this window
    const bool ok = tables_ && platform::WhileTurning([&, e = settingsOf(txtRangFaktor, chkRangWerten, txtAbTrf,
                                                                          lotterie())] {
                        // All but the settings is captured by reference and lives in this method
                        // until WhileTurning returns. If there are no tables, this call is skipped
                        // and the run counts as failed, with an empty reason and error 0.
                        return tvRun::EvaluateSelectedTipLists(lauf, *tables_, e, res, &why, &err);
                    });
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(6, "");
    // A failed run leaves the grid alone, so it goes on showing the earlier lines.
    if (!ok) {
        tellRunFailed(lauf.ordner, why, err);
        return;
    }
    // A stop does not end the method, since the part already calculated is still shown. The flag
    // goes from 0 to -1 with the message, so one run reports its stop only once.
    if ((res.abgebrochen || runStopped()) && mAbbruchGemeldet == 0) {
        mAbbruchGemeldet = -1;
        modSevMsgbox::ShowMsgBox("Die Berechnung ist nicht vollständig!\r\nBerechnete Werte werden angezeigt.", 0x30,
                                 "Abbruch wurde betätigt.");
    }
    // The run may have deleted empty lists, so the file list is read again before the panel names
    // their number.
    File1->Refresh();
    setPanel(5,
             res.geloescht.empty() ? QString()
                                   : anzahl(static_cast<int64_t>(res.geloescht.size())) +
                                         " Tipplisten ohne Inhalt wurden gelöscht",
             false);
    FileErrorBox::ShowFiles("Tipplisten vergleichen",
                            "Diese Tipplisten ohne Inhalt konnten nicht gelöscht werden und bleiben:",
                            res.nichtGeloescht);
    if (!res.unlesbar.empty())
        modSevMsgbox::ShowMsgBox("Diese Tipplisten konnten nicht gelesen werden, ihre Zeilen zeigen 0:" +
                                     liste(res.unlesbar),
                                 0x30, "Tipplisten vergleichen");
    // These lists were readable, so they are kept apart from the unreadable ones above: a line of
    // zeros has a different cause here, and the detail under each path tells it.
    if (!res.ueberlauf.empty()) {
        std::string text = "Diese Tipplisten wurden gelesen, doch ihre Zählung übersteigt 32 Bit; ihre Zeilen zeigen 0:";
        for (const FileErrorBox::Failed& f : res.ueberlauf)
            text += "\r\n" + f.path + "\r\n" + f.detail;
        modSevMsgbox::ShowMsgBox(text, 0x30, "Tipplisten vergleichen");
    }
    // The grid is filled from the written file and not from res, so it shows what is stored on
    // disk.
    FillResultGrid(lauf.ziel);
}

// Both evaluation runs report their failure here. The number err decides which kind it is: with 0
// the text in why is shown as it stands.
void TippsVergleichen::tellRunFailed(const std::string& ordner, const std::string& why, int err)
{
    setPanel(5, "FEHLER!", false);
    // a system error is the results file's; else a pseudo draw was invalid
    const std::string grund =
        err != 0 ? FileErrorBox::Describe(ordner + "/" + tvRun::kErgebnisDatei, err, why) : why;
    modSevMsgbox::ShowMsgBox("Die Gewinnermittlung ist fehlgeschlagen.\r\n" + grund, 0x10, "Tipplisten vergleichen");
}

// Evaluates the lists named in gTipplistenAuswahl with freshly built tables. It follows the steps
// of EvaluateSelectedTipLists, but sets no first-row lookup and no pseudo draw texts, keeps empty
// lists, and at the end ticks and selects every result line.
void TippsVergleichen::EvaluateJoinedSourceLists()
{
    mAbbruchGemeldet = 0;
    mStartZeit = QDateTime::currentDateTime();
    // the tables follow the period and source as they are now
    if (!buildTables())
        return;
    tvRun::Lauf lauf;
    lauf.ordner = File1->Path().toStdString();
    const tiplist::ResultFile ergebnis(lauf.ordner + "/" + tvRun::kErgebnisDatei, "Tipplisten vergleichen");
    if (!ergebnis)
        return;
    lauf.ziel = ergebnis.Path();
    // The selection may hold empty entries: OfferPairListingForSelection adds one at the end, so
    // three chosen lines arrive as four entries and give three lists here.
    for (const std::string& p : gTipplistenAuswahl)
        if (!p.empty())
            lauf.listen.push_back(p);
    // The lists belong to a selection that is still in use, so an empty one stays on disk here.
    lauf.leereLoeschen = false;
    lauf.maxEuro = gAnzStars > 0 ? gAnzStars : modTrefferzaehlung::kMaxEuro;
    lauf.listeBeginnt = [this](size_t) {
        platform::InWindow([this] {
            setPanel(5, "Die Gewinne werden erst am Ende der Gesamtauswertung angezeigt.", false);
            DoEvents();
        });
    };
    lauf.fortschritt = platform::StepsInWindow(runProgress([this](int64_t row, int64_t rows) {
        sevProgressBar1->setMaximum(static_cast<int>(std::min<int64_t>(rows, INT32_MAX)));
        sevProgressBar1->setValue(static_cast<int>(row));
    }));
    tvRun::LaufErgebnis res;
    std::string why;
    int err = 0;
    const bool ok = platform::WhileTurning(
        [&, e = settingsOf(txtRangFaktor, chkRangWerten, txtAbTrf, lotterie())] {
            return tvRun::EvaluateSelectedTipLists(lauf, *tables_, e, res, &why, &err);
        });
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(5, "");
    if (!ok) {
        tellRunFailed(lauf.ordner, why, err);
        return;
    }
    if (res.abgebrochen && mAbbruchGemeldet == 0) {
        mAbbruchGemeldet = -1;
        modSevMsgbox::ShowMsgBox("Die Berechnung ist nicht vollständig!\r\nBerechnete Werte werden angezeigt.", 0x30,
                                 "Abbruch wurde betätigt.");
    }
    FillResultGrid(lauf.ziel);
    // FillResultGrid leaves without building columns if the file cannot be read, and then there
    // may be no "[V]" column to tick.
    if (Grid1->Cols() < ui::col(TippsVergleichenErgebnis::Verbinden))
        return;
    for (TippsVergleichenZeile& z : zeilen_.Records())
        z.verbinden = true;
    // The ticks were written straight into the records, so the grid has to be told to show them.
    zeilen_.ChangedAll();
    Grid1->SelectAllRows();
}

// ---------------------------------------------------------------- the result grid

void TippsVergleichen::FillResultGrid(const std::string& path)
{
    // Reads and parses before the grid is cleared. If the file is missing, exceeds the reading
    // limit or cannot be parsed, the old lines and mVergleichsDatei stay as they are.
    const auto text = platform::ReadTextFile(path, lesegrenzen::kAnzeigeText);
    ve::Ergebnisdatei d;
    if (!text || !ve::LiesErgebnisText(*text, d))
        return;
    const bool ej = lotterie() == lotterie::Lotterie::Eurojackpot;
    Grid1->Clear();
    // Painting stays off while columns and lines are rebuilt and is switched on again below,
    // before the message box can open.
    Grid1->SetRedraw(false);
    ui::AddColumns(Grid1, kTippsVergleichenSpalten);
    if (chkEinzelauswertung->isChecked()) {
        Grid1->SetColumnCaption(ui::col(TippsVergleichenErgebnis::Datei), QString::fromUtf8("z1 z2 z3 z4 z5  €1 €2"));
        Grid1->SetColumnWidthTwips(ui::col(TippsVergleichenErgebnis::Datei), 2000);
    }
    // the class columns take their captions from the lottery
    for (int k = 0; k < 13; ++k)
        Grid1->SetColumnCaption(ui::col(TippsVergleichenErgebnis::ErsteKlasse) + k, q(ve::SlotLabel(k, lotterie())));
    // The column is hidden and not left out, so the numbers of the columns behind it are the same
    // for every lottery.
    if (ej)
        Grid1->SetColumnVisible(ui::col(TippsVergleichenErgebnis::LetzteKlasse), false);
    // Loaded after the default widths have been set, so that the user's saved widths win.
    if (!gControlsIni.empty())
        Grid1->LoadColumnWidths("TIRVO2022", "Tippvergleich", "ColWidths", gControlsIni);
    // Grid columns count from 1 and fields from 0: the share is the 21st column and therefore
    // field 20.
    constexpr size_t proz = ui::col(TippsVergleichenErgebnis::Anteil) - 1;
    std::string abgelehnt;
    std::vector<TippsVergleichenZeile> zeilen;
    for (auto& fields : d.zeilen) {
        std::string why;
        // The share is worked out anew from the line's fields and evaluatedDraws_, so that number
        // has to match the run the file came from.
        const auto anteil = ve::ZeilenAnteil(fields, evaluatedDraws_, &why);
        if (!anteil) {
            // a line the grid cannot hold is left out and named
            abgelehnt += why + "\r\n";
            continue;
        }
        // A line may end before the share column. It is padded with empty fields up to 21 entries,
        // so that the assignment below hits an existing one.
        if (fields.size() <= proz)
            fields.resize(proz + 1);
        fields[proz] = *anteil;
        zeilen.push_back({std::move(fields)});
    }
    zeilen_.Set(std::move(zeilen));
    // Footer field 0 belongs to column 1. Fields beyond the last column are dropped.
    for (size_t k = 0; k < d.fuss.size() && static_cast<int>(k) < Grid1->Cols(); ++k)
        Grid1->SetFooterText(static_cast<int>(k) + 1, q(d.fuss[k]));
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    if (Grid1->Rows() > 0)
        Grid1->SetCurrentCell(1, ui::col(TippsVergleichenErgebnis::Datei));
    // A sum makes sense only from two lines on, so the button follows the number of lines just
    // loaded.
    ui::at(cmdButton, TippsVergleichenButton::Summen)->setEnabled(Grid1->Rows() > 1);
    mVergleichsDatei = path;
    if (!abgelehnt.empty())
        modSevMsgbox::ShowMsgBox("Nicht übernommene Zeilen der Ergebnisdatei:\r\n" + abgelehnt, 0x30,
                                 "Tipplisten vergleichen");
}

// Adds up the selected lines and puts the one resulting line in up to three places: the grid, the
// results file and, if it is active, the protocol. A failed write to the results file is reported
// but takes nothing back, so the line stays in the grid and still goes to the protocol.
void TippsVergleichen::AddColumnSums()
{
    if (Grid1->Cols() < ui::col(TippsVergleichenErgebnis::Anteil))
        return;
    bool alle = false;
    // Sets alle when the sum is to cover the whole grid. The selection must then be extended
    // before SelectedRows is read below.
    const std::string wort = ve::SummenWort(Grid1->SelCount(), Grid1->Rows(), mZwischensummenBlock, alle);
    if (alle)
        Grid1->SelectAllRows();
    std::string line, why;
    // An empty why means there is nothing to tell the user, and the method ends silently.
    if (!ve::Spaltensummen(resultRows(Grid1->SelectedRows()), wort, evaluatedDraws_, line, &why)) {
        if (!why.empty())
            modSevMsgbox::ShowMsgBox(why, 0x30, "Tipplisten vergleichen");
        return;
    }
    // The parts are views into line, so each is copied into a string of its own before the grid
    // takes it. The file gets the same line unsplit.
    std::vector<std::string> felder;
    for (std::string_view f : vb::Split(line, ';'))
        felder.emplace_back(f);
    zeilen_.Append({std::move(felder)});
    // only onto the program's own results, which stay its own with the line
    tiplist::ResultFile results(File1->Path().toStdString() + "/" + tvRun::kErgebnisDatei, "Tipplisten vergleichen",
                                tiplist::ResultFile::Users::kLeave);
    std::string grund;
    if (results) {
        // Wrote is called only after the line has really been appended.
        if (modVergleichsausgabe::HaengeZeileAn(results.Path(), line, &grund))
            results.Wrote();
        else
            modSevMsgbox::ShowMsgBox("Die Summenzeile kann nicht an " + results.Path() + " angehängt werden.\r\n" +
                                         grund,
                                     0x30, "Tipplisten vergleichen");
    }
    if (!mProtokollAktiv)
        return;
    // Entry 0 stands for column 1. The protocol line is built with these flags, so it follows the
    // columns the user has hidden.
    std::vector<bool> shown;
    for (int c = 1; c <= Grid1->Cols(); ++c)
        shown.push_back(Grid1->ColumnVisible(c));
    // Cancelling the box does not cancel the entry: the line is then logged with an empty name.
    const auto name = platform::modal::InputBox(
        "Wie soll das Wort SPALTENSUMME: protokolliert werden?", "Spaltensumme benennen",
        ve::ProtokollName(cmbVON->currentText().toStdString(), cmbBis->currentText().toStdString()));
    appendProtocolLine(ve::ProtokollZeile(line, shown, lotterie(), name.value_or("")));
}

void TippsVergleichen::appendProtocolLine(const std::string& line)
{
    if (!modVergleichsausgabe::HaengeZeileAn(mProtokollDatei, line)) {
        modSevMsgbox::ShowMsgBox("Die Summenzeile konnte nicht zum Protokoll hinzugefügt werden!", 0x30,
                                 "PRotokoll-Fehler");
        return;
    }
    StatusBar1->SetText(5, "Spaltensummen zum Protokoll hinzugefügt.");
}

// ---------------------------------------------------------------- chosen-number frequency

void TippsVergleichen::ShowNumberFrequency(bool visible)
{
    // Stays disabled until the end, because DoEvents in the loop lets clicks through. No return
    // may be put in between without enabling it again.
    ui::at(cmdButton, TippsVergleichenButton::WZSumme)->setEnabled(false);
    setPanel(5, "ermittle Häufigkeit der Wahlzahlen, bitte warten...", false);
    // on its own a run of the window; inside a run a part of it
    std::optional<Lauf> lauf;
    if (!IsBusy())
        lauf.emplace(*this);
    std::optional<ui::WaitCursor> wait(std::in_place);
    Grid3->Clear();
    haeufigkeit_.Clear();
    Grid3->SetRedraw(false);
    // The columns are later addressed through TippsVergleichenWahlzahlen, so this order has to
    // match it. File name, SZ, BZ and Tipps take columns 1 to 4 and number n takes column 4 + n:
    // number 7 is column 11 with the key "wz07".
    const int first = Grid3->AddColumn("datei", "Dateiname", 2000);
    Grid3->SetColumnAlignment(first, Qt::AlignLeft | Qt::AlignVCenter);
    for (const char* k : {"szahl", "bzahl"})
        Grid3->SetColumnAlignment(Grid3->AddColumn(k, k[0] == 's' ? "SZ" : "BZ", 360), Qt::AlignCenter);
    Grid3->SetColumnAlignment(Grid3->AddColumn("irow", "Tipps", 640), Qt::AlignRight | Qt::AlignVCenter);
    for (int z = 1; z <= 50; ++z) {
        const QString nn = QString("%1").arg(z, 2, 10, QChar('0'));
        Grid3->SetColumnAlignment(Grid3->AddColumn("wz" + nn, nn, 700), Qt::AlignRight | Qt::AlignVCenter);
    }
    Grid3->setVisible(visible);
    if (visible)
        Grid3->raise();
    std::vector<std::string> unreadable;
    std::vector<TippsVergleichenHaeufigkeit> haeufigkeit;
    // Events are handled once per list, so a stop takes effect between two files. The lists
    // counted up to then are still shown.
    for (const std::string& path : selectedLists()) {
        DoEvents();
        if (runStopped())
            break;  // stopped, or the window is closing
        ve::Wahlzahlen w;
        // An unreadable list gets no line, as zeros would look like a real count; it is named at
        // the end instead.
        if (!ve::ZaehleWahlzahlen(path, w))
            unreadable.push_back(path);
        else
            haeufigkeit.push_back(TippsVergleichenHaeufigkeit::Von(platform::FileNamePart(path), w));
    }
    haeufigkeit_.Set(std::move(haeufigkeit));
    Grid3->SetRedraw(true);
    Grid3->Refresh();
    if (Grid3->Rows() > 0)
        Grid3->SetCurrentCell(1, ui::col(TippsVergleichenWahlzahlen::Datei));
    // Sums each column from Tipps on over the shown lists. A column with total 0 is hidden, so
    // only numbers that occur remain; the next call builds all columns anew and thereby brings
    // them back.
    for (int c = ui::col(TippsVergleichenWahlzahlen::Tipps); c <= Grid3->Cols(); ++c) {
        int64_t total = 0;
        for (const TippsVergleichenHaeufigkeit& h : haeufigkeit_.Records())
            total += h.Summand(c);
        Grid3->SetFooterText(c, anzahl(total));
        Grid3->SetColumnVisible(c, total > 0);
        if (total > 0 && c > ui::col(TippsVergleichenWahlzahlen::Tipps) && Grid3->ColumnWidthTwips(c) < 360)
            Grid3->SetColumnWidthTwips(c, 360);
    }
    if (Grid3->ColumnWidthTwips(ui::col(TippsVergleichenWahlzahlen::Tipps)) < 640)
        Grid3->SetColumnWidthTwips(ui::col(TippsVergleichenWahlzahlen::Tipps), 640);
    Grid3->Refresh();
    StatusBar1->SetText(5, "");
    // The wait cursor and the run end before the message box opens, so the box does not wait under
    // a busy window.
    wait.reset();
    lauf.reset();
    ui::at(cmdButton, TippsVergleichenButton::WZSumme)->setEnabled(true);
    if (!unreadable.empty())
        modSevMsgbox::ShowMsgBox("Diese Tipplisten konnten nicht gelesen werden:" + liste(unreadable), 0x30,
                                 "Häufigkeit der Wahlzahlen");
}

} // namespace analysis
