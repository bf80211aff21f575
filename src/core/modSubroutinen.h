#pragma once
// Settings access shared by every window.
#include <string>
#include <string_view>

namespace modSubroutinen {

// The value of `key` in `section` of an INI file, or `def` when the section or
// key is missing; at most bufferSize - 1 characters.
std::string ReadIni(std::string_view section, std::string_view key, std::string_view def,
                    const std::string& iniPath, int bufferSize = 1024);

// Writes one value (the direct profile-string write of the owners of a
// section). An empty optional deletes the key. False when the file could not
// be written.
bool WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& iniPath);
bool DeleteIniKey(std::string_view section, std::string_view key, const std::string& iniPath);

} // namespace modSubroutinen

namespace modSubroutinen {
// Caption of the main window and the tool windows: program name, version,
// " - ", five blanks, the text, forty blanks and the shop address.
std::string BuildCaption(std::string_view text);
// Removes empty lists and stray files from the tip folder at program end.
void CleanTippOrdner();
} // namespace modSubroutinen
