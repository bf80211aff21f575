#pragma once
// Joining evaluated tip lists into one new list: the 2-number combinations
// counted over the ticked lists (the twins listing), the cap typed under it
// and the lists it leaves out, the join itself (new list, its companion's
// join log, the sources moved away), the plain copy of selected lists into
// a work list (core/WorkLists), and the reading of a join log back into the
// lists it names. Every list is streamed in blocks. Qt-free.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace modTipplistenVerbinden {

inline constexpr int kPaare = 1225;

// Rank of the pair a < b among all 2-of-50 combinations (1 and 2 give 1,
// 49 and 50 give 1225), the order of the numbers not mattering; 0 for equal
// numbers or a number outside 1..50.
int PaarIndex(int a, int b);
// "01-02" .. "49-50"; "" for 0 or an index beyond 1225.
std::string PaarText(int index);

// Rows of the lists holding each pair; [0] counts the invalid pairs of
// defective rows.
using Paarzahlen = std::array<int32_t, kPaare + 1>;

// Adds the 10 pairs of every row of each list to `out` (which is not
// cleared). A missing list counts nothing; a list that cannot be read ends
// the counting with false and a reason, the counts so far kept.
bool ZaehlePaare(const std::vector<std::string>& listen, Paarzahlen& out, std::string* error = nullptr);

// The largest count of the pairs 1..1225.
int32_t Maximum(const Paarzahlen& p);

// One line of the twins listing.
struct Paarzeile {
    int index = 0;
    std::string text;    // "07-12"
    std::string anzahl;  // zero-padded to the digits of the largest count
};
// The pairs that occur, the largest count first (equal counts by index).
std::vector<Paarzeile> Zwillingsliste(const Paarzahlen& p);

// The answer to the cap question.
struct Begrenzung {
    enum Art { Leer, Ok, Fehler } art = Leer;
    int32_t cap = 0;
    int16_t toleranz = 1;
};
// Blanks and ";", ".", ":", "_", "-", "*", "#" separate the cap from the
// tolerance ("5-3" is cap 5, tolerance 3); without a separator the tolerance
// is 1, above 14 it is 14. A tolerance that is no whole number, or a cap
// beyond 32 bits, is Fehler; a text without digits is cap 0.
Begrenzung LiesBegrenzung(const std::string& antwort);
// True when the cap leaves every list in (above or equal to the largest
// count, or negative).
bool OhneAnalyse(int32_t cap, int32_t maximum);

// Which of the lists stay in the join: a list is left out (0) once its
// rows meet `toleranz` pair occurrences above `cap` (at least one); an empty
// or missing list is always left out. False with a reason when a list cannot
// be read.
bool AnalysiereAuswahl(const std::vector<std::string>& listen, const Paarzahlen& p, int32_t cap, int16_t toleranz,
                       std::vector<char>& behalten, std::string* error = nullptr);

// The join prompt's answer as the new list's name: every ".qxt" removed;
// empty when nothing but blanks remains (the name itself stays untrimmed).
std::string VerbundName(const std::string& antwort);
// False for a name that would leave its folder ("/", "\" or "..").
bool NameOhneOrdner(const std::string& name);

// The short label of a list path: the text between its first "(" and the
// next ")"; empty when there is none.
std::string Kurzname(const std::string& pfad);

inline constexpr const char* kVerbundAbschnitt = "VERBUNDENE TIPPLISTEN";

// The keys of the join log for the labels: each full line of
// 114 / (label length + 1) labels as "§0001", "§0002", ... joined by ";"
// (blanks inside a label too); labels left over after full lines make one
// more such key; without any full line "§0001" holds the labels each
// followed by one blank.
std::vector<std::pair<std::string, std::string>> VerbundSchluessel(const std::vector<std::string>& kurznamen);

// Rows read from the sources and written into a new list.
struct Kopie {
    int listen = 0;
    int64_t reihen = 0;
    std::vector<std::string> fehlend;  // sources that did not exist (copy only)
    std::string fehlerDatei;  // on a failure: the source or the new list
    int fehlerNr = 0;         // and its system error, when it had one
};

// Called at the progress step of each source with (row, rows); and before
// and after each source.
struct Rueckmeldung {
    std::function<void(const std::string& quelle, int64_t rows)> listeBeginnt;
    std::function<void(int64_t row, int64_t rows)> schritt;
    std::function<void(const std::string& quelle, int64_t rows)> listeFertig;
};

// Writes the rows of all sources, in order, as the new list `ziel` (through
// a work file, never replacing an existing file): numbers and slip number
// kept, IdNr recomputed, filter flags, hits, mark and Euro numbers 0. A
// source that is missing or cannot be read ends it with false and a reason,
// and no list is made.
bool SchreibeVerbund(const std::vector<std::string>& quellen, const std::string& ziel, Kopie& out,
                     std::string* error = nullptr, const Rueckmeldung& rueck = {});

// Writes the join log section of the companion file anew from the labels.
bool SchreibeVerbundLog(const std::string& iniPfad, const std::vector<std::string>& kurznamen,
                        std::string* error = nullptr, int* err = nullptr);

// Moves each list with its companion file into `ordner` (created when
// missing), never over a file there. Stops at the first list that cannot be
// moved (its name in the reason) and leaves it and the rest in place;
// returns how many were moved.
// `err` is the system error of a folder that cannot be created.
int VerschiebeQuellen(const std::vector<std::string>& quellen, const std::string& ordner,
                      std::string* error = nullptr, int* err = nullptr);

// The plain copy: the rows of the existing sources into the work list
// `arbeitsDatei` (made anew), missing ones skipped and named. False with a
// reason when a source cannot be read or none exists (no file is left then).
bool KopiereListen(const std::vector<std::string>& quellen, const std::string& arbeitsDatei, Kopie& out,
                   std::string* error = nullptr, const Rueckmeldung& rueck = {});

// A join log read back from the companion file's text: the list paths that
// its path line and label lines name in `ordner`.
struct VerbundLog {
    bool labelZeilen = false;           // any label line found
    std::vector<std::string> eintraege;  // one per label, "" without a path line
};
VerbundLog LiesVerbundLog(const std::string& text, const std::string& ordner);

} // namespace modTipplistenVerbinden
