#pragma once
// Evaluation of whole tip lists by prize class for the tip-list comparison:
// the class slots, rank factors and wins of one list against the draws of a
// period (or rows of another list as pseudo draws), the list's information
// fields and its result line. Qt-free.
#include "core/FileErrorBox.h"
#include "core/Lotterie.h"
#include "core/Trefferklassen.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modTippvergleich {

inline constexpr int kSlots = 13;

struct Einstellungen {
    std::array<double, kSlots> faktor{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};  // slots 0..8 weigh
    std::array<bool, kSlots> werten{true, true, true, true, true, true, true, true, true, true, true, true, true};
    int abTreffer = 1;  // "Treffer ab": fewest main hits counted
    lotterie::Lotterie lotterie = lotterie::Lotterie::EuroMillions;
};

struct Ergebnis {
    std::array<int32_t, kSlots> klasse{};
    int32_t gewinne = 0;
};

// The hit code (main + 10 x Euro) slot k takes: 3+2 before 4+0 for
// EuroMillions, 4+0 before 3+2 for Eurojackpot; -1 for Eurojackpot's slot 12.
int SlotCode(int slot, lotterie::Lotterie l);

// Slots and wins from a histogram. In the normal evaluation an unticked
// slot is 0; in the separate one every slot keeps its value and only the
// wins follow the ticks. False with a reason for a value beyond 32 bits
// (a count, a factor's product or the wins; nothing written then): the
// class or the wins, the value and the limit.
bool FuelleSlots(const modTrefferzaehlung::Klassenhistogramm& hist, const Einstellungen& e, bool normal,
                 Ergebnis& out, std::string* error = nullptr);

// The draws of a run as counting tables: all of them, and apart those whose
// day had no 2+0 class (EuroMillions before 10.05.2011, by
// Gewinnklassen::Anzahl), whose 2+0 hits no slot takes. Pseudo draws have
// no day: they have today's classes.
struct Ziehungen {
    explicit Ziehungen(std::vector<modTrefferzaehlung::EuroZiehung> alle,
                       std::vector<modTrefferzaehlung::EuroZiehung> ohneZweiNull = {});
    modTrefferzaehlung::Trefferklassen alle;
    std::optional<modTrefferzaehlung::Trefferklassen> ohneZweiNull;   // none when every draw had 2+0
    int32_t Anzahl() const { return alle.Ziehungen(); }
};

// Counts rows first..last of the list against every draw of `draws` into
// out; progress (row, rows) every few rows, false stops the counting. A stop
// keeps the counts reached (stopped = true). False with a reason when the
// list cannot be read or a value passes 32 bits (`ueberlauf` then true).
bool EvaluateTipListOverDraws(const std::string& listPath, const Ziehungen& draws,
                              int64_t firstRow, const Einstellungen& e, const RunProgress& progress, Ergebnis& out,
                              bool& stopped, std::string* error = nullptr, bool* ueberlauf = nullptr);

// A pseudo draw as text: seven numbers separated by blanks, five main
// numbers 1..50, two Euro numbers 0..maxEuro ("00" = none).
bool ParsePseudoziehung(const std::string& text, int maxEuro, modTrefferzaehlung::EuroZiehung& out,
                        std::string* error = nullptr);

// Counts the list against one pseudo draw (no "Treffer ab", every slot kept).
bool EvaluateTipList(const std::string& listPath, const std::string& pseudoDraw, int maxEuro, int64_t firstRow,
                     const Einstellungen& e, Ergebnis& out, std::string* error = nullptr, bool* ueberlauf = nullptr);

// The rows of a tip list as pseudo draws, checked: a main number outside
// 1..50 or a Euro number outside 0..maxEuro fails naming its row.
bool LadePseudoListe(const std::string& listPath, int maxEuro, std::vector<modTrefferzaehlung::EuroZiehung>& out,
                     std::string* error = nullptr);

// "SZ;BZ;rows;uu/oo" from the companion ".ini" and the list's numbers;
// "0;0;0;" on any failure.
std::string GetTipListInfo(const std::string& listPath, int64_t rows);

// A result-grid row as the first-row rule reads it.
struct GridZeile {
    std::string datei, irow, cbox;
};
// First row to count: for a list ending in "[A].qxt" whose grid row has the
// "[A]" box ticked, the last `irow` rows; 1 otherwise, also when irow is
// not below the row count or cannot be read.
int64_t GetFirstRowToEvaluate(const std::string& listPath, int64_t rows, const std::vector<GridZeile>& grid);

// Tick cells: "True"/"False" written, "Wahr"/"Falsch" read alike; false
// when the text is neither.
const char* TickText(bool v);
bool LiesTick(const std::string& text, bool& v);

// One line of the results file without its CR LF: name (its first 50
// characters, trimmed);info;q01..q13;;wins.
std::string ErgebnisZeile(const std::string& name, const std::string& info, const Ergebnis& r);

// "Anteil %": wins / (rows / 100) / draws as "#,##0.000"; "0,000" for no wins;
// nothing for a share whose thousandths lie beyond 64 bits.
std::optional<std::string> Anteil(int64_t gewinne, int64_t rows, int64_t draws);

// The draws von..bis (record numbers, 1-based, inclusive) of a draw record
// file with their Euro numbers; numbers outside 1..50 and Euro numbers
// outside 1..12 are left out. `ohneZweiNull` gets those again whose day had
// no 2+0 class in lottery `l`. False with a reason when the file cannot be
// read or the range reaches beyond it.
bool LadeZiehungen(const std::string& ziehungsDatei, int32_t von, int32_t bis, lotterie::Lotterie l,
                   std::vector<modTrefferzaehlung::EuroZiehung>& out,
                   std::vector<modTrefferzaehlung::EuroZiehung>& ohneZweiNull, std::string* error = nullptr);

inline constexpr const char* kErgebnisDatei = "Tippvergleich.txt";

// One run over chosen lists into the results file of `ordner`.
struct Lauf {
    std::string ordner;
    std::string ziel;                      // the results file to write; "": <ordner>/<kErgebnisDatei>
    std::vector<std::string> listen;       // full paths, in list order
    std::vector<std::string> pseudoTexte;  // not empty: one line per pseudo draw instead
    bool leereLoeschen = true;             // an empty list is deleted and gets no line
    int maxEuro = 12;
    std::function<int64_t(const std::string& path, int64_t rows)> ersteReihe;  // null: row 1
    RunProgress fortschritt;                                                    // false stops
    std::function<void(size_t index)> listeBeginnt;
};

struct LaufErgebnis {
    std::vector<std::string> zeilen;     // as written, without CR LF
    std::vector<std::string> geloescht;  // empty lists deleted
    std::vector<FileErrorBox::Failed> nichtGeloescht;  // empty lists the trash did not take, and why
    std::vector<std::string> unlesbar;   // lists that could not be read (zero lines)
    // lists read whose counts passed 32 bits, each with the class (zero
    // lines; with pseudo draws one entry a draw, the draw before the class)
    std::vector<FileErrorBox::Failed> ueberlauf;
    bool abgebrochen = false;
};

// Writes the results file anew (through a work file) with one line per list;
// after a stop every later list gets the values counted before its first
// step (none). False with a reason when the results file cannot be written
// (with the system error in `err`) or a pseudo draw is invalid (err 0); the
// old results file then stays.
bool EvaluateSelectedTipLists(const Lauf& lauf, const Ziehungen& draws,
                              const Einstellungen& e, LaufErgebnis& out, std::string* error = nullptr,
                              int* err = nullptr);

} // namespace modTippvergleich
