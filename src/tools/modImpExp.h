#pragma once
// Tip lists as text and back: the export of a list's chosen columns into a
// text file, the loading of a text file into the import preview, and the two
// writers that turn the preview into a new tip list or an own system.
// Every file is written through a work file renamed over its name only when
// complete, so a failed or stopped run leaves no half file behind.
#include "platform/RunProgress.h"
#include "platform/HugeArray.h"
#include "core/Records.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modImpExp {

// ---------------------------------------------------------------- export

// The columns of the list preview that go into a line.
struct ExportSpalten {
    bool idNr = false;
    bool tippNr = false;
    std::array<bool, 5> z{};
    std::array<bool, 2> s{};
    bool Any() const;
};

// Decimal digits of n (0 and 1..9 give 1).
int Stellen(int64_t n);

// The nine-character IdNr field: at least seven digits grouped in threes by
// the thousands separator, padded with "0" or cut to its last nine.
std::string IdNrFeld(int32_t idNr, const std::string& tausender);

// One export line (trailing blanks removed; empty when nothing is chosen).
std::string ExportZeile(const TippSatz& t, int64_t row, int tippNrStellen, const ExportSpalten& spalten,
                        const std::string& tausender);

// Asked at every progress step for the columns of the rows that follow (the
// user may tick others while the export runs).
using ExportSpaltenStand = std::function<void(ExportSpalten& spalten)>;

enum class Ausgang { Ok, Gestoppt, Fehler };

// Writes the ticked rows (ticks[r-1] != 0; rows beyond the ticks are a
// failure) of `liste` into `ziel`. `fortschritt` (row reached, rows) is
// called every `ProgressInterval(n)` rows and stops the run by returning
// false; `spaltenStand` then gives the columns from there on. A failure gives
// its reason and, when writing failed, the system error.
Ausgang Exportiere(const std::string& liste, const std::string& ziel, const std::vector<uint8_t>& ticks,
                   ExportSpalten spalten, const std::string& tausender, const RunProgress& fortschritt,
                   const ExportSpaltenStand& spaltenStand = {}, std::string* error = nullptr,
                   int* systemError = nullptr);

// The export file of a list: <text folder>/<list name with ".txt">.
std::string ExportDateiName(const std::string& liste, const std::string& textOrdner);

// ---------------------------------------------------------------- import

// The raw text as the import's text box shows it: every line longer than
// `maxBytes` is cut there (never inside a UTF-8 character) and ends in
// " ..."; `gekuerzt` tells whether a line was cut. A text box lays out a
// line of megabytes for seconds, the preview needs none of it.
inline constexpr size_t kAnzeigeZeilenLaenge = 2000;
std::string AnzeigeText(std::string_view text, bool& gekuerzt, size_t maxBytes = kAnzeigeZeilenLaenge);

// The message for a first line that fits none of the line forms.
std::string FormatMeldung();

// The text after the import's normalisation: blanks trimmed at both ends,
// ";" and "," made blanks, "." and "'" removed, then every pair of blanks
// made one, twice over.
std::string Normalisiere(std::string_view text);

// The value a field's leading part spells (0 when it starts with none).
int32_t FeldWert(std::string_view feld);
// True when the field is a whole number from 1 to 50.
bool GueltigeZahl(std::string_view feld);

class ImpExpQuelle;  // a text as it arrives
struct ImportErgebnis;

// The import preview: one row per non-empty line, the fields of the line
// form's number columns (five, or seven with the Euro columns).
class Vorschau {
public:
    enum class Laden { Ok, Format, Fehler };
    // Loads the text; Format for a first line of fewer than 5 or more than 9
    // fields, Fehler for a later line too short for the form. The text is
    // cleaned where the preview keeps it, and a row keeps only where its
    // fields are: a large file needs little more memory than its own size.
    Laden Lade(std::string rohText, std::string* error = nullptr);
    // The same from a file, read into that place while the part that has
    // come is loaded already; Fehler without a reason when the file cannot
    // be read.
    Laden LadeDatei(const std::string& path, std::string* error = nullptr);

    int Start() const { return start_; }
    bool Euro() const { return euro_; }
    int Spalten() const { return euro_ ? 7 : 5; }
    int64_t Zeilen() const { return bis_.empty() ? 0 : bis_.back(); }
    // col 1..Spalten()
    std::string_view Text(int64_t row, int col) const;
    // Every field of a row at once, as Text gives them (empty past the last).
    void Felder(int64_t row, std::array<std::string_view, 7>& felder) const;
    int32_t Wert(int64_t row, int col) const;
    bool Gueltig(int64_t row, int col) const
    {
        return (zeile(row).ungueltig & (1u << (col - 1))) == 0;
    }
    // The number of a valid field (1..50), 0 for an invalid one: kept from
    // the loading, so an import need not read the text again.
    int GueltigerWert(int64_t row, int col) const { return GueltigeWerte(row)[col - 1]; }
    // GueltigerWert of columns 1..7 of a row at once.
    const uint8_t* GueltigeWerte(int64_t row) const { return zeile(row).zahl.data(); }
    int32_t SpaltenMax(int col) const { return max_[static_cast<size_t>(col - 1)]; }
    // Whether the column may be chosen for the import: a number column when
    // at least half of its rows hold a whole number 1..50 there (one bad
    // value does not shut out the others), a Euro column when its largest
    // value is below 51.
    bool Waehlbar(int col) const;
    // Row r's number text: its fields joined by one blank.
    std::string ZeilenText(int64_t row) const;

private:
    // reads the rows part by part
    friend ImportErgebnis ImportiereListe(const Vorschau& v, const std::vector<bool>& chosen,
                                          const std::string& ziel, const RunProgress& progress);
    struct Zeile {
        uint32_t offset = 0;   // into text_: the first field
        uint32_t laenge = 0;   // of the joined fields
        uint8_t ungueltig = 0; // bit per column: not a whole number 1..50
        std::array<uint8_t, 7> zahl{};   // per column: the number, 0 where not valid
    };
    // on huge pages: a large text's rows take tens of megabytes, each page
    // of them faulted in as the loading first writes it
    using ZeilenTeil = std::vector<Zeile, HugePageAllocator<Zeile>>;
    // what the loading of one stretch of the text gathers
    struct Zaehlstand {
        ZeilenTeil zeilen;
        std::array<int32_t, 7> max{};
        std::array<int64_t, 7> gueltige{};
    };
    // takes the line [a, c) of text_ as it lies when it has the usual form
    // (its numbers two digits each), writing back only its numbers where
    // the cleaning would change them; false, and nothing taken, otherwise
    bool nimmSchnell(size_t a, size_t c, Zaehlstand& st);
    // takes one cleaned line of the text (false: too few fields)
    bool nimmZeile(std::string_view zeile, size_t spalten, Zaehlstand& st) const;
    // the line form from the first line; false when it fits none
    bool pruefeForm(std::string_view zeile);
    // false when the line at a has, in its first bytes already, more fields
    // than any form
    bool kopfPasst(ImpExpQuelle& q, size_t a) const;
    Laden ladeZeile(std::string_view zeile, bool ersteZeile, Zaehlstand& st);
    // loads text_ as it arrives through q (`groesse` bytes at most); a
    // failure sets *halt and leaves emptying to the caller, once its reader
    // has stopped
    Laden ladeAus(ImpExpQuelle& q, size_t groesse, std::string* error, std::atomic<bool>* halt = nullptr);
    void leeren();
    // row 1.. in the part that holds it
    const Zeile& zeile(int64_t row) const
    {
        size_t k = 0;
        while (row > bis_[k])
            ++k;
        return teile_[k][static_cast<size_t>(row - 1 - (k ? bis_[k - 1] : 0))];
    }
    HugeArray<char> text_;
    // the rows in parts as the loading read them (a part a stretch of the
    // text), and the last row of each part
    std::vector<ZeilenTeil> teile_;
    std::vector<int64_t> bis_;
    std::array<int32_t, 7> max_{};
    std::array<int64_t, 7> gueltige_{};
    int start_ = 0;
    bool euro_ = false;
};

struct ImportErgebnis {
    Ausgang ausgang = Ausgang::Fehler;
    int64_t geschrieben = 0;
    int wz = 0, sz = 0, bz = 0;
    std::string error;
    // rows not written: how many, and the first few named
    // ("Zeile 3, Spalte 05: 55", "Zeile 4: 07 doppelt")
    int64_t abgewiesen = 0;
    std::vector<std::string> abgewieseneZeilen;
};

// At most this many rejected rows are named in the result.
inline constexpr size_t kImportGenannteZeilen = 5;

// Which of the preview's columns may be imported with this choice (chosen[i]
// for column i+1): empty when the numbers can be read, else the message
// naming the columns to choose.
std::string PruefeWahl(const Vorschau& v, const std::vector<bool>& chosen);

// The list name of an import: <tip folder>/<text name with ".qxt">, or its
// first free numbered variant "(0001)".
std::string ImportListeName(const std::string& quelle, const std::string& tipOrdner);

// Writes the rows of the preview whose five numbers (from the first chosen
// column on, all five chosen) are distinct whole numbers 1..50 into `ziel`,
// numbers in the text's order, the Euro numbers from their chosen columns.
// Every other row is counted and the first ones named in the result. A stop
// (false from `progress`, asked before each block) leaves `ziel` as it was.
ImportErgebnis ImportiereListe(const Vorschau& v, const std::vector<bool>& chosen, const std::string& ziel,
                               const RunProgress& progress = {});

// ---------------------------------------------------------------- systems

struct SystemErgebnis {
    bool ok = false;
    int wz = 0, sz = 0, bz = 0;
    std::string pfad;          // the file written
    std::vector<std::array<uint8_t, 5>> positionen;  // per preview row
    int64_t fehlerZeile = 0;   // a row with a value outside 1..50 or a repeat
    std::string error;
};

// The own system of the preview's first five columns: system numbers
// ascending take positions 1..SZ, bank numbers (at most four, the highest of
// the numbers in every row) SZ+1..WZ. The file goes to
// <systems folder>/Bank<BZ>/<WZ>_1'1_<rows>.txt or its "(01)" variant.
SystemErgebnis ImportiereSystem(const Vorschau& v, const std::string& eigeneOrdner);

} // namespace modImpExp
