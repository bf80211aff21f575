#include "core/modSubroutinen.h"
#include "platform/FileAt.h"

#include "core/Globals.h"
#include "core/ModTools.h"
#include "core/VbRuntime.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/modDateiOperationen.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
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

namespace {

bool CleanEndetMit(std::string_view name, std::string_view ending)
{
    return name.size() > ending.size() && name.substr(name.size() - ending.size()) == ending;
}

bool CleanIstDatei(const std::string& path)
{
    return platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}

// The list a side file of that name belongs to, when it exists: the list
// whose extension it replaced, or the one it was appended to.
std::string CleanListeZu(const fs::path& p, std::string_view ending)
{
    const std::string s = p.string();
    const std::string stamm = s.substr(0, s.size() - ending.size());
    const std::string anstelle = platform::ResolveCase(stamm + ".qxt");
    if (CleanIstDatei(anstelle))
        return anstelle;
    return CleanIstDatei(stamm) ? stamm : std::string();
}

} // namespace

std::vector<std::string> CleanTippOrdner(const std::vector<std::string>& behalten,
                                         const std::vector<std::string>& neueLeere,
                                         const std::vector<std::string>& eigeneNamen,
                                         const std::function<void(const std::string& list)>& paarWeg)
{
    std::vector<std::string> removed = MadeFiles::Sweep();
    if (gTipplistenOrdner.empty())
        return removed;
    std::error_code ec;
    const fs::path folder = platform::WhereItLeads(platform::ResolveCase(gTipplistenOrdner));
    const fs::path home = platform::WhereItLeads(platform::ProgramFolder());
    // Only a folder strictly below the program folder is cleaned.
    auto rel = folder.lexically_relative(home);
    if (rel.empty() || rel == "." || *rel.begin() == "..")
        return removed;
    if (platform::WhatLiesAt(folder.string()).kind != platform::FileKind::Folder)
        return removed;

    auto remove = [&removed](const fs::path& p) {
        std::error_code e;
        if (fs::remove(p, e)) {
            removed.push_back(p.string());
            MadeFiles::Forget(p.string());
            platform::NoteRemovedFile(p.string());
        }
    };
    // a side file goes only when the program wrote it and nobody changed it
    // since
    auto made = [](const fs::path& p) { return MadeFiles::ByProgram(p.string()); };
    auto inFolder = [&](const fs::path& p) { return fs::path(platform::WhereItLeads(p.parent_path().string())) == folder; };
    // the new list the program made and nobody filled goes with its companion
    for (const std::string& n : neueLeere) {
        const fs::path p = platform::ResolveCase(n);
        if (const platform::FileAt at = platform::WhatLiesAt(p.string());
            at.RegularAtName() && at.size == 0 && inFolder(p)) {
            remove(p);
            const fs::path ini = TipListSides::Companion(p.string());
            if (CleanIstDatei(ini.string()))
                remove(ini);
        }
    }

    // what the user named or may still need stays, whatever its ending
    std::vector<fs::path> keep;
    for (const std::string& b : behalten) {
        if (b.empty() || platform::WhatLiesAt(platform::ResolveCase(b)).error != 0)
            continue;
        for (const std::string& k : {b, TipListSides::Companion(b)}) {
            if (k.empty())
                continue;
            keep.push_back(platform::WhereItLeads(platform::ResolveCase(k)));
        }
    }
    auto kept = [&](const fs::path& p) {
        const fs::path c = platform::WhereItLeads(p.string());
        return std::find(keep.begin(), keep.end(), c) != keep.end();
    };
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (const platform::FileAt at = platform::WhatLiesAt(it->path().string());
            at.kind == platform::FileKind::Regular || at.linked)
            files.push_back(it->path());
    // a list reached through a link here keeps its sides beside the file the
    // link names, wherever that lies: they go by the same rules
    for (size_t i = 0, n = files.size(); i < n; ++i) {
        if (const platform::FileAt at = platform::WhatLiesAt(files[i].string());
            !at.linked || at.kind != platform::FileKind::Regular)
            continue;
        const std::string ziel = platform::LinkTarget(files[i].string());
        if (inFolder(ziel))
            continue;
        for (std::string_view ending : TipListSides::Endings())
            if (CleanIstDatei(ziel + std::string(ending)))
                files.push_back(ziel + std::string(ending));
    }
    // a backup pair's record goes before its halves: a kill in between
    // leaves no record beside half a pair
    std::stable_partition(files.begin(), files.end(), [](const fs::path& p) {
        const std::string name = p.filename().string();
        return CleanEndetMit(name, TipListSides::kBeleg) || CleanEndetMit(name, TipListSides::kVorBeleg);
    });
    // only the program's own files: by the names it gives them and what it
    // noted when it wrote them
    for (const fs::path& p : files) {
        if (kept(p))
            continue;
        const std::string name = p.filename().string();
        if (std::find(eigeneNamen.begin(), eigeneNamen.end(), name) != eigeneNamen.end()) {
            if (MadeFiles::ByProgram(p.string()))
                remove(p);
            continue;
        }
        // the sides of a list: its whole name and the program's own ending
        if (const std::string liste = TipListSides::ListOfSide(p.string()); !liste.empty()) {
            // a journal stays: it finishes or names a change at the next opening
            if (!CleanIstDatei(liste) || !made(p) || CleanEndetMit(name, TipListSides::kJrn))
                continue;
            // a journal, or a RESET that failed, still needs the backup pair
            // of its list; the mark of a failed RESET lives as long as the pair
            const TipListSides::Sides seiten = TipListSides::Of(liste);
            const bool paar = CleanEndetMit(name, TipListSides::kBak) || CleanEndetMit(name, TipListSides::kIn0) ||
                              CleanEndetMit(name, TipListSides::kBeleg);
            // and a swap or a putting back that a kill cut off needs its
            // survivors or its values
            const bool mitJournal = MadeFiles::PassLeftover(p.string());
            const bool gebraucht = paar || mitJournal
                                       ? MadeFiles::JournalMayNeed(p.string()) ||
                                             (paar && platform::WhatLiesAt(seiten.rst).error == 0)
                                       : CleanEndetMit(name, TipListSides::kRst) &&
                                             platform::WhatLiesAt(seiten.bak).error == 0;
            // the backup pair goes only through its owner, as one, its record
            // first; what the owner leaves stays
            const bool paarDatei = paar || CleanEndetMit(name, TipListSides::kVorBak) ||
                                   CleanEndetMit(name, TipListSides::kVorIn0) ||
                                   CleanEndetMit(name, TipListSides::kVorBeleg);
            if (paarDatei && paarWeg) {
                if (!gebraucht) {
                    paarWeg(liste);
                    if (platform::WhatLiesAt(p.string()).error != 0)
                        removed.push_back(p.string());
                }
                continue;
            }
            if (!gebraucht)
                remove(p);
            continue;
        }
        // what earlier versions wrote in place of the list's ending goes
        // only by their note; no journal of theirs is read any more
        for (std::string_view ending : MadeFiles::SideEndings()) {
            if (!CleanEndetMit(name, ending))
                continue;
            if (!CleanListeZu(p, ending).empty() && made(p))
                remove(p);
            break;
        }
    }
    return removed;
}

} // namespace modSubroutinen
