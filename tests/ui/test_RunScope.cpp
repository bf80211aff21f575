// The scope of a long run: the controls it locks, the stop button wherever it
// sits, the cursor and the stop flag, and what comes back after it.
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/ui/Form.h"
#include "platform/Modal.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// a window whose stop button sits in a panel beside other buttons
struct RunScopeWindow {
    ui::Form form;
    QGroupBox* panel = new QGroupBox(&form);
    QPushButton* start = new QPushButton("Start", panel);
    QPushButton* stop = new QPushButton("Ab&brechen", panel);
    QCheckBox* option = new QCheckBox(&form);
    QPushButton* off = new QPushButton("Aus", &form);  // disabled before the run
    RunScopeWindow() { off->setEnabled(false); }

    void expectIdle() const
    {
        EXPECT_TRUE(panel->isEnabled());
        EXPECT_TRUE(start->isEnabled());
        EXPECT_TRUE(stop->isEnabled());
        EXPECT_TRUE(option->isEnabled());
        EXPECT_FALSE(off->isEnabled()) << "a control off before the run stays off";
        EXPECT_FALSE(form.IsBusy());
    }
    void expectLocked() const
    {
        EXPECT_TRUE(stop->isEnabled()) << "the stop button in a panel stays usable";
        EXPECT_FALSE(start->isEnabled());
        EXPECT_FALSE(option->isEnabled());
        EXPECT_FALSE(off->isEnabled());
        EXPECT_TRUE(form.IsBusy());
    }
};

bool runScopeWaitCursor()
{
    return QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}

TEST(RunScope, LocksAllButTheStopButtonWhichStopsTheRunAndGivesEverythingBack)
{
    RunScopeWindow w;
    w.form.show();
    {
        ui::RunScope earlier(&w.form, w.stop);
        w.stop->click();
        ASSERT_TRUE(earlier.Stopped());
    }
    QProgressBar bar;
    {
        ui::RunScope run(&w.form, w.stop);
        w.expectLocked();
        EXPECT_TRUE(runScopeWaitCursor());
        EXPECT_FALSE(run.Stopped()) << "the stop of the earlier run ended with it";
        EXPECT_FALSE(w.form.close()) << "a window in a run is not closed";
        EXPECT_FALSE(run.Stopped()) << "a refused close does not stop the run";

        RunProgress step = run.Progress(&bar);
        EXPECT_TRUE(step(10, 40));
        EXPECT_EQ(bar.maximum(), 40);
        EXPECT_EQ(bar.value(), 10);
        // the click comes in while the run yields
        QTimer::singleShot(0, w.stop, [&] { w.stop->click(); });
        EXPECT_FALSE(step(20, 40));
        EXPECT_TRUE(run.Stopped());
        EXPECT_FALSE(step(30, 40)) << "a stop stays for the rest of the run";
    }
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w.stop->click();  // outside a run the button stops nothing
    ui::RunScope next(&w.form, w.stop);
    EXPECT_FALSE(next.Stopped());
}

// A button that only stops is live exactly while a run holds it: not before,
// not after, not when the window's code enables it between runs, and still
// while an outer run of the same stop goes on after an inner one ended.
TEST(RunScope, AStopOnlyButtonIsLiveOnlyWhileItsRunRuns)
{
    RunScopeWindow w;
    ui::RunScope::StopOnly(w.stop);
    EXPECT_FALSE(w.stop->isEnabled()) << "before any run";
    w.stop->setEnabled(true);
    EXPECT_FALSE(w.stop->isEnabled()) << "enabled by the window with nothing running";
    {
        ui::RunScope run(&w.form, w.stop);
        EXPECT_TRUE(w.stop->isEnabled()) << "during the run";
        {
            ui::RunScope inner(&w.form, w.stop);
            EXPECT_TRUE(w.stop->isEnabled());
        }
        EXPECT_TRUE(w.stop->isEnabled()) << "the outer run still holds it";
        {
            ui::RunScope noStop(&w.form);
            EXPECT_FALSE(w.stop->isEnabled()) << "an inner run without a stop";
        }
        EXPECT_TRUE(w.stop->isEnabled()) << "back to the outer run";
        QTimer::singleShot(0, w.stop, [&] { w.stop->click(); });
        EXPECT_TRUE(run.YieldStopped()) << "the live stop stops";
    }
    EXPECT_FALSE(w.stop->isEnabled()) << "after the run";
    EXPECT_TRUE(w.start->isEnabled());
    {
        // a run that takes another stop leaves this one off
        ui::RunScope other(&w.form, w.start);
        EXPECT_FALSE(w.stop->isEnabled());
    }
    EXPECT_FALSE(w.stop->isEnabled());
}

// After a stop no panel of the window says the run still goes on; a run that
// ended by itself keeps what its window wrote.
TEST(RunScope, AStoppedRunLeavesNoPanelSayingItRuns)
{
    struct Case {
        const char* what;
        bool stop;
        const char* panel4;
    };
    const Case cases[] = {
        {"stopped", true, "abgebrochen"},
        {"ended by itself", false, "WOCHEN-Ranking Analyse läuft, bitte warten..."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunScopeWindow w;
        auto* bar = new ui::StatusBar(&w.form);
        for (int i = 0; i < 5; ++i)
            bar->AddPanel(1000);
        {
            ui::RunScope run(&w.form, w.stop);
            bar->SetText(3, "Filter 7 ist fertig");
            bar->SetText(4, QString::fromUtf8("WOCHEN-Ranking Analyse läuft, bitte warten..."));
            if (c.stop)
                w.stop->click();
        }
        EXPECT_EQ(bar->Text(4).toStdString(), c.panel4);
        EXPECT_EQ(bar->Text(3).toStdString(), "Filter 7 ist fertig");
    }
}

TEST(RunScope, AnExceptionInTheRunLeavesNothingLocked)
{
    RunScopeWindow w;
    try {
        ui::RunScope run(&w.form, w.stop);
        w.stop->click();
        throw std::runtime_error("mitten im Lauf");
    } catch (const std::runtime_error&) {
    }
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(ui::RunScope::Depth(), 0);
}

TEST(RunScope, AnInnerRunGivesTheOuterOneItsStateBack)
{
    RunScopeWindow outer, inner;
    for (const bool outerStopped : {false, true}) {
        SCOPED_TRACE(outerStopped ? "outer run stopped" : "outer run going");
        ui::RunScope a(&outer.form, outer.stop);
        if (outerStopped)
            outer.stop->click();
        ASSERT_EQ(a.Stopped(), outerStopped);
        {
            // another window's run started from inside, then one more on the outer window
            ui::RunScope b(&inner.form, inner.stop);
            EXPECT_FALSE(b.Stopped()) << "the inner run starts unstopped";
            EXPECT_TRUE(b.Progress()(1, 3));
            inner.expectLocked();
            QTimer::singleShot(0, inner.stop, [&] { inner.stop->click(); });
            EXPECT_FALSE(b.Progress()(2, 3)) << "the inner run stops on its own button";
            EXPECT_EQ(a.Stopped(), outerStopped) << "the inner stop is not the outer run's";
            {
                ui::RunScope c(&outer.form);
                EXPECT_FALSE(outer.stop->isEnabled()) << "the inner run of the window has no stop";
            }
            outer.expectLocked();
            EXPECT_EQ(ui::RunScope::Depth(), 2);
        }
        inner.expectIdle();
        outer.expectLocked();
        EXPECT_TRUE(runScopeWaitCursor());
        EXPECT_EQ(a.Stopped(), outerStopped) << "the outer run's stop state comes back";
        EXPECT_EQ(a.Progress()(1, 2), !outerStopped);
    }
    outer.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(RunScope, AStopThatAsksFirstStopsOnlyOnYes)
{
    namespace pm = platform::modal;
    RunScopeWindow w;
    pm::TestResponder::Enable(true);
    pm::TestResponder::Clear();
    int asked = 0;
    {
        ui::RunScope run(&w.form, w.stop, [&] {
            ++asked;
            pm::MessageRequest question;
            question.prompt = "Exportvorgang abbrechen?";
            question.buttons = 4 + 32;
            return pm::ShowMessage(question).result == pm::IDYES;
        });
        w.expectLocked();
        pm::TestResponder::Push("msgbox No");
        w.stop->click();
        EXPECT_EQ(asked, 1);
        EXPECT_FALSE(run.Stopped()) << "on No the run goes on";
        pm::TestResponder::Push("msgbox Yes");
        QTimer::singleShot(0, w.stop, [&] { w.stop->click(); });
        EXPECT_FALSE(run.Progress()(1, 2)) << "on Yes the run's next step ends it";
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(run.Stopped());
    }
    EXPECT_EQ(pm::TestResponder::Pending(), 0u);
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    w.stop->click();
    EXPECT_EQ(asked, 2) << "after the run the button asks no more";
    pm::TestResponder::Enable(false);
}

// A window that stops its run when closed: during a run the close stops it
// and the window closes after the run; outside a run it only closes.
TEST(RunScope, AWindowClosedDuringItsRunStopsItAndClosesAfterIt)
{
    RunScopeWindow w, other;
    w.form.SetStopThenClose(true);
    w.form.show();
    bool sawStop = false;
    {
        ui::RunScope run(&w.form);  // also a run without a stop button
        RunProgress step = run.Progress();
        EXPECT_TRUE(step(1, 3));
        EXPECT_TRUE(w.form.CloseAsAsked()) << "counts as closing";
        EXPECT_TRUE(w.form.isVisible()) << "the window waits for its run";
        sawStop = !step(2, 3);
        EXPECT_TRUE(w.form.isVisible());
    }
    EXPECT_TRUE(sawStop);
    QCoreApplication::processEvents();
    EXPECT_FALSE(w.form.isVisible()) << "closed once the run has ended";

    // closed outside a run: nothing is stopped, not even the next run
    w.form.show();
    EXPECT_TRUE(w.form.CloseAsAsked());
    EXPECT_FALSE(w.form.isVisible());
    ui::RunScope later(&other.form, other.stop);
    EXPECT_TRUE(later.Progress()(1, 2));
    w.form.show();
    ui::RunScope again(&w.form);
    EXPECT_FALSE(again.Stopped());
}

// The mouse as the window system delivers it to a control.
void runScopeMouse(QWidget* w, QEvent::Type type)
{
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent ev(type, at, QPointF(w->mapToGlobal(at.toPoint())), Qt::LeftButton,
                   type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

// Clicks that come in while a run holds the window: each reaches its control
// after the run and after the code that ended it (which here clears the tick
// and sets the off button), in the order they came; a control still off then
// refuses it as it looked; the second click of a double click on the control
// that started the run does not start it again.
TEST(RunScope, AClickOnALockedControlIsCarriedOutAfterTheRun)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, QEvent::Type>> mouse;
        bool offAfter;
        bool ticked;
        int offClicks, startClicks;
    };
    using E = QEvent;
    const Case cases[] = {
        {"a tick", {{"option", E::MouseButtonPress}, {"option", E::MouseButtonRelease}}, false, true, 0, 0},
        {"two ticks", {{"option", E::MouseButtonPress}, {"option", E::MouseButtonRelease},
                       {"option", E::MouseButtonPress}, {"option", E::MouseButtonRelease}}, false, false, 0, 0},
        {"a button the window turns on after the run",
         {{"off", E::MouseButtonPress}, {"off", E::MouseButtonRelease}, {"option", E::MouseButtonPress},
          {"option", E::MouseButtonRelease}}, true, true, 1, 0},
        {"a button still off", {{"off", E::MouseButtonPress}, {"off", E::MouseButtonRelease}}, false, false, 0, 0},
        {"pressed before the run, released in it", {{"start", E::MouseButtonRelease}}, false, false, 0, 1},
        {"the second click of a double click on the start",
         {{"start", E::MouseButtonDblClick}, {"start", E::MouseButtonRelease}}, false, false, 0, 0},
        {"a double click on a tick", {{"option", E::MouseButtonPress}, {"option", E::MouseButtonRelease},
                                      {"option", E::MouseButtonDblClick}, {"option", E::MouseButtonRelease}},
         false, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunScopeWindow w;
        w.form.show();
        int offClicks = 0, startClicks = 0;
        QObject::connect(w.off, &QPushButton::clicked, [&] { ++offClicks; });
        QObject::connect(w.start, &QPushButton::clicked, [&] { ++startClicks; });
        const std::map<std::string, QWidget*> named = {{"option", w.option}, {"off", w.off}, {"start", w.start}};
        {
            ui::RunScope run(&w.form, w.stop);
            for (const auto& [name, type] : c.mouse)
                runScopeMouse(named.at(name), type);
            EXPECT_FALSE(w.option->isChecked()) << "nothing acts while the run holds the window";
            EXPECT_TRUE(run.Progress()(1, 2)) << "a click on a locked control is no stop";
        }
        // the window's own end of the run: its refresh and its buttons
        w.option->setChecked(false);
        w.off->setEnabled(c.offAfter);
        EXPECT_EQ(offClicks + startClicks, 0) << "not before the code after the run";
        QCoreApplication::processEvents();
        EXPECT_EQ(w.option->isChecked(), c.ticked);
        EXPECT_EQ(offClicks, c.offClicks);
        EXPECT_EQ(startClicks, c.startClicks);
        // a later run meets none of them again
        { ui::RunScope later(&w.form, w.stop); }
        QCoreApplication::processEvents();
        EXPECT_EQ(w.option->isChecked(), c.ticked);
        EXPECT_EQ(offClicks + startClicks, c.offClicks + c.startClicks);
    }
}

// A click held for a window's run that meets a new run of the window when it
// is due waits for that run's end too.
TEST(RunScope, AClickHeldMeetingTheNextRunWaitsForItsEnd)
{
    RunScopeWindow w;
    w.form.show();
    {
        ui::RunScope run(&w.form, w.stop);
        runScopeMouse(w.option, QEvent::MouseButtonPress);
        runScopeMouse(w.option, QEvent::MouseButtonRelease);
    }
    {
        ui::RunScope next(&w.form, w.stop);
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.option->isChecked()) << "the next run holds it";
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.option->isChecked());
}


// A key as the window system delivers it: to the window's focus, else to the
// window itself.
void runScopeKey(QWidget* window, int key, const QString& text = {})
{
    for (QEvent::Type type : {QEvent::ShortcutOverride, QEvent::KeyPress, QEvent::KeyRelease}) {
        QWidget* to = window->focusWidget() ? window->focusWidget() : window;
        QKeyEvent ev(type, key, Qt::NoModifier, text);
        if (type == QEvent::ShortcutOverride)
            ev.ignore();
        QApplication::sendEvent(to, &ev);
    }
}

// Keys a user types while a run holds the window, sent at the run's first
// step to where the window sends keys: each acts on the control the user
// left the focus on, after the run and in the order typed, also among held
// clicks; none reaches the stop button the lock would have handed the focus
// to. Esc is the window's at once.
TEST(RunScope, AKeyTypedDuringTheRunActsAfterItInTheTypedOrder)
{
    struct Input {
        const char* click;  // a control clicked, else a key
        int key;
        const char* text;
    };
    struct Case {
        const char* what;
        const char* focus;
        std::vector<Input> typed;
        bool ticked;
        const char* field;
        int row;
        int okClicks;
        const char* focusAfter;
    };
    const Case cases[] = {
        {"Space on a check box", "option", {{nullptr, Qt::Key_Space, " "}}, true, "1", 0, 0, "option"},
        {"Return on a button", "ok", {{nullptr, Qt::Key_Return, "\r"}}, false, "1", 0, 1, "ok"},
        {"digits into a field", "field", {{nullptr, Qt::Key_2, "2"}, {nullptr, Qt::Key_3, "3"}}, false, "123", 0, 0,
         "field"},
        {"Down in a list", "list", {{nullptr, Qt::Key_Down, {}}, {nullptr, Qt::Key_Down, {}}}, false, "1", 2, 0, "list"},
        {"a key, a click, a key: the click took the focus between them",
         "field",
         {{nullptr, Qt::Key_5, "5"}, {"option", 0, nullptr}, {nullptr, Qt::Key_7, "7"}},
         true, "15", 0, 0, "option"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunScopeWindow w;
        auto* field = new QLineEdit("1", &w.form);
        auto* list = new QListWidget(&w.form);
        list->addItems({"a", "b", "c"});
        list->setCurrentRow(0);
        auto* ok = new QPushButton("OK", &w.form);
        int okClicks = 0;
        QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
        const std::map<std::string, QWidget*> named = {
            {"option", w.option}, {"field", field}, {"list", list}, {"ok", ok}};
        w.form.show();
        w.form.activateWindow();
        named.at(c.focus)->setFocus();
        ASSERT_EQ(w.form.focusWidget(), named.at(c.focus));
        ui::RunScope::SetStepWatcher([&](QWidget*, int64_t steps, int64_t) {
            if (steps != 1)
                return;
            for (const Input& i : c.typed)
                if (i.click) {
                    runScopeMouse(named.at(i.click), QEvent::MouseButtonPress);
                    runScopeMouse(named.at(i.click), QEvent::MouseButtonRelease);
                } else {
                    runScopeKey(&w.form, i.key, QString::fromUtf8(i.text ? i.text : ""));
                }
        });
        {
            ui::RunScope run(&w.form, w.stop);
            EXPECT_EQ(ui::RunScope::FocusTaken(field), named.at(c.focus));
            EXPECT_TRUE(run.Progress()(1, 2)) << "a key typed ahead is no stop";
            EXPECT_TRUE(run.Progress()(2, 2));
            EXPECT_FALSE(w.option->isChecked()) << "nothing acts while the run holds the window";
            EXPECT_EQ(field->text(), "1");
            EXPECT_EQ(list->currentRow(), 0);
            EXPECT_EQ(okClicks, 0);
        }
        ui::RunScope::SetStepWatcher({});
        EXPECT_EQ(w.form.focusWidget(), named.at(c.focus)) << "the focus is back on its control";
        QCoreApplication::processEvents();
        EXPECT_EQ(w.option->isChecked(), c.ticked);
        EXPECT_EQ(field->text(), c.field);
        EXPECT_EQ(list->currentRow(), c.row);
        EXPECT_EQ(okClicks, c.okClicks);
        EXPECT_EQ(w.form.focusWidget(), named.at(c.focusAfter));
        // a later run meets none of them again
        { ui::RunScope later(&w.form, w.stop); }
        QCoreApplication::processEvents();
        EXPECT_EQ(field->text(), c.field);
        EXPECT_EQ(okClicks, c.okClicks);
    }
}

// Input counts as the control looked when it was made. The run starts from
// a click on "Start" as the window system delivers it (the press gives the
// button the focus); input made before the window painted its lock is
// carried out after the run, input made once it showed the lock is dropped
// as on a disabled control, and a key on the button whose run is going is
// dropped either way: nothing starts twice.
TEST(RunScope, InputCountsAsTheControlLookedWhenItWasMade)
{
    struct Case {
        const char* what;
        bool lockShown;
        const char* input;  // "tick": a click on the check box; else a key
        int key;
        bool ticked;
        bool startStops = false;  // the start turns into the run's stop
    };
    const Case cases[] = {
        {"a tick clicked before the lock showed", false, "tick", 0, true},
        {"a tick clicked once it looked locked", true, "tick", 0, false},
        {"Space on the start before the lock showed", false, nullptr, Qt::Key_Space, false},
        {"Return on the start before the lock showed", false, nullptr, Qt::Key_Return, false},
        {"Space on the start once it looked locked", true, nullptr, Qt::Key_Space, false},
        {"Space on a start that turned into the stop", false, nullptr, Qt::Key_Space, false, true},
        {"Space on it once it showed the stop", true, nullptr, Qt::Key_Space, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunScopeWindow w;
        w.form.show();
        w.form.activateWindow();
        QCoreApplication::processEvents();
        int startClicks = 0;
        QObject::connect(w.start, &QPushButton::clicked, [&] {
            ++startClicks;
            ui::RunScope run(&w.form, c.startStops ? w.start : w.stop);
            if (c.lockShown)
                QCoreApplication::processEvents();
            if (c.input) {
                runScopeMouse(w.option, QEvent::MouseButtonPress);
                runScopeMouse(w.option, QEvent::MouseButtonRelease);
            } else {
                runScopeKey(&w.form, c.key, c.key == Qt::Key_Space ? " " : "\r");
            }
            EXPECT_TRUE(run.Progress()(1, 2)) << "no key meant for the start stops the run";
        });
        runScopeMouse(w.start, QEvent::MouseButtonPress);
        EXPECT_EQ(w.form.focusWidget(), w.start) << "the press gave the button the focus";
        runScopeMouse(w.start, QEvent::MouseButtonRelease);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(startClicks, 1);
        EXPECT_EQ(w.option->isChecked(), c.ticked);
        EXPECT_EQ(w.form.focusWidget(), c.ticked ? static_cast<QWidget*>(w.option) : w.start);
    }
}

// Keys meant for the stop: Space on the stop button the user put the focus
// on, and Esc in a window that stops its run when closed, stop the run at
// its next step; Esc in another window is refused as its close is.
TEST(RunScope, KeysOnTheStopStopTheRunAtOnce)
{
    {
        RunScopeWindow w;
        w.form.show();
        w.option->setFocus();
        ui::RunScope run(&w.form, w.stop);
        EXPECT_TRUE(run.Progress()(1, 3));
        w.stop->setFocus();
        runScopeKey(&w.form, Qt::Key_Space, " ");
        EXPECT_FALSE(run.Progress()(2, 3)) << "Space on the stop button";
    }
    {
        RunScopeWindow w;
        w.form.SetStopThenClose(true);
        w.form.show();
        w.option->setFocus();
        {
            ui::RunScope run(&w.form, w.stop);
            runScopeKey(&w.form, Qt::Key_Escape, QString(QChar(27)));
            EXPECT_FALSE(run.Progress()(1, 3)) << "Esc stops the run";
        }
        QCoreApplication::processEvents();
        EXPECT_FALSE(w.form.isVisible()) << "and the window closes after it";
    }
    {
        RunScopeWindow w;
        w.form.show();
        w.option->setFocus();
        {
            ui::RunScope run(&w.form, w.stop);
            runScopeKey(&w.form, Qt::Key_Escape, QString(QChar(27)));
            EXPECT_TRUE(run.Progress()(1, 3));
        }
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.form.isVisible()) << "the close was refused at the time, not held";
    }
}

} // namespace
