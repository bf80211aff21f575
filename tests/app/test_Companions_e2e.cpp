// Files the program derives from a list, through the real executable: each
// list keeps a companion of its own whatever its ending, the clean-up at the
// end leaves the user's files of the names it gives its own, a copied
// program folder works on its own macro, and every change that leaves other
// rows leaves a companion counting them.
#include "CompanionCounts.h"
#include "E2E.h"
#include "ListRows.h"
#include "SmallDisk.h"

#include "platform/TextFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_Companions_e2e_cases {
namespace {

class CompanionsE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        folder = usePreparedTipFolder();
        // the sum filter F07 through the header of its column
        WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=30,60\r\n");
    }
    std::string script(const std::vector<std::string>& lines)
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + tmp("script.txt");
    }
    static std::vector<TippSatz> rows(int n, int from)
    {
        std::vector<TippSatz> v;
        for (int i = 0; i < n; ++i)
            v.push_back(RowOf({from + i % 30, 31 + i % 5, 37, 42 + i % 3, 50}));
        return v;
    }
    std::string folder;
};

// Liste.lst opened, then Liste.qxt filtered, then Liste.lst filtered: the
// .qxt list's companion keeps what it says, the other list has its own.
TEST_F(CompanionsE2E, ListsUnderOneStemKeepTheirOwnCompanions)
{
    const std::string lst = folder + "/Liste.lst", qxt = folder + "/Liste.qxt";
    WriteFile(lst, Bytes(rows(10, 1)));
    WriteFile(qxt, Bytes(rows(20, 2)));

    Result r = start({}, {"open " + lst}, {script({"key frmMain Escape", "click mnuÖffnen"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(fs::exists(lst + ".ini"));
    EXPECT_FALSE(fs::exists(folder + "/Liste.ini")) << "Liste.lst writes no companion under Liste.qxt's name";

    r = start({qxt}, {}, {script({"header Grid1 18"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string qxtIni = ReadFile(folder + "/Liste.ini"), qxtRows = ReadFile(qxt);
    const std::string used = platform::profile::GetString("VERWENDET", "FILTER", "", folder + "/Liste.ini");
    ASSERT_EQ(used.substr(0, 14), "0,0,0,0,0,0,1,") << qxtIni;
    EXPECT_NE(qxtIni.find("Name=" + qxt), std::string::npos) << qxtIni;

    r = start({}, {"open " + lst}, {script({"key frmMain Escape", "click mnuÖffnen", "header Grid1 18"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(folder + "/Liste.ini"), qxtIni) << "byte for byte";
    EXPECT_EQ(ReadFile(qxt), qxtRows);
    const std::string own = lst + ".ini";
    EXPECT_NE(ReadFile(own).find("Name=" + lst), std::string::npos) << ReadFile(own);
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", own).substr(0, 14), "0,0,0,0,0,0,1,");
    EXPECT_EQ(ReadFile(lst).size(), 10 * sizeof(TippSatz));
}

// The user's own files under the names the program gives its listings,
// results, backups and work files stay at the end of a run on their list.
TEST_F(CompanionsE2E, TheUsersFilesBesideAListSurviveTheEnd)
{
    const std::string qxt = folder + "/Liste.qxt";
    WriteFile(qxt, Bytes(rows(20, 2)));
    const std::vector<std::string> theirs = {"Liste.lst", "Liste.hit", "Liste.taf", "Liste.bak", "Liste.in0",
                                             "Liste.mix", "Liste.new", "Liste.$$$", "Liste.qx$"};
    for (const std::string& name : theirs)
        WriteFile(folder + "/" + name, "meine Notizen zu " + name + "\r\n");
    Result r = start({qxt}, {}, {script({"dump lstTippwahl " + tmp("counts.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (const std::string& name : theirs)
        EXPECT_EQ(ReadFile(folder + "/" + name), "meine Notizen zu " + name + "\r\n") << name;
}

// A program folder copied with cp -a: the copy's F01 dialog saves into the
// copy's macro; the original's stays byte for byte.
TEST_F(CompanionsE2E, ACopiedProgramFolderSavesItsOwnMacro)
{
    const std::string qxt = folder + "/Liste.qxt";
    WriteFile(qxt, Bytes(rows(20, 2)));
    WriteFile(folder + "/Liste.ini", "[DATEI]\r\nName=" + qxt + "\r\n");
    // a run in the original with its list keeps the macro in the settings
    Result r = start({qxt}, {}, {script({"header Grid1 18"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::profile::GetString("Filter-Makro", "Name", "", mainIni()), "Makro/MAIN.mak");
    const std::string original = ReadFile(home() + "/Makro/MAIN.mak");

    const std::string copy = tmp("Kopie");
    ASSERT_EQ(std::system(("cp -a '" + home() + "' '" + copy + "'").c_str()), 0);
    r = start({copy + "/Bayern/QX5aus50_2aus12/Liste.qxt"}, {},
              {script({"key frmMain Escape", "click mnuFilter_Item(1)", "set chkOption(2) 1", "click cmdButton(1)", "click cmdButton(0)",
                       "header Grid1 18"}),
               "TIRVO_HOME=" + copy});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(home() + "/Makro/MAIN.mak"), original) << "byte for byte";
    EXPECT_NE(ReadFile(copy + "/Makro/MAIN.mak"), original);
    EXPECT_NE(ReadFile(copy + "/Makro/MAIN.mak").find("F001="), std::string::npos);
    EXPECT_EQ(platform::profile::GetString("Filter-Makro", "Name", "", copy + "/INI/TIRVO2022.ini"),
              "Makro/MAIN.mak");
}

// The counts the protocol view shows: its TIPP-ANZAHL and "TIPPS NACH
// FILTERUNG" lines, blanks and digit grouping left out.
std::string ViewCounts(const std::string& view)
{
    std::string out;
    for (const std::string& line : platform::SplitLines(view))
        for (const std::string key : {"TIPP-ANZAHL=", "TIPPS NACH FILTERUNG="})
            if (line.rfind(key, 0) == 0) {
                out += (out.empty() ? "" : ", ") + key;
                for (char c : line.substr(key.size()))
                    if (c != ' ' && c != '.')
                        out += c;
            }
    return out;
}

// Each kind of change that leaves the open list with other rows: the
// companion counts the rows beside it in TIPP-ANZAHL and "TIPPS NACH
// FILTERUNG", and so does the protocol view, right after the change and
// after a restart.
TEST_F(CompanionsE2E, EveryChangeLeavesACompanionCountingItsRows)
{
    const std::string list = folder + "/Liste.qxt", ini = folder + "/Liste.ini";
    const std::vector<TippSatz> ten = rows(10, 1);
    std::vector<TippSatz> repeated = ten;
    repeated.push_back(ten[3]);
    repeated.push_back(ten[7]);
    std::vector<TippSatz> faulty = ten;
    faulty.insert(faulty.begin() + 4, RowOf({1, 1, 2, 3, 4}));   // a number twice is no tip
    const std::string view = tmp("view.txt");
    const std::vector<std::string> protocol = {"click Coolbar1/btnShowLogfile", "dump txtLog " + view};
    const struct {
        const char* what;
        std::vector<TippSatz> rows;
        std::vector<std::string> steps;
        std::vector<std::string> answers;
        size_t left;
    } cases[] = {
        // every row marked, the first unmarked again; then marks, slip
        // numbers and a filter pass, which leave the counts
        {"Tippliste kürzen", ten,
         {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", "header Grid1 4", "key frmMain Escape",
          "click mnuEdit(10)", "click cmdButton(3)", "click cmdButton(1)", "click cmdButton(0)", "header Grid1 18"},
         {"msgbox Yes", "msgbox OK"},
         9},
        {"sorting drops repeated rows", repeated,
         {"cell Grid1 1 5 right", "click mnuMainGridKontext(1)"},
         {"msgbox OK", "msgbox OK"},
         10},
        {"Mehrfachreihen Löschen, one kept", repeated, {"key frmMain Escape", "click mnuEdit(6)"}, {"msgbox Yes"}, 10},
        {"Erzeugen in Wochen, Monate, Quartale", ten,
         {"key frmMain Escape", "click mnuAnalyse(5)", "set txtGruppe(0) 1 2 3 4 5 6 7", "click cmdButton(2)",
          "click cmdButton(0)"},
         {"msgbox OK"},
         21},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini);
        WriteRows(list, c.rows);
        // the opening writes the companion of the rows before
        Result r = start({list}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini), std::to_string(c.rows.size()));

        std::vector<std::string> steps = c.steps;
        steps.insert(steps.end(), protocol.begin(), protocol.end());
        r = start({list}, c.answers, {script(steps)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_EQ(ReadRows(list).size(), c.left);
        const std::string n = std::to_string(c.left);
        EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", ini), n) << ReadFile(ini);
        EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", ini), n);
        const std::string shown = "TIPP-ANZAHL=" + n + ", TIPPS NACH FILTERUNG=" + n;
        EXPECT_EQ(ViewCounts(ReadFile(view)), shown) << ReadFile(view);

        const std::string companion = ReadFile(ini);
        r = start({list}, {}, {script(protocol)});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(ini), companion) << "the restart leaves the counts";
        EXPECT_EQ(ViewCounts(ReadFile(view)), shown);
    }

    // rows the opening drops as no tip are counted no more
    WriteRows(list, faulty);
    const std::string elf = "[DATEI]\r\nName=" + list + "\r\n[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" +
                            std::string(106, ' ') + "11\r\nTIPPS NACH FILTERUNG=" + std::string(97, ' ') + "11\r\n";
    WriteFile(ini, elf);
    Result r = start({list}, {}, {script(protocol)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    ASSERT_EQ(ReadRows(list).size(), 10u);
    EXPECT_EQ(ViewCounts(ReadFile(view)), "TIPP-ANZAHL=10, TIPPS NACH FILTERUNG=10") << ReadFile(view);

    // a companion that cannot take the count is named, and the list shown
    WriteRows(list, faulty);
    WriteFile(ini, elf);
    ImmutableFile fixed(ini);
    if (!fixed.Set())
        GTEST_SKIP() << "a file system without the immutable flag";
    r = start({list}, {"msgbox OK"}, {script({"dump Grid1 " + tmp("grid.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("\tDie Begleitdatei " + ini + " konnte nicht geschrieben werden."), std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(ini), elf);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("grid.txt"))).size(), 11u) << "the header and the ten rows";
}

// "Erzeugen" in "Wochen, Monate, Quartale" over an open list of 50 rows is
// a change of that list: the companion counts the new rows, and RESET
// brings back the 50 rows and their companion byte for byte. Without an
// open list the new list's companion counts its rows, and nothing offers a
// RESET.
TEST_F(CompanionsE2E, TheOverviewsGroupPlayIsUndoneByReset)
{
    const std::string list = folder + "/Liste.qxt", ini = folder + "/Liste.ini";
    WriteRows(list, rows(50, 1));
    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string listBefore = ReadFile(list), iniBefore = ReadFile(ini);
    const std::vector<std::string> generate = {"key frmMain Escape", "click mnuAnalyse(5)",
                                               "set txtGruppe(0) 3 9 14 22 27 31 40 48", "click cmdButton(2)",
                                               "click cmdButton(0)"};
    std::vector<std::string> steps = generate;
    steps.insert(steps.end(), {"copy " + list + " " + tmp("neu.qxt"), "copy " + ini + " " + tmp("neu.ini"),
                               "click mnuZusatzfilter(0)"});
    r = start({list}, {"msgbox OK"}, {script(steps)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadRows(tmp("neu.qxt")).size(), 56u);
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", tmp("neu.ini")), "56") << ReadFile(tmp("neu.ini"));
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", tmp("neu.ini")), "56");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", tmp("neu.ini")), "8");
    EXPECT_TRUE(ReadFile(list) == listBefore) << "RESET brings back the 50 rows";
    EXPECT_EQ(ReadFile(ini), iniBefore);
    EXPECT_EQ(r.log.find("msgbox\tRESET"), std::string::npos) << "nothing done since to ask about: " << r.log;

    // no list open: the new one is made in the tip folder
    fs::remove_all(folder);
    fs::create_directories(folder);
    r = start({}, {"msgbox OK", "msgbox OK"}, {script(generate)});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    std::vector<std::string> made;
    for (const auto& e : fs::directory_iterator(folder))
        made.push_back(e.path().filename().string());
    std::sort(made.begin(), made.end());
    ASSERT_EQ(made.size(), 2u) << ::testing::PrintToString(made);
    const std::string neu = folder + "/" + made[1], neuIni = folder + "/" + made[0];
    ASSERT_EQ(ReadRows(neu).size(), 56u) << neu;
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPP-ANZAHL", neuIni), "56") << ReadFile(neuIni);
    EXPECT_EQ(CompanionNumber("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", neuIni), "56");
}

} // namespace
} // namespace test_Companions_e2e_cases
