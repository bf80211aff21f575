/*
 * Unpacks the system packages at start-up. ExpandSystemPakete first copies the shipped packages
 * into place and then walks the group table, handing each .dat it finds to UnpackSystemPaket,
 * which has ParseSystemPaket check the whole file before anything is written. The state between
 * two starts lies in the file names alone: .dat is still to be unpacked, .da0 is done. Reasons for
 * a refusal travel back as text and end up in one message, while the log gets a line for each
 * attempt.
 */
#include "core/SystemPakete.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/VbRuntime.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <type_traits>

namespace fs = std::filesystem;

namespace modMain {

namespace {

struct Gruppe {
    const char* folder;  // below the program folder
    const char* prefix;  // package name before the bank count
};
// in the order they are unpacked
constexpr Gruppe kGruppen[] = {
    {"Systeme/Garantie", "Bank"},
    {"Systeme/Profi", "ProBank"},
    {"Systeme/Diagonal", "DiagonalBank"},
};
// A success renames the package away and a failure puts it on the refused list, so a later pass
// finds work only where a .dat has appeared since.
constexpr int kDurchgaenge = 3;
constexpr int kMaxBank = 3;

// The folder is called Bank<j> in every group and only the package name differs: the second group
// with j = 2 gives "Systeme/Profi/Bank2" and "ProBank2".
std::string bankFolder(const Gruppe& g, int j)
{
    return std::string(g.folder) + "/Bank" + std::to_string(j);
}
std::string paketName(const Gruppe& g, int j)
{
    return std::string(g.prefix) + std::to_string(j);
}

std::tm localNow()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    return tm;
}
std::string timeText(const std::tm& tm)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}
std::string date(const std::tm& tm)
{
    char buf[48];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
    return buf;
}

// Reads a little-endian integer whatever the byte order of the machine: the bytes 2C 01 give 0x2C
// + (0x01 << 8) = 300 as int16_t. pos must not lie past the end, or the subtraction wraps around.
// When too few bytes are left, pos and value stay as they were.
template <typename T>
bool take(std::string_view bytes, size_t& pos, T& value)
{
    if (bytes.size() - pos < sizeof(T))
        return false;
    std::make_unsigned_t<T> u = 0;
    // Through unsigned char first: where char is signed, a byte from 0x80 up would be
    // sign-extended and set all the higher bits as well.
    for (size_t i = 0; i < sizeof(T); ++i)
        u |= static_cast<std::make_unsigned_t<T>>(static_cast<unsigned char>(bytes[pos + i])) << (8 * i);
    value = static_cast<T>(u);
    pos += sizeof(T);
    return true;
}
template <typename T>
void put(std::string& out, T value)
{
    auto u = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out += static_cast<char>((u >> (8 * i)) & 0xFF);
}

// A name the package may write: one plain file name inside its folder.
bool isPlainFileName(std::string_view name)
{
    // The explicit length 3 makes the NUL one of the forbidden characters. ".." is refused
    // anywhere in the name, so "a..b" fails too.
    return !name.empty() && name != "." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool isFile(const std::string& path)
{
    return platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}
bool exists(const std::string& path)
{
    return platform::WhatLiesAt(path).Taken();
}

} // namespace

// One entry "A.txt" holding "hi" takes 4 + 2 + 5 + 4 + 2 = 17 bytes. Names are not checked here:
// to be readable again they must pass isPlainFileName and fit an int16_t length, and there must be
// at least one entry.
std::string BuildSystemPaket(const std::vector<PaketEintrag>& entries)
{
    std::string out;
    put<int32_t>(out, static_cast<int32_t>(entries.size()));
    for (const auto& e : entries) {
        put<int16_t>(out, static_cast<int16_t>(e.name.size()));
        out += e.name;
        put<int32_t>(out, static_cast<int32_t>(e.text.size()));
        out += e.text;
    }
    return out;
}

// Entries are gathered in a local list and handed over at the very end, so a fault in the last one
// still leaves `entries` empty. Bytes after the last entry are not looked at.
bool ParseSystemPaket(std::string_view bytes, std::vector<PaketEintrag>& entries, int32_t* count)
{
    entries.clear();
    size_t pos = 0;
    int32_t n = 0;
    if (!take(bytes, pos, n))
        return false;
    // Set before the count is judged, so that the caller can tell an empty package from a damaged
    // one.
    if (count)
        *count = n;
    if (n < 1)
        return false;
    std::vector<PaketEintrag> read;
    for (int32_t i = 0; i < n; ++i) {
        int16_t nameLen = 0;
        int32_t textLen = 0;
        // The length is compared with the bytes left, not added to pos, so a huge value cannot
        // overflow the sum.
        if (!take(bytes, pos, nameLen) || nameLen < 1 || static_cast<size_t>(nameLen) > bytes.size() - pos)
            return false;
        std::string_view name = bytes.substr(pos, static_cast<size_t>(nameLen));
        pos += static_cast<size_t>(nameLen);
        if (!isPlainFileName(name))
            return false;
        // Unlike a name, a text may have length 0: that entry becomes an empty file.
        if (!take(bytes, pos, textLen) || textLen < 0 || static_cast<size_t>(textLen) > bytes.size() - pos)
            return false;
        read.push_back({std::string(name), std::string(bytes.substr(pos, static_cast<size_t>(textLen)))});
        pos += static_cast<size_t>(textLen);
    }
    entries = std::move(read);
    return true;
}

// Works in two rounds: all names and targets are checked first, then the files are written. A bad
// last entry therefore leaves the folder untouched, but a write that fails midway leaves the files
// before it in place.
int32_t UnpackSystemPaket(const std::string& package, const std::string& folder, std::string* grund)
{
    auto refused = [grund](const std::string& file, int err, const std::string& why, int32_t result) {
        if (grund)
            *grund = FileErrorBox::Text(file, err, why);
        return result;
    };
    if (!isFile(package))
        return 0;
    int err = 0;
    auto bytes = platform::ReadBounded(package, lesegrenzen::kSystemPaket, &err);
    if (!bytes)
        return refused(package, err, {}, -1);
    std::vector<PaketEintrag> entries;
    int32_t n = -1; // stays so when the file is too short to hold a count
    // A stored count of 0 or -5 is returned as it stands; a count of 7 with a broken entry becomes
    // -1, so that it cannot pass for success.
    if (!ParseSystemPaket(*bytes, entries, &n))
        return refused(package, 0, n == 0 ? "Das Paket enthält keine Systeme." : "Das Paket ist unvollständig oder beschädigt.",
                       n < 1 ? n : -1);
    std::string dir = folder;
    while (!dir.empty() && (dir.back() == '/' || dir.back() == '\\'))
        dir.pop_back();
    // targets[i] belongs to entries[i]; the write loop relies on the same order.
    std::vector<std::string> targets;
    for (const auto& e : entries) {
        // names come in the Windows code page of the machine that made them
        std::string name = platform::IsValidUtf8(e.name) ? e.name : platform::Cp1252ToUtf8(e.name);
        targets.push_back(platform::ResolveCase(dir + "/" + name));
        // a link or folder in the way could lead the files out of the folder
        const platform::FileAt at = platform::WhatLiesAt(targets.back());
        if (at.linked || (at.Taken() && at.kind != platform::FileKind::Regular))
            return refused(targets.back(), 0, "An dieser Stelle steht ein Verweis oder Ordner.", -1);
    }
    for (size_t i = 0; i < entries.size(); ++i)
        if (!platform::WriteFileAtomic(targets[i], entries[i].text, nullptr, &err))
            return refused(targets[i], err, {}, -1);
    return n;
}

void CopyShippedSystemPakete()
{
    const std::string shipped = platform::InstalledDataFolder();
    for (const Gruppe& g : kGruppen) {
        for (int j = 0; j <= kMaxBank; ++j) {
            std::string source = shipped + "/" + bankFolder(g, j) + "/" + paketName(g, j) + ".dat";
            std::string folder = platform::ProgPath(bankFolder(g, j));
            // The folder is not created: a bank without one gets no package.
            if (!isFile(source) || platform::WhatLiesAt(folder).kind != platform::FileKind::Folder)
                continue;
            // a package unpacked before (.da0) is not brought back: its files
            // may have been changed since
            std::string dat = platform::ResolveCase(folder + "/" + paketName(g, j) + ".dat");
            std::string da0 = platform::ResolveCase(folder + "/" + paketName(g, j) + ".da0");
            if (exists(dat) || exists(da0))
                continue;
            platform::CopyFileAtomic(source, dat);
        }
    }
}

// Padding goes by vb::CharCount, not by bytes. "entpacke Bank2.dat OK" has 21 characters and gets
// 20 spaces; with the 8 of the time the line is 49 wide, like the rule lines. A longer text is not
// cut, the time then follows it directly.
std::string ExpanderLogLine(std::string_view text, std::string_view hhmmss)
{
    std::string line(text);
    size_t len = vb::CharCount(line);
    if (len < 41)
        line.append(41 - len, ' ');
    return line + std::string(hhmmss);
}

std::string ExpandSystemPakete(const std::string& commandLine)
{
    if (!commandLine.empty())
        return {};
    // The steady clock keeps the duration right even when the system time is set meanwhile.
    const auto start = std::chrono::steady_clock::now();
    const std::string rule(49, '=');
    std::vector<std::string> lines = {rule, "===== " + date(localNow()) + " entpacke Garantie-Systeme ======", rule};

    // Must come before the loops, which then treat a shipped package like any other.
    CopyShippedSystemPakete();
    // a refused package would be refused again: it is told once
    std::vector<std::string> refused, reasons;
    for (const Gruppe& g : kGruppen) {
        for (int pass = 0; pass < kDurchgaenge; ++pass) {
            for (int j = 0; j <= kMaxBank; ++j) {
                std::string folder = platform::ProgPath(bankFolder(g, j));
                std::string package = platform::ResolveCase(folder + "/" + paketName(g, j) + ".dat");
                if (!isFile(package) || std::find(refused.begin(), refused.end(), package) != refused.end())
                    continue;
                std::string text = "entpacke " + fs::path(package).filename().string();
                bool ok = false;
                std::string grund;
                try {
                    if (UnpackSystemPaket(package, folder, &grund) >= 1) {
                        // one rename: an older .da0 of that name is replaced in the same step
                        std::string done = platform::ResolveCase(platform::ReplaceExtension(package, ".da0"));
                        std::error_code ec;
                        fs::rename(package, done, ec);
                        // If the rename fails, the files are already written but the package keeps
                        // its .dat name: it counts as refused now and is unpacked again at the
                        // next start.
                        ok = !ec;
                        if (ec)
                            grund = FileErrorBox::Text(package, ec.value());
                    }
                } catch (const std::exception& e) {
                    // An exception ends this package only; the loop goes on with the next.
                    grund = FileErrorBox::Text(package, 0, FileErrorBox::Text(e));
                } catch (...) {
                }
                if (!ok) {
                    refused.push_back(package);
                    // The reason can still be empty here, as after an exception of unknown type,
                    // and the message needs a text for each package.
                    reasons.push_back(grund.empty() ? FileErrorBox::Text(package, 0) : grund);
                }
                text += ok ? " OK" : " FEHLER";
                lines.push_back(ExpanderLogLine(text, timeText(localNow())));
            }
        }
    }

    lines.push_back(rule);
    long seconds = static_cast<long>(
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count());
    lines.push_back(ExpanderLogLine("Entpack-Dauer: " + std::to_string(seconds) + " Sec.", timeText(localNow())));
    lines.push_back(rule);
    std::string log = platform::ProgPath("EXPANDER.LOG");
    // a link there stays, its regular file is written; an old log goes
    // even when the new one cannot be written
    if (!platform::WriteFileAtomic(log, platform::JoinCrLf(lines)))
        platform::PutBackFile(log, std::nullopt);
    // Reached after the log is written, so a start that found no package leaves a log too.
    if (reasons.empty())
        return {};
    std::string text = "Folgende Systempakete konnten nicht entpackt werden:";
    for (const std::string& r : reasons)
        text += "\r\n\r\n" + r;
    return text;
}

} // namespace modMain
