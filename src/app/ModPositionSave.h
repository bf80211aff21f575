#pragma once
// Size and position of the main window between runs, in the main INI under
// the window's name in capitals: SAVE, HEIGHT, WIDTH, TOP, LEFT (twips) and
// DontAscSave. Where the window system lets no program place its windows
// (Wayland), only the size applies.
class QWidget;

namespace ModPositionSave {

// With SAVE=1 and a stored size of at least 3000 x 3000 twips the window
// takes its stored place; with SAVE=1 and a smaller or unreadable size it
// is centred at 15000 x 9000 twips with medium tool-bar icons and
// DontAscSave is reset to 0. Otherwise it keeps its own place.
void RestoreFensterposition(QWidget* form);

// Unless DontAscSave is 1, asks whether to keep size and place (with the
// "don't ask again" box, which sets DontAscSave=1): Yes stores them with
// SAVE=1, No stores SAVE=0 and zeros.
void SaveFensterposition(QWidget* form);

} // namespace ModPositionSave
