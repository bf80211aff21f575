/*
 * Keeps the caption and a 0/1 value apart from the widgets that show them, so both outlast the
 * tick box, which is created and deleted on demand. While the box exists it draws the caption and
 * the group title is only blanks. User and script clicks on it share one handler, which stores the
 * value before emitting Click.
 */
#include "platform/ui/Frame.h"

#include <QMouseEvent>

#include <QCheckBox>
#include <QResizeEvent>

namespace ui {

Frame::Frame(const QString& title, QWidget* parent) : QGroupBox(title, parent), caption_(title) {}

void Frame::SetHeaderCheck(bool on)
{
    if (on == HasHeaderCheck())
        return;
    if (!on) {
        delete check_;
        // The other methods test this pointer; value_ stays, so a later box starts in the same
        // state.
        check_ = nullptr;
        setTitle(caption_);
        return;
    }
    // the tick box carries the caption; the frame's own title keeps the gap
    check_ = new QCheckBox(caption_, this);
    check_->setChecked(value_ != 0);
    setTitle(QString(caption_.size() + 6, ' '));
    // clicked, unlike toggled, stays silent on setChecked, so SetValue raises no Click.
    connect(check_, &QCheckBox::clicked, this, [this](bool on) {
        value_ = on ? 1 : 0;
        emit Click();
    });
    check_->adjustSize();
    check_->move(8, 0);
    check_->show();
}

bool Frame::HasHeaderCheck() const
{
    return check_ != nullptr;
}

int Frame::Value() const
{
    return value_;
}

void Frame::SetValue(int value)
{
    value_ = value != 0 ? 1 : 0;
    if (check_)
        check_->setChecked(value_ != 0);
}

void Frame::SetCaption(const QString& title)
{
    caption_ = title;
    if (check_) {
        check_->setText(title);
        check_->adjustSize();
        setTitle(QString(title.size() + 6, ' '));
    } else {
        setTitle(title);
    }
}

QString Frame::Caption() const
{
    return caption_;
}

bool Frame::ScriptSet(const QString& text)
{
    bool ok = false;
    const int v = text.toInt(&ok);
    if (!ok || !check_)
        return false;
    // Any nonzero number means ticked: "5" clicks a clear box once, giving 1, and leaves a ticked
    // one alone.
    if ((v != 0) != (value_ != 0))
        check_->click();
    return true;
}

bool Frame::ScriptClick(const QString& item)
{
    if (!item.isEmpty())
        return false;
    if (!check_) {
        emit FrameClick();
        return true;
    }
    check_->click();
    return true;
}

void Frame::mousePressEvent(QMouseEvent* e)
{
    QGroupBox::mousePressEvent(e);
    if (e->button() == Qt::LeftButton)
        emit FrameClick();
}

std::optional<QStringList> Frame::ScriptDump()
{
    return QStringList{QString::number(value_) + "\t" + QString(caption_).remove('&')};
}

void Frame::resizeEvent(QResizeEvent* e)
{
    QGroupBox::resizeEvent(e);
    if (check_)
        check_->move(8, 0);
}

} // namespace ui
