// The start-up check of the run-time libraries and its LADEFEHLER.LOG.
#include "TestEnv.h"
#include "core/CheckComponents.h"
#include "core/Globals.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <stdexcept>

namespace fs = std::filesystem;
namespace test_CheckComponents_cases {
using modMain::Component;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // The name is kept as a pointer, not copied, so it must outlive the object; a string literal
    // does.
    ScopedEnv(const char* name, const std::string& value) : name_(name)
    {
        // The old value is copied before setenv runs, since that call may invalidate the pointer
        // from getenv.
        if (const char* old = std::getenv(name))
            old_ = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv()
    {
        // An empty old_ means the variable was not set before, which differs from being set to an
        // empty text, so it is removed again.
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// The probe returns the given result without touching the system: nullopt stands for a library
// that is not there, an empty text for one that is there but tells no version.
Component fake(const std::string& file, const std::string& min, std::optional<std::string> found)
{
    return {file, "pkg-" + file, min, [found] { return found; }};
}

class CheckComponentsTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gVersion = "22.1.0";
        // The share folder is redirected to a new one without a setup.sh, so the log takes form B
        // until a test writes that script.
        share_ = std::make_unique<ScopedEnv>("TIRVO_SHARE_DIR", tmp("share"));
        fs::create_directories(tmp("share"));
    }
    void TearDown() override
    {
        // The variable gets its old value back before the base class cleans up, the reverse of the
        // order in SetUp.
        share_.reset();
        ProgramFolderTest::TearDown();
    }
    // Reads the log anew on each call, so a test can look at it again after another check. The
    // line end that closes the file adds no empty entry to the list.
    std::vector<std::string> log()
    {
        return platform::SplitLines(testenv::ReadFile(platform::ProgPath("LADEFEHLER.LOG")));
    }
    std::unique_ptr<ScopedEnv> share_;
};

// Lines 1-4, the advice, the empty line and line 7: what every log starts with.
constexpr size_t kHeadFormB = 4 + 6 + 2;
// The advice of form A is one line longer, so its head has 13 lines where form B has 12. In form B
// the advice fills the indices 4 to 9, the empty line is 10 and the heading of the list 11.
constexpr size_t kHeadFormA = 4 + 7 + 2;

TEST_F(CheckComponentsTest, PassingLibrariesLeaveOnlyTheHead)
{
    const std::vector<Component> table = {
        fake("libA.so.1", "6.4.0", "6.4.0"),   // exactly at its minimum
        fake("libB.so.1", "6.4.0", "6.10.1"),  // numbers compare as numbers
        fake("libC.so.4", "7.88.0", ""),       // tells no version
    };
    // The log is written even when every library passes; success shows in the return value and in
    // nothing following the head.
    EXPECT_TRUE(modMain::CheckComponents(table));
    auto lines = log();
    ASSERT_EQ(lines.size(), kHeadFormB);
    EXPECT_EQ(lines[0], "Diverse Komponenten fehlen bzw. sind veraltet");
    EXPECT_EQ(lines[1], "TIRVO2022 kann in dieser Version auf diesem PC nicht ausgeführt werden!");
    EXPECT_EQ(lines[5], "Version 22.1.0 oder höher als Administrator installieren.");
    // The install command names the packages of the whole table, not just those of libraries that
    // failed.
    EXPECT_NE(lines[6].find("sudo apt-get install pkg-libA.so.1 pkg-libB.so.1 pkg-libC.so.4"), std::string::npos)
        << lines[6];
    EXPECT_EQ(lines[kHeadFormB - 2], "");
    EXPECT_EQ(lines.back(), "Folgende Laufzeitbibliotheken fehlen oder sind veraltet:");
    // CR LF line ends, the last line ended too
    EXPECT_EQ(testenv::ReadFile(platform::ProgPath("LADEFEHLER.LOG")).substr(0, 47),
              "Diverse Komponenten fehlen bzw. sind veraltet\r\n");

    // with the set-up shipped, the advice names it (form A)
    testenv::WriteFile(tmp("share/setup.sh"), "#!/bin/sh\n");
    // The script is looked for on each check, so the same table now gives the other form.
    EXPECT_TRUE(modMain::CheckComponents(table));
    lines = log();
    ASSERT_EQ(lines.size(), kHeadFormA);
    EXPECT_EQ(lines[4], "Im Ordner '" + tmp("share") + "/' befindet sich das Skript 'setup.sh',");
    EXPECT_EQ(lines[7], "'sudo bash " + tmp("share") + "/setup.sh' eingeben und starten.");
}

TEST_F(CheckComponentsTest, MissingAndOutdatedLibrariesAreListedWithTheClosingLines)
{
    const std::vector<Component> table = {
        fake("libOk.so.6", "6.4.0", "6.4.0"),
        fake("libOld.so.6", "6.4.0", "6.3.99"),  // one below its minimum
        fake("libGone.so.4", "7.88.0", std::nullopt),
    };
    std::string text;
    EXPECT_FALSE(modMain::CheckComponents(table, &text));
    auto lines = log();
    EXPECT_EQ(text, testenv::ReadFile(platform::ProgPath("LADEFEHLER.LOG")));
    // Two findings and six closing lines follow the 12 of the head, 20 in all. The library that
    // passes gets no line, and the findings keep the order of the table.
    ASSERT_EQ(lines.size(), kHeadFormB + 2 + 6);
    EXPECT_EQ(lines[kHeadFormB],
              "Die Datei libOld.so.6 (Paket pkg-libOld.so.6) hat die Version 6.3.99 und ist älter als die Version 6.4.0");
    EXPECT_EQ(lines[kHeadFormB + 1],
              "Die Datei libGone.so.4 (Paket pkg-libGone.so.4) ist nicht im Bibliotheksverzeichnis vorhanden!");
    EXPECT_EQ(lines[kHeadFormB + 2], "");
    // The platform line follows the pointer size of the running program.
    EXPECT_EQ(lines[kHeadFormB + 3], sizeof(void*) == 8 ? "Systemplattform: 64 Bit" : "Systemplattform: 32 Bit");
    EXPECT_EQ(lines[kHeadFormB + 4], "Bibliotheks-Ordner: " + modMain::GetSystemFolder());
    EXPECT_EQ(lines[kHeadFormB + 5], "");
    EXPECT_EQ(lines[kHeadFormB + 6], "Den Text-Inhalt dieser Meldung finden Sie in der Datei:");
    EXPECT_EQ(lines[kHeadFormB + 7], platform::ProgPath("LADEFEHLER.LOG"));

    // the next start writes the log anew
    EXPECT_TRUE(modMain::CheckComponents({table[0]}));
    EXPECT_EQ(log().size(), kHeadFormB);
}

// A probe that throws fails the check itself: the start names that failure
// and still writes the log of what was found before it.
TEST_F(CheckComponentsTest, AFailingProbeFailsTheCheckWithItsNotice)
{
    // The return type is spelled out because a body that only throws would be deduced as void,
    // which does not fit the probe's type.
    Component broken{"libBroken.so.1", "pkg-broken", "1.0", [] () -> std::optional<std::string> {
                         throw std::runtime_error("probe");
                     }};
    const modMain::ComponentCheck check = modMain::CheckComponents({fake("libOk.so.6", "6.4.0", "6.4.0"), broken});
    EXPECT_FALSE(check);
    EXPECT_EQ(check.error, "Beim Prüfen der Laufzeitbibliotheken ist ein Fehler aufgetreten.");
    // The broken library adds no line of its own: its failure is told through error, and the log
    // stays at the head because the library before it passed.
    EXPECT_EQ(log().size(), kHeadFormB);

    // An empty error marks a check that ran to its end.
    EXPECT_EQ(modMain::CheckComponents({fake("libOk.so.6", "6.4.0", "6.4.0")}).error, "");
}

TEST(CheckComponents, VersionsCompareNumberByNumber)
{
    // The result must be exactly 1, 0 or -1. Parts left out count as zero, so 6.4 equals 6.4.0
    // while 7 is below 7.0.1, and 6.10.0 is above 6.9.9 although it sorts lower as text.
    struct Case { const char* a; const char* b; int want; };
    const Case cases[] = {
        {"6.4.2", "6.4.0", 1}, {"6.4.0", "6.4.0", 0}, {"6.4", "6.4.0", 0}, {"6.3.99", "6.4.0", -1},
        {"6.10.0", "6.9.9", 1}, {"7.88.1", "7.88.0", 1}, {"7", "7.0.1", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::CompareVersions(c.a, c.b), c.want) << c.a << " vs " << c.b;
}

TEST(CheckComponents, ProbesFindTheInstalledLibrariesAndTheirVersions)
{
    // At least two numbers joined by a dot are required, so a bare 6 taken from the file name
    // would not pass as a version.
    const std::regex version(R"(\d+(\.\d+)+)");
    // This test asks the real system, so it needs Qt 6 and curl installed where it runs.
    auto qt = modMain::ProbeSharedLibrary("libQt6Core.so.6");
    ASSERT_TRUE(qt.has_value());
    EXPECT_TRUE(std::regex_match(*qt, version)) << *qt;
    EXPECT_EQ(qt->rfind("6.", 0), 0u) << *qt;
    auto curl = modMain::ProbeCurl();
    ASSERT_TRUE(curl.has_value());
    EXPECT_TRUE(std::regex_match(*curl, version)) << *curl;
    EXPECT_FALSE(modMain::ProbeSharedLibrary("libTirvoNoSuchLibrary.so.1").has_value());
    const std::string folder = modMain::GetSystemFolder();
    EXPECT_TRUE(fs::is_directory(folder)) << folder;
    EXPECT_EQ(folder.back(), '/');
}

} // namespace

} // namespace test_CheckComponents_cases
