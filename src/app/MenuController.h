#pragma once
// The main window's menu bar, tool bar and the tool bar's drop-downs, built
// from the action table; the state rules that switch their items on and
// off; and the dispatch of a triggered item to its row's handler.
#include "app/Actions.h"

#include <QObject>
#include <span>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QString;
namespace ui {
class Coolbar;
}

class MenuController : public QObject {
public:
    // What the menus ask of the window they sit in.
    class Host {
    public:
        // rows of the open list as the state rules count them
        virtual int TippRows() const = 0;
        // a button of the tool bar that opens no drop-down
        virtual void Coolbar1_ButtonClick(int index, const std::string& key) = 0;
        // runs a triggered item's handler on the window
        virtual void RunAction(actions::Handler run, const actions::Row& row) = 0;

    protected:
        ~Host() = default;
    };

    // `rows` must outlive the controller: the items keep them.
    MenuController(QMainWindow& window, Host& host, std::span<const actions::Row> rows, ui::Coolbar* bar);

    // Builds the menu bar, the tool bar and its drop-downs; once.
    void Build();
    // Icon size and button texts of the tool bar from the main INI.
    void ApplyToolbarSettings();
    // Buttons of 28, 40 or 52 pixels for index 0, 1, 2, ticked in the menu
    // and stored for the next start.
    void SetToolbarSize(int index);
    // The same from the tool bar's own items, which keep their own ticks
    // (`ticked` the item chosen).
    void SetToolbarSizeFromBar(actions::Act ticked, int index);
    // Shows or hides the tool bar's button texts and stores it.
    void ShowButtonTexts(bool shown);
    // Shows or hides the menu bar; while hidden, Alt with a title's letter
    // opens its menu.
    void ShowMenus(bool visible);
    // The rules that follow the open list: its rows and a backup to restore.
    void UpdateState();
    // The rules set as the additional filters' menu opens.
    void AdditionalFiltersOpening();
    // The rules set as a drop-down opens.
    void DropDownOpening();
    // The tool-bar button btnSave follows the list's rows.
    void EnableSave(bool on);

    // The menu item and the drop-down item of an action; nullptr where it has none.
    QAction* MenuAction(actions::Act act) const;
    QAction* BarAction(actions::Act act) const;
    // The menu item built for a row of the controller's rows; nullptr for none.
    QAction* MenuItemOf(const actions::Row& row) const;
    // The menu a title or submenu opens.
    QMenu* Menu(actions::Place place) const;
    // The objectName of a row's menu item ("mnuEdit(13)").
    static QString ItemName(const actions::Row& row);
    // Whether the window or routine behind a row is there at all: an item
    // without one stays disabled whatever the state rules say.
    static bool ActionAvailable(const actions::Row& row);
    // Opens a tool window of another part; one that fails while opening is
    // named in a message and the main window goes on as it was.
    static void OpenToolWindow(actions::Window window, const QString& name);

private:
    // What the menu item or the drop-down item of a row does when triggered.
    void Run(const actions::Row& row, bool fromBar);
    void SetByMenuRule(actions::Rule rule, bool on);
    void SizeButtons(int index);
    // the steps of Build: the menus from the rows, the buttons and their
    // drop-downs, and the menus' keys while the menu bar is hidden
    void BuildMenuBar();
    void BuildToolBar();
    void KeysWhileMenuBarHidden();

    QMainWindow& mFrame;
    Host& mHost;
    std::span<const actions::Row> mActions;
    ui::Coolbar* mBar;
    // the items built for the rows, by the rows' places in mActions
    std::vector<QAction*> mMenuActions, mBarActions;
    // the menus the titles and submenus open, by place
    std::vector<QMenu*> mMenus;
};
