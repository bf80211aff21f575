// The filter macro file: value forms, reading back, and the check of the
// macro named by a list that is opened.
#include "ListRows.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/modSubroutinen.h"
#include "filters/modMAKRO.h"
#include "platform/Modal.h"
#include "platform/profile.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_Makro_cases {
using platform::modal::TestResponder;

namespace {

// Makes n ticks that are off except at the given positions, counted from 0. The positions are not
// checked against n, so each has to be below it.
std::vector<bool> ticksAt(size_t n, std::initializer_list<size_t> on)
{
    std::vector<bool> t(n, false);
    for (size_t i : on)
        t[i] = true;
    return t;
}

// Lists the allowed values in ascending order, whatever order the entry had. Expected values have
// to be written ascending too: "240,15" is compared with 15, 240.
std::vector<int> allowed(const modMAKRO::ErlaubteWerte& w)
{
    std::vector<int> v;
    for (int i = 0; i < 256; ++i)
        if (w.test(static_cast<size_t>(i)))
            v.push_back(i);
    return v;
}

TEST(MakroForms, FlagAndSettingsTexts)
{
    // A ticked position writes the filter's value for it and an unticked one writes -1, so the
    // number of items stays the same. The settings text of the next line holds plain 1 and 0 for
    // the same ticks.
    EXPECT_EQ(modMAKRO::FlagText(1, ticksAt(6, {1, 2, 3})), "-1,1,2,3,-1,-1");
    EXPECT_EQ(modMAKRO::EinstellungenText(ticksAt(6, {1, 2, 3, 4})), "0,1,1,1,1,0");
    // The values are the filter's own and not the positions: in filter 10 the positions 0, 2 and 9
    // stand for 5, 8 and 25.
    EXPECT_EQ(modMAKRO::FlagText(10, ticksAt(10, {0, 2, 9})), "5,-1,8,-1,-1,-1,-1,-1,-1,25");
    EXPECT_EQ(modMAKRO::FlagText(11, ticksAt(7, {0, 1})), "0,2,-1,-1,-1,-1,-1");
    EXPECT_EQ(modMAKRO::FlagText(12, ticksAt(7, {2, 4})), "-1,-1,22,-1,32,-1,-1");
    EXPECT_EQ(modMAKRO::FlagText(2, ticksAt(6, {})), "-1,-1,-1,-1,-1,-1");
    EXPECT_EQ(modMAKRO::EinstellungenText(ticksAt(6, {})), "0,0,0,0,0,0");
    EXPECT_EQ(modMAKRO::ListenFlagText("101 105 117"), "101,105,117");
    // Runs of blanks become a single comma and blanks at the ends none. An empty item would read
    // back as the value 0.
    EXPECT_EQ(modMAKRO::ListenFlagText("  101   105 "), "101,105");
    EXPECT_EQ(modMAKRO::ListenFlagText(""), "");
    std::vector<bool> used(15, false);
    for (size_t i : {0, 1, 2, 3, 14})
        used[i] = true;
    // One digit per filter, where position 0 is filter 1, so position 14 sets the fifteenth digit.
    EXPECT_EQ(modMAKRO::UseFilterText(used), "111100000000001");
    EXPECT_EQ(modMAKRO::FlagKey(7), "F007");
    EXPECT_EQ(modMAKRO::FlagKey(15), "F015");
}

TEST(MakroForms, AllowedValuesOfAFlagEntry)
{
    struct Case {
        const char* text;
        std::vector<int> values;
    };
    for (const Case& c : {Case{"-1,1,2,3,-1,-1", {1, 2, 3}},
                          Case{"101,105,117", {101, 105, 117}},
                          Case{"1,,2", {0, 1, 2}},        // an empty item reads as 0
                          Case{"", {}},
                          Case{"-1,-1,-1", {}},
                          Case{" 5x,abc", {0, 5}},         // leading number, none = 0
                          Case{"300,-5,7.0,7.5", {7}},     // no stored value is above 255 or a fraction
                          Case{"240,15", {15, 240}}})
        EXPECT_EQ(allowed(modMAKRO::ParseFlagWerte(c.text)), c.values) << c.text;
}

TEST(MakroForms, TicksReadBack)
{
    // 1 ticks, 0 unticks, others keep; extra entries ignored, missing keep
    auto cur = ticksAt(6, {0, 5});
    // Position 0 is unticked, 1 and 2 are ticked, the 2 at position 3 changes nothing, and
    // position 5 has no entry and keeps its tick.
    EXPECT_EQ(modMAKRO::TicksAusEinstellungen(1, "0,1,1,2", cur), ticksAt(6, {1, 2, 5}));
    EXPECT_EQ(modMAKRO::TicksAusEinstellungen(8, "1,1,1,1,1,1,1", ticksAt(4, {})), ticksAt(4, {0, 1, 2, 3}));
    // Filter 6 reads its entries differently: 2 and 5 tick their positions here, while for filter
    // 1 above a 2 left the state alone.
    EXPECT_EQ(modMAKRO::TicksAusEinstellungen(6, "0,2,1,0,5,-1", ticksAt(6, {0})), ticksAt(6, {1, 2, 4}));
    EXPECT_EQ(modMAKRO::TicksAusEinstellungen(3, "", cur), cur);
    EXPECT_EQ(modMAKRO::ListeAusEinstellungen("101,105,117"), "101 105 117");
    // only the first 15 characters count; positions beyond keep their state
    EXPECT_EQ(modMAKRO::UseFilterTicks("1000000000000011", ticksAt(15, {})), ticksAt(15, {0, 14}));
    EXPECT_EQ(modMAKRO::UseFilterTicks("01", ticksAt(15, {0, 7})), ticksAt(15, {1, 7}));
    // The result holds filter numbers from 1, unlike the tick positions from 0: the first and
    // fifteenth digits give 1 and 15.
    EXPECT_EQ(modMAKRO::UsedFilters("100000000000001"), (std::vector<int>{1, 15}));
    EXPECT_EQ(modMAKRO::UsedFilters("1000000000000011"), (std::vector<int>{1, 15}));
    EXPECT_TRUE(modMAKRO::UsedFilters("000000000000000").empty());
    EXPECT_TRUE(modMAKRO::UsedFilters("").empty());
}

class MakroFileTest : public ProgramFolderTest {};

TEST_F(MakroFileTest, SavedMacroHoldsItsKeysInOrderAndKeepsForeignOnes)
{
    const std::string mak = tmp("Test.mak");
    // A section the program does not know. It must survive the saves that follow.
    WriteFile(mak, "[Eigenes]\r\nX=1\r\n");
    // Saves all 15 filters in ascending order, which is the order the keys are expected in below.
    // List filters store a text, the others ticks; the one list filter given any content is 7.
    for (int n = 1; n <= 15; ++n) {
        if (modMAKRO::Filter(n).IstListe())
            ASSERT_TRUE(modMAKRO::SaveFilterListe(mak, n, n == 7 ? "101 105 117" : ""));
        else
            ASSERT_TRUE(modMAKRO::SaveFilterTicks(mak, n, ticksAt(modMAKRO::Filter(n).werte.size(), {1})));
    }
    // Position 6 is filter 7, so the seventh digit is the one set.
    ASSERT_TRUE(modMAKRO::SaveUseFilter(mak, ticksAt(15, {6})));
    EXPECT_EQ(platform::profile::SectionNames(mak), (std::vector<std::string>{"Eigenes", "Einstellungen", "FLAG"}));
    EXPECT_EQ(platform::profile::SectionKeys("Einstellungen", mak),
              (std::vector<std::string>{"GroßKlein", "GeradeUngerade", "GroßKleinEZ", "GeradeUngeradeEZ", "AnzDekaden",
                                        "IdentDistanz", "Zahlensummen", "IdNr-Art", "Endzifferhäufung", "Zahlengitter",
                                        "MehrlingeHorizontal", "Spaltenhäufung", "Bandbreiten", "AnzPrimzahlen",
                                        "ID-Endziffer"}));
    auto flagKeys = platform::profile::SectionKeys("FLAG", mak);
    // Fifteen filters and USEFILTER, which comes last because it was saved after them.
    ASSERT_EQ(flagKeys.size(), 16u);
    EXPECT_EQ(flagKeys.front(), "F001");
    EXPECT_EQ(flagKeys.back(), "USEFILTER");
    EXPECT_EQ(modSubroutinen::ReadIni("Eigenes", "X", "", mak), "1");
    EXPECT_EQ(modSubroutinen::ReadIni("FLAG", "F007", "", mak), "101,105,117");
    EXPECT_EQ(modSubroutinen::ReadIni("Einstellungen", "Zahlensummen", "", mak), "101 105 117");
    // The default "x" tells an empty entry from a missing one: a missing key would return x, so
    // the key was written with an empty value.
    EXPECT_EQ(modSubroutinen::ReadIni("FLAG", "F013", "x", mak), "");
    EXPECT_EQ(modSubroutinen::ReadIni("FLAG", "F012", "", mak), "-1,2,-1,-1,-1,-1,-1");
    EXPECT_EQ(modSubroutinen::ReadIni("Einstellungen", "IdNr-Art", "", mak), "0,1,0,0");
    EXPECT_EQ(modMAKRO::ReadUseFilter(mak), "000000100000000");
    EXPECT_EQ(allowed(modMAKRO::ReadFlagWerte(mak, 7)), (std::vector<int>{101, 105, 117}));
    EXPECT_TRUE(modMAKRO::ReadFlagWerte(mak, 13).none());
    // A missing file gives no allowed values, the same as an empty entry, so the caller cannot
    // tell the two apart by the result.
    EXPECT_TRUE(modMAKRO::ReadFlagWerte(tmp("fehlt.mak"), 7).none());
}

class CheckMakroTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/Makro");
        fs::create_directories(home() + "/INI");
        // The check works on these globals: it compares the list's macro with gMakroDatei, may
        // replace it, and records the name in gHauptIni. They are set after the base class, whose
        // home() they need.
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gMakroDatei = home() + "/Makro/MAIN.mak";
        testenv::NameOpenList(testenv::OpenList(), tmp("Liste.ini"));
        WriteFile(tmp("Notiz.txt"), "x");
    }
};

TEST_F(CheckMakroTest, OffersOnlyAnExistingMacroNamedByTheList)
{
    const std::string main = home() + "/Makro/MAIN.mak";
    // One list and what must follow from it. "msgbox Yes" and "msgbox No" are answers to the
    // question, while "msgbox OK" marks a returned warning, for which no question is asked.
    struct Case {
        const char* what;
        std::string recorded;
        const char* answer;           // nullptr: no box
        const char* logTitle;
        std::string makroAfter;
    };
    const std::string anders = home() + "/Makro/Anders.mak";
    WriteFile(anders, "[FLAG]\r\n");
    // On a file system that tells case apart this is another file than MAIN.mak, so a name that
    // differs in case alone must lead to the question.
    const std::string mainOtherCase = home() + "/Makro/main.mak";
    WriteFile(mainOtherCase, "[FLAG]\r\n");
    fs::create_directories(home() + "/Makro/Ordner.mak");
    for (const Case& c : {
             Case{"no key", "", nullptr, nullptr, main},
             Case{"blank key", "   ", nullptr, nullptr, main},
             Case{"same macro", main, nullptr, nullptr, main},
             Case{"other macro, yes", anders, "msgbox Yes", "Makroname unterschiedlich", anders},
             Case{"other macro, no", anders, "msgbox No", "Makroname unterschiedlich", main},
             Case{"differs in case only", mainOtherCase, "msgbox No", "Makroname unterschiedlich", main},
             Case{"missing macro", home() + "/Makro/Weg.mak", "msgbox OK", "Makro-Datei nicht gefunden", main},
             Case{"not a macro", tmp("Notiz.txt"), "msgbox OK", "Makro-Datei nicht gefunden", main},
             Case{"folder named .mak", home() + "/Makro/Ordner.mak", "msgbox OK", "Makro-Datei nicht gefunden", main},
         }) {
        SCOPED_TRACE(c.what);
        // Undoes the case before: a "yes" has changed the loaded macro, and a name left in the
        // main ini would hide that this case wrote none.
        gMakroDatei = main;
        fs::remove(gHauptIni);
        // An empty name writes the section without a NAME line; the blank case writes the line
        // with nothing but blanks.
        WriteFile(testenv::OpenCompanion(), c.recorded.empty() ? "[MAKRO]\r\n" : "[MAKRO]\r\nNAME=" + c.recorded + "\r\n");
        StatusRecorder status;
        // the titles of the question asked and of the warning returned
        std::vector<std::string> boxes;
        const std::string warnung = modMAKRO::CheckTipplisteMakro(
            testenv::OpenCompanion(), [&](const std::string&, const std::string& titel) {
                boxes.push_back(titel);
                return c.answer && std::string(c.answer) == "msgbox Yes";
            });
        // The warning is returned and not shown by the check. Adding its title here lets one list
        // cover both, and a case that asked and also warned would fail by its count of 2.
        if (!warnung.empty())
            boxes.push_back(modMAKRO::kMakroFehltTitel);
        // Fatal, because boxes[0] below must not be read when nothing was shown.
        ASSERT_EQ(boxes.size(), c.answer ? 1u : 0u);
        if (c.answer) {
            EXPECT_EQ(boxes[0], c.logTitle);
        }
        EXPECT_EQ(gMakroDatei, c.makroAfter);
        // kept relative to the program folder, which holds the macro
        EXPECT_EQ(modSubroutinen::ReadIni("Filter-Makro", "Name", "", gHauptIni),
                  "Makro/" + c.makroAfter.substr(c.makroAfter.rfind('/') + 1));
        EXPECT_EQ(status.last[3], "..." + c.makroAfter.substr(c.makroAfter.rfind('/')));
    }
}

TEST_F(CheckMakroTest, QuestionAndWarningTexts)
{
    const std::string main = gMakroDatei;
    const std::string anders = home() + "/Makro/Anders.mak";
    WriteFile(anders, "[FLAG]\r\n");
    std::string frage;
    // Notes the question and answers no, so the loaded macro stays the same for both calls in this
    // test.
    auto merke = [&](const std::string& text, const std::string&) {
        frage = text;
        return false;
    };
    // the companion handed in counts, not the open list's
    const std::string fremd = tmp("Fremde Liste.ini");
    WriteFile(fremd, "[MAKRO]\r\nNAME=" + anders + "\r\n");
    WriteFile(testenv::OpenCompanion(), "[MAKRO]\r\n");
    // The macro exists, so there is a question but no warning, and declining does not produce one
    // either.
    EXPECT_EQ(modMAKRO::CheckTipplisteMakro(fremd, merke), "");
    EXPECT_EQ(frage, "Die gewählte Tippliste wurde über folgendes Makro erstellt:\r\n" + anders +
                         "\r\nAktuell geladen ist jedoch das folgende Makro:\r\n" + main +
                         "\r\nMöchten Sie das Makro, über welches die Tippliste erstellt wurde, laden?");
    // Emptied so that the last check proves that the second call did not ask.
    frage.clear();
    WriteFile(testenv::OpenCompanion(), "[MAKRO]\r\nNAME=C:\\Tirvo\\Makro\\Fremd.mak\r\n");
    EXPECT_EQ(modMAKRO::CheckTipplisteMakro(testenv::OpenCompanion(), merke),
              "Das Makro, über welches die Tippliste gefiltert wurde, fehlt!\r\nDie Einstellungen des aktuell "
              "geladenen Makro's sind nicht die \r\nwelche zur Filterung der Tippliste verwendet wurden!");
    EXPECT_EQ(frage, "") << "a missing macro is not offered";
}

TEST(MakroStatus, PanelTexts)
{
    EXPECT_EQ(modMAKRO::CheckMakroPanelText("/home/u/Makro/MAIN.mak"), ".../MAIN.mak");
    // Without a slash there is no last part to show, and the dots stand alone.
    EXPECT_EQ(modMAKRO::CheckMakroPanelText("MAIN.mak"), "...");
    EXPECT_EQ(modMAKRO::MakroStatusText("/home/u/Makro/MAIN.mak"), "MAIN.mak...");
    // The backslash separates folders here too, so a path written under Windows is also cut down
    // to its file name.
    EXPECT_EQ(modMAKRO::MakroStatusText("C:\\Makro\\X.mak"), "X.mak...");
}

} // namespace

} // namespace test_Makro_cases
