#pragma once
// The draw history as one document: the draws-and-quotas text (QXZQ2.TXT /
// RZZQ.TXT) read into rows and checked, every edit, new draw, deletion, paste
// and download applied to those rows, and the text, the draw record file and
// its sorted copy written from them. The draws view only shows the rows and
// hands the user's edits in; listeners hear of each change. Qt-free.
#include "core/Gewinnklassen.h"
#include "core/Records.h"
#include "draws/modZiehungsDaten.h"
#include "draws/modZiehungsDaten_paste.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace draws {

using modZiehungsDaten::kSpalten;
using modZiehungsDaten::Zeile;

// --- the text and its checks --------------------------------------------

// Rows of a draws text file as the view shows them, formatted for the
// `anzKlassen` slots in use (12 Eurojackpot, 13 EuroMillions). The last
// line counts with or without its line end; blank lines are dropped.
std::vector<Zeile> ParseZQText(std::string_view text, int anzKlassen);
// How many rows ParseZQText reads from the text, and the one at `index`
// (0-based) alone, without reading the others.
size_t ZQZeilenZahl(std::string_view text);
std::optional<Zeile> ZQZeile(std::string_view text, size_t index, int anzKlassen);
// The winner counts and quotas of slots 1..anzKlassen in the notation the
// draws' cells hold (modZiehungsDaten::ZellNotation), whatever notation
// they came in; empty ones become 0.
void BetraegeEinheitlich(Zeile& row, int anzKlassen);
// One line per row: the cells joined by ";", trimmed, CR LF.
std::string ZQText(const std::vector<Zeile>& rows);

struct Fehler {
    int zeile = 0;          // draw number (1-based row)
    int spalte = 0;
    std::string meldung;    // the user's message
};
// Converts one row into a record. A cell that cannot be converted, a main
// number outside 1..50, a Euro number outside 1..gAnzStars, a missing or
// repeated number gives an error naming the draw and the field; `out` is
// then undefined.
std::optional<Fehler> ZeileZuSatz(const Zeile& row, int zeileNr, ZiehungSatz& out, lotterie::Lotterie l);
// Every row, the order of their dates included (FolgeFehler).
std::optional<Fehler> ZeilenZuSaetzen(const std::vector<Zeile>& rows, std::vector<ZiehungSatz>& out, lotterie::Lotterie l);
// The one order check of draws, shared by the start, the draws view, the
// paste and the download: a draw dated `datum` after one dated `vorher`.
// The words naming the fault ("das Datum … folgt nicht auf das der Ziehung
// davor …"), none when it follows or either is no date (the date check names
// that).
std::optional<std::string> FolgeFehler(std::string_view vorher, std::string_view datum);
// The checks of ZeileZuSatz, and the order of the dates, over every line of a whole draws text (as read
// from the file or fetched): the first bad draw and field, or none.
std::optional<Fehler> PruefeZQText(std::string_view text, lotterie::Lotterie l);
// The same over rows read already.
std::optional<Fehler> PruefeZeilen(const std::vector<Zeile>& rows, lotterie::Lotterie l);

struct Pruefung {
    bool gueltig = true;          // false: the remembered text goes back
    std::string zellText;         // the cell's text when valid
    bool wiederholung = false;    // a repeated number in the new row: cell emptied
};
// Checks the entry `t` for row r (1-based), column c, given the row's cells,
// the text the cell had when editing began and whether the row is the new
// row being added.
Pruefung PruefeEingabe(const Zeile& row, int r, int c, const std::string& t, const std::string& gemerkt, bool neueZeile);
// True when every main number is 1..50 and every Euro number 1..gAnzStars.
bool NeueZeileVollstaendig(const Zeile& row);

// Estimates for the empty (or zero) quotas of slots 1 to 3 from the payout of
// slot 5; true when a cell changed.
bool MakePrizeQuoten(std::vector<Zeile>& rows);

// --- the document ----------------------------------------------------------

// What a change did. A step that failed leaves the files as they were and
// names the failure for the user.
struct Ergebnis {
    bool gespeichert = false;     // the record file was written
    bool abgelehnt = false;       // the change itself was refused: nothing changed
    int hinzugefuegt = 0;         // rows added (negative: rows removed)
    int geaendert = 0;            // rows already there whose cells changed
    std::string fehler;           // the user's message; empty when nothing failed
    std::string titel;            // its title
    std::string hinweis;          // a file named on the way (a record of the source that cannot be read): the work went on
    bool ok() const { return fehler.empty(); }
};

class DrawHistory {
public:
    enum class Laden { Geladen, Fehlt, Unlesbar };
    enum class Aenderung {
        Ersetzt,      // the rows were read anew (load, download)
        Zeilen,       // rows added, removed or changed in place
        Gespeichert,  // the record file and its sorted copy were written
    };
    using Beobachter = std::function<void(Aenderung)>;

    // Reads the text file of lottery `lot`; until a read succeeds nothing may be saved. A
    // missing or unreadable file leaves the history empty.
    Laden Load(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei);
    // A history without draws yet, for a folder that has neither the text
    // file nor a record file holding draws: the first draw stored writes
    // both. False (nothing changed) when either holds something.
    bool NeuBeginnen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei);
    // The user's message for a load that failed (none for Geladen), with
    // the reason the reader gave (`grund`: LeseGrund()).
    static Ergebnis Ladefehler(Laden l, const std::string& textPfad, const std::string& grund = {});
    // Why the last load could not read its text (a line too long, no
    // regular file); empty when the system's error is all there is.
    const std::string& LeseGrund() const { return lesegrund_; }
    // A draws text's fault is told once per start, though the start and the
    // opened view each read the text: true when a fault of this text as it
    // is now was told already (in whatever words); the first call remembers it.
    static bool SchonGemeldet(const std::string& textPfad, const std::string& meldung);
    // Takes the text a download left at `textPfad`: it is read into the rows
    // and written into the record file and its sorted copy, whether or not
    // the draws view is open. A text that cannot be read, or holds a draw
    // that fails the checks, leaves both record files as they are, and the
    // result says why.
    Ergebnis Uebernehmen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei);
    // The same with the text's rows read already (the download reads a
    // fetched text once and hands its rows on).
    Ergebnis Uebernehmen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei,
                         std::vector<Zeile> zeilen);

    bool Geladen() const { return geladen_; }
    const std::string& TextPfad() const { return textPfad_; }
    const std::string& ZiehungsDatei() const { return ziehungsDatei_; }
    lotterie::Lotterie Lotterie() const { return lotterie_; }
    // the classes its rows keep room for: the lottery's today
    int Klassen() const { return Gewinnklassen::Anzahl(lotterie_); }
    int Rows() const { return static_cast<int>(rows_.size()); }
    const Zeile& Row(int r) const { return rows_[static_cast<size_t>(r - 1)]; }   // 1-based
    std::string Text(int r, int c) const;
    bool NeueZeile() const { return neu_; }   // the last row is being added

    // --- edits: each accepted change is written at once ---
    // Checks an entry and puts the text it accepts (or the remembered one)
    // into the cell; a valid numeric result is saved.
    Pruefung Eingabe(int r, int c, const std::string& t, const std::string& gemerkt, Ergebnis* gespeichert);
    // The cell as typed, unchecked and unsaved (while a result page is pasted).
    void SetzeZelle(int r, int c, const std::string& t);
    // Appends the row of a new draw, not stored until NeueZeileSpeichern;
    // false while one is being added.
    bool NeueZeileAnhaengen(Zeile row);
    // Stores the new row; refused (false) when `pruefen` and its numbers are
    // incomplete.
    bool NeueZeileSpeichern(bool pruefen, Ergebnis* gespeichert);
    Ergebnis Loeschen(int r);
    // Where a pasted result page goes, by its date (draws::PlatzFuer): the
    // next draw day after the last stored draw into the row being added (or
    // an empty last row), else after the last draw, at once; a later day, or
    // one that is no draw day, there only after a Yes to `frage`, which names
    // the missing draw days; a stored draw's date over that draw after a Yes
    // to `frage`, which shows both side by side; a page without a date, dated
    // after today, before the draws began or before the last draw on no
    // stored draw's date nowhere (`fehler`). A page whose draw's date is not
    // sure (`Ergebnisseite::unsicher`, its other dates `zweifel`), or whose
    // numbers are another stored draw's, goes nowhere without a Yes to
    // `frage`, which names the dates and that draw. Of dates not told apart
    // the earliest is proposed that is no stored draw's of other numbers; a
    // page with only such dates goes nowhere.
    struct Einfuegeziel {
        int zeile = 0;        // the row filled; Rows() + 1 for a new draw
        std::string datum;    // the date the row gets
        std::string frage;    // non-empty: asked first (default No)
        std::string fehler;   // non-empty: the page goes nowhere, and why
    };
    Einfuegeziel ZielFuer(const modZiehungsDaten::Ergebnisseite& seite) const;
    // The page into the row of `ziel`, checked as a whole first, and saved.
    Ergebnis Einfuegen(const modZiehungsDaten::Ergebnisseite& seite, const Einfuegeziel& ziel);
    // The quota estimates of slots 1 to 3; saved when a cell changed.
    Ergebnis MakePrize();

    // Both files from the rows: the text, then the record file and its
    // sorted copy. Nothing is written before the rows are loaded, nor zero
    // draws over a record file that holds some unless the user deleted them.
    Ergebnis SpeichereText();
    // The record file and its sorted copy only.
    Ergebnis SpeichereSaetze();

    int Beobachte(Beobachter b);
    void Vergiss(int id);

private:
    void nimm(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei);
    Ergebnis speichereUebernommene(const std::vector<Zeile>& alt);
    bool speicherbar() const;
    std::vector<Zeile> gespeicherteZeilen() const;
    bool saetze(std::vector<ZiehungSatz>& out, Ergebnis& e) const;
    void schreibeSaetze(const std::vector<ZiehungSatz>& saetze, Ergebnis& e);
    void melde(Aenderung a);

    std::string textPfad_, ziehungsDatei_;
    lotterie::Lotterie lotterie_ = lotterie::Lotterie::Eurojackpot;
    std::vector<Zeile> rows_;
    bool geladen_ = false;
    std::string lesegrund_;
    bool neu_ = false;
    bool geloescht_ = false;
    std::vector<std::pair<int, Beobachter>> beobachter_;
    int naechsterBeobachter_ = 1;
};

// --- the record files and their text ----------------------------------------

// The draw record file of a lottery in the DAT folder of the program folder.
std::string ZiehungsDateiVon(lotterie::Lotterie lot);

// The record file and its sorted copy hold the draws of their text: they
// are known by a side record of the text's length and checksum, the number
// notation it was read under and the record file's own checksum, never by
// names or file times. When any of it no longer matches, both are rebuilt
// from the text, read as the draws view's load reads it (German amounts on a
// desktop that writes them otherwise included); a file whose bytes come out
// the same is not written again. No text: the record files stay as they
// are. A text that cannot be read or holds a draw the checks refuse leaves
// them as they are, and the result says why.
Ergebnis SaetzeAbgleichen(lotterie::Lotterie lot, const std::string& textPfad, const std::string& ziehungsDatei);
// The same for both lotteries' texts in the program folder. The messages
// of the texts that could not be taken, each text as it stands reported
// only once per run.
std::vector<std::string> AlleSaetzeAbgleichen();

} // namespace draws
