// The step list: its keys whatever the locale, the build over a range of
// end draws with the old file as cache, and the standard scores read back.
#include "RealDraws.h"
#include "TestEnv.h"

#include "analysis/modStepliste.h"
#include "platform/TextFile.h"

#include <algorithm>

#include <gmock/gmock.h>

namespace test_modStepliste_cases {
using namespace modStepliste;

namespace {

// A key has at least four digits with a point before each group of three, so 7 becomes 0.007.
// Reading goes by the digits alone and needs the colon that ends the key.
TEST(Stepliste, KeysAreGroupedByPointAndReadByTheirDigits)
{
    const std::pair<int32_t, const char*> schreiben[] = {
        {0, "0.000"}, {7, "0.007"}, {123, "0.123"}, {1234, "1.234"}, {12345, "12.345"}, {1234567, "1.234.567"}};
    for (const auto& [index, text] : schreiben) {
        EXPECT_EQ(Schluessel(index), text);
        // The key alone is not a line; the appended ":,1" supplies the colon and a first value.
        EXPECT_EQ(SchluesselIndex(Schluessel(index) + ":,1"), index);
    }
    // keys written under another grouping read the same
    EXPECT_EQ(SchluesselIndex("1,234:,5"), 1234);
    EXPECT_EQ(SchluesselIndex("1 234:,5"), 1234);
    EXPECT_EQ(SchluesselIndex("Analyse-Bereich: 100-91"), std::nullopt);
    // Starts like a data line but has a comma where the colon belongs, so it yields no index.
    EXPECT_EQ(SchluesselIndex("0.123,5,6"), std::nullopt);

    EXPECT_TRUE(IstDatenzeile("0.123:,1,2"));
    EXPECT_FALSE(IstDatenzeile("Analyse-Bereich: 100-91"));
    EXPECT_FALSE(IstDatenzeile("0.123;1,2"));
    // Austria and Switzerland share one list file, while Bayern gets the other.
    EXPECT_EQ(Dateiname("Österreich"), "Step_RZ.txt");
    EXPECT_EQ(Dateiname("Schweiz - SWISSLOS"), "Step_RZ.txt");
    EXPECT_EQ(Dateiname("Bayern"), "Step_QX.txt");
}

TEST(Stepliste, RangeStartsAtTheNewestAndNeverReachesIndexZero)
{
    // Each row holds the entry count, the number of end draws asked for, then the expected newest
    // and oldest index. 101 entries have indices 0 to 100, so ten end draws run from 100 to 91.
    // Asking for 500 is cut off at 1, and the fraction in 10.5 takes in one end draw more, down to
    // 90.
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
    // The tests below rely on exactly 101 entries: the ranges and the expected keys are written
    // out as numbers.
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
        // zeile sets the same value, whereas its points and pushes are 0 against the 9 and 5 given
        // here.
        p.steping = "2";
        p.quotenRanking = "01;02;03";
        return p;
    }
    // The line of one end draw as a plain scoring gives it.
    std::string zeile(std::span<const ZiehungSatz> alle, int32_t idx) const
    {
        // Built afresh and not copied from p, so that nothing ticked in p can slip into the
        // expected line as well and hide a leak.
        modZahlenFinder::Parameter q;
        for (auto& r : q.punkte)
            r = {"0", "0", "0", "0", "0"};
        q.push = {"0", "0", "0", "0", "0", "0"};
        q.steping = "2";
        q.optimizerAktiv = true;
        // The upper bound lies one past the end draw: for index 100 it is 101, just as
        // BereichVon(101, ...) starts at 100.
        return Datenzeile(idx, modZahlenFinder::WertungBerechnen(q, {alle, 1, idx + 1, {}}).wertung);
    }
};

TEST_F(StepBuild, ScoresEveryEndDrawNewestFirstWithoutRankingsOrLastDraws)
{
    const Ergebnis e = Bauen(p, draws, 1, BereichVon(101, 10), "");
    const auto zeilen = platform::SplitLines(e.text);
    // Ten score lines and the closing range line.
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
    // A view of the first 100 entries, without a copy; its newest end draw is 99, so the range of
    // ten is 99 to 90.
    const std::span<const ZiehungSatz> kurz(draws.data(), 100);
    const Ergebnis erst = Bauen(p, kurz, 1, BereichVon(100, 10), "");

    // the same range again scores nothing and writes the same file
    int gefragt = 0;
    // The callback counts how often it is asked and always lets the build go on. Cached lines must
    // not ask at all.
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
    // The range line names only the range asked for, although the line of end draw 90 is still in
    // the file.
    EXPECT_EQ(zeilen[11], "Analyse-Bereich: 100-91");
    EXPECT_EQ(neu.gewertet, 1);
    // End draw 90 lies outside the new range, so its line is kept without being counted as taken
    // over.
    EXPECT_EQ(neu.uebernommen, 9);
}

TEST_F(StepBuild, KeepsEveryOldLineWhenNoneIsTakenOver)
{
    // End draws 5 to 3 do not overlap 100 to 99, so nothing here serves as cache. Of the old text
    // only the range line is replaced.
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
    // Says yes to the first question (98) and no to the second (97). The cached 100 and 99 do not
    // use up a question.
    const Ergebnis e = Bauen(p, draws, 1, BereichVon(101, 5), alt, [&](int32_t) { return ++gewertet <= 1; });
    EXPECT_TRUE(e.angehalten);
    EXPECT_THAT(platform::SplitLines(e.text),
                ::testing::ElementsAre(zeile(draws, 100), zeile(draws, 99), zeile(draws, 98), "Analyse-Bereich: 100-96"));
}

// The draws a step list was scored from, told by content: draws added after
// it leave it valid, any change of a draw it read, another draws file, an
// edit of the list itself or a list without its record do not.
TEST_F(StepBuild, KnowsTheDrawsItWasScoredFrom)
{
    const std::span<const ZiehungSatz> kurz(draws.data(), 100);
    const std::string text = Bauen(p, kurz, 1, BereichVon(100, 10), "").text;
    const auto k = Kennung("QX5_50_2_12.dat", kurz, text);

    // Each case changes its own copy, so the changes do not add up and kurz stays as the record
    // saw it.
    auto geaendert = [&](auto aendern) {
        std::vector<ZiehungSatz> d(kurz.begin(), kurz.end());
        aendern(d);
        return d;
    };
    struct Fall {
        const char* was;
        std::vector<ZiehungSatz> jetzt;
        std::string datei = "QX5_50_2_12.dat";
        std::string liste;
        bool passt;
    };
    // n % 50 + 1 keeps a number within 1 to 50 and always changes it: 7 becomes 8, 50 becomes 1.
    // The edited list swaps the five characters of its first key, 0.099, for 0.097 and leaves the
    // rest alone.
    const Fall faelle[] = {
        {"the same draws", {kurz.begin(), kurz.end()}, "QX5_50_2_12.dat", text, true},
        {"one draw added", draws, "QX5_50_2_12.dat", text, true},
        {"a quota changed (not read by the scoring)", geaendert([](auto& d) { d[50].Quote[3] += 1; }),
         "QX5_50_2_12.dat", text, true},
        {"a number of an old draw changed", geaendert([](auto& d) { d[3].Zahlen[2] = d[3].Zahlen[2] % 50 + 1; }),
         "QX5_50_2_12.dat", text, false},
        {"the newest draw changed", geaendert([](auto& d) { d[99].Zahlen[0] = d[99].Zahlen[0] % 50 + 1; }),
         "QX5_50_2_12.dat", text, false},
        {"a date changed", geaendert([](auto& d) { d[40].SetDatum("01.01.1999"); }), "QX5_50_2_12.dat", text, false},
        {"a draw fewer", {kurz.begin(), kurz.end() - 1}, "QX5_50_2_12.dat", text, false},
        {"every draw another", geaendert([](auto& d) { std::reverse(d.begin(), d.end()); }), "QX5_50_2_12.dat", text,
         false},
        {"the other lottery's draws file", {kurz.begin(), kurz.end()}, "RZ5_50_2_12.dat", text, false},
        {"the list edited", {kurz.begin(), kurz.end()}, "QX5_50_2_12.dat", "0.097" + text.substr(5), false},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(Passt(k, f.datei, f.jetzt, f.liste), f.passt) << f.was;
    EXPECT_FALSE(Passt(std::nullopt, "QX5_50_2_12.dat", kurz, text)) << "a list without its record";

    // the record as the side file keeps it
    testenv::TempDir dir;
    const std::string liste = dir.file("Step_QX.txt");
    // The record is stored under the path of the list; the list text itself is still passed from
    // memory below.
    ASSERT_TRUE(quellkennung::Schreibe(liste, k));
    EXPECT_TRUE(Passt(quellkennung::Lies(liste), "QX5_50_2_12.dat", kurz, text));
}

TEST_F(StepBuild, RenewsEveryLineFromTheDrawsAsTheyAreNow)
{
    // The old text supplies a made-up line for end draw 100, which the build takes over as cached.
    // A renewal must not carry it on.
    const std::string alt = Bauen(p, draws, 1, BereichVon(101, 4), "0.100:,9\r\n").text;
    // other draws: every number moved on by one, and one draw fewer
    std::vector<ZiehungSatz> andere(draws.begin(), draws.end() - 1);
    for (ZiehungSatz& z : andere)
        for (uint8_t& n : z.Zahlen)
            n = static_cast<uint8_t>(n % 50 + 1);
    // With 100 entries left, the newest end draw is 99. The range line stays as it was in the old
    // list.
    EXPECT_THAT(platform::SplitLines(Erneuern(p, andere, 1, alt)),
                ::testing::ElementsAre(zeile(andere, 99), zeile(andere, 98), zeile(andere, 97),
                                       "Analyse-Bereich: 100-97"))
        << "the line of end draw 100 has no draw any more";
    // Makes sure the moved numbers do change the line; otherwise the comparison above would also
    // pass with the old lines kept.
    EXPECT_NE(zeile(andere, 99), zeile(draws, 99));
}

TEST(Stepliste, StandardScoresOfTheFirstLines)
{
    // Three rows are asked for but only one data line exists; the range line does not count as
    // one.
    const auto w = Standardwerte("0.002:,5,6,7\r\nAnalyse-Bereich: 2-2\r\n", 3);
    ASSERT_EQ(w.size(), 3u);
    // The first value of the line lands at index 1, not 0.
    EXPECT_EQ(w[0][1], 5);
    EXPECT_EQ(w[0][3], 7);
    // The line has three values, so the places after them stay 0.
    EXPECT_EQ(w[0][4], 0);
    for (size_t t : {1u, 2u})
        for (int16_t v : w[t])
            EXPECT_EQ(v, 0);
}

} // namespace

} // namespace test_modStepliste_cases
