/*
 * Adds up the hits of the selected rows and lays them out as text for a protocol in which header
 * and data line must stand column under column. ColumnSums builds the header and the part of the
 * data line behind the row count; SumLines puts label and count in front and adds the rule. Widths
 * are counted in characters by len, not in bytes, so umlauts in a label don't shift the columns.
 * ProtocolHead and AppendProtocolLine supply the file's head and the writing.
 */
#include "analysis/tiprowcompare/TipRowSums.h"

#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "platform/AppendFile.h"

#include <algorithm>
#include <cstdio>

namespace tiprowcompare {

namespace {

std::string blanks(int64_t n)
{
    return std::string(static_cast<size_t>(std::max<int64_t>(n, 0)), ' ');
}

int64_t len(const std::string& s)
{
    return static_cast<int64_t>(vb::CharCount(s));
}

void rtrim(std::string& s)
{
    while (!s.empty() && s.back() == ' ')
        s.pop_back();
}

} // namespace

std::optional<SumBlock> ColumnSums(const TipRowTable& t, const std::array<bool, 3>& visible)
{
    if (t.SelCount() == 0)
        return std::nullopt;
    SumBlock b;
    int64_t pattern[7] = {};
    int64_t sums[3] = {};
    for (int32_t r = 1; r <= t.Rows(); ++r) {
        const int32_t i = t.DataIndex(r);
        if (!t.Selected(i))
            continue;
        // A selected row counts here even without a result; only its hits are missing from the
        // sums.
        ++b.rows;
        const int o = t.Over(i);
        if (o >= 0 && o <= 6)
            ++pattern[o];
        if (t.HasResult(i)) {
            const auto& k = t.Result(i);
            sums[0] += k.e5;
            sums[1] += k.e4;
            sums[2] += k.e3;
        }
    }
    for (int j = 0; j <= 6; ++j)
        if (pattern[j] > 0)
            b.pattern += std::to_string(j) + "/" + std::to_string(5 - j) + " ";
    rtrim(b.pattern);

    static const char* const kCaptions[3] = {"5+0", "4+0", "3+0"};
    b.header = kSumHeaderStart;
    int64_t total = 0;
    for (int c = 0; c < 3; ++c) {
        if (!visible[static_cast<size_t>(c)])
            continue;
        total += sums[c];
        const std::string v = ModTools::FormatAnzahl(sums[c]);
        const std::string caption = kCaptions[c];
        const int64_t w = len(v);
        // Caption and sum are both right-aligned in the same field. A sum of 2 characters gives
        // width 4, so " 5+0" stands over "  12"; one of 6 characters gives width 7.
        const int64_t field = std::max({w > 3 ? w + 1 : int64_t{4}, len(caption) + 1});
        b.header += blanks(field - len(caption)) + caption;
        b.values += blanks(field - w) + v;
    }
    const std::string tv = ModTools::FormatAnzahl(total);
    // At least 9, which is the 7 letters of "Gewinne" and two blanks; a longer total widens the
    // field and keeps two blanks before it.
    const int64_t width = std::max<int64_t>(len(tv) + 2, 9);
    rtrim(b.header);
    b.header += blanks(width - 7) + "Gewinne";
    rtrim(b.values);
    b.values += blanks(width - len(tv)) + tv;
    rtrim(b.values);
    return b;
}

std::optional<std::vector<std::string>> SumLines(const SumBlock& block, const std::string& label)
{
    if (len(label) > kLabelWidth)
        return std::nullopt;
    const std::string count = ModTools::FormatAnzahl(block.rows);
    // Label and count fill 25 + 12 = 37 characters, exactly the length of kSumHeaderStart, so the
    // sums begin below their captions. Changing one of these widths means changing the other.
    const std::string data = label + blanks(kLabelWidth - len(label)) + blanks(12 - len(count)) + count + block.values;
    return std::vector<std::string>{block.header, std::string(static_cast<size_t>(len(block.header)), '-'), data,
                                    ""};
}

std::vector<std::string> ProtocolHead(const std::string& path, const std::tm& created)
{
    char when[32];
    std::strftime(when, sizeof when, "%d.%m.%Y  %H:%M:%S", &created);
    return {"Tippreihenvergleich Summen-Protokoll: " + path, std::string("erstellt am: ") + when, " "};
}

bool AppendProtocolLine(const std::string& path, const std::string& text, std::string* error)
{
    return platform::AppendToFile(path, text + "\r\n", error);
}

} // namespace tiprowcompare
