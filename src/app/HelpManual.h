#pragma once
// The manual the help window shows: read from the program folder, bounded,
// and the heading a link inside it leads to.
#include <string>
#include <string_view>

namespace helpfiles {

struct Manual {
    std::string text;   // Markdown; empty when it could not be read
    std::string error;  // why not, in the user's words
};

// Hilfe/manual.md below the program folder; a missing, unreadable or
// oversized file gives the reason instead of the text.
Manual ReadManual(const std::string& path);

// The anchor a heading gets in the manual's own links ("## Die Ziehungen"
// is "#die-ziehungen"): lower case, blanks to '-', other marks dropped.
std::string HeadingAnchor(std::string_view heading);

} // namespace helpfiles
