/*
 * Writes pairs of Euro numbers into the rows of a tip list and keeps, checks and prints a table of
 * named pair sequences. Pairs come either from PairSource, which makes them from chosen numbers,
 * or from a typed text that is first normalized and then parsed, with row r taking pair (r - 1)
 * mod n. RewriteEuroNumbers fills a work copy and moves it over the list at the end, so a stop or
 * failure before that move leaves the list as it was. InsertSequenceIntoFile instead updates the
 * file itself, block by block. The table functions work on rows of name and sequence and touch no
 * tip list.
 */
#include "generators/modSternEditor.h"

#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/ModTools_progress.h"
#include "core/TipListBlocks.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "core/WorkLists.h"
#include "platform/MoveFile.h"
#include "platform/Paths.h"
#include "platform/Printer.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <climits>
#include <filesystem>

namespace modSternEditor {

namespace {

// ProgressStep takes 32 bits, so larger row counts are clamped first. The added 1 keeps the
// interval above zero when the step is 0, as stepsIn divides by it.
int64_t progressInterval(int64_t rows)
{
    return ModTools::ProgressStep(static_cast<int32_t>(std::min<int64_t>(rows, INT32_MAX))) + 1;
}

// Calls step for the rows of [first, first + count) that are multiples of
// m; false once a step asked to stop.
bool stepsIn(const Step& step, int64_t m, int64_t first, int64_t count, int64_t rows)
{
    if (!step)
        return true;
    // Rounds first up to the next multiple of m: with m = 10, a block starting at row 11 reports
    // first at row 20, one starting at row 10 at row 10 itself. Reports therefore do not depend on
    // where blocks begin.
    for (int64_t r = (first + m - 1) / m * m; r < first + count; r += m)
        if (!step(r, rows))
            return false;
    return true;
}

Pair ordered(int a, int b) { return a < b ? Pair{a, b} : Pair{b, a}; }

} // namespace

std::string ModeText(Mode mode)
{
    switch (mode) {
    case Mode::Direkt: return "direkt";
    case Mode::Zufaellig: return "zufällig";
    case Mode::Fortlaufend: return "fortlaufend";
    }
    return {};
}

std::string ModeCaps(Mode mode)
{
    switch (mode) {
    case Mode::Direkt: return "DIREKT";
    case Mode::Zufaellig: return "ZUFÄLLIG";
    case Mode::Fortlaufend: return "FORTLAUFEND";
    }
    return {};
}

// With two numbers or fewer there is nothing to choose between, so the user's choice of order
// counts only from three numbers on.
Mode RunMode(size_t ticked, bool zufaelligChosen)
{
    if (ticked <= 2)
        return Mode::Direkt;
    return zufaelligChosen ? Mode::Zufaellig : Mode::Fortlaufend;
}

// Gives every combination once, in the order chosen: 3, 5, 9 become (3,5), (3,9), (5,9). The order
// matters, because the consecutive mode walks through this list.
std::vector<Pair> BuildPairs(const std::vector<int>& chosen)
{
    std::vector<Pair> pairs;
    for (size_t i = 0; i < chosen.size(); ++i)
        for (size_t k = i + 1; k < chosen.size(); ++k)
            pairs.emplace_back(chosen[i], chosen[k]);
    return pairs;
}

// A bank of 0 means that no number is fixed. The pairs are built from chosen_, since the parameter
// has been moved from by then; chosen_ must therefore be declared before pairs_ in the class.
PairSource::PairSource(std::vector<int> chosen, int bank, Mode mode, std::mt19937& gen)
    : chosen_(std::move(chosen)), pairs_(BuildPairs(chosen_)), bank_(bank), mode_(mode), gen_(gen)
{
    // a bank that is not among the chosen numbers could never be paired
    if (std::find(chosen_.begin(), chosen_.end(), bank_) == chosen_.end())
        bank_ = 0;
    // Overrides the mode passed in. The random loops in Next thus start with at least three
    // numbers.
    if (chosen_.size() == 2)
        mode_ = Mode::Direkt;
}

// Returns the smaller number first in each mode. The consecutive mode moves cursor_ on with every
// call, so the result depends on the calls before it.
Pair PairSource::Next()
{
    const size_t n = chosen_.size();
    // No pair can be formed here. ReplaceEuroNumbers would write the zeros into the rows, so its
    // caller has to pass at least two chosen numbers.
    if (n < 2)
        return {0, 0};
    if (mode_ == Mode::Direkt)
        return ordered(chosen_[0], chosen_[1]);
    if (mode_ == Mode::Zufaellig) {
        std::uniform_int_distribution<size_t> pos(0, n - 1);
        if (bank_ == 0) {
            const size_t p1 = pos(gen_);
            size_t p2;
            // Draws again until the positions differ. It compares positions, not values, so the
            // chosen numbers must be distinct to give two different Euro numbers.
            do
                p2 = pos(gen_);
            while (p2 == p1);
            return ordered(chosen_[p1], chosen_[p2]);
        }
        size_t p;
        do
            p = pos(gen_);
        while (chosen_[p] == bank_);
        return ordered(chosen_[p], bank_);
    }
    // Without a bank cursor_ is an index into pairs_, with one it is an index into chosen_. The
    // two uses never mix, because bank_ is settled in the constructor.
    if (bank_ == 0) {
        const Pair p = pairs_[cursor_];
        cursor_ = (cursor_ + 1) % pairs_.size();
        return ordered(p.first, p.second);
    }
    // Steps over the bank, which cannot be paired with itself. With 2, 5, 8 chosen and bank 5 the
    // calls give (2,5), (5,8), (2,5) and so on.
    while (chosen_[cursor_] == bank_)
        cursor_ = (cursor_ + 1) % n;
    const int z = chosen_[cursor_];
    cursor_ = (cursor_ + 1) % n;
    return ordered(z, bank_);
}

// The work copy lies in the list's own folder, so the final move does not cross folders. A bare
// file name means the current folder.
std::string WorkCopyPath(const std::string& list)
{
    const size_t slash = list.find_last_of('/');
    return WorkLists::Name(slash == std::string::npos ? "." : list.substr(0, slash), "Eurozahlen");
}

// Asks pairOf for one pair per row, with row numbers counted from 1. A stop returns with ok false
// and no error text, which lets the caller tell it from a failure.
RunResult RewriteEuroNumbers(const std::string& list, const std::function<Pair(int64_t row)>& pairOf,
                             const Step& step)
{
    RunResult res;
    const TipListStream::ListRows count = TipListStream::CountRows(list);
    res.rows = count.rows;
    if (res.rows < 0) {
        res.error = TipListStream::Unreadable("Die Tippliste", list, count.err);
        return res;
    }
    const std::string work = WorkCopyPath(list);
    const int64_t m = progressInterval(res.rows);
    std::string why;
    const int64_t n = TipListStream::CopyBlocks(
        list, work,
        [&](TippSatz* rows, int64_t count, int64_t first) {
            // after a stop the rest is only read past: the copy is dropped
            if (res.stopped || !stepsIn(step, m, first, count, res.rows)) {
                res.stopped = true;
                return int64_t{0};
            }
            for (int64_t i = 0; i < count; ++i) {
                const Pair p = pairOf(first + i);
                // The field holds one byte, so numbers above 255 would be cut; the callers' number
                // limits have to stay below that.
                rows[i].Eurozahlen[0] = static_cast<uint8_t>(p.first);
                rows[i].Eurozahlen[1] = static_cast<uint8_t>(p.second);
            }
            return count;
        },
        true, &why);
    if (n < 0) {
        res.error = why;
        return res;
    }
    if (res.stopped) {
        MadeFiles::RemoveOwn(work);
        return res;
    }
    // The list is replaced only here, after the whole copy has been written. If the move fails,
    // the work copy is removed and the reason returned.
    if (!platform::MoveMadeFile(work, list, &why)) {
        MadeFiles::RemoveOwn(work);
        res.error = why;
        return res;
    }
    res.written = n;
    res.ok = true;
    return res;
}

// Each run builds a new PairSource, so the consecutive mode starts again at the first pair. The
// row number is ignored because the source keeps its own position.
RunResult ReplaceEuroNumbers(const std::string& list, const std::vector<int>& chosen, int bank, Mode mode,
                             std::mt19937& gen, const Step& step)
{
    PairSource source(chosen, bank, mode, gen);
    return RewriteEuroNumbers(list, [&](int64_t) { return source.Next(); }, step);
}

// Brings typed text to the form the parser splits: pairs apart by one blank, numbers by a comma. "
// 1.2, tab, tab, 3;4" style input ends as "1,2 3,4" only if no blank stands beside a separator
// inside a pair; "1, 2" stays two parts and is found faulty later.
std::string NormalizeSequence(std::string_view text)
{
    std::string s(vb::Trim(text));
    for (char& c : s) {
        if (c == '\t')
            c = ' ';
        else if (c == '.' || c == ';')
            c = ',';
    }
    std::string out;
    for (char c : s)
        if (c != ' ' || out.empty() || out.back() != ' ')
            out += c;
    // a tab at either end only shows as a blank after the trim
    return std::string(vb::Trim(out));
}

std::vector<std::string> SequenceParts(const std::string& normalized)
{
    std::vector<std::string> parts;
    if (normalized.empty())
        return parts;
    for (auto p : vb::Split(normalized, ' '))
        parts.emplace_back(p);
    return parts;
}

// Reads digits up to the first other character: "12a" gives 12, while "a" and "" give 0, which
// writable refuses. The cap is applied at every digit, so a long row of digits cannot overflow the
// int.
int LeadingNumber(std::string_view text)
{
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        v = std::min(v * 10 + (c - '0'), 100000);
    }
    return v;
}

namespace {

// Fields after the second are ignored, so "1,2,3" reads as (1,2).
bool readPair(std::string_view part, Pair& p)
{
    const auto v = vb::Split(part, ',');
    if (v.size() < 2)
        return false;
    p = {LeadingNumber(v[0]), LeadingNumber(v[1])};
    return true;
}

bool writable(const Pair& p, int maxStar)
{
    return p.first >= 1 && p.first <= maxStar && p.second >= 1 && p.second <= maxStar && p.first != p.second;
}

} // namespace

// An unreadable part still adds (0,0), which keeps the index of each pair equal to its place in
// the text. Only the first fault is recorded, as a 0-based index, and an empty text counts as
// faulty at 0.
ParsedSequence ParseSequence(const std::string& normalized, int maxStar)
{
    ParsedSequence seq;
    for (const auto& part : SequenceParts(normalized)) {
        Pair p{0, 0};
        const bool read = readPair(part, p);
        if (seq.faulty == SIZE_MAX && (!read || !writable(p, maxStar)))
            seq.faulty = seq.pairs.size();
        seq.pairs.push_back(p);
    }
    if (seq.pairs.empty())
        seq.faulty = 0;
    return seq;
}

// One faulty pair refuses the whole sequence and no row is changed; the rows are counted all the
// same for the result.
RunResult InsertSequence(const std::string& list, const std::string& normalized, int maxStar, const Step& step)
{
    const ParsedSequence seq = ParseSequence(normalized, maxStar);
    if (!seq.Ok()) {
        RunResult res;
        res.rows = TipListStream::CountRows(list).rows;
        res.faultyPair = true;
        res.error = "fehlerhaftes Paar";
        return res;
    }
    const size_t n = seq.pairs.size();
    // Repeats the sequence down the list: with three pairs, row 4 takes index 3 mod 3 = 0, the
    // first pair again.
    return RewriteEuroNumbers(list, [&](int64_t row) { return seq.pairs[static_cast<size_t>(row - 1) % n]; }, step);
}

// Unlike InsertSequence, a faulty sequence is still used as far as it goes. The result then has ok
// false and faultyPair true, with written telling how many rows were filled.
RunResult InsertSequenceIntoFile(const std::string& path, const std::string& normalized, int maxStar,
                                 const Step& step)
{
    RunResult res;
    const ParsedSequence seq = ParseSequence(normalized, maxStar);
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    res.rows = count.rows;
    if (res.rows < 0) {
        res.error = TipListStream::Unreadable("Die Tippliste", path, count.err);
        return res;
    }
    // rows up to the first use of a faulty pair are written, as the run
    // stops there
    const size_t n = seq.pairs.size();
    // The 0-based index of the faulty pair equals the number of good pairs before it. If the third
    // pair is faulty, faulty is 2 and rows 1 and 2 are written. An empty sequence gives 0, so the
    // modulo by n is never reached.
    const int64_t limit = seq.Ok() ? res.rows : std::min<int64_t>(res.rows, static_cast<int64_t>(seq.faulty));
    const int64_t m = progressInterval(res.rows);
    std::string why;
    const bool ok = TipListStream::UpdateBlocks(
        path,
        [&](TippSatz* rows, int64_t count, int64_t first) {
            if (!stepsIn(step, m, first, count, res.rows)) {
                res.stopped = true;
                return false;
            }
            if (first > limit)
                return false;
            // Cuts the block that crosses the limit: with limit 5 and blocks of 4, the block from
            // row 5 fills min(4, 1) = 1 row.
            const int64_t upto = std::min(count, limit - first + 1);
            for (int64_t i = 0; i < upto; ++i) {
                const Pair& p = seq.pairs[static_cast<size_t>(first + i - 1) % n];
                rows[i].Eurozahlen[0] = static_cast<uint8_t>(p.first);
                rows[i].Eurozahlen[1] = static_cast<uint8_t>(p.second);
            }
            return upto > 0;
        },
        &why);
    if (!ok || res.stopped) {
        res.error = why;
        return res;
    }
    res.written = limit;
    res.faultyPair = !seq.Ok();
    res.ok = !res.faultyPair;
    return res;
}

// A file that cannot be read gives an empty table, just like an empty file. Only the first
// semicolon divides a line, and a line without one becomes a name with no sequence.
std::vector<TableRow> LoadSequenceTable(const std::string& path)
{
    std::vector<TableRow> rows;
    const auto text = platform::ReadTextFile(path, lesegrenzen::kSystemText);
    if (!text)
        return rows;
    for (const auto& line : platform::SplitLines(*text)) {
        if (vb::TrimBlanks(line).empty())
            continue;
        const size_t at = line.find(';');
        TableRow r;
        r.name = line.substr(0, at);
        if (at != std::string::npos)
            r.sequence = line.substr(at + 1);
        rows.push_back(std::move(r));
    }
    return rows;
}

// A row with neither name nor sequence is saved as ";", which the loader does not take for a blank
// line, so the row keeps its place. The tick is not saved.
bool SaveSequenceTable(const std::string& path, const std::vector<TableRow>& rows, std::string* error)
{
    std::vector<std::string> lines;
    lines.reserve(rows.size());
    for (const auto& r : rows)
        lines.push_back(std::string(vb::Trim(r.name)) + ";" + std::string(vb::Trim(r.sequence)));
    return platform::WriteFileAtomic(path, platform::JoinCrLf(lines), error);
}

// Stops at the first problem and reports its 0-based row and the part. The text is not normalized
// here, so "1.2" is Unreadable although NormalizeSequence would accept it. A missing number is
// Unreadable too, whereas "a,5" reads as 0 and 5 and is a BadPair.
TableCheck CheckSequenceTable(const std::vector<TableRow>& rows, int maxStar)
{
    TableCheck c;
    for (size_t i = 0; i < rows.size(); ++i) {
        const std::string s(vb::Trim(rows[i].sequence));
        if (s.empty())
            continue;
        // one pass only: three blanks leave two, and so an empty part
        const std::string once = vb::Replace(s, "  ", " ");
        for (auto part : vb::Split(once, ' ')) {
            const auto v = vb::Split(part, ',');
            if (v.size() < 2 || v[0].empty() || v[1].empty()) {
                c.status = TableCheck::Unreadable;
                c.row = i;
                c.part = std::string(part);
                return c;
            }
            if (!writable({LeadingNumber(v[0]), LeadingNumber(v[1])}, maxStar)) {
                c.status = TableCheck::BadPair;
                c.row = i;
                c.part = std::string(part);
                return c;
            }
        }
    }
    return c;
}

// Accepts ASCII letters, digits, blank, hyphen, underscore and the listed umlauts. An empty name
// passes, since CopyTarget has a substitute for it.
bool ValidCopyName(std::string_view name)
{
    static const std::string_view umlauts[] = {"ä", "ö", "ü", "Ä", "Ö", "Ü", "ß"};
    for (size_t i = 0; i < name.size();) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (platform::IsAsciiAlpha(name[i]) || (c >= '0' && c <= '9')) {
            ++i;
            continue;
        }
        if (c == ' ' || c == '-' || c == '_') {
            ++i;
            continue;
        }
        bool letter = false;
        // An umlaut takes more than one byte in UTF-8, so it is compared as a whole and skipped by
        // its full length.
        for (auto u : umlauts)
            if (name.substr(i, u.size()) == u) {
                i += u.size();
                letter = true;
                break;
            }
        if (!letter)
            return false;
    }
    return true;
}

// The name follows the stem directly: "Liste.qxt" with "A" gives "ListeA.qxt", and with an empty
// name and row 3 "Liste_3.qxt".
std::string CopyTarget(const std::string& source, std::string_view name, int rowNr)
{
    const std::string_view trimmed = vb::Trim(name);
    const std::string part =
        (trimmed.empty() ? "_" + std::to_string(rowNr) : std::string(trimmed)) + ".qxt";
    const std::string stem = platform::HasExtension(source, ".qxt") ? source.substr(0, source.size() - 4) : source;
    return stem + part;
}

// Counts characters for the width but cuts by bytes. The blank at a break stays on the upper line,
// so the lines joined give the text again: at width 10, "1,2 3,4 5,6" breaks after the second
// pair. A stretch without blanks is cut at the width. The width must be at least 1, or the loop
// would not advance; an empty text gives one empty line.
std::vector<std::string> BreakPrintLines(std::string_view text, size_t width)
{
    std::vector<std::string> lines;
    std::string_view rest = text;
    while (vb::CharCount(rest) > width) {
        const std::string_view head = vb::LeftChars(rest, width);
        const size_t blank = head.rfind(' ');
        const size_t cut = blank == std::string_view::npos ? head.size() : blank + 1;
        lines.emplace_back(rest.substr(0, cut));
        rest.remove_prefix(cut);
    }
    lines.emplace_back(rest);
    return lines;
}

// Each step runs only while ok holds, so the first failure ends all further output and leads to
// KillDoc.
bool PrintSequenceTable(platform::printer::Device& device, const std::vector<TableRow>& rows, std::string* error)
{
    using platform::printer::Printer;
    Printer p(device);
    const int left = 1440, top = 1440;
    // A device that reports no page height gets no page breaks.
    const int bottom = device.PageHeight() > 0 ? device.PageHeight() - top : INT_MAX;
    bool ok = device.SetPaper(platform::printer::Current().paperSize, platform::printer::kPortrait);
    ok = ok && p.SetFont("Courier New", 12);
    p.CurrentX = left;
    p.CurrentY = 720;
    ok = ok && p.Print("TIRVO_Eurosequenzen" + std::string(30, ' ') + "Seite 1");
    ok = ok && p.SetFont("Courier New", 10);
    p.CurrentY = top;
    auto line = [&](const std::string& text) {
        if (!ok)
            return;
        // Checks before printing whether the whole line still fits. Paper and orientation are set
        // again for the new page, and the position goes back to the top margin.
        if (p.CurrentY + p.LineHeight() > bottom) {
            ok = p.NewPage() && device.SetPaper(platform::printer::Current().paperSize, platform::printer::kPortrait);
            p.CurrentY = top;
        }
        p.CurrentX = left;
        ok = ok && p.Print(text);
    };
    for (const auto& r : rows) {
        if (r.ticked) {
            const std::string s(vb::Trim(r.sequence));
            if (!s.empty()) {
                ok = ok && device.SetBold(true);
                line(r.name);
                ok = ok && device.SetBold(false);
            }
            for (const auto& l : BreakPrintLines(s))
                line(l);
        }
        // Runs for unticked rows as well, so each of them leaves an empty line in the printout.
        line("");
    }
    ok = ok && p.EndDoc();
    if (!ok) {
        // The error text is fetched before the document is dropped, while it still belongs to the
        // step that failed.
        if (error)
            *error = device.Error();
        device.KillDoc();
    }
    return ok;
}

} // namespace modSternEditor
