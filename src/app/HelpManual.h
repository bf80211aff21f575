#pragma once
// The help text the help window shows: read from the program folder, bounded;
// the heading a link inside it leads to, and the section of each window.
#include <string>
#include <string_view>

namespace helpfiles {

struct Manual {
    std::string text;   // Markdown; empty when it could not be read
    std::string error;  // why not, in the user's words
};

// Hilfe/Hilfe.md below the program folder; a missing, unreadable or
// oversized file gives the reason instead of the text.
Manual ReadManual(const std::string& path);

// The anchor a heading gets in the help's own links ("## Die Ziehungen"
// is "#die-ziehungen"): lower case, blanks to '-', other marks dropped.
std::string HeadingAnchor(std::string_view heading);

// The heading of the section that tells about the window of that object
// name ("FormGEWINNE" is "Gewinne"); empty for a window the help does not
// describe.
std::string SectionOf(std::string_view window);

// Every window the help describes, with its section (for the check that
// each section is there).
struct WindowSection {
    const char* window;
    const char* heading;
};
const WindowSection* WindowSectionsBegin();
const WindowSection* WindowSectionsEnd();

} // namespace helpfiles
