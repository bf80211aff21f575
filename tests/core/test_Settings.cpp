/*
 * Checks how settings are stored and read back, in ini files and in the registry that the platform
 * layer keeps in a file. The first tests write a value, read it through another call and look at
 * number conversion, letter case and defaults. The last one makes an ini file unwritable in
 * several ways on a small disk of its own and follows which failures reach the user. That report
 * is global to the program, so the test has to switch it off again.
 */
#include "SmallDisk.h"
#include "TestEnv.h"
#include "core/FileErrorBox.h"
#include "core/modRegisterTools.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace test_Settings_cases {
namespace {

using namespace modRegisterTools;
using namespace modSubroutinen;
using namespace testenv;

class Settings : public testenv::ProgramFolderTest {};

TEST_F(Settings, NumericIniReadsFollowVal)
{
    std::string ini = tmp("H.ini");
    testenv::WriteFile(ini, "[S]\r\nA=12\r\nB= 2,5\r\nC=abc\r\nD=\r\nE=2.5\r\nF=3.5kg\r\n");
    struct Case { const char* key; double val; int32_t lng; };
    // Reading stops at the first character that does not belong to a number, so " 2,5" gives 2 and
    // "3.5kg" gives 3.5. The whole number is rounded half to even: 2.5 becomes 2, 3.5 becomes 4.
    const Case cases[] = {{"A", 12, 12}, {"B", 2, 2}, {"C", 0, 0}, {"D", 0, 0}, {"E", 2.5, 2}, {"F", 3.5, 4}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(ReadIniVal("S", c.key, "", ini), c.val) << c.key;
        // The default 99 counts only for a missing key; "abc" and an empty value are there and
        // read as 0.
        EXPECT_EQ(ReadIniLong("S", c.key, 99, ini), c.lng) << c.key;
    }
    EXPECT_EQ(ReadIniLong("S", "fehlt", 99, ini), 99);
    // Here the default is a text and goes through the same number reading.
    EXPECT_DOUBLE_EQ(ReadIniVal("S", "fehlt", "7", ini), 7);

    ASSERT_TRUE(WriteIni("S", "Zahl", int64_t{-42}, ini));
    // Section and key are found whatever their letter case, and the same holds for deleting below.
    EXPECT_EQ(ReadIni("s", "ZAHL", "", ini), "-42");
    ASSERT_TRUE(DeleteIniKey("S", "zahl", ini));
    EXPECT_EQ(ReadIni("S", "Zahl", "weg", ini), "weg");
}

TEST_F(Settings, RegistryValuesReadBackAsText)
{
    const std::string key = "Software\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
    RegSetDword(HKEY_LOCAL_MACHINE, key, "TIRVO2022.exe", "11001");
    EXPECT_EQ(RegGetValue(HKEY_LOCAL_MACHINE, key, "TIRVO2022.exe"), "11001");
    RegSetDword(HKEY_LOCAL_MACHINE, key, "Null", "0");
    EXPECT_EQ(RegGetValue(HKEY_LOCAL_MACHINE, key, "null"), "0");
    RegSetDword(HKEY_LOCAL_MACHINE, key, "Gross", "70000");
    // Cut to 16 bits, 70000 would come back as 70000 - 65536 = 4464.
    EXPECT_EQ(RegGetValue(HKEY_LOCAL_MACHINE, key, "Gross"), "70000") << "no cut to 16 bits";
    // Every level of a deep key exists afterwards
    EXPECT_TRUE(RegOpenKey(HKEY_LOCAL_MACHINE, "Software\\Microsoft\\Internet Explorer"));

    RegSetString(HKEY_CURRENT_USER, "TIRVO2022", "ORDNER", "/daten");
    RegSetString(HKEY_CLASSES_ROOT, ".qxt", "", "TIRVO2022.Tippliste");
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "tirvo2022", "ordner"), "/daten");
    EXPECT_EQ(RegGetValue(HKEY_CLASSES_ROOT, ".qxt", ""), "TIRVO2022.Tippliste");
    // The explicit length 9 carries the zero byte and "rest" into the call; the value read back
    // ends before the zero.
    RegSetString(HKEY_CURRENT_USER, "TIRVO2022", "ORDNER", std::string("/neu\0rest", 9));
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "TIRVO2022", "ORDNER"), "/neu");
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "TIRVO2022", "fehlt"), "");

    platform::registry::SetString(platform::registry::Root::CurrentUser, "TIRVO2022", "Pfad", "%HOME%",
                                  platform::registry::Kind::ExpandString);
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "TIRVO2022", "Pfad"), "") << "expandable texts are not read";
}

TEST_F(Settings, ReadingAMissingKeyCreatesNothing)
{
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "Fehlt\\Tiefer", "x"), "");
    // Not even the registry file may appear through a read. Once it exists, its bytes are compared
    // before and after further failed lookups.
    EXPECT_FALSE(fs::exists(registryFile()));
    RegSetString(HKEY_CURRENT_USER, "Da", "x", "1");
    std::string before = testenv::ReadFile(registryFile());
    EXPECT_EQ(RegGetValue(HKEY_CURRENT_USER, "Da\\Fehlt", "x"), "");
    EXPECT_FALSE(RegOpenKey(HKEY_CURRENT_USER, "Da\\Fehlt"));
    EXPECT_EQ(testenv::ReadFile(registryFile()), before);
}

TEST_F(Settings, PerUserApplicationSettings)
{
    namespace reg = platform::registry;
    EXPECT_EQ(reg::GetSetting("TIRVO2022", "RecentFiles", "File1", "leer"), "leer");
    ASSERT_TRUE(reg::SaveSetting("TIRVO2022", "RecentFiles", "File1", "/a/B.qxt"));
    EXPECT_EQ(reg::GetSetting("TIRVO2022", "RecentFiles", "file1"), "/a/B.qxt");
    ASSERT_TRUE(reg::DeleteSetting("TIRVO2022", "RecentFiles", std::string_view("File1")));
    EXPECT_EQ(reg::GetSetting("TIRVO2022", "RecentFiles", "File1", "leer"), "leer");
}

// A settings file that cannot be written: one box with the file and the
// reason for all the keys of a save, the file as it was, no work file left;
// once a write succeeds again, the next failure is told again. A caller
// that tells the failure itself gets no second box.
TEST_F(Settings, ASettingsFileThatCannotBeWrittenIsToldOnceWithItsReason)
{
    using platform::modal::TestResponder;
    namespace pp = platform::profile;
    testenv::SmallDisk disk(tmp("INI"), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string log = tmp("modal.log");
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    FileErrorBox::ReportSettingsWrites();
    // the other tests of this program run without the report
    struct Ende {
        // As a destructor this also runs when a failed assertion leaves the test early.
        ~Ende()
        {
            platform::profile::SetWriteFailureReport(nullptr);
            ::unsetenv("TIRVO_TEST_LOG");
        }
    } ende;
    const std::string ini = tmp("INI/TIRVO2022.ini");
    const std::string before = "[Program]\r\nAnzStars=12\r\n";
    for (const testenv::WriteBlock& c : testenv::WriteBlocks(disk, ini)) {
        WriteFile(ini, before);
        // The log starts empty for each cause, so the count of boxes below belongs to this round
        // alone.
        fs::remove(log);
        auto sperre = c.block();
        // Some causes hand back no lock object, which is fine; only a lock that cannot be set
        // makes the round pointless.
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << c.what << ": the file system keeps no immutable flag";
            continue;
        }
        // One answer is queued for the three failing saves that follow. Pending 0 shows that a box
        // used it, and the count of 1 in the log shows that no second box came.
        TestResponder::Push("msgbox OK");
        EXPECT_FALSE(WriteIni("Program", "Sprache", "deutsch", ini)) << c.what;
        EXPECT_FALSE(WriteIni("Program", "AnzStars", 2, ini)) << c.what;
        pp::Document doc(ini);
        doc.Set("Fenster", "TOP", "120");
        EXPECT_FALSE(doc.Save()) << c.what;
        {
            // While this object lives, a failed write is left for the caller to tell.
            pp::CallerReports selbst;
            EXPECT_FALSE(WriteIni("Program", "Name", "x", ini)) << c.what;
        }
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.what;
        const std::string text = testenv::ReadFile(log);
        EXPECT_EQ(testenv::Occurrences(text, "msgbox"), 1u) << c.what << "\n" << text;
        // The log keeps each box on one line, so the line break between file and reason appears as
        // a backslash and an n.
        EXPECT_NE(text.find("msgbox\tEinstellungen speichern\t" + ini + "\\n" + c.reason), std::string::npos)
            << c.what << "\n" << text;
        // The cause must be gone before the next writes, which are expected to succeed.
        sperre.reset();
        disk.Unblock();
        EXPECT_EQ(testenv::ReadFile(ini), before) << c.what;
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(ini))) << c.what;

        // written again once the cause is gone; a later failure is a new one
        EXPECT_TRUE(WriteIni("Program", "Sprache", "deutsch", ini)) << c.what;
        sperre = c.block();
        TestResponder::Push("msgbox OK");
        EXPECT_FALSE(WriteIni("Program", "Sprache", "englisch", ini)) << c.what;
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.what << ": told again";
        sperre.reset();
        disk.Unblock();
        // This success also ends the told state, so the first failure of the next round brings its
        // box again.
        EXPECT_TRUE(WriteIni("Program", "Sprache", "italienisch", ini)) << c.what;
    }
}

} // namespace

} // namespace test_Settings_cases
