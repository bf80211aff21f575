#pragma once
// The small tasks start-up runs before the main window shows: the tip-list
// file type, the browser emulation value, the type-library registration of
// REGDLL and the week text of two year-end draws.
#include <string>

namespace modExtensionRegistrieren {
// ".qxt" (or "QXT"): the file type and its open command under the classes root.
void RegisterFileExtension(const std::string& ext);
} // namespace modExtensionRegistrieren

namespace modInternetExplorerVersion {
std::string GetIEVersion();
// Sets the emulation value when needed and writes one line into the start log.
void SetBrowserEmulation();
} // namespace modInternetExplorerVersion

namespace Module1 {
// Starts "regtlib [-u] file"; 0 = success, else the tool's exit code (2 when
// the tool cannot be started).
int ShellRegTypeLib(const std::string& file, bool registerIt);
} // namespace Module1

namespace ModEXPORT_TEXTFILE {
// Week text "52/2021 " for the draw of 31.12.2021 and "01/2025 " for that of
// 31.12.2024 in the four draw record files (and their sorted copies).
void FixDrawWeekLabels();
} // namespace ModEXPORT_TEXTFILE
