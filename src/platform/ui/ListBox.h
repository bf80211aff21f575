#pragma once
// List box of the old controls: entries of text, one or several selected, and
// MouseDown / MouseUp with the button once Qt has changed the selection. A
// multi-select list toggles the clicked entry and leaves the others.
#include "platform/ui/Scriptable.h"

#include <QListWidget>

namespace ui {

class ListBox : public QListWidget, public Scriptable {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr, bool multiSelect = false);

    // The entry with the caret (the last one clicked), -1 for none.
    int ListIndex() const { return currentRow(); }
    bool Selected(int index) const;
    void SetSelected(int index, bool on);
    int SelCount() const;

    // test scripts: "select NAME i" clicks entry i with the left button,
    // "click NAME/right" (or left) releases that button over the list without
    // an entry; dump gives "<1 or 0>\t<entry>" per entry (1 = selected)
    bool ScriptSelect(int index) override;
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

signals:
    void MouseDown(Qt::MouseButton button);
    void MouseUp(Qt::MouseButton button);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
};

} // namespace ui
