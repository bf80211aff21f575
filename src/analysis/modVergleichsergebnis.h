#pragma once
// What the tip-list comparison window does with its results beyond the run:
// reading the results file back, column sums and their protocol line, the
// chosen-number frequency of a list, the selection of lists by preset
// ranges and the stored factor set. Qt-free.
#include "core/Lotterie.h"
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace modVergleichsergebnis {

// The class label of slot 0..12 ("5+2", ...; "--" for Eurojackpot's slot 12).
std::string SlotLabel(int slot, lotterie::Lotterie l);

// A cell read as a number: the thousands separator (and, when asked, the
// decimal separator) removed, then its leading numeric part.
double Zahl(const std::string& cell, bool ohneDezimaltrenner = false);
// The same as a whole number; nothing when it lies outside 64 bits.
std::optional<int64_t> Anzahl(const std::string& cell, bool ohneDezimaltrenner = false);

// The results file as the grid loads it: one row of fields per line that is
// not empty, the fields of a full-sum line as footer texts.
struct Ergebnisdatei {
    std::vector<std::vector<std::string>> zeilen;
    std::vector<std::string> fuss;
};
// False when the text holds nothing but blanks and line ends.
bool LiesErgebnisText(const std::string& text, Ergebnisdatei& out);

// "Anteil %" of a row (fields from column 1): wins over rows and draws;
// nothing, with a reason, for a row whose rows or wins lie outside 64 bits.
std::optional<std::string> ZeilenAnteil(const std::vector<std::string>& zeile, int64_t draws,
                                        std::string* error = nullptr);

// A row that an earlier column sum added.
bool IstSummenZeile(const std::vector<std::string>& zeile);

// The word of a column sum: a full sum over all rows when none, one or all
// are selected (block number unchanged), else the next sub-total block.
std::string SummenWort(int selected, int rows, int& block, bool& alle);

// The sum line of columns 4 to 20 over the rows (fields from column 1) and
// its share. Rows that earlier sums added are left out. False when the rows
// sum to 0 (no share), and with a reason when a cell or a sum lies outside
// 64 bits.
bool Spaltensummen(const std::vector<std::vector<std::string>>& zeilen, const std::string& wort, int64_t draws,
                   std::string& line, std::string* error = nullptr);

// The header line of a sum protocol for the lottery.
std::string ProtokollKopf(lotterie::Lotterie l);
// A sum line laid out under that header: the word (21 characters) and each
// value right-aligned to the end of its label; a column shown hidden
// (sichtbar[k - 1] false for column k) leaves its place blank; a value too
// wide for its place widens the line.
std::string ProtokollZeile(const std::string& sumLine, const std::vector<bool>& sichtbar, lotterie::Lotterie l,
                           const std::string& wort);
// The suggested name of a sum: the week labels of the period's ends.
std::string ProtokollName(const std::string& von, const std::string& bis);

// How often each main number occurs in the rows of a list.
struct Wahlzahlen {
    int64_t reihen = 0;
    std::array<int64_t, 51> anzahl{};  // [1..50]
    int sz = 0, bz = 0;                // system and bank numbers
};
// False with a reason when the list cannot be read; numbers outside 1..50
// are not counted.
bool ZaehleWahlzahlen(const std::string& listPath, Wahlzahlen& out, std::string* error = nullptr);
// The list's row of the frequency grid: name without ".qxt", SZ, BZ, rows
// and the 50 counts, TAB separated.
std::string WahlzahlenZeile(const std::string& dateiname, const Wahlzahlen& w);

// The status text of a one-draw period: "30/2014  25.07.2014:  05 12 23 34 45 / 03 08".
std::string EinzelziehungText(const ZiehungSatz& z);

// Preset ranges of the list selection, options 4..18.
struct Vorgabe {
    bool an = false;
    std::string bereich;  // "low-high", blanks ignored
};
inline constexpr int kVorgaben = 19;
// The result-grid column an option tests (4 for option 4, i + 5 above).
int VorgabeSpalte(int option);
// The rows (from 1) whose tested cells lie in every ticked range; an
// option ticked with a range of more than two characters but without "-"
// loses its tick and leaves the row it met unchosen.
std::vector<int> NachVorgaben(const std::vector<std::vector<std::string>>& zeilen,
                              std::array<Vorgabe, kVorgaben>& optionen);

// The stored factor set: texts joined by blanks, trimmed, blanks made ";".
std::string FaktorenText(const std::vector<std::string>& faktoren);
std::string WertungText(const std::vector<int>& wertung);

} // namespace modVergleichsergebnis
