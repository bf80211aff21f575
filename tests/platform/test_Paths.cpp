#include "TestEnv.h"
#include "platform/Paths.h"

#include <filesystem>
#include <string>
#include <vector>

namespace test_Paths_cases {
namespace {

TEST(Paths, ReplaceExtensionNeverYieldsTheListItself)
{
    struct Case { const char* path; const char* ext; const char* want; };
    const Case cases[] = {
        {"/a/X.QXT", ".ini", "/a/X.ini"},
        {"/a/X.qxt", ".tmp", "/a/X.tmp"},
        {"/a.b/list", ".ini", "/a.b/list.ini"},
        {"/a/X.ini", ".ini", "/a/X.ini.ini"},
        {"/a/my.list.qxt", ".bak", "/a/my.list.bak"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ReplaceExtension(c.path, c.ext), c.want) << c.path;
}

// Names stored by the Windows program keep backslashes; both separators end
// a folder.
TEST(Paths, FileNamePartTakesTheLastComponent)
{
    struct Case { const char* path; const char* want; };
    const Case cases[] = {
        {"/t/Tipps/Liste.qxt", "Liste.qxt"},
        {"C:\\Tipps\\Liste.qxt", "Liste.qxt"},
        {"C:\\Tipps/Unter\\x y.qxt", "x y.qxt"},
        {"Liste.qxt", "Liste.qxt"},
        {"/t/Tipps/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::FileNamePart(c.path), c.want) << c.path;
}

// A typed name gets ".qxt" only when it does not end in it, in any case;
// its companion file then comes from the real extension.
TEST(Paths, TypedNamesGetTheirExtensionOnce)
{
    struct Case { const char* typed; const char* list; const char* ini; };
    const Case cases[] = {
        {"Meine", "Meine.qxt", "Meine.ini"},
        {"Meine.QXT", "Meine.QXT", "Meine.ini"},
        {"Meine.qxt", "Meine.qxt", "Meine.ini"},
        {"Neu.Qxt", "Neu.Qxt", "Neu.ini"},
        {"Liste.txt", "Liste.txt.qxt", "Liste.txt.ini"},
        {"a.qxt.b", "a.qxt.b.qxt", "a.qxt.b.ini"},
    };
    for (const auto& c : cases) {
        const std::string list = platform::WithExtension(c.typed, ".qxt");
        EXPECT_EQ(list, c.list) << c.typed;
        EXPECT_EQ(platform::ReplaceExtension(list, ".ini"), c.ini) << c.typed;
    }
}

class PathsTest : public testenv::ProgramFolderTest {};

TEST_F(PathsTest, ProgPathResolvesExistingComponentsWithoutCase)
{
    std::filesystem::create_directories(home() + "/Dat");
    testenv::WriteFile(home() + "/Dat/5aus50.DA0", "x");
    EXPECT_EQ(platform::ProgPath("\\DAT\\5aus50.da0"), home() + "/Dat/5aus50.DA0");
    EXPECT_EQ(platform::ProgPath("DAT/new.txt"), home() + "/Dat/new.txt");
    EXPECT_EQ(platform::ProgPath("Makro/MAIN.mak"), home() + "/Makro/MAIN.mak");
    EXPECT_TRUE(platform::HasExtension("A.QXT", ".qxt"));
    EXPECT_FALSE(platform::HasExtension("A.qxt.bak", ".qxt"));
}

// A name is found whatever the case of its parts; one that is there as
// written comes back as written, doubled slashes and a trailing one go.
TEST_F(PathsTest, ResolveCaseKeepsWhatIsThereAndFindsTheRest)
{
    std::filesystem::create_directories(home() + "/Dat");
    testenv::WriteFile(home() + "/Dat/5aus50.DA0", "x");
    const std::string h = home();
    const struct {
        std::string given, want;
    } cases[] = {
        {h + "/Dat/5aus50.DA0", h + "/Dat/5aus50.DA0"},
        {h + "/dat/5AUS50.da0", h + "/Dat/5aus50.DA0"},
        {h + "/Dat//5aus50.DA0", h + "/Dat/5aus50.DA0"},
        {h + "/Dat/", h + "/Dat"},
        {h + "/Dat/./5aus50.DA0", h + "/Dat/./5aus50.DA0"},
        {h + "/Dat/../Dat/5aus50.DA0", h + "/Dat/../Dat/5aus50.DA0"},
        {h + "\\Dat\\5aus50.DA0", h + "/Dat/5aus50.DA0"},
        {h + "/DAT/neu.txt", h + "/Dat/neu.txt"},
        {h + "/Dat/neu.txt", h + "/Dat/neu.txt"},
        {h + "/Neu/DAT/5aus50.da0", h + "/Neu/DAT/5aus50.da0"},
        {h + "/dat/Neu/x.txt", h + "/Dat/Neu/x.txt"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(platform::ResolveCase(c.given), c.want) << c.given;

    // a folder of many entries is read in several pieces: each name is found
    std::filesystem::create_directories(h + "/Viele");
    std::vector<std::string> names;
    for (int i = 0; i < 300; ++i) {
        names.push_back("Eintrag_" + std::to_string(i) + "_mit_einem_langen_Namen.txt");
        testenv::WriteFile(h + "/Viele/" + names.back(), "");
    }
    int missed = 0;
    for (const auto& n : names)
        missed += platform::ResolveCase(h + "/VIELE/" + platform::ToUpperAscii(n)) != h + "/Viele/" + n;
    EXPECT_EQ(missed, 0);
}

// Paths the settings keep: relative inside the program folder (so a copied
// folder uses its own files), as they are outside it; an absolute path of an
// older INI is read as it is.
TEST_F(PathsTest, StoredPathsAreRelativeInsideTheProgramFolder)
{
    std::filesystem::create_directories(home() + "/Makro");
    std::filesystem::create_directories(home() + "/Textdateien");
    struct Case {
        std::string path, stored, readBack;
    };
    const std::vector<Case> cases = {
        {home() + "/Makro/MAIN.mak", "Makro/MAIN.mak", home() + "/Makro/MAIN.mak"},
        {home() + "/Textdateien/", "Textdateien/", home() + "/Textdateien/"},
        {home() + "/", "./", home() + "/"},
        {home(), "./", home() + "/"},
        // a neighbour whose name only begins like the program folder
        {home() + "2/Makro/MAIN.mak", home() + "2/Makro/MAIN.mak", home() + "2/Makro/MAIN.mak"},
        {"/woanders/Export/", "/woanders/Export/", "/woanders/Export/"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::StoredPath(c.path), c.stored) << c.path;
        EXPECT_EQ(platform::FromStoredPath(c.stored), c.readBack) << c.stored;
    }
    // what older settings hold
    EXPECT_EQ(platform::FromStoredPath("C:\\Tirvo\\Makro\\MAIN.mak"), "C:\\Tirvo\\Makro\\MAIN.mak");
    EXPECT_EQ(platform::FromStoredPath("makro/main.mak"), home() + "/Makro/main.mak");
}

// An absolute path an older INI kept of the program folder it was written
// in: read in a copy or a moved folder, it names the same file here; a path
// into a folder that was no program folder stays as it is.
TEST_F(PathsTest, AnOlderIniPathIntoTheProgramFolderItCameFromIsReadHere)
{
    namespace fs = std::filesystem;
    const std::string alt = tmp("Alt"), weg = tmp("Verschoben"), fremd = tmp("Eigenes");
    for (const std::string& d : {alt + "/INI", alt + "/Makro/Sub/Makro", home() + "/INI", home() + "/Makro/Sub/Makro",
                                 fremd + "/Makro"})
        fs::create_directories(d);
    for (const std::string& f : {alt + "/Makro/MAIN.mak", home() + "/Makro/MAIN.mak", home() + "/Makro/Nur.mak",
                                 fremd + "/Makro/Meins.mak", home() + "/Makro/Meins.mak"})
        testenv::WriteFile(f, "[FLAG]\r\n");
    struct Case {
        const char* what;
        std::string stored, readBack;
    };
    const Case cases[] = {
        {"a copy (the original holds its INI folder)", alt + "/Makro/MAIN.mak", home() + "/Makro/MAIN.mak"},
        {"a file the copy does not have yet", alt + "/Makro/Neu.mak", home() + "/Makro/Neu.mak"},
        {"the first folder of the program counts", alt + "/Makro/Sub/Makro/x.mak", home() + "/Makro/Sub/Makro/x.mak"},
        {"a moved folder (the old one gone)", weg + "/Makro/Nur.mak", home() + "/Makro/Nur.mak"},
        {"a moved folder, a file not here either", weg + "/Makro/Fehlt.mak", weg + "/Makro/Fehlt.mak"},
        {"the user's own folder, no program folder", fremd + "/Makro/Meins.mak", fremd + "/Makro/Meins.mak"},
        {"already here", home() + "/Makro/MAIN.mak", home() + "/Makro/MAIN.mak"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::FromStoredPath(c.stored), c.readBack) << c.what;
        // written back, a path here is kept relative
        if (c.readBack.rfind(home() + "/", 0) == 0) {
            EXPECT_EQ(platform::StoredPath(platform::FromStoredPath(c.stored)).front(), 'M') << c.what;
        }
    }
}

} // namespace

} // namespace test_Paths_cases
