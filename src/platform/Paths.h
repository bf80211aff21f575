#pragma once
// The program folder and paths inside it. Windows resolved names without
// regard to case; files made by older versions or by hand may differ in case
// from what the program asks for, so every lookup goes through ResolveCase.
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// $TIRVO_HOME, else $XDG_DATA_HOME/TIRVO2022, else ~/.local/share/TIRVO2022.
std::string ProgramFolder();
// Where the files the program ships lie: $TIRVO_SHARE_DIR, else
// <executable dir>/../share/TIRVO2022.
std::string InstalledDataFolder();
// Directory of the running executable.
std::string ExecutableFolder();

// Joins a path relative to the program folder ("DAT\\5aus50.da0",
// "/Makro/MAIN.mak"; either separator) and resolves each component
// case-insensitively against what exists. Components that do not exist keep
// the spelling given.
std::string ProgPath(std::string_view relative);

// A path as the settings keep it: relative to the program folder when it
// lies inside it ("Makro/MAIN.mak", "Textdateien/", "./" for the folder
// itself), so a copied program folder works on its own files; any other
// path as it is.
std::string StoredPath(std::string_view path);
// A kept path read back: a relative one lies in this program folder; an
// absolute one (as older settings hold) is taken as it is, but one into the
// program folder the settings were written in (the folder since copied or
// moved) is taken in this program folder, so a copy never writes into the
// original.
std::string FromStoredPath(std::string_view stored);

// Resolves every component of an absolute or relative path case-insensitively
// against the file system; '\\' is taken as a separator. A component given in
// UTF-8 also finds a file or folder whose name was made in Latin-1 bytes.
std::string ResolveCase(std::string_view path);

// Path of a companion or work file beside a list: the extension of `path` is
// replaced (case-insensitively, only at the end of the name) by `newExt`
// (".ini", ".tmp", ...). A name without extension gets `newExt` appended.
// Never returns `path` itself: when the extension already is `newExt`, the
// result has `newExt` appended again.
std::string ReplaceExtension(std::string_view path, std::string_view newExt);

// The last component of a path ("C:\\A\\x.qxt" and "/a/x.qxt" give "x.qxt").
std::string FileNamePart(std::string_view path);

// Case-insensitive test of a file name's extension (ext with the dot).
bool HasExtension(std::string_view path, std::string_view ext);

// A name the user typed with its extension: `ext` is appended only when the
// name does not already end in it, whatever its case ("Meine", "Meine.qxt"
// and "Meine.QXT" give "Meine.qxt", "Meine.qxt" and "Meine.QXT").
std::string WithExtension(std::string_view name, std::string_view ext);

// Case-insensitive ASCII comparison helpers shared by INI and path code.
// ASCII's own pairs on every desktop: the C library's tolower/toupper follow
// the locale (tr_TR has no "I"/"i" pair), names must not.
constexpr char AsciiLower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
constexpr char AsciiUpper(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
constexpr bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IEquals(std::string_view a, std::string_view b);
std::string ToLowerAscii(std::string_view s);
std::string ToUpperAscii(std::string_view s);

// Creates a folder and its parents; true when it exists afterwards, else
// false with the system error in `err` (when given).
bool EnsureFolder(const std::string& path, int* err = nullptr);

} // namespace platform
