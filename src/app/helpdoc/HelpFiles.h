#pragma once
// Where the help lies below the program folder: the document F1 opens and the
// manual it points to. Both ship with the program and the start copies them.
namespace helpfiles {

inline constexpr const char* kDocument = "Hilfe/QXHelp.pdf";
inline constexpr const char* kManual = "Hilfe/manual.md";

} // namespace helpfiles
