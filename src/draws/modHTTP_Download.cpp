#include "draws/modHTTP_Download.h"

#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modACCOUNT.h"
#include "draws/modACCOUNT_Transfer.h"
#include "draws/DrawHistory.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/net.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace modHTTP_Download {

namespace {

// Folder part of a downloaded file by its ending; an ending in mixed case
// matches nothing and lands in the program folder itself.
std::string folderPart(const std::string& name)
{
    const std::string end = name.size() >= 4 ? name.substr(name.size() - 4) : name;
    auto is = [&](const char* e) { return end == e || end == platform::ToUpperAscii(e); };
    if (is(".dat") || is(".eur"))
        return "DAT/";
    if (is(".ini") || is(".in0"))
        return "INI/";
    return "";
}

bool digitsOnly(std::string_view s, size_t minLen, size_t maxLen)
{
    if (s.size() < minLen || s.size() > maxLen)
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// A count or quota in German notation: digits, "." and "," only; may be empty.
bool betrag(std::string_view s)
{
    for (char c : s)
        if (!(c >= '0' && c <= '9') && c != '.' && c != ',')
            return false;
    return true;
}

bool ziehungsZeile(std::string_view line)
{
    std::vector<std::string> f;
    for (auto x : vb::Split(line, ';'))
        f.emplace_back(vb::TrimBlanks(x));
    // 33 fields end a Eurojackpot line; a final ";" adds an empty field
    if (f.size() < 33 || f.size() > 36)
        return false;
    if (!digitsOnly(f[0], 1, 6) || !modZiehungsDaten::LeseDatum(f[1]))
        return false;
    for (size_t i = 2; i < 9; ++i)
        if (!digitsOnly(f[i], 1, 2))
            return false;
    for (size_t i = 9; i < f.size(); ++i)
        if (!betrag(f[i]))
            return false;
    return f.size() < 36 || f[35].empty();
}

} // namespace

bool IstZiehungsText(std::string_view text)
{
    if (text.empty() || text.back() != '\n')
        return false;   // empty, or cut off inside its last line
    bool any = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t lf = text.find('\n', pos);
        std::string_view line = text.substr(pos, lf - pos);
        pos = lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        line = vb::TrimBlanks(line);
        if (line.empty())
            continue;
        if (!ziehungsZeile(line))
            return false;
        any = true;
    }
    return any;
}

int HttpGetFile(const std::string& name, std::string* grund)
{
    const std::string part = folderPart(name);
    const std::string target = platform::ProgPath(part + name);
    const std::string saveFolder = platform::ProgPath(part + "Save");
    const std::string savePath = saveFolder + "/" + name;
    std::error_code ec;
    if (!fs::is_directory(saveFolder, ec))
        fs::create_directory(saveFolder, ec);

    const std::string adresse = modSubroutinen::ReadIni("TRANSFER", "DownloadAdresse", "", gHauptIni);
    int result = kKeineAdresse;
    if (!adresse.empty()) {
        auto r = platform::net::HttpGet(adresse + name);
        result = r.code;
        // a fetch that is no draws file (an error page, a cut-off transfer)
        // never replaces the file the user has
        if (result == 0 && platform::HasExtension(name, ".txt") && !IstZiehungsText(r.body))
            result = kKeinZiehungsText;
        // nor one with a draw the draws view would refuse (a number out of
        // range or twice in a draw, a date that is none)
        if (result == 0 && platform::HasExtension(name, ".txt")) {
            const int klassen = platform::IEquals(name, "RZZQ.TXT") ? 13 : 12;
            // checked as the loader will read it, after the locale rewrite
            if (auto f = draws::PruefeZQText(modACCOUNT::WieGeladen(r.body), klassen)) {
                result = kDatenFehler;
                if (grund)
                    *grund = f->meldung;
            }
        }
        if (result == 0) {
            std::string err;
            platform::WorkFile neu(target);
            bool ok = neu.Write(r.body.data(), r.body.size()) && neu.Flush();
            if (!ok)
                err = neu.Error();
            // the first copy in Save stays; the old file is copied, never
            // moved, so the draws file is there at every moment
            else if (fs::exists(target, ec) && !fs::exists(savePath, ec))
                ok = platform::CopyFileAtomic(target, savePath, &err);
            if (ok && !neu.Commit()) {
                ok = false;
                err = neu.Error();
            }
            if (!ok) {
                result = kSpeicherFehler;
                if (grund)
                    *grund = err;
            }
        }
    }
    modACCOUNT::WriteTransferLog(name + (result == 0 ? " = OK" : " = Fehler!"));
    return result;
}

void DownloadDrawData()
{
    modACCOUNT::RestartTransferLog();
    modACCOUNT::WriteTransferLog("Transfer-Protokoll");
    modACCOUNT::WriteTransferLog("==================");
    modACCOUNT::WriteTransferLog(" ");
    StatusHook::ShowHourglass(true);
    modACCOUNT::WriteTransferLog("DATEIEN vom SERVER:");
    modACCOUNT::WriteTransferLog("===================");
    std::string folder = platform::ProgramFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    for (const char* name : {"RZZQ.TXT", "QXZQ2.TXT"}) {
        StatusHook::ShowPanelText(2, std::string("Download der Datei ") + name + " läuft.");
        std::string grund;
        const int code = HttpGetFile(name, &grund);
        if (code == 0) {
            StatusHook::ShowPanelText(2, "Download unter " + folder + "/" + " gespeichert.");
            continue;
        }
        StatusHook::ShowPanelText(2, "Beim Herunterladen ist ein Fehler aufgetreten");
        StatusHook::ShowHourglass(false);
        // trying again later helps only when the server was the trouble
        std::string text = std::string("Die Datei <") + name + "> konnte nicht heruntergeladen werden\r\n";
        if (code == kKeineAdresse)
            text += "Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + gHauptIni + ").";
        else if (code == kSpeicherFehler)
            text += "Sie konnte nicht gespeichert werden; die bisherige Datei bleibt erhalten.\r\n" + grund;
        else if (code == kDatenFehler)
            text += "Sie enthält eine fehlerhafte Ziehung; die bisherige Datei bleibt erhalten.\r\n" + grund;
        else
            text += "Bitte versuchen Sie es zu einem späteren Zeitpunkt erneut.";
        modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, "Fehler beim Download");
        return;
    }
    StatusHook::ShowHourglass(false);
}

} // namespace modHTTP_Download
