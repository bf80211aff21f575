// Tool windows over the main window and the test script runner.
#include "TestEnv.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/TestScript.h"
#include "platform/ui/ToolHost.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace test_ToolWindows_cases {
namespace {

std::vector<std::string> events;

class Tool : public ui::Form {
public:
    explicit Tool(std::string name) : name_(std::move(name)) { setObjectName(QString::fromStdString(name_)); }
    void Form_Load() override { events.push_back("load " + name_); }
    void Form_Unload(bool&) override { events.push_back("unload " + name_); }

private:
    std::string name_;
};

class ToolWindows : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        events.clear();
        ui::ToolHost::SetHooks({[] { events.push_back("deactivate"); }, [] { events.push_back("activate"); }});
        // these tests drive their windows themselves
        platform::modal::TestResponder::Enable(false);
    }
    void TearDown() override
    {
        ui::ToolHost::SetHooks({});
        ProgramFolderTest::TearDown();
    }
};

TEST_F(ToolWindows, MainWindowIsDeactivatedOnceAroundNestedToolWindows)
{
    Tool a("A"), b("B");
    QTimer::singleShot(0, &a, [&] {
        QTimer::singleShot(0, &b, [&] { b.close(); });
        ui::ToolHost::showModal(b); // opened from the first tool window
        a.close();
    });
    ui::ToolHost::showModal(a);
    // a tool's load runs while the main window still holds the list
    std::vector<std::string> want = {"load A", "deactivate", "load B", "unload B", "unload A", "activate"};
    EXPECT_EQ(events, want);
}

// A tool window that records its activation and runs `onActivate` then.
class Tracked : public Tool {
public:
    explicit Tracked(std::string name) : Tool(name), name_(std::move(name)) {}
    void Form_Activate() override
    {
        events.push_back("activate " + name_);
        if (onActivate)
            onActivate();
    }
    void Form_Deactivate() override { events.push_back("deactivate " + name_); }
    std::function<void()> onActivate;

private:
    std::string name_;
};

TEST_F(ToolWindows, NestedToolWindowsAreActivatedAndDeactivatedInTurn)
{
    Tracked a("A"), b("B");
    int shownA = 0;
    a.onActivate = [&] {
        if (++shownA > 1)
            return; // back from B
        ui::ToolHost::showModal(b); // opened from the first tool window
        a.close();
    };
    b.onActivate = [&] { b.close(); };
    ui::ToolHost::showModal(a);
    std::vector<std::string> want = {"load A",       "deactivate", "activate A", "load B",   "deactivate A",
                                     "activate B",   "unload B",   "activate A", "unload A", "activate"};
    EXPECT_EQ(events, want);
}

// A window that computes while it opens shows the wait cursor; once open it
// has the normal one.
Qt::CursorShape pointer()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c ? c->shape() : Qt::ArrowCursor;
}

TEST_F(ToolWindows, OpeningShowsTheWaitCursorUntilTheWindowIsActive)
{
    class Opening : public Tracked {
    public:
        using Tracked::Tracked;
        void Form_Load() override { atLoad = pointer(); }
        Qt::CursorShape atLoad = Qt::ArrowCursor;
    };
    Opening a("A");
    Qt::CursorShape atActivate = Qt::ArrowCursor, afterwards = Qt::WaitCursor;
    a.onActivate = [&] {
        atActivate = pointer();
        QTimer::singleShot(0, &a, [&] {
            afterwards = pointer();
            a.close();
        });
    };
    ui::ToolHost::showModal(a);
    EXPECT_EQ(a.atLoad, Qt::WaitCursor);
    EXPECT_EQ(atActivate, Qt::WaitCursor);
    EXPECT_EQ(afterwards, Qt::ArrowCursor);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(ToolWindows, AQueuedAnswerClosesAToolWindowAsItsCloseButtonWould)
{
    platform::modal::TestResponder::Push("window A close");
    Tool a("A");
    ui::ToolHost::showModal(a);
    std::vector<std::string> want = {"load A", "deactivate", "unload A", "activate"};
    EXPECT_EQ(events, want);
}

// A close answer that finds the window busy with a run ends the run of the
// program (exit code 3 there) with a log line instead of waiting.
TEST_F(ToolWindows, ACloseAnswerForABusyWindowIsRefusedAtOnce)
{
    ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    std::string refused;
    platform::modal::TestResponder::SetUnanswered([&](const std::string& what) { refused = what; });
    platform::modal::TestResponder::Push("window A close");
    Tracked a("A");
    a.onActivate = [&] {
        a.SetBusy(true);   // a run started as the window opens, yielding to the event loop
        QTimer::singleShot(300, &a, [&] {
            a.SetBusy(false);
            a.close();
        });
    };
    ui::ToolHost::showModal(a);
    platform::modal::TestResponder::SetUnanswered({});
    ::unsetenv("TIRVO_TEST_LOG");
    EXPECT_EQ(refused, "refused window \"A\": window A close: the window is busy with a run");
    EXPECT_NE(testenv::ReadFile(tmp("modal.log")).find("refused\tA\twindow A close: the window is busy with a run"),
              std::string::npos);
}

TEST_F(ToolWindows, ProgramEndUnloadsTheLastLoadedFirst)
{
    auto* a = new Tool("A");
    auto* b = new Tool("B");
    a->EnsureLoaded();
    b->EnsureLoaded();
    events.clear();
    ui::Form::UnloadAll();
    std::vector<std::string> want = {"unload B", "unload A"};
    EXPECT_EQ(events, want);
    EXPECT_TRUE(ui::Form::LoadedForms().empty());
    delete a;
    delete b;
}

// A small window: "cmdOpen" opens a modal tool window with a text box; its
// OK button copies the text into "lblResult" of the main window.
struct ScriptFixture {
    QWidget main;
    QLabel* result = new QLabel(&main);
    QPushButton* open = new QPushButton("&Öffnen", &main);
    QPushButton* off = new QPushButton("Aus", &main);
    QPushButton* drop = new QPushButton("Datei", &main);
    int dropped = 0;
    ScriptFixture()
    {
        main.setObjectName("frmTest");
        result->setObjectName("lblResult");
        open->setObjectName("cmdOpen");
        off->setObjectName("cmdOff");
        off->setEnabled(false);
        drop->setObjectName("btnFile");
        auto* menu = new QMenu(drop);
        menu->addAction("&Speichern", [this] { ++dropped; });
        drop->setMenu(menu);
        QObject::connect(open, &QPushButton::clicked, [this] {
            Tool tool("frmEingabe");
            auto* edit = new QLineEdit(&tool);
            edit->setObjectName("txtName");
            auto* ok = new QPushButton("OK", &tool);
            ok->setObjectName("cmdOK");
            QObject::connect(ok, &QPushButton::clicked, [&] {
                result->setText(edit->text());
                tool.close();
            });
            ui::ToolHost::showModal(tool);
        });
        main.show();
    }
};

TEST_F(ToolWindows, ScriptStepsRunInsideTheModalWindowTheyOpen)
{
    ScriptFixture f;
    std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"click cmdOpen", "set txtName Hallo Welt", "click cmdOK",
                                                   "click btnFile/Speichern", "dump lblResult " + tmp("out.txt")}));
    QPointer<QWidget> main = &f.main;
    ui::TestScript::Start(script, [main] { return main.data(); });
    // the script closes the main window after its last line (a script that
    // hangs ends the test through the driver's watchdog)
    while (f.main.isVisible())
        QApplication::processEvents(QEventLoop::WaitForMoreEvents);
    EXPECT_FALSE(f.main.isVisible());
    EXPECT_EQ(f.dropped, 1);
    EXPECT_EQ(testenv::ReadFile(tmp("out.txt")), "Hallo Welt\r\n");
    std::vector<std::string> want = {"load frmEingabe", "deactivate", "unload frmEingabe", "activate"};
    EXPECT_EQ(events, want);
}

TEST_F(ToolWindows, ScriptStepFailuresNameTheirReason)
{
    ScriptFixture f;
    struct Case { const char* line; const char* reason; };
    const Case cases[] = {
        {"click cmdGibtEsNicht", "unknown name cmdGibtEsNicht"},
        {"click cmdOff", "disabled"},
        {"click btnFile/Drucken", "no item Drucken"},
        {"set lblResult x", "cannot be set"},
        {"header lblResult 3", "lblResult is no grid"},
        {"select cmdOpen x", "index expected"},
        {"drag cmdOpen", "unknown command drag"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ui::TestScript::Perform(&f.main, c.line).toStdString(), c.reason) << c.line;
    EXPECT_EQ(ui::TestScript::Perform(&f.main, "click btnFile/Speichern").toStdString(), "");
    EXPECT_EQ(f.dropped, 1);
}

} // namespace

} // namespace test_ToolWindows_cases
