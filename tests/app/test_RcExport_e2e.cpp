// The developer's resource script export, run through the real program: the
// slip options saved under a developer command line write the state's script
// and make its slip-position library.
#include "E2E.h"

#include "platform/com.h"

#include <gtest/gtest.h>

#include <ctime>

namespace fs = std::filesystem;

namespace test_RcExport_e2e_cases {
namespace {

class RcExportE2E : public testenv::ProgramE2E {};

TEST_F(RcExportE2E, SavingTheOptionsWritesTheScriptAndItsLibrary)
{
    usePreparedProgramFolder();
    // The script is expected in this folder, so it is made before the program starts.
    fs::create_directories(home() + "/DLL/LAND");
    const std::string script = tmp("script.txt"), status = tmp("status.txt");
    // The three typed values come back under their string numbers: txtZahlTop(0) as 101, and the
    // seventh offsets, top and left, together as 807. The status bar is dumped after the save and
    // before the program closes.
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuOptionen", "set cmbLand Bayern",
                                                   "set txtZahlTop(0) 1234", "set txtOffsetTop(7) 55",
                                                   "set txtOffsetLeft(7) 66", "click cmdButton(1)",
                                                   "dump StatusBar1 " + status, "click cmdButton(0)"}));
    // The answers are used in order: Yes lets the script be written, OK closes the box that
    // follows.
    Result r = start({"RCDEV"}, {"msgbox Yes", "msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("RC-File schreiben?"), std::string::npos) << r.log;

    const std::string rc = home() + "/DLL/LAND/QX_BAY.RC";
    const std::string text = testenv::ReadFile(rc);
    char date[16];
    std::time_t now = std::time(nullptr);
    std::strftime(date, sizeof date, "%d.%m.%Y", std::localtime(&now));
    // rfind from position 0 compares the beginning of the text alone, so the header with today's
    // local date must come first and 101 must be the first entry.
    EXPECT_EQ(text.rfind("// String Table of PRINTER- and DISPLAY-VALUES for Bayern @" + std::string(date) +
                             "\r\nSTRINGTABLE DISCARDABLE\r\nBEGIN\r\n\r\n//--- TOP-Werte der Zahlen ---//\r\n"
                             "101\t\t\"1234\"\r\n",
                         0),
              0u)
        << text.substr(0, 300);
    // Top and left offset share one string, joined by a semicolon, and 807 closes its section: the
    // next heading follows directly.
    EXPECT_NE(text.find("\r\n807\t\t\"55;66\"\r\n//--- Display-Aufteilung"), std::string::npos);
    EXPECT_NE(testenv::ReadFile(status).find("ResFile: " + rc), std::string::npos);
    EXPECT_EQ(platform::profile::GetString("Program", "AnzStars", "", mainIni()), "12");

    // The library is loaded by name and asked for its strings, which shows that it was really
    // made. 101 is the value typed above; 1213 was not typed here, so it shows that untouched
    // values get in as well.
    auto lib = platform::com::CreateObject("QX_BAY.LanguageRes");
    EXPECT_EQ(lib->LoadText(101), "1234");
    EXPECT_EQ(lib->LoadText(1213), "3120;11120");
}

// The same save as above, but with a list's path as the argument instead of RCDEV, must not ask
// about the script.
TEST_F(RcExportE2E, AListOnTheCommandLineIsNoDeveloperRun)
{
    usePreparedProgramFolder();
    fs::create_directories(tipFolder());
    const std::string list = tipFolder() + "/Leer.qxt";
    // An empty file is enough, since the path on the command line is what matters here.
    testenv::WriteFile(list, "");
    const std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuOptionen", "click cmdButton(1)",
                                                   "click cmdButton(0)"}));
    // no answers: a question would end the run unanswered
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("RC-File schreiben?"), std::string::npos) << r.log;
}

} // namespace

} // namespace test_RcExport_e2e_cases
