#pragma once
// Captions and label texts that do not fit the room a twips layout gives
// them (another font, another language) get the room beside them where it
// is free, or a second line where the control is tall enough; a control is
// never laid over another.
class QComboBox;
class QWidget;

namespace ui {

// The windows are laid out in twips for an 8 point dialog font: the
// desktop's font family at that size at most becomes the program's font.
void ApplyProgramFont();
// The width a control's text needs; 0 for a control without one to fit.
int TextWidthNeeded(const QWidget* control);
// The width a window needs so that the window manager shows its title whole
// beside the frame's buttons.
int TitleWidthNeeded(const QWidget* window);
// The width a draw-period field needs to show a draw code ("D.24/2022 ")
// whole, with its arrow.
int PeriodFieldWidth(const QComboBox* field);
// A pair of period fields in their frame made that wide (never narrower),
// `bis` `gap` pixels right of `von`, the frame `margin` wider than `bis`.
void FitPeriodFields(QComboBox* von, QComboBox* bis, int gap, int margin);
// One pass over the controls below `root`.
void FitTexts(QWidget* root);
// Fits a window's texts after each of its layouts (show and resize).
void KeepTextsFitting(QWidget* window);

} // namespace ui
