#pragma once
// Tool tips lie on the screen: a plain tip of one long line shows wrapped
// between its words, as wide as a balloon tip at most, and every tip shown
// on the pointer is moved wholly onto the screen.
#include <QString>

class QFontMetrics;

namespace ui {

// The widest a wrapped tip gets, in pixels (that of the balloon tips).
inline constexpr int kToolTipWidth = 600;

// `text` with its lines broken between words so that none is wider than
// `width` pixels; a word wider than that stands on a line of its own. Line
// breaks of its own stay.
QString WrapToWidth(const QString& text, const QFontMetrics& metrics, int width);

// From now on every plain tool tip wider than kToolTipWidth shows wrapped,
// and every tool tip a control shows lies wholly on its screen.
void KeepToolTipsOnScreen();

} // namespace ui
