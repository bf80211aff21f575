#pragma once
// Number systems as text files under Systeme/<kind>/Bank<b>/: the file names
// ("12_3'4_2345.TXT": positions, guarantee, rows), the lines of five
// positions, and how positions map onto the chosen numbers. The number
// choice window lists them, the expansion, the guarantee window and the
// editors read them.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace SystemDateien {

// The kinds in the order the systems list reads them.
inline constexpr std::array<const char*, 4> kArten = {"Garantie", "Eigene", "Profi", "Diagonal"};

// <program folder>/Systeme/<kind>/Bank<bank>, resolved without regard to case.
std::string Ordner(std::string_view art, int bank);

// One file row of the systems list.
struct Eintrag {
    std::string name;      // file name with extension
    std::string garantie;  // "3aus4"; empty when the name has one "_" only
    std::string anzahl;    // row count as the name states it, grouped ("2.345"); unchanged when not a number
    std::string pfad;      // full path
};

// Whether a file name is offered for `gesamt` chosen numbers, and its row.
bool Passt(std::string_view name, int gesamt);
Eintrag EintragOf(const std::string& pfad);

// Every fitting file of the four kinds' Bank<bank> folders; within a folder
// sorted by name without regard to case. Missing folders give no rows.
std::vector<Eintrag> Auflisten(int gesamt, int bank);

// The five positions of a system line; `fehler` tells why a line cannot be
// mapped. Separators "," ", " and one or two blanks; parts after the fifth
// are ignored.
struct Zeile {
    std::array<int, 5> pos{};
    std::string fehler;
    bool ok() const { return fehler.empty(); }
};
Zeile LeseZeile(std::string_view line, int anzahlZahlen);

// A system file read whole and checked before anything is written: the rows
// of positions, or the 1-based number of the first line that cannot be
// mapped (0 when the file is missing or holds no line break at all).
struct System {
    std::vector<std::array<int, 5>> zeilen;
    bool ok = false;
    int fehlerZeile = 0;
    std::string fehler;
};
System LeseSystem(const std::string& pfad, int anzahlZahlen);

// "Folgende Systemdatei ist beschädigt: ..." with the line when there is one.
std::string BeschaedigtText(const std::string& pfad, const System& s);

} // namespace SystemDateien
