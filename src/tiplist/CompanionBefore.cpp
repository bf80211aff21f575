#include "tiplist/CompanionBefore.h"

#include "core/Lesegrenzen.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "tiplist/Document.h"

#include <cerrno>

namespace tiplist {

namespace {
// the file at `path` holds the copy's bytes, or is gone as the copy was
bool asBefore(const CompanionBefore::Copy& copy, const std::string& path)
{
    int err = 0;
    std::string grund;
    const auto now = platform::ReadBounded(path, lesegrenzen::kBegleiter, &err, &grund);
    if (!now)
        return err == ENOENT && !copy.bytes;
    return copy.bytes && *now == *copy.bytes;
}
} // namespace

const CompanionBefore::Copy& CompanionBefore::Of(const std::string& path)
{
    auto [at, fresh] = kept_.try_emplace(path);
    Copy& c = at->second.copy;
    if (!fresh)
        return c;
    c.path = path;
    if (path.empty()) {
        c.known = true;
        return c;
    }
    c.bytes = platform::ReadBounded(path, lesegrenzen::kBegleiter, &c.err, &c.why);
    c.known = c.bytes || c.err == ENOENT;
    return c;
}

bool CompanionBefore::PutBack(const std::string& path, std::string* why)
{
    const auto at = kept_.find(path);
    if (path.empty() || at == kept_.end())
        return true;
    Kept& k = at->second;
    if (k.putBack)
        return true;   // the first put-back tells its failure
    if (!k.copy.known)
        k.putBack = platform::WhatLiesAt(path).kind == platform::FileKind::Nothing;   // unread before: back only when gone
    else {
        k.putBack = platform::PutBackFile(path, k.copy.bytes ? std::optional<std::string_view>(*k.copy.bytes)
                                                             : std::nullopt,
                                          why);
        // a change that failed before it touched the file (a full disk
        // refusing its work file) leaves it as it was: no failure to tell
        if (!*k.putBack && asBefore(k.copy, path)) {
            k.putBack = true;
            if (why)
                why->clear();
        }
    }
    return *k.putBack;
}

bool CompanionBefore::PutBackDone(const std::string& path) const
{
    const auto at = kept_.find(path);
    return at != kept_.end() && at->second.putBack.value_or(false);
}

void CompanionBefore::PutBackBy(const std::string& path, bool ok)
{
    const auto at = kept_.find(path);
    if (at != kept_.end())
        at->second.putBack = ok;
}

CompanionBefore::Scope::Scope(CompanionBefore& keeper) : keeper_(keeper)
{
    if (keeper_.depth_++ == 0)
        keeper_.kept_.clear();
}

CompanionBefore::Scope::~Scope()
{
    if (--keeper_.depth_ == 0)
        keeper_.kept_.clear();
}

CompanionBefore& ChangeBefore()
{
    return Document::Instance().Before();
}

} // namespace tiplist
