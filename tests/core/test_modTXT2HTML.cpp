// Reports go to the user's program for their type; nothing else does.
#include "TestEnv.h"

#include "core/modTXT2HTML.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <filesystem>

using namespace testenv;

namespace test_modTXT2HTML_cases {
namespace {

// Points TIRVO_SHELL_LOG at a file in the test's folder, from which opened() reads back what was
// handed on. The variable is removed again so that later tests don't inherit it.
class ShellOpenFile : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_SHELL_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> opened() { return platform::SplitLines(platform::ReadTextFile(tmp("shell.log"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("")); }
};

TEST_F(ShellOpenFile, HandsOnOnlyExistingReportsAndNoPrograms)
{
    const std::string ordner = home() + "/Program Files/TIRVO 2022/REPORT";
    struct Fall {
        const char* name;
        std::string inhalt;   // empty: the file is not made
        bool geoeffnet;
    };
    // The ending is matched without regard to case, but it isn't enough: a program header or a
    // "#!" line is refused even under .htm or .txt. "\x7F" stands apart from "ELF" because E and F
    // are hex digits and would join the escape.
    const Fall faelle[] = {
        {"Quoteninfo.htm", "<html></html>", true},
        {"Bericht mit Blanks.HTML", "<html></html>", true},
        {"Liste.txt", "01 02 03", true},
        {"Druck.pdf", "%PDF-1.4", true},
        {"Export.xls", "\xD0\xCF\x11\xE0", true},
        {"fehlt.htm", "", false},
        {"start.sh", "#!/bin/sh\necho", false},
        {"setup.exe", "MZ\x90", false},
        {"getarnt.htm", "\x7F" "ELF\x02\x01", false},
        {"skript.txt", "#!/bin/sh\nrm -rf ~", false},
        {"ohne_endung", "<html></html>", false},
    };
    // Collects the expected log lines in call order. Comparing the whole log at the end also
    // catches a file that was opened although the call returned false.
    std::vector<std::string> erwartet;
    for (const Fall& f : faelle) {
        const std::string pfad = ordner + "/" + f.name;
        if (!f.inhalt.empty())
            WriteFile(pfad, f.inhalt);
        EXPECT_EQ(modTXT2HTML::ShellOpenFile(pfad), f.geoeffnet) << f.name;
        if (f.geoeffnet)
            erwartet.push_back("open " + pfad);
    }
    // a folder named like a page is no page
    std::filesystem::create_directories(ordner + "/ordner.htm");
    EXPECT_FALSE(modTXT2HTML::ShellOpenFile(ordner + "/ordner.htm"));
    EXPECT_EQ(opened(), erwartet);
}

} // namespace

} // namespace test_modTXT2HTML_cases
