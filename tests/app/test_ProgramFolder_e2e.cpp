// The program folder stays the user's, on the real executable: the clean-up
// at program end over many runs, lists without a valid row, one running copy
// per folder, links planted at the program's work-file names, the notice
// of a list that is only shown, the work files of a killed export and save
// as, and a list name in Latin-1 bytes beside its UTF-8 namesake.
#include "E2E.h"
#include "ListRows.h"
#include "TestEnv.h"

#include "analysis/modPseudoGenerator.h"
#include "analysis/tiplistcompare/modVergleichsausgabe.h"
#include "analysis/tiprowcompare/TipRowSums.h"
#include "core/Globals.h"
#include "core/Records.h"
#include "core/modMain.h"
#include "draws/modACCOUNT_Transfer.h"
#include "draws/modCovertZhgFile.h"
#include "platform/FolderLock.h"
#include "platform/TextFile.h"
#include "platform/registry.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <functional>
#include <filesystem>
#include <map>
#include <random>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_ProgramFolder_e2e_cases {
namespace {

// Every file below a folder with its bytes (links as their target's name).
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(folder); it != fs::recursive_directory_iterator(); ++it) {
        const std::string rel = fs::relative(it->path(), folder).string();
        if (it->is_symlink())
            out[rel] = "-> " + fs::read_symlink(it->path()).string();
        else if (it->is_regular_file())
            out[rel] = ReadFile(it->path().string());
        else
            out[rel] = "<dir>";
    }
    return out;
}

std::string ListBytes(std::initializer_list<std::vector<int>> rows)
{
    std::string out;
    for (const auto& z : rows) {
        const TippSatz t = RowOf(z);
        out.append(reinterpret_cast<const char*>(&t), sizeof t);
    }
    return out;
}

class ProgramFolderE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        tips = tipFolder();
        fs::create_directories(tips);
    }
    std::string scriptEnv(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        WriteFile(path, platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + path;
    }
    // Waits until the started copy holds the folder's lock; false when it
    // ended before.
    bool holdsLock(pid_t group)
    {
        while (platform::FolderLockHolder(home()) == 0) {
            int status = 0;
            if (::waitpid(group, &status, WNOHANG) != 0)
                return false;   // it ended before it took the folder
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    // Kills the started copy as soon as `work` holds bytes; false when it
    // ended before.
    bool killOnceFilled(pid_t pid, const std::string& work)
    {
        for (int i = 0; i < 2000000; ++i) {
            std::error_code ec;
            if (fs::file_size(work, ec) > 0 && !ec) {
                ::kill(-pid, SIGKILL);
                return true;
            }
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
        return false;
    }
    std::string tips;
};

// A list opened once under another ending stays, with its companion, through
// ten later runs on other lists; files beside lists named as the program
// names its own stay unless the program wrote them, its work files'
// ending included, in the tip folder and in the program folder alike;
// everything else of the folder is left as it was.
TEST_F(ProgramFolderE2E, CleanUpKeepsTheUsersFilesOverManyRuns)
{
    const std::string rows = ListBytes({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
    std::map<std::string, std::string> user = {
        {"Liste.lst", rows},
        {"Liste.ini", "[DATEI ]\r\nName =Liste.lst\r\n"},
        {"Liste.qxt", rows},   // its listing would be named Liste.lst
        {"Leer.qxt", ""},
        {"Notiz.txt", "x"},
        {"BILD.JPG", "x"},
        {"Alt.BAK", "x"},
        {"Mit Leer.qxt", rows},
        {"Zeile\nUmbruch.qxt", rows},
        {"M\xe4rz.qxt", rows},
        {"Ohne Liste.tmp", "x"},
        {"Sub/Inner.qxt", rows},
        {"Sub/Inner.tmp", "x"},
        {"Notizen.txt.~wrk", "Notizen"},
    };
    for (const auto& [name, bytes] : user)
        WriteFile(tips + "/" + name, bytes);
    WriteFile(tmp("outside.qxt"), rows);
    fs::create_symlink(tmp("outside.qxt"), tips + "/Aussen.qxt");
    fs::create_symlink(tips + "/Liste.qxt", tips + "/Verweis");
    const std::string entwurf = home() + "/Textdateien/Entwurf.~wrk";
    fs::create_directories(home() + "/Textdateien");
    WriteFile(entwurf, "Entwurf des Nutzers");

    // run 1 opens Liste.lst through the file dialog
    Result r = start({}, {"open " + tips + "/Liste.lst"}, {scriptEnv({"key frmMain Escape", "click mnuÖffnen"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    // runs 2 to 11 open ten other lists beside files named as the program
    // names its own, which it did not write: they stay
    const char* const eigene[] = {".bak", ".in0", ".flt", ".$$$", ".lst", ".qxt.~bak", ".qxt.~in0", ".qxt.~tmp", ".qxt.~wrk"};
    for (int k = 1; k <= 10; ++k) {
        const std::string other = tips + "/Andere" + std::to_string(k);
        WriteFile(other + ".qxt", rows);
        for (const char* own : eigene)
            WriteFile(other + own, "work");
        r = start({other + ".qxt"}, {});
        ASSERT_EQ(r.exitCode, 0) << k << "\n" << r.log;
        for (const char* own : eigene)
            EXPECT_EQ(ReadFile(other + own), "work") << k << own;
        EXPECT_EQ(ReadFile(other + ".qxt"), rows) << k;
        EXPECT_TRUE(fs::exists(other + ".ini")) << k;
        for (const auto& [name, bytes] : user)
            EXPECT_EQ(ReadFile(tips + "/" + name), bytes) << "run " << k + 1 << ": " << name;
    }
    EXPECT_EQ(ReadFile(tmp("outside.qxt")), rows);
    EXPECT_EQ(ReadFile(entwurf), "Entwurf des Nutzers");
    EXPECT_TRUE(fs::is_symlink(tips + "/Aussen.qxt"));
    EXPECT_TRUE(fs::is_symlink(tips + "/Verweis"));
}

// A list with bytes but not a single valid row says so; an empty list is
// shown as it is; either file stays as it was, also through the clean-up at
// the end.
TEST_F(ProgramFolderE2E, ListWithoutValidRowsIsLeftAsItIs)
{
    std::mt19937 gen(87);
    std::string noise(1 << 20, '\0');
    for (char& c : noise)
        c = static_cast<char>(gen() | 0xC8);   // every number above 50
    struct Case {
        std::string name, bytes;
        bool unusable;
    };
    const std::vector<Case> cases = {
        {"Rauschen.qxt", noise, true}, {"Kurz.qxt", std::string(23, '\x07'), true}, {"Null.qxt", "", false}};
    for (const Case& c : cases) {
        const std::string path = tips + "/" + c.name;
        WriteFile(path, c.bytes);
        Result r = start({path}, c.unusable ? std::vector<std::string>{"msgbox OK"} : std::vector<std::string>{});
        EXPECT_EQ(r.exitCode, 0) << c.name << "\n" << r.log;
        EXPECT_EQ(r.log.find("Die Tippliste " + path + " enthält keine gültigen Tippreihen.") != std::string::npos, c.unusable)
            << c.name << "\n" << r.log;
        EXPECT_TRUE(ReadFile(path) == c.bytes) << c.name << ": the file is left as it is, also by the program's end";
    }
}

// Two copies on one folder: the second says so and ends without changing a
// file; a copy killed while it holds the folder leaves it to the next.
TEST_F(ProgramFolderE2E, OneRunningCopyPerProgramFolder)
{
    const pid_t first = launch({}, {});
    ASSERT_GT(first, 0);
    ASSERT_TRUE(holdsLock(first));
    ::kill(-first, SIGSTOP);   // held at this point of its start while the second one runs
    const auto before = Snapshot(home());
    const Result second = start({}, {"msgbox OK"});
    const auto after = Snapshot(home());
    ::kill(-first, SIGCONT);
    EXPECT_EQ(second.exitCode, 1) << second.log;
    EXPECT_NE(second.log.find("läuft bereits mit dem Programmordner"), std::string::npos) << second.log;
    EXPECT_EQ(after, before);
    EXPECT_EQ(finish(first).exitCode, 0);

    const pid_t killed = launch({}, {});
    ASSERT_TRUE(holdsLock(killed));
    ::kill(-killed, SIGKILL);
    finish(killed);
    const Result next = start({}, {});
    EXPECT_EQ(next.exitCode, 0) << next.log;
}

// Links planted at every work-file name a first start writes through: their
// targets outside the folder stay as they were.
TEST_F(ProgramFolderE2E, FirstStartFollowsNoLinkAtAWorkFileName)
{
    fs::remove_all(home());
    // a link at the lock's name ends the start in its box (test_FolderLock)
    std::vector<std::string> names = {"DAT/FILTER.DAT.~wrk", "DAT/5aus50.da0.~wrk", "DAT/5aus50.dat.~wrk",
                                      "INI/TIRVO2022.ini.~wrk"};
    for (const auto& e : fs::directory_iterator(std::string(TIRVO_SHARE_DIR) + "/DLL")) {
        const std::string lib = "DLL/" + e.path().filename().string();
        names.push_back(lib + ".part");
        names.push_back(lib + ".~wrk");
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string target = tmp("aussen/" + std::to_string(i));
        WriteFile(target, "outside " + names[i]);
        fs::create_directories(fs::path(home() + "/" + names[i]).parent_path());
        fs::create_symlink(target, home() + "/" + names[i]);
    }
    Result r = start({}, firstStartAnswers);
    ASSERT_EQ(r.exitCode, 0) << r.log;
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string got = ReadFile(tmp("aussen/" + std::to_string(i)));
        EXPECT_TRUE(got == "outside " + names[i]) << names[i] << " now holds " << got.size() << " bytes";
    }
    EXPECT_TRUE(fs::is_regular_file(home() + "/DAT/FILTER.DAT"));
    EXPECT_FALSE(fs::is_symlink(home() + "/DAT/FILTER.DAT"));
}

// What the start finds at the names it writes: a link at its logs or at the
// base file's working copy stays a link and the regular file it names is
// written (the first start makes the base file, so it replaces that copy);
// a pipe, a socket or a link to a pipe at a derived file's source note is
// no file of the program's and stays as it is, start after start.
TEST_F(ProgramFolderE2E, TheStartKeepsLinksAndRemovesOnlyItsOwnRegularFiles)
{
    enum class Kind { LinkToFile, Pipe, Socket, LinkToPipe };
    struct Plant {
        const char* name;
        Kind kind;
    };
    const std::string quelle = "DAT/QX5_50_2_12.quelle";
    // the first start's, then one start each
    const std::vector<std::vector<Plant>> starts = {
        {{"PROGRAMMSTART.LOG", Kind::LinkToFile},
         {"LADEFEHLER.LOG", Kind::LinkToFile},
         {"DAT/5aus50.dat", Kind::LinkToFile},
         {quelle.c_str(), Kind::Pipe}},
        {{quelle.c_str(), Kind::Socket}},
        {{quelle.c_str(), Kind::LinkToPipe}},
    };
    fs::remove_all(home());
    for (size_t s = 0; s < starts.size(); ++s) {
        SCOPED_TRACE("start " + std::to_string(s + 1));
        std::vector<int> sockets;
        for (size_t i = 0; i < starts[s].size(); ++i) {
            const Plant& p = starts[s][i];
            const std::string path = home() + "/" + p.name, outside = tmp("aussen/" + std::to_string(s) + "-" + std::to_string(i));
            fs::create_directories(fs::path(path).parent_path());
            fs::create_directories(tmp("aussen"));
            fs::remove(path);
            switch (p.kind) {
            case Kind::LinkToFile:
                WriteFile(outside, "alt");
                fs::create_symlink(outside, path);
                break;
            case Kind::Pipe:
                ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
                break;
            case Kind::Socket:
                sockets.push_back(BindSocket(path));
                ASSERT_GE(sockets.back(), 0);
                break;
            case Kind::LinkToPipe:
                ASSERT_EQ(::mkfifo(outside.c_str(), 0644), 0);
                fs::create_symlink(outside, path);
                break;
            }
        }
        Result r = start({}, s == 0 ? firstStartAnswers : std::vector<std::string>{});
        for (const int sock : sockets)
            ::close(sock);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        for (size_t i = 0; i < starts[s].size(); ++i) {
            const Plant& p = starts[s][i];
            SCOPED_TRACE(p.name);
            const std::string path = home() + "/" + p.name, outside = tmp("aussen/" + std::to_string(s) + "-" + std::to_string(i));
            struct stat st {}, t {};
            ASSERT_EQ(::lstat(path.c_str(), &st), 0) << "removed";
            switch (p.kind) {
            case Kind::LinkToFile:
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
                EXPECT_NE(ReadFile(outside), "alt") << "the file it names is written";
                break;
            case Kind::Pipe:
                EXPECT_TRUE(S_ISFIFO(st.st_mode));
                break;
            case Kind::Socket:
                EXPECT_TRUE(S_ISSOCK(st.st_mode));
                break;
            case Kind::LinkToPipe:
                EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link stays a link";
                ASSERT_EQ(::lstat(outside.c_str(), &t), 0);
                EXPECT_TRUE(S_ISFIFO(t.st_mode));
                break;
            }
        }
    }
    EXPECT_NE(ReadFile(tmp("aussen/0-0")).find("Startprotokoll"), std::string::npos);
    EXPECT_EQ(fs::file_size(tmp("aussen/0-2")), fs::file_size(home() + "/DAT/5aus50.da0"));
}

// The logs and result files that grow line by line, each written as its
// window writes it with a link planted at its name (a user who keeps them
// elsewhere): the link stays a link and the file it names takes the lines.
// The converter's output starts anew through its door, which alone (no note
// kept) lets the link go and leaves its target as it was.
TEST_F(ProgramFolderE2E, LogsAndResultFilesWriteThroughALinkThatStays)
{
    const std::string draws = "Kopf\n" "x\t01\t02\t2023\t1\t2\t3\t4\t5\t6\t7\t100\t200\t300\t400\n";
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> write;
        bool through = true;
    };
    const std::vector<Case> cases = {
        {"PROGRAMMSTART.LOG",
         [](const std::string& path) {
             gStartLogDatei = path;
             for (const bool append : {true, false}) {
                 modMain::OpenStartLog(append);
                 modMain::WriteStartLog("Start", false);
                 modMain::CloseStartLog();
             }
         }},
        {"TRANSFER.LOG", [](const std::string&) { modACCOUNT::WriteTransferLog("Transfer-Protokoll"); }},
        {"TRANSFER.LOG",
         [](const std::string&) {
             modACCOUNT::RestartTransferLog();
             modACCOUNT::WriteTransferLog("Transfer-Protokoll");
         }},
        {"Zips/Unbenannt.txt",
         [&](const std::string&) { modCovertZhgFile::ConvertEurojackpotZhg(modCovertZhgFile::Zeilen(draws)); },
         false},
        {"Bayern/QX5aus50_2aus12/Tippvergleich.txt",
         [](const std::string& path) {
             modVergleichsausgabe::DateiAnlegen(path);
             modVergleichsausgabe::HaengeZeileAn(path, "SPALTENSUMMEN:");
         }},
        {"TippvergleichsProtokolle/Lauf.TRV",
         [](const std::string& path) { tiprowcompare::AppendProtocolLine(path, "Alle"); }},
        {"PseudoTipps/Doppelt.txt",
         [](const std::string& path) {
             modPseudoGenerator::Mixing run({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 2);
             run.Run(path, {});
         }},
    };
    for (const Case& c : cases) {
        const std::string path = home() + "/" + c.name, outside = tmp("aussen.txt");
        WriteFile(outside, "draußen");
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        fs::create_symlink(outside, path);
        c.write(path);
        if (!c.through) {
            EXPECT_EQ(ReadFile(outside), "draußen") << c.name;
            continue;
        }
        EXPECT_TRUE(fs::is_symlink(path)) << c.name << ": the link stays";
        EXPECT_NE(ReadFile(outside), "draußen") << c.name << ": the file it names is written";
    }
}

// A list that may not be rewritten says so in panel 4 however it was opened.
TEST_F(ProgramFolderE2E, ReadOnlyNoticeHoweverTheListWasOpened)
{
    const std::string list = tips + "/Fest.qxt";
    WriteFile(list, ListBytes({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}, {11, 12, 13, 14, 15}}));
    fs::permissions(list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    struct Case {
        const char* way;
        std::vector<std::string> args, answers, script;
    };
    const std::string dump = "dump StatusBar1 " + tmp("status.txt");
    const std::vector<Case> cases = {
        {"command line", {list}, {}, {dump}},
        {"recent files", {}, {}, {"key frmMain Escape", "click mnuRecent(1)", dump}},
        {"Öffnen", {}, {"open " + list}, {"key frmMain Escape", "click mnuÖffnen", dump}},
    };
    for (const Case& c : cases) {
        platform::registry::SaveSetting("TIRVO2022", "RecentFiles", "1", list);
        fs::remove(tmp("status.txt"));
        Result r = start(c.args, c.answers, {scriptEnv(c.script)});
        ASSERT_EQ(r.exitCode, 0) << c.way << "\n" << r.log;
        const std::string status = ReadFile(tmp("status.txt"));
        EXPECT_NE(status.find("Fest.qxt ist "), std::string::npos) << c.way << "\n" << status;
        EXPECT_NE(status.find(" und wird nur angezeigt."), std::string::npos) << c.way << "\n" << status;
    }
}

// Deleting a list that cannot be moved to the trash says why; the list stays
// open, on disk and in the recent files.
TEST_F(ProgramFolderE2E, DeleteThatFailsKeepsTheList)
{
    const std::string list = tips + "/Bleibt.qxt";
    const std::string rows = ListBytes({{1, 2, 3, 4, 5}});
    WriteFile(list, rows);
    ASSERT_EQ(std::system(("chattr +i '" + list + "'").c_str()), 0);
    Result r = start({list}, {"msgbox Yes", "msgbox OK"},
                     {scriptEnv({"key frmMain Escape", "click mnuLöschen", "dump Grid1 " + tmp("grid.txt")})});
    std::system(("chattr -i '" + list + "'").c_str());
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Die Tippliste " + list + " konnte nicht in den Papierkorb verschoben werden."),
              std::string::npos)
        << r.log;
    EXPECT_NE(r.log.find("Operation not permitted"), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(list), rows);
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "1"), list);
    EXPECT_NE(ReadFile(tmp("grid.txt")).find("01"), std::string::npos) << "the list is still shown";
}

// A file of the user's at the note's own work name, and a link at the
// lock's name: the start and the end keep both as they are; the note is
// written beside the first, and the second ends the start in one box that
// names it, the file it leads to untouched.
TEST_F(ProgramFolderE2E, TheUsersFilesAtTheNotesWorkNameAndTheLockStay)
{
    const std::string work = home() + "/INI/GemachteDateien.ini.~wrk";
    fs::create_directories(home() + "/INI");
    const std::string mine = "meine eigene Datei\n";
    WriteFile(work, mine);
    const std::string list = tips + "/Reihen.qxt";
    fs::copy_file(home() + "/DAT/5aus50.da0", list);
    for (int run = 0; run < 2; ++run) {
        const Result r = start({list}, {});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_TRUE(ReadFile(work) == mine) << "run " << run;
    }

    const std::string lock = home() + "/TIRVO2022.lock", target = tmp("Sperre-Ziel.txt");
    WriteFile(target, "des Nutzers Ziel");
    fs::remove(lock);
    fs::create_symlink(target, lock);
    const Result refused = start({}, {"msgbox OK"});
    EXPECT_EQ(refused.exitCode, 1) << refused.log;
    EXPECT_NE(refused.log.find("Verknüpfung"), std::string::npos) << refused.log;
    EXPECT_TRUE(fs::is_symlink(lock));
    EXPECT_EQ(ReadFile(target), "des Nutzers Ziel");
}

// An export killed while it writes leaves its work file beside the text;
// the next start removes it and keeps the earlier text.
TEST_F(ProgramFolderE2E, AKilledExportsWorkFileIsGoneAtTheNextStart)
{
    const std::string list = tips + "/Reihen.qxt";
    fs::copy_file(home() + "/DAT/5aus50.da0", list);
    const std::string text = home() + "/Textdateien/Reihen.txt";
    // the earlier text is the program's own export
    const Result first = start({list}, {}, {scriptEnv({"key frmMain Escape", "click mnuExport_Tippliste(0)",
                                                         "click cmdButton(3)", "click cmdButton(0)"})});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const std::string bisher = ReadFile(text);
    ASSERT_FALSE(bisher.empty());
    const std::string work = text + ".~wrk";
    const pid_t pid = launch({list}, {}, {scriptEnv({"key frmMain Escape", "click mnuExport_Tippliste(0)", "click cmdButton(3)"})});
    ASSERT_GT(pid, 0);
    // killed as soon as the export has written into its work file
    const bool killed = killOnceFilled(pid, work);
    const Result run = finish(pid);
    ASSERT_TRUE(killed) << "the export ended before it could be killed\n" << run.log;
    ASSERT_TRUE(fs::exists(work));

    const Result next = start({}, {});
    EXPECT_EQ(next.exitCode, 0) << next.log;
    EXPECT_FALSE(fs::exists(work));
    EXPECT_TRUE(ReadFile(text) == bisher);
}

// A save as into a folder of the user's outside the program folder, killed
// while the copy goes into its work file: the next start removes that work
// file by its note; a file of the user's at that
// name, which the program never made, stays byte for byte through a start
// and an end.
TEST_F(ProgramFolderE2E, AKilledSaveAsLeavesNoWorkFileInTheUsersFolder)
{
    const std::string list = tips + "/Gross.qxt";
    fs::copy_file(home() + "/DAT/5aus50.da0", list);
    const std::string rows = ReadFile(list);
    const std::string aussen = tmp("Aussen");
    fs::create_directories(aussen);
    const std::string ziel = aussen + "/Kopie.qxt", work = ziel + ".~wrk";
    const pid_t pid = launch({list}, {"save " + ziel, "msgbox OK"},
                             {scriptEnv({"key frmMain Escape", "click mnuSpeichernUnter"})});
    ASSERT_GT(pid, 0);
    // killed once the copy is on its way into the work file (noted as it was made)
    const bool killed = killOnceFilled(pid, work);
    const Result run = finish(pid);
    ASSERT_TRUE(killed) << "the save ended before it could be killed\n" << run.log;
    ASSERT_TRUE(fs::exists(work));
    // the opening may have given the rows their slip numbers: the rest of
    // each row is as it was
    const std::string opened = ReadFile(list);
    ASSERT_EQ(opened.size(), rows.size());
    for (size_t at = 0; at < rows.size(); at += sizeof(TippSatz))
        if (opened.compare(at, offsetof(TippSatz, ScheinNr), rows, at, offsetof(TippSatz, ScheinNr)) != 0) {
            ADD_FAILURE() << "row " << at / sizeof(TippSatz) + 1 << " changed";
            break;
        }

    const Result next = start({}, {});
    EXPECT_EQ(next.exitCode, 0) << next.log;
    EXPECT_FALSE(fs::exists(work));
    EXPECT_FALSE(fs::exists(ziel));
    EXPECT_TRUE(ReadFile(list) == opened);

    WriteFile(work, "vom Nutzer");
    const Result plain = start({}, {});
    EXPECT_EQ(plain.exitCode, 0) << plain.log;
    EXPECT_EQ(ReadFile(work), "vom Nutzer");
}

// A list named in Latin-1 bytes beside its UTF-8 namesake: the name as given
// opens its own list, and the title shows it decoded, not with replacement
// characters. Neither list is changed.
TEST_F(ProgramFolderE2E, ALatin1NameOpensItsOwnListAndIsShownDecoded)
{
    const std::string latin1 = tips + "/Tipps_f\xfcr_Samstag.qxt";
    const std::string utf8 = tips + "/Tipps_f\xc3\xbcr_Samstag.qxt";
    const std::string zwei = ListBytes({{1, 2, 3, 4, 5}, {6, 7, 8, 9, 10}});
    const std::string drei = ListBytes({{11, 12, 13, 14, 15}, {16, 17, 18, 19, 20}, {21, 22, 23, 24, 25}});
    WriteFile(latin1, zwei);
    WriteFile(utf8, drei);
    Result r = start({latin1}, {},
                     {scriptEnv({"dump Grid1 " + tmp("grid.txt"), "dump frmMain " + tmp("title.txt")})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    const auto grid = platform::SplitLines(ReadFile(tmp("grid.txt")));
    ASSERT_EQ(grid.size(), 3u) << ReadFile(tmp("grid.txt"));
    EXPECT_NE(grid[1].find("01\t02\t03\t04\t05"), std::string::npos) << grid[1];
    EXPECT_NE(grid[2].find("06\t07\t08\t09\t10"), std::string::npos) << grid[2];
    const std::string title = ReadFile(tmp("title.txt"));
    EXPECT_NE(title.find("Tipps_f\xc3\xbcr_Samstag"), std::string::npos) << title;
    EXPECT_EQ(title.find("\xef\xbf\xbd"), std::string::npos) << title;
    EXPECT_EQ(r.log.find("\xef\xbf\xbd"), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(latin1), zwei);
    EXPECT_EQ(ReadFile(utf8), drei);
}

// Killed the moment the program's work file for the main settings or a
// data file appears at its name: the next start removes it, while a file at
// the work name that is no leftover of the program's own (the user's,
// another user's, a second name of the user's file; the leftover's copy
// made with `cp -p`, or the leftover given a second name) stays byte for
// byte.
TEST_F(ProgramFolderE2E, AWorkFileAKillLeftAsItAppearedGoesAtTheNextStartOthersStay)
{
    const std::string list = tips + "/Reihen.qxt";
    std::string rows;
    for (int i = 0; i < 23; ++i) {
        const TippSatz t = RowOf({1, 2, 3, 4, 5 + i % 3}, 0, 0, "00000" + std::to_string(10 + i));
        rows.append(reinterpret_cast<const char*>(&t), sizeof t);
    }
    struct File {
        const char* what;
        std::string name;                  // in the program folder
        std::vector<std::string> script;   // the made line goes before the last
    };
    const File files[] = {
        {"the main settings", "INI/TIRVO2022.ini", {"key frmMain Escape", "click mnuToolbar(0)"}},
        {"a combination file", "DAT/K4.dat", {"key frmMain Escape", "click mnuZusatzfilter(3)"}},
    };
    enum class Before { Nothing, UsersFile, OtherUsersFile, SecondName };
    enum class After { Nothing, CopiedWithCpP, LinkedTwice };
    struct Case {
        const char* what;
        Before before;
        After after;
    };
    const Case cases[] = {
        {"the leftover alone", Before::Nothing, After::Nothing},
        {"the user's file at the work name", Before::UsersFile, After::Nothing},
        {"another user's file at the work name", Before::OtherUsersFile, After::Nothing},
        {"the user's file with a second name at the work name", Before::SecondName, After::Nothing},
        {"the leftover replaced by its cp -p copy", Before::Nothing, After::CopiedWithCpP},
        {"the leftover given a second name", Before::Nothing, After::LinkedTwice},
    };
    for (const File& f : files)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.what) + ", " + c.what);
            WriteFile(list, rows);
            for (int k : {2, 3, 4})
                fs::remove(home() + "/DAT/K" + std::to_string(k) + ".dat");
            const std::string work = home() + "/" + f.name + ".~wrk";
            const size_t slash = f.name.rfind('/');
            const std::string hidden = home() + "/" + f.name.substr(0, slash) + "/.TIRVO-1." + f.name.substr(slash + 1) + ".~wrk";
            const std::string mine = tmp("eigen.txt");
            WriteFile(mine, std::string("vom Nutzer: ") + c.what);
            const std::string theirs = ReadFile(mine);
            switch (c.before) {
            case Before::Nothing:
                break;
            case Before::UsersFile:
                WriteFile(work, theirs);
                break;
            case Before::OtherUsersFile:
                WriteFile(work, theirs);
                ASSERT_EQ(::chown(work.c_str(), 65534, 65534), 0);
                break;
            case Before::SecondName:
                fs::create_hard_link(mine, work);
                break;
            }
            const std::string made = c.before == Before::Nothing ? work : hidden;
            const std::string halt = tmp("halt");
            fs::remove(halt);
            ASSERT_EQ(::mkfifo(halt.c_str(), 0600), 0);
            std::vector<std::string> lines = f.script;
            lines.insert(lines.end() - 1, "made " + fs::relative(made, home()).string() + " halt " + halt);
            const pid_t pid = launch({list}, {}, {scriptEnv(lines)});
            ASSERT_GT(pid, 0);
            const int held = heldAt(pid, halt);
            if (held < 0) {
                FAIL() << "the program never made " << made << "\n" << finish(pid).log;
            }
            ::kill(-pid, SIGKILL);
            finish(pid);
            ::close(held);
            ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(made))) << "the kill left " << made;
            std::string kept;   // what stays at the leftover's name
            switch (c.after) {
            case After::Nothing:
                break;
            case After::CopiedWithCpP:
                ASSERT_EQ(std::system(("cp -p '" + made + "' '" + made + ".kopie' && mv '" + made + ".kopie' '" + made + "'").c_str()), 0);
                kept = ReadFile(made);
                break;
            case After::LinkedTwice:
                fs::create_hard_link(made, tmp("zweiter-Name"));
                kept = ReadFile(made);
                break;
            }
            const Result next = start({}, {});
            ASSERT_EQ(next.exitCode, 0) << next.log;
            if (c.after == After::Nothing) {
                EXPECT_FALSE(fs::exists(fs::symlink_status(made))) << "the leftover stays";
            } else {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(made)));
                EXPECT_EQ(ReadFile(made), kept);
            }
            if (c.before != Before::Nothing) {
                EXPECT_EQ(ReadFile(work), theirs);
            }
            EXPECT_EQ(ReadFile(mine), theirs);
            fs::remove(work);
            fs::remove(made);
            fs::remove(tmp("zweiter-Name"));
        }
}

} // namespace
} // namespace test_ProgramFolder_e2e_cases
