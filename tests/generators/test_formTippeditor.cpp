// The editor window driven offscreen: documents, the tableau, row
// operations, the cell editor and saving.
#include "ListRows.h"
#include "CompanionCounts.h"
#include "WindowControls.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/Zahlenwahl.h"
#include "generators/formTippeditor.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"
#include "platform/profile.h"
#include "platform/ui/CheckButton.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/RichTextBox.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QKeyEvent>

#include <filesystem>

namespace test_formTippeditor_cases {
namespace {

using namespace testenv;
using platform::modal::TestResponder;

// Drives one formTippeditor through queued dialog answers and checks the outcome in its grids, in
// the files on disk and in the dialog log. Answers go into TestResponder before the click that
// raises the dialog, in the order the dialogs appear. The window is built by the first open() and
// reused by later ones, so a test can load several documents into the same window. Grid1 shows the
// rows, with the row number in column 1 and the five numbers in columns 2 to 6; Grid2 is the
// tableau, whose column n stands for number n.
class EditorWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the paths from tmp() and home() are used right
        // after it.
        ProgramFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        std::filesystem::create_directories(home() + "/INI");
        // Both globals are set before any window exists, so a window built later by open() already
        // finds the settings path and version.
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gVersion = "22.1.0";
    }
    void TearDown() override
    {
        // The window goes first, while the watched file, the log path and the program folder are
        // still in place for whatever its destructor does.
        form.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
    // Queues the file dialog's answer ahead of the extra answers, then presses button 3, which
    // loads the document. The extra answers serve the boxes that follow the dialog, such as a
    // refusal. The returned reference stays good until form is reset.
    formTippeditor& open(const std::string& path, const std::vector<std::string>& answers = {})
    {
        if (!form) {
            form = std::make_unique<formTippeditor>();
            form->EnsureLoaded();
            form->resize(1400, 700);
            form->show();
        }
        TestResponder::Push("open " + path);
        for (const auto& a : answers)
            TestResponder::Push(a);
        form->ButtonClick(3);
        return *form;
    }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }
    // Counts log lines holding the title between two tabs, so only a whole title field matches and
    // not the same words inside a message text. A box fills one line, because line breaks in its
    // text are logged as a backslash and an n.
    int messages(const std::string& title) const
    {
        int n = 0;
        for (const auto& l : log())
            n += l.find("\t" + title + "\t") != std::string::npos;
        return n;
    }
    std::string system(const std::string& name, const std::vector<std::string>& lines)
    {
        const std::string path = tmp(name);
        WriteFile(path, platform::JoinCrLf(lines));
        return path;
    }
    // The key code is 0 and just the text is set, so a widget has to judge these presses by their
    // character. No key releases are sent.
    static void keys(QWidget* w, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
        }
    }
    static ui::Grid* grid(const formTippeditor& f, int n) { return ctl::Named<ui::Grid>(f, QString("Grid%1").arg(n)); }
    template <typename I>
    static QPushButton* button(const formTippeditor& f, I i)
    {
        return ctl::At<QPushButton>(f, "cmdButton", i);
    }
    // a new window under a row limit of the main settings file
    formTippeditor& openUnder(const char* maxRows, const std::string& path, const std::vector<std::string>& answers = {})
    {
        // The limit is written before the old window is dropped and a new one built, so the new
        // window meets it from its first step. References to the earlier window are dead after
        // this call.
        platform::profile::WriteString("Tippeditor", "MaxRows", maxRows, gHauptIni);
        form.reset();
        return open(path, answers);
    }
    // Joins the five number cells with single blanks and keeps the separators of empty cells. An
    // empty row therefore reads as four blanks, and a row with just 49 in its first cell as 49
    // followed by four blanks.
    static std::string row(ui::Grid* g, int r)
    {
        std::string s;
        for (int c = 2; c <= 6; ++c)
            s += (c > 2 ? " " : "") + g->CellText(r, c).toStdString();
        return s;
    }
    std::unique_ptr<formTippeditor> form;
};

TEST_F(EditorWindow, RowLimitFromTheMainIniAndRefusedFiles)
{
    // A limit that is no number is replaced in the settings file itself: after the open below it
    // reads 10000.
    platform::profile::WriteString("Tippeditor", "MaxRows", "abc", gHauptIni);
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 4; ++i)
        rows.push_back(Row({i, 10, 20, 30, 40}));
    WriteRows(tmp("Vier.QXT"), rows);
    // a user's file at the old visible working name stays as it is
    WriteFile(tmp("Vier.$$$"), "eigen");
    formTippeditor& f = open(tmp("Vier.QXT"));
    EXPECT_EQ(platform::profile::GetString("Tippeditor", "MaxRows", "", gHauptIni), "10000");
    EXPECT_TRUE(f.Tippliste());
    EXPECT_EQ(grid(f, 1)->Rows(), 4);
    EXPECT_EQ(grid(f, 1)->CellText(2, 1), "2");
    EXPECT_EQ(row(grid(f, 1), 2), "02 10 20 30 40");
    // Row 2 holds the number 2, so its mark stands in tableau column 2. The footer counts the
    // marks of a column: 10 is in all four rows, which gives 4.
    EXPECT_EQ(grid(f, 2)->CellText(2, 2), "X");
    EXPECT_EQ(grid(f, 2)->FooterText(10), "4");
    // The path is copied because the window that owns it is replaced further down; at the end it
    // shows whether the working copy was removed.
    const std::string kopie = f.ArbeitskopiePfad();
    EXPECT_EQ(ReadRows(kopie).size(), 4u);
    EXPECT_EQ(ReadFile(tmp("Vier.$$$")), "eigen");

    // exactly the limit loads, one more row is refused
    EXPECT_EQ(grid(openUnder("4", tmp("Vier.QXT")), 1)->Rows(), 4);
    // Four rows against a limit of 3: nothing is loaded, not even the first three. From here on g
    // is the live window and f must not be used.
    formTippeditor& g = openUnder("3", tmp("Vier.QXT"), {"msgbox OK"});
    EXPECT_EQ(grid(g, 1)->Rows(), 0);
    EXPECT_EQ(messages("Funktionsabbruch wegen Maximalwert-Überschreitung"), 1);
    // After the refusal rows can still be added with button 5, but button 2, which saves, stays
    // off.
    EXPECT_TRUE(button(g, 5)->isEnabled());
    EXPECT_FALSE(button(g, 2)->isEnabled());

    // a refused type leaves nothing to save over
    WriteFile(tmp("x.csv"), "1,2");
    // This open() reuses g's window, so the checks on g below look at the state after the refused
    // file.
    open(tmp("x.csv"), {"msgbox OK"});
    EXPECT_EQ(log().back(), "msgbox\tFalscher Dateityp\tDie gewählte Datei kann nicht im Editor geladen werden!");
    EXPECT_TRUE(g.DokumentPfad().empty());
    EXPECT_TRUE(g.ArbeitskopiePfad().empty());
    EXPECT_FALSE(button(g, 2)->isEnabled());
    // the working copies went with their documents; the user's file stays
    EXPECT_FALSE(std::filesystem::exists(kopie));
    EXPECT_EQ(ReadFile(tmp("Vier.$$$")), "eigen");
}

TEST_F(EditorWindow, SystemWithAGapIsRefusedAndItsColumnTurnsRed)
{
    // The rows use 1, 2, 3, 5 and 6, so 4 is missing below the highest number. The save is
    // refused, the message names 04, and the header of column 4 turns red.
    const std::string path = system("Luecke.TXT", {"01,02,03,05,06", "01,02,03,05,06"});
    formTippeditor& f = open(path);
    EXPECT_FALSE(f.Tippliste());
    ASSERT_EQ(grid(f, 1)->Rows(), 2);
    TestResponder::Push("msgbox OK");
    f.ButtonClick(2);
    const std::string last = log().back();
    // The 38 characters are the box kind, the title of 30 characters and the two tabs after them;
    // the message text starts behind that.
    EXPECT_EQ(last.substr(0, 38), "msgbox\tFehler in der Systemabwicklung\t");
    EXPECT_NE(last.find("zwischen 1 und 6 "), std::string::npos);
    EXPECT_NE(last.find("\\n\\n04\\n\\n"), std::string::npos) << last;
    EXPECT_EQ(grid(f, 2)->Column(4).headerBack, QColor(255, 0, 0));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(4), "Fehler: Das System konnte nicht gespeichert werden!");
    // The single queued answer went to the error box. The missing folder shows that the refusal
    // came before anything was prepared on disk.
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_FALSE(std::filesystem::exists(home() + "/Systeme/Eigene"));
}

TEST_F(EditorWindow, SystemSavedWithItsBankPositionsLastUnderTheProposedName)
{
    // 1, 2 and 3 stand in every row and move to the end as 4, 5 and 6, while 4, 5 and 6 become 1,
    // 2 and 3. The first row 1 2 3 4 5 thus turns into 4 5 6 1 2 and is written sorted as
    // 01,02,04,05,06.
    const std::string path = system("Eigen.TXT", {"01,02,03,04,05", "01,02,03,04,06", "01,02,03,05,06"});
    formTippeditor& f = open(path);
    const std::string target = home() + "/Systeme/Eigene/Bank3/06_1'1_3.TXT";
    TestResponder::Push("save " + target);
    f.ButtonClick(2);
    // 1, 2 and 3 are in every row: renumbered to 4, 5, 6
    EXPECT_EQ(ReadFile(target), "01,02,04,05,06\r\n01,03,04,05,06\r\n02,03,04,05,06\r\n");
    // The window shows the renumbered rows as well, and the shared number selection reports three
    // bank numbers starting at 4.
    EXPECT_EQ(row(grid(f, 1), 1), "01 02 04 05 06");
    EXPECT_EQ(AktuelleZahlenwahl().AnzBank(), 3);
    EXPECT_EQ(AktuelleZahlenwahl().Bank()[0], 4);
    EXPECT_FALSE(std::filesystem::exists(f.ArbeitskopiePfad()));
    // The last dialog logged is the save dialog, so no message box came after it.
    EXPECT_EQ(log().back().substr(0, 5), "save\t");
}

TEST_F(EditorWindow, CancelledSaveKeepsTheListAndAnUnfinishedRowIsNamed)
{
    WriteRows(tmp("L.qxt"), {Row({1, 2, 3, 4, 5}, 1, 2, "0000042")});
    const std::string before = ReadFile(tmp("L.qxt"));
    formTippeditor& f = open(tmp("L.qxt"));
    // Cancelling the file dialog must leave the list's bytes alone and must not create a companion
    // file beside it.
    TestResponder::Push("cancel");
    f.ButtonClick(2);
    EXPECT_EQ(ReadFile(tmp("L.qxt")), before);
    EXPECT_FALSE(std::filesystem::exists(tmp("L.ini")));

    f.AddZeile();
    // Row 2 gets one number out of five. Only a box answer is queued, so the incomplete row has to
    // be reported before a file name is asked for.
    grid(f, 1)->TypeCell(2, 2, "9");
    TestResponder::Push("msgbox OK");
    f.ButtonClick(2);
    EXPECT_EQ(messages("Speichern nicht möglich"), 1);
    EXPECT_NE(log().back().find("Zeile 2 "), std::string::npos);
    EXPECT_EQ(ReadFile(tmp("L.qxt")), before);
}

// Saving an edit keeps what the user did not change: every row keeps its
// Euro numbers and slip number; no row keeps a filter state (flags, hits,
// mark), which the companion written with it says no filter gave; a row
// added in the editor gets Euro numbers 0 and the slip number "0000000".
TEST_F(EditorWindow, SavingKeepsEuroNumbersAndSlipNumbersOfEveryRow)
{
    std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), Row({6, 7, 8, 9, 10}, 3, 12, "0000002"),
                                  Row({11, 12, 13, 14, 15}, 5, 6, "0000003"),
                                  Row({16, 17, 18, 19, 20}, 7, 9, "0000004")};
    // Filter results are planted in row 3, a row that is not edited, to show that saving clears
    // them there too.
    rows[2].FilterFlags = 0x155;
    rows[2].FilterTreffer = 4;
    WriteRows(tmp("Euro.qxt"), rows);
    formTippeditor& f = open(tmp("Euro.qxt"));
    ASSERT_EQ(grid(f, 1)->Rows(), 4);
    // Column 3 is the second number, so 7 becomes 33. The grid keeps the typed order 06 33 08 09
    // 10; sorting happens on saving, which gives 6 8 9 10 33 in the file.
    grid(f, 1)->TypeCell(2, 3, "33");
    EXPECT_EQ(row(grid(f, 1), 2), "06 33 08 09 10");
    TestResponder::Push("save " + tmp("Euro.qxt"));
    TestResponder::Push("msgbox Yes");   // the list there is replaced only when asked
    f.ButtonClick(2);
    EXPECT_EQ(TestResponder::Pending(), 0u);

    std::vector<TippSatz> want = rows;
    want[1] = Row({6, 8, 9, 10, 33}, 3, 12, "0000002");
    want[2].FilterFlags = 0;
    want[2].FilterTreffer = 0;
    // The comparison covers the whole file, so a change to a Euro number, a slip number or the
    // order of rows would show.
    EXPECT_EQ(ReadFile(tmp("Euro.qxt")), Bytes(want));

    // a row added in the editor: the defaults; the others stay as stored
    f.AddZeile();
    // All five cells are filled, since a row with gaps is refused on saving. The second save must
    // also carry over the rows written by the first.
    grid(f, 1)->TypeCell(5, 2, "21");
    grid(f, 1)->TypeCell(5, 3, "22");
    grid(f, 1)->TypeCell(5, 4, "23");
    grid(f, 1)->TypeCell(5, 5, "24");
    grid(f, 1)->TypeCell(5, 6, "25");
    TestResponder::Push("save " + tmp("Euro.qxt"));
    TestResponder::Push("msgbox Yes");   // the list there is replaced only when asked
    f.ButtonClick(2);
    want.push_back(Row({21, 22, 23, 24, 25}, 0, 0, "0000000"));
    EXPECT_EQ(ReadFile(tmp("Euro.qxt")), Bytes(want));
}

// Saving over the open list goes through its owner: one that may not be
// written (owner's write bit off) is refused naming it, before any question,
// rows, companion and mode as they were; otherwise, asked, rows and companion
// are replaced and the observers told once.
TEST_F(EditorWindow, SavingOverTheOpenListGoesThroughItsOwner)
{
    const std::string list = tmp("Offen.qxt"), ini = tmp("Offen.ini");
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), Row({6, 7, 8, 9, 10}, 3, 12, "0000002")};
    // The companion claims a filter and 7 rows although the list holds 2, so a companion left as
    // it was can be told from one written anew.
    const std::string iniBefore = "[VERWENDET]\r\nFILTER=1,0\r\n[SYSTEMAUSWAHL]\r\nTIPP-ANZAHL=7\r\n"
                                  "TIPPS NACH FILTERUNG=7\r\n";
    struct Case {
        const char* what;
        std::filesystem::perms mode;
        bool saved;
    } cases[] = {
        {"read-only", std::filesystem::perms(0444), false},
        {"writable", std::filesystem::perms(0644), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each pass starts with a fresh log, because the boxes are counted per case.
        std::filesystem::remove(tmp("modal.log"));
        WriteRows(list, rows);
        // counts of the rows the list held before
        WriteFile(ini, iniBefore);
        // The mode is set after both files are written; a list already read-only could not be
        // filled by its owner.
        std::filesystem::permissions(list, c.mode);
        const std::string listBefore = ReadFile(list);
        tiplist::Document::Instance().Open(list, ini);
        std::vector<tiplist::Document::Change> told;
        // The observer is registered after Open, so told holds just what loading and saving bring
        // about. It refers to the local vector and has to be removed before that goes out of
        // scope.
        const int id = tiplist::Document::Instance().Observe(
            [&](const tiplist::Document::Notice& n) { told.push_back(n.change); });
        formTippeditor& f = open(list);
        ASSERT_EQ(grid(f, 1)->Rows(), 2);
        grid(f, 1)->TypeCell(2, 3, "33");
        TestResponder::Push("save " + list);
        // A writable list raises the question whether to replace it, a read-only one just the
        // refusal. With the wrong box the answer would not fit.
        TestResponder::Push(c.saved ? "msgbox Yes" : "msgbox OK");
        f.ButtonClick(2);
        EXPECT_EQ(TestResponder::Pending(), 0u);
        // The document is shared by the whole process, so the observer and the open list are
        // removed here before they can reach the next pass or another test.
        tiplist::Document::Instance().StopObserving(id);
        tiplist::Document::Instance().Forget();
        if (c.saved) {
            std::vector<TippSatz> want = rows;
            want[1] = Row({6, 8, 9, 10, 33}, 3, 12, "0000002");
            EXPECT_EQ(ReadFile(list), Bytes(want));
            EXPECT_EQ(platform::profile::GetString("VERWENDET", "FILTER", "", ini).substr(0, 3), "0,0");
            // Compares what the companion states with what the stored rows give, so the old count
            // of 7 may not survive.
            EXPECT_EQ(testenv::CompanionSays(ini), testenv::RowsSay(list));
            // The order matters: the list is released first, and then its rows are reported as
            // replaced.
            EXPECT_EQ(told, (std::vector<tiplist::Document::Change>{tiplist::Document::Change::Released,
                                                                    tiplist::Document::Change::RowsReplaced}));
            continue;
        }
        // The log also holds the lines of the file dialogs, so just the message boxes are picked
        // out before counting.
        std::vector<std::string> boxes;
        for (const auto& l : log())
            if (l.rfind("msgbox\t", 0) == 0)
                boxes.push_back(l);
        ASSERT_EQ(boxes.size(), 1u);
        const std::string box = boxes[0];
        EXPECT_NE(box.find(list + "\\nDie Datei ist schreibgeschützt"), std::string::npos) << box;
        EXPECT_TRUE(ReadFile(list) == listBefore);
        EXPECT_EQ(ReadFile(ini), iniBefore);
        EXPECT_EQ(std::filesystem::status(list).permissions() & std::filesystem::perms::all, c.mode);
        EXPECT_TRUE(told.empty());
        // Write permission is given back so that the next pass can write its rows to the same
        // path.
        std::filesystem::permissions(list, std::filesystem::perms(0644));
    }
}

// A list whose folder takes no working copy is shown with a message, never
// as an empty grid, and every save refuses with the reason.
TEST_F(EditorWindow, ListInAFolderThatTakesNoWorkingCopyIsOnlyShown)
{
    const std::string dir = tmp("fest");
    std::filesystem::create_directories(dir);
    WriteRows(dir + "/L.qxt", {Row({1, 2, 3, 4, 5}, 3, 4, "0000007"), Row({6, 7, 8, 9, 10}, 5, 6, "0000008")});
    // The bytes are read before the folder is locked. On Linux the immutable flag keeps entries
    // from being added or removed, but does not by itself stop writing into a file already there,
    // so the comparison at the end still means something.
    const std::string before = ReadFile(dir + "/L.qxt");
    if (std::system(("chattr +i '" + dir + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "no immutable folders here";
    // The destructor lifts the flag on every way out of the test, including an ASSERT that returns
    // early. Otherwise the folder could not be removed in the clean-up.
    struct Unlock {
        std::string d;
        ~Unlock() { std::system(("chattr -i '" + d + "'").c_str()); }
    } unlock{dir};
    formTippeditor& f = open(dir + "/L.qxt", {"msgbox OK"});
    EXPECT_EQ(messages("Nur zur Ansicht"), 1);
    ASSERT_EQ(grid(f, 1)->Rows(), 2);
    EXPECT_EQ(row(grid(f, 1), 2), "06 07 08 09 10");

    grid(f, 1)->TypeCell(1, 2, "44");
    // Just a box answer is queued: the save has to refuse before any file dialog opens, even
    // though a cell was edited.
    TestResponder::Push("msgbox OK");
    f.ButtonClick(2);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(messages("Fehler in SaveFile"), 1);
    EXPECT_NE(log().back().find("L.qxt kann nicht gespeichert werden"), std::string::npos);
    EXPECT_EQ(ReadFile(dir + "/L.qxt"), before);
}

TEST_F(EditorWindow, TableauColoursOfASystem)
{
    // positions 1..10 without 7
    const std::string path =
        system("S.TXT", {"01,02,03,04,05", "06,08,09,10,01", "02,03,04,05,06"});
    formTippeditor& f = open(path);
    // Turns a header colour into one letter so that a run of columns can be compared as a string:
    // B is blue, R is red, a dash is no colour set and a question mark is some other colour.
    auto look = [&](int n) {
        const QColor b = grid(f, 2)->Column(n).headerBack;
        return b == QColor(0, 0, 255) ? 'B' : b == QColor(255, 0, 0) ? 'R' : b.isValid() ? '?' : '-';
    };
    std::string looks;
    for (int n = 1; n <= 12; ++n)
        looks += look(n);
    // 7 is unused and stays neutral on loading even though 8 to 10 are in use; 11 and 12 lie above
    // the highest number.
    EXPECT_EQ(looks, "BBBBBB-BBB--");
    // the last mark of 8 goes while 10 is still used: red
    f.ToggleKreuz(2, 8, Qt::LeftButton);
    EXPECT_EQ(look(8), 'R');
    EXPECT_EQ(grid(f, 2)->Column(8).footerFore, QColor(255, 0, 0));
    EXPECT_TRUE(grid(f, 2)->Column(8).footerBold);
    // The emptied cell leaves a gap and the numbers after it do not move up, hence the two blanks
    // after 06.
    EXPECT_EQ(row(grid(f, 1), 2), "06  09 10 01");
    // then 10, the highest: neutral, and so is nothing below 9
    f.ToggleKreuz(2, 10, Qt::LeftButton);
    EXPECT_EQ(look(10), '-');
    EXPECT_EQ(look(9), 'B');
    // a right click changes no cell
    f.ToggleKreuz(1, 1, Qt::RightButton);
    EXPECT_EQ(grid(f, 2)->CellText(1, 1), "X");
}

TEST_F(EditorWindow, RowsAddedUpToTheLimitRangeDeleteAndSwap)
{
    std::vector<TippSatz> rows;
    for (int i = 1; i <= 8; ++i)
        rows.push_back(Row({i, 10 + i, 25, 30, 40}, 1, 2, "000000" + std::to_string(i)));
    // Row 1 gets 7 as its second number, so the swap further down meets 7 in different columns:
    // here in the second place, in the row of i = 7 in the first.
    rows[0] = Row({3, 7, 19, 25, 40});
    WriteRows(tmp("A.qxt"), rows);
    formTippeditor& f = openUnder("10", tmp("A.qxt"));
    // Five more rows are asked for, but eight plus five is 13 against a limit of 10. Two are
    // added, and three limit messages are expected for the three that do not fit.
    for (const char* a : {"input 5", "msgbox OK", "msgbox OK", "msgbox OK"})
        TestResponder::Push(a);
    ctl::At<ui::MenuButton>(f, "cmdButton", 5)->ChooseItem(1);
    EXPECT_EQ(grid(f, 1)->Rows(), 10);
    EXPECT_EQ(messages("Tippeditor-Reihenbegrenzung"), 3);
    EXPECT_FALSE(button(f, 5)->isEnabled());
    // The row choice for deleting grows with the list and now offers ten entries.
    EXPECT_EQ(ctl::At<QComboBox>(f, "txtDelete", 1)->count(), 10);

    // the empty rows go again; then 3..5 of the eight
    ctl::At<QComboBox>(f, "txtDelete", 0)->setEditText("9");
    ctl::At<QComboBox>(f, "txtDelete", 1)->setEditText("10");
    ASSERT_TRUE(button(f, 12)->isEnabled());
    f.ButtonClick(12);
    // Deleting reaches the working copy too, not just the grid.
    EXPECT_EQ(ReadRows(f.ArbeitskopiePfad()).size(), 8u);
    ASSERT_EQ(grid(f, 1)->Rows(), 8);
    ctl::At<QComboBox>(f, "txtDelete", 0)->setEditText("3");
    ctl::At<QComboBox>(f, "txtDelete", 1)->setEditText("3");
    // The same row as start and end does not count as a range, so the delete button stays off.
    EXPECT_FALSE(button(f, 12)->isEnabled());
    ctl::At<QComboBox>(f, "txtDelete", 1)->setEditText("5");
    f.ButtonClick(12);
    std::string firsts;
    for (int r = 1; r <= grid(f, 1)->Rows(); ++r)
        firsts += grid(f, 1)->CellText(r, 2).toStdString() + " ";
    // Rows 3 to 5 began with 03, 04 and 05. The 03 still at the front belongs to row 1, which was
    // given other numbers above.
    EXPECT_EQ(firsts, "03 02 06 07 08 ");
    EXPECT_EQ(ReadRows(f.ArbeitskopiePfad()).size(), 5u);

    // 7 for 12 wherever a row holds 7 but not 12; 12 takes 7's place
    ctl::At<QLineEdit>(f, "txtTauschen", 0)->setText("7");
    // The swap needs two different numbers from 1 to 50: first they are equal, then the second is
    // 51, and both times the button stays off.
    ctl::At<QLineEdit>(f, "txtTauschen", 1)->setText("7");
    EXPECT_FALSE(button(f, 13)->isEnabled());
    ctl::At<QLineEdit>(f, "txtTauschen", 1)->setText("51");
    EXPECT_FALSE(button(f, 13)->isEnabled());
    ctl::At<QLineEdit>(f, "txtTauschen", 1)->setText("12");
    ASSERT_TRUE(button(f, 13)->isEnabled());
    f.ButtonClick(13);
    EXPECT_EQ(row(grid(f, 1), 1), "03 12 19 25 40");
    EXPECT_EQ(row(grid(f, 1), 4), "12 17 25 30 40");
    // This row already held 12 and no 7, so the swap leaves it alone.
    EXPECT_EQ(row(grid(f, 1), 2), "02 12 25 30 40");
    const auto saved = ReadRows(f.ArbeitskopiePfad());
    EXPECT_EQ(std::vector<int>(saved[0].Zahlen, saved[0].Zahlen + 5), (std::vector<int>{3, 12, 19, 25, 40}));
}

TEST_F(EditorWindow, CrossLineAndRandomRowsAndTheNumberCheck)
{
    // Nothing has been written at this path; the editor then offers an empty document that takes
    // rows.
    formTippeditor& f = open(tmp("Neu.qxt"));
    for (int i = 0; i < 5; ++i)
        f.AddZeile();
    button(f, 7)->click();
    EXPECT_EQ(f.Kreuzlinienmodus(), 1);
    button(f, 9)->click();
    EXPECT_EQ(f.Kreuzlinienmodus(), 3);
    // The cross-line modes exclude each other: choosing button 9 releases button 7.
    EXPECT_FALSE(ctl::At<ui::CheckButton>(f, "cmdButton", 7)->Checked());
    button(f, 7)->click();
    // The line starts in the current row 3 and goes down to the last row, one number higher each
    // time. After 50 it wraps to 1, which gives 49, 50 and 01.
    grid(f, 2)->SetCurrentCell(3, 1);
    f.DrawKreuzlinie(49);
    EXPECT_EQ(row(grid(f, 1), 3), "49    ");
    EXPECT_EQ(row(grid(f, 1), 4), "50    ");
    EXPECT_EQ(row(grid(f, 1), 5), "01    ");
    EXPECT_EQ(grid(f, 2)->CellText(5, 1), "X");

    // typing above 50 empties the cell with a message; 50 marks the tableau
    TestResponder::Push("msgbox OK");
    grid(f, 1)->TypeCell(1, 2, "51");
    EXPECT_EQ(log().back(), "msgbox\tEingabefehler\tDie eingegebene Zahl war größer als 50\\nBitte wiederholen Sie die "
                            "Eingabe");
    EXPECT_EQ(grid(f, 1)->CellText(1, 2), "");
    grid(f, 1)->TypeCell(1, 2, "50");
    EXPECT_EQ(grid(f, 2)->CellText(1, 50), "X");

    // random rows: only with the generator on, only from the range
    ctl::At<QLineEdit>(f, "txtRnd", 0)->setText("45");
    ctl::At<QLineEdit>(f, "txtRnd", 1)->setText("50");
    grid(f, 1)->ClickCell(2, 1);
    grid(f, 1)->EndEdit();
    EXPECT_EQ(row(grid(f, 1), 2), "    ");
    button(f, 10)->click();
    // The draw is random, so it is repeated 20 times to give a number outside the range a chance
    // to show up.
    for (int i = 0; i < 20; ++i) {
        grid(f, 1)->ClickCell(2, 1);
        grid(f, 1)->EndEdit();
        for (int c = 2; c <= 6; ++c) {
            const int v = grid(f, 1)->CellText(2, c).toInt();
            ASSERT_TRUE(v >= 45 && v <= 50) << row(grid(f, 1), 2);
        }
    }
    ctl::At<QLineEdit>(f, "txtRnd", 2)->setText("");
    TestResponder::Push("msgbox OK");
    f.ButtonClick(11);
    EXPECT_EQ(messages("Zufallsbereich"), 1);
    ctl::At<QLineEdit>(f, "txtRnd", 2)->setText("5");
    // From 48 to 50 there are three numbers, too few for a row of five, so the range is refused as
    // the empty field was before.
    ctl::At<QLineEdit>(f, "txtRnd", 0)->setText("48");
    TestResponder::Push("msgbox OK");
    f.ButtonClick(11);
    EXPECT_EQ(messages("Zufallsbereich"), 2);
}

TEST_F(EditorWindow, CellEditorTakesDigitsAndAdvances)
{
    formTippeditor& f = open(tmp("Neu.qxt"));
    f.AddZeile();
    f.AddZeile();
    grid(f, 1)->EditCell(2, 6);
    ASSERT_TRUE(grid(f, 1)->Editing());
    QLineEdit* ed = nullptr;
    // Takes the line edit that is not hidden, since the viewport may hold others that are not in
    // use.
    for (QLineEdit* e : grid(f, 1)->View()->viewport()->findChildren<QLineEdit*>())
        if (!e->isHidden())
            ed = e;
    ASSERT_TRUE(ed);
    // The x is dropped and the two digits make 42. The second digit completes the cell, and the
    // editor moves on without Enter.
    keys(ed, "4x2");
    QApplication::processEvents();
    // from Z5 of the last row on to Z1 of the first
    EXPECT_EQ(grid(f, 1)->CellText(2, 6), "42");
    EXPECT_EQ(grid(f, 1)->CurrentRow(), 1);
    EXPECT_EQ(grid(f, 1)->CurrentCol(), 2);
    EXPECT_TRUE(grid(f, 1)->Editing());
}

TEST_F(EditorWindow, HelpPanelShowsTheShippedTextOrNamesTheMissingFile)
{
    formTippeditor& f = open(tmp("Neu.qxt"));
    // The file is removed after the window is loaded, so it is the click that has to notice it is
    // missing.
    std::filesystem::remove(home() + "/Dokumente/EditorInfo.rtf");
    TestResponder::Push("msgbox OK");
    button(f, 6)->click();
    EXPECT_EQ(log().back(), "msgbox\tDatei fehlt\tDie Datei \"" + home() + "/Dokumente/EditorInfo.rtf\"fehlt.");
    EXPECT_TRUE(ctl::Named<ui::RichTextBox>(f, "RTBA")->isHidden());
    WriteFile(home() + "/Dokumente/EditorInfo.rtf", "{\\rtf1\\ansi {\\b Hilfe}\\par Zeile zwei}");
    // The failed click has not switched the panel's state: this one opens it and finds the file
    // written in the meantime. The next click closes it.
    button(f, 6)->click();
    EXPECT_FALSE(ctl::Named<ui::RichTextBox>(f, "RTBA")->isHidden());
    EXPECT_EQ(ctl::Named<ui::RichTextBox>(f, "RTBA")->toPlainText(), "Hilfe\nZeile zwei");
    button(f, 6)->click();
    EXPECT_TRUE(ctl::Named<ui::RichTextBox>(f, "RTBA")->isHidden());
}

} // namespace

} // namespace test_formTippeditor_cases
