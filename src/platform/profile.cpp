#include "platform/profile.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>

namespace platform::profile {

namespace {

std::string_view trim(std::string_view s)
{
    size_t b = 0, e = s.size();
    while (b < e && (s[b] == ' ' || s[b] == '\t'))
        ++b;
    while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t'))
        --e;
    return s.substr(b, e - b);
}

// "[name]" -> name, else nullopt
std::optional<std::string_view> sectionOf(std::string_view line)
{
    std::string_view t = trim(line);
    if (t.size() >= 2 && t.front() == '[') {
        size_t close = t.find(']');
        if (close != std::string_view::npos)
            return trim(t.substr(1, close - 1));
    }
    return std::nullopt;
}

// key of a "key=value" line, nullopt for comments and lines without '='
std::optional<std::string_view> keyOf(std::string_view line)
{
    std::string_view t = trim(line);
    if (t.empty() || t.front() == ';')
        return std::nullopt;
    size_t eq = line.find('=');
    if (eq == std::string_view::npos)
        return std::nullopt;
    return trim(line.substr(0, eq));
}

bool hasLineBreak(std::string_view s)
{
    return s.find_first_of("\r\n") != std::string_view::npos;
}

// The buffer counts characters; never cut a UTF-8 sequence apart.
std::string cutToBuffer(std::string s, size_t bufferSize)
{
    if (bufferSize == 0)
        return {};
    size_t chars = 0, i = 0;
    while (i < s.size()) {
        if (chars == bufferSize - 1) {
            s.resize(i);
            break;
        }
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return s;
}

} // namespace

Document::Document(const std::string& iniPath) : path_(ResolveCase(iniPath))
{
    int err = 0;
    if (auto text = ReadTextFile(path_, &err)) {
        lines_ = SplitLines(*text);
    } else if (err != ENOENT) {
        readable_ = false;
        error_ = path_ + ": " + std::strerror(err);
    }
}

bool Document::findSection(std::string_view section, size_t& header, size_t& end) const
{
    std::string_view want = trim(section);
    for (size_t i = 0; i < lines_.size(); ++i) {
        auto s = sectionOf(lines_[i]);
        if (s && IEquals(*s, want)) {
            header = i;
            end = i + 1;
            while (end < lines_.size() && !sectionOf(lines_[end]))
                ++end;
            return true;
        }
    }
    return false;
}

std::string Document::Get(std::string_view section, std::string_view key, std::string_view def,
                          size_t bufferSize) const
{
    std::string result(def);
    size_t header, end;
    if (findSection(section, header, end)) {
        std::string_view want = trim(key);
        for (size_t i = header + 1; i < end; ++i) {
            auto k = keyOf(lines_[i]);
            if (k && IEquals(*k, want)) {
                const std::string& l = lines_[i];
                result = l.substr(l.find('=') + 1);
                break;
            }
        }
    }
    return cutToBuffer(std::move(result), bufferSize);
}

bool Document::Set(std::string_view section, std::string_view key, std::string_view value)
{
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value))
        return false;
    size_t header, end;
    if (!findSection(section, header, end)) {
        lines_.push_back("[" + std::string(trim(section)) + "]");
        lines_.push_back(std::string(trim(key)) + "=" + std::string(value));
        changed_ = true;
        return true;
    }
    std::string_view want = trim(key);
    size_t lastKey = header;
    for (size_t i = header + 1; i < end; ++i) {
        auto k = keyOf(lines_[i]);
        if (!k)
            continue;
        lastKey = i;
        if (IEquals(*k, want)) {
            // the key keeps the spelling it has in the file
            std::string line = std::string(*k) + "=" + std::string(value);
            if (line != lines_[i]) {
                lines_[i] = std::move(line);
                changed_ = true;
            }
            return true;
        }
    }
    lines_.insert(lines_.begin() + static_cast<long>(lastKey + 1), std::string(want) + "=" + std::string(value));
    changed_ = true;
    return true;
}

void Document::Delete(std::string_view section, std::string_view key)
{
    size_t header, end;
    if (!findSection(section, header, end))
        return;
    std::string_view want = trim(key);
    for (size_t i = header + 1; i < end; ++i) {
        auto k = keyOf(lines_[i]);
        if (k && IEquals(*k, want)) {
            lines_.erase(lines_.begin() + static_cast<long>(i));
            changed_ = true;
            return;
        }
    }
}

void Document::DeleteSection(std::string_view section)
{
    size_t header, end;
    if (!findSection(section, header, end))
        return;
    lines_.erase(lines_.begin() + static_cast<long>(header), lines_.begin() + static_cast<long>(end));
    changed_ = true;
}

std::vector<std::string> Document::SectionKeys(std::string_view section) const
{
    std::vector<std::string> keys;
    size_t header, end;
    if (findSection(section, header, end))
        for (size_t i = header + 1; i < end; ++i)
            if (auto k = keyOf(lines_[i]))
                keys.emplace_back(*k);
    return keys;
}

std::vector<std::string> Document::SectionNames() const
{
    std::vector<std::string> names;
    for (const auto& l : lines_)
        if (auto s = sectionOf(l))
            names.emplace_back(*s);
    return names;
}

bool Document::Commit()
{
    if (!readable_)
        return false;
    if (!changed_)
        return true;
    if (!WriteFileAtomic(path_, JoinCrLf(lines_), &error_))
        return false;
    changed_ = false;
    return true;
}

std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                      const std::string& iniPath, size_t bufferSize)
{
    return Document(iniPath).Get(section, key, def, bufferSize);
}

bool WriteString(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value, const std::string& iniPath)
{
    Document doc(iniPath);
    if (!doc.Readable())
        return false;
    if (!key)
        doc.DeleteSection(section);
    else if (!value)
        doc.Delete(section, *key);
    else if (!doc.Set(section, *key, *value))
        return false;
    return doc.Commit();
}

std::vector<std::string> SectionKeys(std::string_view section, const std::string& iniPath)
{
    return Document(iniPath).SectionKeys(section);
}

std::vector<std::string> SectionNames(const std::string& iniPath)
{
    return Document(iniPath).SectionNames();
}

} // namespace platform::profile
