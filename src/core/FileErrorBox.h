#pragma once
// One way to tell a failed file operation: a single box with the operation
// as its title, the file as the user names it and the reason in words, the
// system's own text after it.
#include <string>

namespace FileErrorBox {

// The reason for the system error `err`: the common ones in German words,
// the system's text in brackets after them ("Kein Speicherplatz mehr auf dem
// Datenträger (No space left on device)"); others the system's text alone.
std::string Reason(int err);

// The box's text: the file (decoded as the file system has it) and the
// reason, or `detail` when there is no system error (err 0).
std::string Text(const std::string& path, int err, const std::string& detail = {});

// The same for a caller that holds the reason as text as well: the system
// error's words where there is one, else `why`; `why` alone when no file is
// known.
std::string Describe(const std::string& path, int err, const std::string& why);

// Shows that text in one critical box titled `operation`.
void Show(const std::string& operation, const std::string& path, int err, const std::string& detail = {});

// From now on a settings file that cannot be written is shown in this box,
// titled "Einstellungen speichern", once per file.
void ReportSettingsWrites();

} // namespace FileErrorBox
