#include "platform/ui/OnScreen.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QRegion>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

namespace ui {

QString ControlName(const QObject* o)
{
    // a menu is known by its title's name
    if (auto* m = qobject_cast<const QMenu*>(o); m && m->objectName().isEmpty() && !m->menuAction()->objectName().isEmpty())
        return m->menuAction()->objectName();
    return o->objectName().isEmpty() ? QString(o->metaObject()->className()) : o->objectName();
}

namespace {

QPointer<QMenu>& scriptPopup()
{
    static QPointer<QMenu> open;
    return open;
}

QString whyActionUnseen(const QAction* a, int depth);

// A menu is on the screen while it is open, or while its title or the
// button that opens it is.
QString whyMenuUnseen(const QMenu* m, int depth)
{
    if (m->isVisible() || (scriptPopup() && scriptPopup() == m))
        return {};
    if (depth > 8)
        return "its menu " + ControlName(m) + " is not open";
    auto* tool = qobject_cast<QToolButton*>(m->parent());
    auto* push = qobject_cast<QPushButton*>(m->parent());
    if ((tool && tool->menu() == m) || (push && push->menu() == m))
        return WhyUnseen(static_cast<const QWidget*>(m->parentWidget()));
    return whyActionUnseen(m->menuAction(), depth + 1);
}

QString whyActionUnseen(const QAction* a, int depth)
{
    // the title of a menu that is open
    if (QMenu* own = a->menu(); own && (own->isVisible() || (scriptPopup() && scriptPopup() == own)))
        return {};
    if (!a->isVisible())
        return "hidden";
    QString why = "in no menu, tool bar or button";
    for (QObject* o : a->associatedObjects()) {
        QString here;
        if (auto* m = qobject_cast<QMenu*>(o)) {
            here = whyMenuUnseen(m, depth);
            if (!here.isEmpty())
                here = "its menu " + ControlName(m) + ": " + here;
        } else if (auto* bar = qobject_cast<QMenuBar*>(o)) {
            here = WhyUnseen(bar);
            if (here.isEmpty() && !bar->actionGeometry(const_cast<QAction*>(a)).intersects(bar->rect()))
                here = "outside the menu bar";
            if (!here.isEmpty())
                here = "its menu bar: " + here;
        } else if (auto* tools = qobject_cast<QToolBar*>(o)) {
            QWidget* button = tools->widgetForAction(const_cast<QAction*>(a));
            here = button ? WhyUnseen(button) : WhyUnseen(tools);
            if (!here.isEmpty())
                here = "its tool bar " + ControlName(tools) + ": " + here;
        } else if (auto* b = qobject_cast<QAbstractButton*>(o)) {
            here = WhyUnseen(b);
            if (!here.isEmpty())
                here = "its button " + ControlName(b) + ": " + here;
        } else {
            // a window that holds the item for its shortcut only shows no place to click
            continue;
        }
        if (here.isEmpty())
            return {};
        why = here;
    }
    return why;
}

} // namespace

void ScrollIntoView(QWidget* w)
{
    // the innermost area first, then the ones around it
    for (QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(p); area && area->widget() && area->widget()->isAncestorOf(w))
            area->ensureWidgetVisible(w, 0, 0);
}

void ScriptPopupOpened(QMenu* menu)
{
    scriptPopup() = menu;
}

QMenu* ScriptPopup()
{
    return scriptPopup();
}

void ScriptPopupClosed()
{
    scriptPopup() = nullptr;
}

QString WhyUnseen(const QWidget* w)
{
    const QWidget* window = w->window();
    if (!window->isVisible())
        return window == w ? "not shown" : "its window " + ControlName(window) + " is not shown";
    if (window->isMinimized())
        return window == w ? "minimized" : "its window " + ControlName(window) + " is minimized";
    if (!w->isVisible()) {
        for (const QWidget* p = w; p && p != window; p = p->parentWidget())
            if (p->isHidden()) {
                // a tab's or a stack's page that is not chosen
                if (auto* stack = qobject_cast<QStackedWidget*>(p->parentWidget())) {
                    const QWidget* owner = qobject_cast<QTabWidget*>(stack->parentWidget()) ? stack->parentWidget() : stack;
                    return "on a page of " + ControlName(owner) + " not chosen";
                }
                return p == w ? QString("hidden") : "inside the hidden " + ControlName(p);
            }
        return "hidden";
    }
    // the parents clip it (a frame too small, a scrolled pane), or it lies
    // beyond its window's edge
    if (w->visibleRegion().isEmpty())
        return w->rect().isEmpty() ? "of no size" : "outside its window or covered";
    return {};
}

QString WhyUnseen(const QObject* control)
{
    if (auto* w = qobject_cast<const QWidget*>(control))
        return WhyUnseen(w);
    if (auto* a = qobject_cast<const QAction*>(control))
        return whyActionUnseen(a, 0);
    return {};
}

} // namespace ui
