// The scope of a long run: the controls it locks, the stop button wherever it
// sits, the cursor and the stop flag, and what comes back after it.
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/ui/Form.h"
#include "platform/Modal.h"
#include "platform/ui/RunScope.h"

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
    gAbbruch = -1;  // a stop left from before does not end the new run
    QProgressBar bar;
    {
        ui::RunScope run(&w.form, w.stop);
        w.expectLocked();
        EXPECT_TRUE(runScopeWaitCursor());
        EXPECT_FALSE(run.Stopped());
        EXPECT_FALSE(w.form.close()) << "a window in a run is not closed";

        RunProgress step = run.Progress(&bar);
        EXPECT_TRUE(step(10, 40));
        EXPECT_EQ(bar.maximum(), 40);
        EXPECT_EQ(bar.value(), 10);
        // the click comes in while the run yields
        QTimer::singleShot(0, w.stop, [&] { w.stop->click(); });
        EXPECT_FALSE(step(20, 40));
        EXPECT_TRUE(run.Stopped());
        EXPECT_EQ(gAbbruch, -1);
    }
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gAbbruch, -1) << "the flag comes back as it was before the run";
    gAbbruch = 0;
}

TEST(RunScope, AnExceptionInTheRunLeavesNothingLocked)
{
    RunScopeWindow w;
    gAbbruch = 0;
    try {
        ui::RunScope run(&w.form, w.stop);
        w.stop->click();
        throw std::runtime_error("mitten im Lauf");
    } catch (const std::runtime_error&) {
    }
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gAbbruch, 0) << "the stop flag is cleared";
    EXPECT_EQ(ui::RunScope::Depth(), 0);
}

TEST(RunScope, AnInnerRunGivesTheOuterOneItsStateBack)
{
    RunScopeWindow outer, inner;
    gAbbruch = 0;
    {
        ui::RunScope a(&outer.form, outer.stop);
        outer.stop->click();
        ASSERT_TRUE(a.Stopped());
        {
            // another window's run started from inside, then one more on the outer window
            ui::RunScope b(&inner.form, inner.stop);
            EXPECT_FALSE(b.Stopped()) << "the inner run starts unstopped";
            inner.expectLocked();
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
        EXPECT_TRUE(a.Stopped()) << "the outer run's stop is kept";
    }
    outer.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gAbbruch, 0);
}

TEST(RunScope, AStopThatAsksFirstStopsOnlyOnYes)
{
    namespace pm = platform::modal;
    RunScopeWindow w;
    gAbbruch = 0;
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
        EXPECT_EQ(gAbbruch, 0);
        pm::TestResponder::Push("msgbox Yes");
        QTimer::singleShot(0, w.stop, [&] { w.stop->click(); });
        EXPECT_FALSE(run.Progress()(1, 2)) << "on Yes the run's next step ends it";
        EXPECT_EQ(asked, 2);
        EXPECT_TRUE(run.Stopped());
    }
    EXPECT_EQ(pm::TestResponder::Pending(), 0u);
    w.expectIdle();
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(gAbbruch, 0);
    w.stop->click();
    EXPECT_EQ(asked, 2) << "after the run the button asks no more";
    EXPECT_EQ(gAbbruch, 0);
    pm::TestResponder::Enable(false);
}

} // namespace
