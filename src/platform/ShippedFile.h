#pragma once
// Files that ship with the program (in InstalledDataFolder) and belong in the
// program folder: a program folder that lacks one gets a copy.
#include <string>
#include <string_view>

namespace platform {

// Copies the shipped file `relative` ("Dokumente/EditorInfo.rtf") to the same
// place below the program folder when it is missing there, making its
// folders. The program-folder path when the file is there afterwards, else
// empty (nothing shipped, or the copy failed).
std::string ProvideShippedFile(std::string_view relative);

} // namespace platform
