#pragma once
// A small reader of rich text (RTF) as word processors write it: paragraphs
// of runs with bold, italic and underline. Font, colour and style tables,
// pictures and other destinations are skipped; unknown control words are
// ignored, so a file from a newer writer still reads as text.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct RtfRun {
    std::string text;   // UTF-8
    bool bold = false, italic = false, underline = false;
};
using RtfParagraph = std::vector<RtfRun>;

struct RtfDocument {
    std::vector<RtfParagraph> paragraphs;
    bool ok = false;   // the text began with {\rtf
};

RtfDocument ReadRtf(std::string_view rtf);
// The paragraphs' text, one line each.
std::vector<std::string> RtfLines(const RtfDocument& doc);

} // namespace platform
