#pragma once
// The files of a slip-position library: its string table beside a copy of the
// module template. Qt-free, so the build can make the shipped libraries.
#include <optional>
#include <string>
#include <vector>

namespace rcexport {

struct LibraryFile {
    std::string path;
    std::string bytes;
};

// Every file through a work file; they are renamed into place in the given
// order, and only when all of them are complete.
bool CommitLibraryFiles(const std::vector<LibraryFile>& files, std::string& error);

// A whole file's bytes, or nothing (with the reason).
std::optional<std::string> ReadLibraryBytes(const std::string& path, std::string& error);

// The shipped library "QX_<code>" of a slip type in `dllFolder`: the built-in
// display layout only, as the printer positions are the ones the user types.
// Files that already hold these bytes are left untouched.
bool ShipSlipLibrary(const std::string& dllFolder, const std::string& slipType, const std::string& code,
                     const std::string& module, std::string& error);

} // namespace rcexport
