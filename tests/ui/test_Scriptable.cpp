// Test scripts drive the program's own grid, tool bar and status bar by name.
#include "TestEnv.h"

#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestScript.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>

#include <string>
#include <vector>

namespace test_Scriptable_cases {
namespace {

using ui::TestScript;

// Feeds one-line script steps to TestScript::Perform and checks both the reason text it returns,
// empty when the step was done, and what the controls then did or hold. Window is the shared
// set-up: its constructor names and fills a grid, a tool bar and a status bar and connects their
// signals to lambdas that append one text per signal to events. A test can thus clear events,
// perform a step and compare the list. Steps find controls by object name and refuse those not on
// the screen, so naming and showing come first. The last test builds a QMainWindow of its own and
// also passes the flag Perform sets on such a refusal.
struct Window : QWidget {
    ui::Grid* grid = new ui::Grid(this);
    ui::Coolbar* bar = new ui::Coolbar(this);
    ui::StatusBar* status = new ui::StatusBar(this);
    std::vector<std::string> events;

    Window()
    {
        grid->setObjectName("Grid1");
        bar->setObjectName("Coolbar1");
        status->setObjectName("StatusBar1");
        grid->setGeometry(0, 60, 400, 200);
        grid->AddColumn("name", "Name", 1200);
        // The type steps need this column: they reach AfterEdit in column 2, while the same step
        // on column 1 fails without any signal.
        grid->AddColumn("z1", "z1", 600, ui::GridColumnType::Text, true, true);
        // Rows and columns count from 1 and the header is not among these two rows, so "cell Grid1
        // 3 1" and "header Grid1 3" are each just one past the end.
        grid->SetRows(2);
        grid->SetCellText(1, 1, "eins");
        grid->SetCellText(2, 1, "zwei");
        grid->SetCellText(2, 2, "07");
        bar->AddButton("btnOpen", "Öffnen", ui::Coolbar::Kind::Button);
        // The returned index is what AddItem takes and what the signals report: 2 here, hence
        // "button 2 btnFile" and "item 2 1" in the cases.
        const int file = bar->AddButton("btnFile", "Datei", ui::Coolbar::Kind::DropDown);
        bar->AddItem(file, "Neu");
        // A script names the item without the mnemonic mark: "btnFile:Speichern" finds it and is
        // reported as "item 2 2".
        bar->AddItem(file, "&Speichern");
        bar->AddItem(file, "Gesperrt")->setEnabled(false);
        status->AddPanel(1000);
        status->AddPanel(1000);
        status->SetText(1, "links");
        status->SetText(2, "rechts");
        // The connections capture this lambda by value, because the local is gone once the
        // constructor returns while the signals come later.
        auto log = [this](std::string e) { events.push_back(std::move(e)); };
        connect(grid, &ui::Grid::HeaderClick, this,
                [log](int c, Qt::MouseButton b) { log("header " + std::to_string(c) + (b == Qt::RightButton ? " right" : "")); });
        connect(grid, &ui::Grid::CellClick, this, [log](int r, int c, Qt::MouseButton b) {
            log("cell " + std::to_string(r) + " " + std::to_string(c) + (b == Qt::RightButton ? " right" : ""));
        });
        // Setting cancel vetoes the edit. The text is logged either way, so typing 99 yields both
        // "type failed" and the event "edit 1 2 99".
        connect(grid, &ui::Grid::AfterEdit, this, [log](int r, int c, const QString& t, bool& cancel) {
            cancel = t == "99";
            log("edit " + std::to_string(r) + " " + std::to_string(c) + " " + t.toStdString());
        });
        connect(bar, &ui::Coolbar::ButtonClick, this,
                [log](int i, const QString& key) { log("button " + std::to_string(i) + " " + key.toStdString()); });
        connect(bar, &ui::Coolbar::ButtonDropDownClick, this,
                [log](int b, int i) { log("item " + std::to_string(b) + " " + std::to_string(i)); });
        connect(status, &ui::StatusBar::PanelClick, this, [log](int p) { log("panel " + std::to_string(p)); });
        resize(500, 320);
        // Without being shown and having its pending events handled, the window would have its
        // controls refused as not on the screen.
        show();
        QApplication::processEvents();
    }
};

class ScriptableControls : public testenv::ProgramFolderTest {};

TEST_F(ScriptableControls, StepsReachGridToolBarAndStatusBar)
{
    Window w;
    struct Case {
        const char* line;
        const char* reason;  // "" = done
        const char* event;   // what the control reported, "" = nothing
    };
    // A part of a control follows the slash: a button key on the tool bar, a panel number on the
    // status bar. After a colon comes a drop-down item, by caption or by position from 1, so
    // "btnFile:Gesperrt" and "btnFile:3" meet the same disabled item.
    const Case cases[] = {
        {"header Grid1 2 right", "", "header 2 right"},
        {"header Grid1 1", "", "header 1"},
        {"header Grid1 3", "header failed", ""},
        {"cell Grid1 2 1 right", "", "cell 2 1 right"},
        {"cell Grid1 3 1", "cell failed", ""},
        {"type Grid1 1 2 12", "", "edit 1 2 12"},
        {"type Grid1 1 2 99", "type failed", "edit 1 2 99"},
        {"type Grid1 1 1 x", "type failed", ""},
        {"click Coolbar1/btnOpen", "", "button 1 btnOpen"},
        {"click Coolbar1/btnFile", "", "button 2 btnFile"},
        {"click Coolbar1/btnFile:Speichern", "", "item 2 2"},
        {"click Coolbar1/btnFile:1", "", "item 2 1"},
        {"click Coolbar1/btnFile:Gesperrt", "disabled item btnFile:Gesperrt", ""},
        {"click Coolbar1/btnFile:3", "disabled item btnFile:3", ""},
        {"click Coolbar1/btnFile:Fehlt", "no item btnFile:Fehlt", ""},
        {"click StatusBar1/2", "", "panel 2"},
        {"click StatusBar1/3", "no item 3", ""},
    };
    // All cases share one Window, so texts typed by one step stay for the next; only events starts
    // empty each time.
    for (const Case& c : cases) {
        w.events.clear();
        EXPECT_EQ(TestScript::Perform(&w, c.line).toStdString(), c.reason) << c.line;
        // Comparing the whole list also catches a surplus signal: choosing "btnFile:1" must give
        // "item 2 1" alone, without a "button 2 btnFile" before it.
        std::vector<std::string> want;
        if (*c.event)
            want.push_back(c.event);
        EXPECT_EQ(w.events, want) << c.line;
    }
    EXPECT_FALSE(QApplication::activePopupWidget()) << "a script never leaves a menu open";
}

// Keys go where the window system sends them: a grid's body (its first key
// opens the editor, the others reach the editor through the grid's filter), an
// editable combo box itself (never its line edit), a shortcut of the window
// for a key the control does not claim.
TEST_F(ScriptableControls, KeysReachTheFocusedPartAsTheWindowSystemSendsThem)
{
    Window w;
    // Qt fires a window's shortcuts only while that window is active, which the F9 step below
    // depends on.
    QApplication::setActiveWindow(&w);
    // The key comes by reference, and setting it to 0 drops it. Of "4x2" the x is neither a digit
    // nor 8 or 13, so the editor ends up with "42".
    QObject::connect(w.grid, &ui::Grid::EditKeyPress, [](int, int& key) {
        if (key != 8 && key != 13 && (key < '0' || key > '9'))
            key = 0;
    });
    w.grid->SetCurrentCell(1, 2);   // where a click into the cell puts the body
    ASSERT_EQ(TestScript::Perform(&w, "typekeys Grid1 4x2"), "");
    // EditText reads the open editor and CellText below the cell itself, so the two checks
    // together show that Return carries the text over.
    EXPECT_EQ(w.grid->EditText(), "42");
    ASSERT_EQ(TestScript::Perform(&w, "key Grid1 Return"), "");
    QApplication::processEvents();
    EXPECT_EQ(w.grid->CellText(1, 2), "42");

    auto* box = new QComboBox(&w);
    box->setObjectName("cmbBox");
    box->setEditable(true);
    // A child created after its parent was shown stays hidden until it is shown itself, and a
    // hidden box would be refused.
    box->show();
    // Sits on the combo box and not on its line edit, so it records only keys sent to the box
    // itself. Returning false lets the box go on to handle them.
    struct Seen : QObject {
        QString keys;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::KeyPress)
                keys += static_cast<QKeyEvent*>(e)->text();
            return false;
        }
    } seen;
    box->installEventFilter(&seen);
    ASSERT_EQ(TestScript::Perform(&w, "typekeys cmbBox 3X "), "");
    EXPECT_EQ(seen.keys, "3X");   // the trailing blank of a line is no key
    EXPECT_EQ(box->currentText(), "3X");

    int triggered = 0;
    auto* action = new QAction(&w);
    action->setShortcut(QKeySequence("F9"));
    QObject::connect(action, &QAction::triggered, [&] { ++triggered; });
    // A shortcut works only once its action belongs to a widget; creating the action with the
    // window as parent is not enough.
    w.addAction(action);
    ASSERT_EQ(TestScript::Perform(&w, "key cmbBox F9"), "");
    ASSERT_EQ(TestScript::Perform(&w, "key cmbBox Ctrl+A"), "");
    // F9 must have triggered the action exactly once, and Ctrl+A not at all. That Ctrl+A took
    // effect in the box shows in the selected text.
    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(box->lineEdit()->selectedText(), "3X");
}

TEST_F(ScriptableControls, DumpsWhatEachControlShows)
{
    Window w;
    // Buttons count from 1, so this is btnOpen; its dump line gains a third field, "disabled",
    // which the enabled btnFile lacks.
    w.bar->Button(1)->setEnabled(false);
    for (const char* name : {"Grid1", "Coolbar1", "StatusBar1"})
        ASSERT_EQ(TestScript::Perform(&w, QString("dump %1 %2").arg(name, QString::fromStdString(tmp(name)))), "")
            << name;
    // The header comes first, then one line per row with tabs between cells. The empty cell in row
    // 1 keeps its tab, so the columns stay aligned.
    EXPECT_EQ(testenv::ReadFile(tmp("Grid1")), "Name\tz1\r\neins\t\r\nzwei\t07\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("Coolbar1")), "btnOpen\tÖffnen\tdisabled\r\nbtnFile\tDatei\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("StatusBar1")), "links\r\nrechts\r\n");
}

// A user acts only on what the screen shows: a click, a key or a value on a
// control that is hidden, on a tab not chosen, outside its window, clipped
// away by its parent or in a window not shown is refused as such, and so is
// a key while the focus sits on a hidden widget. What the screen shows may
// be read all the same, and the same steps go through once the control is
// shown as a user shows it.
TEST_F(ScriptableControls, StepsOnControlsNoUserSeesAreRefused)
{
    QMainWindow w;
    auto* body = new QWidget(&w);
    w.setCentralWidget(body);
    auto* datei = w.menuBar()->addMenu("&Datei");
    datei->menuAction()->setObjectName("mnuDatei");
    // Counts how often "Neu" really ran: still 0 after the refused steps, 1 after the click with
    // the menu bar shown.
    int opened = 0;
    datei->addAction("&Neu", [&] { ++opened; })->setObjectName("mnuNeu");
    auto* hiddenItem = datei->addAction("Alt");
    hiddenItem->setObjectName("mnuAlt");
    hiddenItem->setVisible(false);
    w.menuBar()->hide();
    auto add = [](QWidget* parent, QWidget* control, const char* name, QRect place) {
        control->setParent(parent);
        control->setObjectName(name);
        control->setGeometry(place);
        return control;
    };
    auto* hidden = add(body, new QLineEdit, "txtVersteckt", {10, 10, 80, 20});
    // An explicit hide outlasts the later show of the window, which brings up only children not
    // hidden this way.
    hidden->hide();
    // At x = 900 it lies far to the right of the window, which is made 400 wide below.
    add(body, new QPushButton("weit"), "cmdDraussen", {900, 10, 60, 20});
    auto* small = add(body, new QWidget, "fraKlein", {10, 40, 20, 20});
    // Its place (30, 30) is outside the 20 by 20 parent, though it would fall inside the window:
    // only the parent's clipping keeps it from view.
    add(small, new QPushButton("ab"), "cmdAbgeschnitten", {30, 30, 40, 20});
    auto* tabs = static_cast<QTabWidget*>(add(body, new QTabWidget, "tabSeiten", {10, 70, 300, 150}));
    tabs->addTab(new QWidget, "Eins");
    auto* page = new QWidget;
    tabs->addTab(page, "Zwei");
    // The first page added stays the current one, so this field is unseen until "select tabSeiten
    // 1", which counts pages from 0.
    add(page, new QLineEdit, "txtSeite2", {5, 5, 100, 20});
    auto* proxied = add(body, new QLineEdit, "txtMitProxy", {100, 10, 80, 20});
    // The field itself is visible, but the focus goes on to the hidden one. The refusal therefore
    // names txtVersteckt, where the key would land.
    proxied->setFocusProxy(hidden);
    auto* bar = static_cast<ui::Coolbar*>(add(body, new ui::Coolbar, "Coolbar1", {0, 230, 300, 60}));
    bar->AddButton("btnOpen", "Öffnen", ui::Coolbar::Kind::Button);
    bar->AddButton("btnWeg", "Weg", ui::Coolbar::Kind::Button);
    bar->Button(2)->hide();
    // below the scroll area's view: a user scrolls down to it first
    auto* scroll = static_cast<QScrollArea*>(add(body, new QScrollArea, "scrFelder", {320, 10, 70, 60}));
    auto* tall = new QWidget;
    // The scroll area keeps the size of its widget by default, so 600 high in a 60 high area puts
    // the field at y = 550 out of view.
    tall->resize(60, 600);
    auto* below = static_cast<QLineEdit*>(add(tall, new QLineEdit, "txtUnten", {0, 550, 50, 20}));
    scroll->setWidget(tall);
    w.resize(400, 320);
    w.show();
    QApplication::processEvents();
    // Never shown and given no object name, so the refusal calls it by its class, QWidget.
    QWidget other;
    add(&other, new QPushButton("x"), "cmdAnderes", {0, 0, 40, 20});

    struct Case {
        const char* line;
        const char* reason;
    };
    const Case refused[] = {
        {"set txtVersteckt 12", "txtVersteckt is not on the screen: hidden"},
        {"key txtVersteckt A", "txtVersteckt is not on the screen: hidden"},
        {"click cmdDraussen", "cmdDraussen is not on the screen: outside its window or covered"},
        {"click cmdAbgeschnitten", "cmdAbgeschnitten is not on the screen: outside its window or covered"},
        {"typekeys txtSeite2 7", "txtSeite2 is not on the screen: on a page of tabSeiten not chosen"},
        {"key txtMitProxy A", "the focus: txtVersteckt is not on the screen: hidden"},
        {"typekeys txtMitProxy 7", "the focus: txtVersteckt is not on the screen: hidden"},
        {"click mnuNeu", "mnuNeu is not on the screen: its menu mnuDatei: its menu bar: hidden"},
        {"click Coolbar1/btnWeg", "btnWeg is not on the screen: hidden"},
        {"hover cmdDraussen", "cmdDraussen is not on the screen: outside its window or covered"},
    };
    for (const Case& c : refused) {
        // Fresh for each case, so a true can only come from the step just performed.
        bool unseen = false;
        EXPECT_EQ(TestScript::Perform(&w, c.line, &unseen).toStdString(), c.reason) << c.line;
        EXPECT_TRUE(unseen) << c.line;
    }
    bool unseen = false;
    EXPECT_EQ(TestScript::Perform(&other, "click cmdAnderes", &unseen).toStdString(),
              "cmdAnderes is not on the screen: its window QWidget is not shown");
    EXPECT_TRUE(unseen);
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(TestScript::Perform(&w, "dump txtVersteckt " + QString::fromStdString(tmp("versteckt.txt"))), "")
        << "what is not shown may be read";

    // as a user does: the tab chosen, the menu bar shown (Esc in the program)
    EXPECT_EQ(TestScript::Perform(&w, "select tabSeiten 1"), "");
    // The flag is still true from the click on cmdAnderes, so finding it false afterwards shows
    // that a step that succeeds clears it.
    EXPECT_EQ(TestScript::Perform(&w, "set txtSeite2 7", &unseen), "");
    EXPECT_FALSE(unseen);
    w.menuBar()->show();
    QApplication::processEvents();
    EXPECT_EQ(TestScript::Perform(&w, "click mnuNeu"), "");
    EXPECT_EQ(opened, 1);
    // With the menu bar shown, the item's own hidden state is the only obstacle left, so the
    // reason no longer goes through menu and menu bar. The step uses the caption, the reason the
    // object name.
    EXPECT_EQ(TestScript::Perform(&w, "click mnuDatei/Alt", &unseen).toStdString(),
              "mnuAlt is not on the screen: hidden");
    EXPECT_TRUE(unseen) << "a hidden item of a shown menu";
    EXPECT_EQ(TestScript::Perform(&w, "click Coolbar1/btnOpen"), "");
    // Unlike cmdDraussen, a field merely scrolled out of view is accepted, since a user can bring
    // it into view.
    EXPECT_EQ(TestScript::Perform(&w, "set txtUnten 5"), "");
    EXPECT_EQ(below->text(), "5");
}

} // namespace

} // namespace test_Scriptable_cases
