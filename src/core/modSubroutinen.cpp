#include "core/modSubroutinen.h"

#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/VbRuntime.h"
#include "core/TipListSides.h"
#include "core/modDateiOperationen.h"
#include "platform/Paths.h"
#include "platform/profile.h"

#include <algorithm>
#include <bit>
#include <filesystem>
#include <stdexcept>

namespace fs = std::filesystem;

namespace modSubroutinen {

std::string ReadIni(std::string_view section, std::string_view key, std::string_view def,
                    const std::string& iniPath, int bufferSize)
{
    return platform::profile::GetString(section, key, def, iniPath, bufferSize > 0 ? static_cast<size_t>(bufferSize) : 0);
}

double ReadIniVal(std::string_view section, std::string_view key, std::string_view def, const std::string& iniPath)
{
    return vb::Val(ReadIni(section, key, def, iniPath));
}

int32_t ReadIniLong(std::string_view section, std::string_view key, int32_t def, const std::string& iniPath)
{
    return vb::ValLong(ReadIni(section, key, std::to_string(def), iniPath));
}

bool WriteIni(std::string_view section, std::string_view key, std::string_view value, const std::string& iniPath)
{
    return platform::profile::WriteString(section, key, value, iniPath);
}

bool WriteIni(std::string_view section, std::string_view key, int64_t value, const std::string& iniPath)
{
    return WriteIni(section, key, std::string_view(std::to_string(value)), iniPath);
}

bool DeleteIniKey(std::string_view section, std::string_view key, const std::string& iniPath)
{
    return platform::profile::WriteString(section, key, std::nullopt, iniPath);
}

std::string ExeName()
{
    return "TIRVO2022";
}

std::string BuildCaption(std::string_view text)
{
    return ExeName() + " " + gVersion + " - " + std::string(5, ' ') + std::string(text) + std::string(40, ' ') +
           "WWW.TIRVO2022.DE";
}

std::string LongToBitString(int32_t value)
{
    std::string t(32, '0');
    auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 32; ++i)
        if (u & (1u << i))
            t[31 - i] = '1';
    return t;
}

int32_t BitStringToLong(std::string_view bits)
{
    int64_t result = 0;
    for (char c : bits) {
        if (c == ' ')
            continue;
        int digit = c >= '0' && c <= '9' ? c - '0' : 0;
        result = result * 2;
        if (result > INT32_MAX)
            throw std::overflow_error("Überlauf");
        result += digit;
        if (result > INT32_MAX)
            throw std::overflow_error("Überlauf");
    }
    return static_cast<int32_t>(result);
}

int32_t SetFlagBit(int n, int bitValue, int32_t flags)
{
    if (n < 1 || n > 32)
        return flags;
    uint32_t mask = 1u << (n - 1);
    uint32_t u = static_cast<uint32_t>(flags);
    u = bitValue ? (u | mask) : (u & ~mask);
    if (u & 0x80000000u)
        throw std::overflow_error("Überlauf");
    return static_cast<int32_t>(u);
}

std::string FormatLaufzeit(std::chrono::system_clock::time_point start, std::chrono::system_clock::time_point end)
{
    if (end == std::chrono::system_clock::time_point{})
        end = std::chrono::system_clock::now();
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(end - start).count();
    return ModTools::FormatDuration(static_cast<double>(secs));
}

std::vector<std::string> CleanTippOrdner(const std::vector<std::string>& behalten)
{
    std::vector<std::string> removed;
    if (gTipplistenOrdner.empty())
        return removed;
    std::error_code ec;
    fs::path folder = fs::weakly_canonical(platform::ResolveCase(gTipplistenOrdner), ec);
    if (ec)
        return removed;
    fs::path home = fs::weakly_canonical(platform::ProgramFolder(), ec);
    if (ec)
        return removed;
    // Only a folder strictly below the program folder is cleaned.
    auto rel = folder.lexically_relative(home);
    if (rel.empty() || rel == "." || *rel.begin() == "..")
        return removed;
    if (!fs::is_directory(folder, ec))
        return removed;

    auto files = [&] {
        std::vector<fs::path> out;
        for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) || it->is_symlink(ec))
                out.push_back(it->path());
        return out;
    };
    auto remove = [&removed](const fs::path& p) {
        std::error_code e;
        if (fs::remove(p, e))
            removed.push_back(p.string());
    };
    using platform::HasExtension;
    for (const auto& p : files())
        if (HasExtension(p.string(), ".qxt") && modDateiOperationen::GetFileLength(p.string()) == 0)
            remove(p);
    // what the user named or may still need stays, whatever its ending
    std::vector<fs::path> keep;
    for (const std::string& b : behalten) {
        if (b.empty() || !fs::exists(platform::ResolveCase(b), ec))
            continue;   // an empty list removed above takes its companion along
        for (const std::string& k : {b, TipListSides::Companion(b)}) {
            fs::path c = fs::weakly_canonical(platform::ResolveCase(k), ec);
            if (!ec)
                keep.push_back(c);
        }
    }
    auto kept = [&](const fs::path& p) {
        std::error_code e;
        const fs::path c = fs::weakly_canonical(p, e);
        return !e && std::find(keep.begin(), keep.end(), c) != keep.end();
    };
    for (const auto& p : files()) {
        std::string s = p.string();
        if (!HasExtension(s, ".qxt") && !HasExtension(s, ".ini") && !HasExtension(s, ".win") && !kept(p))
            remove(p);
    }
    for (const auto& p : files()) {
        std::string s = p.string();
        if (HasExtension(s, ".ini") && !modDateiOperationen::FileExists(platform::ReplaceExtension(s, ".qxt")) && !kept(p))
            remove(p);
    }
    return removed;
}

} // namespace modSubroutinen
