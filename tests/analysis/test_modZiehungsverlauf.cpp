// The draw history computations: rows and patterns, Euro pairs, quota
// ranking, marks, searches and the period arithmetic.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/modZiehungsverlauf.h"
#include "core/Globals.h"
#include "core/Lotterie.h"

#include <gmock/gmock.h>

namespace test_modZiehungsverlauf_cases {
using namespace ziehungsverlauf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

namespace {

// The numbers are stored in the order given, unsorted, so tests can tell draw order from ascending
// order. Quotas are not filled here; a test that needs them sets the slots itself.
ZiehungSatz draw(const char* datum, const char* woche, std::array<int, 5> z, std::array<int, 2> e)
{
    ZiehungSatz s;
    s.SetDatum(datum);
    s.SetWoche(woche);
    for (int i = 0; i < 5; ++i)
        s.Zahlen[i] = static_cast<uint8_t>(z[static_cast<size_t>(i)]);
    s.Eurozahlen[0] = static_cast<uint8_t>(e[0]);
    s.Eurozahlen[1] = static_cast<uint8_t>(e[1]);
    return s;
}

// Cells of columns first..last of a row.
std::vector<std::string> cells(const Zeile& z, int first, int last)
{
    // Columns count from 1 and both ends are included: 2 and 4 give z[1] to z[3].
    return {z.begin() + (first - 1), z.begin() + last};
}

TEST(DrawHistoryRows, LayoutKeysSeparatorsAndWidths)
{
    auto s = Spalten(true);
    // The 13 columns that quotas add are the separator at 45 and the twelve quota columns 46 to
    // 57.
    ASSERT_EQ(s.size(), 57u);
    EXPECT_EQ(Spalten(false).size(), 44u);
    std::vector<int> sep;
    for (size_t i = 0; i < s.size(); ++i)
        if (Trenner(static_cast<int>(i) + 1)) {
            // Trenner expects a column number from 1, while the vector is indexed from 0. Column
            // numbers outside the layout, such as 0 and 58, are not separators.
            sep.push_back(static_cast<int>(i) + 1);
            EXPECT_EQ(s[i].widthTwips, 180);
            EXPECT_EQ(std::string_view(s[i].caption), "");
        }
    EXPECT_THAT(sep, ElementsAre(1, 5, 11, 14, 16, 22, 33, 39, 45));
    EXPECT_FALSE(Trenner(0));
    EXPECT_FALSE(Trenner(58));
    EXPECT_EQ(std::string_view(s[1].caption), "Zhg-Nr.");
    EXPECT_EQ(std::string_view(s[11].caption), "€1");
    EXPECT_EQ(std::string_view(s[14].caption), "TippID");
    // The columns run from five different final digits at 17 down to one at 21, so the column
    // number is 22 minus the count.
    EXPECT_EQ(std::string_view(s[16].key), "ez5");
    EXPECT_EQ(std::string_view(s[16].caption), "5Ez");
    EXPECT_EQ(std::string_view(s[37].key), "dek1");
    EXPECT_EQ(std::string_view(s[56].caption), "Quote12");
}

// Pattern columns of one draw: columns 17..44 and the TippID.
struct PatternCase {
    std::array<int, 5> zahlen;
    std::string tippId;
    // Column 17 to 21 that must hold the final digits; the other four have to stay empty.
    int ezSpalte;
    std::string ez;
    // Column 34 to 38 that must hold the decades, which is 39 minus their count: five decades
    // stand in 34, one in 38.
    int dekSpalte;
    std::string dek;
};

TEST(DrawHistoryRows, PatternCellsStandInTheColumnOfTheirCount)
{
    // A decade runs from 1 to 10, not from 0 to 9: 10 belongs to decade 1 and 11 to decade 2.
    // Final digits are listed once each in ascending order with 0 first, so 1, 11, 17, 23, 29 give
    // "1379" and, with four digits, column 18.
    const PatternCase cases[] = {
        {{1, 2, 3, 4, 5}, "U.0000001", 17, "12345", 38, "1"},            // five digits, one decade
        {{50, 49, 48, 47, 46}, "G.2118760", 17, "06789", 38, "5"},
        {{10, 20, 30, 40, 50}, "", 21, "0", 34, "12345"},                 // one digit, five decades
        {{1, 11, 17, 23, 29}, "", 18, "1379", 36, "123"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ez);
        Zeile z = ZiehungsZeile(draw("09.10.2020", "41/2020 ", c.zahlen, {3, 7}), 1234, false, false, lotterie::Lotterie::Eurojackpot);
        ASSERT_EQ(z.size(), 44u);
        // An empty expected TippID means that only its length of nine characters is checked for
        // this case. The two given ones are the lowest and highest of the 2118760 ways to take 5
        // numbers out of 50.
        if (!c.tippId.empty()) {
            EXPECT_EQ(z[14], c.tippId);
        }
        EXPECT_EQ(z[14].size(), 9u);
        for (int col = 17; col <= 21; ++col)
            EXPECT_EQ(z[static_cast<size_t>(col - 1)], col == c.ezSpalte ? c.ez : "") << col;
        for (int col = 34; col <= 38; ++col)
            EXPECT_EQ(z[static_cast<size_t>(col - 1)], col == c.dekSpalte ? c.dek : "") << col;
        // marks: "X" or a blank for digits, "X" or empty for decades
        for (int d = 0; d <= 9; ++d)
            EXPECT_EQ(z[static_cast<size_t>(22 + d)], c.ez.find(char('0' + d)) != std::string::npos ? "X" : " ");
        for (int d = 1; d <= 5; ++d)
            EXPECT_EQ(z[static_cast<size_t>(38 + d)], c.dek.find(char('0' + d)) != std::string::npos ? "X" : "");
        for (int sep : {1, 5, 11, 14, 16, 22, 33, 39})
            EXPECT_EQ(z[static_cast<size_t>(sep - 1)], "");
    }
}

TEST(DrawHistoryRows, NumbersInDrawOrderOrAscendingAndQuotas)
{
    ZiehungSatz s = draw("13.05.2022", "19/2022 ", {33, 4, 50, 12, 7}, {9, 2});
    s.Quote[0] = 1234567.5;
    s.Quote[11] = 9.25;
    // The third argument chooses ascending numbers, the fourth adds the quotas. With false and
    // true the numbers stay as drawn, and Quote[0] lands in z[45], Quote[11] in z[56].
    Zeile z = ZiehungsZeile(s, 1234, false, true, lotterie::Lotterie::Eurojackpot);
    ASSERT_EQ(z.size(), 57u);
    EXPECT_THAT(cells(z, 2, 4), ElementsAre("1.234", "19/2022", "13.05.2022"));
    EXPECT_THAT(cells(z, 6, 13), ElementsAre("33", "04", "50", "12", "07", "", "09", "02"));
    EXPECT_EQ(z[44], "");
    EXPECT_EQ(z[45], "1.234.567,50");
    EXPECT_EQ(z[56], "9,25");
    EXPECT_THAT(cells(ZiehungsZeile(s, 1, true, false, lotterie::Lotterie::Eurojackpot), 6, 10), ElementsAre("04", "07", "12", "33", "50"));

    // an early Eurojackpot draw keeps 3+1 in the slot of 2+2: the columns go by class
    ZiehungSatz frueh = draw("03.10.2014", "40/2014 ", {33, 4, 50, 12, 7}, {9, 2});
    frueh.Quote[7] = 31.5;   // 3+1
    frueh.Quote[8] = 22.5;   // 2+2
    // The column for 2+2 is index 45 + 7 and that for 3+1 is 45 + 8. For Eurojackpot the two slots
    // of this early date must be swapped on the way out; for EuroMillions the same record is shown
    // slot by slot, so 31.5 stays at 45 + 7.
    struct Case {
        lotterie::Lotterie lotterie;
        const char* zweiZwei;
        const char* dreiEins;
    } cases[] = {{lotterie::Lotterie::Eurojackpot, "22,50", "31,50"}, {lotterie::Lotterie::EuroMillions, "31,50", "22,50"}};
    for (const auto& c : cases) {
        const Zeile f = ZiehungsZeile(frueh, 1, false, true, c.lotterie);
        EXPECT_EQ(f[45 + 7], c.zweiZwei) << lotterie::Von(c.lotterie).name;
        EXPECT_EQ(f[45 + 8], c.dreiEins) << lotterie::Von(c.lotterie).name;
    }
}

class DrawHistoryFill : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so a change to the draws in one test does not
    // reach the next.
    std::vector<ZiehungSatz> alle = testenv::WithMadeUpQuotas(testenv::RealDraws());
};

TEST_F(DrawHistoryFill, PeriodRowsAndEuroPairsInOnePass)
{
    ASSERT_EQ(alle.size(), 101u);
    Verlauf v = FillDrawHistory(alle, 1, 101, false, false, 12, lotterie::Lotterie::Eurojackpot);
    ASSERT_EQ(v.zeilen.size(), 101u);
    EXPECT_EQ(v.gelesen, 101);
    EXPECT_EQ(v.anzahlSaetze, 101);
    EXPECT_THAT(cells(v.zeilen[0], 2, 13),
                ElementsAre("1", "41/2020", "09.10.2020", "", "01", "11", "17", "23", "29", "", "01", "08"));
    EXPECT_EQ(v.zeilen[100][3], "17.06.2022");
    // Twelve Euro numbers form 12 * 11 / 2 = 66 pairs. Index 0 is left unused, because PaarIndex
    // returns 0 for no pair, so the vector holds 67 and the loop starts at 1.
    ASSERT_EQ(v.paare.size(), 67u);
    int total = 0;
    for (size_t p = 1; p < v.paare.size(); ++p) {
        total += v.paare[p].anzahl;
        // The slot of a pair must be the one PaarIndex computes, since the lookups below go
        // straight to that index.
        EXPECT_EQ(PaarIndex(v.paare[p].a, v.paare[p].b, 12), static_cast<int>(p));
    }
    EXPECT_EQ(total, 101) << "every draw counts for exactly one pair";
    // the pair of the last draw is 0 draws behind
    const auto& last = alle.back();
    const EuroPaar& e = v.paare[static_cast<size_t>(PaarIndex(last.Eurozahlen[0], last.Eurozahlen[1], 12))];
    EXPECT_EQ(e.rueckstand, 0);
    EXPECT_EQ(e.letzte, "0101. 24/2022. 17.06.2022");
}

TEST_F(DrawHistoryFill, PairTableRowsOfAPartialPeriod)
{
    // draws 1 and 2 only: (1,8) and (4,10)
    Verlauf v = FillDrawHistory(alle, 1, 2, false, false, 12, lotterie::Lotterie::Eurojackpot);
    EXPECT_EQ(v.zeilen.size(), 2u);
    auto rows = EuroPairRows(v);
    ASSERT_EQ(rows.size(), 66u);
    EXPECT_EQ(rows[0].paar, "01.02");
    EXPECT_EQ(rows[65].paar, "11.12");
    // The rows leave out the unused slot 0, so a pair stands one row before its PaarIndex.
    const auto& p18 = rows[static_cast<size_t>(PaarIndex(1, 8, 12) - 1)];
    EXPECT_EQ(p18.paar, "01.08");
    EXPECT_EQ(p18.anzahl, "01");
    // The backlog runs to the end of the file, not of the period: the pair came in draw 1, and 101
    // - 1 = 100, although only two draws were read. The plus1 column holds one more.
    EXPECT_EQ(p18.rueckstand, "0100");
    EXPECT_EQ(p18.plus1, "0101");
    EXPECT_EQ(p18.letzte, "0001. 41/2020. 09.10.2020");
    const auto& none = rows[0];
    EXPECT_EQ(none.anzahl, "00");
    EXPECT_EQ(none.rueckstand, "0101") << "never drawn in the period: the file's record count";
    EXPECT_EQ(none.letzte, "NOCH NICHT GEZOGEN");
    EXPECT_EQ(PaarIndex(1, 2, 10), 1);
    // The order of the two numbers does not matter, and 9 with 10 is the last of 10 * 9 / 2 = 45
    // pairs. Two equal numbers are no pair and give 0.
    EXPECT_EQ(PaarIndex(10, 9, 10), 45);
    EXPECT_EQ(PaarIndex(3, 3, 12), 0);
}

TEST(DrawHistoryQuotaRanking, MeanOfSlotTenHighestFirstTiesByFallingNumber)
{
    // Each number gets the mean over the draws that contain it. 3 is in the first and third draw,
    // so (100 + 30) / 2 = 65, while 1 and 2 have (100 + 0) / 2 = 50.
    std::vector<ZiehungSatz> d = {draw("", "", {1, 2, 3, 4, 5}, {1, 2}), draw("", "", {1, 2, 6, 7, 8}, {1, 2}),
                                  draw("", "", {3, 9, 10, 11, 12}, {1, 2})};
    d[0].Quote[9] = 100;
    d[1].Quote[9] = 0;   // a quota of 0 counts: 1 and 2 average 50
    d[2].Quote[9] = 30;
    d[0].Quote[8] = 1e6; // other slots do not count
    const std::string r = QuotaRanking(d);
    // 4, 5: 100; 3: 65; 2, 1: 50; 12..9: 30; 8, 7, 6: 0 with the never drawn
    EXPECT_EQ(r.substr(0, 42), "05;04;03;02;01;12;11;10;09;50;49;48;47;46;");
    // Fifty two-digit numbers with 49 semicolons between them: every number is listed, also those
    // never drawn, and no separator follows the last.
    EXPECT_EQ(r.size(), 50u * 3 - 1);
    EXPECT_EQ(r.substr(r.size() - 14), "14;13;08;07;06");
}

TEST(DrawHistoryQuotaRanking, RenewedAtEveryTenthDrawOrWhenMissing)
{
    // At draw 100 the ranking is renewed even though one exists; at 101 only an empty text asks
    // for it.
    EXPECT_TRUE(QuotaRankingFaellig(100, "01;02"));
    EXPECT_TRUE(QuotaRankingFaellig(101, ""));
    EXPECT_FALSE(QuotaRankingFaellig(101, "01;02"));
}

TEST(DrawHistoryPeriod, EntriesByTextAndYears)
{
    const std::vector<std::string> e = {"F.13/2022 ", "D.14/2022 ", "F.14/2022 ", "D.15/2022 "};
    // Blanks around the texts are ignored on both sides. Positions count from 1, so entries 2 to 3
    // make 3 - 2 + 1 = 2.
    auto z = LeseZeitraum(e, " D.14/2022", "F.14/2022 ");
    EXPECT_EQ(z.von, 2);
    EXPECT_EQ(z.bis, 3);
    EXPECT_EQ(z.anzahl, 2);
    // A text that is not in the list falls back to the first entry for the start and to the last
    // for the end, which selects the whole list.
    z = LeseZeitraum(e, "unknown", "nix");
    EXPECT_EQ(z.von, 1);
    EXPECT_EQ(z.bis, 4);
    z = LeseZeitraum(e, "D.15/2022", "F.14/2022");
    EXPECT_EQ(z.anzahl, 0) << "first = last + 1";

    // The value fits a year of 52 draws with the last one included: 60 - 52 + 1 = 9. With 50 or 40
    // draws one year gives no value, while two years out of 60 are held at 0.
    EXPECT_EQ(VonPosFuerJahre(60, 1), 9);
    EXPECT_EQ(VonPosFuerJahre(50, 1), std::nullopt);
    EXPECT_EQ(VonPosFuerJahre(40, 1), std::nullopt);
    EXPECT_EQ(VonPosFuerJahre(60, 2), 0) << "never before the first draw";
}

TEST(DrawHistoryPeriod, CaptionPieces)
{
    // The first flag picks the wording for the number order, the second appends the quota note.
    // The blank at the end is part of the caption in both forms.
    EXPECT_EQ(DrawListCaption("Eurojackpot", "A", "B", true, true),
              "Eurojackpot - Ziehungsverlauf A - B  in Reihenfolge  incl. Quoten ");
    EXPECT_EQ(DrawListCaption("EuroMillions", "A", "B", false, false),
              "EuroMillions - Ziehungsverlauf A - B  in Ziehungsfolge ");
    EXPECT_EQ(Spielname("Österreich"), "EuroMillions");
    EXPECT_EQ(Spielname("Schweiz - SWISSLOS"), "EuroMillions");
    EXPECT_EQ(Spielname("Bayern"), "Eurojackpot");
}

// Writes each mark as row:column=background, with /foreground only where one is set, so one string
// checks the cells, their order and both colours.
std::string show(const Markierungen& m)
{
    std::string s;
    for (const auto& c : m.zellen)
        s += std::to_string(c.zeile) + ":" + std::to_string(c.spalte) + "=" + std::to_string(c.back) +
             (c.fore ? "/" + std::to_string(*c.fore) : "") + " ";
    return s;
}

TEST(DrawHistoryMarks, RepeatsTwinsAndSums)
{
    // Rows count from 1, and the five numbers stand in columns 6 to 10, as in the history table.
    const Zahlenzeilen rows = {{3, 4, 20, 31, 50}, {4, 10, 20, 40, 41}, {1, 10, 25, 26, 27}};
    auto w = Wiederholungen(rows);
    EXPECT_EQ(w.anzahl, 3);   // 4, 20 in row 2; 10 in row 3
    // A repeat marks both rows: 12632319 where the number is taken up by the next row, 255 on
    // white text where it came from the row before. The 10 in row 2 has the first colour, since it
    // returns only in row 3.
    EXPECT_EQ(show(w), "1:7=12632319 1:8=12632319 2:6=255/16777215 2:7=12632319 2:8=255/16777215 3:7=255/16777215 ");
    auto z = Zwillinge(rows);
    EXPECT_EQ(z.anzahl, 4);   // 3-4; 40-41; 25-26, 26-27
    // Pairs and cells are counted apart: 26 belongs to both 25-26 and 26-27 but is marked once, so
    // four pairs make seven cells.
    EXPECT_EQ(show(z), "1:6=16711680 1:7=16711680 2:9=16711680 2:10=16711680 3:8=16711680 3:9=16711680 3:10=16711680 ");
    // The two numbers need not be neighbours: 10 and 41 stand in columns 7 and 10.
    auto s = Summenpaare(rows, 51);
    EXPECT_EQ(s.anzahl, 3);   // 20+31, 10+41, 25+26
    EXPECT_EQ(show(s), "1:8=49152 1:9=49152 2:7=49152 2:10=49152 3:8=49152 3:9=49152 ");
}

TEST(DrawHistorySearch, SearchText)
{
    // Each field keeps its place: an empty one becomes "--", a single digit gets a leading zero,
    // and 12 before 5 is not sorted.
    EXPECT_EQ(SearchNumbersText({"7", "", "", "", "", "3", ""}), "07 -- -- -- -- / 03 --");
    EXPECT_EQ(SearchNumbersText({"", "", "", "", "", "3", ""}), "-- -- -- -- -- / 03 --");
    EXPECT_EQ(SearchNumbersText({"12", "5", "", "", "50", "", "12"}), "12 05 -- -- 50 / -- 12");
}

TEST(DrawHistorySearch, DateSearchOrderAndCriteria)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {"19/2022", "10.05.2022"}, {"19/2022", "13.05.2022"}, {"20/2022", "17.05.2022"},
        {"24/2022", "13.06.2022"}, {"24/2022", "17.06.2022"}};
    // The criteria are day, month and week. Row 4 matches by its day 13 alone, rows 1 and 3 by
    // month 5 alone.
    DatumKriterien tag13Mai{13, 5, std::nullopt};
    EXPECT_THAT(DateSearch(rows, tag13Mai, false, true), ElementsAre(4, 3, 2, 1)) << "one criterion suffices";
    // consecutive hits 2 and 3 with both boxes: row 3 twice; row 4 is a hit too
    EXPECT_THAT(DateSearch(rows, tag13Mai, true, true), ElementsAre(5, 4, 4, 3, 3, 2, 2, 1));
    EXPECT_THAT(DateSearch(rows, {std::nullopt, std::nullopt, 24}, true, true), ElementsAre(5, 5, 4))
        << "a hit in the last row adds only that row";
    // Without a criterion nothing is found, unlike PositionalNumberSearch, which then returns
    // every row.
    EXPECT_TRUE(DateSearch(rows, {}, true, true).empty());
}

TEST(DrawHistorySearch, SpeedMarkerTakesTheDrawsWithTheNumber)
{
    const std::vector<std::string> e2 = {"03", "05", "03", "11"};
    // The boxes work as in DateSearch: 3 stands in draws 1 and 3, and with only the first box set
    // the draws after them, 2 and 4, are returned instead.
    EXPECT_THAT(SpeedMarker(e2, 3, false, true), ElementsAre(3, 1));
    EXPECT_THAT(SpeedMarker(e2, 3, true, false), ElementsAre(4, 2));
    // The limit follows the column key: 50 for a main number, the given count for a Euro number,
    // and 0 when no column is chosen.
    EXPECT_EQ(SpeedMarkerLimit("z3", 12), 50);
    EXPECT_EQ(SpeedMarkerLimit("€1", 12), 12);
    EXPECT_EQ(SpeedMarkerLimit("", 12), 0);
}

TEST(DrawHistorySearch, PositionalAndAnyPositionSearch)
{
    const Suchzeilen rows = {{7, 12, 20, 30, 40, 3, 5}, {1, 7, 12, 22, 33, 1, 3}, {7, 8, 9, 10, 11, 3, 12}};
    EXPECT_THAT(PositionalNumberSearch(rows, {0, 0, 0, 0, 0, 3, 0}), ElementsAre(1, 3));
    // A 0 leaves a field out of the search. Row 2 also contains 7, but in its second place, so it
    // is no hit here.
    EXPECT_THAT(PositionalNumberSearch(rows, {7, 0, 0, 0, 0, 0, 0}), ElementsAre(1, 3));
    EXPECT_THAT(PositionalNumberSearch(rows, {}), ElementsAre(1, 2, 3)) << "no field: every row";

    // All numbers asked for must be in the row, at any place. Row 3 has 12 only as a Euro number,
    // which does not count for a main field.
    EXPECT_THAT(*NumberSearch(rows, {7, 12, 0, 0, 0, 0, 0}, 12), ElementsAre(1, 2));
    EXPECT_THAT(*NumberSearch(rows, {7, 55, 0, 0, 0, 0, 0}, 12), ElementsAre(1, 2, 3)) << "55 is ignored";
    EXPECT_THAT(*NumberSearch(rows, {0, 0, 0, 0, 0, 3, 0}, 12), ElementsAre(1, 2, 3)) << "either Euro column";
    EXPECT_THAT(*NumberSearch(rows, {3, 0, 0, 0, 0, 0, 0}, 12), ElementsAre()) << "main numbers only in z1..z5";
    // No value means there was nothing to search for, as opposed to the empty hit list above.
    // Numbers out of range are dropped first, so 55 and 13 with a Euro limit of 12 leave no
    // criterion either.
    EXPECT_FALSE(NumberSearch(rows, {}, 12).has_value());
    EXPECT_FALSE(NumberSearch(rows, {55, 0, 0, 0, 0, 13, 0}, 12).has_value());
}

} // namespace

} // namespace test_modZiehungsverlauf_cases
