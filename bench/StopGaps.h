#pragma once
// The pieces the stop-gap benchmarks share: a program folder with the full
// base list and 2,000 made-up draws (one for the whole benchmark program),
// and the measure of one run's event-loop turns, with or without a stop.
#include "BaseListDraws.h"
#include "BenchFolder.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "draws/modSaveRestore.h"
#include "platform/Modal.h"
#include "platform/ui/RunScope.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>

namespace stopgaps {

using StopGapClock = std::chrono::steady_clock;

struct StopGapFolder {
    std::unique_ptr<QApplication> app;
    BenchFolder folder{"stopgaps"};
    std::string tips = folder.dir + "/Tipps";
    std::string list = tips + "/Basis.qxt";
    std::string draws = folder.dir + "/DAT/QX5_50_2_12.dat";
    StopGapFolder()
    {
        static int argc = 1;
        static char name[] = "bench";
        static char* argv[] = {name, nullptr};
        qputenv("QT_QPA_PLATFORM", "offscreen");
        std::filesystem::create_directories(tips);
        std::filesystem::create_directories(folder.dir + "/DAT");
        std::filesystem::create_directories(folder.dir + "/INI");
        ::setenv("TIRVO_HOME", folder.dir.c_str(), 1);
        ::setenv("TIRVO_REGISTRY", (folder.dir + "/registry.ini").c_str(), 1);
        ::setenv("TIRVO_TEST_LOG", (folder.dir + "/modal.log").c_str(), 1);
        app = std::make_unique<QApplication>(argc, argv);
        // weekly draws from 1980 on, with dates and weeks the period fields show
        std::vector<ZiehungSatz> z = BaseListDraws(list, draws, 11).ziehungen;
        const std::chrono::sys_days start = std::chrono::year{1980} / 1 / 4;
        for (size_t i = 0; i < z.size(); ++i) {
            const std::chrono::year_month_day d{start + std::chrono::days(7 * static_cast<int>(i))};
            char datum[16];
            std::snprintf(datum, sizeof datum, "%02u.%02u.%04d", unsigned(d.day()), unsigned(d.month()), int(d.year()));
            z[i].SetDatum(datum);
            z[i].SetWoche(modSaveRestore::GetZiehungswoche(datum) + " ");
        }
        std::ofstream(draws, std::ios::binary)
            .write(reinterpret_cast<const char*>(z.data()), static_cast<std::streamsize>(z.size() * sizeof(ZiehungSatz)));
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gAnzStars = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        gTipplistenOrdner = tips;
        gHauptIni = folder.dir + "/INI/TIRVO2022.ini";
        gControlsIni = folder.dir + "/INI/Controls.ini";
        gZiehungsDatei = draws;
        std::ofstream(gHauptIni) << "[SPIELSCHEIN]\r\nTippanzahl=5\r\n";
        platform::modal::TestResponder::Enable(true);
        // as the program's start: DoEvents is a turn of the event loop
        SetDoEventsHook([] { ui::RunScope::YieldStep(); });
    }
    // Qt's own globals are gone when this static goes: taking the
    // application down then crashes, so it is left to the process's end
    ~StopGapFolder() { (void)app.release(); }
    StopGapFolder(const StopGapFolder&) = delete;
    StopGapFolder& operator=(const StopGapFolder&) = delete;
};

inline StopGapFolder& stopGapFolder()
{
    static StopGapFolder f;
    return f;
}

// The event-loop turns of one run: the longest gap between the click, each
// progress step or other turn of the event loop and the end of the handler;
// with a stop, the time from its click at step `stopAt` to the end.
struct StopGapWatch {
    StopGapClock::time_point last, stopped;
    double longest = 0, longestAfterStop = 0;
    int64_t steps = 0;
    // the steps made when the longest gap ended: where in the run it lies
    int64_t longestAt = 0;
    bool afterStop = false;
    // what the window shows once it took the stop, and when it first did
    std::function<bool()> answered;
    double stopToAnswer = -1;
    void turn()
    {
        const auto now = StopGapClock::now();
        if (afterStop && stopToAnswer < 0 && answered && answered())
            stopToAnswer = std::chrono::duration<double, std::milli>(now - stopped).count();
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        if (ms > longest)
            longestAt = steps;
        longest = std::max(longest, ms);
        if (afterStop)
            longestAfterStop = std::max(longestAfterStop, ms);
        last = now;
    }
};

// prepare() runs before each click, outside the time measured. A negative
// argument -N stops the run as a user who clicks N ms after the start: the
// time to the end counts from that moment, not from the turn that took it.
// `answered`, when given, tells whether the window says it took the stop:
// the time from the click to the first turn that shows it is reported, and
// a stopped run that never said so fails.
template <typename Click, typename Prepare = void (*)()>
void stopGapRun(benchmark::State& state, QAbstractButton* stop, Click&& click, Prepare prepare = [] {},
                std::function<bool()> answered = {})
{
    const int64_t stopAt = state.range(0);
    double longest = 0, stopToEnd = 0, afterStop = 0, stopToAnswer = 0;
    int64_t longestAt = 0;
    // the steps of a run follow its work, not its speed: the same in every iteration
    int64_t stepsMin = std::numeric_limits<int64_t>::max(), stepsMax = 0;
    for (auto _ : state) {
        // before the watch: a prepare that runs a scope takes no step of the run
        prepare();
        StopGapWatch w;
        w.answered = answered;
        ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
            ++w.steps;
            w.turn();
            if (w.steps == stopAt) {
                w.stopped = StopGapClock::now();
                w.afterStop = true;
                stop->click();
            }
        });
        // a turn of the event loop that is no progress step
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&w] { w.turn(); });
        turns.start();
        w.last = StopGapClock::now();
        QTimer user;
        user.setSingleShot(true);
        if (stopAt < 0) {
            const auto moment = w.last + std::chrono::milliseconds(-stopAt);
            user.setInterval(static_cast<int>(-stopAt));
            QObject::connect(&user, &QTimer::timeout, [&w, stop, moment] {
                w.stopped = moment;
                w.afterStop = true;
                stop->click();
            });
            user.start();
        }
        click();
        w.turn();
        turns.stop();
        ui::RunScope::SetStepWatcher({});
        if (w.longest > longest)
            longestAt = w.longestAt;
        longest = std::max(longest, w.longest);
        user.stop();
        if ((stopAt > 0 && w.steps >= stopAt) || (stopAt < 0 && w.afterStop)) {
            stopToEnd = std::max(stopToEnd, std::chrono::duration<double, std::milli>(StopGapClock::now() - w.stopped).count());
            afterStop = std::max(afterStop, w.longestAfterStop);
            if (answered) {
                if (w.stopToAnswer < 0) {
                    state.SkipWithError("the window never said that it took the stop");
                    break;
                }
                stopToAnswer = std::max(stopToAnswer, w.stopToAnswer);
            }
        }
        stepsMin = std::min(stepsMin, w.steps);
        stepsMax = std::max(stepsMax, w.steps);
    }
    state.counters["longest_gap_ms"] = longest;
    state.counters["steps"] = static_cast<double>(stepsMax);
    state.counters["longest_at_step"] = static_cast<double>(longestAt);
    if (stepsMin != stepsMax)
        state.counters["steps_min"] = static_cast<double>(stepsMin);
    if (stopAt != 0) {
        state.counters["stop_to_end_ms"] = stopToEnd;
        // what the stopped run still writes keeps the window turning
        state.counters["gap_after_stop_ms"] = afterStop;
        if (answered)
            state.counters["stop_to_answer_ms"] = stopToAnswer;
    }
}

template <typename W>
std::unique_ptr<W> stopGapWindow()
{
    auto w = std::make_unique<W>();
    w->EnsureLoaded();
    w->show();
    QApplication::processEvents();
    return w;
}

} // namespace stopgaps
