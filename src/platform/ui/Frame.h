#pragma once
// A frame whose title may carry a tick box. Value is the tick box's state
// (0 clear, 1 ticked); the frame's own controls stay usable either way.
#include <QGroupBox>

#include "platform/ui/Scriptable.h"

class QCheckBox;

namespace ui {

class Frame : public QGroupBox, public Scriptable {
    Q_OBJECT
public:
    explicit Frame(const QString& title = {}, QWidget* parent = nullptr);

    // Shows or hides the tick box in the title.
    void SetHeaderCheck(bool on);
    bool HasHeaderCheck() const;
    int Value() const;
    void SetValue(int value);
    void SetCaption(const QString& title);
    QString Caption() const;
    // The tick box in the title (null without one).
    QCheckBox* HeaderCheck() const { return check_; }

    // test scripts: "set NAME 0/1" ticks as a click would; dump gives
    // "<value>\t<caption>"
    bool ScriptSet(const QString& text) override;
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

signals:
    // A user's click on the tick box (not a value set by the program).
    void Click();
    // A click on the frame itself (outside its controls and tick box); a
    // script's "click NAME" on a frame without tick box.
    void FrameClick();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    QString caption_;
    QCheckBox* check_ = nullptr;
    int value_ = 0;
};

} // namespace ui
