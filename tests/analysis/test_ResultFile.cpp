// The evaluations' results at fixed names (".taf", ".hit", "HITS.$$$",
// ".win", "Tippvergleich.txt"): the program's own earlier result is replaced
// and removed unasked; a file of the user's at such a name is asked about
// (No keeps it), refused in one box when write-protected, and never removed.
#include "TestEnv.h"

#include "analysis/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/MadeFiles.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ResultFile_cases {
using platform::modal::TestResponder;

namespace {

class ResultFiles : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/Tipps");
        MadeFiles::Watch(tmp("gemacht.ini"));
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        MadeFiles::Watch("");
        TestResponder::Clear();
        ProgramFolderTest::TearDown();
    }
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log")).value_or(""); }
    std::string trashed(const std::string& name) { return tmp("xdg-data") + "/Trash/files/" + name; }

    // written as the evaluations write: through a work file, noted by name
    // (side endings) or as a result of the program's own
    static void programWrites(const std::string& path, const std::string& bytes)
    {
        platform::WorkFile f(path);
        ASSERT_TRUE(f.Write(bytes.data(), bytes.size()) && f.Commit()) << f.Error();
        MadeFiles::NoteOwn(path);
    }
};

TEST_F(ResultFiles, TheProgramsOwnResultIsReplacedAndRemovedUnasked)
{
    for (const char* name : {"Woche.taf", "Woche.hit", "HITS.$$$", "Woche.win", "Tippvergleich.txt"}) {
        SCOPED_TRACE(name);
        const std::string path = home() + "/Tipps/" + name;
        EXPECT_TRUE(tiplist::entries::MayWriteResult(path, "Test"));   // nothing there yet
        programWrites(path, "erster Lauf");
        EXPECT_TRUE(tiplist::entries::MayWriteResult(path, "Test"));
        programWrites(path, "zweiter Lauf");
        EXPECT_EQ(ReadFile(path), "zweiter Lauf");
        analysis::ResultFile::Remove(path);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(modalLog(), "");
}

// A user's file at a result's name, as the user left it or as the user made
// it out of the program's own: kept byte for byte by the removal and by No,
// into the trash on Yes; write-protected, refused in one box without a
// question.
TEST_F(ResultFiles, AUsersFileIsAskedAboutRefusedWhenWriteProtectedAndNeverRemoved)
{
    const std::string outside = tmp("Ausserhalb.txt");
    WriteFile(outside, "fremd");
    struct Case {
        const char* what;
        const char* name;
        std::function<void(const std::string&)> plant;
        bool readOnly;
    };
    const std::vector<Case> cases = {
        {"plain", "Woche.taf", [](const std::string& p) { WriteFile(p, "meine Bilanz"); }, false},
        {"plain, no side ending", "Tippvergleich.txt", [](const std::string& p) { WriteFile(p, "mein Text"); }, false},
        {"the program's, then changed by the user", "HITS.$$$",
         [](const std::string& p) {
             programWrites(p, "vom Programm");
             WriteFile(p, "vom Nutzer geändert");
         },
         false},
        {"a link to a file outside", "Woche.win", [&](const std::string& p) { fs::create_symlink(outside, p); },
         false},
        {"write-protected", "Woche.hit",
         [](const std::string& p) {
             WriteFile(p, "schreibgeschützt");
             ::chmod(p.c_str(), 0444);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = home() + "/Tipps/" + c.name;
        c.plant(path);
        const std::string bytes = ReadFile(path);
        const bool link = fs::is_symlink(path);
        fs::remove(tmp("modal.log"));

        analysis::ResultFile::Remove(path);
        ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
        EXPECT_EQ(modalLog(), "");

        TestResponder::Push(c.readOnly ? "msgbox OK" : "msgbox No");
        EXPECT_FALSE(tiplist::entries::MayWriteResult(path, "Trefferbilanz"));
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(fs::is_symlink(path), link);
        EXPECT_EQ(Occurrences(modalLog(), "msgbox\t"), 1u) << modalLog();
        EXPECT_NE(modalLog().find(c.name), std::string::npos) << modalLog();
        EXPECT_NE(modalLog().find(c.readOnly ? "schreibgeschützt" : "Soll sie ersetzt werden?"), std::string::npos)
            << modalLog();

        if (c.readOnly)
            continue;
        TestResponder::Push("msgbox Yes");
        EXPECT_TRUE(tiplist::entries::MayWriteResult(path, "Trefferbilanz"));
        EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
        EXPECT_EQ(ReadFile(trashed(c.name)), bytes);
        EXPECT_EQ(ReadFile(outside), "fremd");
    }
}

} // namespace
} // namespace test_ResultFile_cases
