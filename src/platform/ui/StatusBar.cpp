#include "platform/ui/StatusBar.h"

#include "platform/Twips.h"
#include "platform/ui/Docking.h"

#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTimer>

namespace ui {

StatusBar::StatusBar(QWidget* parent) : QWidget(parent)
{
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(1, 1, 1, 1);
    layout_->setSpacing(2);
    setAutoFillBackground(true);
    clock_ = new QTimer(this);
    connect(clock_, &QTimer::timeout, this, &StatusBar::refreshClock);
}

const StatusBar::Panel* StatusBar::panel(int index) const
{
    if (index < 1 || index > PanelCount())
        return nullptr;
    return &panels_[static_cast<size_t>(index - 1)];
}

int StatusBar::AddPanel(int widthTwips, Style style, bool spring)
{
    auto* l = new QLabel(this);
    const int index = PanelCount() + 1;
    l->setObjectName("Panel(" + QString::number(index) + ")");
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    l->setTextFormat(Qt::PlainText);
    // a spring panel takes the room the others leave, however little
    l->setMinimumWidth(spring ? 0 : Twips::ToPixels(widthTwips));
    if (!spring)
        l->setFixedWidth(Twips::ToPixels(widthTwips));
    l->installEventFilter(this);
    layout_->addWidget(l, spring ? 1 : 0);
    panels_.push_back({l, style, widthTwips, spring});
    if (style != Style::Text) {
        refreshClock();
        clock_->start(1000);
    }
    PlaceDocked(this);
    return index;
}

void StatusBar::SetText(int index, const QString& text)
{
    if (const Panel* p = panel(index); p && p->style == Style::Text) {
        p->label->setText(text);
        // a fixed panel grows to show its whole text
        const int need = p->label->fontMetrics().horizontalAdvance(text) + 2 * p->label->frameWidth() + 4;
        if (!p->spring && need > p->label->minimumWidth())
            p->label->setFixedWidth(need);
    }
}

QString StatusBar::Text(int index) const
{
    const Panel* p = panel(index);
    return p ? p->label->text() : QString();
}

void StatusBar::SetWidth(int index, int twips)
{
    if (index < 1 || index > PanelCount())
        return;
    Panel& p = panels_[static_cast<size_t>(index - 1)];
    p.widthTwips = twips;
    p.label->setMinimumWidth(p.spring ? 0 : Twips::ToPixels(twips));
    if (!p.spring)
        p.label->setFixedWidth(Twips::ToPixels(twips));
}

int StatusBar::Width(int index) const
{
    const Panel* p = panel(index);
    return p ? p->widthTwips : 0;
}

void StatusBar::SetToolTip(int index, const QString& text)
{
    if (const Panel* p = panel(index))
        p->label->setToolTip(text);
}

QString StatusBar::ToolTip(int index) const
{
    const Panel* p = panel(index);
    return p ? p->label->toolTip() : QString();
}

QString StatusBar::Dump() const
{
    QStringList lines;
    for (const Panel& p : panels_)
        lines << p.label->text();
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
    const int index = item.toInt(&ok);
    if (!ok || !panel(index))
        return false;
    ClickPanel(index);
    return true;
}

std::optional<QStringList> StatusBar::ScriptDump()
{
    return Dump().split('\n');
}

void StatusBar::refreshClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    for (const Panel& p : panels_) {
        if (p.style == Style::Date)
            p.label->setText(now.toString("dd.MM.yyyy"));
        else if (p.style == Style::Time)
            p.label->setText(now.toString("hh:mm"));
    }
}

bool StatusBar::eventFilter(QObject* watched, QEvent* event)
{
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
