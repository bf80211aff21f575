#pragma once
// Size and position of the main window between runs.
class QWidget;

namespace ModPositionSave {
void RestoreFensterposition(QWidget* form);
void SaveFensterposition(QWidget* form);
} // namespace ModPositionSave
