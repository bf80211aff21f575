// The keyboard as a desktop user works it: Tab goes through each window as
// one reads it, a focused button shows its focus, and in the main window a
// lone Alt shows or hides the menu bar while Alt with a letter opens a menu.
#include "KeyDrive.h"
#include "ProgramWindows.h"

#include "app/frmMain.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/ToggleButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>
#include <tuple>
#include <set>

namespace test_Keyboard_cases {
namespace {

using platform::modal::TestResponder;

void keyboardSettle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

std::string keyboardName(const QWidget* w)
{
    std::string path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            path = p->objectName().toStdString() + (path.empty() ? "" : "/" + path);
    return path.empty() ? std::string(w->metaObject()->className()) : path;
}

// One Tab as the keyboard gives it, to the control with the focus.
void tab(QWidget* window)
{
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    testenv::keyFromKeyboard(at, Qt::Key_Tab);
}

// The controls a user can reach: shown, enabled, taking focus by Tab.
std::set<QWidget*> reachable(QWidget* window)
{
    std::set<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy())
            out.insert(w);
    return out;
}

// The child of `common` that holds `w` (or `w` itself).
const QWidget* keyboardBelow(const QWidget* common, const QWidget* w)
{
    while (w->parentWidget() != common)
        w = w->parentWidget();
    return w;
}

// Where a control stands in `common`; a frame where its reachable controls are.
QRect keyboardPlace(const QWidget* common, const QWidget* w)
{
    const std::set<QWidget*> all = reachable(const_cast<QWidget*>(w->window()));
    if (all.count(const_cast<QWidget*>(w)))
        return w->geometry();
    QRect r;
    for (QWidget* c : all)
        if (w->isAncestorOf(c))
            r = r.united(QRect(c->mapTo(common, QPoint(0, 0)), c->size()));
    return r.isNull() ? w->geometry() : r;
}

// Tab from the first control round to it again; each step must go on to
// the right along a line or down to a later line, within the frame both
// share. Returns what a user would find wrong.
std::vector<std::string> walkTab(QWidget* window)
{
    const std::string name = window->objectName().toStdString();
    std::vector<std::string> out;
    QApplication::setActiveWindow(window);
    keyboardSettle();
    if (!window->focusWidget())
        tab(window);
    QWidget* first = window->focusWidget();
    if (!first) {
        if (!reachable(window).empty())
            out.push_back(name + ": Tab reaches no control");
        return out;
    }
    std::vector<QWidget*> seen{first};
    for (;;) {
        QWidget* at = window->focusWidget();
        tab(window);
        QWidget* next = window->focusWidget();
        if (next == first)
            break;
        if (!next || next == at) {
            out.push_back(name + ": Tab stays in " + keyboardName(at));
            break;
        }
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) {
            out.push_back(name + ": Tab circles back to " + keyboardName(next) + " without the first control");
            break;
        }
        seen.push_back(next);
    }
    for (QWidget* w : reachable(window))
        if (std::find(seen.begin(), seen.end(), w) == seen.end())
            out.push_back(name + ": Tab never reaches " + keyboardName(w));
    // the round trip has one step from the end back to the start: of the
    // steps up or back, the longest
    struct Wrong { std::string text; int rise, back; };
    std::vector<Wrong> wrong;
    for (size_t i = 1; i <= seen.size() && seen.size() > 1; ++i) {
        const QWidget* a = seen[i - 1];
        const QWidget* b = seen[i % seen.size()];
        if (a->isAncestorOf(b))
            continue; // into a frame that takes the focus itself
        const QWidget* common = a->parentWidget();
        while (!common->isAncestorOf(b))
            common = common->parentWidget();
        const QRect ra = keyboardPlace(common, keyboardBelow(common, a));
        const QRect rb = keyboardPlace(common, keyboardBelow(common, b));
        // on one line: they share at least half the height of the flatter
        const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) + 1;
        const bool oneLine = 2 * overlap >= std::min(ra.height(), rb.height());
        // up to an earlier line is right only for the top of the next column
        const bool up = !oneLine && rb.top() < ra.top() && rb.left() < ra.right() - 2;
        const bool back = oneLine && rb.left() < ra.left();
        if (up || back) {
            const QPoint pa = a->mapTo(window, QPoint(0, 0)), pb = b->mapTo(window, QPoint(0, 0));
            wrong.push_back({name + ": Tab goes " + (up ? "up" : "back to the left") + " from " + keyboardName(a) +
                                 " to " + keyboardName(b),
                             pa.y() - pb.y(), pa.x() - pb.x()});
        }
    }
    std::sort(wrong.begin(), wrong.end(),
              [](const Wrong& x, const Wrong& y) { return std::tie(x.rise, x.back) > std::tie(y.rise, y.back); });
    for (size_t i = 1; i < wrong.size(); ++i)
        out.push_back(wrong[i].text);
    return out;
}

class Keyboard : public testenv::ProgramWindowsTest {
protected:
    static std::string all(const std::vector<std::string>& findings)
    {
        std::string s;
        for (const std::string& f : findings)
            s += f + "\n";
        return s;
    }
};

TEST_F(Keyboard, TabRunsThroughEveryWindowAsOneReadsIt)
{
    std::vector<std::string> findings;
    {
        frmMain main("");
        main.Form_Load();
        main.show();
        for (const auto& view : std::vector<std::function<void()>>{[] {}, [&] { main.mnuZiehungen_Click(); }}) {
            view();
            for (const std::string& f : walkTab(&main))
                findings.push_back(f);
        }
        for (const auto& make : testenv::EveryToolWindow()) {
            auto form = make();
            form->EnsureLoaded();
            form->show();
            keyboardSettle();
            // panels shown over other panels: no order of reading there yet
            const std::set<QString> overlaid = {"FormWMQ", "TippsVergleichen", "TippsVergleichen2"};
            if (!overlaid.count(form->objectName()))
                for (const std::string& f : walkTab(form.get()))
                    findings.push_back(f);
            form->hide();
        }
        main.close();
    }
    EXPECT_TRUE(findings.empty()) << all(findings);
}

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

// Each kind of button: Tab onto it shows a mark it has not without focus,
// the number choice's pressed and released numbers as well.
TEST_F(Keyboard, AFocusedButtonShowsItsFocus)
{
    Systemauswahl choice;
    choice.EnsureLoaded();
    choice.show();
    keyboardSettle();
    QApplication::setActiveWindow(&choice);
    ui::ToggleButton* pressed = choice.btnZahl[1];
    pressed->SetSelected(true);
    struct Case { const char* what; QWidget* button; };
    const Case cases[] = {
        {"released number", choice.btnZahl[2]},
        {"pressed number", pressed},
        {"push button", choice.btnInv},
        {"button with a menu", ui::at(choice.cmdButton, Systemauswahl::Button::Sortierung)},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.button->isVisible()) << c.what;
        choice.setFocus();
        keyboardSettle();
        const QImage plain = c.button->grab().toImage();
        for (int i = 0; i < 400 && choice.focusWidget() != c.button; ++i)
            tab(&choice);
        ASSERT_EQ(choice.focusWidget(), c.button) << c.what;
        EXPECT_NE(c.button->grab().toImage(), plain) << c.what << " shows no focus";
    }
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
    main.Grid1->show();
    QApplication::setActiveWindow(&main);
    keyboardSettle();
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
        keyboardSettle();
        QWidget* focus = testenv::focusOn(main.Grid1);
        press(focus, Qt::Key_Alt, Qt::AltModifier);
        for (int k : c.between) {
            press(focus, k, Qt::AltModifier);
            release(focus, k, Qt::AltModifier);
        }
        release(focus, Qt::Key_Alt, Qt::NoModifier);
        keyboardSettle();
        EXPECT_EQ(main.MenuBarShown(), c.shownAfter) << c.what;
        EXPECT_EQ(main.mnuBearbeiten->isVisible(), c.editMenuOpen) << c.what;
        main.mnuBearbeiten->close();
        keyboardSettle();
    }
}

} // namespace
} // namespace test_Keyboard_cases
