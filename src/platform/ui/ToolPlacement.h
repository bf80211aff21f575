#pragma once
// Where a tool window opens: in the main window's child area (twips), or
// centred on its owner when the work area is too narrow for it at that left.
// Every window keeps its frame (title bar included) inside the work area.
class QWidget;
class QRect;
class QMargins;

namespace ui {

void PlaceInChildArea(QWidget* form, int topTwips, int leftTwips, int heightTwips, int widthTwips);

// The frame around a window's client area: its own once shown, else that of
// a window the window manager framed already; none where nothing is framed.
QMargins FrameMargins(const QWidget* form);
// The client rectangle a window may take so that its frame stays inside the
// screen's work area (the frame's size taken from a window already shown).
QRect ClientWorkArea(const QWidget* form);
// The window fills the work area: maximised, its normal geometry the client
// work area, so the title bar is visible whatever the window manager does.
void FillWorkArea(QWidget* form);
// Shrinks and moves a window so that it lies inside the work area with its
// frame; a window that cannot fit is maximised.
void KeepInWorkArea(QWidget* form);
// `r` moved (not resized) as little as it takes to lie inside `area`; its
// top left corner stays inside where it is larger.
QRect MovedInto(QRect r, const QRect& area);

} // namespace ui
