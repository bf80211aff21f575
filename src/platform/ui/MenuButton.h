#pragma once
// Command button with a drop-down menu: a click is the button's own (the
// window decides when to open the menu with Open), an item is picked from
// the menu. Test scripts pick an item with "click NAME/ITEM".
#include "platform/ui/Scriptable.h"

#include <QPushButton>

class QAction;
class QMenu;

namespace ui {

class MenuButton : public QPushButton, public Scriptable {
public:
    explicit MenuButton(const QString& caption, QWidget* parent = nullptr);

    // Appends an item (numbered from 1 in adding order).
    QAction* AddItem(const QString& caption);
    QAction* Item(int number) const;
    QMenu* Menu() const { return menu_; }
    // Drops the menu down below the button.
    void Open();

    bool ScriptClick(const QString& item) override;

private:
    QMenu* menu_;
};

} // namespace ui
