/*
 * Runs a push button with a drop-down menu whose items are addressed by number, and builds
 * rich-text tool tips. A click on the button, or on its arrow when split, reaches ShowMenu; an
 * item chosen there or by a script ends in ChooseItem, which emits MenuClick. The item numbers are
 * positions in items_ plus one, and the getters and setters tolerate a number that has no item.
 */
#include "platform/ui/MenuButton.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>

namespace ui {

void SetBalloonTip(QWidget* control, const QString& title, const QString& text, int icon)
{
    if (!control)
        return;
    QString body = text.toHtmlEscaped();
    // CR LF has to go first, or its LF would be replaced alone and a stray CR would stay. Escaping
    // comes before both, since it would turn the inserted tags into text.
    body.replace("\r\n", "<br>").replace("\n", "<br>");
    static const char* const icons[] = {"", "&#x2139; ", "&#x26A0; ", "&#x26D4; "};
    const QString mark = icon >= 1 && icon <= 3 ? icons[icon] : "";
    // Without a title the icon mark is left out as well.
    control->setToolTip(title.isEmpty() ? body : "<b>" + mark + title.toHtmlEscaped() + "</b><br>" + body);
}

MenuButton::MenuButton(QWidget* parent) : QPushButton(parent)
{
    menu_ = new QMenu(this);
    // Keeps the button from becoming the default button of a dialog, where Enter would open the
    // menu.
    setAutoDefault(false);
    // the menu opens on our own click: QPushButton's built-in menu would run
    // a nested loop that a test script cannot step through
    connect(this, &QPushButton::clicked, this, [this] {
        // a click does not change the pressed state
        if (isCheckable())
            setChecked(pressed_);
        if (!split_)
            ShowMenu();
    });
}

void MenuButton::SetSplit(bool on)
{
    split_ = on;
    update();
}

int MenuButton::arrowWidth() const
{
    return split_ ? 16 : 0;
}

void MenuButton::mousePressEvent(QMouseEvent* e)
{
    // The arrow zone is the last 16 pixels: in a button 100 wide, a left press at x 84 or more
    // opens the menu. It skips the base class, so no clicked signal follows.
    if (split_ && e->button() == Qt::LeftButton && e->position().x() >= width() - arrowWidth()) {
        ShowMenu();
        return;
    }
    QPushButton::mousePressEvent(e);
}

void MenuButton::paintEvent(QPaintEvent* e)
{
    QPushButton::paintEvent(e);
    if (!split_)
        return;
    QPainter p(this);
    const int x = width() - arrowWidth();
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(x, 4, x, height() - 5);
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const int cx = x + arrowWidth() / 2, cy = height() / 2;
    const QPoint tri[3] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 3}};
    p.drawPolygon(tri, 3);
}

int MenuButton::AddItem(const QString& caption, const QString& key)
{
    QAction* a = menu_->addAction(caption);
    // Counted before the push, so the first item gets 1. The connection keeps this number; it
    // stays right because items are only ever appended to items_.
    const int n = ItemCount() + 1;
    a->setData(key);
    items_.push_back(a);
    connect(a, &QAction::triggered, this, [this, n] { ChooseItem(n); });
    return n;
}

QAction* MenuButton::Item(int n) const
{
    return n >= 1 && n <= ItemCount() ? items_[static_cast<size_t>(n - 1)] : nullptr;
}

void MenuButton::SetItemCaption(int n, const QString& caption)
{
    if (QAction* a = Item(n))
        a->setText(caption);
}

QString MenuButton::ItemCaption(int n) const
{
    QAction* a = Item(n);
    return a ? a->text() : QString();
}

QString MenuButton::ItemKey(int n) const
{
    QAction* a = Item(n);
    return a ? a->data().toString() : QString();
}

void MenuButton::SetItemEnabled(int n, bool on)
{
    if (QAction* a = Item(n))
        a->setEnabled(on);
}

bool MenuButton::ItemEnabled(int n) const
{
    QAction* a = Item(n);
    return a && a->isEnabled();
}

void MenuButton::SetItemVisible(int n, bool on)
{
    if (QAction* a = Item(n))
        a->setVisible(on);
}

bool MenuButton::ItemVisible(int n) const
{
    QAction* a = Item(n);
    return a && a->isVisible();
}

void MenuButton::SetPressed(bool on)
{
    pressed_ = on;
    // setChecked does nothing on a button that is not checkable. A button being released therefore
    // stays checkable until it is unchecked, and loses the property only afterwards.
    setCheckable(on || isChecked());
    setChecked(on);
    if (!on)
        setCheckable(false);
}

void MenuButton::SetBalloon(const QString& title, const QString& text, int icon)
{
    balloonTitle_ = title;
    balloonText_ = text;
    balloonIcon_ = icon;
    SetBalloonTip(this, title, text, icon);
}

void MenuButton::ShowMenu()
{
    PopupMenu(menu_, mapToGlobal(QPoint(0, height())));
}

// Menu choices and scripted clicks both end here, so the same conditions hold for both; a disabled
// button refuses its items too.
bool MenuButton::ChooseItem(int n)
{
    QAction* a = Item(n);
    if (!a || !a->isVisible() || !a->isEnabled() || !isEnabled())
        return false;
    emit MenuClick(n, ItemKey(n));
    return true;
}

// Tries number, then key, then caption without its & marks; 0 means not found. Text that reads as
// a number is taken as nothing else: with three items, "7" gives 0 even if an item has the key
// "7".
int MenuButton::find(const QString& item) const
{
    bool number = false;
    const int n = item.toInt(&number);
    if (number)
        return Item(n) ? n : 0;
    for (int i = 1; i <= ItemCount(); ++i)
        if (ItemKey(i) == item)
            return i;
    for (int i = 1; i <= ItemCount(); ++i)
        if (QString(ItemCaption(i)).remove('&') == item)
            return i;
    return 0;
}

bool MenuButton::ScriptClick(const QString& item)
{
    if (item.isEmpty()) {
        click();
        return true;
    }
    return ChooseItem(find(item));
}

QString MenuButton::ScriptClickRefusal(const QString& item)
{
    const int n = find(item);
    // Only a visible item is reported as disabled; a hidden or unknown one gives an empty answer.
    if (n > 0 && ItemVisible(n) && (!ItemEnabled(n) || !isEnabled()))
        return "disabled item " + item;
    return {};
}

std::optional<QStringList> MenuButton::ScriptDump()
{
    QStringList out;
    for (int n = 1; n <= ItemCount(); ++n) {
        QString line = QString::number(n) + "\t" + ItemCaption(n) + "\t" + ItemKey(n);
        // a hidden action reports itself disabled too
        if (ItemVisible(n) && !ItemEnabled(n))
            line += "\tdisabled";
        if (!ItemVisible(n))
            line += "\thidden";
        out << line;
    }
    return out;
}

} // namespace ui
