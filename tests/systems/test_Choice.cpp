/*
 * Checks the helpers behind choosing numbers: number lists held as two-digit text, the reordering
 * of system numbers by a ranking, and the companion INI file of a list. The first two tests
 * compare plain return values. The third writes one file, compares its bytes, then changes and
 * rewrites that same file, so its steps depend on their order.
 */
#include "SystemsFixture.h"

#include "systems/Zahlenauswahl.h"

namespace test_Choice_cases {
namespace {

using namespace Zahlenauswahl;

class ChoiceTest : public testenv::SystemsTest {};

TEST_F(ChoiceTest, NumberTexts)
{
    EXPECT_EQ(AddZahl("", 7), "07");
    EXPECT_EQ(AddZahl("12 03", 40), "12 03 40");
    // A number already in the text is not added twice, so 03 changes nothing.
    EXPECT_EQ(AddZahl("12 03 40", 3), "12 03 40");
    EXPECT_EQ(RemoveZahl("12 03 40", 3), "12 40");
    EXPECT_EQ(RemoveZahl("12 03 40", 40), "12 03");
    EXPECT_EQ(RemoveZahl("12 03 40", 12), "03 40");
    EXPECT_EQ(RemoveZahl("12", 12), "");
    EXPECT_EQ(ReverseZahlenText(" 03,17;22 "), "22 17 03");
    EXPECT_EQ(Teile("01 xx 60"), 3);
    EXPECT_EQ(Zahlen("01 xx 60 50"), (std::vector<int>{1, 50})); // counted, but no number
    EXPECT_EQ(Aufsteigend().substr(0, 8), "01 02 03");
    // 50 numbers of two digits with 49 blanks between them: 100 + 49 = 149.
    EXPECT_EQ(Aufsteigend().size(), 149u);
}

TEST_F(ChoiceTest, SortingOrdersTheSystemNumbersAndNeverDropsOne)
{
    struct Case {
        const char* ranking;
        const char* sys;
        const char* want;
    };
    // A ranking only orders: 44 is ranked but not in the system, so it stays out of the result,
    // and the 17 ranked twice is placed once.
    const Case cases[] = {
        {"", "05 17 03", "05 17 03"}, // a missing ranking keeps the order
        {"01 02 03 04 05 06 07 08 09 10 11 12 13 14 15 16 17 44", "05 17 03", "03 05 17"},
        {"44 17 16 15 14 13 12 11 10 09 08 07 06 05 04 03 02 01", "05 17 03", "17 05 03"},
        {"17;03", "05 17 03 09", "17 03 05 09"},  // unranked numbers follow in their order
        {"17,17,05", "05 17 03", "17 05 03"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ranking);
        EXPECT_EQ(OrdneSystemzahlen(c.ranking, c.sys), c.want);
    }
}

TEST_F(ChoiceTest, CompanionKeysByteForByte)
{
    const std::string ini = tmp("L.ini");
    const Zahlenwahl wahl("01 02 03 04 05 06 07 08 09 10", "");
    const Systemzeile row{VollsystemName(10, 0), VollsystemAnzahl(252), "programmintern"};
    ASSERT_TRUE(SchreibeIni(ini, "/t/L.qxt", wahl, row, true));
    // The last three values are padded so that each line has 120 characters with its key: 7 for
    // SYSTEM=, 21 for the name, 85 blanks and 7 for ERZEUGT.
    const std::string want = "[DATEI]\r\nName=/t/L.qxt\r\n"
                             "[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06 07 08 09 10\r\nBankzahlen=\r\n"
                             "SZ=10\r\nBZ=0\r\n"
                             "[VERWENDET]\r\nFILTER=" + std::string(kKeineFilter) + "\r\n"
                             "[SYSTEMAUSWAHL]\r\nPATH=programmintern\r\n"
                             "SYSTEM=Vollsystem 10_0_aus50" + std::string(106 - 21, ' ') + "ERZEUGT\r\n"
                             "TIPP-ANZAHL=" + std::string(105, ' ') + "252\r\n"
                             "TIPPS NACH FILTERUNG=" + std::string(96, ' ') + "252\r\n";
    EXPECT_EQ(testenv::ReadFile(ini), want);
    for (const auto& line : {"SYSTEM=", "TIPP-ANZAHL=", "TIPPS NACH FILTERUNG="}) {
        const size_t at = want.find(std::string("\n") + line) + 1;
        EXPECT_EQ(want.find("\r\n", at) - at, 120u) << line;
    }

    // used filters of a list with rows stay; a list written afresh gets zeros
    const std::string used = "1,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    // The first call stored kKeineFilter, so without a different value here a kept filter and a
    // reset one would look the same.
    platform::profile::WriteString("VERWENDET", "FILTER", used, ini);
    ASSERT_TRUE(SchreibeIni(ini, "/t/L.qxt", wahl, row, true));
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini), used);
    ASSERT_TRUE(SchreibeIni(ini, "/t/L.qxt", wahl, row, false));
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini), kKeineFilter);
    EXPECT_EQ(VollsystemAnzahl(0), "");
    EXPECT_EQ(VollsystemAnzahl(2118760), "2.118.760");
}

} // namespace

} // namespace test_Choice_cases
