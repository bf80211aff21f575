// Saving onto a name on the real executable: the main window's "Speichern
// unter", group play's save and the hit balance's chosen rows meet a list
// that is there (in any case of its name), one that may not be written and
// one that is replaced. Lists, companions, modes and the trash are checked
// byte for byte.
#include "GewinnDraws.h"
#include "RealDraws.h"
#include "ListE2E.h"
#include "ListRows.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/MadeFiles.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <filesystem>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_SaveOnName_e2e_cases {
namespace {

std::vector<TippSatz> Rows(int n, int first)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < n; ++i)
        rows.push_back(Row({first + i, first + i + 1, first + i + 2, first + i + 3, first + i + 4}, 1, 2,
                           std::to_string(1000001 + i)));
    return rows;
}

mode_t ModeOf(const std::string& path)
{
    struct stat st {};
    ::stat(path.c_str(), &st);
    return st.st_mode & 07777;
}

class SaveOnNameE2E : public ListE2E {
protected:
    void SetUp() override
    {
        ListE2E::SetUp();
        tips = tipFolder();
        fs::create_directories(tips);
        a = tips + "/A.qxt";
        f = tips + "/F.qxt";
        fIni = tips + "/F.ini";
        WriteRows(a, Rows(5, 1));
        WriteFile(tips + "/A.ini", "[VERWENDET]\r\nFILTER=1,0,1\r\n");
        WriteRows(f, Rows(13, 20));
        WriteFile(fIni, "[VERWENDET]\r\nFILTER=0,1,0\r\n");
        fBytes = ReadFile(f);
        fIniBytes = ReadFile(fIni);
    }
    void TearDown() override
    {
        ::chmod(f.c_str(), 0644);
        ListE2E::TearDown();
    }
    // F.qxt and F.ini as they were, no other spelling of F made, nothing in the trash
    void expectFKept(const Result& r, mode_t mode)
    {
        EXPECT_EQ(ReadFile(f), fBytes);
        EXPECT_EQ(ReadFile(fIni), fIniBytes);
        EXPECT_EQ(ModeOf(f), mode);
        for (const auto& e : fs::directory_iterator(tips)) {
            const std::string n = e.path().filename().string();
            EXPECT_TRUE(n.rfind("F.", 0) != 0 || n == "F.qxt" || n == "F.ini") << n;
        }
        EXPECT_EQ(r.log.find("shell\t\ttrash"), std::string::npos) << r.log;
        EXPECT_FALSE(fs::exists(tmp("xdg-data/Trash/files/F.qxt")));
    }
    std::string tips, a, f, fIni, fBytes, fIniBytes;
};

// A target that may not be written: one box names it and why, whatever the
// way the save would write; the list keeps its bytes, mode and companion.
TEST_F(SaveOnNameE2E, MainWindowSaveAsOntoAListThatMayNotBeWritten)
{
    struct Case {
        const char* name;
        bool immutable;
        const char* reason;
    };
    for (const Case c : {Case{"mode 0444", false, "schreibgeschützt"}, Case{"immutable", true, "unveränderlich"}}) {
        SCOPED_TRACE(c.name);
        std::optional<ImmutableFile> lock;
        if (c.immutable) {
            lock.emplace(f);
            if (!lock->Set()) {
                std::cout << "[  SKIPPED ] immutable: needs root and a file system with the flag\n";
                continue;
            }
        } else {
            ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
        }
        const mode_t mode = ModeOf(f);
        Result r = start({a}, {"save " + f, "msgbox OK"}, {script({"key frmMain Escape", "click mnuSpeichernUnter"})});
        lock.reset();
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("msgbox\tTipp neu/überschreiben\t" + f + "\\nDie Datei ist " + c.reason +
                             " und wird nicht ersetzt."),
                  std::string::npos)
            << r.log;
        EXPECT_EQ(r.log.find("existiert bereits"), std::string::npos) << r.log;
        expectFKept(r, mode);
        ::chmod(f.c_str(), 0644);
    }
}

// A name that is a list there in another case asks first (default No); No
// keeps both files and makes no new spelling; Yes replaces list and
// companion, and the old ones lie in the trash.
TEST_F(SaveOnNameE2E, MainWindowSaveAsOntoAListThereAsksFirst)
{
    Result no = start({a}, {"save " + tips + "/F.QXT", "msgbox No"}, {script({"key frmMain Escape", "click mnuSpeichernUnter"})});
    ASSERT_EQ(no.exitCode, 0) << no.log;
    EXPECT_NE(no.log.find("msgbox\tTipp neu/überschreiben\tDie Tippliste F.qxt existiert bereits.\\nSoll sie ersetzt "
                          "werden?"),
              std::string::npos)
        << no.log;
    expectFKept(no, 0644);

    Result yes = start({a}, {"save " + tips + "/F", "msgbox Yes"}, {script({"key frmMain Escape", "click mnuSpeichernUnter"})});
    ASSERT_EQ(yes.exitCode, 0) << yes.log;
    EXPECT_EQ(ReadFile(f), ReadFile(a));
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", fIni), f);
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", fIni), "1,0,1");
    EXPECT_NE(yes.log.find("shell\t\ttrash " + f), std::string::npos) << yes.log;
    EXPECT_NE(yes.log.find("shell\t\ttrash " + fIni), std::string::npos) << yes.log;
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/F.qxt")), fBytes);
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/F.ini")), fIniBytes);
}

// Group play saved over the open list: "Kopie erstellen?" No replaces it
// only when it may be written; a 0444 list keeps bytes, mode and companion.
TEST_F(SaveOnNameE2E, GroupPlayOverTheOpenList)
{
    const std::vector<std::string> generate = {"click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6",
                                               "type Grid1 1 4 5", "click cmdButton(4)", "click cmdButton(3)",
                                               "click cmdButton(0)"};
    ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
    // refused: one box; the rows stay unsaved, and closing asks about them
    Result refused = start({f}, {"cancel", "msgbox OK", "save " + f, "msgbox No", "msgbox OK", "msgbox No"},
                           {script(generate)});
    ASSERT_EQ(refused.exitCode, 0) << refused.log;
    EXPECT_NE(refused.log.find("Möchten Sie eine Kopie erstellen?"), std::string::npos) << refused.log;
    EXPECT_NE(refused.log.find("msgbox\tSpeichern unter...\t" + f + "\\nDie Datei ist schreibgeschützt und wird "
                               "nicht ersetzt."),
              std::string::npos)
        << refused.log;
    expectFKept(refused, 0444);
    EXPECT_FALSE(fs::exists(tips + "/.TIRVO-Gruppenspiel.qx$"));

    ASSERT_EQ(::chmod(f.c_str(), 0644), 0);
    Result replaced = start({f}, {"cancel", "msgbox OK", "save " + tips + "/f.QXT", "msgbox No"}, {script(generate)});
    ASSERT_EQ(replaced.exitCode, 0) << replaced.log;
    EXPECT_EQ(ReadRows(f).size(), 6u);
    EXPECT_EQ(ModeOf(f), 0644);
    EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", fIni).find("0,1,0"), std::string::npos);
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/F.qxt")), fBytes);
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/F.ini")), fIniBytes);
    EXPECT_FALSE(fs::exists(tips + "/F.qxt.~alt"));
    EXPECT_FALSE(fs::exists(tips + "/f.QXT"));
}

// The hit balance's chosen rows typed as Win.QXT beside Win.qxt and Win.ini:
// asked first; cancelled, both stay byte for byte and no Win.QXT is made.
TEST_F(SaveOnNameE2E, HitBalanceChosenRowsOntoAListInAnotherCase)
{
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", RecordBytes(GewinnZiehungen()));
    const std::string list = tips + "/Reihen.qxt";
    WriteRows(list, GewinnReihen());
    const std::string win = tips + "/Win.qxt", winIni = tips + "/Win.ini";
    WriteRows(win, Rows(3, 30));
    WriteFile(winIni, "[VERWENDET]\r\nFILTER=1,1,1\r\n");
    const std::string winBytes = ReadFile(win), winIniBytes = ReadFile(winIni);
    Result r = start({list}, {"save " + tips + "/Win.QXT", "msgbox Cancel"},
                     {script({"key frmMain Escape", "click mnuGewinne(3)", "set cmbVON F.12/2022", "set cmbBIS F.14/2022",
                              "click cmdButton(3)", "click cmdButton(5)", "cell Grid2 2 28", "click cmdButton(8)",
                              "click cmdButton(5)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Der gewählte Dateiname existiert bereits."), std::string::npos) << r.log;
    EXPECT_EQ(ReadFile(win), winBytes);
    EXPECT_EQ(ReadFile(winIni), winIniBytes);
    for (const auto& e : fs::directory_iterator(tips))
        EXPECT_NE(e.path().filename().string(), "Win.QXT");
}


// The slip PDF's work file lies in the user's folder: a kill before its
// rename leaves it there (here begun and noted as the program begins it,
// with the finished PDF's bytes in it: the file the kill would have left),
// and the next start removes it by its note; a user's file at that name
// stays.
TEST_F(SaveOnNameE2E, ASlipPdfsWorkFileLeftByAKillGoesAtTheNextStart)
{
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n");
    const std::string pdf = tmp("Slips.pdf"), work = pdf + ".~wrk";
    for (const bool users : {false, true}) {
        SCOPED_TRACE(users ? "a file of the user's at the name" : "the program's work file");
        fs::remove(pdf);
        Result r = start({a}, {"save " + pdf},
                         {script({"key frmMain Escape", "click mnuSpielschein", "click cmdButton(2)",
                                  "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        ASSERT_EQ(ReadFile(pdf).rfind("%PDF-1.", 0), 0u);
        {
            MadeFiles::Watch(madeFilesIni());
            const int fd = platform::CreateFresh(work);
            MadeFiles::Watch("");
            ASSERT_GE(fd, 0);
            ::close(fd);
            WriteFile(work, ReadFile(pdf));
            fs::remove(pdf);
        }
        if (users) {
            WriteFile(tmp("meins"), "%PDF-meins");
            fs::rename(tmp("meins"), work);
        }
        const std::string bytes = ReadFile(work);
        ASSERT_EQ(start({}, {}).exitCode, 0);
        EXPECT_EQ(fs::exists(work), users);
        if (users) {
            EXPECT_EQ(ReadFile(work), bytes);
        }
        fs::remove(work);
    }
}

// The slips as PDF: a name without ".pdf" gets it; a PDF there (in any case
// of the typed name) is asked about and replaced into the trash, or refused
// when it may not be written.
TEST_F(SaveOnNameE2E, SlipPdfTypedWithoutItsSuffix)
{
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=4\r\n[SPIELSCHEIN_POSITIONEN]\r\n"
                         "txtScheinHeight=10000\r\ntxtScheinWidth=8000\r\ntxtTippsProSchein(0)=2\r\n"
                         "txtTippsProSchein(1)=2\r\ntxtTippDistanz(0)=4000\r\ntxtTippDistanz(1)=4000\r\n"
                         "txtOffsetTop(7)=9000\r\ntxtOffsetLeft(7)=1000\r\n");
    const std::string pdf = tmp("Slips.pdf"), old = "%PDF-alt";
    struct Case {
        const char* name;
        const char* typed;
        bool there;
        mode_t mode;
        const char* answer;   // to the box after the dialog, "" for none
        bool written;
    };
    const Case cases[] = {
        {"a new name", "Slips", false, 0644, "", true},
        {"a PDF there, replaced", "slips", true, 0644, "msgbox Yes", true},
        {"a PDF there, kept", "Slips", true, 0644, "msgbox No", false},
        {"a PDF there that may not be written", "Slips", true, 0444, "msgbox OK", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(tmp("xdg-data/Trash"));
        if (fs::exists(pdf))
            ::chmod(pdf.c_str(), 0644);
        fs::remove(pdf);
        if (c.there) {
            WriteFile(pdf, old);
            ::chmod(pdf.c_str(), c.mode);
        }
        // every print position is 0 here: the PDF, the slips as the preview shows them, asks nothing
        std::vector<std::string> answers = {"save " + tmp(c.typed)};
        if (*c.answer)
            answers.push_back(c.answer);
        Result r = start({a}, answers,
                         {script({"key frmMain Escape", "click mnuSpielschein", "click cmdButton(2)",
                                  "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_FALSE(fs::exists(tmp(c.typed)) && !fs::equivalent(tmp(c.typed), pdf)) << "no file without its suffix";
        EXPECT_FALSE(fs::exists(tmp("slips.pdf")) && !fs::equivalent(tmp("slips.pdf"), pdf));
        if (c.written)
            EXPECT_EQ(ReadFile(pdf).rfind("%PDF-1.", 0), 0u);
        else
            EXPECT_EQ(ReadFile(pdf), old);
        EXPECT_EQ(ModeOf(pdf), c.mode);
        EXPECT_EQ(fs::exists(tmp("xdg-data/Trash/files/Slips.pdf")), c.there && c.written);
        if (c.there && c.written) {
            EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/Slips.pdf")), old);
        }
        if (c.mode == 0444) {
            EXPECT_NE(r.log.find(pdf + "\\nDie Datei ist schreibgeschützt und wird nicht ersetzt."), std::string::npos)
                << r.log;
        }
    }
}

} // namespace
} // namespace test_SaveOnName_e2e_cases
