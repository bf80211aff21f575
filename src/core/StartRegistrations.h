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
// What the registration tool did: 0 = success, else the tool's exit code,
// 259 while it still runs, or the system error when it cannot be started;
// any code but 0 comes with the warning the caller shows.
struct RegTypeLibResult {
    int code = 0;
    std::string warning;
};
// Runs "regtlib [-u] file" and waits at most one second.
RegTypeLibResult ShellRegTypeLib(const std::string& file, bool registerIt);
} // namespace Module1

namespace Module2 {
// The warning "<text>" CR "Error=<code><meaning>".
std::string RegTypeLibResultText(const std::string& text, int code);
} // namespace Module2

namespace ModEXPORT_TEXTFILE {
// Week text "52/2021 " for the draw of 31.12.2021 and "01/2025 " for that of
// 31.12.2024 in the four draw record files (and their sorted copies).
void FixDrawWeekLabels();
} // namespace ModEXPORT_TEXTFILE
