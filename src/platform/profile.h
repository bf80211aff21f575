#pragma once
// INI files with the semantics of the Windows profile functions: sections and
// keys match without regard to case, a write replaces a value in place,
// appends a new key at the end of its section and a new section at the end of
// the file, and an absent value deletes the key. Every write goes through a
// work file and a rename.
//
// Section and key names are compared without their surrounding blanks, so
// "DATEI " and "Name " find [DATEI] and Name=; new names are written trimmed.
// Values are kept verbatim after the '=' (leading blanks included), and a
// present key with an empty value reads as "", not as the default. Files made
// on Windows in CP-1252 are read correctly; every write produces UTF-8.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::profile {

// GetPrivateProfileString: the value, or `def` when the section or key is
// missing; at most bufferSize - 1 characters (not bytes).
std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                      const std::string& iniPath, size_t bufferSize = 1024);

// WritePrivateProfileString: value nullopt deletes the key; key nullopt
// deletes the whole section. False when the file could not be written.
bool WriteString(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value, const std::string& iniPath);

// Keys of a section in file order (empty when missing).
std::vector<std::string> SectionKeys(std::string_view section, const std::string& iniPath);
// Names of all sections in file order.
std::vector<std::string> SectionNames(const std::string& iniPath);

} // namespace platform::profile
