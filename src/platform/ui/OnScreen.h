#pragma once
// Whether a user can reach a control on the screen: the test driver refuses
// a click, a key or a value on a control no user could see.
#include <QString>

class QMenu;
class QObject;
class QWidget;

namespace ui {

// Empty when the control is on the screen: shown, in a window that is shown,
// and some of it inside its window, not clipped away by its parents. Else
// why not ("hidden", "outside its window", ...).
QString WhyUnseen(const QWidget* w);

// The same for a menu or tool-bar item: its button, or the title of its menu
// in a menu bar, a tool bar or an open menu that is on the screen (the click
// on the item opens its menu first, as a user does).
QString WhyUnseen(const QObject* control);

// The name a control is known by in the driver's steps and messages: its
// objectName (a menu the name of its title), else its class.
QString ControlName(const QObject* o);

// Scrolls every scroll area around the control so that it shows, as a user
// scrolls to a control before acting on it.
void ScrollIntoView(QWidget* w);

// Under the test driver a context menu is logged, not shown: the one a step
// popped up counts as open until the next step acts.
void ScriptPopupOpened(QMenu* menu);
QMenu* ScriptPopup();
void ScriptPopupClosed();

} // namespace ui
