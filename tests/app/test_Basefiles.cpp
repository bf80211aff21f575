/*
 * Tests how the program sets up its folders and its two base files, the pristine copy (.da0) and
 * the working copy (.dat) made from it. The fixture points both global paths into a temporary
 * program folder, and each test arranges files there before it calls modMain. Message boxes are
 * answered from a queue filled beforehand and recorded in a log, so a test can check which boxes
 * came. Markers at the start of a file reveal whether it was kept, copied or generated.
 */
#include "TestEnv.h"
#include "app/modMain.h"
#include "core/Basefile.h"
#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"

#include <cstdio>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <set>
#include <vector>

namespace fs = std::filesystem;
namespace test_Basefiles_cases {
using platform::modal::TestResponder;

namespace {

// The 27 folders expected with an empty slip type. They are compared as a set, so one too many
// fails as well as one too few.
const std::vector<std::string> kTree = {
    "INI", "Makro", "Systeme", "Systeme/Eigene", "Systeme/Eigene/Bank0", "Systeme/Eigene/Bank1",
    "Systeme/Eigene/Bank2", "Systeme/Eigene/Bank3", "Systeme/Eigene/Bank4", "Systeme/Garantie",
    "Systeme/Garantie/Bank0", "Systeme/Garantie/Bank1", "Systeme/Garantie/Bank2", "Systeme/Garantie/Bank3",
    "Systeme/Garantie/Bank4", "Systeme/Profi", "Systeme/Profi/Bank0", "Systeme/Profi/Bank1",
    "Systeme/Profi/Bank2", "Systeme/Profi/Bank3", "Systeme/Profi/Bank4", "Textdateien", "Dokumente", "DAT",
    "Zips", "Online", "INFO"};

// The log keeps a box on one line: kind, title and text separated by tabs, line breaks in the text
// written as a backslash and n. Hence the doubled backslashes here.
const std::string kInfoBox = "msgbox\tTIRVO2022\tZur Ausführung des Programmes werden noch Dateien benötigt.\\n"
                             "Diese sind aufgrund ihrer Größe nicht im Lieferumfang enthalten.\\n"
                             "Die benötigten Dateien werden jetzt erzeugt.\\n\\n"
                             "Klicken Sie auf [OK] um den Vorgang zu starten.\n";
const std::string kErrorBox = "msgbox\tTIRVO2022\tDie Datei(en) konnten nicht erzeugt werden!\\n"
                              "Bitte wenden Sie sich an den Hersteller.\n";

class BasefilesTest : public testenv::ProgramFolderTest {
protected:
    // The base class must run first, since home() and tmp() are used here. The DAT folder is not
    // created, which the test of a failing generation relies on.
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modals.log").c_str(), 1);
        gBasefileDa0 = home() + "/DAT/5aus50.da0";
        gBasefileDat = home() + "/DAT/5aus50.dat";
    }
    void TearDown() override
    {
        // An answer still queued means that the code asked less often than the test expected.
        EXPECT_EQ(TestResponder::Pending(), 0u) << "an expected box was not shown";
        ProgramFolderTest::TearDown();
    }
    // Paths of all folders at any depth, relative to the program folder. Files are left out.
    std::set<std::string> folders() const
    {
        std::set<std::string> all;
        for (const auto& e : fs::recursive_directory_iterator(home()))
            if (e.is_directory())
                all.insert(fs::relative(e.path(), home()).string());
        return all;
    }
    std::string modals() const { return testenv::ReadFile(tmp("modals.log")); }
    // A file of the base file's exact length without writing 50 MB: a marker
    // at its start, the rest a hole.
    void completeFile(const std::string& path, const std::string& marker)
    {
        testenv::WriteFile(path, marker);
        // Extending the file fills it with zeros that take no disk space. The marker has to be
        // shorter than the full length, or it would be cut.
        fs::resize_file(path, static_cast<uintmax_t>(Basefile::kLaenge));
    }
    // Returns fewer than n bytes for a shorter file and an empty string for one that cannot be
    // opened.
    static std::string head(const std::string& path, size_t n)
    {
        std::string bytes(n, '\0');
        FILE* f = std::fopen(path.c_str(), "rb");
        bytes.resize(f ? std::fread(bytes.data(), 1, n, f) : 0);
        if (f)
            std::fclose(f);
        return bytes;
    }
    // True if a temporary file of either base file is still there, as after a write that was not
    // finished.
    bool workFilesLeft() const
    {
        return fs::exists(platform::WorkFile::PathFor(gBasefileDa0))
            || fs::exists(platform::WorkFile::PathFor(gBasefileDat));
    }
};

TEST_F(BasefilesTest, FolderTreeAsNamedWithTheSlipTypeFolders)
{
    modMain::CreateOrdner();
    EXPECT_EQ(folders(), std::set<std::string>(kTree.begin(), kTree.end())) << "empty slip type: folders 1 to 27 only";

    // With both values set, one folder for the slip type and one for the game inside it are added
    // to the tree.
    gSpielscheinTyp = "Österreich";
    gSpielart = "RZ5aus50_2aus12";
    modMain::CreateOrdner();
    auto want = std::set<std::string>(kTree.begin(), kTree.end());
    want.insert({"Österreich", "Österreich/RZ5aus50_2aus12"});
    EXPECT_EQ(folders(), want);
    EXPECT_TRUE(fs::is_empty(home() + "/DAT")) << "existing folders are left alone";
}

// Combines three obstacles in one call: folders that exist in lower case, a file in place of a
// folder, and a slip type with a path leading upwards.
TEST_F(BasefilesTest, FolderTreeTakesExistingFoldersInAnyCaseAndSkipsWhatCannotBeMade)
{
    fs::create_directories(home() + "/dat");
    fs::create_directories(home() + "/systeme/eigene");
    testenv::WriteFile(home() + "/Zips", "a file in the way");
    gSpielscheinTyp = "  ../Bayern";
    modMain::CreateOrdner();
    auto got = folders();
    EXPECT_EQ(got.count("DAT"), 0u);
    EXPECT_EQ(got.count("Systeme"), 0u);
    EXPECT_EQ(got.count("systeme/eigene/Bank4"), 1u);
    EXPECT_EQ(got.count("systeme/Profi/Bank0"), 1u);
    EXPECT_EQ(got.count("INFO"), 1u) << "the folders after the blocked one are still made";
    EXPECT_FALSE(fs::exists(home() + "/../Bayern")) << "a slip type never leads out of the program folder";
    // 27 minus one: the lower-case folders each stand in for their counterpart, Zips is blocked by
    // the file, and the slip type adds nothing.
    EXPECT_EQ(got.size(), kTree.size() - 1);
}

TEST_F(BasefilesTest, FirstStartGeneratesThePristineAndTheWorkingCopy)
{
    fs::create_directories(home() + "/DAT");
    TestResponder::Push("msgbox OK");
    modMain::PrepareBasefiles();
    EXPECT_EQ(modals(), kInfoBox);
    ASSERT_TRUE(Basefile::IsComplete(gBasefileDa0));
    std::string da0 = testenv::ReadFile(gBasefileDa0);
    EXPECT_EQ(testenv::ToHex(da0.substr(0, 24)),
              "01 00 00 00 01 02 03 04 05 00 00 00 40 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ(testenv::ToHex(da0.substr(da0.size() - 24, 9)), "68 54 20 00 2e 2f 30 31 32");
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both files, some 50 MB each, on a
    // difference.
    EXPECT_TRUE(testenv::ReadFile(gBasefileDat) == da0) << "the working copy is a copy of the pristine one";
    EXPECT_FALSE(workFilesLeft());
}

TEST_F(BasefilesTest, LaterStartsAskNothingAndCopyOnlyWhatIsMissing)
{
    // The markers differ so that the start of the working copy tells whether it was left alone or
    // copied anew.
    completeFile(gBasefileDa0, "pristine");
    completeFile(gBasefileDat, "working");
    modMain::PrepareBasefiles(); // no answer queued: any box fails the test
    EXPECT_EQ(head(gBasefileDat, 7), "working");

    fs::remove(gBasefileDat);
    modMain::PrepareBasefiles();
    EXPECT_EQ(modals(), "");
    // The marker proves a copy: a generated file would begin with other bytes.
    EXPECT_EQ(head(gBasefileDat, 8), "pristine");
    EXPECT_TRUE(Basefile::IsComplete(gBasefileDat));
}

// An interrupted generation is not trusted: generated anew, and the working
// copy made from the new pristine copy.
TEST_F(BasefilesTest, PristineCopyOfAnyOtherLengthIsGeneratedAnew)
{
    testenv::WriteFile(gBasefileDa0, std::string(1000, '\x7f'));
    // This working copy has the right length and would pass as complete. It must still be
    // replaced, because the pristine copy it came from is generated anew.
    completeFile(gBasefileDat, "stale working copy");
    TestResponder::Push("msgbox OK");
    modMain::PrepareBasefiles();
    EXPECT_EQ(modals(), kInfoBox);
    ASSERT_TRUE(Basefile::IsComplete(gBasefileDa0));
    EXPECT_EQ(testenv::ToHex(head(gBasefileDat, 9)), "01 00 00 00 01 02 03 04 05");
    EXPECT_FALSE(workFilesLeft());
}

TEST_F(BasefilesTest, GenerationFailureEndsTheProgramWithItsMessage)
{
    // no DAT folder: the pristine copy cannot be written
    TestResponder::Push("msgbox OK");
    // The second answer is for the error box that follows the information box.
    TestResponder::Push("msgbox OK");
    EXPECT_EXIT(modMain::CreateBasefile(), ::testing::ExitedWithCode(1), "");
    // EXPECT_EXIT runs the call in a child process, so the answers are used up only there. Without
    // clearing the parent's queue, TearDown would report two boxes as not shown. The log is a file
    // and so carries the child's boxes over.
    TestResponder::Clear();
    EXPECT_EQ(modals(), kInfoBox + kErrorBox);
    EXPECT_FALSE(fs::exists(gBasefileDa0));
    EXPECT_FALSE(workFilesLeft());
}

TEST_F(BasefilesTest, RestoreReplacesTheWorkingCopyOnlyFromACompletePristineCopy)
{
    fs::create_directories(home() + "/DAT");
    testenv::WriteFile(gBasefileDat, "changed during the session");
    EXPECT_FALSE(modMain::RestoreBasefile()) << "no pristine copy";
    testenv::WriteFile(gBasefileDa0, "short");
    EXPECT_FALSE(modMain::RestoreBasefile()) << "incomplete pristine copy";
    // Neither refused restore may touch the working copy, even though it differs from the pristine
    // one.
    EXPECT_EQ(testenv::ReadFile(gBasefileDat), "changed during the session");

    completeFile(gBasefileDa0, "pristine");
    EXPECT_TRUE(modMain::RestoreBasefile());
    EXPECT_TRUE(Basefile::IsComplete(gBasefileDat));
    EXPECT_EQ(head(gBasefileDat, 8), "pristine");
    fs::remove(gBasefileDat);
    EXPECT_TRUE(modMain::RestoreBasefile()) << "a missing working copy is made";
    EXPECT_FALSE(workFilesLeft());
}

// The restore at every end writes only when the working copy differs: a
// byte changed anywhere, or another length.
TEST_F(BasefilesTest, RestoreWritesOnlyAWorkingCopyThatDiffers)
{
    fs::create_directories(home() + "/DAT");
    completeFile(gBasefileDa0, "pristine");
    // `make` brings the working copy into the state to be tested; `written` tells whether the
    // restore has to replace it.
    struct Case {
        const char* what;
        std::function<void()> make;
        bool written;
    };
    // The cases build on each other: the second and third change the file that the case before
    // left in place, restored to the pristine bytes.
    const Case cases[] = {
        {"the same bytes", [&] { fs::copy_file(gBasefileDa0, gBasefileDat, fs::copy_options::overwrite_existing); },
         false},
        {"a flag set near the end", [&] {
             FILE* f = std::fopen(gBasefileDat.c_str(), "r+b");
             // Twenty bytes before the end lies in the part filled with zeros, so writing a 1
             // there is a real difference. It keeps the length, and only a comparison reaching
             // that far finds it.
             std::fseek(f, Basefile::kLaenge - 20, SEEK_SET);
             std::fputc(1, f);
             std::fclose(f);
         }, true},
        {"cut short", [&] { fs::resize_file(gBasefileDat, 1000); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.make();
        struct stat before {};
        ::stat(gBasefileDat.c_str(), &before);
        EXPECT_TRUE(modMain::RestoreBasefile());
        struct stat after {};
        ::stat(gBasefileDat.c_str(), &after);
        // A changed inode number shows that another file took the place of the old one. For equal
        // bytes it has to stay the same, which proves that nothing was replaced.
        EXPECT_EQ(after.st_ino != before.st_ino, c.written);
        EXPECT_TRUE(Basefile::SameBytes(gBasefileDa0, gBasefileDat));
    }
    EXPECT_FALSE(workFilesLeft());
}

} // namespace

} // namespace test_Basefiles_cases
