/*
 * Sorts rows into fourteen classes by the pattern of even and odd numbers, and uses the classes
 * both to filter and to count. Text patterns and number rows meet in the same 5-bit index, which
 * ClassByIndex maps to a class through a table built once. Kolonnen turns the user's ticks into a
 * row test, while CountTippliste and CountZiehungen add to counters the caller owns. The position
 * in kKlasse is the class number throughout, for ticks, counts and bars alike.
 */
#include "filters/zusatz/modZF07.h"

#include "core/ModTools_progress.h"
#include "core/RecordFile.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"

#include <algorithm>
#include <cstdio>

namespace modZF07 {

// The order is shared with kPatterns, Ticks and Anzahl, so moving an entry here alone would put
// captions and tags on the wrong class.
const std::array<Klasse, kKlassen> kKlasse = {{
    {"1x2 (G)erade", "2G"},
    {"1x2 (U)ngerade", "2U"},
    {"3 (G)erade", "3G"},
    {"3 (U)ngerade", "3U"},
    {"4 (G)erade", "4G"},
    {"4 (U)ngerade", "4U"},
    {"5 (G)erade", "5G"},
    {"5 (U)ngerade", "5U"},
    {"keine Kolonne", "0UG"},
    {"2U+3G", "2U3G"},
    {"3U+2G", "3U2G"},
    {"2x2U", "2x2U"},
    {"2x2G", "2x2G"},
    {"2U+2G", "2U2G"},
}};

namespace {

// The patterns of each class, as the class table gives them.
const char* const kPatterns[kKlassen][4] = {
    {"GGUGU", "UGGUG", "GUGGU", "UGUGG"},
    {"UUGUG", "GUUGU", "UGUUG", "GUGUU"},
    {"UGGGU", "GGGUG", "GUGGG"},
    {"GUUUG", "UUUGU", "UGUUU"},
    {"UGGGG", "GGGGU"},
    {"GUUUU", "UUUUG"},
    {"GGGGG"},
    {"UUUUU"},
    {"GUGUG", "UGUGU"},
    {"GGGUU", "UUGGG"},
    {"GGUUU", "UUUGG"},
    {"UUGUU"},
    {"GGUGG"},
    {"GUUGG", "GGUUG", "UGGUU", "UUGGU"},
};

// Reads the letters as binary digits with G as 1, the same numbering ParityIndex uses: "GGUGU" is
// 11010, so 26. Lower-case letters are refused.
int IndexOfPattern(std::string_view p)
{
    if (p.size() != 5)
        return -1;
    int index = 0;
    for (char c : p) {
        if (c != 'G' && c != 'U')
            return -1;
        index = index * 2 + (c == 'G' ? 1 : 0);
    }
    return index;
}

const std::array<int8_t, 32>& ClassByIndex()
{
    // Built on the first call and kept. Classes with fewer than four patterns leave null entries,
    // which are skipped. The patterns must be five letters of G and U, because the index is used
    // unchecked; together they cover all 32 indexes once.
    static const std::array<int8_t, 32> table = [] {
        std::array<int8_t, 32> t{};
        t.fill(-1);
        for (int k = 0; k < kKlassen; ++k)
            for (const char* p : kPatterns[k])
                if (p)
                    t[static_cast<size_t>(IndexOfPattern(p))] = static_cast<int8_t>(k);
        return t;
    }();
    return table;
}

std::string RunText(std::string_view kolonne, char letter)
{
    const std::string l(1, letter);
    std::string k(kolonne);
    // The longest run is sought first, since a run of five also contains runs of four, three and
    // two.
    if (k.find(std::string(5, letter)) != std::string::npos)
        return "1x5";
    if (k.find(std::string(4, letter)) != std::string::npos)
        return "1x4";
    if (k.find(std::string(3, letter)) != std::string::npos)
        return "1x3";
    const std::string pair = l + l;
    const size_t at = k.find(pair);
    if (at == std::string::npos)
        return {};
    // The first pair is blanked out so that the second search cannot find it again: "GGUGG"
    // becomes "--UGG" and yields "2x2", while "GGUGU" yields "1x2".
    k.replace(at, 2, "--");
    return k.find(pair) != std::string::npos ? "2x2" : "1x2";
}

} // namespace

std::string GetKolonne(std::string_view text)
{
    std::string out;
    size_t start = 0;
    for (;;) {
        // The text is cut at each single blank, so two blanks in a row or one at the end produce
        // an empty piece, which counts as 0 and adds a 'G'.
        const size_t blank = text.find(' ', start);
        const std::string_view piece = text.substr(start, blank == std::string_view::npos ? text.npos : blank - start);
        const long v = static_cast<int16_t>(vb::CLng(vb::Val(piece)));
        out += v % 2 == 0 ? 'G' : 'U';
        if (blank == std::string_view::npos)
            break;
        start = blank + 1;
    }
    return out;
}

int KolonneKlasse(std::string_view kolonne)
{
    const int index = IndexOfPattern(vb::TrimBlanks(kolonne));
    return index < 0 ? -1 : ClassByIndex()[static_cast<size_t>(index)];
}

bool KolonneAllowed(std::string_view kolonne, const Ticks& ticks)
{
    const int k = KolonneKlasse(kolonne);
    return k >= 0 && ticks[static_cast<size_t>(k)];
}

// The row 3 7 18 22 41 gives the bits 0 0 1 1 0, so 6. KolonneOfIndex turns that back into
// "UUGGU", which belongs to class 13.
int ParityIndex(const uint8_t zahlen[5])
{
    int index = 0;
    for (int k = 0; k < 5; ++k)
        index = index * 2 + ((zahlen[k] & 1) == 0 ? 1 : 0);
    return index;
}

int KlasseOfIndex(int parityIndex)
{
    return parityIndex < 0 || parityIndex > 31 ? -1 : ClassByIndex()[static_cast<size_t>(parityIndex)];
}

std::string KolonneOfIndex(int parityIndex)
{
    std::string k(5, 'U');
    for (int b = 0; b < 5; ++b)
        if (parityIndex & (1 << (4 - b)))
            k[static_cast<size_t>(b)] = 'G';
    return k;
}

std::string RowText(const uint8_t zahlen[5])
{
    char b[32];
    std::snprintf(b, sizeof b, "%02d %02d %02d %02d %02d", zahlen[0], zahlen[1], zahlen[2], zahlen[3], zahlen[4]);
    return b;
}

std::string GRunText(std::string_view kolonne)
{
    return RunText(kolonne, 'G');
}

std::string URunText(std::string_view kolonne)
{
    return RunText(kolonne, 'U');
}

bool AnyTicked(const Ticks& ticks)
{
    return std::any_of(ticks.begin(), ticks.end(), [](bool t) { return t; });
}

std::string SettingsText(const Ticks& ticks)
{
    std::string s;
    for (int k = kKlassen - 1; k >= 0; --k)
        if (ticks[static_cast<size_t>(k)]) {
            if (!s.empty())
                s += ' ';
            s += kKlasse[static_cast<size_t>(k)].tag;
        }
    // All fourteen tags with their blanks take 52 characters, so a long choice is cut; 39 plus the
    // three dots keeps within 42.
    if (s.size() > 42)
        s = s.substr(0, 39) + "...";
    return s;
}

modZusatzfilter::Criterion Kolonnen(const Ticks& ticks)
{
    // The ticks are resolved once for all 32 patterns and copied into the test, so each row costs
    // one lookup and later ticking has no effect on the run.
    std::array<bool, 32> keep{};
    for (int i = 0; i < 32; ++i) {
        const int k = KlasseOfIndex(i);
        keep[static_cast<size_t>(i)] = k >= 0 && ticks[static_cast<size_t>(k)];
    }
    return [keep](const TippSatz& row) { return keep[static_cast<size_t>(ParityIndex(row.Zahlen))]; };
}

CountResult CountTippliste(const std::string& listPath, Anzahl& counts, const Step& step, std::string* error)
{
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return CountResult::FileError;
    }
    const auto n = static_cast<int32_t>(rows);
    const int32_t interval = ModTools::ProgressInterval(n);
    bool stopped = false;
    const bool ok = TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t count, int64_t first) {
            for (int64_t k = 0; k < count; ++k) {
                const auto r = static_cast<int32_t>(first + k);
                // The step is asked before the row is counted, so after a stop `counts` holds just
                // the rows before this one.
                if (r % interval == 0 && step && !step(r, n)) {
                    stopped = true;
                    return false;
                }
                const int c = KlasseOfIndex(ParityIndex(block[k].Zahlen));
                if (c >= 0)
                    ++counts[static_cast<size_t>(c)];
            }
            return true;
        },
        error);
    // Tested before `ok`, because the stop also ends the reading early and must not be reported as
    // a file error.
    if (stopped)
        return CountResult::Stopped;
    return ok ? CountResult::Done : CountResult::FileError;
}

bool ReadZiehungen(const std::string& drawFile, int32_t von, int32_t bis, std::vector<ZiehungSatz>& out,
                   std::string* error)
{
    out.clear();
    RecordFile<ZiehungSatz> f;
    if (!f.Open(drawFile, true)) {
        if (error)
            *error = f.Error();
        return false;
    }
    // The range is cut to the records that exist: 0 to 10 in a file of 7 becomes 1 to 7. If
    // nothing remains, that is a success with no draws.
    const int64_t last = std::min<int64_t>(bis, f.Count());
    const int64_t first = std::max<int64_t>(1, von);
    if (first > last)
        return true;
    out.resize(static_cast<size_t>(last - first + 1));
    if (f.ReadBlock(first, out.data(), last - first + 1) != last - first + 1) {
        out.clear();
        if (error)
            *error = f.Error().empty() ? "Die Ziehungsdatei " + drawFile + " ist unvollständig." : f.Error();
        return false;
    }
    return true;
}

// Adds to what `counts` already holds, so the caller must clear it for a fresh count.
void CountZiehungen(const std::vector<ZiehungSatz>& draws, Anzahl& counts)
{
    for (const ZiehungSatz& z : draws) {
        const int c = KlasseOfIndex(ParityIndex(z.Zahlen));
        if (c >= 0)
            ++counts[static_cast<size_t>(c)];
    }
}

std::array<Bar, kKlassen> Bars(const Anzahl& counts)
{
    std::array<Bar, kKlassen> bars;
    for (size_t i = 0; i < bars.size(); ++i) {
        bars[i].value = static_cast<double>(counts[i]) + 1;
        bars[i].valueText = ModTools::FormatAnzahl(counts[i]);
    }
    return bars;
}

// Summed in 64 bits, as fourteen 32-bit counts together may exceed the range of one.
int64_t Pruefsumme(const Anzahl& counts)
{
    int64_t s = 0;
    for (int32_t c : counts)
        s += c;
    return s;
}

} // namespace modZF07
