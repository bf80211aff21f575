#include "platform/ui/MenuButton.h"

#include "platform/ui/Menus.h"

#include <QAction>
#include <QMenu>

namespace ui {

MenuButton::MenuButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent), menu_(new QMenu(this))
{
    setAutoDefault(false);
}

QAction* MenuButton::AddItem(const QString& caption)
{
    QAction* a = menu_->addAction(caption);
    a->setObjectName(caption);
    return a;
}

QAction* MenuButton::Item(int number) const
{
    const auto items = menu_->actions();
    return number >= 1 && number <= items.size() ? items[number - 1] : nullptr;
}

void MenuButton::Open()
{
    menu_->setObjectName(objectName() + "/menu");
    PopupMenu(menu_, mapToGlobal(QPoint(0, height())));
}

bool MenuButton::ScriptClick(const QString& item)
{
    if (item.isEmpty())
        return false;
    for (QAction* a : menu_->actions())
        if (a->objectName() == item || a->text().remove('&') == item) {
            // an item the window disabled takes no click
            if (a->isEnabled())
                a->trigger();
            return a->isEnabled();
        }
    return false;
}

} // namespace ui
