// The step list: its keys whatever the locale, the build over a range of
// end draws with the old file as cache, and the standard scores read back.
#include "RealDraws.h"

#include "analysis/modStepliste.h"
#include "platform/TextFile.h"

#include <gmock/gmock.h>

namespace test_modStepliste_cases {
using namespace modStepliste;

namespace {

TEST(Stepliste, KeysAreGroupedByPointAndReadByTheirDigits)
{
    const std::pair<int32_t, const char*> schreiben[] = {
        {0, "0.000"}, {7, "0.007"}, {123, "0.123"}, {1234, "1.234"}, {12345, "12.345"}, {1234567, "1.234.567"}};
    for (const auto& [index, text] : schreiben) {
        EXPECT_EQ(Schluessel(index), text);
        EXPECT_EQ(SchluesselIndex(Schluessel(index) + ":,1"), index);
    }
    // keys written under another grouping read the same
    EXPECT_EQ(SchluesselIndex("1,234:,5"), 1234);
    EXPECT_EQ(SchluesselIndex("1 234:,5"), 1234);
    EXPECT_EQ(SchluesselIndex("Analyse-Bereich: 100-91"), std::nullopt);
    EXPECT_EQ(SchluesselIndex("0.123,5,6"), std::nullopt);

    EXPECT_TRUE(IstDatenzeile("0.123:,1,2"));
    EXPECT_FALSE(IstDatenzeile("Analyse-Bereich: 100-91"));
    EXPECT_FALSE(IstDatenzeile("0.123;1,2"));
    EXPECT_EQ(Dateiname("Österreich"), "Step_RZ.txt");
    EXPECT_EQ(Dateiname("Schweiz - SWISSLOS"), "Step_RZ.txt");
    EXPECT_EQ(Dateiname("Bayern"), "Step_QX.txt");
}

TEST(Stepliste, RangeStartsAtTheNewestAndNeverReachesIndexZero)
{
    const std::tuple<int32_t, double, int32_t, int32_t> faelle[] = {
        {101, 10, 100, 91}, {101, 1, 100, 100}, {101, 100, 100, 1}, {101, 500, 100, 1}, {101, 10.5, 100, 90}};
    for (const auto& [eintraege, anzahl, neueste, aelteste] : faelle) {
        const Bereich b = BereichVon(eintraege, anzahl);
        EXPECT_EQ(b.neueste, neueste) << anzahl;
        EXPECT_EQ(b.aelteste, aelteste) << anzahl;
    }
}

class StepBuild : public ::testing::Test {
protected:
    std::vector<ZiehungSatz> draws = testenv::RealDraws();
    modZahlenFinder::Parameter p = parameter();

    static modZahlenFinder::Parameter parameter()
    {
        modZahlenFinder::Parameter p;
        // what the window has ticked must not reach the standard scores
        p.ranking.fill(true);
        for (auto& r : p.punkte)
            r = {"9", "9", "9", "9", "9"};
        p.letzteX = true;
        p.x = "8";
        p.w = "3";
        p.letzteZiehung = true;
        p.wertzuwachs = "7";
        p.push = {"5", "5", "5", "5", "5", "5"};
        p.steping = "2";
        p.quotenRanking = "01;02;03";
        return p;
    }
    // The line of one end draw as a plain scoring gives it.
    std::string zeile(std::span<const ZiehungSatz> alle, int32_t idx) const
    {
        modZahlenFinder::Parameter q;
        for (auto& r : q.punkte)
            r = {"0", "0", "0", "0", "0"};
        q.push = {"0", "0", "0", "0", "0", "0"};
        q.steping = "2";
        q.optimizerAktiv = true;
        return Datenzeile(idx, modZahlenFinder::WertungBerechnen(q, {alle, 1, idx + 1, {}}).wertung);
    }
};

TEST_F(StepBuild, ScoresEveryEndDrawNewestFirstWithoutRankingsOrLastDraws)
{
    const Ergebnis e = Bauen(p, draws, 1, BereichVon(101, 10), "");
    const auto zeilen = platform::SplitLines(e.text);
    ASSERT_EQ(zeilen.size(), 11u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(zeilen[static_cast<size_t>(i)], zeile(draws, 100 - i)) << i;
    EXPECT_EQ(zeilen[10], "Analyse-Bereich: 100-91");
    EXPECT_EQ(e.gewertet, 10);
    EXPECT_EQ(e.uebernommen, 0);
    EXPECT_EQ(zeilen[0].find(' '), std::string::npos);
}

TEST_F(StepBuild, TakesCachedLinesOverAndKeepsTheOlderOnes)
{
    const std::span<const ZiehungSatz> kurz(draws.data(), 100);
    const Ergebnis erst = Bauen(p, kurz, 1, BereichVon(100, 10), "");

    // the same range again scores nothing and writes the same file
    int gefragt = 0;
    const Ergebnis wieder = Bauen(p, kurz, 1, BereichVon(100, 10), erst.text, [&](int32_t) { return ++gefragt, true; });
    EXPECT_EQ(wieder.text, erst.text);
    EXPECT_EQ(wieder.gewertet, 0);
    EXPECT_EQ(gefragt, 0);

    // one draw more: the new line first, the taken-over lines, the old oldest
    const Ergebnis neu = Bauen(p, draws, 1, BereichVon(101, 10), erst.text);
    const auto alt = platform::SplitLines(erst.text);
    const auto zeilen = platform::SplitLines(neu.text);
    ASSERT_EQ(zeilen.size(), 12u);
    EXPECT_EQ(zeilen[0], zeile(draws, 100));
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(zeilen[i + 1], alt[i]) << i;
    EXPECT_EQ(zeilen[11], "Analyse-Bereich: 100-91");
    EXPECT_EQ(neu.gewertet, 1);
    EXPECT_EQ(neu.uebernommen, 9);
}

TEST_F(StepBuild, KeepsEveryOldLineWhenNoneIsTakenOver)
{
    const std::string alt = "0.005:,1\r\n0.004:,2\r\n0.003:,3\r\nAnalyse-Bereich: 5-3\r\n";
    const auto zeilen = platform::SplitLines(Bauen(p, draws, 1, BereichVon(101, 2), alt).text);
    EXPECT_THAT(zeilen, ::testing::ElementsAre(zeile(draws, 100), zeile(draws, 99), "0.005:,1", "0.004:,2", "0.003:,3",
                                               "Analyse-Bereich: 100-99"));
}

TEST_F(StepBuild, AStopLeavesTheUnscoredEndDrawsWithoutALine)
{
    // 100 and 99 are cached, 98 is scored, then the stop
    const std::string alt = zeile(draws, 100) + "\r\n" + zeile(draws, 99) + "\r\nAnalyse-Bereich: 100-99\r\n";
    int gewertet = 0;
    const Ergebnis e = Bauen(p, draws, 1, BereichVon(101, 5), alt, [&](int32_t) { return ++gewertet <= 1; });
    EXPECT_TRUE(e.angehalten);
    EXPECT_THAT(platform::SplitLines(e.text),
                ::testing::ElementsAre(zeile(draws, 100), zeile(draws, 99), zeile(draws, 98), "Analyse-Bereich: 100-96"));
}

TEST(Stepliste, StandardScoresOfTheFirstLines)
{
    const auto w = Standardwerte("0.002:,5,6,7\r\nAnalyse-Bereich: 2-2\r\n", 3);
    ASSERT_EQ(w.size(), 3u);
    EXPECT_EQ(w[0][1], 5);
    EXPECT_EQ(w[0][3], 7);
    EXPECT_EQ(w[0][4], 0);
    for (size_t t : {1u, 2u})
        for (int16_t v : w[t])
            EXPECT_EQ(v, 0);
}

} // namespace

} // namespace test_modStepliste_cases
