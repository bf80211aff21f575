#pragma once
// The Euro-number editor's work on tip lists: the two Euro numbers of every
// row set from ticked numbers (one pair, a random pair per row, or every pair
// in turn, optionally around a bank number) or from a sequence of pairs that
// repeats down the list; the stored table of named sequences, its check, the
// copies of lists made per sequence and the printout of the table.
//
// A list is never rewritten in place: its rows stream in blocks into the work
// copy beside it (a hidden work list of the program's own, so a user's
// "LISTE.qx$" stays), which replaces the list by a rename only when
// complete. Only the two Euro bytes of a row change.
#include "platform/RunProgress.h"
#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::printer {
class Device;
}

namespace modSternEditor {

using Pair = std::pair<int, int>;

enum class Mode { Direkt, Zufaellig, Fortlaufend };
// "direkt", "zufällig", "fortlaufend" and their capitals for the status texts.
std::string ModeText(Mode mode);
std::string ModeCaps(Mode mode);

// How a run spreads `ticked` numbers: two always "direkt"; more go
// "zufällig" when that option is chosen and "fortlaufend" otherwise.
Mode RunMode(size_t ticked, bool zufaelligChosen);

// Every pair (chosen[i], chosen[k]) with i < k, i ascending, then k.
std::vector<Pair> BuildPairs(const std::vector<int>& chosen);

// The pair of each row in turn. chosen ascending; bank 0 = none (a bank must
// be among chosen). Pairs come smaller number first.
class PairSource {
public:
    PairSource(std::vector<int> chosen, int bank, Mode mode, std::mt19937& gen);
    Pair Next();

private:
    std::vector<int> chosen_;
    std::vector<Pair> pairs_;
    int bank_;
    Mode mode_;
    std::mt19937& gen_;
    size_t cursor_ = 0;
};

// The work copy beside a list: the program's hidden work list in its folder.
std::string WorkCopyPath(const std::string& list);

// Called at every row that is a multiple of the progress interval
// (ModTools::ProgressStep(rows) + 1) with the rows of the list; false stops
// the run: a run through the work copy then leaves the list as it was.
using Step = RunProgress;

struct RunResult {
    bool ok = false;
    int64_t rows = 0;      // rows of the list
    int64_t written = 0;   // rows given new Euro numbers
    std::string error;     // why it failed (ok false)
    bool faultyPair = false;  // a sequence held a pair that cannot be written
    bool refused = false;     // the list may not be written: nothing was touched
    bool stopped = false;     // the step asked to stop
};

// Rows of the list get pairOf(row) (row from 1) through the work copy.
RunResult RewriteEuroNumbers(const std::string& list, const std::function<Pair(int64_t row)>& pairOf,
                             const Step& step = {});

// The ticked-number rewrite of one list: a fresh cycle of pairs.
RunResult ReplaceEuroNumbers(const std::string& list, const std::vector<int>& chosen, int bank, Mode mode,
                             std::mt19937& gen, const Step& step = {});

// --- sequences of pairs ---

// Trimmed; tabs become blanks, "." and ";" become ","; runs of blanks one.
std::string NormalizeSequence(std::string_view text);
// The blank-separated parts of a normalised sequence ("" gives none).
std::vector<std::string> SequenceParts(const std::string& normalized);
// The number at the start of a text (digits up to the first other character;
// none gives 0).
int LeadingNumber(std::string_view text);

struct ParsedSequence {
    std::vector<Pair> pairs;           // in the order given, not sorted
    size_t faulty = SIZE_MAX;          // index of the first pair that cannot be written
    bool Ok() const { return faulty == SIZE_MAX && !pairs.empty(); }
};
// A pair can be written when both its numbers lie in 1..maxStar and differ; a
// part without a second number is faulty, and so is an empty sequence.
ParsedSequence ParseSequence(const std::string& normalized, int maxStar);

// The sequence through the work copy: on a faulty pair nothing is written and
// the list stays as it was.
RunResult InsertSequence(const std::string& list, const std::string& normalized, int maxStar,
                         const Step& step = {});
// The sequence written straight into the file: on a faulty pair the rows
// before its first use keep their new numbers.
RunResult InsertSequenceIntoFile(const std::string& path, const std::string& normalized, int maxStar,
                                 const Step& step = {});

// --- the table of named sequences ---

struct TableRow {
    std::string name;
    std::string sequence;
    bool ticked = false;
};

// The file's lines as rows: name before the first ";", sequence after it; a
// line without ";" is a name without sequence; blank lines are passed over.
// A missing file gives no rows.
std::vector<TableRow> LoadSequenceTable(const std::string& path);
// "name;sequence" per row (both trimmed), CR LF ended, through a work file.
bool SaveSequenceTable(const std::string& path, const std::vector<TableRow>& rows, std::string* error = nullptr);

struct TableCheck {
    enum Status { Ok, BadPair, Unreadable } status = Ok;
    size_t row = 0;        // 0-based row of the failure
    std::string part;      // the failing part (BadPair)
};
// Each non-empty sequence: one pass of two blanks to one, parts at blanks,
// each part two numbers split at ",", both in 1..maxStar and different.
TableCheck CheckSequenceTable(const std::vector<TableRow>& rows, int maxStar);

// The name part of a copy is letters, digits, blanks, "-" or "_" only.
bool ValidCopyName(std::string_view name);
// The copy of `source` for table row rowNr (1-based): the list's stem
// followed by the trimmed name, or "_" and the row number when it is blank.
std::string CopyTarget(const std::string& source, std::string_view name, int rowNr);

// A printed line of a sequence: the longest start of at most `width`
// characters that ends with a blank, or `width` characters when there is no
// blank; the rest follows on further lines.
std::vector<std::string> BreakPrintLines(std::string_view text, size_t width = 80);

// The printout of the ticked rows on the device: head "TIRVO_Eurosequenzen"
// on page 1, per ticked row its name in bold and its sequence, one blank
// line after every row; a line that would pass the bottom starts a new page.
bool PrintSequenceTable(platform::printer::Device& device, const std::vector<TableRow>& rows,
                        std::string* error = nullptr);

} // namespace modSternEditor
