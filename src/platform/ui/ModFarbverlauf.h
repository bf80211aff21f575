#pragma once
// Colours as the program stores them (red in bits 0..7, green 8..15, blue
// 16..23) and the two-colour gradient painted in solid bands.
#include <QColor>
#include <QRect>

#include <cstdint>
#include <vector>

class QWidget;

namespace ModFarbverlauf {

int GetRed(uint32_t colour);
int GetGreen(uint32_t colour);
int GetBlue(uint32_t colour);
QColor ToQColor(uint32_t colour);
uint32_t FromQColor(const QColor& c);

// Band count by colour depth (bits per pixel x planes): 4 and 8 give 64,
// 15 gives 32, 16, 24 and 32 give 256, any other depth 64.
int BandCountForDepth(int depth);
// The band count of this run: fixed by the first call (later display
// changes do not alter it).
int BandCount(int depth);

struct Band {
    QRect rect;
    uint32_t colour;
};
// Per colour component the step between bands, in hundredths of a unit:
// floor((c1 - c2 + 1) / bands * 100).
int StepHundredths(int c1, int c2, int bands);
// The bands of a w x h area from colour2 (bottom for direction 1, else right)
// towards colour1, followed by the strip the bands leave, in painting order.
std::vector<Band> Bands(int w, int h, uint32_t colour1, uint32_t colour2, int direction, int bands);

// Paints target's whole client area with those bands (direction 1 =
// horizontal bands bottom to top, other = vertical bands right to left).
// The band count comes from the target's screen depth at the first call.
void PaintFarbverlauf(QWidget* target, uint32_t colour1, uint32_t colour2, int direction);

} // namespace ModFarbverlauf
