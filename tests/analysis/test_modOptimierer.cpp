// The optimiser: combination lines, result names and blocks, the choice of a
// period, the hit counts over the draws and the result files read back.
#include "MadeUpDraws.h"
#include "RealDraws.h"

#include "analysis/modOptimierer.h"
#include "analysis/modRangfolgen.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"

#include <gmock/gmock.h>

#include <bit>
#include <set>

namespace test_modOptimierer_cases {
using namespace modOptimierer;
using ::testing::ElementsAre;

namespace {

TEST(Optimierer, EveryOrderOfTheFiveValues)
{
    // Five places give 5! = 120 lines. The three checked positions pin the order: the typed text
    // comes first, the swap of the last two values second and the full reversal last. The set of
    // 120 different lines then shows that no order is repeated.
    const auto z = KombiZeilen("50,40,30,20,10");
    ASSERT_EQ(z.size(), 120u);
    EXPECT_EQ(z.front(), "50,40,30,20,10");
    EXPECT_EQ(z[1], "50,40,30,10,20");
    EXPECT_EQ(z.back(), "10,20,30,40,50");
    EXPECT_EQ(std::set<std::string>(z.begin(), z.end()).size(), 120u);
    // equal values still give 120 lines, each as typed
    const auto gleich = KombiZeilen("05,05,5,05,05");
    EXPECT_EQ(gleich.size(), 120u);
    EXPECT_EQ(gleich.front(), "05,05,5,05,05");
    EXPECT_TRUE(KombiZeilen("50,40,30,20").empty());
}

TEST(Optimierer, RefusesAVorgabeOrACountItCannotRun)
{
    // A Vorgabe needs exactly five whole numbers; blanks around them are accepted, while an empty
    // item, a letter or a decimal point is refused. PruefeLauf is asked with 10 of 101 draws, a
    // count inside its range, so only the text can decide the outcome.
    const std::pair<const char*, bool> vorgaben[] = {{"50,40,30,20,10", true}, {" 5, 4,3,2,1 ", true},
                                                    {"50,40,30,20", false},   {"50,40,30,20,10,5", false},
                                                    {"50,40,,20,10", false},  {"50,4x,30,20,10", false},
                                                    {"", false},              {"5.5,4,3,2,1", false}};
    for (const auto& [text, gut] : vorgaben) {
        EXPECT_EQ(Vorgabe(text).has_value(), gut) << text;
        EXPECT_EQ(PruefeLauf(10, 101, text).empty(), gut) << text;
    }
    // The upper limit is one less than the number of draws: with 101 draws, 100 passes and 101 is
    // refused.
    for (const auto& [a, gut] : std::vector<std::pair<int, bool>>{{1, true}, {100, true}, {101, false}, {0, false}, {-3, false}})
        EXPECT_EQ(PruefeLauf(a, 101, "50,40,30,20,10").empty(), gut) << a;
    // Two different bad texts get the same message, so the wording does not depend on what was
    // typed.
    EXPECT_EQ(PruefeLauf(1, 101, "50,40,30,20,10 x"), PruefeLauf(1, 101, "x"));
    // too few draws say so, never "between 1 and 1"
    EXPECT_EQ(PruefeLauf(1, 0, "50,40,30,20,10"),
              "Die Ziehungsdatei enthält keine Ziehungen; die Optimierung braucht mindestens zwei.");
    EXPECT_EQ(PruefeLauf(1, 1, "50,40,30,20,10"),
              "Die Ziehungsdatei enthält nur eine Ziehung; die Optimierung braucht mindestens zwei.");
    EXPECT_TRUE(PruefeLauf(1, 2, "50,40,30,20,10").empty());
    // With two draws the limit is 2 - 1 = 1, so "zwischen 1 und 1" is the right text here. Below
    // two draws the separate messages checked above take its place.
    EXPECT_EQ(PruefeLauf(2, 2, "50,40,30,20,10"), "Die Anzahl der zu analysierenden Ziehungen muß zwischen 1 und 1 liegen.");
}

TEST(Optimierer, ResultNameAndTarget)
{
    // The name carries the 25 but not the direction: the highest and the lowest 25 with otherwise
    // equal settings share one file name. The direction has to be read from the head line of a
    // block instead.
    EXPECT_EQ(ErgebnisName("Eurojackpot", "die höchsten 25", "10", kSchwelle, "50,40,30,20,10"),
              "ZF_Eu_25_10_3_ [50,40,30,20,10].txt");
    EXPECT_EQ(ErgebnisName("Eurojackpot", "die niedrigsten 25", "10", kSchwelle, "50,40,30,20,10"),
              "ZF_Eu_25_10_3_ [50,40,30,20,10].txt");
    const auto hoch = ZielAus("die höchsten 35");
    const auto tief = ZielAus("die niedrigsten 15");
    EXPECT_EQ(hoch.n, 35);
    EXPECT_FALSE(hoch.niedrigste);
    EXPECT_EQ(tief.n, 15);
    EXPECT_TRUE(tief.niedrigste);
}

// Bit n of the mask stands for the number n, so the loop shifts by n and not by n - 1. The result
// is ascending, whatever order the ranking had.
std::vector<int> zahlen(uint64_t m)
{
    std::vector<int> out;
    for (int n = 1; n <= 50; ++n)
        if (m >> n & 1)
            out.push_back(n);
    return out;
}

// Builds the smallest pass, one period and one combination, which is why the tests call Auswahl
// with 0, 0. The scores in standard are only value-initialised here, so the points per rank decide
// until a test writes a score.
Pass einPass(std::vector<int> ranking, std::array<int32_t, 5> punkte, Ziel ziel)
{
    Pass p;
    p.rankings = {std::move(ranking)};
    p.standard.resize(1);
    p.punkte = {punkte};
    p.ziel = ziel;
    return p;
}

std::vector<int> eins_bis_50()
{
    std::vector<int> r;
    for (int n = 1; n <= 50; ++n)
        r.push_back(n);
    return r;
}

TEST(Optimierer, ChoosesTheHighestOrLowestTotalsTiesToTheLowerNumber)
{
    // ranks 1..10 get 5 points, 11..20 get 4, ...
    EXPECT_THAT(zahlen(Auswahl(einPass(eins_bis_50(), {5, 4, 3, 2, 1}, {10, false}), 0, 0)),
              ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    EXPECT_THAT(zahlen(Auswahl(einPass(eins_bis_50(), {5, 4, 3, 2, 1}, {10, true}), 0, 0)),
              ElementsAre(41, 42, 43, 44, 45, 46, 47, 48, 49, 50));
    // all equal: the lower numbers win both ways
    for (bool tief : {false, true})
        EXPECT_THAT(zahlen(Auswahl(einPass(eins_bis_50(), {1, 1, 1, 1, 1}, {3, tief}), 0, 0)), ElementsAre(1, 2, 3));
    // the standard score of a number lifts it; numbers the ranking lacks total 0
    Pass p = einPass({50, 49, 48}, {0, 0, 0, 0, 0}, {2, false});
    p.standard[0][48] = 7;
    p.standard[0][1] = 99;
    EXPECT_THAT(zahlen(Auswahl(p, 0, 0)), ElementsAre(1, 48));
    // Only this direction shows that the 99 of number 1 is ignored. Numbers 1 and 2 both total 0
    // and win by being lowest; had the 99 counted, the pair would be 2 and 3. Among the highest
    // two, 1 comes out beside 48 either way.
    p.ziel = {2, true};
    EXPECT_THAT(zahlen(Auswahl(p, 0, 0)), ElementsAre(1, 2));
    // an empty ranking takes 1..N
    EXPECT_THAT(zahlen(Auswahl(einPass({}, {9, 9, 9, 9, 9}, {4, false}), 0, 0)), ElementsAre(1, 2, 3, 4));
}

TEST(Optimierer, CountsDrawsWithMoreThanTwoChosenNumbersPerPeriod)
{
    Pass p;
    p.rankings = {eins_bis_50(), eins_bis_50()};
    p.standard.resize(2);
    // The first combination chooses 1..10, the second 41..50, and the third, with all totals
    // equal, falls back to 1..10. In one period each of them therefore fits exactly one of the
    // three draws, and two periods make 2, 2, 2. Without the last draw the second combination
    // drops to 0.
    p.punkte = {{50, 40, 30, 20, 10}, {10, 20, 30, 40, 50}, {0, 0, 0, 0, 0}};
    p.ziel = {10, false};
    p.ziehungen = {Maske(testenv::DrawOf({1, 2, 3, 11, 12})),      // three of 1..10
                   Maske(testenv::DrawOf({1, 2, 21, 22, 23})),     // two only
                   Maske(testenv::DrawOf({41, 42, 43, 44, 45}))};  // all of 41..50
    EXPECT_EQ(std::popcount(p.ziehungen[0]), 5);
    // each of the two periods counts every draw that fits
    EXPECT_THAT(*Trefferzahlen(p), ElementsAre(2, 2, 2));
    p.ziehungen.pop_back();
    EXPECT_THAT(*Trefferzahlen(p), ElementsAre(2, 0, 2));

    // the stop is asked at the combinations 0, 50 and 100
    p.punkte.assign(120, {1, 1, 1, 1, 1});
    std::vector<int> gefragt;
    EXPECT_TRUE(Trefferzahlen(p, [&](int x) { return gefragt.push_back(x), true; }).has_value());
    EXPECT_THAT(gefragt, ElementsAre(0, 50, 100));
    // A refusal at 50 gives no value at all, not the counts of the first 50 combinations, so a
    // stopped run can't be mistaken for a finished one.
    EXPECT_FALSE(Trefferzahlen(p, [](int x) { return x < 50; }).has_value());
}

TEST(Optimierer, RankingsOfThePeriodsComeFromTheRecordsBeforeThem)
{
    const auto draws = testenv::RealDraws();
    // Ranking 0 takes the text it is given: each of the three periods gets the same numbers, with
    // their leading zeros gone, whatever the draws hold.
    const auto quote = Rankings(0, draws, 3, "07;03;09");
    EXPECT_THAT(quote, ElementsAre(ElementsAre(7, 3, 9), ElementsAre(7, 3, 9), ElementsAre(7, 3, 9)));
    const auto woche = Rankings(2, draws, 2, "");
    ASSERT_EQ(woche.size(), 2u);
    // The expected ranking is built from records 0 to 98 alone and for the date of record 98, the
    // last of them. No later record may enter the second period.
    const std::span<const ZiehungSatz> bis99(draws.data(), 99);
    EXPECT_EQ(woche[1], RankingZahlen(modRangfolgen::WochenRanking(bis99, draws[98].DatumText())));
    EXPECT_EQ(woche[1].size(), 50u);
}

TEST(Optimierer, BlockLinesHaveTheirFixedWidths)
{
    // The count fills exactly four characters, taken from the right: 7 is padded to "   7", and
    // 12345 keeps only 2345.
    EXPECT_EQ(Eintragszeile(7, "50,40,30,20,10"), "   7 x 50,40,30,20,10");
    EXPECT_EQ(Eintragszeile(12345, "1,2,3,4,5"), "2345 x 1,2,3,4,5");
    for (int j : {0, 1, 2, 120}) {
        const std::string f = Fusszeile(j, 5);
        // The width is counted in characters, not bytes, because ä and ü can take more than one
        // byte. The equals signs in front make up for the varying length of the count.
        EXPECT_EQ(vb::CharCount(f), 79u) << f;
        EXPECT_THAT(f, ::testing::EndsWith(" " + std::to_string(j) + (j == 1 ? " Eintrag für" : " Einträge für") +
                                           " TIERKREISZEICHEN-Ranking ==="));
        EXPECT_EQ(f[0], '=');
    }
    EXPECT_EQ(Zeitstempel(0).size(), 19u);

    const std::string kopf = Blockkopf("Eurojackpot", 2, "14-12-2026 08:00:00", "die höchsten 25", 10, " 50,40,30,20,10 ");
    EXPECT_THAT(platform::SplitLines(kopf),
                ElementsAre(std::string(79, '-'), "Eurojackpot WOCHEN-Ranking vom 14-12-2026 08:00:00",
                            "die höchsten 25 Zahlen; 10 Ziehungen; Vorgabe: 50,40,30,20,10", std::string(79, '-')));
    const std::vector<std::string> kombis = {"a", "b", "c"};
    auto block = [&](std::optional<std::vector<int32_t>> t) { return platform::SplitLines(Block("K\r\n", t, kombis, 2)); };
    // Only combinations that reach the highest count are listed. With 3, 1, 3 that is a and c,
    // both with 3, while b falls out; the footer then counts two entries.
    EXPECT_THAT(block(std::vector<int32_t>{3, 1, 3}), ElementsAre("K", "   3 x a", "   3 x c", Fusszeile(2, 2), " "));
    // A highest count of 0 lists nothing, although all three combinations share it. A run without
    // a result, below, gives the same block.
    EXPECT_THAT(block(std::vector<int32_t>{0, 0, 0}), ElementsAre("K", Fusszeile(0, 2), " "));
    EXPECT_THAT(block(std::nullopt), ElementsAre("K", Fusszeile(0, 2), " "));
}

TEST(Optimierer, ResultFilesGoBackToTheListOfTheirRanking)
{
    const std::vector<std::string> kombis = {"50,40,30,20,10", "10,20,30,40,50"};
    // Both combinations tie at 4, so both are listed; in the second block only the one with 5 is.
    // Laden has to sort them by the ranking each head names, using the same numbers 2 and 3 as
    // Blockkopf.
    const std::string text = Block(Blockkopf("Eurojackpot", 2, "t", "die höchsten 25", 10, "v"),
                                   std::vector<int32_t>{4, 4}, kombis, 2) +
                             Block(Blockkopf("Eurojackpot", 3, "t", "die höchsten 25", 10, "v"),
                                   std::vector<int32_t>{1, 5}, kombis, 3);
    const Geladen g = Laden(text);
    EXPECT_TRUE(g.bloecke);
    EXPECT_THAT(g.listen[2], ElementsAre("50,40,30,20,10", "10,20,30,40,50"));
    EXPECT_THAT(g.listen[3], ElementsAre("10,20,30,40,50"));
    for (int k : {0, 1, 4, 5, 6})
        EXPECT_TRUE(g.listen[static_cast<size_t>(k)].empty()) << k;

    EXPECT_FALSE(Laden("0.100:,1,2,3\r\nAnalyse-Bereich: 100-91\r\n").bloecke);
    EXPECT_FALSE(Laden("").bloecke);
}

} // namespace

} // namespace test_modOptimierer_cases
