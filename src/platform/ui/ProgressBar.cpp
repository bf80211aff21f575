/*
 * Couples visibility to valueChanged, which Qt emits only on a real change, so setting the same
 * value again shows or hides nothing.
 */
#include "platform/ui/ProgressBar.h"

namespace ui {

ProgressBar::ProgressBar(QWidget* parent) : QProgressBar(parent)
{
    setTextVisible(false);
    setValue(0);
    setVisible(false);
    connect(this, &QProgressBar::valueChanged, this, [this](int v) { setVisible(v > 0); });
}

std::optional<QStringList> ProgressBar::ScriptDump()
{
    return QStringList{QString::number(value())};
}

} // namespace ui
