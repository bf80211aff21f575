/*
 * Draws shapes and text into an RGBA raster held in memory and turns finished rasters into PNG or
 * ICO bytes. Circles, rounded rectangles and polygons hand an inside test to fillShape, which
 * samples it and passes the covered share of a pixel to Blend; text and frames are built from
 * FillRect, which calls Blend too. Blend clips and mixes alpha, so drawing order decides what lies
 * on top. The encoders read pixels back through Pixel, which does no bounds check.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <zlib.h>

namespace platform {

namespace {

// 5 x 7 glyphs, one string of five dots per row.
struct Glyph {
    char c;
    std::array<const char*, 7> rows;
};
// Digits and the letters I, O, R, T and V have glyphs; a new entry needs seven rows of five dots,
// since DrawText reads that many without checking.
constexpr Glyph kGlyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {"..##.", ".#...", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "...#.", ".##.."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
};

const Glyph* findGlyph(char c)
{
    for (const auto& g : kGlyphs)
        if (g.c == c)
            return &g;
    return nullptr;
}

// A pixel gets 4 x 4 = 16 samples, so edge coverage moves in steps of 1/16.
constexpr int kSub = 4; // sub-samples per pixel and axis

void putU32(std::string& out, uint32_t v)
{
    out += static_cast<char>(v >> 24);
    out += static_cast<char>(v >> 16);
    out += static_cast<char>(v >> 8);
    out += static_cast<char>(v);
}

// The length counts the data alone, while the checksum covers type and data, so both are joined
// before crc32 runs.
void putChunk(std::string& out, const char* type, const std::string& data)
{
    putU32(out, static_cast<uint32_t>(data.size()));
    std::string body = std::string(type, 4) + data;
    out += body;
    putU32(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

void putLe(std::string& out, uint32_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>(v >> (8 * i));
}

} // namespace

// Negative sizes become 0, which leaves no pixels and makes Blend reject all coordinates. pixels_
// is declared after width_ and height_, so its size comes from the clamped values.
Picture::Picture(int width, int height, Rgba fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<size_t>(width_) * height_, fill)
{
}

void Picture::Blend(int x, int y, Rgba c, double coverage)
{
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0)
        return;
    Rgba& d = pixels_[static_cast<size_t>(y) * width_ + x];
    double sa = c.a / 255.0 * std::min(coverage, 1.0);
    double da = d.a / 255.0;
    // Source-over mixing: the old pixel shows through by what the new one leaves free. Opaque red
    // 200 at coverage 0.5 over opaque red 100 gives oa = 1 and red 150.
    double oa = sa + da * (1 - sa);
    // With both sides fully transparent, the division by oa below would be by zero.
    if (oa <= 0) {
        d = {};
        return;
    }
    // Colours are stored without alpha multiplied in, so the weighted sum is divided by oa. Half
    // coverage of an opaque colour over an empty pixel thus keeps the full colour and stores alpha
    // 128.
    auto mix = [&](uint8_t s, uint8_t t) {
        return static_cast<uint8_t>(std::lround((s * sa + t * da * (1 - sa)) / oa));
    };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<uint8_t>(std::lround(oa * 255))};
}

void Picture::FillRect(int x, int y, int w, int h, Rgba c)
{
    for (int j = std::max(y, 0); j < std::min(y + h, height_); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, width_); ++i)
            Blend(i, j, c);
}

// The sides start below the top bar and stop above the bottom one, so with w and h of at least 2 *
// t no pixel is blended twice and a translucent frame keeps even corners.
void Picture::FrameRect(int x, int y, int w, int h, Rgba c, int t)
{
    FillRect(x, y, w, t, c);
    FillRect(x, y + h - t, w, t, c);
    FillRect(x, y + t, t, h - 2 * t, c);
    FillRect(x + w - t, y + t, t, h - 2 * t, c);
}

template <typename Inside>
void Picture::fillShape(double x0, double y0, double x1, double y1, Rgba c, Inside inside)
{
    int ix0 = std::max(0, static_cast<int>(std::floor(x0)));
    int iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(width_ - 1, static_cast<int>(std::ceil(x1)));
    int iy1 = std::min(height_ - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
        for (int x = ix0; x <= ix1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    hits += inside(x + (sx + 0.5) / kSub, y + (sy + 0.5) / kSub) ? 1 : 0;
            if (hits)
                Blend(x, y, c, static_cast<double>(hits) / (kSub * kSub));
        }
}

void Picture::FillCircle(double cx, double cy, double r, Rgba c)
{
    fillShape(cx - r, cy - r, cx + r, cy + r, c,
              [&](double px, double py) { return (px - cx) * (px - cx) + (py - cy) * (py - cy) <= r * r; });
}

void Picture::FillRoundedRect(double x, double y, double w, double h, double r, Rgba c)
{
    fillShape(x, y, x + w, y + h, c, [&](double px, double py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // The nearest point of the rectangle inset by r; farther than r from it is outside. In a
        // 10 x 10 box at the origin with r = 2, (0.25, 0.25) clamps to (2, 2): squared distance
        // 6.125 against 4, so it is out. r may be at most half of w and of h, as std::clamp needs
        // ordered bounds.
        double qx = std::clamp(px, x + r, x + w - r);
        double qy = std::clamp(py, y + r, y + h - r);
        return (px - qx) * (px - qx) + (py - qy) * (py - qy) <= r * r;
    });
}

void Picture::FillPolygon(const std::vector<std::pair<double, double>>& pts, Rgba c)
{
    if (pts.size() < 3)
        return;
    double x0 = pts[0].first, x1 = x0, y0 = pts[0].second, y1 = y0;
    for (auto [px, py] : pts) {
        x0 = std::min(x0, px), x1 = std::max(x1, px);
        y0 = std::min(y0, py), y1 = std::max(y1, py);
    }
    fillShape(x0, y0, x1, y1, c, [&](double px, double py) {
        bool in = false; // even-odd rule
        // j trails i and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            auto [xi, yi] = pts[i];
            auto [xj, yj] = pts[j];
            // Toggles for an edge crossed by a ray to the right of the point. The two ends must
            // lie on different sides of py, which skips horizontal edges and keeps yj - yi from
            // being 0.
            if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi)
                in = !in;
        }
        return in;
    });
}

// Five dots plus one gap per byte, less the gap after the last: two digits at scale 2 give 2 * 6 *
// 2 - 2 = 22.
int Picture::TextWidth(std::string_view text, int scale)
{
    if (text.empty())
        return 0;
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

void Picture::DrawText(int x, int y, std::string_view text, Rgba c, int scale)
{
    for (char ch : text) {
        if (const Glyph* g = findGlyph(ch))
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#')
                        FillRect(x + col * scale, y + row * scale, scale, scale, c);
        // A character without a glyph still takes its place, which keeps the drawing in step with
        // TextWidth.
        x += 6 * scale;
    }
}

void Picture::DrawTextCentred(double cx, double cy, std::string_view text, Rgba c, int scale)
{
    DrawText(static_cast<int>(std::lround(cx - TextWidth(text, scale) / 2.0)),
             static_cast<int>(std::lround(cy - TextHeight(scale) / 2.0)), text, c, scale);
}

std::string EncodePng(const Picture& p)
{
    std::string raw;
    raw.reserve(static_cast<size_t>(p.Height()) * (p.Width() * 4 + 1));
    for (int y = 0; y < p.Height(); ++y) {
        raw += '\0'; // no filter
        for (int x = 0; x < p.Width(); ++x) {
            Rgba c = p.Pixel(x, y);
            raw += static_cast<char>(c.r);
            raw += static_cast<char>(c.g);
            raw += static_cast<char>(c.b);
            raw += static_cast<char>(c.a);
        }
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    // packedSize goes in as the room available and comes back as the length used, hence the resize
    // afterwards. A zlib failure gives an empty string instead of a PNG.
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.resize(packedSize);

    std::string out("\x89PNG\r\n\x1a\n", 8);
    std::string ihdr;
    putU32(ihdr, static_cast<uint32_t>(p.Width()));
    putU32(ihdr, static_cast<uint32_t>(p.Height()));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5); // 8 bit, RGBA, deflate, no filter, no interlace
    putChunk(out, "IHDR", ihdr);
    putChunk(out, "IDAT", packed);
    putChunk(out, "IEND", {});
    return out;
}

std::string EncodeIco(const std::vector<Picture>& sizes)
{
    std::vector<const Picture*> kept;
    for (const Picture& p : sizes)
        if (p.Width() > 0 && p.Height() > 0 && p.Width() <= 256 && p.Height() <= 256)
            kept.push_back(&p);
    std::vector<std::string> images;
    for (const Picture* p : kept) {
        const int w = p->Width(), h = p->Height();
        // One bit per pixel, rows padded to 4 bytes: 48 pixels need 6 bytes and take 8.
        const int maskStride = (w + 31) / 32 * 4;
        std::string img;
        // the bitmap header counts the colour rows and the mask rows
        putLe(img, 40, 4);
        putLe(img, static_cast<uint32_t>(w), 4);
        putLe(img, static_cast<uint32_t>(2 * h), 4);
        putLe(img, 1, 2);
        putLe(img, 32, 2);
        putLe(img, 0, 4);
        putLe(img, static_cast<uint32_t>(w * h * 4 + maskStride * h), 4);
        putLe(img, 0, 4);
        putLe(img, 0, 4);
        putLe(img, 0, 4);
        putLe(img, 0, 4);
        for (int y = h - 1; y >= 0; --y)
            for (int x = 0; x < w; ++x) {
                const Rgba c = p->Pixel(x, y);
                img += static_cast<char>(c.b);
                img += static_cast<char>(c.g);
                img += static_cast<char>(c.r);
                img += static_cast<char>(c.a);
            }
        // the mask marks fully transparent pixels for readers without alpha
        for (int y = h - 1; y >= 0; --y) {
            std::string row(static_cast<size_t>(maskStride), '\0');
            // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
            for (int x = 0; x < w; ++x)
                if (p->Pixel(x, y).a == 0)
                    row[static_cast<size_t>(x / 8)] |= static_cast<char>(0x80 >> (x % 8));
            img += row;
        }
        images.push_back(std::move(img));
    }
    std::string out;
    putLe(out, 0, 2);
    putLe(out, 1, 2);
    putLe(out, static_cast<uint32_t>(images.size()), 2);
    // Image data begins after the 6-byte header and 16 bytes per directory entry, so with two
    // images the first lies at 38. With no picture kept, the result is just the header with a
    // count of 0.
    uint32_t offset = static_cast<uint32_t>(6 + 16 * images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out += static_cast<char>(kept[i]->Width() & 0xFF); // 256 is written as 0
        out += static_cast<char>(kept[i]->Height() & 0xFF);
        putLe(out, 0, 2);  // no palette, reserved
        putLe(out, 1, 2);  // planes
        putLe(out, 32, 2); // bits per pixel
        putLe(out, static_cast<uint32_t>(images[i].size()), 4);
        putLe(out, offset, 4);
        offset += static_cast<uint32_t>(images[i].size());
    }
    for (const std::string& img : images)
        out += img;
    return out;
}

Picture DrawProgramIcon(int size)
{
    Picture p(size, size);
    double s = size;
    // blue tile, a white lottery ball on it, a red T on the ball
    p.FillRoundedRect(0, 0, s, s, s * 0.18, {22, 64, 140, 255});
    p.FillRoundedRect(s * 0.04, s * 0.04, s * 0.92, s * 0.46, s * 0.15, {40, 96, 190, 255});
    p.FillCircle(s * 0.5, s * 0.5, s * 0.36, {250, 250, 245, 255});
    p.FillPolygon({{s * 0.30, s * 0.30}, {s * 0.70, s * 0.30}, {s * 0.70, s * 0.41}, {s * 0.56, s * 0.41},
                   {s * 0.56, s * 0.74}, {s * 0.44, s * 0.74}, {s * 0.44, s * 0.41}, {s * 0.30, s * 0.41}},
                  {200, 30, 40, 255});
    // a gold star in the corner
    std::vector<std::pair<double, double>> star;
    // Ten corners, 36 degrees apart, alternate between the outer and the inner radius. y grows
    // downwards, so the start at -90 degrees puts a tip on top: at size 100 it lies at (80, 4).
    for (int i = 0; i < 10; ++i) {
        double a = -M_PI / 2 + i * M_PI / 5;
        double r = (i % 2 ? 0.07 : 0.16) * s;
        star.push_back({s * 0.80 + r * std::cos(a), s * 0.20 + r * std::sin(a)});
    }
    p.FillPolygon(star, {255, 200, 0, 255});
    return p;
}

} // namespace platform
