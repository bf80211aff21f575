#pragma once
// The slip-number editor's file work: one slip number per slip of a list
// (slips of gTippsProSchein rows in list order), shown as seven digits, typed,
// enumerated or drawn, checked for repeats and written into every row of the
// list through a work file.
#include "platform/RunProgress.h"
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace modScheinNrVergabe {

inline constexpr long kMaxScheinNr = 9999999;

// Value of the leading digits after blanks (0 when there are none).
long Value(std::string_view text);
// As the table shows a stored number: its value in seven digits
// ("12     " -> "0000012"), "0000000" for none.
std::string ShowText(std::string_view stored);
// A row's slip number as every view shows it (the list, the listing, the
// preview and its PDF, this editor): seven digits with leading zeros, the
// form the program gives numbers in, also for a list that holds the plain
// digits an earlier editor saved; a field without a number as it stands.
std::string Shown(std::string_view stored);
// A typed cell after editing: a value of at least 1 as seven digits, anything
// else "0000001".
std::string Reformat(std::string_view typed);
// The plain digits of a number's value ("0000012" -> "12").
std::string PlainDigits(std::string_view shown);
// A table cell as the rows store it: a number in seven digits, as shown; none
// as "0".
std::string Stored(std::string_view shown);
// Seven digits with leading zeros.
std::string Seven(long value);

// Called with the rows done and the rows of the list at every progress step;
// false stops the run.
using Step = RunProgress;

struct LoadResult {
    enum Status { Ok, Empty, Cancelled, Failed } status = Failed;
    int64_t rows = 0;
    // per slip the first row's number as stored, "0000000" when blank
    std::vector<std::string> numbers;
    // some slip's rows carry different numbers: the list was numbered with
    // another number of tips per slip
    bool regrouped = false;
    int64_t mixedSlips = 0;   // the slips whose rows carry different numbers
    std::string error;
};
// Reads the slip numbers of the list at path in blocks; step runs at every
// multiple of the progress interval of the row count.
LoadResult LoadSlipNumbers(const std::string& path, int tippsProSchein, const Step& step = {});

// Gives every row after `current` (1-based) the number of the row before plus
// one. Stops before a number would pass 9,999,999; the rows after that keep
// their numbers. Nothing happens when row `current` holds no number. Returns
// the rows changed.
int64_t Enumerate(std::vector<std::string>& shown, int64_t current);

// A random number 1..9,999,999 in every row (repeats are possible).
void RandomNumbers(std::vector<std::string>& shown, std::mt19937& gen);

// Every slip that repeats an earlier slip's number gets a new number 1..9,999,999
// that no slip holds; slips without a number stay without. Returns the slips
// renumbered.
int64_t RenumberRepeats(std::vector<std::string>& shown, std::mt19937& gen);

// True when no two numbers share a value (sorted, never pair by pair).
bool AllDifferent(const std::vector<std::string>& shown);

struct SaveResult {
    bool ok = false;
    bool cancelled = false;
    std::string error;
};
// Writes the plain digits of slip k's number into every row of slip k, and
// the last slip's number into every row after it. The rows go to a work file
// beside the list that replaces it by a rename only when complete; a failure
// or a stop leaves every row as it was.
SaveResult SaveSlipNumbers(const std::string& path, const std::vector<std::string>& shown, int tippsProSchein,
                           const Step& step = {});

// After the tips per slip changed: the slips of the list at `path` that
// repeat an earlier slip's number (rows numbered in slips of another size)
// get new numbers, as the editor gives them, every row of a slip whose rows
// carry different numbers (slips merged) its first row's number, and they
// are written at once; the others keep theirs. The slips renumbered or
// merged (0: the list was left alone), -1
// on a failure or a stop, with the reason in `error`.
int64_t NumberRegroupedSlips(const std::string& path, int tippsProSchein, std::mt19937& gen, const Step& step = {},
                             std::string* error = nullptr);

} // namespace modScheinNrVergabe
