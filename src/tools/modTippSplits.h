#pragma once
// The tip extractor's two splits into many lists: the cascade (every list
// dealt round robin into s lists, again over D levels; only the last level
// stays) and the split by chosen numbers (the number in the fewest rows deals
// its rows first in equal blocks over N lists, then the next number deals
// from what is left). Both hold a source in memory and write each list once
// through a work file.
#include "tools/modTippextraktor.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace modTippextraktor {

// ---- cascade ----------------------------------------------------------------

inline constexpr const char* kZuVieleListen = "Die gewählte Einstellung ergibt zu viele Tipplisten!";

struct KaskadenInfo {
    int64_t s = 1, D = 1;     // after fitting to the base
    int64_t T = 0, last = 0;  // lists over all levels, lists of the last level
    bool angepasst = false;   // s was above the base's rows
    bool zuViele = false;     // T or s^D leaves the 32-bit range
    std::string text;         // status panel: the summary
};

// The summary of a cascade of step s and depth D; rows < 0: no base open.
KaskadenInfo Kaskade(int64_t s, int64_t D, int64_t rows);

// Part m of list `quelle`: ".qxt" removed from the file name, "(m)" with m
// padded to the digits of s, ".qxt", and ")(" joined to "-".
std::string KaskadenName(const std::string& quelle, int64_t m, int64_t s);

// The origin a companion file records for a list made from `basis`.
std::string Herkunft(const char* art, const std::string& basis);

struct KaskadenErgebnis {
    Ende ende = Ende::Fertig;
    std::vector<std::string> listen;   // the last level, in creation order
    std::string error;
    Fehlerstelle stelle;               // where a failure met
};

// The lists of the last level of D levels of s parts each (s and D as the
// run takes them, fitted by Kaskade), in creation order.
std::vector<std::string> KaskadenListen(const std::string& basis, int64_t s, int64_t D);

// Splits `basis` over D levels of s parts each (companion files when
// `protokoll`). Only the last level is written, dealt from the base in one
// pass, onto the names of KaskadenListen (the caller has asked about those
// there); the levels in between are never written, so nothing of their
// names is deleted. hooks: status texts, reset(s) and step(m) per s lists.
KaskadenErgebnis KaskadenSplit(const std::string& basis, int64_t s, int64_t D, bool protokoll, const Hooks& h);

// ---- chosen numbers ---------------------------------------------------------

struct Haeufigkeiten {
    std::array<int64_t, 51> anzahl{};
    int64_t rows = 0;
    // Numbers that occur, fewest rows first; equal counts in ascending order.
    std::vector<int> Ordnung() const;
};

// Counts the numbers of every row of `path`; false with a reason.
bool ZaehleZahlen(const std::string& path, Haeufigkeiten& h, std::string* error = nullptr);

// The count column: the count in as many digits as the row count has.
std::string AnzahlText(int64_t anzahl, int64_t rows);

enum class Farbe { Blau, Gruen, Rot };
// Green when the field's value (above 1) divides the count, red when every
// row holds the number.
Farbe WahlzahlFarbe(int64_t anzahl, int64_t wert, int64_t rows);

// List n of the split: "(" + n padded to w digits + ")" before ".qxt".
std::string WahlzahlName(const std::string& basis, int64_t n, int64_t w);
// The working copy beside the base: ".qxt" -> ".tmp".
std::string ArbeitsKopie(const std::string& basis);

struct WahlzahlErgebnis {
    Ende ende = Ende::Fertig;
    Haeufigkeiten rest;               // the rows not dealt out
    std::vector<std::string> listen;
    std::string error;
    Fehlerstelle stelle;              // where a failure met
};

// Deals every row of `basis` into one of N lists; step(r) before the r-th
// number's pass (false stops, the lists dealt so far are still written).
WahlzahlErgebnis WahlzahlSplit(const std::string& basis, int64_t N, int64_t w, const Hooks& h);

} // namespace modTippextraktor
