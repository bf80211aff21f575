#include "platform/ui/TabOrder.h"

#include <QDialog>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QWidget>

#include <algorithm>
#include <map>

namespace ui {

namespace {

QWidget* tabOrderDeepestProxy(const QWidget* w)
{
    QWidget* p = w->focusProxy();
    while (p && p->focusProxy())
        p = p->focusProxy();
    return p;
}

// Where Tab stops: a control taking focus by Tab; a compound control (a grid,
// a spin box) stops once, where it stands, and hands the focus on to its
// inner part, which is no stop of its own. A part that hands its focus up
// (an editable combo box's line edit) is none either.
bool tabOrderIsStop(const QWidget* w)
{
    if (QWidget* inner = tabOrderDeepestProxy(w))
        return w->isAncestorOf(inner) && (inner->focusPolicy() & Qt::TabFocus);
    if (!(w->focusPolicy() & Qt::TabFocus))
        return false;
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        for (const QWidget* p = a->focusProxy(); p; p = p->focusProxy())
            if (p == w)
                return false;
    return true;
}

// The inner part a compound control hands its focus to.
bool tabOrderIsInner(const QWidget* w)
{
    for (const QWidget* a = w->parentWidget(); a && !a->isWindow(); a = a->parentWidget())
        if (tabOrderDeepestProxy(a) == w)
            return true;
    return false;
}

bool tabOrderHoldsStops(const QWidget* w)
{
    if (tabOrderIsStop(w) || tabOrderIsInner(w))
        return true;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && tabOrderHoldsStops(c))
            return true;
    return false;
}

// Two controls a pixel or two over each other still stand apart.
constexpr int kTabOrderSlack = 2;

// Where a control stands; a frame or panel stands where its controls are
// (a panel wider than its row of buttons would cover its neighbours).
using TabOrderRects = std::map<const QWidget*, QRect>;

QRect tabOrderRect(const QWidget* w)
{
    if (tabOrderIsStop(w) || tabOrderIsInner(w))
        return w->geometry();
    QRect r;
    for (QObject* o : w->children())
        if (auto* c = qobject_cast<QWidget*>(o); c && !c->isWindow() && !c->isHidden() && tabOrderHoldsStops(c))
            r = r.united(tabOrderRect(c).translated(w->pos()));
    return r.isNull() ? w->geometry() : r;
}

// Splits `items` where no control spans the gap, along y (rows) or x
// (columns), in that direction's order.
std::vector<std::vector<QWidget*>> tabOrderSplit(std::vector<QWidget*> items, bool rows, const TabOrderRects& at)
{
    const auto start = [&](const QWidget* w) { return rows ? at.at(w).top() : at.at(w).left(); };
    const auto end = [&](const QWidget* w) {
        return rows ? at.at(w).top() + at.at(w).height() : at.at(w).left() + at.at(w).width();
    };
    std::stable_sort(items.begin(), items.end(),
                     [&](const QWidget* a, const QWidget* b) { return start(a) < start(b); });
    std::vector<std::vector<QWidget*>> groups;
    int reach = 0;
    for (QWidget* w : items) {
        if (groups.empty() || start(w) >= reach - kTabOrderSlack)
            groups.emplace_back();
        groups.back().push_back(w);
        reach = groups.back().size() == 1 ? end(w) : std::max(reach, end(w));
    }
    return groups;
}

// Controls laid over each other, where no cut helps: lines held together by
// their flattest member, each left to right.
void tabOrderLines(std::vector<QWidget*> kids, const TabOrderRects& at, std::vector<QWidget*>& out)
{
    std::stable_sort(kids.begin(), kids.end(),
                     [&](const QWidget* a, const QWidget* b) { return at.at(a).top() < at.at(b).top(); });
    size_t begin = 0;
    while (begin < kids.size()) {
        QRect band = at.at(kids[begin]);
        size_t end = begin + 1;
        for (; end < kids.size(); ++end) {
            const QRect g = at.at(kids[end]);
            if (g.top() - band.top() >= std::min(band.height(), g.height()) / 2 + 1)
                break;
            if (g.height() > 0 && g.height() < band.height())
                band = g;
        }
        std::stable_sort(kids.begin() + static_cast<std::ptrdiff_t>(begin),
                         kids.begin() + static_cast<std::ptrdiff_t>(end),
                         [&](const QWidget* a, const QWidget* b) { return at.at(a).left() < at.at(b).left(); });
        out.insert(out.end(), kids.begin() + static_cast<std::ptrdiff_t>(begin),
                   kids.begin() + static_cast<std::ptrdiff_t>(end));
        begin = end;
    }
}

// Reading order: rows apart top to bottom, in a row the columns apart left
// to right, and so on inwards; a tall list beside a column of buttons is a
// column of its own.
void tabOrderCut(const std::vector<QWidget*>& items, const TabOrderRects& at, std::vector<QWidget*>& out)
{
    if (items.size() <= 1) {
        out.insert(out.end(), items.begin(), items.end());
        return;
    }
    for (bool rows : {true, false}) {
        const auto groups = tabOrderSplit(items, rows, at);
        if (groups.size() > 1) {
            for (const auto& g : groups)
                tabOrderCut(g, at, out);
            return;
        }
    }
    tabOrderLines(items, at, out);
}

// Only the shown children that Tab can reach take part (a label or a hidden
// button would spoil a cut); the hidden ones come last and get their place
// when they show, at the next Tab.
std::vector<QWidget*> tabOrderChildren(const QWidget* parent)
{
    std::vector<QWidget*> kids, hidden;
    TabOrderRects at;
    for (QObject* o : parent->children())
        if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow() && tabOrderHoldsStops(w)) {
            (w->isHidden() ? hidden : kids).push_back(w);
            at[w] = tabOrderRect(w);
        }
    std::vector<QWidget*> out;
    tabOrderCut(kids, at, out);
    out.insert(out.end(), hidden.begin(), hidden.end());
    return out;
}

// A compound control stops where its inner part stands among its own
// controls (a grid's search field above its body comes first).
void tabOrderCollect(const QWidget* parent, std::vector<QWidget*>& out, QWidget* owner = nullptr,
                     const QWidget* inner = nullptr)
{
    for (QWidget* w : tabOrderChildren(parent)) {
        if (inner && w == inner) {
            out.push_back(owner);
            continue;
        }
        if (inner && w->isAncestorOf(inner)) {
            tabOrderCollect(w, out, owner, inner);
            continue;
        }
        if (!tabOrderIsStop(w)) {
            tabOrderCollect(w, out);
        } else if (QWidget* proxy = tabOrderDeepestProxy(w)) {
            tabOrderCollect(w, out, w, proxy);
        } else {
            out.push_back(w);
            tabOrderCollect(w, out);
        }
    }
}

// Qt makes the first auto-default button of the chain the default button of
// a dialog without one as it shows, from the control with the focus on; that
// stays the button it was before the first control got the focus.
void tabOrderKeepDefaultButton(QWidget* window)
{
    if (!qobject_cast<QDialog*>(window))
        return;
    const QList<QPushButton*> buttons = window->findChildren<QPushButton*>();
    if (std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* b) { return b->isDefault(); }))
        return;
    QWidget* start = window->focusWidget() ? window->focusWidget() : window;
    for (QWidget* w = start->nextInFocusChain(); w && w != start; w = w->nextInFocusChain()) {
        auto* b = qobject_cast<QPushButton*>(w);
        if (b && b->window() == window && b->autoDefault() && b->focusPolicy() != Qt::NoFocus) {
            b->setDefault(true);
            return;
        }
    }
}

// A text box passes Tab on as every other control does, so no box of the
// window is a dead end for the keyboard.
void tabOrderLetTextBoxesPass(QWidget* window)
{
    for (QPlainTextEdit* t : window->findChildren<QPlainTextEdit*>())
        t->setTabChangesFocus(true);
    for (QTextEdit* t : window->findChildren<QTextEdit*>())
        t->setTabChangesFocus(true);
}

// A window that gives no control the focus itself opens with it on its
// first control.
void tabOrderFirstFocus(QWidget* window)
{
    if (window->focusWidget())
        return;
    for (QWidget* w : TabStopsByPosition(window))
        if (!w->isHidden() && w->isEnabled()) {
            bool shown = true;
            for (const QWidget* a = w->parentWidget(); a && a != window; a = a->parentWidget())
                shown = shown && !a->isHidden() && a->isEnabled();
            if (shown) {
                w->setFocus(Qt::OtherFocusReason);
                return;
            }
        }
}

class TabOrderWatch : public QObject {
public:
    explicit TabOrderWatch(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // before the dialog picks its default button and the first focus
        if (o == window_ && e->type() == QEvent::Show) {
            tabOrderKeepDefaultButton(window_);
            tabOrderLetTextBoxesPass(window_);
            tabOrderFirstFocus(window_);
        }
        return QObject::eventFilter(o, e);
    }

private:
    QPointer<QWidget> window_;
};

// A read-only box shows a result: a click selects it for copying, Tab
// passes it by, so the controls that act come first however many results a
// window shows. It keeps its place, and Tab goes on from there.
bool tabOrderPassedBy(const QWidget* w)
{
    const auto* box = qobject_cast<const QLineEdit*>(w);
    return box && box->isReadOnly();
}

} // namespace

std::vector<QWidget*> TabStopsByPosition(const QWidget* window)
{
    std::vector<QWidget*> out;
    tabOrderCollect(window, out);
    out.erase(std::remove_if(out.begin(), out.end(), tabOrderPassedBy), out.end());
    return out;
}

bool FocusNextByPosition(QWidget* window, bool next)
{
    // the boxes Tab passes by are among them, so it goes on from a clicked one
    std::vector<QWidget*> stops;
    tabOrderCollect(window, stops);
    const auto usable = [](const QWidget* w) { return w->isVisible() && w->isEnabled() && !tabOrderPassedBy(w); };
    // where the focus is: the stop itself, or the stop that holds it
    // (a grid's body, a frame's control that is no stop of its own)
    const QWidget* at = window->focusWidget();
    long current = -1;
    for (size_t i = 0; i < stops.size() && at; ++i) {
        if (stops[i] == at) {
            current = static_cast<long>(i);
            break;
        }
        if (stops[i]->isAncestorOf(at) && (current < 0 || stops[static_cast<size_t>(current)]->isAncestorOf(stops[i])))
            current = static_cast<long>(i);
    }
    const long n = static_cast<long>(stops.size());
    for (long step = 1; step <= n; ++step) {
        const long k = current < 0 ? (next ? step - 1 : n - step) : ((current + (next ? step : -step)) % n + n) % n;
        QWidget* w = stops[static_cast<size_t>(k)];
        if (k == current)
            return true; // the only one: the focus stays
        if (usable(w)) {
            w->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return false;
}

void KeepTabOrder(QWidget* window)
{
    if (window && !window->findChild<TabOrderWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new TabOrderWatch(window);
}

} // namespace ui
