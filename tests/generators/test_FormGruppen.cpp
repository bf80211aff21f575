// The group play window driven offscreen: editing the table, the header
// questions, the delete box, the import box, group files, the report, and a
// generated list saved, replaced and thrown away at close.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "SmallDisk.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/Records.h"
#include "core/MadeFiles.h"
#include "core/modGruppenDatei.h"
#include "generators/FormGruppen.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QAbstractButton>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;
namespace test_FormGruppen_cases {
namespace gd = modGruppenDatei;
using platform::modal::TestResponder;
using namespace testenv;

namespace {

// Runs one group window per test against a throwaway program folder and compares the grid, the
// files on disk and the logged dialogs with fixed expectations. G builds an expected table row of
// six fields in the order of the group file, with the first and the fifth left empty. Answers to
// dialogs are queued before the click that raises them, since the click runs the whole action
// before it returns. The rows of a run live in a work list until a save moves them to their final
// name, so many tests read that list first and compare it with the saved file afterwards.
gd::Zeile G(const std::string& name, const std::string& von, const std::string& bis, const std::string& zahlen)
{
    return {"", name, von, bis, "", zahlen};
}

// The window is built once per test, and the helpers reach its controls by object name or by
// button index. In these tests button 2 writes the report, 3 saves the tip list, 4 runs the table,
// 5 adds and 6 deletes a group, 7 loads and 8 saves a group file.
class GroupWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because tmp() and home(), used right below, belong to the folder it
        // prepares.
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
        // A list is named as open before the window exists, so that the first test can show that
        // opening the window leaves no list open.
        testenv::NameOpenList("/irgendwo/Offen.qxt", testenv::OpenCompanion());
        f = std::make_unique<FormGruppen>();
        f->resize(1000, 600);
        f->EnsureLoaded();
        // The trailing slash matters: the tests append file names straight to this string, and the
        // global tip folder takes the same text.
        tips = home() + "/Tipps/";
        fs::create_directories(tips);
        gTipplistenOrdner = tips;
        MadeFiles::Watch(tmp("gemacht.ini"));
    }
    void TearDown() override
    {
        // The window goes while its folder, the watch file and the log variables still stand,
        // because its destruction may still use them. The base, which owns the folder, comes last.
        f.reset();
        MadeFiles::Watch("");
        ::unsetenv("TIRVO_TEST_LOG");
        ::unsetenv("TIRVO_SHELL_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string log() { return ReadFile(tmp("modal.log")); }
    ui::Grid* grid() const { return ctl::Named<ui::Grid>(*f, "Grid1"); }
    QString panel(int p) { return ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(p); }
    void click(int button) { ctl::At<QAbstractButton>(*f, "cmdButton", static_cast<size_t>(button))->click(); }
    // A run of the table: the reload's open dialog is cancelled (no group
    // file yet) and the result message taken.
    void generate(bool withFile = false)
    {
        if (!withFile)
            TestResponder::Push("cancel");
        // The answers are taken in the order they were pushed, so this one has to follow the
        // cancel for the open dialog.
        TestResponder::Push("msgbox OK");
        click(4);
        // An answer left over means an expected dialog never came. It would also be handed to the
        // next dialog of the test and shift all later answers by one.
        EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    }

    std::unique_ptr<FormGruppen> f;
    std::string tips;
};

TEST_F(GroupWindow, OpensWithOneGroupAndNoList)
{
    EXPECT_EQ(f->Table(), (std::vector<gd::Zeile>{G("G01", "0", "5", "")}));
    // Rows and columns of the grid count from 1. Column 2 holds the name, 3 the lower bound, 4 the
    // upper bound and 6 the numbers, so the cursor starts on the lower bound of the first group.
    EXPECT_EQ(grid()->CurrentRow(), 1);
    EXPECT_EQ(grid()->CurrentCol(), 3);
    EXPECT_GE(f->width(), Twips::ToPixels(13500));
    EXPECT_TRUE(f->windowTitle().contains("GRUPPEN-TIPPLISTE erzeugen"));
    // SetUp had named a list as open, so an empty name here is the work of opening the window and
    // not just the starting state.
    EXPECT_TRUE(testenv::OpenList().empty());
    EXPECT_TRUE(fs::is_directory(home() + "/Gruppenspiel"));
    EXPECT_FALSE(ctl::At<QAbstractButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_FALSE(ctl::At<QAbstractButton>(*f, "cmdButton", 1)->isEnabled());
    EXPECT_EQ(grid()->Column(6).caption, "ZAHLEN DER GRUPPEN");
}

TEST_F(GroupWindow, TypedCellsAreFilteredAndClamped)
{
    // The panel speaks when the number left after filtering is out of range, not when a character
    // was dropped. "-1" loses its sign, becomes 1 and stays silent, while 9 and 12 both end at 5
    // with the message. In the numbers column even 60 is kept as typed.
    const struct {
        int col;
        const char* typed;
        const char* cell;
        const char* panel5;
    } cases[] = {
        {3, "9", "5", "unerlaubte Eingabe"},
        {4, "3", "3", ""},
        {4, "1a2", "5", "unerlaubte Eingabe"},  // the letter is dropped: 12
        {6, "4 60,x 7", "4 60 7", ""},            // as typed: no comment, no cleaning
        {3, "-1", "1", ""},
    };
    // each typed into the table as loaded from its group file
    const std::string file = home() + "/Gruppenspiel/Eine.txt";
    // The six fields end in semicolons: empty, name, lower bound, upper bound, and then two empty
    // ones for the separator and the numbers.
    WriteFile(file, ";G01;0;5;;;\r\n");
    for (const auto& c : cases) {
        // Reloading brings back the bounds 0 and 5 and the saved state. Without it a case would
        // start from the cell the case before it had changed, and the last check of the loop would
        // prove nothing after the first pass.
        f->LoadGroupSettings(file);
        ASSERT_TRUE(f->GruppenGespeichert());
        grid()->TypeCell(1, c.col, c.typed);
        EXPECT_EQ(grid()->CellText(1, c.col).toStdString(), c.cell) << c.typed;
        EXPECT_EQ(panel(5).toStdString(), c.panel5) << c.typed;
        EXPECT_FALSE(f->GruppenGespeichert());
    }
    // names and separators are the window's
    EXPECT_FALSE(grid()->TypeCell(1, 2, "7"));
}

TEST_F(GroupWindow, HeaderQuestionsSetAColumnOrChangeNothing)
{
    // The lower bounds differ at first, 1 and 0, so the first answer has to reach both rows to
    // give 2 and 2.
    f->SetTable({G("G01", "1", "5", "01"), G("G02", "0", "5", "02")});
    // The cases build on each other, as the table is set only once. After the first two answers
    // the bounds are 2 and 6. Then 7 and -1 fall outside the range 0 to 6, and a cancel or an
    // empty answer counts as no answer, so 2 and 6 stay to the end.
    const struct {
        int col;
        const char* answer;
        const char* von;
        const char* bis;
    } cases[] = {
        {3, "input 2", "2", "5"}, {4, "input 6", "2", "6"}, {4, "input 7", "2", "6"},
        {3, "input -1", "2", "6"}, {3, "cancel", "2", "6"}, {4, "input ", "2", "6"},
    };
    for (const auto& c : cases) {
        TestResponder::Push(c.answer);
        grid()->ClickHeader(c.col);
        for (int r = 1; r <= 2; ++r) {
            EXPECT_EQ(grid()->CellText(r, 3).toStdString(), c.von) << c.answer;
            EXPECT_EQ(grid()->CellText(r, 4).toStdString(), c.bis) << c.answer;
        }
    }
    // The modal log keeps one dialog on one line and writes a line break in the text as a
    // backslash and an n, hence the doubled backslash in the expected text.
    EXPECT_NE(log().find("Maximalwert für alle Gruppen?\\nWertebereich 0-6"), std::string::npos) << log();
}

TEST_F(GroupWindow, AddDeleteAndTheHundredthGroup)
{
    // The window opens with one group, so 99 more make 100.
    for (int i = 0; i < 99; ++i)
        click(5);
    ASSERT_EQ(grid()->Rows(), 100);
    // The name carries only the last two digits of the group's number, so number 100 becomes G00.
    EXPECT_EQ(grid()->CellText(100, 2), "G00");
    EXPECT_EQ(grid()->CurrentRow(), 100);
    f->SetTable({G("G07", "0", "5", "01"), G("G08", "0", "5", "02"), G("G09", "0", "5", "03")});
    grid()->SetCurrentCell(1, 3);
    click(6);
    // Deleting renumbers what is left from G01 while the numbers stay with their rows: the former
    // G08 with 02 is now G01, and the former G09 with 03 is G02.
    EXPECT_EQ(f->Table(), (std::vector<gd::Zeile>{G("G01", "0", "5", "02"), G("G02", "0", "5", "03")}));
}

TEST_F(GroupWindow, DeleteBoxAndImportBox)
{
    // The 7 is written with two digits in the first group and with one in the second, which tells
    // a comparison of texts from one of values.
    f->SetTable({G("G01", "0", "5", "03 07 12"), G("G02", "0", "5", "7 12 44")});
    ctl::Named<QLineEdit>(*f, "txtDeleteNumbers")->setText("7, 12");
    // In Qt setText does not emit editingFinished, so the signal that makes the window act on the
    // box is sent by hand.
    emit ctl::Named<QLineEdit>(*f, "txtDeleteNumbers")->editingFinished();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtDeleteNumbers")->text(), "07 12");
    EXPECT_EQ(grid()->CellText(1, 6), "03");
    // The box holds 07 by now and the cell says 7, so the 7 stays and only the 12 goes.
    EXPECT_EQ(grid()->CellText(2, 6), "7 44");

    f->SetTable({G("G01", "0", "5", "")});
    // isVisible is true only when the parents are shown too, so the checks on the import box need
    // a visible window.
    f->show();
    key(grid(), Qt::Key_F8);
    ASSERT_TRUE(ctl::Named<QPlainTextEdit>(*f, "txtImport")->isVisible());
    ctl::Named<QPlainTextEdit>(*f, "txtImport")->setPlainText("G01 05 17 23 41 <13>\nkeine Gruppe\nG02 01 02 03 <2>\nG03 10 20 <05>");
    // The Control key closes the box and takes its text into the table.
    key(ctl::Named<QPlainTextEdit>(*f, "txtImport"), Qt::Key_Control);
    EXPECT_FALSE(ctl::Named<QPlainTextEdit>(*f, "txtImport")->isVisible());
    // The bracket at the end of a line gives the bounds digit by digit: <13> means 1 to 3 and <05>
    // means 0 to 5, while a single digit as in <2> sets both. The line without a group is passed
    // over, and an empty group with the bounds 0 and 5 follows the imported ones.
    EXPECT_EQ(f->Table(), (std::vector<gd::Zeile>{G("G01", "1", "3", "05 17 23 41"), G("G02", "2", "2", "01 02 03"),
                                                  G("G03", "0", "5", "10 20"), G("G04", "0", "5", "")}));
}

TEST_F(GroupWindow, TemplateListTakesAddsAndRemovesTexts)
{
    // Each line of this file is one template, and the menu entries count from 0 in the order of
    // the lines.
    const std::string file = home() + "/DAT/GrpAdd.dat";
    WriteFile(file, "4 60 (nicht gespielte Zahlen)\r\n01 02 03\r\n");
    grid()->SetCellText(1, 6, "11 12");
    grid()->ClickCell(1, 6, Qt::RightButton);
    EXPECT_EQ(ctl::Named<QMenu>(*f, "mnuVorlagen")->title(), "Gruppen-Vorlagen");
    // taking a text passes it through the cell's cleaning
    f->findChild<QAction*>("mnuVorlage(0)")->trigger();
    // The cleaning drops the 60 but keeps the 4 and the remark in brackets. The file itself still
    // holds the 60, as the next check of its bytes shows.
    EXPECT_EQ(grid()->CellText(1, 6), "4 (nicht gespielte Zahlen)");
    // This text is not in the file yet, so the entry for adding is free to be used.
    grid()->SetCellText(1, 6, "21 22");
    f->show();
    grid()->SetCurrentCell(1, 6);
    key(grid(), Qt::Key_F4);  // the same list by key, for the cell as it is now
    f->findChild<QAction*>("mnuVorlageAdd")->trigger();
    EXPECT_EQ(ReadFile(file), "4 60 (nicht gespielte Zahlen)\r\n01 02 03\r\n21 22\r\n");
    grid()->ClickCell(1, 6, Qt::RightButton);
    EXPECT_FALSE(f->findChild<QAction*>("mnuVorlageAdd")->isEnabled());  // stored already
    // Index 1 is the second line, 01 02 03. The line before it and the one added after it keep
    // their bytes and their order.
    f->findChild<QAction*>("mnuVorlageDel(1)")->trigger();
    EXPECT_EQ(ReadFile(file), "4 60 (nicht gespielte Zahlen)\r\n21 22\r\n");
}

TEST_F(GroupWindow, GroupFilesSaveLoadAndRefuseBadNames)
{
    // The names skip from G01 to G05 and the second group has no upper bound. Both have to survive
    // saving and loading, so a group file is neither renumbered nor filled in.
    const std::vector<gd::Zeile> table = {G("G01", "0", "2", "03 07 19 23"), G("G05", "1", "", "44")};
    f->SetTable(table);
    // The first name would leave the group folder. It is refused with a message and the question
    // comes again, so a single click uses up four answers.
    TestResponder::Push("input ../Fremd");
    TestResponder::Push("msgbox OK");
    TestResponder::Push("input Meine");
    TestResponder::Push("msgbox OK");
    click(8);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const std::string path = home() + "/Gruppenspiel/Meine.txt";
    EXPECT_EQ(ReadFile(path), ";G01;0;2;;03 07 19 23;\r\n;G05;1;;;44;\r\n");
    // This is where the refused name would have led, one folder above the group files.
    EXPECT_FALSE(fs::exists(home() + "/Fremd.txt"));
    EXPECT_EQ(f->Gruppendatei(), path);
    EXPECT_TRUE(f->GruppenGespeichert());
    EXPECT_EQ(panel(1), "Meine.txt geladen");

    // an empty name saves nothing
    TestResponder::Push("cancel");
    TestResponder::Push("msgbox OK");
    click(8);
    EXPECT_NE(log().find("Speichervorgang abgebrochen!"), std::string::npos);

    // loading through the dialog; a file that is not there changes nothing
    f->SetTable({G("G01", "0", "5", "")});
    // The table was replaced by another one just before, so finding the old rows again proves that
    // they came from the file.
    TestResponder::Push("open " + path);
    click(7);
    EXPECT_EQ(f->Table(), table);
    f->SetTable({G("G01", "0", "5", "09")});
    // The panel still names the last loaded file. It is emptied first so that a failed load which
    // wrote there would be seen.
    ctl::Named<ui::StatusBar>(*f, "StatusBar1")->SetText(1, "");
    TestResponder::Push("msgbox OK");
    f->LoadGroupSettings(home() + "/Gruppenspiel/fehlt.txt");
    EXPECT_EQ(f->Table(), (std::vector<gd::Zeile>{G("G01", "0", "5", "09")}));
    EXPECT_EQ(panel(1), "");
    EXPECT_NE(log().find("fehlt.txt"), std::string::npos);
}

TEST_F(GroupWindow, ReportIsWrittenAndHandedOn)
{
    f->SetTable({G("G01", "0", "2", "01 02"), G("G02", "1", "3", "03 04"), G("G03", "0", "5", "05")});
    // The click writes the report and hands it on at once, with no dialog to answer.
    click(2);
    const std::string path = home() + "/report/report1.htm";
    const std::string html = ReadFile(path);
    EXPECT_NE(html.find("<h2>Tippreihen werden über folgende Zahlengruppen erzeugt</h2>"), std::string::npos);
    EXPECT_NE(html.find("<span>Seite 1 von 1</span><span>Stand: "), std::string::npos);
    EXPECT_NE(html.find("Anzahl gelisteter Zahlengruppen: 3"), std::string::npos);
    // The cells follow the order of the table, with the empty separator between the upper bound
    // and the numbers.
    EXPECT_NE(html.find("<td>G02</td><td>1</td><td>3</td><td></td><td>03 04</td>"), std::string::npos) << html;
    // The whole log is compared, not searched, so a second call or another path would fail as
    // well.
    EXPECT_EQ(ReadFile(tmp("shell.log")), "open " + path + "\n");
    EXPECT_TRUE(ctl::At<QAbstractButton>(*f, "cmdButton", 0)->isEnabled());
    EXPECT_FALSE(ctl::At<QAbstractButton>(*f, "cmdButton", 1)->isEnabled());
}

TEST_F(GroupWindow, RunSaveAndCloseLeaveTheSavedListAlone)
{
    // Eight numbers give 56 rows, the ways to take 5 out of 8. The second group holds only blanks
    // and is gone from the table after the run.
    f->SetTable({G("G01", "0", "5", "3 9 14 22 27 31 40 48"), G("G02", "0", "5", "  ")});
    // saving before any run says so
    TestResponder::Push("msgbox OK");
    f->SaveGeneratedList();
    EXPECT_NE(log().find("noch keine Tippliste"), std::string::npos);

    generate();
    const std::string work = f->WorkListPath();
    // The work list lies in the tip folder itself under a name of its own that starts with a dot.
    EXPECT_EQ(work, tips + ".TIRVO-Gruppenspiel.qx$");
    // A row takes 24 bytes, and 56 times 24 is 1344.
    ASSERT_EQ(fs::file_size(work), 1344u);
    // The bytes are kept now because saving takes the work list away.
    const std::string rows = ReadFile(work);
    EXPECT_EQ(panel(4), "FERTIG 56 Tippreihen erzeugt");
    EXPECT_EQ(panel(3), "56/56");
    // The run also tidies the table it read: single digits get a leading zero.
    EXPECT_EQ(f->Table(), (std::vector<gd::Zeile>{G("G01", "0", "5", "03 09 14 22 27 31 40 48")}));
    EXPECT_TRUE(ctl::At<QAbstractButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_EQ(AktuelleZahlenwahl().AnzGesamt(), 8);
    EXPECT_EQ(AktuelleZahlenwahl().Zahl(1), 3);
    // The run leaves its eight numbers in the global selection, counted from 1. A place behind the
    // last number gives 0.
    EXPECT_EQ(AktuelleZahlenwahl().Zahl(9), 0);
    // A run alone opens nothing. Only the save below makes the list the open one.
    EXPECT_TRUE(testenv::OpenList().empty());

    const std::string saved = tips + "Meine.qxt";
    TestResponder::Push("save " + saved);
    click(3);
    EXPECT_EQ(ReadFile(saved), rows);
    // The save moves the rows and leaves no copy under the work name, so another run is needed
    // before the next save.
    EXPECT_FALSE(fs::exists(work));
    EXPECT_EQ(testenv::OpenList(), saved);
    EXPECT_EQ(testenv::OpenCompanion(), tips + "Meine.ini");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", testenv::OpenCompanion()), "unbekannt");
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", testenv::OpenCompanion()), saved);

    // a second, smaller run writes a fresh work list; the saved one stays
    f->SetTable({G("G01", "0", "5", "1 2 3 4 5 6")});
    generate();
    // Six numbers give 6 rows, the ways to take 5 out of 6.
    EXPECT_EQ(fs::file_size(work), 6u * 24);
    EXPECT_EQ(ReadFile(saved), rows);
    EXPECT_EQ(testenv::OpenList(), saved);

    // onto the saved name: Yes makes a numbered copy, No replaces it
    const std::string six = ReadFile(work);
    TestResponder::Push("save " + saved);
    TestResponder::Push("msgbox Yes");
    click(3);
    EXPECT_EQ(ReadFile(tips + "Meine(1).qxt"), six);
    EXPECT_EQ(ReadFile(saved), rows);
    // The save before this used up the work list, so the replacing needs rows of its own.
    generate();
    TestResponder::Push("save " + saved);
    TestResponder::Push("msgbox No");
    // The menu entry takes the same way as button 3, including the question about the existing
    // file.
    f->findChild<QAction*>("mnuSpeichernTippliste")->trigger();
    EXPECT_EQ(ReadFile(saved), six);
    // No file with this ending may stay beside the list once the replacing has worked.
    EXPECT_FALSE(fs::exists(saved + ".~alt"));
    EXPECT_TRUE(f->ListeGespeichert());

    // Cancel saves nothing
    generate();
    TestResponder::Push("save " + saved);
    TestResponder::Push("msgbox Cancel");
    // Three dialogs follow one click here: the file name, the question about the copy, and the
    // message that nothing was saved.
    TestResponder::Push("msgbox OK");
    click(3);
    EXPECT_NE(log().find("msgbox\tDatei bereits vorhanden\tDie Datei: \\n" + saved +
                         "\\n existiert bereits!\\nMöchten Sie eine Kopie erstellen?"),
              std::string::npos)
        << log();
    EXPECT_NE(log().find("msgbox\tTIRVO2022\tDie Datei wurde nicht gespeichert!"), std::string::npos) << log();
    EXPECT_TRUE(fs::exists(work));

    // closing: the unsaved list is offered; Yes with the save dialog called
    // off keeps the window and the rows, No throws them away
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("cancel");
    // A refused close leaves the window usable, so the same window is closed again below with
    // another answer.
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(fs::exists(work));
    TestResponder::Push("msgbox No");
    EXPECT_TRUE(f->close());
    EXPECT_FALSE(fs::exists(work));
    // Throwing the new rows away touches neither the open list nor its file, because the rows
    // exist only in the work list.
    EXPECT_EQ(testenv::OpenList(), saved);
    EXPECT_EQ(ReadFile(saved), six);
}

// The name as typed in the save dialog: the extension is added only when it
// is missing, in any case, and the companion file is derived from it; the
// list keeps its rows (never the companion's text) and stays a list.
TEST_F(GroupWindow, TypedNamesKeepTheListAndItsCompanion)
{
    struct Case {
        std::string typed, list, ini;
    };
    for (const Case& c : {Case{"Meine", "Meine.qxt", "Meine.ini"}, Case{"Meine.QXT", "Meine.QXT", "Meine.ini"},
                          Case{"Meine.qxt", "Meine.qxt", "Meine.ini"}}) {
        SCOPED_TRACE(c.typed);
        // Each case starts with an empty folder. Otherwise the second run would meet the files of
        // the first, which could bring up the question about an existing file and spoil the count
        // below.
        fs::remove_all(tips);
        fs::create_directories(tips);
        f->SetTable({G("G01", "0", "5", "1 2 3 4 5 6")});
        generate();
        const std::string rows = ReadFile(f->WorkListPath());
        ASSERT_EQ(rows.size(), 6u * 24);
        TestResponder::Push("save " + tips + c.typed);
        click(3);
        EXPECT_EQ(TestResponder::Pending(), 0u) << log();
        EXPECT_EQ(ReadFile(tips + c.list), rows);
        EXPECT_EQ(testenv::OpenList(), tips + c.list);
        EXPECT_EQ(testenv::OpenCompanion(), tips + c.ini);
        EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", tips + c.ini), tips + c.list);
        size_t files = 0;
        for (const auto& e : fs::directory_iterator(tips))
            files += e.is_regular_file() ? 1 : 0;
        // These are the list and its companion. The iterator also returns names that start with a
        // dot, so a work list left behind would make it three.
        EXPECT_EQ(files, 2u);
        EXPECT_EQ(log().find("konnte nicht"), std::string::npos) << log();
    }
}

TEST_F(GroupWindow, FailuresLeaveEverythingAsItWas)
{
    // Blanks and an empty text both count as no numbers, so neither group can take part in a run.
    f->SetTable({G("G01", "0", "5", "  "), G("G02", "", "", "")});
    // One answer is enough: this message comes before the open dialog that generate() has to
    // cancel.
    TestResponder::Push("msgbox OK");
    click(4);
    EXPECT_NE(log().find("Es sind keine Zahlengruppen vorhanden"), std::string::npos) << log();
    EXPECT_FALSE(f->ListeErzeugt());

    f->SetTable({G("G01", "0", "5", "1 2 3 4 5 6")});
    generate();
    const std::string work = f->WorkListPath();
    const std::string rows = ReadFile(work);
    // a folder that does not exist: the rename fails and is reported
    TestResponder::Push("save " + tips + "fehlt/Neu.qxt");
    TestResponder::Push("msgbox OK");
    click(3);
    EXPECT_NE(log().find("konnte nicht unter"), std::string::npos);
    // The rows stay in the work list after a failed save, so they can be saved again under another
    // name.
    EXPECT_EQ(ReadFile(work), rows);
    EXPECT_TRUE(testenv::OpenList().empty());
    EXPECT_FALSE(f->ListeGespeichert());

    // a tip folder that cannot take the work list ends the run with a message
    gTipplistenOrdner = tips + "fehlt/";
    TestResponder::Push("cancel");
    TestResponder::Push("msgbox OK");
    click(4);
    EXPECT_NE(log().find("konnte nicht geschrieben werden"), std::string::npos);
    // The list of the earlier run does not count any more once a later run has failed.
    EXPECT_FALSE(f->ListeErzeugt());
    // The run button has to come back after a failure as well, or the window could not try again.
    EXPECT_TRUE(ctl::At<QAbstractButton>(*f, "cmdButton", 4)->isEnabled());
}

// A list of the user's named like the work list of old ("Unbenannt.qxt") and
// its companion: a run, a save elsewhere and a close without saving leave
// them byte for byte; only the program's own work list goes.
TEST_F(GroupWindow, TheUsersUnbenanntListIsNeverTheWorkList)
{
    std::string rows;
    // Thirteen records of 24 bytes, each filled with one letter from a to m, so a changed or
    // missing record shows at once.
    for (int r = 0; r < 13; ++r)
        rows += std::string(24, static_cast<char>('a' + r));
    const std::string list = tips + "Unbenannt.qxt", ini = tips + "Unbenannt.ini";
    WriteFile(list, rows);
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n");
    const std::string iniBytes = ReadFile(ini);
    struct Case {
        const char* what;
        std::vector<std::string> answers;   // after the run
        bool viaClose;
    };
    // The second case goes on with the same window and folder. Closing comes last because it ends
    // the work with the window.
    for (const Case& c : {Case{"saved under another name", {"save " + tips + "Andere.qxt"}, false},
                          Case{"closed without saving", {"msgbox No"}, true}}) {
        SCOPED_TRACE(c.what);
        f->SetTable({G("G01", "0", "5", "1 2 3 4 5 6")});
        generate();
        EXPECT_NE(f->WorkListPath(), list);
        EXPECT_EQ(ReadFile(list), rows);
        for (const std::string& a : c.answers)
            TestResponder::Push(a);
        if (c.viaClose)
            EXPECT_TRUE(f->close());
        else
            click(3);
        EXPECT_EQ(TestResponder::Pending(), 0u) << log();
        EXPECT_EQ(ReadFile(list), rows);
        EXPECT_EQ(ReadFile(ini), iniBytes);
        EXPECT_FALSE(fs::exists(f->WorkListPath()));
        EXPECT_EQ(log().find("Unbenannt"), std::string::npos) << "nothing asked about the user's list\n" << log();
    }
    // Reading this after the loop also shows that the second run and the close left the list saved
    // in the first case alone.
    EXPECT_EQ(ReadRows(tips + "Andere.qxt").size(), 6u);
}

// A folder on another file system takes the saved list (copied, flushed,
// then named); a full one is named as such and nothing is lost: the rows
// stay in the work list for the next try, no part of a list is left there.
TEST_F(GroupWindow, SavesOntoAnotherDiskAndNamesAFullOne)
{
    // The disk holds 65536 bytes and the list needs 2002 times 24, or 48048. One list fits, but
    // not beside what Fill puts there.
    testenv::SmallDisk disk(tmp("andere"), 64 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    // enough rows that they cannot fit into what the full disk leaves
    f->SetTable({G("G01", "0", "5", "1 2 3 4 5 6 7 8 9 10 11 12 13 14")});
    generate();
    const std::string rows = ReadFile(f->WorkListPath());
    // Fourteen numbers give 2002 rows, the ways to take 5 out of 14.
    ASSERT_EQ(rows.size(), 2002u * 24);
    const std::string saved = tmp("andere/Meine.qxt");
    TestResponder::Push("save " + saved);
    click(3);
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    // A rename cannot cross file systems. That error has to lead to the copying and must not reach
    // the user.
    EXPECT_EQ(log().find("Invalid cross-device link"), std::string::npos) << log();
    EXPECT_EQ(ReadFile(saved), rows);
    EXPECT_TRUE(fs::exists(tmp("andere/Meine.ini")));
    EXPECT_FALSE(fs::exists(f->WorkListPath()));
    EXPECT_TRUE(f->ListeGespeichert());

    // With the first list gone the second save meets no existing file, so it asks nothing and can
    // fail only for want of space.
    fs::remove(saved);
    fs::remove(tmp("andere/Meine.ini"));
    generate();
    disk.Fill();
    TestResponder::Push("save " + saved);
    TestResponder::Push("msgbox OK");
    click(3);
    // The space is given back before the checks, so the folder then shows only what the save
    // itself left there.
    disk.Free();
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    EXPECT_NE(log().find("Die Tippliste konnte nicht unter\\n" + saved + "\\ngespeichert werden:\\n" + saved +
                         "\\nKein Speicherplatz mehr auf dem Datenträger"),
              std::string::npos)
        << log();
    EXPECT_EQ(ReadFile(f->WorkListPath()), rows);
    EXPECT_FALSE(f->ListeGespeichert());
    EXPECT_EQ(testenv::FolderFiles(tmp("andere")), (std::map<std::string, std::string>{}));
}

TEST_F(GroupWindow, ClosingAsksForTheChangedGroupFile)
{
    // The file is written directly and loaded, so the table counts as saved until the cell is
    // typed.
    const std::string path = home() + "/Gruppenspiel/G.txt";
    gd::Write(path, {G("G01", "0", "5", "01 02")});
    f->LoadGroupSettings(path);
    grid()->TypeCell(1, 3, "1");
    TestResponder::Push("msgbox Yes");
    // The question is answered with Yes, then the name is asked for. Entering G leads back to the
    // same file, which then holds the lower bound 1.
    TestResponder::Push("input G");
    TestResponder::Push("msgbox OK");
    EXPECT_TRUE(f->close());
    EXPECT_EQ(ReadFile(path), ";G01;1;5;;01 02;\r\n");
    EXPECT_NE(log().find("Die Änderungen an der Gruppenliste wurden noch nicht gespeichert!"), std::string::npos);
    // No run took place, so the question about the generated rows must not come up.
    EXPECT_EQ(log().find("Die erzeugten Tippreihen"), std::string::npos);
}

} // namespace

} // namespace test_FormGruppen_cases
