#pragma once
// Neighbour numbers (ZF05) and the gap analysis behind its recommended
// numbers.
//
// The gap analysis follows, for each number 1..50, how many draws it stays
// away between two of its draws, writes the five files of the "Tendenz"
// folder (HZhg.dat, HZhg.txt, HZhgShort.txt, Tendenz.txt, Empfehlung.txt)
// and returns the numbers whose current gap is one of their most frequent
// gaps. ZF05 keeps a row when, for every ticked group (latest draw, its
// neighbours, favourites, recommended), the count of its numbers in the
// group lies within the group's limits.
//
// Sound forms kept here:
// - the draw count is the whole part of length / 181, so stray bytes at the
//   end never read a record past the data;
// - a missing or empty draw file writes nothing and recommends nothing;
// - draw numbers outside 1..50 are not counted;
// - each file goes through a work file and a rename, so a failed write
//   leaves the last complete file; a file of the user's at one of the names
//   (one the note of made files does not know) is left alone.
// Qt-free; the window gets progress through a callback.
#include "core/Records.h"
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace modNachbarzahlen {

// ---- gap analysis ---------------------------------------------------------

// Runs the whole analysis on drawFile and writes the files into folder
// ("" = the program folder's "Tendenz"). Returns the recommended numbers
// ("03 17 41"), empty when there are none. Progress (done, total) every tenth
// draw, (0, total) at the start and at the end of the pass; a false answer
// ends the analysis before any file is written (empty then). Each file
// passes `door` first: the file to write for that name ("" leaves it alone,
// as a file of the user's there); without one each is written at its name.
using TendenzTuer = std::function<std::string(const std::string& path)>;
std::string TendenzAnalyse(const std::string& drawFile, int16_t intensity, const RunProgress& progress = {},
                           const std::string& folder = {}, const TendenzTuer& door = {});

// Gaps of every number after each draw: gaps[d][n] for d = 0 .. count
// (row 0: 1 for the numbers of the first draw, -1 for the others).
using GapRow = std::array<int32_t, 51>;
std::vector<GapRow> GapTable(const std::vector<ZiehungSatz>& draws);

// " 01 02 ... 50" and one draw's line of HZhg.txt.
std::string GapHeading();
std::string GapLine(const GapRow& gaps);

// "Letzte Ziehung 812 - 52/2021  <03 11 24 38 45/02;09>"
std::string TitleLine(int32_t count, const ZiehungSatz& last);

// Line n of HZhgShort.txt from the gap table.
std::string ShortLine(int n, const std::vector<GapRow>& table);

// Numbers that neighbour a number of the latest draw (1 and 50 wrap).
using Flags = std::array<uint8_t, 51>;
Flags NeighbourFlags(const ZiehungSatz& last);

// One gap value's rank: value and how often it occurs.
struct Rank {
    int32_t value = 0;
    int32_t frequency = 0;
};
// Ranks 0..10 of a line of HZhgShort.txt; a number with fewer distinct gap
// values has fewer ranks (the missing ones never match).
std::vector<Rank> Ranking(std::string_view shortLine);

// Line of Empfehlung.txt; `recommended` tells whether the number's current
// gap matches one of its ranks 0..intensity.
std::string EmpfehlungLine(std::string_view shortLine, const std::vector<Rank>& ranks, int16_t intensity,
                           bool neighbour, bool* recommended = nullptr);

// One row of Tendenz.txt for the z-th line of HZhgShort.txt; `factor` gets
// the row's factor.
std::string TendenzRow(int z, std::string_view shortLine, float* factor = nullptr);
// The whole report.
std::vector<std::string> TendenzReport(const std::string& title, const std::vector<std::string>& shortLines);

// "#0.0" with the program's decimal separator.
std::string FormatFactor(double value);

// ---- the filter -------------------------------------------------------------

enum Group { Z = 0, N = 1, P = 2, E = 3 };
inline constexpr int kGroups = 4;
extern const char* const kTags[kGroups];

struct GroupSetting {
    bool ticked = false;
    std::string minimum, maximum;
};
using Settings = std::array<GroupSetting, kGroups>;

inline constexpr const char* kDefaultCheckStatus = "1 0 1 1 2 3 0 1 2 1 2 3";
// CheckStatus as stored; fewer than twelve values or a tick that is no
// number gives the default.
Settings ParseCheckStatus(std::string_view stored);
std::string CheckStatusText(const Settings& s);
// "(Z) 0-1: (N) 2-3: (E) 2-3: Intensität 3" (ticked groups only).
std::string SettingsText(const Settings& s, const std::string& intensityCaption);

using Members = std::array<uint8_t, 51>;

// " 03 17 22 38 45 " in the record's order, and the neighbours ascending.
std::string ZiehungsListe(const ZiehungSatz& last);
std::string NachbarListe(const ZiehungSatz& last);

// A typed list cleaned: numbers 1..50 as two digits, in typed order.
std::string NormalizeNumberList(std::string_view text);
// Membership of a list; nullopt when an entry lies outside 0..50.
std::optional<Members> BuildMembers(std::string_view list);
// The list as it is stored (trimmed, double blanks made single).
std::string StoredList(std::string_view list);
// Entries of a list (0 for an empty one).
int CountEntries(std::string_view list);

struct GroupRule {
    bool ticked = false;
    Members members{};
    int minimum = 0, maximum = 0;
};
modZusatzfilter::Criterion Nachbarzahlen(const std::array<GroupRule, kGroups>& groups);

// The latest draw of the draw file and the count of draws (0: none).
int32_t LatestDraw(const std::string& drawFile, ZiehungSatz& last);

} // namespace modNachbarzahlen
