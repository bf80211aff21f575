#pragma once
// What the draw history does with clicked cells, gathered draws and the
// extract, without the window: the rows of the draw list and the extract
// with their marks, the searches and marks of a click, the tip list and
// group-play list made from those rows, and the extract's summary with its
// printout. Qt-free; the window shows the rows.
#include "analysis/modZiehungsverlauf.h"
#include "core/Records.h"
#include "core/modGruppenDatei.h"
#include "platform/Printer.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ziehungsverlauf {

// --- rows and their marks -------------------------------------------------------
// How the searches and markings left a cell: colours as the program stores
// them (none: the grid's own), bold for a hit.
struct Zellstil {
    std::optional<uint32_t> back, fore;
    bool fett = false;
};
constexpr uint32_t kHellcyan = 16777152;   // the plain style of every second row

// One row of the draw list or the extract: its cells (column c at c - 1)
// and their marks, which go with the row wherever a sort puts it.
struct Ziehungszeile {
    Zeile zellen;
    std::vector<Zellstil> stil;   // by column; a column beyond it is plain

    const std::string& Text(int spalte) const;   // "" beyond the row
    const Zellstil& Stil(int spalte) const;
    Zellstil& Stil(int spalte);
};
// The rows in the order the grid shows them.
using Gezeigt = std::vector<Ziehungszeile*>;

// The extract's copy of a draw-list row: the texts of columns 2..spalten
// trimmed, column 1 empty, no marks.
Ziehungszeile AuszugsZeile(const Ziehungszeile& z, int spalten);

// --- searches and marks of a click ---------------------------------------------
// The cells of the searched columns, one vector per row (rows from 0 here).
using Zellen = std::vector<std::vector<std::string>>;
Zellen ZellenVon(const Gezeigt& zeilen, const std::vector<int>& spalten);

struct Suchergebnis {
    std::vector<std::vector<bool>> treffer;   // the same shape as the cells
    int anzahl = 0;
    std::vector<int> proSpalte;               // hits counted per searched column or value
    int abstand = 0;                          // pattern search: draws since the last occurrence
};

// Decade or end-digit pattern `muster` in the five pattern columns. The
// distance is taken from the nearest row above `zeile` (0-based) holding the
// pattern: nummern[zeile] - nummern[that row], 0 when there is none.
Suchergebnis MusterSuche(const Zellen& zellen, std::string_view muster, int zeile, const std::vector<int>& nummern);
// "Die Dekaden ..." / "Die Endziffern ..." result text.
std::string MusterText(bool dekaden, std::string_view muster, const Suchergebnis& e);

// Cells whose first character is `zeichen` (one column).
Suchergebnis KennungSuche(const Zellen& zellen, char zeichen);

// Cells equal to `zahl`, never in a selected column (gewaehlt); proSpalte
// counts per column.
Suchergebnis ZahlSuche(const Zellen& zellen, std::string_view zahl, const std::vector<bool>& gewaehlt);

// Cells equal to one of `werte`; a hit raises the counter of the value it
// equals (the column where the clicked draw holds that value).
Suchergebnis WerteMarkieren(const Zellen& zellen, const std::vector<std::string>& werte);

// Both cells of a row when they are the two values in either order; nothing
// is counted (proSpalte stays 0).
Suchergebnis PaarMarkieren(const Zellen& zellen, std::string_view e1, std::string_view e2);

// Every cell of the searched columns gets the hit style (purple, white,
// bold) or the plain one of its shown row (light cyan every second row).
void Zeichne(const Gezeigt& zeilen, const std::vector<int>& spalten, const Suchergebnis& e);
// Whether a cell of columns von..bis carries a mark of the marking buttons
// or the searches (red, blue, green or purple).
bool Markiert(const Ziehungszeile& z, int von, int bis);

// The non-empty texts, each followed by a blank: "03 12 25 33 41 05 09 ".
std::string Aufzaehlung(const std::vector<std::string>& texte);

// --- rows as tip lists ------------------------------------------------------------
struct Zahlenzeile {
    std::array<std::string, 5> zahlen;   // columns 6..10 as shown
    std::array<std::string, 2> euro;     // columns 12, 13
};
// Columns 6..10, 12 and 13 of a row, trimmed.
Zahlenzeile ZahlenVon(const Ziehungszeile& z);
std::vector<Zahlenzeile> ZahlenVon(const Gezeigt& zeilen);

// A cleared record: the distinct numbers ascending (0 in fields left over),
// the Euro numbers likewise, the combination index, flags 0 and the slip
// number "0000000" (the main window numbers such rows when it opens them).
TippSatz TippAusZeile(const Zahlenzeile& z);

// A list name typed by the user: not blank, no "/", "\", "..", control
// character or NUL, and short enough for a file name.
bool TipplistenNameZulaessig(std::string_view name);
inline std::string TipplistenNameFehler(std::string_view name)
{
    return "Der Name " + std::string(name) + " ist als Dateiname nicht zulässig.";
}

// Writes the rows through a work file beside `pfad` that replaces an older
// list of that name only when complete. False with a reason otherwise.
bool SchreibeTippliste(const std::string& pfad, const std::vector<Zahlenzeile>& zeilen, std::string* fehler = nullptr);

// One group line per row: name "G" + the last two digits of the row number,
// range 0 to 5, the row's distinct numbers ascending as two-digit texts.
std::vector<modGruppenDatei::Zeile> GruppenspielZeilen(const std::vector<Zahlenzeile>& zeilen);

// --- the extract's summary --------------------------------------------------------
struct Zusammenfassung {
    std::array<int, 51> zahlen{};     // [0] takes cells without a number
    std::array<int, 13> euro{};
    std::array<int, 10> endziffern{};
    int zeilen = 0;
};
// Counts the rows; a cell outside the counters' ranges is not counted.
Zusammenfassung Zaehle(const std::vector<Zahlenzeile>& zeilen, const std::vector<std::string>& tippIds);

// The count as the tables show it: zero-padded to the digits of the row count.
std::string AnzahlText(int anzahl, int zeilen);

// One table as printed: label and count text per row, in the shown order.
struct Liste {
    std::string kopf;        // "WZ - Anzahl"
    std::string trenner;     // " = "
    std::vector<std::pair<std::string, std::string>> zeilen;
};
// Choice 1..3 prints one list, 4 all three side by side. Any failure of the
// device gives false; the caller then gives the job up.
bool DruckeZusammenfassung(platform::printer::Printer& p, int wahl, std::string_view von, std::string_view bis,
                           const std::array<Liste, 3>& listen, std::string_view fusszeile);

} // namespace ziehungsverlauf
