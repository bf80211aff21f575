#include "TestEnv.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/modDateiOperationen.h"
#include "core/modFileInfo.h"
#include "core/modSubroutinen.h"
#include "core/MadeFiles.h"
#include "platform/TextFile.h"
#include "platform/Modal.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

namespace test_FileHelpers_cases {
namespace {

using namespace modDateiOperationen;
using testenv::ReadFile;
using testenv::WriteFile;

class FileHelpers : public testenv::ProgramFolderTest {
protected:
    std::vector<std::string> names(const std::string& folder)
    {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(folder))
            out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(FileHelpers, TestsAndLengthNeverFail)
{
    WriteFile(tmp("Leer.qxt"), "");
    WriteFile(tmp("Liste.QXT"), std::string(48, 'x'));
    fs::create_directories(tmp("Ordner"));

    EXPECT_EQ(GetFileLength(tmp("fehlt.qxt")), -1);
    EXPECT_EQ(GetFileLength(tmp("Leer.qxt")), 0);
    EXPECT_EQ(GetFileLength(tmp("liste.qxt")), 48) << "names resolve without case";
    EXPECT_EQ(GetFileLength(tmp("Ordner")), -1);
    EXPECT_EQ(GetFileLength(""), -1);

    // a name is the literal name of one file; patterns only through FindFiles
    WriteFile(tmp("Was?.qxt"), "w");
    struct Case { const char* name; bool exists; };
    const Case cases[] = {
        {"LISTE.qxt", true}, {"Was?.qxt", true}, {"was?.QXT", true}, {"*.qxt", false}, {"Li?te.*", false},
        {"Wa??.qxt", false}, {"Ordner", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FileExists(*c.name ? tmp(c.name) : ""), c.exists) << c.name;
    EXPECT_EQ(FindFiles(tmp("*.qxt")), (std::vector<std::string>{tmp("Leer.qxt"), tmp("Liste.QXT"), tmp("Was?.qxt")}));
    EXPECT_EQ(FindFiles(tmp("Li?te.*")), std::vector<std::string>{tmp("Liste.QXT")});
    EXPECT_TRUE(FindFiles(tmp("*.ini")).empty());
}

TEST_F(FileHelpers, ReadTextFileGivesEmptyForMissingAndDecodesWindowsText)
{
    WriteFile(tmp("log.txt"), "Tippgeb\xfchr\r\nZeile 2\r\n");
    EXPECT_EQ(modDateiOperationen::ReadTextFile(tmp("LOG.TXT"), lesegrenzen::kAnzeigeText), "Tippgebühr\r\nZeile 2\r\n");
    std::string error;
    EXPECT_EQ(modDateiOperationen::ReadTextFile(tmp("fehlt.txt"), lesegrenzen::kAnzeigeText, &error), "");
    EXPECT_EQ(error, "");
}

TEST_F(FileHelpers, ShellDeleteFileTrashesOrDeletes)
{
    WriteFile(tmp("a.qxt"), "a");
    WriteFile(tmp("b.qxt"), "b");
    EXPECT_EQ(ShellDeleteFile(tmp("a.qxt") + std::string(2, '\0'), true, {}), 0);
    EXPECT_FALSE(fs::exists(tmp("a.qxt")));
    EXPECT_TRUE(fs::exists(tmp("xdg-data/Trash/files/a.qxt")));
    EXPECT_TRUE(fs::exists(tmp("xdg-data/Trash/info/a.qxt.trashinfo")));

    // unasked, nothing goes for good: without undo too, into the trash
    EXPECT_EQ(ShellDeleteFile(tmp("B.QXT"), false, {}), 0);
    EXPECT_FALSE(fs::exists(tmp("b.qxt")));
    EXPECT_EQ(ReadFile(tmp("xdg-data/Trash/files/b.qxt")), "b");
    EXPECT_EQ(ShellDeleteFile(tmp("b.qxt"), false, {}), kDeleteNotFound);

    // a name holding "?" or "*" deletes that one file and no other
    for (bool undo : {true, false}) {
        for (const char* n : {"Was?.qxt", "Was1.qxt", "WasX.qxt", "Alle*.qxt", "Alle1.qxt"})
            WriteFile(tmp(n), n);
        EXPECT_EQ(ShellDeleteFile(tmp("Was?.qxt"), undo, {}), 0);
        EXPECT_EQ(ShellDeleteFile(tmp("Alle*.qxt"), undo, {}), 0);
        EXPECT_EQ(ShellDeleteFile(tmp("W*.qxt"), undo, {}), kDeleteNotFound);
        for (const char* n : {"Was?.qxt", "Alle*.qxt"})
            EXPECT_FALSE(fs::exists(tmp(n))) << n;
        for (const char* n : {"Was1.qxt", "WasX.qxt", "Alle1.qxt"})
            EXPECT_EQ(testenv::ReadFile(tmp(n)), n) << n << (undo ? " (trash)" : "");
    }
    // the trash knows where the file came from
    bool found = false;
    for (const auto& e : fs::directory_iterator(tmp("xdg-data/Trash/info")))
        found |= testenv::ReadFile(e.path().string()).find("Path=" + tmp("Was")) != std::string::npos;
    EXPECT_TRUE(found) << "no trash entry for Was?.qxt";

    // asked first: No keeps the file
    WriteFile(tmp("c.qxt"), "c");
    std::vector<std::string> asked;
    bool yes = false;
    auto ask = [&](const std::string& question) {
        asked.push_back(question);
        return yes;
    };
    EXPECT_EQ(ShellDeleteFile(tmp("C.QXT"), false, ask), kDeleteCancelled);
    EXPECT_TRUE(fs::exists(tmp("c.qxt")));
    yes = true;
    EXPECT_EQ(ShellDeleteFile(tmp("c.qxt"), false, ask), 0);
    EXPECT_FALSE(fs::exists(tmp("c.qxt")));
    EXPECT_FALSE(fs::exists(tmp("xdg-data/Trash/files/c.qxt"))) << "asked for good, gone for good";
    WriteFile(tmp("d.qxt"), "d");
    EXPECT_EQ(ShellDeleteFile(tmp("d.qxt"), true, ask), 0);
    EXPECT_EQ(asked, (std::vector<std::string>{"Möchten Sie \"c.qxt\" wirklich endgültig löschen?",
                                               "Möchten Sie \"c.qxt\" wirklich endgültig löschen?",
                                               "Möchten Sie \"d.qxt\" wirklich in den Papierkorb verschieben?"}));
}

// The tip folder inside the program folder, with the note of made files
// watched until the test ends.
struct WatchedTips {
    std::string path;
    WatchedTips(const std::string& home, const std::string& note) : path(home + "/Tipps")
    {
        gTipplistenOrdner = path + "/";
        MadeFiles::Watch(note);
    }
    ~WatchedTips() { MadeFiles::Watch(""); }
};

// A tip folder holding every kind of file a user may put there beside the
// program's own: only the files the program wrote go, by the names it gives
// them and the note it took when it wrote them.
TEST_F(FileHelpers, CleanTippOrdnerRemovesOnlyWhatTheProgramMade)
{
    const WatchedTips watched(home(), tmp("gemacht.ini"));
    const std::string& tips = watched.path;
    const std::string row(24, 'x');
    const std::string nl = "Zeile\nUmbruch", latin1 = "M\xe4rz";
    struct Case {
        std::string name, bytes;
        bool stays;
        bool byProgram = false;   // written through the program's work file
    };
    const std::vector<Case> cases = {
        // lists of any kind, the user's empty one too, their companions, window files
        {"A.qxt", "", true},
        {"B.qxt", row + row, true},
        {"B.ini", "x", true},
        {"C.ini", "companion without its list", true},
        {"D.win", "x", true},
        {"LISTE.QXT", row, true},
        {"Mit Leer.qxt", row, true},
        {nl + ".qxt", row, true},
        {latin1 + ".qxt", row, true},
        // the program's files beside a list that exists
        // made by the program, then write-protected by the user: a change
        // since (its change time), so no longer proven the program's
        {"B.bak", "x", true, true},
        {"B.in0", "x", false},
        {"B.flt", "x", false},
        {"B.tmp", "x", false},
        {"B.mix", "x", false},
        {"B.str", "x", false},
        {"B.$$$", "x", false},
        {"B.lst", "x", false},
        {"B.taf", "x", false},
        {"B.hit", "x", false},
        {"B.qx$", "x", false},
        {"B.new", "x", false},
        {"Mit Leer.flt", "x", false},
        {nl + ".bak", "x", false},
        {latin1 + ".tmp", "x", false},
        // a work file is left to the sweep, which goes by the note alone
        {"B.qxt.~wrk", "x", true},
        // the program's own names in the folder
        {"HITS.$$$", "x", false},
        // the sides the program gives a list now: its whole name and its own ending
        {"B.qxt.~bak", row + row, true, true},
        {"B.qxt.~in0", "x", false},
        {"B.qxt.~flt", "x", false},
        {"B.qxt.~tmp", "x", false},
        {"B.qxt.~mix", "x", false},
        {"B.qxt.~str", "x", false},
        {"LISTE.QXT.~bak", row, false},
        {"Liste.lst.~tmp", "x", false},
        // a journal keeps itself and the backup pair its list needs
        {"J.qxt", row, true},
        {"J.qxt.~jrn", "x", true, true},
        {"J.qxt.~bak", row, true, true},
        {"J.qxt.~in0", "x", true, true},
        // and the survivors or the kept values of a swap or a putting back it completes
        {"J.qxt.~flt", "x", true, true},
        {"J.qxt.~zur", "x", true, true},
        // every work file of its passes by the one list of their endings
        {"J.qxt.~mix", "x", true, true},
        {"J.qxt.~str", "x", true, true},
        {"B.qxt.~zur", "x", false},
        // so does the mark of a RESET that failed, for as long as its pair is there
        {"K.qxt", row, true},
        {"K.qxt.~rst", "", true, true},
        {"K.qxt.~bak", row, true, true},
        {"K.qxt.~in0", "x", true, true},
        {"M.qxt", row, true},
        {"M.qxt.~rst", "", false},
        // an earlier version's journal is read no more: its pair goes by its note
        {"O.qxt", row, true},
        {"O.jrn", "x", true},
        {"O.bak", row, false},
        {"O.in0", "x", false},
        // names the program does not write: the user's
        {"Notiz.txt", "x", true},
        {"Foto.JPG", "x", true},
        {"LISTE.BAK", "x", true},
        {"Ohne Liste.tmp", "x", true},
        {"Ohne Liste.bak", "x", true},
        {"README", "x", true},
        // the user's own files under the names the program gives its side files
        {"U.qxt", row, true},
        {"U.lst", "meine Liste", true},
        {"U.hit", "x", true},
        {"U.bak", row, true},
        {"U.tmp", "x", true},
        {"U.rst", "Notiz", true},
        {"B.rst", "", true},
        {"U.qxt.~bak", row, true},
        {"U.qxt.~rst", "", true},
        {"U.qxt.~tmp", "x", true},
        // the user's list named like a side file of another list, kept by name
        {"Liste.qxt", row, true},
        {"Liste.lst", row, true},
        {"Liste.ini", "x", true},
        // the new list the program made and nobody filled goes with its companion
        {"Neu.qxt", "", false},
        {"Neu.ini", "x", false},
        {"Gefuellt.qxt", row, true},
    };
    // the program's files as its writers make them: a result announced by its door
    auto programWrites = [](const std::string& path, const std::string& bytes) {
        MadeFiles::Expect(path);
        const bool ok = platform::WriteFileAtomic(path, bytes);
        MadeFiles::Unexpect(path);
        return ok;
    };
    for (const Case& c : cases) {
        fs::create_directories(tips);
        if ((!c.stays && c.name.find(".~wrk") == std::string::npos) || c.byProgram)
            ASSERT_TRUE(programWrites(tips + "/" + c.name, c.bytes)) << c.name;
        else
            WriteFile(tips + "/" + c.name, c.bytes);
    }
    fs::permissions(tips + "/B.bak", fs::perms::owner_read);
    fs::permissions(tips + "/B.qxt.~bak", fs::perms::owner_read);
    // the program's listing, then the user's text copied over it in place
    ASSERT_TRUE(programWrites(tips + "/U.taf", "Liste"));
    ASSERT_EQ(std::system(("printf 'meine Auswertung' > '" + tips + "/U.taf'").c_str()), 0);
    // links in and out: a link is removed as a name, never followed
    WriteFile(tmp("aussen/Ziel.qxt"), row);
    WriteFile(tmp("aussen/Ziel.bak"), "outside");
    fs::create_symlink(tmp("aussen/Ziel.qxt"), tips + "/Aussen.qxt");
    fs::create_symlink(tmp("aussen/Ziel.bak"), tips + "/B.tmp.~wrk");
    fs::create_symlink(tips + "/B.qxt", tips + "/Verweis.lnk");
    fs::create_directories(tips + "/Unterordner");
    WriteFile(tips + "/Unterordner/x.qxt", row);
    WriteFile(tips + "/Unterordner/x.tmp", "x");

    auto removed = modSubroutinen::CleanTippOrdner({tips + "/Liste.lst"}, {tips + "/Neu.qxt", tips + "/Gefuellt.qxt"},
                                                   {"HITS.$$$"});
    std::vector<std::string> expectStay = {"Aussen.qxt", "B.tmp.~wrk", "U.taf", "Unterordner", "Verweis.lnk"}, expectGone;
    for (const Case& c : cases)
        (c.stays ? expectStay : expectGone).push_back(c.stays ? c.name : tips + "/" + c.name);
    std::sort(expectStay.begin(), expectStay.end());
    std::sort(expectGone.begin(), expectGone.end());
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(names(tips), expectStay);
    EXPECT_EQ(removed, expectGone);
    for (const Case& c : cases)
        if (c.stays && fs::is_regular_file(tips + "/" + c.name)) {
            EXPECT_EQ(ReadFile(tips + "/" + c.name), c.bytes) << c.name;
        }
    EXPECT_EQ(ReadFile(tmp("aussen/Ziel.bak")), "outside");
    EXPECT_EQ(ReadFile(tmp("aussen/Ziel.qxt")), row);
    EXPECT_TRUE(fs::exists(tips + "/Unterordner/x.tmp")) << "subfolders are left alone";
}

TEST_F(FileHelpers, CleanTippOrdnerTouchesNothingOutsideTheProgramFolder)
{
    const char* const outside[] = {"", "/", "..", nullptr};
    WriteFile(tmp("fremd/x.qxt"), "x");
    WriteFile(tmp("fremd/x.bak"), "x");
    WriteFile(home() + "/y.qxt", "y");
    WriteFile(home() + "/y.bak", "y");
    for (const char* o : outside) {
        gTipplistenOrdner = o ? o : tmp("fremd");
        modSubroutinen::CleanTippOrdner();
    }
    gTipplistenOrdner = home();
    modSubroutinen::CleanTippOrdner();
    EXPECT_TRUE(fs::exists(tmp("fremd/x.bak")));
    EXPECT_TRUE(fs::exists(home() + "/y.bak")) << "the program folder itself is no tip folder";
    gTipplistenOrdner = home() + "/Fehlt/";
    modSubroutinen::CleanTippOrdner();
}

// A backup pair's files go only through the pair's owner, handed the list:
// what the owner leaves (a pair it keeps) stays, however plainly the
// folder's clean-up would count it the program's.
TEST_F(FileHelpers, CleanTippOrdnerLeavesThePairToItsOwner)
{
    const WatchedTips watched(home(), tmp("gemacht.ini"));
    const std::string& tips = watched.path;
    const std::string row(24, 'r');
    WriteFile(tips + "/P.qxt", row);
    const std::vector<std::string> pair = {"P.qxt.~bel", "P.qxt.~bak", "P.qxt.~in0",
                                           "P.qxt.~vbel", "P.qxt.~vbak", "P.qxt.~vin0"};
    for (const std::string& n : pair) {
        MadeFiles::Expect(tips + "/" + n);
        ASSERT_TRUE(platform::WriteFileAtomic(tips + "/" + n, row)) << n;
        MadeFiles::Unexpect(tips + "/" + n);
    }
    // the program's survivors beside them go as before
    MadeFiles::Expect(tips + "/P.qxt.~flt");
    ASSERT_TRUE(platform::WriteFileAtomic(tips + "/P.qxt.~flt", row));
    MadeFiles::Unexpect(tips + "/P.qxt.~flt");

    std::vector<std::string> handed;
    const auto removed = modSubroutinen::CleanTippOrdner({}, {}, {}, [&](const std::string& list) {
        handed.push_back(fs::path(list).filename().string());
    });
    EXPECT_FALSE(handed.empty()) << "the pair was never handed to its owner";
    for (const std::string& h : handed)
        EXPECT_EQ(h, "P.qxt");
    for (const std::string& n : pair)
        EXPECT_EQ(ReadFile(tips + "/" + n), row) << n << ": removed past its owner";
    EXPECT_EQ(removed, (std::vector<std::string>{tips + "/P.qxt.~flt"}));
}

TEST_F(FileHelpers, SpreadsheetExportNames)
{
    const std::string folder = home() + "/EXCEL_Tabellen";
    struct Case {
        const char *name, *from, *to, *file;
    };
    const Case cases[] = {
        {"Ziehungen", "01/2024", "", "Ziehungen.xlsx"},
        {"Ziehungen", "01/2024", "05/2024", "Ziehungen 01_2024 bis 05_2024.xlsx"},
        {"Z", "1,2", "3/4", "Z 1 2 bis 3_4.xlsx"},
        // two draws a week keep their weekday letter apart
        {"Eurojackpot", "13/2022 Di", "13/2022 Fr", "Eurojackpot 13_2022 Di bis 13_2022 Fr.xlsx"},
        // malformed week texts never leave the folder
        {"Z", "../../etc", "a\\..\\b", "Z ____etc bis a___b.xlsx"},
        {"Z", "1\n2\t", "..../x", "Z 12 bis ___x.xlsx"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(modFileInfo::BuildExcelFileName(c.name, c.from, c.to), folder + "/" + c.file) << c.from;
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace

} // namespace test_FileHelpers_cases
