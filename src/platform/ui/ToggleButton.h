#pragma once
// Two-state button (selected or not). Its selected look is a gradient from a
// light to a strong colour; the strong colour doubles as the button's kind
// marker (red system number, green bank number), which the program reads
// back. A right press is reported separately from the click.
#include "platform/ui/Scriptable.h"

#include <QColor>
#include <QPushButton>
#include <functional>

namespace ui {

class ToggleButton : public QPushButton, public Scriptable {
public:
    explicit ToggleButton(const QString& caption = {}, QWidget* parent = nullptr);

    bool Selected() const { return selected_; }
    void SetSelected(bool on);
    void SetColors(const QColor& light, const QColor& strong);
    QColor LightColor() const { return light_; }
    QColor StrongColor() const { return strong_; }

    // A press of the right mouse button (no click follows it).
    std::function<void()> onRightPress;

    // test scripts: "click NAME/right" presses the right button; dump gives
    // "<0|1>\t#rrggbb" (selected, kind marker)
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    bool selected_ = false;
    QColor light_{255, 192, 192}, strong_{255, 0, 0};
};

} // namespace ui
