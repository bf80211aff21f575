#pragma once
// How often each main number occurs in the rows of a tip list against the
// mean of an even distribution, for one list and for several lists of a
// folder, and the numbers on one side of the mean as a new number choice.
// Qt-free; the windows `ZahlenImTipp` and `ZahlenImTippVergleichen` show it.
#include "core/SaveOnName.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modZahlenImTipp {

// Rows containing number n (index 0 unused), read in one block-wise pass.
struct Zaehlung {
    std::array<int64_t, 51> anzahl{};
    int64_t zeilen = 0;        // rows counted
    int64_t beschaedigt = 0;   // rows left out: a number outside 1..50
};

// Counts the list at path. Never creates the file: a missing or unreadable
// list gives nullopt (with the reason in fehler).
std::optional<Zaehlung> ZaehleListe(const std::string& pfad, std::string* fehler = nullptr);

enum class Art { Keine, Bank, System };

struct Verteilung {
    Zaehlung z;
    std::array<Art, 51> art{};
    int bank = 0, system = 0;
    int gesamt = 0;                // distinct numbers occurring (bank + system)
    int64_t mittelTatsaechlich = 0; // floor(rows x 5 / gesamt), 0 without numbers
    int32_t durchschnitt = 0;      // the mean in force
    int64_t maxAnzahl = 0;         // highest count
    std::string ueber, unter;      // "03 11 " ...: at or above / below the mean
    int anzUeber = 0, anzUnter = 0;
};

// Classifies the counts and splits them at the mean. A kept mean other than
// 0 is used as it stands; otherwise the mean is the unshifted one plus the
// offset, rounded half to even.
Verteilung Auswerten(const Zaehlung& z, double offset, int32_t behalteMittel = 0);

// The typed offset " Durchschnitt +/-" as the desktop writes numbers:
// `dezimal` (the desktop's decimal mark) or the plain "." as decimal mark,
// no grouping ("2,6" on a German desktop is 2.6, "2.6" too); any other text
// is read from its leading number as before ("3x" is 3, "x" is 0).
double Versatz(std::string_view text, std::string_view dezimal);

// --- grid -------------------------------------------------------------------
struct Zeile {
    std::string wz;       // "07"
    std::string anzahl;   // "#,##0"
    int64_t wert = 0;     // the count itself
};
std::vector<Zeile> Tabelle(const Verteilung& v);

enum class Farbe { Keine, Rot, Blau };   // bold red: bank number, bold blue: system number
Farbe Markierung(const Verteilung& v, int zahl);

// --- chart ------------------------------------------------------------------
struct Balken {
    std::string beschriftung;
    std::string text;
    std::string tip;
    double wert = 0;   // negative below the mean
};
std::vector<Balken> Grafik(const Verteilung& v);
// The chart in the grid's current row order (cells as shown).
std::vector<Balken> GrafikAusTabelle(const std::vector<Zeile>& zeilen, int32_t durchschnitt);

inline constexpr const char* kTitel = "Verteilung der Zahlen in der Tippliste";
inline constexpr const char* kDurchschnittZeichen = "\xC3\x98";   // Ø

// "Liste.qxt   >= Ø 20   < Ø 12   7 Tipps"
std::string Fusszeile(const std::string& dateiname, const Verteilung& v);
// "Liste.qxt    >Ø 20  <Ø 12    7 Tipps" (one chart of the folder window)
std::string ListenFusszeile(const std::string& dateiname, const Verteilung& v);

// --- status texts ------------------------------------------------------------
std::string UeberPanel(int anz);   // ">Ø 20"
std::string UnterPanel(int anz);   // "<=Ø 12"
std::string UeberTip(int anz, int32_t durchschnitt);
std::string UnterTip(int anz, int32_t durchschnitt);

// --- names -------------------------------------------------------------------
// The name without a final ".qxt" in any case.
std::string OhneQxt(std::string_view name);
// The base list that an extract such as "Liste(2).qxt" points to: the path up
// to its first "(" followed by ".qxt" ("Liste.qxt"); nullopt when the path
// holds no "(". A "(" in a folder name points to a file that does not exist.
std::optional<std::string> OriginalBasistipp(const std::string& pfad);

// --- folder comparison -------------------------------------------------------
// One row of the table "Werte": name, O, U, rows.
struct WerteZeile {
    std::string name, o, u;
    int64_t zeilen = 0;
};
// The row of a list (unshifted mean); nullopt when the list does not exist.
std::optional<WerteZeile> Werte(const std::string& pfad);

inline constexpr int kMaxListen = 6;

struct Liste {
    std::string pfad;
    Verteilung v;
};
struct Vergleich {
    std::vector<Liste> listen;     // at most kMaxListen, in the order given
    std::string ueber, unter;      // collected over the lists in order
};
// Analyses the first six existing lists of pfade; missing ones are left out.
Vergleich Vergleiche(const std::vector<std::string>& pfade, double offset, int32_t behalteMittel = 0);

// Where the folder window's charts go (twips): chart 0 centred and wider on
// top, charts 1..6 in three rows of two below it.
struct Rechteck {
    int left = 0, top = 0, width = 0, height = 0;
};
std::array<Rechteck, 7> ChartLage(int scaleWidth, int buttonBarTop);

// --- copy --------------------------------------------------------------------
// Empty when the answer names a usable copy of `name`, else the message.
std::string PruefeKopieName(std::string_view antwort, std::string_view name);
inline constexpr const char* kKeinName = "Sie haben keinen Namen f\xC3\xBCr die Tipp-Kopie vergeben";
// Copies the list byte for byte, and its companion file (naming the copy)
// when it has one, through work files that replace the targets only when
// both are complete. Without one, the companion of the list replaced goes
// as well, `ersetzt` having put it into the trash; one that cannot go is
// named in `fehler` beside a successful copy.
bool KopiereListe(const std::string& quelle, const std::string& ziel, const SaveOnName::Replacing& ersetzt,
                  std::string* fehler = nullptr);

// --- numbers on one side of the mean as a new choice ---------------------------
struct Auswahl {
    std::vector<std::string> eintraege;   // as they stand ("07")
    std::string systemzahlen;             // joined by blanks
    std::array<uint8_t, 51> zahlenauswahl{};   // elements 1..50 in input order
    int gesamt = 0;
};
Auswahl AuswahlAus(std::string_view zahlen);
// The question before the take-over (wort "ÜBER" or "UNTER").
std::string Frage(std::string_view zahlen, std::string_view wort);
inline constexpr const char* kFrageTitel = "Zahlen \xC3\xBC" "ber Druchschnitt als Tippliste";
// Writes the choice into the companion file of the new list; false when a key
// could not be written.
bool SchreibeAuswahl(const Auswahl& a, const std::string& listePfad, const std::string& iniPfad);

} // namespace modZahlenImTipp
