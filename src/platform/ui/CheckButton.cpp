#include "platform/ui/CheckButton.h"

namespace ui {

CheckButton::CheckButton(const QString& caption, QWidget* parent) : ToggleButton(caption, parent)
{
    SetColors(QColor(192, 255, 192), QColor(0, 192, 0));
    setAutoDefault(false);
    // connected first: every later handler of the click sees the new state
    connect(this, &QPushButton::clicked, this, [this] { SetSelected(!Selected()); });
}

bool CheckButton::ScriptSet(const QString& text)
{
    const QString t = text.trimmed();
    if (t != "0" && t != "1")
        return false;
    SetSelected(t == "1");
    return true;
}

std::optional<QStringList> CheckButton::ScriptDump()
{
    return QStringList{Selected() ? "1" : "0"};
}

} // namespace ui
