#pragma once
// FILTER.DAT: the values of filters F01 to F30 of every one of the 2,118,760
// combinations, one 30-byte record per combination (record n = IdNr n), and
// a last record holding the mask of the last build.
#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace TipListJournal {
struct Entry;
}

namespace modGetFilterFile {

inline constexpr int32_t kKombinationen = 2118760;
inline constexpr int32_t kSaetze = kKombinationen + 1;   // with the mask record
inline constexpr int64_t kDateiLaenge = int64_t{kSaetze} * 30;
// F01 to F15 selected
inline constexpr const char* kStandardMaske = "111111111111111000000000000000";

// <program folder>/DAT/FILTER.DAT
std::string FilterDateiPfad();

// The value functions. Numbers: the five main numbers of a combination or a
// draw, in any order; IdNr: the combination index.
int FilterValueF01(const uint8_t z[5]);   // numbers above 25
int FilterValueF02(const uint8_t z[5]);   // even numbers
int FilterValueF03(const uint8_t z[5]);   // last digit 5 to 9
int FilterValueF04(const uint8_t z[5]);   // even last digit
int FilterValueF05(const uint8_t z[5]);   // decades used
int FilterValueF06(const uint8_t z[5]);   // most equal gaps (1 counts as 0)
int FilterValueF07(const uint8_t z[5]);   // sum
int FilterValueF08(int32_t idNr);         // IdNr even 2, prime 3, else 1
int FilterValueF09(const uint8_t z[5]);   // most numbers sharing a last digit
int FilterValueF10(const uint8_t z[5]);   // grid value for gTippfeldLayout
int FilterValueF11(const uint8_t z[5]);   // runs of consecutive numbers
int FilterValueF12(const uint8_t z[5]);   // column value for gTippfeldLayout
int FilterValueF13(const uint8_t z[5]);   // largest - smallest + 1
int FilterValueF14(const uint8_t z[5]);   // primes
int FilterValueF15(int32_t idNr);         // last digit of the IdNr
// F16 to F30 are reserved and always 0.
int FilterValueReserved(const uint8_t z[5]);
// Filter n (1..30) of a combination; the IdNr serves F08 and F15.
int FilterValue(int n, const uint8_t z[5], int32_t idNr);

// A rebuild of F01 to F15 that is due, with what the window tells before it
// (each "" when there is nothing to tell); or, with `unlesbar`, the file
// that is there and cannot be read, named instead of a build.
struct Neubau {
    std::string neuerFilter;   // a filter the program added: the file is made anew
    std::string layout;        // the slip's layout changed: F10 and F12 follow it
    std::string unlesbar;      // the file and why it cannot be read; no build
};
inline constexpr const char* kNeuerFilterTitel = "Neuer Standard-Filter wird hinzufügt";

// Byte n of record 1 against the expected value: a rebuild of F01 to F15 is
// due when they differ, when the file is missing or short, or when the
// slip's layout type differs from the one F10 and F12 were built with. None
// while a build runs, after a build failed or the file was named unreadable
// in this run, or when the file is current. The window tells the notices,
// then calls RebuildLayoutFilters.
std::optional<Neubau> CheckFilterVersion(int filterNr, int value);

// (Re)creates the file as 2,118,761 zero records. False on a write failure,
// which leaves an existing file as it was.
bool CreateFilterFile();

// The notices before a build of F01 to F15 asked for; none while a build runs.
std::optional<Neubau> LayoutNeubau();
// Builds F01 to F15; the reason for the window's box when that failed (the
// check then stays quiet for the rest of the run). Nothing while a build runs.
std::optional<std::string> RebuildLayoutFilters();

// Computes the filters whose mask character (positions 1..30) is "1" for all
// combinations, keeps the other bytes of the records the file holds, and
// writes the mask record. The file is built beside the old one and replaces
// it only when complete. False with a reason on failure; the old file then
// stays as it was.
bool BuildFilterFile(const std::string& maske, std::string* fehler = nullptr);

// Byte n (1..30) of record idNr; -1 when the record cannot
// be read or n is out of range. One look-up: it opens and closes the file.
int16_t GetFilterWert(int32_t idNr, int n);

// The layout type the build calls first to set gTippfeldLayout from the
// slip type (start-up installs modLAND::SetSlipLayoutType). Without it the
// build takes gTippfeldLayout as it is.
void SetSlipLayoutTypeHook(std::function<void()> hook);

// The layout type that F10 (n = 10) or F12 (n = 12) in the file was built
// with; -1 when unknown. Kept in FILTER.ini beside the file.
int GebautesLayout(int filterNr);

// Whole-file readers: FILTER.DAT mapped read-only.
class FilterDatei {
public:
    FilterDatei() = default;
    explicit FilterDatei(const std::string& pfad) { Open(pfad); }
    ~FilterDatei() { Close(); }
    FilterDatei(const FilterDatei&) = delete;
    FilterDatei& operator=(const FilterDatei&) = delete;

    bool Open(const std::string& pfad);
    void Close();
    bool IsOpen() const { return data_ != nullptr; }
    // Records in the file, the mask record included.
    int64_t Saetze() const { return saetze_; }
    // Combinations: every record but the last (the mask record).
    int64_t Kombinationen() const { return saetze_ > 0 ? saetze_ - 1 : 0; }
    // Record r (1-based, r <= Saetze()).
    const FilterSatz& Satz(int64_t r) const { return data_[r - 1]; }
    const FilterSatz* Daten() const { return data_; }

private:
    const FilterSatz* data_ = nullptr;
    size_t bytes_ = 0;
    int64_t saetze_ = 0;
};

} // namespace modGetFilterFile

// --- applying and removing filters, row marks ---
#include "core/Records.h"
#include "tiplist/Filterstand.h"

#include <bitset>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tiplist {
class Document;
}

namespace modGetFilterFile {

// A box for the window that ran a pass: why it changed nothing or failed.
struct Meldung {
    std::string text;
    int flags = 0;
    std::string titel;
};
inline void Melde(Meldung* an, Meldung wert)
{
    if (an)
        *an = std::move(wert);
}

// Applies filter n (1..15) to the list: flag n of each row is set when the
// macro's [FLAG] entry allows the row's value in FILTER.DAT, else cleared;
// FilterTreffer is recounted, and [VERWENDET] FILTER is written from the
// list's used filters `verwendet` with n applied. Returns the used filters,
// the rows that passed n and the rows by filters passed, for the list's
// owner to keep. A missing macro file or FILTER.DAT changes nothing; not ok
// then, and on a read or write failure, with the window's box in `meldung`.
// The caller closes its own handle of the list before and rebinds it after.
tiplist::Filterlauf ApplyFilter(const std::string& listPath, int n, const std::string& macroPath,
                                const tiplist::FilterVerwendet& verwendet, Meldung* meldung = nullptr);
// What a user is told of a macro file that does not exist yet: what the
// macro is for and how to make it.
std::string MakroFehlt(const std::string& makro);
// What a user is told of a macro file that cannot be read: MakroFehlt where
// there is none, else the file and what lies there (a folder, a pipe, a file
// too large, no permission); "" when it can be read.
std::string MakroNichtLesbar(const std::string& makro);
// Whether this run's rebuild of FILTER.DAT failed or the check found it
// unreadable: its box (the start's) named the file and why, so a use of the
// file does not name it again.
bool FilterDateiGenannt();
// Clears flag n in every row, recounts as above and records the filter as
// no longer used (the macro only names itself in the status bar).
tiplist::Filterlauf RemoveFilter(const std::string& listPath, int n, const std::string& macroPath,
                                 const tiplist::FilterVerwendet& verwendet, Meldung* meldung = nullptr);
// A macro's filters (1..15, ascending) applied one after the other as one
// change: one journal for the whole pass, and the companion names the
// filters and the macro (`makroName`, as stored) together with the rows'
// first change; a kill anywhere leaves the next opening to run the whole
// pass. `halt` is asked between the filters and before the end; true stops
// the pass there (false returned, `stopped` set), and the caller's document
// puts the rows back. Each filter's counts go to `genommen` as it ends.
// False with the window's box in `meldung`.
bool ApplyMakro(const std::string& listPath, const std::vector<int>& filter, const std::string& macroPath,
                const std::string& makroName, const tiplist::FilterVerwendet& verwendet,
                const std::function<void(const tiplist::Filterlauf&)>& genommen, const std::function<bool()>& halt,
                bool* stopped, Meldung* meldung = nullptr);
// A filter pass, a macro's pass or a marking stopped by a kill (its journal
// `j` is left beside the list) is run again over the whole list and
// recorded in the companion file, so the flags are all new and the
// companion agrees. False with a message (the journal then stays). Reached
// through tiplist::journals at opening.
bool FinishInterruptedPass(const std::string& listPath, const std::string& companion, const TipListJournal::Entry& j,
                           std::string* error);
// Names FinishInterruptedPass as the completer of its kinds (once, at start).
void RegisterJournalCompleters();
// [VERWENDET] FILTER of the list's companion file from `verwendet`.
bool SaveUsedFilters(const std::string& listPath, const tiplist::FilterVerwendet& verwendet, int* err = nullptr);

// Filter pass over rows already in memory (the list in blocks): sets or
// clears flag n by the allowed values and the FILTER.DAT records `werte`
// (werte[id - firstId] for firstId <= id <= lastId; rows outside have no
// value and fail), recounts FilterTreffer, counts the rows by FilterTreffer
// and the rows that passed. True when some row changed.
struct FilterZaehler {
    int64_t passed = 0;
    int64_t summen[31] = {};
};
bool FilterRows(TippSatz* rows, int64_t count, int n, const std::bitset<256>& erlaubt, const FilterSatz* werte,
                int64_t firstId, int64_t lastId, FilterZaehler& z);

// What the shortening button shows after a change of marks.
struct ShortenButton {
    bool enabled = false;
    std::optional<bool> visible;   // none: left as it is
};

// One entry of the count list as shown: ticked, and its text.
struct TippwahlEintrag {
    bool ticked = false;
    std::string text;
};

// Sets Markiert to value in every row that passed exactly `hits` filters, in
// place under a journal, so a kill leaves the old or (at the next opening)
// the new marks. The count list's ticks (`ticks`, when given) go into the
// companion file before the first mark and into the journal, so the opening
// that completes a killed marking leaves them too; `ticksSaved` tells
// whether the companion file could be written; a failure of the marks gives
// the window's box in `meldung`.
bool MarkTipsByHits(const std::string& listPath, int hits, int value,
                    const std::vector<TippwahlEintrag>* ticks = nullptr, bool* ticksSaved = nullptr,
                    Meldung* meldung = nullptr);
// Sets Markiert of one row (1-based) through the list's document `liste`;
// none with the file and the reason in `error` when the row could not be read
// or written.
std::optional<ShortenButton> MarkTipp(tiplist::Document& liste, const std::string& listPath, int32_t row, int value,
                                      std::string* error = nullptr);
// Sets Markiert of every row, in place under a journal; none with the reason
// in `error` when the list could not be read or written part-way (the open
// list's document puts the marks back).
std::optional<ShortenButton> MarkAllTipps(const std::string& listPath, int value, std::string* error = nullptr);

// [VERWENDET] LISTE and WERTE as the count list's entries 0 to 29 give them.
std::pair<std::string, std::string> TippwahlWerte(const std::vector<TippwahlEintrag>& entries);
// [VERWENDET] LISTE and WERTE from the count list's entries 0 to 29; an empty
// list writes nothing.
bool SaveTippwahl(const std::string& listPath, const std::vector<TippwahlEintrag>& entries);

} // namespace modGetFilterFile
