// Draw data through the real program: download from the draws panel,
// pasting result pages with the keys a user presses, and the conversion
// window of the MASTER command line.
#include "LocalServers.h"
#include "MadeUpDraws.h"
#include "RealDraws.h"
#include "ResultPages.h"
#include "E2E.h"

#include "core/Gewinnklassen.h"
#include "core/Records.h"
#include "core/VbString.h"
#include "draws/modZiehungsDaten.h"
#include "core/Zahlnotation.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace test_DrawTransferE2E_cases {
namespace {

namespace fs = std::filesystem;
using testenv::ReadFile;
using testenv::WriteFile;

class DrawTransferE2E : public testenv::ProgramE2E {
protected:
    static std::string fixture(const std::string& name)
    {
        return ReadFile(std::string(TIRVO_FIXTURES_DIR) + "/draws/" + name);
    }
    static std::string firstLines(const std::string& text, int n)
    {
        size_t pos = 0;
        for (int i = 0; i < n; ++i)
            pos = text.find('\n', pos) + 1;
        return text.substr(0, pos);
    }
    Result run(const std::vector<std::string>& script, const std::vector<std::string>& answers = {},
               const std::vector<std::string>& args = {})
    {
        WriteFile(tmp("script.txt"), platform::JoinCrLf(script));
        return start(args, answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
    }
    // The fields of the last line of a draws text file.
    std::vector<std::string> lastDraw(const std::string& file)
    {
        auto lines = platform::SplitLines(ReadFile(home() + "/" + file));
        std::vector<std::string> out;
        for (auto f : fields(lines.back()))
            out.push_back(f);
        return out;
    }
    // Both fixture texts on a local web folder, its address in the main INI.
    std::unique_ptr<testenv::LocalHttpServer> serveFixtures()
    {
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        auto http = std::make_unique<testenv::LocalHttpServer>(tmp("www"));
        EXPECT_TRUE(http->running());
        WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http->url("/acceuro/") + "\r\n");
        return http;
    }
    // The boxes of a run's log, each checked to name the draws text and `words`.
    static int boxesNamingTheDrawsText(const std::string& log, const std::string& words)
    {
        int boxes = 0;
        for (const std::string& line : platform::SplitLines(log))
            if (line.starts_with("msgbox\t")) {
                ++boxes;
                EXPECT_NE(line.find("QXZQ2.TXT"), std::string::npos) << line;
                EXPECT_NE(line.find(words), std::string::npos) << line;
            }
        return boxes;
    }
    void expectNoWorkFileLeft()
    {
        for (const std::string& folder : {home(), home() + "/Save"})
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_FALSE(e.path().string().ends_with(".~wrk")) << e.path() << " left";
    }
    static std::vector<std::string> fields(const std::string& s)
    {
        std::vector<std::string> out(1);
        for (char c : s)
            if (c == ';')
                out.emplace_back();
            else
                out.back().push_back(c);
        return out;
    }
};

TEST_F(DrawTransferE2E, DownloadFromTheDrawsPanelReplacesBothFilesAndLogs)
{
    usePreparedProgramFolder();
    auto http = serveFixtures();
    const std::string oldEj = firstLines(fixture("QXZQ2.TXT"), 2), oldEm = firstLines(fixture("RZZQ.TXT"), 2);
    WriteFile(home() + "/QXZQ2.TXT", oldEj);
    WriteFile(home() + "/RZZQ.TXT", oldEm);

    Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt"),
                    "dump ZQGrid " + tmp("grid.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    http->Stop();

    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
    EXPECT_EQ(ReadFile(home() + "/Save/QXZQ2.TXT"), oldEj);
    EXPECT_EQ(ReadFile(home() + "/Save/RZZQ.TXT"), oldEm);
    EXPECT_EQ(ReadFile(home() + "/TRANSFER.LOG"),
              "Transfer-Protokoll\r\n==================\r\n \r\nDATEIEN vom SERVER:\r\n===================\r\n"
              "RZZQ.TXT = OK\r\nQXZQ2.TXT = OK\r\n");
    auto status = platform::SplitLines(ReadFile(tmp("status.txt")));
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[1], "Download unter " + home() + "/ gespeichert.");
    // the grid is loaded again from the new file: six draws and the header
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("grid.txt"))).size(), 7u);
}

// A folder or a pipe at the log's name is the user's: it stays as it is, one
// box names it, and the download goes on without its log.
TEST_F(DrawTransferE2E, AFolderOrPipeAtTheLogsNameStaysAndTheDownloadGoesOn)
{
    usePreparedProgramFolder();
    auto http = serveFixtures();
    const std::string log = home() + "/TRANSFER.LOG";
    struct Case {
        const char* what;
        std::function<void()> make;
        const char* named;
        bool folder;
    };
    const Case cases[] = {
        {"an empty folder", [&] { std::filesystem::create_directory(log); }, "Das ist keine gewöhnliche Datei, sondern ein Ordner.", true},
        {"a folder with a file", [&] {
             std::filesystem::create_directory(log);
             WriteFile(log + "/eigen.txt", "eigen");
         }, "Das ist keine gewöhnliche Datei, sondern ein Ordner.", true},
        {"a pipe", [&] { ASSERT_EQ(::mkfifo(log.c_str(), 0600), 0); }, "keine gewöhnliche Datei, sondern eine Pipe", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(log);
        WriteFile(home() + "/QXZQ2.TXT", firstLines(fixture("QXZQ2.TXT"), 2));
        WriteFile(home() + "/RZZQ.TXT", firstLines(fixture("RZZQ.TXT"), 2));
        c.make();
        Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)"}, {"msgbox OK"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const std::string box = "msgbox\tTransfer-Protokoll\tDas Transfer-Protokoll wird nicht geschrieben:\\n" + log;
        const size_t at = r.log.find(box);
        EXPECT_NE(at, std::string::npos) << r.log;
        EXPECT_EQ(r.log.find(box, at + 1), std::string::npos) << "named once: " << r.log;
        EXPECT_NE(r.log.find(c.named), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
        const auto st = std::filesystem::symlink_status(log);
        EXPECT_EQ(std::filesystem::is_directory(st), c.folder);
        EXPECT_EQ(std::filesystem::is_fifo(st), !c.folder);
        if (c.folder) {
            EXPECT_EQ(std::filesystem::exists(log + "/eigen.txt"), std::string(c.what) == "a folder with a file");
        }
    }
    http->Stop();
}

// The draws panel's download of one new draw: the record file and its sorted
// copy follow at once, and panel 1 names the newest draw.
TEST_F(DrawTransferE2E, DownloadedDrawsReachTheRecordFiles)
{
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    ASSERT_EQ(draws.size(), 101u);
    testenv::WriteEurojackpotDrawFiles(home(), draws);
    const std::string neu = ReadFile(home() + "/QXZQ2.TXT");
    const std::string sorted = home() + "/DAT/QX5_50_2_12S.dat";
    std::filesystem::remove(sorted);
    testenv::WriteEurojackpotDrawFiles(home(), {draws.begin(), draws.end() - 1});
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), neu);
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");

    Result r = run({"dump StatusBar1 " + tmp("vorher.txt"), "click Coolbar1/btnWeels", "click cmdButton(3)",
                    "dump StatusBar1 " + tmp("status.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    http.Stop();

    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), neu);
    EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), testenv::RecordBytes(draws));
    EXPECT_EQ(std::filesystem::file_size(sorted), 101u * 181u);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("vorher.txt"))).at(0), "100 / 14.06.2022");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "101 / 17.06.2022");
}

// A server one draw behind: the program asks, and No keeps all 101 draws in
// the text and the record file.
TEST_F(DrawTransferE2E, AServerBehindIsAskedAboutAndNoKeepsEveryDraw)
{
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    testenv::WriteEurojackpotDrawFiles(home(), {draws.begin(), draws.end() - 1});
    const std::string behind = ReadFile(home() + "/QXZQ2.TXT");
    testenv::WriteEurojackpotDrawFiles(home(), draws);
    const std::string text = ReadFile(home() + "/QXZQ2.TXT");
    WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), behind);
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");

    Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt")},
                   {"msgbox No"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    http.Stop();

    EXPECT_NE(r.log.find("Die geladene Datei enthält 1 Ziehungen weniger als die vorhandene (100 statt 101): ersetzen?"),
              std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
    EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), testenv::RecordBytes(draws));
    EXPECT_FALSE(std::filesystem::exists(home() + "/Save/QXZQ2.TXT"));
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "101 / 17.06.2022");
}

// Playing EuroMillions, a download brings the new Eurojackpot draw into the
// Eurojackpot record files too: after a switch of slip type it is there.
TEST_F(DrawTransferE2E, ADownloadKeepsTheLotteryNotPlayedCurrent)
{
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    testenv::WriteEurojackpotDrawFiles(home(), draws);
    const std::string neu = ReadFile(home() + "/QXZQ2.TXT");
    testenv::WriteEurojackpotDrawFiles(home(), {draws.begin(), draws.end() - 1});
    WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), neu);
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    const std::string transfer = "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n";
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Österreich\r\n" + transfer);

    Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    http.Stop();
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), neu);
    EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), testenv::RecordBytes(draws));
    EXPECT_EQ(std::filesystem::file_size(home() + "/DAT/QX5_50_2_12S.dat"), 101u * 181u);

    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\n" + transfer);
    r = run({"dump StatusBar1 " + tmp("status.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "101 / 17.06.2022");
}

// The other lottery's file refused or missing never keeps the played
// lottery's draws from coming: its box says what became of each file. A
// refusal of the played lottery's own file ends the download there.
TEST_F(DrawTransferE2E, ThePlayedLotterysFileComesWhateverBecameOfTheOthers)
{
    usePreparedProgramFolder();
    const std::string oldEj = firstLines(fixture("QXZQ2.TXT"), 2), oldEm = firstLines(fixture("RZZQ.TXT"), 2);
    const std::string taken = "QXZQ2.TXT wurde übernommen (6 Ziehungen; die bisherige Datei liegt in Save/QXZQ2.TXT).";
    struct Case {
        const char* what;
        const char* slip;
        std::string servedEm;          // "" not on the server
        bool ejTaken;
        std::vector<std::string> box;  // in the one box, in this order; none: no box
        const char* log;
    } cases[] = {
        // the server's last EuroMillions draw is on 14.01.2022, after "today"
        {"Bavarian slip, EuroMillions draw after today", "Bayern", fixture("RZZQ.TXT"), true,
         {"Die Datei <RZZQ.TXT> konnte nicht heruntergeladen werden",
          "Ziehung 4: Der 14.01.2022 liegt nach dem heutigen Tag (12.01.2022)", taken},
         "RZZQ.TXT = Fehler!\r\nQXZQ2.TXT = OK\r\n"},
        {"Bavarian slip, an error page for RZZQ.TXT", "Bayern", "<html><body>Wartung</body></html>\r\n", true,
         {"Die Datei <RZZQ.TXT> konnte nicht heruntergeladen werden", "Sie ist keine Ziehungsdatei", taken},
         "RZZQ.TXT = Fehler!\r\nQXZQ2.TXT = OK\r\n"},
        {"Bavarian slip, RZZQ.TXT missing", "Bayern", "", true, {},
         "RZZQ.TXT = nicht auf dem Server (für EuroMillions, das Sie nicht spielen: beibehalten)\r\n"
         "QXZQ2.TXT = OK\r\n"},
        {"Austrian slip, its own file refused", "Österreich", fixture("RZZQ.TXT"), false,
         {"Die Datei <RZZQ.TXT> konnte nicht heruntergeladen werden", "liegt nach dem heutigen Tag",
          "QXZQ2.TXT wurde nicht geholt; sie bleibt unverändert."},
         "RZZQ.TXT = Fehler!\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(tmp("www"));
        fs::remove_all(home() + "/Save");
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        if (!c.servedEm.empty())
            WriteFile(tmp("www/acceuro/RZZQ.TXT"), c.servedEm);
        else
            fs::create_directories(tmp("www/acceuro"));
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        WriteFile(mainIni(), std::string("[SPIELSCHEIN]\r\nTYP=") + c.slip + "\r\n[TRANSFER]\r\nDownloadAdresse=" +
                                 http.url("/acceuro/") + "\r\n");
        WriteFile(home() + "/QXZQ2.TXT", oldEj);
        WriteFile(home() + "/RZZQ.TXT", oldEm);
        WriteFile(tmp("script.txt"), platform::JoinCrLf({"click Coolbar1/btnWeels", "click cmdButton(3)",
                                                          "dump ZQGrid " + tmp("grid.txt")}));
        const Result r = start({}, c.box.empty() ? std::vector<std::string>{} : std::vector<std::string>{"msgbox OK"},
                               {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_TEST_TODAY=12.01.2022"});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        http.Stop();

        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), c.ejTaken ? fixture("QXZQ2.TXT") : oldEj);
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), oldEm);
        EXPECT_FALSE(fs::exists(home() + "/Save/RZZQ.TXT"));
        EXPECT_EQ(ReadFile(home() + "/TRANSFER.LOG"),
                  "Transfer-Protokoll\r\n==================\r\n \r\nDATEIEN vom SERVER:\r\n===================\r\n" +
                      std::string(c.log));
        const size_t box = r.log.find("msgbox\tFehler beim Download\t");
        if (c.box.empty()) {
            EXPECT_EQ(box, std::string::npos) << r.log;
        } else {
            ASSERT_NE(box, std::string::npos) << r.log;
            const std::string text = r.log.substr(box, r.log.find('\n', box) - box);
            size_t at = 0;
            for (const std::string& part : c.box) {
                at = text.find(part, at);
                EXPECT_NE(at, std::string::npos) << part << " in " << text;
            }
        }
        // the played lottery's grid: the Bavarian one shows the six new draws
        if (std::string(c.slip) == "Bayern") {
            EXPECT_EQ(platform::SplitLines(ReadFile(tmp("grid.txt"))).size(), 7u);
        }
    }
}

// A run that ended between the new draws text and its record files: the
// next start finds the record files older than the text and rebuilds them.
TEST_F(DrawTransferE2E, AStartRebuildsRecordFilesOlderThanTheirText)
{
    usePreparedProgramFolder();
    auto draws = testenv::WithMadeUpQuotas(testenv::RealDraws());
    testenv::WriteEurojackpotDrawFiles(home(), draws);
    const std::string records = home() + "/DAT/QX5_50_2_12.dat";
    WriteFile(records, testenv::RecordBytes({draws.begin(), draws.end() - 1}));
    const auto textTime = std::filesystem::last_write_time(home() + "/QXZQ2.TXT");
    std::filesystem::last_write_time(records, textTime - std::chrono::seconds(5));

    Result r = run({"dump StatusBar1 " + tmp("status.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    EXPECT_EQ(ReadFile(records), testenv::RecordBytes(draws));
    EXPECT_EQ(std::filesystem::file_size(home() + "/DAT/QX5_50_2_12S.dat"), 101u * 181u);
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "101 / 17.06.2022");
}

// The draws text kept in a synchronised folder behind a link: a typed
// number, a pasted page and a download each write the file the link names,
// and the link stays.
TEST_F(DrawTransferE2E, ALinkAtTheDrawsTextStaysAndItsFileTakesTheDraws)
{
    std::string page = "Ziehung vom Freitag, 13. November 2020\\nGewinnzahlen Download\\nGezogene Reihenfolge\\n"
                       "5 12 23 34 45 3 7\\nGewinnklasse Anzahl der Gewinne Quoten\\n1\\tunbesetzt\\tliegt nicht vor.\\n";
    for (int k = 2; k <= 12; ++k)
        page += std::to_string(k) + "\\t" + std::to_string(k * 10) + "\\t" + std::to_string(k) + ",50 EUR\\n";
    struct Case {
        const char* what;
        std::vector<std::string> steps, answers;
        bool download;
    };
    const std::vector<Case> cases = {
        {"a typed number", {"click Coolbar1/btnWeels", "type ZQGrid 1 3 02"}, {}, false},
        {"a pasted page",
         {"click Coolbar1/btnWeels", "key ZQGrid Ctrl", "set txtPaste " + page, "key txtPaste Ctrl+V", "click cmdPaste"},
         {"msgbox Yes"},
         false},
        {"a download", {"click Coolbar1/btnWeels", "click cmdButton(3)"}, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home());
        fs::remove_all(tmp("Sync"));
        usePreparedProgramFolder();
        std::unique_ptr<testenv::LocalHttpServer> http;
        const std::string before = c.download ? firstLines(fixture("QXZQ2.TXT"), 2) : fixture("QXZQ2.TXT");
        if (c.download)
            http = serveFixtures();
        WriteFile(home() + "/RZZQ.TXT", c.download ? firstLines(fixture("RZZQ.TXT"), 2) : fixture("RZZQ.TXT"));
        const std::string sync = tmp("Sync/QXZQ2.TXT");
        WriteFile(sync, before);
        fs::create_symlink(sync, home() + "/QXZQ2.TXT");
        Result r = run(c.steps, c.answers);
        if (http)
            http->Stop();
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_TRUE(fs::is_symlink(home() + "/QXZQ2.TXT")) << "the link stays";
        EXPECT_EQ(fs::read_symlink(home() + "/QXZQ2.TXT"), sync);
        const std::string after = ReadFile(sync);
        EXPECT_NE(after, before) << "the linked file took the draw";
        if (c.download) {
            EXPECT_EQ(after, fixture("QXZQ2.TXT"));
        }
        for (const auto& e : fs::directory_iterator(tmp("Sync")))
            EXPECT_EQ(e.path().filename(), "QXZQ2.TXT") << "nothing else left beside it";
    }
}

// What lies at the draws text's name is asked of the opened file, and the
// download writes nothing through it: a pipe put there while the text is
// fetched, and another user's link there in a program folder others may
// write to, are each named in one box (the link also in the start's, which
// reads the draws before the click); the download ends (the other
// lottery's text is taken), the pipe or link stays, the user's file behind
// the link keeps its bytes, and no work file is left. Nothing waits on the
// pipe.
TEST_F(DrawTransferE2E, WhatLiesAtTheDrawsTextIsAskedOfTheOpenedFile)
{
    struct Case {
        const char* what;
        bool pipeWhileFetching;   // else another user's link, put there before
        const char* words;
        int boxes;
    };
    const Case cases[] = {
        {"a pipe put there during the download", true, "sondern eine Pipe", 1},
        {"another user's link in a shared folder", false, "Verknüpfung eines anderen Benutzers", 2},
    };
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), fixture("RZZQ.TXT"));
    WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(home());
        fs::remove_all(tmp("Eigen"));
        usePreparedProgramFolder();
        const std::string text = home() + "/QXZQ2.TXT", eigen = tmp("Eigen/QXZQ2.TXT");
        const std::string alt = firstLines(fixture("QXZQ2.TXT"), 2);
        testenv::PipePlantingHttpServer http(tmp("www"), c.pipeWhileFetching ? "QXZQ2.TXT" : "-", text);
        ASSERT_TRUE(http.running());
        WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        WriteFile(home() + "/RZZQ.TXT", firstLines(fixture("RZZQ.TXT"), 2));
        if (c.pipeWhileFetching) {
            WriteFile(text, alt);
        } else {
            WriteFile(eigen, alt);
            fs::remove(text);
            fs::create_symlink(eigen, text);
            ASSERT_EQ(::lchown(text.c_str(), 65534, 65534), 0) << std::strerror(errno);
            ASSERT_EQ(::chmod(home().c_str(), 01777), 0);
        }
        Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)"},
                       std::vector<std::string>(static_cast<size_t>(c.boxes), "msgbox OK"));
        http.Stop();
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxesNamingTheDrawsText(r.log, c.words), c.boxes) << r.log;
        if (c.pipeWhileFetching) {
            EXPECT_TRUE(fs::is_fifo(fs::symlink_status(text))) << "the pipe stays";
        } else {
            EXPECT_TRUE(fs::is_symlink(text)) << "the link stays";
            EXPECT_EQ(ReadFile(eigen), alt) << "written through another user's link";
        }
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
        expectNoWorkFileLeft();
        ASSERT_EQ(::chmod(home().c_str(), 0755), 0);
    }
}

// A pipe put at the draws text's name after the download has made its work
// file (before the old text is copied to Save, or once that copy has begun
// and only the swap into place is left): one box names the pipe, the download
// ends (the other lottery's text is taken), the pipe stays a pipe that
// nothing waited on, and no work file is left. The program is held at the
// moment its work file is made (the script's `made … halt`) while the test
// puts the pipe there.
TEST_F(DrawTransferE2E, APipePutAtTheDrawsTextAfterItsWorkFileIsMadeIsNamedAndKept)
{
    const char* moments[] = {"QXZQ2.TXT.~wrk", "Save/QXZQ2.TXT.~wrk"};
    for (const char* made : moments) {
        SCOPED_TRACE(std::string("when ") + made + " is made");
        fs::remove_all(home());
        fs::remove_all(tmp("www"));
        usePreparedProgramFolder();
        auto http = serveFixtures();
        const std::string text = home() + "/QXZQ2.TXT", halt = tmp("halt");
        WriteFile(text, firstLines(fixture("QXZQ2.TXT"), 2));
        WriteFile(home() + "/RZZQ.TXT", firstLines(fixture("RZZQ.TXT"), 2));
        fs::remove(halt);
        ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
        WriteFile(tmp("script.txt"), platform::JoinCrLf({std::string("made ") + made + " halt " + halt,
                                                         "click Coolbar1/btnWeels", "click cmdButton(3)"}));
        const pid_t pid = launch({}, {"msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt")});
        ASSERT_GT(pid, 0);
        const int held = heldAt(pid, halt);
        EXPECT_GE(held, 0) << "the program never made " << made;
        if (held >= 0) {
            fs::remove(text);
            EXPECT_EQ(::mkfifo(text.c_str(), 0644), 0);
            ::close(held);
        }
        const Result r = finish(pid);
        http->Stop();
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(boxesNamingTheDrawsText(r.log, "sondern eine Pipe"), 1) << r.log;
        EXPECT_TRUE(fs::is_fifo(fs::symlink_status(text))) << "the pipe stays";
        EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), fixture("RZZQ.TXT"));
        expectNoWorkFileLeft();
    }
}

TEST_F(DrawTransferE2E, PastedResultPagesFillTheLastDrawOfEitherLotteryAfterAYes)
{
    usePreparedProgramFolder();
    WriteFile(home() + "/QXZQ2.TXT", fixture("QXZQ2.TXT"));
    WriteFile(home() + "/RZZQ.TXT", fixture("RZZQ.TXT"));
    std::string ej = "Ziehung vom Freitag, 13. November 2020\\nGewinnzahlen Download\\nGezogene Reihenfolge\\n5 12 23 34 45 3 7\\n"
                     "Gewinnklasse Anzahl der Gewinne Quoten\\n1\\tunbesetzt\\tliegt nicht vor.\\n";
    for (int k = 2; k <= 12; ++k)
        ej += std::to_string(k) + "\\t" + std::to_string(k * 10) + "\\t" + std::to_string(k) + ",50 EUR\\n";
    // the page is the last draw's: it is replaced after a Yes
    Result r = run({"click Coolbar1/btnWeels", "key ZQGrid Ctrl", "set txtPaste " + ej, "key txtPaste Ctrl+V",
                    "dump txtPaste " + tmp("cleaned.txt"), "click cmdPaste"},
                   {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string head = "Ziehung vom 13.11.2020\r\nGewinnzahlen: 05 12 23 34 45\r\nEurozahlen: 03 07\r\n1;0;0,00\r\n"
                             "2;20;2,50\r\n3;30;3,50\r\n";
    EXPECT_EQ(ReadFile(tmp("cleaned.txt")).substr(0, head.size()), head);
    auto f = lastDraw("QXZQ2.TXT");
    ASSERT_GE(f.size(), 33u);
    const std::vector<std::string> numbers(f.begin() + 2, f.begin() + 9);
    EXPECT_EQ(numbers, (std::vector<std::string>{"05", "12", "23", "34", "45", "03", "07"}));
    EXPECT_EQ(f[9], "0");
    EXPECT_EQ(f[10], "0,00");
    EXPECT_EQ(f[31], "120");
    EXPECT_EQ(f[32], "12,50");
    EXPECT_EQ(f[0], "6") << "the last draw keeps its number";

    // EuroMillions, chosen by the slip type
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Österreich\r\n");
    const char* klassen[] = {"5 Zahlen + 2 Sterne", "5 Zahlen + 1 Stern",  "5 Zahlen + 0 Sterne", "4 Zahlen + 2 Sterne",
                             "4 Zahlen + 1 Stern",  "3 Zahlen + 2 Sterne", "4 Zahlen + 0 Sterne", "2 Zahlen + 2 Sterne",
                             "3 Zahlen + 1 Stern",  "3 Zahlen + 0 Sterne", "1 Zahl + 2 Sterne",   "2 Zahlen + 1 Stern",
                             "2 Zahlen + 0 Sterne"};
    std::string em = "set txtPaste Ziehung vom 14.01.2022\\n5 Zahlen + 2 Sterne\\n2-mal\\nzu je\\n€ 1.234.567,80\\n5 Zahlen + 1 Stern\\n3-mal\\n"
                     "zu je\\n€ 120.000,10";
    for (int k = 3; k <= 13; ++k)
        em += std::string("\\n") + klassen[k - 1] + "\\n" + std::to_string(k * 10) + "-mal\\nzu je\\n€ " +
              std::to_string(k) + ",40";
    r = run({"click Coolbar1/btnWeels", "key ZQGrid F8", em, "key txtPaste Ctrl+V", "dump txtPaste " + tmp("cleaned.txt"),
             "click cmdPaste"},
            {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string emHead = "Ziehung vom 14.01.2022\r\n1;2;1.234.567,80\r\n2;3;120.000,10\r\n3;30;3,40\r\n";
    EXPECT_EQ(ReadFile(tmp("cleaned.txt")).substr(0, emHead.size()), emHead);
    f = lastDraw("RZZQ.TXT");
    ASSERT_GE(f.size(), 35u);
    EXPECT_EQ(f[9], "2");
    EXPECT_EQ(f[10], "1.234.567,80");
    EXPECT_EQ(f[11], "3");
    EXPECT_EQ(f[33], "130");
    EXPECT_EQ(f[34], "13,40");

    // a page lacking class 3+2 is refused: the draw stays as it was
    const std::string before = ReadFile(home() + "/RZZQ.TXT");
    std::string kurz = "set txtPaste ";
    for (int k = 1; k <= 13; ++k)
        if (k != 6)
            kurz += std::string(klassen[k - 1]) + "\\n" + std::to_string(k) + "-mal\\nzu je\\n€ " + std::to_string(k) +
                    ",10\\n";
    r = run({"click Coolbar1/btnWeels", "key ZQGrid F8", kurz, "key txtPaste Ctrl+V", "click cmdPaste"}, {"msgbox OK"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), before);
    EXPECT_NE(r.log.find("Auf der Seite fehlt die Gewinnklasse 6 (3+2)"), std::string::npos) << r.log;
}

// A player adds a draw by typing its date (the proposed one) and numbers,
// then adds another row and pastes the page of a stored draw into it: each
// step does what it says, and no box speaks of a wrong number or of the
// empty new row; the row left empty is not stored.
TEST_F(DrawTransferE2E, PastedResultPagesAndTypedDatesOfANewRowBringNoFalseBox)
{
    usePreparedProgramFolder();
    testenv::WriteEurojackpotDrawFiles(home(), testenv::WithMadeUpQuotas(testenv::RealDraws()));
    std::vector<std::string> tippen = {"click Coolbar1/btnWeels", "click cmdButton(0)", "type ZQGrid 102 2 21.06.2022"};
    const char* zahlen[] = {"05", "12", "23", "34", "45", "03", "07"};
    for (int c = 3; c <= 9; ++c)
        tippen.push_back("type ZQGrid 102 " + std::to_string(c) + " " + zahlen[c - 3]);
    tippen.push_back("click cmdButton(2)");
    Result r = run(tippen);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    auto f = lastDraw("QXZQ2.TXT");
    ASSERT_GE(f.size(), 9u);
    EXPECT_EQ(f[0], "102");
    EXPECT_EQ(f[1], "21.06.2022");
    EXPECT_EQ(std::vector<std::string>(f.begin() + 2, f.begin() + 9), std::vector<std::string>(zahlen, zahlen + 7));

    // the page of draw 101 pasted from a new row, replacing draw 101 after a Yes
    const std::string seite =
        vb::Replace(vb::Replace(testenv::seiten::ejTableCopy("Freitag, 17.06.2022"), "\n", "\\n"), "\t", "\\t");
    r = run({"click Coolbar1/btnWeels", "click cmdButton(0)", "key ZQGrid F8", "set txtPaste " + seite, "key txtPaste Ctrl+V",
             "click cmdPaste", "click cmdButton(2)"},
            {"msgbox Yes"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto lines = platform::SplitLines(ReadFile(home() + "/QXZQ2.TXT"));
    ASSERT_EQ(lines.size(), 102u) << "the empty new row is not stored";
    f = fields(lines[100]);
    ASSERT_GE(f.size(), 33u);
    EXPECT_EQ(f[1], "17.06.2022");
    EXPECT_EQ(std::vector<std::string>(f.begin() + 2, f.begin() + 9), std::vector<std::string>(zahlen, zahlen + 7));
    for (int k = 2; k <= 12; ++k) {
        EXPECT_EQ(zahlnotation::LeseBetrag(f[static_cast<size_t>(modZiehungsDaten::SpalteGewinner(k) - 1)]),
                  testenv::seiten::winnersOf(k))
            << "class " << k;
        EXPECT_NEAR(*zahlnotation::LeseBetrag(f[static_cast<size_t>(modZiehungsDaten::SpalteQuote(k) - 1)]),
                    testenv::seiten::quotaOf(k), 1e-6)
            << "class " << k;
    }
}

// After the 101 real draws: the page of draw 101 headed by the next draw's
// date asks about draw 101, and "Nein" leaves both draw files as they were;
// the EuroMillions page of 21.06.2022 pasted into the Eurojackpot draws is
// refused in one box naming both lotteries, nothing stored.
TEST_F(DrawTransferE2E, APageGoesToItsOwnDrawOfItsOwnLotteryOrNowhere)
{
    usePreparedProgramFolder();
    testenv::WriteEurojackpotDrawFiles(home(), testenv::WithMadeUpQuotas(testenv::RealDraws()));
    const std::string text = ReadFile(home() + "/QXZQ2.TXT"), dat = ReadFile(home() + "/DAT/QX5_50_2_12.dat");
    auto skript = [](const std::string& p) { return vb::Replace(vb::Replace(p, "\n", "\\n"), "\t", "\\t"); };
    struct Case {
        const char* what;
        std::string page;
        std::vector<std::string> answers;
        std::vector<std::string> box;   // the words of the one box
    } cases[] = {
        {"draw 101 headed by the next draw",
         "N\xC3\xA4" "chste Ziehung: Dienstag, 21.06.2022 \xE2\x80\x93 Jackpot ca. 10 Mio. \xE2\x82\xAC\n" +
             testenv::seiten::ejTableCopy("Freitag, 17.06.2022"),
         {"msgbox No"},
         {"Die Ziehung 101 vom 17.06.2022 ist bereits gespeichert", "Soll die Ziehung 101 mit den Werten der Seite"}},
        {"the EuroMillions page of 21.06.2022", testenv::seiten::emSwissTable(), {"msgbox OK"},
         {"Die Seite ist eine Seite von EuroMillions", "geöffnet sind die Ziehungen von Eurojackpot"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Result r = run({"click Coolbar1/btnWeels", "key ZQGrid F8", "set txtPaste " + skript(c.page),
                              "key txtPaste Ctrl+V", "click cmdPaste"},
                             c.answers);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(testenv::Occurrences(r.log, "msgbox\t"), 1u) << r.log;
        for (const auto& w : c.box)
            EXPECT_NE(r.log.find(w), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), text);
        EXPECT_EQ(ReadFile(home() + "/DAT/QX5_50_2_12.dat"), dat);
    }

    // the Swiss EuroMillions page of 24.02.2023 under the next draw of
    // 28.02.2023, after 121 draws ending on that Tuesday: its own draw 120
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=\xC3\x96sterreich\r\n");
    const std::string rz = testenv::EuroMillionsDrawsText(platform::SplitLines(fixture("RZZQ.TXT")).at(0), 121);
    ASSERT_NE(platform::SplitLines(rz).at(119).find(";24.02.2023;"), std::string::npos);
    WriteFile(home() + "/RZZQ.TXT", rz);
    const Result r = run({"click Coolbar1/btnWeels", "key ZQGrid F8",
                          "set txtPaste " + skript(testenv::seiten::seitenformen()[1].page), "key txtPaste Ctrl+V",
                          "click cmdPaste"},
                         {"msgbox No"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(testenv::Occurrences(r.log, "msgbox\t"), 1u) << r.log;
    EXPECT_NE(r.log.find("Die Ziehung 120 vom 24.02.2023 ist bereits gespeichert"), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), rz);
}

// The operator's page of the next draw day, its amounts grouped by narrow
// no-break blanks and a count by a blank, pasted as a player does: the new
// draw holds every class to the cent on every desktop.
TEST_F(DrawTransferE2E, TheOperatorsPageWithBlankGroupsBecomesTheNextDraw)
{
    usePreparedProgramFolder();
    testenv::WriteEurojackpotDrawFiles(home(), testenv::WithMadeUpQuotas(testenv::RealDraws()));
    const std::string nnbsp = "\xE2\x80\xAF";
    const int32_t gewinner[12] = {1, 2, 5, 12, 68, 144, 1288, 21077, 24509, 73112, 105833, 377450};
    const char* const quoten[12] = {"1#234#567,80", "123#456,70", "98#700,00", "12#345,60", "298,70", "188,60",
                                    "99,90",        "22,60",      "18,30",     "16,20",     "9,60",   "8,50"};
    const int64_t cent[12] = {123456780, 12345670, 9870000, 1234560, 29870, 18860, 9990, 2260, 1830, 1620, 960, 850};
    std::string page = "Eurojackpot\\nZiehung vom Dienstag, 21.06.2022\\nGewinnzahlen: 05 12 23 34 45 Eurozahlen: 03 07\\n"
                       "Klasse\\tRichtige\\tGewinner\\tQuote\\n";
    for (int k = 1; k <= 12; ++k) {
        std::string w = std::to_string(gewinner[k - 1]);
        for (int stelle = static_cast<int>(w.size()) - 3; stelle > 0; stelle -= 3)
            w.insert(static_cast<size_t>(stelle), " ");
        std::string q = quoten[k - 1];
        for (size_t at = q.find('#'); at != std::string::npos; at = q.find('#'))
            q.replace(at, 1, nnbsp);
        page += "Klasse " + std::to_string(k) + "\\t" + Gewinnklassen::Label(k) + "\\t" + w + "\\t" + q + nnbsp + "€\\n";
    }
    WriteFile(tmp("script.txt"), platform::JoinCrLf({"click Coolbar1/btnWeels", "key ZQGrid F8", "set txtPaste " + page,
                                                    "key txtPaste Ctrl+V", "click cmdPaste"}));
    const Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_TEST_TODAY=01.07.2022"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const std::string bytes = ReadFile(home() + "/DAT/QX5_50_2_12.dat");
    ASSERT_EQ(bytes.size(), 102 * sizeof(ZiehungSatz));
    ZiehungSatz z;
    std::memcpy(&z, bytes.data() + 101 * sizeof(ZiehungSatz), sizeof z);
    EXPECT_EQ(z.DatumText(), "21.06.2022");
    for (int k = 1; k <= 12; ++k) {
        EXPECT_EQ(z.Gewinner[k - 1], gewinner[k - 1]) << "class " << k;
        EXPECT_EQ(std::llround(z.Quote[k - 1] * 100), cent[k - 1]) << "class " << k;
    }
    EXPECT_EQ(lastDraw("QXZQ2.TXT").at(0), "102");
}

// A new folder's first download goes through the same date rule as every
// later one: a text ending with tomorrow's draw is refused in one box, and a
// EuroMillions Tuesday of 2010 is asked about, "Nein" storing nothing of it.
TEST_F(DrawTransferE2E, AFirstDownloadIntoANewFolderIsCheckedLikeEveryOther)
{
    usePreparedProgramFolder();
    std::string em2010;
    const char* const daten[] = {"05.03.2010", "09.03.2010", "12.03.2010"};
    for (int i = 0; i < 3; ++i) {
        em2010 += std::to_string(i + 1) + ";" + daten[i] + ";01;02;03;04;05;01;02";
        for (int k = 1; k <= 13; ++k)
            em2010 += ";0;0,00";
        em2010 += "\r\n";
    }
    struct Case {
        const char* what;
        std::string rz;            // the server's RZZQ.TXT
        const char* heute;
        std::vector<std::string> answers;
        const char* box;           // the one box's words
        bool qxTaken;              // QXZQ2.TXT, the Bavarian slip's file, came after it
    };
    const Case cases[] = {
        {"a text ending tomorrow", fixture("RZZQ.TXT"), "13.01.2022", {"msgbox OK"},
         "Sie enthält eine fehlerhafte Ziehung; es wurde nichts gespeichert.\\nZiehung 4: Der 14.01.2022 liegt nach dem "
         "heutigen Tag (13.01.2022)",
         true},
        {"a EuroMillions Tuesday of 2010", em2010, "01.07.2022", {"msgbox No"},
         "Der 09.03.2010 ist ein Dienstag; an diesem Tag gibt es keine Ziehung von EuroMillions.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* name : {"/RZZQ.TXT", "/QXZQ2.TXT", "/DAT/RZ5_50_2_12.dat", "/DAT/QX5_50_2_12.dat"})
            fs::remove(home() + name);
        fs::remove_all(home() + "/Save");
        WriteFile(tmp("www/acceuro/RZZQ.TXT"), c.rz);
        WriteFile(tmp("www/acceuro/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        testenv::LocalHttpServer http(tmp("www"));
        ASSERT_TRUE(http.running());
        WriteFile(mainIni(), "[TRANSFER]\r\nDownloadAdresse=" + http.url("/acceuro/") + "\r\n");
        WriteFile(tmp("script.txt"), platform::JoinCrLf({"click Coolbar1/btnWeels", "click cmdButton(3)"}));
        const Result r = start({}, c.answers, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), std::string("TIRVO_TEST_TODAY=") + c.heute});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        http.Stop();
        const size_t box = r.log.find(c.box);
        EXPECT_NE(box, std::string::npos) << r.log;
        EXPECT_EQ(r.log.find("msgbox", r.log.find("msgbox") + 1), std::string::npos) << "one box: " << r.log;
        EXPECT_FALSE(fs::exists(home() + "/RZZQ.TXT"));
        const std::string saetze = home() + "/DAT/RZ5_50_2_12.dat";
        EXPECT_TRUE(!fs::exists(saetze) || fs::file_size(saetze) == 0) << "no draw recorded";
        EXPECT_FALSE(fs::exists(home() + "/Save/RZZQ.TXT"));
        EXPECT_EQ(fs::exists(home() + "/QXZQ2.TXT"), c.qxTaken);
        if (c.qxTaken) {
            EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), fixture("QXZQ2.TXT"));
        }
    }
}

TEST_F(DrawTransferE2E, MasterConvertsBothResultFileKinds)
{
    usePreparedProgramFolder();
    const std::string ej = home() + "/Zips/eurojackpot.txt", em = home() + "/Zips/euromillions.csv";
    WriteFile(ej, "Kopf\r\nx\t5\t3\t2021\t5\t12\t23\t34\t45\t5\t11\tu\t${Jackpot}\t0\trest\r\n");
    std::string csv = "Ergebnisse:;;;;;;;;;;3.01.2022;;;;;;;;;;;;7.01.2022\r\ngezogene Reihenfolge:\r\n"
                      "1;2;3;4;5;6;7;;;;;;8;9;10;11;12;1;2\r\n;\r\n;\r\n";
    for (int k = 1; k <= 13; ++k)
        csv += ";;;;;;" + std::to_string(k) + ";;;;JP;;;;;;;;" + std::to_string(k) + "0;;;;" + std::to_string(k) + ",00\r\n";
    WriteFile(em, csv + "Ende\r\n");
    Result r = run({"key frmMain Escape", "click mnuCZF", "click cmdButton(2)", "dump StatusBar1 " + tmp("s1.txt"), "click cmdButton(1)",
                    "click cmdButton(2)", "dump StatusBar1 " + tmp("s2.txt"), "click cmdButton(0)"},
                   {"open " + ej, "save " + home() + "/Zips/eurojackpot_conv.txt", "open " + em}, {"MASTER"});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("s1.txt"))).at(1), "Fertig!");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("s2.txt"))).at(1), "Fertig!");
    EXPECT_EQ(ReadFile(home() + "/Zips/eurojackpot_conv.txt"), "94;5.3.2021;05;12;23;34;45;5;11;0;0\r\n");
    auto lines = platform::SplitLines(ReadFile(home() + "/Zips/Unbenannt.txt"));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "551;3.01.2022;1;2;3;4;5;6;7;1;0;2;0;3;0;4;0;5;0;6;0;7;0;8;0;9;0;10;0;11;0;12;0;13;0");
    EXPECT_EQ(lines[1].substr(0, 34), "552;7.01.2022;8;9;10;11;12;1;2;10;");
}

// An EuroMillions player's web folder holds only RZZQ.TXT (121 draws): the
// download takes it and says the other file is missing only in the log; a
// later download one draw behind is asked about, and after "Nein" panel 2
// and the log say the file was kept.
TEST_F(DrawTransferE2E, AnEuroMillionsPlayersFolderWithOneFileAndAKeptText)
{
    usePreparedProgramFolder();
    slipType = "Österreich";
    const std::string rz = testenv::EuroMillionsDrawsText(platform::SplitLines(fixture("RZZQ.TXT")).at(0), 121);
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), rz);
    testenv::LocalHttpServer http(tmp("www"));
    ASSERT_TRUE(http.running());
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Österreich\r\n[TRANSFER]\r\nDownloadAdresse=" +
                             http.url("/acceuro/") + "\r\n");
    // the player has the first two draws of the server's history
    const std::string oldEm = firstLines(rz, 2), ej = fixture("QXZQ2.TXT");
    WriteFile(home() + "/RZZQ.TXT", oldEm);
    WriteFile(home() + "/QXZQ2.TXT", ej);
    const std::string header =
        "Transfer-Protokoll\r\n==================\r\n \r\nDATEIEN vom SERVER:\r\n===================\r\n";

    Result r = run({"click Coolbar1/btnWeels", "click cmdButton(3)", "dump StatusBar1 " + tmp("status.txt")});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("msgbox"), std::string::npos) << "no box: " << r.log;
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), rz);
    EXPECT_EQ(ReadFile(home() + "/Save/RZZQ.TXT"), oldEm);
    EXPECT_EQ(ReadFile(home() + "/QXZQ2.TXT"), ej);
    EXPECT_EQ(ReadFile(home() + "/TRANSFER.LOG"),
              header + "RZZQ.TXT = OK\r\n"
                       "QXZQ2.TXT = nicht auf dem Server (für Eurojackpot, das Sie nicht spielen: beibehalten)\r\n");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(1),
              "Download beendet; gespeichert: RZZQ.TXT, beibehalten: QXZQ2.TXT.");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status.txt"))).at(0), "121 / 28.02.2023") << "the newest draw";

    // the server one draw behind: "Nein" keeps the text, and says so
    WriteFile(tmp("www/acceuro/RZZQ.TXT"), firstLines(rz, 120));
    Result again = run({"click Coolbar1/btnWeels", "click cmdButton(3)", "dump StatusBar1 " + tmp("status2.txt")},
                       {"msgbox No"});
    ASSERT_EQ(again.exitCode, 0) << again.log;
    http.Stop();
    EXPECT_NE(again.log.find("(120 statt 121): ersetzen?"), std::string::npos) << again.log;
    EXPECT_EQ(ReadFile(home() + "/RZZQ.TXT"), rz);
    EXPECT_EQ(ReadFile(home() + "/TRANSFER.LOG"),
              header + "RZZQ.TXT = beibehalten\r\n"
                       "QXZQ2.TXT = nicht auf dem Server (für Eurojackpot, das Sie nicht spielen: beibehalten)\r\n");
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("status2.txt"))).at(1),
              "Download beendet; gespeichert: keine, beibehalten: RZZQ.TXT, QXZQ2.TXT.");
}

} // namespace

} // namespace test_DrawTransferE2E_cases
