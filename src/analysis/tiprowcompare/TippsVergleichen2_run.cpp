// The tip grid of the comparison window: choosing a list, building or
// restoring its rows, sorting, and the run that counts the hits.
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "platform/FileAt.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/MadeFiles.h"
#include "core/TipListStream.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Klassenzaehler.h"
#include "core/ModTools_progress.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "platform/Turning.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <filesystem>
#include <optional>

namespace analysis {

namespace tr = tiprowcompare;

namespace {

using ui::q;

QString laufAnzahl(int64_t n)
{
    return q(ModTools::FormatAnzahl(n));
}

// the shortest time between two saves of the results of a run
constexpr qint64 kTipRowCheckpointMs = 2000;

} // namespace

// ---------------------------------------------------------------- the tip grid

void TippsVergleichen2::clearTipGrid()
{
    Tips.Clear();
    // nothing shown, nothing to save: a checkpoint must not empty the
    // results of the list chosen before
    SavedGridPath.clear();
    Grid1->ClearSelection();
    Grid1->SetRows(0);
    for (int c = 1; c <= Grid1->Cols(); ++c)
        Grid1->SetFooterText(c, "");
    ui::at(cmdButton, Button::Sums)->setEnabled(false);
}

void TippsVergleichen2::showGrid()
{
    Grid1->ClearSelection();
    // rows shown while they were read stay: laying out a whole list anew
    // keeps the window waiting
    if (Grid1->Rows() > Tips.Rows())
        Grid1->SetRows(Tips.Rows());
    else
        Grid1->AppendRows(Tips.Rows() - Grid1->Rows());
    Grid1->SetFooterText(ui::col(tr::TipColumn::TipNumber), laufAnzahl(Tips.Rows()));
    Grid1->SetFooterText(ui::col(tr::TipColumn::OverUnder), q(Tips.Count().poolSplit));
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    if (Tips.Rows() > 0) {
        Grid1->SetTopRow(1);
        Grid1->SetCurrentCell(1, ui::col(tr::TipColumn::TipNumber));
    }
}

void TippsVergleichen2::ChooseList()
{
    if (IsBusy() || File1->FileName().isEmpty())
        return;
    CurrentListPath = (File1->Path() + "/" + File1->FileName()).toStdString();
    const std::string saved = tr::ResultPath(CurrentListPath);
    SavedGridPath.clear();
    // the program's own results are read back and saved again (a save that
    // cannot write says so with its reason at the end of the run); a user's
    // file at that name is neither read nor replaced unasked: on No the list
    // is compared without keeping its results
    const bool mine = !MadeFiles::Foreign(saved);
    SavedGrid.reset();
    SavedGrid = std::make_unique<tiplist::ResultFile>(saved, "Tippreihen vergleichen");
    const bool own = SavedGrid->Ok();
    const bool restore = mine && platform::WhatLiesAt(saved).kind != platform::FileKind::Nothing;
    // one run from the choice to the grid: its steps count on through the
    // build and the restore, and a stop anywhere in it is heard
    std::optional<Lauf> lauf(std::in_place, *this);
    if (restore) {
        runStart_ = QDateTime::currentDateTime();
        setPanel(6, "Lade Tippreihen", 100);
    }
    bool whole = BuildTipGrid(CurrentListPath);
    tr::Restored r = tr::Restored::Missing;
    std::string why;
    if (restore && whole) {
        // read beside the window, a step every block; applied at once
        tr::SavedResults results;
        const RunProgress step = platform::StepsInWindow(runProgress([](int64_t, int64_t) {}));
        r = platform::WhileTurning([&] { return tr::ReadResults(Tips, saved, results, step, &why); });
        if (r == tr::Restored::Applied)
            tr::ApplyResults(Tips, std::move(results));
        whole = r != tr::Restored::Stopped;
        showGrid();
        runSeconds_ = static_cast<int32_t>(runStart_.secsTo(QDateTime::currentDateTime()));
        setPanel(6, "Dauer: " + q(modFunktionen::FormatSekunden(runSeconds_)), 100);
    }
    lauf.reset();
    if (r == tr::Restored::Unreadable)
        modSevMsgbox::ShowMsgBox(why + "\r\nDie Gewinne werden neu ermittelt.", 0x30, "Tippreihen vergleichen");
    // only a list read whole has results to save: a stopped choice leaves
    // the saved ones alone, as does an unreadable list
    if (own && whole && Tips.Path() == CurrentListPath)
        SavedGridPath = SavedGrid->Path();
    ui::at(cmdButton, Button::Sums)->setEnabled(Tips.Rows() > 0);
    ui::at(cmdButton, Button::Evaluate)->setEnabled(true);
}

bool TippsVergleichen2::BuildTipGrid(const std::string& path)
{
    runStart_ = QDateTime::currentDateTime();
    std::optional<Lauf> lauf(std::in_place, *this);
    DoEvents();
    Grid1->SetRedraw(false);
    Grid1->SetRows(0);
    setupGrid1();
    if (chkPseudo->isChecked()) {
        RangeCount = chkOnlyOne->isChecked() ? Grid2->SelCount() : Grid2->Rows();
        RangeCount = std::max(RangeCount, 1);
    }
    const int64_t n = std::max<int64_t>(TipListStream::CountRows(path).rows, 0);
    const QString name = q(std::filesystem::path(path).filename().string());
    setPanel(4, name, 90);
    StatusBar1->SetToolTip(4, "Name der Tippliste");
    setPanel(5, "Lade TippNr. 1/" + laufAnzahl(n) + ", bitte warten...");
    DoEvents();
    sevProgressBar1->setMaximum(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
    sevProgressBar1->setValue(n > 0 ? 1 : 0);
    std::string why;
    // the grid's memory for every row first; a stop there ends the load
    bool whole = Grid1->ReadyRows(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
    const bool ok = !whole || Tips.Load(path, [&](int32_t i, int32_t rows) {
        // the rows read so far join the grid at each step, a piece at a time
        Grid1->AppendRows(Tips.Rows() - Grid1->Rows());
        setPanel(5, "Lade TippNr. " + laufAnzahl(i) + "/" + laufAnzahl(rows) + ", bitte warten...");
        sevProgressBar1->setValue(i);
        runSeconds_ = static_cast<int32_t>(runStart_.secsTo(QDateTime::currentDateTime()));
        setPanel(6, "Dauer: " + q(modFunktionen::FormatSekunden(runSeconds_)), 100);
        whole = !lauf->scope().YieldStopped();
        return whole;
    }, &why);
    showGrid();
    // a stop's word stays to the end of the run
    if (whole || !ok)
        StatusBar1->SetText(5, "");
    sevProgressBar1->setValue(0);
    lauf.reset();
    ui::at(cmdButton, Button::Sums)->setEnabled(Tips.Rows() > 0);
    if (!ok)
        modSevMsgbox::ShowMsgBox("Die Tippliste kann nicht geladen werden.\r\n" + why, 0x10, "Tippreihen vergleichen");
    return ok && whole;
}

void TippsVergleichen2::HeaderClick(int col)
{
    if (IsBusy())
        return;
    // a whole list sorts for seconds
    ui::WaitCursor wait;
    if (col == ui::col(tr::TipColumn::TipNumber)) {
        Tips.Sort(col, 0);
    } else if (col >= ui::col(tr::TipColumn::OverUnder) && col <= Grid1->Cols()) {
        setPanel(5, "Sortiere " + Grid1->Column(col).caption + ", bitte warten...");
        Tips.Sort(col, tr::TipRowTable::NextSortMode(Tips.SortDescription()));
        StatusBar1->SetText(5, "");
    }
    // the grid's selection belongs to the old order
    Grid1->ClearSelection();
    Grid1->Refresh();
    if (Tips.Rows() > 0) {
        Grid1->SetTopRow(1);
        Grid1->SetCurrentCell(1, ui::col(tr::TipColumn::TipNumber));
    }
}

void TippsVergleichen2::SelectionStatus()
{
    const int32_t s = Tips.SelCount();
    const QString chosen = " Tippreihen zum Verbinden gewählt.";
    // a focus or click that leaves no choice takes away only an earlier choice's
    // word, never what the last run said
    if (s >= 2)
        StatusBar1->SetText(5, laufAnzahl(s) + chosen);
    else if (StatusBar1->Text(5).endsWith(chosen))
        StatusBar1->SetText(5, QString());
    ui::at(cmdButton, Button::Join)->setEnabled(s >= 2);
}

// ---------------------------------------------------------------- the run

void TippsVergleichen2::fail(const std::string& cause)
{
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(5, "Gewinnermittlung abgebrochen");
    if (!cause.empty())
        modSevMsgbox::ShowMsgBox("Gewinnermittlung abgebrochen:\r\n" + cause, 0x30, "Tippreihen vergleichen");
}

tr::Saved TippsVergleichen2::checkpoint(std::string* why, bool stoppable)
{
    tr::Saved saved = tr::Saved::Written;
    // without a chosen list there is nothing to save to
    if (!SavedGridPath.empty()) {
        std::string cause;
        QElapsedTimer took;
        took.start();
        // the list's results, their flush and rename while the event loop
        // turns; a stoppable save hears the stop at those turns and takes no
        // step: when saves come is a matter of time, the run's steps are not
        if (stoppable) {
            saved = platform::WhileTurning(
                [&] { return tr::SaveResults(Tips, SavedGridPath, platform::StopAtTurns(), &cause); });
        } else {
            saved = platform::WhileTurning([&] { return tr::SaveResults(Tips, SavedGridPath, &cause); })
                        ? tr::Saved::Written
                        : tr::Saved::Failed;
        }
        // the next one counts from the end of this write and waits four
        // times its length at least: writing never takes over a fifth of a run
        checkpointGapMs_ = std::max<qint64>(kTipRowCheckpointMs, 4 * took.elapsed());
        if (saved == tr::Saved::Failed)
            setPanel(5, "Ergebnisse nicht gespeichert: " + q(cause));
        if (why)
            *why = cause;
    }
    lastCheckpoint_ = QDateTime::currentDateTime();
    runSeconds_ = static_cast<int32_t>(runStart_.secsTo(lastCheckpoint_));
    setPanel(3, "Dauer: " + q(modFunktionen::FormatSekunden(runSeconds_)), 100);
    return saved;
}

bool TippsVergleichen2::EvaluateTipRows()
{
    StatusBar1->SetText(6, "");
    runStart_ = QDateTime::currentDateTime();
    const bool pseudo = chkPseudo->isChecked();
    const bool inverted = pseudo && PseudoInverted;
    tr::DrawSet draws;
    std::string why;
    bool ok = false;
    if (!pseudo) {
        CountDrawRange();
        setPanel(5, laufAnzahl(RangeCount) + " Ziehungen werden eingelesen");
        ok = platform::WhileTurning([&draws, &why, datei = gZiehungsDatei, von = RangeFrom, bis = RangeTo] {
            return tr::RangeDraws(datei, von, bis, draws, &why);
        });
    } else if (tr::IsPseudoList(PseudoFile)) {
        setPanel(5, laufAnzahl(Grid2->Rows()) + " Pseudoziehungen werden eingelesen");
        ok = tr::PseudoListDraws(PseudoFile, inverted, draws, runProgress([&](int64_t r, int64_t n) {
            sevProgressBar1->setMaximum(static_cast<int>(n));
            sevProgressBar1->setValue(static_cast<int>(r));
            setPanel(5, "Pseudotipp " + laufAnzahl(r) + "\\" + laufAnzahl(n) + " wird eingelesen, bitte warten...");
        }), &why);
    } else {
        setPanel(5, laufAnzahl(Grid2->Rows()) + " Pseudoziehungen werden eingelesen");
        const std::vector<int> rows = pseudo_->RunRows();
        std::vector<std::array<std::string, 5>> cells;
        for (int r : rows) {
            std::array<std::string, 5> c;
            for (int k = 0; k < 5; ++k)
                c[static_cast<size_t>(k)] = Grid2->CellText(r, ui::col(PseudoColumn::FirstNumber) + k).toStdString();
            cells.push_back(c);
        }
        ok = tr::PseudoRowDraws(cells, std::vector<int32_t>(rows.begin(), rows.end()), draws, &why);
    }
    if (!ok) {
        fail(why);
        return false;
    }
    if (pseudo)
        RangeCount = static_cast<int32_t>(draws.draws.size());
    sevProgressBar1->setValue(0);
    StatusBar1->SetText(5, "");
    // the set-up before the first row takes steps as well: a stop there ends
    // the run before anything is counted
    auto weiter = [this] {
        DoEvents();
        return !runStopped();
    };
    if (!weiter()) {
        fail({});
        return true;
    }

    // its tables of the draws are made while the event loop turns
    const auto zaehler = platform::WhileTurning(
        [&draws] { return std::make_unique<const modTrefferzaehlung::Klassenzaehler>(draws.draws); });
    const modTrefferzaehlung::Klassenzaehler& z = *zaehler;
    if (!weiter()) {
        fail({});
        return true;
    }
    const int32_t rows = Tips.Rows();
    setPanel(5, "Gewinne werden ermittelt, bitte warten...");
    Grid1->SetRedraw(false);
    sevProgressBar1->setMaximum(rows);
    sevProgressBar1->setValue(rows > 0 ? 1 : 0);
    const bool fileExists =
        !SavedGridPath.empty() && platform::WhatLiesAt(SavedGridPath).kind != platform::FileKind::Nothing;
    const int32_t start = tr::StartRow(Tips, draws.key, fileExists);
    if (start > 1)
        Grid1->SetTopRow(start);
    const int32_t interval = tr::CountInterval(rows);
    StatusBar1->SetToolTip(5, "Fortschrittsanzeige nach jeweils " + laufAnzahl(interval) + "Tippreihen.");
    StatusBar1->SetToolTip(6, "Anzeige-Interval = " + laufAnzahl(interval));
    lastCheckpoint_ = QDateTime::currentDateTime();
    checkpointGapMs_ = kTipRowCheckpointMs;
    bool stoppedWriting = false;
    const int32_t end = tr::CountRows(Tips, z, inverted, start, interval, [&](int64_t step, int64_t) {
        const auto r = static_cast<int32_t>(step);
        if (r % interval == 0) {
            sevProgressBar1->setValue(r);
            if (lastCheckpoint_.msecsTo(QDateTime::currentDateTime()) >= checkpointGapMs_ &&
                checkpoint(nullptr, true) == tr::Saved::Stopped) {
                stoppedWriting = true;
                return false;
            }
        }
        setPanel(6, "Reihe " + laufAnzahl(r) + "/" + laufAnzahl(rows) + ": " + q(Tips.RowText(r)).trimmed() + " in Arbeit",
                 100);
        setPanel(2, laufAnzahl(RangeCount));
        Grid1->SetRedraw(true);
        Grid1->Refresh();
        DoEvents();
        Grid1->SetRedraw(false);
        return !runStopped();
    });
    Grid1->SetRedraw(true);
    Grid1->Refresh();
    if (end == start && runStopped()) {
        // stopped before its first row: nothing new to save
        fail({});
        return true;
    }
    if (stoppedWriting) {
        // a stop during a save: the file of the save before stays, and the
        // run ends without writing the whole list once more
        fail({});
        return true;
    }
    std::string notSaved;
    const bool saved = checkpoint(&notSaved) == tr::Saved::Written;
    if (!saved) {
        // the results shown are not on disk: the earlier file stays as it was
        sevProgressBar1->setValue(0);
        setPanel(6, "Ergebnisse nicht gespeichert!", 100);
        modSevMsgbox::ShowMsgBox("Die Ergebnisse konnten nicht gespeichert werden.\r\n\r\nDatei: " + SavedGridPath +
                                     "\r\n" + notSaved,
                                 0x10, "Tippreihen vergleichen");
        return false;
    }
    if (end <= rows) {
        fail({});
        return true;
    }
    sevProgressBar1->setValue(0);
    setPanel(6, "FERTIG!", 100);
    return true;
}

} // namespace analysis
