// The number finder's ranking passes, calendar keys and push lists.
#include "TenDraws.h"
#include "TestEnv.h"

#include "analysis/modRangfolgen.h"

#include <gmock/gmock.h>

#include <fstream>

namespace test_modRangfolgen_cases {
using namespace modRangfolgen;
using testenv::Draw;

namespace {

std::string absteigendOhne(std::vector<int> vorne)
{
    std::string out;
    for (int n : vorne)
        out += std::to_string(n) + ",";
    for (int n = 50; n >= 1; --n)
        if (std::find(vorne.begin(), vorne.end(), n) == vorne.end())
            out += std::to_string(n) + ",";
    out.pop_back();
    return out;
}

void schreibe(const std::string& pfad, const std::vector<ZiehungSatz>& draws)
{
    std::ofstream f(pfad, std::ios::binary);
    for (const auto& z : draws)
        f.write(reinterpret_cast<const char*>(&z), sizeof z);
}

TEST(NumberFinderKeys, MonthQuarterZodiacAndMoonOfADate)
{
    struct Fall {
        const char* datum;
        int monat, quartal;
        const char* zeichen;       // with glyph and number
        const char* mond;          // with number
    };
    const Fall faelle[] = {
        {"19.01.2024", 1, 1, "Steinbock j 1", nullptr},
        {"20.01.2024", 1, 1, "Wassermann k 2", nullptr},
        {"18.02.2022", 2, 1, "Wassermann k 2", nullptr},
        {"19.02.2022", 2, 1, "Fische l 3", nullptr},
        {"21.03.2022", 3, 1, "Widder a 4", nullptr},
        {"25.07.2021", 7, 3, "Löwe e 8", nullptr},
        {"30.09.2021", 9, 3, "Waage g 10", nullptr},
        {"01.10.2021", 10, 4, "Waage g 10", nullptr},
        {"21.12.2021", 12, 4, "Schütze i 12", nullptr},
        {"22.12.2021", 12, 4, "Steinbock j 1", nullptr},
        {"11.01.2024", 1, 1, "Steinbock j 1", "Neumond,1"},
        {"25.01.2024", 1, 1, "Wassermann k 2", "Vollmond,5"},
        {"25.03.2022", 3, 1, "Widder a 4", "1/2 Mond abnehmend,7"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.datum);
        EXPECT_EQ(GetMonat(f.datum), f.monat);
        EXPECT_EQ(GetQuartal(f.datum), f.quartal);
        EXPECT_EQ(GetTierkreiszeichen(f.datum, true, true), f.zeichen);
        if (f.mond) {
            EXPECT_EQ(GetMondphase(f.datum, true), f.mond);
        }
    }
    EXPECT_EQ(GetTierkreiszeichen("25.07.2021", false, false), "Löwe");
    EXPECT_EQ(GetTierkreiszeichen("25.07.2021", true, false), "Löwe e");
    EXPECT_EQ(GetMondphase("11.01.2024", false), "Neumond");
    // no month: no sign, number 0
    EXPECT_EQ(GetTierkreiszeichen("01.13.2021", false, true), " 0");
    EXPECT_EQ(GetQuartal("01.13.2021"), 0);
    EXPECT_EQ(GetMondphase("kein Datum", true), "");
}

TEST(NumberFinderKeys, EveryMoonPhaseComesRoundInOneLunation)
{
    // one phase a few days after the other over a lunation from 11.01.2024
    const char* tage[] = {"11.01.2024", "15.01.2024", "18.01.2024", "22.01.2024",
                          "25.01.2024", "29.01.2024", "02.02.2024", "06.02.2024"};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(MondphaseNummer(tage[i]), i + 1) << tage[i];
}

// The five key passes each over their own fixture: the target shares its key
// with exactly the draw 3 17 22 40 41, while another draw is keyed elsewhere.
TEST(NumberFinderRankings, KeyPassesRankTheDrawsSharingTheTargetsKey)
{
    using Pass = std::string (*)(std::span<const ZiehungSatz>, std::string_view);
    struct Fall {
        const char* name;
        Pass pass;
        const char* treffer;   // date sharing the target's key
        const char* anders;    // date with another key
        const char* ziel;
    };
    const Fall faelle[] = {
        {"week", WochenRanking, "14.05.2021", "21.05.2021", "15.05.2020"},
        {"month", MonatsRanking, "14.05.2021", "14.06.2021", "30.05.2020"},
        {"quarter", QuartalsRanking, "02.04.2021", "02.07.2021", "30.06.2020"},
        {"zodiac", TierkreisRanking, "25.07.2021", "25.06.2021", "10.08.2020"},
        {"moon", MondphasenRanking, "11.01.2024", "25.01.2024", "10.02.2024"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const std::vector<ZiehungSatz> draws = {Draw(f.anders, "", {1, 2, 4, 5, 6}),
                                                Draw(f.treffer, "", {3, 17, 22, 40, 41})};
        EXPECT_EQ(f.pass(draws, f.ziel), absteigendOhne({41, 40, 22, 17, 3}));
        // no draw shares the key: every count 0
        EXPECT_EQ(f.pass(std::span(draws).first(1), f.ziel), absteigendOhne({}));
        // a number outside 0..50 or a date that is none: the pass fails
        auto kaputt = draws;
        kaputt[0].Zahlen[2] = 51;
        EXPECT_EQ(f.pass(kaputt, f.ziel), "");
        kaputt = draws;
        kaputt[0].SetDatum("xx.05.2021");
        EXPECT_EQ(f.pass(kaputt, f.ziel), "");
    }
}

TEST(NumberFinderRankings, AWeek53TargetMatchesOnlyWeek53Draws)
{
    // weeks from Sunday, week 1 holds 1 January: 30.12.2022 is week 53,
    // 23.12.2022 week 52 and 06.01.2023 week 1
    const std::vector<ZiehungSatz> draws = {Draw("23.12.2022", "", {6, 7, 8, 9, 10}),
                                            Draw("30.12.2022", "", {1, 2, 3, 4, 5}),
                                            Draw("06.01.2023", "", {11, 12, 13, 14, 15})};
    EXPECT_EQ(WochenRanking(draws, "31.12.2022"), absteigendOhne({5, 4, 3, 2, 1}));
}

TEST(NumberFinderRankings, DrawFrequencyListsOnlyDrawnNumbersMostFrequentFirst)
{
    const std::vector<ZiehungSatz> eine = {Draw("14.05.2021", "", {3, 17, 22, 40, 41})};
    EXPECT_EQ(ZiehungsRanking(eine), "41,40,22,17,3");
    EXPECT_EQ(ZiehungsRanking(std::span<const ZiehungSatz>{}), "");
    const std::vector<ZiehungSatz> zwei = {Draw("14.05.2021", "", {3, 17, 22, 40, 41}),
                                           Draw("21.05.2021", "", {3, 4, 22, 49, 50})};
    EXPECT_EQ(ZiehungsRanking(zwei), "22,3,50,49,41,40,17,4");
}

TEST(NumberFinderRankings, FilePassesReadTheirRangeAndFailOnAMissingFile)
{
    testenv::TempDir dir;
    const std::string datei = dir.file("QX.dat");
    auto draws = testenv::TenDraws();
    schreibe(datei, draws);
    // records 5..7 hold 17 three times
    EXPECT_EQ(ZiehungsRanking(datei, 5, 7), ZiehungsRanking(std::span(draws).subspan(4, 3)));
    EXPECT_EQ(ZiehungsRanking(datei, 5, 7).substr(0, 6), "17,18,");
    EXPECT_EQ(MonatsRanking(datei, 1, 10, "01.05.2020"), MonatsRanking(draws, "01.05.2020"));
    EXPECT_EQ(WochenRanking(dir.file("fehlt.dat"), 1, 10, "01.05.2020"), "");
    // a range beyond the file's end is a failure, not a shorter range
    EXPECT_EQ(QuartalsRanking(datei, 1, 11, "01.05.2020"), "");
    std::vector<ZiehungSatz> gelesen;
    EXPECT_TRUE(LeseZiehungen(datei, 9, 10, gelesen));
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[1].DatumText(), "04.06.2021");
}

TEST(NumberFinderPushes, ListsFromTheEndDrawAndTheNextDate)
{
    struct Fall {
        std::string (*liste)(std::string_view);
        const char* eingabe;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {Nachbarzahlen, "01 02 03 04 05 ", "1,2,3,4,5,6,50"},
        {Nachbarzahlen, "46 47 48 49 50 ", "1,45,46,47,48,49,50"},
        {Nachbarzahlen, "10 20 30 40 49", "9,11,19,21,29,31,39,41,48,50"},
        {Nachbarzahlen, "", ""},
        {Lueckenzahlen, "05 07 09 30 31 ", "6,8"},
        {Lueckenzahlen, "1 3 5 7 9", "2,4,6,8"},
        {Lueckenzahlen, "12 20 47 48 50", "49"},
        {FehlendeDekaden, "10 22 35 38 44 ", "11 12 13 14 15 16 17 18 19 20"},
        {FehlendeDekaden, "11 19 20 35 50", "1 2 3 4 5 6 7 8 9 10 21 22 23 24 25 26 27 28 29 30"},
        {FehlendeEndziffern, "10 20 31 42 43 ",
         "4 14 24 34 44 5 15 25 35 45 6 16 26 36 46 7 17 27 37 47 8 18 28 38 48 9 19 29 39 49"},
        {FehlendeEndziffern, "01 12 23 34 45", "10 20 30 40 50 6 16 26 36 46 7 17 27 37 47 8 18 28 38 48 9 19 29 39 49"},
        {Differenz50, "07 18 25 33 50 ", "43,32,25,17,0"},
        {Differenz50, "", ""},
        // week 11/2025, 14.03.2025: digit sum 28
        {Datumszahlen, "14.03.2025", "3 11 14 25 28"},
        // 21.12.2021 (a Tuesday): week 51 (beyond 50), year and day 21,
        // month 12; digit sum 22
        {Datumszahlen, "21.12.2021", "12 21 22"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(f.liste(f.eingabe), f.ergebnis) << f.eingabe;
    // nothing drawn: every decade and every end digit is missing
    EXPECT_EQ(FehlendeDekaden("").size(), FehlendeEndziffern("").size());
    EXPECT_EQ(FehlendeDekaden("").substr(0, 5), "1 2 3");
}

TEST(NumberFinderPushes, SuccessorsAreTheMostFrequentNumbersAfterAGivenOne)
{
    const std::vector<ZiehungSatz> draws = {
        Draw("02.04.2021", "", {7, 1, 2, 3, 4}),     Draw("09.04.2021", "", {17, 3, 20, 30, 40}),
        Draw("16.04.2021", "", {5, 6, 7, 8, 9}),     Draw("23.04.2021", "", {3, 17, 21, 31, 41}),
        Draw("30.04.2021", "", {10, 11, 12, 13, 7}), Draw("07.05.2021", "", {44, 45, 46, 47, 48})};
    // after the 7s: 3 and 17 twice each, the last 7's successor too
    EXPECT_EQ(Nachfolgezahlen(draws, 7, 1, 6), "03 17 ;2");
    // only the range's 7s count; record 5's successor is record 6
    EXPECT_EQ(Nachfolgezahlen(draws, 7, 4, 6), "44 45 46 47 48 ;1");
    // last 0: up to the second newest draw
    EXPECT_EQ(Nachfolgezahlen(draws, 7, 1, 0), "03 17 ;2");
    // the newest draw has no successor
    EXPECT_EQ(Nachfolgezahlen(draws, 44, 1, 6), "");
    EXPECT_EQ(Nachfolgezahlen(draws, 50, 1, 6), "");

    testenv::TempDir dir;
    schreibe(dir.file("QX.dat"), draws);
    EXPECT_EQ(Nachfolgezahlen(dir.file("QX.dat"), 7, 1, 6), "03 17 ;2");
    EXPECT_EQ(Nachfolgezahlen(dir.file("fehlt.dat"), 7, 1, 6), "");
}

TEST(NumberFinderPushes, HighestValuesNamePositionsAndAlwaysEnd)
{
    struct Fall {
        int anzahl;
        const char* zeile;
        const char* ergebnis;
    };
    const Fall faelle[] = {
        {3, "Z 4 9 9 2 7", "03 02 05"},
        {1, "Z;4,9:9-2_7/1\t3", "03"},
        {5, "Z 4 9 9 2 7", "03 02 05 01 04"},
        {6, "Z 4 9 9 2 7", ""},      // fewer values than asked
        {0, "Z 4 9 9 2 7", ""},      // a count below 1 asks for nothing
        {-2, "Z 4 9", ""},
        // values are rounded to whole numbers first: 2, 2, 0
        {2, "Z 1.6 2.4 0.5", "02 01"},
        // a hyphen separates, it is no sign
        {2, "Z  -3   -1  -2 ", "01 03"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(HoechsteWerte(f.anzahl, f.zeile), f.ergebnis) << f.anzahl << " " << f.zeile;
}

} // namespace

} // namespace test_modRangfolgen_cases
