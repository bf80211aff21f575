// The part of the result door that shows no box: Qt-free modules remove
// their own results through it.
#include "tiplist/ResultFile.h"
#include "platform/FileAt.h"

#include "core/MadeFiles.h"

#include <sys/stat.h>

#include <cerrno>

namespace tiplist {

std::string ResultFile::Resolved(const std::string& path)
{
    return SaveOnName::Resolved(path);
}

void ResultFile::Remove(const std::string& path)
{
    if (!path.empty())
        MadeFiles::RemoveOwn(path);
}

NewFile::NewFile(const std::string& path) : path_(path)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    fresh_ = !path.empty() && !at.Taken() && at.error == ENOENT;
    if (fresh_)
        MadeFiles::Expect(path_);
}

NewFile::~NewFile()
{
    if (!fresh_)
        return;
    MadeFiles::Unexpect(path_);
    // handed over: from now on it is the user's
    MadeFiles::Forget(path_);
}

void NewFile::Discard()
{
    if (fresh_)
        ResultFile::Remove(path_);
}

} // namespace tiplist
