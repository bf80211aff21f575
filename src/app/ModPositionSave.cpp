#include "app/ModPositionSave.h"

namespace ModPositionSave {
// With nothing saved the window keeps the size of the work area.
void RestoreFensterposition(QWidget*) {}
void SaveFensterposition(QWidget*) {}
} // namespace ModPositionSave
