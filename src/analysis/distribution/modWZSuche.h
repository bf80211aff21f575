#pragma once
// Rows of a tip list found by a group of rare or frequent numbers, kept as an
// extract, then joined to the list ("[V1]") or cut from it ("[K1]"). Qt-free;
// the search panel of `ZahlenImTipp` drives it.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace modWZSuche {

// --- groups ------------------------------------------------------------------
// Group 0 "WZ unten": numbers with 1 <= count <= limit; group 1 "WZ oben":
// 1 <= count and count >= limit. Without counts, or with a limit that is
// empty or no number, every number 1..50 is taken.
struct Gruppe {
    std::string text;   // "03 17 29" (two digits, blanks between)
    int anzahl = 0;
};
Gruppe BildeGruppe(const std::array<int64_t, 51>* anzahl, std::string_view grenze, int index);
// " WZ unten(3)" / " WZ oben(3)"
std::string GruppenCaption(int index, int anzahl);
// The tabu field after its button: 1 takes "WZ oben" or else "WZ unten"
// (trimmed, when not empty), 2 empties it, anything else keeps it.
std::string TabuNachKnopf(int knopf, std::string_view tabu, std::string_view wz0, std::string_view wz1);

// --- search ------------------------------------------------------------------
struct Kriterien {
    // by byte value: 1 for a group number, 16 for an excluded one, so that a
    // row's sum equals the hits wanted only without a tabu number
    std::array<uint8_t, 256> wert{};
    int treffer = 5;
};
// Group entries are split at blanks and commas and rounded; entries outside
// 0..50 are ignored (they can match no row).
Kriterien LiesKriterien(std::string_view gruppe, std::string_view tabu, int treffer);

struct SuchErgebnis {
    bool ok = false;
    int64_t gefunden = 0;
    std::string fehler;
};
// Writes the rows of `quelle` holding exactly `treffer` group numbers and no
// tabu number, unchanged and in order, to `auszug`, which is replaced only
// when the new extract is complete. A missing source gives an empty extract.
SuchErgebnis Suche(const std::string& quelle, const std::string& auszug, const Kriterien& k);

// --- naming the extract ---------------------------------------------------------
// The path of a typed name in the tip folder; nullopt for a name with "/",
// "\" or "..". An empty (trimmed) answer is to be caught by the caller.
std::optional<std::string> AuszugZiel(const std::string& tippOrdner, std::string_view antwort);

// --- marks -------------------------------------------------------------------------
// The first free name with a join ('V') or shortening ('K') mark before the
// four-character extension: "Liste.qxt" -> "Liste[V1].qxt", then [V2] .. [V9],
// [V0], [V1] again. nullopt when all ten are taken or the mark cannot be
// raised (a "[V" without "]" behind it).
std::optional<std::string> NeuerName(const std::string& pfad, char buchstabe,
                                     const std::function<bool(const std::string&)>& existiert = nullptr);

// --- join ----------------------------------------------------------------------------
struct VerbindenErgebnis {
    enum Status { Ok, AuszugLeer, Fehler } status = Fehler;
    int64_t n = 0, m = 0;   // rows of the list, rows of the extract
    std::string fehler;
};
// `ziel` = every row of `liste` followed by every row of `auszug`, written
// through a work file. An empty extract writes nothing.
VerbindenErgebnis Verbinden(const std::string& liste, const std::string& auszug, const std::string& ziel);

// --- shorten -------------------------------------------------------------------------
struct KuerzenErgebnis {
    enum Status { Ok, NichtsEntfernt, Fehler } status = Fehler;
    int64_t n = 0, k = 0;   // rows of the list, rows kept
    std::string fehler;
};
// `ziel` = the rows of `liste` whose IdNr the extract holds less often than
// the list, in order (a combination the extract holds at least as often goes
// with all its copies). Written through a work file beside the list; nothing
// is written when no row goes, or a row's IdNr lies outside 0..2,118,760.
KuerzenErgebnis Kuerzen(const std::string& liste, const std::string& auszug, const std::string& ziel);

// --- messages --------------------------------------------------------------------------
std::string VerbundenText(int64_t m, int64_t n, const std::string& neuerPfad);
std::string GekuerztText(int64_t n, int64_t k, const std::string& neuerPfad);

} // namespace modWZSuche
