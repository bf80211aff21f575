#pragma once
// Check button: a command button that stays pressed (green) after a click
// and is released by the next one.
#include "platform/ui/ToggleButton.h"

namespace ui {

class CheckButton : public ToggleButton {
public:
    explicit CheckButton(const QString& caption = {}, QWidget* parent = nullptr);
    bool Checked() const { return Selected(); }
    void SetChecked(bool on) { SetSelected(on); }

    // test scripts: "set NAME 0|1" presses or releases it without a click;
    // dump gives 0 or 1
    bool ScriptSet(const QString& text) override;
    std::optional<QStringList> ScriptDump() override;
};

} // namespace ui
