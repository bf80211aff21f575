#pragma once
// Group settings files (Gruppenspiel/<name>.txt) and the edits of the group
// table that need no window: one line per table row, its six cells each
// followed by ";", CR LF. Group play, the draw history and the number finder
// read and write them through these functions.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modGruppenDatei {

// The six cells of a table row: sep0, name, VON, BIS, sep1, numbers.
enum Spalte : size_t { kSep0 = 0, kName = 1, kVon = 2, kBis = 3, kSep1 = 4, kZahlen = 5 };
using Zeile = std::array<std::string, 6>;

// "G" and the last two digits of the row number: G01 .. G99, G00, G01 ...
std::string GruppenName(int row);
// A new group of row `row`: VON "0", BIS "5", no numbers.
Zeile NeueGruppe(int row);
// Names every row after its place (after a deletion).
void Nummerieren(std::vector<Zeile>& rows);

std::string Text(const std::vector<Zeile>& rows);
// Non-empty lines; a line of fewer than six parts gives empty cells for the
// missing ones, fields after the sixth are ignored; the first is not taken.
std::vector<Zeile> Parse(std::string_view text);

// Through a work file; false with a reason when it could not be written.
bool Write(const std::string& path, const std::vector<Zeile>& rows, std::string* error = nullptr);
// nullopt when the file does not exist or cannot be read.
std::optional<std::vector<Zeile>> Read(const std::string& path);

// A name the user gives a settings file: no folder parts, not empty.
bool GueltigerName(std::string_view name);

// The number a text starts with (blanks skipped), 0 when it starts with none.
double Wert(std::string_view text);
// The same rounded half to even.
int Ganzzahl(std::string_view text);

// A typed numbers text cleaned of numbers outside 1..50 when a comment in
// parentheses follows them; other texts come back as they are.
std::string CleanNumbersText(std::string_view text);

// The delete box: commas to blanks, each number as two digits, other parts
// dropped ("7, 12" gives "07 12").
std::string DeleteNumbersText(std::string_view text);
// Removes each two-digit number of `numbers` from every numbers cell.
void RemoveNumbers(std::vector<Zeile>& rows, std::string_view numbers);

// A "G" line of the import box: the range code between the last "<" and the
// following ">" and the numbers from the fourth character to the first "<".
struct ImportGruppe {
    std::string von, bis, zahlen;
};
std::vector<ImportGruppe> ParseImport(std::string_view text);

// The template list of the numbers column (DAT/GrpAdd.dat): one text a
// line; a missing file is an empty list.
std::vector<std::string> ReadVorlagen(const std::string& path);
bool WriteVorlagen(const std::string& path, const std::vector<std::string>& texts, std::string* error = nullptr);

} // namespace modGruppenDatei
