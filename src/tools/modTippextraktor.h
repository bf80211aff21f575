#pragma once
// The tip extractor's work: which rows of a base list go into a split list
// (block pattern, every k-th row, divisor, row parity, index parity, prime or
// Fibonacci index, or a number of rows at random), copying the chosen rows and
// the rest, naming saved split lists and proposing block settings for a
// wanted list size. The selection is one byte per base row, so whole lists of
// 2,118,760 rows are read in blocks and copied in one pass each.
//
//   modTippextraktor::Optionen o; o.an[0] = true; o.block = {C, B, S};
//   std::vector<uint8_t> mark;
//   modTippextraktor::MarkiereOptionen(basis, N, o, mark, hooks, &why);
//   modTippextraktor::KopiereMarkierte(basis, split, mark, 1, hooks, &why);
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tiplist {
class Document;
}

namespace modTippextraktor {

// ---- number fields ----------------------------------------------------------

// A number field as the window shows it: every thousands separator removed,
// the leading number rounded half to even.
int64_t FeldWert(std::string_view text, std::string_view tausender = ".");
// What a number field shows once left: "#,###" (12345 -> "12.345"); 0 and an
// empty field give an empty text.
std::string FeldText(std::string_view text, std::string_view tausender = ".");

// ---- selection --------------------------------------------------------------

// C rows from position S of every block of B rows; a sub-block may reach into
// the next block.
struct Block {
    int64_t C = 0, B = 0, S = 0;
    bool Enthaelt(int64_t r) const { return r >= S && (r - S) % B < C; }
};

// Options 0 block, 1 every k-th row from f, 2 every d-th row from g, 3 odd and
// 4 even row numbers, 5 odd and 6 even index, 7 prime and 8 Fibonacci index;
// 9 makes 5 to 8 look only at the block pattern's rows.
struct Optionen {
    std::array<bool, 10> an{};
    Block block;
    int64_t k = 0, f = 0, d = 0, g = 0;
    bool BrauchtBlock() const;
    bool BrauchtIndex() const { return an[5] || an[6] || an[7] || an[8]; }
};

inline constexpr const char* kWerteUnter1 = "Die Werte der gewählten Split-Einstellungen müssen mindestens 1 sein!";

// The reason a run with these options is refused (a value it needs below 1),
// empty when it may run.
std::string PruefeOptionen(const Optionen& o);

// The random mode's checks of the wanted count W against N base rows; the
// reason when refused, empty when W may be drawn.
std::string PruefeZufall(double W, int64_t N);

// A run's hooks: a new pass over n rows, a progress point at row r (false
// stops the run), a status text.
struct Hooks {
    std::function<void(int64_t n)> reset;
    std::function<bool(int64_t r)> step;
    std::function<void(const std::string&)> status;
};

enum class Ende { Fertig, Gestoppt, Fehler };

// Marks (mark[r] = 1, entries 0..N, made anew) the union of the ticked
// options over the base's N rows. The index options read the base once.
Ende MarkiereOptionen(const std::string& basis, int64_t N, const Optionen& o, std::vector<uint8_t>& mark,
                      const Hooks& h, std::string* error = nullptr);

// Marks exactly `anzahl` (at most N) distinct rows of N, each set of rows
// equally likely, in one pass over the rows (selection sampling: nothing is
// ever drawn twice). rnd gives numbers in [0, 1).
Ende MarkiereZufall(int64_t N, int64_t anzahl, std::vector<uint8_t>& mark, const std::function<double()>& rnd,
                    const Hooks& h);

// Where writing failed: the file as the user knows it (a list or its
// companion file, never a work file) and the system error (0 when there was
// none; the reason text then tells it).
struct Fehlerstelle {
    std::string datei;
    int err = 0;
};

// Copies the base rows whose mark is `wert` (1 the split list, 0 the rest),
// unchanged and in base order, into `ziel`, which only a complete list
// replaces. The rows written, or -1 with a reason and where it failed; -1
// without a reason when a step asked to stop (`ziel` then stays as it was).
int64_t KopiereMarkierte(const std::string& basis, const std::string& ziel, const std::vector<uint8_t>& mark,
                         uint8_t wert, const Hooks& h, std::string* error = nullptr, Fehlerstelle* stelle = nullptr);

// The rest list: the unmarked rows into `ziel` and its companion file with
// the origin "RESTBASIS". The rows written, or -1 with a reason and where it
// failed (none for a stop).
int64_t SchreibeRest(const std::string& basis, const std::string& ziel, const std::vector<uint8_t>& mark,
                     const Hooks& h, std::string* error = nullptr, Fehlerstelle* stelle = nullptr);

// The combination index of a row's five numbers, in whatever order they are
// stored; 0 when they give none.
int32_t ReihenIndex(const TippSatz& t);
bool IstFibonacci(int64_t n);

// Primes up to a bound, sieved once.
class Primzahlen {
public:
    explicit Primzahlen(int32_t bis);
    bool Ist(int64_t n) const { return n >= 0 && n < static_cast<int64_t>(sieb_.size()) && sieb_[static_cast<size_t>(n)]; }

private:
    std::vector<uint8_t> sieb_;
};

// ---- automatic run ----------------------------------------------------------

// The start positions of an automatic run: 1, 1 + C, 1 + 2C, ... while the
// previous start + C stays within B.
std::vector<int64_t> AutoStarts(int64_t C, int64_t B);

// ---- saving -----------------------------------------------------------------

// The file name a typed answer saves as: ".qxt", ".", "\", "/" and NUL removed,
// ".qxt" added; empty when nothing is left of the answer.
std::string SplitListName(std::string_view answer);

// Gives the file `von` the name `nach`, never replacing a file of that name.
// False with a reason in words (and the system error in `err`); `von` then
// stays as it was.
bool Umbenennen(const std::string& von, const std::string& nach, std::string* error = nullptr, int* err = nullptr);
// Whether a list written at `path` with its companion file would touch the
// open tip list `offen` or its companion (case ignored: such names are one
// list). The extractor writes only new lists, never the open one.
bool BeruehrtOffeneListe(const std::string& path, const tiplist::Document& offen);
// GetFreeFileName's first name (see there) that touches no existing file in
// any case and not the open list.
std::string FreierName(const std::string& path, int16_t zeros, const tiplist::Document& offen);

// The entry of a saved list in the window's list: "<name>  WZ: <count>".
std::string ListEntry(const std::string& name, int anzahlZahlen);

// ---- settings proposer ------------------------------------------------------

struct Vorschlag {
    enum Status { Ok, FalscheAnzahl, KeinPaar } status = Ok;
    std::string label;                 // the summary line (Ok and KeinPaar)
    std::vector<std::string> zeilen;   // "   80 x 400"
    std::string meldung;               // the refusal text (FalscheAnzahl)
};

// Pairs (C, B) with B / C lists of W rows from N rows, C a multiple of
// N / d². `wunsch` is the field's text. dezimal: the locale's decimal sign.
Vorschlag ProposeSplitSettings(int64_t N, std::string_view wunsch, std::string_view dezimal = ",");

// The C and B of a proposal line; nothing for any other line (a saved list's
// entry).
std::optional<std::pair<std::string, std::string>> ProposalLine(std::string_view line);

} // namespace modTippextraktor
