/*
 * Derives the names of a list's companion, backup and work files, finds the way back from such a
 * name to its list, and words the refusal when something else holds a name. Of builds the whole
 * set and relies on Companion, which reads the [DATEI] Name entry of existing companion files to
 * settle who owns a shared name. ListOfCompanion checks its guesses by running Companion forwards
 * again. The answers therefore depend on what lies on disk at the time of the call.
 */
#include "core/TipListSides.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/MadeFiles.h"
#include "platform/ErrorText.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TipListSides {

namespace fs = std::filesystem;

namespace {
// Whether lexically_normal leaves the name as it is: no "." or ".." part and
// no doubled slash. Names are compared many times for each list opened, and
// the paths' parts cost an allocation each.
bool sidesSchonNormal(std::string_view p)
{
    // The bound includes p.size() so that the part after a closing slash is looked at too. "a/"
    // gives "a" and then an empty last part, which is allowed, as is the empty part before a
    // leading slash; "a//b" has an empty part in the middle and fails.
    for (size_t i = 0; i <= p.size();) {
        size_t j = p.find('/', i);
        if (j == std::string_view::npos)
            j = p.size();
        const std::string_view teil = p.substr(i, j - i);
        if (teil == "." || teil == ".." || (teil.empty() && i > 0 && j < p.size()))
            return false;
        i = j + 1;
    }
    return true;
}

} // namespace

bool SameName(const std::string& a, const std::string& b)
{
    // Both names must be normal already; if just one is not, both take the slow way, so that equal
    // paths end up spelt alike.
    if (sidesSchonNormal(a) && sidesSchonNormal(b))
        return platform::IEquals(a, b);
    return platform::IEquals(fs::path(a).lexically_normal().string(), fs::path(b).lexically_normal().string());
}

std::string TypedList(const std::string& folder, const std::string& typed)
{
    if (typed.empty())
        return {};
    // The ending goes on before the folder does, so a typed absolute path gets it as well.
    const std::string name = platform::WithExtension(typed, ".qxt");
    if (name.front() == '/' || folder.empty())
        return platform::ResolveCase(name);
    const bool sep = folder.back() == '/' || folder.back() == '\\';
    return platform::ResolveCase(folder + (sep ? "" : "/") + name);
}

namespace {

std::string SidesDerived(const std::string& listPath)
{
    return platform::HasExtension(listPath, ".qxt") ? platform::ReplaceExtension(listPath, ".ini") : listPath + ".ini";
}

bool SidesIsFile(const std::string& path)
{
    return platform::WhatLiesAt(path).kind == platform::FileKind::Regular;
}

// The existing list a companion's [DATEI] Name names ("" when none).
std::string SidesNamedList(const std::string& iniGiven)
{
    const std::string iniPath = platform::ResolveCase(iniGiven);
    if (!SidesIsFile(iniPath))
        return {};
    // Blanks at the end of the entry are cut off below, so an entry of blanks alone counts as no
    // name.
    std::string named = platform::profile::GetString("DATEI", "Name", "", iniPath, 4096);
    while (!named.empty() && named.back() == ' ')
        named.pop_back();
    if (named.empty())
        return {};
    // A relative entry is meant from the companion's own folder, not from the working directory.
    if (named.front() != '/')
        named = fs::path(iniPath).parent_path().string() + "/" + named;
    named = platform::ResolveCase(named);
    return SidesIsFile(named) ? named : std::string();
}

bool SidesSameFile(const std::string& a, const std::string& b)
{
    // When both files exist, the files themselves are compared, so two spellings or a link can
    // still be one list. Names decide only when one of them is missing.
    if (SidesIsFile(a) && SidesIsFile(b))
        return platform::SameFileAt(a, b);
    return SameName(a, b);
}

} // namespace

std::string Companion(const std::string& listPath)
{
    if (listPath.empty())
        return {};
    const std::string ini = SidesDerived(listPath);
    const std::string own = listPath + std::string(kOwnIni);
    // once given, the list keeps its own one
    if (SidesIsFile(own) && SidesSameFile(SidesNamedList(own), listPath))
        return own;
    const std::string named = SidesNamedList(ini);
    // The derived name is given up only when it names another existing list whose own derived name
    // is the same. With "F.lst" and "F.lst.qxt" both derive "F.lst.ini"; if that file names
    // "F.lst", then "F.lst.qxt" gets "F.lst.qxt.~ini" while "F.lst" keeps "F.lst.ini". An entry
    // left over from a list with a different companion changes nothing.
    if (!named.empty() && !SidesSameFile(named, listPath) && SameName(SidesDerived(named), ini))
        return own;
    return ini;
}

std::string ListOfCompanion(const std::string& iniPath, const std::string& openList,
                            const std::string& openCompanion)
{
    if (!openList.empty()) {
        const std::string ini = openCompanion.empty() ? Companion(openList) : openCompanion;
        if (SameName(ini, iniPath))
            return openList;
    }
    // This ending holds the list's whole name, so cutting it off gives the list without a look at
    // the disk.
    if (platform::HasExtension(iniPath, kOwnIni))
        return iniPath.substr(0, iniPath.size() - kOwnIni.size());
    // Order matters: the list the companion names comes first, then "<stem>.qxt", then the stem
    // itself, which covers "Liste.lst.ini" for "Liste.lst".
    std::vector<std::string> candidates = {SidesNamedList(iniPath)};
    if (platform::HasExtension(iniPath, ".ini")) {
        const std::string stem = iniPath.substr(0, iniPath.size() - 4);
        candidates.push_back(platform::ResolveCase(stem + ".qxt"));
        candidates.push_back(platform::ResolveCase(stem));
    }
    // A candidate counts only if Companion leads from it back to this very path; otherwise a list
    // that merely shares the stem would be taken for the owner.
    for (const std::string& c : candidates)
        if (SidesIsFile(c) && SameName(Companion(c), iniPath))
            return c;
    return platform::ResolveCase(platform::ReplaceExtension(iniPath, ".qxt"));
}

Sides Of(const std::string& listPath, const std::string& iniPath)
{
    Sides s;
    s.list = listPath;
    s.ini = iniPath.empty() ? Companion(listPath) : iniPath;
    // The remaining names are filled in even after this error, so a caller has to ask ok() before
    // using them.
    if (SameName(s.ini, s.list))
        s.error = "Die Begleitdatei der Tippliste " + listPath + " hätte denselben Namen wie die Liste.";
    const std::pair<std::string*, std::string_view> sides[] = {
        {&s.bak, kBak}, {&s.in0, kIn0}, {&s.flt, kFlt}, {&s.tmp, kTmp},
        {&s.mix, kMix}, {&s.str, kStr}, {&s.jrn, kJrn}, {&s.rst, kRst}, {&s.zur, kZur},
        {&s.vbak, kVorBak}, {&s.vin0, kVorIn0}, {&s.bel, kBeleg}, {&s.vbel, kVorBeleg}};
    // beside the file a link at the list's name points to: the pass's rows
    // are renamed over it, which works only on its own file system
    const std::string beside = platform::LinkTarget(listPath);
    for (const auto& [side, ending] : sides)
        *side = beside + std::string(ending);
    return s;
}

std::string Refusal(const std::string& side, const std::string& listPath)
{
    if (std::string special = SpecialFileText(side, listPath); !special.empty())
        return special;
    // a file the program did not make is the user's, whatever its name
    return MadeFiles::Foreign(side) ? ForeignText(side, listPath) : std::string();
}

// Tries for a free name first and sets *refusal only when it returns "", so refusal must point to
// a string.
std::string WorkSide(const std::string& side, const std::string& listPath, std::string* refusal)
{
    std::string name = platform::FreeWorkName(side);
    if (name != side)
        return name;
    // the wanted name comes back also when every other is held: then what
    // lies there is not the program's leftover
    const platform::FileAt at = platform::WhatLiesAt(side);
    // The wanted name may be used when nothing lies there, or when it is a regular file at the
    // name itself, with a single link, that the program left behind. A second hard link would mean
    // the same content is in use under another name.
    if (!at.Taken() || (at.RegularAtName() && at.links == 1 && platform::LeftByProgram(side)))
        return name;
    std::string special = SpecialFileText(side, listPath);
    *refusal = special.empty() ? ForeignText(side, listPath) : std::move(special);
    return {};
}

std::string SpecialFileText(const std::string& side, const std::string& listPath)
{
    // An empty side name is no refusal, so an unset side can be passed in.
    const int refused = side.empty() ? 0 : platform::KindRefusal(platform::WhatLiesAt(side).kind);
    if (refused == 0)
        return {};
    return FileErrorBox::Text(side, refused, NeededWords(listPath) + " " + platform::StaysWords(true, false));
}

std::string NeededWords(const std::string& listPath)
{
    return "Das Programm braucht diesen Namen für die Tippliste " + listPath + ".";
}

std::string ListKeptWords()
{
    return "Die Tippliste wurde nicht verändert.";
}

std::string ForeignText(const std::string& side, const std::string& listPath)
{
    const std::string kopf = "Die Datei " + side + " hat den Namen, den das Programm für seine Sicherungs- und "
                             "Arbeitsdateien der Tippliste " + listPath + " braucht, stammt aber nicht vom Programm";
    // another user's file: this user can neither move nor remove it
    const std::string owner = platform::OwnerWords(platform::WhatLiesAt(side));
    return kopf + (owner.empty() ? "" : ", sondern " + owner) + ". " + platform::StaysWords(false, !owner.empty());
}

std::string ListOfSide(const std::string& sidePath)
{
    // The comparison is exact in case. Since each ending starts with ".~", none is the tail of
    // another (".~vbak" does not end in ".~bak"), and their order does not matter. A name that
    // consists of the ending alone gives "".
    for (std::string_view e : Endings())
        if (sidePath.size() > e.size() && sidePath.compare(sidePath.size() - e.size(), e.size(), e) == 0)
            return sidePath.substr(0, sidePath.size() - e.size());
    return {};
}

std::span<const std::string_view> Endings()
{
    // These are the same endings as in the table in Of, and a new one has to go into both. kOwnIni
    // is not among them, so ListOfSide gives "" for a ".~ini" companion. The array is static
    // because the returned span only points to it.
    static constexpr std::string_view kAll[] = {kBak, kIn0, kFlt, kTmp, kMix, kStr, kJrn, kRst, kZur, kVorBak, kVorIn0,
                                                kBeleg, kVorBeleg};
    return kAll;
}

} // namespace TipListSides
