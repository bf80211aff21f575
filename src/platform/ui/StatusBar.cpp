/*
 * Shows a row of sunken labels whose 1-based numbers callers use, while the vector behind them
 * counts from 0. Setting a text stores it in the label and then shares out the bar's pixels again,
 * as does a resize or a new width for a fixed panel. Date and time panels are filled by a
 * one-second timer instead. Mouse releases on the labels are caught by an event filter and leave
 * as the same signal that scripted clicks emit.
 */
#include "platform/ui/StatusBar.h"

#include "platform/Twips.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Elide.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

#include <algorithm>

namespace ui {

// The timer is only wired up here; it stays idle until a date or time panel is added.
StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(2);
    setAutoFillBackground(true);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &StatusBar::refreshClock);
}

// Null for 0, negative or too large numbers, which the callers turn into a no-op or an empty
// result. The pointer leads into the vector, so it must not be kept across AddPanel.
const StatusBar::Panel* StatusBar::panel(int index) const
{
    if (index < 1 || index > PanelCount())
        return nullptr;
    return &panels_[static_cast<size_t>(index - 1)];
}

int StatusBar::AddPanel(int widthTwips, Style style, bool spring)
{
    auto* l = new MiddleElidedLabel(this);
    const int index = PanelCount() + 1;
    l->setObjectName("Panel(" + QString::number(index) + ")");
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // a spring panel takes the room the others leave, however little
    if (!spring)
        l->setFixedWidth(Twips::ToPixels(widthTwips));
    else
        l->setSizePolicy(QSizePolicy::Ignored, l->sizePolicy().verticalPolicy());
    l->installEventFilter(this);
    layout_->addWidget(l, spring ? 1 : 0);
    panels_.push_back({l, style, widthTwips, spring});
    if (style != Style::Text) {
        // Filled at once, since the first tick comes a second later.
        refreshClock();
        clock_->start(1000);
    }
    PlaceDocked(this);
    return index;
}

void StatusBar::SetText(int index, const QString& text)
{
    // Date and time panels ignore the call; the next tick would overwrite the text anyway.
    if (const Panel* p = panel(index); p && p->style == Style::Text) {
        p->label->SetWholeText(text);
        fitPanels();
    }
}

// Example: room 230, a fixed panel of 100 with a text of 160, a spring text of 200. Wanted is 60 +
// 200 = 260, left is 130, so the share is 0.5: the fixed panel becomes 130 and the layout gives
// the spring panel the other 100.
void StatusBar::fitPanels()
{
    if (panels_.empty())
        return;
    const QMargins m = layout_->contentsMargins();
    const int room = width() - m.left() - m.right() - layout_->spacing() * (PanelCount() - 1);
    // a fixed panel grows to show its whole text; where the bar has not the
    // room for every growth and the spring panels' texts, each gets its share
    int base = 0, wanted = 0;
    for (const Panel& p : panels_) {
        if (p.spring) {
            wanted += p.label->WholeWidth();
        } else {
            base += Twips::ToPixels(p.widthTwips);
            wanted += std::max(0, p.label->WholeWidth() - Twips::ToPixels(p.widthTwips));
        }
    }
    // With less room than the design widths need this is 0, so fixed panels keep their design
    // width and never shrink below it.
    const int left = std::max(0, room - base);
    // A wanted of 0 takes the first branch, so there is no division by zero.
    const double share = wanted <= left ? 1.0 : static_cast<double>(left) / wanted;
    for (const Panel& p : panels_) {
        if (p.spring)
            continue;
        const int design = Twips::ToPixels(p.widthTwips);
        const int grow = std::max(0, p.label->WholeWidth() - design);
        // Rounding down keeps the growths together within the room left.
        p.label->setFixedWidth(design + static_cast<int>(grow * share));
    }
}

void StatusBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitPanels();
}

QString StatusBar::Text(int index) const
{
    const Panel* p = panel(index);
    return p ? p->label->WholeText() : QString();
}

void StatusBar::SetWidth(int index, int twips)
{
    if (index < 1 || index > PanelCount())
        return;
    Panel& p = panels_[static_cast<size_t>(index - 1)];
    // A spring panel only remembers the value for Width(); its size still comes from the layout.
    p.widthTwips = twips;
    if (!p.spring)
        fitPanels();
}

// The width as set, not the pixels the panel has grown to.
int StatusBar::Width(int index) const
{
    const Panel* p = panel(index);
    return p ? p->widthTwips : 0;
}

void StatusBar::SetToolTip(int index, const QString& text)
{
    if (const Panel* p = panel(index))
        p->label->SetOwnToolTip(text);
}

QString StatusBar::ToolTip(int index) const
{
    const Panel* p = panel(index);
    return p ? p->label->OwnToolTip() : QString();
}

QString StatusBar::Dump() const
{
    QStringList lines;
    for (const Panel& p : panels_)
        lines << p.label->WholeText();
    return lines.join('\n');
}

void StatusBar::ClickPanel(int index)
{
    if (panel(index))
        emit PanelClick(index);
}

bool StatusBar::ScriptClick(const QString& item)
{
    bool ok = false;
    // An empty or non-numeric item leaves ok false, so a click without a panel number is refused.
    const int index = item.toInt(&ok);
    if (!ok || !panel(index))
        return false;
    ClickPanel(index);
    return true;
}

std::optional<QStringList> StatusBar::ScriptDump()
{
    // A bar without panels gives one empty line, not an empty list.
    return Dump().split('\n');
}

void StatusBar::refreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const Panel& p : panels_) {
        if (p.style == Style::Date)
            p.label->SetWholeText(now.toString("dd.MM.yyyy"));
        else if (p.style == Style::Time)
            p.label->SetWholeText(now.toString("hh:mm"));
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
    // A release of whichever mouse button counts, and the event still goes on to the label.
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 1; i <= PanelCount(); ++i)
            if (panels_[static_cast<size_t>(i - 1)].label == watched) {
                emit PanelClick(i);
                break;
            }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace ui
