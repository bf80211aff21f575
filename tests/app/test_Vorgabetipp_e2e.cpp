// The preset-tip window through the real program: opened from the analysis
// drop-down over four hand-made draws (two of them in one week), its listing,
// the combination file and the rows appended to the open list.
#include "CompanionCounts.h"
#include "ListE2E.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <algorithm>
#include <filesystem>

namespace test_Vorgabetipp_e2e_cases {
namespace {

using namespace testenv;

class VorgabetippE2E : public ListE2E {};

// Tuesday and Friday of week 14, then week 15: the 4-number combinations of
// 1..6 drawn are 1234, 1235, 3456 and 1246.
std::vector<ZiehungSatz> VierZiehungen()
{
    return WithEuroNumbers({DrawOf({1, 2, 3, 4, 40}, "05.04.2022", "14/2022 "),
                            DrawOf({5, 1, 2, 3, 41}, "08.04.2022", "14/2022 "),
                            DrawOf({3, 4, 5, 6, 42}, "12.04.2022", "15/2022 "),
                            DrawOf({1, 2, 4, 6, 43}, "15.04.2022", "15/2022 ")});
}

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

TEST_F(VorgabetippE2E, AnalyseListsPairsAndAppendsTheRows)
{
    WriteEurojackpotDrawFiles(home(), VierZiehungen());
    const std::vector<TippSatz> rows = {Row({10, 20, 30, 40, 50}, 1, 2, "0000001"),
                                        Row({7, 8, 9, 10, 11}, 3, 4, "0000002")};
    WriteRows(list, rows);
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n[ZAHLENAUSWAHL]\r\nSystemzahlen=07 08 09 10 11 (alt)\r\n");
    // a combination file the user wrote: replaced only after the question
    const std::string kom = home() + "/Textdateien/QX_4erKom.txt";
    std::filesystem::create_directories(home() + "/Textdateien");
    WriteFile(kom, "alt\r\n");

    Result r = start({list}, {"msgbox Yes", "msgbox OK", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:10", "dump txtWahlzahlen " + tmp("feld.txt"),
                              "set txtWahlzahlen 1 2 3 4  5 6 (Bemerkung)", "click cmdButton(3)",
                              "dump txtWahlzahlen " + tmp("feld2.txt"), "dump Grid1 " + tmp("grid.txt"),
                              "dump StatusBar1 " + tmp("status.txt"), "set Grid1_Suche 05 06",
                              "click cmdButton(4)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the open list's chosen numbers, remark included
    EXPECT_EQ(lines(tmp("feld.txt")).at(0), "07 08 09 10 11 (alt)");
    EXPECT_EQ(lines(tmp("feld2.txt")).at(0), "1 2 3 4 5 6");
    EXPECT_EQ(lines(tmp("grid.txt")), (std::vector<std::string>{"Nummer\tKombination", "00001\t01 02 03 04",
                                                                "00002\t01 02 03 05", "00005\t01 02 04 06",
                                                                "00015\t03 04 05 06"}));
    EXPECT_EQ(ReadFile(kom), "01 02 03 04\r\n01 02 03 05\r\n01 02 04 06\r\n03 04 05 06\r\n");
    EXPECT_NE(r.log.find("QX_4erKom.txt"), std::string::npos) << r.log;
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[3].rfind("Analyse beendet, Dauer: 00:00:0", 0), 0u) << status[3];
    EXPECT_EQ(status[3].substr(status[3].size() - 18), " : 2 Kombinationen") << status[3];
    EXPECT_NE(r.log.find("Information\tSie können nun die Tippreihen erzeugen."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Tippreihen erzeugen\tFertig!\\nDie Tippreihen wurden in den Tipp übernommen."),
              std::string::npos)
        << r.log;

    // 1234 with 1235 makes 1 2 3 4 5, 1234 with 1246 makes 1 2 3 4 6
    TippSatz a{}, b{};
    a.IdNr = 1;
    b.IdNr = 2;
    for (int i = 0; i < 5; ++i) {
        a.Zahlen[i] = static_cast<uint8_t>(i + 1);
        b.Zahlen[i] = static_cast<uint8_t>(i == 4 ? 6 : i + 1);
    }
    a.SetScheinNr("0");
    b.SetScheinNr("0");
    EXPECT_EQ(ToHex(ReadFile(list).substr(0, 4 * 24)), ToHex(Bytes({rows[0], rows[1], a, b}).substr(0, 4 * 24)));
    // the companion counts the rows the list holds now; its other keys stay
    const size_t now = ReadRows(list).size();
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini), std::to_string(now)) << ReadFile(ini);
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini), std::to_string(now));
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), list);
}

// A companion that cannot take the new count: rows and companion stay as
// they were, and the box names the companion.
TEST_F(VorgabetippE2E, ACompanionThatCannotCountTheRowsLeavesTheListAsItWas)
{
    WriteEurojackpotDrawFiles(home(), VierZiehungen());
    WriteRows(list, {Row({10, 20, 30, 40, 50}, 1, 2, "0000001"), Row({7, 8, 9, 10, 11}, 3, 4, "0000002")});
    const std::string rows = ReadFile(list);
    const std::string companion = "[DATEI ]\r\nName =" + list + "\r\n";
    WriteFile(ini, companion);
    ImmutableFile fixed(ini);
    if (!fixed.Set())
        GTEST_SKIP() << "a file system without the immutable flag";
    Result r = start({list}, {"msgbox OK", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:10", "set txtWahlzahlen 1 2 3 4 5 6", "click cmdButton(3)",
                              "click cmdButton(4)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(ReadFile(list) == rows);
    EXPECT_EQ(ReadFile(ini), companion);
    EXPECT_NE(r.log.find("msgbox\tTippreihen erzeugen\tDie Tippreihen konnten nicht angehängt werden:\\n" + ini),
              std::string::npos)
        << r.log;
    EXPECT_EQ(r.log.find("Fertig!"), std::string::npos) << r.log;
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        left.push_back(e.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Reihen.ini", "Reihen.qxt"})) << "no work file or journal stays";
}

TEST_F(VorgabetippE2E, CreatingWithoutAListWritesNothing)
{
    WriteEurojackpotDrawFiles(home(), VierZiehungen());
    Result r = start({}, {"msgbox OK", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:10", "set optKombi(0) 1", "set txtWahlzahlen 01 02 03 04 05 51",
                              "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt"),
                              "set txtWahlzahlen 01 02 03 04 05", "set sevText1(1) 0", "set sevText1(2) 99", "click cmdButton(3)",
                              "click cmdButton(4)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(lines(tmp("status.txt")).at(3), "Fehler in der Analyse");
    // minimum 0 lists all ten triples; 123 and 345 (and others) pair
    EXPECT_EQ(platform::SplitLines(ReadFile(home() + "/Textdateien/QX_3erKom.txt")).size(), 10u);
    EXPECT_NE(r.log.find("Es ist keine Tippliste geöffnet, an die die Tippreihen angehängt werden können."),
              std::string::npos)
        << r.log;
}

// An analysis that finds no combination says so, and creating then appends
// nothing: the list and its companion stay byte for byte.
TEST_F(VorgabetippE2E, AnAnalysisThatFindsNothingSaysSoAndAppendsNothing)
{
    WriteEurojackpotDrawFiles(home(), VierZiehungen());
    WriteRows(list, {Row({10, 20, 30, 40, 50}, 1, 2, "0000001")});
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n");
    const std::string rows = ReadFile(list), companion = ReadFile(ini);
    // none of 11 to 16 was drawn
    Result r = start({list}, {"msgbox OK", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:10", "set txtWahlzahlen 11 12 13 14 15 16",
                              "click cmdButton(3)", "click cmdButton(4)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Information\tEs wurden keine 5er-Kombinationen gefunden: es gibt keine Tippreihen zu "
                         "erzeugen."),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("Tippreihen erzeugen\tEs wurden keine Tippreihen angehängt"), std::string::npos) << r.log;
    for (const char* said : {"Sie können nun", "Fertig!"})
        EXPECT_EQ(r.log.find(said), std::string::npos) << said << "\n" << r.log;
    EXPECT_TRUE(ReadFile(list) == rows);
    EXPECT_EQ(ReadFile(ini), companion);
}

// The user's combination file is kept byte for byte when the question is
// answered No, read-only or not; the analysis then lists nothing. The
// program's own file of an analysis is replaced by the next one without a
// question.
TEST_F(VorgabetippE2E, AUsersCombinationFileIsAskedForAndKept)
{
    WriteEurojackpotDrawFiles(home(), VierZiehungen());
    const std::string kom = home() + "/Textdateien/QX_3erKom.txt";
    std::filesystem::create_directories(home() + "/Textdateien");
    WriteFile(kom, "01 02 03\r\nmeine\r\n");
    Result r = start({}, {"msgbox No"},
                     {script({"click Coolbar1/btnAnalyse:10", "set optKombi(0) 1", "set txtWahlzahlen 01 02 03 04 05",
                              "click cmdButton(3)", "dump Grid1 " + tmp("grid.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(kom), "01 02 03\r\nmeine\r\n");
    EXPECT_EQ(lines(tmp("grid.txt")).size(), 1u) << ReadFile(tmp("grid.txt"));

    std::filesystem::permissions(kom, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    r = start({}, {"msgbox OK"},
              {script({"click Coolbar1/btnAnalyse:10", "set optKombi(0) 1", "set txtWahlzahlen 01 02 03 04 05",
                       "click cmdButton(3)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(kom), "01 02 03\r\nmeine\r\n");
    EXPECT_EQ(testenv::Occurrences(r.log, "msgbox\t"), 1u) << r.log;
    EXPECT_NE(r.log.find("QX_3erKom.txt"), std::string::npos) << r.log;

    // gone, the analysis writes its own; the next analysis replaces it unasked
    std::filesystem::permissions(kom, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    std::filesystem::remove(kom);
    r = start({}, {"msgbox OK", "msgbox OK"},
              {script({"click Coolbar1/btnAnalyse:10", "set optKombi(0) 1", "set txtWahlzahlen 01 02 03 04 05",
                       "set sevText1(1) 0", "set sevText1(2) 99", "click cmdButton(3)",
                       "set txtWahlzahlen 01 02 03 04", "click cmdButton(3)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::SplitLines(ReadFile(kom)).size(), 4u);
}

} // namespace

} // namespace test_Vorgabetipp_e2e_cases
