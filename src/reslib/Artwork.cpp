/*
 * Draws the libraries' pictures from circles, polygons and centred text, with no image files. Each
 * public function makes a fresh Picture, paints it from back to front and returns it, so the order
 * of the calls decides what stays visible. Balls and stars share their helpers with the logo.
 */
#include "reslib/Artwork.h"

#include <algorithm>
#include <cmath>
#include <string>

using platform::Picture;
using platform::Rgba;

namespace reslib::artwork {

namespace {

constexpr Rgba kBlack{0, 0, 0, 255};
constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{210, 30, 40, 255};

// Ten corners in steps of 36 degrees, outer and inner in turn. The first angle points straight up,
// as y grows downwards, so corner 0 is at cx, cy - outer.
std::vector<std::pair<double, double>> starPoints(double cx, double cy, double outer, double inner)
{
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = i % 2 ? inner : outer;
        pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    return pts;
}

void drawBall(Picture& p, double cx, double cy, double r, int number)
{
    // one ring colour per decade, as on the draw machines' posters
    static constexpr Rgba kDecade[] = {
        {245, 200, 20, 255}, {40, 110, 210, 255}, {215, 40, 45, 255}, {40, 160, 70, 255}, {240, 130, 20, 255}};
    // One is taken off first so that 10 keeps the first colour and 11 starts the second; 50 gives
    // index 4. The clamp keeps other numbers inside the table.
    p.FillCircle(cx, cy, r, kDecade[std::clamp((number - 1) / 10, 0, 4)]);
    p.FillCircle(cx, cy, r * 0.72, kWhite);
    p.DrawTextCentred(cx, cy, std::to_string(number), kBlack);
}

void rect(Picture& p, double x, double y, double w, double h, Rgba c)
{
    p.FillPolygon({{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c);
}

} // namespace

Picture Logo()
{
    Picture p(150, 100);
    p.FillRoundedRect(0, 0, 150, 100, 12, {22, 64, 140, 255});
    p.FillRoundedRect(3, 3, 144, 44, 10, {40, 96, 190, 255});
    p.DrawTextCentred(75, 28, "TIRVO", kWhite, 4);
    const int numbers[] = {7, 12, 23, 38, 45};
    // Centres are 23 apart and the radius is 11, which leaves a gap of one between neighbouring
    // balls.
    for (int i = 0; i < 5; ++i)
        drawBall(p, 19 + i * 23, 72, 11, numbers[i]);
    p.FillPolygon(starPoints(131, 72, 11, 4.5), {255, 200, 0, 255});
    return p;
}

Picture ProgramLogo()
{
    return platform::DrawProgramIcon(256);
}

Picture Ball(int number)
{
    Picture p(24, 24);
    drawBall(p, 12, 12, 11.5, number);
    return p;
}

Picture NumberField(int kind)
{
    struct Layout {
        int columns, rows;
        bool down;
    };
    // Each layout needs at least 50 cells, or the last numbers would fall outside the picture.
    // Kinds below 1 are drawn as 1, kinds above 6 as 6.
    static constexpr Layout kLayouts[] = {{6, 9, true}, {5, 10, true}, {5, 10, false},
                                          {6, 9, false}, {7, 8, false}, {8, 7, true}};
    const Layout& l = kLayouts[std::clamp(kind, 1, 6) - 1];
    constexpr int w = 20, h = 16;
    // Neighbouring cells share their border line, hence w - 1 and h - 1, plus one for the closing
    // edge: six columns and nine rows make 115 x 136.
    Picture p(l.columns * (w - 1) + 1, l.rows * (h - 1) + 1, kWhite);
    for (int k = 1; k <= 50; ++k) {
        int n = l.down ? l.rows : l.columns;
        int q = (k - 1) / n, r = (k - 1) % n;
        int column = l.down ? q : r, row = l.down ? r : q;
        int x = column * (w - 1), y = row * (h - 1);
        p.FrameRect(x, y, w, h, kRed);
        p.DrawTextCentred(x + w / 2.0, y + h / 2.0, std::to_string(k), kRed);
    }
    return p;
}

Picture FlagIcon(Flag flag, int size)
{
    Picture p(size, size);
    // The flag fills the width but only 62 percent of the height; at size 32 it starts at 6.08 and
    // is 19.84 high.
    double s = size, top = s * 0.19, fh = s * 0.62;
    switch (flag) {
    case Flag::German:
        rect(p, 0, top, s, fh / 3, kBlack);
        rect(p, 0, top + fh / 3, s, fh / 3, {221, 0, 0, 255});
        rect(p, 0, top + 2 * fh / 3, s, fh / 3, {255, 206, 0, 255});
        break;
    case Flag::French:
        rect(p, 0, top, s / 3, fh, {0, 35, 149, 255});
        rect(p, s / 3, top, s / 3, fh, kWhite);
        rect(p, 2 * s / 3, top, s / 3, fh, {237, 41, 57, 255});
        break;
    case Flag::UnitedStates: {
        double stripe = fh / 13;
        // Even stripes are red, so the first and the thirteenth both are. The blue field is
        // painted afterwards, over the upper seven stripes, and the dots last.
        for (int i = 0; i < 13; ++i)
            rect(p, 0, top + i * stripe, s, stripe, i % 2 ? kWhite : Rgba{178, 34, 52, 255});
        rect(p, 0, top, s * 0.45, stripe * 7, {60, 59, 110, 255});
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 5; ++i)
                p.FillCircle(s * 0.045 + i * s * 0.09, top + stripe * (0.9 + j * 1.75), s * 0.022, kWhite);
        break;
    }
    }
    return p;
}

Picture Star(StarColour colour, int digit)
{
    Picture p(32, 32);
    Rgba fill = colour == StarColour::Yellow ? Rgba{255, 205, 0, 255} : Rgba{30, 170, 60, 255};
    // The larger dark star goes first and shows as a rim around the smaller one. The centre is at
    // 17 because the points reach 15.5 up but only about 12.5 down.
    p.FillPolygon(starPoints(16, 17, 15.5, 7.5), {90, 70, 0, 255});
    p.FillPolygon(starPoints(16, 17, 14, 6.8), fill);
    p.DrawTextCentred(16, 17.5, std::to_string(digit), kBlack, 1);
    return p;
}

} // namespace reslib::artwork
