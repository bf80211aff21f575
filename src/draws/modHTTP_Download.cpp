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

#include "core/ModTools_progress.h"
#include "core/modMain.h"
#include "draws/Entries.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <thread>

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


// Save/<stem>_<yyyymmdd-hhmmss><ext>, a free name in `folder`
std::string dlDatierterName(const std::string& folder, const std::string& name)
{
    const size_t dot = name.rfind('.');
    const std::string stem = name.substr(0, dot), ext = dot == std::string::npos ? "" : name.substr(dot);
    std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &t);
    std::error_code ec;
    std::string path = folder + "/" + stem + "_" + stamp + ext;
    for (int n = 2; fs::exists(path, ec); ++n)
        path = folder + "/" + stem + "_" + stamp + "_" + std::to_string(n) + ext;
    return path;
}


// The fetch on a thread of its own while the caller's progress runs here.
platform::net::HttpResult dlHole(const std::string& url, const RunProgress& progress, bool& zuGross)
{
    // a text of kMaxZiehungen EuroMillions lines stays far below this
    constexpr int64_t kMaxBytes = int64_t{kMaxZiehungen} * 400;
    std::atomic<int64_t> received{0}, expected{0};
    std::atomic<bool> stop{false}, fertig{false}, gross{false};
    auto step = [&](int64_t got, int64_t total) {
        received = got;
        expected = total;
        if (got > kMaxBytes || total > kMaxBytes) {
            gross = true;
            return false;
        }
        return !stop.load();
    };
    if (!progress) {
        auto r = platform::net::HttpGet(url, 120, step);
        zuGross = gross;
        return r;
    }
    platform::net::HttpResult r;
    std::mutex m;
    std::condition_variable cv;
    std::thread worker([&] {
        r = platform::net::HttpGet(url, 120, step);
        std::lock_guard<std::mutex> lock(m);
        fertig = true;
        cv.notify_one();
    });
    while (!fertig) {
        if (!stop && !progress(received, expected))
            stop = true;
        std::unique_lock<std::mutex> lock(m);
        cv.wait_for(lock, std::chrono::milliseconds(20), [&] { return fertig.load(); });
    }
    worker.join();
    zuGross = gross;
    return r;
}

std::string dlZiehungsDatei(const std::string& name)
{
    return platform::ProgPath("DAT/" + modMain::DrawFileName(platform::IEquals(name, "RZZQ.TXT")
                                                                 ? modMain::kSpielartEuroMillions
                                                                 : modMain::kSpielartEuroJackpot));
}

} // namespace


int HttpGetFile(const std::string& name, std::string* grund, const RunProgress& progress, bool* ersetzt)
{
    if (ersetzt)
        *ersetzt = false;
    const std::string part = folderPart(name);
    const std::string target = platform::ProgPath(part + name);
    const std::string saveFolder = platform::ProgPath(part + "Save");
    const std::string savePath = saveFolder + "/" + name;
    std::error_code ec;

    const std::string adresse = modSubroutinen::ReadIni("TRANSFER", "DownloadAdresse", "", gHauptIni);
    int result = kKeineAdresse;
    auto sage = [&](const std::string& why) {
        if (grund)
            *grund = why;
    };
    if (!adresse.empty()) {
        bool zuGross = false;
        auto r = dlHole(adresse + name, progress, zuGross);
        result = zuGross ? kZuGross : r.code;
        if (result != 0)
            sage(zuGross ? "Sie ist größer als jede Ziehungsdatei: mehr als " + ModTools::FormatAnzahl(kMaxZiehungen) +
                               " Ziehungen gab es nie."
                         : r.error);
        const bool text = platform::HasExtension(name, ".txt");
        // a fetch that is no draws file (an error page, a cut-off transfer)
        // never replaces the file the user has
        if (result == 0 && text)
            if (auto f = ZiehungsTextFehler(r.body)) {
                result = kKeinZiehungsText;
                sage(*f);
            }
        // nor one with a draw the draws view would refuse (a number out of
        // range or twice in a draw, a date that is none)
        const int klassen = platform::IEquals(name, "RZZQ.TXT") ? 13 : 12;
        if (result == 0 && text) {
            // checked as the loader will read it, after the locale rewrite
            if (auto f = draws::PruefeZQText(modACCOUNT::WieGeladen(r.body), klassen)) {
                result = kDatenFehler;
                sage(f->meldung);
            }
        }
        // nor one that drops or changes a draw the user has, unless asked
        std::optional<std::string> lokal;
        if (result == 0 && fs::exists(target, ec))
            lokal = platform::ReadTextFile(target);
        if (result == 0 && text && lokal) {
            if (auto frage = Rueckschritt(*lokal, r.body, klassen)) {
                StatusHook::ShowHourglass(false);
                const int antwort = modSevMsgbox::ShowMsgBox(
                    *frage, modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                    "Download " + name);
                StatusHook::ShowHourglass(true);
                if (antwort != modSevMsgbox::vbYes) {
                    result = kBehalten;
                    sage("Die vorhandene Datei " + name + " bleibt erhalten.");
                }
            }
        }
        const bool gleich = lokal && *lokal == r.body;
        if (result == 0 && !gleich) {
            if (!fs::is_directory(saveFolder, ec))
                fs::create_directory(saveFolder, ec);
            std::string err;
            platform::WorkFile neu(target);
            bool ok = neu.Write(r.body.data(), r.body.size()) && neu.Flush();
            if (!ok)
                err = neu.Error();
            // the first copy in Save stays, every later one gets a dated
            // name; the old file is copied, never moved, so the draws file
            // is there at every moment
            else if (fs::exists(target, ec))
                ok = platform::CopyFileAtomic(target, fs::exists(savePath, ec) ? dlDatierterName(saveFolder, name)
                                                                               : savePath,
                                              &err);
            if (ok && !neu.Commit()) {
                ok = false;
                err = neu.Error();
            }
            if (!ok) {
                result = kSpeicherFehler;
                sage(err);
            } else if (ersetzt) {
                *ersetzt = true;
            }
        }
    }
    modACCOUNT::WriteTransferLog(name + (result == 0 || result == kBehalten ? " = OK" : " = Fehler!"));
    return result;
}

namespace {

std::string dlMeldung(int code, const std::string& grund)
{
    using platform::net::Ursache;
    switch (code) {
    case kKeineAdresse:
        return "Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + gHauptIni + ").";
    case kSpeicherFehler: return "Sie konnte nicht gespeichert werden; die bisherige Datei bleibt erhalten.\r\n" + grund;
    case kDatenFehler: return "Sie enthält eine fehlerhafte Ziehung; die bisherige Datei bleibt erhalten.\r\n" + grund;
    case kKeinZiehungsText:
        return "Sie ist keine Ziehungsdatei; die bisherige Datei bleibt erhalten.\r\n" + grund;
    case kZuGross: return grund + "\r\nDie bisherige Datei bleibt erhalten.";
    default: break;
    }
    switch (platform::net::UrsacheVon(code)) {
    case Ursache::KeineVerbindung:
        return "Es konnte keine Verbindung zum Server hergestellt werden (" + grund +
               ").\r\nBitte prüfen Sie die Verbindung zum Internet.";
    case Ursache::Zertifikat:
        return "Das Zertifikat des Servers wird nicht als vertrauenswürdig anerkannt (" + grund +
               "); es wurde nichts übernommen.";
    case Ursache::ServerStatus: return "Der Server antwortete mit dem Status " + std::to_string(code) + ".";
    default: return "Übertragungsfehler (" + grund + ").\r\nBitte versuchen Sie es zu einem späteren Zeitpunkt erneut.";
    }
}

// The record files of a text not in use follow it at once: a switch of
// slip type must not show the old draws.
bool dlUebernimm(const std::string& name, const std::string& path)
{
    if (draws::entries::ConvertZiehungenLocale)
        draws::entries::ConvertZiehungenLocale(path);
    const std::string saetze = dlZiehungsDatei(name);
    std::error_code ec;
    fs::create_directories(fs::path(saetze).parent_path(), ec);
    draws::DrawHistory andere;
    const draws::Ergebnis e = andere.Uebernehmen(path, saetze);
    if (e.ok())
        return true;
    modSevMsgbox::ShowMsgBox(e.fehler, modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly,
                             e.titel.empty() ? std::string("Fehler beim Download") : e.titel);
    return false;
}

} // namespace

std::vector<std::string> VeralteteSaetzeErneuern()
{
    std::vector<std::string> fehler;
    for (const char* name : {"RZZQ.TXT", "QXZQ2.TXT"}) {
        const std::string text = platform::ProgPath(name), saetze = dlZiehungsDatei(name);
        std::error_code e1, e2;
        const auto textZeit = fs::last_write_time(text, e1), satzZeit = fs::last_write_time(saetze, e2);
        if (e1 || e2 || !(satzZeit < textZeit))
            continue;
        draws::DrawHistory h;
        const draws::Ergebnis e = h.Uebernehmen(text, saetze);
        if (!e.ok() && !draws::DrawHistory::SchonGemeldet(text, e.fehler))
            fehler.push_back(e.fehler);
    }
    return fehler;
}

Ergebnis DownloadDrawData(const RunProgress& progress)
{
    Ergebnis ergebnis;
    modACCOUNT::RestartTransferLog();
    modACCOUNT::WriteTransferLog("Transfer-Protokoll");
    modACCOUNT::WriteTransferLog("==================");
    modACCOUNT::WriteTransferLog(" ");
    StatusHook::Hourglass sanduhr;
    modACCOUNT::WriteTransferLog("DATEIEN vom SERVER:");
    modACCOUNT::WriteTransferLog("===================");
    std::string folder = platform::ProgramFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    for (const char* name : {"RZZQ.TXT", "QXZQ2.TXT"}) {
        const std::string laeuft = std::string("Download der Datei ") + name + " läuft.";
        StatusHook::ShowPanelText(2, laeuft);
        RunProgress schritt;
        if (progress)
            schritt = [&](int64_t got, int64_t total) {
                StatusHook::ShowPanelText(2, laeuft + " " + ModTools::FormatAnzahl(got / 1024) + " KB" +
                                                 (total > 0 ? " von " + ModTools::FormatAnzahl(total / 1024) + " KB" : ""));
                return progress(got, total);
            };
        std::string grund;
        bool ersetzt = false;
        const int code = HttpGetFile(name, &grund, schritt, &ersetzt);
        if (ersetzt)
            ergebnis.ersetzt.push_back(platform::ProgPath(folderPart(name) + name));
        if (code == 0) {
            StatusHook::ShowPanelText(2, "Download unter " + folder + "/" + " gespeichert.");
            continue;
        }
        if (code == kBehalten) {
            StatusHook::ShowPanelText(2, grund);
            continue;
        }
        sanduhr.Set(false);
        if (platform::net::UrsacheVon(code) == platform::net::Ursache::Abgebrochen) {
            StatusHook::ShowPanelText(2, "Download abgebrochen; die bisherigen Dateien bleiben erhalten.");
            ergebnis.abgebrochen = true;
            break;
        }
        StatusHook::ShowPanelText(2, "Beim Herunterladen ist ein Fehler aufgetreten");
        ergebnis.fehler = true;
        modSevMsgbox::ShowMsgBox(std::string("Die Datei <") + name + "> konnte nicht heruntergeladen werden\r\n" +
                                     dlMeldung(code, grund),
                                 modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, "Fehler beim Download");
        break;
    }
    sanduhr.Set(false);
    // what was fetched stays, also after a later file failed or a stop
    for (const std::string& path : ergebnis.ersetzt)
        if (path != gZQDatei)
            dlUebernimm(fs::path(path).filename().string(), path);
    return ergebnis;
}

} // namespace modHTTP_Download
