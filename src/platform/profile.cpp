#include "platform/profile.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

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

struct Ini {
    std::vector<std::string> lines;
};

Ini load(const std::string& path)
{
    Ini ini;
    if (auto text = ReadTextFile(ResolveCase(path)))
        ini.lines = SplitLines(*text);
    return ini;
}

// [begin, end) line range of a section's body; begin = index of header
bool findSection(const Ini& ini, std::string_view section, size_t& header, size_t& end)
{
    std::string_view want = trim(section);
    for (size_t i = 0; i < ini.lines.size(); ++i) {
        auto s = sectionOf(ini.lines[i]);
        if (s && IEquals(*s, want)) {
            header = i;
            end = i + 1;
            while (end < ini.lines.size() && !sectionOf(ini.lines[end]))
                ++end;
            return true;
        }
    }
    return false;
}

} // namespace

std::string GetString(std::string_view section, std::string_view key, std::string_view def,
                      const std::string& iniPath, size_t bufferSize)
{
    Ini ini = load(iniPath);
    std::string result(def);
    size_t header, end;
    if (findSection(ini, section, header, end)) {
        std::string_view want = trim(key);
        for (size_t i = header + 1; i < end; ++i) {
            auto k = keyOf(ini.lines[i]);
            if (k && IEquals(*k, want)) {
                const std::string& l = ini.lines[i];
                result = l.substr(l.find('=') + 1);
                break;
            }
        }
    }
    if (bufferSize == 0)
        return {};
    // The buffer counts characters; never cut a UTF-8 sequence apart.
    size_t chars = 0, i = 0;
    while (i < result.size()) {
        if (chars == bufferSize - 1) {
            result.resize(i);
            break;
        }
        ++i;
        while (i < result.size() && (static_cast<unsigned char>(result[i]) & 0xC0) == 0x80)
            ++i;
        ++chars;
    }
    return result;
}

bool WriteString(std::string_view section, std::optional<std::string_view> key,
                 std::optional<std::string_view> value, const std::string& iniPath)
{
    std::string path = ResolveCase(iniPath);
    Ini ini = load(path);
    size_t header, end;
    bool have = findSection(ini, section, header, end);
    if (!key) {
        if (!have)
            return true;
        ini.lines.erase(ini.lines.begin() + static_cast<long>(header), ini.lines.begin() + static_cast<long>(end));
    } else if (!value) {
        if (!have)
            return true;
        std::string_view want = trim(*key);
        for (size_t i = header + 1; i < end; ++i) {
            auto k = keyOf(ini.lines[i]);
            if (k && IEquals(*k, want)) {
                ini.lines.erase(ini.lines.begin() + static_cast<long>(i));
                break;
            }
        }
    } else {
        std::string newLine = std::string(trim(*key)) + "=" + std::string(*value);
        if (!have) {
            ini.lines.push_back("[" + std::string(trim(section)) + "]");
            ini.lines.push_back(newLine);
        } else {
            std::string_view want = trim(*key);
            bool done = false;
            size_t lastKey = header;
            for (size_t i = header + 1; i < end; ++i) {
                auto k = keyOf(ini.lines[i]);
                if (!k)
                    continue;
                lastKey = i;
                if (IEquals(*k, want)) {
                    // the key keeps the spelling it has in the file
                    ini.lines[i] = std::string(*k) + "=" + std::string(*value);
                    done = true;
                    break;
                }
            }
            if (!done)
                ini.lines.insert(ini.lines.begin() + static_cast<long>(lastKey + 1), newLine);
        }
    }
    return WriteFileAtomic(path, JoinCrLf(ini.lines));
}

std::vector<std::string> SectionKeys(std::string_view section, const std::string& iniPath)
{
    std::vector<std::string> keys;
    Ini ini = load(iniPath);
    size_t header, end;
    if (findSection(ini, section, header, end))
        for (size_t i = header + 1; i < end; ++i)
            if (auto k = keyOf(ini.lines[i]))
                keys.emplace_back(*k);
    return keys;
}

std::vector<std::string> SectionNames(const std::string& iniPath)
{
    std::vector<std::string> names;
    Ini ini = load(iniPath);
    for (const auto& l : ini.lines)
        if (auto s = sectionOf(l))
            names.emplace_back(*s);
    return names;
}

} // namespace platform::profile
