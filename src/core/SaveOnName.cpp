/*
 * Decides whether a save may take a name and keeps the replaced files recoverable. Named turns the
 * typed text into a path, Decide looks at what lies there and at a list's companion, and Enter
 * turns that finding into refusal, question or permission. Replacing then holds the trash entries
 * for the length of the save: its destructor drops them unless Done was called first.
 */
#include "core/SaveOnName.h"
#include "platform/FileAt.h"

#include <cerrno>
#include <unistd.h>

#include "core/TipListSides.h"
#include "core/VbRuntime.h"
#include "platform/ErrorText.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sys/stat.h>

namespace SaveOnName {

namespace {

bool There(const std::string& path)
{
    return platform::WhatLiesAt(path).Taken();
}

} // namespace

std::string Named(const std::string& folder, const std::string& typed, const Kind& kind)
{
    // Trimming serves this test only; the name itself keeps its blanks. Past this point the name
    // is not empty, which file.front() below relies on.
    if (vb::Trim(typed).empty())
        return {};
    const std::string& name = typed;
    if (kind.list)
        return TipListSides::TypedList(folder, name);
    std::string file = name;
    // Only the last path part is searched, so a dot in a folder name does not count. With ".pdf",
    // "plan" becomes "plan.pdf" and "plan.v2" stays.
    if (platform::FileNamePart(file).find('.') == std::string::npos)
        file += kind.ext;
    if (file.front() != '/' && !folder.empty())
        file = folder + (folder.back() == '/' || folder.back() == '\\' ? "" : "/") + file;
    return platform::ResolveCase(file);
}

std::string Resolved(const std::string& path)
{
    return platform::LinkTarget(path);
}

Target Decide(const std::string& path, const Kind& kind)
{
    Target t;
    t.path = path;
    if (kind.list)
        t.companion = platform::ResolveCase(TipListSides::Companion(path));
    // The path comes before its companion, and Question relies on that order when it names the
    // first existing file.
    for (const std::string* f : {&t.path, &t.companion}) {
        if (!There(*f))
            continue;
        t.existing.push_back(*f);
        std::string why;
        // a folder or a pipe is no file to ask about nor to replace
        const platform::FileKind at = platform::WhatLiesAt(*f).kind;
        // The first refusal is kept, but the loop goes on so that `existing` is complete.
        if (t.refused.empty() && platform::KindRefusal(at) != 0) {
            t.refused = *f;
            t.refusedKind = at;
            t.noFile = true;
            t.folder = at == platform::FileKind::Folder;
        } else if (t.refused.empty() && !platform::MayRewrite(*f, &why)) {
            t.refused = *f;
            t.refusedKind = at;
            t.why = why;
        }
    }
    return t;
}

std::string Question(const Target& t, const Kind& kind)
{
    // Needs at least one existing file; Enter makes sure of that through Replaces(). If only the
    // companion of a list is there, the question names the companion.
    const std::string& first = t.existing.front();
    const bool isList = kind.list && first == t.path;
    const std::string what = isList ? "Die Tippliste " : (kind.list ? "Die Begleitdatei " : "Die Datei ");
    return what + platform::FileNamePart(first) + " existiert bereits.\r\nSoll sie ersetzt werden?";
}

std::string Refusal(const Target& t)
{
    if (t.noFile)
        return platform::KeptWords(t.refusedKind, true);
    return platform::KeptWords(t.why, true);
}

Door Enter(const Target& t, const Kind& kind, const Ask& ask)
{
    // Refusal comes first, so nobody is asked about a file that could not be replaced anyway.
    if (!t.refused.empty())
        return Door::kRefused;
    if (!t.Replaces() || !ask)
        return Door::kWrite;
    return ask(Question(t, kind)) ? Door::kWrite : Door::kNo;
}

Replacing::Replacing(const Target& t) : files_(t.existing)
{
    for (const std::string& f : t.existing) {
        platform::shell::TrashEntry e;
        std::string why;
        if (!platform::shell::KeepInTrash(f, &e, &why)) {
            // errno is taken before the string assignments, which could change it. Entries made
            // for earlier files stay in entries_ and are dropped by the destructor.
            err_ = errno;
            file_ = f;
            error_ = why.empty() ? "Die Datei konnte nicht in den Papierkorb gelegt werden." : why;
            return;
        }
        entries_.push_back(e);
    }
}

bool Replacing::RemoveOld(std::string* file, int* err) const
{
    // A file already gone counts as removed. On a failure the files before it have been deleted
    // already.
    for (const std::string& f : files_)
        if (::unlink(f.c_str()) != 0 && errno != ENOENT) {
            *err = errno;
            *file = f;
            return false;
        }
    return true;
}

bool Replacing::RemoveOld(const std::string& file, int* err) const
{
    *err = 0;
    // Deletes only while each replaced file has its trash entry. Done empties entries_, so this
    // must be called before it; afterwards the answer is false with error 0.
    if (std::find(files_.begin(), files_.end(), file) == files_.end() || entries_.size() != files_.size())
        return false;
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
        *err = errno;
        return false;
    }
    return true;
}

Replacing::~Replacing()
{
    for (const auto& e : entries_)
        platform::shell::Drop(e);
}

} // namespace SaveOnName
