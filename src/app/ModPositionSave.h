#pragma once
// Size and position of the main window between runs, in the main INI under
// the window's name in capitals: SAVE, HEIGHT, WIDTH, TOP, LEFT (twips) and
// DontAscSave. All four are the window's frame (title bar and borders
// included), so a window comes back as it was whatever frame the window
// manager draws. Where the window system lets no program place its windows
// (Wayland), only the size applies.
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

namespace ModPositionSave {

// Where a window's frame goes that was saved as `saved`: there, when it lies
// wholly inside `area`; else a frame of `fallback` size (shrunk to the area)
// centred in it.
struct Platz {
    QRect frame;
    bool gespeichert = false;   // the saved place was taken
};
Platz FensterPlatz(QRect saved, QRect area, QSize fallback);

// With SAVE=1 and a stored size of at least 3000 x 3000 twips the window
// takes its stored place (centred at 15000 x 9000 twips when that place is
// not wholly on the screen); with SAVE=1 and a smaller or unreadable size it
// is centred and DontAscSave is reset to 0: then it returns true, and the
// window takes medium tool-bar icons. Otherwise it keeps its own place.
// A window not yet framed by the window manager gets its frame put there
// once the frame is known.
bool RestoreFensterposition(QWidget* form);

// Unless DontAscSave is 1, asks whether to keep size and place (with the
// "don't ask again" box, which sets DontAscSave=1): Yes stores them with
// SAVE=1, No stores SAVE=0 and zeros.
void SaveFensterposition(QWidget* form);

} // namespace ModPositionSave
