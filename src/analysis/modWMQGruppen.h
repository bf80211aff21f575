#pragma once
// The overview's eight number groups A to H: their input rules, taking
// selected numbers into a group, the group export text, the group play into
// a tip list with its companion keys, and the lines of the printout.
#include "core/modGruppenspiel.h"
#include "platform/RunProgress.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace modWMQGruppen {

inline constexpr int kGruppen = 8;

// One group's three fields as typed: numbers, minimum and maximum.
struct Feld {
    std::string zahlen, min = "0", max = "5";
};
using Felder = std::array<Feld, kGruppen>;

inline char Buchstabe(int g)
{
    return static_cast<char>('A' + g);
}

// Separators typed or pasted between numbers become single blanks; leading
// and trailing blanks stay.
std::string Normalize(std::string text);
// The rules a minimum or maximum field applies when it is left.
std::string MinRegel(const std::string& text);
std::string MaxRegel(const std::string& text);

// The numbers of a list line: the text before the first blank of the
// trimmed line (0 for none).
int ZahlDerZeile(const std::string& line);

// Keys A..H on a list: `selected` holds the numbers of the selected lines
// (title line left out) in list order. A number already in any group is
// not taken; the rest replaces group g's text.
struct Uebernahme {
    std::string text;
    std::vector<int> abgewaehlt;   // numbers found in a group: deselected
    int anzahl = 0;
};
Uebernahme ZahlenInGruppe(const std::vector<int>& selected, const Felder& felder);

// The lines of WMQ.txt for every group with a text, CR LF after each; empty
// when no group has one.
std::string ExportText(const Felder& felder);

// Group play. Prepare replaces "." and "," in the group texts by blanks (as
// the run shows them afterwards) and reads the groups in use; numbers
// outside 1..50 are ignored.
struct Spiel {
    modGruppenspiel::Gruppen gruppen;
    std::array<bool, kGruppen> inUse{};
};
Spiel Prepare(Felder& felder);
bool AnyInUse(const Spiel& s);

// The candidate numbers as the companion file's "Systemzahlen" ("03 07 12 ").
std::string Systemzahlen(const Spiel& s);

struct Lauf {
    modGruppenspiel::Ergebnis ergebnis;
    bool ok = false;
    bool gestoppt = false;   // the progress asked to stop: list and companion untouched
    std::string error;
};
// The run's progress (rows tried of all) with the rows written so far, told
// just before each step.
struct Fortschritt {
    RunProgress schritt;
    std::function<void(int64_t written)> geschrieben;
};

// Writes the accepted rows into a work file beside `list`, which takes the
// list's place once complete (so a list that held more rows holds exactly
// the new ones) together with the companion keys [ZAHLENAUSWAHL], for each
// group in use [GRUPPENSPIEL] "Gruppe X", and the rows' count in
// [SYSTEMAUSWAHL] TIPP-ANZAHL and "TIPPS NACH FILTERUNG": one change
// (tiplist::SwapIn). A failure or a stop leaves the list and the companion
// as they were.
Lauf Erzeugen(const Spiel& s, const Felder& felder, const std::string& list, const std::string& ini,
              const Fortschritt& progress = {});

// The printout's text lines: list1/list3 are the two lists' lines (title
// line first), caption and footer the graph's.
std::vector<std::string> Druckzeilen(const std::vector<std::string>& list1, const std::vector<std::string>& list3,
                                     const std::string& caption, const std::string& footer);

} // namespace modWMQGruppen
