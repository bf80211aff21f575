/*
 * Converts packed colours and paints a two-colour gradient as solid bands. PaintFarbverlauf takes
 * the band count from the screen depth, has Bands compute rectangles and colours, and sets the
 * result as the widget's background brush. Positions and colours are counted in hundredths, so
 * that small steps are not lost to integer rounding.
 */
#include "platform/ui/ModFarbverlauf.h"

#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace ModFarbverlauf {

int GetRed(uint32_t c) { return static_cast<int>(c & 0xFF); }
int GetGreen(uint32_t c) { return static_cast<int>((c >> 8) & 0xFF); }
int GetBlue(uint32_t c) { return static_cast<int>((c >> 16) & 0xFF); }
QColor ToQColor(uint32_t c) { return QColor(GetRed(c), GetGreen(c), GetBlue(c)); }
uint32_t FromQColor(const QColor& c)
{
    return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
           (static_cast<uint32_t>(c.blue()) << 16);
}

int BandCountForDepth(int depth)
{
    switch (depth) {
    case 4:
    case 8: return 64;
    case 15: return 32;
    case 16:
    case 24:
    case 32: return 256;
    default: return 64;
    }
}

int BandCount(int depth)
{
    // The static is initialised once, so depth has no effect after the first call.
    static const int bands = BandCountForDepth(depth);
    return bands;
}

int StepHundredths(int c1, int c2, int bands)
{
    // From 0 to 255 in 256 bands the step is 256 / 256 * 100 = 100, one unit per band. Downwards,
    // -254 / 256 * 100 is -99.2 and floor makes it -100, so both directions arrive exactly after
    // 255 steps.
    return static_cast<int>(std::floor(static_cast<double>(c1 - c2 + 1) / bands * 100.0));
}

std::vector<Band> Bands(int w, int h, uint32_t colour1, uint32_t colour2, int direction, int bands)
{
    std::vector<Band> out;
    if (bands < 1)
        return out;
    const int step[3] = {StepHundredths(GetRed(colour1), GetRed(colour2), bands),
                         StepHundredths(GetGreen(colour1), GetGreen(colour2), bands),
                         StepHundredths(GetBlue(colour1), GetBlue(colour2), bands)};
    int cur[3] = {GetRed(colour2) * 100, GetGreen(colour2) * 100, GetBlue(colour2) * 100};
    // Rounded down, so the bands never run past the far edge and may leave a strip there.
    const double hs = std::floor(static_cast<double>(h) / bands * 100.0);
    const double ws = std::floor(static_cast<double>(w) / bands * 100.0);
    auto colourOf = [](const int c[3], bool round) {
        uint32_t v = 0;
        for (int i = 0; i < 3; ++i) {
            int x = round ? static_cast<int>(std::lround(c[i] / 100.0)) : c[i] / 100;
            v |= static_cast<uint32_t>(std::clamp(x, 0, 255)) << (8 * i);
        }
        return v;
    };
    int left = 0, top = 0, right = w, bottom = h;
    for (int k = 0; k < bands; ++k) {
        const uint32_t c = colourOf(cur, true);
        if (direction == 1) {
            // With h 100 and 64 bands, hs is 156: k 0 gives top 100 and an empty rectangle, k 1
            // gives 98, and k 63 gives 2, which leaves rows 0 and 1 for the final strip.
            top = static_cast<int>(std::lround(h - k * hs / 100.0));
            out.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), c});
            bottom = top;
        } else {
            left = static_cast<int>(std::lround(w - k * ws / 100.0));
            out.push_back({QRect(QPoint(left, top), QPoint(right - 1, bottom - 1)), c});
            right = left;
        }
        if (k < bands - 1)
            for (int i = 0; i < 3; ++i)
                cur[i] += step[i];
    }
    // the strip between the edge and the last band
    out.push_back({QRect(QPoint(0, 0), QPoint(right - 1, bottom - 1)), colourOf(cur, false)});
    return out;
}

void PaintFarbverlauf(QWidget* target, uint32_t colour1, uint32_t colour2, int direction)
{
    if (!target)
        return;
    QScreen* screen = target->screen();
    const int bands = BandCount(screen ? screen->depth() : 24);
    const QSize size = target->size();
    if (size.isEmpty())
        return;
    // A new pixmap has undefined content; the bands and the strip together cover all of it.
    QPixmap pm(size);
    {
        // The inner block ends the painter before the pixmap goes into the brush.
        QPainter p(&pm);
        for (const Band& b : Bands(size.width(), size.height(), colour1, colour2, direction, bands))
            if (b.rect.isValid())
                p.fillRect(b.rect, ToQColor(b.colour));
    }
    target->setAutoFillBackground(true);
    QPalette pal = target->palette();
    // The pixmap has the size of this moment and a brush repeats it, so a widget that grows needs
    // another call.
    pal.setBrush(QPalette::Window, QBrush(pm));
    target->setPalette(pal);
}

} // namespace ModFarbverlauf
