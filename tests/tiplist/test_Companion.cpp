#include "FileStepKill.h"
#include "SmallDisk.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/Zahlenwahl.h"
#include "core/TipListSides.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/WorkFile.h"
#include "tiplist/BackupPair.h"
#include "tiplist/modConstanten.h"
#include "tiplist/RowSwap.h"
#include "core/modTipplistsort.h"
#include "core/TipListStream.h"
#include "tiplist/Entries.h"
#include "tiplist/Journals.h"
#include "tiplist/modDateiOperationen.h"
#include "tiplist/Document.h"
#include "tiplist/modShorten.h"
#include "tiplist/modTippliste.h"

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_Companion_cases {
namespace {

using namespace modDateiOperationen;
using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class CompanionTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gVersion = "22.1.0";
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return testenv::LogLines(tmp("modal.log")); }
    std::string ini(const std::string& key, const std::string& section = "ZAHLENAUSWAHL")
    {
        return modSubroutinen::ReadIni(section, key, "?", tmp("L.ini"));
    }
};

// A new companion file of an empty list, byte for byte.
TEST_F(CompanionTest, NewFileOfEmptyList)
{
    WriteTipplisteIni(tmp("L.ini"), "unbekannt", "");
    EXPECT_TRUE(fs::exists(tmp("L.qxt")));  // the missing list is created empty
    // the "DATEI " section's spelling is the INI layer's; its value counts
    EXPECT_EQ(modSubroutinen::ReadIni("DATEI ", "Name ", "", tmp("L.ini")), tmp("L.qxt"));
    std::string file = testenv::ReadFile(tmp("L.ini"));
    size_t a = file.find("[DATEI"), b = file.find("[ZAHLENAUSWAHL]");
    ASSERT_TRUE(a != std::string::npos && b != std::string::npos && a < b);
    file.erase(a, b - a);
    const std::string expected = "[PROGRAMM]\r\nVERSION=22.1.0\r\n"
                                 "[ZAHLENAUSWAHL]\r\nSystemzahlen=\r\nBankzahlen=\r\nSZ=0\r\nBZ=0\r\n"
                                 "[VERWENDET]\r\nFILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n"
                                 "[SYSTEMAUSWAHL]\r\nPATH=unbekannt\r\n"
                                 "SYSTEM=" + std::string(106, ' ') + "ERZEUGT\r\n"
                                 "TIPP-ANZAHL=" + std::string(107, ' ') + "0\r\n"
                                 "TIPPS NACH FILTERUNG=" + std::string(98, ' ') + "0\r\n";
    EXPECT_EQ(file, expected);
    EXPECT_EQ(std::string("TIPP-ANZAHL=" + std::string(107, ' ') + "0").size(), 120u);
}

// Bank numbers are in every row (of more than one); given system numbers
// replace the text while SZ still counts the rows' numbers.
TEST_F(CompanionTest, NumberChoiceFromTheRows)
{
    struct Case {
        std::vector<TippSatz> rows;
        std::string given, system, bank, sz, bz;
    } cases[] = {
        {{Row({1, 2, 3, 4, 5})}, "", "01 02 03 04 05", "", "5", "0"},
        {{Row({7, 8, 9, 10, 11}), Row({1, 7, 12, 13, 14})}, "", "01 08 09 10 11 12 13 14", "07", "8", "1"},
        {{Row({7, 8, 9, 10, 11}), Row({1, 7, 12, 13, 14})}, " 01 02 ", "01 02", "07", "8", "1"},
    };
    for (const auto& c : cases) {
        WriteRows(tmp("L.qxt"), c.rows);
        fs::remove(tmp("L.ini"));
        WriteTipplisteIni(tmp("L.ini"), "C:\\Systeme\\Eigene\\Bank1\\VEW 8.TXT", c.given);
        EXPECT_EQ(ini("Systemzahlen"), c.system);
        EXPECT_EQ(ini("Bankzahlen"), c.bank);
        EXPECT_EQ(ini("SZ"), c.sz);
        EXPECT_EQ(ini("BZ"), c.bz);
        EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), c.system);
        EXPECT_EQ(AktuelleZahlenwahl().Bankzahlen(), c.bank);
    }
    EXPECT_EQ(ini("SYSTEM", "SYSTEMAUSWAHL"), "VEW 8" + std::string(101, ' ') + "ERZEUGT");
}

// Keys of other writers stay; the list's FILTER marks are reset.
TEST_F(CompanionTest, RewriteKeepsOtherKeys)
{
    WriteRows(tmp("L.qxt"), {Row({1, 2, 3, 4, 5})});
    modSubroutinen::WriteIni("MAKRO", "NAME", "C:\\Makro\\MAIN.mak", tmp("L.ini"));
    modSubroutinen::WriteIni("VERWENDET", "FILTER", "1,1", tmp("L.ini"));
    WriteTipplisteIni(tmp("L.ini"), "unbekannt", "");
    EXPECT_EQ(ini("NAME", "MAKRO"), "C:\\Makro\\MAIN.mak");
    EXPECT_EQ(ini("FILTER", "VERWENDET").substr(0, 4), "0,0,");
}

// No blanks, a year of four digits; a list of the same minute, in any case,
// or a companion file left without its list moves the name on.
TEST_F(CompanionTest, NewListNameFromDateAndTime)
{
    gTipplistenOrdner = home() + "/tipps";
    fs::create_directories(gTipplistenOrdner);
    const std::string folder = gTipplistenOrdner + "/";
    std::tm t{};
    t.tm_year = 2026 - 1900;
    t.tm_mon = 11;
    t.tm_mday = 2;
    t.tm_wday = 3;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 33;
    tiplist::Document::Instance().TakeFilterPass({true, 3, {}, 9, {}});
    EXPECT_EQ(NewTipplisteName(t), folder + "Tipps_2026-12-02_0905.qxt");
    EXPECT_EQ(tiplist::Document::Instance().Filter().anzahl[3], 0);
    struct Case {
        const char* existing;
        const char* expected;
    } cases[] = {
        {"Tipps_2026-12-02_0905.qxt", "Tipps_2026-12-02_0905_2.qxt"},
        {"TIPPS_2026-12-02_0905.QXT", "Tipps_2026-12-02_0905_2.qxt"},
        {"Tipps_2026-12-02_0905.ini", "Tipps_2026-12-02_0905_2.qxt"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.existing);
        testenv::WriteFile(folder + c.existing, "");
        EXPECT_EQ(NewTipplisteName(t), folder + c.expected);
        fs::remove(folder + c.existing);
    }
    testenv::WriteFile(folder + "Tipps_2026-12-02_0905.qxt", "");
    testenv::WriteFile(folder + "Tipps_2026-12-02_0905_2.qxt", "");
    EXPECT_EQ(NewTipplisteName(t), folder + "Tipps_2026-12-02_0905_3.qxt");
    EXPECT_EQ(NewNameNotice(NewTipplisteName(t)),
              "Die neue Datei wird unter folgendem Namen gespeichert:\n\n" + folder + "Tipps_2026-12-02_0905_3.qxt");
}

TEST_F(CompanionTest, NewTipplisteMakesEmptyListAndCompanion)
{
    gTipplistenOrdner = home();
    NewTippliste(NewTipplisteName());
    EXPECT_TRUE(fs::exists(testenv::OpenList()));
    EXPECT_EQ(fs::file_size(testenv::OpenList()), 0u);
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", testenv::OpenCompanion()), "unbekannt");
}

TEST_F(CompanionTest, FreeNumberedNames)
{
    testenv::WriteFile(tmp("Liste.qxt"), "");
    EXPECT_EQ(GetFreeFileName(tmp("Liste.qxt"), 0), tmp("Liste(1).qxt"));
    EXPECT_EQ(GetFreeFileName(tmp("Liste.qxt"), 3), tmp("Liste(0001).qxt"));
    for (int i = 1; i <= 9; ++i)
        testenv::WriteFile(tmp("Liste(" + std::to_string(i) + ").qxt"), "");
    EXPECT_EQ(GetFreeFileName(tmp("Liste.qxt"), 0), tmp("Liste(10).qxt"));
    EXPECT_EQ(GetFreeFileName(tmp("Liste(3).qxt"), 0), tmp("Liste(10).qxt"));
    EXPECT_EQ(GetFreeFileName(tmp("A(9).txt"), 2), tmp("A(010).txt"));
}

// Chosen numbers that no row holds any more are dropped, with a message.
TEST_F(CompanionTest, CheckWahlzahlenDropsVanishedNumbers)
{
    testenv::NameOpenList(tmp("L.qxt"), testenv::OpenCompanion());
    WriteRows(tmp("L.qxt"), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6})});
    modSubroutinen::WriteIni("ZAHLENAUSWAHL", "Systemzahlen", "01 02 03 04 05 06 07 09", tmp("L.ini"));
    modSubroutinen::WriteIni("ZAHLENAUSWAHL", "Bankzahlen", "", tmp("L.ini"));
    modSubroutinen::WriteIni("ZAHLENAUSWAHL", "SZ", "8", tmp("L.ini"));
    modSubroutinen::WriteIni("ZAHLENAUSWAHL", "BZ", "0", tmp("L.ini"));
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::CheckWahlzahlen("");
    EXPECT_EQ(ini("Systemzahlen"), "01 02 03 04 05 06");
    EXPECT_EQ(ini("SZ"), "6");
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tWAHLZAHLPRÜFUNG\tDie Anzahl der Wahlzahlen wurde filterbedingt um 2 reduziert.\\n"
                        "Die neue Anzahl Wahlzahlen beträgt: 6\\nFolgende(n) Zahl(en) wurden entfernt:\\n07 09\\n");

    // every chosen number still in a row: nothing written, nothing shown
    const std::string before = testenv::ReadFile(tmp("L.ini"));
    tiplist::entries::CheckWahlzahlen("");
    EXPECT_EQ(testenv::ReadFile(tmp("L.ini")), before);
    EXPECT_EQ(log().size(), 1u);

    // an empty list loses every chosen number
    WriteRows(tmp("L.qxt"), {});
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::CheckWahlzahlen("");
    EXPECT_EQ(ini("Systemzahlen"), "");
    EXPECT_EQ(ini("SZ"), "0");

    // a number out of range in the companion file: error, file untouched
    modSubroutinen::WriteIni("ZAHLENAUSWAHL", "Systemzahlen", "01 77", tmp("L.ini"));
    const std::string bad = testenv::ReadFile(tmp("L.ini"));
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::CheckWahlzahlen("");
    EXPECT_EQ(testenv::ReadFile(tmp("L.ini")), bad);
    EXPECT_NE(log().back().find("Bei der Wahlzahlen-Prüfung ist ein Fehler aufgetreten!"), std::string::npos);
}

// The counts the check writes follow from the numbers left, whatever count
// lines the companion had: never below nought, a missing one written true.
TEST_F(CompanionTest, CheckWahlzahlenWritesTrueCounts)
{
    testenv::NameOpenList(tmp("L.qxt"), testenv::OpenCompanion());
    WriteRows(tmp("L.qxt"), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6})});
    struct Case {
        const char* what;
        const char* counts;   // the count lines before
        const char* sz;
        const char* bz;
    };
    const Case cases[] = {
        {"no count lines", "", "2", "1"},
        {"only a bank count", "BZ=1\r\n", "2", "1"},
        {"counts too low", "SZ=1\r\nBZ=0\r\n", "2", "1"},
        {"counts as they were", "SZ=5\r\nBZ=1\r\n", "2", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testenv::WriteFile(tmp("L.ini"), std::string("[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 07 08 09\r\n"
                                                     "Bankzahlen=03\r\n") + c.counts);
        const auto r = CheckWahlzahlen(tmp("L.qxt"), tmp("L.ini"));
        EXPECT_EQ(ini("Systemzahlen"), "01 02");
        EXPECT_EQ(ini("SZ"), c.sz);
        EXPECT_EQ(ini("BZ"), c.bz);
        EXPECT_NE(r.reduziert.find("Die neue Anzahl Wahlzahlen beträgt: 2\n"), std::string::npos) << r.reduziert;
    }
}

// The windows' save door shows the module's question (default No) and its
// refusal, each in one box titled as the window asks.
TEST_F(CompanionTest, TheSaveDoorShowsItsQuestionAndItsRefusal)
{
    const std::string f = tmp("T.qxt");
    testenv::WriteFile(f, std::string(24, '\x01'));
    const SaveOnName::Target t = SaveOnName::Decide(f, SaveOnName::kListe);
    platform::modal::TestResponder::Push("msgbox No");
    EXPECT_FALSE(tiplist::entries::MayWrite(t, SaveOnName::kListe, "Speichern"));
    ASSERT_EQ(log().size(), 1u);
    EXPECT_EQ(log()[0], "msgbox\tSpeichern\tDie Tippliste T.qxt existiert bereits.\\nSoll sie ersetzt werden?");
    EXPECT_EQ(platform::modal::DefaultResult(4 | 32 | 256), platform::modal::IDNO);
    EXPECT_TRUE(tiplist::entries::MayWrite(t, SaveOnName::kListe, "Speichern", true)) << "asked already";
    platform::modal::TestResponder::Push("msgbox Yes");
    EXPECT_EQ(tiplist::entries::OpenForSave(tmp(""), "t", SaveOnName::kListe, "Speichern").path, f);
    EXPECT_EQ(log().size(), 2u);

    ASSERT_EQ(::chmod(f.c_str(), 0444), 0);
    platform::modal::TestResponder::Push("msgbox OK");
    EXPECT_EQ(tiplist::entries::OpenForSave(tmp(""), "T", SaveOnName::kListe, "Speichern").path, "");
    ::chmod(f.c_str(), 0644);
    ASSERT_EQ(log().size(), 3u);
    EXPECT_EQ(log()[2].rfind("msgbox\tSpeichern\t" + f, 0), 0u) << log()[2];
    EXPECT_NE(log()[2].find("Die Datei ist schreibgeschützt und wird nicht ersetzt."), std::string::npos) << log()[2];
    EXPECT_EQ(testenv::ReadFile(f), std::string(24, '\x01'));
}

// A typed list name: ".qxt" once, in whatever case it was typed, and a name
// differing only in case is the existing list with its companion.
TEST_F(CompanionTest, TypedNamesAreOneListWhateverTheirCase)
{
    const std::string folder = home() + "/Tipps";
    testenv::WriteFile(folder + "/X.qxt", "x");
    testenv::WriteFile(folder + "/X.ini", "x");
    struct Case {
        std::string typed, list;
    };
    const std::vector<Case> cases = {
        {"X", folder + "/X.qxt"},
        {"X.qxt", folder + "/X.qxt"},
        {"X.QXT", folder + "/X.qxt"},
        {"x.Qxt", folder + "/X.qxt"},
        {" X ", folder + "/ X .qxt"},
        {folder + "/x.QXT", folder + "/X.qxt"},
        {"Neu", folder + "/Neu.qxt"},
        {"Neu.QXT", folder + "/Neu.QXT"},
        {"Teil.lst", folder + "/Teil.lst.qxt"},
        {"", ""},
    };
    for (const Case& c : cases) {
        for (const std::string& f : {folder, folder + "/"}) {
            const std::string list = TipListSides::TypedList(f, c.typed);
            EXPECT_EQ(list, c.list) << "\"" << c.typed << "\" in " << f;
            if (!list.empty()) {
                EXPECT_EQ(TipListSides::Companion(list), list.substr(0, list.size() - 4) + ".ini") << c.typed;
            }
        }
    }
}

// The one rule for a list's companion: ".qxt" lists keep "<stem>.ini", any
// other ending gets one of its own; a companion two names would share
// belongs to the existing list it names, the other list gets one no rule
// gives another list.
TEST_F(CompanionTest, EachListHasItsOwnCompanion)
{
    const std::string f = home() + "/Tipps/";
    for (const char* name : {"Liste.qxt", "Liste.lst", "Liste.txt", "X", "X.qxt", "Y", "Y.qxt", "Z.lst", "Z.lst.qxt",
                             "W.ini"})
        testenv::WriteFile(f + name, "");
    testenv::WriteFile(f + "X.ini", "[DATEI ]\r\nName =" + f + "X.qxt\r\n");     // X.qxt's
    testenv::WriteFile(f + "Y.ini", "[DATEI]\r\nName=Y\r\n");                   // Y's, named beside it
    testenv::WriteFile(f + "Z.lst.ini", "[DATEI]\r\nName=/woanders/Z.lst.qxt\r\n");  // a list gone: no owner
    struct Case {
        std::string list, companion, backToList;
    };
    const std::vector<Case> cases = {
        {"Liste.qxt", "Liste.ini", "Liste.qxt"},
        {"LISTE.QXT", "LISTE.ini", "Liste.qxt"},
        {"Liste.lst", "Liste.lst.ini", "Liste.lst"},
        {"Liste.txt", "Liste.txt.ini", "Liste.txt"},
        {"W.ini", "W.ini.ini", "W.ini"},
        // "X" and "X.qxt" meet in X.ini: it names X.qxt
        {"X.qxt", "X.ini", "X.qxt"},
        {"X", "X.~ini", "X"},
        // "Y" and "Y.qxt" meet in Y.ini: it names Y
        {"Y", "Y.ini", "Y"},
        {"Y.qxt", "Y.qxt.~ini", "Y.qxt"},
        {"Z.lst", "Z.lst.ini", "Z.lst.qxt"},
        {"Z.lst.qxt", "Z.lst.ini", "Z.lst.qxt"},
    };
    for (const Case& c : cases) {
        const std::string companion = TipListSides::Companion(f + c.list);
        EXPECT_EQ(companion, c.companion.empty() ? "" : f + c.companion) << c.list;
        if (!c.backToList.empty()) {
            EXPECT_EQ(TipListSides::ListOfCompanion(companion, "", ""), f + c.backToList) << c.list;
        }
    }
}

class BackupTest : public CompanionTest {};

TEST_F(BackupTest, BackupRestoreAndReset)
{
    testenv::NameOpenList(tmp("L.qxt"), tmp("L.ini"));
    int reloads = 0;
    tiplist::Document::Instance().Backup().SetReloadHook([&] { ++reloads; });
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5})});
    testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=1\r\n");
    tiplist::entries::BackupTipList();
    EXPECT_TRUE(tiplist::Document::Instance().ResetOffered());
    const std::string first = testenv::ReadFile(testenv::OpenList());

    // a second backup replaces the first pair
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6})});
    testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=2\r\n");
    const std::string second = testenv::ReadFile(testenv::OpenList());
    tiplist::entries::BackupTipList();
    EXPECT_EQ(testenv::ReadFile(tmp("L.qxt.~bak")), second);
    EXPECT_EQ(testenv::ReadFile(tmp("L.qxt.~in0")), "[A]\r\nx=2\r\n");
    EXPECT_EQ(gFilterTempDatei, tmp("L.qxt.~flt"));

    WriteRows(testenv::OpenList(), {});
    testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=3\r\n");
    tiplist::Document::Instance().SetResetDone(false);
    tiplist::entries::RestoreTipList(-1);
    EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), second);
    EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), "[A]\r\nx=2\r\n");
    EXPECT_FALSE(fs::exists(tmp("L.qxt.~bak")));
    EXPECT_FALSE(fs::exists(tmp("L.qxt.~in0")));
    EXPECT_EQ(reloads, 1);
    EXPECT_TRUE(tiplist::Document::Instance().ResetDone());
    EXPECT_FALSE(tiplist::Document::Instance().ResetOffered());

    // a RESET right after a restore finds no backup, and names it
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::RestoreTipList(0);
    EXPECT_EQ(log().back(), "msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!\\n" + tmp("L.qxt.~bak") +
                                "\\nDatei nicht gefunden (No such file or directory)\\nDie Sicherungskopie entsteht "
                                "beim Kürzen, bei F30 und den Zusatzfiltern und gilt bis zum Programmende.");
    EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), second);
    // the module itself only says why; the window's entry showed the box
    const size_t boxes = log().size();
    std::string failure;
    EXPECT_FALSE(tiplist::Document::Instance().Backup().PutBack(0, &failure));
    EXPECT_EQ(failure.rfind("Die Tippliste konnte nicht rückgesichert werden!\n" + tmp("L.qxt.~bak"), 0), 0u) << failure;
    EXPECT_EQ(log().size(), boxes);
    (void)first;
    tiplist::Document::Instance().Backup().SetReloadHook(nullptr);
}

// What a RESET would undo besides the change that made the backup: each kind
// of later work named by itself; nothing for a list as the change left it,
// before the change's last step or after the restore.
TEST_F(BackupTest, LaterChangesNameTheWorkARestoreWouldUndo)
{
    testenv::NameOpenList(tmp("L.qxt"), tmp("L.ini"));
    auto rows = [](int n, const char* slip) {
        std::vector<TippSatz> r;
        for (int i = 0; i < n; ++i) {
            r.push_back(Row({1, 2, 3, 4, 5 + i}));
            r.back().SetScheinNr(slip);
        }
        return r;
    };
    const struct {
        const char* what;
        std::function<void()> later;
        std::vector<std::string> named;
    } cases[] = {
        {"nothing", [] {}, {}},
        {"slip numbers", [&] { WriteRows(testenv::OpenList(), rows(3, "1234567")); },
         {"die danach vergebenen Spielscheinnummern"}},
        {"rows appended", [&] { WriteRows(testenv::OpenList(), rows(5, "0000001")); },
         {"2 Tippreihen, die danach hinzukamen"}},
        {"a row removed", [&] { WriteRows(testenv::OpenList(), rows(2, "0000001")); },
         {"die Entfernung von 1 Tippreihe danach"}},
        {"a mark",
         [&] {
             auto r = rows(3, "0000001");
             r[1].Markiert = 1;
             WriteRows(testenv::OpenList(), r);
         },
         {"die danach geänderten Markierungen der Tippreihen"}},
        {"the companion", [] { testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=9\r\n"); },
         {"die danach geänderte Begleitdatei " + tmp("L.ini") + " (Zahlenauswahl, Filter, Protokoll)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteRows(testenv::OpenList(), rows(6, "0000001"));
        testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=1\r\n");
        tiplist::Document& doc = tiplist::Document::Instance();
        // the change: the backup, then half the rows go, the companion says so
        const auto done = doc.Replace({[&](const std::string&, std::string*) {
                                           if (!tiplist::entries::BackupTipList())
                                               return false;
                                           WriteRows(testenv::OpenList(), rows(3, "0000001"));
                                           testenv::WriteFile(testenv::OpenCompanion(), "[A]\r\nx=2\r\n");
                                           EXPECT_TRUE(doc.LaterChanges().empty()) << "the change is not over yet";
                                           return true;
                                       },
                                       false, tiplist::Document::Counts::Unchanged});
        ASSERT_TRUE(done.ok) << done.error;
        EXPECT_TRUE(doc.LaterChanges().empty()) << "as the change left it";
        c.later();
        EXPECT_EQ(doc.LaterChanges(), c.named);
        std::string failure;
        ASSERT_TRUE(tiplist::Document::Instance().Backup().PutBack(0, &failure)) << failure;
        EXPECT_TRUE(doc.LaterChanges().empty()) << "the restore ends the note";
    }
}

// A restore that cannot put the list back keeps the backup pair.
TEST_F(BackupTest, FailedRestoreKeepsBackup)
{
    testenv::NameOpenList(tmp("L.qxt"), tmp("L.ini"));
    WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5})});
    tiplist::entries::BackupTipList();
    fs::remove(testenv::OpenList());
    fs::create_directories(testenv::OpenList() + "/inside");  // the list's name is taken by a folder
    platform::modal::TestResponder::Push("msgbox OK");
    tiplist::entries::RestoreTipList(0);
    EXPECT_TRUE(fs::exists(tmp("L.qxt.~bak")));
    EXPECT_NE(log().back().find("RESET-Fehler"), std::string::npos);
}

// The tip folder on a disk with no room. A backup that cannot be made and a
// RESET that cannot put the list or its companion file back say why, and the
// backup pair stays, also through the clean-up at program end.
TEST_F(BackupTest, FullDiskKeepsThePairAndNamesTheReason)
{
    const std::string tips = home() + "/Tipps";
    testenv::SmallDisk disk(tips, 2 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    testenv::NameOpenList(tips + "/L.qxt", tips + "/L.ini");
    std::vector<TippSatz> rows;
    for (int i = 0; i < 20000; ++i) {
        TippSatz r = Row({1 + i % 40, 42, 44, 46, 48});
        r.Markiert = i % 1000 == 0;
        rows.push_back(r);
    }
    WriteRows(testenv::OpenList(), rows);
    // a companion file larger than the room left for it
    std::string ini = "[PROGRAMM]\r\nVERSION=22.1.0\r\n";
    while (ini.size() < 64 * 1024)
        ini += "; Protokoll einer Filterung ...........................................\r\n";
    testenv::WriteFile(testenv::OpenCompanion(), ini);
    const std::string list = testenv::ReadFile(testenv::OpenList());

    disk.Fill();
    platform::modal::TestResponder::Push("msgbox OK");
    EXPECT_FALSE(tiplist::entries::BackupTipList());
    EXPECT_NE(log().back().find("Backup-Fehler"), std::string::npos);
    EXPECT_NE(log().back().find("No space left on device"), std::string::npos) << log().back();
    disk.Free();

    ASSERT_TRUE(tiplist::entries::BackupTipList());
    ASSERT_TRUE(modShorten::ShortenToMarked(testenv::OpenList(), gTippsProSchein).ok);
    const std::string kurz = testenv::ReadFile(testenv::OpenList());
    ASSERT_EQ(kurz.size(), 20u * 24u);
    struct Case {
        const char* what;
        size_t room;
        bool listBack;
        const char* text;
    } cases[] = {
        {"nothing fits", 0, false, "Die Tippliste konnte nicht rückgesichert werden!"},
        // the pair goes back together or not at all
        {"only the list fits", list.size() + 8 * 1024, false, "Die Tippliste konnte nicht rückgesichert werden!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        disk.Fill(c.room);
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_FALSE(tiplist::entries::RestoreTipList(0));
        disk.Free();
        const std::string box = log().back();
        EXPECT_NE(box.find("RESET-Fehler"), std::string::npos) << box;
        EXPECT_NE(box.find(c.text), std::string::npos) << box;
        EXPECT_NE(box.find("No space left on device"), std::string::npos) << box;
        EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), c.listBack ? list : kurz);
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), ini);
        EXPECT_EQ(testenv::ReadFile(tips + "/L.qxt.~bak"), list);
        EXPECT_EQ(testenv::ReadFile(tips + "/L.qxt.~in0"), ini);
        EXPECT_TRUE(tiplist::Document::Instance().ResetOffered()) << "RESET stays offered";
    }
    // the clean-up at program end leaves the pair where it is, at this end
    // and at the ends of later runs, which know of it only from the disk
    gTipplistenOrdner = tips;
    EXPECT_TRUE(tiplist::BackupPair::Kept(testenv::OpenList()));
    std::vector<std::string> keep{testenv::OpenList()};
    for (const auto& behalten : {keep, std::vector<std::string>{}, std::vector<std::string>{}}) {
        modSubroutinen::CleanTippOrdner(behalten, {}, {}, &tiplist::BackupPair::DropFilesOf);
        EXPECT_EQ(testenv::ReadFile(tips + "/L.qxt.~bak"), list);
        EXPECT_EQ(testenv::ReadFile(tips + "/L.qxt.~in0"), ini);
        EXPECT_TRUE(fs::exists(tips + "/L.qxt.~rst"));
    }

    // with room again the RESET completes and the pair goes, its mark too
    EXPECT_TRUE(tiplist::entries::RestoreTipList(0));
    EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), list);
    EXPECT_FALSE(fs::exists(tips + "/L.qxt.~bak"));
    EXPECT_FALSE(fs::exists(tips + "/L.qxt.~rst"));
    EXPECT_FALSE(tiplist::BackupPair::Kept(testenv::OpenList()));
}

// A RESET whose companion file cannot be replaced (immutable) brings the
// list back and says that only the list is back; journal and pair stay until
// the next opening can bring the companion file back too.
TEST_F(BackupTest, AResetThatBringsOnlyTheListBackSaysSo)
{
    testenv::NameOpenList(tmp("L.qxt"), tmp("L.ini"));
    std::vector<TippSatz> rows;
    for (int i = 0; i < 50; ++i)
        rows.push_back(Row({1 + i % 40, 42, 44, 46, 48}));
    WriteRows(testenv::OpenList(), rows);
    testenv::WriteFile(testenv::OpenCompanion(), "[VERWENDET]\r\nFILTER=0,0\r\n");
    const std::string list = testenv::ReadFile(testenv::OpenList());
    ASSERT_TRUE(tiplist::entries::BackupTipList());
    WriteRows(testenv::OpenList(), {rows[0], rows[1]});
    testenv::WriteFile(testenv::OpenCompanion(), "[VERWENDET]\r\nFILTER=1,0\r\n");
    int reloads = 0;
    tiplist::Document::Instance().Backup().SetReloadHook([&] { ++reloads; });
    {
        testenv::ImmutableFile fest(testenv::OpenCompanion());
        if (!fest.Set())
            GTEST_SKIP() << "no immutable files here";
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_FALSE(tiplist::entries::RestoreTipList(-1));
        const std::string box = log().back();
        EXPECT_NE(box.find("RESET-Fehler"), std::string::npos) << box;
        EXPECT_NE(box.find("ist zurückgesichert, ihre Begleitdatei"), std::string::npos) << box;
        EXPECT_EQ(box.find("konnte nicht rückgesichert werden"), std::string::npos) << box;
        EXPECT_TRUE(testenv::ReadFile(testenv::OpenList()) == list);
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), "[VERWENDET]\r\nFILTER=1,0\r\n");
        EXPECT_EQ(reloads, 1) << "the rows shown are the restored ones";
        for (const char* side : {"L.qxt.~bak", "L.qxt.~in0", "L.qxt.~jrn", "L.qxt.~rst"})
            EXPECT_TRUE(fs::exists(tmp(side))) << side;
        // the next opening tries again and says why it could not
        std::string why;
        EXPECT_FALSE(tiplist::BackupPair::FinishPutBack(testenv::OpenList(), testenv::OpenCompanion(), &why));
        EXPECT_TRUE(fs::exists(tmp("L.qxt.~jrn")));
    }
    // once the companion file may be written, the opening completes the RESET
    std::string why;
    EXPECT_TRUE(tiplist::BackupPair::FinishPutBack(testenv::OpenList(), testenv::OpenCompanion(), &why)) << why;
    EXPECT_TRUE(testenv::ReadFile(testenv::OpenList()) == list);
    EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), "[VERWENDET]\r\nFILTER=0,0\r\n");
    for (const char* side : {"L.qxt.~bak", "L.qxt.~in0", "L.qxt.~jrn", "L.qxt.~rst"})
        EXPECT_FALSE(fs::exists(tmp(side))) << side;
}

// The program's note of the files it made, kept as the program keeps it.
class SideFilesTest : public BackupTest {
protected:
    void SetUp() override
    {
        BackupTest::SetUp();
        tips = home() + "/Tipps";
        fs::create_directories(tips);
        gTipplistenOrdner = tips + "/";
        MadeFiles::Watch(tmp("gemacht.ini"));
    }
    void TearDown() override
    {
        MadeFiles::Watch("");
        platform::SetMadeFileHook(nullptr);
        BackupTest::TearDown();
    }
    // A list of three rows, the second unmarked, and its companion file.
    void ThreeRows(const std::string& list)
    {
        std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}), Row({1, 2, 3, 4, 7})};
        rows[0].Markiert = rows[2].Markiert = 1;
        WriteRows(list, rows);
        testenv::WriteFile(modDateiOperationen::TipplisteIniPath(list), "[VERWENDET]\r\nFILTER=0,1\r\n");
    }
    std::string tips;
};

// The user's own files under the names earlier versions gave their side
// files, and a list that differs only in its ending: a shortening, its RESET
// and the clean-up at program end leave every one of them byte for byte.
TEST_F(SideFilesTest, TheUsersFilesBesideAListStayByteForByte)
{
    const std::string list = tips + "/Liste.qxt", other = tips + "/Liste.lst";
    ThreeRows(list);
    ThreeRows(other);
    const std::vector<std::string> users = {"Liste.bak", "Liste.in0", "Liste.tmp", "Liste.jrn",
                                            "Liste.flt", "Liste.rst", "Liste.mix", "Liste.str"};
    for (const std::string& u : users)
        testenv::WriteFile(tips + "/" + u, "meine Datei " + u);
    const std::string listBytes = testenv::ReadFile(list), iniBytes = testenv::ReadFile(tips + "/Liste.ini");

    // the other list shortened first: its pair is its own
    testenv::NameOpenList(other, TipListSides::Companion(other));
    ASSERT_TRUE(tiplist::entries::BackupTipList());
    ASSERT_TRUE(modShorten::ShortenToMarked(other, gTippsProSchein).ok);
    testenv::NameOpenList(list, TipListSides::Companion(list));
    ASSERT_TRUE(tiplist::entries::BackupTipList());
    ASSERT_TRUE(modShorten::ShortenToMarked(list, gTippsProSchein).ok);
    EXPECT_EQ(fs::file_size(list), 2 * sizeof(TippSatz));
    ASSERT_TRUE(tiplist::Document::Instance().ResetOffered());
    ASSERT_TRUE(tiplist::entries::RestoreTipList(0));
    EXPECT_EQ(testenv::ReadFile(list), listBytes);
    EXPECT_EQ(testenv::ReadFile(tips + "/Liste.ini"), iniBytes);
    // the other list's RESET is still there and brings back its own rows
    testenv::NameOpenList(other, TipListSides::Companion(other));
    ASSERT_TRUE(tiplist::Document::Instance().ResetOffered());
    ASSERT_TRUE(tiplist::entries::RestoreTipList(0));
    EXPECT_EQ(testenv::ReadFile(other), listBytes);

    modSubroutinen::CleanTippOrdner({}, {}, {}, &tiplist::BackupPair::DropFilesOf);
    for (const std::string& u : users)
        EXPECT_EQ(testenv::ReadFile(tips + "/" + u), "meine Datei " + u) << u;
    EXPECT_TRUE(log().empty()) << log().back();
}

// A file the program did not make at one of the new side names: the step
// that would write or remove it refuses, naming it, or a pass's work file
// takes another name of the program's own; it stays as it is, and the list
// is never left without its rows.
TEST_F(SideFilesTest, AForeignFileAtASideNameIsRefusedByName)
{
    const std::string list = tips + "/Liste.qxt";
    enum class Step { None, Backup, Shorten, Reset };
    const struct {
        std::string_view ending;
        Step refused;
    } cases[] = {
        {TipListSides::kBak, Step::Backup}, {TipListSides::kIn0, Step::Backup}, {TipListSides::kFlt, Step::Backup},
        {TipListSides::kTmp, Step::None},   {TipListSides::kJrn, Step::Reset}, {TipListSides::kRst, Step::None},
        {TipListSides::kMix, Step::None},   {TipListSides::kStr, Step::None},
    };
    for (const auto& c : cases) {
        const std::string side = list + std::string(c.ending);
        SCOPED_TRACE(side);
        ThreeRows(list);
        const std::string listBytes = testenv::ReadFile(list);
        testenv::WriteFile(side, "meine Datei");
        testenv::NameOpenList(list, TipListSides::Companion(list));
        Step failed = Step::None;
        std::string why;
        if (!tiplist::Document::Instance().BackUp(&why)) {
            failed = Step::Backup;
        } else if (const auto shortened = modShorten::ShortenToMarked(list, gTippsProSchein); !shortened.ok) {
            failed = Step::Shorten;
            why = shortened.error;
        } else if (!tiplist::Document::Instance().Backup().PutBack(0, &why)) {
            failed = Step::Reset;
        }
        EXPECT_EQ(failed, c.refused) << why;
        if (failed != Step::None) {
            EXPECT_NE(why.find(side), std::string::npos) << why;
        }
        EXPECT_EQ(testenv::ReadFile(side), "meine Datei");
        if (failed != Step::Reset) {
            EXPECT_EQ(testenv::ReadFile(list), listBytes);
        }
        tiplist::Document::Instance().Backup().Drop(list, TipListSides::Companion(list));
        fs::remove(side);
    }
}

// Lists whose companion names meet ("Liste.qxt" and "Liste.QXT", "F.lst"
// and "F.lst.qxt"): the one that does not own the shared name gets a
// companion of its own, and each goes back to its list.
TEST_F(SideFilesTest, ListsWhoseCompanionNamesMeetGetOneEach)
{
    struct Case {
        std::string owner, other, shared, own;
    } cases[] = {
        {"Liste.qxt", "Liste.QXT", "Liste.ini", "Liste.QXT.~ini"},
        {"F.lst", "F.lst.qxt", "F.lst.ini", "F.lst.qxt.~ini"},
        {"G.lst.qxt", "G.lst", "G.lst.ini", "G.lst.~ini"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.other);
        const std::string owner = tips + "/" + c.owner, other = tips + "/" + c.other;
        WriteRows(owner, {Row({1, 2, 3, 4, 5})});
        WriteRows(other, {Row({6, 7, 8, 9, 10})});
        testenv::WriteFile(tips + "/" + c.shared, "[DATEI ]\r\nName =" + owner + "\r\n");
        EXPECT_EQ(TipListSides::Companion(owner), tips + "/" + c.shared);
        EXPECT_EQ(TipListSides::Companion(other), tips + "/" + c.own);
        const std::string shared = testenv::ReadFile(tips + "/" + c.shared);
        ASSERT_TRUE(WriteTipplisteIni(TipListSides::Companion(other), "unbekannt", ""));
        EXPECT_EQ(testenv::ReadFile(tips + "/" + c.shared), shared) << "the owner's companion is left alone";
        EXPECT_EQ(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "SZ", "?", tips + "/" + c.own), "5");
        // once made, it stays the list's own
        EXPECT_EQ(TipListSides::Companion(other), tips + "/" + c.own);
        EXPECT_EQ(TipListSides::ListOfCompanion(tips + "/" + c.own, "", ""), other);
        EXPECT_EQ(TipListSides::ListOfCompanion(tips + "/" + c.shared, "", ""), owner);
    }
}

// The backup and the shortening killed at each step on the disk (a work
// file made, a file renamed into place, each before its note): afterwards
// RESET is either not offered or brings back the list and its companion as
// they were before, and once the next start and end have cleaned up no
// side file of the list is left.
int gSideKillAt = 0, gSideSteps = 0;
void SideKillHook(const std::string& path, bool complete)
{
    if (!MadeFiles::WritingNote())
        testenv::NoteAroundKill(path, complete, ++gSideSteps == gSideKillAt);
}

TEST_F(SideFilesTest, ABackupPairKilledAtEachStepIsWholeOrNone)
{
    const std::string list = tips + "/Voll.qxt", ini = tips + "/Voll.ini";
    std::vector<TippSatz> rows;
    for (int i = 0; i < 3000; ++i) {
        TippSatz r = Row({1 + i % 40, 42, 44, 46, 48});
        r.Markiert = i % 3 != 0;
        rows.push_back(r);
    }
    int killed = 0;
    for (int at = 1;; ++at) {
        SCOPED_TRACE("killed at step " + std::to_string(at));
        for (const auto& e : fs::directory_iterator(tips))
            fs::remove(e.path());
        WriteRows(list, rows);
        testenv::WriteFile(ini, "[VERWENDET]\r\nFILTER=1,0\r\n[ZAHLENAUSWAHL]\r\nSZ=44\r\n");
        const std::string listBytes = testenv::ReadFile(list), iniBytes = testenv::ReadFile(ini);
        testenv::NameOpenList(list, ini);
        const pid_t pid = ::fork();
        if (pid == 0) {
            gSideKillAt = at;
            platform::SetMadeFileHook(&SideKillHook);
            std::string why;
            if (tiplist::Document::Instance().BackUp(&why))
                modShorten::ShortenToMarked(list, gTippsProSchein);
            std::_Exit(0);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFSIGNALED(status))
            break;
        ++killed;
        EXPECT_EQ(testenv::ReadFile(ini), iniBytes);
        if (tiplist::Document::Instance().ResetOffered()) {
            ASSERT_TRUE(tiplist::entries::RestoreTipList(0)) << log().back();
            EXPECT_TRUE(testenv::ReadFile(list) == listBytes);
            EXPECT_EQ(testenv::ReadFile(ini), iniBytes);
        } else {
            const size_t size = fs::file_size(list);
            EXPECT_TRUE(size == listBytes.size() || size == 2000 * sizeof(TippSatz)) << size;
            platform::modal::TestResponder::Push("msgbox OK");
            EXPECT_FALSE(tiplist::entries::RestoreTipList(0));
            EXPECT_EQ(testenv::ReadFile(ini), iniBytes) << "a RESET without its pair keeps the companion";
        }
        // the next start, then its end
        MadeFiles::Sweep();
        modSubroutinen::CleanTippOrdner({}, {}, {}, &tiplist::BackupPair::DropFilesOf);
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(tips))
            left.push_back(e.path().filename().string());
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, (std::vector<std::string>{"Voll.ini", "Voll.qxt"}));
    }
    EXPECT_GE(killed, 4) << "the backup's two files and the shortening's work file";
}

// A list of ten rows, nine of them marked, shortened to nine as the
// shortening's button does it: the backup pair's whole life killed at each
// of its steps on the disk (files made, renamed and removed): the
// shortening, the close, the drop, a second shortening that keeps every row
// (the pair set aside and settled back) and RESET itself. After the next
// start the list and its companion are from one state; RESET, where it is
// offered, brings back exactly the state before the last finished change.
class BackupLifeTest : public SideFilesTest {
protected:
    void SetUp() override
    {
        SideFilesTest::SetUp();
        list = tips + "/Zehn.qxt";
        ini = tips + "/Zehn.ini";
        sides = TipListSides::Of(list, ini);
    }
    void fresh()
    {
        for (const auto& e : fs::directory_iterator(tips))
            fs::remove(e.path());
        std::vector<TippSatz> rows;
        for (int i = 0; i < 10; ++i) {
            TippSatz r = Row({1 + i, 20, 30, 40, 50});
            r.Markiert = i != 4;
            rows.push_back(r);
        }
        WriteRows(list, rows);
        testenv::WriteFile(ini, "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(104, ' ') + "10\r\n");
        testenv::NameOpenList(list, ini);
    }
    void shortening()
    {
        // the same slip numbers every time
        modTippliste::ScheinNrVergabe::Random().seed(145);
        const auto r = tiplist::Document::Instance().Replace(
            {.run = [&](const std::string& l,
                        std::string*) { return tiplist::entries::BackupTipList() && modShorten::ShortenToMarked(l, 1, ini).ok; },
             .counts = tiplist::Document::Counts::Unchanged,
             .shortening = true});
        ASSERT_TRUE(r.ok) << r.error;
    }
    // A stopped run's rows appended beside the window (as the even
    // distribution's kept blocks), waited for as the next step on the list.
    void appendedBeside()
    {
        tiplist::Document& doc = tiplist::Document::Instance();
        const auto r = doc.ReplaceBeside(
            {[&](const std::string& l, std::string* error) {
                 // the rows drawn, outside the list's folder
                 const std::string drawn = tmp("Gezogen.qxt");
                 std::vector<TippSatz> all = testenv::ReadRows(l);
                 all.push_back(Row({2, 21, 31, 41, 49}));
                 WriteRows(drawn, all);
                 tiplist::RowSwap swap{l, ini, {}, {}, [&](const std::string& from, std::string* why) {
                                           int err = 0;
                                           return modDateiOperationen::WriteTipplisteIniOfRows(ini, from, "VORGABETIPP",
                                                                                               "", why, &err);
                                       }};
                 return tiplist::SwapInCopy(drawn, swap, error);
             },
             false, tiplist::Document::Counts::Unknown},
            {});
        ASSERT_TRUE(r.ok) << r.error;
        doc.FinishPending();
    }
    struct State {
        std::string rows, companion;
        bool operator==(const State&) const = default;
    };
    State now() const { return {testenv::ReadFile(list), testenv::ReadFile(ini)}; }
    // the next start: what the note knows a kill left swept, the list opened
    void nextStart()
    {
        tiplist::Document::Instance().Forget();
        MadeFiles::Watch(tmp("gemacht.ini"));
        MadeFiles::Sweep();
        const auto o = tiplist::journals::FinishInterrupted(list, ini);
        EXPECT_TRUE(o.art == tiplist::journals::Outcome::Art::Nothing ||
                    o.art == tiplist::journals::Outcome::Art::Done)
            << o.text;
        pairNamed = o.pair;
        testenv::NameOpenList(list, ini);
    }
    // what the opening's box said of a pair no RESET may use
    std::string pairNamed;
    std::string list, ini;
    TipListSides::Sides sides;
};

TEST_F(BackupLifeTest, AKillAtEachStepLeavesResetToTheLastFinishedChange)
{
    fresh();
    const State before = now();
    shortening();
    const State after = now();
    ASSERT_EQ(fs::file_size(list), 9 * sizeof(TippSatz));
    struct Step {
        const char* what;
        std::function<void()> prepare, run;
        int leastKills;
    };
    const Step steps[] = {
        {"the shortening", [] {}, [&] { shortening(); }, 4},
        {"the close", [&] { shortening(); }, [] { modSubroutinen::CleanTippOrdner({}, {}, {}, &tiplist::BackupPair::DropFilesOf); }, 3},
        {"the drop", [&] { shortening(); },
         [&] { tiplist::Document::Instance().Backup().Drop(list, ini); }, 3},
        {"a second shortening keeping every row", [&] { shortening(); }, [&] { shortening(); }, 6},
        {"RESET", [&] { shortening(); }, [] { tiplist::entries::PutBackTipList(0); }, 4},
        {"rows appended beside the window", [&] { shortening(); }, [&] { appendedBeside(); }, 3},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // the step run through, and what RESET then brings back
        fresh();
        step.prepare();
        step.run();
        nextStart();
        const State end = now();
        const std::optional<State> endReset =
            tiplist::Document::Instance().ResetOffered() && tiplist::entries::PutBackTipList(0) ? std::optional(now())
                                                                                                : std::nullopt;
        int kills = 0, halfPair = 0;
        testenv::KillAtEachFileStep(
            [&] {
                fresh();
                step.prepare();
            },
            step.run,
            [&](bool killed) {
                kills += killed;
                halfPair += killed && fs::exists(sides.bak) != fs::exists(sides.in0);
                nextStart();
                const State found = now();
                ASSERT_TRUE(found == before || found == after || found == end) << found.companion;
                if (!tiplist::Document::Instance().ResetOffered())
                    return;
                EXPECT_FALSE(found == before) << "a pair beside the rows of before brings back nothing";
                ASSERT_TRUE(tiplist::entries::PutBackTipList(0)) << (log().empty() ? "" : log().back());
                const State reset = now();
                EXPECT_TRUE(reset == before || (found == end && endReset && reset == *endReset))
                    << "RESET: both of before the last finished change\n" << reset.companion;
                EXPECT_FALSE(tiplist::Document::Instance().ResetOffered());
            },
            true);
        EXPECT_GE(kills, step.leastKills);
        if (std::string_view(step.what) == "the close") {
            EXPECT_GE(halfPair, 1) << "killed the moment one half of the pair was gone";
        }
    }
}

// A change that takes rows from the open list backs up through the document
// whoever started it (the removal of repeated rows, a sort that drops
// some): RESET brings back the rows and companion of before, byte for byte.
// A sort that keeps every row takes none and makes no pair.
TEST_F(BackupLifeTest, EveryChangeThatRemovesRowsBacksUpThroughTheDocument)
{
    auto sortAsTheMenuDoes = [&] {
        return [&](const std::string& l, std::string*) {
            return modTipplistsort::SortTipList(
                       l, {},
                       [&](const std::string& work, int64_t rows, std::string* error) {
                           if (rows == TipListStream::CountRows(l).rows)
                               return TipListStream::ReplaceByRename(work, l, error);
                           return tiplist::SwapIn({l, ini, work, std::nullopt,
                                                   [&](const std::string&, std::string* why) {
                                                       return WriteRowCounts(ini, rows, why);
                                                   }},
                                                  error);
                       })
                .sorted;
        };
    };
    const struct {
        const char* what;
        bool repeats;
        tiplist::Document::PassFn run;
        bool backsUp;
    } cases[] = {
        {"repeated rows removed, one kept", true,
         [&](const std::string& l, std::string*) {
             return !modConstanten::DeleteMehrfachTippreihen(l, true, [](const std::string&) { return true; }, nullptr, ini)
                         .empty();
         },
         true},
        {"a sort dropping repeated rows", true, sortAsTheMenuDoes(), true},
        {"a sort keeping every row", false, sortAsTheMenuDoes(), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        std::vector<TippSatz> rows = testenv::ReadRows(list);
        std::reverse(rows.begin(), rows.end());
        if (c.repeats) {
            rows.push_back(rows[2]);
            rows.insert(rows.begin() + 5, rows[7]);
        }
        WriteRows(list, rows);
        const State before = now();
        const auto r = tiplist::Document::Instance().Replace({.run = c.run, .counts = tiplist::Document::Counts::Unknown});
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_EQ(testenv::ReadRows(list).size(), 10u);
        ASSERT_EQ(tiplist::Document::Instance().ResetOffered(), c.backsUp);
        if (!c.backsUp)
            continue;
        ASSERT_TRUE(tiplist::entries::RestoreTipList(0)) << (log().empty() ? "" : log().back());
        EXPECT_TRUE(now() == before) << "RESET: the rows of before, byte for byte";
    }
}

// What a kill at the close may leave of a shortening's pair from 10 to 9
// rows, whichever file the close removed first: a pair without its record,
// or half a pair, is never offered; the opening names it once and removes
// what of it is the program's; RESET asked for says so in one box and
// leaves list and companion of after the shortening.
TEST_F(BackupLifeTest, APairWithoutItsRecordOrHalfAPairIsNeverUsed)
{
    const struct {
        const char* what;
        std::vector<std::string TipListSides::Sides::*> gone;
    } cases[] = {
        {"the list's half alone", {&TipListSides::Sides::bel, &TipListSides::Sides::in0}},
        {"the companion's half alone", {&TipListSides::Sides::bel, &TipListSides::Sides::bak}},
        {"the record alone", {&TipListSides::Sides::in0, &TipListSides::Sides::bak}},
        {"both halves without their record", {&TipListSides::Sides::bel}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        shortening();
        const State after = now();
        for (auto side : c.gone)
            fs::remove(sides.*side);
        nextStart();
        ASSERT_FALSE(tiplist::Document::Instance().ResetOffered());
        EXPECT_NE(pairNamed.find(sides.bak), std::string::npos) << "named once at the opening: " << pairNamed;
        for (const std::string* f : {&sides.bak, &sides.in0, &sides.bel})
            EXPECT_FALSE(fs::exists(*f)) << "the program's own goes: " << *f;
        const size_t boxes = log().size();
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_FALSE(tiplist::entries::PutBackTipList(0));
        ASSERT_EQ(log().size(), boxes + 1) << "one box";
        EXPECT_NE(log().back().find("RESET-Fehler"), std::string::npos) << log().back();
        EXPECT_TRUE(now() == after) << "both of after";
    }
}

// Each half of the pair and of the pair set aside damaged by hand between
// a kill and the next start: cut to half, grown, swapped with another
// list's, holding other bytes. RESET is not offered; asked for, it is
// refused in one box, the list and its companion stay as they are. The
// changed half is no longer the program's: it stays byte for byte, the rest
// of the pair goes, and the next backup names the half in one box.
TEST_F(BackupLifeTest, AHalfDamagedByHandIsRefusedAndTheListKept)
{
    const std::string other = tips + "/Andere.qxt", otherIni = tips + "/Andere.ini";
    const TipListSides::Sides otherSides = TipListSides::Of(other, otherIni);
    struct Damage {
        const char* what;
        std::function<void(const std::string& half, const std::string& otherHalf)> apply;
    };
    const Damage damages[] = {
        {"cut to half",
         [](const std::string& h, const std::string&) {
             fs::resize_file(h, fs::file_size(h) / 2);
         }},
        {"grown",
         [](const std::string& h, const std::string&) {
             std::ofstream(h, std::ios::app | std::ios::binary) << std::string(sizeof(TippSatz), '\1');
         }},
        {"swapped with another list's",
         [](const std::string& h, const std::string& o) { fs::copy_file(o, h, fs::copy_options::overwrite_existing); }},
        {"holding other bytes",
         [](const std::string& h, const std::string&) {
             std::string b = testenv::ReadFile(h);
             b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x5a);
             testenv::WriteFile(h, b);
         }},
        {"holding other bytes, its time put back",
         [](const std::string& h, const std::string&) {
             const auto time = fs::last_write_time(h);
             std::string b = testenv::ReadFile(h);
             b[b.size() / 3] = static_cast<char>(b[b.size() / 3] ^ 0x21);
             testenv::WriteFile(h, b);
             fs::last_write_time(h, time);
         }},
    };
    struct Half {
        const char* what;
        const std::string TipListSides::Sides::* path;
        bool setAside;
    };
    const Half halves[] = {
        {".~bak", &TipListSides::Sides::bak, false},
        {".~in0", &TipListSides::Sides::in0, false},
        {".~vbak", &TipListSides::Sides::vbak, true},
        {".~vin0", &TipListSides::Sides::vin0, true},
    };
    for (const Half& half : halves)
        for (const Damage& damage : damages) {
            SCOPED_TRACE(std::string(half.what) + " " + damage.what);
            // another list with its own pair, of the same size
            fresh();
            fs::copy_file(list, other, fs::copy_options::overwrite_existing);
            testenv::WriteFile(otherIni, "[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=" + std::string(104, ' ') + "99\r\n");
            testenv::NameOpenList(other, otherIni);
            std::vector<TippSatz> otherRows = testenv::ReadRows(other);
            otherRows[0].FilterFlags = 7;
            WriteRows(other, otherRows);
            ASSERT_TRUE(tiplist::entries::BackupTipList());
            testenv::NameOpenList(list, ini);
            shortening();
            const State after = now();
            if (half.setAside) {
                // a later change set the pair aside and was killed then
                for (auto [from, to] : {std::pair{&TipListSides::Sides::bel, &TipListSides::Sides::vbel},
                                        std::pair{&TipListSides::Sides::in0, &TipListSides::Sides::vin0},
                                        std::pair{&TipListSides::Sides::bak, &TipListSides::Sides::vbak}}) {
                    MadeFiles::NoteMove(sides.*from, sides.*to);
                    fs::rename(sides.*from, sides.*to);
                    platform::NoteMadeFile(sides.*to, true);
                }
            }
            const std::string otherHalf = half.setAside ? (half.path == &TipListSides::Sides::vbak ? otherSides.bak : otherSides.in0)
                                                        : otherSides.*half.path;
            damage.apply(sides.*half.path, otherHalf);
            const std::string damaged = testenv::ReadFile(sides.*half.path);
            nextStart();
            EXPECT_FALSE(tiplist::Document::Instance().ResetOffered());
            EXPECT_FALSE(pairNamed.empty()) << "the opening names the pair";
            const size_t boxes = log().size();
            platform::modal::TestResponder::Push("msgbox OK");
            EXPECT_FALSE(tiplist::entries::PutBackTipList(0));
            ASSERT_EQ(log().size(), boxes + 1) << "one box";
            EXPECT_NE(log().back().find("RESET-Fehler"), std::string::npos) << log().back();
            EXPECT_TRUE(now() == after) << "the list untouched";
            // the changed half stays where it is, the program's files of the pair go
            for (const std::string* f : {&sides.bak, &sides.in0, &sides.bel, &sides.vbak, &sides.vin0, &sides.vbel})
                EXPECT_EQ(fs::exists(*f), f == &(sides.*half.path)) << *f;
            EXPECT_TRUE(testenv::ReadFile(sides.*half.path) == damaged);
            platform::modal::TestResponder::Push("msgbox OK");
            EXPECT_FALSE(tiplist::entries::BackupTipList());
            EXPECT_NE(log().back().find(sides.*half.path), std::string::npos) << log().back();
            EXPECT_TRUE(testenv::ReadFile(sides.*half.path) == damaged);
            fs::remove(sides.*half.path);
        }
}

// What lies at the pair's names that is not the program's own is never
// used, moved or removed: another user's pair with a record that agrees in
// a folder all may write to, a shortening's pair whose record a kill took
// and whose list half was cut to 5 rows (over two starts), and the user's
// own text files at the names of the pair set aside. RESET is not offered
// and, asked for, refused in one box; the list stays as it is, and the
// user's and the other user's files stay byte for byte through the
// opening, RESET and the clean-up at the end.
TEST_F(BackupLifeTest, OnlyThePairTheProgramMadeIsEverUsed)
{
    struct Case {
        const char* what;
        std::function<void()> put;
        std::vector<std::string TipListSides::Sides::*> kept;   // byte for byte to the end
        const char* named;                                        // in the opening's box; nullptr: no box
    };
    const std::vector<Case> cases = {
        {"another user's pair with its record in a shared folder",
         [&] {
             shortening();
             for (const std::string* f : {&sides.bak, &sides.in0, &sides.bel})
                 ASSERT_EQ(::chown(f->c_str(), 65534, 65534), 0);
         },
         {&TipListSides::Sides::bak, &TipListSides::Sides::in0, &TipListSides::Sides::bel},
         "gehört dem Benutzer"},
        {"the record gone and the list's half cut to 5 rows",
         [&] {
             shortening();
             fs::remove(sides.bel);
             fs::resize_file(sides.bak, 5 * sizeof(TippSatz));
             nextStart();   // a start before this one
         },
         {&TipListSides::Sides::bak},
         nullptr},
        {"the user's text files at the names of the pair set aside",
         [&] {
             testenv::WriteFile(sides.vbak, "meine Notiz, 20 Byte");
             testenv::WriteFile(sides.vin0, "[NOTIZ]\r\nText=meins\r\n");
         },
         {&TipListSides::Sides::vbak, &TipListSides::Sides::vin0},
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fresh();
        ::chmod(tips.c_str(), 01777);
        c.put();
        const State listed = now();
        std::vector<std::string> bytes;
        for (auto f : c.kept)
            bytes.push_back(testenv::ReadFile(sides.*f));
        nextStart();
        EXPECT_FALSE(tiplist::Document::Instance().ResetOffered());
        if (c.named) {
            EXPECT_NE(pairNamed.find(c.named), std::string::npos) << pairNamed;
        }
        const size_t boxes = log().size();
        platform::modal::TestResponder::Push("msgbox OK");
        EXPECT_FALSE(tiplist::entries::PutBackTipList(0));
        ASSERT_EQ(log().size(), boxes + 1) << "one box";
        EXPECT_NE(log().back().find("RESET-Fehler"), std::string::npos) << log().back();
        EXPECT_TRUE(now() == listed) << "the list untouched";
        // the end: the pair goes through its owner, only what is the program's
        gTipplistenOrdner = tips + "/";
        modSubroutinen::CleanTippOrdner({list}, {}, {}, &tiplist::BackupPair::DropFilesOf);
        EXPECT_TRUE(now() == listed);
        for (size_t i = 0; i < c.kept.size(); ++i)
            EXPECT_TRUE(testenv::ReadFile(sides.*c.kept[i]) == bytes[i]) << sides.*c.kept[i];
        ::chmod(tips.c_str(), 0755);
    }
}

TEST_F(BackupTest, NoCurrentListDoesNothing)
{
    tiplist::entries::BackupTipList();
    tiplist::entries::RestoreTipList(-1);
    EXPECT_FALSE(tiplist::Document::Instance().ResetOffered());
    EXPECT_TRUE(log().empty());
}

} // namespace

namespace {

// No side name of a list is the list, its companion file or another side.
TEST(SideNames, NeverHitTheListOrItsCompanion)
{
    struct Case {
        const char* list;
        const char* ini;
        const char* in0;
    } cases[] = {
        {"/t/L.qxt", "/t/L.ini", "/t/L.qxt.~in0"},
        {"/t/Woche.in0", "/t/Woche.in0.ini", "/t/Woche.in0.~in0"},
        {"/t/X.ini", "/t/X.ini.ini", "/t/X.ini.~in0"},
        {"/t/X.QXT", "/t/X.ini", "/t/X.QXT.~in0"},
        {"/t/X.bak", "/t/X.bak.ini", "/t/X.bak.~in0"},
        {"/t/X.tmp", "/t/X.tmp.ini", "/t/X.tmp.~in0"},
        {"/t/X.IN0", "/t/X.IN0.ini", "/t/X.IN0.~in0"},
        {"/t/ohne", "/t/ohne.ini", "/t/ohne.~in0"},
        // lists that differ in their ending or its case share no side
        {"/t/L.lst", "/t/L.lst.ini", "/t/L.lst.~in0"},
        {"/t/L.QXT", "/t/L.ini", "/t/L.QXT.~in0"},
        {"/t/L.lst.qxt", "/t/L.lst.ini", "/t/L.lst.qxt.~in0"},
    };
    for (const auto& c : cases) {
        const TipListSides::Sides s = TipListSides::Of(c.list);
        ASSERT_TRUE(s.ok()) << c.list << ": " << s.error;
        EXPECT_EQ(s.ini, c.ini) << c.list;
        EXPECT_EQ(s.in0, c.in0) << c.list;
        const std::string names[] = {s.list, s.ini, s.bak, s.in0, s.flt, s.tmp, s.mix, s.str, s.jrn, s.rst};
        for (size_t i = 0; i < std::size(names); ++i)
            for (size_t j = i + 1; j < std::size(names); ++j)
                EXPECT_FALSE(TipListSides::SameName(names[i], names[j])) << c.list << ": " << names[i];
        for (size_t i = 2; i < std::size(names); ++i)
            EXPECT_EQ(TipListSides::ListOfSide(names[i]), c.list) << names[i];
    }
    // a companion in use that is the list itself is refused
    EXPECT_FALSE(TipListSides::Of("/t/A.qxt", "/t/a.QXT").ok());
}

// Names are the same file by their parts, whatever the case: "." and ".."
// parts and doubled slashes count for nothing, a trailing slash does.
TEST(SideNames, SameNameComparesTheNormalParts)
{
    const struct {
        const char *a, *b;
        bool same;
    } cases[] = {
        {"/t/A.qxt", "/t/a.QXT", true},
        {"/t/./A.qxt", "/t/A.qxt", true},
        {"/t//A.qxt", "/t/A.qxt", true},
        {"//t/A.qxt", "/t/A.qxt", true},
        {"/t/x/../A.qxt", "/t/A.qxt", true},
        {"./A.qxt", "A.qxt", true},
        {"/t/A.qxt/.", "/t/A.qxt/", true},
        {"/t/A.qxt/", "/t/A.qxt", false},
        {"/t/..A.qxt", "/t/A.qxt", false},
        {"/t/.A.qxt", "/t/A.qxt", false},
        {"/t/A.qxt.", "/t/A.qxt", false},
        {"/u/A.qxt", "/t/A.qxt", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TipListSides::SameName(c.a, c.b), c.same) << c.a << " / " << c.b;
        EXPECT_EQ(TipListSides::SameName(c.b, c.a), c.same) << c.b << " / " << c.a;
    }
}

// Shortening and RESET of lists with odd names keep the list and its
// companion file byte for byte.
TEST_F(BackupTest, OddNamesBackUpAndRestoreWithoutLoss)
{
    for (const char* name : {"Woche.in0", "X.ini", "X.QXT", "Y.tmp"}) {
        testenv::NameOpenList(tmp(name), modDateiOperationen::TipplisteIniPath(tmp(name)));
        TippSatz marked = Row({1, 2, 3, 4, 6}, 1, 2, "0000001");
        marked.Markiert = 1;
        WriteRows(testenv::OpenList(), {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), marked});
        testenv::WriteFile(testenv::OpenCompanion(), "[PROGRAMM]\r\nVERSION=22.1.0\r\n");
        const std::string list = testenv::ReadFile(testenv::OpenList()), ini = testenv::ReadFile(testenv::OpenCompanion());

        ASSERT_TRUE(tiplist::entries::BackupTipList()) << name;
        EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), list) << name;
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), ini) << name;
        auto r = modShorten::ShortenToMarked(testenv::OpenList(), gTippsProSchein);
        ASSERT_TRUE(r.ok) << name << ": " << r.error;
        EXPECT_EQ(fs::file_size(testenv::OpenList()), 24u) << name;
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), ini) << name;

        tiplist::entries::RestoreTipList(0);
        EXPECT_EQ(testenv::ReadFile(testenv::OpenList()), list) << name;
        EXPECT_EQ(testenv::ReadFile(testenv::OpenCompanion()), ini) << name;
        EXPECT_FALSE(tiplist::Document::Instance().ResetOffered()) << name;
    }
    EXPECT_TRUE(log().empty());
}

} // namespace

} // namespace test_Companion_cases
