/*
 * Ranks the numbers 1 to 50 by how often they were drawn and derives further number lists from
 * dates or from other numbers. A keyed ranking turns the target date into a week, month, quarter,
 * zodiac sign or moon phase, counts the numbers of the draws with the same key and sorts them by
 * count. The versions that take a file name load records through LeseZiehungen and then call the
 * version for a span. A keyed ranking gives an empty text when a date or a record cannot be used.
 */
#include "analysis/modRangfolgen.h"

#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "draws/modComboLoader.h"
#include "draws/modSaveRestore.h"
#include "draws/modZiehungsDaten.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <optional>

namespace modRangfolgen {

namespace {

using namespace std::chrono;

int wert(std::string_view s)
{
    return vb::CLng(vb::Val(s));
}

// substr throws for a start past the end, so a text that is too short gives an empty view instead.
std::string_view teil(std::string_view s, size_t pos, size_t len)
{
    return pos < s.size() ? s.substr(pos, len) : std::string_view{};
}

// Day and month are read by position, at 0 and 3, without checking that the date exists. The key
// lambdas below ask LeseDatum first for that reason.
int tag(std::string_view datum)
{
    return wert(teil(datum, 0, 2));
}

int monat(std::string_view datum)
{
    return wert(teil(datum, 3, 2));
}

std::string zwei(int n)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The numbers of a numbers text; runs of blanks give no number.
std::vector<int> zahlenAus(std::string_view text)
{
    std::vector<int> out;
    for (std::string_view p : vb::Split(vb::Trim(text), ' '))
        if (!p.empty())
            out.push_back(wert(p));
    return out;
}

std::string verbinden(const std::vector<int>& zahlen, const char* sep)
{
    std::string out;
    for (int n : zahlen) {
        if (!out.empty())
            out += sep;
        out += std::to_string(n);
    }
    return out;
}

struct Zeichen {
    const char* name;
    char glyphe;
};
// by sign number 1..12
constexpr Zeichen kZeichen[13] = {{"", ' '},          {"Steinbock", 'j'}, {"Wassermann", 'k'}, {"Fische", 'l'},
                                  {"Widder", 'a'},    {"Stier", 'b'},     {"Zwillinge", 'c'},  {"Krebs", 'd'},
                                  {"Löwe", 'e'},      {"Jungfrau", 'f'},  {"Waage", 'g'},      {"Skorpion", 'h'},
                                  {"Schütze", 'i'}};

const char* const kPhasen[9] = {"",         "Neumond",            "1/4 Mond zunehmend", "1/2 Mond zunehmend",
                                "3/4 Mond zunehmend", "Vollmond", "3/4 Mond abnehmend", "1/2 Mond abnehmend",
                                "1/4 Mond abnehmend"};

using Zaehler = std::array<int32_t, 51>;

// Counts the numbers of every draw whose key equals the target's; false on a
// draw that cannot be keyed or holds a number outside 0..50.
template <typename Key>
bool zaehle(std::span<const ZiehungSatz> draws, Key key, const decltype(key(std::string_view{}))& ziel, Zaehler& c)
{
    c.fill(0);
    for (const ZiehungSatz& z : draws) {
        const std::string datum = z.DatumText();
        // The key is formed for draws that will not match too, so a single unusable date rejects
        // the whole ranking instead of shifting its counts unnoticed.
        const auto k = key(datum);
        if (!k)
            return false;
        // This loop has to finish before any counting, since a number above 50 would index past
        // the 51 counters. A 0 is allowed and counted, but the rankings do not list it.
        for (uint8_t n : z.Zahlen)
            if (n > 50)
                return false;
        // ziel is dereferenced without a test because schluesselRanking returns earlier when the
        // target date has no key.
        if (*k != *ziel)
            continue;
        for (uint8_t n : z.Zahlen)
            ++c[n];
    }
    return true;
}

// All 50 numbers by falling count, equal counts by falling number.
std::string alleNachZaehlung(const Zaehler& c)
{
    std::vector<int> zahlen;
    zahlen.reserve(50);
    for (int n = 50; n >= 1; --n)
        zahlen.push_back(n);
    // The list starts in falling order and the sort must be stable to keep it among equal counts:
    // if 7 and 12 both occur three times, 12 comes first. Numbers with count 0 stay in, at the
    // end.
    std::stable_sort(zahlen.begin(), zahlen.end(), [&](int a, int b) { return c[a] > c[b]; });
    return verbinden(zahlen, ",");
}

template <typename Key>
std::string schluesselRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum, Key key)
{
    const auto ziel = key(zielDatum);
    if (!ziel)
        return {};
    // Needs no initial value, since zaehle zeroes the counters before it counts.
    Zaehler c;
    if (!zaehle(draws, key, ziel, c))
        return {};
    return alleNachZaehlung(c);
}

// Like the keys below, this one gives no value for an invalid date. A default such as month 0
// would make invalid dates match each other.
auto wochenKey = [](std::string_view d) -> std::optional<int> {
    if (!modZiehungsDaten::LeseDatum(d))
        return std::nullopt;
    return wert(modComboLoader::GetKalenderwoche(d, true));
};
auto monatsKey = [](std::string_view d) -> std::optional<int> {
    if (!modZiehungsDaten::LeseDatum(d))
        return std::nullopt;
    return GetMonat(d);
};
auto quartalsKey = [](std::string_view d) -> std::optional<int> {
    if (!modZiehungsDaten::LeseDatum(d))
        return std::nullopt;
    return GetQuartal(d);
};
auto tierkreisKey = [](std::string_view d) -> std::optional<std::string> {
    if (!modZiehungsDaten::LeseDatum(d))
        return std::nullopt;
    return GetTierkreiszeichen(d, false, false);
};
auto mondKey = [](std::string_view d) -> std::optional<std::string> {
    if (!modZiehungsDaten::LeseDatum(d))
        return std::nullopt;
    return GetMondphase(d, true);
};

// A failed read gives an empty text. An empty range is no failure: pass still runs on zero draws,
// and a keyed ranking with a valid date then lists 50 down to 1.
template <typename Pass>
std::string ausDatei(const std::string& datei, int32_t first, int32_t last, Pass pass)
{
    std::vector<ZiehungSatz> draws;
    if (!LeseZiehungen(datei, first, last, draws))
        return {};
    return pass(std::span<const ZiehungSatz>(draws));
}

} // namespace

// --- calendar keys -------------------------------------------------------------

int16_t GetMonat(std::string_view datum)
{
    return static_cast<int16_t>(monat(datum));
}

int16_t GetQuartal(std::string_view datum)
{
    const int m = monat(datum);
    // Months 1 to 3 give 1 and month 12 gives 11 / 3 + 1 = 4; 0 stands for an unusable month.
    return static_cast<int16_t>(m >= 1 && m <= 12 ? (m - 1) / 3 + 1 : 0);
}

// Day 19 of month 1 is still sign 1 and day 20 is sign 2. In month 12 the signs wrap: day 22 gives
// 12 % 12 + 1 = 1. The result is 0 when the month is not 1 to 12.
int TierkreisNummer(std::string_view datum)
{
    // the last day of each month's first sign
    static constexpr int kGrenze[13] = {0, 19, 18, 20, 19, 20, 20, 22, 22, 22, 22, 21, 21};
    const int m = monat(datum);
    if (m < 1 || m > 12)
        return 0;
    // month m begins in sign m (January: Steinbock) and ends in the next
    return tag(datum) <= kGrenze[m] ? m : m % 12 + 1;
}

std::string GetTierkreiszeichen(std::string_view datum, bool mitGlyphe, bool mitNummer)
{
    // n lies in 0 to 12 and indexes kZeichen directly. For 0 the name is empty, yet the requested
    // blank or number is still added, so mitNummer alone gives " 0".
    const int n = TierkreisNummer(datum);
    std::string out = kZeichen[n].name;
    if (mitGlyphe) {
        out += ' ';
        if (n)
            out += kZeichen[n].glyphe;
    }
    if (mitNummer)
        out += " " + std::to_string(n);
    return out;
}

int MondphaseNummer(std::string_view datum)
{
    const auto d = modZiehungsDaten::LeseDatum(datum);
    if (!d)
        return 0;
    // days since 30.12.1899, the old runtime's day 0
    const double tage = static_cast<double>((sys_days{*d} - sys_days{1899y / December / 30}).count());
    // Dividing by the mean length of a lunar month counts the cycles since day 0, shifted by a
    // constant. Only the fraction f matters, the place within the current cycle.
    const double x = tage / 29.530589 + 0.9291176;
    const double f = x - std::floor(x);
    // Adding 0.5 centres each of the eight phases on its eighth of the cycle. f = 0.5 gives
    // floor(4.5) + 1 = 5, the full moon; from f = 0.9375 on the result is 9, which wraps to 1, the
    // new moon.
    int phase = static_cast<int>(std::floor(f * 8 + 0.5)) + 1;
    return phase == 9 ? 1 : phase;
}

std::string GetMondphase(std::string_view datum, bool mitNummer)
{
    const int p = MondphaseNummer(datum);
    if (!p)
        return {};
    std::string out = kPhasen[p];
    if (mitNummer)
        out += "," + std::to_string(p);
    return out;
}

// --- rankings ------------------------------------------------------------------

bool LeseZiehungen(const std::string& datei, int32_t first, int32_t last, std::vector<ZiehungSatz>& out)
{
    out.clear();
    // Record numbers start at 1. Only the start moves, so a range from -3 to 5 reads the five
    // records 1 to 5.
    if (first < 1)
        first = 1;
    // An empty range succeeds before the file is opened, so a missing file goes unnoticed here.
    if (last < first)
        return true;
    RecordFile<ZiehungSatz> f;
    if (!f.Open(datei, true))
        return false;
    out.resize(static_cast<size_t>(last - first + 1));
    const int64_t got = f.ReadBlock(first, out.data(), static_cast<int64_t>(out.size()));
    // All or nothing: a range reaching past the last record fails and leaves out empty instead of
    // giving a shorter list.
    if (got != static_cast<int64_t>(out.size())) {
        out.clear();
        return false;
    }
    return true;
}

std::string WochenRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum)
{
    return schluesselRanking(draws, zielDatum, wochenKey);
}
std::string MonatsRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum)
{
    return schluesselRanking(draws, zielDatum, monatsKey);
}
std::string QuartalsRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum)
{
    return schluesselRanking(draws, zielDatum, quartalsKey);
}
std::string TierkreisRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum)
{
    return schluesselRanking(draws, zielDatum, tierkreisKey);
}
std::string MondphasenRanking(std::span<const ZiehungSatz> draws, std::string_view zielDatum)
{
    return schluesselRanking(draws, zielDatum, mondKey);
}

// Unlike the keyed rankings, this one counts every draw given, passes over a number above 50
// without rejecting the rest, and leaves out numbers that were not drawn.
std::string ZiehungsRanking(std::span<const ZiehungSatz> draws)
{
    Zaehler c{};
    for (const ZiehungSatz& z : draws)
        for (uint8_t n : z.Zahlen)
            if (n <= 50)
                ++c[n];
    std::vector<int> zahlen;
    for (int n = 50; n >= 1; --n)
        if (c[static_cast<size_t>(n)] > 0)
            zahlen.push_back(n);
    std::stable_sort(zahlen.begin(), zahlen.end(), [&](int a, int b) { return c[a] > c[b]; });
    return verbinden(zahlen, ",");
}

// The inner call does not recurse: its first argument is a span, so overload resolution picks the
// version that works on loaded draws.
#define DATEI_PASS(Name)                                                                                    \
    std::string Name(const std::string& datei, int32_t first, int32_t last, std::string_view zielDatum)     \
    {                                                                                                       \
        return ausDatei(datei, first, last, [&](std::span<const ZiehungSatz> d) { return Name(d, zielDatum); }); \
    }
DATEI_PASS(WochenRanking)
DATEI_PASS(MonatsRanking)
DATEI_PASS(QuartalsRanking)
DATEI_PASS(TierkreisRanking)
DATEI_PASS(MondphasenRanking)
#undef DATEI_PASS

std::string ZiehungsRanking(const std::string& datei, int32_t first, int32_t last, std::string_view)
{
    return ausDatei(datei, first, last, [](std::span<const ZiehungSatz> d) { return ZiehungsRanking(d); });
}

// --- push lists ----------------------------------------------------------------

std::string Nachbarzahlen(std::string_view zahlen)
{
    std::array<bool, 52> mark{};
    for (int n : zahlenAus(zahlen)) {
        if (n < 1 || n > 50)
            continue;
        // The numbers form a ring in which 50 and 1 are neighbours, so "50" gives "1,49". A given
        // number is listed itself when it lies next to another one: "4 5" gives "3,4,5,6".
        mark[static_cast<size_t>(n == 1 ? 50 : n - 1)] = true;
        mark[static_cast<size_t>(n == 50 ? 1 : n + 1)] = true;
    }
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        if (mark[static_cast<size_t>(n)])
            out.push_back(n);
    return verbinden(out, ",");
}

std::string Lueckenzahlen(std::string_view zahlen)
{
    std::array<bool, 52> mark{};
    for (int n : zahlenAus(zahlen))
        if (n >= 0 && n <= 50)
            mark[static_cast<size_t>(n)] = true;
    std::vector<int> out;
    // Only a gap of exactly one number counts: "3 5 8" gives 4, but neither 6 nor 7. The bounds
    // keep both neighbours within 1 to 50, so a marked 0 has no effect.
    for (int m = 2; m <= 49; ++m)
        if (!mark[static_cast<size_t>(m)] && mark[static_cast<size_t>(m - 1)] && mark[static_cast<size_t>(m + 1)])
            out.push_back(m);
    return verbinden(out, ",");
}

std::string Datumszahlen(std::string_view datum)
{
    const std::string w = modSaveRestore::GetZiehungswoche(datum);
    std::array<bool, 54> mark{};
    // Collecting the values as marks prints a value that occurs twice only once, and in rising
    // order. Marks at 0 and from 51 to 53 are accepted but not printed.
    auto markiere = [&](int n) {
        // years from 2054 on lie outside the marks
        if (n >= 0 && n <= 53)
            mark[static_cast<size_t>(n)] = true;
    };
    markiere(wert(teil(w, 0, 2)));
    // The size test prevents size() - 2 from wrapping around on a text of fewer than two
    // characters.
    markiere(wert(w.size() >= 2 ? std::string_view(w).substr(w.size() - 2) : std::string_view(w)));
    markiere(tag(datum));
    markiere(monat(datum));
    int summe = 0;
    for (char ch : w + std::string(datum))
        if (ch >= '0' && ch <= '9')
            summe += ch - '0';
    std::string out;
    for (int n = 1; n <= 50; ++n)
        if (mark[static_cast<size_t>(n)])
            out += std::to_string(n) + " ";
    // The digit sum of week text and date comes last, outside the rising order, and may repeat a
    // marked number. A sum of 53 appears as 3 and one of 50 as 0.
    return out + std::to_string(summe % 50);
}

std::string FehlendeDekaden(std::string_view zahlen)
{
    // Decades run from 1 to 10, 11 to 20 and so on; subtracting 1 before dividing puts 10 into
    // slot 0 and 50 into slot 4.
    std::array<bool, 5> belegt{};
    for (int n : zahlenAus(zahlen))
        if (n >= 1 && n <= 50)
            belegt[static_cast<size_t>((n - 1) / 10)] = true;
    std::string out;
    for (int d = 0; d < 5; ++d)
        if (!belegt[static_cast<size_t>(d)])
            for (int n = d * 10 + 1; n <= d * 10 + 10; ++n)
                out += std::to_string(n) + " ";
    return std::string(vb::Trim(out));
}

std::string FehlendeEndziffern(std::string_view zahlen)
{
    std::array<bool, 10> belegt{};
    // A negative number would give a negative remainder and thus a bad index. There is no upper
    // bound, so 57 also occupies the final digit 7.
    for (int n : zahlenAus(zahlen))
        if (n >= 0)
            belegt[static_cast<size_t>(n % 10)] = true;
    std::string out;
    // Final digit 0 starts at 10 because 0 is not on the list: it gives 10 to 50 in steps of ten,
    // while digit 3 gives 3, 13, 23, 33 and 43.
    for (int e = 0; e < 10; ++e)
        if (!belegt[static_cast<size_t>(e)])
            for (int n = e == 0 ? 10 : e; n <= 50; n += 10)
                out += std::to_string(n) + " ";
    return std::string(vb::Trim(out));
}

std::string Differenz50(std::string_view zahlen)
{
    // Order and repeats of the input are kept: "10 50 10" gives "40,0,40".
    std::vector<int> out;
    for (int n : zahlenAus(zahlen))
        out.push_back(50 - n);
    return verbinden(out, ",");
}

std::string Nachfolgezahlen(std::span<const ZiehungSatz> alle, int zahl, int32_t first, int32_t last)
{
    const int32_t r = static_cast<int32_t>(alle.size());
    // A last of 0 means no upper limit; draw r - 1 is the final one that still has a successor.
    if (last == 0)
        last = r - 1;
    Zaehler c{};
    bool gezaehlt = false;
    // i is the 1-based number of a draw, so alle[i - 1] is that draw and alle[i] its successor.
    // The bound i < r keeps the successor inside the array even when last is too large.
    for (int32_t i = std::max(first, 1); i <= last && i < r; ++i) {
        const ZiehungSatz& z = alle[static_cast<size_t>(i - 1)];
        if (std::find(std::begin(z.Zahlen), std::end(z.Zahlen), zahl) == std::end(z.Zahlen))
            continue;
        for (uint8_t n : alle[static_cast<size_t>(i)].Zahlen)
            if (n <= 50) {
                ++c[n];
                gezaehlt = true;
            }
    }
    if (!gezaehlt)
        return {};
    int32_t hoechste = 0;
    for (int n = 1; n <= 50; ++n)
        hoechste = std::max(hoechste, c[static_cast<size_t>(n)]);
    // Successors that hold nothing but 0 set gezaehlt yet leave the counts of 1 to 50 at zero.
    // Without this test all fifty numbers would tie as the most frequent.
    if (hoechste == 0)
        return {};
    std::string out;
    for (int n = 1; n <= 50; ++n)
        if (c[static_cast<size_t>(n)] == hoechste)
            out += zwei(n) + " ";
    out += ";" + modZiehungsDaten::FormatGanz(hoechste);
    return std::string(vb::Trim(out));
}

std::string Nachfolgezahlen(const std::string& datei, int zahl, int32_t first, int32_t last)
{
    std::vector<ZiehungSatz> alle;
    // The whole file is loaded because first and last count from its start and the successor of
    // draw last lies outside that range.
    const int32_t r = static_cast<int32_t>(RecordFile<ZiehungSatz>::CountOf(datei));
    if (!LeseZiehungen(datei, 1, r, alle))
        return {};
    return Nachfolgezahlen(alle, zahl, first, last);
}

std::string HoechsteWerte(int anzahl, std::string_view zeile)
{
    if (anzahl < 1)
        return {};
    std::string s(zeile);
    // The minus sign is a separator as well, so values are not read as negative: "-5" counts as 5.
    for (char& ch : s)
        if (ch == ',' || ch == ':' || ch == ';' || ch == '-' || ch == '_' || ch == '/' || ch == '\t')
            ch = ' ';
    std::vector<std::string_view> stuecke;
    for (std::string_view p : vb::Split(vb::Trim(s), ' '))
        if (!p.empty())
            stuecke.push_back(p);
    // The first piece is not ranked, so u counts the values behind it and positions run from 1 to
    // u. Asking for more than u gives an empty text, not a shorter list.
    const int u = static_cast<int>(stuecke.size()) - 1;
    if (u < anzahl)
        return {};
    // (value, position): the highest value first, equal values by falling position
    std::vector<std::pair<int32_t, int>> werte;
    werte.reserve(static_cast<size_t>(u));
    for (int k = 1; k <= u; ++k)
        werte.emplace_back(vb::CLng(vb::Val(stuecke[static_cast<size_t>(k)])), k);
    // Positions differ, so no two entries compare equal and a plain sort is enough. "7: 4 9 9 2"
    // with anzahl 2 gives "03 02": both nines win, the later position first.
    std::sort(werte.begin(), werte.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second > b.second;
    });
    std::string out;
    for (int i = 0; i < anzahl; ++i)
        out += zwei(werte[static_cast<size_t>(i)].second) + " ";
    return std::string(vb::Trim(out));
}

} // namespace modRangfolgen
