/*
 * Picks the rows to mark and returns them as shown row numbers. The row-picking functions walk the
 * rows once in grid order and push a row at most once, so their results rise and hold no
 * duplicates. Split and result values are stored by data index, so a shown row passes through
 * DataIndex first, while RowText takes the shown row itself. The table is only read; the one input
 * changed here is the options array of RowsByRanges. The caption and pattern tables feed the
 * menus, and a pattern taken from there goes on to RowsByPattern.
 */
#include "analysis/tiprowcompare/TipRowMarking.h"

#include "core/VbRuntime.h"

#include <algorithm>

namespace tiprowcompare {

namespace {

struct Taken {
    const char* caption;
    const char* pattern;
};
constexpr Taken kTaken[kTakenEntries] = {
    {"0/5 markieren", "0/5"},
    {"1/4 markieren", "1/4"},
    {"2/3 markieren", "2/3"},
    {"3/2 markieren", "3/2"},
    {"4/1 markieren", "4/1"},
    {"5/0 markieren", "5/0"},
    {"-", ""},
    {"0/5 + 1/4 + 2/3 markieren", "0/5-1/4-2/3"},
    {"1/4 + 2/3 + 3/2 markieren", "1/4-2/3-3/2"},
    {"2/3 + 3/2 + 4/1 markieren", "2/3-3/2-4/1"},
    {"3/2 + 4/1 + 5/0 markieren", "3/2-4/1-5/0"},
    {"-", ""},
    {"1/4 + 2/3 + 3/2 + 4/1 markieren", "1/4-2/3-3/2-4/1"},
    {"-", ""},
    {"0/5 + 1/4 + 2/3 + 3/2 + 4/1 markieren", "0/5-1/4-2/3-3/2-4/1"},
    {"1/4 + 2/3 + 3/2 + 4/1 + 5/0 markieren", "1/4-2/3-3/2-4/1-5/0"},
};

constexpr const char* kQuick[kQuickOptions] = {"5+2", "5+1", "5+0", "4+2", "4+1", "4+0", "3+2",
                                               "2+2", "3+1", "3+0", "1+2", "2+1", "0+2", "Gewinne"};

// The tip grid's result columns by caption.
constexpr const char* kResultCaptions[] = {"5+0", "4+0", "3+0", "Gewinne"};

// The value a result column shows for a data row; a row without a result
// shows an empty cell, which reads as 0.
int32_t resultValue(const TipRowTable& t, int32_t i, int col)
{
    return t.HasResult(i) ? HitCount(t.Result(i), static_cast<TipColumn>(col)) : 0;
}

} // namespace

std::vector<int32_t> RowsByPosition(int32_t rows, int which)
{
    std::vector<int32_t> out;
    // With 5 rows, which 0 gives 1, 3, 5, which 1 gives 2, 4 and which 2 gives 1 to 5. Any other
    // value acts like 0.
    const int32_t first = which == 1 ? 2 : 1;
    const int32_t step = which == 2 ? 1 : 2;
    for (int32_t r = first; r <= rows; r += step)
        out.push_back(r);
    return out;
}

std::string_view TakenCaption(int index)
{
    return index >= 0 && index < kTakenEntries ? kTaken[index].caption : "";
}

std::string_view TakenPattern(int index)
{
    // An index outside the table gives the same empty text as a separator, and RowsByPattern
    // answers that with no rows.
    return index >= 0 && index < kTakenEntries ? kTaken[index].pattern : "";
}

std::vector<int32_t> RowsByPattern(const TipRowTable& t, std::string_view pattern)
{
    std::vector<int32_t> out;
    if (pattern.empty())
        return out;
    // the O/U text of a row is "o/u"; which texts the pattern holds, once
    bool in[6] = {};
    // For "2/3-3/2-4/1" the entries 2, 3 and 4 become true; the row loop then needs one array
    // look-up per row instead of a text search.
    for (int o = 0; o <= 5; ++o) {
        const char text[] = {static_cast<char>('0' + o), '/', static_cast<char>('0' + 5 - o), 0};
        in[o] = pattern.find(text) != std::string_view::npos;
    }
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const int o = t.Over(t.DataIndex(r));
        if (o >= 0 && o <= 5 && in[o])
            out.push_back(r);
    }
    return out;
}

std::string_view QuickCaption(int option)
{
    return option >= 0 && option < kQuickOptions ? kQuick[option] : "";
}

int QuickColumn(int option)
{
    // The order of kResultCaptions must follow the column numbers from Hits5 upwards, because the
    // position found is added to Hits5. "4+0" stands at position 1 and gives Hits5 + 1; "5+2" is
    // not in the list and gives 0.
    const std::string_view caption = QuickCaption(option);
    for (int k = 0; k < 4; ++k)
        if (!caption.empty() && caption == kResultCaptions[k])
            return static_cast<int>(TipColumn::Hits5) + k;
    return 0;
}

bool AnyQuickOptionTicked(const QuickOptions& options)
{
    return std::any_of(options.begin(), options.end(), [](const QuickOption& o) { return o.ticked; });
}

// The options are tried in order for each row and the first range that fits marks it, so a row
// that fits several options is still returned once. A tick removed here stays removed in the
// caller's array.
std::vector<int32_t> RowsByRanges(const TipRowTable& t, QuickOptions& options)
{
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const int32_t i = t.DataIndex(r);
        for (int j = 0; j < kQuickOptions; ++j) {
            QuickOption& o = options[static_cast<size_t>(j)];
            // The length is taken before blanks are removed, so "3-" is skipped while "3 -" goes
            // on and is read as 3..0, which no value meets.
            if (!o.ticked || vb::CharCount(o.range) <= 2)
                continue;
            if (o.range.find('-') == std::string::npos) {
                // Leaving the option loop here also keeps the later options from testing this row;
                // from the next row on the option counts as not ticked.
                o.ticked = false;
                break;
            }
            const int col = QuickColumn(j);
            if (col == 0)
                continue;
            std::string range(vb::Trim(o.range));
            std::erase(range, ' ');
            const auto parts = vb::Split(range, '-');
            const int32_t low = vb::CLng(vb::Val(parts[0]));
            // Parts after the second are ignored: "5-10-20" is read as 5..10.
            const int32_t high = parts.size() > 1 ? vb::CLng(vb::Val(parts[1])) : 0;
            const int32_t c = resultValue(t, i, col);
            if (low <= c && c <= high) {
                out.push_back(r);
                break;
            }
        }
    }
    return out;
}

bool RowHasCombination(const TipRowTable& t, int32_t shownRow, std::string_view combination)
{
    return !combination.empty() && t.RowText(shownRow).find(combination) != std::string::npos;
}

std::vector<int32_t> RowsWithCombination(const TipRowTable& t, std::string_view combination)
{
    return RowsWithAnyCombination(t, {std::string(combination)});
}

std::vector<int32_t> RowsWithAnyCombination(const TipRowTable& t, const std::vector<std::string>& combinations)
{
    std::vector<int32_t> out;
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const std::string text = t.RowText(r);
        for (const std::string& c : combinations)
            if (!c.empty() && text.find(c) != std::string::npos) {
                out.push_back(r);
                break;
            }
    }
    return out;
}

std::vector<int32_t> CountCombinations(const TipRowTable& t, const std::vector<std::string>& combinations)
{
    // The extra slot at the front holds the sum, so combination j of the vector is counted in slot
    // j + 1. A row holding two combinations adds 2 to the sum.
    std::vector<int32_t> counts(combinations.size() + 1, 0);
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const std::string text = t.RowText(r);
        for (size_t j = 0; j < combinations.size(); ++j)
            if (!combinations[j].empty() && text.find(combinations[j]) != std::string::npos)
                ++counts[j + 1];
    }
    for (size_t j = 1; j < counts.size(); ++j)
        counts[0] += counts[j];
    return counts;
}

std::string JoinStem(const std::string& listFileName)
{
    std::string stem = listFileName;
    // The search resumes one character further on, just behind the "_" put in, so each ".qxt" is
    // replaced: "A.qxtB.qxt" becomes "A_B_".
    for (size_t at = stem.find(".qxt"); at != std::string::npos; at = stem.find(".qxt", at + 1))
        stem.replace(at, 4, "_");
    return stem;
}

std::vector<std::string> TestCombinations(const std::string& commandLine)
{
    std::vector<std::string> out;
    if (commandLine.empty() || commandLine.back() != 'x')
        return out;
    // Gives "01 02 10" to "01 09 10"; the leading zero matches the two-digit form of the numbers
    // in a row's text.
    for (int i = 2; i <= 9; ++i)
        out.push_back("01 0" + std::to_string(i) + " 10");
    return out;
}

} // namespace tiprowcompare
