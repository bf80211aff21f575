#pragma once
// Where the help lies below the program folder: the German help text, which
// the help window shows, and the document the build prints from the same
// text. Both ship with the program and the start copies them.
namespace helpfiles {

inline constexpr const char* kDocument = "Hilfe/QXHelp.pdf";
inline constexpr const char* kText = "Hilfe/Hilfe.md";

} // namespace helpfiles
