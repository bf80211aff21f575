/*
 * Answers the modal boxes of modSevMsgbox, platform::modal and the printer dialog through their
 * own widgets and checks the results, the check box state and the override cursor. A modal call
 * blocks the test, so whenShown must queue the answer before the call is made; a timer then runs
 * it inside the box's own event loop. The cursor tests push a wait cursor first, sample the
 * pointer while the box is open, and compare it again after the call returns.
 */
#include "TestEnv.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/Printer.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <functional>

namespace test_Dialogs_cases {
namespace {

namespace pm = platform::modal;

// The real Qt boxes, answered by clicking their controls.
class Dialogs : public ::testing::Test {
protected:
    // Real widgets have to appear here, since whenShown looks for an active modal widget and
    // clicks in it.
    void SetUp() override { pm::TestResponder::Enable(false); }
    void TearDown() override { pm::TestResponder::Enable(false); }

    // Runs `act` on the modal box once it is shown (the box lets pending
    // events run before it appears, so wait for it).
    template <class F>
    void whenShown(F act, int tries = 500)
    {
        // Polls every 10 ms and queues itself again while no box is up; 500 retries give a box
        // about 5 seconds to appear.
        QTimer::singleShot(10, [this, act, tries] {
            QWidget* w = QApplication::activeModalWidget();
            if (!w && tries > 0)
                return whenShown(act, tries - 1);
            ASSERT_NE(w, nullptr) << "no box appeared";
            act(w);
        });
    }
};

TEST_F(Dialogs, MessageBoxButtonsCheckBoxAndPointer)
{
    struct Case { int buttons; const char* click; int want; std::vector<const char*> names; };
    // The first addend picks the button set and the second leaves it alone: 4 + 32 gives Yes and
    // No, 3 + 48 gives Yes, No and Cancel.
    const Case cases[] = {
        {4 + 32, "cmdNo", pm::IDNO, {"cmdYes", "cmdNo"}},
        {3 + 48, "cmdCancel", pm::IDCANCEL, {"cmdYes", "cmdNo", "cmdCancel"}},
        {2 + 16, "cmdIgnore", pm::IDIGNORE, {"cmdAbort", "cmdRetry", "cmdIgnore"}},
        {5 + 64, "cmdRetry", pm::IDRETRY, {"cmdRetry", "cmdCancel"}},
        {1, "cmdOK", pm::IDOK, {"cmdOK", "cmdCancel"}},
    };
    for (const auto& c : cases) {
        bool arrowWhileAsked = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Capturing by reference works because ShowMsgBox does not return before the click, so the
        // locals outlive the callback.
        whenShown([&](QWidget* w) {
            arrowWhileAsked = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
            for (const char* n : c.names)
                EXPECT_NE(w->findChild<QPushButton*>(n), nullptr) << n;
            auto* check = w->findChild<QCheckBox*>("chkNichtErneut");
            ASSERT_NE(check, nullptr);
            EXPECT_EQ(check->text(), QString::fromUtf8(modSevMsgbox::kNichtErneutNachfragen));
            // Ticked before the click, because the click ends the box; the state comes back
            // through ex's pointer to checked.
            check->setChecked(true);
            w->findChild<QPushButton*>(c.click)->click();
        });
        bool checked = false;
        modSevMsgbox::MsgBoxExtras ex{modSevMsgbox::kNichtErneutNachfragen, 0, &checked};
        EXPECT_EQ(modSevMsgbox::ShowMsgBox("Frage", c.buttons, "Titel", ex), c.want) << c.buttons;
        EXPECT_TRUE(checked);
        EXPECT_TRUE(arrowWhileAsked) << "the box shows the normal pointer";
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the caller's hourglass comes back after the answer";
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        // Override cursors form a stack: this pops the test's own wait cursor, so anything still
        // set afterwards was left by the box.
        QApplication::restoreOverrideCursor();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the box leaves no pointer of its own";
    }
}

TEST_F(Dialogs, ComponentBoxLeavesThePointerAndHasNoCheckBoxUnasked)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool pointerKept = false;
    whenShown([&](QWidget* w) {
        // Only the presence of an override cursor is tested here, not its shape.
        pointerKept = QApplication::overrideCursor() != nullptr;
        EXPECT_EQ(w->findChild<QCheckBox*>("chkNichtErneut"), nullptr);
        w->findChild<QPushButton*>("cmdYes")->click();
    });
    EXPECT_EQ(modSevMsgbox::ShowComponentMsgBox("Fenster speichern?", 36, "T"), pm::IDYES);
    EXPECT_TRUE(pointerKept);
    QApplication::restoreOverrideCursor();
}

TEST_F(Dialogs, SelfCloseTimeClosesWithTheDefaultButton)
{
    modSevMsgbox::MsgBoxExtras timed;
    timed.closeAfter = 2;
    // Starts as true so that the false expected below proves the box wrote to it.
    bool checked = true;
    timed.checked = &checked;
    // No answer is queued, so the box has to end by itself. 4 offers Yes and No, and 256 makes the
    // second button the default, hence IDNO.
    EXPECT_EQ(modSevMsgbox::ShowMsgBox("Bitte warten", 4 + 64 + 256, "T", timed), pm::IDNO);
    EXPECT_FALSE(checked);
}

TEST_F(Dialogs, InputBoxReturnsTypedTextOrNothing)
{
    whenShown([](QWidget* w) {
        auto* dlg = qobject_cast<QInputDialog*>(w);
        ASSERT_NE(dlg, nullptr);
        EXPECT_EQ(dlg->objectName(), "InputBox");
        EXPECT_EQ(dlg->textValue(), "50");
        dlg->setTextValue("12");
        dlg->accept();
    });
    EXPECT_EQ(modSevMsgbox::InputBox("Aus wieviel Zahlen?", "Diagonalsystem erzeugen", "50"), "12");
    // Cancelling must differ from confirming an empty text, so the result is nullopt and not an
    // empty string.
    whenShown([](QWidget* w) { qobject_cast<QDialog*>(w)->reject(); });
    EXPECT_EQ(pm::InputBox("Name?", "Tippliste benennen"), std::nullopt);
}

// Asked in the middle of a step (under its wait cursor), the input box, the
// file dialog and the printer dialog show the normal pointer and give the
// wait cursor back.
TEST_F(Dialogs, InputAndFileDialogsShowTheNormalPointerWhileAsked)
{
    struct Case { const char* what; std::function<void()> ask; };
    // Declared before the cases because the file dialog's lambda holds a reference to it.
    const testenv::TempDir folder;
    const Case cases[] = {
        {"input box", [] { pm::InputBox("Name?", "Tippliste benennen"); }},
        {"file dialog", [&folder] {
             pm::FileRequest req;
             req.title = "Tippliste öffnen";
             req.initial = folder.path();
             pm::ChooseFile(req);
         }},
        {"printer dialog", [] { platform::printer::ShowDialog({}); }},
    };
    for (const auto& c : cases) {
        bool arrowWhileAsked = false;
        QApplication::setOverrideCursor(Qt::WaitCursor);
        whenShown([&](QWidget* w) {
            arrowWhileAsked = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::ArrowCursor;
            // Cancelling the printer dialog opens a second box within the same ask() call, so its
            // answer has to be queued from here; otherwise that box would wait for a click.
            const bool printer = w->objectName() == "PrinterDialog";
            qobject_cast<QDialog*>(w)->reject();
            if (printer)   // a cancelled printer dialog is told in a box
                whenShown([](QWidget* box) {
                    auto* ok = box->findChild<QPushButton*>("cmdOK");
                    ASSERT_NE(ok, nullptr) << "the box 'Abbrechen wurde gedrückt'";
                    ok->click();
                });
        });
        // Returns only after the dialog, and for the printer also the box that follows, is closed;
        // the results are dropped because only the cursor matters.
        c.ask();
        EXPECT_TRUE(arrowWhileAsked) << c.what;
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << c.what;
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor) << c.what;
        QApplication::restoreOverrideCursor();
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << c.what;
    }
}

} // namespace

} // namespace test_Dialogs_cases
