#pragma once
// The filter macro file (.mak): per filter F01 to F15 the allowed values
// ([FLAG] F001..F015), the tick states they were made from ([Einstellungen])
// and which filters are in use ([FLAG] USEFILTER).
#include "platform/StatusPanels.h"

#include <bitset>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace modMAKRO {

inline constexpr int kFilter = 15;

// What the macro stores for one filter.
struct MakroFilter {
    const char* einstellungenKey;   // key in [Einstellungen]
    std::vector<int> werte;         // the options' values in index order; empty: a typed number list
    bool IstListe() const { return werte.empty(); }
};
// Filter n (1..15).
const MakroFilter& Filter(int n);

// "F001" .. "F015"
std::string FlagKey(int n);

// The values a [FLAG] entry allows (0..255): items split at ",", each read by
// its leading number (blanks skipped, no number = 0); -1 and other values
// outside 0..255 allow nothing.
using ErlaubteWerte = std::bitset<256>;
ErlaubteWerte ParseFlagWerte(std::string_view text);
// Of filter n in the macro file; an empty or missing key allows nothing.
ErlaubteWerte ReadFlagWerte(const std::string& makroPath, int n);

// Tick states as stored in [Einstellungen]: "0,1,1,1,1,0".
std::string EinstellungenText(const std::vector<bool>& ticks);
// The [FLAG] entry of option filter n: each option's value when ticked, else
// -1, joined by ",".
std::string FlagText(int n, const std::vector<bool>& ticks);
// The [FLAG] entry of a number list ("101 105 117" -> "101,105,117").
std::string ListenFlagText(std::string_view liste);
// "USEFILTER": one "1"/"0" per filter, F01 first.
std::string UseFilterText(const std::vector<bool>& used);

// Tick states read back from an [Einstellungen] entry: entry i sets option i
// (1 ticks, 0 unticks; for IdentDistanz any value above 0 ticks); entries
// beyond the options are ignored and options beyond the entries keep `current`.
std::vector<bool> TicksAusEinstellungen(int n, std::string_view text, std::vector<bool> current);
// A number list read back ("," become blanks).
std::string ListeAusEinstellungen(std::string_view text);
// USEFILTER read back: the first 15 characters, "1" ticks and "0" unticks,
// other positions keep `current`.
std::vector<bool> UseFilterTicks(std::string_view text, std::vector<bool> current);

// Writers: the [Einstellungen] key of filter n, then its [FLAG] key. False
// when the file could not be written, with the system error in `err`.
bool SaveFilterTicks(const std::string& makroPath, int n, const std::vector<bool>& ticks, int* err = nullptr);
bool SaveFilterListe(const std::string& makroPath, int n, std::string_view liste, int* err = nullptr);
bool SaveUseFilter(const std::string& makroPath, const std::vector<bool>& used);

// The filters (1..15, ascending) whose USEFILTER position holds "1".
std::vector<int> UsedFilters(std::string_view useFilter);
std::string ReadUseFilter(const std::string& makroPath);

// The macro's file name as the status bar shows it while no run is going on:
// "MAIN.mak...".
std::string MakroStatusText(const std::string& makroPath);

// Asks the user whether to load the macro a list was made with (the
// question's text and title); true loads it.
using MakroFrage = std::function<bool(const std::string& frage, const std::string& titel)>;

// On opening a list whose companion file `companion` names another macro:
// offers to switch to it through `frage` (only an existing .mak file is
// offered); then stores the current macro in the main INI and shows it in
// status panel 3 as "..." and the part from the last separator on. Returns
// the warning for the window when the named macro is missing, else "".
std::string CheckTipplisteMakro(const std::string& companion, const MakroFrage& frage);
inline constexpr const char* kMakroFehltTitel = "Makro-Datei nicht gefunden";
std::string CheckMakroPanelText(const std::string& makroPath);

// Prints `text` (lines separated by CR LF) under `title` on the printer the
// dialog chooses: A4 portrait, Courier New 10 pt, title at y 550, lines from
// y 1100, a new page before a line would reach the footer at y 16000, the
// footer on the last page. A cancelled dialog shows "Ausdruck abgebrochen!"
// in panel 1 of `statusBar1`; a text of blanks only starts no print job.
// True when pages were printed.
bool PrintText(platform::StatusPanels* statusBar1, const std::string& text, const std::string& title);

} // namespace modMAKRO
