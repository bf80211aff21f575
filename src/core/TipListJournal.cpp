#include "core/TipListJournal.h"

#include "core/TipListSides.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <unistd.h>

namespace TipListJournal {

std::string Entry::Value(const std::string& key) const
{
    for (const auto& [k, v] : values)
        if (k == key)
            return v;
    return {};
}

bool Write(const std::string& listPath, const Entry& entry, std::string* error)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok()) {
        if (error)
            *error = s.error;
        return false;
    }
    std::string text = entry.kind + "\r\n";
    for (const auto& [k, v] : entry.values)
        text += k + "=" + v + "\r\n";
    platform::WorkFile f(s.jrn);
    if (f.Write(text.data(), text.size()) && f.Commit())
        return true;
    if (error)
        *error = f.Error();
    return false;
}

std::optional<Entry> Read(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok() || ::access(s.jrn.c_str(), F_OK) != 0)
        return std::nullopt;
    Entry e;
    const auto text = platform::ReadTextFile(s.jrn);
    if (!text)
        return e;
    const auto lines = platform::SplitLines(*text);
    if (lines.empty())
        return e;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const size_t eq = lines[i].find('=');
        if (eq == std::string::npos)
            return e;   // not a journal this program wrote
        e.values.emplace_back(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    e.kind = lines[0];
    return e;
}

bool Remove(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    return s.ok() && (::unlink(s.jrn.c_str()) == 0 || errno == ENOENT);
}

} // namespace TipListJournal
