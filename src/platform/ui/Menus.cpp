#include "platform/ui/Menus.h"

#include "platform/TestLog.h"
#include "platform/ui/TestScript.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace ui {

QAction* MenuArray::operator()(int index) const
{
    auto it = items_.find(index);
    return it == items_.end() ? nullptr : it->second;
}

std::vector<int> MenuArray::Indices() const
{
    std::vector<int> r;
    for (const auto& [i, a] : items_)
        r.push_back(i);
    return r;
}

int MenuArray::IndexOf(const QAction* item) const
{
    for (const auto& [i, a] : items_)
        if (a == item)
            return i;
    return -1;
}

QString ElementName(const QString& arrayName, int index)
{
    return arrayName + "(" + QString::number(index) + ")";
}

QAction* AddMenuItem(QMenu* menu, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = caption == "-" ? menu->addSeparator() : menu->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    return a;
}

static void nameMenu(QMenu* m, const QString& name)
{
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
}

QMenu* AddMenuTitle(QMenuBar* bar, const QString& name, const QString& caption)
{
    QMenu* m = bar->addMenu(caption);
    nameMenu(m, name);
    return m;
}

QMenu* AddSubmenu(QMenu* menu, const QString& name, const QString& caption)
{
    QMenu* m = menu->addMenu(caption);
    nameMenu(m, name);
    return m;
}

QAction* AddMenuBarItem(QMenuBar* bar, const QString& name, const QString& caption, const QString& shortcut)
{
    QAction* a = bar->addAction(caption);
    a->setObjectName(name);
    if (!shortcut.isEmpty())
        a->setShortcut(QKeySequence(shortcut, QKeySequence::PortableText));
    return a;
}

void SetTag(QAction* item, const QString& tag)
{
    item->setData(tag);
}

QString Tag(const QAction* item)
{
    return item->data().toString();
}

QAction* FindAction(const QWidget* root, const QString& name)
{
    return root->findChild<QAction*>(name);
}

void PopupMenu(QMenu* menu, const QPoint& globalPos)
{
    if (!menu)
        return;
    if (TestScript::Running()) {
        platform::AppendTestLog("popup", menu->objectName().toStdString(), "");
        return;
    }
    menu->popup(globalPos);
}

} // namespace ui
