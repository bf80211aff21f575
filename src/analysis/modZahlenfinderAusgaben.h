#pragma once
// What the number finder makes of its results without a window: the
// take-over's companion keys, group-play files and colour blocks from a row
// of the hit grid, the removal of a rank column from the number texts and
// the exclusion lists. Qt-free.
#include "core/Records.h"
#include "core/modGruppenDatei.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modZahlenfinderAusgaben {

// The chosen numbers of a choice text ("33 07  12 "), in their order.
std::vector<std::string> Wahlzahlen(std::string_view text);
// Empty when a typed file name can be used, else the message.
std::string PruefeName(std::string_view name);

// The companion keys of a new list, one key after the other (other sections
// of an existing file stay). False when a key could not be written.
bool SchreibeBegleitdatei(const std::string& iniPfad, const std::string& listePfad, const std::string& systemzahlen,
                          int anzahl);

// Whole numbers of at least 1 separated by blanks; none for anything else
// (an empty text included).
std::optional<std::vector<int>> Groessen(std::string_view text);

// The groups of a row's number text: the sizes over and over until every
// number is in a group (the last takes what is left); field 4 holds at
// most 6.
std::vector<modGruppenDatei::Zeile> Gruppen(std::string_view zahlenText, const std::vector<int>& groessen);

// Colour of every column 1..spalten of a row: -1 none, else the block index
// within its pass (even light yellow, odd light red). The blocks cover the
// last n columns, the sizes used over and over.
std::vector<int> BlockFarben(int spalten, int n, const std::vector<int>& groessen);

// The number text without its q-th number (1-based).
std::string OhneZahl(std::string_view text, int q);

// --- exclusion lists -----------------------------------------------------------
// "<folder>!!AS_<step list name with .qxt>"
std::string AusschlussBasis(const std::string& ordner, const std::string& stepliste);
// The list of n rows: "_<n>" before ".qxt", n after a leading "0" cut to its
// last four characters (0500, 4500, 0499, 037).
std::string AusschlussPfad(const std::string& basis, int n);
// The row counts of the lists a grid of `zeilen` rows gives.
std::vector<int> AusschlussGroessen(int zeilen);
// The ranks of row 1 (50 numbers best first) taken at the marked positions
// (0-based) of a row: one tip, numbers ascending with its IdNr. None unless
// there are exactly five different numbers.
std::optional<TippSatz> AusschlussTipp(const std::vector<int>& rang, const std::vector<int>& positionen);
// The numbers of row 1's text; fewer than 50 refuse the lists.
std::vector<int> Rangfolge(std::string_view zahlenText);
inline constexpr const char* kOhne50Zahlen =
    "Die Trefferanalyse muß zuvor mit 50 Zahlen durchgeführt werden!\r\n"
    "Die Ausschlussliste wurde NICHT erstellt.\r\n"
    "Analysieren Sie mit 50 Zahlen und betätigen Sie danach den\r\n"
    " Schalter [Liste] erneut.";
// Writes the rows through a work file (an old list of the name and its
// ".log" go), then the companion keys with row 1's numbers. False with a
// reason, the file that failed and the system error where there is one.
bool SchreibeAusschlussliste(const std::string& pfad, const std::vector<TippSatz>& tipps,
                             const std::string& systemzahlen, std::string* fehler = nullptr,
                             std::string* datei = nullptr, int* err = nullptr);

} // namespace modZahlenfinderAusgaben
