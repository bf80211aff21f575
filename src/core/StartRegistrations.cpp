/*
 * Holds separate chores that tie the program to its system and data: file type entries in the
 * registry, the browser emulation value, the type library tool, and corrected week labels in the
 * draw files. The parts share no state. SetBrowserEmulation reports to the start log,
 * ShellRegTypeLib hands back a code with its text, and the other two return nothing, so their
 * failures stay silent.
 */
#include "core/StartRegistrations.h"
#include "platform/FileAt.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modMain.h"
#include "platform/Paths.h"
#include "platform/registry.h"
#include "platform/shell.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace reg = platform::registry;

namespace modExtensionRegistrieren {

void RegisterFileExtension(const std::string& extIn)
{
    if (extIn.empty())
        return;
    std::string ext = platform::ToLowerAscii(extIn);
    // "QXT" and ".qxt" both lead to the key ".qxt" and the type "qxtfile".
    std::string key = ext.front() == '.' ? ext : "." + ext;
    std::string bare = key.substr(1);
    std::string type = bare + "file";
    std::string exe = platform::ExecutableFolder() + "/" + modMain::ExeName();
    // The extension's default value names the type, and the type's own keys carry the open command
    // and the icon. All three must use the same type name for the link to hold.
    reg::SetString(reg::Root::ClassesRoot, key, "", type);
    reg::SetString(reg::Root::ClassesRoot, type + "\\shell\\open\\command", "", exe + " %1");
    reg::SetString(reg::Root::ClassesRoot, type + "\\DefaultIcon", "", exe + ",0");
}

} // namespace modExtensionRegistrieren

namespace modInternetExplorerVersion {

namespace {
constexpr const char* kEmulationKey =
    "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";

// A missing value and an empty text both come back as ""; a number becomes decimal text, so
// callers can treat both kinds alike.
std::string valueText(const std::optional<reg::Value>& v)
{
    if (!v)
        return {};
    if (v->kind == reg::Kind::Dword)
        return std::to_string(v->dword);
    return v->text;
}
} // namespace

std::string GetIEVersion()
{
    return valueText(reg::Query(reg::Root::LocalMachine, "Software\\Microsoft\\Internet Explorer", "svcVersion"));
}

void SetBrowserEmulation()
{
    std::string valueName = platform::ToLowerAscii(modMain::ExeName()) + ".exe";
    std::string current = valueText(reg::Query(reg::Root::LocalMachine, kEmulationKey, valueName));
    // A value of 7000 or more is kept, even if it does not match the installed version. 7000 is
    // also the lowest value written below.
    if (!current.empty() && vb::ValLong(current) >= 7000) {
        modMain::WriteStartLog("IE-Version: " + current);
        return;
    }
    std::string v = GetIEVersion();
    std::string line;
    if (v.empty()) {
        line = "Kein IE installiert!";
    } else {
        // "11.0.9600" gives major "11" and the value 11000. Outside 7 to 11 nothing is written,
        // but the version is still logged.
        std::string major = v.substr(0, v.find('.'));
        int m = vb::ValLong(major);
        if (m >= 7 && m <= 11)
            reg::SetDword(reg::Root::LocalMachine, kEmulationKey, valueName, static_cast<uint32_t>(m * 1000));
        line = "IE-Version: " + major + " (" + v + ")";
    }
    modMain::WriteStartLog(line);
}

} // namespace modInternetExplorerVersion

namespace Module1 {

namespace {
// The exit code Windows reports for a process that is still running; RegTypeLibResultText has a
// text for it.
constexpr int kStillActive = 259;
constexpr int kWaitMs = 1000;
} // namespace

RegTypeLibResult ShellRegTypeLib(const std::string& file, bool registerIt)
{
    std::vector<std::string> args;
    if (!registerIt)
        args.push_back("-u");
    args.push_back(file);
    // Serves the message only; the tool itself is started with `args`.
    const std::string command = std::string(registerIt ? "regtlib " : "regtlib -u ") + file;
    auto r = platform::shell::StartAndWait(platform::shell::KnownProgram::Regtlib, args, kWaitMs);
    if (!r.started) {
        // no tool to wait for: the system's reason, as when the process cannot be opened
        int code = r.error ? r.error : 2;
        return {code, Module2::RegTypeLibResultText("OpenProcess " + command, code)};
    }
    // A tool that has not ended within kWaitMs yields 259, and thus a result with text. Only exit
    // code 0 returns the default result.
    int code = r.finished ? r.exitCode : kStillActive;
    if (code != 0)
        return {code, Module2::RegTypeLibResultText("GetExitCodeProcess " + command, code)};
    return {};
}

} // namespace Module1

namespace Module2 {

std::string RegTypeLibResultText(const std::string& text, int code)
{
    const char* meaning = "??";
    switch (code) {
    case 0: meaning = " ok"; break;
    case 3: meaning = " File not found or not a Typelib"; break;
    case 5: meaning = " File was not registered"; break;
    case 259: meaning = "Process still active"; break;
    default: break;
    }
    return text + "\r" + "Error=" + std::to_string(code) + meaning;
}

} // namespace Module2

namespace ModEXPORT_TEXTFILE {

void FixDrawWeekLabels()
{
    for (const char* name : {"RZ5_50_2_12.dat", "RZ5_50_2_12S.dat", "QX5_50_2_12.dat", "QX5_50_2_12S.dat"}) {
        std::string path = platform::ProgPath(std::string("DAT/") + name);
        // Opening for writing creates a missing file but not its folder, so the folder is checked
        // first. Either return ends the whole run, leaving the remaining names untouched.
        if (platform::WhatLiesAt(std::filesystem::path(path).parent_path().string()).kind != platform::FileKind::Folder)
            return;
        RecordFile<ZiehungSatz> f(path);
        if (!f.IsOpen())
            return;
        std::vector<ZiehungSatz> all(static_cast<size_t>(f.Count()));
        // A failed read gives -1 and an empty file 0; in both cases the loop does not run.
        int64_t n = f.ReadBlock(1, all.data(), static_cast<int64_t>(all.size()));
        for (int64_t i = 0; i < n; ++i) {
            ZiehungSatz& z = all[static_cast<size_t>(i)];
            const char* week = nullptr;
            // Datum has no terminator, so exactly its ten bytes are compared. By ISO weeks,
            // 31.12.2024 already belongs to week 1 of 2025.
            if (std::memcmp(z.Datum, "31.12.2021", 10) == 0)
                week = "52/2021";
            else if (std::memcmp(z.Datum, "31.12.2024", 10) == 0)
                week = "01/2025";
            // a record that has its week already is not written again
            if (week && std::string_view(z.Woche, 8) != std::string(week) + " ") {
                // The label has seven characters and SetWoche pads it to eight, hence the blank
                // added in the comparison above.
                z.SetWoche(week);
                // Records count from 1, the vector from 0.
                f.Write(i + 1, z);
            }
        }
    }
}

} // namespace ModEXPORT_TEXTFILE
