#pragma once
// Menu items with the properties the program sets at run time (caption,
// short cut, visible, enabled, checked, tag) and control arrays of them.
// Every item is a QAction whose objectName is the item's name, "mnuEdit(7)"
// for an element of an array, so tests and scripts find it by name.
#include <QString>

#include <map>
#include <vector>

class QAction;
class QEvent;
class QMenu;
class QMenuBar;
class QPoint;
class QWidget;

namespace ui {

// A control array of menu items. Indices may have gaps (0, 2, 4).
class MenuArray {
public:
    // The element with that index, nullptr when there is none.
    QAction* operator()(int index) const;
    void Set(int index, QAction* item) { items_[index] = item; }
    std::vector<int> Indices() const;
    // The index of an element, -1 when it is not one.
    int IndexOf(const QAction* item) const;

private:
    std::map<int, QAction*> items_;
};

// "mnuEdit" and 7 -> "mnuEdit(7)"
QString ElementName(const QString& arrayName, int index);

// Adds an item at the end of `menu`. A caption "-" makes a separator.
// `shortcut` in the portable text form ("Ctrl+N", "F1").
QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut = {});
// Adds a title to the menu bar or a submenu to a menu; the returned menu's
// menuAction() carries the name too (its visibility is the title's).
QMenu* AddMenuTitle(QMenuBar* bar, const QString& name, const QString& caption);
QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption);
// A menu-bar title that is itself a command (no items).
QAction* AddMenuBarItem(QMenuBar* bar, const QString& name, const QString& caption, const QString& shortcut = {});

// The tag of an item: free text the program keeps with it (a file path).
void SetTag(QAction* item, const QString& tag);
QString Tag(const QAction* item);

// The action named `name` below `root` (menus, tool bars), nullptr if none.
QAction* FindAction(const QWidget* root, const QString& name);

// Pops up `menu` as a context menu at a screen position without waiting for
// a choice. While a test script runs it is only logged ("popup", its name):
// the script goes on and picks an item with `click ITEM`.
void PopupMenu(QMenu* menu, const QPoint& globalPos);

// Tells a lone Alt (pressed and released with no other key, click or switch
// of window between) from Alt held for a menu letter or a short cut; LoneKey
// does the same for another modifier (Ctrl). Fed with every key event of a
// window, the short-cut tests included: a menu
// letter that a short cut takes never arrives as a key press.
//
// The menu bar itself leaves Alt alone (`LeaveAltToTheWindow`): it would
// take a lone Alt for a move into the bar and eat its release.
class LoneKey {
public:
    explicit LoneKey(int key) : key_(key) {}
    // True when `e` is the release that ends a lone press of the key.
    bool Take(const QEvent* e);

private:
    int key_;
    bool armed_ = false;
};
class LoneAlt : public LoneKey {
public:
    LoneAlt();
};
void LeaveAltToTheWindow(QMenuBar* bar);

} // namespace ui
