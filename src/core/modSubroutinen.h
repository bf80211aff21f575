#pragma once
// Settings access, flag words, captions and the tip-folder clean-up shared by
// every window.
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>
#include <string_view>

namespace modSubroutinen {

// The value of `key` in `section` of an INI file, or `def` when the section or
// key is missing; at most bufferSize - 1 characters.
std::string ReadIni(std::string_view section, std::string_view key, std::string_view def,
                    const std::string& iniPath, int bufferSize = 1024);
// Numeric settings: Val of the text ReadIni gives (an empty or non-numeric
// value reads as 0; a missing key takes `def`).
double ReadIniVal(std::string_view section, std::string_view key, std::string_view def, const std::string& iniPath);
// The same rounded to a whole number (half to even).
int32_t ReadIniLong(std::string_view section, std::string_view key, int32_t def, const std::string& iniPath);

// Writes one value (the direct profile-string write of the owners of a
// section). False when the file could not be written.
bool WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& iniPath);
bool WriteIni(std::string_view section, std::string_view key, int64_t value, const std::string& iniPath);
bool DeleteIniKey(std::string_view section, std::string_view key, const std::string& iniPath);

// The program's file name without extension (title of many boxes).
std::string ExeName();

// Caption of the main window and the tool windows: program name, version,
// " - ", five blanks, the text, forty blanks and the shop address.
std::string BuildCaption(std::string_view text);

// Flag words as 32-character bit texts, character 1 = bit 31.
std::string LongToBitString(int32_t value);
// Blanks are ignored. Throws std::overflow_error when the value reaches 2^31.
int32_t BitStringToLong(std::string_view bits);
// Flag n (1..31) of `flags` set to bitValue (0 or 1). A result with bit 31
// set (flag 32, or a word that already has it) throws std::overflow_error.
// n outside 1..32 leaves the word unchanged.
int32_t SetFlagBit(int n, int bitValue, int32_t flags);

template <class T, class S>
void Inc(T& value, S step) { value = static_cast<T>(value + step); }
template <class T, class S>
void Dec(T& value, S step) { value = static_cast<T>(value - step); }
template <class T>
void Inc(T& value) { value = static_cast<T>(value + 1); }
template <class T>
void Dec(T& value) { value = static_cast<T>(value - 1); }

// "hh:mm:ss" from start to end; a default end means now; a start after the
// end gives "00:00:00".
std::string FormatLaufzeit(std::chrono::system_clock::time_point start,
                           std::chrono::system_clock::time_point end = {});

// Program end, the one sweep of it: first what runs left by the note alone,
// wherever it lies (MadeFiles::Sweep, which leaves a pass's leftovers by
// MadeFiles::PassLeftover while a journal needs them), then from the tip
// folder only the files the program made:
// the files it writes beside a list (while that list exists, and
// only those `MadeFiles` knows as written by the program and unchanged since;
// the backup pair stays while the list's journal does), the files of
// `eigeneNamen` (names in the folder, made by the program), and each list of
// `neueLeere` (made empty by the program) that is still empty, with its
// companion file. Everything else stays: lists of any name, companion files,
// journals, the user's own files, subfolders. The files in `behalten` (the
// user's lists of whatever name) and the companion files of those lists are
// never removed, nor a backup pair kept for a RESET. The tip folder is
// cleaned only when it lies inside the program folder. Returns the paths it
// removed.
// A list's backup pair goes only through `paarWeg` (its owner, given the
// list) where one is given: what it leaves stays.
std::vector<std::string> CleanTippOrdner(const std::vector<std::string>& behalten = {},
                                         const std::vector<std::string>& neueLeere = {},
                                         const std::vector<std::string>& eigeneNamen = {},
                                         const std::function<void(const std::string& list)>& paarWeg = {});

} // namespace modSubroutinen
