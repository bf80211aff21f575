#pragma once
// A small writer of rich text (RTF) that word processors open: one font,
// runs of text with bold, underline and a text colour, line breaks as
// paragraphs. Text is UTF-8; characters of CP-1252 are written as such,
// all others as Unicode escapes.
#include <cstdint>
#include <string>
#include <vector>

namespace platform {

struct RtfTextRun {
    std::string text;  // "\r\n" or "\n" ends a paragraph
    bool bold = false, underline = false;
    uint32_t color = 0;  // 0xRRGGBB
};

// The whole document in one font of `points` size.
std::string WriteRtf(const std::vector<RtfTextRun>& runs, const std::string& font, double points);

} // namespace platform
