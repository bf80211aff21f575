// Year trend: the stored limit, typed answers, blocked numbers, counting a
// period of draws, the criterion, the settings text and the chart's bars.
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "filters/zusatz/modZF04.h"

#include "TestEnv.h"
#include "TipRows.h"

namespace test_Jahrestrend_cases {
namespace {

using namespace testenv;

TEST(Jahrestrend, StoredLimitAndTypedAnswers)
{
    // A stored text is read as far as it is a number, so "15x" gives 15. Halves round to the even
    // neighbour (2.5 to 2, 3.5 to 4). Text without a number, values not above zero and the too
    // large 40000 fall back to 9.
    const std::pair<const char*, int> stored[] = {{"", 9},    {"0", 9},    {"-5", 9},   {"0.6", 1}, {"12", 12},
                                                  {"abc", 9}, {"2.5", 2}, {"3.5", 4},  {"15x", 15}, {"40000", 9}};
    for (auto [text, limit] : stored)
        EXPECT_EQ(modZF04::ParseFiltergrenze(text), limit) << text;

    // A typed answer is judged more strictly than a stored text in one way: "15x" is refused. Zero
    // and negative numbers are accepted here, although ParseFiltergrenze turns such a text into 9.
    // The largest answer accepted is 32767.
    const std::pair<const char*, bool> answers[] = {{"15", true},    {" 7 ", true},    {"0", true},  {"-3", true},
                                                    {"0.6", true},   {"abc", false},   {"", false},  {"15x", false},
                                                    {"32767", true}, {"32768", false}, {"1e9", false}};
    for (auto [text, ok] : answers)
        EXPECT_EQ(modZF04::IsLimitAnswer(text), ok) << text;
}

TEST(Jahrestrend, BlockedNumbers)
{
    // Numbers outside 1 to 50 are dropped without an error. Each one kept is written with two
    // digits and a blank after it, the last one too; IsGesperrt is given its list in this form.
    const std::pair<const char*, const char*> cases[] = {
        {"5 12 0 51 -3", "05 12 "}, {"50", "50 "}, {"  7   12 ", "07 12 "}, {"abc", ""}, {"", ""}, {"007 3", "07 03 "}};
    for (auto [typed, kept] : cases)
        EXPECT_EQ(modZF04::ParseSperrzahlen(typed), kept) << typed;
    EXPECT_TRUE(modZF04::IsGesperrt("05 12 ", 5));
    EXPECT_TRUE(modZF04::IsGesperrt("05 12 ", 12));
    // The digit 1 occurs in "12", and "5 1" spans two entries, so a plain search for digits could
    // report 1 or 15 by mistake.
    EXPECT_FALSE(modZF04::IsGesperrt("05 12 ", 1));
    EXPECT_FALSE(modZF04::IsGesperrt("05 12 ", 15));
    EXPECT_FALSE(modZF04::IsGesperrt("", 5));
}

TEST(Jahrestrend, CriterionCountsFrequentNumbersAndLetsBlockedRowsPass)
{
    modZF04::Zaehler counts{};
    // limit 9: 1..10 drawn 9 times (frequent, exactly at the limit), 11..20
    // drawn 8 times (one short), the rest less
    for (int n = 1; n <= 50; ++n)
        counts[static_cast<size_t>(n)] = n <= 10 ? 9 : n <= 20 ? 8 : 2;
    // The index is how many of the five numbers are frequent: box 1 stands for 1:4, box 2 for 2:3.
    const modZF04::Ticks oneOrTwo = {false, true, true, false, false, false};
    struct Case {
        TippSatz row;
        std::string blocked;
        bool passes;
    };
    const Case cases[] = {
        {Row({1, 21, 22, 23, 24}), "", true},    // 1:4
        {Row({1, 2, 22, 23, 24}), "", true},     // 2:3
        {Row({1, 2, 3, 23, 24}), "", false},     // 3:2
        {Row({11, 21, 22, 23, 24}), "", false},  // 0:5: 11 is one short of the limit
        {Row({1, 2, 3, 4, 5}), "", false},       // 5:0
        {Row({1, 2, 3, 4, 5}), "05 12 ", true},  // blocked 5
        {Row({12, 13, 14, 15, 16}), "05 12 ", true},
        {Row({1, 2, 3, 15, 16}), "05 12 ", false},
    };
    for (const Case& c : cases) {
        // A blocked number overrides the ratio. 12 13 14 15 16 has the unticked ratio 0:5 but
        // passes because of the blocked 12, while 1 2 3 15 16 holds neither 5 nor 12 and fails
        // with 3:2.
        auto keep = modZF04::Jahrestrend(counts, 9, c.blocked, oneOrTwo);
        EXPECT_EQ(keep(c.row), c.passes) << int(c.row.Zahlen[0]) << "-" << int(c.row.Zahlen[4]) << " " << c.blocked;
    }
    // no box ticked and nothing blocked: no row passes
    EXPECT_FALSE(modZF04::Jahrestrend(counts, 9, "", {})(Row({21, 22, 23, 24, 25})));
}

TEST(Jahrestrend, SettingsTextBarsAndAxis)
{
    // The periods are passed with their trailing blank, which stays in the text. Each ticked ratio
    // is followed by a comma and a blank, the last one as well.
    EXPECT_EQ(modZF04::SettingsText("F.01/2024 ", "F.52/2024 ", {false, true, true, false, false, false}),
              " F.01/2024 -F.52/2024 : 1:4, 2:3, ");
    EXPECT_EQ(modZF04::SettingsText("A", "B", {}), " A-B: ");

    modZF04::Zaehler counts{};
    counts[5] = 15;
    counts[6] = 14;
    counts[7] = 20;
    // Bars start at index 0 for number 1, so counts[5] is found in bars[4]. A count below the
    // limit gives a negative bar, but its text stays without a sign.
    const auto bars = modZF04::Bars(counts, 15);
    ASSERT_EQ(bars.size(), 50u);
    EXPECT_EQ(bars[4].value, 15) << "exactly at the limit points up";
    EXPECT_EQ(bars[5].value, -14);
    EXPECT_EQ(bars[5].valueText, "14");
    EXPECT_EQ(bars[4].hint, "Zahl 05 = 15 x gezogen");
    EXPECT_EQ(bars[0].label, "1");
    // The axis reaches two beyond the longest bar each way: -14 gives -16 and 20 gives 22.
    EXPECT_EQ(modZF04::AxisRange(counts, 15), std::make_pair(-16.0, 22.0));
    // Footer takes the thousands separator from this global, so it has to be set before the call.
    gTausenderTrenner = ".";
    EXPECT_EQ(modZF04::Footer("D.01/2024 ", "F.52/2024 ", 1052),
              "Auswertungszeitraum D.01/2024 -F.52/2024  = 1.052 Ziehungen");
    EXPECT_EQ(modZF04::Title("EuroJackpot"), "EuroJackpot - Jahrestrend");
}

TEST(Jahrestrend, CountsTheMainNumbersOfThePeriod)
{
    TempDir dir;
    const std::string path = dir.file("draws.dat");
    {
        // The inner block ends the life of this writer before CountJahrestrend opens the same file
        // by its path.
        RecordFile<ZiehungSatz> f(path);
        const uint8_t draws[4][5] = {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, {1, 7, 0, 51, 50}, {9, 10, 11, 12, 13}};
        for (int d = 0; d < 4; ++d) {
            ZiehungSatz z;
            for (int k = 0; k < 5; ++k)
                z.Zahlen[k] = draws[d][k];
            z.Eurozahlen[0] = 1;   // Euro numbers are not counted
            z.Eurozahlen[1] = 2;
            // Records are numbered from 1, so draws[0] becomes draw 1.
            ASSERT_TRUE(f.Write(d + 1, z));
        }
    }
    modZF04::Zaehler c{};
    ASSERT_TRUE(modZF04::CountJahrestrend(path, 1, 3, c));
    EXPECT_EQ(c[1], 3);
    EXPECT_EQ(c[2], 2);
    EXPECT_EQ(c[6], 1);
    EXPECT_EQ(c[50], 1);
    EXPECT_EQ(c[9], 0) << "draw 4 lies outside";
    int total = 0;
    for (int n = 1; n <= 50; ++n)
        total += c[static_cast<size_t>(n)];
    // Draws 1 to 3 hold 15 numbers; without the 0 and the 51 of the third, 13 remain.
    EXPECT_EQ(total, 13) << "0 and 51 have no slot";

    // A reversed period is no error. The counter still holds the previous result, so the zeros
    // below also show that the call clears it.
    ASSERT_TRUE(modZF04::CountJahrestrend(path, 3, 2, c));
    for (int n = 1; n <= 50; ++n)
        EXPECT_EQ(c[static_cast<size_t>(n)], 0);
    ASSERT_TRUE(modZF04::CountJahrestrend(path, -5, 99, c)) << "clamped to the file";
    EXPECT_EQ(c[9], 1);
    EXPECT_FALSE(modZF04::CountJahrestrend(dir.file("missing.dat"), 1, 3, c));
}

} // namespace

} // namespace test_Jahrestrend_cases
