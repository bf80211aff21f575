#pragma once
// Where a tool window opens: in the main window's child area (twips), or
// centred on its owner when the work area is too narrow for it at that left.
class QWidget;

namespace ui {

void PlaceInChildArea(QWidget* form, int topTwips, int leftTwips, int heightTwips, int widthTwips);

} // namespace ui
