#pragma once
// Even distribution: rows of a base list are appended to the open list block
// by block, each block holding every chosen system number once and the bank
// numbers in every row, so that the chosen numbers occur equally often.
//
//   modGleichverteilung::Basis basis;
//   auto geladen = modGleichverteilung::LoadBase(basisPfad, liste, auswahl, basis);
//   modGleichverteilung::Verteiler v(basis, seed);
//   auto lauf = v.Run(liste, durchgaenge, zufallMax, fehlversuche, hooks);
//   modGleichverteilung::WriteRestOfBase(basis, liste, ...);
#include "core/Records.h"
#include "core/Zahlenwahl.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace modGleichverteilung {

inline constexpr int32_t kZeilen = 2118760;

// ---- rest list name -------------------------------------------------------

struct RestName {
    enum Status { Ok, ZuKurz, KeinFreierName } status = Ok;
    std::string path;
};

// The list for the rows left of a base: "Liste.qxt" -> "Liste-01.qxt";
// "Liste-09.qxt" -> "Liste-10.qxt", or "Liste-09-11.qxt" when that exists.
// A name of fewer than 3 characters before ".qxt" is refused; the search
// gives up after "-99".
RestName RestListName(const std::string& basePath,
                      const std::function<bool(const std::string&)>& exists = nullptr);

// ---- loading the base -----------------------------------------------------

// The number choice a base is loaded with; it serves every run of that load.
struct Auswahl {
    std::vector<int> zahlen;  // system numbers followed by bank numbers
    std::vector<int> bank;    // the bank numbers (0 to 4)
    std::string systemzahlen; // the system numbers as text, for companion files
};

Auswahl AuswahlAus(const Zahlenwahl& wahl);

enum class Ablehnung {
    Keine,
    DateinameIdentisch,
    FehlendeTippreihen,
    BankzahlenZuKlein,
    DateiZuKlein,
    Inkompatibel,
    Abgebrochen,  // cancelled while reading
    Fehler        // a file could not be read or written
};

struct Basis {
    Auswahl auswahl;
    std::string vorgabeDatei, questDatei;
    int blockgroesse = 0;
    int64_t anzBasisZeilen = 0;
    int64_t anzKandidaten = 0;          // N
    std::array<int64_t, 51> verteilung{}; // occurrences among the candidates
    std::array<bool, 51> gewaehlt{};
    bool alleVorhanden = false;
    int64_t maxDurchgaenge = 0;
    int seltensteZahl = 0;
    // Candidate r (1-based) as a number mask (bit n for number n) and its IdNr;
    // index 0 is unused.
    std::vector<uint64_t> masken;
    std::vector<int32_t> ids;
    int64_t duplikate = 0;              // candidates whose IdNr came before
    std::vector<int64_t> startreihen;   // candidates holding the rarest number, in file order
    bool bereit() const { return blockgroesse > 0 && maxDurchgaenge > 0 && anzKandidaten >= blockgroesse; }
};

struct LadeErgebnis {
    Ablehnung ablehnung = Ablehnung::Keine;
    std::string fehler;
    // a failure's file and its system error (0: the reason is in `fehler`);
    // "" where `fehler` names the file itself
    std::string datei;
    int err = 0;
};

// The candidate list of a base in `folder`: the program's hidden name there.
std::string CandidateList(const std::string& folder);

// Called every Int(rows / 13) + 1 rows with the rows read; false cancels.
using Fortschritt = RunProgress;   // (rows read, rows in all)

// Reads the base list once: the rows that hold every bank number and only
// chosen numbers (each 1..50, five different, a valid IdNr) are copied
// unchanged into the candidate list, a hidden work list of the program's own
// beside it (a user's file there, "Quest.tmp" included, stays as it is). `basis` is filled even when the load
// is refused (for the distribution shown), but only a load without refusal
// leaves it ready to run.
LadeErgebnis LoadBase(const std::string& basePath, const std::string& targetPath, const Auswahl& auswahl,
                      Basis& basis, const Fortschritt& fortschritt = nullptr);

// Title and text of a refusal's message.
struct Meldung {
    std::string titel, text;
};
Meldung AblehnungsText(Ablehnung a, const Basis& basis);

// " Zahl 07= 12 mal im Basis-Tipp vorhanden" lines for the chosen numbers,
// the counts cut to their last `breite` characters.
std::vector<std::string> BaseDistributionLines(const Basis& basis, int breite);
// Decimal digits of a number (at least 1).
int Stellen(int64_t n);

// The start rows reordered 1, n, 2, n - 1, ... `passes` times.
std::vector<int64_t> InterleaveStartRows(std::vector<int64_t> rows, int passes);

// ---- the run ----------------------------------------------------------------

struct LaufErgebnis;

struct Hooks {
    RunProgress progress;                              // (rows made, rows wanted); false cancels
    std::function<int64_t()> jetzt;                    // seconds; default: the clock
    std::function<void(const std::string&)> status;    // panel 4
    std::function<void(int64_t)> fehlercounter, durchgang;
    std::function<void(const std::string&)> zeile;     // a line of the appended-rows list
    // Written in one change with the appended blocks, both from the new
    // rows at `rows` (the list with the blocks behind its rows): the list's
    // companion, and the rest list at `restPfad` ("" for none; one that
    // fails is told by its writer and keeps no row out; a folder, pipe or
    // device at its companion's name fails the run before a row is drawn).
    // A run that appends nothing leaves both to its caller.
    std::function<bool(const std::string& rows, std::string* error)> begleitung;
    std::string restPfad;
    std::function<bool(const std::string& rows, std::string* error)> rest;
    // A stop's blocks go into the open list beside the window: Run returns
    // once they are drawn (`LaufErgebnis::nachlauf`) and the change goes on
    // on a thread of its own, the rest list from `restNeben` (touching no
    // window; `rest` when empty); `danach` has the result on the window's
    // thread once it ended (a failure has put the counts back). Without it a
    // stop writes before Run returns.
    std::function<void(const LaufErgebnis&)> danach;
    std::function<bool(const std::string& rows, std::string* error)> restNeben;
};

enum class LaufEnde {
    Fertig,        // the passes wanted are complete
    Abgebrochen,   // the cancel button: the blocks complete by then are kept
    Zeitlimit,     // 5 minutes without a complete block: complete blocks kept
    Fehlversuche,  // the give-up count reached "Fehlversuche"
    Duplikate,     // a repeated IdNr among the candidates
    KeineListe,    // no list open
    Fehler         // the list could not be read or written: it stays as it was
};

struct LaufErgebnis {
    LaufEnde ende = LaufEnde::Fertig;
    std::string fehler;
    // a failure's file and its system error (0: the reason is in `fehler`);
    // "" where `fehler` names the file itself
    std::string datei;
    int err = 0;
    int64_t zeilen = 0, gewuenscht = 0;  // lines of the appended-rows list, rows wanted
    int64_t angehaengt = 0;              // rows this run appended to the list
    // the blocks still go into the list beside the window (Hooks::danach
    // has the end)
    bool nachlauf = false;
};

class Verteiler {
public:
    // The generator is seeded here once; a pick never waits for the clock.
    Verteiler(const Basis& basis, uint64_t seed);

    // Appends blocks to `target` until every non-bank number occurs
    // `durchgaenge` times in the rows appended since the load (or the lines
    // reach durchgaenge × block size). The complete blocks are drawn first
    // and then written behind the list's rows in one rewrite of it (a stop,
    // the time limit and a give-up keep those complete by then); a failed
    // rewrite leaves the list and the counts as they were.
    LaufErgebnis Run(const std::string& target, int64_t durchgaenge, int64_t zufallMax, int64_t fehlversuche,
                     const Hooks& hooks);
    // The cancel button (from a hook while a run is busy).
    bool busy() const { return busy_; }

    // Occurrences of each chosen number in the appended rows; -1 for numbers
    // not chosen.
    const std::array<int64_t, 51>& neuVerteilung() const { return neu_; }
    std::vector<std::string> NewDistributionLines(int breite) const;
    const std::vector<std::string>& zeilen() const { return zeilen_; }
    // Since a file was clicked: the counts start again, the lines stay.
    void ResetDistribution();

    // Candidates appended so far (1-based; index 0 unused).
    const std::vector<uint8_t>& vergeben() const { return vergeben_; }

private:
    enum class Draw { Weiter, Ende, Aufgegeben };
    Draw DrawEvenRows(std::vector<TippSatz>& neu, int64_t& zeilenZiel, int64_t durchgaenge, int64_t zufallMax,
                      int64_t fehlversuche, const Hooks& h);
    bool TimeLimitReached(const Hooks& h);
    // A progress step; a false answer cancels the run.
    void Step(const Hooks& h);
    void ResetUsedFlags();
    int64_t Now(const Hooks& h) const;
    std::string StatusText(bool fertig) const;

    const Basis& b_;
    std::mt19937_64 rng_;
    uint64_t bankMaske_ = 0;
    std::vector<uint8_t> benutzt_, vergeben_;
    std::array<int64_t, 51> neu_{};
    std::vector<std::string> zeilen_;
    int64_t gewuenscht_ = 0, blockStart_ = 0;
    int fehlschlaege_ = 0;
    bool cancel_ = false, zeitlimit_ = false, busy_ = false;
    LaufEnde ende_ = LaufEnde::Fertig;
    std::string fehler_, fehlerDatei_;
    int fehlerNr_ = 0;
};

// ---- the rest of the base -------------------------------------------------

struct RestErgebnis {
    enum Status { Ok, ZuKurz, KeinFreierName, ListeLeer, Fehler } status = Ok;
    std::string path, fehler;
    // a failure's file as the user knows it (the list or its companion, not
    // a work file) and its system error (0: the reason is in `fehler`); ""
    // where `fehler` names the file itself
    std::string datei;
    int err = 0;
    int64_t zeilen = 0;
};

// The companion `ini` of a list the run wrote, from the rows at `rows`
// (the list itself, or the rows about to take its place): "VORGABETIPP" and
// the base's chosen numbers. False with the reason and the system error.
bool SchreibeBegleitdatei(const Basis& basis, const std::string& ini, const std::string& rows, std::string* error,
                          int* err);

// Writes the candidates that occur neither twice among the candidates nor in
// the target list into the rest list beside the base, with its companion file.
// Every n / 13 + 1 rows found (n = candidate rows) status gets the running
// count and fortschritt gets (rows found, n) for a progress bar.
// `pfad` other than "" is the rest list's name, chosen before by
// RestListName.
RestErgebnis WriteRestOfBase(const Basis& basis, const std::string& target,
                             const std::function<void(const std::string&)>& status = nullptr,
                             const std::function<void(int64_t, int64_t)>& fortschritt = nullptr,
                             const std::string& pfad = {});

} // namespace modGleichverteilung
