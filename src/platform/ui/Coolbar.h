#pragma once
// Tool bar with buttons and drop-down items. Buttons are numbered from 1 in
// the order they were added and carry a key (two buttons may share one);
// the items of a drop-down button are numbered from 1 within it. The button's
// objectName is its key (a later button with the same key gets
// "<key>(<number>)"), an item's objectName is "<key>/<item>".
#include <QIcon>
#include <QWidget>

#include "platform/ui/Scriptable.h"

#include <vector>

class QAction;
class QHBoxLayout;
class QMenu;
class QToolButton;

namespace ui {

class Coolbar : public QWidget, public Scriptable {
    Q_OBJECT
public:
    // DropDown: a click opens the menu. Split: a click on the button runs the
    // button, its arrow opens the menu.
    enum class Kind { Button, DropDown, Split };

    explicit Coolbar(QWidget* parent = nullptr);

    // Adds a button at the end; returns its number.
    int AddButton(const QString& key, const QString& caption, Kind kind, const QIcon& icon = {},
                  const QString& toolTip = {});
    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    // Button number 1 .. ButtonCount(), nullptr outside.
    QToolButton* Button(int index) const;
    QString Key(int index) const;
    Kind KindOf(int index) const;
    // The first button with that key, 0 when none.
    int IndexOf(const QString& key) const;

    // Adds an item to a drop-down button's menu; "-" adds a separator.
    QAction* AddItem(int button, const QString& caption);
    QAction* Item(int button, int item) const;
    int ItemCount(int button) const;
    QMenu* Menu(int button) const;

    // Size of every button (pixels); the icons scale with it.
    void SetButtonSize(int width, int height);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }

    // Button texts under the icons, or icons only.
    void SetTextShown(bool shown);
    bool TextShown() const { return textShown_; }

    // What a user's click does: a plain or split button emits ButtonClick;
    // a drop-down button emits ButtonClick and opens its menu. Hidden or
    // disabled buttons do nothing.
    void ClickButton(int index);
    // A click on a drop-down item: emits ButtonDropDownClick when the item is
    // visible and enabled. Returns whether it did.
    bool ClickItem(int button, int item);

    // test scripts: "click Coolbar1/KEY" clicks the button without opening
    // its menu, "click Coolbar1/KEY:ITEM" a drop-down item by caption or
    // number; dump writes one line per shown button: key, caption, and
    // "disabled" when it is.
    bool ScriptClick(const QString& item) override;
    QString ScriptClickRefusal(const QString& item) override;
    QWidget* ScriptPart(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;


signals:
    void ButtonClick(int index, const QString& key);
    void ButtonDropDownClick(int button, int item);

private:
    // A drop-down item of a script line: its number, or the number of the
    // item with that caption; 0 for none.
    int scriptItem(int index, const QString& sub) const;
    struct Entry {
        QString key;
        Kind kind;
        QToolButton* button;
        QMenu* menu;
        std::vector<QAction*> items;
    };
    const Entry* entry(int index) const;
    void applyLook();

    std::vector<Entry> buttons_;
    QHBoxLayout* layout_ = nullptr;
    int buttonWidth_ = 52;
    int buttonHeight_ = 52;
    bool textShown_ = true;
};

} // namespace ui
