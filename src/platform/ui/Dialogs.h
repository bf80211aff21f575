#pragma once
// The Qt dialogs behind platform::modal: the message box with its "don't ask
// again" box and self-close time, the input box and the file, folder and
// colour choosers, and the printer dialog.
#include <QString>

namespace ui {

// Installs the Qt dialogs as the modal handlers (once, at application start).
void InstallModalHandlers();

} // namespace ui
