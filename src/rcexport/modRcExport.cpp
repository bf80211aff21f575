#include "rcexport/modRcExport.h"

#include "core/Globals.h"
#include "core/modLAND.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "reslib/StringTableFile.h"

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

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

std::string today()
{
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[16];
    std::strftime(buf, sizeof buf, "%d.%m.%Y", &tm);
    return buf;
}

bool readAll(const std::string& path, std::string& bytes, std::string& error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + " nicht lesbar";
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = path + " nicht lesbar";
        return false;
    }
    return true;
}

// Script, string table and module go to work files first; the three are
// renamed into place only when all of them are complete.
bool writeAll(const std::string& scriptPath, const std::string& script, const std::string& libraryName,
              std::string& error)
{
    std::string dll = fs::path(scriptPath).parent_path().parent_path().string();
    std::string modulePath = dll + "/" + libraryName + ".so";
    std::string tablePath = reslib::StringTablePathFor(modulePath);

    auto table = reslib::CompileStringTable(script, &error);
    if (!table)
        return false;
    std::string module;
    if (!readAll(TemplatePath(), module, error))
        return false;

    platform::WorkFile scriptFile(scriptPath), tableFile(tablePath), moduleFile(modulePath);
    std::string tableBytes = reslib::EncodeStringTable(*table);
    using Part = std::pair<platform::WorkFile*, const std::string*>;
    for (auto [file, bytes] : {Part{&scriptFile, &script}, Part{&tableFile, &tableBytes}, Part{&moduleFile, &module}}) {
        if (!file->Ok() || !file->Write(bytes->data(), bytes->size())) {
            error = file->Error();
            return false;
        }
    }
    // the table before the module: a module never meets a table of an older script
    for (platform::WorkFile* file : {&scriptFile, &tableFile, &moduleFile})
        if (!file->Commit()) {
            error = file->Error();
            return false;
        }
    return true;
}

} // namespace

std::string TemplatePath()
{
    return platform::InstalledDataFolder() + "/DLLVorlage/QX_LAND.so";
}

std::optional<std::string> Do_SAVE_RC(const Snapshot& snapshot, const std::string& date)
{
    const std::string land = trimBlanks(snapshot.land);
    if (land.empty()) {
        modSevMsgbox::ShowMsgBox("Bitte wählen Sie das \"Spielschein-Land\"\r\nDer Speichervorgang wurde abgebrochen!",
                                 16, "Fehler beim Speichern");
        return std::nullopt;
    }
    modSevMsgbox::ShowMsgBox(
        "NICHT VERGESSEN!\r\nLandeskürzel für Druckvorschau dem richtigen Layer zuweisen\r\nweiter unten im Sub Do_SAVE_RC",
        48, "ACHTUNG");

    gSpielscheinTyp = land;
    gAnzStars = 12;
    platform::profile::WriteString("Program", "AnzStars", "12", gHauptIni);

    const std::string code = modLAND::GetLandKuerzel();
    // the code's own message has been shown; a script "QX_.RC" would serve no state
    if (code.empty())
        return std::nullopt;
    const std::string libraryName = "QX_" + code;
    const std::string folder = platform::ProgPath("DLL/LAND");
    const std::string scriptPath = folder + "/" + libraryName + ".RC";

    std::error_code ec;
    std::string error;
    if (!fs::is_directory(folder, ec)) {
        error = folder + " fehlt";
    } else {
        std::string script =
            rcexport::BuildScript(land, libraryName, date.empty() ? today() : date, snapshot.boxes);
        if (writeAll(scriptPath, script, libraryName, error))
            return "ResFile: " + scriptPath;
    }
    modSevMsgbox::ShowMsgBox("Fehler beim Speichern in Resource-Datei\r\n" + scriptPath, 16, "Speichern");
    return std::nullopt;
}

} // namespace modRcExport
