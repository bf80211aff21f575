/*
 * Builds named menu items, keeps them in sparse arrays, opens context menus and detects a modifier
 * key pressed on its own. The names set here are what FindAction searches for later. PopupMenu
 * takes a different path while a test script runs. LoneKey keeps its state between events, so it
 * depends on seeing them in order.
 */
#include "platform/ui/Menus.h"

#include "platform/TestLog.h"
#include "platform/ui/OnScreen.h"
#include "platform/ui/TestScript.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>

namespace ui {

// Looks up with find, because operator[] of the map would add an empty entry for a missing index.
QAction* MenuArray::operator()(int index) const
{
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second;
}

// The map is ordered, so the indices come out ascending.
std::vector<int> MenuArray::Indices() const
{
    std::vector<int> r;
    for (const auto& [i, a] : items_)
        r.push_back(i);
    return r;
}

int MenuArray::IndexOf(const QAction* item) const
{
    for (const auto& [i, a] : items_)
        if (a == item)
            return i;
    return -1;
}

QString ElementName(const QString& arrayName, int index)
{
    return arrayName + "(" + QString::number(index) + ")";
}

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    return a;
}

// Both objects need the name: FindAction looks for actions and would miss a title whose name was
// only on the menu.
static void nameMenu(QMenu* m, const QString& name)
{
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
}

QMenu* AddMenuTitle(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    nameMenu(m, name);
    return m;
}

QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption)
{
    QMenu* m = menu->addMenu(caption);
    nameMenu(m, name);
    return m;
}

QAction* AddMenuBarItem(QMenuBar* bar, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = bar->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    return a;
}

// The tag occupies the action's single data slot, so any other setData on the item replaces it.
void SetTag(QAction* item, const QString& tag)
{
    item->setData(tag);
}

QString Tag(const QAction* item)
{
    return item->data().toString();
}

QAction* FindAction(const QWidget* root, const QString& name)
{
    return root->findChild<QAction*>(name);
}

void PopupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    if (TestScript::Running()) {
        platform::AppendTestLog("popup", menu->objectName().toStdString(), "");
        // Records the menu as open for the script, since it never becomes visible; WhyUnseen then
        // accepts its items as reachable.
        ScriptPopupOpened(menu);
        return;
    }
    menu->popup(globalPos);
}

LoneAlt::LoneAlt() : LoneKey(Qt::Key_Alt) {}

// Pressing the key arms, anything in between disarms, and the release reports what is left. Alt
// down, F, Alt up gives false: F arrives at least as a ShortcutOverride and clears armed_.
bool LoneKey::Take(const QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() == key_) {
            // An auto-repeat must not arm again, or a key still held after a short cut would count
            // as lone.
            if (e->type() == QEvent::KeyPress && !k->isAutoRepeat())
                armed_ = true;
        } else {
            armed_ = false;
        }
        return false;
    }
    case QEvent::KeyRelease: {
        const auto* k = static_cast<const QKeyEvent*>(e);
        if (k->key() != key_ || k->isAutoRepeat())
            return false;
        const bool lone = armed_;
        armed_ = false;
        return lone;
    }
    // After a click, a wheel turn or a loss of focus the coming release no longer ends a lone
    // press.
    case QEvent::MouseButtonPress:
    case QEvent::Wheel:
    case QEvent::WindowDeactivate:
    case QEvent::FocusOut:
        armed_ = false;
        return false;
    default:
        return false;
    }
}

namespace {
class MenusNoAltNavigation : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }
};
} // namespace

void LeaveAltToTheWindow(QMenuBar* bar)
{
    auto* style = new MenusNoAltNavigation;
    // setStyle does not take ownership, so the bar is made the parent and deletes the style with
    // itself.
    style->setParent(bar);
    bar->setStyle(style);
}

} // namespace ui
