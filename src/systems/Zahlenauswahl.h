#pragma once
// The number choice as two texts of two-digit numbers separated by single
// blanks: the system numbers in the order of choosing (or sorting) and up to
// four bank numbers in ascending order. The text operations of the choice,
// the sort orders, and the storing into the globals and the companion file.
#include "core/Zahlenwahl.h"
#include "reslib/SlipPositions.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace Zahlenauswahl {

// "07"
std::string Zwei(int n);
// Appends n unless its two digits are there already.
std::string AddZahl(std::string_view text, int n);
// Removes every occurrence of n's two digits; runs of blanks become one.
std::string RemoveZahl(std::string_view text, int n);
// Blank-separated parts (0 for an empty text).
int Teile(std::string_view text);
// The parts whose value is a number 1..50, in text order.
std::vector<int> Zahlen(std::string_view text);
// "03,17;22" -> "22 17 03"
std::string ReverseZahlenText(std::string_view text);
// "01 02 ... 50"
std::string Aufsteigend();

// The system numbers in the order of a ranking text; numbers the ranking
// lacks follow in their present order, so a sort never drops one.
std::string OrdneSystemzahlen(std::string_view ranking, std::string_view systemText);

// The row of the systems list that a store names.
struct Systemzeile {
    std::string name;    // column 1, untrimmed
    std::string anzahl;  // column 5
    std::string pfad;    // column 7
};
// "Vollsystem 10_0_aus50"
std::string VollsystemName(int sz, int bz);
// The full system's row count as the list shows it: grouped, empty for 0.
std::string VollsystemAnzahl(int32_t rows);

// Writes the ten keys of the choice into the companion file, in order. The
// used filters of a list that has rows stay; otherwise thirty zeros. False
// with the reason when the file could not be written.
bool SchreibeIni(const std::string& iniPath, const std::string& listPath, const Zahlenwahl& wahl,
                 const Systemzeile& row, bool filterBehalten, std::string* error = nullptr);
// The number tableau in twips: where the buttons 1 to 50 stand, the tops of
// its rows and the lefts of its columns (ascending), and where the buttons
// beside the rows and below the columns go.
struct Tableau {
    std::array<reslib::Position, 51> zahl{};   // [1..50]
    std::vector<int> zeilen, spalten;
    int seitenLinks = 0;   // left of the buttons beside the rows
    int untenOben = 0;     // top of the buttons below the columns
};
// The numbers in the rows and columns a slip-position library gives them
// (five rows of ten or ten rows of five, as its slip has them), at the pitch
// of buttons w x h; any other set (or none) gives five rows of ten.
Tableau BaueTableau(const std::vector<reslib::Position>& library, int w, int h);

inline constexpr const char* kKeineFilter = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";

} // namespace Zahlenauswahl
