#pragma once
// Command button with a drop-down menu: a click opens the menu; its items are
// numbered from 1, may carry a key, and can be disabled or hidden; choosing
// one emits MenuClick with its number and key. The button can be held in a
// pressed state and shows a balloon tip with a title.
#include <QPushButton>

#include "platform/ui/Scriptable.h"

#include <vector>

class QAction;
class QMenu;

namespace ui {

// Gives a control a balloon-style tip: a bold title (icon 0 none,
// 1 information, 2 warning, 3 error) over the text; CR LF or LF break lines.
void SetBalloonTip(QWidget* control, const QString& title, const QString& text, int icon = 0);

class MenuButton : public QPushButton, public Scriptable {
    Q_OBJECT
public:
    explicit MenuButton(QWidget* parent = nullptr);

    // Adds an item at the end; returns its number (1, 2, ...).
    int AddItem(const QString& caption, const QString& key = {});
    int ItemCount() const { return static_cast<int>(items_.size()); }
    // The item's action (null for a number that is none).
    QAction* Item(int n) const;
    void SetItemCaption(int n, const QString& caption);
    QString ItemCaption(int n) const;
    QString ItemKey(int n) const;
    void SetItemEnabled(int n, bool on);
    bool ItemEnabled(int n) const;
    void SetItemVisible(int n, bool on);
    bool ItemVisible(int n) const;

    // Split: a click is the button's own (clicked), and only the arrow at
    // its right edge opens the menu.
    void SetSplit(bool on);
    bool Split() const { return split_; }

    // The button stays down while pressed is set.
    void SetPressed(bool on);
    bool Pressed() const { return pressed_; }

    // The button's balloon tip (see SetBalloonTip).
    void SetBalloon(const QString& title, const QString& text, int icon = 0);
    QString BalloonTitle() const { return balloonTitle_; }
    QString BalloonText() const { return balloonText_; }
    int BalloonIcon() const { return balloonIcon_; }

    QMenu* Menu() const { return menu_; }
    // Opens the drop-down under the button (as the click does).
    void ShowMenu();
    // What choosing item n does; false (and nothing emitted) when the item
    // is missing, hidden or disabled.
    bool ChooseItem(int n);

    // test scripts: "click NAME" opens the menu, "click NAME/ITEM" chooses
    // an item by its number, key or caption; dump lists the items as
    // "<n>\t<caption>\t<key>" with "\tdisabled"/"\thidden" marks.
    bool ScriptClick(const QString& item) override;
    QString ScriptClickRefusal(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

signals:
    void MenuClick(int index, const QString& key);

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    int arrowWidth() const;
    bool split_ = false;
    int find(const QString& item) const;

    QMenu* menu_ = nullptr;
    std::vector<QAction*> items_;
    bool pressed_ = false;
    QString balloonTitle_, balloonText_;
    int balloonIcon_ = 0;
};

} // namespace ui
