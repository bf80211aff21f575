/*
 * Turns mouse presses and releases into signals on top of Qt's list handling, and lets test
 * scripts send the same signals without a mouse. Real clicks pass through the two event handlers,
 * scripted ones through ScriptSelect and ScriptClick. An index without an entry changes nothing.
 */
#include "platform/ui/ListBox.h"

#include <QMouseEvent>

namespace ui {

ListBox::ListBox(QWidget* parent, bool multiSelect) : QListWidget(parent)
{
    setSelectionMode(multiSelect ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool ListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void ListBox::SetSelected(int index, bool on)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(on);
}

int ListBox::SelCount() const
{
    return static_cast<int>(selectedItems().size());
}

// Changes the selection before it sends the signals, so a slot finds the state it would find after
// a real left click.
bool ListBox::ScriptSelect(int index)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return false;
    // a click moves the caret; in a multi-select list it toggles the entry
    setCurrentItem(it, selectionMode() == QAbstractItemView::MultiSelection ? QItemSelectionModel::Toggle
                                                                             : QItemSelectionModel::ClearAndSelect);
    emit MouseDown(Qt::LeftButton);
    emit MouseUp(Qt::LeftButton);
    return true;
}

// Leaves the selection alone. An empty item counts as left; any other word sends nothing and
// returns false.
bool ListBox::ScriptClick(const QString& item)
{
    const Qt::MouseButton b = item == "right" ? Qt::RightButton : Qt::LeftButton;
    if (!item.isEmpty() && item != "right" && item != "left")
        return false;
    emit MouseDown(b);
    emit MouseUp(b);
    return true;
}

std::optional<QStringList> ListBox::ScriptDump()
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << QString(item(i)->isSelected() ? "1\t" : "0\t") + item(i)->text();
    return out;
}

void ListBox::mousePressEvent(QMouseEvent* e)
{
    // a right click leaves the selection as it is
    if (e->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(e);
    // Comes after the base class, so a slot that asks for the selection gets the new one.
    emit MouseDown(e->button());
}

void ListBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(e);
    emit MouseUp(e->button());
}

} // namespace ui
