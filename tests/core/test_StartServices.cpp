/*
 * Exercises the services that run while the program starts: the start log, the main ini, the
 * choice of game type with its files and folders, the repair of draw records and the
 * registrations. Most of them work on global variables, so a test sets the globals or plants an
 * ini file, calls one service and then looks at globals, files and registry. The fixture points
 * the main ini and the start log into the test's program folder before each test and closes the
 * log afterwards. Game type, draw file and tip folder depend on the slip type, which wins over a
 * stored game type that contradicts it.
 */
#include "TestEnv.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/StartRegistrations.h"
#include "core/modFunktionen.h"
#include "core/modMain.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/registry.h"

#include <chrono>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;
namespace test_StartServices_cases {
namespace reg = platform::registry;

namespace {

// Counts characters in UTF-8 text by leaving out the continuation bytes, whose top two bits are
// 10. An umlaut has two bytes and counts once.
size_t chars(const std::string& s)
{
    size_t n = 0;
    for (unsigned char c : s)
        n += (c & 0xC0) != 0x80;
    return n;
}

TEST(StartLog, LineForms)
{
    const std::string t72(72, 'a'), t73(73, 'b');
    struct Case { std::string text; bool withTime; std::string want; };
    // A line is 80 wide: the text filled to 72, then 8 for the time. A text of 73 leaves no room
    // and goes without the time. Outer blanks are cut, so "Ordner OK!" with its 10 characters gets
    // 62 blanks, and a text with nothing left becomes a rule of 80 equal signs.
    const Case cases[] = {
        {t72, true, t72 + "12:34:56"},
        {t73, true, t73},
        {"", true, std::string(80, '=')},
        {"    ", true, std::string(80, '=')},
        {"  Ordner OK!  ", true, "Ordner OK!" + std::string(62, ' ') + "12:34:56"},
        {"Ordner OK!", false, "Ordner OK!"},
        {"", false, std::string(80, '=')},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::StartLogLine(c.text, c.withTime, "12:34:56"), c.want) << "[" << c.text << "]";
    // widths count characters: an umlaut still gives 80 of them
    std::string umlaut = modMain::StartLogLine("Deutsch als Sprache gewählt", true, "12:34:56");
    EXPECT_EQ(chars(umlaut), 80u);
    EXPECT_EQ(umlaut.substr(umlaut.size() - 8), "12:34:56");
}

// Gives each test its own main ini and start log. The base class must be set up first, because
// both paths are formed from the program folder. On the way out the log is closed before the base
// class tears down, also when a test stopped with the log still open.
class StartServices : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gHauptIni = platform::ProgPath("INI/TIRVO2022.ini");
        gStartLogDatei = platform::ProgPath("PROGRAMMSTART.LOG");
    }
    void TearDown() override
    {
        modMain::CloseStartLog();
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> logLines()
    {
        return platform::SplitLines(testenv::ReadFile(gStartLogDatei));
    }
};

TEST_F(StartServices, StartLogIsWrittenOnlyWhileOpenWithCrLf)
{
    modMain::WriteStartLog("lost"); // never opened: dropped
    // With false the log starts afresh, with true it goes on at the end, which is why the text
    // written before the first close is still there in the final comparison.
    ASSERT_TRUE(modMain::OpenStartLog(false));
    // gStartLogNr is 1 while the log is open and 0 otherwise; a write at 0 is dropped without an
    // error.
    EXPECT_EQ(gStartLogNr, 1);
    modMain::WriteStartLog("");
    modMain::WriteStartLog("Pfadvariable gesetzt", false);
    modMain::CloseStartLog();
    EXPECT_EQ(gStartLogNr, 0);
    modMain::WriteStartLog("after close");
    ASSERT_TRUE(modMain::OpenStartLog(true));
    modMain::WriteStartLog("appended", false);
    modMain::CloseStartLog();
    EXPECT_EQ(testenv::ReadFile(gStartLogDatei),
              std::string(80, '=') + "\r\nPfadvariable gesetzt\r\nappended\r\n");
}

TEST_F(StartServices, ReadMainIniKeepsDefaultsOfMissingKeys)
{
    // The globals get recognisable values first, so that a key missing from the ini can be seen to
    // leave them alone.
    gMakroDatei = "/p/Makro/MAIN.mak";
    gSpielart = modMain::kSpielartEuroMillions;
    gTippfeldLayout = 3;
    gTippsProSchein = 0;
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Österreich\r\n[ALLGEMEIN]\r\nART=kaputt\r\n");
    modMain::ReadMainIni();
    EXPECT_EQ(gSpielscheinTyp, "Österreich");
    EXPECT_EQ(gSpielart, modMain::kSpielartEuroMillions) << "an unknown game type is ignored";
    EXPECT_EQ(gTippfeldLayout, 3);
    EXPECT_EQ(gMakroDatei, "/p/Makro/MAIN.mak");
    EXPECT_EQ(gTippsProSchein, 0);
    // The global keeps the 0 it had; only the accessor raises it to 1, so code that divides has to
    // use the accessor.
    EXPECT_EQ(modMain::TippsProSchein(), 1) << "a slip count never divides by 0";

    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=6\r\n[ALLGEMEIN]\r\nART=QX5aus50_2aus12\r\n"
                                  "[TIPPFELD_LAYOUT]\r\nNummer=8\r\n[Filter-Makro]\r\nName=/p/Makro/Eigen.mak\r\n");
    modMain::ReadMainIni();
    EXPECT_EQ(gSpielscheinTyp, "Bayern");
    EXPECT_EQ(gSpielart, modMain::kSpielartEuroJackpot);
    EXPECT_EQ(gTippsProSchein, 6);
    EXPECT_EQ(modMain::TippsProSchein(), 6);
    EXPECT_EQ(gTippfeldLayout, 8);
    EXPECT_EQ(gMakroDatei, "/p/Makro/Eigen.mak");

    // Latvia stored under its old misspelt name is Latvia
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Lettand\r\n");
    modMain::ReadMainIni();
    EXPECT_EQ(gSpielscheinTyp, "Lettland");
    // This ini has no ART, so the game type read from the previous one still stands.
    EXPECT_EQ(gSpielart, modMain::kSpielartEuroJackpot);
}

TEST(StartNumbers, ValReadsTheLeadingNumberRoundedHalfToEven)
{
    struct Case { const char* text; int16_t want; };
    // A tie goes to the even neighbour, so "2.5" gives 2 and "3.5" gives 4. Text without a leading
    // number gives 0, and 99999 is held at 32767, the largest 16-bit value, instead of wrapping
    // round.
    const Case cases[] = {{"12", 12},   {" 7 Tipps", 7}, {"2.5", 2},   {"3.5", 4},       {"-1", -1},
                          {"abc", 0},   {"", 0},         {".", 0},     {"99999", 32767}, {"12abc", 12}};
    for (const Case& c : cases)
        EXPECT_EQ(modMain::ValInt16(c.text), c.want) << c.text;
}

TEST_F(StartServices, GameTypeFilesAndTipFolderFollowTheSlipType)
{
    EXPECT_EQ(modMain::DrawFileName(modMain::SpielartFuer("Österreich")), "RZ5_50_2_12.dat");
    EXPECT_EQ(modMain::DrawFileName(modMain::SpielartFuer("Bayern")), "QX5_50_2_12.dat");
    EXPECT_EQ(modMain::DrawFileName(modMain::SpielartFuer("Schweiz - SWISSLOS")), "RZ5_50_2_12.dat");
    struct Case { const char* slip; const char* art; std::string want; };
    // A slip type that would lead out of the home folder, or is empty, is dropped from the path. A
    // game type that is not valid is replaced by the one belonging to the slip type, so
    // "Österreich" with ".." ends in RZ5aus50_2aus12 and "Bayern" with an empty one in
    // QX5aus50_2aus12.
    const Case cases[] = {
        {"Österreich", "RZ5aus50_2aus12", home() + "/Österreich/RZ5aus50_2aus12/"},
        {"Baden-Württemberg", "QX5aus50_2aus12", home() + "/Baden-Württemberg/QX5aus50_2aus12/"},
        // the tip folder is cleaned at every exit: nothing else may form it
        {"", "QX5aus50_2aus12", home() + "/QX5aus50_2aus12/"},
        {"..", "QX5aus50_2aus12", home() + "/QX5aus50_2aus12/"},
        {"../../etc", "RZ5aus50_2aus12", home() + "/RZ5aus50_2aus12/"},
        {"Österreich", "..", home() + "/Österreich/RZ5aus50_2aus12/"},
        {"Bayern", "", home() + "/Bayern/QX5aus50_2aus12/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modMain::TipFolderFor(c.slip, c.art), c.want) << c.slip << " / " << c.art;
}

TEST_F(StartServices, SetSpielartFollowsTheSlipTypeOverAStaleStoredGameType)
{
    // ART written by another slip type, the type edited by hand since
    gSpielscheinTyp = "Österreich";
    testenv::WriteFile(gHauptIni, "[ALLGEMEIN]\r\nART=QX5aus50_2aus12\r\n");
    // The ini says QX, but the slip type calls for RZ. The call has to correct the global, the
    // draw file, the tip folder and the ini entry together, since a stale ART would bring the
    // wrong game back at the next read.
    modMain::SetSpielart(false);
    EXPECT_EQ(gSpielart, "RZ5aus50_2aus12");
    EXPECT_EQ(gZiehungsDatei, home() + "/DAT/RZ5_50_2_12.dat");
    EXPECT_EQ(gTipplistenOrdner, home() + "/Österreich/RZ5aus50_2aus12/");
    EXPECT_TRUE(fs::is_directory(gTipplistenOrdner));
    EXPECT_NE(testenv::ReadFile(gHauptIni).find("ART=RZ5aus50_2aus12"), std::string::npos);
    EXPECT_FALSE(fs::exists(home() + "/Österreich/QX5aus50_2aus12")) << "no folder of the stale game type";
    modMain::ReadMainIni();
    EXPECT_EQ(gSpielart, "RZ5aus50_2aus12");

    // a slip type the table does not know keeps a valid stored game type
    gSpielscheinTyp = "Atlantis";
    testenv::WriteFile(gHauptIni, "[ALLGEMEIN]\r\nART=RZ5aus50_2aus12\r\n");
    modMain::SetSpielart(false);
    EXPECT_EQ(gSpielart, "RZ5aus50_2aus12");

    gSpielscheinTyp = "Österreich";
    // The stale entry is planted once more, because the call with true must reach the same result
    // from the same start.
    testenv::WriteFile(gHauptIni, "[ALLGEMEIN]\r\nART=QX5aus50_2aus12\r\n");

    modMain::SetSpielart(true);
    EXPECT_EQ(gSpielart, "RZ5aus50_2aus12");
    EXPECT_EQ(gZiehungsDatei, home() + "/DAT/RZ5_50_2_12.dat");
    EXPECT_EQ(gTipplistenOrdner, home() + "/Österreich/RZ5aus50_2aus12/");
    EXPECT_TRUE(fs::is_directory(gTipplistenOrdner));
    EXPECT_EQ(testenv::ReadFile(gHauptIni).find("ART=RZ5aus50_2aus12") != std::string::npos, true);
}

TEST_F(StartServices, SelectZiehungenDateiByLottery)
{
    // exactly two slip types play EuroMillions; near names do not
    struct Case { const char* typ; const char* datei; const char* lotterie; };
    // The slip type must match exactly: a small "ö" or an added " X" already falls back to
    // EuroJackpot.
    for (Case c : {Case{"Österreich", "/RZZQ.TXT", "EuroMillions"},
                   Case{"Schweiz - SWISSLOS", "/RZZQ.TXT", "EuroMillions"},
                   Case{"Frankreich - Loto", "/QXZQ2.TXT", "EuroJackpot"},
                   Case{"Schweiz - Loterie Romande X", "/QXZQ2.TXT", "EuroJackpot"},
                   Case{"österreich", "/QXZQ2.TXT", "EuroJackpot"},
                   Case{"", "/QXZQ2.TXT", "EuroJackpot"}}) {
        gSpielscheinTyp = c.typ;
        // The result only tells whether the text file exists. The file is missing in this loop,
        // yet path and lottery are set all the same.
        EXPECT_FALSE(modMain::SelectZiehungenDatei()) << c.typ;
        EXPECT_EQ(gZQDatei, home() + c.datei) << c.typ;
        EXPECT_EQ(gLotterie, c.lotterie) << c.typ;
    }

    testenv::WriteFile(home() + "/QXZQ2.TXT", "1;...\r\n");
    gSpielscheinTyp = "Hessen";
    EXPECT_TRUE(modMain::SelectZiehungenDatei());
    EXPECT_EQ(gZQDatei, home() + "/QXZQ2.TXT");
    EXPECT_EQ(gLotterie, "EuroJackpot");
}

TEST(ChildArea, PlacementRectangleBelowTheToolbar)
{
    modMain::ChildAreaInput in;
    // Fractions are rounded half to even, so 12000.5 gives 12000 here and 12001.5 gives 12002
    // further down.
    in.scaleWidth = 12000.5;   // half to even: 12000
    in.scaleHeight = 9000;
    in.coolbarTop = 0;
    in.coolbarHeight = 780;
    in.statusBarHeight = 375;
    in.top = 1500;
    in.left = 2250;
    modMain::CalcChildArea(in);
    EXPECT_EQ(gChildWidth, 12000);
    // Toolbar and status bar both take height away: 9000 - 1155 = 7845.
    EXPECT_EQ(gChildHeight, 9000 - (780 + 375));
    EXPECT_EQ(gChildTop, 780 + 450 + 1500);
    EXPECT_EQ(gChildLeft, 2250 + 120);
    in.menuBarVisible = true;
    in.scaleWidth = 12001.5;   // 12002
    modMain::CalcChildArea(in);
    // A visible menu bar moves the area down by 300, from 2730 to 3030.
    EXPECT_EQ(gChildTop, 780 + 450 + 1500 + 300);
    EXPECT_EQ(gChildWidth, 12002);
}

TEST_F(StartServices, WeekTextOfTheTwoYearEndDrawsIsFixedInPlace)
{
    fs::create_directories(home() + "/DAT");
    // Builds one draw record. The number and the quota are there so that a repair touching more
    // than the week text would show in the byte comparison.
    auto draw = [](const char* date, const char* week, uint8_t first) {
        ZiehungSatz z;
        z.SetDatum(date);
        z.SetWoche(week);
        z.Zahlen[0] = first;
        z.Quote[0] = 1234.5;
        return z;
    };
    // Only the second and third records carry a wrong week. The first and last are close
    // neighbours in date and must stay as they are.
    std::vector<ZiehungSatz> before = {draw("30.12.2021", "52/2021", 1), draw("31.12.2021", "53/2021", 2),
                                       draw("31.12.2024", "52/2024", 3), draw("02.01.2025", "01/2025", 4)};
    std::string path = home() + "/DAT/QX5_50_2_12.dat";
    std::string image(reinterpret_cast<const char*>(before.data()), before.size() * sizeof(ZiehungSatz));
    testenv::WriteFile(path, image + "xyz"); // a trailing partial record stays

    ModEXPORT_TEXTFILE::FixDrawWeekLabels();

    std::string want = image + "xyz";
    // The second record starts at byte 181 and its week follows the 10 bytes of the date, so the
    // change is at 191; for the third it is at 2 * 181 + 10 = 372. The blank fills the 8-byte
    // field and keeps the length the same.
    want.replace(181 + 10, 8, "52/2021 ");
    want.replace(2 * 181 + 10, 8, "01/2025 ");
    EXPECT_EQ(testenv::ReadFile(path), want);
    // The repair opens all four draw files for writing, and those that were missing are left
    // behind empty.
    for (const char* other : {"RZ5_50_2_12.dat", "RZ5_50_2_12S.dat", "QX5_50_2_12S.dat"}) {
        EXPECT_TRUE(fs::exists(home() + "/DAT/" + other)) << other;
        EXPECT_EQ(fs::file_size(home() + "/DAT/" + other), 0u) << other;
    }
}

TEST_F(StartServices, BrowserEmulationValueAndItsLogLine)
{
    const std::string key = "SOFTWARE\\Microsoft\\Internet Explorer\\Main\\FeatureControl\\FEATURE_BROWSER_EMULATION";
    const std::string ieKey = "Software\\Microsoft\\Internet Explorer";
    // existing is a value already in place, svc the browser version found in the registry, and
    // written the number expected afterwards, if there is one.
    struct Case { const char* existing; const char* svc; const char* line; std::optional<uint32_t> written; };
    // A value already there is only logged, whatever the version says. Otherwise the part before
    // the first dot counts: 9 is stored as 9000, while 6 is logged but stores nothing.
    const Case cases[] = {
        {"11001", "11.0.9600.1", "IE-Version: 11001", std::nullopt},
        {nullptr, "9.10.9200.16384", "IE-Version: 9 (9.10.9200.16384)", 9000u},
        {nullptr, "6.0", "IE-Version: 6 (6.0)", std::nullopt},
        {nullptr, nullptr, "Kein IE installiert!", std::nullopt},
    };
    for (const Case& c : cases) {
        // Without this the 9000 stored by the second case would be taken for an existing value in
        // the third.
        reg::DeleteKey(reg::Root::LocalMachine, key);
        reg::DeleteKey(reg::Root::LocalMachine, ieKey);
        if (c.existing)
            reg::SetDword(reg::Root::LocalMachine, key, "tirvo2022.exe", static_cast<uint32_t>(std::atoi(c.existing)));
        if (c.svc)
            reg::SetString(reg::Root::LocalMachine, ieKey, "svcVersion", c.svc);
        ASSERT_TRUE(modMain::OpenStartLog(false));
        modInternetExplorerVersion::SetBrowserEmulation();
        modMain::CloseStartLog();
        auto lines = logLines();
        ASSERT_EQ(lines.size(), 1u) << c.line;
        // Only the first 72 characters are compared, because the time of day follows them.
        EXPECT_EQ(lines[0].substr(0, 72), c.line + std::string(72 - std::strlen(c.line), ' '));
        auto v = reg::Query(reg::Root::LocalMachine, key, "tirvo2022.exe");
        if (c.existing)
            EXPECT_EQ(v->dword, static_cast<uint32_t>(std::atoi(c.existing)));
        else if (c.written)
            EXPECT_EQ(v ? v->dword : 0u, *c.written) << c.svc;
        else
            EXPECT_FALSE(v.has_value()) << c.line;
    }
}

TEST_F(StartServices, FileTypeRegistrationIgnoresCaseAndDot)
{
    // Both spellings must end in the same key ".qxt". Its default value names the type "qxtfile",
    // and the open command is looked up under that type, so the two entries have to fit together.
    for (const char* ext : {"QXT", ".qxt"}) {
        reg::DeleteKey(reg::Root::ClassesRoot, ".qxt");
        modExtensionRegistrieren::RegisterFileExtension(ext);
        auto type = reg::Query(reg::Root::ClassesRoot, ".qxt", "");
        ASSERT_TRUE(type.has_value()) << ext;
        EXPECT_EQ(type->text, "qxtfile");
        auto cmd = reg::Query(reg::Root::ClassesRoot, "qxtfile\\shell\\open\\command", "");
        ASSERT_TRUE(cmd.has_value());
        EXPECT_TRUE(cmd->text.ends_with("TIRVO2022 %1")) << cmd->text;
    }
}

TEST_F(StartServices, InstallationDateComesFromThePreviousLog)
{
    std::string log = tmp("old.log");
    // The line is built like a start log line of 80: 20 characters of label, 41 blanks and 19 of
    // date and time.
    testenv::WriteFile(log, std::string(80, '=') + "\r\nInstallations-Datum:" + std::string(41, ' ')
                                + "01.02.2023 10:11:12\r\nweiter\r\n");
    EXPECT_EQ(modFunktionen::GetInstallationsDatum(log), "01.02.2023 10:11:12");
    testenv::WriteFile(log, "no date here\r\n");
    std::regex now(R"(\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    // Without a date in the log, or without a log, the present time is returned. It cannot be
    // known beforehand, so only its form is checked.
    EXPECT_TRUE(std::regex_match(modFunktionen::GetInstallationsDatum(log), now));
    EXPECT_TRUE(std::regex_match(modFunktionen::GetInstallationsDatum(tmp("missing.log")), now));
}

TEST_F(StartServices, RegistrationToolIsAwaitedOneSecondAndItsFailuresWorded)
{
    // a stand-in for the registration tool, found through PATH
    const std::string bin = tmp("bin");
    fs::create_directories(bin);
    // The test folder goes in front of the old search path, so its tool is found first while the
    // shell and sleep stay reachable. The old path is put back at the end.
    const std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
    const std::string testLog = tmp("test.log");
    ::setenv("TIRVO_TEST_LOG", testLog.c_str(), 1);
    ::unsetenv("TIRVO_SHELL_LOG");

    struct Case {
        const char* script;  // body of the tool; nullptr: there is none
        bool registerIt;
        int code;
        const char* warning;  // "" = no warning; the start shows it
    };
    const Case cases[] = {
        {"exit 0", true, 0, ""},
        {"exit 3", false, 3, "GetExitCodeProcess regtlib -u /p/RZSollwert.dll\rError=3 File not found or not a Typelib"},
        {"exit 5", true, 5, "GetExitCodeProcess regtlib /p/RZSollwert.dll\rError=5 File was not registered"},
        {"exit 7", true, 7, "GetExitCodeProcess regtlib /p/RZSollwert.dll\rError=7??"},
        {"exec sleep 3 >/dev/null 2>&1", true, 259,
         "GetExitCodeProcess regtlib /p/RZSollwert.dll\rError=259Process still active"},
        {nullptr, true, 2, "OpenProcess regtlib /p/RZSollwert.dll\rError=2??"},
    };
    for (const Case& c : cases) {
        // The tool of the previous case must go, or the last case, which has none, would still
        // find one.
        fs::remove(bin + "/regtlib");
        if (c.script) {
            testenv::WriteFile(bin + "/regtlib", std::string("#!/bin/sh\n") + c.script + "\n");
            // The script needs the execute permission to be started by name.
            fs::permissions(bin + "/regtlib", fs::perms::owner_all);
        }
        fs::remove(testLog);
        auto started = std::chrono::steady_clock::now();
        const auto r = Module1::ShellRegTypeLib("/p/RZSollwert.dll", c.registerIt);
        EXPECT_EQ(r.code, c.code) << (c.script ? c.script : "no tool");
        EXPECT_EQ(r.warning, c.warning) << (c.script ? c.script : "no tool");
        // The slow tool sleeps for 3 seconds, so a call that waited for its end could not stay
        // below this limit.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3)) << "waits at most a second";
        // the start request and no box: the start shows the warning
        const std::string want =
            std::string("shell\t\tstart regtlib ") + (c.registerIt ? "" : "-u ") + "/p/RZSollwert.dll\n";
        // The request is logged even when there is no tool to start, and "-u" stands in it only
        // when the library is to be unregistered.
        EXPECT_EQ(fs::exists(testLog) ? testenv::ReadFile(testLog) : "", want) << (c.script ? c.script : "no tool");
    }
    ::unsetenv("TIRVO_TEST_LOG");
    ::setenv("PATH", oldPath.c_str(), 1);
}

} // namespace

} // namespace test_StartServices_cases
