// What the real program leaves behind when a RESET cannot put the list back,
// and what the tip-folder clean-up at its end spares.
#include "E2E.h"
#include "TestEnv.h"
#include "ListRows.h"
#include "GewinnDraws.h"
#include "RealDraws.h"

#include "core/TipListSides.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>
#include <filesystem>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class ListSafetyE2E : public testenv::ProgramE2E {};

// A list of 200,000 rows from the command line, shortened; its RESET
// meets a work file it cannot create (a folder of that name is in the way).
// The box names the system's reason, RESET stays offered, and after the end
// the backup pair and the list are still there; only the program's leftover beside the list goes.
TEST_F(ListSafetyE2E, FailedResetKeepsItsBackupThroughTheEnd)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Woche.qxt";
    fs::create_directories(tips);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 200000; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 10, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);
    testenv::WriteFile(tips + "/Woche.flt", "x");   // the user's, under a name earlier versions used
    // every work name the list could take is held by a folder of the user's
    fs::create_directories(list + ".~wrk/in-the-way");
    for (int n = 1; n <= 64; ++n)
        fs::create_directories(tips + "/.TIRVO-" + std::to_string(n) + ".Woche.qxt.~wrk/in-the-way");

    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"header Grid1 4", "cell Grid1 1 4", "click cmdShorten",
                                           "dump cmdShorten " + tmp("nach-kuerzen.txt"), "click cmdShorten",
                                           "dump cmdShorten " + tmp("nach-reset.txt")}));
    Result r = start({list}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(testenv::ReadFile(tmp("nach-kuerzen.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "RESET\r\n") << "the backup is there: RESET stays offered";
    // the list as the user knows it, not its work file, and the reason in German
    const size_t box = r.log.find("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!\\n" + list +
                                  "\\nDatei bereits vorhanden (");
    ASSERT_NE(box, std::string::npos) << r.log;
    const std::string line = r.log.substr(box, r.log.find('\n', box) - box);
    EXPECT_NE(line.find(")\\nDie Sicherungskopie " + tips + "/Woche.qxt.~bak bleibt erhalten."), std::string::npos)
        << line;
    EXPECT_EQ(line.find(".~wrk"), std::string::npos) << line;
    // the backup holds every row as the shortening found it (marked)
    const auto bak = testenv::ReadRows(tips + "/Woche.qxt.~bak");
    ASSERT_EQ(bak.size(), rows.size());
    EXPECT_TRUE(testenv::Ids(bak) == testenv::Ids(rows));
    EXPECT_TRUE(fs::exists(tips + "/Woche.qxt.~in0"));
    EXPECT_EQ(fs::file_size(list), (rows.size() - 1) * sizeof(TippSatz)) << "the shortened list";
    EXPECT_TRUE(fs::exists(tips + "/Woche.ini"));
    EXPECT_EQ(testenv::ReadFile(tips + "/Woche.flt"), "x");
}

// "Tippliste kürzen", then the winnings window opened and closed: the button
// still reads RESET, and RESET brings every row back; the next run, without
// the backup, offers no RESET.
TEST_F(ListSafetyE2E, ResetStaysThroughAToolWindowAndGoesWithItsBackup)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    testenv::WriteFile(home() + "/DAT/QX5_50_2_12.dat", testenv::RecordBytes(testenv::GewinnZiehungen()));
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Woche.qxt";
    fs::create_directories(tips);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 1000, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);

    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"header Grid1 4", "cell Grid1 1 4", "click cmdShorten",
                                           "copy " + list + " " + tmp("kurz.qxt"), "key frmMain Escape", "click mnuGewinne(2)",
                                           "click cmdButton(0)", "dump cmdShorten " + tmp("nach-gewinne.txt"),
                                           "click cmdShorten", "dump cmdShorten " + tmp("nach-reset.txt")}));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(fs::file_size(tmp("kurz.qxt")), (rows.size() - 1) * sizeof(TippSatz)) << "shortened";
    EXPECT_EQ(testenv::ReadFile(tmp("nach-gewinne.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "Tippliste kürzen\r\n");
    EXPECT_TRUE(testenv::Ids(testenv::ReadRows(list)) == testenv::Ids(rows)) << "every row back";
    EXPECT_FALSE(fs::exists(tips + "/Woche.qxt.~bak"));

    // a later run has no backup: neither the button nor the menu offers RESET
    testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf({"dump cmdShorten " + tmp("spaeter.txt"),
                                                              "key frmMain Escape", "click mnuZusatzfilter(0)"}));
    r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    EXPECT_EQ(r.exitCode, 4) << r.log;
    EXPECT_NE(r.log.find("mnuZusatzfilter(0)"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("disabled"), std::string::npos) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("spaeter.txt")), "Tippliste kürzen\r\n");
}

// The user's own files beside the list under the names earlier versions
// gave their side files: mark all, unmark row 2, "Tippliste kürzen", RESET
// and the program's end leave each of them byte for byte.
TEST_F(ListSafetyE2E, TheUsersFilesBesideAShortenedListStayByteForByte)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Liste.qxt";
    fs::create_directories(tips);
    std::vector<TippSatz> rows, older;
    for (int i = 0; i < 13; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 1000, 0, 0, "0000001"));
    for (int i = 0; i < 500; ++i)
        older.push_back(testenv::RowOfId(7 + i * 100, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);
    testenv::WriteRows(tips + "/Liste.bak", older);
    const std::string olderBytes = testenv::ReadFile(tips + "/Liste.bak");
    const std::vector<std::string> users = {"Liste.in0", "Liste.tmp", "Liste.jrn", "Liste.flt", "Liste.rst"};
    for (const std::string& u : users)
        testenv::WriteFile(tips + "/" + u, "meine Datei " + u);

    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"header Grid1 4", "cell Grid1 2 4", "click cmdShorten",
                                           "copy " + list + " " + tmp("kurz.qxt"),
                                           "dump cmdShorten " + tmp("nach-kuerzen.txt"), "click cmdShorten",
                                           "dump cmdShorten " + tmp("nach-reset.txt")}));
    // the row taken out held a chosen number: the number check says so
    Result r = start({list}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(fs::file_size(tmp("kurz.qxt")), (rows.size() - 1) * sizeof(TippSatz)) << "shortened";
    EXPECT_EQ(testenv::ReadFile(tmp("nach-kuerzen.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "Tippliste kürzen\r\n");
    EXPECT_TRUE(testenv::Ids(testenv::ReadRows(list)) == testenv::Ids(rows)) << "every row back";
    EXPECT_TRUE(testenv::ReadFile(tips + "/Liste.bak") == olderBytes) << "the user's older copy";
    for (const std::string& u : users)
        EXPECT_EQ(testenv::ReadFile(tips + "/" + u), "meine Datei " + u) << u;
    EXPECT_EQ(r.log.find("Fehler"), std::string::npos) << r.log;
}

// The full base list shortened, the program killed the moment the list's
// backup has its name; F01 in the next run; the run after it offers no RESET
// (or one that brings back the list and its companion as they were before
// the shortening) and keeps the companion with F01 in it. No side file
// outlives the next run's end.
TEST_F(ListSafetyE2E, AShorteningKilledAsItsBackupIsCompleteLosesNothing)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    testenv::WriteFile(home() + "/Makro/MAIN.mak", "[FLAG]\r\nF001=-1,-1,2,-1,-1,-1\r\n");
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Voll.qxt", ini = tips + "/Voll.ini", bak = list + ".~bak";
    fs::create_directories(tips);
    fs::copy_file(home() + "/DAT/5aus50.da0", list);
    auto script = [&](const std::vector<std::string>& lines) {
        testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + tmp("script.txt");
    };
    const pid_t pid = launch({list}, {}, {script({"header Grid1 4", "cell Grid1 2 4", "click cmdShorten"})});
    ASSERT_GT(pid, 0);
    bool killed = false;
    for (int i = 0; i < 2000000 && !killed; ++i) {
        if (fs::exists(bak)) {
            ::kill(-pid, SIGKILL);
            killed = true;
        } else {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                break;
            ::usleep(50);
        }
    }
    if (killed)
        finish(pid);
    ASSERT_TRUE(killed) << "the shortening ended before its backup was seen";
    const std::string marked = testenv::ReadFile(list), iniMarked = testenv::ReadFile(ini);

    // a pair the kill left without its record is named once at the opening
    const bool recorded = fs::exists(list + std::string(TipListSides::kBeleg));
    Result r = start({list}, recorded ? std::vector<std::string>{} : std::vector<std::string>{"msgbox OK"},
                     {script({"header Grid1 12", "dump cmdShorten " + tmp("lauf2.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    if (!recorded) {
        EXPECT_NE(r.log.find("wird für RESET nicht verwendet"), std::string::npos) << r.log;
    }
    EXPECT_EQ(testenv::ReadFile(tmp("lauf2.txt")), "Tippliste kürzen\r\n");
    const std::string used = platform::profile::GetString("VERWENDET", "FILTER", "", ini);
    ASSERT_EQ(used.substr(0, 2), "1,") << used;
    const std::string iniF01 = testenv::ReadFile(ini);
    for (std::string_view side : TipListSides::Endings())
        if (side != TipListSides::kJrn) {
            EXPECT_FALSE(fs::exists(list + std::string(side))) << side;
        }

    r = start({list}, {}, {script({"dump cmdShorten " + tmp("lauf3.txt"), "key frmMain Escape",
                                    "click mnuZusatzfilter(0)", "dump cmdShorten " + tmp("nach-reset.txt")})});
    EXPECT_EQ(testenv::ReadFile(tmp("lauf3.txt")), "Tippliste kürzen\r\n");
    if (r.exitCode == 0) {
        // a RESET offered brings back the list and companion the shortening found
        EXPECT_TRUE(testenv::ReadFile(list) == marked);
        EXPECT_EQ(testenv::ReadFile(ini), iniMarked);
    } else {
        EXPECT_EQ(r.exitCode, 4) << r.log;
        EXPECT_NE(r.log.find("disabled"), std::string::npos) << r.log;
        EXPECT_EQ(testenv::ReadFile(ini), iniF01) << "the number choice and filter protocol stay";
    }
    EXPECT_TRUE(fs::exists(ini));
}

} // namespace

namespace {

// A hard link to the user's notes put at the shortening's side name the
// moment the program makes its file there: the notes keep their bytes and
// the list stays the user's own file, 0600, holding its rows or the
// shortening's.
TEST_F(ListSafetyE2E, ALinkPutAtTheSideNameAsTheShorteningMakesItNeverBecomesTheList)
{
    usePreparedProgramFolder();
    testenv::WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n[MAINWINDOW]\r\nDontAscShorten=1\r\n");
    const std::string tips = home() + "/Bayern/QX5aus50_2aus12";
    const std::string list = tips + "/Liste.qxt", notes = tips + "/notizen.txt", halt = tmp("halt");
    fs::create_directories(tips);
    std::vector<TippSatz> rows;
    for (int i = 0; i < 13; ++i)
        rows.push_back(testenv::RowOfId(1 + i * 1000, 0, 0, "0000001"));
    testenv::WriteRows(list, rows);
    ::chmod(list.c_str(), 0600);
    testenv::WriteFile(notes, "meine Notizen");
    fs::remove(halt);
    ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"header Grid1 4", "cell Grid1 2 4", "copy " + list + " " + tmp("vorher.qxt"),
                                           "made Bayern/QX5aus50_2aus12/Liste.qxt.~tmp halt " + halt,
                                           "click cmdShorten"}));
    const pid_t pid = launch({list}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_GT(pid, 0);
    const int held = heldAt(pid, halt);
    EXPECT_GE(held, 0) << "the program never made the side file";
    if (held >= 0) {
        fs::remove(list + ".~tmp");
        fs::create_hard_link(notes, list + ".~tmp");
        ::close(held);
    }
    const Result r = finish(pid);
    EXPECT_NE(r.log.find("durch eine andere ersetzt"), std::string::npos) << r.log;
    EXPECT_EQ(testenv::ReadFile(notes), "meine Notizen");
    struct stat l{}, n{};
    ASSERT_EQ(::stat(list.c_str(), &l), 0);
    ASSERT_EQ(::stat(notes.c_str(), &n), 0);
    EXPECT_NE(l.st_ino, n.st_ino) << "the notes became the list";
    EXPECT_EQ(l.st_mode & 0777, 0600u);
    const std::string now = testenv::ReadFile(list);
    EXPECT_TRUE(now == testenv::ReadFile(tmp("vorher.qxt")) || now.size() == (rows.size() - 1) * sizeof(TippSatz)) << now.size();
}

} // namespace
