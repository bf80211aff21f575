// Build-time tool: writes the icon files that ship beside the program.
// Usage: tirvo_icons <folder>
#include "platform/Picture.h"
#include "platform/TextFile.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using platform::Picture;
using platform::Rgba;

std::vector<std::pair<double, double>> almond(double cx, double cy, double halfWidth, double halfHeight)
{
    std::vector<std::pair<double, double>> pts;
    constexpr int kSteps = 24;
    for (int i = 0; i <= kSteps; ++i) {
        const double t = M_PI * i / kSteps;
        pts.push_back({cx - halfWidth * std::cos(t), cy - halfHeight * std::sin(t)});
    }
    for (int i = kSteps - 1; i > 0; --i) {
        const double t = M_PI * i / kSteps;
        pts.push_back({cx - halfWidth * std::cos(t), cy + halfHeight * std::sin(t)});
    }
    return pts;
}

// An open eye: the white of the eye in a dark rim, a blue iris, the pupil
// and a small gleam.
Picture Eye(int size)
{
    Picture p(size, size);
    const double s = size, c = s / 2;
    p.FillPolygon(almond(c, c, s * 0.49, s * 0.36), {30, 30, 40, 255});
    p.FillPolygon(almond(c, c, s * 0.43, s * 0.29), {250, 250, 250, 255});
    p.FillCircle(c, c, s * 0.25, {40, 110, 210, 255});
    p.FillCircle(c, c, s * 0.12, {10, 10, 15, 255});
    p.FillCircle(c + s * 0.08, c - s * 0.08, s * 0.05, {255, 255, 255, 255});
    return p;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tirvo_icons <folder>\n");
        return 2;
    }
    const std::string folder = argv[1];
    std::string error;
    if (!platform::WriteFileAtomic(folder + "/EYE.ICO", platform::EncodeIco({Eye(16), Eye(32), Eye(48)}), &error)) {
        std::fprintf(stderr, "tirvo_icons: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
