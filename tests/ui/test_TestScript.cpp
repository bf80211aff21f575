// The test driver itself: a step performed at a progress step of a run, and
// every way a script can go wrong ending the program at once with its own
// exit code and a log line that names what was on screen.
#include "TestEnv.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/ToolHost.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace test_TestScript_cases {
namespace {

namespace pm = platform::modal;

class ToolWindow : public ui::Form {
public:
    ToolWindow(const char* name, bool refusesClose) : refusesClose_(refusesClose) { setObjectName(name); }
    void Form_QueryUnload(bool& cancel) override { cancel = refusesClose_; }

private:
    bool refusesClose_;
};

// The main window of the tests: each button does one thing a window of the
// program may do; "cmdStart" runs the next of `runs` (progress steps each)
// with "cmdStop" as its stop button.
struct DriverWindow {
    QWidget main;
    std::vector<int> runs;
    size_t nextRun = 0;
    struct Stop {
        size_t run;
        int step;
        bool operator==(const Stop&) const = default;
    };
    std::vector<Stop> stops;
    int presses = 0;

    DriverWindow()
    {
        main.setObjectName("frmTest");
        main.setWindowTitle("Testfenster");
        auto* stop = button("cmdStop", [this] { ++presses; });
        QPushButton* start = button("cmdStart", [this, stop] {
            const size_t run = nextRun++;
            ui::RunScope scope(&main, stop);
            for (int step = 1; step <= runs.at(run); ++step)
                if (scope.YieldStopped()) {
                    stops.push_back({run, step});
                    break;
                }
        });
        button("cmdTool", [] {
            ToolWindow tool("frmTool", false);
            ui::ToolHost::showModal(tool);
        });
        button("cmdStubborn", [] {
            ToolWindow tool("frmStur", true);
            ui::ToolHost::showModal(tool);
        });
        button("cmdMsg", [] { pm::ShowMessage({"Weiter?", 0, "Frage"}); });
        button("cmdOpen", [] { pm::ChooseFile({pm::FileKind::Open, "Öffnen"}); });
        button("cmdInput", [] { pm::InputBox("Name?", "Eingabe"); });
        // waits in an event loop of its own for something that never comes
        button("cmdWait", [] { QEventLoop().exec(); });
        // busy without ever coming back to the event loop
        button("cmdBlock", [] {
            for (;;)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
        });
        field = new QLineEdit(&main);
        field->setObjectName("txtZahl");
        field->setGeometry(0, 60, 120, 24);
        // Return in the field starts a run too
        QObject::connect(field, &QLineEdit::returnPressed, start, &QPushButton::click);
        main.show();
    }
    QLineEdit* field = nullptr;
    template <typename F>
    QPushButton* button(const char* name, F f)
    {
        auto* b = new QPushButton(name, &main);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, f);
        return b;
    }
};

class TestDriver : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        pm::TestResponder::Enable(false);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_WATCHDOG");
        ProgramFolderTest::TearDown();
    }
    std::string writeScript(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        testenv::WriteFile(path, platform::JoinCrLf(lines));
        return path;
    }
    // Runs the script on the window until its end closes the window.
    void run(DriverWindow& w, const std::vector<std::string>& lines)
    {
        QPointer<QWidget> main = &w.main;
        ui::TestScript::Start(writeScript(lines), [main] { return main.data(); });
        while (w.main.isVisible())
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

TEST_F(TestDriver, AStepDuringARunIsPerformedOnceAtTheProgressStepAsked)
{
    using Stop = DriverWindow::Stop;
    struct Case {
        const char* during;
        std::vector<int> runs;  // progress steps of each run started
        std::vector<Stop> stops;
    };
    const Case cases[] = {
        {"during frmTest step 1 click cmdStop", {10}, {{0, 1}}},
        {"during frmTest step 7 click cmdStop", {10}, {{0, 7}}},
        {"during frmTest step 10 click cmdStop", {10}, {{0, 10}}},
        // a run that ends sooner does not count; the next one counts from 1
        {"during frmTest step 5 click cmdStop", {3, 10}, {{1, 5}}},
        // a time of 0 ms has passed at the first step
        {"during frmTest 0 click cmdStop", {10}, {{0, 1}}},
        // a time the run did not last is left undone, not carried to a later run
        {"during frmTest 600000 click cmdStop", {3}, {}},
    };
    for (const Case& c : cases) {
        DriverWindow w;
        w.runs = c.runs;
        std::vector<std::string> lines = {c.during};
        for (size_t r = 0; r < c.runs.size(); ++r)
            lines.push_back("click cmdStart");
        run(w, lines);
        EXPECT_EQ(w.stops, c.stops) << c.during;
        EXPECT_EQ(w.presses, static_cast<int>(c.stops.size())) << c.during;
    }
}

// Keys typed during a run on the control the user left the focus on: they
// go to the window while it runs (logged as typed on a locked control, which
// the window then shows) and are dropped as on a disabled control; Space on
// the button whose run is going does not start it again. The click on the
// start gave it the focus, as a mouse's click does.
TEST_F(TestDriver, KeysTypedOnAControlThatLooksLockedAreDropped)
{
    const struct {
        const char* what;
        std::vector<std::string> lines;
        const char* busyKey;
    } cases[] = {
        {"the field a Return started the run from",
         {"typekeys txtZahl 1", "during frmTest step 2 typekeys txtZahl 42", "during frmTest step 3 key txtZahl Left",
          "key txtZahl Return"},
         "busy-key\ttxtZahl\tdisabled, wait cursor\n"},
        {"the start button clicked",
         {"typekeys txtZahl 1", "during frmTest step 2 key cmdStart Space", "during frmTest step 3 key cmdStart Return",
          "click cmdStart"},
         "busy-key\tcmdStart\tdisabled, wait cursor\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string log = tmp("log.txt");
        std::remove(log.c_str());
        ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
        DriverWindow w;
        w.runs = {5, 5};
        std::vector<std::string> lines = c.lines;
        lines.push_back("dump txtZahl " + tmp("feld.txt"));
        run(w, lines);
        ::unsetenv("TIRVO_TEST_LOG");
        EXPECT_EQ(testenv::ReadFile(tmp("feld.txt")), "1\r\n");
        EXPECT_NE(testenv::ReadFile(log).find(c.busyKey), std::string::npos) << testenv::ReadFile(log);
        EXPECT_EQ(w.nextRun, 1u) << "one run";
        EXPECT_TRUE(w.stops.empty()) << "no key typed ahead reached the stop";
    }
}

// A nested run of the same window goes on counting the outer run's steps.
TEST_F(TestDriver, ARunInsideARunOfTheSameWindowCountsOn)
{
    QWidget window;
    window.setObjectName("frmTest");
    std::vector<int64_t> seen;
    ui::RunScope::SetStepWatcher([&](QWidget* w, int64_t steps, int64_t) {
        EXPECT_EQ(w, &window);
        seen.push_back(steps);
    });
    {
        ui::RunScope outer(&window);
        outer.YieldStopped();
        {
            ui::RunScope inner(&window);
            inner.YieldStopped();
        }
        outer.YieldStopped();
    }
    ui::RunScope::YieldStep();  // no run: nothing to tell
    ui::RunScope::SetStepWatcher({});
    EXPECT_EQ(seen, (std::vector<int64_t>{1, 2, 3}));
}

// Each wrong script ends the program with its code and names what it met.
// The watchdog is set far above the time any case needs, so that a case that
// waited would end with its code 6 instead.
TEST_F(TestDriver, EveryMisfitEndsTheProgramAtOnceWithItsCode)
{
    struct Case {
        std::vector<std::string> lines;
        std::vector<std::string> answers;
        int watchdog;  // seconds
        int code;
        std::string log;  // a line of the test log
    };
    const std::vector<Case> cases = {
        // a message box's answer left over when a tool window opens
        {{"click cmdTool"}, {"msgbox OK", "window frmTool close"}, 60, 3,
         "mismatch\tfrmTool\texpected window answer (window), got \"msgbox OK\""},
        {{"click cmdTool"}, {"window frmAnders close"}, 60, 3,
         "mismatch\tfrmTool\texpected window answer: window frmTool close in \"window frmAnders close\""},
        // the script ends with a tool window open and no answer for it
        {{"click cmdTool"}, {}, 60, 4,
         "script-failed\tfrmTool\tthe script ended with the window frmTool \"\" open"},
        {{"click cmdStubborn"}, {}, 60, 4,
         "script-failed\tfrmStur\tthe script ended with the window frmStur \"\" open"},
        // its close answer taken, the window stays open all the same
        {{"click cmdStubborn"}, {"window frmStur close"}, 60, 4,
         "script-failed\tfrmStur\tthe script ended with the window frmStur \"\" open"},
        {{"click cmdMsg"}, {"window frmTool close"}, 60, 3,
         "mismatch\tFrage\texpected msgbox answer (msgbox|msgbox-check), got \"window frmTool close\""},
        {{"click cmdMsg"}, {}, 60, 3, "unanswered\tFrage\tmsgbox: Weiter?"},
        {{"click cmdOpen"}, {"msgbox OK"}, 60, 3,
         "mismatch\tÖffnen\texpected open answer (open|cancel), got \"msgbox OK\""},
        {{"click cmdInput"}, {"open /x.qxt"}, 60, 3,
         "mismatch\tEingabe\texpected input answer (input|cancel), got \"open /x.qxt\""},
        // a step for a run that never came that far
        {{"during frmTest step 11 click cmdStop", "click cmdStart"}, {}, 60, 4,
         "script-failed\tduring frmTest step 11 click cmdStop\tno run in frmTest came that far"},
        // a key during a run on a locked control the user had not given the focus
        {{"during frmTest step 1 key cmdTool Space", "click cmdStart"}, {}, 60, 3,
         "script-failed\tduring frmTest step 1 key cmdTool Space\tthe focus: cmdTool is locked by a run and did "
         "not have the focus when it started"},
        // nothing happens: in an event loop, and outside of any
        {{"click cmdWait"}, {}, 1, 6,
         "watchdog\tnothing happened for 1 s\tfrmTest \"Testfenster\"; last step: line 1: click cmdWait"},
        {{"click cmdBlock", "click cmdTool"}, {}, 1, 6,
         "watchdog\tnothing happened for 1 s\tfrmTest \"Testfenster\"; last step: line 1: click cmdBlock"},
    };
    for (const Case& c : cases) {
        const std::string log = tmp("log.txt");
        std::remove(log.c_str());
        const std::string script = writeScript(c.lines);
        EXPECT_EXIT(
            {
                ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
                ::setenv("TIRVO_TEST_WATCHDOG", std::to_string(c.watchdog).c_str(), 1);
                pm::TestResponder::Enable(true);
                for (const auto& a : c.answers)
                    pm::TestResponder::Push(a);
                // as the program does
                pm::TestResponder::SetUnanswered([](const std::string&) { std::_Exit(3); });
                DriverWindow w;
                w.runs = {10};
                QPointer<QWidget> main = &w.main;
                ui::TestScript::Start(script, [main] { return main.data(); });
                for (;;)
                    QApplication::processEvents(QEventLoop::WaitForMoreEvents);
            },
            ::testing::ExitedWithCode(c.code), "")
            << c.lines.front();
        EXPECT_NE(testenv::ReadFile(log).find(c.log + "\n"), std::string::npos)
            << c.lines.front() << "\n" << testenv::ReadFile(log);
    }
}

} // namespace
} // namespace test_TestScript_cases
