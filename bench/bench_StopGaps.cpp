// How soon a stop can land: the longest time between two turns of the event
// loop (progress steps and other turns, to the end of the run) of the runs of
// the hit balance, the winnings, the tip-row and the tip-list comparison over
// the full base list and 2,000 made-up draws, of the tip-row comparison's
// grid of the full list and of the even distribution over it, the real
// windows driven offscreen (or on the desktop QT_QPA_PLATFORM names). The
// runs a user starts from a window of the menu are timed from the click on
// that menu item in the main window, the window's opening a part of its
// own. With a stop clicked at a step (the argument), also the time from that
// click to the end and the longest gap within it. The baseline is the same
// list streamed with a step at the runs' interval inside a run scope: the gap
// a run over the list cannot go below.
#include "StopGaps.h"

#include "analysis/FormGEWINNE.h"
#include "analysis/Trefferbilanz.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/Zahlenwahl.h"
#include "draws/modSaveRestore.h"
#include "generators/frmGleichverteilung.h"
#include "platform/Modal.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <set>
#include <fstream>
#include <limits>
#include <memory>

namespace {

using namespace stopgaps;

template <typename E>
QString button(E b)
{
    return ui::ElementName("cmdButton", ui::col(b));
}

// "Öffnen" with the file dialog answered by the full list
UserStep openFullList(const QString& open)
{
    return [open](QWidget* w) {
        platform::modal::TestResponder::Push("open " + stopGapFolder().list);
        return ui::TestScript::Perform(w, "click " + open);
    };
}

// From the menu of the main window with the full list open: the list read
// with "Öffnen" (its balance file built), all draws chosen, "Gewinne".
void BM_HitBalanceGaps(benchmark::State& state)
{
    using B = analysis::TrefferbilanzButton;
    StopGapFolder& f = stopGapFolder();
    MainWithList main(f.list);
    UserWay way{"mnuGewinne(3)",
                {openFullList(button(B::Oeffnen)), Line("select cmbVON 0"), SelectLast("cmbBIS"),
                 Line("click " + button(B::Gewinne))},
                3};
    // the work named: the hits of every row of the list
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    if (state.range(0) == 0)
        way.steps.push_back(ExpectRows("Grid1", rows, "not every row counted"));
    stopGapRun(state, button(B::Abbrechen), [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); });
}
// no stop, a stop in the set-up, one among the rows and one 100 ms after the start
BENCHMARK(BM_HitBalanceGaps)->Arg(0)->Arg(2)->Arg(50)->Arg(-100)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the menu: all draws chosen, "Gewinne" over the open full list.
void BM_WinningsGaps(benchmark::State& state)
{
    using B = analysis::FormGEWINNEButton;
    StopGapFolder& f = stopGapFolder();
    MainWithList main(f.list);
    UserWay way{
        "mnuGewinne(2)", {Line("select cmbVON 0"), SelectLast("cmbBIS"), Line("click " + button(B::Gewinne))}, 2};
    // the work named: the winnings of every row of the list
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    if (state.range(0) == 0)
        way.steps.push_back(ExpectRows("sevGrid1", rows, "not every row counted"));
    stopGapRun(state, button(B::Abbrechen), [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); });
}
BENCHMARK(BM_WinningsGaps)->Arg(0)->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Öffnen" of the full list in the hit balance (its balance file built) and
// in the winnings (its rows read into the grid), each window opened from the
// menu, the file dialog answered; to its end (every row of the list in the
// grid), or stopped at a step or a time, which leaves the grid empty.
void openFullListGaps(benchmark::State& state, const QString& menuItem, const QString& open, const QString& stop,
                      const char* grid)
{
    StopGapFolder& f = stopGapFolder();
    MainWithList main(f.list);
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    const int64_t stopAt = state.range(0);
    UserWay way{menuItem, {openFullList(open)}, 0};
    // the work named: every row of the list in the window's grid, or after
    // a stop at a step none
    if (stopAt == 0)
        way.steps.push_back(ExpectRows(grid, rows, "not every row shown"));
    else
        way.steps.push_back(ExpectRows(grid, 0, "the stopped opening showed rows"));
    stopGapRun(state, stop, [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); });
    state.counters["rows"] = static_cast<double>(rows);
}

void BM_HitBalanceOpenGaps(benchmark::State& state)
{
    using B = analysis::TrefferbilanzButton;
    openFullListGaps(state, "mnuGewinne(3)", button(B::Oeffnen), button(B::Abbrechen), "Grid1");
}
// to the end; two stops while the list is read
BENCHMARK(BM_HitBalanceOpenGaps)->Arg(0)->Arg(2)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_WinningsOpenGaps(benchmark::State& state)
{
    using B = analysis::FormGEWINNEButton;
    openFullListGaps(state, "mnuGewinne(2)", button(B::Oeffnen), button(B::Abbrechen), "sevGrid1");
}
// to the end only: it takes no step and ends within tens of milliseconds, so
// a stop finds no moment while it runs (asked for, it fails as no stop)
BENCHMARK(BM_WinningsOpenGaps)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TipRowComparisonGaps(benchmark::State& state)
{
    stopGapFolder();
    auto w = stopGapWindow<analysis::TippsVergleichen2>();
    w->findChild<ui::FileList*>("File1")->Refresh();
    for (int i = 0; i < w->findChild<ui::FileList*>("File1")->ListCount(); ++i)
        if (w->findChild<ui::FileList*>("File1")->List(i) == "Basis.qxt") {
            w->findChild<ui::FileList*>("File1")->onMouseDown(Qt::LeftButton);
            w->findChild<ui::FileList*>("File1")->ScriptSelect(i);
        }
    w->findChild<QComboBox*>("cmbVon")->setCurrentIndex(0);
    w->findChild<QComboBox*>("cmbBis")->setCurrentIndex(w->findChild<QComboBox*>("cmbBis")->count() - 1);
    // each run counts the whole list: the saved results of the run before go
    const std::string win = stopGapFolder().tips + "/Basis.win";
    stopGapRun(
        state, w->findChild<QPushButton*>("cmdButton(4)"), [&] { w->findChild<QPushButton*>("cmdButton(2)")->click(); },
        [&win] { std::filesystem::remove(win); });
    // the work named: the counts of the whole list saved beside it
    if (state.range(0) == 0 && !std::filesystem::exists(win))
        state.SkipWithError("no results saved");
    w->close();
}
BENCHMARK(BM_TipRowComparisonGaps)->Arg(0)->Arg(2)->Arg(80)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TipListComparisonGaps(benchmark::State& state)
{
    stopGapFolder();
    auto w = stopGapWindow<analysis::TippsVergleichen>();
    w->findChild<ui::FileList*>("File1")->Refresh();
    w->findChild<ui::FileList*>("File1")->clearSelection();
    for (int i = 0; i < w->findChild<ui::FileList*>("File1")->ListCount(); ++i)
        if (w->findChild<ui::FileList*>("File1")->List(i) == "Basis.qxt")
            w->findChild<ui::FileList*>("File1")->ScriptSelect(i);
    w->findChild<QComboBox*>("cmbVON")->setCurrentIndex(0);
    w->findChild<QComboBox*>("cmbBis")->setCurrentIndex(w->findChild<QComboBox*>("cmbBis")->count() - 1);
    stopGapRun(state, w->findChild<QPushButton*>("cmdButton(4)"), [&] { w->findChild<QPushButton*>("cmdButton(2)")->click(); });
    // the work named: a row of results for the list compared
    if (state.range(0) == 0 && w->findChild<ui::Grid*>("Grid1")->Rows() != 1)
        state.SkipWithError("no results of the list");
    w->close();
}
BENCHMARK(BM_TipListComparisonGaps)->Arg(0)->Arg(2)->Arg(500)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the menu: the full list chosen in "Tippreihen vergleichen", its
// rows read, counted and shown in the grid.
void BM_TipGridGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    MainWithList main(f.list);
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    UserWay way{"mnuGewinne(1)", {SelectEntry("File1", "Basis.qxt")}, 0};
    if (state.range(0) == 0)
        way.steps.push_back(ExpectRows("Grid1", rows, "not every row shown"));
    const std::string win = f.tips + "/Basis.win";
    stopGapRun(
        state, "cmdButton(4)", [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); },
        [&win] { std::filesystem::remove(win); });
}
BENCHMARK(BM_TipGridGaps)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// Choosing the full list in the tip-row comparison with the results of a
// whole run saved beside it: they are restored, not counted anew.
void BM_TipGridRestoredGaps(benchmark::State& state)
{
    stopGapFolder();
    auto w = stopGapWindow<analysis::TippsVergleichen2>();
    auto* files = w->findChild<ui::FileList*>("File1");
    files->Refresh();
    int basis = -1;
    for (int i = 0; i < files->ListCount(); ++i)
        if (files->List(i) == "Basis.qxt")
            basis = i;
    std::filesystem::remove(stopGapFolder().tips + "/Basis.win");
    // one whole run leaves the results the choice restores
    files->ScriptSelect(basis);
    w->findChild<QComboBox*>("cmbVon")->setCurrentIndex(0);
    w->findChild<QComboBox*>("cmbBis")->setCurrentIndex(w->findChild<QComboBox*>("cmbBis")->count() - 1);
    w->findChild<QPushButton*>("cmdButton(2)")->click();
    stopGapRun(state, w->findChild<QPushButton*>("cmdButton(4)"), [&] { files->ScriptSelect(basis); });
    if (state.range(0) == 0 && w->findChild<ui::Grid*>("Grid1")->Rows() != TipListStream::CountRows(stopGapFolder().list).rows)
        state.SkipWithError("not every row shown");
    w->close();
}
BENCHMARK(BM_TipGridRestoredGaps)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(3);

// A small list with all 50 numbers chosen in its companion, opened as the
// list the even distribution adds its rows to.
std::string evenDistributionList()
{
    StopGapFolder& f = stopGapFolder();
    const std::string open = f.folder.dir + "/Offen.qxt";
    {
        TippSatz t;
        t.Zahlen[0] = 11, t.Zahlen[1] = 12, t.Zahlen[2] = 13, t.Zahlen[3] = 14, t.Zahlen[4] = 15;
        std::ofstream(open, std::ios::binary).write(reinterpret_cast<const char*>(&t), sizeof t);
    }
    std::string alle;
    for (int z = 1; z <= 50; ++z)
        alle += (z < 10 ? "0" : "") + std::to_string(z) + " ";
    std::ofstream(f.folder.dir + "/Offen.ini") << "[ZAHLENAUSWAHL]\r\nSystemzahlen=" << alle << "\r\nBankzahlen=\r\n";
    SetzeZahlenwahl(Zahlenwahl(alle, ""));
    return open;
}

// The even-distribution window over that list, its file list on the tip folder.
std::unique_ptr<generators::frmGleichverteilung> evenDistributionWindow()
{
    const std::string open = evenDistributionList();
    tiplist::Document::Instance().Name(open, stopGapFolder().folder.dir + "/Offen.ini");
    return stopGapWindow<generators::frmGleichverteilung>();
}

// the full list chosen in the window's file list
void chooseFullList(generators::frmGleichverteilung& w)
{
    auto* files = w.findChild<ui::FileList*>("File1");
    files->Refresh();
    for (int i = 0; i < files->ListCount(); ++i)
        if (files->List(i) == "Basis.qxt")
            files->setCurrentRow(i);
}

void closeEvenDistribution(std::unique_ptr<generators::frmGleichverteilung>& w)
{
    w->close();
    SetzeZahlenwahl({});
    tiplist::Document::Instance().Name("", "");
}

// The even distribution of all 50 numbers over the full list as its base:
// three passes to their end (argument 0), or 5,000 passes stopped at a step
// or N ms after the start (-N), the time to the status that says what the
// stop keeps; the open list is a small one.
void BM_EvenDistributionGaps(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    auto w = evenDistributionWindow();
    auto* weiter = w->findChild<QPushButton*>("cmdButton(2)");
    const QString passes = state.range(0) == 0 ? "3" : "5000";
    const std::string open = f.folder.dir + "/Offen.qxt";
    int64_t before = 0;
    stopGapRun(
        state, w->findChild<QPushButton*>("cmdButton(1)"),
        [&] {
            w->findChild<QLineEdit*>("Text1")->setText(passes);
            weiter->setEnabled(true);
            weiter->click();
        },
        [&f, &w, &before, &open] {
            // the blocks a stop left go into the list after its end shows
            tiplist::Document::Instance().FinishPending();
            before = TipListStream::CountRows(open).rows;
            // each run from a fresh load of the base, its box at the end
            // answered; the rest lists of the runs before go
            for (const auto& e : std::filesystem::directory_iterator(f.tips))
                if (e.path().filename().string().rfind("Basis-", 0) == 0)
                    std::filesystem::remove(e.path());
            chooseFullList(*w);
            w->LoadBaseList();
            platform::modal::TestResponder::Push("msgbox OK");
        },
        // a stop is answered by the status bar: what the stop keeps
        [status = w->findChild<ui::StatusBar*>("StatusBar1")] {
            return status->Text(4).startsWith("Abbruch: der Lauf endet");
        });
    tiplist::Document::Instance().FinishPending();
    // the work named: ten tips a pass added to the open list; a stop keeps
    // whole blocks only, and the rest list holds the base's rows that the
    // open list does not (none is written when the stop kept nothing; a
    // fresh load may draw a row an earlier run appended)
    const int64_t after = TipListStream::CountRows(open).rows;
    std::set<int32_t> inOpen;
    TipListStream::ReadBlocks(open, [&inOpen](const TippSatz* rows, int64_t n, int64_t) {
        // the list's first row was made without its IdNr: no base row
        for (int64_t i = 0; i < n; ++i)
            if (rows[i].IdNr > 0)
                inOpen.insert(rows[i].IdNr);
        return true;
    });
    const std::string restList = f.tips + "/Basis-01.qxt";
    if (state.range(0) == 0 && after != before + 30)
        state.SkipWithError("the passes did not add their tips");
    else if (state.range(0) != 0 && (after < before || (after - before) % 10 != 0))
        state.SkipWithError("the stopped run kept a part of a block");
    else if (after > before &&
             TipListStream::CountRows(restList).rows != 2118760 - static_cast<int64_t>(inOpen.size()))
        state.SkipWithError("the rest list does not hold the base's rows the open list lacks");
    else if (after == before && std::filesystem::exists(restList))
        state.SkipWithError("a stop that kept nothing wrote a rest list");
    closeEvenDistribution(w);
}
BENCHMARK(BM_EvenDistributionGaps)->Arg(0)->Arg(30)->Arg(-300)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the menu of the main window with the small list open: the full list
// loaded as the base of the even distribution by a double click (its rows
// read, the candidate list written, the tables made); to its end (0), or
// stopped at a step of the load.
void BM_EvenDistributionLoadGaps(benchmark::State& state)
{
    MainWithList main(evenDistributionList());
    UserWay way{"mnuEdit(14)", {Line("dblclick File1 Basis.qxt")}, 0};
    // the work named: the base taken, "Weiter" offered
    if (state.range(0) == 0)
        way.steps.push_back(Expect(
            [](QWidget* w) {
                auto* weiter = w->findChild<QPushButton*>("cmdButton(2)");
                return weiter && weiter->isEnabled();
            },
            "the base was not taken"));
    stopGapRun(state, "cmdButton(1)", [&](StopGapWatch& w) { return walkFromMenu(main.w, way, w); });
    SetzeZahlenwahl({});
}
BENCHMARK(BM_EvenDistributionLoadGaps)->Arg(0)->Arg(3)->Unit(benchmark::kMillisecond)->Iterations(3);

// the list streamed in a run scope with a step at the runs' interval
void BM_StreamStepsBaseline(benchmark::State& state)
{
    StopGapFolder& f = stopGapFolder();
    ui::Form form;
    QPushButton stop(&form);
    form.show();
    const int64_t rows = TipListStream::CountRows(f.list).rows;
    const int32_t interval = ModTools::ProgressInterval(static_cast<int32_t>(rows));
    int64_t read = 0;
    stopGapRun(state, &stop, [&] {
        read = 0;
        ui::RunScope run(&form, &stop);
        const RunProgress step = run.Progress();
        int64_t sum = 0;
        std::string why;
        TipListStream::ReadBlocks(
            f.list,
            [&](const TippSatz* block, int64_t got, int64_t first) {
                for (int64_t k = 0; k < got; ++k) {
                    if ((first + k) % interval == 0 && !step(first + k, rows))
                        return false;
                    sum += block[k].Zahlen[0];
                }
                read += got;
                return true;
            },
            &why);
        benchmark::DoNotOptimize(sum);
    });
    if (state.range(0) == 0 && read != rows)
        state.SkipWithError("not every row read");
}
BENCHMARK(BM_StreamStepsBaseline)->Arg(0)->Arg(50)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
