/*
 * Turns a snapshot of the options into a script, its string table and a copy of the module
 * template. Do_SAVE_RC first refuses a blank slip type, then sets the shared slip type and star
 * count, looks up the state's code, and builds the script under the name made from it. writeAll
 * compiles that script and hands all three files over in one batch. Failures come back as a
 * message for the window instead of being shown here.
 */
#include "rcexport/modRcExport.h"

#include "core/Globals.h"
#include "core/modLAND.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/profile.h"
#include "rcexport/RcLibrary.h"
#include "reslib/StringTableFile.h"

#include <ctime>
#include <filesystem>

namespace modRcExport {

namespace fs = std::filesystem;

namespace {

std::string trimBlanks(const std::string& s)
{
    size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Local date, not UTC. "dd.mm.yyyy" and its end mark need 11 of the 16 bytes.
std::string today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &tm);
    return buf;
}

// Script, string table and module go to work files first; the three are
// renamed into place only when all of them are complete.
bool writeAll(const std::string& scriptPath, const std::string& script, const std::string& libraryName,
              std::string& error)
{
    // The script lies one folder below the library: from DLL/LAND/QX_BAY.RC the two parent steps
    // lead to DLL, where module and table go.
    std::string dll = fs::path(scriptPath).parent_path().parent_path().string();
    std::string modulePath = dll + "/" + libraryName + ".so";

    // Compiling and reading the template come before any work file, so a script that does not
    // compile leaves the files of the last run as they were.
    auto table = reslib::CompileStringTable(script, &error);
    if (!table)
        return false;
    auto module = rcexport::ReadLibraryBytes(TemplatePath(), error);
    if (!module)
        return false;
    // the table before the module: a module never meets a table of an older script
    return rcexport::CommitLibraryFiles({{scriptPath, script},
                                         {reslib::StringTablePathFor(modulePath), reslib::EncodeStringTable(*table)},
                                         {modulePath, *module}},
                                        error);
}

} // namespace

std::string TemplatePath()
{
    return platform::InstalledDataFolder() + "/DLLVorlage/QX_LAND.so";
}

std::optional<Meldung> Ablehnung(const Snapshot& snapshot)
{
    // Blanks alone count as no choice, since Do_SAVE_RC goes on with the trimmed text.
    if (!trimBlanks(snapshot.land).empty())
        return std::nullopt;
    return Meldung{"Bitte wählen Sie das \"Spielschein-Land\"\r\nDer Speichervorgang wurde abgebrochen!", 16,
                   "Fehler beim Speichern"};
}

Meldung Erinnerung()
{
    return {"NICHT VERGESSEN!\r\nLandeskürzel für Druckvorschau dem richtigen Layer zuweisen\r\nweiter unten im Sub "
            "Do_SAVE_RC",
            48, "ACHTUNG"};
}

// Exactly one of the two result fields is set on every way out.
Ergebnis Do_SAVE_RC(const Snapshot& snapshot, const std::string& date)
{
    if (auto m = Ablehnung(snapshot))
        return {std::nullopt, std::move(m)};
    const std::string land = trimBlanks(snapshot.land);

    // GetLandKuerzel takes no argument, so the slip type is stored before the call; keep this
    // order. The globals and the profile entry stay changed even when a later step fails.
    gSpielscheinTyp = land;
    gAnzStars = 12;
    platform::profile::WriteString("Program", "AnzStars", "12", gHauptIni);

    const std::string code = modLAND::GetLandKuerzel();
    // a script "QX_.RC" would serve no state
    if (code.empty())
        return {std::nullopt, Meldung{"Landeskürzel nicht gefunden!", 16, "Fehler"}};
    const std::string libraryName = "QX_" + code;
    const std::string folder = platform::ProgPath("DLL/LAND");
    const std::string scriptPath = folder + "/" + libraryName + ".RC";

    std::string error;
    // The folder must already exist and is not created here; a plain file of that name is turned
    // down as well.
    if (platform::WhatLiesAt(folder).kind != platform::FileKind::Folder) {
        error = folder + " fehlt";
    } else {
        std::string script =
            rcexport::BuildScript(land, libraryName, date.empty() ? today() : date, snapshot.boxes);
        if (writeAll(scriptPath, script, libraryName, error))
            return {"ResFile: " + scriptPath, std::nullopt};
    }
    return {std::nullopt, Meldung{"Fehler beim Speichern in Resource-Datei\r\n" + scriptPath, 16, "Speichern"}};
}

} // namespace modRcExport
