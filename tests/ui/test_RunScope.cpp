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
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <stdexcept>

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

} // namespace
