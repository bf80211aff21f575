#pragma once
// Hands a report the program wrote to the user's program for its type.
#include <string>

namespace modTXT2HTML {

// Opens the file with its associated program and returns at once. Only an
// existing file of a report type the program writes (HTML, text, PDF,
// workbook) is handed on; anything else, a program above all, is not
// opened. True when the file was handed on; the viewer's outcome is not
// looked at.
bool ShellOpenFile(const std::string& path);

// Whether ShellOpenFile would hand this file on.
bool IsReportFile(const std::string& path);

} // namespace modTXT2HTML
