#pragma once
// The work behind the two dialogs that keep their allowed values as a typed
// list (F07 number sums 15..240, F13 bandwidths 5..50), without Qt: the
// constant combination tables, IST over every draw, SOLL, the displayed range
// with its zoom steps and keys, the typed range, the list's normalisation,
// the selection menu and the checks before the list reaches the macro.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modBereichsDialog {

// What differs between the two dialogs.
struct Def {
    int filter;                  // 7 or 13
    const char* form;            // "F07"
    const char* liste;           // objectName of the list box
    int minimum, maximum;        // value range
    int unteresMax, oberesMin;   // the sliders meet here (127|128, 24|24)
    int schritt;                 // zoom step and axis label step
    int (*wert)(const uint8_t z[5]);
    const char* wort;            // "Zahlensumme": titles
    const char* mehrzahl;        // "Zahlensummen": texts about the list
    int menuEintraege;           // entries of the selection menu
    bool bereichsEingabe;        // the typed display range (F07 only)
    bool gesetztNormalisieren;   // text set by the window is normalised at once,
                                 // and typed text when the box loses the focus
    bool klickMarkiertAlles;     // a click in the list box selects its text
    const char* uebertragText;   // panel 2 after a transfer, after the count
    const char* bereichTip;      // title of the list box's balloon
    const char* zoomTip;         // text of the zoom buttons' balloons
    const char* auswahlTip;      // text of cmdSelect's balloon
    const std::vector<int32_t>* kombi;   // per value from `minimum`

    int Anzahl() const { return maximum - minimum + 1; }
};
const Def& F07();
const Def& F13();
// The definition of dialog 7 or 13, nullptr for others.
const Def* Dialog(int filter);

using Werte = std::vector<int32_t>;   // per value from def.minimum

// IST over every record of the draw record file; records without five
// distinct numbers 1..50 are skipped. A missing or empty file gives no
// draws and an empty date.
struct Ist {
    Werte ist;
    int64_t ziehungen = 0;   // records in the file
    std::string stand;       // date field of the last record
};
Ist CountIst(const Def& d, const std::string& ziehungsDatei);

// SOLL over D draws: KombiWerte x D / 2,118,760, rounded down.
Werte Soll(const Def& d, int64_t ziehungen);

// The displayed range (the two slider values).
struct Bereich {
    int lo = 0, hi = 0;
    bool operator==(const Bereich&) const = default;
};
Bereich Voll(const Def& d);
// An end moves only when the whole step fits into its slider's limits.
Bereich ZoomIn(const Def& d, Bereich b);
Bereich ZoomOut(const Def& d, Bereich b);
// Home and End as the keys run them (set, one step, one step back).
Bereich Home(const Def& d);
Bereich End(const Def& d);

// The typed range: the proposal for the list, and the answer applied. A
// nullopt result means "nothing happens" (no dash); otherwise the window
// redraws with the new range and empties the list.
std::string BereichsVorschlag(const Def& d, std::string_view liste);
std::optional<Bereich> BereichAusEingabe(const Def& d, std::string_view antwort, Bereich b);
std::string BereichsFrage(const Def& d);

// The list: the parts (split at blanks, line breaks and tabs) read as
// numbers, rounded, kept in order with repeats when in range, each followed
// by one blank.
std::string Normalisiere(const Def& d, std::string_view text);
// Whether a text in the box gets normalised now: typed text once a blank
// ends it; text set by the window at once in F07 (unless 1 or 2 characters
// long), in F13 only when it ends with a blank.
bool NormalisiertBeimTippen(std::string_view text);
bool NormalisiertBeimSetzen(const Def& d, std::string_view text);
// Entries of the trimmed list (the save button is off from 226 on).
int Eintraege(std::string_view text);
inline constexpr int kMaxEintraege = 225;

// The selection menu: the values lo..hi that entry n (1..menuEintraege)
// takes, ascending. sollIst: the Soll/Ist view is shown.
std::vector<int> Auswahl(const Def& d, int n, Bereich b, const Werte& ist, const Werte& soll, bool sollIst);
std::string AlsListe(const std::vector<int>& werte);
// Caption of menu entry n.
std::string MenuCaption(int n);
// Key of menu entry n ("btnALL", "btnEven", "btnOdd" or "").
std::string MenuKey(int n);

// The macro reader stops at 1,023 characters.
inline constexpr size_t kMaxMakroText = 1023;
// The list as it is saved (normalised, trimmed), or the reason it is not:
// an empty list, or one longer than the macro keeps.
struct Speicherliste {
    std::string text;
    std::string fehler;
};
Speicherliste FuerMakro(const Def& d, std::string_view liste);
// Writes [Einstellungen] and [FLAG] of the dialog's filter into the macro.
// False when it could not be written, with the system error in `err`.
bool SchreibeMakro(const Def& d, const std::string& makroPfad, const std::string& liste, int* err = nullptr);
// The list stored in the macro (commas as blanks, trimmed); "" when none.
std::string LeseMakro(const Def& d, const std::string& makroPfad);

} // namespace modBereichsDialog
