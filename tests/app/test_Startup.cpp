// The real executable, started in an empty program folder and driven only
// through its test environment variables.
#include "E2E.h"
#include "Pdf.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRows.h"
#include "ListRows.h"
#include "core/SystemPakete.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <filesystem>
#include <functional>
#include <regex>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace test_Startup_cases {
namespace {

// Drops the suite's shared prepared state once, after the last of its tests and not after each
// one. HelpMenuE2E inherits this static function, so its suite ends the same way.
class StartupE2E : public testenv::ProgramE2E {
protected:
    static void TearDownTestSuite() { prepared().reset(); }
};

// 72 characters and a time of 8 make 80, the width of the log's rules of equals signs. regex_match
// needs the whole line to fit, so a shifted or longer line fails.
const std::regex kTimed(R"(.{72}\d\d:\d\d:\d\d)");

// The one test here that goes through a whole first start in the fixture's own folder. It follows
// the traces that start leaves: start log, data files, language libraries, INI values, check logs,
// help document and registry entry.
TEST_F(StartupE2E, FirstStartInAnEmptyProgramFolder)
{
    // Without a slip type the program opens its choice window, which is why one more answer is
    // appended after the usual first-start ones.
    slipType.clear();
    std::vector<std::string> answers = firstStartAnswers;
    answers.push_back("window FormResourceWriter close"); // no slip type chosen yet
    Result r = start({}, answers);
    ASSERT_EQ(r.exitCode, 0) << r.log;

    auto log = startLog();
    ASSERT_GE(log.size(), 8u);
    EXPECT_EQ(log[0], std::string(80, '='));
    std::string title = "TIRVO2022 " + std::string(TIRVO_VERSION_TEXT) + " Startprotokoll";
    // The title is padded with blanks to 72 columns, which puts the time into the last eight.
    EXPECT_EQ(log[1].substr(0, 72), title + std::string(72 - title.size(), ' '));
    EXPECT_TRUE(std::regex_match(log[1], kTimed)) << log[1];
    EXPECT_EQ(log[2], std::string(80, '='));
    // The fourth line is where later starts write the installation date. On a first start there is
    // none, so the folder moves up into its place.
    EXPECT_EQ(log[3].substr(0, home().size() + 1), home() + "/") << "the data folder follows, no installation date";
    EXPECT_FALSE(contains(log, "Installations-Datum:"));
    for (const char* line : {"Deutsch als Sprache gewählt", "Spielart: QX5_50_2_12.dat", "Ziehunsdaten vorhanden: False",
                             "Starte Anwendung", "Lade Hauptformular", "Hauptform erfolgreich geladen"})
        EXPECT_TRUE(contains(log, line)) << line;
    EXPECT_TRUE(contains(log, home() + "/QX5aus50_2aus12/")) << "tip folder without a slip type";
    EXPECT_EQ(log.back(), std::string(80, '='));
    EXPECT_TRUE(contains(log, "BASEFILE erzeugt"));
    EXPECT_TRUE(contains(log, home() + "/DAT/5aus50.dat erzeugt"));
    EXPECT_NE(r.log.find("Zur Ausführung des Programmes werden noch Dateien benötigt."), std::string::npos) << r.log;
    // There are 50·49·48·47·46 / 120 = 2118760 ways to pick 5 numbers out of 50. Each takes a
    // record of 24 bytes, the same size as a row of a tip list, so both files hold 50850240 bytes.
    EXPECT_EQ(fs::file_size(home() + "/DAT/5aus50.da0"), 2118760u * 24);
    EXPECT_EQ(fs::file_size(home() + "/DAT/5aus50.dat"), 2118760u * 24);
    EXPECT_TRUE(fs::exists(home() + "/DLL/RZgerman.so")) << "the language libraries are in place";
    EXPECT_TRUE(contains(log, "erzeuge Filterflag-Datei"));
    // The flag file has one record more than there are combinations, and its records are 30 bytes
    // long.
    EXPECT_EQ(fs::file_size(home() + "/DAT/FILTER.DAT"), 2118761u * 30);
    EXPECT_EQ(r.log.find("Wenn Sie das Layout des Tippfeldes ändern"), std::string::npos)
        << "nothing was changed at a first start: " << r.log;
    EXPECT_EQ(r.log.find("Sprachumstellung"), std::string::npos) << r.log;

    EXPECT_EQ(platform::profile::GetString("ALLGEMEIN", "Sprache", "-", mainIni()), "0");
    EXPECT_EQ(platform::profile::GetString("Program", "AnzStars", "-", mainIni()), "12");
    // the libraries passed their check: the log holds its head only
    auto check = platform::SplitLines(testenv::ReadFile(home() + "/LADEFEHLER.LOG"));
    ASSERT_GE(check.size(), 7u);
    EXPECT_EQ(check.front(), "Diverse Komponenten fehlen bzw. sind veraltet");
    // The heading for missing libraries being the last line means that nothing was listed beneath
    // it.
    EXPECT_EQ(check.back(), "Folgende Laufzeitbibliotheken fehlen oder sind veraltet:");
    EXPECT_EQ(check[check.size() - 2], "");
    // no packages: the short expander log
    auto expander = platform::SplitLines(testenv::ReadFile(home() + "/EXPANDER.LOG"));
    // Six lines are the log without any package; one unpacked package makes it seven, as the
    // package test shows.
    ASSERT_EQ(expander.size(), 6u);
    EXPECT_EQ(expander[4].substr(0, 21), "Entpack-Dauer: 0 Sec.");
    EXPECT_TRUE(contains(log, "Lade Splash"));
    EXPECT_TRUE(contains(log, "Splash wird angezeigt"));
    EXPECT_EQ(testenv::ReadFile(home() + "/Hilfe/QXHelp.pdf").substr(0, 5), "%PDF-") << "the help document is in place";
    auto ordner = platform::registry::Query(platform::registry::Root::CurrentUser, "TIRVO2022", "ORDNER");
    // The optional is dereferenced in the next check, so a missing entry must end the test here.
    ASSERT_TRUE(ordner.has_value());
    EXPECT_EQ(ordner->text, home() + "/");
}

// Three starts in a row: the second must show a date, and the third must show the very same one. A
// program that stamped each start anew would differ in the third log.
TEST_F(StartupE2E, LaterStartsCarryTheInstallationDateForward)
{
    usePreparedProgramFolder();
    ASSERT_EQ(start({}, {}).exitCode, 0);
    ASSERT_EQ(start({}, {}).exitCode, 0);
    auto second = startLog();
    ASSERT_GE(second.size(), 4u);
    // The label of 20 characters, 41 blanks and a date with time of 19 fill the 80 columns. The
    // braces belong to the blank before them, not to the colon.
    std::regex dateLine(R"(Installations-Datum: {41}\d\d\.\d\d\.\d{4} \d\d:\d\d:\d\d)");
    EXPECT_TRUE(std::regex_match(second[3], dateLine)) << second[3];
    ASSERT_EQ(start({}, {}).exitCode, 0);
    auto third = startLog();
    ASSERT_GE(third.size(), 4u);
    EXPECT_EQ(third[3], second[3]);
}

// Two ways for queued answers to fail a run, each with its own exit code: 5 for answers nobody
// asked for, 3 for an answer of the wrong kind.
TEST_F(StartupE2E, TestAnswersMustFitTheirModalAndAllBeUsed)
{
    usePreparedProgramFolder();
    // a later start asks nothing: an answer left over fails the run
    Result unused = start({}, {"msgbox Yes", "open /x/liste.qxt"});
    EXPECT_EQ(unused.exitCode, 5) << unused.log;
    // Left-over answers are listed one to a line, in the order in which they were queued.
    EXPECT_NE(unused.log.find("unused\tmsgbox Yes\nunused\topen /x/liste.qxt\n"), std::string::npos) << unused.log;

    // a first start's question about the missing files takes no file name
    Result wrong = start({}, {"open liste.qxt"},
                         {"TIRVO_TEST_CLOSE_AFTER_START=1", "TIRVO_HOME=" + tmp("neu"),
                          "TIRVO_REGISTRY=" + tmp("neu.reg")});
    // A home folder and a registry file that do not exist yet bring back the first start's
    // question. A file name cannot answer a message box, so the run stops there.
    EXPECT_EQ(wrong.exitCode, 3) << wrong.log;
    EXPECT_NE(wrong.log.find("mismatch\tTIRVO2022\texpected msgbox answer (msgbox|msgbox-check), got \"open liste.qxt\""),
              std::string::npos)
        << wrong.log;
}

// The slip type decides two names at once: for Österreich the game file starts with RZ instead of
// QX, and the tip folder lies below a folder named after the slip type.
TEST_F(StartupE2E, SlipTypeChoosesGameTypeAndTipFolder)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Österreich\r\n");
    ASSERT_EQ(start({}, {}).exitCode, 0);
    auto log = startLog();
    EXPECT_TRUE(contains(log, "Spielart: RZ5_50_2_12.dat"));
    EXPECT_TRUE(contains(log, home() + "/DAT/RZ5_50_2_12.dat"));
    EXPECT_TRUE(contains(log, home() + "/Österreich/RZ5aus50_2aus12/"));
    EXPECT_FALSE(contains(log, "Deutsch als Sprache gewählt"));
    // the main window's language click writes the choice back
    EXPECT_EQ(platform::profile::GetString("ALLGEMEIN", "Sprache", "-", mainIni()), "0");
}

// A system package the start cannot unpack is named in one box with its
// reason, keeps its name, and the start goes on.
TEST_F(StartupE2E, ARefusedSystemPackageIsNamedAndTheStartGoesOn)
{
    usePreparedProgramFolder();
    const std::string paket = home() + "/Systeme/Profi/Bank0/ProBank0.dat";
    // The length has to be given: built from a literal, the string would end at its first zero
    // byte and the file would be empty.
    testenv::WriteFile(paket, std::string(4, '\0'));   // a count of no systems
    Result r = start({}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("msgbox\tSystempakete entpacken\tFolgende Systempakete konnten nicht entpackt werden:\\n\\n" +
                         paket + "\\nDas Paket enthält keine Systeme.\n"),
              std::string::npos)
        << r.log;
    // A package that was unpacked gets the ending .da0, so the old name with its four bytes shows
    // that it was left alone.
    EXPECT_EQ(testenv::ReadFile(paket), std::string(4, '\0'));
    EXPECT_TRUE(contains(startLog(), "Hauptform erfolgreich geladen"));
    fs::remove(paket);
}

// The main settings, the note of made files, the log of its work files or
// the registry's store beyond reach (larger than any such file, a folder, no permission): one box
// names the file and why, the run goes on with defaults, and when it has
// ended the file is as the user left it.
TEST_F(StartupE2E, UnreadableSettingsAreNamedOnceAndLeftAsTheyAre)
{
    // Runs the program once for each pair of file and obstacle: four files with two obstacles make
    // 8 runs, or 12 when the permission case applies.
    usePreparedProgramFolder();
    const std::string text = "[SPIELSCHEIN]\r\nTYP=Bayern\r\n[FRMMAIN]\r\nDontAscSave=1\r\n";
    // One way of putting a file out of reach: its name for the trace, the function that sets it up
    // at a given path, and the reason the box has to give.
    struct Case {
        const char* what;
        std::function<void(const std::string&)> make;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"17 MB",
         [&](const std::string& p) {
             testenv::WriteFile(p, text);
             // 17u << 20 is 17825792 bytes, one megabyte over the limit named in the message. The
             // added part reads as zero bytes, which the comparison at the end allows for.
             fs::resize_file(p, 17u << 20);   // sparse
         },
         "Die Datei ist größer, als eine solche Datei sein kann (höchstens 16 MB)."},
        {"a folder", [](const std::string& p) { fs::create_directory(p); }, "Das ist keine gewöhnliche Datei, sondern ein Ordner."},
    };
    if (::geteuid() != 0)   // the superuser reads every file
        cases.push_back({"no permission",
                         [&](const std::string& p) {
                             testenv::WriteFile(p, text);
                             ::chmod(p.c_str(), 0);
                         },
                         "Zugriff verweigert"});
    const std::string workLog = home() + "/INI/GemachteDateien-Arbeit.log";
    for (const std::string& path : {mainIni(), madeFilesIni(), workLog, registryFile()})
        for (const Case& c : cases) {
            // Stands for the three files other than the main INI. With those the main INI stays
            // usable, so the run can rely on the settings kept in it.
            const bool note = path != mainIni();
            SCOPED_TRACE(path + ": " + c.what);
            // Each round starts without any of the four files, so the one box can only come from
            // the file made below. An earlier round may have left a folder or a file without
            // permissions; a missing file makes chmod fail, which does no harm here.
            for (const std::string& f : {mainIni(), madeFilesIni(), workLog, registryFile()}) {
                ::chmod(f.c_str(), 0600);
                fs::remove_all(f);
            }
            // the runs' own settings go into the main INI only while it can be read
            askWindowPosition = !note;
            // With the main INI out of reach no slip type can be read from it, so the program asks
            // for one; hence the extra window answer below. The second extra answer is for the
            // question about the window position on closing.
            slipType = note ? "Bayern" : "";
            c.make(path);
            struct stat before {};
            // lstat needs no read permission on the file itself, so it also works for the case
            // with mode 0.
            ASSERT_EQ(::lstat(path.c_str(), &before), 0);
            std::vector<std::string> answers = {"msgbox OK"};
            if (!note)
                answers.insert(answers.end(), {"window FormResourceWriter close", "msgbox No"});
            Result r = start({}, answers);
            ASSERT_EQ(r.exitCode, 0) << r.log;
            const std::string box = "msgbox\tEinstellungen nicht lesbar\t";
            const size_t at = r.log.find(box);
            ASSERT_NE(at, std::string::npos) << r.log;
            // The search goes on one character behind the first hit; finding nothing more proves
            // that the box came once.
            EXPECT_EQ(r.log.find(box, at + 1), std::string::npos) << "one box: " << r.log;
            // Cuts out the box's own line, so that path and reason are looked for there and not
            // somewhere else in the log.
            const std::string line = r.log.substr(at, r.log.find('\n', at) - at);
            EXPECT_NE(line.find(path), std::string::npos) << line;
            EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            // The run must not try to save into the file it could not read, and so must not
            // complain about a failed save either.
            EXPECT_EQ(r.log.find("Einstellungen speichern"), std::string::npos) << r.log;
            EXPECT_TRUE(contains(startLog(), "Hauptform erfolgreich geladen"));
            struct stat after {};
            ASSERT_EQ(::lstat(path.c_str(), &after), 0);
            // The same inode means the file was not replaced by a new one under its name. Size and
            // time of change, down to nanoseconds, show that it was not written in place either.
            EXPECT_EQ(after.st_ino, before.st_ino);
            EXPECT_EQ(after.st_mode, before.st_mode);
            EXPECT_EQ(after.st_size, before.st_size);
            EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
            EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
            // A folder in the file's place has no bytes to compare; it must still be empty, with
            // nothing put inside.
            if (S_ISDIR(after.st_mode)) {
                EXPECT_TRUE(fs::is_empty(path));
            } else {
                ::chmod(path.c_str(), 0600);
                const std::string now = testenv::ReadFile(path);
                // The file must start with the text written and hold nothing but zero bytes after
                // it. In the permission case it ends with the text, so the second search starts at
                // the end and finds nothing.
                EXPECT_TRUE(now.substr(0, text.size()) == text && now.find_first_not_of('\0', text.size()) ==
                                                                      std::string::npos)
                    << "byte for byte";
            }
        }
    // Clears away what the last round left, including a folder or a file with mode 0.
    for (const std::string& f : {mainIni(), madeFilesIni(), workLog, registryFile()}) {
        ::chmod(f.c_str(), 0600);
        fs::remove_all(f);
    }
}

// The switch is matched by case: "regdll" starts normally and logs no registration, "REGDLL" tries
// to register and fails here. The failure takes one answer and does not stop the start.
TEST_F(StartupE2E, OnlyTheExactWordRegdllRegisters)
{
    usePreparedProgramFolder();
    ASSERT_EQ(start({"regdll"}, {}).exitCode, 0);
    EXPECT_FALSE(contains(startLog(), "RZSollwert.dll"));
    // no registration tool on this system: shown, logged, and the start goes on
    Result r = start({"REGDLL"}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("msgbox\tTIRVO2022\tOpenProcess regtlib " + home() + "/DLL/RZSollwert.dll\\nError=2??"),
              std::string::npos)
        << r.log;
    auto log = startLog();
    EXPECT_TRUE(contains(log, "RZSollwert.dll  konnte nicht registriert werden!"));
    EXPECT_TRUE(contains(log, "Hauptform erfolgreich geladen"));
}

// No folder can be made below a regular file, whoever runs the test, so this start fails for
// certain. The exit code tells the two endings apart: 3 when nobody answers the box, 1 when it was
// answered and the start gave up.
TEST_F(StartupE2E, AnUnansweredModalEndsTheProgramWithExitCode3)
{
    // the program folder cannot be made below a file: the start says so
    testenv::WriteFile(tmp("blocker"), "x");
    std::vector<std::string> env = {"TIRVO_TEST_CLOSE_AFTER_START=1", "TIRVO_HOME=" + tmp("blocker") + "/home"};
    Result r = start({}, {}, env);
    EXPECT_EQ(r.exitCode, 3);
    EXPECT_NE(r.log.find("unanswered"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("kann nicht angelegt werden."), std::string::npos) << r.log;

    // The same environment with one answer queued, so the box itself is the only difference
    // between the two runs.
    Result answered = start({}, {"msgbox OK"}, env);
    EXPECT_EQ(answered.exitCode, 1) << answered.log;
}

// A script's steps run one after the other on the main window, and the program closes itself after
// the last. A dump writes a control's text to a file, which is how the test sees the window from
// outside.
TEST_F(StartupE2E, ScriptDrivesTheMainWindowAndThenCloses)
{
    std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"dump cmdButton(3) " + tmp("button.txt"), "click Coolbar1/btnWeels", "key ZQGrid F8",
                                                   "set txtPaste 12 34",
                                                   "dump txtPaste " + tmp("paste.txt"),
                                                   "dump cmdShorten " + tmp("shorten.txt")}));
    usePreparedProgramFolder();
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("button.txt")), "DOWNLOAD\r\n");
    // The text set two steps earlier comes back, so the steps ran in order and on the same
    // control.
    EXPECT_EQ(testenv::ReadFile(tmp("paste.txt")), "12 34\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("shorten.txt")), "Tippliste kürzen\r\n");
    // The closing rule of the log is missing when a program is killed or breaks off, so it stands
    // for an orderly end.
    EXPECT_EQ(startLog().back(), std::string(80, '=')) << "closed through the normal unload";
}

// A program folder spelt in UTF-8 and a list named on the command line in
// Latin-1 bytes: the list opens, its recent-files entry is the name in UTF-8,
// and that entry opens the list again.
TEST_F(StartupE2E, AListNamedInLatin1BelowAUtf8FolderOpensAndStaysInTheRecentFiles)
{
    usePreparedProgramFolder();
    // A hex escape runs on as long as hex digits follow. The r after \xb6 is none and ends it; a
    // letter from a to f there would be swallowed.
    const std::string folder = tmp("j\xc3\xb6rg");
    fs::create_directories(folder);
    // The prepared folder is moved, so home() names nothing from here on. The runs are given the
    // new place through TIRVO_HOME, and the test builds its paths from homeDir.
    fs::rename(home(), folder + "/home");
    const std::string homeDir = folder + "/home";
    const std::vector<std::string> env = {"TIRVO_HOME=" + homeDir};
    const std::string tips = homeDir + "/Bayern/QX5aus50_2aus12";
    fs::create_directories(tips);
    const std::string onDisk = tips + "/Tipps_f\xfcr.qxt";   // the name's bytes in Latin-1
    testenv::WriteRows(onDisk, {testenv::Row({3, 11, 24, 38, 50}, 4, 9), testenv::Row({1, 2, 3, 4, 5}, 1, 12)});
    // The name as the program should store it. No file on the disk has these bytes, so reopening
    // through the entry needs the way back to the Latin-1 name.
    const std::string named = tips + "/Tipps_für.qxt";

    std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"dump Grid1 " + tmp("grid.txt")}));
    auto env1 = env;
    env1.push_back("TIRVO_TEST_SCRIPT=" + script);
    Result r = start({onDisk}, {}, env1);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // Three lines are the header and the list's two rows.
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("grid.txt"))).size(), 3u);
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "1"), named);

    // The second run gets no list on its command line. What the grid then shows can only have come
    // through the first recent-files entry.
    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuRecent(1)", "dump Grid1 " + tmp("grid2.txt")}));
    r = start({}, {}, env1);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto grid = platform::SplitLines(testenv::ReadFile(tmp("grid2.txt")));
    ASSERT_EQ(grid.size(), 3u) << testenv::ReadFile(tmp("grid2.txt"));
    // The grid writes numbers with two digits, so the tip's 3 and the Euro number 4 appear as 03
    // and 04.
    EXPECT_NE(grid[1].find("\t03\t11\t24\t38\t50\t04\t09"), std::string::npos) << grid[1];
}

// A list named on the command line is opened, and the activation after the
// load shows its rows.
TEST_F(StartupE2E, OpensTheListGivenOnTheCommandLine)
{
    // The list holds three rows and the INI sets two tips to a slip, so the last slip is only half
    // filled.
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
    const std::string list = home() + "/Bayern/QX5aus50_2aus12/Meine Liste.qxt";
    fs::create_directories(fs::path(list).parent_path());
    testenv::WriteRows(list, {testenv::Row({3, 11, 24, 38, 50}, 4, 9), testenv::Row({1, 2, 3, 4, 5}, 1, 12),
                              testenv::Row({7, 17, 27, 37, 47}, 2, 3)});
    std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"dump Grid1 " + tmp("grid.txt"), "dump StatusBar1 " + tmp("status.txt")}));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    auto grid = platform::SplitLines(testenv::ReadFile(tmp("grid.txt")));
    // One header line and three rows.
    ASSERT_EQ(grid.size(), 4u) << testenv::ReadFile(tmp("grid.txt"));
    const std::string header = "ScheinNr\tIdNr\tTippNr\t#\tz1\tz2\tz3\tz4\tz5\t€1\t€2\t";
    EXPECT_EQ(grid[0].substr(0, header.size()), header);
    // After the slip number and the IdNr come the running number 1, a 0 in the # column, the five
    // numbers and the two Euro numbers.
    EXPECT_NE(grid[1].find("\t1\t0\t03\t11\t24\t38\t50\t04\t09"), std::string::npos) << grid[1];
    EXPECT_NE(grid[2].find("\t2\t0\t01\t02\t03\t04\t05\t01\t12"), std::string::npos) << grid[2];
    EXPECT_NE(grid[3].find("\t3\t0\t07\t17\t27\t37\t47\t02\t03"), std::string::npos) << grid[3];
    // two tips a slip: slip numbers 1, 1, 2
    EXPECT_EQ(grid[1].substr(0, 7), grid[2].substr(0, 7));
    // The slip number is the first seven characters of a line. Counted from 0, row 2 falls on slip
    // 2 / 2 = 1, while rows 0 and 1 share slip 0.
    EXPECT_NE(grid[1].substr(0, 7), grid[3].substr(0, 7));
    auto status = platform::SplitLines(testenv::ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 3u);
    EXPECT_EQ(status[2], ".../MAIN.mak");
}

// A list whose name was made in Latin-1 bytes: opened from the command line,
// kept in the recent files and the companion file in UTF-8, and found again
// through the recent-files entry.
TEST_F(StartupE2E, AListNamedInLatin1IsStoredInUtf8AndFoundAgain)
{
    // Only the stored texts turn into UTF-8. The list and its companion file keep their Latin-1
    // names on the disk, which is why the companion is read under the old bytes.
    usePreparedProgramFolder();
    const std::string folder = tipFolder() + "/";
    fs::create_directories(folder);
    const std::string onDisk = folder + "Tipps_f\xfcr_Samstag.qxt";
    const std::string utf8 = folder + "Tipps_für_Samstag.qxt";
    testenv::WriteRows(onDisk, {testenv::Row({3, 11, 24, 38, 50}, 4, 9), testenv::Row({1, 2, 3, 4, 5}, 1, 12)});
    const std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"dump Grid1 " + tmp("grid.txt")}));
    Result r = start({onDisk}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::SplitLines(testenv::ReadFile(tmp("grid.txt"))).size(), 3u);
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "1"), utf8);
    EXPECT_TRUE(platform::IsValidUtf8(testenv::ReadFile(registryFile())));
    const std::string companion = folder + "Tipps_f\xfcr_Samstag.ini";
    EXPECT_EQ(platform::profile::GetString("DATEI", "Name", "", companion), utf8);
    EXPECT_TRUE(platform::IsValidUtf8(testenv::ReadFile(companion)));
    EXPECT_FALSE(fs::exists(utf8)) << "no second file under the converted name";

    testenv::WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuRecent(1)", "dump Grid1 " + tmp("again.txt")}));
    r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // The whole dump is compared, so the list reopened through the entry shows the same rows in
    // the same form as the first time.
    EXPECT_EQ(testenv::ReadFile(tmp("again.txt")), testenv::ReadFile(tmp("grid.txt")));
}

// The grid's context menu, popped up by right clicks, sorts, mixes and
// switches the highlighting of the latest draw's numbers on.
TEST_F(StartupE2E, GridContextMenuSortsMixesAndHighlights)
{
    // One script goes through four commands: sort, mix, highlight and the making of an own system.
    // The order matters, because the later ones work on the three rows that sorting has left.
    usePreparedProgramFolder();
    // Mischanzahl starts at 0, so the 2 found at the end must come from the answer given to the
    // mixing question.
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[ANZEIGE]\r\nMischanzahl=0\r\n");
    const std::string list = home() + "/Bayern/QX5aus50_2aus12/Kontext.qxt";
    fs::create_directories(fs::path(list).parent_path());
    // The first and the third row have the same five numbers but other Euro numbers. Sorting
    // counts them as one tip, so four rows become three.
    const std::vector<TippSatz> rows = {testenv::Row({7, 17, 27, 37, 47}, 2, 3), testenv::Row({3, 11, 24, 38, 50}, 4, 9),
                                        testenv::Row({7, 17, 27, 37, 47}, 5, 6), testenv::Row({1, 2, 3, 4, 5}, 1, 12)};
    testenv::WriteRows(list, rows);
    std::string script = tmp("script.txt");
    // The seven answers are used up in this order: two boxes after sorting, the count and one box
    // for mixing, one box for highlighting, and a question with its closing box for the own
    // system.
    testenv::WriteFile(script, platform::JoinCrLf({"cell Grid1 1 5 right", "click mnuMainGridKontext(1)",
                                                   "dump Grid1 " + tmp("sorted.txt"), "cell Grid1 2 6 right",
                                                   "click mnuMainGridKontext(0)", "cell Grid1 1 5 right",
                                                   "click mnuMainGridKontext(2)", "key frmMain Escape",
                                                   "click mnuEdit(13)"}));
    Result r = start({list}, {"msgbox OK", "msgbox OK", "input 2", "msgbox OK", "msgbox OK", "msgbox Yes", "msgbox OK"},
                     {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    auto sorted = platform::SplitLines(testenv::ReadFile(tmp("sorted.txt")));
    ASSERT_EQ(sorted.size(), 4u) << testenv::ReadFile(tmp("sorted.txt"));
    EXPECT_NE(sorted[1].find("\t01\t02\t03\t04\t05\t01\t12"), std::string::npos) << sorted[1];
    EXPECT_NE(sorted[2].find("\t03\t11\t24\t38\t50\t04\t09"), std::string::npos) << sorted[2];
    EXPECT_NE(sorted[3].find("\t07\t17\t27\t37\t47\t05\t06"), std::string::npos) << "the later copy is kept";

    auto after = testenv::ReadRows(list);
    std::vector<int32_t> ids;
    for (const auto& t : after)
        ids.push_back(t.IdNr);
    // Mixing leaves the rows in a random order, so the list can only be compared by its sorted
    // numbers.
    std::sort(ids.begin(), ids.end());
    // The expected numbers rise from 1 2 3 4 5 over 3 11 24 38 50 to 7 17 27 37 47. Both copies of
    // the last tip have to carry the same IdNr, so the first copy can stand for the later one that
    // was kept.
    EXPECT_EQ(ids, (std::vector<int32_t>{rows[3].IdNr, rows[1].IdNr, rows[0].IdNr}));

    const std::vector<std::string> want = {
        "popup\thmnuMainGridKontext\t",
        "msgbox\tSortierung erfolgreich beendet\tDie sortierte und bereinigte Tipp-Liste enthält noch 3 Reihen.\\n"
        "1 Reihen waren mehrfach vorhanden oder fehlerhaft.",
        "msgbox\tSpielscheinnummern gelöscht\tACHTUNG:\\nDie Spielscheinnummern müssen neu vergeben werden!",
        "popup\thmnuMainGridKontext\t",
        "input\tMehrfach Mischen\tWie oft soll gemischt werden?",
        "msgbox\tSpielscheinnummern gelöscht\tACHTUNG:\\nDie Spielscheinnummern müssen neu vergeben werden!",
        "popup\thmnuMainGridKontext\t",
        "msgbox\tInfo zu Gewinnzahlen hervorheben\tDie 5 Ziehungszahlen auf rotem Hintergrund und die beiden "
        "Eurozahlen blauem Hintergrund angezeigt.\\nDie Einstellung wird gespeichert und kann bei Bedarf an "
        "dieser\\nStelle durch das Entfernen des Häkchens deaktiviert werden."};
    // what the opening showed (the layout notice) comes before the first right click
    auto log = platform::SplitLines(r.log);
    // Drops everything before the first popup line. If there is none, the log becomes empty and
    // the size check below ends the test.
    log.erase(log.begin(), std::find(log.begin(), log.end(), want[0]));
    // Eight entries are known word for word; the last two boxes are only compared by their
    // beginning. The check also guards the fixed indexes used below.
    ASSERT_EQ(log.size(), want.size() + 2) << r.log;
    EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 8), want) << r.log;
    EXPECT_EQ(log[8].rfind("msgbox\tErstelle System aus Tipp\tDiese Funktion erzeugt", 0), 0u) << log[8];
    EXPECT_EQ(log[9].rfind("msgbox\tSystemabwicklung erstellt\tDas Eigensystem wurde im Ordner ", 0), 0u) << log[9];
    // the own system: one line of five positions per row, in list order
    std::vector<fs::path> systems;
    for (const auto& e : fs::recursive_directory_iterator(home() + "/Systeme/Eigene"))
        if (e.is_regular_file())
            systems.push_back(e.path());
    ASSERT_EQ(systems.size(), 1u);
    EXPECT_NE(log[9].find(systems[0].filename().string()), std::string::npos) << log[9];
    // The first two characters of the name are left out of the comparison; the rest is fixed for
    // this list.
    EXPECT_EQ(systems[0].filename().string().substr(2), "_1'1_3.TXT");
    // regex_match covers the whole file: three lines of five two-digit positions with commas
    // between them, and nothing before or after.
    EXPECT_TRUE(std::regex_match(testenv::ReadFile(systems[0].string()),
                                 std::regex("(\\d\\d,\\d\\d,\\d\\d,\\d\\d,\\d\\d\\r\\n){3}")));
    EXPECT_EQ(platform::profile::GetString("ANZEIGE", "Mischanzahl", "", mainIni()), "2");
    // The main INI stores this switch as the German word "Wahr", unlike Controls.ini, where the
    // slip-number test finds "True" and "False".
    EXPECT_EQ(platform::profile::GetString("ANZEIGE", "Gewinnzahlen_hervorheben", "", mainIni()), "Wahr");
}

// The first step names a control that does not exist. The run has to end there with its own exit
// code, so the second step must leave no file behind.
TEST_F(StartupE2E, AFailedScriptStepEndsWithExitCode4)
{
    std::string script = tmp("script.txt");
    testenv::WriteFile(script, platform::JoinCrLf({"click cmdGibtEsNicht", "dump txtPaste " + tmp("never.txt")}));
    usePreparedProgramFolder();
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    EXPECT_EQ(r.exitCode, 4);
    EXPECT_NE(r.log.find("click cmdGibtEsNicht"), std::string::npos) << r.log;
    EXPECT_FALSE(fs::exists(tmp("never.txt")));
}

// Each filter dialog of the shared frame opened from its Filter menu item in
// one run of the program: ticked, saved, closed; one graph dumped.
TEST_F(StartupE2E, FilterDialogsSaveTheirKeysFromTheMenu)
{
    // All dialogs are driven by one table: it first builds a single script and afterwards gives
    // the two lines to look for in the macro file. A new dialog needs only a new row, as long as
    // its buttons work like the others.
    usePreparedProgramFolder();
    // The draws have to be in place before the start, because the first dialog's graph is computed
    // from them.
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::RealDraws()));
    // One dialog: its menu index, the name of its check box array, the boxes to tick, and the two
    // lines saving must write. The settings line has 1 for a ticked box and 0 for others. The flag
    // line has a value for a ticked box and -1 for others: ticks 1, 2 and 3 of the first dialog
    // give 0,1,1,1,0,0 and -1,1,2,3,-1,-1. Often that value is the box's index, but box 9 of item
    // 10 gives 25 and box 4 of item 11 gives 32.
    struct Dialog {
        int item;
        const char* boxes;
        std::vector<int> ticks;
        const char* einstellungen;
        const char* flag;
    } dialogs[] = {
        {1, "chkOption", {1, 2, 3}, "GroßKlein=0,1,1,1,0,0", "F001=-1,1,2,3,-1,-1"},
        {2, "chkOption", {5}, "GeradeUngerade=0,0,0,0,0,1", "F002=-1,-1,-1,-1,-1,5"},
        {3, "chkOption", {1, 2, 3, 4}, "GroßKleinEZ=0,1,1,1,1,0", "F003=-1,1,2,3,4,-1"},
        {4, "chkOption", {0}, "GeradeUngeradeEZ=1,0,0,0,0,0", "F004=0,-1,-1,-1,-1,-1"},
        {5, "chkAnzahlDekaden", {2, 3}, "AnzDekaden=0,0,1,1,0,0", "F005=-1,-1,2,3,-1,-1"},
        {6, "chkOption", {0, 3}, "IdentDistanz=1,0,0,1,0,0", "F006=0,-1,-1,3,-1,-1"},
        {8, "chkOption", {1, 3}, "IdNr-Art=0,1,0,1", "F008=-1,1,-1,3"},
        {9, "chkOption", {1, 2}, "Endzifferhäufung=0,1,1,0,0,0", "F009=-1,1,2,-1,-1,-1"},
        {10, "chkOption", {9}, "Zahlengitter=0,0,0,0,0,0,0,0,0,1", "F010=-1,-1,-1,-1,-1,-1,-1,-1,-1,25"},
        {11, "chkMehrlingeHorizontal", {4}, "MehrlingeHorizontal=0,0,0,0,1,0,0", "F011=-1,-1,-1,-1,32,-1,-1"},
        {12, "chkOption", {1}, "Spaltenhäufung=0,1,0,0,0,0,0", "F012=-1,2,-1,-1,-1,-1,-1"},
        {14, "chkAnzahlPrimzahlen", {0, 1}, "AnzPrimzahlen=1,1,0,0,0,0", "F014=0,1,-1,-1,-1,-1"},
        {15, "chkOption", {0, 5}, "ID-Endziffer=1,0,0,0,0,1,0,0,0,0", "F015=0,-1,-1,-1,-1,5,-1,-1,-1,-1"},
    };
    std::vector<std::string> script = {"key frmMain Escape"};
    // For item 2 this makes the lines "click mnuFilter_Item(2)", "set chkOption(5) 1" and the two
    // button clicks.
    for (const auto& d : dialogs) {
        script.push_back("click mnuFilter_Item(" + std::to_string(d.item) + ")");
        for (int t : d.ticks)
            script.push_back("set " + std::string(d.boxes) + "(" + std::to_string(t) + ") 1");
        // The graph is dumped while its dialog is still open, as the control is reached through
        // that window.
        if (d.item == 1)
            script.push_back("dump Graph1 " + tmp("graph.txt"));
        // Button 1 saves and button 0 closes. Saving has to come first, since the ticks would be
        // gone with the window.
        script.push_back("click cmdButton(1)");
        script.push_back("click cmdButton(0)");
    }
    testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
    Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string mak = testenv::ReadFile(home() + "/Makro/MAIN.mak");
    for (const auto& d : dialogs) {
        // The line end belongs to the search text, so a longer line that only begins with the
        // expected values does not pass.
        EXPECT_NE(mak.find(std::string(d.einstellungen) + "\r\n"), std::string::npos) << d.einstellungen;
        EXPECT_NE(mak.find(std::string(d.flag) + "\r\n"), std::string::npos) << d.flag;
    }
    // F01 analysed the real draws at opening
    auto graph = platform::SplitLines(testenv::ReadFile(tmp("graph.txt")));
    // The lines are indexed below, so a graph of another length must end the test here.
    ASSERT_EQ(graph.size(), 10u);
    EXPECT_EQ(graph[0], "title\tZiehungsverhältnis  - F01 - große/kleine Zahlen\t8\tbold");
    EXPECT_EQ(graph[1], "footer\tZiehungswochen: F.41/2020  - F.24/2022 \t8");
    EXPECT_EQ(graph[2], "series\t1\tSOLL\t10");
    EXPECT_EQ(graph[3], "series\t2\tIST\t2");
    // Only the first 16 characters are compared, up to and including the tab after the second 2;
    // the rest of the point is left open.
    EXPECT_EQ(graph[4].substr(0, 16), "point\t1\t0:5\t2\t2\t");
}

// Two starts on the same folder: with an argument the package stays packed and the old expander
// log stays, without one it is unpacked. The library check writes its log either way.
TEST_F(StartupE2E, SystemPackagesAreUnpackedOnlyWithoutACommandLine)
{
    usePreparedProgramFolder();
    const std::string bank = home() + "/Systeme/Garantie/Bank1";
    // The second text has no line end, so the check further down also shows that unpacking adds
    // none.
    const std::string package = modMain::BuildSystemPaket({{"A.TXT", "01 02 03\r\n"}, {"B.TXT", "04 05 06"}});
    testenv::WriteFile(bank + "/Bank1.dat", package);
    // A text the program would not write itself: finding it again proves that the first start did
    // not touch the log.
    testenv::WriteFile(home() + "/EXPANDER.LOG", "previous start\r\n");

    ASSERT_EQ(start({"regdll"}, {}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(home() + "/EXPANDER.LOG"), "previous start\r\n");
    EXPECT_TRUE(fs::exists(bank + "/Bank1.dat"));
    EXPECT_FALSE(fs::exists(bank + "/A.TXT"));
    EXPECT_TRUE(fs::exists(home() + "/LADEFEHLER.LOG")) << "the check runs at every start";

    ASSERT_EQ(start({}, {}).exitCode, 0);
    EXPECT_EQ(testenv::ReadFile(bank + "/A.TXT"), "01 02 03\r\n");
    EXPECT_EQ(testenv::ReadFile(bank + "/B.TXT"), "04 05 06");
    EXPECT_FALSE(fs::exists(bank + "/Bank1.dat"));
    // The package is kept under the ending .da0 with its bytes unchanged, so a later start does
    // not find it as .dat again.
    EXPECT_EQ(testenv::ReadFile(bank + "/Bank1.da0"), package);
    auto log = platform::SplitLines(testenv::ReadFile(home() + "/EXPANDER.LOG"));
    ASSERT_EQ(log.size(), 7u);
    // The fourth line names the package, its result and, after 20 blanks, the time.
    EXPECT_TRUE(std::regex_match(log[3], std::regex(R"(entpacke Bank1\.dat OK {20}\d\d:\d\d:\d\d)"))) << log[3];
}

// Adds a recorded shell to the start tests: what the program would hand to the desktop goes into a
// file, and the tests read the requests from there.
class HelpMenuE2E : public StartupE2E {
protected:
    // Runs the script's lines after the start with the given answers; the
    // shell's requests are recorded, not carried out.
    Result run(const std::vector<std::string>& lines, const std::vector<std::string>& answers,
               const std::vector<std::string>& env = {})
    {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        // The shell log of an earlier run in the same test would mix with this one's. Removing a
        // file that does not exist is no error.
        fs::remove(shellLog());
        std::vector<std::string> all = {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + shellLog()};
        // The test's own variables come behind the two fixed ones in the list.
        all.insert(all.end(), env.begin(), env.end());
        return start({}, answers, all);
    }
    std::string shellLog() const { return tmp("shell.log"); }
    // No file means that nothing was requested, so it reads as an empty text and tests can compare
    // both cases alike.
    std::string shellRequests() const { return fs::exists(shellLog()) ? testenv::ReadFile(shellLog()) : ""; }
    static bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(HelpMenuE2E, HelpInfoAndUpdateWithoutUpdateProgramOrAddress)
{
    usePreparedProgramFolder();
    // an update.exe in the user's program folder is never started
    testenv::WriteFile(home() + "/update.exe", "#!/bin/sh\n");
    // The two answers belong to the info box and to the box about the missing update program. The
    // help opened in between asks nothing, and the dump at the end shows whether the main window
    // is still there.
    Result r = run({"key frmMain Escape", "click smnuHilfe(2)", "click Coolbar1/btnHelp:Hilfe", "click cmdSchliessen",
                    "click smnuHilfe(4)", "dump cmdButton(3) " + tmp("after.txt")},
                   {"msgbox OK", "msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string version = TIRVO_VERSION_TEXT;
    // The same title with its version stands twice, as the box's caption and as the first line of
    // its text.
    EXPECT_TRUE(has(r.log, "msgbox\tTIRVO2022 " + version + "\tTIRVO2022 " + version + "\\n")) << r.log;
    EXPECT_EQ(shellRequests(), "") << "the help shows inside the program";
    EXPECT_TRUE(has(r.log, "msgbox\tTIRVO2022 - Updateinfo\tDie Datei update.exe konnte nicht gefunden werden!\\n\\n" +
                               std::string(TIRVO_SHARE_DIR) + "/update.exe\\n"))
        << r.log;
    // Without an address the box names the section, the key and the file where one could be set.
    EXPECT_TRUE(has(r.log, "\\n\\n(keine Download-Adresse eingestellt: [TRANSFER] UpdateAdresse in " + mainIni() + ")\n"))
        << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("after.txt")), "DOWNLOAD\r\n") << "Yes without an address changes nothing";
}

// The help window shows the German help of the program folder, as the
// checkout's help text reads; its button asks the desktop for a PDF viewer
// and hands it the help document printed from the same text.
TEST_F(HelpMenuE2E, TheHelpWindowShowsTheHelpAndOffersTheDocument)
{
    // The folder must hold no help before the run, otherwise old files could pass for those the
    // start is to set up.
    usePreparedProgramFolder();
    ASSERT_FALSE(fs::exists(home() + "/Hilfe")) << "the start sets the help up";
    Result r = run({"click Coolbar1/btnHelp:Hilfe", "dump txtHilfe " + tmp("shown.txt"), "dump frmHilfe " + tmp("title.txt"),
                    "click cmdPdf", "click cmdSchliessen"},
                   {});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string help = home() + "/Hilfe/QXHelp.pdf";
    // Two requests in this order: first whether a program for PDF files exists, then the opening
    // itself. The text is compared whole, so a third request would fail.
    ASSERT_EQ(shellRequests(), "program-for application/pdf\nopen " + help + "\n");
    const std::string shown = testenv::ReadFile(tmp("shown.txt"));
    EXPECT_EQ(shown.rfind("TIRVO2022 – Hilfe", 0), 0u) << shown.substr(0, 200);
    EXPECT_NE(shown.find("Das Hauptfenster"), std::string::npos);
    EXPECT_EQ(shown.find("## "), std::string::npos) << "rendered, not shown as Markdown";
    EXPECT_EQ(testenv::ReadFile(tmp("title.txt")), "Hilfe - Das Hauptfenster\r\n") << "the menu of the main window";
    // The copy in the program folder must match the source text byte for byte, which fails as soon
    // as the installed help is out of date.
    EXPECT_EQ(testenv::ReadFile(home() + "/Hilfe/Hilfe.md"),
              testenv::ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/../../docs/Hilfe.md"));
    // Reads the text out of the document itself, since a check for its first bytes would also
    // accept an empty PDF.
    EXPECT_NE(testenv::PdfText(help).find("Erste Schritte"), std::string::npos);
}

// F1 shows the help at once whatever the desktop's xdg-open does: missing,
// hanging, or handing the document to a viewer; none of them is asked.
TEST_F(HelpMenuE2E, F1ShowsTheHelpAtOnceWhateverTheDesktopOpens)
{
    usePreparedProgramFolder();
    const std::string asked = tmp("xdg-open.log");
    // The %s in each script is a place for the log's path; it is filled in below and not by
    // printf.
    const struct {
        const char* what;
        const char* script;
    } cases[] = {{"an xdg-open that finds no program", "#!/bin/sh\necho \"$1\" >> '%s'\nexit 3\n"},
                 {"a hanging xdg-open", "#!/bin/sh\necho \"$1\" >> '%s'\nexec sleep 600\n"},
                 {"a viewer", "#!/bin/sh\necho \"$1\" >> '%s'\nexit 0\n"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // c refers to the array element itself, so the pointer difference is its index and the
        // folders are bin-0, bin-1 and bin-2. With a copy in the loop this would not hold.
        const std::string bin = tmp(std::string("bin-") + std::to_string(&c - cases));
        fs::create_directories(bin);
        std::string body = c.script;
        body.replace(body.find("%s"), 2, asked);
        testenv::WriteFile(bin + "/xdg-open", body);
        // The script needs the execute bit, or the search along PATH would pass over it and find
        // the system's own.
        fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
        fs::remove(asked);
        testenv::WriteFile(tmp("script.txt"),
                           platform::JoinCrLf({"key frmMain F1", "dump txtHilfe " + tmp("shown.txt"), "click cmdSchliessen"}));
        // The folder comes first in PATH so that its xdg-open wins; the old PATH stays behind it
        // because the script calls sleep.
        Result r = start({}, {},
                         {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "PATH=" + bin + ":" + std::getenv("PATH")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::ReadFile(tmp("shown.txt")).rfind("TIRVO2022 – Hilfe", 0), 0u);
        EXPECT_FALSE(fs::exists(asked)) << "F1 asks the desktop for nothing";
    }
}

// With an address set, Yes opens the download and ends the program. The address is only recorded
// in the shell log, so nothing is fetched.
TEST_F(HelpMenuE2E, MissingUpdateProgramOffersTheDownloadAndEnds)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[TRANSFER]\r\nUpdateAdresse=https://updates.example.org/tirvo/update.exe\r\n");
    Result r = run({"key frmMain Escape", "click smnuHilfe(4)", "dump cmdButton(3) " + tmp("after.txt")}, {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(has(r.log, "\\n\\nhttps://updates.example.org/tirvo/update.exe\n")) << r.log;
    EXPECT_EQ(shellRequests(), "open https://updates.example.org/tirvo/update.exe\n");
    // The dump comes after the click that ends the program; a file here would mean that the script
    // went on.
    EXPECT_FALSE(fs::exists(tmp("after.txt"))) << "the program ended through its unload";
}

// The same question is answered twice in one run: No from the menu, then Yes from the toolbar. One
// start in the shell log shows that only the second answer had an effect.
TEST_F(HelpMenuE2E, InstalledUpdateProgramIsStartedDirectlyAfterYes)
{
    usePreparedProgramFolder();
    // the installed files with an update program among them
    const std::string share = tmp("share");
    fs::create_directories(share);
    // Linking the installed files into a folder of the test gives the program a full share folder,
    // while update.exe is written beside the links and not into the real one.
    for (const auto& e : fs::directory_iterator(TIRVO_SHARE_DIR))
        fs::create_symlink(e.path(), share + "/" + e.path().filename().string());
    testenv::WriteFile(share + "/update.exe", "#!/bin/sh\n");
    Result r = run({"key frmMain Escape", "click smnuHilfe(4)", "dump cmdButton(3) " + tmp("kept.txt"), "click Coolbar1/btnHelp:Update",
                    "dump cmdButton(3) " + tmp("after.txt")},
                   {"msgbox No", "msgbox Yes"}, {"TIRVO_SHARE_DIR=" + share});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_TRUE(has(r.log, "msgbox\tTIRVO2022 - Updateinfo\tDiese Funktion startet jetzt das externe Update-Programm."
                           "\\nTIRVO2022 wird währenddessen vorübergehend beendet.\\n"))
        << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("kept.txt")), "DOWNLOAD\r\n") << "No: the program runs on";
    EXPECT_EQ(shellRequests(), "start " + share + "/update.exe\n");
    EXPECT_FALSE(fs::exists(tmp("after.txt"))) << "Yes: the program ends";
}

// The slip-number editor from the edit menu: typed, enumerated, saved,
// regrouped for the online hand-over and closed.
TEST_F(StartupE2E, SlipNumberEditorWritesTheNumbersIntoEveryRow)
{
    // Four rows make a slip, so the 20 rows belong to 5 slips. The editor changes the numbers per
    // slip, and the test then compares the saved file row by row.
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n");
    const std::string list = home() + "/Bayern/QX5aus50_2aus12/Zwanzig.qxt";
    fs::create_directories(fs::path(list).parent_path());
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 20; ++i) {
        // Keeps every row valid: the largest number is 20 + 30 = 50, and both Euro numbers stay
        // within 1 to 12 and differ. (i - 1) / 4 gives rows 1 to 4 the slip number 5000001 and
        // rows 17 to 20 the number 5000005.
        TippSatz t = testenv::Row({i, i + 10, i + 20, i + 25, i + 30}, 1 + i % 12, 1 + (i + 5) % 12,
                                  std::to_string(5000001 + (i - 1) / 4));
        rows.push_back(t);
    }
    testenv::WriteRows(list, rows);
    const std::string script = tmp("script.txt");
    // 12 and 100 are typed for slips 2 and 3, and the click on the column's header numbers the
    // slips below upwards from there, to 101 and 102. Saving comes before the switch to the online
    // grouping, so that the second dump shows saved numbers.
    testenv::WriteFile(script, platform::JoinCrLf({
                                   "key frmMain Escape", "click mnuEdit(10)",
                                   "type Grid1 2 3 12",
                                   "type Grid1 3 3 100",
                                   "header Grid1 3",
                                   "dump Grid1 " + tmp("editor.txt"),
                                   "click cmdButton(1)",
                                   "dump StatusBar1 " + tmp("editor-status.txt"),
                                   "set optTippAnzPreset(1) 1",
                                   "dump Grid1 " + tmp("online.txt"),
                                   "click cmdButton(0)",
                               }));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // The numbers are filled up to seven digits, and slips 1 and 2, above the last one typed, keep
    // what they had.
    EXPECT_EQ(testenv::ReadFile(tmp("editor.txt")), "TippSchein\t\tSchein-Nr.\r\n1\t\t5000001\r\n2\t\t0000012\r\n"
                                                    "3\t\t0000100\r\n4\t\t0000101\r\n5\t\t0000102\r\n");
    auto status = platform::SplitLines(testenv::ReadFile(tmp("editor-status.txt")));
    ASSERT_GE(status.size(), 4u);
    EXPECT_EQ(status[0], "Zwanzig.qxt");
    EXPECT_EQ(status[1], "20");
    EXPECT_EQ(status[2], "5");
    EXPECT_EQ(status[3], "Spielschein-Nummer(n) gespeichert!");
    // eight rows a slip: the saved numbers of rows 1, 9 and 17
    EXPECT_EQ(testenv::ReadFile(tmp("online.txt")),
              "TippSchein\t\tSchein-Nr.\r\n1\t\t5000001\r\n2\t\t0000100\r\n3\t\t0000102\r\n");

    const std::string bytes = testenv::ReadFile(list);
    // 20 rows of 24 bytes: saving must neither add nor drop a row.
    ASSERT_EQ(bytes.size(), 20u * 24);
    // as the editor showed them, seven digits
    const char* const slip[5] = {"5000001", "0000012", "0000100", "0000101", "0000102"};
    for (size_t i = 0; i < 20; ++i) {
        // Takes the row as first written and changes only its slip number, so comparing all 24
        // bytes also shows that the other fields were left alone. i / 4 sends rows 0 to 3 to slip
        // 0 and rows 16 to 19 to slip 4; the later online grouping must not show here.
        TippSatz want = rows[i];
        want.SetScheinNr(slip[i / 4]);
        EXPECT_EQ(testenv::ToHex(bytes.substr(i * 24, 24)), testenv::ToHex(testenv::Bytes({want}))) << "row " << i + 1;
    }
    const std::string controls = home() + "/INI/Controls.ini";
    // Closing the editor stores its option controls; the keys are compared with their order, so an
    // added control changes this list.
    EXPECT_EQ(platform::profile::SectionKeys("Controls ScheinNrVergabe", controls),
              (std::vector<std::string>{"sevFrame1", "optTippAnzPreset(0)", "optTippAnzPreset(1)"}));
    // The option chosen last was index 1, and as only one option of a group can be set, index 0
    // has to be stored as off.
    EXPECT_EQ(platform::profile::GetString("Controls ScheinNrVergabe", "optTippAnzPreset(1)", "-", controls), "True");
    EXPECT_EQ(platform::profile::GetString("Controls ScheinNrVergabe", "optTippAnzPreset(0)", "-", controls), "False");
}

// The main window asks on closing whether to keep its place; a damaged size
// brings the centred default with medium icons and the question back.
TEST_F(StartupE2E, WindowPositionIsAskedForAndRestored)
{
    // Three runs build on one another through the main INI: the first saves the position, the
    // second finds a damaged height and asks again, and the third must stay silent.
    usePreparedProgramFolder();
    askWindowPosition = true;
    Result r = start({}, {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Möchten Sie die Größe und Position des Fensters speichern?"), std::string::npos) << r.log;
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "SAVE", "-", mainIni()), "1");
    // The first run has to store a plausible width, since 2999 as a height already counts as
    // damaged in the next step.
    EXPECT_GE(std::stoi(platform::profile::GetString("FRMMAIN", "WIDTH", "0", mainIni())), 3000);

    platform::profile::WriteString("FRMMAIN", "HEIGHT", "2999", mainIni());
    // This is the mark for not asking again. It is set on purpose: the damaged height must bring
    // the question back in spite of it.
    platform::profile::WriteString("FRMMAIN", "DontAscSave", "1", mainIni());
    // This answer also ticks the box's check mark, which stores the wish not to be asked again.
    r = start({}, {"msgbox-check No"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "SAVE", "-", mainIni()), "0");
    // After No the size is written back as 0 instead of leaving the damaged 2999 in place.
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "HEIGHT", "-", mainIni()), "0");
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "DontAscSave", "-", mainIni()), "1");
    EXPECT_EQ(platform::profile::GetString("ALLGEMEIN", "Toolbar", "-", mainIni()), "1") << "medium icons";

    // No answers are queued, so a question on closing would end the run with an exit code other
    // than 0.
    r = start({}, {});
    EXPECT_EQ(r.exitCode, 0) << "no more questions: " << r.log;
}

} // namespace

} // namespace test_Startup_cases
