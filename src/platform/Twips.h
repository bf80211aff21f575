#pragma once
// Window geometry of the program is given in twips: 15 twips = 1 pixel at
// 96 dpi.
namespace Twips {
constexpr int kPerPixel = 15;
constexpr int ToPixels(int twips) { return (twips + (twips >= 0 ? kPerPixel / 2 : -kPerPixel / 2)) / kPerPixel; }
constexpr int FromPixels(int pixels) { return pixels * kPerPixel; }
} // namespace Twips
