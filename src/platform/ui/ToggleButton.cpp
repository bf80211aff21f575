/*
 * Draws a push button that keeps a selected state of its own. The setters only store the state or
 * the colours and ask for a repaint; paintEvent then chooses between the style's usual look and a
 * gradient drawn by hand. A right press, from the mouse or from a script, ends in the onRightPress
 * callback, while the other mouse buttons go on to QPushButton and its click.
 */
#include "platform/ui/ToggleButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>
#include <QStylePainter>

namespace ui {

ToggleButton::ToggleButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {}

void ToggleButton::SetSelected(bool on)
{
    if (selected_ == on)
        return;
    selected_ = on;
    update();
}

void ToggleButton::SetColors(const QColor& light, const QColor& strong)
{
    light_ = light;
    strong_ = strong;
    update();
}

bool ToggleButton::ScriptClick(const QString& item)
{
    if (item != "right")
        return false;
    if (onRightPress)
        onRightPress();
    return true;
}

std::optional<QStringList> ToggleButton::ScriptDump()
{
    // name() writes the colour as #rrggbb, so a button left at its defaults gives "0", a tab and
    // "#ff0000".
    return QStringList{QString::number(selected_ ? 1 : 0) + "\t" + strong_.name()};
}

void ToggleButton::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::RightButton) {
        if (isEnabled() && onRightPress)
            onRightPress();
        // Accepted with or without a callback, so the press does not travel on to the parent
        // widget.
        e->accept();
        return;
    }
    QPushButton::mousePressEvent(e);
}

void ToggleButton::paintEvent(QPaintEvent* e)
{
    if (!selected_) {
        QPushButton::paintEvent(e);
        return;
    }
    QPainter p(this);
    QLinearGradient g(rect().topLeft(), rect().bottomLeft());
    g.setColorAt(0, light_);
    g.setColorAt(1, strong_);
    p.fillRect(rect(), g);
    p.setPen(isEnabled() ? palette().color(QPalette::ButtonText) : palette().color(QPalette::Disabled,
                                                                                      QPalette::ButtonText));
    // The one-pixel outline falls one pixel beyond the rectangle's width and height: for a button
    // 80 wide, a width of 79 puts the right edge on column 79, the last one visible.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    QFont f = font();
    f.setBold(true);
    p.setFont(f);
    // the caption's mnemonic as a button draws it: "&Total" shows an
    // underlined T, "&&" one ampersand
    p.drawText(rect(), Qt::AlignCenter | Qt::TextShowMnemonic, text());
    // the focus shows on a pressed button as on a released one: where the
    // keyboard moved it
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    if ((focus.state & QStyle::State_HasFocus) && (focus.state & QStyle::State_KeyboardFocusChange)) {
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = strong_;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}

} // namespace ui
