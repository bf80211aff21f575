#pragma once
// Download of the two draws-and-quotas text files from the update server,
// with the transfer log. The server's folder address is the main INI's
// [TRANSFER] DownloadAdresse (ending in "/acceuro/").
#include "core/Lotterie.h"
#include "draws/modZiehungsDaten.h"
#include "platform/RunProgress.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modHTTP_Download {

// What a download did, for the window that started it.
struct Ergebnis {
    std::vector<std::string> ersetzt;   // full paths of the draws texts replaced
    // the rows of each replaced text (same order), read once from the fetch
    // as the draw history reads the file
    std::vector<std::vector<modZiehungsDaten::Zeile>> zeilen;
    // The rows fetched into `pfad`; none for a text not replaced.
    const std::vector<modZiehungsDaten::Zeile>* ZeilenVon(const std::string& pfad) const
    {
        for (size_t i = 0; i < ersetzt.size() && i < zeilen.size(); ++i)
            if (ersetzt[i] == pfad)
                return &zeilen[i];
        return nullptr;
    }
    bool abgebrochen = false;           // the user stopped it: every file as it was
    bool fehler = false;                // a file failed; `meldungen` says why
    // the boxes the window shows after the run, in this order
    struct Meldung {
        std::string text;
        int flags = 0;
        std::string titel;
    };
    std::vector<Meldung> meldungen;
};

// Asks before a fetched text that drops or changes draws replaces the local
// one (the question and its title); true replaces it.
using RueckschrittFrage = std::function<bool(const std::string& frage, const std::string& titel)>;

// RZZQ.TXT, then QXZQ2.TXT; progress in panel 2 of the main window's status
// bar. The played lottery's file (gZQDatei) is fetched whatever became of
// the other's; a failure of the played one's ends the download there. After
// a failure one box says for each file what became of it: taken, refused
// with its reason, missing or not fetched. The other lottery's file missing
// on the server is no failure: the log says so. With a
// progress callback the transfer runs on a thread of its own while the
// callback is called (bytes received, bytes expected) and a false answer
// ends it. The draws text of the lottery not in use (not gZQDatei) has its
// record files rebuilt here; the one in use is the caller's.
// `frage` asks before a text goes back (without it the local text stays).
Ergebnis DownloadDrawData(const RunProgress& progress = {}, const RueckschrittFrage& frage = {});

// Failure codes of HttpGetFile besides those of the transfer itself.
inline constexpr int kKeinZiehungsText = -2;   // the fetch is no complete draws file
inline constexpr int kSpeicherFehler = -3;     // the new file could not be stored
inline constexpr int kKeineAdresse = -4;       // [TRANSFER] DownloadAdresse is empty
inline constexpr int kDatenFehler = -5;        // a draw of the fetch fails the draws checks
inline constexpr int kBehalten = -6;           // the user kept the local file (fewer or changed draws)
inline constexpr int kZuGross = -7;            // larger than any real draws history

// No lottery has drawn this often: a larger text is none of theirs.
inline constexpr int kMaxZiehungen = 10000;

// What fetching one file did.
struct Abruf {
    int code = 0;            // 0 fetched, else the failure code
    std::string grund;       // the reason for the user
    bool ersetzt = false;    // the local file was replaced
    std::string sicherung;   // where the replaced text was kept (Save/...)
    size_t ziehungen = 0;    // draws of the fetched text
    // a text's rows, read once: checked, counted, compared with the local
    // file and handed to the draw history
    std::vector<modZiehungsDaten::Zeile> zeilen;
};

// Fetches the draws text of lottery `l` by its bare name into the program
// folder (folder part by its ending). The fetch is read as the draws view reads a text (a UTF-8
// byte-order mark dropped, the last line with or without its line end) and
// written to a work file first; only when it is complete, reads as a draws
// text file, drops or changes no draw of the local file (or `frage` said so)
// and is on the disk is the previous file copied to the Save folder (the
// first copy as Save/<name>, every later one under a dated name) and the
// work file renamed over it, so the old file stays on any failure.
Abruf HttpGetFile(lotterie::Lotterie l, const RunProgress& progress = {}, const RueckschrittFrage& frage = {});

// True when every line of `text` is a draws line, its amounts in any
// notation the draws view reads (the last one with or without its line end).
bool IstZiehungsText(std::string_view text);
// Why `text` is no draws text: line, field and reason; also draws out of date
// order and more draws than kMaxZiehungen. None when it is one. The second
// numbers' fields are named in the words of `l`.
std::optional<std::string> ZiehungsTextFehler(std::string_view text, lotterie::Lotterie l);

// The question to ask before `geholt` replaces `lokal`: when it holds fewer
// draws, or changes a draw older than the local file's last (numbers, date,
// counts, quotas) or the date or numbers of the last. None when it only adds
// draws or completes the last one's counts and quotas.
std::optional<std::string> Rueckschritt(std::string_view lokal, std::string_view geholt, int klassen);
// The same with the fetched text's rows read already.
std::optional<std::string> Rueckschritt(std::string_view lokal, const std::vector<modZiehungsDaten::Zeile>& geholteZeilen,
                                        std::string_view geholt, int klassen);

// The draws a fetched text brings after the `lokal` draws the user has, by
// the rule of draw dates (draws::PlatzFuer): a draw after today refuses the
// text (`fehler`); draw days missing before a draw, or a draw on no draw day,
// are asked about first (`frage`). A first download (`lokal` 0) is checked
// the same way from its first draw on.
struct DatumsPruefung {
    std::optional<std::string> fehler, frage;
};
DatumsPruefung NeueZiehungenPruefen(size_t lokal, const std::vector<modZiehungsDaten::Zeile>& geholt, lotterie::Lotterie l,
                                    std::chrono::year_month_day heute);

} // namespace modHTTP_Download
