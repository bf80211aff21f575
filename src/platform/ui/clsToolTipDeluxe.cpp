/*
 * Shows a styled label as the balloon tip of the controls registered with it. Create builds the
 * label and resets the settings, and AddControl hooks a control through an event filter. From then
 * on an Enter event starts the delay timer, its timeout calls ShowTipFor, and that starts a second
 * timer which hides the tip again. Colours, width and font take effect through restyle, while
 * delays and title are read when a tip is next due.
 */
#include "platform/ui/clsToolTipDeluxe.h"

#include "platform/ui/ModFarbverlauf.h"
#include "platform/ui/ToolPlacement.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {
constexpr int kMaxDelay = 32767;
// Qt's own default delays when the window sets none
constexpr int kDefaultInitial = 500, kDefaultAutoPop = 5000;
// the control's property that names its tips
constexpr const char* kTipsProperty = "tirvoBalloonTips";
} // namespace

clsToolTipDeluxe::clsToolTipDeluxe()
{
    delay_ = new QTimer(this);
    delay_->setSingleShot(true);
    // pending_ is a QPointer, so a control deleted during the delay reads as null here and no tip
    // is shown.
    connect(delay_, &QTimer::timeout, this, [this] {
        if (pending_)
            ShowTipFor(pending_);
    });
    autopop_ = new QTimer(this);
    autopop_->setSingleShot(true);
    connect(autopop_, &QTimer::timeout, this, [this] { HideTip(); });
}

clsToolTipDeluxe::~clsToolTipDeluxe()
{
    // Runs before QObject deletes the child timers, so Destroy can still stop them.
    Destroy();
}

void clsToolTipDeluxe::MaxWidth(int32_t lMaxWidth)
{
    maxWidth_ = lMaxWidth;
    if (!created_)
        return;
    applied_.maxWidth = lMaxWidth;
    restyle();
}

void clsToolTipDeluxe::VisibleTime(int32_t lTime)
{
    // 40000 becomes 32767 and -5 becomes 0, which keeps -1 free to mean "not set" when ShowTipFor
    // picks the default time.
    if (created_)
        applied_.visibleTime = std::clamp<int32_t>(lTime, 0, kMaxDelay);
}

void clsToolTipDeluxe::DelayTime(int32_t lTime)
{
    if (created_)
        applied_.delayTime = std::clamp<int32_t>(lTime, 0, kMaxDelay);
}

void clsToolTipDeluxe::ToolTipTextColor(uint32_t lColor)
{
    if (!created_)
        return;
    applied_.textColor = lColor;
    restyle();
}

void clsToolTipDeluxe::ToolTipBackColor(uint32_t lColor)
{
    if (!created_)
        return;
    applied_.backColor = lColor;
    restyle();
}

void clsToolTipDeluxe::Font(const QFont* objFont)
{
    if (!objFont || !created_)
        return;
    font_ = *objFont;
    restyle();
}

void clsToolTipDeluxe::Create(QWidget* hWndParent, bool bAlwaysTip, bool bBalloonTip)
{
    // Controls of an earlier Create are unhooked here and have to be added again.
    Destroy();
    parent_ = hWndParent;
    created_ = true;
    // Colours, delays and title start afresh with each Create; only the width and the font outlive
    // it, being kept in maxWidth_ and font_.
    applied_ = {};
    applied_.alwaysTip = bAlwaysTip;
    applied_.balloon = bBalloonTip;
    applied_.maxWidth = maxWidth_;
    // A parent deletes the label along with itself. tip_ then turns null while created_ stays
    // true, so users of the label test tip_.
    tip_ = new QLabel(hWndParent, Qt::ToolTip | Qt::FramelessWindowHint);
    tip_->setObjectName("clsToolTipDeluxe");
    tip_->setWordWrap(true);
    tip_->setTextFormat(Qt::RichText);
    tip_->setMargin(6);
    restyle();
}

void clsToolTipDeluxe::Destroy()
{
    delay_->stop();
    autopop_->stop();
    for (auto& [w, tool] : tools_)
        if (w) {
            w->removeEventFilter(this);
            // The property names the object a control was added to last; if another one has taken
            // the control over since, its mark must stay.
            if (Of(w) == this)
                w->setProperty(kTipsProperty, QVariant());
        }
    tools_.clear();
    delete tip_.data();
    tip_ = nullptr;
    created_ = false;
}

void clsToolTipDeluxe::AddControl(QWidget* objControl, const QString& strCaption, bool bCenterToolTip)
{
    if (!created_ || !objControl)
        return;
    // Adding a control again replaces its text, and Qt keeps a single entry for a filter installed
    // twice.
    tools_[objControl] = {strCaption, bCenterToolTip};
    objControl->installEventFilter(this);
    objControl->setProperty(kTipsProperty, QVariant::fromValue(static_cast<QObject*>(this)));
    // The keys of tools_ are raw pointers, so an entry must go with its control, or Destroy would
    // touch a deleted widget.
    connect(objControl, &QObject::destroyed, this, [this, objControl] { tools_.erase(objControl); });
}

void clsToolTipDeluxe::SetToolTipTitle(const QString& strTitle, int16_t iTitleIcon)
{
    if (!created_)
        return;
    applied_.title = strTitle;
    applied_.titleIcon = iTitleIcon;
}

QString clsToolTipDeluxe::TipText(QWidget* control) const
{
    auto it = tools_.find(control);
    // a label has no window of its own, so the tip window never sees it
    if (it == tools_.end() || qobject_cast<QLabel*>(control))
        return {};
    return it->second.text;
}

bool clsToolTipDeluxe::ShowTipFor(QWidget* control)
{
    const QString text = TipText(control);
    // A text that isn't empty also proves the control has an entry, which the at() below relies
    // on.
    if (!tip_ || text.isEmpty() || !control)
        return false;
    if (!applied_.alwaysTip && !control->window()->isActiveWindow() && QGuiApplication::platformName() != "offscreen")
        return false;
    static const char* const icons[] = {"", "ℹ ", "⚠ ", "⛔ "};
    QString html;
    if (!applied_.title.isEmpty())
        html += "<b>" + QString::fromUtf8(icons[std::clamp(applied_.titleIcon, 0, 3)]) +
                applied_.title.toHtmlEscaped() + "</b><br>";
    // Escaping comes first: the label renders rich text, so "a<b" has to show literally while the
    // inserted breaks stay tags.
    html += text.toHtmlEscaped().replace('\n', "<br>");
    tip_->setText(html);
    // The placement below uses the label's size, so it must fit the new text by then.
    tip_->adjustSize();
    // Centred, a tip 160 wide under a control 100 wide starts 30 pixels left of the control (50 -
    // 80).
    QPoint at = tools_.at(control).center
                    ? control->mapToGlobal(QPoint(control->width() / 2 - tip_->width() / 2, control->height()))
                    : QCursor::pos() + QPoint(0, 20);
    // the tip lies on the screen: beside the edge it would run over, above
    // the control where there is no room below it
    if (QScreen* screen = control->screen()) {
        const QRect area = screen->availableGeometry();
        QRect r(at, tip_->size());
        // A control whose top is at y 1000 gets a tip ending at 999, so the two don't overlap.
        if (r.bottom() > area.bottom())
            r.moveBottom(control->mapToGlobal(QPoint(0, 0)).y() - 1);
        at = MovedInto(r, area).topLeft();
    }
    tip_->move(at);
    tip_->show();
    // Starting a running timer restarts it, so a tip shown anew stays for its full time.
    autopop_->start(applied_.visibleTime >= 0 ? applied_.visibleTime : kDefaultAutoPop);
    return true;
}

QWidget* clsToolTipDeluxe::TipWindow() const
{
    return tip_ && tip_->isVisible() ? tip_.data() : nullptr;
}

clsToolTipDeluxe* clsToolTipDeluxe::Of(const QWidget* control)
{
    return control ? dynamic_cast<clsToolTipDeluxe*>(control->property(kTipsProperty).value<QObject*>()) : nullptr;
}

void clsToolTipDeluxe::HideTip()
{
    autopop_->stop();
    if (tip_)
        tip_->hide();
}

// Builds the whole style sheet from applied_ on each call, so setters can come in any order after
// Create. Unset colours come from the application's palette, and a width of 0 or less means no
// limit.
void clsToolTipDeluxe::restyle()
{
    if (!tip_)
        return;
    const QColor back = applied_.backColor ? ModFarbverlauf::ToQColor(*applied_.backColor)
                                           : QApplication::palette().color(QPalette::ToolTipBase);
    const QColor fore = applied_.textColor ? ModFarbverlauf::ToQColor(*applied_.textColor)
                                           : QApplication::palette().color(QPalette::ToolTipText);
    tip_->setStyleSheet(QString("QLabel { background-color: %1; color: %2; border: 1px solid %2; border-radius: %3px; }")
                            .arg(back.name(), fore.name())
                            .arg(applied_.balloon ? 6 : 0));
    tip_->setMaximumWidth(applied_.maxWidth > 0 ? applied_.maxWidth : QWIDGETSIZE_MAX);
    if (font_)
        tip_->setFont(*font_);
}

bool clsToolTipDeluxe::eventFilter(QObject* watched, QEvent* event)
{
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || !tools_.count(w))
        return false;
    switch (event->type()) {
    case QEvent::Enter:
        // There is one pending control for all; entering another one replaces it and restarts the
        // delay.
        pending_ = w;
        delay_->start(applied_.delayTime >= 0 ? applied_.delayTime : kDefaultInitial);
        break;
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::Hide:
        // Stopping the delay as well keeps a tip from popping up after a click; it takes a new
        // Enter to bring it back.
        delay_->stop();
        pending_ = nullptr;
        HideTip();
        break;
    case QEvent::ToolTip:
        // our own tip replaces the plain one
        return !TipText(w).isEmpty();
    default: break;
    }
    return false;
}

std::unique_ptr<clsToolTipDeluxe> ButtonTips(QWidget* form, const std::vector<std::pair<QWidget*, QString>>& tips)
{
    constexpr uint32_t kHellgelb = 0xC0FFFF;
    auto t = std::make_unique<clsToolTipDeluxe>();
    // Create has to come before the colour and time setters, which do nothing without it. The
    // caller must keep the returned object, as the tips end with it.
    t->Create(form, true, true);
    t->MaxWidth(600);
    t->VisibleTime(10000);
    t->DelayTime(1000);
    t->ToolTipBackColor(kHellgelb);
    t->ToolTipTextColor(0);
    for (const auto& [control, text] : tips)
        t->AddControl(control, text);
    return t;
}

} // namespace ui
