/*
 * Checks what follows from the chosen slip type and which types the selection list offers. The
 * type's name travels through the global gSpielscheinTyp: the code and the running times are
 * looked up by it, and SetSlipLayoutType writes the layout to gTippfeldLayout. IsEuroMillions gets
 * the name as an argument, and FillLandCombo depends on its two flags.
 */
#include "TestEnv.h"
#include "core/Globals.h"
#include "core/modLAND.h"
#include "platform/Modal.h"

namespace test_modLAND_cases {
namespace {

class SlipTypes : public testenv::ProgramFolderTest {};

TEST_F(SlipTypes, TableGivesCodeLayoutParticipationAndLottery)
{
    struct Case { const char* slip; const char* code; int layout; const char* laufzeiten; bool euroMillions; };
    const Case cases[] = {
        {"Österreich", "AUT", 3, "1;2;3;4;5;6;7;8;9;10", true},
        {"Schweiz - SWISSLOS", "SW1", 3, "1;2;4;6;8;10", true},
        {"Thüringen", "THU", 8, "1;2;3;4;5;8;ABO", false},
        {"Niedersachsen", "NDS", 3, "1;2;3;4;5;8", false},
        {"Bayern", "BAY", 3, "2;3;4;5;ABO", false},
        {"Berlin", "BER", 8, "1;2;3;4;5;8;10;ABO", false},
        {"Baden-Württemberg", "BWB", 8, "1;2;3;4;5;8;ABO", false},
        {"Schweiz - Loterie Romande", "SW2", 3, "1;2;3;4;5;8;ABO", false}, // known, not offered
        {"Deutschland", "GER", 3, "1;2;3;4;5;8;ABO", false},
    };
    for (const Case& c : cases) {
        gSpielscheinTyp = c.slip;
        // Cleared for each row, since many share layout 3 and the value of the row before would
        // hide a call that sets nothing.
        gTippfeldLayout = 0;
        EXPECT_EQ(modLAND::GetLandKuerzel(), c.code) << c.slip;
        modLAND::SetSlipLayoutType();
        EXPECT_EQ(gTippfeldLayout, c.layout) << c.slip;
        EXPECT_EQ(modLAND::GetLaufzeiten(), c.laufzeiten) << c.slip;
        EXPECT_EQ(modLAND::IsEuroMillions(c.slip), c.euroMillions) << c.slip;
    }
}

TEST_F(SlipTypes, UnknownSlipTypeReportsAndChangesNothing)
{
    // a separator line of the list, a different case and a hand-edited value
    for (const char* slip : {"-", "bayern", "Bayern "}) {
        // The name must match exactly, in case and without a trailing blank. An unknown one still
        // gets a list of running times, but no code and no new layout.
        gSpielscheinTyp = slip;
        gTippfeldLayout = 8;
        EXPECT_EQ(modLAND::GetLandKuerzel(), "") << slip;
        modLAND::SetSlipLayoutType();
        EXPECT_EQ(gTippfeldLayout, 8) << slip;
        EXPECT_EQ(modLAND::GetLaufzeiten(), "1;2;3;4;5;8;ABO") << slip;
        EXPECT_FALSE(modLAND::IsEuroMillions(slip));
    }
}

TEST(SlipTypeList, OptionsChooseTheGroups)
{
    // The old entry shows that the list is replaced, not extended. With both flags it holds 16
    // German entries, a separator, 16 countries, a heading and 2 EuroMillions entries, 36 in all.
    std::vector<std::string> combo{"stale entry"};
    modLAND::FillLandCombo(combo, true, true);
    ASSERT_EQ(combo.size(), 36u);
    EXPECT_EQ(combo[0], "Baden-Württemberg");
    EXPECT_EQ(combo[15], "Thüringen");
    EXPECT_EQ(combo[16], "-");
    EXPECT_EQ(combo[17], "Dänemark");
    EXPECT_EQ(combo[32], "Ungarn");
    EXPECT_EQ(combo[33], "******* EUROMILLIONS *******");
    EXPECT_EQ(combo[34], "Österreich");
    EXPECT_EQ(combo[35], "Schweiz - SWISSLOS");

    modLAND::FillLandCombo(combo, false, false);
    ASSERT_EQ(combo.size(), 16u);
    EXPECT_EQ(combo.back(), "Thüringen");

    modLAND::FillLandCombo(combo, false, true);
    ASSERT_EQ(combo.size(), 19u);
    EXPECT_EQ(combo[16], "******* EUROMILLIONS *******");
}

} // namespace

} // namespace test_modLAND_cases
