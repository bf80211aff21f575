#pragma once
// Guarantee ratios of a number system: for every way the drawn main numbers
// can fall among the system's numbers, how many rows reach how many hits.
// Cases with equal outcomes are grouped and reported as a fixed-width table
// (Courier), stored beside the system file. Qt-free; the guarantee window
// hosts the run and shows its progress.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace modGarantieBerechnung {

using Row = std::array<uint8_t, 5>;

// --- reading ---
struct ReadOutcome {
    bool ok = false;
    std::vector<Row> rows;
    int badLine = 0;       // > 0: the line (text) or record (row file) that is no row
    std::string error;     // a failure other than a bad row
    int err = 0;           // its system error, when it had one
    bool stopped = false;  // the progress asked to stop while the rows were read
    std::string kept;      // a system text not stored back in its normal form: the sentence why
};
// Rows between two progress steps while a system is read and set up.
inline constexpr int64_t kStepRows = 65536;
// Cases (subsets) between two progress steps of a block.
inline constexpr int64_t kStepCases = 65536;
// A system text: one row a line, numbers separated by commas, blanks or tabs;
// blank lines are ignored. When every row holds five different numbers
// 1..50 the file is stored back in its normal form (" 1, 2, 3,10,12") when it
// differs; otherwise nothing is written. The file is the user's choice: a
// link there stays a link (its target is stored back), and one that may not
// be rewritten stays as it is (`kept`), its rows read all the same.
ReadOutcome ReadSystemText(const std::string& path);
// A file of 24-byte tip records, read in blocks with a step of `progress`
// (rows read, rows in all) every kStepRows rows.
ReadOutcome ReadRowFile(const std::string& path, const RunProgress& progress = {});
// By extension: ".txt" (any case) is a system text, anything else rows.
bool IsSystemText(const std::string& path);
ReadOutcome ReadSystem(const std::string& path, const RunProgress& progress = {});
// The normal form of one text line ("" when it is no row of five different
// numbers 1..50).
std::string NormaliseLine(const std::string& line);

// Where the result of a system is stored: "<name>.ini" in place of ".txt",
// "<file name>.ini" for a row file; an existing file of that name in another
// case is found.
std::string ResultFileName(const std::string& systemPath);

// --- numbers of a system ---
struct Numbers {
    std::array<int32_t, 51> count{};   // rows holding each number
    std::vector<int> L;                // system numbers ascending, then bank numbers descending
    int N = 0;                         // distinct numbers
    int B = 0;                         // bank numbers (in every row; 0 when all are)
    int32_t M = 0;                     // rows
};
Numbers Classify(const std::vector<Row>& rows);
// What listAnzZahlen shows.
std::vector<std::string> AnzZahlenLines(const Numbers& z);

// --- the computation ---
struct Group {
    std::array<uint32_t, 14> lo{}, hi{};   // per score 0..13
    uint64_t cases = 0;
};
struct Block {
    int s = 0, b = 0;
    std::vector<Group> groups;
};
struct Table {
    int b = -1;                 // -1: the overall table
    std::vector<Block> blocks;  // in computing order (s ascending)
};
struct Result {
    int B = 0;
    std::vector<Table> tables;  // in computing order (overall first)
    bool stopped = false;
};

struct Options {
    int mode = 1;               // 0 every outcome, 1 per highest score and count there, 2 per highest score
    bool allBankHits = false;   // bank tables from 0 bank hits on (else only all hit)
};

// What the host sees of a run. `progress` gets the rows set up and in all
// (a step every kStepRows rows), then the subsets of the running block done
// and in all: a step before a reported block's first subset, every
// kStepCases subsets and at its end. So its steps follow the work alone;
// false stops the run.
struct Hooks {
    std::function<void(int s, int b)> blockStart;
    std::function<void(int first, int second)> position;   // numbers at the subset's first two places (0 = none)
    RunProgress progress;
    std::function<void(int s, int b, bool reported)> blockDone;   // also for skipped blocks
    std::function<void(const Result& sofar)> reported;             // after each reported block
};

// The groups of one block's patterns (13 counts each, index 1..13 used, with
// their multiplicities), by mode. Groups in report order.
struct Pattern {
    std::array<uint32_t, 14> count{};
    uint64_t cases = 0;
};
std::vector<Group> GroupPatterns(std::vector<Pattern> patterns, int mode);
// Hundredths of a percent per group; they add up to 10000 where rounding
// permits.
std::vector<int32_t> Percentages(const std::vector<Group>& groups);

Result Compute(const std::vector<Row>& rows, const Options& opt, const Hooks& hooks = {});

// --- report texts ---
extern const char* const kKlasse[14];   // class labels "2+0" .. "5+2", ""
std::string Heading(int B, int b);       // b = -1: the overall table
std::string ColumnHeader(bool bank);
std::string DashLine();
std::string GroupLine(const Group& g, int s, int b, int32_t percent);
// The result text: newest table first, each with an empty line, heading,
// column header, dash line and its blocks newest first. Lines end in CR LF.
std::string ReportText(const Result& r);
// The stored result file around the report text.
std::string ResultFileText(const std::string& systemPath, const std::string& report, const std::string& program,
                           const std::string& version);
// listZeit's entry of a block
std::string ZeitLine(int s, int64_t seconds);

// Row-length warning text for a line or record
std::string RowWarning(const std::string& fileName, int line);

} // namespace modGarantieBerechnung

namespace modGarantieBerechnung {

// The window's stored parameters ("Parameter" of Pfade.ini): option index
// (-1 none), then the two check boxes; a missing part keeps its box as it is.
struct Parameter {
    int option = -1;
    std::optional<int> zusatzzahl, alleBankzahlen;
};
Parameter ParseParameter(const std::string& text);
std::string FormatParameter(int option, int zusatzzahl, int alleBankzahlen);

// Font sizes of the result box and the file list for the result box's width
// in twips; nullopt keeps them as they are.
std::optional<std::pair<int, int>> FontSizes(int widthTwips);

} // namespace modGarantieBerechnung
