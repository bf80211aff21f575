#pragma once
// The pieces the stop-gap benchmarks share: a program folder with the full
// base list and 2,000 made-up draws (one for the whole benchmark program),
// and the measure of one run's event-loop turns, with or without a stop.
#include "BaseListDraws.h"
#include "BenchFolder.h"
#include "Handled.h"

#include "app/frmMain.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "draws/modSaveRestore.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/TestScript.h"
#include "tiplist/Document.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEventLoop>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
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
#include <string>
#include <type_traits>
#include <vector>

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
        // offscreen unless a desktop is asked for (scripts/bench-desktop.sh)
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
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
// progress step or other turn of the event loop and the end of the run;
// with a stop, the time from its click at step `stopAt` to the end. A run
// reached from the main window's menu has parts before it: the window's
// opening (from the menu click to its first step) and the steps a user
// takes in it before the run; each part keeps its own longest gap.
struct StopGapWatch {
    enum class Part { Opening, Before, Run, Over };
    Part part = Part::Run;
    StopGapClock::time_point last, stopped;
    double longest = 0, longestAfterStop = 0, longestOpening = 0, longestBefore = 0;
    // steps of the run, and of the window's opening and the steps before it
    int64_t steps = 0, stepsBefore = 0;
    // the steps made when the longest gap ended: where in the run it lies
    int64_t longestAt = 0;
    bool afterStop = false, ran = false;
    // told when the run starts (a stop after a time counts from there)
    std::function<void()> runStarts;
    // what the window shows once it took the stop, and when it first did
    std::function<bool()> answered;
    double stopToAnswer = -1;
    // turns between the stop's click and the end of the run
    int64_t turnsAfterStop = 0;
    // the window the stop was clicked in, and when the run handed it back
    // (its handler returned to the event loop) after a stop
    QPointer<QWidget> stopWindow;
    StopGapClock::time_point runReturned;
    // when what a stopped run still wrote after its end had shown was done
    // too (the window locked meanwhile)
    StopGapClock::time_point settled;
    // the first paint after that return: the end as the player sees it,
    // and the turns after the stop up to it
    StopGapClock::time_point shown;
    int64_t turnsShown = -1;
    // The run's handler has returned: after a stop the end counts at the
    // first paint of the stop's window from here on, as a player sees the
    // run ended and the window usable again (what the handler still did
    // after its run, and the turn that paints it, included).
    void waitShown();
    void turn()
    {
        if (part == Part::Over)
            return;
        const auto now = StopGapClock::now();
        if (afterStop && stopToAnswer < 0 && answered && answered())
            stopToAnswer = std::chrono::duration<double, std::milli>(now - stopped).count();
        if (afterStop)
            ++turnsAfterStop;
        const double ms = std::chrono::duration<double, std::milli>(now - last).count();
        last = now;
        if (part == Part::Opening) {
            longestOpening = std::max(longestOpening, ms);
            return;
        }
        if (part == Part::Before) {
            longestBefore = std::max(longestBefore, ms);
            return;
        }
        if (ms > longest)
            longestAt = steps;
        longest = std::max(longest, ms);
        if (afterStop)
            longestAfterStop = std::max(longestAfterStop, ms);
    }
    void step()
    {
        ++(part == Part::Run ? steps : stepsBefore);
        turn();
    }
    // the gap up to here belongs to the part before
    void enter(Part p)
    {
        turn();
        part = p;
        if (p != Part::Run)
            return;
        ran = true;
        if (runStarts)
            runStarts();
    }
    void end()
    {
        turn();
        // a run that ended at the first turn after the click answered by
        // its end: its last words replaced the stop's before a turn showed them
        // a stop whose end was shown before a turn showed its words is
        // answered by that end
        if (afterStop && stopToAnswer < 0 && answered && turnsShown >= 0)
            stopToAnswer = std::chrono::duration<double, std::milli>(shown - stopped).count();
        else if (afterStop && stopToAnswer < 0 && answered && turnsShown < 0 && turnsAfterStop <= 1)
            stopToAnswer = std::chrono::duration<double, std::milli>(last - stopped).count();
        part = Part::Over;
    }
};

// The first paint of one window from now on.
class PaintSeen : public QObject {
public:
    // `seen` is called at the paint, where the player sees it, also when a
    // wait of the window's own turns the loop under it
    PaintSeen(QWidget* window, QEventLoop& loop, std::function<void()> seen)
        : window_(window), loop_(loop), seen_(std::move(seen))
    {
        qApp->installEventFilter(this);
    }
    ~PaintSeen() override { qApp->removeEventFilter(this); }
    PaintSeen(const PaintSeen&) = delete;
    PaintSeen& operator=(const PaintSeen&) = delete;
    bool seen = false;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && !seen && o->isWidgetType() && window_ &&
            static_cast<QWidget*>(o)->window() == window_) {
            seen = true;
            seen_();
            loop_.quit();
        }
        return false;
    }

private:
    QPointer<QWidget> window_;
    QEventLoop& loop_;
    std::function<void()> seen_;
};

inline void StopGapWatch::waitShown()
{
    runReturned = settled = shown = StopGapClock::now();
    if (!afterStop || !stopWindow || !stopWindow->isVisible())
        return;
    QEventLoop loop;
    PaintSeen paint(stopWindow, loop, [this] {
        turn();
        shown = last;
        turnsShown = turnsAfterStop;
    });
    // what the run changed asks for its paint; the whole window asks once
    // more, so that one comes also where the run changed nothing visible
    stopWindow->update();
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    loop.exec();
    settled = StopGapClock::now();
    if (!paint.seen) {
        turn();
        shown = last;
        turnsShown = turnsAfterStop;
    }
}

// A click on `b` as the window system delivers a player's press and
// release: read at the next turn of the event loop, as a click is read
// whenever the window reads input.
inline void clickInput(QAbstractButton* b)
{
    const QPoint at = b->rect().center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease})
        QCoreApplication::postEvent(b, new QMouseEvent(type, QPointF(at), QPointF(b->mapToGlobal(at)), Qt::LeftButton,
                                                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                                                       Qt::NoModifier));
}

// The stop a user clicks: a button, or one found by its name in the window
// on top when the stop comes (a window the menu opens is not there before).
struct StopButton {
    StopButton(std::nullptr_t) {}
    StopButton(QAbstractButton* b) : find([b] { return b; }) {}
    StopButton(const char* name) : StopButton(QString(name)) {}
    StopButton(const QString& name)
        : find([n = name]() -> QAbstractButton* {
              QWidget* w = QApplication::activeModalWidget();
              return w ? w->findChild<QAbstractButton*>(n) : nullptr;
          })
    {
    }
    std::function<QAbstractButton*()> find;
};

// A step a user takes in the window on top; the reason it failed, or "".
using UserStep = std::function<QString(QWidget* window)>;
// a line of the test driver (click, select, dblclick, header ...)
inline UserStep Line(const QString& line)
{
    return [line](QWidget* w) { return ui::TestScript::Perform(w, line); };
}

// A user's way to a run from the main window: the menu item clicked, then
// in the window it opens each step once that window is idle (a window a run
// holds takes no step, as it takes no click); `run` is the step whose run is
// measured; the steps after it (the result read) and the window's closing
// are not timed.
struct UserWay {
    QString menuItem;
    std::vector<UserStep> steps;
    size_t run = 0;
};

// A choice of the last entry of a drop-down, and of a list's entry by its text.
inline UserStep SelectLast(const QString& name)
{
    return [name](QWidget* w) -> QString {
        auto* c = w->findChild<QComboBox*>(name);
        return c ? ui::TestScript::Perform(w, QString("select %1 %2").arg(name).arg(c->count() - 1)) : "no " + name;
    };
}
inline UserStep SelectEntry(const QString& name, const QString& entry)
{
    return [name, entry](QWidget* w) -> QString {
        auto* l = w->findChild<QListWidget*>(name);
        const auto found = l ? l->findItems(entry, Qt::MatchExactly) : QList<QListWidgetItem*>();
        return found.isEmpty() ? "no " + entry + " in " + name
                               : ui::TestScript::Perform(w, QString("select %1 %2").arg(name).arg(l->row(found.first())));
    };
}
// What the run left in its window: `why` when `done` is false.
inline UserStep Expect(std::function<bool(QWidget*)> done, const QString& why)
{
    return [done = std::move(done), why](QWidget* w) { return done(w) ? QString() : why; };
}

// The rows a run left in the window's grid `grid`: `why` unless `rows`.
inline UserStep ExpectRows(const char* grid, int64_t rows, const QString& why)
{
    return Expect(
        [grid, rows](QWidget* w) {
            auto* g = w->findChild<ui::Grid*>(grid);
            return g && g->Rows() == rows;
        },
        why);
}

// Walks the way from the main window `main`, its parts told to the watch.
inline QString walkFromMenu(QWidget& main, const UserWay& way, StopGapWatch& w)
{
    size_t next = 0;
    QWidget* seen = nullptr;
    QString why;
    // a timer does not fire again while its own handler runs, so a step
    // blocks its ticks until it returns
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // a window first met takes a step from its next turn on, after what
        // its showing queued
        if (modal != seen) {
            seen = modal;
            return;
        }
        if (!modal || ui::RunScope::Active(modal))
            return;
        if (next >= way.steps.size() || !why.isEmpty()) {
            w.end();
            modal->close();
            return;
        }
        if (next < way.run)
            w.enter(StopGapWatch::Part::Before);
        else if (next == way.run)
            w.enter(StopGapWatch::Part::Run);
        const QString err = way.steps[next](modal);
        if (next == way.run) {
            w.waitShown();
            w.end();
        }
        ++next;
        if (!err.isEmpty())
            why = QString("step %1: %2").arg(next).arg(err);
    });
    w.part = StopGapWatch::Part::Opening;
    tick.start();
    const QString opened = ui::TestScript::Perform(&main, "click " + way.menuItem);
    tick.stop();
    w.end();
    if (!opened.isEmpty())
        return way.menuItem + ": " + opened;
    if (!why.isEmpty())
        return why;
    if (next < way.steps.size())
        return way.menuItem + ": the window closed after " + QString::number(next) + " steps";
    return {};
}

// prepare() runs before each click, outside the time measured. The click is
// a call (the run from its start) or a user's way from the menu. A positive
// argument N stops the run at its step N, a negative one -N as a user who
// clicks N ms after the run's start: the time to the end counts from that
// moment, not from the turn that took it. A stop that finds no run to stop,
// or a run that ended before the stop's moment, fails the benchmark.
// `answered`, when given, tells whether the window says it took the stop:
// the time from the click to the first turn that shows it is reported, and
// a stopped run that never said so fails.
template <typename Click, typename Prepare = void (*)()>
void stopGapRun(benchmark::State& state, StopButton stop, Click&& click, Prepare prepare = [] {},
                std::function<bool()> answered = {})
{
    constexpr bool fromMenu = std::is_invocable_v<Click&, StopGapWatch&>;
    const int64_t stopAt = state.range(0);
    // the folder's inputs whole: a cut list or draw file makes every run shorter
    std::error_code ec;
    if (!WholeList(state, stopGapFolder().list) ||
        !Handled(state, "draws",
                 static_cast<int64_t>(std::filesystem::file_size(stopGapFolder().draws, ec) / sizeof(ZiehungSatz)),
                 BaseListDraws::kZiehungen))
        return;
    double longest = 0, stopToEnd = 0, stopToSettled = 0, stopToReturn = 0, afterStop = 0, stopToAnswer = 0, opening = 0, before = 0;
    int64_t longestAt = 0;
    // the steps of a run follow its work, not its speed: the same in every iteration
    int64_t stepsMin = std::numeric_limits<int64_t>::max(), stepsMax = 0, stepsBefore = 0;
    for (auto _ : state) {
        // before the watch: a prepare that runs a scope takes no step of the run
        prepare();
        StopGapWatch w;
        w.answered = answered;
        std::string noStop;
        auto stopNow = [&] {
            QAbstractButton* b = stop.find ? stop.find() : nullptr;
            if (!b || !b->isEnabled() || ui::RunScope::Depth() == 0) {
                if (noStop.empty())
                    noStop = "no run to stop at the stop's moment";
                return;
            }
            w.afterStop = true;
            w.stopWindow = b->window();
            clickInput(b);
        };
        ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
            w.step();
            if (w.part == StopGapWatch::Part::Run && w.steps == stopAt && !w.afterStop) {
                w.stopped = StopGapClock::now();
                stopNow();
            }
        });
        // a turn of the event loop that is no progress step
        QTimer turns;
        turns.setInterval(0);
        QObject::connect(&turns, &QTimer::timeout, [&w] { w.turn(); });
        turns.start();
        QTimer user;
        user.setSingleShot(true);
        // a coarse timer may fire up to a twentieth of its time early
        user.setTimerType(Qt::PreciseTimer);
        StopGapClock::time_point moment;
        if (stopAt < 0) {
            QObject::connect(&user, &QTimer::timeout, [&] {
                // a click late for a busy window counts from its moment, one
                // that still came early from the click itself: the answer
                // never counts before the click
                w.stopped = std::min(moment, StopGapClock::now());
                stopNow();
            });
            w.runStarts = [&user, &moment, stopAt] {
                moment = StopGapClock::now() + std::chrono::milliseconds(-stopAt);
                user.start(static_cast<int>(-stopAt));
            };
        }
        w.last = StopGapClock::now();
        QString why;
        if constexpr (fromMenu) {
            why = click(w);
        } else {
            w.enter(StopGapWatch::Part::Run);
            click();
            w.waitShown();
        }
        w.end();
        turns.stop();
        user.stop();
        ui::RunScope::SetStepWatcher({});
        // a stop that did not happen first: what the run left then follows from it
        if (!noStop.empty()) {
            state.SkipWithError(noStop.c_str());
            break;
        }
        if (w.ran && stopAt != 0 && !w.afterStop) {
            state.SkipWithError(stopAt > 0 ? "no stop: the run ended before the stop's step"
                                           : "no stop: the run ended before the stop's moment");
            break;
        }
        if (!why.isEmpty()) {
            state.SkipWithError(why.toStdString().c_str());
            break;
        }
        if (w.longest > longest)
            longestAt = w.longestAt;
        longest = std::max(longest, w.longest);
        opening = std::max(opening, w.longestOpening);
        before = std::max(before, w.longestBefore);
        if (w.afterStop) {
            stopToEnd = std::max(stopToEnd, std::chrono::duration<double, std::milli>(w.shown - w.stopped).count());
            stopToReturn =
                std::max(stopToReturn, std::chrono::duration<double, std::milli>(w.runReturned - w.stopped).count());
            stopToSettled =
                std::max(stopToSettled, std::chrono::duration<double, std::milli>(w.settled - w.stopped).count());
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
        stepsBefore = std::max(stepsBefore, w.stepsBefore);
    }
    // the headline takes every part of the way: the opening, the steps before the run and the run
    state.counters["longest_gap_ms"] = std::max({longest, opening, before});
    state.counters["steps"] = static_cast<double>(stepsMax);
    state.counters["longest_at_step"] = static_cast<double>(longestAt);
    if (stepsMin != stepsMax && stepsMin <= stepsMax)
        state.counters["steps_min"] = static_cast<double>(stepsMin);
    if (fromMenu) {
        // where the longest gap lies: the window's opening or the run
        state.counters["gap_opening_ms"] = opening;
        state.counters["gap_run_ms"] = longest;
        state.counters["longest_in_opening"] = opening > std::max(longest, before) ? 1 : 0;
        state.counters["steps_before_run"] = static_cast<double>(stepsBefore);
        if (before > 0)
            state.counters["gap_before_run_ms"] = before;
    }
    if (stopAt != 0) {
        // from the stop's input to the first paint after the run's handler
        // returned, and to that return
        state.counters["stop_to_end_ms"] = stopToEnd;
        state.counters["stop_to_return_ms"] = stopToReturn;
        // and to the end of what it still wrote behind the end shown
        state.counters["stop_to_settled_ms"] = stopToSettled;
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

// The main window with a list open, as a user has it before a menu click.
struct MainWithList {
    frmMain w{""};
    explicit MainWithList(const std::string& list)
    {
        w.show();
        w.OPEN_TIPPLISTE(list);
        QApplication::processEvents();
    }
    ~MainWithList()
    {
        tiplist::Document::Instance().Close();
        w.close();
    }
    MainWithList(const MainWithList&) = delete;
    MainWithList& operator=(const MainWithList&) = delete;
};

} // namespace stopgaps
