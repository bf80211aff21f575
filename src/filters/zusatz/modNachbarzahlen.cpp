/*
 * Turns the draw file into gap statistics per number, and filters rows by how many of their
 * numbers fall into four groups. TendenzAnalyse drives the first half: the draws become a gap
 * table, and the table becomes one short line per number with the newest gap first. The ranking,
 * the tendency report and the recommendation are parsed back out of those lines, so their blanks
 * and markers are a format the later steps depend on. The second half converts stored settings and
 * typed lists into text and flags, from which Nachbarzahlen builds a criterion that holds no
 * changing state.
 */
#include "filters/zusatz/modNachbarzahlen.h"
#include "core/Zahlnotation.h"

#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace modNachbarzahlen {

// The order follows the Group enum, as SettingsText picks a tag by the group's index.
const char* const kTags[kGroups] = {"(Z)", "(N)", "(P)", "(E)"};

namespace {

// The last two digits of a value, as the files write numbers.
std::string TwoDigitsNachbar(int32_t v)
{
    // The leading 0 guarantees two characters to cut: 7 gives "07" and 112 gives "12".
    const std::string s = "0" + std::to_string(v);
    return s.substr(s.size() - 2);
}

// Guards the tables of 51 slots that are indexed by number; slot 0 belongs to no number, so 0 is
// turned away too.
bool InRange(int n)
{
    return n >= 1 && n <= 50;
}

std::string Trimmed(std::string_view s)
{
    return std::string(vb::Trim(s));
}

// Returns copies, since callers pass temporaries such as Trimmed(raw), and views into those would
// dangle once the statement ends.
std::vector<std::string> SplitBlank(std::string_view s)
{
    std::vector<std::string> out;
    for (std::string_view p : vb::Split(s, ' '))
        out.emplace_back(p);
    return out;
}

// Digits only: an empty text, a sign or the "_#_" marker of ShortLine is no number.
bool IsNumber(std::string_view s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string Label(int n)
{
    return "(" + TwoDigitsNachbar(n) + ")";
}

// The width counts characters through vb::CharCount instead of bytes, and a text that is already
// wide enough comes back uncut.
std::string PadLeft(const std::string& s, size_t width)
{
    const size_t n = vb::CharCount(s);
    return n >= width ? s : std::string(width - n, ' ') + s;
}

} // namespace

// ---- gap analysis -----------------------------------------------------------

std::vector<GapRow> GapTable(const std::vector<ZiehungSatz>& draws)
{
    // Row d is the state after draw d, row 0 the state before the first. For a number held by
    // draws 1 and 4 only, rows 0 to 4 read 1, 0, 1, 2, 0.
    std::vector<GapRow> table(draws.size() + 1);
    table[0].fill(-1);
    table[0][0] = 0;
    GapRow counters{};
    for (size_t d = 1; d <= draws.size(); ++d) {
        const ZiehungSatz& z = draws[d - 1];
        // A number of the first draw has no earlier gap; the 1 in row 0 makes ShortLine record it
        // as a closed gap of 1.
        if (d == 1)
            for (uint8_t n : z.Zahlen)
                if (InRange(n))
                    table[0][n] = 1;
        // Raising all counters before zeroing the drawn ones leaves a drawn number at 0, while its
        // finished gap stays readable in the row before, where ShortLine looks for it.
        for (int n = 1; n <= 50; ++n)
            ++counters[static_cast<size_t>(n)];
        for (uint8_t n : z.Zahlen)
            if (InRange(n))
                counters[n] = 0;
        table[d] = counters;
    }
    return table;
}

std::string GapHeading()
{
    std::string s;
    for (int n = 1; n <= 50; ++n)
        s += " " + TwoDigitsNachbar(n);
    return s;
}

// Prints the last two digits of each gap, so 112 shows as 12, whereas HZhg.dat holds the same gap
// as a full byte.
std::string GapLine(const GapRow& gaps)
{
    std::string s;
    for (int n = 1; n <= 50; ++n) {
        if (n > 1)
            s += ' ';
        s += TwoDigitsNachbar(gaps[static_cast<size_t>(n)]);
    }
    return s;
}

std::string TitleLine(int32_t count, const ZiehungSatz& last)
{
    std::string s = "Letzte Ziehung " + std::to_string(count) + " - " + platform::ToUtf8(last.WocheText()) + " <";
    for (int i = 0; i < 5; ++i)
        s += (i ? " " : "") + TwoDigitsNachbar(last.Zahlen[i]);
    s += "/" + TwoDigitsNachbar(last.Eurozahlen[0]) + ";" + TwoDigitsNachbar(last.Eurozahlen[1]) + ">";
    return s;
}

// Collects the gaps oldest first, thins out the zeros, then writes the entries newest first. A
// number 7 held by draws 1 and 4 of four collects "(07) 1 0 2 0 _#_", shrinks to "(07) 1 2 _#_"
// and ends as "(07)  #  2  1 ".
std::string ShortLine(int n, const std::vector<GapRow>& table)
{
    const size_t k = static_cast<size_t>(n);
    const size_t count = table.empty() ? 0 : table.size() - 1;
    std::string raw = Label(n) + " ";
    for (size_t d = 1; d <= count; ++d) {
        const int32_t g = table[d][k];
        const int32_t before = table[d - 1][k];
        // A draw after a pause adds the pause's length and a 0, a draw right after another adds
        // just a 0, so there is one 0 for each draw of the number.
        if (g == 0 && before > 0)
            raw += std::to_string(before) + " 0 ";
        else if (g == 0 && before == 0)
            raw += "0 ";
        // The last entry is the open gap, or the marker when the number is in the latest draw. Its
        // underscores keep it in one piece until they become blanks at the end.
        if (d == count)
            raw += g > 0 ? std::to_string(g) + " " : "_#_ ";
    }
    raw.erase(raw.find_last_not_of(' ') + 1);
    // a run of k zeros (k successive draws) becomes k - 1 zeros
    static const std::pair<const char*, const char*> chain[] = {
        {" 0 0 0 0 0 0 0 ", " A "}, {" 0 0 0 0 0 0 ", " B "}, {" 0 0 0 0 0 ", " C "}, {" 0 0 0 0 ", " D "},
        {" 0 0 0 ", " E "},         {" 0 0 ", " F "},         {" 0 ", " "},           {" 0", ""},
        {"A", "0 0 0 0 0 0"},       {"B", "0 0 0 0 0"},       {"C", "0 0 0 0"},       {"D", "0 0 0"},
        {"E", "0 0"},               {"F", "0"}};
    // The longest runs come first so that a shorter pattern cannot break one up. Letters hold the
    // result for a while, so that new zeros are not matched again by later patterns: "3 0 0 0 5"
    // passes through E and ends as "3 0 0 5".
    for (const auto& [from, to] : chain)
        raw = vb::Replace(raw, from, to);
    const std::vector<std::string> f = SplitBlank(Trimmed(raw));
    std::string line = f[0] + " ";
    // Stops at 1, since f[0] is the label; a line without entries gives the label alone.
    for (size_t i = f.size() - 1; i >= 1; --i) {
        // A one-digit gap gets a blank on both sides and so takes three characters, like a
        // two-digit gap with its blank.
        if (IsNumber(f[i]))
            line += vb::Val(f[i]) < 10 ? " " + f[i] + " " : f[i] + " ";
        else
            line += f[i];
    }
    std::replace(line.begin(), line.end(), '_', ' ');
    return line;
}

// Both ends wrap: 1 marks 50 and 2, 50 marks 49 and 1. A drawn number can be marked itself: 3 and
// 4 together mark 2, 3, 4 and 5.
Flags NeighbourFlags(const ZiehungSatz& last)
{
    Flags f{};
    for (uint8_t n : last.Zahlen) {
        if (!InRange(n))
            continue;
        f[n == 1 ? 50 : n - 1] = 1;
        f[n == 50 ? 1 : n + 1] = 1;
    }
    return f;
}

// Walks the frequencies from the highest down and gives each the largest value not yet picked that
// has it. Entries 3 2 3 5 rank 3 (twice), then 5 and 2 (once each), then 4, 1 and 0 with frequency
// 0. Those last ones cannot match in EmpfehlungLine, because the open gap tested there is itself
// an entry and so has a frequency of at least 1.
std::vector<Rank> Ranking(std::string_view shortLine)
{
    std::string s = vb::Replace(shortLine, "#", "");
    s = Trimmed(vb::Replace(s, "  ", " "));
    const std::vector<std::string> f = SplitBlank(s);
    std::vector<int32_t> entries;
    for (size_t i = 1; i < f.size(); ++i)
        entries.push_back(static_cast<int32_t>(vb::Val(f[i])));
    int32_t largest = 0;
    for (int32_t v : entries)
        largest = std::max(largest, v);
    std::vector<int32_t> freq(static_cast<size_t>(largest) + 1, 0);
    for (int32_t v : entries)
        if (v >= 0)
            ++freq[static_cast<size_t>(v)];
    std::vector<int32_t> sorted = freq;
    std::sort(sorted.begin(), sorted.end(), std::greater<>());
    std::vector<bool> picked(freq.size(), false);
    std::vector<Rank> ranks;
    for (size_t k = 0; k < std::min<size_t>(11, sorted.size()); ++k) {
        for (int32_t v = largest; v >= 0; --v) {
            const auto i = static_cast<size_t>(v);
            if (!picked[i] && freq[i] == sorted[k]) {
                picked[i] = true;
                ranks.push_back({v, freq[i]});
                break;
            }
        }
    }
    return ranks;
}

// The first entry is the open gap; the marker of a number in the latest draw never hits. Intensity
// 0 tests the top rank alone, intensity 3 the first four. The first mark shows the hit and the
// second the neighbour, so a hit without a neighbour reads "(07)--+---".
std::string EmpfehlungLine(std::string_view shortLine, const std::vector<Rank>& ranks, int16_t intensity,
                           bool neighbour, bool* recommended)
{
    const std::vector<std::string> f = SplitBlank(Trimmed(vb::Replace(shortLine, "  ", " ")));
    std::string line = f[0];
    bool hit = false;
    if (f.size() > 1 && f[1] != "#") {
        const auto current = static_cast<int32_t>(vb::Val(f[1]));
        for (int r = 0; r <= intensity && r < static_cast<int>(ranks.size()); ++r)
            if (ranks[static_cast<size_t>(r)].value == current) {
                hit = true;
                break;
            }
    }
    line += hit ? "--+" : "---";
    line += neighbour ? "--+" : "---";
    if (recommended)
        *recommended = hit;
    return line;
}

std::string FormatFactor(double value)
{
    // A comma serves while no decimal separator is set.
    const std::string_view dezimal = gDezimalTrenner;
    return zahlnotation::Schreibe(value, 1, {"", dezimal.empty() ? std::string_view(",") : dezimal});
}

// c[k] counts the gaps that have k zeros before them in the line, and the marker reads as 0 too.
// Since the line runs backwards in time, those zeros are the repeats that followed the gap. "(07)
// 3  2  0  5 " gives c[0] = 1 and c[1] = 1, hence factor 1 and sum 1 + 2 = 3.
std::string TendenzRow(int z, std::string_view shortLine, float* factor)
{
    std::array<int32_t, 8> c{};
    // Starts at -1 to offset the open gap at the head of a line, which the loop counts like a
    // closed one although no draw has ended it.
    c[0] = -1;
    std::string s = Trimmed(shortLine);
    s = vb::Replace(s, "    ", " ");
    s = vb::Replace(s, "   ", " ");
    s = vb::Replace(s, "  ", " ");
    const std::vector<std::string> f = SplitBlank(s);
    int32_t run = 0;
    for (size_t i = 1; i < f.size(); ++i) {
        if (static_cast<int32_t>(vb::Val(f[i])) == 0) {
            ++run;
        } else {
            // Runs of seven or more zeros share the last column.
            ++c[static_cast<size_t>(std::min(run, 7))];
            run = 0;
        }
    }
    if (run > 0)
        ++c[static_cast<size_t>(std::min(run, 7))];
    int32_t repeated = 0;
    int32_t weighted = 0;
    for (size_t k = 0; k < 8; ++k) {
        if (k > 0)
            repeated += c[k];
        weighted += static_cast<int32_t>(k + 1) * c[k];
    }
    // The divisor is at least 1, so a number without repeats does not divide by zero.
    const float f0 = static_cast<float>(c[0]) / static_cast<float>(repeated < 1 ? 1 : repeated);
    std::string row = Label(z);
    for (int32_t v : c)
        row += PadLeft(std::to_string(v), 5);
    // Has to come before the factor is appended, or a factor such as 0,5 would lose its 0 to the
    // dash. The label is not touched, as its 0 follows a bracket.
    row = vb::Replace(row, " 0", " -");
    row += PadLeft(FormatFactor(f0), 7) + PadLeft(Label(z), 6) + PadLeft(std::to_string(weighted), 6);
    if (factor)
        *factor = f0;
    return row;
}

// Expects one line for each number 1 to 50 in order: the position gives the number, and the
// average divides by 50 whatever the count of lines.
std::vector<std::string> TendenzReport(const std::string& title, const std::vector<std::string>& shortLines)
{
    const std::string rule(64, '-');
    std::vector<std::string> out = {title, "Zahl   1x   2x   3x   4x   5x   6x   7x   8x  Faktor Zahl Summe", rule};
    float total = 0;
    int z = 0;
    for (const std::string& l : shortLines) {
        float f = 0;
        out.push_back(TendenzRow(++z, l, &f));
        total += f;
    }
    out.insert(out.end(), {rule, "Aktueller Durchschnitts-Faktor der Zahlen      " + FormatFactor(total / 50.0f), "",
                           "Info:", "Diejenigen Zahlen der letzten Ziehung, deren Faktor unterhalb des",
                           "Durchschnittes liegen, haben eine etwas höhere Wahrscheinlichkeit",
                           "sich in der nächsten Ziehung zu wiederholen.",
                           "Ein niedriger Faktor ist somit besser als ein hoher."});
    return out;
}

namespace {

// A file that does not open gives an empty vector. After a short read the vector shrinks to the
// records that arrived, so no blank ones enter the statistics.
std::vector<ZiehungSatz> ReadDraws(const std::string& drawFile)
{
    std::vector<ZiehungSatz> draws;
    RecordFile<ZiehungSatz> f(drawFile, true);
    if (!f.IsOpen())
        return draws;
    draws.resize(static_cast<size_t>(f.Count()));
    const int64_t got = draws.empty() ? 0 : f.ReadBlock(1, draws.data(), static_cast<int64_t>(draws.size()));
    draws.resize(static_cast<size_t>(std::max<int64_t>(0, got)));
    return draws;
}

} // namespace

// An empty result can mean no draws, a stopped pass or no recommended number; the return value
// alone does not tell them apart.
std::string TendenzAnalyse(const std::string& drawFile, int16_t intensity, const RunProgress& progress,
                           const std::string& folder, const TendenzTuer& door)
{
    const std::vector<ZiehungSatz> draws = ReadDraws(drawFile);
    if (draws.empty())
        return {};
    const std::string dir = folder.empty() ? platform::ProgPath("Tendenz") : folder;
    platform::EnsureFolder(dir);
    const auto count = static_cast<int32_t>(draws.size());
    if (progress && !progress(0, count))
        return {};

    const std::vector<GapRow> table = GapTable(draws);
    std::string dat;
    dat.reserve(draws.size() * 50);
    std::vector<std::string> text = {GapHeading()};
    for (int32_t d = 1; d <= count; ++d) {
        if (progress && d % 10 == 0 && !progress(d, count))
            return {};
        const GapRow& g = table[static_cast<size_t>(d)];
        // One byte per number, 50 per draw; a gap above 255 stays at 255 instead of wrapping round
        // to a small one.
        for (int n = 1; n <= 50; ++n)
            dat += static_cast<char>(std::min(g[static_cast<size_t>(n)], 255));
        text.push_back(GapLine(g));
    }
    // each file on its own: one that cannot be written leaves its last
    // complete version and the others still come; a file of the user's at
    // one of the names is left alone
    auto writeOwn = [&door](const std::string& path, std::string_view bytes) {
        const std::string target = door ? door(path) : path;
        if (!target.empty())
            platform::WriteFileAtomic(target, bytes);
    };
    // The last chance to stop: from here on the files are written without asking again.
    if (progress && !progress(0, count))
        return {};
    writeOwn(dir + "/HZhg.dat", dat);
    writeOwn(dir + "/HZhg.txt", platform::JoinCrLf(text));

    const ZiehungSatz& last = draws.back();
    const std::string title = TitleLine(count, last);
    std::vector<std::string> shortLines;
    for (int n = 1; n <= 50; ++n)
        shortLines.push_back(ShortLine(n, table));
    writeOwn(dir + "/HZhgShort.txt", platform::JoinCrLf(shortLines));
    writeOwn(dir + "/Tendenz.txt", platform::JoinCrLf(TendenzReport(title, shortLines)));

    const Flags neighbours = NeighbourFlags(last);
    std::string empfohlen;
    std::vector<std::string> empfehlung;
    for (int n = 1; n <= 50; ++n) {
        const std::string& l = shortLines[static_cast<size_t>(n - 1)];
        bool hit = false;
        empfehlung.push_back(EmpfehlungLine(l, Ranking(l), intensity, neighbours[static_cast<size_t>(n)] == 1, &hit));
        if (hit)
            empfohlen += (empfohlen.empty() ? "" : " ") + TwoDigitsNachbar(n);
    }
    writeOwn(dir + "/Empfehlung.txt", platform::JoinCrLf(empfehlung));
    return empfohlen;
}

// ---- the filter -------------------------------------------------------------

Settings ParseCheckStatus(std::string_view stored)
{
    // Each group has three fields: tick, minimum, maximum. The check covers the ticks in fields 0,
    // 3, 6 and 9, and one bad tick brings back the default for all groups; the limits pass through
    // as text.
    std::vector<std::string> v = SplitBlank(Trimmed(stored));
    bool ok = v.size() >= 12;
    for (size_t g = 0; ok && g < kGroups; ++g)
        ok = IsNumber(v[g * 3]) || (v[g * 3].size() > 1 && v[g * 3][0] == '-' && IsNumber(v[g * 3].substr(1)));
    if (!ok)
        v = SplitBlank(kDefaultCheckStatus);
    Settings s;
    // Only the value 1 ticks a group; any other number leaves it unticked.
    for (size_t g = 0; g < kGroups; ++g)
        s[g] = {vb::Val(v[g * 3]) == 1, v[g * 3 + 1], v[g * 3 + 2]};
    return s;
}

// Writes the fields in the order ParseCheckStatus reads them. A limit with a blank inside would
// shift the fields after it.
std::string CheckStatusText(const Settings& s)
{
    std::string t;
    for (size_t g = 0; g < kGroups; ++g) {
        t += std::string(s[g].ticked ? "1" : "0") + " " + s[g].minimum + " " + s[g].maximum;
        if (g + 1 < kGroups)
            t += " ";
    }
    return Trimmed(t);
}

std::string SettingsText(const Settings& s, const std::string& intensityCaption)
{
    std::string t;
    for (size_t g = 0; g < kGroups; ++g) {
        if (!s[g].ticked)
            continue;
        t += std::string(kTags[g]) + " " + s[g].minimum + "-" + s[g].maximum + ": ";
        if (g == E)
            t += intensityCaption;
    }
    return Trimmed(t);
}

std::string ZiehungsListe(const ZiehungSatz& last)
{
    std::string s = " ";
    for (uint8_t n : last.Zahlen)
        if (InRange(n))
            s += TwoDigitsNachbar(n) + " ";
    return s;
}

// The flags give each neighbour once, even one that lies between two drawn numbers, such as 4
// between 3 and 5.
std::string NachbarListe(const ZiehungSatz& last)
{
    const Flags f = NeighbourFlags(last);
    std::string s = " ";
    for (int n = 1; n <= 50; ++n)
        if (f[static_cast<size_t>(n)])
            s += TwoDigitsNachbar(n) + " ";
    return s;
}

// Entries outside 1 to 50 and text that reads as 0 drop out, fractions are cut off, and duplicates
// stay: "7  51 3 7" becomes "07 03 07".
std::string NormalizeNumberList(std::string_view text)
{
    std::string s = Trimmed(text);
    s = vb::Replace(s, "    ", " ");
    s = vb::Replace(s, "   ", " ");
    s = vb::Replace(s, "  ", " ");
    std::string out;
    for (const std::string& e : SplitBlank(s)) {
        const double v = vb::Val(e);
        if (v >= 1 && v <= 50)
            out += (out.empty() ? "" : " ") + TwoDigitsNachbar(static_cast<int32_t>(v));
    }
    return out;
}

std::string StoredList(std::string_view list)
{
    return vb::Replace(Trimmed(list), "  ", " ");
}

// CLng rounds, so 3.6 sets 4 here, while NormalizeNumberList cuts it to 3. An entry that reads as
// 0 is accepted and its flag cleared after the loop; duplicates set the same flag.
std::optional<Members> BuildMembers(std::string_view list)
{
    Members m{};
    for (const std::string& e : SplitBlank(StoredList(list))) {
        const int32_t v = vb::CLng(vb::Val(e));
        if (v < 0 || v > 50)
            return std::nullopt;
        m[static_cast<size_t>(v)] = 1;
    }
    m[0] = 0;  // no row holds a 0
    return m;
}

// Counts entries as typed, including duplicates and numbers outside 1 to 50.
int CountEntries(std::string_view list)
{
    const std::string s = Trimmed(vb::Replace(list, "  ", " "));
    return s.empty() ? 0 : static_cast<int>(SplitBlank(s).size());
}

// The rules are copied into the criterion, so later changes by the caller do not reach it. A row
// has to satisfy each ticked group; with none ticked every row stays. With limits 0 to 1, a row
// holding two members of the group is dropped.
modZusatzfilter::Criterion Nachbarzahlen(const std::array<GroupRule, kGroups>& groups)
{
    return [groups](const TippSatz& row) {
        for (const GroupRule& g : groups) {
            if (!g.ticked)
                continue;
            int hits = 0;
            for (uint8_t n : row.Zahlen)
                if (n <= 50 && g.members[n])
                    ++hits;
            if (hits < g.minimum || hits > g.maximum)
                return false;
        }
        return true;
    };
}

// Records count from 1, so record number `count` is the latest. A failed read also returns 0, and
// `last` is meaningful only for a result above 0.
int32_t LatestDraw(const std::string& drawFile, ZiehungSatz& last)
{
    RecordFile<ZiehungSatz> f(drawFile, true);
    const int64_t count = f.IsOpen() ? f.Count() : 0;
    if (count < 1 || !f.Read(count, last))
        return 0;
    return static_cast<int32_t>(count);
}

} // namespace modNachbarzahlen
