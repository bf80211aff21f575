#pragma once
// A small RGBA raster that the program's own pictures and icons are drawn
// into, and its PNG form. Qt-free, so the resource libraries can draw too.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 0;
};

class Picture {
public:
    Picture(int width, int height, Rgba fill = {});

    int Width() const { return width_; }
    int Height() const { return height_; }
    Rgba Pixel(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
    const std::vector<Rgba>& Pixels() const { return pixels_; }

    // Paints `colour` over the pixel with the given coverage (0 .. 1).
    void Blend(int x, int y, Rgba colour, double coverage = 1.0);
    void FillRect(int x, int y, int w, int h, Rgba colour);
    void FrameRect(int x, int y, int w, int h, Rgba colour, int thickness = 1);
    // Anti-aliased shapes (coordinates in pixels, pixel centres at +0.5).
    void FillCircle(double cx, double cy, double radius, Rgba colour);
    void FillRoundedRect(double x, double y, double w, double h, double radius, Rgba colour);
    void FillPolygon(const std::vector<std::pair<double, double>>& points, Rgba colour);
    // Text in a 5 x 7 pixel font (digits and capitals), `scale` pixels per dot.
    void DrawText(int x, int y, std::string_view text, Rgba colour, int scale = 1);
    static int TextWidth(std::string_view text, int scale = 1);
    static int TextHeight(int scale = 1) { return 7 * scale; }
    // Text centred on (cx, cy).
    void DrawTextCentred(double cx, double cy, std::string_view text, Rgba colour, int scale = 1);

private:
    template <typename Inside>
    void fillShape(double x0, double y0, double x1, double y1, Rgba colour, Inside inside);

    int width_;
    int height_;
    std::vector<Rgba> pixels_;
};

// The picture as a PNG file (8-bit RGBA).
std::string EncodePng(const Picture& picture);

// The pictures as one icon file (.ico), each size an uncompressed 32-bit
// image with its alpha; sizes above 256 pixels are left out.
std::string EncodeIco(const std::vector<Picture>& sizes);

// The program's icon, drawn at `size` x `size` pixels.
Picture DrawProgramIcon(int size);

} // namespace platform
