#include "TestEnv.h"
#include "core/Globals.h"
#include "core/modDateiOperationen.h"
#include "core/modFileInfo.h"
#include "core/modFunc.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"

#include <algorithm>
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
    EXPECT_EQ(ReadTextFile(tmp("LOG.TXT")), "Tippgebühr\r\nZeile 2\r\n");
    std::string error;
    EXPECT_EQ(ReadTextFile(tmp("fehlt.txt"), &error), "");
    EXPECT_EQ(error, "");
}

TEST_F(FileHelpers, ShellDeleteFileTrashesOrDeletes)
{
    WriteFile(tmp("a.qxt"), "a");
    WriteFile(tmp("b.qxt"), "b");
    EXPECT_EQ(ShellDeleteFile(tmp("a.qxt") + std::string(2, '\0'), true, false), 0);
    EXPECT_FALSE(fs::exists(tmp("a.qxt")));
    EXPECT_TRUE(fs::exists(tmp("xdg-data/Trash/files/a.qxt")));
    EXPECT_TRUE(fs::exists(tmp("xdg-data/Trash/info/a.qxt.trashinfo")));

    EXPECT_EQ(ShellDeleteFile(tmp("B.QXT"), false, false), 0);
    EXPECT_FALSE(fs::exists(tmp("b.qxt")));
    EXPECT_EQ(ShellDeleteFile(tmp("b.qxt"), false, false), kDeleteNotFound);

    // a name holding "?" or "*" deletes that one file and no other
    for (bool undo : {true, false}) {
        for (const char* n : {"Was?.qxt", "Was1.qxt", "WasX.qxt", "Alle*.qxt", "Alle1.qxt"})
            WriteFile(tmp(n), n);
        EXPECT_EQ(ShellDeleteFile(tmp("Was?.qxt"), undo, false), 0);
        EXPECT_EQ(ShellDeleteFile(tmp("Alle*.qxt"), undo, false), 0);
        EXPECT_EQ(ShellDeleteFile(tmp("W*.qxt"), undo, false), kDeleteNotFound);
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

    WriteFile(tmp("c.qxt"), "c");
    platform::modal::TestResponder::Push("msgbox No");
    EXPECT_EQ(ShellDeleteFile(tmp("c.qxt"), false, true), kDeleteCancelled);
    EXPECT_TRUE(fs::exists(tmp("c.qxt")));
    platform::modal::TestResponder::Push("msgbox Yes");
    EXPECT_EQ(ShellDeleteFile(tmp("c.qxt"), false, true), 0);
    EXPECT_FALSE(fs::exists(tmp("c.qxt")));
}

TEST_F(FileHelpers, CleanTippOrdnerKeepsListsTheirCompanionsAndWindowFiles)
{
    std::string tips = home() + "/Tipps";
    gTipplistenOrdner = tips + "/";
    WriteFile(tips + "/A.qxt", "");
    WriteFile(tips + "/B.qxt", std::string(48, 'x'));
    for (const char* n : {"B.ini", "C.ini", "B.bak", "B.in0", "B.flt", "D.win"})
        WriteFile(tips + "/" + n, "x");
    // Upper-case extensions are lists too, and a list chosen under such a
    // name keeps its companion file; an empty one still goes.
    WriteFile(tips + "/LISTE.QXT", std::string(24, 'x'));
    WriteFile(tips + "/LISTE.ini", "x");
    WriteFile(tips + "/LEER.QXT", "");
    WriteFile(tips + "/LEER.INI", "x");
    fs::create_directories(tips + "/Unterordner");
    WriteFile(tips + "/Unterordner/x.tmp", "x");
    fs::permissions(tips + "/B.bak", fs::perms::owner_read);

    modSubroutinen::CleanTippOrdner();
    EXPECT_EQ(names(tips), (std::vector<std::string>{"B.ini", "B.qxt", "D.win", "LISTE.QXT", "LISTE.ini", "Unterordner"}));
    EXPECT_TRUE(fs::exists(tips + "/Unterordner/x.tmp")) << "subfolders are left alone";
}

TEST_F(FileHelpers, CleanTippOrdnerSparesTheUsersListsOfAnyName)
{
    std::string tips = home() + "/Tipps";
    gTipplistenOrdner = tips + "/";
    const std::string liste = std::string(24, 'x');
    for (const char* n : {"Liste.lst", "Wochenliste", "Wochenliste.ini", "Offen.dat", "Offen.ini", "R.qxt", "R.bak",
                          "R.in0", "Fremd.lst", "Fremd.ini", "Neu.ini"})
        WriteFile(tips + "/" + n, liste);
    WriteFile(tips + "/Neu.qxt", "");
    const std::vector<std::string> behalten = {tips + "/Liste.lst", tips + "/Wochenliste", tips + "/Offen.dat",
                                                tips + "/R.bak", tips + "/R.in0", tips + "/Neu.qxt"};

    auto removed = modSubroutinen::CleanTippOrdner(behalten);
    std::sort(removed.begin(), removed.end());
    EXPECT_EQ(names(tips), (std::vector<std::string>{"Liste.lst", "Offen.dat", "Offen.ini", "R.bak", "R.in0", "R.qxt",
                                                     "Wochenliste", "Wochenliste.ini"}));
    EXPECT_EQ(removed, (std::vector<std::string>{tips + "/Fremd.ini", tips + "/Fremd.lst", tips + "/Neu.ini", tips + "/Neu.qxt"}))
        << "an empty new list goes with its companion, kept or not";
    for (const char* n : {"Liste.lst", "Wochenliste", "Offen.dat", "R.bak", "R.in0"})
        EXPECT_EQ(ReadFile(tips + "/" + n), liste) << n;
}

TEST_F(FileHelpers, CleanTippOrdnerTouchesNothingOutsideTheProgramFolder)
{
    const char* const outside[] = {"", "/", "..", nullptr};
    WriteFile(tmp("fremd/x.bak"), "x");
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

TEST_F(FileHelpers, StandardFileQuestions)
{
    std::string log = tmp("test.log");
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    platform::modal::TestResponder::Push("msgbox Cancel");
    EXPECT_EQ(modFunc::AskFileExists("/x/L.qxt"), 2);
    platform::modal::TestResponder::Push("msgbox OK");
    modFunc::ShowNotSaved();
    ::unsetenv("TIRVO_TEST_LOG");
    std::string text = testenv::ReadFile(log);
    EXPECT_NE(text.find("Datei bereits vorhanden"), std::string::npos) << text;
    EXPECT_NE(text.find("Die Datei wurde nicht gespeichert!"), std::string::npos) << text;
}

} // namespace

} // namespace test_FileHelpers_cases
