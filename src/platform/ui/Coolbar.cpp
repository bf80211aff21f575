/*
 * Builds a row of tool buttons, some with menus, and turns their clicks into the two signals
 * ButtonClick and ButtonDropDownClick. What is known about a button sits in buttons_, and the
 * numbers callers use are turned into its positions by entry(). Mouse clicks, ClickButton and
 * script lines mostly go through the Qt button or action, so the same connections made in
 * AddButton and AddItem report them. Changes of size or text are stored first and then applied to
 * every button by applyLook, which also has the bar placed again.
 */
#include "platform/ui/Coolbar.h"

#include "platform/ui/Docking.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

namespace ui {

Coolbar::Coolbar(QWidget* parent) : QWidget(parent)
{
    // The stretch stays the last item of the layout and takes the spare width, so the buttons stay
    // together at the left. AddButton relies on it being there.
    layout_ = new QHBoxLayout(this);
    layout_->setContentsMargins(2, 2, 2, 2);
    layout_->setSpacing(1);
    layout_->addStretch(1);
    setAutoFillBackground(true);
}

// Button 1 is buttons_[0]. Number 0, which IndexOf gives for an unknown key, yields null here, so
// callers can pass its result straight on. The pointer holds only until the next AddButton, since
// growing the vector may move the entries.
const Coolbar::Entry* Coolbar::entry(int index) const
{
    if (index < 1 || index > ButtonCount())
        return nullptr;
    return &buttons_[static_cast<size_t>(index - 1)];
}

int Coolbar::AddButton(const QString& key, const QString& caption, Kind kind, const QIcon& icon,
                       const QString& toolTip)
{
    auto* b = new QToolButton(this);
    // This must run before the push_back below, so that IndexOf finds earlier buttons only. The
    // number is the button's position, not a count of the duplicates: if buttons 1 and 3 share the
    // key "Open", the second of them is named "Open(3)".
    b->setObjectName(IndexOf(key) ? key + "(" + QString::number(ButtonCount() + 1) + ")" : key);
    b->setText(caption);
    b->setIcon(icon);
    b->setToolTip(toolTip.isEmpty() ? caption : toolTip);
    b->setAutoRaise(true);
    QMenu* menu = nullptr;
    // The handlers below capture this number. It stays right because entries are only appended,
    // never removed or reordered.
    const int index = ButtonCount() + 1;
    if (kind != Kind::Button) {
        menu = new QMenu(b);
        menu->setObjectName(key + "Menu");
        b->setMenu(menu);
        b->setPopupMode(kind == Kind::Split ? QToolButton::MenuButtonPopup : QToolButton::InstantPopup);
        // The menu's opening stands for the click here. The signal goes out before the menu is on
        // screen, so a handler can still fill or change it.
        if (kind == Kind::DropDown)
            connect(menu, &QMenu::aboutToShow, this, [this, index] { emit ButtonClick(index, Key(index)); });
    }
    // Each button gets just one of the two connections, so one click gives one ButtonClick. For a
    // split button, opening the menu by the arrow reports nothing.
    if (kind != Kind::DropDown)
        connect(b, &QToolButton::clicked, this, [this, index] { emit ButtonClick(index, Key(index)); });
    buttons_.push_back({key, kind, b, menu, {}});
    // Inserts before the trailing stretch.
    layout_->insertWidget(layout_->count() - 1, b);
    applyLook();
    return index;
}

QToolButton* Coolbar::Button(int index) const
{
    const Entry* e = entry(index);
    return e ? e->button : nullptr;
}

QString Coolbar::Key(int index) const
{
    const Entry* e = entry(index);
    return e ? e->key : QString();
}

Coolbar::Kind Coolbar::KindOf(int index) const
{
    const Entry* e = entry(index);
    return e ? e->kind : Kind::Button;
}

int Coolbar::IndexOf(const QString& key) const
{
    for (int i = 1; i <= ButtonCount(); ++i)
        if (buttons_[static_cast<size_t>(i - 1)].key == key)
            return i;
    return 0;
}

QAction* Coolbar::AddItem(int button, const QString& caption)
{
    // Plain buttons have no menu and are refused like a number out of range.
    if (button < 1 || button > ButtonCount() || !buttons_[static_cast<size_t>(button - 1)].menu)
        return nullptr;
    Entry& e = buttons_[static_cast<size_t>(button - 1)];
    QAction* a = caption == "-" ? e.menu->addSeparator() : e.menu->addAction(caption);
    // Separators are stored and counted too: after "Open", "-" and "Close", the item "Close" has
    // number 3.
    e.items.push_back(a);
    const int item = static_cast<int>(e.items.size());
    a->setObjectName(e.key + "/" + QString::number(item));
    connect(a, &QAction::triggered, this, [this, button, item] { emit ButtonDropDownClick(button, item); });
    return a;
}

QAction* Coolbar::Item(int button, int item) const
{
    const Entry* e = entry(button);
    if (!e || item < 1 || item > static_cast<int>(e->items.size()))
        return nullptr;
    return e->items[static_cast<size_t>(item - 1)];
}

int Coolbar::ItemCount(int button) const
{
    const Entry* e = entry(button);
    return e ? static_cast<int>(e->items.size()) : 0;
}

QMenu* Coolbar::Menu(int button) const
{
    const Entry* e = entry(button);
    return e ? e->menu : nullptr;
}

void Coolbar::SetButtonSize(int width, int height)
{
    buttonWidth_ = width;
    buttonHeight_ = height;
    applyLook();
}

void Coolbar::SetTextShown(bool shown)
{
    textShown_ = shown;
    applyLook();
}

void Coolbar::applyLook()
{
    // the icon fills the button but for a small margin; texts go below it
    const int icon = std::max(8, std::min(buttonWidth_, buttonHeight_) - 8);
    for (const Entry& e : buttons_) {
        e.button->setIconSize(QSize(icon, icon));
        e.button->setToolButtonStyle(textShown_ ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
        e.button->setMinimumSize(buttonWidth_, buttonHeight_);
    }
    // New sizes or texts can change the bar's height. A docked bar is put back at its edge,
    // another one only gets the new height.
    PlaceDocked(this);
}

void Coolbar::ClickButton(int index)
{
    const Entry* e = entry(index);
    // isHidden() asks about the button itself, so a button whose window is not on screen yet can
    // still be clicked.
    if (!e || e->button->isHidden() || !e->button->isEnabled())
        return;
    if (e->kind == Kind::DropDown) {
        // the menu's aboutToShow reports the click
        e->menu->popup(e->button->mapToGlobal(QPoint(0, e->button->height())));
        return;
    }
    e->button->click();
}

// The trigger runs the connected handlers before it returns, so by the time the result is true
// ButtonDropDownClick has been emitted.
bool Coolbar::ClickItem(int button, int item)
{
    QAction* a = Item(button, item);
    if (!a || a->isSeparator() || !a->isVisible() || !a->isEnabled())
        return false;
    a->trigger();
    return true;
}

bool Coolbar::ScriptClick(const QString& item)
{
    // Only the first colon separates: "Print:Page:2" gives the key "Print" and the item "Page:2".
    const QString key = item.section(':', 0, 0);
    const QString sub = item.section(':', 1);
    const int index = IndexOf(key);
    const Entry* e = entry(index);
    if (!e || e->button->isHidden() || !e->button->isEnabled())
        return false;
    if (sub.isEmpty()) {
        // a script never waits in an open menu
        if (e->kind == Kind::DropDown)
            emit ButtonClick(index, key);
        else
            e->button->click();
        return true;
    }
    return ClickItem(index, scriptItem(index, sub));
}

// A text that reads as a number is taken as one, even if some item has it as its caption. The
// range is not checked here, Item() does that. Captions are compared without their "&", so "&Open"
// is found as "Open", and the first match wins.
int Coolbar::scriptItem(int index, const QString& sub) const
{
    bool isNumber = false;
    int n = sub.toInt(&isNumber);
    if (!isNumber) {
        n = 0;
        for (int i = 1; i <= ItemCount(index) && n == 0; ++i)
            if (QString(Item(index, i)->text()).remove('&') == sub)
                n = i;
    }
    return n;
}

QWidget* Coolbar::ScriptPart(const QString& item)
{
    return Button(IndexOf(item.section(':', 0, 0)));
}

// Gives a text only where the button or item exists, is shown and is disabled. An empty answer
// therefore does not mean that the click would work: an unknown key gives one too.
QString Coolbar::ScriptClickRefusal(const QString& item)
{
    const QString sub = item.section(':', 1);
    const int index = IndexOf(item.section(':', 0, 0));
    const Entry* e = entry(index);
    if (!e || e->button->isHidden())
        return {};
    if (!e->button->isEnabled())
        return "disabled item " + item;
    if (sub.isEmpty())
        return {};
    const QAction* a = Item(index, scriptItem(index, sub));
    if (a && !a->isSeparator() && a->isVisible() && !a->isEnabled())
        return "disabled item " + item;
    return {};
}

std::optional<QStringList> Coolbar::ScriptDump()
{
    QStringList lines;
    for (const Entry& e : buttons_) {
        if (e.button->isHidden())
            continue;
        QString line = e.key + '\t' + QString(e.button->text()).remove('&');
        if (!e.button->isEnabled())
            line += "\tdisabled";
        lines << line;
    }
    return lines;
}

} // namespace ui
