/*
 * Lays a text label over the viewport of a list or grid while it has no rows, or while the
 * caller's condition holds. SetEmptyHint finds the view inside the pane and replaces an earlier
 * hint. The label then places itself again when the model's rows or data change, on scrolling, and
 * when the viewport is resized or shown. The condition is asked only at those moments, so a change
 * in its answer alone does not move the hint. The viewport owns the label, which is found again by
 * its object name.
 */
#include "platform/ui/EmptyHint.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QLabel>
#include <QScrollBar>
#include <QTableView>

namespace ui {

namespace {

constexpr const char* kHintName = "EmptyHint";

// The body of a pane: the view itself, or a grid's view of its cells (not
// its row-header view).
QAbstractItemView* bodyOf(QWidget* pane)
{
    if (auto* v = qobject_cast<QAbstractItemView*>(pane))
        return v;
    // The search goes through all depths; the parent check leaves out views nested deeper in the
    // pane.
    for (QAbstractItemView* v : pane->findChildren<QAbstractItemView*>())
        if (v->objectName() != "GridRowHeader" && v->parentWidget() == pane)
            return v;
    return nullptr;
}

// The hint's label, placed in the room below the rows whenever what the
// rows hold, the room or the scrolling changes.
class HintLabel : public QLabel {
public:
    HintLabel(QAbstractItemView* view, const QString& text, std::function<bool()> shown)
        : QLabel(text, view->viewport()), view_(view), shown_(std::move(shown))
    {
        setObjectName(kHintName);
        setWordWrap(true);
        setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        // Clicks go through the text to the view beneath it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = palette();
        p.setColor(QPalette::WindowText, p.color(QPalette::PlaceholderText));
        setPalette(p);
        view->viewport()->installEventFilter(this);
        connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { place(); });
        // Connects to the model the view has at this moment, so the model must be set before the
        // hint.
        watch(view->model());
        place();
    }
    void watch(QAbstractItemModel* m)
    {
        if (!m)
            return;
        auto again = [this] { place(); };
        connect(m, &QAbstractItemModel::modelReset, this, again);
        connect(m, &QAbstractItemModel::rowsInserted, this, again);
        connect(m, &QAbstractItemModel::rowsRemoved, this, again);
        connect(m, &QAbstractItemModel::layoutChanged, this, again);
        connect(m, &QAbstractItemModel::dataChanged, this, again);
    }
    void place()
    {
        const QAbstractItemModel* m = view_->model();
        const int rows = m ? m->rowCount() : 0;
        // A given condition replaces the row count altogether, so a hint can also show below
        // existing rows.
        const bool on = shown_ ? shown_() : rows == 0;
        int top = 0;
        if (rows > 0) {
            // Finds the first pixel below the last row, in viewport coordinates that move with
            // scrolling. A last row at 40 with height 20 gives 60; with a line height of 15 the
            // hint's room starts at 75.
            if (auto* t = qobject_cast<QTableView*>(view_))
                top = t->rowViewportPosition(rows - 1) + t->rowHeight(rows - 1);
            else
                top = view_->visualRect(m->index(rows - 1, 0)).bottom() + 1;
        }
        const int margin = fontMetrics().height();
        const QRect room = view_->viewport()->rect().adjusted(margin, std::max(0, top) + margin, -margin, -margin);
        // The height depends on the width because the text wraps. A hint that does not fit is
        // hidden, not cut.
        const bool fits = room.width() > 0 && room.height() >= heightForWidth(room.width());
        if (on && fits)
            setGeometry(room.x(), room.y(), room.width(), heightForWidth(room.width()));
        setVisible(on && fits);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == view_->viewport() && (e->type() == QEvent::Resize || e->type() == QEvent::Show))
            place();
        // The view must still get its own resize and show events.
        return false;
    }

private:
    QAbstractItemView* view_;
    std::function<bool()> shown_;
};

} // namespace

void SetEmptyHint(QWidget* pane, const QString& text, std::function<bool()> shown)
{
    QAbstractItemView* view = pane ? bodyOf(pane) : nullptr;
    if (!view)
        return;
    // Deleted at once, so there is never a second hint under the same name. An empty text thus
    // just removes the old one.
    delete view->viewport()->findChild<QLabel*>(kHintName, Qt::FindDirectChildrenOnly);
    if (!text.isEmpty())
        new HintLabel(view, text, std::move(shown));
}

QString ShownEmptyHint(const QWidget* pane)
{
    QAbstractItemView* view = pane ? bodyOf(const_cast<QWidget*>(pane)) : nullptr;
    const QLabel* hint = view ? view->viewport()->findChild<QLabel*>(kHintName, Qt::FindDirectChildrenOnly) : nullptr;
    // isHidden() asks about the label itself, so a hint also counts while its window is not on the
    // screen yet.
    return hint && !hint->isHidden() ? hint->text() : QString();
}

} // namespace ui
