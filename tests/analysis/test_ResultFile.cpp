// Results at fixed names (".taf", ".hit", "HITS.$$$", ".win",
// "Tippvergleich.txt", reports): the program's own earlier result is replaced
// and removed unasked; a file of the user's at such a name is asked about (No
// keeps it), and a write-protected one is refused in one box whoever made
// it; a link there stays a link and its target is the file written.
#include "TestEnv.h"

#include "tiplist/ResultFile.h"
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
using tiplist::ResultFile;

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
    std::string modalLog() { return platform::ReadTextFile(tmp("modal.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""); }
    std::string trashed(const std::string& name) { return tmp("xdg-data") + "/Trash/files/" + name; }

    // written as the evaluations write: through a work file, while the door
    // is held
    static void workFile(const std::string& path, const std::string& bytes)
    {
        platform::WorkFile f(path);
        ASSERT_TRUE(f.Write(bytes.data(), bytes.size()) && f.Commit()) << f.Error();
    }
    static bool programWrites(const std::string& path, const std::string& bytes)
    {
        const ResultFile door(path, "Test");
        if (!door)
            return false;
        workFile(door.Path(), bytes);
        return true;
    }
};

// Whatever the name's ending: a result the door wrote is the program's own
// from then on, and nothing else is.
TEST_F(ResultFiles, TheProgramsOwnResultIsReplacedAndRemovedUnasked)
{
    for (const char* name : {"Woche.taf", "HITS.$$$", "Woche.win", "Tippvergleich.txt", "report1.htm"}) {
        SCOPED_TRACE(name);
        const std::string path = home() + "/Tipps/" + name;
        ASSERT_TRUE(programWrites(path, "erster Lauf"));   // nothing there yet
        ASSERT_TRUE(programWrites(path, "zweiter Lauf"));
        EXPECT_EQ(ReadFile(path), "zweiter Lauf");
        ResultFile::Remove(path);
        EXPECT_FALSE(fs::exists(path));
    }
    EXPECT_EQ(modalLog(), "");
}

// A new list's companion made where nothing lay is taken back when its work
// fails; a file that lay there, one the user put there meanwhile, and one
// handed over once the work was done stay.
TEST_F(ResultFiles, ANewFileIsTakenBackOnlyWhileItIsTheProgramsOwn)
{
    const std::string ini = home() + "/Tipps/Neu.ini";
    struct Case {
        const char* what;
        std::function<void()> before, during;
        bool discarded, handedOver;
        const char* stays;   // what lies there at the end, nullptr for nothing
    };
    const Case cases[] = {
        {"made and given up", [] {}, [&] { workFile(ini, "[A]\r\nB=1\r\n"); }, true, false, nullptr},
        {"made and handed over", [] {}, [&] { workFile(ini, "[A]\r\nB=1\r\n"); }, false, true, "[A]\r\nB=1\r\n"},
        {"the user's before", [&] { WriteFile(ini, "eigen"); }, [] {}, true, false, "eigen"},
        {"the user's, rewritten by the program before",
         [&] { WriteFile(ini, "eigen"); }, [&] { workFile(ini, "[A]\r\nB=1\r\n"); }, true, false, "[A]\r\nB=1\r\n"},
        {"changed by the user meanwhile", [] {},
         [&] {
             workFile(ini, "[A]\r\nB=1\r\n");
             WriteFile(ini, "eigen und l\xc3\xa4nger");
         },
         true, false, "eigen und l\xc3\xa4nger"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(ini);
        c.before();
        {
            tiplist::NewFile neu(ini);
            c.during();
            if (c.discarded)
                neu.Discard();
        }
        if (c.stays)
            EXPECT_EQ(ReadFile(ini), c.stays);
        else
            EXPECT_FALSE(fs::exists(ini));
        if (c.handedOver) {
            // the user's from now on: a result there is asked about
            TestResponder::Push("msgbox No");
            EXPECT_FALSE(programWrites(ini, "Ergebnis"));
            EXPECT_EQ(ReadFile(ini), c.stays);
            ResultFile::Remove(ini);
            EXPECT_TRUE(fs::exists(ini));
        }
    }
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

// A file the user saved through a work file at a name that looks like a
// result's (".lst", ".taf") is not taken for the program's: the result's door
// asks about it.
TEST_F(ResultFiles, AFileWrittenPastTheDoorStaysTheUsers)
{
    for (const char* name : {"Woche.lst", "Woche.taf"}) {
        SCOPED_TRACE(name);
        const std::string path = home() + "/Tipps/" + name;
        workFile(path, "vom Nutzer gespeichert");
        fs::remove(tmp("modal.log"));
        TestResponder::Push("msgbox No");
        EXPECT_FALSE(programWrites(path, "Ergebnis"));
        EXPECT_EQ(ReadFile(path), "vom Nutzer gespeichert");
        ResultFile::Remove(path);
        EXPECT_TRUE(fs::exists(path));
        EXPECT_NE(modalLog().find("Soll sie ersetzt werden?"), std::string::npos) << modalLog();
    }
}

// A user's file at a result's name, as the user left it or as the user made
// it out of the program's own: kept byte for byte by the removal and by No,
// replaced on Yes with its bytes in the trash; a link stays a link to its
// target, which takes the result. Write-protected, the user's or the
// program's own: refused in one box without a question.
TEST_F(ResultFiles, AUsersFileIsAskedAboutAndAProtectedOneRefused)
{
    const std::string outside = tmp("Ausserhalb.txt");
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
             ASSERT_TRUE(programWrites(p, "vom Programm"));
             WriteFile(p, "vom Nutzer geändert");
         },
         false},
        {"a link to a file outside", "Woche.win",
         [&](const std::string& p) {
             WriteFile(outside, "fremd");
             fs::create_symlink(outside, p);
         },
         false},
        {"write-protected", "Woche.hit",
         [](const std::string& p) {
             WriteFile(p, "schreibgeschützt");
             ::chmod(p.c_str(), 0444);
         },
         true},
        {"the program's own, write-protected since", "report1.htm",
         [](const std::string& p) {
             ASSERT_TRUE(programWrites(p, "vom Programm"));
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

        if (!c.readOnly) {
            ResultFile::Remove(path);
            ASSERT_TRUE(fs::exists(fs::symlink_status(path)));
            EXPECT_EQ(modalLog(), "");
        }

        TestResponder::Push(c.readOnly ? "msgbox OK" : "msgbox No");
        EXPECT_FALSE(programWrites(path, "Ergebnis"));
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_EQ(ReadFile(path), bytes);
        EXPECT_EQ(fs::is_symlink(path), link);
        EXPECT_FALSE(fs::exists(path + ".~wrk"));
        EXPECT_EQ(Occurrences(modalLog(), "msgbox\t"), 1u) << modalLog();
        EXPECT_NE(modalLog().find(c.name), std::string::npos) << modalLog();
        EXPECT_NE(modalLog().find(c.readOnly ? "schreibgeschützt" : "Soll sie ersetzt werden?"), std::string::npos)
            << modalLog();
        if (c.readOnly) {
            EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            continue;
        }

        TestResponder::Push("msgbox Yes");
        EXPECT_TRUE(programWrites(path, "Ergebnis"));
        EXPECT_EQ(ReadFile(path), "Ergebnis");
        EXPECT_EQ(fs::is_symlink(path), link) << "a link stays a link";
        const std::string target = link ? outside : path;
        EXPECT_EQ(ReadFile(trashed(fs::path(target).filename().string())), bytes);
        // the program's own now: the next run replaces it unasked
        fs::remove(tmp("modal.log"));
        EXPECT_TRUE(programWrites(path, "noch einmal"));
        EXPECT_EQ(ReadFile(target), "noch einmal");
        EXPECT_EQ(modalLog(), "");
    }
}

// A folder, a pipe or a link to a folder at a result's name is no file to ask
// about: one box names it as what it is, nothing is asked and nothing
// changes there.
TEST_F(ResultFiles, AFolderOrPipeAtTheNameIsNamedAsSuchNotAskedAbout)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> plant;
        const char* words;
    };
    const std::vector<Case> cases = {
        {"a folder", [](const std::string& p) { fs::create_directories(p + "/innen"); }, "ein Ordner"},
        {"a pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "eine Pipe"},
        {"a link to a folder",
         [&](const std::string& p) {
             fs::create_directories(tmp("OrdnerZiel"));
             fs::create_symlink(tmp("OrdnerZiel"), p);
         },
         "ein Ordner"},
    };
    for (const char* name : {"Tippvergleich.txt", "Woche.taf"})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(name) + ", " + c.what);
            const std::string path = home() + "/Tipps/" + name;
            fs::remove_all(path);
            c.plant(path);
            const auto type = fs::symlink_status(path).type();
            fs::remove(tmp("modal.log"));
            TestResponder::Push("msgbox OK");
            EXPECT_FALSE(programWrites(path, "Ergebnis"));
            EXPECT_EQ(TestResponder::Pending(), 0u);
            const std::string log = modalLog();
            EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
            EXPECT_NE(log.find(name), std::string::npos) << log;
            EXPECT_NE(log.find(c.words), std::string::npos) << log;
            EXPECT_EQ(log.find("Die Datei"), std::string::npos) << log;
            EXPECT_EQ(log.find("Soll sie ersetzt werden?"), std::string::npos) << log;
            EXPECT_EQ(fs::symlink_status(path).type(), type);
            EXPECT_FALSE(fs::exists(tmp("xdg-data/Trash/files/") + name));
            fs::remove_all(path);
        }
}

// A failed write leaves the user's file where it was and nothing of it in
// the trash.
TEST_F(ResultFiles, AReplaceThatIsNotWrittenLeavesNoTrash)
{
    const std::string path = home() + "/Tipps/Tippvergleich.txt";
    WriteFile(path, "mein Text");
    TestResponder::Push("msgbox Yes");
    {
        const ResultFile door(path, "Test");
        ASSERT_TRUE(door);
    }
    EXPECT_EQ(ReadFile(path), "mein Text");
    EXPECT_FALSE(fs::exists(trashed("Tippvergleich.txt")));
}

// A file written as a window opens: a user's file there is left alone
// without a word; the program's own, write-protected, is named once.
TEST_F(ResultFiles, AFileWrittenAtOpeningLeavesTheUsersAlone)
{
    const std::string users = home() + "/Tipps/Tendenz.txt", own = home() + "/Tipps/HZhg.txt";
    WriteFile(users, "meine Tendenz");
    ASSERT_TRUE(programWrites(own, "vom Programm"));
    ::chmod(own.c_str(), 0444);
    fs::remove(tmp("modal.log"));
    EXPECT_FALSE(ResultFile(users, "Nachbarzahlen", ResultFile::Users::kLeave));
    EXPECT_EQ(modalLog(), "");
    TestResponder::Push("msgbox OK");
    EXPECT_FALSE(ResultFile(own, "Nachbarzahlen", ResultFile::Users::kLeave));
    EXPECT_EQ(Occurrences(modalLog(), "msgbox\t"), 1u) << modalLog();
    EXPECT_NE(modalLog().find("HZhg.txt"), std::string::npos) << modalLog();
    EXPECT_EQ(ReadFile(users), "meine Tendenz");
    EXPECT_EQ(ReadFile(own), "vom Programm");
}

} // namespace
} // namespace test_ResultFile_cases
