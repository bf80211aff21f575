#include "draws/modHTTP_Download.h"
#include "draws/Ziehungstage.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Gewinnklassen.h"
#include "core/Lotterie.h"
#include "core/StatusHook.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/modACCOUNT.h"
#include "draws/modACCOUNT_Transfer.h"
#include "draws/DrawHistory.h"
#include "platform/Paths.h"
#include "platform/FileAt.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/net.h"

#include "core/ModTools_progress.h"
#include "draws/Entries.h"

#include <atomic>
#include <cerrno>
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

bool liegtDa(const std::string& path) { return platform::WhatLiesAt(path).kind != platform::FileKind::Nothing; }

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
    std::string path = folder + "/" + stem + "_" + stamp + ext;
    for (int n = 2; liegtDa(path); ++n)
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
        auto r = platform::net::HttpGet(url, platform::net::TransferSeconds(), step);
        zuGross = gross;
        return r;
    }
    platform::net::HttpResult r;
    std::mutex m;
    std::condition_variable cv;
    std::thread worker([&] {
        r = platform::net::HttpGet(url, platform::net::TransferSeconds(), step);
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

// Puts the fetched text in place of `target` through a work file, the
// previous file copied to the Save folder first; `a` tells how it went.
void dlErsetze(Abruf& a, const std::string& name, const std::string& target, const std::string& geholt,
               const std::string& saveFolder, const std::string& savePath)
{
    platform::EnsureFolder(saveFolder);
    std::string err;
    // a text the user made write-protected is kept as it is
    if (!platform::MayRewriteOrRefuse(target, &err)) {
        a.code = kSpeicherFehler;
        a.grund = err;
        return;
    }
    platform::WorkFile neu(target);
    bool ok = neu.Write(geholt.data(), geholt.size()) && neu.Flush();
    if (!ok) {
        err = neu.Error();
    } else if (liegtDa(target)) {
        // the first copy in Save stays, every later one gets a dated name;
        // the old file is copied, never moved, so the draws file is there at
        // every moment
        a.sicherung = liegtDa(savePath) ? dlDatierterName(saveFolder, name) : savePath;
        ok = platform::CopyFileAtomic(target, a.sicherung, &err);
    }
    if (ok && !neu.Commit()) {
        ok = false;
        err = neu.Error();
    }
    if (!ok) {
        a.code = kSpeicherFehler;
        a.grund = err;
        a.sicherung.clear();
    } else {
        a.ersetzt = true;
    }
}

} // namespace

Abruf HttpGetFile(lotterie::Lotterie l, const RunProgress& progress, const RueckschrittFrage& frage)
{
    Abruf a;
    const std::string name = lotterie::Von(l).ziehungenText;
    const std::string part = folderPart(name);
    const std::string target = platform::ProgPath(part + name);
    const std::string saveFolder = platform::ProgPath(part + "Save");
    const std::string savePath = saveFolder + "/" + name;

    const std::string adresse = modSubroutinen::ReadIni("TRANSFER", "DownloadAdresse", "", gHauptIni);
    a.code = kKeineAdresse;
    if (adresse.empty())
        return a;
    bool zuGross = false;
    auto r = dlHole(adresse + name, progress, zuGross);
    a.code = zuGross ? kZuGross : r.code;
    if (a.code != 0)
        a.grund = zuGross ? "Sie ist größer als jede Ziehungsdatei: mehr als " + ModTools::FormatAnzahl(kMaxZiehungen) +
                                " Ziehungen gab es nie."
                          : r.error;
    const bool text = platform::HasExtension(name, ".txt");
    // read as the draws view reads a file
    const std::string geholt = text && a.code == 0 ? platform::TextOfBytes(r.body) : r.body;
    // a fetch that is no draws file (an error page, a cut-off transfer)
    // never replaces the file the user has
    if (a.code == 0 && text)
        if (auto f = ZiehungsTextFehler(geholt, l)) {
            a.code = kKeinZiehungsText;
            a.grund = *f;
        }
    // nor one with a draw the draws view would refuse (a number out of
    // range or twice in a draw, a date that is none)
    const int klassen = Gewinnklassen::Anzahl(l);
    if (a.code == 0 && text) {
        // read once as the loader will read it: these rows are checked,
        // counted, compared and taken by the history
        a.zeilen = draws::ParseZQText(geholt, klassen);
        if (auto f = draws::PruefeZeilen(a.zeilen, l)) {
            a.code = kDatenFehler;
            a.grund = f->meldung;
        }
    }
    if (a.code == 0 && text)
        a.ziehungen = a.zeilen.size();
    // nor one that drops or changes a draw the user has, unless asked
    // read as it is opened, whatever lies there: what cannot be read (a pipe,
    // a folder, a file closed to the user) is named and kept, never taken
    // for a first download; a file too large or long-lined for any draws
    // text is replaced as before
    std::optional<std::string> lokal;
    if (a.code == 0) {
        int err = 0;
        const platform::ReadBound bound = text ? lesegrenzen::kZiehungsText : lesegrenzen::kZiehungsSaetze;
        lokal = text ? platform::ReadTextFile(target, bound, &err) : platform::ReadBounded(target, bound, &err);
        if (!lokal && err != ENOENT && err != platform::kTooLarge && err != platform::kLineTooLong) {
            a.code = kSpeicherFehler;
            a.grund = lesegrenzen::Unlesbar(target, err, bound);
            return a;
        }
    }
    if (a.code == 0 && text) {
        // the draws it adds go by their dates, as a pasted page does; a first
        // download adds every draw
        const auto daten = NeueZiehungenPruefen(lokal ? draws::ZQZeilenZahl(*lokal) : 0, a.zeilen, l, draws::Heute());
        if (daten.fehler) {
            a.code = kDatenFehler;
            a.grund = *daten.fehler;
            return a;
        }
        if (daten.frage && !(frage && frage(*daten.frage, "Download " + name))) {
            a.code = kBehalten;
            a.grund = lokal ? "Die vorhandene Datei " + name + " bleibt erhalten." : name + " wurde nicht gespeichert.";
            return a;
        }
        if (auto rueckschritt = lokal ? Rueckschritt(*lokal, a.zeilen, geholt, klassen) : std::nullopt) {
            // the window's box shows the normal pointer while it asks
            const bool ersetzen = frage && frage(*rueckschritt, "Download " + name);
            if (!ersetzen) {
                a.code = kBehalten;
                a.grund = "Die vorhandene Datei " + name + " bleibt erhalten.";
            }
        }
    }
    if (a.code != 0 || (lokal && *lokal == geholt))
        return a;
    dlErsetze(a, name, target, geholt, saveFolder, savePath);
    return a;
}

namespace {

// `vorhanden`: the program folder holds the file (a first download's
// refusal leaves none there)
std::string dlMeldung(int code, const std::string& grund, bool vorhanden)
{
    using platform::net::Ursache;
    const std::string bleibt = vorhanden ? "die bisherige Datei bleibt erhalten" : "es wurde nichts gespeichert";
    switch (code) {
    case kKeineAdresse:
        return "Es ist keine Download-Adresse eingestellt ([TRANSFER] DownloadAdresse in " + gHauptIni + ").";
    case kSpeicherFehler: return "Sie konnte nicht gespeichert werden; " + bleibt + ".\r\n" + grund;
    case kDatenFehler: return "Sie enthält eine fehlerhafte Ziehung; " + bleibt + ".\r\n" + grund;
    case kKeinZiehungsText:
        return "Sie ist keine Ziehungsdatei; " + bleibt + ".\r\n" + grund;
    case kZuGross: return grund + "\r\n" + (vorhanden ? "Die bisherige Datei bleibt erhalten." : "Es wurde nichts gespeichert.");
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
    case Ursache::Stillstand:
        return "Der Server hat " + std::to_string(platform::net::StallSeconds()) +
               " Sekunden lang nichts gesendet; der Download wurde beendet.\r\nBitte versuchen Sie es später erneut.";
    case Ursache::ZuLangsam:
        return "Der Server hat zu langsam gesendet: die Datei kam nicht in " +
               std::to_string(platform::net::TransferSeconds()) +
               " Sekunden an; der Download wurde beendet.\r\nBitte versuchen Sie es später erneut.";
    case Ursache::UnsichereWeiterleitung:
        return "Der Server hat den verschlüsselten Download (https) auf eine unverschlüsselte Adresse umgeleitet (" +
               grund + "); es wurde nichts übernommen.";
    default: return "Übertragungsfehler (" + grund + ").\r\nBitte versuchen Sie es zu einem späteren Zeitpunkt erneut.";
    }
}

// The record files of a text not in use follow it at once: a switch of
// slip type must not show the old draws.
void dlUebernimm(lotterie::Lotterie l, const std::string& path, std::vector<modZiehungsDaten::Zeile> zeilen,
                 std::vector<Ergebnis::Meldung>& meldungen)
{
    if (std::string meldung; draws::entries::ConvertZiehungenLocale && !draws::entries::ConvertZiehungenLocale(path, &meldung))
        meldungen.push_back({meldung, modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, modACCOUNT::kUmstellungTitel});
    const std::string saetze = draws::ZiehungsDateiVon(l);
    platform::EnsureFolder(fs::path(saetze).parent_path().string());
    draws::DrawHistory andere;
    const draws::Ergebnis e = andere.Uebernehmen(l, path, saetze, std::move(zeilen));
    if (!e.ok())
        meldungen.push_back({e.fehler, modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly,
                             e.titel.empty() ? std::string("Fehler beim Download") : e.titel});
}

} // namespace

namespace {

std::string genommenText(const std::vector<std::string>& namen)
{
    std::string s;
    for (const std::string& n : namen)
        s += (s.empty() ? "" : ", ") + n;
    return s.empty() ? std::string("keine") : s;
}

// "RZZQ.TXT wurde übernommen (121 Ziehungen; die bisherige Datei liegt in
// Save/RZZQ.TXT)."
std::string dlUebernommen(const std::string& name, const Abruf& a)
{
    std::string s = name + " wurde übernommen (" + ModTools::FormatAnzahl(static_cast<int64_t>(a.ziehungen)) +
                    " Ziehungen";
    if (!a.sicherung.empty())
        s += "; die bisherige Datei liegt in " +
             fs::path(a.sicherung).lexically_relative(platform::ProgramFolder()).generic_string();
    return s + ").";
}

} // namespace

Ergebnis DownloadDrawData(const RunProgress& progress, const RueckschrittFrage& frage)
{
    Ergebnis ergebnis;
    if (std::string ohneLog = modACCOUNT::RestartTransferLog(); !ohneLog.empty())
        ergebnis.meldungen.push_back({std::move(ohneLog), modSevMsgbox::vbExclamation | modSevMsgbox::vbOKOnly,
                                      "Transfer-Protokoll"});
    modACCOUNT::WriteTransferLog("Transfer-Protokoll");
    modACCOUNT::WriteTransferLog("==================");
    modACCOUNT::WriteTransferLog(" ");
    StatusHook::Hourglass sanduhr;
    modACCOUNT::WriteTransferLog("DATEIEN vom SERVER:");
    modACCOUNT::WriteTransferLog("===================");
    std::string folder = platform::ProgramFolder();
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    // what became of each file, for the last word in panel 2 and the boxes
    std::vector<std::string> genommen, behalten;
    std::vector<std::string> uebernommen;   // the replaced files' lines
    // one paragraph per file for the box, in the order of the files
    std::vector<std::string> bericht;
    std::vector<lotterie::Lotterie> ersetztVon;   // the lottery of each text replaced
    const lotterie::Lotterie reihe[] = {lotterie::Lotterie::EuroMillions, lotterie::Lotterie::Eurojackpot};
    // the files from `ab` on, which the download did not reach
    auto namenAb = [&](size_t ab) {
        std::string namen;
        for (size_t k = ab; k < std::size(reihe); ++k)
            namen += (namen.empty() ? "" : ", ") + std::string(lotterie::Von(reihe[k]).ziehungenText);
        return namen;
    };
    auto absaetze = [&] {
        std::string s;
        for (const std::string& b : bericht)
            s += (s.empty() ? "" : "\r\n\r\n") + b;
        return s;
    };
    for (size_t i = 0; i < std::size(reihe); ++i) {
        const std::string name = lotterie::Von(reihe[i]).ziehungenText;
        const std::string laeuft = "Download der Datei " + name + " läuft.";
        StatusHook::ShowPanelText(2, laeuft);
        RunProgress schritt;
        if (progress)
            schritt = [&](int64_t got, int64_t total) {
                StatusHook::ShowPanelText(2, laeuft + " " + ModTools::FormatAnzahl(got / 1024) + " KB" +
                                                 (total > 0 ? " von " + ModTools::FormatAnzahl(total / 1024) + " KB" : ""));
                return progress(got, total);
            };
        Abruf a = HttpGetFile(reihe[i], schritt, frage);
        const std::string path = platform::ProgPath(folderPart(name) + name);
        const bool gespielt = path == gZQDatei;
        if (a.ersetzt) {
            ergebnis.ersetzt.push_back(path);
            ersetztVon.push_back(reihe[i]);
            ergebnis.zeilen.push_back(std::move(a.zeilen));
            uebernommen.push_back(dlUebernommen(name, a));
        }
        if (a.code == 0) {
            modACCOUNT::WriteTransferLog(name + " = OK");
            genommen.push_back(name);
            bericht.push_back(a.ersetzt ? uebernommen.back() : name + " ist auf dem Stand des Servers.");
            continue;
        }
        if (a.code == kBehalten) {
            modACCOUNT::WriteTransferLog(name + " = beibehalten");
            StatusHook::ShowPanelText(2, a.grund);
            behalten.push_back(name);
            bericht.push_back(a.grund);
            continue;
        }
        // a player of one lottery may keep only that lottery's file in the folder
        if (a.code == 404 && !gespielt) {
            modACCOUNT::WriteTransferLog(name + " = nicht auf dem Server (für " +
                                         lotterie::Von(reihe[i]).name +
                                         ", das Sie nicht spielen: beibehalten)");
            behalten.push_back(name);
            bericht.push_back(name + " ist nicht auf dem Server (für " + lotterie::Von(reihe[i]).name +
                              ", das Sie nicht spielen); " +
                              (liegtDa(path) ? "die bisherige Datei bleibt erhalten." : "es wurde nichts gespeichert."));
            continue;
        }
        modACCOUNT::WriteTransferLog(name + " = Fehler!");
        if (platform::net::UrsacheVon(a.code) == platform::net::Ursache::Abgebrochen) {
            ergebnis.abgebrochen = true;
            const std::string unveraendert = namenAb(i);
            if (uebernommen.empty() && !ergebnis.fehler) {
                StatusHook::ShowPanelText(2, "Download abgebrochen; die bisherigen Dateien bleiben erhalten.");
                break;
            }
            // what was taken before the stop stays: the user learns which
            StatusHook::ShowPanelText(2, "Download abgebrochen; übernommen: " + genommenText(genommen) +
                                             ", unverändert: " + unveraendert + ".");
            ergebnis.meldungen.push_back({"Der Download wurde abgebrochen.\r\n\r\n" + absaetze() + "\r\n\r\n" +
                                              unveraendert + " bleibt unverändert.",
                                          modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly,
                                          "Download abgebrochen"});
            break;
        }
        ergebnis.fehler = true;
        bericht.push_back("Die Datei <" + name + "> konnte nicht heruntergeladen werden\r\n" +
                          dlMeldung(a.code, a.grund, liegtDa(path)));
        // the played lottery's draws are fetched whatever became of the other
        // lottery's file; without an address nothing can be
        if (gespielt || a.code == kKeineAdresse) {
            for (size_t k = i + 1; k < std::size(reihe); ++k)
                bericht.push_back(std::string(lotterie::Von(reihe[k]).ziehungenText) +
                                  " wurde nicht geholt; sie bleibt unverändert.");
            break;
        }
    }
    if (ergebnis.fehler && !ergebnis.abgebrochen) {
        StatusHook::ShowPanelText(2, uebernommen.empty() ? std::string("Beim Herunterladen ist ein Fehler aufgetreten")
                                                         : "Beim Herunterladen ist ein Fehler aufgetreten; übernommen: " +
                                                               genommenText(genommen) + ".");
        ergebnis.meldungen.push_back({absaetze(), modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly,
                                      "Fehler beim Download"});
    }
    if (!ergebnis.abgebrochen && !ergebnis.fehler)
        StatusHook::ShowPanelText(2, behalten.empty() ? "Download unter " + folder + "/" + " gespeichert."
                                                      : "Download beendet; gespeichert: " + genommenText(genommen) +
                                                            ", beibehalten: " + genommenText(behalten) + ".");
    // what was fetched stays, also after a later file failed or a stop
    for (size_t i = 0; i < ergebnis.ersetzt.size(); ++i)
        if (const std::string& path = ergebnis.ersetzt[i]; path != gZQDatei)
            dlUebernimm(ersetztVon[i], path, ergebnis.zeilen[i], ergebnis.meldungen);
    return ergebnis;
}

} // namespace modHTTP_Download
