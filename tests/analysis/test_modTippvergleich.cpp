/*
 * Checks how tip lists are scored against draws: hits are gathered in a histogram, turned into 13
 * prize class slots with factors and ticks applied, and written as semicolon lines to
 * Tippvergleich.txt. The tests go from the inside out: FuelleSlots on hand-made histograms, then
 * one list against draws or pseudo draws, then the fields of a result line, and
 * EvaluateSelectedTipLists, which joins these steps for several lists. List files are written with
 * testenv::WriteRows before the call that reads them. Failures are checked by the false return and
 * the error text.
 */
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modTippvergleich.h"
#include "core/Globals.h"
#include "core/RecordFile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <filesystem>

#include <fstream>

namespace test_modTippvergleich_cases {
namespace {

using namespace modTippvergleich;
using modTrefferzaehlung::EuroZiehung;
using modTrefferzaehlung::Klassenhistogramm;
using modTrefferzaehlung::Trefferklassen;
using testenv::Row;

class Tippvergleich : public testenv::ProgramFolderTest {};

// Puts n hits in one place of an empty histogram. The index is ten times the Euro number hits plus
// the main number hits: 25 is 5+2, 3 is 3+0 and 12 is 2+1. The index is not checked here, so
// callers have to pass a valid code.
Klassenhistogramm Code(int code, int64_t n = 1)
{
    Klassenhistogramm h{};
    h[static_cast<size_t>(code)] = n;
    return h;
}

EuroZiehung Draw(const char* text)
{
    EuroZiehung z;
    // ASSERT_TRUE does not compile in a function that returns a value. With EXPECT_TRUE the test
    // goes on after a text that fails to parse, so the message names the text. 12 is the highest
    // Euro number allowed.
    EXPECT_TRUE(ParsePseudoziehung(text, 12, z)) << text;
    return z;
}

TEST_F(Tippvergleich, SlotsByLottery)
{
    constexpr auto EJ = lotterie::Lotterie::Eurojackpot, EM = lotterie::Lotterie::EuroMillions;
    struct Case {
        int code;
        lotterie::Lotterie lotterie;
        int slot;  // -1: no slot
    };
    // The same hits can land in different slots: 3+2 (code 23) is slot 5 and 4+0 (code 4) slot 6
    // under EuroMillions, and the other way round under Eurojackpot. 2+0 (code 2) has slot 12
    // under EuroMillions and none under Eurojackpot.
    const Case cases[] = {
        {25, EM, 0}, {25, EJ, 0}, {15, EJ, 1},  {5, EM, 2},   {24, EJ, 3},  {14, EM, 4},
        {23, EM, 5}, {23, EJ, 6}, {4, EM, 6},  {4, EJ, 5},    {22, EJ, 7},  {13, EM, 8},
        {3, EJ, 9},   {21, EM, 10}, {12, EJ, 11}, {2, EM, 12}, {2, EJ, -1},  {0, EM, -1},
        {1, EJ, -1},  {10, EM, -1}, {11, EJ, -1}, {20, EM, -1},
    };
    for (const Case& c : cases) {
        Einstellungen e;
        e.lotterie = c.lotterie;
        Ergebnis r;
        // A hit code without a class is no failure: the call still returns true, and the slots and
        // the wins stay at zero.
        ASSERT_TRUE(FuelleSlots(Code(c.code, 3), e, true, r));
        Ergebnis want;
        if (c.slot >= 0) {
            want.klasse[static_cast<size_t>(c.slot)] = 3;
            want.gewinne = 3;
        }
        EXPECT_EQ(r.klasse, want.klasse) << c.code << " " << lotterie::Von(c.lotterie).name;
        EXPECT_EQ(r.gewinne, want.gewinne) << c.code;
    }
}

TEST_F(Tippvergleich, FactorsTicksAndRounding)
{
    Klassenhistogramm h{};
    h[25] = 1;  // slot 0
    h[3] = 1;   // slot 9
    h[12] = 4;  // slot 11
    h[15] = 3;  // slot 1
    h[5] = 5;   // slot 2
    Einstellungen e;
    e.faktor[0] = 100;
    e.faktor[9] = 100;   // shown only: 3+0 stays a plain count
    // Halves go to the even neighbour: 3 x 0.5 = 1.5 and 5 x 0.5 = 2.5 both give 2, where rounding
    // half up would give 2 and 3.
    e.faktor[1] = 0.5;   // 1.5 -> 2
    e.faktor[2] = 0.5;   // 2.5 -> 2
    e.werten[11] = false;
    Ergebnis normal, separate;
    // The third argument decides what an unticked slot shows: with true slot 11 becomes 0, with
    // false it keeps its 4 hits.
    ASSERT_TRUE(FuelleSlots(h, e, true, normal));
    ASSERT_TRUE(FuelleSlots(h, e, false, separate));
    EXPECT_EQ(normal.klasse[0], 100);
    EXPECT_EQ(normal.klasse[1], 2);
    EXPECT_EQ(normal.klasse[2], 2);
    EXPECT_EQ(normal.klasse[9], 1);
    EXPECT_EQ(normal.klasse[11], 0);
    // The wins add up the ticked slots after factor and rounding: 100 + 2 + 2 + 1 = 105.
    EXPECT_EQ(normal.gewinne, 105);
    // the separate evaluation keeps the unticked slot but leaves it out of the wins
    EXPECT_EQ(separate.klasse[11], 4);
    EXPECT_EQ(separate.gewinne, 105);

    // Starts as a copy of a filled result, so that wins written before the failure would show. The
    // product 1 x 3,000,000,000 does not fit into 32 bits.
    Ergebnis kept = normal;
    e.faktor[0] = 3e9;
    std::string error;
    EXPECT_FALSE(FuelleSlots(h, e, true, kept, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(kept.gewinne, 105);  // nothing written
}

TEST_F(Tippvergleich, ListOverDrawsFromFirstRowAndStop)
{
    const std::string list = tmp("a.qxt");
    testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 3, 10, 11}, 6, 7), Row({1, 2, 3, 5, 9}, 8, 9),
                              Row({40, 41, 42, 43, 44}, 1, 2)});
    // The second text has loose spacing and single digits, which the parser accepts. Its Euro
    // numbers 6 and 1 share only the 6 with row 1, so that row scores 4+1 there.
    const Ziehungen draws({Draw("01 02 03 04 05 06 07"), Draw(" 1  2 3 4 44   6 1")});
    Einstellungen e;
    Ergebnis r;
    // Starts as true, so the call has to clear it itself.
    bool stopped = true;
    ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, 1, e, nullptr, r, stopped));
    EXPECT_FALSE(stopped);
    // row 1: 5+2, 4+1; row 2: 3+2, 3+1; row 3: 4+0, 3+0; row 4: 1+1 (no class)
    const std::array<int32_t, 13> want{1, 0, 0, 0, 1, 1, 1, 0, 1, 1, 0, 0, 0};
    EXPECT_EQ(r.klasse, want);
    EXPECT_EQ(r.gewinne, 6);

    // Rows count from 1 and the first row is included: starting at 3 leaves the 4+0 and 3+0 of row
    // 3 and row 4, which wins nothing. r still holds the counts of the call before, which must be
    // replaced and not added to.
    ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, 3, e, nullptr, r, stopped));
    EXPECT_EQ(r.gewinne, 2);

    // a stop at row 2 keeps row 1's counts
    ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, 1, e, [](int64_t row, int64_t) { return row < 2; }, r, stopped));
    // The callback is asked before its row is counted, so false at row 2 leaves the 5+2 and 4+1 of
    // row 1. A stop is reported through stopped, while the return value stays true.
    EXPECT_TRUE(stopped);
    EXPECT_EQ(r.klasse[0], 1);
    EXPECT_EQ(r.gewinne, 2);

    std::string error;
    EXPECT_FALSE(EvaluateTipListOverDraws(tmp("missing.qxt"), draws, 1, e, nullptr, r, stopped, &error));
    EXPECT_NE(error.find("missing.qxt"), std::string::npos);
}

// A list long enough to be shared out over the processors in blocks against
// the same list row by row: random rows, one combination many times (alone
// and in a run of the list ordered by combination), numbers and Euro numbers
// out of range, repeated numbers; both lotteries, "Treffer ab" 1 to 3, a
// first row past the start; the steps come at the same rows as row by row,
// and a stop keeps the counts of the rows before it.
TEST_F(Tippvergleich, LongListsCountedInBlocksAsRowByRow)
{
    // The fixed seed gives the same list on each run, so a difference can be reproduced. The
    // unsigned product wraps by definition, and the shift uses the upper bits, as the low bits of
    // such a generator repeat in short cycles.
    uint32_t seed = 77;
    auto next = [&](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    // Integer division: 132422 + 40 gives 132462 rows. The ordered copy below is ten rows shorter
    // and still has the same step width of 133.
    std::vector<TippSatz> rows(2118760 / 16 + 40);
    // Picks five different numbers from 1 to 50 by trying again on a repeat; k moves on only when
    // z is new. The Euro numbers run from 0 to 12 and may be equal.
    for (auto& t : rows) {
        int k = 0;
        while (k < 5) {
            const auto z = static_cast<uint8_t>(1 + next(50));
            if (std::find(t.Zahlen, t.Zahlen + k, z) == t.Zahlen + k)
                t.Zahlen[k++] = z;
        }
        t.Eurozahlen[0] = static_cast<uint8_t>(next(13));
        t.Eurozahlen[1] = static_cast<uint8_t>(next(13));
    }
    // Sixty neighbouring rows share one combination while the second Euro number cycles through 8,
    // 9 and 10, so equal main numbers must still be told apart by their Euro numbers.
    for (size_t i = 1000; i < 1060; ++i)
        rows[i] = Row({3, 17, 22, 35, 48}, 2, static_cast<int>(i % 3) + 8);
    // These five rows hold a 51, a Euro number 13, a 9 twice, a Euro number 4 twice, and a 0 in
    // both parts. Counting in blocks has to score them just as counting row by row does.
    rows[5] = Row({1, 2, 3, 4, 51}, 1, 2);
    rows[6] = Row({1, 2, 3, 4, 5}, 1, 13);
    rows[7] = Row({9, 9, 3, 4, 5}, 1, 2);
    rows[8] = Row({9, 8, 3, 4, 5}, 4, 4);
    rows[9] = Row({0, 8, 3, 4, 5}, 0, 4);
    // Skips the first ten rows and with them the odd ones above, so this list keeps to numbers
    // from 1 to 50 and Euro numbers up to 12.
    std::vector<TippSatz> ordered(rows.begin() + 10, rows.end());
    // Sorting a copy makes 5 3 1 4 2 and 1 2 3 4 5 the same combination, while the row itself
    // stays as it is. The stable sort then leaves rows of one combination in list order.
    auto key = [](const TippSatz& t) {
        std::array<uint8_t, 5> z;
        std::copy_n(t.Zahlen, 5, z.begin());
        std::sort(z.begin(), z.end());
        return z;
    };
    std::stable_sort(ordered.begin(), ordered.end(), [&](const TippSatz& a, const TippSatz& b) { return key(a) < key(b); });
    std::vector<EuroZiehung> drawList;
    for (int d = 0; d < 101; ++d) {
        const int a = 1 + next(12), b = 1 + next(12);
        std::string text;
        int k = 0;
        std::vector<int> seen;
        while (k < 5) {
            const int z = 1 + next(50);
            if (std::find(seen.begin(), seen.end(), z) == seen.end()) {
                seen.push_back(z);
                text += std::to_string(z) + " ";
                ++k;
            }
        }
        // A second Euro number equal to the first becomes 0, so a draw does not hold the same one
        // twice.
        drawList.push_back(Draw((text + std::to_string(a) + " " + std::to_string(b == a ? 0 : b)).c_str()));
    }
    // No draws without 2+0 are named, so a count over draws.alle is a full reference for both
    // lotteries.
    const Ziehungen draws(drawList);
    for (const auto* liste : {&rows, &ordered}) {
        const std::string list = tmp("lang.qxt");
        testenv::WriteRows(list, *liste);
        const auto n = static_cast<int64_t>(liste->size());
        for (const lotterie::Lotterie l : {lotterie::Lotterie::EuroMillions, lotterie::Lotterie::Eurojackpot})
            for (const int ab : {1, 2, 3})
                for (const int64_t first : {int64_t{1}, int64_t{25}}) {
                    Einstellungen e;
                    e.lotterie = l;
                    e.abTreffer = ab;
                    Klassenhistogramm hist{};
                    // first counts from 1 and the index from 0: first = 25 starts at index 24.
                    // Zaehle adds to hist, which therefore has to be zeroed for each combination
                    // of settings.
                    for (int64_t i = first - 1; i < n; ++i)
                        draws.alle.Zaehle((*liste)[static_cast<size_t>(i)].Zahlen, (*liste)[static_cast<size_t>(i)].Eurozahlen,
                                     ab, hist);
                    Ergebnis want, got;
                    ASSERT_TRUE(FuelleSlots(hist, e, true, want));
                    std::vector<int64_t> steps;
                    bool stopped = true;
                    ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, first, e,
                                                         [&](int64_t row, int64_t all) {
                                                             // The second argument is the length of the whole
                                                             // list, even when counting starts at row 25.
                                                             EXPECT_EQ(all, n);
                                                             steps.push_back(row);
                                                             return true;
                                                         },
                                                         got, stopped));
                    EXPECT_FALSE(stopped);
                    EXPECT_EQ(got.klasse, want.klasse) << lotterie::Von(l).name << " " << ab << " " << first;
                    EXPECT_EQ(got.gewinne, want.gewinne);
                    std::vector<int64_t> wantSteps;
                    // The callback is due at rows up to 100 and at multiples of n / 1000 + 1, here
                    // 133: after row 100 come 133, 266 and so on. With first = 25 the steps begin
                    // at 25.
                    for (int64_t r = first; r <= n; ++r)
                        if (r % (n / 1000 + 1) == 0 || r <= 100)
                            wantSteps.push_back(r);
                    EXPECT_EQ(steps, wantSteps);
                }
        // Rounds 50000 down to a multiple of the step: 50000 / 133 = 375 and 375 x 133 = 49875. At
        // a row between two steps the callback is not asked, so the stop would come later than the
        // reference count below assumes.
        const int64_t halt = 50000 / (n / 1000 + 1) * (n / 1000 + 1);  // a step
        Klassenhistogramm vorher{};
        // The refused row is not counted, so the reference takes rows 1 to halt - 1, which are
        // 49874 rows.
        for (int64_t i = 0; i + 1 < halt; ++i)
            draws.alle.Zaehle((*liste)[static_cast<size_t>(i)].Zahlen, (*liste)[static_cast<size_t>(i)].Eurozahlen, 1,
                         vorher);
        Ergebnis want, partial;
        ASSERT_TRUE(FuelleSlots(vorher, {}, true, want));
        bool stopped = false;
        ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, 1, {}, [&](int64_t row, int64_t) { return row < halt; },
                                             partial, stopped));
        EXPECT_TRUE(stopped);
        EXPECT_EQ(partial.klasse, want.klasse);
        EXPECT_EQ(partial.gewinne, want.gewinne);
    }
}

// 2+0 counts only in the draws whose day had it: a row with two numbers of
// each draw and no Euro number hits 2+0 once in a draw with it and once in
// one without.
TEST_F(Tippvergleich, TwoPlusZeroCountsOnlyInTheDrawsThatHadIt)
{
    const std::string list = tmp("z.qxt");
    testenv::WriteRows(list, {Row({1, 2, 40, 41, 42}, 11, 12)});
    const EuroZiehung ohne = Draw("01 02 03 04 05 06 07"), mit = Draw("01 02 10 11 12 08 09");
    struct Case {
        const char* what;
        std::vector<EuroZiehung> alle, ohneZweiNull;
        lotterie::Lotterie l;
        int abTreffer;
        int32_t zweiNull;
    } cases[] = {
        {"one draw without 2+0", {ohne, mit}, {ohne}, lotterie::Lotterie::EuroMillions, 1, 1},
        {"only draws without it", {ohne}, {ohne}, lotterie::Lotterie::EuroMillions, 2, 0},
        {"every draw with it", {ohne, mit}, {}, lotterie::Lotterie::EuroMillions, 1, 2},
        {"no 2+0 asked for", {ohne, mit}, {ohne}, lotterie::Lotterie::EuroMillions, 3, 0},
        {"Eurojackpot", {ohne, mit}, {ohne}, lotterie::Lotterie::Eurojackpot, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The second list names those draws of the first that had no 2+0 class. The row scores 2+0
        // in both draws, so the first case expects 2 - 1 = 1.
        const Ziehungen draws(c.alle, c.ohneZweiNull);
        Einstellungen e;
        e.lotterie = c.l;
        e.abTreffer = c.abTreffer;
        Ergebnis r;
        bool stopped = true;
        ASSERT_TRUE(EvaluateTipListOverDraws(list, draws, 1, e, nullptr, r, stopped));
        EXPECT_EQ(r.klasse[12], c.zweiNull);
        EXPECT_EQ(r.gewinne, c.zweiNull);
    }
}

TEST_F(Tippvergleich, OnePseudoDraw)
{
    const std::string list = tmp("b.qxt");
    testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 30, 31, 32}, 0, 0), Row({1, 2, 3, 10, 11}, 6, 7)});
    Einstellungen e;
    e.lotterie = lotterie::Lotterie::Eurojackpot;
    e.abTreffer = 5;  // not used here
    Ergebnis r;
    // 12 is the highest Euro number allowed and 1 the first row. Row 1 scores 5+2, row 2 scores
    // 2+0 and row 3 scores 3+2, so two of the three rows win under Eurojackpot.
    ASSERT_TRUE(EvaluateTipList(list, "01 02 03 04 05  06 07", 12, 1, e, r));
    EXPECT_EQ(r.klasse[0], 1);
    EXPECT_EQ(r.klasse[6], 1);   // 3+2 under Eurojackpot
    EXPECT_EQ(r.klasse[12], 0);  // 2+0 has no class
    EXPECT_EQ(r.gewinne, 2);

    struct Bad {
        const char* text;
        int maxEuro;
    };
    // In order: a number over 50, a 0 among the main numbers, one value short, a Euro number above
    // this case's limit of 10, and letters. The error has to quote the text as given.
    for (const Bad& b : {Bad{"01 02 03 04 51 06 07", 12}, Bad{"00 02 03 04 05 06 07", 12}, Bad{"01 02 03 04 05 06", 12},
                         Bad{"01 02 03 04 05 06 11", 10}, Bad{"01 02 03 04 xx 06 07", 12}}) {
        std::string error;
        EXPECT_FALSE(EvaluateTipList(list, b.text, b.maxEuro, 1, e, r, &error)) << b.text;
        EXPECT_NE(error.find(b.text), std::string::npos);
    }
}

TEST_F(Tippvergleich, TipListAsPseudoDraws)
{
    const std::string list = tmp("p.qxt");
    testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 3, 4, 6}, 0, 0)});
    std::vector<EuroZiehung> draws;
    ASSERT_TRUE(LadePseudoListe(list, 12, draws));
    ASSERT_EQ(draws.size(), 2u);
    // Euro numbers 0 and 0 are accepted in a pseudo draw and leave its Euro part empty.
    EXPECT_EQ(draws[1].euro, 0);

    // Equal rows are no error, so the load gets as far as the 51 in the third row. The message
    // counts rows from 1.
    testenv::WriteRows(list, {Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 3, 4, 51}, 6, 7)});
    std::string error;
    EXPECT_FALSE(LadePseudoListe(list, 12, draws, &error));
    EXPECT_NE(error.find("Reihe 3"), std::string::npos) << error;
    EXPECT_EQ(draws.size(), 2u);  // untouched
}

TEST_F(Tippvergleich, InformationFields)
{
    // ten rows: 1 four times, 2 five times, 3..49 filling the rest
    std::vector<TippSatz> rows;
    // Four rows have a 1 and the other six a 50; five rows have a 2 and the other five a 49. The
    // numbers 10 to 39 come once each, which makes 34 different numbers.
    for (int i = 0; i < 10; ++i)
        rows.push_back(Row({i < 4 ? 1 : 50, i < 5 ? 2 : 49, 10 + i, 20 + i, 30 + i}));
    const std::string list = tmp("c.qxt");
    testenv::WriteRows(list, rows);
    // without companion file: SZ 50, threshold (5 x 10) / 50 = 1 -> all over
    EXPECT_EQ(GetTipListInfo(list, 10), "50;0;10;00/34");
    testenv::WriteFile(tmp("c.ini"), "[ZAHLENAUSWAHL]\r\nSZ=10\r\nBZ=0\r\n");
    // threshold 5: 1 (4x) and the 30 single numbers under; 2, 49 (5x) and 50 (6x) over
    EXPECT_EQ(GetTipListInfo(list, 10), "10;0;10;31/03");
    // A value that is not a number turns all fields to zero, while the empty companion file below
    // gives 50 and 0, as if there were none.
    testenv::WriteFile(tmp("c.ini"), "[ZAHLENAUSWAHL]\r\nSZ=zehn\r\n");
    EXPECT_EQ(GetTipListInfo(list, 10), "0;0;0;");

    testenv::WriteFile(tmp("c.ini"), "");
    // The row count comes from the argument, not from the ten rows in the file: (5 x 1234) / 50
    // puts the threshold at about 123, and all 34 numbers lie under it.
    EXPECT_EQ(GetTipListInfo(list, 1234), "50;0;1.234;34/00");  // grouped row count
    rows.push_back(Row({1, 2, 3, 4, 51}));
    testenv::WriteRows(list, rows);
    EXPECT_EQ(GetTipListInfo(list, 11), "0;0;0;");
    EXPECT_EQ(GetTipListInfo(tmp("none.qxt"), 0), "0;0;0;");
}

TEST_F(Tippvergleich, FirstRowOfEqualisedLists)
{
    const std::string a = "/t/Liste[A].qxt";
    struct Case {
        std::string path;
        std::vector<GridZeile> grid;
        int64_t want;
    };
    // The first row is counted back from the end: 1000 - 120 + 1 = 881 and 1000 - 20 + 1 = 981.
    // Blanks in the grid's name do not matter, but case does. An unticked entry is passed over for
    // a later ticked one. A count above the 1000 rows or an unknown tick text means row 1, and so
    // does the last name, which has no [A], in spite of its ticked match.
    const Case cases[] = {
        {a, {{"andere.qxt", "5", "True"}, {"Liste[A].qxt", "120", "True"}}, 881},
        {a, {{" Liste [A].qxt ", "1.000", "Wahr"}}, 1},  // all rows
        {a, {{"Liste[A].qxt", "120", "False"}}, 1},
        {a, {{"Liste[A].qxt", "120", "Falsch"}, {"Liste[A].qxt", "20", "True"}}, 981},
        {a, {{"Liste[A].qxt", "1200", "True"}}, 1},  // more than the list holds
        {a, {{"Liste[A].qxt", "120", "vielleicht"}}, 1},
        {a, {{"liste[A].qxt", "120", "True"}}, 1},
        {"/t/Liste.qxt", {{"Liste.qxt", "120", "True"}}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetFirstRowToEvaluate(c.path, 1000, c.grid), c.want) << c.path << " " << c.grid[0].cbox;
}

TEST_F(Tippvergleich, ResultLineAndShare)
{
    Ergebnis r;
    r.klasse = {1, 0, 0, 0, 0, 0, 0, 0, 0, 1234, 0, 0, 7};
    r.gewinne = 1242;
    // The name is trimmed, and an empty field stands between the 13 classes and the wins, here 1 +
    // 1234 + 7 = 1242.
    EXPECT_EQ(ErgebnisZeile("  Meine Liste.qxt ", "50;0;1.000;20/30", r),
              "Meine Liste.qxt;50;0;1.000;20/30;1;0;0;0;0;0;0;0;0;1.234;0;0;7;;1.242");
    EXPECT_EQ(ErgebnisZeile(std::string(60, 'x'), "0;0;0;", Ergebnis{}).substr(0, 52), std::string(50, 'x') + ";0");

    struct Case {
        int64_t gewinne, rows, draws;
        const char* want;
    };
    // The share is a percentage, wins x 100 / (rows x draws): 12345 x 100 / (1000 x 5) = 246.9.
    // Values above 100 are not cut off, and zero rows give 0,000 instead of a division by zero.
    for (const Case& c : {Case{0, 1000, 5, "0,000"}, Case{12345, 1000, 5, "246,900"}, Case{1, 3, 1, "33,333"},
                          Case{123456789, 100, 1, "123.456.789,000"}, Case{5, 0, 1, "0,000"}})
        EXPECT_EQ(Anteil(c.gewinne, c.rows, c.draws).value_or("?"), c.want) << c.gewinne;
}

TEST_F(Tippvergleich, TickTexts)
{
    bool v = false;
    // Reading takes the German and the English words, while writing gives the English ones.
    EXPECT_TRUE(LiesTick("Wahr", v) && v);
    EXPECT_TRUE(LiesTick("True", v) && v);
    EXPECT_TRUE(LiesTick("Falsch", v) && !v);
    EXPECT_TRUE(LiesTick("False", v) && !v);
    EXPECT_FALSE(LiesTick("1", v));
    EXPECT_STREQ(TickText(true), "True");
    EXPECT_STREQ(TickText(false), "False");
}

TEST_F(Tippvergleich, DrawsOfAPeriod)
{
    const std::string file = tmp("draws.dat");
    {
        // The inner block ends the life of f before LadeZiehungen reads the file.
        RecordFile<ZiehungSatz> f(file);
        const int rows[3][7] = {{1, 2, 3, 4, 5, 6, 7}, {10, 20, 30, 40, 50, 1, 12}, {11, 12, 13, 14, 15, 0, 0}};
        const char* daten[3] = {"", "10.05.2011", "06.05.2011"};
        for (size_t i = 0; i < 3; ++i) {
            const auto& r = rows[i];
            ZiehungSatz z;
            z.SetDatum(daten[i]);
            std::copy(r, r + 5, z.Zahlen);
            z.Eurozahlen[0] = static_cast<uint8_t>(r[5]);
            z.Eurozahlen[1] = static_cast<uint8_t>(r[6]);
            ASSERT_TRUE(f.Append(z));
        }
    }
    std::vector<EuroZiehung> d, ohne;
    constexpr auto em = lotterie::Lotterie::EuroMillions;
    // Records count from 1 and both ends are included, so 2 to 3 gives the last two. The draw of
    // 06.05.2011 is earlier than 10.05.2011 and therefore also goes into ohne.
    ASSERT_TRUE(LadeZiehungen(file, 2, 3, em, d, ohne));
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].haupt, Draw("10 20 30 40 50 01 12").haupt);
    EXPECT_EQ(d[0].euro, Draw("10 20 30 40 50 01 12").euro);
    EXPECT_EQ(d[1].euro, 0);
    // 2+0 came with 10.05.2011; a draw without a date has today's classes
    ASSERT_EQ(ohne.size(), 1u);
    EXPECT_EQ(ohne[0].haupt, d[1].haupt);
    ASSERT_TRUE(LadeZiehungen(file, 1, 2, em, d, ohne));
    EXPECT_TRUE(ohne.empty());
    ASSERT_TRUE(LadeZiehungen(file, 2, 3, lotterie::Lotterie::Eurojackpot, d, ohne));
    EXPECT_TRUE(ohne.empty()) << "Eurojackpot never had 2+0";
    // A reversed period succeeds with no draws, but an end past the last record fails, as with
    // record 4 of 3 below.
    ASSERT_TRUE(LadeZiehungen(file, 3, 2, em, d, ohne));
    EXPECT_TRUE(d.empty());
    std::string error;
    EXPECT_FALSE(LadeZiehungen(file, 2, 4, em, d, ohne, &error));
    EXPECT_NE(error.find("draws.dat"), std::string::npos);
    EXPECT_FALSE(LadeZiehungen(tmp("none.dat"), 1, 1, em, d, ohne));
}

// Five lists, the third stopped at its second row: the third keeps its first
// row's counts, the fourth and fifth get zeros; an empty list goes into the
// trash and a vanished one gets a zero line.
TEST_F(Tippvergleich, RunOverListsWithStop)
{
    const std::string dir = tmp("tipps");
    std::filesystem::create_directories(dir);
    // Against the draw below, row 1 scores 5+2 in slot 0 and row 2 scores 4+0 in slot 6. A stop at
    // row 2 leaves slot 0 alone.
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 6, 7), Row({1, 2, 3, 4, 9}, 1, 2)};
    std::vector<std::string> lists;
    for (const char* n : {"L1.qxt", "L2.qxt", "L3.qxt", "L4.qxt", "L5.qxt"}) {
        lists.push_back(dir + "/" + n);
        testenv::WriteRows(lists.back(), rows);
    }
    testenv::WriteRows(dir + "/leer.qxt", {});
    lists.insert(lists.begin() + 1, dir + "/leer.qxt");
    lists.push_back(dir + "/weg.qxt");
    testenv::WriteFile(dir + "/Tippvergleich.txt", "alt\r\n");

    const Ziehungen draws({Draw("01 02 03 04 05 06 07")});
    Lauf lauf;
    lauf.ordner = dir;
    lauf.listen = lists;
    int list = 0;
    // Counts the lists that are begun. The empty list between L1 and L2 is not announced, so 3
    // means L3; otherwise the stop would hit L2 and the expected lines would not match.
    lauf.listeBeginnt = [&](size_t) { ++list; };
    lauf.fortschritt = [&](int64_t row, int64_t) { return !(list == 3 && row == 2); };
    LaufErgebnis out;
    ASSERT_TRUE(EvaluateSelectedTipLists(lauf, draws, Einstellungen{}, out));
    EXPECT_TRUE(out.abgebrochen);
    EXPECT_EQ(out.geloescht, std::vector<std::string>{dir + "/leer.qxt"});
    EXPECT_FALSE(std::filesystem::exists(dir + "/leer.qxt"));
    EXPECT_TRUE(std::filesystem::exists(tmp("xdg-data/Trash/files/leer.qxt"))) << "the user's list, into the trash";
    EXPECT_EQ(out.unlesbar, std::vector<std::string>{dir + "/weg.qxt"});
    const std::string full = ";1;0;0;0;0;0;1;0;0;0;0;0;0;;2";
    const std::string first = ";1;0;0;0;0;0;0;0;0;0;0;0;0;;1";
    const std::string zero = ";0;0;0;0;0;0;0;0;0;0;0;0;0;;0";
    // Lists that were stopped or not reached still get these fields: two rows, a threshold of (5 x
    // 2) / 50 = 0, and the six numbers 1, 2, 3, 4, 5 and 9 over it.
    const std::string info = "50;0;2;00/06";
    EXPECT_EQ(testenv::ReadFile(dir + "/Tippvergleich.txt"),
              "L1.qxt;" + info + full + "\r\nL2.qxt;" + info + full + "\r\nL3.qxt;" + info + first + "\r\nL4.qxt;" +
                  info + zero + "\r\nL5.qxt;" + info + zero + "\r\nweg.qxt;0;0;0;" + zero + "\r\n");

    // a run that cannot write its results file says so
    lauf.ordner = tmp("fehlt");
    std::string error;
    EXPECT_FALSE(EvaluateSelectedTipLists(lauf, draws, Einstellungen{}, out, &error));
    EXPECT_NE(error.find("Tippvergleich.txt"), std::string::npos);
}

// A value past 32 bits is named with its class, the value and the limit:
// a class's count (the full list against 1,059,380 pseudo draws has 9,900
// 3+0 hits a draw) and a factor's product. In a run such a list was read:
// it is no unreadable list, and its line shows 0.
TEST_F(Tippvergleich, ACountPastThirtyTwoBitsIsNamedWithItsClassNotAsUnreadable)
{
    Einstellungen ej;
    ej.lotterie = lotterie::Lotterie::Eurojackpot;
    Ergebnis r;
    std::string error;
    // Code 3 is slot 9, and the message counts classes from 1, hence 10. The int64_t operand keeps
    // 9900 x 1059380 from overflowing an int before the call.
    EXPECT_FALSE(FuelleSlots(Code(3, int64_t{9900} * 1059380), ej, true, r, &error));
    EXPECT_EQ(error, "Überlauf in Gewinnklasse 10: 10.487.862.000 liegt außerhalb des 32-Bit-Bereichs "
                     "(höchstens 2.147.483.647).");
    EXPECT_TRUE(FuelleSlots(Code(3, INT32_MAX), ej, true, r));
    EXPECT_EQ(r.klasse[9], INT32_MAX);
    // Each class fits here, but the sum 2,147,483,647 + 1 does not, so the limit is checked for
    // the wins as well.
    Klassenhistogramm zwei = Code(3, INT32_MAX);
    zwei[12] = 1;
    EXPECT_FALSE(FuelleSlots(zwei, ej, true, r, &error));
    EXPECT_EQ(error, "Überlauf der Gewinne: 2.147.483.648 liegt außerhalb des 32-Bit-Bereichs (höchstens "
                     "2.147.483.647).");

    const std::string dir = tmp("tipps");
    std::filesystem::create_directories(dir);
    const std::string voll = dir + "/Voll.qxt", gut = dir + "/Gut.qxt", weg = dir + "/Weg.qxt";
    testenv::WriteRows(voll, {Row({1, 2, 3, 4, 5}, 6, 7)});
    testenv::WriteRows(gut, {Row({10, 11, 12, 13, 14}, 1, 2)});
    Lauf lauf;
    lauf.ordner = dir;
    // Voll overflows through its factor, Gut has no hit, and Weg was not written to disk. The run
    // goes on after a failing list, and each kind of failure has its own place in out.
    lauf.listen = {voll, gut, weg};
    Einstellungen e;
    e.faktor[0] = 3e9;   // one 5+2 hit weighs more than 32 bits hold
    const std::string grund = "Überlauf in Gewinnklasse 1: 3.000.000.000 liegt außerhalb des 32-Bit-Bereichs "
                              "(höchstens 2.147.483.647).";
    LaufErgebnis out;
    ASSERT_TRUE(EvaluateSelectedTipLists(lauf, Ziehungen({Draw("01 02 03 04 05 06 07")}), e, out));
    EXPECT_EQ(out.unlesbar, std::vector<std::string>{weg});
    ASSERT_EQ(out.ueberlauf.size(), 1u);
    EXPECT_EQ(out.ueberlauf[0].path, voll);
    EXPECT_EQ(out.ueberlauf[0].detail, grund);
    const std::string zero = ";0;0;0;0;0;0;0;0;0;0;0;0;0;;0";
    EXPECT_EQ(out.zeilen[0], "Voll.qxt;50;0;1;00/05" + zero);

    // against pseudo draws, one by one: the draw that passes the limit is
    // named, and its line shows no other draw's counts
    lauf.listen = {voll};
    // The first text gives 3+0 and fits, the second gives 5+2 and passes the limit. These texts
    // take the place of the draws argument, which is empty here.
    lauf.pseudoTexte = {"01 02 03 10 11 00 00", "01 02 03 04 05 06 07"};
    // out is used a second time and must hold this run's entries alone: the unreadable list of the
    // run before is gone.
    ASSERT_TRUE(EvaluateSelectedTipLists(lauf, Ziehungen({}), e, out));
    EXPECT_TRUE(out.unlesbar.empty());
    ASSERT_EQ(out.ueberlauf.size(), 1u);
    EXPECT_EQ(out.ueberlauf[0].detail, "01 02 03 04 05 06 07: " + grund);
    ASSERT_EQ(out.zeilen.size(), 2u);
    EXPECT_EQ(out.zeilen[1], "01 02 03 04 05 06 07;50;0;1;00/05" + zero);
}

TEST_F(Tippvergleich, SeparateRunPerPseudoDraw)
{
    const std::string dir = tmp("tipps");
    std::filesystem::create_directories(dir);
    testenv::WriteRows(dir + "/L.qxt", {Row({1, 2, 3, 4, 5}, 6, 7)});
    testenv::WriteFile(dir + "/Tippvergleich.txt", "alt\r\n");
    Lauf lauf;
    lauf.ordner = dir;
    lauf.listen = {dir + "/L.qxt"};
    // Each text gets a line of its own, which begins with the text where a normal run has the
    // list's name.
    lauf.pseudoTexte = {"01 02 03 04 05 06 07", "01 02 03 10 11 00 00"};
    LaufErgebnis out;
    const Ziehungen none({});
    Einstellungen e;
    e.werten[9] = false;  // 3+0 keeps its count, outside the wins
    ASSERT_TRUE(EvaluateSelectedTipLists(lauf, none, e, out));
    EXPECT_EQ(testenv::ReadFile(dir + "/Tippvergleich.txt"),
              "01 02 03 04 05 06 07;50;0;1;00/05;1;0;0;0;0;0;0;0;0;0;0;0;0;;1\r\n"
              "01 02 03 10 11 00 00;50;0;1;00/05;0;0;0;0;0;0;0;0;0;1;0;0;0;;0\r\n");

    // 55 is above 50, so the run fails, and the results file still has the second draw's line
    // afterwards.
    lauf.pseudoTexte.push_back("01 02 03 04 55 06 07");
    std::string error;
    EXPECT_FALSE(EvaluateSelectedTipLists(lauf, none, e, out, &error));
    EXPECT_NE(error.find("55"), std::string::npos);
    EXPECT_NE(testenv::ReadFile(dir + "/Tippvergleich.txt").find("00 00;"), std::string::npos);  // kept
}

} // namespace

} // namespace test_modTippvergleich_cases
