// The keyboard as a desktop user works it: Tab follows the places of the
// controls (every window is walked on the users' screens by the layout
// check), a focused button shows its focus, and in the main window a lone
// Alt shows or hides the menu bar while Alt with a letter opens a menu.
#include "MainControls.h"
#include "WindowControls.h"
#include "ProgramWindows.h"
#include "TabWalk.h"
#include "TipRows.h"

#include "analysis/FormGEWINNE.h"
#include "analysis/Trefferbilanz.h"
#include "app/frmMain.h"
#include "platform/ui/ControlIndex.h"
#include "tiplist/Document.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/ToggleButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <set>

namespace test_Keyboard_cases {
namespace {

using platform::modal::TestResponder;

using testenv::tabWalkSettle;
using testenv::tabWalkTab;

class Keyboard : public testenv::ProgramWindowsTest {};

// A row laid out right to left, a frame beside it and a tall list beside a
// column of buttons: the chain follows the places, not the making.
TEST_F(Keyboard, TabOrderFollowsPlacesAndKeepsFramesTogether)
{
    ui::Form f;
    auto at = [&](QWidget* parent, const char* name, int x, int y, int w = 60, int h = 20) {
        auto* b = new QPushButton(name, parent);
        b->setObjectName(name);
        b->setGeometry(x, y, w, h);
        return b;
    };
    at(&f, "right", 200, 10);
    at(&f, "left", 10, 12); // a pixel or two lower: the same line
    auto* frame = new QWidget(&f);
    frame->setObjectName("frame");
    frame->setGeometry(10, 40, 300, 100);
    at(frame, "inner2", 10, 50);
    at(frame, "inner1", 10, 10);
    at(&f, "list", 10, 160, 100, 200);
    at(&f, "button1", 200, 160);
    at(&f, "button2", 200, 190);
    at(&f, "last", 10, 400);
    std::vector<std::string> order;
    for (QWidget* w : ui::TabStopsByPosition(&f))
        order.push_back(w->objectName().toStdString());
    const std::vector<std::string> want = {"left", "right", "inner1", "inner2", "list", "button1", "button2", "last"};
    EXPECT_EQ(order, want);
}

// A read-only box shows a result: Tab passes it by, and from a box the user
// clicked into it goes on to the control after the box's place.
TEST_F(Keyboard, TabPassesReadOnlyBoxesByAndGoesOnFromAClickedOne)
{
    ui::Form f;
    auto place = [&](QWidget* w, const char* name, int x, int y) {
        w->setParent(&f);
        w->setObjectName(name);
        w->setGeometry(x, y, 60, 20);
    };
    place(new QPushButton("a"), "first", 10, 10);
    auto* result = new QLineEdit("12,00");
    result->setReadOnly(true);
    place(result, "result", 10, 40);
    place(new QLineEdit, "input", 10, 70);
    place(new QPushButton("b"), "last", 10, 100);
    std::vector<std::string> order;
    for (QWidget* w : ui::TabStopsByPosition(&f))
        order.push_back(w->objectName().toStdString());
    EXPECT_EQ(order, (std::vector<std::string>{"first", "input", "last"}));
    f.show();
    QApplication::setActiveWindow(&f);
    tabWalkSettle();
    result->setFocus(Qt::MouseFocusReason);
    tabWalkTab(&f);
    EXPECT_EQ(f.focusWidget()->objectName().toStdString(), "input");
    result->setFocus(Qt::MouseFocusReason);
    testenv::keyFromKeyboard(result, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.focusWidget()->objectName().toStdString(), "first");
    // a box the window makes editable takes its place in the chain again
    result->setReadOnly(false);
    EXPECT_EQ(ui::TabStopsByPosition(&f).size(), 4u);
}

// The hit balance shows some thirty result boxes beside its buttons: from
// its first control Tab reaches every button and every field that takes an
// entry, passes the results by and comes round, as the places run.
TEST_F(Keyboard, TheHitBalanceTabsThroughItsButtonsNotItsResults)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(testenv::Row({i + 1, i + 2, i + 3, i + 4, 50}, 1, 2, "", -1));
    testenv::WriteRows(home() + "/Bilanz.qxt", rows);
    testenv::WriteFile(home() + "/Bilanz.ini", "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
    tiplist::Document::Instance().Open(home() + "/Bilanz.qxt", home() + "/Bilanz.ini");
    analysis::Trefferbilanz bilanz;
    bilanz.EnsureLoaded();
    bilanz.show();
    tabWalkSettle();
    ASSERT_GT(ctl::At<QLineEdit>(bilanz, "Text1", 0)->text().toStdString(), std::string()) << "the list is evaluated at opening";
    EXPECT_EQ(testenv::TabWalkFindings(&bilanz), std::vector<std::string>{});
    std::set<QWidget*> walked;
    QWidget* first = bilanz.focusWidget();
    ASSERT_TRUE(first);
    for (int i = 0; i < 200; ++i) {
        walked.insert(bilanz.focusWidget());
        tabWalkTab(&bilanz);
        if (bilanz.focusWidget() == first)
            break;
    }
    for (QPushButton* b : bilanz.findChildren<QPushButton*>())
        if (b->isVisible() && b->isEnabled()) {
            EXPECT_TRUE(walked.count(b)) << b->objectName().toStdString() << " never reached";
        }
    for (QComboBox* c : {ctl::Named<QComboBox>(bilanz, "cmbVON"), ctl::Named<QComboBox>(bilanz, "cmbBIS")})
        EXPECT_TRUE(walked.count(c)) << c->objectName().toStdString() << " never reached";
    int results = 0;
    for (QLineEdit* box : bilanz.findChildren<QLineEdit*>())
        if (box->isReadOnly() && box->isVisible()) {
            ++results;
            EXPECT_FALSE(walked.count(box)) << box->objectName().toStdString() << " is a Tab stop";
        }
    EXPECT_GE(results, 20) << "the result boxes this is about";
    tiplist::Document::Instance().Close();
    tiplist::Document::Instance().Forget();
}

// Each kind of button: Tab onto it shows a mark it has not without focus,
// the number choice's pressed and released numbers as well.
TEST_F(Keyboard, AFocusedButtonShowsItsFocus)
{
    Systemauswahl choice;
    choice.EnsureLoaded();
    choice.show();
    tabWalkSettle();
    QApplication::setActiveWindow(&choice);
    ui::ToggleButton* pressed = ctl::At<ui::ToggleButton>(choice, "btnZahl", 1);
    pressed->SetSelected(true);
    struct Case { const char* what; QWidget* button; };
    const Case cases[] = {
        {"released number", ctl::At<ui::ToggleButton>(choice, "btnZahl", 2)},
        {"pressed number", pressed},
        {"push button", ctl::Named<QPushButton>(choice, "btnInv")},
        {"button with a menu", ctl::At<QAbstractButton>(choice, "cmdButton", Systemauswahl::Button::Sortierung)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.button->isVisible()) << c.what;
        choice.setFocus();
        tabWalkSettle();
        const QImage plain = c.button->grab().toImage();
        for (int i = 0; i < 400 && choice.focusWidget() != c.button; ++i)
            tabWalkTab(&choice);
        ASSERT_EQ(choice.focusWidget(), c.button) << c.what;
        EXPECT_NE(c.button->grab().toImage(), plain) << c.what << " shows no focus";
    }
}

// Esc closes a tool window wherever its focus is, unless a box of the
// window's own is open (the box takes it). The draw fields of the winnings
// window once took Esc for typing and opened their input help instead, also
// after that help had been answered.
TEST_F(Keyboard, EscClosesEveryToolWindow)
{
    auto esc = [](QWidget* w) {
        for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
            QKeyEvent e(t, Qt::Key_Escape, Qt::NoModifier, QString(QChar(27)));
            QApplication::sendEvent(w, &e);
        }
    };
    auto boxes = [&] { return testenv::ReadFile(tmp("modal.log")); };
    for (const testenv::MakeWindow& make : testenv::EveryToolWindow()) {
        std::unique_ptr<ui::Form> form = make();
        form->EnsureLoaded();
        form->show();
        tabWalkSettle();
        // a window takes keys once its activation (as the main window shows
        // it) has loaded it
        QApplication::setActiveWindow(form.get());
        form->Form_Activate();
        tabWalkSettle();
        QWidget* focus = form->focusWidget() ? form->focusWidget() : form.get();
        const std::string name = form->objectName().toStdString() + " at " + focus->objectName().toStdString();
        const std::string before = boxes();
        esc(focus);
        tabWalkSettle();
        EXPECT_FALSE(form->isVisible()) << name;
        EXPECT_EQ(boxes(), before) << name << ": no box";
    }

    analysis::FormGEWINNE gewinne;
    gewinne.EnsureLoaded();
    gewinne.show();
    tabWalkSettle();
    auto* von = ctl::Named<QComboBox>(gewinne, "cmbVON");
    TestResponder::Push("msgbox OK");
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
    QApplication::sendEvent(von, &x);
    EXPECT_EQ(TestResponder::Pending(), 0u) << "a letter opens the input help";
    const std::string before = boxes();
    esc(von);
    tabWalkSettle();
    EXPECT_FALSE(gewinne.isVisible());
    EXPECT_EQ(boxes(), before) << "Esc opens no box";
}

class MenuBarKeys : public Keyboard {
protected:
    // Alt down, the other keys, Alt up: as the keyboard sends them
    static void press(QWidget* w, int k, Qt::KeyboardModifiers mods)
    {
        if (::qt_sendShortcutOverrideEvent(w, 0, k, mods, {}, false, 1))
            return;
        QKeyEvent e(QEvent::KeyPress, k, mods);
        QApplication::sendEvent(w, &e);
    }
    static void release(QWidget* w, int k, Qt::KeyboardModifiers mods)
    {
        QKeyEvent e(QEvent::KeyRelease, k, mods);
        QApplication::sendEvent(w, &e);
    }
};

TEST_F(MenuBarKeys, ALoneAltTogglesTheBarAndAltWithALetterOpensTheMenu)
{
    frmMain main("");
    main.Form_Load();
    main.show();
    mainwin::Grid1(main)->show();
    QApplication::setActiveWindow(&main);
    tabWalkSettle();
    struct Case {
        const char* what;
        bool shownBefore;
        std::vector<int> between; // keys pressed and released while Alt is down
        bool shownAfter;
        bool editMenuOpen;
    };
    const Case cases[] = {
        {"lone Alt shows", false, {}, true, false},
        {"lone Alt hides", true, {}, false, false},
        {"Alt+E with the bar shown", true, {Qt::Key_E}, true, true},
        {"Alt+E with the bar hidden", false, {Qt::Key_E}, false, true},
        {"Alt with another key", false, {Qt::Key_F9}, false, false},
    };
    for (const Case& c : cases) {
        main.ShowMenus(c.shownBefore);
        tabWalkSettle();
        QWidget* focus = testenv::focusOn(mainwin::Grid1(main));
        press(focus, Qt::Key_Alt, Qt::AltModifier);
        for (int k : c.between) {
            press(focus, k, Qt::AltModifier);
            release(focus, k, Qt::AltModifier);
        }
        release(focus, Qt::Key_Alt, Qt::NoModifier);
        tabWalkSettle();
        EXPECT_EQ(main.MenuBarShown(), c.shownAfter) << c.what;
        EXPECT_EQ(mainwin::Menu(main, "mnuBearbeiten")->isVisible(), c.editMenuOpen) << c.what;
        mainwin::Menu(main, "mnuBearbeiten")->close();
        tabWalkSettle();
    }
}

} // namespace
} // namespace test_Keyboard_cases
