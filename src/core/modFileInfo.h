#pragma once
// Names of spreadsheet export files.
#include <string>
#include <string_view>

namespace modFileInfo {

// <program folder>/EXCEL_Tabellen/<name>[ <from> bis <to>].xls; the folder is
// created when missing. In from and to "," becomes a blank and "/" a "_".
std::string BuildExcelFileName(std::string_view name, std::string_view from, std::string_view to);

} // namespace modFileInfo
