#pragma once
// Names of spreadsheet export files, and the times a file carries.
#include <ctime>
#include <string>
#include <string_view>

namespace modFileInfo {

// <program folder>/EXCEL_Tabellen/<name>[ <from> bis <to>].xlsx; the folder is
// created when missing. In from and to "," becomes a blank, "/", "\" and ".."
// a "_", and control characters are dropped.
std::string BuildExcelFileName(std::string_view name, std::string_view from, std::string_view to);

// Creation, last-access and last-write time of a file, whole seconds. Where
// the file system keeps no creation time, the last-write time stands for it.
// False (out values unchanged) when the file is missing or unreadable.
bool GetFileTimes(const std::string& path, std::time_t& creation, std::time_t& lastAccess, std::time_t& lastWrite);
// Sets the last-access and last-write times. A creation time cannot be set on
// this system; it is taken for the call's shape and left to the file system.
bool SetFileTimes(const std::string& path, std::time_t creation, std::time_t lastAccess, std::time_t lastWrite);

} // namespace modFileInfo
