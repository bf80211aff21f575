#pragma once
// Tab walked through a window as the keyboard gives it: from the first
// control round to it again, each step on to the right along a line or down
// to a later line, within the frame both share; every control a user can
// reach is reached.
#include "KeyDrive.h"

#include <QApplication>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace testenv {

inline void tabWalkSettle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

inline std::string tabWalkName(const QWidget* w)
{
    std::string path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty() && !p->objectName().startsWith("qt_"))
            path = p->objectName().toStdString() + (path.empty() ? "" : "/" + path);
    return path.empty() ? std::string(w->metaObject()->className()) : path;
}

// One Tab as the keyboard gives it, to the control with the focus.
inline void tabWalkTab(QWidget* window)
{
    QWidget* at = window->focusWidget() ? window->focusWidget() : window;
    testenv::keyFromKeyboard(at, Qt::Key_Tab);
}

// A read-only box only shows a result: Tab passes it by.
inline bool tabWalkShowsOnly(const QWidget* w)
{
    const auto* box = qobject_cast<const QLineEdit*>(w);
    return box && box->isReadOnly();
}

// The controls a user can reach: shown, enabled, taking focus by Tab.
inline std::set<QWidget*> tabWalkReachable(QWidget* window)
{
    std::set<QWidget*> out;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
            !w->focusProxy() && !tabWalkShowsOnly(w))
            out.insert(w);
    return out;
}

// The child of `common` that holds `w` (or `w` itself).
inline const QWidget* tabWalkBelow(const QWidget* common, const QWidget* w)
{
    while (w->parentWidget() != common)
        w = w->parentWidget();
    return w;
}

// Where a control stands in `common`; a frame where its reachable controls are.
inline QRect tabWalkPlace(const QWidget* common, const QWidget* w)
{
    const std::set<QWidget*> all = tabWalkReachable(const_cast<QWidget*>(w->window()));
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
inline std::vector<std::string> TabWalkFindings(QWidget* window)
{
    const std::string name = window->objectName().toStdString();
    std::vector<std::string> out;
    QApplication::setActiveWindow(window);
    tabWalkSettle();
    if (!window->focusWidget())
        tabWalkTab(window);
    QWidget* first = window->focusWidget();
    if (!first) {
        if (!tabWalkReachable(window).empty())
            out.push_back(name + ": Tab reaches no control");
        return out;
    }
    std::vector<QWidget*> seen{first};
    for (;;) {
        QWidget* at = window->focusWidget();
        tabWalkTab(window);
        QWidget* next = window->focusWidget();
        if (next == first)
            break;
        if (!next || next == at) {
            out.push_back(name + ": Tab stays in " + tabWalkName(at));
            break;
        }
        if (std::find(seen.begin(), seen.end(), next) != seen.end()) {
            out.push_back(name + ": Tab circles back to " + tabWalkName(next) + " without the first control");
            break;
        }
        seen.push_back(next);
    }
    for (QWidget* w : tabWalkReachable(window))
        if (std::find(seen.begin(), seen.end(), w) == seen.end())
            out.push_back(name + ": Tab never reaches " + tabWalkName(w));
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
        const QRect ra = tabWalkPlace(common, tabWalkBelow(common, a));
        const QRect rb = tabWalkPlace(common, tabWalkBelow(common, b));
        // on one line: they share at least half the height of the flatter
        const int overlap = std::min(ra.bottom(), rb.bottom()) - std::max(ra.top(), rb.top()) + 1;
        const bool oneLine = 2 * overlap >= std::min(ra.height(), rb.height());
        // up to an earlier line is right only for the top of the next column
        const bool up = !oneLine && rb.top() < ra.top() && rb.left() < ra.right() - 2;
        const bool back = oneLine && rb.left() < ra.left();
        if (up || back) {
            const QPoint pa = a->mapTo(window, QPoint(0, 0)), pb = b->mapTo(window, QPoint(0, 0));
            wrong.push_back({name + ": Tab goes " + (up ? "up" : "back to the left") + " from " + tabWalkName(a) +
                                 " to " + tabWalkName(b),
                             pa.y() - pb.y(), pa.x() - pb.x()});
        }
    }
    std::sort(wrong.begin(), wrong.end(),
              [](const Wrong& x, const Wrong& y) { return std::tie(x.rise, x.back) > std::tie(y.rise, y.back); });
    for (size_t i = 1; i < wrong.size(); ++i)
        out.push_back(wrong[i].text);
    return out;
}

} // namespace testenv
