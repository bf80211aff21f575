// What the number finder writes from its results: the take-over's companion
// keys, group-play files, colour blocks, a removed rank column and the
// exclusion lists with their companion files.
#include "TestEnv.h"

#include "analysis/modZahlenfinderAusgaben.h"
#include "core/modGetID.h"
#include "core/modGruppenDatei.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <gmock/gmock.h>

#include <cstring>
#include <filesystem>

namespace test_modZahlenfinderAusgaben_cases {
using namespace modZahlenfinderAusgaben;
using ::testing::ElementsAre;

namespace {

// The fallback "<fehlt>" lets a key that is absent be told from one stored with an empty value,
// which the check on Bankzahlen needs.
std::string ini(const std::string& path, const char* section, const char* key)
{
    return platform::profile::GetString(section, key, "<fehlt>", path);
}

TEST(ZahlenfinderAusgaben, ChoiceAndNames)
{
    EXPECT_THAT(Wahlzahlen(" 33 07  12 "), ElementsAre("33", "07", "12"));
    EXPECT_TRUE(Wahlzahlen("   ").empty());
    // The result is a message, so an empty string means the name is accepted. Either kind of
    // slash, two dots in a row at any place and a name of blanks alone are refused.
    for (const char* gut : {"Test", "ZF12", "Liste (2)"})
        EXPECT_EQ(PruefeName(gut), "") << gut;
    for (const char* schlecht : {"a/b", "a\\b", "..", "x..y", " "})
        EXPECT_NE(PruefeName(schlecht), "") << schlecht;
}

TEST(ZahlenfinderAusgaben, CompanionKeysKeepOtherSections)
{
    testenv::TempDir dir;
    const std::string pfad = dir.file("Test.ini");
    // The file exists beforehand with a section of its own and an old SZ. The write has to leave
    // X=1 standing and turn the 9 into 3.
    testenv::WriteFile(pfad, "[EIGEN]\r\nX=1\r\n[ZAHLENAUSWAHL]\r\nSZ=9\r\n");
    ASSERT_TRUE(SchreibeBegleitdatei(pfad, dir.file("Test.qxt"), "33 07 12", 3));
    EXPECT_EQ(ini(pfad, "EIGEN", "X"), "1");
    EXPECT_EQ(ini(pfad, "DATEI ", "Name "), dir.file("Test.qxt"));
    EXPECT_EQ(ini(pfad, "ZAHLENAUSWAHL", "Systemzahlen"), "33 07 12");
    EXPECT_EQ(ini(pfad, "ZAHLENAUSWAHL", "Bankzahlen"), "");
    EXPECT_EQ(ini(pfad, "ZAHLENAUSWAHL", "SZ"), "3");
    EXPECT_EQ(ini(pfad, "ZAHLENAUSWAHL", "BZ"), "0");
    EXPECT_EQ(ini(pfad, "VERWENDET", "FILTER"), "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    EXPECT_EQ(ini(pfad, "SYSTEMAUSWAHL", "PATH"), dir.file("Test.qxt"));
}

TEST(ZahlenfinderAusgaben, GroupsRepeatTheSizesUntilEveryNumberHasOne)
{
    const std::string zehn = "01 02 03 04 05 06 07 08 09 10";
    auto bis = [](const std::vector<modGruppenDatei::Zeile>& g) {
        std::vector<std::string> out;
        for (const auto& z : g)
            out.push_back(z[modGruppenDatei::kBis]);
        return out;
    };
    const auto g32 = Gruppen(zehn, {3, 2});
    // Ten numbers against 3 and 2: after 3 + 2 = 5 the sizes start over, and the second pass uses
    // up the rest.
    EXPECT_THAT(bis(g32), ElementsAre("3", "2", "3", "2"));
    const auto text = platform::SplitLines(modGruppenDatei::Text(g32));
    ASSERT_EQ(text.size(), 4u);
    // Counted from 1, with the empty field before the first semicolon included, the size is field
    // 4 and the numbers are field 6.
    EXPECT_EQ(text[0], ";G01;0;3;;01 02 03;");
    EXPECT_EQ(text[3], ";G04;0;2;;09 10;");
    // The third size asks for 4, but only 10 - 8 = 2 numbers are left, so the group is cut to 2.
    EXPECT_THAT(bis(Gruppen(zehn, {4, 4, 4})), ElementsAre("4", "4", "2"));
    // the number left over forms a group of its own
    const auto g3 = Gruppen(zehn, {3});
    EXPECT_THAT(bis(g3), ElementsAre("3", "3", "3", "1"));
    EXPECT_EQ(g3.back()[modGruppenDatei::kZahlen], "10");
    EXPECT_EQ(g3.back()[modGruppenDatei::kName], "G04");
    // eight numbers in a group: field 4 holds 6
    EXPECT_THAT(bis(Gruppen(zehn, {8})), ElementsAre("6", "2"));

    // Sizes are whole numbers from 1 up, parted by any run of blanks. One bad entry or an empty
    // text gives no value at all instead of an empty list.
    const std::pair<const char*, bool> groessen[] = {{"3 2", true}, {" 4  4 ", true}, {"1", true}, {"0", false},
                                                     {"-1", false}, {"2.5", false}, {"x", false}, {"", false}};
    for (const auto& [text, gut] : groessen)
        EXPECT_EQ(Groessen(text).has_value(), gut) << text;
}

TEST(ZahlenfinderAusgaben, ColourBlocksCoverThePositionColumns)
{
    // The position columns are the last 50 of 61, so 61 - 50 = 11 columns in front keep -1,
    // meaning no block colour. The result is indexed by column number from 1.
    const auto f = BlockFarben(61, 50, {3, 4});
    for (int k = 1; k <= 11; ++k)
        EXPECT_EQ(f[static_cast<size_t>(k)], -1) << k;
    const int erwartet[] = {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1};
    for (int i = 0; i < 14; ++i)
        EXPECT_EQ(f[static_cast<size_t>(12 + i)], erwartet[i]) << i;
    EXPECT_EQ(f[61], 0);   // 50 = 7 * 7 + 1: the last column opens a new pass
    // an odd count of sizes starts each pass with yellow again
    const auto g = BlockFarben(17, 6, {1, 1, 1});
    // The colour is the place of the size in the list, so three sizes need colours 0, 1 and 2 and
    // do not alternate between two. Here the positions start at 17 - 6 + 1 = 12.
    EXPECT_THAT(std::vector<int>(g.begin() + 12, g.end()), ElementsAre(0, 1, 2, 0, 1, 2));
}

TEST(ZahlenfinderAusgaben, RemovedRankColumnTakesItsNumberFromTheText)
{
    // The rank counts from 1. Taking out the first, a middle or the last number leaves no stray
    // blank, and a single number leaves an empty text.
    const std::tuple<const char*, int, const char*> faelle[] = {
        {"01 02 03 04", 3, "01 02 04"}, {"01 02 03 04", 1, "02 03 04"}, {"01 02 03 04", 4, "01 02 03"}, {"01", 1, ""}};
    for (const auto& [text, q, ohne] : faelle)
        EXPECT_EQ(OhneZahl(text, q), ohne) << text << " " << q;
}

TEST(ZahlenfinderAusgaben, ExclusionListNamesAndSizes)
{
    const std::string basis = AusschlussBasis("/t/Tipps/", "/p/ZAHLENFINDER/Step_QX.txt");
    EXPECT_EQ(basis, "/t/Tipps/!!AS_Step_QX.qxt");
    // The count goes between the base name and the extension. 499 is padded to four digits, while
    // 37 gets three.
    const std::pair<int, const char*> namen[] = {{500, "/t/Tipps/!!AS_Step_QX_0500.qxt"},
                                                 {4500, "/t/Tipps/!!AS_Step_QX_4500.qxt"},
                                                 {499, "/t/Tipps/!!AS_Step_QX_0499.qxt"},
                                                 {37, "/t/Tipps/!!AS_Step_QX_037.qxt"}};
    for (const auto& [n, pfad] : namen)
        EXPECT_EQ(AusschlussPfad(basis, n), pfad);
    // Each size stays below the number of tips available: 500 tips allow 499, not 500, and a
    // single tip allows no list. For 10000 the result stops at nine sizes, where steps of 500
    // would give nineteen.
    EXPECT_THAT(AusschlussGroessen(1200), ElementsAre(500, 1000));
    EXPECT_THAT(AusschlussGroessen(501), ElementsAre(500));
    EXPECT_THAT(AusschlussGroessen(500), ElementsAre(499));
    EXPECT_THAT(AusschlussGroessen(38), ElementsAre(37));
    EXPECT_THAT(AusschlussGroessen(10000).size(), 9u);
    EXPECT_TRUE(AusschlussGroessen(1).empty());
}

TEST(ZahlenfinderAusgaben, ExclusionTipsTakeRowOnesNumbersAtTheMarkedRanks)
{
    std::vector<int> rang;
    for (int n = 50; n >= 1; --n)
        rang.push_back(n);   // rank 1 holds 50
    // The marks are indexes from 0 into the ranking, where index r holds 50 - r. So 0, 3, 16, 20
    // and 49 pick 50, 47, 34, 30 and 1, which the tip stores in ascending order.
    const auto t = AusschlussTipp(rang, {0, 3, 16, 20, 49});
    ASSERT_TRUE(t);
    EXPECT_THAT(std::vector<int>(t->Zahlen, t->Zahlen + 5), ElementsAre(1, 30, 34, 47, 50));
    EXPECT_EQ(t->IdNr, static_cast<int32_t>(modGetID::GetIdNr("01 30 34 47 50")));
    EXPECT_EQ(t->FilterFlags, 0);
    EXPECT_EQ(t->Eurozahlen[0], 0);
    // A tip needs exactly five marks; four or six yield none.
    EXPECT_FALSE(AusschlussTipp(rang, {0, 1, 2, 3}));
    EXPECT_FALSE(AusschlussTipp(rang, {0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(Rangfolge("50 49 48").size(), 3u);

    testenv::TempDir dir;
    const std::string pfad = dir.file("!!AS_Step_QX_0500.qxt");
    // A log and a longer list of the same name are left over from before. The log has to go, and
    // the 240 old bytes must shrink to two records of 24, or old data would trail the new tips.
    testenv::WriteFile(dir.file("!!AS_Step_QX_0500.log"), "alt");
    testenv::WriteFile(pfad, std::string(240, 'x'));
    ASSERT_TRUE(SchreibeAusschlussliste(pfad, {*t, *t}, " 50 49 48 ", nullptr));
    const std::string bytes = testenv::ReadFile(pfad);
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(std::memcmp(bytes.data() + 24, &*t, 24), 0);
    EXPECT_FALSE(std::filesystem::exists(dir.file("!!AS_Step_QX_0500.log")));
    const std::string begleit = dir.file("!!AS_Step_QX_0500.ini");
    EXPECT_EQ(ini(begleit, "ZAHLENAUSWAHL", "Systemzahlen"), "50 49 48");
    // SZ is 50 although the text names three numbers, so it is not counted from the text.
    EXPECT_EQ(ini(begleit, "ZAHLENAUSWAHL", "SZ"), "50");
    EXPECT_EQ(ini(begleit, "SYSTEMAUSWAHL", "PATH"), pfad);
}

} // namespace

} // namespace test_modZahlenfinderAusgaben_cases
