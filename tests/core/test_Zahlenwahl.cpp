// The number choice as one value: the counts and positions follow from the
// two texts, whatever they hold.
#include "core/Globals.h"
#include "core/Zahlenwahl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace test_Zahlenwahl_cases {
namespace {

std::string Aufsteigend(int von, int bis)
{
    std::string s;
    for (int n = von; n <= bis; ++n)
        s += (s.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
    return s;
}

TEST(Zahlenwahl, PositionsAndCountsFollowTheTexts)
{
    struct Case {
        std::string system, bank;
        std::string systemText, bankText;
        int anzSystem, anzBank;
        std::vector<int> zahlen;   // positions 1..
    } cases[] = {
        {" 07 03 12 ", "09 44", "07 03 12", "09 44", 3, 2, {7, 3, 12, 9, 44}},
        {"", "", "", "", 0, 0, {}},
        // parts that are no number 1..50 stay in the text and count for nothing
        {"01 xx 60 0 50 0.5 7.9", "", "01 xx 60 0 50 0.5 7.9", "", 3, 0, {1, 50, 7}},
        // four bank numbers at most; the fifth is left out, not its text
        {"10 20", "01 02 03 04 05", "10 20", "01 02 03 04 05", 2, 4, {10, 20, 1, 2, 3, 4}},
        // fifty positions in all: bank numbers past them are left out
        {Aufsteigend(1, 49), "50 01", Aufsteigend(1, 49), "50 01", 49, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system + "|" + c.bank);
        const Zahlenwahl w(c.system, c.bank);
        EXPECT_EQ(w.Systemzahlen(), c.systemText);
        EXPECT_EQ(w.Bankzahlen(), c.bankText);
        EXPECT_EQ(w.AnzSystem(), c.anzSystem);
        EXPECT_EQ(w.AnzBank(), c.anzBank);
        EXPECT_EQ(w.AnzGesamt(), c.anzSystem + c.anzBank);
        if (!c.zahlen.empty()) {
            EXPECT_EQ(w.Zahlen(), c.zahlen);
        }
        EXPECT_EQ(static_cast<int>(w.Zahlen().size()), w.AnzGesamt());
        for (int p = 1; p <= w.AnzGesamt(); ++p)
            EXPECT_EQ(w.Zahl(p), w.Zahlen()[static_cast<size_t>(p - 1)]);
        EXPECT_EQ(w.Zahl(0), 0);
        EXPECT_EQ(w.Zahl(w.AnzGesamt() + 1), 0);
        EXPECT_EQ(static_cast<int>(w.Bank().size()), w.AnzBank());
    }
    EXPECT_EQ(Zahlenwahl(Aufsteigend(1, 49), "50").Zahl(50), 50);
}

TEST(Zahlenwahl, NumbersBecomeTheTextsOfTheCompanionFile)
{
    const Zahlenwahl w = Zahlenwahl::AusZahlen({3, 7, 12, 50}, {1, 19});
    EXPECT_EQ(w.Systemzahlen(), "03 07 12 50");
    EXPECT_EQ(w.Bankzahlen(), "01 19");
    EXPECT_EQ(w.AnzGesamt(), 6);
    EXPECT_EQ(Zahlenwahl::AusZahlen({}).Systemzahlen(), "");
}

TEST(Zahlenwahl, TheProgramsChoiceIsSetWholeAndResetWithTheGlobals)
{
    SetzeZahlenwahl(Zahlenwahl("05 06", "07"));
    EXPECT_EQ(AktuelleZahlenwahl().AnzGesamt(), 3);
    EXPECT_EQ(AktuelleZahlenwahl().Bankzahlen(), "07");
    ResetGlobals();
    EXPECT_EQ(AktuelleZahlenwahl().AnzGesamt(), 0);
    EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), "");
}

} // namespace
} // namespace test_Zahlenwahl_cases
