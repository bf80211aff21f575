#include "core/ModSpaltenLayout.h"
#include "core/modGitterberechnung.h"

#include <gtest/gtest.h>

namespace test_Zahlenfeld_cases {
namespace {

struct Case {
    const char* zahlen;
    int16_t layout;
    int16_t grid;
    int16_t spalten;
};

// Rows times columns, and the column code, on the number fields of the slips.
TEST(Zahlenfeld, GridAndColumnValuesOnEveryLayoutType)
{
    const Case cases[] = {
        {"1 2 3 4 5", 1, 5, 5},       {"1 2 3 4 5", 2, 5, 5},       {"1 2 3 4 5", 3, 5, 1},
        {"1 2 3 4 5", 4, 5, 1},       {"1 2 3 4 5", 5, 5, 1},       {"1 2 3 4 5", 8, 5, 1},
        {"1 6 11 16 21", 3, 5, 5},    {"1 12 23 34 45", 8, 25, 1},  {"40 41 42 43 44", 4, 10, 1},
        {"37 38 39 49 50", 4, 6, 22}, {"43 44 45 46 50", 5, 8, 2},  {"1 2 11 12 21", 2, 6, 22},
        {"1 2 11 12 21", 8, 6, 32},   {"46 47 48 49 50", 1, 5, 5},  {"1 10 19 28 37", 1, 5, 1},
        {"1 2 3 4", 3, 4, 0},         {"1 2 6 7", 3, 4, 0},         {"3 14 15 27 41", 8, 20, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modGitterberechnung::GridValue(c.zahlen, c.layout), c.grid) << c.zahlen << " / " << c.layout;
        EXPECT_EQ(ModSpaltenLayout::GetSpaltenWert(c.zahlen, c.layout), c.spalten) << c.zahlen << " / " << c.layout;
    }
}

TEST(Zahlenfeld, TypesWithoutGridGiveZero)
{
    for (int16_t layout : {0, 6, 7, 9, -1, 300})
        for (const char* zahlen : {"1 2 3 4 5", "1 12 23 34 45", "46 47 48 49 50"}) {
            EXPECT_EQ(modGitterberechnung::GridValue(zahlen, layout), 0) << layout;
            EXPECT_EQ(ModSpaltenLayout::GetSpaltenWert(zahlen, layout), 0) << layout;
        }
}

// Commas, blanks at the ends and doubled blanks read like single blanks;
// numbers off the field (0, 51, text) count nowhere.
TEST(Zahlenfeld, TextFormsReadLikeSingleBlanks)
{
    const char* same[] = {"37,38,39,49,50", "  37 38  39 49   50 ", "37, 38, 39, 49, 50", "37 38 39 49 50 0 51 x"};
    for (const char* t : same) {
        EXPECT_EQ(modGitterberechnung::GridValue(t, 4), 6) << t;
        EXPECT_EQ(ModSpaltenLayout::GetSpaltenWert(t, 4), 22) << t;
    }
    EXPECT_EQ(modGitterberechnung::GridValue("", 3), 0);
    // a number given twice takes one cell but counts twice in its column
    EXPECT_EQ(modGitterberechnung::GridValue("1 1 2 3 4", 3), 4);
    EXPECT_EQ(ModSpaltenLayout::GetSpaltenWert("1 1 2 3 4", 3), 2);
}

} // namespace

} // namespace test_Zahlenfeld_cases
