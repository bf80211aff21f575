/*
 * Looks up, deletes, finds and reads files, reporting trouble through return values and optional
 * out-parameters. Deleting, testing and reading start with one lookup that resolves the case of
 * the path and accepts regular files only, so a folder counts as not found; the resolved name is
 * used from there on. The pattern search walks a single folder without descending. Deleting leads
 * to the trash unless the caller both rules out undo and supplies a question that is answered with
 * yes.
 */
#include "core/modDateiOperationen.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/shell.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <optional>
#include <vector>

namespace fs = std::filesystem;

namespace modDateiOperationen {

namespace {

// Case-insensitive match of "*" and "?" patterns.
bool wildMatch(std::string_view pat, std::string_view name)
{
    // Remembers only the last "*" and where its stretch of the name ends. On a mismatch that
    // stretch grows by one byte and matching resumes behind the star. "*ab" on "aab": the first
    // "a" fits, "b" fails against the second "a", the star takes one byte, then "ab" fits.
    size_t p = 0, n = 0, star = std::string_view::npos, mark = 0;
    auto eq = [](char a, char b) {
        return platform::AsciiLower(a) == platform::AsciiLower(b);
    };
    while (n < name.size()) {
        if (p < pat.size() && (pat[p] == '?' || eq(pat[p], name[n]))) {
            ++p;
            ++n;
        } else if (p < pat.size() && pat[p] == '*') {
            star = p++;
            mark = n;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over at the end stand for nothing, so "a*" matches "a".
    while (p < pat.size() && pat[p] == '*')
        ++p;
    return p == pat.size();
}

// The regular file a path names, by its literal name ("*" and "?" are
// characters of the name like any other); empty when there is none.
std::optional<fs::path> regularFile(const std::string& path)
{
    if (path.empty())
        return std::nullopt;
    fs::path p(platform::ResolveCase(path));
    if (platform::WhatLiesAt(p.string()).kind != platform::FileKind::Regular)
        return std::nullopt;
    return p;
}

} // namespace

int32_t ShellDeleteFile(std::string path, bool allowUndo, const DeleteQuestion& confirm, std::string* why, int* err)
{
    if (err)
        *err = 0;
    while (!path.empty() && path.back() == '\0')
        path.pop_back();
    auto file = regularFile(path);
    if (!file) {
        if (why)
            *why = path + ": Datei nicht gefunden";
        if (err)
            *err = ENOENT;
        return kDeleteNotFound;
    }
    // for good only once the user said so to a question naming the file
    const bool forGood = !allowUndo && confirm;
    // Asked only after the file was found, and before anything is touched. A No leaves `why` as it
    // was and `err` at 0.
    if (confirm && !confirm("Möchten Sie \"" + platform::ToUtf8(file->filename().string()) + "\"" +
                            (forGood ? " wirklich endgültig löschen?" : " wirklich in den Papierkorb verschieben?")))
        return kDeleteCancelled;
    bool ok;
    int failure = 0;
    if (!forGood) {
        // Cleared so that an older errno is not taken for this failure, and read right after the
        // call before another one can change it.
        errno = 0;
        ok = platform::shell::MoveToTrash(file->string(), why);
        failure = errno;
    } else {
        std::error_code ec;
        // remove also returns false, with no error set, when the file vanished in the meantime;
        // that counts as failed with error 0.
        ok = fs::remove(*file, ec) && !ec;
        failure = ec.value();
        if (!ok && why)
            *why = FileErrorBox::Text(file->string(), ec.value());
    }
    // Written only on failure, since errno may be set by a step that succeeded in the end.
    if (!ok && err)
        *err = failure;
    return ok ? 0 : kDeleteFailed;
}

std::vector<FileErrorBox::Failed> TrashFiles(const std::vector<std::string>& paths)
{
    std::vector<FileErrorBox::Failed> stayed;
    for (const std::string& p : paths) {
        std::string why;
        int err = 0;
        // The empty question means nobody is asked and the trash is used. A file not found is
        // listed too, with ENOENT; the text goes along only where there is no error number.
        if (ShellDeleteFile(p, true, {}, &why, &err) != 0)
            stayed.push_back({p, err, err != 0 ? std::string() : why});
    }
    return stayed;
}

bool FileExists(const std::string& path)
{
    return regularFile(path).has_value();
}

std::vector<std::string> FindFiles(const std::string& pattern)
{
    std::vector<std::string> out;
    if (pattern.empty())
        return out;
    fs::path p(platform::ResolveCase(pattern));
    // A bare pattern searches the current folder, and its results then begin with "./".
    fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    const std::string name = p.filename().string();
    std::error_code ec;
    // The error_code forms do not throw on a file system error: a folder that cannot be opened
    // gives an empty list, an error on the way ends the walk with the files found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (platform::WhatLiesAt(it->path().string()).kind == platform::FileKind::Regular && wildMatch(name, it->path().filename().string()))
            out.push_back(it->path().string());
    // Directory order is unspecified; sorting makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

int32_t GetFileLength(const std::string& path)
{
    if (path.empty())
        return -1;
    const platform::FileAt at = platform::WhatLiesAt(platform::ResolveCase(path));
    if (at.kind != platform::FileKind::Regular)
        return -1;
    const uint64_t size = at.size;
    // 2147483647 is the largest length returned; one byte more would not fit the int32_t.
    if (size > static_cast<uint64_t>(INT32_MAX))
        return -1;
    return static_cast<int32_t>(size);
}

std::string ReadTextFile(const std::string& path, const platform::ReadBound& bound, std::string* error)
{
    auto file = regularFile(path);
    // `error` stays untouched here, so a caller can tell a missing file from an unreadable one.
    if (!file)
        return {};
    int err = 0;
    auto text = platform::ReadTextFile(file->string(), bound, &err);
    if (!text) {
        if (error)
            *error = FileErrorBox::Unreadable("Die Datei", file->string(), err, bound);
        return {};
    }
    return *text;
}

} // namespace modDateiOperationen
