// What the real program leaves behind when a RESET cannot put the list back,
// and what the tip-folder clean-up at its end spares.
#include "E2E.h"
#include "TestEnv.h"
#include "ListRows.h"
#include "GewinnDraws.h"

#include "platform/TextFile.h"

#include <filesystem>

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
    testenv::WriteFile(tips + "/Woche.flt", "x");   // a survivor file of an earlier filter run
    fs::create_directories(list + ".~wrk/in-the-way");

    testenv::WriteFile(tmp("script.txt"),
                       platform::JoinCrLf({"header Grid1 4", "cell Grid1 1 4", "click cmdShorten",
                                           "dump cmdShorten " + tmp("nach-kuerzen.txt"), "click cmdShorten",
                                           "dump cmdShorten " + tmp("nach-reset.txt")}));
    Result r = start({list}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(testenv::ReadFile(tmp("nach-kuerzen.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "RESET\r\n") << "the backup is there: RESET stays offered";
    EXPECT_NE(r.log.find("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!\\nopen " + list +
                         ".~wrk: File exists\\nDie Sicherungskopie " + tips + "/Woche.bak bleibt erhalten."),
              std::string::npos)
        << r.log;
    // the backup holds every row as the shortening found it (marked)
    const auto bak = testenv::ReadRows(tips + "/Woche.bak");
    ASSERT_EQ(bak.size(), rows.size());
    EXPECT_TRUE(testenv::Ids(bak) == testenv::Ids(rows));
    EXPECT_TRUE(fs::exists(tips + "/Woche.in0"));
    EXPECT_EQ(fs::file_size(list), (rows.size() - 1) * sizeof(TippSatz)) << "the shortened list";
    EXPECT_TRUE(fs::exists(tips + "/Woche.ini"));
    EXPECT_FALSE(fs::exists(tips + "/Woche.flt"));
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
                                           "copy " + list + " " + tmp("kurz.qxt"), "click mnuGewinne(2)",
                                           "click cmdButton(0)", "dump cmdShorten " + tmp("nach-gewinne.txt"),
                                           "click cmdShorten", "dump cmdShorten " + tmp("nach-reset.txt")}));
    Result r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(fs::file_size(tmp("kurz.qxt")), (rows.size() - 1) * sizeof(TippSatz)) << "shortened";
    EXPECT_EQ(testenv::ReadFile(tmp("nach-gewinne.txt")), "RESET\r\n");
    EXPECT_EQ(testenv::ReadFile(tmp("nach-reset.txt")), "Tippliste kürzen\r\n");
    EXPECT_TRUE(testenv::Ids(testenv::ReadRows(list)) == testenv::Ids(rows)) << "every row back";
    EXPECT_FALSE(fs::exists(tips + "/Woche.bak"));

    // a later run has no backup: neither the button nor the menu offers RESET
    testenv::WriteFile(tmp("script.txt"), platform::JoinCrLf({"dump cmdShorten " + tmp("spaeter.txt"),
                                                              "key frmMain Escape", "click mnuZusatzfilter(0)"}));
    r = start({list}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    EXPECT_EQ(r.exitCode, 4) << r.log;
    EXPECT_NE(r.log.find("mnuZusatzfilter(0)"), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("disabled"), std::string::npos) << r.log;
    EXPECT_EQ(testenv::ReadFile(tmp("spaeter.txt")), "Tippliste kürzen\r\n");
}

} // namespace
