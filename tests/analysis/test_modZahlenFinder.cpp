// The number finder's scoring: gap repeats, same-week bonus, last X draws,
// rankings, pushes, the score lists with their tie order, the ranking
// texts, the choice and the factor chart's bars.
#include "TenDraws.h"
#include "TestEnv.h"

#include "analysis/modZahlenFinder.h"

#include <gmock/gmock.h>

#include <chrono>
#include <map>

namespace test_modZahlenFinder_cases {
using namespace modZahlenFinder;
using testenv::Draw;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

namespace {

using Wertung = std::array<int32_t, kAnzahlZahlen + 1>;

// Everything off: only the same-week bonus and (mode 0) the gap repeats score.
Parameter aus()
{
    // The fields not set here keep their defaults, so a test switches on one part at a time and
    // subtracts a basis run; the week points, which cannot be switched off, then cancel out of the
    // difference.
    Parameter p;
    for (auto& r : p.punkte)
        r = {"0", "0", "0", "0", "0"};
    for (auto& v : p.push)
        v = "0";
    return p;
}

// von and bis are record numbers counted from 1, and both ends belong to the period: 1 to 18
// covers all of lueckenDraws, 18 to 18 is a single draw. naechste is a date as text and may stay
// empty.
Periode periode(const std::vector<ZiehungSatz>& d, int32_t von, int32_t bis, std::string naechste = "")
{
    return {d, von, bis, std::move(naechste)};
}

// Counts weeks from 0 and lets the calendar type handle the month ends: 4 gives 30.04.2021, 5
// gives 07.05.2021.
std::string datum(int tagNr)
{
    // Fridays from 02.04.2021 on
    static const auto start = std::chrono::sys_days{std::chrono::year{2021} / 4 / 2};
    const std::chrono::year_month_day d{start + std::chrono::days{7 * tagNr}};
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02u.%02u.%04d", static_cast<unsigned>(d.day()), static_cast<unsigned>(d.month()),
                  static_cast<int>(d.year()));
    return buf;
}

// 18 weekly draws: 7 at position 2 in draws 1, 5, 9 and 15 (gaps 3, 3, 5;
// present gap 3); the other position-2 numbers come once each.
std::vector<ZiehungSatz> lueckenDraws()
{
    std::vector<ZiehungSatz> d;
    for (int r = 1; r <= 18; ++r) {
        // Position means the slot in the draw, not the rank by size, so 7 can stand behind a 41.
        // The ranges of the other slots do not overlap with 20 + r, which keeps every gap at
        // position 2 free of numbers from elsewhere.
        const bool sieben = r == 1 || r == 5 || r == 9 || r == 15;
        d.push_back(Draw(datum(r - 1), "", {41 + r % 3, sieben ? 7 : 20 + r, 44 + r % 2, 46, 48 + r % 3}));
    }
    return d;
}

// A gap is the count of draws between two hits at the same position. 7 comes in draws 1, 5, 9 and
// 15, which gives 3, 3 and 5; after draw 15 three more draws follow up to the end draw 18, so the
// present gap is 3.
TEST(NumberFinderScoring, RepeatedGapsAtAPositionRaiseTheNumberByStepTimesCount)
{
    const auto d = lueckenDraws();
    const Periode z = periode(d, 1, 18, "13.08.2021");
    Parameter p = aus();
    const Ergebnis mit = WertungBerechnen(p, z);
    // An entry reads gap, "x", number, "y", times seen: 0003x07y0002 is gap 3 of number 7, seen
    // twice. Index 2 of the lists is position 2, and index 0 stays empty.
    EXPECT_THAT(mit.list2[2], Contains("0003x07y0002"));
    EXPECT_THAT(mit.list2[2], Contains("0005x07y0001"));
    EXPECT_THAT(mit.list1[2], Contains("0003x07y0002"));
    // list2 holds all the gaps seen for 7, list1 the one that equals its present gap of 3. Gap 5
    // is therefore missing here although list2 has it.
    EXPECT_THAT(mit.list1[2], Not(Contains("0005x07y0001")));
    // a first hit inside the period counts its gap from the period's start
    EXPECT_THAT(mit.list2[2], Contains("0001x22y0001"));
    EXPECT_TRUE(mit.list1[0].empty() && mit.list1[6].empty() && mit.list2[0].empty());

    // Mode 1 leaves the gap repeats out, so the difference between both runs is what they add to
    // 7: the repeat count 2 with the default step, and 3 * 2 = 6 once the step is 3.
    p.modus = 1;
    const Ergebnis ohne = WertungBerechnen(p, z);
    EXPECT_EQ(mit.wertung[7] - ohne.wertung[7], 2);
    p.modus = 0;
    p.steping = "3";
    EXPECT_EQ(WertungBerechnen(p, z).wertung[7] - ohne.wertung[7], 6);

    // two hits in successive draws make the gap 0
    auto folge = d;
    // Zahlen counts from 0, so this puts 7 at position 2 of draw 2, directly behind the hit in
    // draw 1.
    folge[1].Zahlen[1] = 7;
    EXPECT_THAT(WertungBerechnen(p, periode(folge, 1, 18)).list2[2], Contains("0000x07y0001"));
    // one draw: no gap entries at all
    const Ergebnis eine = WertungBerechnen(p, periode(d, 18, 18));
    for (int k = 0; k < kRankings; ++k)
        EXPECT_TRUE(eine.list1[k].empty() && eine.list2[k].empty());
}

// The week looked up is the one after the end draw's own, in whatever year the draws lie. For an
// end draw in week 19 the draws of 15.05.2020 count and those of 08.05.2020 do not.
TEST(NumberFinderScoring, SameWeekBonusFollowsTheCountInTheNextCalendarWeek)
{
    // the end draw 07.05.2021 lies in week 19 (weeks from Sunday); 15.05.2020
    // lies in week 20, 08.05.2020 in week 19
    const std::pair<int, int> faelle[] = {{1, 4}, {2, 5}, {3, 6}, {11, 7}, {12, 8}, {4, 9}, {5, 10},
                                          {6, 11}, {7, 12}, {8, 3}, {10, 13}};
    // Points rise and fall again with the count: 4 hits give 2, 5 give 4, 6 to 9 give 5, 10 give
    // 4, 11 and 12 give 2. 3 or 13 hits give 1, the same as none, so the cases stand on both sides
    // of each step.
    const std::map<int, int> punkte = {{1, 2}, {2, 4}, {3, 5}, {11, 5}, {12, 5}, {4, 5}, {5, 4},
                                       {6, 2}, {7, 2}, {8, 1}, {10, 1}};
    std::vector<ZiehungSatz> d;
    // 46 to 49 fill up every one of these draws and so come 88 times in week 20. They are missing
    // from punkte and must get 1 point, which checks a count far above the top step.
    for (auto [zahl, anzahl] : faelle)
        for (int i = 0; i < anzahl; ++i)
            d.push_back(Draw("15.05.2020", "", {zahl, 46, 47, 48, 49}));
    // 9 comes six times, but in the end draw's own week. Looking up week 19 in place of week 20
    // would give it 5 points; expected is 1.
    for (int i = 0; i < 6; ++i)
        d.push_back(Draw("08.05.2020", "", {9, 30, 31, 32, 33}));
    // The end draw has to be appended last, because the period ends at d.size() and its date
    // decides which week is looked up.
    d.push_back(Draw("07.05.2021", "", {40, 41, 42, 43, 44}));
    const Wertung bonus = WochenBonus(periode(d, 1, static_cast<int32_t>(d.size())));
    for (int n = 1; n <= 50; ++n) {
        auto it = punkte.find(n);
        EXPECT_EQ(bonus[static_cast<size_t>(n)], it == punkte.end() ? 1 : it->second) << n;
    }
    // Slot 0 belongs to no number and stays 0. The comparison of whole arrays further down
    // includes it.
    EXPECT_EQ(bonus[0], 0);

    // everything off and mode 1: every number scores its week points only
    Parameter p = aus();
    p.modus = 1;
    const Ergebnis e = WertungBerechnen(p, periode(d, 1, static_cast<int32_t>(d.size())));
    EXPECT_EQ(e.wertung, bonus);

    // week 53 is followed by week 1: 31.12.2021 (week 53), 01.01.2021 (week 1)
    std::vector<ZiehungSatz> jahreswechsel(5, Draw("01.01.2021", "", {1, 2, 3, 4, 5}));
    // 3 comes five times in week 1, which gives 4 points. Without the step from week 53 back to
    // week 1 no draw would match and it would get 1.
    jahreswechsel.push_back(Draw("31.12.2021", "", {40, 41, 42, 43, 44}));
    EXPECT_EQ(WochenBonus(periode(jahreswechsel, 1, 6))[3], 4);
}

// x is how many draws are looked at and w the points for each hit in them. 1 stands in all four
// records, 12 only in record 2 and 2 only in record 1, so their differences show how far back the
// count went.
TEST(NumberFinderScoring, LastXDrawsCountBackFromTheEndDrawButNotPastRecordOne)
{
    const std::vector<ZiehungSatz> d = {Draw("02.04.2021", "", {1, 2, 3, 4, 5}), Draw("09.04.2021", "", {1, 12, 13, 14, 15}),
                                        Draw("16.04.2021", "", {1, 22, 23, 24, 25}),
                                        Draw("23.04.2021", "", {1, 32, 33, 34, 35})};
    Parameter p = aus();
    p.modus = 1;
    const Periode z = periode(d, 3, 4);
    const Wertung basis = WertungBerechnen(p, z).wertung;
    p.letzteX = true;
    p.x = "3";
    p.w = "2";
    Wertung w = WertungBerechnen(p, z).wertung;
    // records 4, 3 and 2: the last X reach before the period's start
    EXPECT_EQ(w[1] - basis[1], 6);
    EXPECT_EQ(w[12] - basis[12], 2);
    EXPECT_EQ(w[2] - basis[2], 0);
    // Ten draws are asked for and four exist: 1 gets 4 * 2 = 8, and 2 from record 1 now gets its 2
    // points as well.
    p.x = "10";
    w = WertungBerechnen(p, z).wertung;
    EXPECT_EQ(w[1] - basis[1], 8);
    EXPECT_EQ(w[2] - basis[2], 2);
    // the frame unticked, or no points: nothing
    p.w = "0";
    EXPECT_EQ(WertungBerechnen(p, z).wertung, basis);
    p.w = "2";
    p.letzteX = false;
    EXPECT_EQ(WertungBerechnen(p, z).wertung, basis);
}

// A ranking is cut into five groups of ten by rank, and each group has its own points. punkte[k]
// belongs to ranking[k], with the best group first.
TEST(NumberFinderScoring, RankingsScoreTheirGroupsOfTenAndScoresStopAtZero)
{
    const auto d = testenv::TenDraws();
    Parameter p = aus();
    p.modus = 1;
    const Periode z = periode(d, 1, 10, "11.06.2021");
    const Wertung basis = WertungBerechnen(p, z).wertung;

    std::string quoten;
    for (int n = 50; n >= 1; --n)
        quoten += (n < 50 ? ";" : "") + std::to_string(n);
    p.quotenRanking = quoten;
    p.ranking[0] = true;
    // The points are text as typed, so a leading zero and a minus sign must both be read. The last
    // group's -9 is larger than the week points it is taken from, which brings the stop at zero
    // into play.
    p.punkte[0] = {"05", "02", "01", "04", "-9"};
    const Ergebnis e = WertungBerechnen(p, z);
    const int erwartet[5] = {5, 2, 1, 4, -9};
    for (int n = 1; n <= 50; ++n) {
        // The ranking runs from 50 down to 1, so (50 - n) / 10 is the group: 50 to 41 give 0, 10
        // to 1 give 4. A basis of 1 in the last group would end at 1 - 9 = -8 and is held at 0.
        const int mehr = erwartet[(50 - n) / 10];
        EXPECT_EQ(e.wertung[static_cast<size_t>(n)], std::max(0, basis[static_cast<size_t>(n)] + mehr)) << n;
    }
    ASSERT_TRUE(e.rankingText[0]);
    EXPECT_EQ(e.rankingText[0]->substr(0, 6), "(50 49");
    EXPECT_FALSE(e.rankingText[1]);

    // the draw frequency: 17 and 1 (4 times each) lead; an unticked
    // quota ranking and a ticked one without text add nothing
    p.ranking[0] = false;
    p.ranking[1] = true;
    // Only the first ten ranks score, so the edge of the group is visible: 36 at rank ten gets 7,
    // 35 at rank eleven gets nothing.
    p.punkte[1] = {"7", "0", "0", "0", "0"};
    const Ergebnis f = WertungBerechnen(p, periode(d, 1, 10, "11.06.2021"));
    ASSERT_TRUE(f.rankingText[1]);
    EXPECT_EQ(f.rankingText[1]->substr(0, 10), "(17 01 02 ");
    EXPECT_EQ(f.wertung[1] - basis[1], 7);
    // 17 1 2 24 18 7 50 38 37 36 | 35 ...
    EXPECT_EQ(f.wertung[36] - basis[36], 7);
    EXPECT_EQ(f.wertung[35] - basis[35], 0);
    EXPECT_EQ(f.wertung[45] - basis[45], 0);   // never drawn
    // Ticked with points in all groups but without a ranking text: the scores must equal those of
    // the run before, and no text is made for the display.
    p.ranking[0] = true;
    p.quotenRanking = "";
    p.punkte[0] = {"9", "9", "9", "9", "9"};
    const Ergebnis g = WertungBerechnen(p, periode(d, 1, 10, "11.06.2021"));
    EXPECT_EQ(g.wertung, f.wertung);
    EXPECT_FALSE(g.rankingText[0]);
}

// The pushes start from the numbers of the end draw, here 46 to 50, and each one is a list of
// numbers that get the same extra points. The optimiser switches off pushes and rankings alike,
// whatever is set for them.
TEST(NumberFinderScoring, PushesRaiseTheirListsAndTheOptimiserLeavesThemOut)
{
    std::vector<ZiehungSatz> d = testenv::TenDraws();
    d.push_back(Draw("11.06.2021", "", {46, 47, 48, 49, 50}));
    const Periode z = periode(d, 1, 11, "18.06.2021");
    Parameter p = aus();
    p.modus = 1;
    const Wertung basis = WertungBerechnen(p, z).wertung;
    // Neighbours wrap round at the ends: 50 has 49 and 1. 45 comes in as the lower neighbour of
    // 46.
    p.push[0] = "3";     // neighbours: 1 and 45..50
    // The 2.4 counts as 2 points. For 50 the difference 50 - n is 0, which stays in the displayed
    // list but raises no number.
    p.push[5] = "2.4";   // 50 - n: 4, 3, 2, 1 and 0 (the spare slot)
    p.ranking[2] = true;
    p.punkte[2] = {"1", "1", "1", "1", "1"};
    const Ergebnis e = WertungBerechnen(p, z);
    ASSERT_TRUE(e.pushListe[0] && e.pushListe[5]);
    EXPECT_EQ(*e.pushListe[0], "1,45,46,47,48,49,50");
    EXPECT_EQ(*e.pushListe[5], "4,3,2,1,0");
    EXPECT_FALSE(e.pushListe[1]);   // a push of 0 does not run
    for (int n = 1; n <= 50; ++n) {
        // The two pushes add up where their lists meet: 1 is a neighbour and also 50 - 49, so it
        // gets 3 + 2, and 1 more from the ranking that gives every group one point.
        const int push = (n == 1 || n >= 45 ? 3 : 0) + (n <= 4 ? 2 : 0);
        EXPECT_EQ(e.wertung[static_cast<size_t>(n)] - basis[static_cast<size_t>(n)], push + 1) << n;
    }

    p.optimizerAktiv = true;
    const Ergebnis o = WertungBerechnen(p, z);
    EXPECT_EQ(o.wertung, basis);
    for (int k = 0; k < kPushes; ++k)
        EXPECT_FALSE(o.pushListe[k]);
    for (int k = 0; k < kRankings; ++k)
        EXPECT_FALSE(o.rankingText[k]);
}

// Only the numbers of the period's last draw gain, by the points in wertzuwachs; the other 45 must
// stay exactly at the basis.
TEST(NumberFinderScoring, LastDrawWeightingRaisesTheEndDrawsNumbers)
{
    const auto d = testenv::TenDraws();   // end draw 01 17 24 38 50
    Parameter p = aus();
    p.modus = 1;
    const Periode z = periode(d, 1, 10);
    const Wertung basis = WertungBerechnen(p, z).wertung;
    p.letzteZiehung = true;
    p.wertzuwachs = "4";
    const Wertung w = WertungBerechnen(p, z).wertung;
    for (int n = 1; n <= 50; ++n) {
        const bool end = n == 1 || n == 17 || n == 24 || n == 38 || n == 50;
        EXPECT_EQ(w[static_cast<size_t>(n)] - basis[static_cast<size_t>(n)], end ? 4 : 0) << n;
    }
}

TEST(NumberFinderLists, ScoreEntriesStayWholeAndSortByScoreThenNumber)
{
    Wertung w{};
    // fill also sets slot 0, yet the list must have 50 entries: slot 0 is no number and is not
    // listed.
    w.fill(3);
    w[7] = 12345;
    w[8] = 9999;
    w[9] = 3;
    w[2] = 0;
    const auto l = Wertungsliste(w);
    ASSERT_EQ(l.size(), 50u);
    EXPECT_EQ(l.front(), "0000 02");
    EXPECT_EQ(l[1], "0003 01");
    EXPECT_EQ(l[2], "0003 03");
    EXPECT_EQ(l[48], "9999 08");
    // Four digits are the least width, not a limit. Sorted as text, "12345 07" would stand before
    // "9999 08"; the order has to come from the value.
    EXPECT_EQ(l[49], "12345 07");
    // The score ends at the blank and not after four characters, otherwise 12345 would be read as
    // 1234.
    EXPECT_EQ(EintragWertung("12345 07"), 12345);
    EXPECT_EQ(EintragZahl("12345 07"), 7);
    EXPECT_EQ(EintragWertung("0012 31"), 12);
}

// The score still decides first and the ranking only orders equal scores. Ranked numbers stand
// before unranked ones, and those follow in ascending order, so a short ranking drops nobody.
TEST(NumberFinderLists, TieOrderFollowsTheQuotaRankingAndLosesNoNumber)
{
    Wertung w{};
    w.fill(1);
    w[10] = 2;
    w[20] = 2;
    const auto list3 = Wertungsliste(w);
    const auto l5 = QuotenSortierung(list3, "20;05;03;01");
    ASSERT_EQ(l5.size(), 50u);
    // Among the numbers with score 1 the ranking gives 05, 03, 01, and then 02 and 04 follow as
    // unranked. 20 leads the ranking but has score 2, so it waits for the end of the list, ahead
    // of the unranked 10.
    EXPECT_THAT(std::vector<std::string>(l5.begin(), l5.begin() + 5),
                ElementsAre("0001 05", "0001 03", "0001 01", "0001 02", "0001 04"));
    EXPECT_EQ(l5[47], "0001 50");
    EXPECT_EQ(l5[48], "0002 20");
    EXPECT_EQ(l5[49], "0002 10");
    // no ranking: the score list as it is
    EXPECT_EQ(QuotenSortierung(list3, ""), list3);
    EXPECT_EQ(QuotenSortierung(list3, "10,20"), list3);

    // the scoring reads the ranking it is given for the tie order too
    Parameter p = aus();
    p.modus = 1;
    p.quotenSortiert = true;
    p.quotenRanking = "50;49;48";
    const auto d = testenv::TenDraws();
    const Ergebnis e = WertungBerechnen(p, periode(d, 1, 10));
    ASSERT_TRUE(e.list5);
    EXPECT_EQ(*e.list5, QuotenSortierung(e.list3, "50;49;48"));
}

// The scoring and the optimiser read the ranking the draws view wrote for
// the lottery in use, never the other lottery's.
TEST(NumberFinderLists, QuotaRankingKeyOfTheSlipType)
{
    testenv::TempDir dir;
    const std::string ini = dir.file("TIRVO2022.ini");
    testenv::WriteFile(ini, "[QUOTEN_RANKING]\r\nEurojackpot=01;02;03\r\nEuroMillions=50;49;48\r\n");
    // Austria and Switzerland use the EuroMillions key, a German state and an empty slip type the
    // Eurojackpot one.
    const std::pair<const char*, const char*> faelle[] = {{"Österreich", "50;49;48"},
                                                          {"Schweiz - SWISSLOS", "50;49;48"},
                                                          {"Bayern", "01;02;03"},
                                                          {"", "01;02;03"}};
    for (auto [typ, ranking] : faelle)
        EXPECT_EQ(QuotenRanking(typ, ini), ranking) << typ;
    EXPECT_EQ(QuotenRanking("Bayern", dir.file("fehlt.ini")), "");
}

TEST(NumberFinderLists, RankingTextGroupsTenNumbersPerBracketPair)
{
    std::string fuenfzig;
    for (int n = 50; n >= 1; --n)
        fuenfzig += (n < 50 ? "," : "") + std::to_string(n);
    const std::string text = RankingText(fuenfzig);
    EXPECT_EQ(text, "(50 49 48 47 46 45 44 43 42 41)  (40 39 38 37 36 35 34 33 32 31)  "
                    "(30 29 28 27 26 25 24 23 22 21)  (20 19 18 17 16 15 14 13 12 11)  "
                    "(10 09 08 07 06 05 04 03 02 01)");
    // The closing bracket comes with the tenth number of a group, so a group of two stays open.
    // Single digits get a leading zero.
    EXPECT_EQ(RankingText("1;2;3;4;5;6;7;8;9;10;11;12"), "(01 02 03 04 05 06 07 08 09 10)  (11 12");
    EXPECT_EQ(RankingText(""), "");

    // group g: the ten numbers between the g-th bracket pair
    auto g = RankingGruppe(text, 3);
    // Groups count from 0, and the pair holds start and length. Each group takes 31 characters and
    // two blanks, so group 3 opens at 99 and its numbers start at 100 with a length of 29.
    ASSERT_TRUE(g);
    EXPECT_EQ(text.substr(static_cast<size_t>(g->first), static_cast<size_t>(g->second)),
              "20 19 18 17 16 15 14 13 12 11");
    EXPECT_FALSE(RankingGruppe("", 0));
    EXPECT_FALSE(RankingGruppe(text, 5));
    EXPECT_FALSE(RankingGruppe("(11 12", 0));   // no closing bracket
}

TEST(NumberFinderLists, ChoiceOfTheHighestOrLowestTakesAllOfAShorterList)
{
    // The result holds positions in the list, not its texts, so empty strings will do. The score
    // lists ascend, which makes the highest the last positions, given from the end: 49, 48 and so
    // on.
    std::vector<std::string> fuenfzig(50), zehn(10);
    auto h = Auswahl(fuenfzig, 25, true);
    ASSERT_EQ(h.size(), 25u);
    EXPECT_EQ(h.front(), 49);
    EXPECT_EQ(h.back(), 25);
    EXPECT_THAT(Auswahl(fuenfzig, 3, false), ElementsAre(0, 1, 2));
    EXPECT_EQ(Auswahl(zehn, 35, true).size(), 10u);
    EXPECT_TRUE(Auswahl({}, 15, false).empty());
}

// A bar is the score plus 1, so a score of 0 still shows. Its colour is that same value, but 12 is
// kept for the following draw's numbers: a score of 11 would reach 12 and gets colour 1.
TEST(NumberFinderChart, BarsCarryFactorColourAndTheFollowingDrawsMark)
{
    Wertung w{};
    w[1] = 0;
    w[2] = 10;
    w[3] = 11;
    w[4] = 7;
    w[5] = 4;
    // nothing chosen: colour by factor, the following draw's numbers 12
    auto b = FaktorBalken(w, {4, 30}, {});
    ASSERT_EQ(b.size(), 50u);
    struct Fall {
        int zahl;
        double wert;
        int farbe;
        const char* text;
    };
    for (const Fall& f : {Fall{1, 1, 1, "0"}, Fall{2, 11, 11, "10"}, Fall{3, 12, 1, "11"}, Fall{4, 8, 12, "7*"},
                          Fall{5, 5, 5, "4"}, Fall{30, 1, 12, "0*"}}) {
        const Balken& x = b[static_cast<size_t>(f.zahl - 1)];
        EXPECT_EQ(x.label, std::to_string(f.zahl));
        EXPECT_EQ(x.wert, f.wert) << f.zahl;
        EXPECT_EQ(x.farbe, f.farbe) << f.zahl;
        EXPECT_EQ(x.text, f.text) << f.zahl;
    }
    // The tip names the score 7 itself, not the bar's value 8, and carries no "*".
    EXPECT_EQ(b[3].tip, "Die Zahl 4 wird mit einem Warscheinlichkeits-Faktor von 7 in der nächsten Ziehung gezogen");

    // chosen 4 and 5: chosen bars 1 (drawn ones keep their "*"), others 7,
    // drawn and not chosen 12
    b = FaktorBalken(w, {4, 30}, {4, 5});
    // 4 is both chosen and drawn: the choice decides the colour, and only the "*" still tells that
    // it was drawn.
    EXPECT_EQ(b[3].farbe, 1);
    EXPECT_EQ(b[3].text, "7*");
    EXPECT_EQ(b[4].farbe, 1);
    EXPECT_EQ(b[29].farbe, 12);
    EXPECT_EQ(b[0].farbe, 7);
    // no following draw: no 12, no "*"
    for (const Balken& x : FaktorBalken(w, {}, {})) {
        EXPECT_NE(x.farbe, 12);
        EXPECT_EQ(x.text.find('*'), std::string::npos);
    }
}

} // namespace

} // namespace test_modZahlenFinder_cases
