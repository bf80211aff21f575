// Files the program derives from a list, through the real executable: each
// list keeps a companion of its own whatever its ending, the clean-up at the
// end leaves the user's files of the names it gives its own, and a copied
// program folder works on its own macro.
#include "E2E.h"
#include "ListRows.h"

#include "platform/TextFile.h"
#include "platform/profile.h"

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

} // namespace
} // namespace test_Companions_e2e_cases
