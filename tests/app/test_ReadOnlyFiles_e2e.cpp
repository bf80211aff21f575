// Files the program rewrites that the user made write-protected, through the
// real executable: each is kept byte for byte with its mode and named in one
// box; and a copied program folder whose settings still hold the old
// folder's absolute paths writes only into itself.
#include "E2E.h"
#include "ListRows.h"
#include "RealDraws.h"

#include "FileStepKill.h"
#include "OpenList.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/modDateiOperationen.h"

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>
#include <functional>
#include <map>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ReadOnlyFiles_e2e_cases {
namespace {

class ReadOnlyFilesE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        folder = usePreparedTipFolder();
        // the sum filter F07 through the header of its column
        WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF007=30,60\r\n");
        list = folder + "/Liste.qxt";
        std::vector<TippSatz> rows;
        for (int i = 0; i < 20; ++i)
            rows.push_back(RowOf({1 + i % 30, 31 + i % 5, 37, 42 + i % 3, 50}));
        WriteFile(list, Bytes(rows));
        WriteFile(folder + "/Liste.ini", "[DATEI]\r\nName=" + list + "\r\n");
        WriteFile(home() + "/QXZQ2.TXT", GermanDrawsText(WithMadeUpQuotas(RealDraws()), 12));
    }
    std::string script(const std::vector<std::string>& lines)
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + tmp("script.txt");
    }
    // Every file of the folder tree with its bytes.
    static std::map<std::string, std::string> Files(const std::string& root)
    {
        std::map<std::string, std::string> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file())
                files[fs::relative(e.path(), root).string()] = ReadFile(e.path().string());
        return files;
    }
    std::string folder, list;
};

std::string vb_trim(const std::string& s)
{
    const size_t a = s.find_first_not_of(' ');
    return a == std::string::npos ? std::string() : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// Each file the program rewrites, write-protected before the step that
// rewrites it: one box names it as write-protected, it stays byte for byte
// with its mode, and the program goes on to its normal end.
TEST_F(ReadOnlyFilesE2E, AWriteProtectedFileIsNamedOnceAndKept)
{
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> steps;
        const char* title;   // the box's title
        std::vector<std::string> answers = {"msgbox OK"};
    };
    const Case cases[] = {
        {"the list's companion (a filter pass)", folder + "/Liste.ini", {"header Grid1 18"}, "Filterfehler"},
        {"the list's companion (mark all)", folder + "/Liste.ini", {"header Grid1 4"}, "Filterfehler"},
        {"the draws text (a number typed in the draws view)", home() + "/QXZQ2.TXT",
         {"click Coolbar1/btnWeels", "type ZQGrid 1 3 02"}, "Dateifehler"},
        {"the macro (the F01 dialog's save)", home() + "/Makro/MAIN.mak",
         {"key frmMain Escape", "click mnuFilter_Item(1)", "set chkOption(2) 1", "click cmdButton(1)", "click cmdButton(0)"}, "Speichern",
         // the changes it could not save are still asked about on closing
         {"msgbox OK", "msgbox No"}},
        // two changes of the tool bar, one box
        {"the main INI (the tool bar)", mainIni(),
         {"click Coolbar1/btnExtras:1", "click Coolbar1/btnExtras:2"},
         "Einstellungen speichern"},
    };
    for (const Case& c : cases) {
        // the keys the test driver sets are there before the file is protected
        start({}, {});
        fs::permissions(c.file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const std::string before = ReadFile(c.file);
        const auto mode = fs::status(c.file).permissions();
        Result r = start({list}, c.answers, {script(c.steps)});
        EXPECT_EQ(r.exitCode, 0) << c.what << "\n" << r.log;
        size_t boxes = 0;
        for (const std::string& line : platform::SplitLines(r.log))
            boxes += line.rfind("msgbox\t", 0) == 0 && line.find(c.file) != std::string::npos;
        EXPECT_EQ(boxes, 1u) << c.what << ": one box names it\n" << r.log;
        // and no other box for the same failure
        EXPECT_EQ(Occurrences(r.log, "msgbox\t"), c.answers.size()) << c.what << "\n" << r.log;
        EXPECT_NE(r.log.find(std::string("msgbox\t") + c.title + "\t"), std::string::npos) << c.what << "\n" << r.log;
        const size_t named = r.log.find(c.file);
        EXPECT_NE(named, std::string::npos) << c.what << ": the box names the file\n" << r.log;
        EXPECT_NE(r.log.find("schreibgeschützt", named == std::string::npos ? 0 : named), std::string::npos)
            << c.what << "\n" << r.log;
        EXPECT_EQ(ReadFile(c.file), before) << c.what << ": byte for byte";
        EXPECT_EQ(fs::status(c.file).permissions(), mode) << c.what;
        EXPECT_FALSE(fs::exists(c.file + ".~wrk")) << c.what;
        fs::permissions(c.file, fs::perms::owner_write, fs::perm_options::add);
    }
}

// A copied program folder whose main INI holds the original's absolute path
// of the macro, as the previous version wrote it: the copy's F01 dialog saves
// into the copy, the original stays byte for byte, and the copy's INI keeps
// the path relative from then on.
TEST_F(ReadOnlyFilesE2E, ACopyOfAFolderWithAnOlderIniWritesOnlyIntoItself)
{
    start({}, {});
    platform::profile::WriteString("Filter-Makro", "Name", home() + "/Makro/MAIN.mak", mainIni());
    const std::string copy = tmp("Kopie");
    ASSERT_EQ(std::system(("cp -a '" + home() + "' '" + copy + "'").c_str()), 0);
    const auto original = Files(home());

    Result r = start({copy + "/Bayern/QX5aus50_2aus12/Liste.qxt"}, {},
                     {script({"key frmMain Escape", "click mnuFilter_Item(1)", "set chkOption(2) 1", "click cmdButton(1)",
                              "click cmdButton(0)"}),
                      "TIRVO_HOME=" + copy});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(Files(home()) == original) << "the original's files, byte for byte";
    EXPECT_NE(ReadFile(copy + "/Makro/MAIN.mak").find("F001="), std::string::npos) << "the copy's own macro";
    EXPECT_EQ(platform::profile::GetString("Filter-Makro", "Name", "", copy + "/INI/TIRVO2022.ini"), "Makro/MAIN.mak");
}

std::string g_begleiter;
void killAtTheCompanion(const std::string& path, bool complete)
{
    // the companion's work file: the row is on the disk, the companion not yet
    testenv::NoteAroundKill(path, complete, platform::WorkTargetOf(path) == g_begleiter);
}

// A direct transfer killed once its row is written: the program's next
// opening of the list completes it, and the list and its companion agree.
TEST_F(ReadOnlyFilesE2E, AKilledDirectTransferIsCompletedWhenTheListOpens)
{
    const std::string ini = folder + "/Liste.ini";
    const std::string rows = ReadFile(list);
    const TippSatz row = RowOf({5, 9, 17, 23, 41});
    const pid_t pid = ::fork();
    if (pid == 0) {
        NameOpenList(list, ini);
        // noted as the program notes what it makes: a journal nobody noted is a file of the user's
        fs::create_directories(fs::path(madeFilesIni()).parent_path());
        MadeFiles::Watch(madeFilesIni());
        g_begleiter = ini;
        platform::SetMadeFileHook(&killAtTheCompanion);
        modDateiOperationen::DirektAlsTippreihe(list, ini, row, "23 05 41 17 09");
        std::_Exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_TRUE(fs::exists(TipListSides::Of(list).jrn));
    ASSERT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "-", ini), "-") << "not yet written";

    Result r = start({list}, {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(ReadFile(list) == rows + std::string(reinterpret_cast<const char*>(&row), sizeof row));
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "-", ini), "23 05 41 17 09");
    EXPECT_EQ(vb_trim(platform::profile::GetString("SYSTEMAUSWAHL", "TIPP-ANZAHL", "-", ini)), "21");
    EXPECT_FALSE(fs::exists(TipListSides::Of(list).jrn));
}

} // namespace
} // namespace test_ReadOnlyFiles_e2e_cases
