/*
 * Wraps long plain tool tips and shifts tip windows onto the screen, through one event filter on
 * the application. A ToolTip event either passes on, for Qt to show the tip as usual, or is
 * answered here with the wrapped text. The Show and Resize events of the tip's window then lead to
 * the move, so wrapped and unwrapped tips are both covered.
 */
#include "platform/ui/ToolTipWrap.h"

#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScreen>
#include <QStringList>
#include <QToolTip>
#include <QWidget>

namespace ui {

QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width)
{
    QStringList out;
    for (const QString& line : text.split('\n')) {
        QString current;
        // Runs of spaces shrink to one, and a blank line stays as an empty line of the result.
        for (const QString& word : line.split(' ', Qt::SkipEmptyParts)) {
            const QString longer = current.isEmpty() ? word : current + ' ' + word;
            // Words 25 wide with spaces of 5 and a width of 60: two words take 55 and stay
            // together, a third would make 85 and starts a new line. The test for an empty line
            // keeps a too wide first word from leaving a blank line above it.
            if (!current.isEmpty() && metrics.horizontalAdvance(longer) > width) {
                out << current;
                current = word;
            } else {
                current = longer;
            }
        }
        out << current;
    }
    return out.join('\n');
}

namespace {

class ToolTipKeeper : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // An application filter sees the events of objects that are not widgets too; the casts
        // below rely on this check.
        if (!o->isWidgetType())
            return false;
        // whoever shows a tip, its window, at its final size, lies on the screen
        if (e->type() == QEvent::Show || e->type() == QEvent::Resize) {
            auto* t = static_cast<QWidget*>(o);
            // Qt gives its own tip window this object name.
            if (t->isWindow() && t->isVisible() && t->objectName() == "qtooltip_label" && t->screen()) {
                // a tip window has no frame: where move() puts it, it shows
                const QPoint at = MovedInto(QRect(t->pos(), t->size()), t->screen()->geometry()).topLeft();
                if (at != t->pos())
                    t->move(at);
            }
            return false;
        }
        if (e->type() != QEvent::ToolTip)
            return false;
        auto* w = static_cast<QWidget*>(o);
        const QString tip = w->toolTip();
        // a balloon of the window's own shows instead
        const clsToolTipDeluxe* balloons = clsToolTipDeluxe::Of(w);
        if (tip.isEmpty() || (balloons && !balloons->TipText(w).isEmpty()))
            return false;
        // rich text wraps by itself
        if (Qt::mightBeRichText(tip))
            return false;
        const QFontMetrics metrics(QToolTip::font());
        bool wide = false;
        for (const QString& line : tip.split('\n'))
            wide = wide || metrics.horizontalAdvance(line) > kToolTipWidth;
        if (!wide)
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), WrapToWidth(tip, metrics, kToolTipWidth), w, {},
                           w->toolTipDuration());
        // Ends the event here, so that Qt does not show the unwrapped tip in its place.
        return true;
    }
};

} // namespace

void KeepToolTipsOnScreen()
{
    static ToolTipKeeper* keeper = nullptr;
    // Further calls add no second filter; a call before the application exists leaves the keeper
    // unset, so a later one can still install it.
    if (keeper || !qApp)
        return;
    keeper = new ToolTipKeeper;
    keeper->setParent(qApp);
    qApp->installEventFilter(keeper);
}

} // namespace ui
