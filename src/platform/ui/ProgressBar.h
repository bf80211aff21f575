#pragma once
// Progress bar that shows itself only while its value is above 0: a run sets
// a value to appear and 0 to disappear, without touching the visibility.
#include "platform/ui/Scriptable.h"

#include <QProgressBar>

namespace ui {

class ProgressBar : public QProgressBar, public Scriptable {
public:
    explicit ProgressBar(QWidget* parent = nullptr);
    // test scripts: dump writes the value
    std::optional<QStringList> ScriptDump() override;
};

} // namespace ui
