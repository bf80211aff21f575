// Mod-3 modulations: classes, codes, patterns and list entries; the hit
// counts with their cache; the tools that tick modulations; the settings
// text and the run's order of judging and progress.
#include "core/DoEvents.h"
#include "OpenList.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/VbRuntime.h"
#include "core/Quellkennung.h"
#include "filters/zusatz/modZF06.h"

#include "ListRows.h"
#include "TestEnv.h"
#include "tiplist/Entries.h"

#include <filesystem>
#include <functional>
#include <random>
#include <set>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ZF06_cases {
using modZF06::Auswahl;
using modZF06::CacheState;

namespace {

// Turns five numbers into a code from 0 to 242. The list must hold exactly five values, because
// the buffer has five places and is not cleared first.
int Code(std::initializer_list<int> z)
{
    uint8_t a[5];
    int i = 0;
    for (int v : z)
        a[i++] = static_cast<uint8_t>(v);
    return modZF06::CodeOf(a);
}

// Same buffer rule as Code, but it returns the symbols, so it can also show numbers that have no
// modulation.
std::string Pattern(std::initializer_list<int> z)
{
    uint8_t a[5];
    int i = 0;
    for (int v : z)
        a[i++] = static_cast<uint8_t>(v);
    return modZF06::DrawPattern(a);
}

// The cache bytes: records {index, hits} then {244, counted}, little-endian.
std::string CacheBytes(const std::vector<std::pair<int, int>>& records, int last, int counted)
{
    std::string s;
    // Writes 16 bits, low byte first. A count of -1 becomes FF FF, which is how the damaged caches
    // below get a negative value.
    auto put = [&](int v) {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>((v >> 8) & 0xFF);
    };
    for (const auto& [index, hits] : records) {
        put(index);
        put(hits);
    }
    // The index of the closing record is a parameter so that a test can write a wrong one.
    put(last);
    put(counted);
    return s;
}

// Lists the 243 codes ascending, including those with zero hits, as the cache stores them.
std::vector<std::pair<int, int>> Records(const std::array<int32_t, 243>& hits)
{
    std::vector<std::pair<int, int>> r;
    for (int i = 0; i < 243; ++i)
        r.emplace_back(i, hits[static_cast<size_t>(i)]);
    return r;
}

} // namespace

TEST(ZF06Modulation, RowsGetTheirCodePatternAndEntry)
{
    struct Case {
        std::initializer_list<int> row;
        const char* code;
        const char* pattern;
        int entry;
    };
    // The remainder of each number by 3 gives its digit: 0 gives 0 (\"0\"), 2 gives 1 (\"-\") and
    // 1 gives 2 (\"+\"). Row 1 2 3 4 5 is therefore 21021, read in base 3 as 2*81 + 1*27 + 0*9 +
    // 2*3 + 1 = 196. Adding 45 to each number changes no remainder, so 46 to 50 gives the same
    // code.
    const Case cases[] = {
        {{1, 2, 3, 4, 5}, "21021", "+ - 0 + -", 197},
        {{46, 47, 48, 49, 50}, "21021", "+ - 0 + -", 197},
        {{3, 6, 9, 12, 15}, "00000", "0 0 0 0 0", 1},
        {{2, 5, 8, 11, 14}, "11111", "- - - - -", 122},
        {{4, 7, 10, 13, 16}, "22222", "+ + + + +", 243},
    };
    for (const Case& c : cases) {
        const int code = Code(c.row);
        SCOPED_TRACE(c.code);
        EXPECT_EQ(modZF06::CodeText(code), c.code);
        EXPECT_EQ(modZF06::Pattern(code), c.pattern);
        EXPECT_EQ(Pattern(c.row), c.pattern);
        // Codes count from 0, list entries from 1.
        EXPECT_EQ(code + 1, c.entry);
        // The pattern must lead back to the same code, since a search by pattern depends on it.
        EXPECT_EQ(modZF06::CodeOfPattern(c.pattern), code);
    }
    EXPECT_EQ(modZF06::EntryText(196), "197 # + - 0 + -");
}

TEST(ZF06Modulation, TheListHoldsEveryModulationOnceInItsOrder)
{
    // The last position changes fastest and the symbols follow in the order 0, -, +, so the entry
    // order is the counting order of the base-3 code.
    EXPECT_EQ(modZF06::EntryText(0), "  1 # 0 0 0 0 0");
    EXPECT_EQ(modZF06::EntryText(1), "  2 # 0 0 0 0 -");
    EXPECT_EQ(modZF06::EntryText(2), "  3 # 0 0 0 0 +");
    EXPECT_EQ(modZF06::EntryText(3), "  4 # 0 0 0 - 0");
    EXPECT_EQ(modZF06::EntryText(242), "243 # + + + + +");
    std::set<std::string> patterns;
    for (int code = 0; code < 243; ++code) {
        const std::string e = modZF06::EntryText(code);
        // Three characters for the number, three for \" # \" and nine for five symbols with blanks
        // between them.
        ASSERT_EQ(e.size(), 15u) << e;
        // the symbol of position p stands at character 5 + 2p
        for (int p = 1; p <= 5; ++p)
            EXPECT_EQ(e[static_cast<size_t>(4 + 2 * p)], modZF06::Symbol(code, p)) << e;
        // Skipping six characters leaves the bare pattern.
        EXPECT_EQ(modZF06::CodeOfPattern(e.substr(6)), code) << e;
        patterns.insert(e.substr(6));
    }
    // A set drops duplicates, so 243 left over means that no two codes share a pattern.
    EXPECT_EQ(patterns.size(), 243u);
}

TEST(ZF06Modulation, NumbersOutsideTheRangeHaveNoModulation)
{
    // 0 is divisible by 3 but lies outside 1..50, so it shows as ? and not as 0. The same holds
    // for 51 at the upper end.
    EXPECT_EQ(Pattern({0, 2, 3, 4, 5}), "? - 0 + -");
    EXPECT_EQ(modZF06::CodeOfPattern("? - 0 + -"), -1);
    // The blanks belong to the pattern; without them there is no code.
    EXPECT_EQ(modZF06::CodeOfPattern("+-0+-"), -1);
    EXPECT_EQ(Pattern({1, 2, 3, 4, 51}), "+ - 0 + ?");
    Auswahl all;
    all.set();
    auto keep = modZF06::Criterion(all);
    // Even with every modulation ticked, a row without a modulation is deleted.
    EXPECT_FALSE(keep(Row({0, 2, 3, 4, 5})));
    EXPECT_TRUE(keep(Row({1, 2, 3, 4, 5})));
    Auswahl one;
    one.set(196);
    auto only = modZF06::Criterion(one);
    EXPECT_TRUE(only(Row({46, 47, 48, 49, 50})));
    // Changing the 5 to 6 turns the last symbol from - to 0, which is code 195 and not the ticked
    // 196.
    EXPECT_FALSE(only(Row({1, 2, 3, 4, 6})));
}

TEST(ZF06Modulation, TypedSearchGetsItsBlanks)
{
    // Five symbols typed together are spread out with blanks. A shorter text and one that already
    // has blanks come back unchanged.
    EXPECT_EQ(modZF06::SpacedSearch("+0--+"), "+ 0 - - +");
    EXPECT_EQ(modZF06::SpacedSearch("+0-"), "+0-");
    EXPECT_EQ(modZF06::SpacedSearch("+ 0 - - +"), "+ 0 - - +");
}

// Keeps the cache in the temporary folder of the test, so that counting and rewriting touch no
// real data.
class ZF06Cache : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        path = tmp("QXZF06.dat");
    }
    std::string path;
};

TEST_F(ZF06Cache, AMissingCacheIsBuiltFromAllDraws)
{
    // 197 twice, 1 once, 243 once, and a draw without modulation
    const modZF06::DrawCodes draws = {196, 0, 196, 242, -1};
    // With no cache file, the draws are counted from the start and the result is written.
    const auto r = modZF06::CountModulationHits(path, draws, true);
    EXPECT_EQ(r.state, CacheState::Missing);
    EXPECT_TRUE(r.written);
    std::array<int32_t, 243> hits{};
    hits[196] = 2;
    hits[0] = 1;
    hits[242] = 1;
    EXPECT_EQ(r.treffer.hits, hits);
    // The draw with code -1 adds no hit but is still counted: four hits from five draws. Otherwise
    // the next opening would start at the wrong draw.
    EXPECT_EQ(r.treffer.counted, 5);
    const std::string bytes = ReadFile(path);
    // 243 records and the closing one, at four bytes each.
    EXPECT_EQ(bytes.size(), 976u);
    EXPECT_EQ(bytes, CacheBytes(Records(hits), 244, 5));
    // The working file must be gone once the cache is in place.
    EXPECT_FALSE(fs::exists(path + ".~wrk"));
}

TEST_F(ZF06Cache, AGoodCacheCountsOnlyTheNewDraws)
{
    std::array<int32_t, 243> hits{};
    // The hits add up to the 600 counted draws, so the cache is consistent in itself.
    hits[10] = 400;
    hits[20] = 200;
    WriteFile(path, CacheBytes(Records(hits), 244, 600));
    // its record says it counted these 600 draws: they are not counted again
    modZF06::DrawCodes draws(600, 5);
    // The record beside the cache ties it to its source: the number of draws counted and a
    // fingerprint over exactly those draws.
    quellkennung::Kennung k;
    k.quelle = "Modulationen der Ziehungen";
    k.quelleLaenge = 600;
    k.quelleSumme = modZF06::Fingerabdruck(draws, 600);
    // Adds the cache file's own bytes to the record, so the file has to be written before this
    // step.
    quellkennung::MitDatei(k, ReadFile(path));
    ASSERT_TRUE(quellkennung::Schreibe(path, k));
    // The old draws have code 5 while the cache credits codes 10 and 20. A full recount would put
    // 600 hits on code 5, so the expected result can come only from adding the three new draws.
    draws.insert(draws.end(), {10, 30, 30});
    const auto r = modZF06::CountModulationHits(path, draws, true);
    EXPECT_EQ(r.state, CacheState::Ok);
    EXPECT_FALSE(r.rebuilt);
    hits[10] = 401;
    hits[30] = 2;
    EXPECT_EQ(r.treffer.hits, hits);
    // The closing record moves on from 600 to 603.
    EXPECT_EQ(ReadFile(path), CacheBytes(Records(hits), 244, 603));
    // and the next opening finds it current again
    EXPECT_FALSE(modZF06::CountModulationHits(path, draws, true).rebuilt);
}

// A cache that no longer answers to the draws it counted is counted again
// from all draws: the edit of an old draw, a history replaced by one of the
// same length, a cache without its record or copied over.
TEST_F(ZF06Cache, ACacheOfOtherDrawsIsCountedAgain)
{
    // The history each case starts from; the cache and its record are built from it before
    // anything changes.
    const modZF06::DrawCodes counted = {100, 100, 101, 102};
    struct Case {
        const char* what;
        modZF06::DrawCodes now;
        // Runs between building the cache and opening it again, for cases that alter the files and
        // not the draws.
        std::function<void()> change;
    };
    const Case cases[] = {
        {"first draw edited", {7, 100, 101, 102, 5}, [] {}},
        {"history replaced, same length", {1, 2, 3, 4}, [] {}},
        {"no record beside it", {100, 100, 101, 102, 5}, [&] { fs::remove(tmp("QXZF06.quelle")); }},
        {"cache bytes copied over", {100, 100, 101, 102, 5}, [&] {
             // This cache is well formed and its 4 hits match its 4 counted draws. It differs from
             // the bytes noted in the record, and that is what gives it away.
             std::array<int32_t, 243> other{};
             other[100] = 4;
             WriteFile(path, CacheBytes(Records(other), 244, 4));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Forces a full build from the starting draws, so that no case inherits the cache of the
        // one before.
        fs::remove(path);
        ASSERT_TRUE(modZF06::CountModulationHits(path, counted, true).written);
        c.change();
        const auto r = modZF06::CountModulationHits(path, c.now, true);
        EXPECT_TRUE(r.rebuilt);
        std::array<int32_t, 243> fresh{};
        // The codes in these cases are not negative, so they can serve directly as indexes.
        for (int code : c.now)
            ++fresh[static_cast<size_t>(code)];
        EXPECT_EQ(r.treffer.hits, fresh);
        EXPECT_EQ(ReadFile(path), CacheBytes(Records(fresh), 244, static_cast<int32_t>(c.now.size())));
    }
}

TEST_F(ZF06Cache, ADamagedOrTooLongCacheIsRebuiltFromAllDraws)
{
    // A sound base of 3 hits and 3 counted draws, so that each case below can spoil one property.
    std::array<int32_t, 243> some{};
    some[7] = 3;
    auto records = Records(some);
    auto badIndex = records;
    // Valid indexes end at 242.
    badIndex[5].first = 243;
    auto twice = records;
    // Index 4 now appears twice and index 5 is missing, while the number of records stays right.
    twice[5].first = 4;
    auto negative = records;
    negative[9].second = -1;
    std::array<int32_t, 243> many{};
    // Nine hits cannot come from the three draws the closing record claims.
    many[1] = 9;
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The cases cover the file length, the indexes, the counts, the closing index and the totals.
    // The short file has lost its closing record, 976 - 4 = 972 bytes, and the last case claims 9
    // draws where 4 are given.
    const Case cases[] = {
        {"short", CacheBytes(records, 244, 3).substr(0, 972)},
        {"long", CacheBytes(records, 244, 3) + "xxxx"},
        {"index outside", CacheBytes(badIndex, 244, 3)},
        {"index twice", CacheBytes(twice, 244, 3)},
        {"negative count", CacheBytes(negative, 244, 3)},
        {"last record", CacheBytes(records, 243, 3)},
        {"more hits than draws", CacheBytes(Records(many), 244, 3)},
        {"more draws than shown", CacheBytes(records, 244, 9)},
    };
    // These codes have no hits in the damaged caches, so any count carried over from them would
    // show in the result.
    const modZF06::DrawCodes draws = {100, 100, 101, 102};
    std::array<int32_t, 243> fresh{};
    fresh[100] = 2;
    fresh[101] = 1;
    fresh[102] = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(path, c.bytes);
        const auto r = modZF06::CountModulationHits(path, draws, true);
        EXPECT_TRUE(r.rebuilt);
        EXPECT_EQ(r.treffer.hits, fresh);
        // The damaged file is also replaced, not just ignored.
        EXPECT_EQ(ReadFile(path), CacheBytes(Records(fresh), 244, 4));
    }
}

TEST_F(ZF06Cache, NoDrawsOrNoWriteLeaveTheCacheAlone)
{
    std::array<int32_t, 243> hits{};
    hits[3] = 2;
    const std::string old = CacheBytes(Records(hits), 244, 2);
    WriteFile(path, old);
    // an empty grid: counted as no draws, the cache kept for the next opening
    auto r = modZF06::CountModulationHits(path, {}, true);
    EXPECT_FALSE(r.written);
    // The hits describe the draws passed in, not the cache on disk, which still records 2 for code
    // 3.
    EXPECT_EQ(r.treffer.hits, (std::array<int32_t, 243>{}));
    EXPECT_EQ(ReadFile(path), old);
    // With false as the last argument the hits are counted for display but the file is left as it
    // was.
    r = modZF06::CountModulationHits(path, {3, 3, 4}, false);
    EXPECT_FALSE(r.written);
    EXPECT_EQ(r.treffer.hits[4], 1);
    EXPECT_EQ(ReadFile(path), old);
    // nothing made from no draws either
    fs::remove(path);
    r = modZF06::CountModulationHits(path, {}, true);
    EXPECT_FALSE(fs::exists(path));
}

TEST_F(ZF06Cache, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    // This folder is not created, so the write has to fail.
    const std::string folder = tmp("gone");
    const auto r = modZF06::CountModulationHits(folder + "/QXZF06.dat", {1, 2}, true);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.empty());
    // A failed write costs the cache, not the result: the hits are still returned.
    EXPECT_EQ(r.treffer.hits[1], 1);
}

TEST_F(ZF06Cache, EachLotteryHasItsOwnCache)
{
    // The lottery decides the file name, so the counts of two lotteries cannot mix. For
    // Eurojackpot the folder is checked to be DAT.
    EXPECT_EQ(fs::path(modZF06::CachePath(lotterie::Lotterie::Eurojackpot)).filename(), "QXZF06.dat");
    EXPECT_EQ(fs::path(modZF06::CachePath(lotterie::Lotterie::EuroMillions)).filename(), "RZZF06.dat");
    EXPECT_EQ(fs::path(modZF06::CachePath(lotterie::Lotterie::Eurojackpot)).parent_path().filename(), "DAT");
}

TEST(ZF06HitClasses, LinesShowEachClassDownToZero)
{
    std::array<int32_t, 243> none{};
    // The result is indexed by hit count and reaches up to the highest count present. With no hits
    // there is just class 0, holding all 243 codes.
    auto classes = modZF06::HitClasses(none);
    ASSERT_EQ(classes.size(), 1u);
    EXPECT_EQ(classes[0], 243);
    // The last argument is the highest class and sets the width of the class number, so the lines
    // align: one digit here, two below where 12 is the highest.
    EXPECT_EQ(modZF06::HitClassLine(0, classes[0], 0), " 0x = 243");

    std::array<int32_t, 243> hits{};
    for (int i = 0; i < 17; ++i)
        hits[static_cast<size_t>(i)] = 5;
    hits[100] = 12;
    classes = modZF06::HitClasses(hits);
    // Classes 0 to 12 make 13 entries, although only 0, 5 and 12 are occupied.
    ASSERT_EQ(classes.size(), 13u);
    EXPECT_EQ(classes[12], 1);
    EXPECT_EQ(classes[5], 17);
    EXPECT_EQ(classes[7], 0);                 // a class without modulations keeps its line
    EXPECT_EQ(classes[0], 243 - 18);          // the never drawn, not one more
    EXPECT_EQ(modZF06::HitClassLine(5, 17, 12), "  5x =  17");
    EXPECT_EQ(modZF06::HitClassLine(12, 1, 12), " 12x =   1");
    // Reads the class back out of a line; a line without a number in front of the x gives -1.
    EXPECT_EQ(modZF06::HitClassOfLine("  5x =  17"), 5);
    EXPECT_EQ(modZF06::HitClassOfLine(" 12x =   1"), 12);
    EXPECT_EQ(modZF06::HitClassOfLine("x = 3"), -1);
}

TEST(ZF06Selection, PositionBoxes)
{
    // The first index is the symbol (0 for \"0\", 1 for \"-\", 2 for \"+\"), the second the
    // position counted from 0.
    modZF06::Positionen boxes{};
    for (auto& row : boxes)
        row.fill(true);
    Auswahl sel;
    modZF06::SelectByPositions(sel, boxes);
    EXPECT_EQ(sel.count(), 243u);
    // position 1 only "+": unticking "-" and "0" there leaves the 81 "+" entries
    modZF06::UnselectPosition(sel, 1, 1);
    // Here the position counts from 1, followed by the symbol digit.
    modZF06::UnselectPosition(sel, 1, 0);
    // One symbol is fixed at position 1 and the other four are free: 3*3*3*3 = 81.
    EXPECT_EQ(sel.count(), 81u);
    for (int code = 0; code < 243; ++code)
        EXPECT_EQ(sel.test(static_cast<size_t>(code)), modZF06::Symbol(code, 1) == '+') << code;
    // ticking with the same boxes ticks the same entries; it never unticks
    boxes[0][0] = boxes[1][0] = false;
    Auswahl again;
    // Code 0 starts with \"0\", which the boxes now exclude. It stays ticked, which makes 81 + 1 =
    // 82.
    again.set(0);
    modZF06::SelectByPositions(again, boxes);
    EXPECT_EQ(again.count(), 82u);
    EXPECT_TRUE(again.test(0));
}

TEST(ZF06Selection, MostAndLeastDrawn)
{
    std::array<int32_t, 243> hits{};
    // A common middle value, so that the codes set apart below form the two ends of the ranking.
    hits.fill(3);
    // 12 never drawn, at spread-out places
    const int never[12] = {4, 9, 20, 33, 50, 71, 90, 120, 150, 181, 200, 240};
    for (int i : never)
        hits[static_cast<size_t>(i)] = 0;
    hits[60] = 9;
    hits[30] = 7;
    hits[31] = 7;
    hits[100] = 7;
    // Of the twelve codes with 0 hits the first ten are taken; 200 and 240 are left out.
    const Auswahl n10 = modZF06::SelectByFrequency(hits, 10, false);
    EXPECT_EQ(n10.count(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(n10.test(static_cast<size_t>(never[i]))) << never[i];
    // ties are taken in list order and a class can be cut
    const Auswahl h3 = modZF06::SelectByFrequency(hits, 3, true);
    // Code 60 leads with 9 hits, then 30 and 31 with 7 fill the remaining places. Code 100 also
    // has 7 but comes later in the list.
    EXPECT_EQ(h3.count(), 3u);
    EXPECT_TRUE(h3.test(60) && h3.test(30) && h3.test(31));
    EXPECT_FALSE(h3.test(100));
    EXPECT_TRUE(modZF06::SelectByFrequency(hits, 0, true).none());
    // A count above 243 ticks the whole list, whichever end it starts from.
    EXPECT_EQ(modZF06::SelectByFrequency(hits, 999, true).count(), 243u);
    EXPECT_EQ(modZF06::SelectByFrequency(hits, 999, false).count(), 243u);
}

TEST(ZF06Selection, AtRandom)
{
    std::mt19937 rng(7);
    Auswahl sel;
    // A tick set beforehand must not disturb the draw of all 243.
    sel.set(3);
    EXPECT_TRUE(modZF06::SelectAtRandom(sel, 243, rng));
    EXPECT_EQ(sel.count(), 243u);
    for (int bad : {0, -1, 244}) {
        // Ticked again before each bad count, because a refused call is expected to clear the
        // selection too.
        sel.set(3);
        EXPECT_FALSE(modZF06::SelectAtRandom(sel, bad, rng)) << bad;
        EXPECT_TRUE(sel.none()) << bad;
    }
    // Two generators with the same seed must give the same selection, so the choice depends on the
    // generator passed in and nothing else.
    std::mt19937 a(42), b(42);
    Auswahl x, y;
    ASSERT_TRUE(modZF06::SelectAtRandom(x, 17, a));
    ASSERT_TRUE(modZF06::SelectAtRandom(y, 17, b));
    EXPECT_EQ(x.count(), 17u);
    EXPECT_EQ(x, y);
}

TEST(ZF06Selection, ModulationsOfTheDrawsAboveAndBelow)
{
    // rows 1..7
    const modZF06::DrawCodes draws = {11, 12, 13, 13, 14, 14, 15};
    // Start row (from 1), number of different modulations wanted, direction towards row 1 or
    // towards the end, the codes expected and the row where the search stops.
    struct Case {
        int row, count;
        bool up;
        std::vector<int> ticked;
        int last;
    };
    // First case: row 7 gives 15, row 6 gives 14, row 5 repeats 14 and row 4 gives 13. That is the
    // third modulation, so the result is 4.
    const Case cases[] = {
        {7, 3, true, {15, 14, 13}, 4},        // repeated modulations count once
        {7, 9, true, {15, 14, 13, 12, 11}, 1},
        {2, 3, false, {12, 13, 14}, 5},
        {6, 2, false, {14, 15}, 7},
        {6, 5, false, {14, 15}, 7},           // the rows end first
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        Auswahl sel;
        EXPECT_EQ(modZF06::SelectByDraws(sel, draws, c.row, c.count, c.up), c.last);
        Auswahl want;
        for (int code : c.ticked)
            want.set(static_cast<size_t>(code));
        EXPECT_EQ(sel, want);
    }
    // entries ticked before are not counted
    Auswahl sel;
    sel.set(15);
    sel.set(99);
    // Row 7 holds 15, which is already ticked and does not use up the count. Rows 6 and 4 supply
    // the two new ones, 14 and 13, and with 15 and 99 that makes four ticks.
    EXPECT_EQ(modZF06::SelectByDraws(sel, draws, 7, 2, true), 4);
    EXPECT_EQ(sel.count(), 4u);
    EXPECT_TRUE(sel.test(13) && sel.test(14));
}

TEST(ZF06Selection, HitClassTicksAndUnticks)
{
    std::array<int32_t, 243> hits{};
    hits[1] = hits[5] = 3;
    // Code 7 belongs to class 2 and must stay untouched by both calls.
    hits[7] = 2;
    Auswahl sel;
    sel.set(9);
    // Ticking a class adds codes 1 and 5 and leaves the earlier tick on 9; unticking takes back
    // just those two.
    modZF06::SelectHitClass(sel, hits, 3, true);
    EXPECT_EQ(sel.count(), 3u);
    EXPECT_TRUE(sel.test(1) && sel.test(5));
    modZF06::SelectHitClass(sel, hits, 3, false);
    EXPECT_EQ(sel.count(), 1u);
    EXPECT_TRUE(sel.test(9));
}

TEST(ZF06Run, SettingsText)
{
    // Each pair is a hit class and the number of codes ticked in it, joined by semicolons; the
    // total follows, here 11 + 4 = 15. Without pairs that part is empty.
    EXPECT_EQ(modZF06::SettingsText({{6, 11}, {7, 4}}, 15), "Ziffer1_neutral_NEIN_6x11;7x4 = 15 gewählt");
    EXPECT_EQ(modZF06::SettingsText({}, 40), "Ziffer1_neutral_NEIN_ = 40 gewählt");
    // many ticked classes: the line is cut so that the deleted count still ends it
    std::vector<std::pair<int32_t, int32_t>> many;
    // Twenty classes make the text longer than the 115 characters of a protocol line.
    for (int c = 20; c >= 1; --c)
        many.emplace_back(c, 10 + c);
    const std::string text = " " + modZF06::SettingsText(many, 200);
    // The deleted count is written with this separator, so 1234 becomes 1.234.
    gTausenderTrenner = ".";
    const std::string value = modZusatzfilter::ProtocolValue(text, 1234);
    EXPECT_EQ(vb::CharCount(value), 115u);
    EXPECT_EQ(value.substr(value.size() - 6), " 1.234");
    // The cut must not disturb the beginning of the settings.
    EXPECT_EQ(value.substr(0, 30), text.substr(0, 30));
}

// Runs the filter on a list of its own and logs judging and progress as one sequence, so that
// their order can be compared directly.
class ZF06RunOrder : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        testenv::NameOpenList(tmp("Liste.qxt"), tmp("Liste.ini"));
        WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\n");
    }
    void TearDown() override
    {
        // Removes the hook before the base class takes down the folder, so that nothing set in one
        // test reaches the next.
        SetDoEventsHook({});
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // What happens in which order: "j<row>" a judged row, "p<row>" a step.
    std::vector<std::string> run(int rows, int stopAt = 0)
    {
        std::vector<TippSatz> list;
        // The fifth number runs from 5 to 44, so every row lies within 1..50 and has a modulation.
        for (int i = 0; i < rows; ++i)
            list.push_back(Row({1, 2, 3, 4, 5 + i % 40}));
        WriteRows(testenv::OpenList(), list);
        std::vector<std::string> events;
        int judged = 0;
        modZusatzfilter::RunOptions o;
        o.list = testenv::OpenList();
        o.companion = testenv::OpenCompanion();
        o.key = "ZF06";
        o.sicherungsfehler = tiplist::entries::BackupFailed;
        o.wahlzahlen = tiplist::entries::CheckWahlzahlen;
        // The interval is passed as a function, so the run works out the step from the number of
        // rows.
        o.interval = modZF06::ProgressInterval;
        o.judgeBeforeStep = true;
        // Returning false asks the run to stop. The default stopAt of 0 matches no step, because
        // steps are reported from row 1 on.
        o.progress = [&](int64_t value, int64_t) {
            events.push_back("p" + std::to_string(value));
            return value != stopAt;
        };
        Auswahl all;
        // With everything ticked no row is deleted, so the events depend on the number of rows
        // alone.
        all.set();
        auto keep = modZF06::Criterion(all);
        // The criterion is wrapped so that each judged row is logged before the real decision. The
        // result is kept in last, because the function returns the events.
        last = modZusatzfilter::RunFilter(
            [&](const TippSatz& t) {
                events.push_back("j" + std::to_string(++judged));
                return keep(t);
            },
            o);
        return events;
    }
    modZusatzfilter::RunResult last;
};

TEST_F(ZF06RunOrder, EachRowIsJudgedBeforeItsStep)
{
    struct Case {
        int rows, step;
    };
    // The row counts sit around a change of step: 99 rows report after each row, 100 after every
    // second and 250 after every third.
    for (const Case c : {Case{250, 3}, Case{99, 1}, Case{100, 2}}) {
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(modZF06::ProgressInterval(c.rows), c.step);
        const auto events = run(c.rows);
        std::vector<std::string> want;
        // A step follows its row directly. With 250 rows the last step is 249, and row 250 is
        // judged without one.
        for (int r = 1; r <= c.rows; ++r) {
            want.push_back("j" + std::to_string(r));
            if (r % c.step == 0)
                want.push_back("p" + std::to_string(r));
        }
        EXPECT_EQ(events, want);
    }
    // a stop at a step: that row was judged, none after it
    const auto events = run(250, 6);
    // Guards the access to the last events below.
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back(), "p6");
    EXPECT_EQ(events[events.size() - 2], "j6");
    // A stop by the progress callback is reported as an abort, not as a finished run.
    EXPECT_EQ(last.outcome, modZusatzfilter::Outcome::Aborted);
}

} // namespace test_ZF06_cases
