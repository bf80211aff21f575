/*
 * Classes rows of five numbers by their remainders on division by 3, counts how often each of the
 * resulting codes was drawn, and edits a set of chosen codes. ClassOf yields a digit, CodeOf joins
 * five of them, and the text functions take a code apart in the same digit order.
 * CountModulationHits drives the cache: it reads the stored counts, checks them against the draws
 * and their side record, counts what is missing and can write both files back. The selection tools
 * fill or thin out a set, which Criterion finally turns into the row test.
 */
#include "filters/zusatz/modZF06.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"

#include "core/Quellkennung.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/OpenToRead.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>
#include <numeric>

namespace modZF06 {

namespace {

// Indexed by class digit, so the order must agree with ClassOf. CodeOfPattern relies on it too
// when it turns a symbol back into its digit.
constexpr char kSymbols[3] = {'0', '-', '+'};
constexpr int kRecords = kModulations + 1;
constexpr int kCacheBytes = kRecords * 4;
// The limit ReadCache reads with must equal the size WriteCache produces, or a complete cache
// could be turned away as too large.
static_assert(lesegrenzen::kModulationsTabelle.bytes == kCacheBytes);

int Pow3(int e)
{
    int v = 1;
    while (e-- > 0)
        v *= 3;
    return v;
}

int16_t Le16(const unsigned char* p)
{
    return static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
}

void PutLe16(unsigned char* p, int32_t v)
{
    // Only the low 16 bits are kept, low byte first: 244 becomes F4 00 and the code -1 becomes FF
    // FF.
    const auto u = static_cast<uint16_t>(static_cast<int16_t>(v));
    p[0] = static_cast<unsigned char>(u & 0xFF);
    p[1] = static_cast<unsigned char>(u >> 8);
}

} // namespace

int ClassOf(int n)
{
    if (n < 1 || n > 50)
        return -1;
    switch (n % 3) {
    case 0:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}

// Each step moves the digits so far up one base-3 place. The numbers 1 2 3 4 5 have the digits 2 1
// 0 2 1, so the code grows 2, 7, 21, 65, 196.
int CodeOf(const uint8_t (&zahlen)[5])
{
    int code = 0;
    for (uint8_t z : zahlen) {
        const int k = ClassOf(z);
        if (k < 0)
            return -1;
        code = code * 3 + k;
    }
    return code;
}

std::string CodeText(int code)
{
    std::string s(5, '0');
    for (int p = 5; p >= 1; --p) {
        s[static_cast<size_t>(p - 1)] = static_cast<char>('0' + code % 3);
        code /= 3;
    }
    return s;
}

char Symbol(int code, int p)
{
    // The division brings the wanted digit to the lowest place. For code 196 and position 2, 196 /
    // 27 is 7 and 7 % 3 is 1, which is '-'.
    return kSymbols[(code / Pow3(5 - p)) % 3];
}

std::string Pattern(int code)
{
    std::string s;
    for (int p = 1; p <= 5; ++p) {
        if (p > 1)
            s += ' ';
        s += Symbol(code, p);
    }
    return s;
}

std::string EntryText(int code)
{
    std::string n = std::to_string(code + 1);
    // The padding needs a code in 0..242: the entry number then has at most three digits and 3 -
    // n.size() cannot wrap below zero.
    return std::string(3 - n.size(), ' ') + n + " # " + Pattern(code);
}

std::string DrawPattern(const uint8_t (&zahlen)[5])
{
    std::string s;
    for (uint8_t z : zahlen) {
        if (!s.empty())
            s += ' ';
        const int k = ClassOf(z);
        s += k < 0 ? '?' : kSymbols[k];
    }
    return s;
}

int CodeOfPattern(std::string_view pattern)
{
    // Five symbols and four blanks: the symbols sit at the even offsets 0 to 8, the blanks at the
    // odd ones between them.
    if (pattern.size() != 9)
        return -1;
    int code = 0;
    for (int p = 0; p < 5; ++p) {
        if (p > 0 && pattern[static_cast<size_t>(2 * p - 1)] != ' ')
            return -1;
        const char c = pattern[static_cast<size_t>(2 * p)];
        const char* at = std::find(std::begin(kSymbols), std::end(kSymbols), c);
        if (at == std::end(kSymbols))
            return -1;
        code = code * 3 + static_cast<int>(at - std::begin(kSymbols));
    }
    return code;
}

std::string SpacedSearch(std::string_view typed)
{
    if (typed.size() != 5)
        return std::string(typed);
    std::string s;
    for (char c : typed) {
        if (!s.empty())
            s += ' ';
        s += c;
    }
    return s;
}

modZusatzfilter::Criterion Criterion(const Auswahl& chosen)
{
    // The set is copied into the test, so ticking afterwards does not change a test already made.
    // A row without a code is dropped, and -1 never becomes a bit index.
    return [chosen](const TippSatz& row) {
        const int code = CodeOf(row.Zahlen);
        return code >= 0 && chosen.test(static_cast<size_t>(code));
    };
}

int32_t ProgressInterval(int32_t rows)
{
    return rows / 100 + 1;
}

std::string CachePath(lotterie::Lotterie l)
{
    return platform::ProgPath(l == lotterie::Lotterie::Eurojackpot ? "DAT/QXZF06.dat" : "DAT/RZZF06.dat");
}

// Only Ok fills `out`. The records are gathered in a local copy that is handed over after the last
// check, so a cache that fails halfway leaves no partial counts behind.
CacheState ReadCache(const std::string& path, Treffer& out, std::string* grund)
{
    out = Treffer{};
    int err = 0;
    const auto gelesen = platform::ReadBounded(path, lesegrenzen::kModulationsTabelle, &err);
    if (!gelesen && err == ENOENT)
        return CacheState::Missing;
    // a cache too large is a damaged one of the program's; anything else is
    // not the program's to replace
    if (!gelesen && err == platform::kTooLarge)
        return CacheState::Damaged;
    if (!gelesen) {
        if (grund)
            *grund = lesegrenzen::Unlesbar(path, err, lesegrenzen::kModulationsTabelle);
        return CacheState::Refused;
    }
    const auto* bytes = reinterpret_cast<const unsigned char*>(gelesen->data());
    if (static_cast<int>(gelesen->size()) != kCacheBytes)
        return CacheState::Damaged;
    Treffer t;
    std::bitset<kModulations> seen;
    int64_t sum = 0;
    for (int r = 0; r < kModulations; ++r) {
        const int16_t index = Le16(&bytes[static_cast<size_t>(4 * r)]);
        const int16_t hits = Le16(&bytes[static_cast<size_t>(4 * r + 2)]);
        // The records may come in any order, but 243 valid and distinct indexes must name every
        // modulation exactly once, so no count can be missing after the loop.
        if (index < 0 || index >= kModulations || seen.test(static_cast<size_t>(index)) || hits < 0)
            return CacheState::Damaged;
        seen.set(static_cast<size_t>(index));
        t.hits[static_cast<size_t>(index)] = hits;
        sum += hits;
    }
    const int16_t last = Le16(&bytes[4 * kModulations]);
    t.counted = Le16(&bytes[4 * kModulations + 2]);
    // every counted draw has at most one modulation
    if (last != kRecords || t.counted < 0 || sum > t.counted)
        return CacheState::Damaged;
    out = t;
    return CacheState::Ok;
}

bool WriteCache(const std::string& path, const Treffer& t, std::string* error)
{
    std::vector<unsigned char> bytes(kCacheBytes);
    for (int r = 0; r < kModulations; ++r) {
        PutLe16(&bytes[static_cast<size_t>(4 * r)], r);
        PutLe16(&bytes[static_cast<size_t>(4 * r + 2)], t.hits[static_cast<size_t>(r)]);
    }
    PutLe16(&bytes[4 * kModulations], kRecords);
    PutLe16(&bytes[4 * kModulations + 2], t.counted);
    platform::WorkFile f(path);
    if (!f.Write(bytes.data(), bytes.size()) || !f.Commit()) {
        if (error)
            *error = FileErrorBox::Text(f);
        return false;
    }
    return true;
}

// Chains the checksum over two bytes per draw, each result seeding the next, so the order of the
// draws matters. A draw without a modulation goes in as -1 and still holds its place. An `n`
// beyond the draws stops at their end.
uint64_t Fingerabdruck(const DrawCodes& draws, int32_t n)
{
    uint64_t h = quellkennung::kAnfang;
    for (int32_t i = 0; i < n && i < static_cast<int32_t>(draws.size()); ++i) {
        unsigned char b[2];
        PutLe16(b, draws[static_cast<size_t>(i)]);
        h = quellkennung::Pruefsumme(std::string_view(reinterpret_cast<const char*>(b), 2), h);
    }
    return h;
}

namespace {

constexpr const char* kZF06Quelle = "Modulationen der Ziehungen";

// The cache answers to the draws it counted and holds what was written.
bool zf06Passt(const std::string& cachePath, const Treffer& t, const DrawCodes& draws)
{
    const auto k = quellkennung::Lies(cachePath);
    const auto bytes = platform::ReadBounded(cachePath, lesegrenzen::kModulationsTabelle);
    if (!k || !bytes)
        return false;
    // The expected record starts as a copy of the stored one, and the fields that must hold are
    // then set from the draws and the cache bytes. Any field left alone equals itself, so the
    // comparison judges only those that were set.
    auto soll = *k;
    soll.quelle = kZF06Quelle;
    soll.quelleLaenge = t.counted;
    soll.quelleSumme = Fingerabdruck(draws, t.counted);
    soll.lesart.clear();
    quellkennung::MitDatei(soll, *bytes);
    return *k == soll;
}

} // namespace

CountResult CountModulationHits(const std::string& cachePath, const DrawCodes& draws, bool writeCache)
{
    CountResult r;
    r.state = ReadCache(cachePath, r.treffer, &r.unlesbar);
    if (r.state == CacheState::Refused)
        writeCache = false;
    const auto rows = static_cast<int32_t>(draws.size());
    // The order of the tests matters: the side record is consulted only for an Ok cache that
    // claims no more draws than exist. If any test fails, the counts start again from zero, while
    // `state` still tells what was read.
    if (r.state != CacheState::Ok || r.treffer.counted > rows || !zf06Passt(cachePath, r.treffer, draws)) {
        r.treffer = Treffer{};
        r.rebuilt = r.state != CacheState::Missing && r.state != CacheState::Refused;
    }
    // Index 0 is the first draw, so `counted` is also the index of the first draw not yet counted.
    // With 1000 counted and 1003 draws, the indexes 1000 to 1002 are added.
    for (int32_t i = r.treffer.counted; i < rows; ++i) {
        const int code = draws[static_cast<size_t>(i)];
        if (code >= 0 && code < kModulations)
            ++r.treffer.hits[static_cast<size_t>(code)];
    }
    r.treffer.counted = rows;
    if (writeCache && rows > 0) {
        r.written = WriteCache(cachePath, r.treffer, &r.error);
        // the record goes with the counts written; without it the next
        // opening counts every draw again
        auto k = quellkennung::Kennung{};
        k.quelle = kZF06Quelle;
        k.quelleLaenge = rows;
        k.quelleSumme = Fingerabdruck(draws, rows);
        // The cache is read back so that the record describes the bytes actually on disk. If the
        // write or this read fails, the record is removed below.
        const auto bytes = r.written ? platform::ReadBounded(cachePath, lesegrenzen::kModulationsTabelle) : std::nullopt;
        if (bytes)
            quellkennung::MitDatei(k, *bytes);
        if (!bytes || !quellkennung::Schreibe(cachePath, k))
            quellkennung::Entferne(cachePath);
    }
    return r;
}

std::vector<int32_t> HitClasses(const std::array<int32_t, kModulations>& hits)
{
    const int32_t maxHits = *std::max_element(hits.begin(), hits.end());
    // One slot more than the highest count, since class 0 needs its own. With no hits at all the
    // result is a single class holding all 243.
    std::vector<int32_t> classes(static_cast<size_t>(std::max(0, maxHits)) + 1, 0);
    for (int32_t h : hits)
        ++classes[static_cast<size_t>(std::max(0, h))];
    return classes;
}

std::string HitClassLine(int32_t c, int32_t count, int32_t maxHits)
{
    auto right = [](const std::string& s, size_t w) { return s.size() >= w ? s : std::string(w - s.size(), ' ') + s; };
    const size_t w = std::to_string(maxHits).size();
    return " " + right(std::to_string(c), w) + "x =" + right(std::to_string(count), 4);
}

int32_t HitClassOfLine(std::string_view line)
{
    size_t i = 0;
    while (i < line.size() && line[i] == ' ')
        ++i;
    int64_t v = 0;
    size_t digits = 0;
    // Nine digits always fit an int32_t. A tenth digit ends the loop and then fails the test for
    // 'x', so an overlong number gives -1.
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) && digits < 9) {
        v = v * 10 + (line[i] - '0');
        ++i;
        ++digits;
    }
    if (digits == 0 || i >= line.size() || line[i] != 'x')
        return -1;
    return static_cast<int32_t>(v);
}

void SelectByPositions(Auswahl& sel, const Positionen& boxes)
{
    for (int code = 0; code < kModulations; ++code) {
        bool all = true;
        // Digit and position pick the box, and the first unticked one ends the check. A position
        // with no box ticked in any class therefore rules out every modulation. Ticks already in
        // `sel` stay.
        for (int p = 1; p <= 5 && all; ++p)
            all = boxes[static_cast<size_t>((code / Pow3(5 - p)) % 3)][static_cast<size_t>(p - 1)];
        if (all)
            sel.set(static_cast<size_t>(code));
    }
}

void UnselectPosition(Auswahl& sel, int p, int k)
{
    for (int code = 0; code < kModulations; ++code)
        if ((code / Pow3(5 - p)) % 3 == k)
            sel.reset(static_cast<size_t>(code));
}

void SelectHitClass(Auswahl& sel, const std::array<int32_t, kModulations>& hits, int32_t c, bool on)
{
    for (int code = 0; code < kModulations; ++code)
        if (hits[static_cast<size_t>(code)] == c)
            sel.set(static_cast<size_t>(code), on);
}

Auswahl SelectByFrequency(const std::array<int32_t, kModulations>& hits, int32_t count, bool high)
{
    std::vector<int> order(kModulations);
    std::iota(order.begin(), order.end(), 0);
    // The list starts in code order and the sort is stable, so equal counts keep that order. Both
    // comparisons must stay strict, as the sort requires.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int32_t ha = hits[static_cast<size_t>(a)], hb = hits[static_cast<size_t>(b)];
        return high ? ha > hb : ha < hb;
    });
    Auswahl sel;
    const int n = std::clamp(count, 0, kModulations);
    for (int i = 0; i < n; ++i)
        sel.set(static_cast<size_t>(order[static_cast<size_t>(i)]));
    return sel;
}

bool SelectAtRandom(Auswahl& sel, int32_t count, std::mt19937& rng)
{
    sel.reset();
    if (count < 1 || count > kModulations)
        return false;
    std::uniform_int_distribution<int> d(0, kModulations - 1);
    // A code drawn twice leaves the count unchanged and the loop goes on. It can end only because
    // `count` was limited to 243 above.
    while (static_cast<int32_t>(sel.count()) < count)
        sel.set(static_cast<size_t>(d(rng)));
    return true;
}

// Modulations already ticked are passed over without using up `count`. Going up from row 10 with a
// count of 2, if row 9 is already ticked and rows 10 and 8 are new, the result is 8.
int SelectByDraws(Auswahl& sel, const DrawCodes& draws, int row, int32_t count, bool up)
{
    const int rows = static_cast<int>(draws.size());
    int last = row;
    int32_t added = 0;
    for (int r = row; count > 0 && r >= 1 && r <= rows; r += up ? -1 : 1) {
        last = r;
        const int code = draws[static_cast<size_t>(r - 1)];
        if (code >= 0 && !sel.test(static_cast<size_t>(code))) {
            sel.set(static_cast<size_t>(code));
            if (++added == count)
                break;
        }
    }
    return last;
}

std::string SettingsText(const std::vector<std::pair<int32_t, int32_t>>& tickedClassesLastFirst, int chosen)
{
    std::string classes;
    for (const auto& [c, n] : tickedClassesLastFirst) {
        if (!classes.empty())
            classes += ';';
        classes += std::to_string(c) + "x" + std::to_string(n);
    }
    return "Ziffer1_neutral_NEIN_" + classes + " = " + std::to_string(chosen) + " gewählt";
}

} // namespace modZF06
