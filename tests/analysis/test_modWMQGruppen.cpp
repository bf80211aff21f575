/*
 * Tries out the group game, in which numbers are put into groups with a minimum and maximum and
 * five-number rows are made from them. Prepare tidies the fields in place and returns the game;
 * Erzeugen then writes the rows to the list and the groups to the companion ini. The tests on disk
 * hold that both files change together or not at all, whether a run succeeds, fails or is stopped.
 * Input rules, moving numbers, export and printout work on text alone.
 */
#include "analysis/modWMQGruppen.h"

#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/modWMQ.h"
#include "core/MadeFiles.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <filesystem>

namespace test_modWMQGruppen_cases {
namespace {

using namespace modWMQGruppen;
using testenv::ReadFile;
using testenv::WriteFile;

// Sets the named groups by index, 0 being A; the others keep the defaults of Feld. A Feld is given
// as numbers, minimum and maximum.
Felder felder(std::initializer_list<std::pair<int, Feld>> set)
{
    Felder f;
    for (const auto& [g, feld] : set)
        f[static_cast<size_t>(g)] = feld;
    return f;
}

TEST(WMQGruppen, InputRules)
{
    EXPECT_EQ(Normalize("1,2;3-4"), "1 2 3 4");
    // Each separator turns into a blank and a run of them into a single one, so the text can get
    // shorter. A blank at the start or end is kept.
    EXPECT_EQ(Normalize(" 1__2\\3:4'5/6. "), " 1 2 3 4 5 6 ");
    EXPECT_EQ(Normalize("55 55 0"), "55 55 0");   // no range, repeat or count check

    // Each text goes through both rules. The minimum is held within 0 to 5 and the maximum within
    // 1 to 6. Text that is no number counts as 0, which the maximum rule lifts to 1.
    const struct {
        const char *typed, *min, *max;
    } cases[] = {
        {"", "0", "1"}, {"9", "5", "6"}, {"x", "0", "1"}, {"3", "3", "3"}, {"1", "1", "1"}, {"-2", "0", "1"},
        {"6", "5", "6"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MinRegel(c.typed), c.min) << c.typed;
        EXPECT_EQ(MaxRegel(c.typed), c.max) << c.typed;
    }
}

TEST(WMQGruppen, NumbersTakenIntoAGroup)
{
    EXPECT_EQ(ZahlDerZeile(" 07 =  12 x  12.03.2021   15"), 7);
    EXPECT_EQ(ZahlDerZeile(" nach Treffern sortiert"), 0);

    // 12 already in A: only 07 goes to the target, 12 is deselected
    Felder f = felder({{0, {"12 ", "0", "5"}}});
    // The function is not told which group is the target. It checks the numbers against all groups
    // alike, so a number already placed somewhere is dropped from the text and reported for
    // deselection.
    Uebernahme u = ZahlenInGruppe({7, 12}, f);
    EXPECT_EQ(u.text, "07 ");
    EXPECT_EQ(u.anzahl, 1);
    EXPECT_EQ(u.abgewaehlt, std::vector<int>{12});

    // the target's own numbers are found too: pressing A again empties A
    f = felder({{0, {"07  12 ", "0", "5"}}});
    u = ZahlenInGruppe({7, 12}, f);
    EXPECT_EQ(u.text, "");
    EXPECT_EQ(u.anzahl, 0);
    EXPECT_EQ(u.abgewaehlt, (std::vector<int>{7, 12}));

    // nothing selected (only the title line): an empty group
    EXPECT_EQ(ZahlenInGruppe({}, f).text, "");
    EXPECT_EQ(ZahlenInGruppe({7, 12, 33}, Felder{}).text, "07 12 33 ");
}

TEST(WMQGruppen, ExportLinesInGroupOrder)
{
    // The groups are set out of order to show that the export follows the index. Group 6 holds
    // only blanks and still gets a line with an empty number part, while groups never set get
    // none.
    const Felder f = felder({{4, {"40 45 50 ", "0", "5"}}, {1, {"01 02 03 04 ", "1", "2"}}, {6, {"   ", "0", "5"}}});
    EXPECT_EQ(ExportText(f), "01 02 03 04;1-2\r\n40 45 50;0-5\r\n;0-5\r\n");
    EXPECT_EQ(ExportText(Felder{}), "");
}

class WMQGruppenspiel : public testenv::ProgramFolderTest {
protected:
    std::string list() { return tmp("liste.qxt"); }
    std::string ini() { return tmp("liste.ini"); }
};

// The run's two counts are set right, so that key, equals sign and value together fill 120
// characters: 12 + 105 + 3 for the first and 21 + 96 + 3 for the second.
TEST_F(WMQGruppenspiel, RangesPerGroupOverAListThatHeldMoreRows)
{
    // the list held more rows than the run writes: afterwards it holds exactly the new ones
    std::vector<TippSatz> old(300, testenv::Row({1, 2, 3, 4, 5}));
    testenv::WriteRows(list(), old);
    WriteFile(ini(), "[GRUPPENSPIEL]\r\nGruppe H=09 (0-5)\r\n");

    // 77 and 0 are outside 1 to 50. They stay in the field's text and in the companion's group
    // line, but enter neither the system numbers nor the rows.
    Felder f = felder({{0, {"1.2,3 4 5 6 ", "2", "3"}}, {1, {"7 8 9 10 77 0", "2", "3"}}});
    const Spiel s = Prepare(f);
    EXPECT_EQ(f[0].zahlen, "1 2 3 4 5 6 ");   // separators shown as blanks afterwards
    ASSERT_TRUE(AnyInUse(s));
    EXPECT_EQ(Systemzahlen(s), "01 02 03 04 05 06 07 08 09 10 ");

    const Lauf l = Erzeugen(s, f, list(), ini());
    ASSERT_TRUE(l.ok) << l.error;
    // Ten numbers give C(10,5) = 252 rows to try. Two of A with three of B are 15 * 4 = 60, three
    // of A with two of B are 20 * 6 = 120, together 180.
    EXPECT_EQ(l.ergebnis.examined, 252);
    EXPECT_EQ(l.ergebnis.written, 180);
    const auto rows = testenv::ReadRows(list());
    ASSERT_EQ(rows.size(), 180u);
    const TippSatz first[] = {testenv::Row({1, 2, 3, 7, 8}, 0, 0, "0"), testenv::Row({1, 2, 3, 7, 9}, 0, 0, "0"),
                              testenv::Row({1, 2, 3, 7, 10}, 0, 0, "0")};
    // Comparing the raw bytes of the first three records also covers fields that are not named
    // here.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(rows.data()), 72),
              std::string(reinterpret_cast<const char*>(first), 72));
    // Strictly rising IdNr values mean that no row appears twice and that the list is already
    // sorted.
    for (size_t i = 1; i < rows.size(); ++i)
        ASSERT_LT(rows[i - 1].IdNr, rows[i].IdNr);
    // The rows go to a work file before they take the list's place; after a good run it must be
    // gone.
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(list())));

    // groups not in use leave their earlier key; the counts are the new rows'
    EXPECT_EQ(ReadFile(ini()), "[GRUPPENSPIEL]\r\nGruppe H=09 (0-5)\r\nGruppe A=1 2 3 4 5 6 (2-3)\r\n"
                               "Gruppe B=7 8 9 10 77 0 (2-3)\r\n[ZAHLENAUSWAHL]\r\n"
                               "Systemzahlen=01 02 03 04 05 06 07 08 09 10 \r\nBankzahlen=\r\nSZ=10\r\nBZ=0\r\n"
                               "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(105, ' ') +
                                   "180\r\nTIPPS NACH FILTERUNG=" + std::string(96, ' ') + "180\r\n");
}

TEST_F(WMQGruppenspiel, CountsPerGroupAndSmallPools)
{
    struct Case {
        const char* name;
        Felder felder;
        int64_t written;
        const char* systemzahlen;
    } cases[] = {
        // one group 0..5: every C(n,5) row
        {"one group", felder({{2, {"01 02 03 04 05 06 07 ", "0", "5"}}}), 21, "01 02 03 04 05 06 07 "},
        // fewer than five numbers: no row, but the keys
        {"four numbers", felder({{2, {"01 02 03 04", "0", "5"}}}), 0, "01 02 03 04 "},
        // 5 in both groups counts for each: only 1 2 3 4 5 has five of A and one of B
        {"shared number",
         felder({{0, {"1 2 3 4 5", "5", "5"}}, {1, {"5 6 7 8", "1", "1"}}}), 1, "01 02 03 04 05 06 07 08 "},
    };
    // The cases cannot be const because Prepare rewrites the number fields. They share one list
    // and one ini, so the ini is removed after each case, or the groups of the one before would
    // remain in it.
    for (Case& c : cases) {
        const Spiel s = Prepare(c.felder);
        const Lauf l = Erzeugen(s, c.felder, list(), ini());
        ASSERT_TRUE(l.ok) << c.name << l.error;
        EXPECT_EQ(l.ergebnis.written, c.written) << c.name;
        // With four numbers no row is possible, yet the run succeeds and the list from the case
        // before is emptied.
        EXPECT_EQ(testenv::ReadRows(list()).size(), static_cast<size_t>(c.written)) << c.name;
        EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "?", ini()), c.systemzahlen) << c.name;
        std::filesystem::remove(ini());
    }
    // only group C: the companion file names C alone
    Felder f = felder({{2, {"01 02 03 04 05 06 07 ", "0", "5"}}});
    ASSERT_TRUE(Erzeugen(Prepare(f), f, list(), ini()).ok);
    EXPECT_EQ(platform::profile::SectionKeys("GRUPPENSPIEL", ini()), std::vector<std::string>{"Gruppe C"});
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini()), "7");
}

TEST_F(WMQGruppenspiel, NoGroupAndAnUnwritableListChangeNothing)
{
    Felder blank = felder({{3, {"   ", "0", "5"}}});
    // A group counts as in use only if it holds more than blanks; its limits alone do not make it
    // one.
    EXPECT_FALSE(AnyInUse(Prepare(blank)));

    Felder f = felder({{0, {"1 2 3 4 5 6", "0", "5"}}});
    // The folder does not exist and must not be created on the way; the run fails with a reason.
    const std::string missing = tmp("kein/ordner/liste.qxt");
    const Lauf l = Erzeugen(Prepare(f), f, missing, tmp("kein/ordner/liste.ini"));
    EXPECT_FALSE(l.ok);
    EXPECT_FALSE(l.error.empty());
    EXPECT_FALSE(std::filesystem::exists(missing));
}

// Rows that cannot take the list's place (a folder of the user's there): the
// companion the run made goes again, one the user had is put back, and no
// work file stays.
TEST_F(WMQGruppenspiel, RowsThatCannotTakeTheListsPlaceLeaveTheCompanionAsItWas)
{
    MadeFiles::Watch(tmp("gemacht.ini"));
    // The destructor ends the watch however the test is left, also through a failed assertion, so
    // that later tests do not run under it.
    struct Unwatch {
        ~Unwatch() { MadeFiles::Watch(""); }
    } unwatch;
    // A folder with a file in it cannot simply be replaced by a file. The run therefore gets as
    // far as having its rows and fails at the last step.
    std::filesystem::create_directories(list() + "/drin");
    WriteFile(list() + "/drin/eigen.txt", "eigen");
    Felder f = felder({{0, {"1 2 3 4 5 6", "0", "5"}}});
    // An empty text stands for no companion before the run. The ini is removed first in both
    // rounds, so the second does not depend on what the first left behind.
    for (const char* before : {"", "[GRUPPENSPIEL]\r\nGruppe H=09 (0-5)\r\n"}) {
        SCOPED_TRACE(*before ? "the user's companion" : "none before");
        std::filesystem::remove(ini());
        if (*before)
            WriteFile(ini(), before);
        const Lauf l = Erzeugen(Prepare(f), f, list(), ini());
        EXPECT_FALSE(l.ok);
        EXPECT_FALSE(l.error.empty());
        if (*before)
            EXPECT_EQ(ReadFile(ini()), before);
        else
            EXPECT_FALSE(std::filesystem::exists(ini()));
        EXPECT_EQ(ReadFile(list() + "/drin/eigen.txt"), "eigen");
        EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(list())));
    }
}

// A stop at a step keeps list and companion byte for byte and no work file;
// the steps count the rows tried of all of them.
TEST_F(WMQGruppenspiel, AStopKeepsListAndCompanion)
{
    testenv::WriteRows(list(), std::vector<TippSatz>(300, testenv::Row({1, 2, 3, 4, 5})));
    WriteFile(ini(), "[GRUPPENSPIEL]\r\nGruppe H=09 (0-5)\r\n");
    const std::string rows = ReadFile(list()), companion = ReadFile(ini());
    // Both groups allow 0 to 5, so the limits turn no row away. 18 + 12 = 30 numbers give C(30,5)
    // = 142506 rows, enough for several progress steps.
    Felder f = felder({{0, {"1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18", "0", "5"}},
                       {1, {"19 20 21 22 23 24 25 26 27 28 29 30", "0", "5"}}});
    const Spiel s = Prepare(f);
    std::vector<int64_t> written;
    int calls = 0;
    // The first callback is asked at each step whether to go on and says no at its third call. The
    // second is told the rows written so far, and that happens for the stopping step too.
    const Lauf l = Erzeugen(s, f, list(), ini(),
                            {[&](int64_t tried, int64_t total) {
                                 EXPECT_EQ(total, 142506);   // C(30, 5)
                                 EXPECT_LT(tried, total);
                                 return ++calls < 3;
                             },
                             [&](int64_t n) { written.push_back(n); }});
    EXPECT_FALSE(l.ok);
    EXPECT_TRUE(l.gestoppt);
    // After the refusal the callback must not be asked again. A stop is no success, but gestoppt
    // tells it apart from an error.
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(written.size(), 3u);
    EXPECT_LT(written[0], written[2]);
    EXPECT_EQ(ReadFile(list()), rows);
    EXPECT_EQ(ReadFile(ini()), companion);
    EXPECT_FALSE(std::filesystem::exists(platform::WorkFile::PathFor(list())));
}

TEST(WMQGruppen, PrintoutLines)
{
    std::vector<std::string> l1 = {" numerische Zahlenfolge"}, l3 = {" nach Treffern sortiert"};
    // Both lists have a title and then 50 lines. The second puts 7 at the end and moves the higher
    // numbers up by one, so from the seventh line on the two halves show different numbers.
    for (int n = 1; n <= 50; ++n) {
        l1.push_back(modWMQ::Zeile(n, n == 7 ? 1 : 0, n == 7 ? "12.03.2021" : "", n == 7 ? 0 : 1));
        l3.push_back(modWMQ::Zeile(n == 50 ? 7 : n < 7 ? n : n + 1, 0, "", 1));
    }
    const std::string footer = "Ziehungswochen : F.10/2021  - F.10/2021  = 1 Ziehungen";
    const auto lines = Druckzeilen(l1, l3, "EuroJackpot - Häufigkeit der Zahlen der Wochen 5", footer);
    // Four lines at the top, three for the column heads, 50 for the numbers and four at the end.
    // Number n of the left list therefore stands at index 6 + n, 07 at 13.
    ASSERT_EQ(lines.size(), 4u + 3u + 50u + 4u);
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[1], "EuroJackpot - Häufigkeit der Zahlen der Wochen 5");
    // The lines lose their leading blank, which leaves 27 characters for a column. With a gap of
    // 18 the right column starts at 45, and the title of 22 characters needs 23 blanks to get
    // there.
    EXPECT_EQ(lines[4], "numerische Zahlenfolge" + std::string(23, ' ') + "nach Treffern sortiert");
    EXPECT_EQ(lines[5], std::string(27, '=') + std::string(18, ' ') + std::string(27, '='));
    const std::string eins = "01 =   0 x" + std::string(16, ' ') + "1";
    EXPECT_EQ(lines[7], eins + std::string(18, ' ') + eins);
    EXPECT_EQ(lines[13], "07 =   1 x  12.03.2021    0" + std::string(18, ' ') + "08 =   0 x" + std::string(16, ' ') + "1");
    const std::string& last = lines[lines.size() - 2];
    EXPECT_EQ(last, std::string(10, '_') + footer + std::string(10, '_'));
    EXPECT_EQ(lines.back(), "");
}

} // namespace

} // namespace test_modWMQGruppen_cases
