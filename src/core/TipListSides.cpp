#include "core/TipListSides.h"

#include "core/Globals.h"
#include "platform/Paths.h"

#include <filesystem>
#include <initializer_list>

namespace TipListSides {

namespace fs = std::filesystem;

bool SameName(const std::string& a, const std::string& b)
{
    const std::string na = fs::path(a).lexically_normal().string();
    const std::string nb = fs::path(b).lexically_normal().string();
    return platform::IEquals(na, nb);
}

std::string TypedList(const std::string& folder, const std::string& typed)
{
    if (typed.empty())
        return {};
    const std::string name = platform::WithExtension(typed, ".qxt");
    if (name.front() == '/' || folder.empty())
        return platform::ResolveCase(name);
    const bool sep = folder.back() == '/' || folder.back() == '\\';
    return platform::ResolveCase(folder + (sep ? "" : "/") + name);
}

std::string Companion(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".ini");
}

std::string ListOfCompanion(const std::string& iniPath)
{
    if (!gTipplisteDatei.empty()) {
        const std::string ini = gTipplisteIni.empty() ? Companion(gTipplisteDatei) : gTipplisteIni;
        if (SameName(ini, iniPath))
            return gTipplisteDatei;
    }
    return platform::ResolveCase(platform::ReplaceExtension(iniPath, ".qxt"));
}

Sides Of(const std::string& listPath, const std::string& iniPath)
{
    Sides s;
    s.list = listPath;
    s.ini = iniPath.empty() ? Companion(listPath) : iniPath;
    if (SameName(s.ini, s.list))
        s.error = "Die Begleitdatei der Tippliste " + listPath + " hätte denselben Namen wie die Liste.";
    std::initializer_list<std::pair<std::string*, const char*>> sides = {
        {&s.bak, ".bak"}, {&s.in0, ".in0"}, {&s.flt, ".flt"}, {&s.tmp, ".tmp"},
        {&s.mix, ".mix"}, {&s.str, ".str"}, {&s.jrn, ".jrn"}, {&s.rst, ".rst"}};
    for (const auto& entry : sides) {
        // plain names: clang 14 cannot capture structured bindings
        std::string* const side = entry.first;
        const char* const ext = entry.second;
        auto taken = [&](const std::string& name) {
            if (SameName(name, s.list) || SameName(name, s.ini))
                return true;
            for (const auto& [other, e] : sides)
                if (other != side && !other->empty() && SameName(name, *other))
                    return true;
            return false;
        };
        std::string name = platform::ReplaceExtension(listPath, ext);
        if (taken(name))
            name = listPath + ext;
        if (taken(name) && s.error.empty())
            s.error = "Für die Tippliste " + listPath + " lässt sich keine Sicherungs- oder Arbeitsdatei (" + ext
                + ") bilden, deren Name sich von der Liste und ihrer Begleitdatei unterscheidet.";
        *side = name;
    }
    return s;
}

} // namespace TipListSides
