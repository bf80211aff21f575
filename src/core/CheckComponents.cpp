/*
 * Decides whether the run-time libraries of a table are present and new enough, and words the
 * result as a German log text. CheckComponents calls the probe stored in each table entry and
 * passes the version it gets to CompareVersions. The two probes here ask the dynamic loader: one
 * takes the version from a file name, the other from a function of the library itself. The advice
 * is put together before the first probe runs, so the log is also written when nothing is wrong,
 * with no library listed under its last heading.
 */
#include "core/CheckComponents.h"
#include "platform/FileAt.h"

#include "core/Globals.h"
#include "core/modMain.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>

namespace fs = std::filesystem;

namespace modMain {

namespace {

// "libQt6Core.so.6.4.2" -> "6.4.2"; "" when the name carries no full version.
std::string versionFromFileName(const std::string& name)
{
    size_t p = name.find(".so.");
    if (p == std::string::npos)
        return {};
    std::string v = name.substr(p + 4);
    // One character other than a digit or dot discards the whole suffix: "6.4.2-rc1" gives "",
    // which CheckComponents lets pass as a version not told.
    for (char c : v)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.')
            return {};
    return v;
}

std::vector<long> versionParts(const std::string& v)
{
    std::vector<long> parts;
    size_t i = 0;
    // The bound includes v.size(), so an empty text or a trailing dot still yields a part, which
    // strtol reads as 0: "6." gives 6 and 0.
    while (i <= v.size()) {
        size_t dot = v.find('.', i);
        std::string part = v.substr(i, dot == std::string::npos ? std::string::npos : dot - i);
        parts.push_back(std::strtol(part.c_str(), nullptr, 10));
        if (dot == std::string::npos)
            break;
        i = dot + 1;
    }
    return parts;
}

// The set-up shipped beside the program that installs what is missing.
std::string shippedSetup()
{
    return platform::InstalledDataFolder() + "/setup.sh";
}

std::string packageList(const std::vector<Component>& table)
{
    std::string list;
    for (const auto& c : table) {
        // A package that brings several libraries of the table is named once in the install
        // command.
        if (c.package.empty() || list.find(c.package) != std::string::npos)
            continue;
        list += (list.empty() ? "" : " ") + c.package;
    }
    return list;
}

} // namespace

std::optional<std::string> ProbeSharedLibrary(const std::string& soname)
{
    // RTLD_NOLOAD finds the copy the process already uses; only when there is none is the library
    // loaded. Either handle is given back by the dlclose below.
    void* h = dlopen(soname.c_str(), RTLD_LAZY | RTLD_NOLOAD);
    if (!h)
        h = dlopen(soname.c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!h)
        return std::nullopt;
    // Stays empty when the loader tells no path or the file cannot be looked up; the library then
    // counts as present, not as missing.
    std::string version;
    link_map* lm = nullptr;
    if (dlinfo(h, RTLD_DI_LINKMAP, &lm) == 0 && lm && lm->l_name && *lm->l_name) {
        if (const platform::FileAt at = platform::WhatLiesAt(lm->l_name); at.error == 0)
            version = versionFromFileName(fs::path(at.path).filename().string());
    }
    dlclose(h);
    return version;
}

std::optional<std::string> ProbeCurl()
{
    void* h = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_NOLOAD);
    if (!h)
        h = dlopen("libcurl.so.4", RTLD_LAZY | RTLD_LOCAL);
    if (!h)
        return std::nullopt;
    std::string version;
    using VersionFn = const char* (*)();
    if (auto fn = reinterpret_cast<VersionFn>(dlsym(h, "curl_version"))) {
        // "libcurl/7.88.1 OpenSSL/3.0.11 ..."
        std::string text = fn() ? fn() : "";
        // In "libcurl/7.88.1 OpenSSL/3.0.11" the prefix takes 8 characters and the first blank is
        // at 14, so 6 characters are kept: "7.88.1". Without a blank the rest of the text is
        // taken.
        if (text.rfind("libcurl/", 0) == 0)
            version = text.substr(8, text.find(' ') == std::string::npos ? std::string::npos : text.find(' ') - 8);
    }
    // The version is a copy of its own by now; the text curl_version returned belongs to the
    // library and may go with it.
    dlclose(h);
    return version;
}

int CompareVersions(const std::string& a, const std::string& b)
{
    std::vector<long> x = versionParts(a), y = versionParts(b);
    size_t n = std::max(x.size(), y.size());
    // Padding with zeros makes "6.4" equal to "6.4.0". The parts are compared as numbers, so
    // "6.10" is above "6.9", which a comparison of the texts would reverse.
    x.resize(n, 0);
    y.resize(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (x[i] != y[i])
            return x[i] < y[i] ? -1 : 1;
    return 0;
}

std::string GetSystemFolder()
{
    // where the loader found the C library
    Dl_info info{};
    // The address of malloc serves as a known point: dladdr names the shared object that contains
    // it. When that fails, the fixed folder below is returned.
    if (dladdr(reinterpret_cast<void*>(&std::malloc), &info) && info.dli_fname) {
        if (const platform::FileAt at = platform::WhatLiesAt(info.dli_fname); at.error == 0)
            return fs::path(platform::WhereItLeads(at.path)).parent_path().string() + "/";
    }
    return "/usr/lib/";
}

ComponentCheck CheckComponents(const std::vector<Component>& table, std::string* logText)
{
    const std::string exe = ExeName();
    const std::string logPath = platform::ProgPath("LADEFEHLER.LOG");
    bool allPresent = true;
    std::vector<std::string> lines = {
        "Diverse Komponenten fehlen bzw. sind veraltet",
        exe + " kann in dieser Version auf diesem PC nicht ausgeführt werden!",
        "Diese Version benötigt neuere Laufzeitbibliotheken (Qt 6, libcurl), die auf dem",
        "System installiert sein müssen.",
    };
    // Names the packages of the whole table, not just those of failed components, because no probe
    // has run yet.
    const std::string packages = packageList(table);
    if (platform::WhatLiesAt(shippedSetup()).kind == platform::FileKind::Regular) {
        lines.insert(lines.end(), {
            "Im Ordner '" + platform::InstalledDataFolder() + "/' befindet sich das Skript 'setup.sh',",
            "das die benötigten Pakete installiert. Führen Sie dieses Skript wie ",
            "folgt aus: ein Terminal öffnen, dann darin ",
            "'sudo bash " + shippedSetup() + "' eingeben und starten.",
            "Ihre Tipps, persönlichen Einstellungen, Spielpläne usw. bleiben unangetastet!",
            "Alternativ können Sie die Pakete auch selbst mit 'sudo apt-get install " + packages + "'",
            "installieren, die administrativen Rechte sind jedoch auch hier erforderlich!",
        });
    } else {
        lines.insert(lines.end(), {
            "Am einfachsten beheben Sie das Problem, wenn Sie die Pakete für " + exe,
            "Version " + gVersion + " oder höher als Administrator installieren.",
            "Dazu ein Terminal öffnen und 'sudo apt-get install " + packages + "'",
            "eingeben (bei anderen Linux-Systemen die Pakete gleichen Inhalts über",
            "deren Paketverwaltung installieren).",
            "Ihre persönliche Einstellungen und Ihre bisherigen Tipps bleiben unberührt.",
        });
    }
    lines.push_back("");
    lines.push_back("Folgende Laufzeitbibliotheken fehlen oder sind veraltet:");

    std::string systemFolder;
    bool failed = false;
    // A probe that throws ends the loop; the lines collected so far still reach the log, without
    // the closing block on platform and folder.
    try {
        for (const auto& c : table) {
            systemFolder = GetSystemFolder();
            // An entry without a probe is treated like a missing library.
            std::optional<std::string> found = c.probe ? c.probe() : std::nullopt;
            std::string name = c.file + (c.package.empty() ? "" : " (Paket " + c.package + ")");
            // Three outcomes: nothing found fails, an empty version passes, and a told version
            // fails only when it is below the minimum, as 6.2.4 is for 6.4.0.
            if (!found) {
                lines.push_back("Die Datei " + name + " ist nicht im Bibliotheksverzeichnis vorhanden!");
                allPresent = false;
            } else if (!found->empty() && CompareVersions(*found, c.minVersion) < 0) {
                lines.push_back("Die Datei " + name + " hat die Version " + *found + " und ist älter als die Version " +
                                c.minVersion);
                allPresent = false;
            }
        }
        if (!allPresent) {
            lines.insert(lines.end(), {
                "",
                std::string("Systemplattform: ") + (sizeof(void*) == 8 ? "64 Bit" : "32 Bit"),
                "Bibliotheks-Ordner: " + systemFolder,
                "",
                "Den Text-Inhalt dieser Meldung finden Sie in der Datei:",
                logPath,
            });
        }
    } catch (...) {
        failed = true;
    }
    std::string text = platform::JoinCrLf(lines);
    if (logText)
        *logText = text;
    // the old log goes even when the new one cannot be written; a link there
    // stays, its regular file is written
    if (!platform::WriteFileAtomic(logPath, text))
        platform::PutBackFile(logPath, std::nullopt);
    // Tested before allPresent is returned, which may still be true when a probe threw before any
    // component had failed.
    if (failed)
        return {false, "Beim Prüfen der Laufzeitbibliotheken ist ein Fehler aufgetreten."};
    return {allPresent, {}};
}

} // namespace modMain
