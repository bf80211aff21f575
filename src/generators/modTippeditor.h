#pragma once
// The tip and system editor's work without its window: the rows it edits with
// the cross tableau beside them, reading and writing tip lists and systems,
// the number choice derived from a saved document, range deletes and random
// rows.
#include "core/Zahlenwahl.h"

#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <optional>
#include <vector>

#include "core/Records.h"
#include "platform/RunProgress.h"

namespace modTippeditor {

inline constexpr int kStandardMaxZeilen = 10000;

// The row limit of the INI text: a number of at least 1, else 10000.
int32_t MaxZeilenAus(std::string_view iniText);

// The working copy of a document: the program's hidden work list in the
// document's folder (a user's "Liste.$$$" there stays as it is).
std::string Arbeitskopie(std::string_view dokument);

enum class Art { Tippliste, System, Falsch };
Art ArtVon(std::string_view path);

// One row as the number grid shows it: the texts of Z1..Z5.
using Zeile = std::array<std::string, 5>;

// Numeric value of a cell text as the grid reads it (0 for empty or text).
int ZellWert(std::string_view text);

// Separator of a system text: TAB when the second line holds one, else ","
// when it holds one, else a blank. A single line decides for itself.
char Trennzeichen(std::string_view text);

// Called every few rows while a file loads; false stops the load (the rows
// read so far are kept).
using Fortschritt = RunProgress;

// A list row's record as it was read, so that a rewrite keeps what the user
// did not change; rows added in the editor have none.
using Gespeichert = std::optional<TippSatz>;

// The rows of a tip list (two-digit numbers) and of a system text (the
// file's own texts, blank lines skipped). `saetze` takes the list's records.
std::vector<Zeile> LadeTippliste(const std::string& path, const Fortschritt& weiter = {},
                                 std::vector<Gespeichert>* saetze = nullptr);
std::vector<Zeile> LadeSystem(const std::string& path, const Fortschritt& weiter = {});
// Row counts without loading: records of a list, non-blank lines of a system.
int64_t ZeilenAnzahl(const std::string& path, bool tippliste);

// The first row (1-based) that is not five different numbers 1..50, 0 when
// every row is.
int32_t ErsteUngueltigeZeile(const std::vector<Zeile>& rows);

// Whole rewrites through a work file. A list row is written ascending with
// its IdNr, its filter flags, filter hits and mark 0; with a stored record
// (`saetze`, parallel to the rows) it keeps that record's Euro numbers and
// slip number; a row without
// one gets Euro numbers 0 and the slip number "0000000". A system line is five cells, each the last two
// characters of "0" + text, joined by ",".
bool SchreibeTippliste(const std::string& path, const std::vector<Zeile>& rows, std::string* error = nullptr,
                       const std::vector<Gespeichert>* saetze = nullptr);
bool SchreibeSystem(const std::string& path, const std::vector<Zeile>& rows, std::string* error = nullptr);
std::string SystemZeile(const Zeile& z);
// Rewrites the given rows (1-based) of a list in place, each keeping its own
// Euro numbers and slip number; a row that is not five numbers 1..50 is left as it is. False
// when the file holds fewer records than the highest row.
bool SchreibeTippZeilen(const std::string& path, const std::vector<Zeile>& rows, const std::vector<int32_t>& which);

// Removes rows first..last (1-based, inclusive) of a list file through a
// work file, which then takes the file's name.
bool LoescheBereich(const std::string& arbeitskopie, int32_t first, int32_t last, std::string* error = nullptr);

// Saving: the working copy is copied complete over the target and removed
// only afterwards (while it is still the program's).
bool Uebernehmen(const std::string& arbeitskopie, const std::string& target, std::string* error = nullptr);

// The number choice of a document: the numbers (positions) in every row are
// bank numbers, the others system numbers.
struct Auswahl {
    std::vector<int> bank, system;   // ascending
    std::vector<int> luecken;        // systems: unused positions below the highest
    int hoechste = 0;                // systems: highest position used
    int16_t anzBank = 0;             // at most 4
    // system + bank numbers (all bank numbers, not only the four counted)
    int16_t anzGesamt() const { return static_cast<int16_t>(bank.size() + system.size()); }
};
// Five numbers in every row (one row, or equal rows) are no bank numbers:
// a row of five bank numbers leaves nothing to choose.
Auswahl AnalyseTippliste(const std::string& path, const Fortschritt& weiter = {}, std::string* error = nullptr);
Auswahl AnalyseSystem(const std::vector<Zeile>& rows);
// The number choice an analysis found.
Zahlenwahl WahlAus(const Auswahl& a);
// The seven keys of the saved list's companion file.
bool SchreibeBegleitdatei(const std::string& listPath, const Zahlenwahl& wahl, int64_t zeilen,
                          std::string* error = nullptr);
// The gap message of a system.
std::string LueckenText(const Auswahl& a);
// Renumbers a system so that its bank positions are the last ones (the others
// keep their order); true when a row changed.
bool BankpositionenAnsEnde(std::vector<Zeile>& rows, const Auswahl& a);
// <Systeme/Eigene/Bank<b>>/NN_1'1_<rows>.TXT
std::string SystemDateiname(const Auswahl& a, int64_t rows);

// k numbers (1..5) drawn uniformly among the k-subsets of lo..hi, ascending;
// empty when the range holds fewer than k numbers.
std::vector<int> Zufallsreihe(int lo, int hi, int k, std::mt19937& rng);
// C(n, k) for k = 3..6, else 0.
int32_t Binomial(int32_t n, int16_t k);

// The cells a cross line toggles: from (row, n) to the last row, the column
// moving right (mode 1), staying (2) or moving left (3), wrapping 50 <-> 1.
std::vector<std::pair<int32_t, int>> Kreuzlinie(int mode, int32_t row, int n, int32_t rows);

// The rows of the editor with the tableau beside them. Row k of the tableau
// marks the numbers 1..50 of row k; the column counts are kept as rows change.
class Editor {
public:
    int32_t Rows() const { return static_cast<int32_t>(rows_.size()); }
    const Zeile& Row(int32_t r) const { return rows_[static_cast<size_t>(r - 1)]; }
    const std::vector<Zeile>& AllRows() const { return rows_; }
    // The stored record of each row (tip lists), parallel to AllRows.
    const std::vector<Gespeichert>& Stored() const { return stored_; }
    bool Mark(int32_t r, int n) const { return marks_[static_cast<size_t>(r - 1)].test(static_cast<size_t>(n)); }
    int Count(int n) const { return count_[static_cast<size_t>(n)]; }

    // `stored` is empty (no records) or holds one entry a row.
    void Load(std::vector<Zeile> rows, std::vector<Gespeichert> stored = {});
    void Clear() { Load({}); }
    void AddRow();
    // Sets a cell's text; the tableau follows with RowEdited.
    void SetCell(int32_t r, int c, const std::string& text);
    // Marks of the row from its cells.
    void RowEdited(int32_t r);
    // A left click on a tableau cell: a mark is removed with the first equal
    // number cell; an empty cell gets the number in the first empty number
    // cell. +1 added, -1 removed, 0 nothing (a full row).
    int Toggle(int32_t r, int n);
    // Fills cells 1..k of the row with the numbers (plain digits); the
    // tableau row shows only them.
    void SetRandom(int32_t r, const std::vector<int>& numbers);
    // The rows whose cells changed by swapping a for b (b takes a's place)
    // in every row holding a but not b.
    std::vector<int32_t> Swap(int a, int b);
    // Toggles along a cross line; returns the rows that changed.
    std::vector<int32_t> CrossLine(int mode, int32_t row, int n);
    // Removes the given rows (any order, 1-based).
    void DeleteRows(std::vector<int32_t> rows);
    void DeleteRange(int32_t first, int32_t last);

private:
    void unmark(size_t i);
    void mark(size_t i);
    std::vector<Zeile> rows_;
    std::vector<Gespeichert> stored_;
    std::vector<std::bitset<51>> marks_;
    std::array<int, 51> count_{};
};

// --- diagonal systems ---

// The five start positions of a system of n positions (6..50).
std::array<int, 5> DiagonalStart(int n);
// "10_1'1_08.TXT"
std::string DiagonalName(int n, int bank);
// The lines (without line ends) of the system of n positions and bank
// numbers (6 <= n <= 50, 0 <= bank <= 4).
std::vector<std::string> DiagonalZeilen(int n, int bank);
// <program folder>/Systeme/Diagonal/Bank<b>
std::string DiagonalOrdner(int bank);
// Writes the file of (n, bank) through a work file unless it exists; true
// when it was written.
bool SchreibeDiagonal(int n, int bank, std::string* error = nullptr);
// Every missing file for n = 6..50, bank = 0..4; the count written.
int SchreibeAlleDiagonal();

} // namespace modTippeditor
