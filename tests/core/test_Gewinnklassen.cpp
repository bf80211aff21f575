#include "TestEnv.h"

#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lotterie.h"

namespace test_Gewinnklassen_cases {
namespace {

using namespace Gewinnklassen;

TEST(Gewinnklassen, HitCodesGiveTheirClassUnderBothLotteries)
{
    struct Case {
        int16_t code;
        int16_t euroJackpot, euroMillions;
    };
    const Case cases[] = {
        {25, 1, 1},  {15, 2, 2},  {5, 3, 3},   {24, 4, 4},   {14, 5, 5},  {23, 6, 6}, {4, 7, 7},
        {22, 8, 8},  {13, 9, 9},  {3, 10, 10}, {21, 11, 11}, {12, 12, 12},
        {2, 0, 13},  // 2+0 wins outside Eurojackpot only
        {0, 0, 0},   {1, 0, 0},   {10, 0, 0},  {11, 0, 0},   {20, 0, 0},
        {30, 0, 0},  {6, 0, 0},   {-1, 0, 0},  // no such hit code
    };
    // the winnings window's hit code: main hits + 10 x Euro hits
    for (const auto& c : cases) {
        EXPECT_EQ(KlasseAus(c.code % 10, c.code / 10, lotterie::Lotterie::Eurojackpot), c.euroJackpot) << c.code;
        EXPECT_EQ(KlasseAus(c.code % 10, c.code / 10, lotterie::Lotterie::EuroMillions), c.euroMillions) << c.code;
    }
}

// One rule counts the classes: a draw has those of its day, whatever the
// window or the lottery in use. EuroMillions had no 2+0 before 10.05.2011,
// so such a draw pays nothing there and has no winners there.
TEST(Gewinnklassen, EachDrawHasTheClassesOfItsDay)
{
    constexpr auto EJ = lotterie::Lotterie::Eurojackpot, EM = lotterie::Lotterie::EuroMillions;
    struct Case {
        lotterie::Lotterie lotterie;
        const char* datum;
        int klassen;
    };
    const Case cases[] = {
        {EM, "13.02.2004", 12}, {EM, "12.03.2010", 12}, {EM, "06.05.2011", 12}, {EM, "10.05.2011", 13},
        {EM, "9.5.2011", 12},   {EM, "24.02.2023", 13}, {EJ, "23.03.2012", 12}, {EJ, "17.06.2022", 12},
        // no readable date: the classes of today
        {EM, "", 13},           {EM, "12.03.10", 13},   {EJ, "", 12},
    };
    for (const auto& c : cases) {
        const std::string fall = std::string(c.datum) + " " + lotterie::Von(c.lotterie).name;
        ZiehungSatz z;
        z.SetDatum(c.datum);
        for (int s = 1; s <= kKlassen; ++s) {
            z.Gewinner[s - 1] = s;
            z.Quote[s - 1] = s + 0.25;
        }
        EXPECT_EQ(Anzahl(c.lotterie, std::string(c.datum)), c.klassen) << fall;
        EXPECT_EQ(Anzahl(c.lotterie, z), c.klassen) << fall;
        const Werte w = KlassenWerte(13, z, c.lotterie);
        EXPECT_EQ(w.gewinner, c.klassen == 13 ? 13 : 0) << fall;
        EXPECT_EQ(w.quote, c.klassen == 13 ? 13.25 : 0.0) << fall;
        EXPECT_EQ(KlassenWerte(12, z, c.lotterie).quote, 12.25) << fall;
    }
    EXPECT_EQ(Anzahl(EM), 13);
    EXPECT_EQ(Anzahl(EJ), 12);
    EXPECT_EQ(Anzahl(EM, 20110509), 12);
    EXPECT_EQ(Anzahl(EM, 20110510), 13);
}

TEST(Gewinnklassen, EurojackpotDrawsUpToTheThirdOfOctober2014SwapTheWinnersAndQuotasOfTwoPlusTwoAndThreePlusOne)
{
    constexpr auto EJ = lotterie::Lotterie::Eurojackpot, EM = lotterie::Lotterie::EuroMillions;
    struct Case {
        int klasse;
        const char* datum;
        lotterie::Lotterie lotterie;
        int slot;
    };
    const Case cases[] = {
        {8, "23.03.2012", EJ, 9},  {9, "23.03.2012", EJ, 8},  {8, "03.10.2014", EJ, 9},
        {9, "03.10.2014", EJ, 8},  {8, "10.10.2014", EJ, 8},  {9, "10.10.2014", EJ, 9},
        {8, "04.10.2014", EJ, 8},  {8, "3.10.2014", EJ, 9},   {8, "24.06.2022", EJ, 8},
        {9, "24.06.2022", EJ, 9},  {8, "03.10.2014", EM, 8}, {9, "16.10.2013", EM, 9},
        {7, "03.10.2014", EJ, 7},  {10, "03.10.2014", EJ, 10}, {1, "03.10.2014", EJ, 1},
        {13, "03.10.2014", EM, 13}, {0, "03.10.2014", EJ, 0}, {14, "03.10.2014", EJ, 0},
        // no readable date: the slots as they stand
        {8, "", EJ, 8},            {8, "03.10.14", EJ, 8},    {8, "0x.10.2014", EJ, 8},
    };
    for (const auto& c : cases) {
        ZiehungSatz z;
        z.SetDatum(c.datum);
        // slot s holds s winners and a quota of s euro and a quarter
        for (int s = 1; s <= kKlassen; ++s) {
            z.Gewinner[s - 1] = s;
            z.Quote[s - 1] = s + 0.25;
        }
        const std::string fall = std::to_string(c.klasse) + " on " + c.datum + " " + lotterie::Von(c.lotterie).name;
        EXPECT_EQ(Slot(c.klasse, z, c.lotterie), c.slot) << fall;
        EXPECT_EQ(Slot(c.klasse, std::string(c.datum), c.lotterie), c.slot) << fall << ", by its date";
        // the winners travel with the quota
        const Werte w = KlassenWerte(c.klasse, z, c.lotterie);
        EXPECT_EQ(w.gewinner, c.slot) << fall;
        EXPECT_EQ(w.quote, c.slot ? c.slot + 0.25 : 0.0) << fall;
    }
}

TEST(Gewinnklassen, LabelsRunFromFivePlusTwoToTwoPlusZeroWithThreePlusTwoBeforeFourPlusZero)
{
    std::string all;
    for (int k = 0; k <= 14; ++k)
        all += Label(k) + "|";
    EXPECT_EQ(all, "|5+2|5+1|5+0|4+2|4+1|3+2|4+0|2+2|3+1|3+0|1+2|2+1|2+0||");
    // every label names the hits that give its class
    for (int k = 1; k <= kKlassen; ++k) {
        const std::string l = Label(k);
        EXPECT_EQ(KlasseAus(l[0] - '0', l[2] - '0', lotterie::Lotterie::EuroMillions), k) << l;
    }
}

} // namespace

} // namespace test_Gewinnklassen_cases
