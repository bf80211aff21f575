#pragma once
// The slip types: the German states and countries whose betting slips the
// program prints, with their three-letter code, the layout type of the number
// field, the participation choices and the lottery they belong to.
#include <string>
#include <string_view>
#include <vector>

namespace modLAND {

struct Land {
    const char* name;
    const char* code;
    int layout;                 // 3 or 8
    const char* laufzeiten;     // ";"-separated participation choices
    bool euroMillions;
    bool offered;               // shown in the slip-type list
};

// The whole table in list order (the last five are known but not offered).
const std::vector<Land>& Tabelle();
// The entry of a slip type (exact, case-sensitive), or nullptr.
const Land* Find(std::string_view slipType);

// The table's word: exactly "Österreich" and "Schweiz - SWISSLOS" play
// EuroMillions.
bool IsEuroMillions(std::string_view slipType);

// The entries of the slip-type list: the 16 states, then (when asked) the
// separator "-" and the 16 other countries, then (when asked) the separator
// "******* EUROMILLIONS *******" and the two EuroMillions countries. The
// combo is emptied first.
void FillLandCombo(std::vector<std::string>& combo, bool mitLaendern, bool mitEuroMillions);

// Code of gSpielscheinTyp; "" for an unknown slip type.
std::string GetLandKuerzel();
// gTippfeldLayout by the table; an unknown slip type leaves it unchanged.
void SetSlipLayoutType();
// Participation choices of gSpielscheinTyp ("1;2;3;4;5;8;ABO" when it has
// none of its own or is unknown).
std::string GetLaufzeiten();

} // namespace modLAND
