#pragma once
// A window's largest empty place: the client area above its status bar cut
// into cells, a cell empty when no control shows there (a frame or panel
// counts by the controls it holds, a grid, list, text box or chart as a
// whole), and the largest rectangle of empty cells. Grey room the size of a
// quarter of the window says the controls were not laid out over it.
#include "platform/ui/Graph.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractScrollArea>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace testenv {

// What a user sees as something: a control with no shown control inside
// it, or one that draws its own inside (a scrolled area, a chart).
inline bool emptyAreaShowsSomething(const QWidget* w)
{
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const ui::Graph*>(w))
        return true;
    for (const QObject* o : w->children())
        if (auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow() && c->isVisible())
            return false;
    return true;
}

inline void emptyAreaCover(const QWidget* window, const QWidget* parent, std::vector<QRect>& out)
{
    for (const QObject* o : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (!w || w->isWindow() || !w->isVisible() || qobject_cast<const ui::StatusBar*>(w))
            continue;
        if (emptyAreaShowsSomething(w))
            out.push_back(QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
        else
            emptyAreaCover(window, w, out);
    }
}

// The largest rectangle no control covers, in pixels of the window.
inline QRect LargestEmptyArea(const QWidget* window, int cell = 8)
{
    int bottom = window->height();
    for (const ui::StatusBar* s : window->findChildren<ui::StatusBar*>())
        if (s->isVisible() && s->window() == window)
            bottom = std::min(bottom, s->mapTo(window, QPoint(0, 0)).y());
    std::vector<QRect> covered;
    emptyAreaCover(window, window, covered);
    const int cols = window->width() / cell, rows = bottom / cell;
    if (cols <= 0 || rows <= 0)
        return {};
    // the largest rectangle under a histogram of empty cells, row by row
    std::vector<int> height(static_cast<size_t>(cols), 0);
    QRect best;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const QRect here(c * cell, r * cell, cell, cell);
            const bool empty = std::none_of(covered.begin(), covered.end(),
                                            [&](const QRect& k) { return k.intersects(here); });
            height[static_cast<size_t>(c)] = empty ? height[static_cast<size_t>(c)] + 1 : 0;
        }
        std::vector<int> stack;
        for (int c = 0; c <= cols; ++c) {
            const int h = c < cols ? height[static_cast<size_t>(c)] : 0;
            while (!stack.empty() && height[static_cast<size_t>(stack.back())] >= h) {
                const int top = height[static_cast<size_t>(stack.back())];
                stack.pop_back();
                const int left = stack.empty() ? 0 : stack.back() + 1;
                const QRect found(left * cell, (r - top + 1) * cell, (c - left) * cell, top * cell);
                if (found.width() * found.height() > best.width() * best.height())
                    best = found;
            }
            stack.push_back(c);
        }
    }
    return best;
}

// A finding when the largest empty place takes a quarter of the window's
// room above its status bar.
inline std::vector<std::string> EmptyAreaFindings(const QWidget* window)
{
    const QRect e = LargestEmptyArea(window);
    const int room = window->width() * window->height();
    if (room <= 0 || 4 * e.width() * e.height() < room)
        return {};
    return {window->objectName().toStdString() + ": an empty area of " + std::to_string(e.width()) + "x" +
            std::to_string(e.height()) + " at " + std::to_string(e.x()) + "," + std::to_string(e.y()) +
            " holds no control"};
}

} // namespace testenv
