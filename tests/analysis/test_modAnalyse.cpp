// The counts and texts of the analysis window over the 101 real draws and
// small made-up files: positions and totals, Euro numbers and their pairs,
// the numbers above or below the mean, the quota rows and the two pages.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/modAnalyse.h"
#include "core/Globals.h"
#include "core/modFunktionen.h"
#include "draws/modZiehungsDaten.h"

#include <filesystem>
#include <numeric>

using namespace testenv;
namespace test_modAnalyse_cases {
namespace ma = modAnalyse;

namespace {

// Checks the counting and text functions of modAnalyse against sums that must come out whatever
// the draws are, and against exact values for records built by hand. Tests on this fixture start
// from a freshly written draws file, and many of them overwrite it with a few records of their
// own. periode() reads a range of that file into a Periode, which the Zahlen and Euro counts then
// take as input. Page, pair-label and chosen-number tests need no file and run without the
// fixture. The separators are program-wide globals that the formatted texts depend on, so a test
// must have them set before it compares a text.
class AnalyseCounts : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // Set again before each test of the fixture, so the notation that a test leaves behind in
        // these globals does not reach the next one here.
        gTausenderTrenner = ".";
        gDezimalTrenner = ",";
        draws = WithMadeUpQuotas(RealDraws());
        file = tmp("draws.dat");
        WriteFile(file, RecordBytes(draws));
    }
    // Both ends are 1-based record numbers and belong to the period. A failed read is reported but
    // does not end the test, so the caller then goes on with whatever p holds.
    ma::Periode periode(int von, int bis)
    {
        ma::Periode p;
        std::string fehler;
        EXPECT_TRUE(ma::LesePeriode(file, von, bis, p, &fehler)) << fehler;
        return p;
    }
    // Takes at most five numbers, since the loop fills Zahlen without checking its length. Values
    // are narrowed to a byte, so 0, 51 or 255 are stored as they stand and can be used as bad
    // input.
    static ZiehungSatz draw(std::initializer_list<int> zahlen, int e1, int e2, const char* datum = "01.01.2021")
    {
        ZiehungSatz z;
        z.SetDatum(datum);
        int i = 0;
        for (int n : zahlen)
            z.Zahlen[i++] = static_cast<uint8_t>(n);
        z.Eurozahlen[0] = static_cast<uint8_t>(e1);
        z.Eurozahlen[1] = static_cast<uint8_t>(e2);
        return z;
    }
    std::vector<ZiehungSatz> draws;
    std::string file;
};

TEST_F(AnalyseCounts, PositionCountsAddUpToTheDrawsOfAnyPeriod)
{
    struct Fall {
        int von, bis, anzahl;
    };
    // whole file, one draw, the Tuesday draws of 2022, clipped beyond the end,
    // inverted
    for (const Fall f : {Fall{1, 101, 101}, Fall{7, 7, 1}, Fall{75, 101, 27}, Fall{90, 500, 12}, Fall{50, 40, 0}}) {
        // Expected counts are bis - von + 1 after bis is clipped to the 101 records: 75..101 gives
        // 27, and 90..500 gives 101 - 90 + 1 = 12. The inverted 50..40 is a valid, empty period
        // and no read error.
        SCOPED_TRACE(std::to_string(f.von) + ".." + std::to_string(f.bis));
        const ma::Periode p = periode(f.von, f.bis);
        // Date and record count describe the whole file, so they stay the same for every period,
        // the empty one included.
        EXPECT_EQ(p.standDatum, "17.06.2022");
        EXPECT_EQ(p.anzahlSaetze, 101);
        const ma::Zahlen z = ma::ZaehleZahlen(p, 1);
        int gesamt = 0;
        // Each draw puts exactly one number in each position, so the fifty counts of a position
        // must add up to the number of draws.
        for (int pos = 1; pos <= 5; ++pos) {
            int summe = 0;
            for (int n = 1; n <= 50; ++n)
                summe += z.ZahlAnPosition[pos][n];
            EXPECT_EQ(summe, f.anzahl) << "position " << pos;
        }
        // The total for a number must equal its counts over the five positions. Over all numbers
        // that gives five per draw, such as 5 * 27 = 135 for the period 75..101.
        for (int n = 1; n <= 50; ++n) {
            gesamt += z.Ziehungshaeufigkeit[n];
            int spalte = 0;
            for (int pos = 1; pos <= 5; ++pos)
                spalte += z.ZahlAnPosition[pos][n];
            EXPECT_EQ(spalte, z.Ziehungshaeufigkeit[n]) << n;
        }
        EXPECT_EQ(gesamt, 5 * f.anzahl);
    }

    // one draw: one bar of 1 per position, in draw order (09.10.2020: 1 11 17 23 29)
    const ma::Zahlen eine = ma::ZaehleZahlen(periode(1, 1), 1);
    // The record holds its numbers from index 0 while the table counts positions from 1, hence the
    // pos - 1 below.
    const int gezogen[5] = {draws[0].Zahlen[0], draws[0].Zahlen[1], draws[0].Zahlen[2], draws[0].Zahlen[3],
                            draws[0].Zahlen[4]};
    for (int pos = 1; pos <= 5; ++pos)
        EXPECT_EQ(eine.ZahlAnPosition[pos][gezogen[pos - 1]], 1);
    EXPECT_EQ(eine.Ziehungshaeufigkeit[11] + eine.Ziehungshaeufigkeit[29], 2);
}

TEST_F(AnalyseCounts, StoredNumbersOutsideTheRangeAreNotCounted)
{
    // Of the first draw only 7 in position 3 and 50 in position 5 are in range. With the five
    // numbers of the second draw that makes the 7 expected below.
    WriteFile(file, RecordBytes({draw({0, 51, 7, 255, 50}, 0, 13), draw({1, 2, 3, 4, 5}, 12, 1)}));
    const ma::Periode p = periode(1, 2);
    const ma::Zahlen z = ma::ZaehleZahlen(p, 1);
    EXPECT_EQ(z.ZahlAnPosition[3][7], 1);
    EXPECT_EQ(z.ZahlAnPosition[5][50], 1);
    // Sums the whole array with its slot 0, so a stored 0 that was counted there would show up as
    // well.
    EXPECT_EQ(std::accumulate(std::begin(z.Ziehungshaeufigkeit), std::end(z.Ziehungshaeufigkeit), 0), 7);

    const ma::Euro e = ma::ZaehleEurozahlen(p, 1, 12, 1);
    // A draw counts as a draw even if neither of its Euro numbers is in range. Here 0 and 13 add
    // nothing to erste, zweite or paare, so those come from the second draw alone.
    EXPECT_EQ(e.ziehungen, 2);
    EXPECT_EQ(std::accumulate(e.erste.begin(), e.erste.end(), 0), 1);
    EXPECT_EQ(e.erste[12], 1);
    EXPECT_EQ(e.zweite[1], 1);
    EXPECT_EQ(std::accumulate(e.paare.begin(), e.paare.end(), 0), 1);
}

TEST_F(AnalyseCounts, ProgressComesAtItsStepAlsoForAShortFile)
{
    // The step is the whole-number quotient, but at least 1: 101 / 12 gives 8, 101 / 13 gives 7,
    // and 5 / 12 would be 0 and becomes 1.
    for (auto [n, teile, schritt] : {std::tuple{0, 12, 1}, {5, 12, 1}, {12, 12, 1}, {101, 12, 8}, {101, 13, 7}})
        EXPECT_EQ(ma::Fortschrittsschritt(n, teile), schritt) << n << "/" << teile;

    std::vector<int64_t> gemeldet;
    auto melden = [&](int64_t r, int64_t) {
        gemeldet.push_back(r);
        return true;
    };
    ma::ZaehleZahlen(periode(1, 101), ma::Fortschrittsschritt(101, 12), melden);
    // With step 8 the reports come at records 8, 16 and so on up to 96, which is twelve. The last
    // five records bring no report of their own.
    EXPECT_EQ(gemeldet.size(), 12u);
    EXPECT_EQ(gemeldet.back(), 96);
    // a false answer ends the count at that record
    const ma::Zahlen angehalten =
        ma::ZaehleZahlen(periode(1, 101), 8, [](int64_t r, int64_t gesamt) { return !(r == 8 && gesamt == 101); });
    int gezaehlt = 0;
    for (int n = 1; n <= 50; ++n)
        gezaehlt += angehalten.Ziehungshaeufigkeit[n];
    // Record 8 is reported before it is counted, so the stop leaves seven draws of five numbers.
    // The callback refuses only if it is also told the total 101; with another total the count
    // would run to the end and give 505.
    EXPECT_EQ(gezaehlt, 7 * 5);

    WriteFile(file, RecordBytes({draw({1, 2, 3, 4, 5}, 1, 2), draw({6, 7, 8, 9, 10}, 3, 4)}));
    // The list still holds the twelve reports of the first run, which would spoil the exact
    // comparison below.
    gemeldet.clear();
    ma::ZaehleZahlen(periode(1, 2), ma::Fortschrittsschritt(2, 12), melden);
    EXPECT_EQ(gemeldet, (std::vector<int64_t>{1, 2}));
}

TEST_F(AnalyseCounts, ReadingReportsAMissingFileAndIgnoresAPartialLastRecord)
{
    ma::Periode p;
    std::string fehler;
    EXPECT_FALSE(ma::LesePeriode(tmp("fehlt.dat"), 1, 5, p, &fehler));
    EXPECT_FALSE(fehler.empty());

    WriteFile(file, RecordBytes({draw({1, 2, 3, 4, 5}, 1, 2, "05.01.2021"), draw({6, 7, 8, 9, 10}, 3, 4, "08.01.2021")}) +
                        std::string(100, 'x'));
    // The period asks for three records, but the 100 trailing bytes do not make up a third. The
    // range is clipped to two, and the date comes from the last complete record.
    p = periode(1, 3);
    EXPECT_EQ(p.anzahlSaetze, 2);
    EXPECT_EQ(p.saetze.size(), 2u);
    EXPECT_EQ(p.standDatum, "08.01.2021");
}

TEST_F(AnalyseCounts, PeriodTextNamesTheBoxesTheCountAndTheLastDrawOfTheFile)
{
    // Blanks around both box texts are trimmed here, whereas QuotenCaption keeps them. The count
    // is grouped with the separator set in SetUp.
    EXPECT_EQ(ma::Zeitraumtext("F.41/2020 ", "  F.24/2022 ", 101, "17.06.2022"),
              "Zeitraum: F.41/2020 - F.24/2022 = 101Zhg.  (Stand: 17.06.2022)");
    EXPECT_EQ(ma::Zeitraumtext("D.01/2023", "F.52/2030", 1234, "31.12.2030"),
              "Zeitraum: D.01/2023 - F.52/2030 = 1.234Zhg.  (Stand: 31.12.2030)");
}

TEST(EuroPairs, LabelsFollowTheirOrderForEveryRange)
{
    struct Fall {
        int lo, hi;
        size_t n;
        std::vector<std::pair<size_t, std::string>> proben;
    };
    // A range of k numbers has k * (k - 1) / 2 pairs, so 12 give 66. Each number is one character:
    // 10 is "0", 11 is "A" and 12 is "B". If the range ends at 10, the "0" sorts first and "01"
    // leads the list; if it goes to 11 or 12, the "0" stands after 9, so "10" follows "19".
    const Fall faelle[] = {
        {1, 8, 28, {{1, "12"}, {7, "18"}, {8, "23"}, {28, "78"}}},
        {1, 9, 36, {{1, "12"}, {8, "19"}, {9, "23"}, {36, "89"}}},
        {1, 10, 45, {{1, "01"}, {3, "03"}, {9, "09"}, {10, "12"}, {45, "89"}}},
        {0, 9, 45, {{1, "01"}, {9, "09"}, {10, "12"}, {45, "89"}}},
        {1, 11, 55, {{1, "12"}, {9, "10"}, {10, "1A"}, {11, "23"}, {54, "9A"}, {55, "0A"}}},
        {1, 12, 66, {{1, "12"}, {9, "10"}, {10, "1A"}, {11, "1B"}, {12, "23"}, {64, "0A"}, {65, "0B"}, {66, "AB"}}},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(std::to_string(f.lo) + ".." + std::to_string(f.hi));
        const auto labels = ma::EuroPaarLabels(f.lo, f.hi);
        // Labels are numbered from 1 and slot 0 is an empty text, hence one entry more than there
        // are pairs. The test must end here on a wrong size because the samples below index into
        // the list.
        ASSERT_EQ(labels.size(), f.n + 1);
        EXPECT_EQ(labels[0], "");
        for (const auto& [k, label] : f.proben)
            EXPECT_EQ(labels[k], label) << k;
        // every drawn pair finds its label exactly once
        for (int a = f.lo; a <= f.hi; ++a)
            for (int b = f.lo; b <= f.hi; ++b)
                if (a != b) {
                    // Runs over both orders of each pair, so (a, b) and (b, a) must lead to a
                    // label in the list. A count of exactly 1 also rules out doubled labels.
                    EXPECT_EQ(std::count(labels.begin(), labels.end(), ma::EuroPaarLabel(a, b, f.hi)), 1) << a << " " << b;
                }
    }
}

TEST(EuroPairs, DrawnPairsAndTheirHints)
{
    struct Fall {
        int e1, e2, hi;
        const char* label;
    };
    // The order drawn does not matter, but the upper end of the range does: 10 and 3 of 10 give
    // "03", while 9 and 10 of 12 give "90". Equal numbers give an empty label.
    for (const Fall f : {Fall{12, 1, 12, "1B"}, {1, 12, 12, "1B"}, {10, 11, 12, "0A"}, {11, 10, 12, "0A"},
                         {10, 3, 10, "03"}, {3, 10, 10, "03"}, {9, 10, 12, "90"}, {5, 5, 12, ""}})
        EXPECT_EQ(ma::EuroPaarLabel(f.e1, f.e2, f.hi), f.label) << f.e1 << " " << f.e2 << " of " << f.hi;

    // This test runs without the fixture, so it has to set the separator for 1.234 itself.
    gTausenderTrenner = ".";
    EXPECT_EQ(ma::EuroPaarHinweis("1A", 7), "1/11 = 7");
    EXPECT_EQ(ma::EuroPaarHinweis("0B", 1234), "10/12 = 1.234");
    EXPECT_EQ(ma::EuroPaarHinweis("AB", 0), "11/12 = 0");
}

TEST_F(AnalyseCounts, EuroCountsAddUpAndEqualNumbersFormNoPair)
{
    const ma::Euro e = ma::ZaehleEurozahlen(periode(1, 101), 1, 12, 1);
    EXPECT_EQ(e.ziehungen, 101);
    EXPECT_EQ(std::accumulate(e.erste.begin(), e.erste.end(), 0), 101);
    EXPECT_EQ(std::accumulate(e.zweite.begin(), e.zweite.end(), 0), 101);
    // Each draw adds to beide twice, once per Euro number, hence 2 * 101. The pair total of 101
    // below holds because no real draw has two equal Euro numbers.
    EXPECT_EQ(std::accumulate(e.beide.begin(), e.beide.end(), 0), 202);
    EXPECT_EQ(std::accumulate(e.paare.begin(), e.paare.end(), 0), 101);
    // 09.10.2020 drew the Euro numbers 1 and 8
    EXPECT_EQ(ma::ZaehleEurozahlen(periode(1, 1), 1, 12, 1).paare[7], 1);

    // ten Euro numbers: 10 and 3 is "03", the third label; 4 and 4 no pair
    WriteFile(file, RecordBytes({draw({1, 2, 3, 4, 5}, 10, 3), draw({1, 2, 3, 4, 5}, 4, 4),
                                 draw({1, 2, 3, 4, 5}, 2, 1)}));
    // With ten numbers, "01" to "09" take the places 1 to 9, so the drawn 2 and 1 count at place
    // 10. The draw 4 and 4 adds no pair, but still adds two to beide[4].
    const ma::Euro zehn = ma::ZaehleEurozahlen(periode(1, 3), 1, 10, 1);
    EXPECT_EQ(zehn.labels[3], "03");
    EXPECT_EQ(zehn.paare[3], 1);
    EXPECT_EQ(zehn.paare[10], 1);   // "12"
    EXPECT_EQ(std::accumulate(zehn.paare.begin(), zehn.paare.end(), 0), 2);
    EXPECT_EQ(zehn.beide[4], 2);
}

TEST(Wahlzahlen, ItemsDivideTheNumbersAtTheMean)
{
    int16_t h[51] = {};
    for (int z = 1; z <= 50; ++z)
        h[z] = static_cast<int16_t>(z % 7);   // mean of these is 2.94
    double mittel = 0;
    for (int z = 1; z <= 50; ++z)
        mittel += h[z];
    // The counts add up to 148, so the mean is no whole number and no count can equal it.
    mittel /= 50;
    // Reads the text back as two-digit numbers with one separating character, hence the step of 3.
    // An empty text gives an empty list.
    auto menge = [](const std::string& t) {
        std::vector<int> out;
        for (size_t i = 0; i < t.size(); i += 3)
            out.push_back(std::stoi(t.substr(i, 2)));
        return out;
    };
    // Item 1 takes the numbers above the mean and item 4 those at or below it; item 2 takes those
    // below and item 3 those at or above. Each pair must therefore split the fifty numbers with
    // none missing and none taken twice.
    for (auto [a, b] : {std::pair{1, 4}, {2, 3}}) {
        const ma::Wahl x = ma::Wahlzahlen(h, mittel, a), y = ma::Wahlzahlen(h, mittel, b);
        EXPECT_EQ(x.anzahl + y.anzahl, 50) << a << " and " << b;
        auto alle = menge(x.zahlen);
        for (int n : menge(y.zahlen))
            alle.push_back(n);
        std::sort(alle.begin(), alle.end());
        std::vector<int> eins_bis_50(50);
        std::iota(eins_bis_50.begin(), eins_bis_50.end(), 1);
        EXPECT_EQ(alle, eins_bis_50);
    }
    const ma::Wahl ueber = ma::Wahlzahlen(h, mittel, 1);
    EXPECT_EQ(ueber.zahlen.substr(0, 8), "03 04 05");
    EXPECT_NE(ueber.zahlen.front(), ' ');
    EXPECT_NE(ueber.zahlen.back(), ' ');

    // a whole-number mean: items 1 and 3 differ by exactly the numbers on it
    int16_t g[51] = {};
    // Ten ones, thirty twos and ten threes add up to 100, which makes the mean exactly 2. Item 3
    // then takes 40 numbers and item 1 takes 10, so they differ by the thirty on the mean.
    for (int z = 1; z <= 50; ++z)
        g[z] = static_cast<int16_t>(z <= 10 ? 1 : z <= 40 ? 2 : 3);   // mean 2
    EXPECT_EQ(ma::Wahlzahlen(g, 2, 3).anzahl - ma::Wahlzahlen(g, 2, 1).anzahl, 30);
    EXPECT_EQ(ma::Wahlzahlen(g, 2, 2).zahlen, "01 02 03 04 05 06 07 08 09 10");

    // every number on the mean: "above" chooses none, and says so with 0
    int16_t gleich[51] = {};
    const ma::Wahl keine = ma::Wahlzahlen(gleich, 0, 1);
    EXPECT_EQ(keine.zahlen, "");
    EXPECT_EQ(keine.anzahl, 0);
    EXPECT_EQ(ma::Wahlzahlen(gleich, 0, 4).anzahl, 50);
}

TEST_F(AnalyseCounts, QuotaRowsShowTheStatisticsOfThePeriod)
{
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    // one draw: every class's quota is lowest, highest and (cut) mean at once
    ZiehungSatz z = draw({1, 2, 3, 4, 5}, 1, 2);
    // Gives each class its own values so that a mixed-up row would show: class 2 gets 1,012.50 and
    // 1,007 winners. Class 6 (k = 5) gets no quota but keeps its winners.
    for (int k = 0; k < 12; ++k) {
        z.Gewinner[k] = 1000 * k + 7;
        z.Quote[k] = k == 5 ? 0 : 12.5 + 1000 * k;
    }
    WriteFile(file, RecordBytes({z}));
    double stats[6][14] = {};
    modZiehungsDaten::Durchschnitt(file, 0, 0, lotterie::Lotterie::Eurojackpot, stats);
    const auto zeilen = ma::QuotenZeilen(stats, lotterie::Lotterie::Eurojackpot);
    ASSERT_EQ(zeilen.size(), 12u);
    EXPECT_EQ(zeilen[0], "\t 1. (5+2)\t\t12,50 €\t12,50 €\t12,00 €\t\t7\t7\t7\t\t95.344.200\t\t36,00 %");
    EXPECT_EQ(zeilen[1], "\t 2. (5+1)\t\t1.012,50 €\t1.012,50 €\t1.012,00 €\t\t1.007\t1.007\t1.007\t\t5.959.013\t\t8,60 %");
    // a class that paid nothing: 0,00 € three times, its winners still counted
    EXPECT_EQ(zeilen[5], "\t 6. (3+2)\t\t0,00 €\t0,00 €\t0,00 €\t\t5.007\t5.007\t5.007\t\t9.631\t\t1,10 %");
    // Class numbers are padded to two places, so the 12 takes the place of the blank that stands
    // before the 1 in the first row.
    EXPECT_EQ(zeilen[11].substr(0, 11), "\t12. (2+1)\t");
    EXPECT_TRUE(zeilen[11].ends_with("\t42\t\t20,30 %")) << zeilen[11];

    // the mean winner count is cut for display
    stats[5][1] = 2.7;
    stats[4][1] = 0;
    // Row 4 of stats is shown first, row 3 second and row 5, the mean, last. The values 0, 5 and
    // 2.7 must therefore appear as 0, 5 and 2.
    stats[3][1] = 5;
    const auto em = ma::QuotenZeilen(stats, lotterie::Lotterie::EuroMillions);
    // The lottery decides the number of rows, not the statistics: the same array gives 12 rows for
    // Eurojackpot and 13 for EuroMillions.
    ASSERT_EQ(em.size(), 13u);
    EXPECT_NE(em[0].find("\t0\t5\t2\t"), std::string::npos) << em[0];
    EXPECT_EQ(em[12].substr(0, 11), "\t13. (2+0)\t");
    EXPECT_TRUE(em[12].ends_with("\t22\t\t18,25 %")) << em[12];
    EXPECT_NE(em[0].find("139.838.160\t\t48,00 %"), std::string::npos);

    // The box texts go in unchanged, so their trailing blank remains and two blanks stand before
    // the dash.
    EXPECT_EQ(ma::QuotenCaption(lotterie::Lotterie::Eurojackpot, "F.41/2020 ", "F.24/2022 "),
              "Eurojackpot Quoten und Gewinner im Auswahlzeitraum F.41/2020  - F.24/2022 ");
    EXPECT_EQ(ma::QuotenSpalten().size(), 15u);
    // the window's lottery follows the slip type
    EXPECT_EQ(lotterie::VonSchein("Österreich"), lotterie::Lotterie::EuroMillions);
    EXPECT_EQ(lotterie::VonSchein("Schweiz - SWISSLOS"), lotterie::Lotterie::EuroMillions);
    EXPECT_EQ(lotterie::VonSchein("Frankreich"), lotterie::Lotterie::Eurojackpot);
    EXPECT_EQ(lotterie::VonSchein("Bayern"), lotterie::Lotterie::Eurojackpot);
}

// The quota table's amounts, chances and shares in one notation, the
// desktop's: the marks of German, Swiss and French-Swiss desktops, and those
// the start-up takes from the locale the test runs under.
TEST_F(AnalyseCounts, QuotaRowsFollowTheDesktopsNotation)
{
    // The marks are strings and not single characters, because some of them take several bytes in
    // UTF-8.
    struct Case {
        std::string gruppe, dezimal;
    };
    const std::vector<Case> cases = {
        {".", ","},
        {"\xE2\x80\x99", "."},  // de_CH
        {"'", "."},
        {"\xE2\x80\xAF", ","},  // fr_CH
        {modFunktionen::GetTausenderTrennzeichen(), modFunktionen::GetDezimalTrennzeichen()},
    };
    double stats[6][14] = {};
    // All three quota rows get the same amount, so one expected text serves for three cells. The
    // half remains visible in each of them: QuotenZeilen does not cut a quota, unlike the mean
    // winner count.
    for (int k = 0; k < 3; ++k)
        stats[k][1] = 1234567.5;
    // Row 1 supplies the first amount shown, and index 12 is class 12, since classes count from 1
    // in this array.
    stats[1][12] = 10000000;
    for (const Case& c : cases) {
        // The rows are formatted with the marks in force at the call, so both must be set before
        // QuotenZeilen runs.
        gTausenderTrenner = c.gruppe;
        gDezimalTrenner = c.dezimal;
        const std::string& t = c.gruppe;
        const std::string& d = c.dezimal;
        const std::string betrag = "1" + t + "234" + t + "567" + d + "50 \xE2\x82\xAC";
        const auto ej = ma::QuotenZeilen(stats, lotterie::Lotterie::Eurojackpot);
        EXPECT_EQ(ej[0], "\t 1. (5+2)\t\t" + betrag + "\t" + betrag + "\t" + betrag + "\t\t0\t0\t0\t\t95" + t + "344" +
                             t + "200\t\t36" + d + "00 %")
            << t << " " << d;
        EXPECT_TRUE(ej[11].starts_with("\t12. (2+1)\t\t10" + t + "000" + t + "000" + d + "00 \xE2\x82\xAC\t")) << ej[11];
        EXPECT_TRUE(ej[11].ends_with("\t42\t\t20" + d + "30 %")) << ej[11];
        const auto em = ma::QuotenZeilen(stats, lotterie::Lotterie::EuroMillions);
        EXPECT_TRUE(em[0].ends_with("\t139" + t + "838" + t + "160\t\t48" + d + "00 %")) << em[0];
        EXPECT_TRUE(em[2].ends_with("\t3" + t + "107" + t + "515\t\t0" + d + "92 %")) << em[2];
    }
    // Eurojackpot has no 13th class: no chance and no share shown for it
    gTausenderTrenner = ".";
    gDezimalTrenner = ",";
    EXPECT_EQ(ma::QuotenZeilen(stats, lotterie::Lotterie::Eurojackpot).size(), 12u);
}

TEST(AnalysePages, HeadLinesAndPicturesInTheirOrder)
{
    const auto n = ma::NumbersPage();
    // Eight head lines, seven lines for each of six pictures and two closing lines make 52. The
    // image tag is the fourth line of its block, so it stands at 11 + 7 * k: 11 for FREQUENCY, 18
    // for POSITION1 and 46 for POSITION5.
    ASSERT_EQ(n.size(), 8u + 6 * 7 + 2);
    EXPECT_EQ(n[0], "<?xml version=\"1.0\" ?>");
    EXPECT_EQ(n[1], "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"\"http://www.w3.org/TR/html4/loose.dtd\">");
    EXPECT_EQ(n[2], "<html xmlns=\"http://www.w3.org/1999/xhtml\">");
    EXPECT_EQ(n[3], "<html>");
    EXPECT_EQ(n[5], "<title>Ziehungsergebnis der Zahlen</title>");
    EXPECT_EQ(n[7], "<body>");
    EXPECT_EQ(n[8], "<div align=\"left\">");
    EXPECT_EQ(n[11], "<td align=\"left\"><img src=\"FREQUENCY.bmp\" width=\"1018\" height=\"250\" alt=\"FREQUENCY.bmp\"></td>");
    EXPECT_EQ(n[18], "<td align=\"left\"><img src=\"POSITION1.bmp\" width=\"1018\" height=\"250\" alt=\"POSITION1.bmp\"></td>");
    EXPECT_EQ(n[46], "<td align=\"left\"><img src=\"POSITION5.bmp\" width=\"1018\" height=\"250\" alt=\"POSITION5.bmp\"></td>");
    EXPECT_EQ(n[50], "</body>");
    EXPECT_EQ(n[51], "</html>");

    const auto s = ma::StarsPage();
    // Three pictures share one table here, with three lines before and three after their image
    // tags at 11 to 13. The combined picture has a seven-line block of its own from 17, which puts
    // its tag at 20.
    ASSERT_EQ(s.size(), 8u + 3 + 3 + 3 + 7 + 2);
    EXPECT_EQ(s[5], "<title>Ziehungsergebnis der Eurozahlen(- Sterne)</title>");
    EXPECT_EQ(s[9], "<table border=\"0\" cellpadding=\"3\" width=\"1000\">");
    EXPECT_EQ(s[11], "<td align=\"left\"><img src=\"star1.bmp\" width=\"333\" height=\"325\" alt=\"star1.bmp\"></td>");
    EXPECT_EQ(s[13], "<td align=\"left\"><img src=\"star1u2.bmp\" width=\"333\" height=\"325\" alt=\"star1u2.bmp\"></td>");
    EXPECT_EQ(s[20], "<td align=\"left\"><img src=\"starkom.bmp\" width=\"1018\" height=\"325\" alt=\"starkom.bmp\"></td>");
    EXPECT_EQ(s.back(), "</html>");

    // The first four characters of each text are the padded number, the dot and a blank. The test
    // passes the rest to KlassenText, which must put the same prefix back, with one-digit numbers
    // right-aligned.
    for (auto [zeile, text] : {std::pair{1, " 1. (5+2)"}, {9, " 9. (3+1)"}, {10, "10. (3+0)"}, {13, "13. (2+0)"}})
        EXPECT_EQ(ma::KlassenText(zeile, std::string(text).substr(4)), text);
}

} // namespace

} // namespace test_modAnalyse_cases
