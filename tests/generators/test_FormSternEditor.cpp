// The Euro-number editor driven offscreen: the rules of ticking, the rewrite
// of the open list or of chosen lists, sequences, the sequence table with its
// file, check and joining, copies per sequence and the printout.
#include "Pdf.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "generators/FormSternEditor.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/DirList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridAdd.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "KeyDrive.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

namespace fs = std::filesystem;
namespace test_FormSternEditor_cases {
using platform::modal::TestResponder;
using namespace testenv;

namespace {

using Pairs = std::vector<std::pair<int, int>>;

// Builds small tip lists on disk, lets the editor window change their Euro numbers and reads the
// pairs back in file order to compare them. The lists start with the pair 11 and 12 in each row,
// so another pair can only come from the window. Lists, the open list's name and the saved
// sequences have to be in place before the window opens, as it reads them while loading; therefore
// each test opens the window itself. The second fixture adds the table of named sequences, which
// can be joined, saved, printed or turned into copies of the chosen lists.
Pairs EuroPairs(const std::string& path)
{
    Pairs p;
    for (const auto& r : ReadRows(path))
        p.emplace_back(r.Eurozahlen[0], r.Eurozahlen[1]);
    return p;
}

// Unlike the lists, the window does not belong to SetUp. A test first writes its files and names
// the open list, and then calls open().
class SternEditor : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        // This count decides how many boxes and bank buttons the window builds, and it is the
        // largest number the sequence check accepts.
        gAnzStars = 12;
        gControlsIni = home() + "/INI/Controls.ini";
        fs::create_directories(home() + "/INI");
        tips = home() + "/Tipps";
        fs::create_directories(tips);
        gTipplistenOrdner = tips + "/";
    }
    void TearDown() override
    {
        // The window is destroyed first, while the folder, the watch file and the log name still
        // exist.
        f.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
    // Loading has to come before the activation, as it would in a window shown on screen. A second
    // call builds the new window before the old one is released, so a test that wants saved values
    // back has to close the old one first.
    void open()
    {
        f = std::make_unique<FormSternEditor>();
        f->resize(1200, 700);
        f->EnsureLoaded();
        f->Form_Activate();
    }
    std::string list(const std::string& name, int rows)
    {
        std::vector<TippSatz> r;
        // The fifth number runs from 5 to 44 and then starts again, and the last text counts up
        // from 2000000, so the rows can be told apart although their Euro numbers are the same.
        for (int i = 0; i < rows; ++i)
            r.push_back(Row({1, 2, 3, 4, 5 + i % 40}, 11, 12, std::to_string(2000000 + i)));
        const std::string p = tips + "/" + name;
        WriteRows(p, r);
        return p;
    }
    // Takes the numbers themselves and turns them into indexes from 0. It clicks, so a number
    // already ticked is unticked by the same call.
    void tick(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            ctl::At<QCheckBox>(*f, "chkSTAR", static_cast<size_t>(n - 1))->click();
    }
    // Adds to the selection and clears nothing, so tests that need an exact choice unselect the
    // rest first. A name that is not listed is passed over silently.
    void selectFile(const std::string& name)
    {
        for (int i = 0; i < ctl::Named<ui::FileList>(*f, "File1")->ListCount(); ++i)
            if (ctl::Named<ui::FileList>(*f, "File1")->List(i).toStdString() == name)
                ctl::Named<ui::FileList>(*f, "File1")->SetSelected(i, true);
    }
    std::string log() { return ReadFile(tmp("modal.log")); }
    QString panel(int p) { return ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(p); }
    // Three values in the order of the options: direkt, zufällig, fortlaufend.
    std::vector<bool> enabled()
    {
        std::vector<bool> e;
        for (auto* o : ctl::All<QRadioButton>(*f, "optVerteilungsart"))
            e.push_back(o->isEnabled());
        return e;
    }
    std::vector<bool> chosen()
    {
        std::vector<bool> e;
        for (auto* o : ctl::All<QRadioButton>(*f, "optVerteilungsart"))
            e.push_back(o->isChecked());
        return e;
    }

    std::unique_ptr<FormSternEditor> f;
    std::string tips;
};

TEST_F(SternEditor, TicksDecideOptionsBankAndTheButton)
{
    open();
    ASSERT_EQ(ctl::All<QCheckBox>(*f, "chkSTAR").size(), 12u);
    ASSERT_EQ(ctl::All<QRadioButton>(*f, "chkBank").size(), 12u);
    EXPECT_EQ(ctl::At<QCheckBox>(*f, "chkSTAR", 11)->objectName(), "chkSTAR(11)");
    EXPECT_EQ(ctl::At<QRadioButton>(*f, "chkBank", 11)->text(), "12");
    EXPECT_EQ(f->windowTitle(), "Eurozahlen-Editor");
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());

    // Two numbers form exactly one pair. There is nothing to distribute, so only the direct option
    // is offered, and it is chosen without a click.
    tick({3, 8});
    EXPECT_EQ(enabled(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(chosen(), (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());
    // A bank number has to be one of the ticked ones, so just the buttons of 3 and 8, at the
    // indexes 2 and 7, can be used.
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(ctl::At<QRadioButton>(*f, "chkBank", static_cast<size_t>(i))->isEnabled(), i == 2 || i == 7) << i;

    // With three numbers there are several pairs, so the direct option goes and the other two open
    // up, with none of them chosen yet.
    tick({10});
    EXPECT_EQ(enabled(), (std::vector<bool>{false, true, true}));
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, false})) << "direkt is off and lost its choice";
    ctl::At<QRadioButton>(*f, "optVerteilungsart", 1)->click();
    ctl::At<QRadioButton>(*f, "optVerteilungsart", 2)->click();
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, true}));

    // one bank at most; unticking its number clears it
    ctl::At<QRadioButton>(*f, "chkBank", 2)->click();
    ctl::At<QRadioButton>(*f, "chkBank", 9)->click();
    EXPECT_FALSE(ctl::At<QRadioButton>(*f, "chkBank", 2)->isChecked());
    EXPECT_TRUE(ctl::At<QRadioButton>(*f, "chkBank", 9)->isChecked());
    // This second click on 10 unticks it and leaves 3 and 8.
    tick({10});
    EXPECT_FALSE(ctl::At<QRadioButton>(*f, "chkBank", 9)->isChecked());
    EXPECT_FALSE(ctl::At<QRadioButton>(*f, "chkBank", 9)->isEnabled());
    // the right button and a click on the frame clear it too
    ctl::At<QRadioButton>(*f, "chkBank", 7)->click();
    const QPoint at(3, 3);
    QMouseEvent right(QEvent::MouseButtonPress, at, ctl::At<QRadioButton>(*f, "chkBank", 7)->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    // The event is sent straight to the button, since a right click has no counterpart to click().
    // The left press that chose the bank went through the normal way.
    QApplication::sendEvent(ctl::At<QRadioButton>(*f, "chkBank", 7), &right);
    EXPECT_FALSE(ctl::At<QRadioButton>(*f, "chkBank", 7)->isChecked());
    ctl::At<QRadioButton>(*f, "chkBank", 2)->click();
    emit ctl::Named<ui::Frame>(*f, "sevFrame3")->FrameClick();
    EXPECT_FALSE(ctl::At<QRadioButton>(*f, "chkBank", 2)->isChecked());

    // One number is left and cannot form a pair, so no option and no run is possible.
    tick({8});
    EXPECT_EQ(enabled(), (std::vector<bool>{false, false, false}));
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());
    // the sequence mode locks the three frames and allows the run
    ctl::Named<ui::Frame>(*f, "sevFrame4")->ScriptSet("1");
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame2")->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame3")->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());
    // Leaving the sequence mode gives the frames back.
    ctl::Named<ui::Frame>(*f, "sevFrame4")->ScriptSet("0");
    EXPECT_TRUE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isEnabled());
}

TEST_F(SternEditor, ControlValuesComeBackNextTime)
{
    open();
    tick({2, 5, 9});
    ctl::At<QRadioButton>(*f, "optVerteilungsart", 1)->click();
    ctl::Named<QLineEdit>(*f, "txtSequenz")->setText("1,2 3,4");
    // The values are written when the window closes, so the file can be read only after this.
    f->close();
    const std::string ini = ReadFile(gControlsIni);
    EXPECT_NE(ini.find("[FormSternEditor]"), std::string::npos) << ini;
    open();
    EXPECT_TRUE(ctl::At<QCheckBox>(*f, "chkSTAR", 4)->isChecked());
    EXPECT_TRUE(ctl::At<QRadioButton>(*f, "optVerteilungsart", 1)->isChecked());
    // The option is enabled only with three or more ticks. Finding it both chosen and enabled
    // shows that the ticks came back and their rules were applied again.
    EXPECT_TRUE(ctl::At<QRadioButton>(*f, "optVerteilungsart", 1)->isEnabled());
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtSequenz")->text(), "1,2 3,4");
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());
}

TEST_F(SternEditor, TheOpenListIsRewrittenWhenNoListIsChosen)
{
    const std::string offen = list("Offen.qxt", 4);
    list("Andere.qxt", 2);
    testenv::NameOpenList(offen, testenv::OpenCompanion());
    open();
    // the folder of the open list, with the list chosen in it
    EXPECT_EQ(ctl::Named<ui::DirList>(*f, "Dir1")->Path().toStdString(), tips);
    ASSERT_EQ(ctl::Named<ui::FileList>(*f, "File1")->ListCount(), 2);
    EXPECT_TRUE(ctl::Named<ui::FileList>(*f, "File1")->Selected(1));
    // Opening had chosen the open list in the file box. Taking that choice away leaves the open
    // list itself as the one to be changed.
    ctl::Named<ui::FileList>(*f, "File1")->SetSelected(1, false);

    tick({3, 8});
    ctl::At<QRadioButton>(*f, "optVerteilungsart", 0)->click();
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(EuroPairs(offen), (Pairs{{3, 8}, {3, 8}, {3, 8}, {3, 8}}));
    EXPECT_EQ(panel(2), "FERTIG, Eurozahlen wurden DIREKT ersetzt");
    EXPECT_EQ(testenv::OpenList(), offen);

    // three ticked without "zufällig": fortlaufend, and the option shows it
    tick({1});
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_TRUE(ctl::At<QRadioButton>(*f, "optVerteilungsart", 2)->isChecked());
    // The pairs of 1, 3 and 8 come in ascending order, 1-3, 1-8, 3-8, and the fourth row starts
    // again with the first.
    EXPECT_EQ(EuroPairs(offen), (Pairs{{1, 3}, {1, 8}, {3, 8}, {1, 3}}));
    EXPECT_EQ(panel(2), "FERTIG, Eurozahlen wurden FORTLAUFEND ersetzt");
}

TEST_F(SternEditor, ChosenListsEachStartTheirCycleAndTheOpenOneStays)
{
    const std::string offen = list("Offen.qxt", 3), b = list("B.qxt", 4), c = list("C.QXT", 2);
    testenv::NameOpenList(offen, testenv::OpenCompanion());
    open();
    // The open list was chosen when the window opened and would be rewritten along with the
    // others.
    for (int i = 0; i < ctl::Named<ui::FileList>(*f, "File1")->ListCount(); ++i)
        ctl::Named<ui::FileList>(*f, "File1")->SetSelected(i, false);
    selectFile("B.qxt");
    selectFile("C.QXT");
    tick({2, 5, 9});
    ctl::At<QRadioButton>(*f, "optVerteilungsart", 2)->click();
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(EuroPairs(b), (Pairs{{2, 5}, {2, 9}, {5, 9}, {2, 5}}));
    // B has four rows and ends on the first pair again. A cycle carried over would start C with 2
    // and 9, but it starts with 2 and 5.
    EXPECT_EQ(EuroPairs(c), (Pairs{{2, 5}, {2, 9}}));
    EXPECT_EQ(EuroPairs(offen), (Pairs{{11, 12}, {11, 12}, {11, 12}}));
    EXPECT_EQ(testenv::OpenList(), offen);
    // The file box stands in the order B, C, Offen, so these are the two rewritten lists. Their
    // choice is gone after the run, and another click does not change them again.
    EXPECT_FALSE(ctl::Named<ui::FileList>(*f, "File1")->Selected(0));
    EXPECT_FALSE(ctl::Named<ui::FileList>(*f, "File1")->Selected(1));
}

TEST_F(SternEditor, WithoutAnOpenListOnlyChosenListsChangeAndNoneStaysOpen)
{
    const std::string b = list("B.qxt", 2);
    // Without an open list the window falls back to the tip folder and chooses nothing in it.
    testenv::NameOpenList("", testenv::OpenCompanion());
    open();
    EXPECT_EQ(ctl::Named<ui::DirList>(*f, "Dir1")->Path().toStdString(), tips) << "the tip folder";
    tick({4, 6});
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    // With no list chosen and none open the run has no target. The click must end quietly and
    // leave the rows as they were.
    EXPECT_EQ(EuroPairs(b), (Pairs{{11, 12}, {11, 12}})) << "nothing chosen, nothing open";
    selectFile("B.qxt");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(EuroPairs(b), (Pairs{{4, 6}, {4, 6}}));
    // Rewriting a chosen list does not make it the open one.
    EXPECT_TRUE(testenv::OpenList().empty());
}

// A user's file at the old visible work name beside the list stays byte
// for byte; a rewrite on a full disk names the list and the reason in one
// box, says no "FERTIG" and leaves the list and nothing of its own.
TEST_F(SternEditor, AFailedRewriteNamesTheListAndSaysNoFertig)
{
    const std::string voll = tips + "/Voll";
    SmallDisk disk(voll, 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string offen = voll + "/Offen.qxt";
    // The list is made in the normal folder and copied over while there is still room. Its 3000
    // rows of 24 bytes take 72000 bytes.
    fs::copy_file(list("Offen.qxt", 3000), offen);
    const std::string was = ReadFile(offen);
    WriteFile(voll + "/Offen.qx$", "eigen");
    testenv::NameOpenList(offen, testenv::OpenCompanion());
    open();
    // The test means nothing unless the window works on the small disk, so it stops here if
    // another folder came up.
    ASSERT_EQ(ctl::Named<ui::DirList>(*f, "Dir1")->Path().toStdString(), voll);
    tick({3, 8});
    // The disk is filled only after the window has opened, so that the rewrite and not the loading
    // meets the lack of space.
    disk.Fill();
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    // Freed before anything is checked, so the folder then holds only the two files and whatever
    // the run might have left.
    disk.Free();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // Counted and not just searched for, because a second box would mean that one failure was
    // reported twice.
    EXPECT_EQ(testenv::Occurrences(log(), "msgbox\t"), 1u) << log();
    EXPECT_NE(log().find(offen), std::string::npos) << log();
    EXPECT_NE(log().find(std::strerror(ENOSPC)), std::string::npos) << log();
    EXPECT_EQ(panel(2).toStdString().find("FERTIG"), std::string::npos);
    EXPECT_EQ(ReadFile(offen), was);
    EXPECT_EQ(ReadFile(voll + "/Offen.qx$"), "eigen");
    auto danach = FolderFiles(voll);
    EXPECT_EQ(danach.size(), 2u) << "the list and the user's file, nothing of the run";
}

// A list that may not be written, open or chosen, keeps its bytes and mode;
// one box names it, and the panel says no "FERTIG".
TEST_F(SternEditor, AListThatMayNotBeWrittenIsRefusedNamingIt)
{
    struct Case {
        const char* name;
        bool chosen;      // chosen in the file list, else the open list
        bool immutable;   // chattr +i, else mode 444
        const char* why;
    };
    for (const Case c : {Case{"offen 444", false, false, "schreibgeschützt"},
                         Case{"gewählt unveränderlich", true, true, "unveränderlich"}}) {
        SCOPED_TRACE(c.name);
        // Both lists are written anew in each pass, which needs the protection of the pass before
        // to be lifted by then.
        const std::string offen = list("Offen.qxt", 3), b = list("B.qxt", 2);
        const std::string target = c.chosen ? b : offen;
        const std::string was = ReadFile(target);
        struct stat st0;
        ASSERT_EQ(::stat(target.c_str(), &st0), 0);
        // Holds the flag only while the window works. It lives outside the branch so that it can
        // be released after the click in both cases.
        std::optional<ImmutableFile> fixed;
        if (c.immutable) {
            fixed.emplace(target);
            if (!fixed->Set())
                continue;   // a file system without the flag
        } else {
            ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
        }
        testenv::NameOpenList(offen, testenv::OpenCompanion());
        // The log grows over the passes, so without this the message of the first case could still
        // be found in the second.
        fs::remove(tmp("modal.log"));
        open();
        // Empties the choice made on opening. The first case then falls back to the open list, and
        // the second chooses only B.
        for (int i = 0; i < ctl::Named<ui::FileList>(*f, "File1")->ListCount(); ++i)
            ctl::Named<ui::FileList>(*f, "File1")->SetSelected(i, false);
        if (c.chosen)
            selectFile("B.qxt");
        tick({3, 8});
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
        // The flag is taken off before the checks, as the mode could not be set back and the file
        // not be removed while it stands.
        fixed.reset();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        EXPECT_NE(log().find("msgbox\tTippliste schreibgeschützt\tDie Tippliste\\n" + target + "\\nist "
                             + c.why + " und wird nicht verändert."),
                  std::string::npos)
            << log();
        EXPECT_EQ(panel(2).toStdString().find("FERTIG"), std::string::npos);
        EXPECT_EQ(ReadFile(target), was);
        struct stat st;
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        // A refusal that had changed the mode for a moment and not put it back would show here,
        // for 444 as well as for the untouched mode.
        EXPECT_EQ(st.st_mode & 0777, c.immutable ? st0.st_mode & 0777 : 0444u);
        ::chmod(target.c_str(), 0644);
        // The next pass writes its lists first and then builds a new window, so this one must not
        // stay alive with the old state.
        f.reset();
    }
}

TEST_F(SternEditor, SequenceBoxFiltersKeysAndItsTextIsWritten)
{
    const std::string offen = list("Offen.qxt", 4);
    testenv::NameOpenList(offen, testenv::OpenCompanion());
    open();
    // With nothing chosen the run below works on the open list.
    ctl::Named<ui::FileList>(*f, "File1")->SetSelected(0, false);
    keys(ctl::Named<QLineEdit>(*f, "txtSequenz"), "3");
    key(ctl::Named<QLineEdit>(*f, "txtSequenz"), Qt::Key_Semicolon, ";");
    EXPECT_EQ(panel(2), "unerlaubtes Zeichen!");
    keys(ctl::Named<QLineEdit>(*f, "txtSequenz"), ",8 ");
    // The next key that is accepted clears the message about the refused one.
    EXPECT_EQ(panel(2), "");
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtSequenz")->text(), "3,8 ");

    ctl::Named<ui::Frame>(*f, "sevFrame4")->ScriptSet("1");
    ctl::Named<QLineEdit>(*f, "txtSequenz")->setText("3;8\t2.9");  // pasted text is not filtered
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    // The run cleans the text before it uses it: a semicolon or a point between two numbers
    // becomes a comma, and the tab becomes a blank. The box shows the cleaned text afterwards.
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtSequenz")->text(), "3,8 2,9");
    // The sequence has two pairs, so the four rows take it twice.
    EXPECT_EQ(EuroPairs(offen), (Pairs{{3, 8}, {2, 9}, {3, 8}, {2, 9}}));
    EXPECT_EQ(panel(2), "FERTIG: Eurozahlen-Sequenz wurde eingesetzt.");

    // an empty text is the insertion's error; the list stays
    ctl::Named<QLineEdit>(*f, "txtSequenz")->setText("");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_NE(log().find("Sequenz einsetzen\tBeim Einsetzen der Eurozahlen-Sequenz ist ein Fehler aufgetreten!"),
              std::string::npos)
        << log();
    EXPECT_EQ(EuroPairs(offen), (Pairs{{3, 8}, {2, 9}, {3, 8}, {2, 9}}));
}

// The sequence file has to exist before open(), which reads it into the table. Its last line has
// no semicolon, so it loads as a name with an empty sequence.
class SequenceTable : public SternEditor {
protected:
    void SetUp() override
    {
        SternEditor::SetUp();
        file = home() + "/Textdateien/EuroSEQUENZEN.txt";
        WriteFile(file, "Mai;3,8 2,9\r\nJuni;1,2 3,4 5,6\r\nNurName\r\n");
        open();
    }
    ui::Grid& g() { return *ctl::Named<ui::Grid>(*f, "sevGrid1"); }
    std::string file;
};

TEST_F(SequenceTable, LoadsTicksAndCounts)
{
    ASSERT_EQ(g().Rows(), 3);
    EXPECT_EQ(g().CellText(3, 2), "NurName");
    EXPECT_EQ(g().CellText(3, 3), "");
    EXPECT_EQ(g().FooterText(1), "0");
    // The footer shows the number of ticked rows under column 1 and the number of all rows under
    // column 2.
    EXPECT_EQ(g().FooterText(2), "v. 3");
    EXPECT_FALSE(f->RowsTicked());

    // A click in column 1 sets the tick, while a click on the sequence in column 3 only describes
    // it in the panel.
    g().ClickCell(2, 1);
    EXPECT_EQ(g().CellText(2, 1), "1");
    EXPECT_EQ(g().FooterText(1), "1");
    EXPECT_TRUE(f->RowsTicked());
    g().ClickCell(2, 3);
    // The length counts the whole text: three pairs of three characters and two blanks make 11.
    EXPECT_EQ(panel(3), "3 Sequenzen in der Zeile Juni = 11 Zeichen");
    // the header unticks all when one is ticked, else ticks all
    g().ClickHeader(1);
    EXPECT_EQ(g().FooterText(1), "0");
    g().ClickHeader(1);
    EXPECT_EQ(g().FooterText(1), "3");
}

TEST_F(SequenceTable, AddWaitsForTheRowBeingAddedAndDelRemovesTheSelected)
{
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    ASSERT_EQ(g().Rows(), 4);
    // The new row stays in this state until its editing ends, and the state is what holds back a
    // second row.
    EXPECT_EQ(ui::RowEditState(g()), ui::GridEditState::AddingRow);
    EXPECT_EQ(g().CurrentCol(), 2);
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(g().Rows(), 4) << "still adding the last one";
    g().EndEdit();
    EXPECT_EQ(ui::RowEditState(g()), ui::GridEditState::None);
    // Editing an existing row has a state of its own, so it is not mistaken for a row being added.
    g().EditCell(1, 3);
    EXPECT_EQ(ui::RowEditState(g()), ui::GridEditState::EditingRow);
    g().EndEdit();
    EXPECT_EQ(g().FooterText(2), "v. 4");

    g().ClickCell(2, 1);  // the tick stays with its row
    g().ClearSelection();
    g().SelectRow(1);
    // Rows 1 and 4 are selected and not row 2, which only carries a tick. Deleting goes by the
    // selection.
    g().SelectRow(4);
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    ASSERT_EQ(g().Rows(), 2);
    EXPECT_EQ(g().CellText(1, 2), "Juni");
    // Juni moved up from row 2 to row 1 and took its tick along, so the footer still counts one.
    EXPECT_EQ(g().CellText(1, 1), "1");
    EXPECT_EQ(g().CellText(2, 2), "NurName");
    EXPECT_EQ(g().FooterText(1), "1");
    EXPECT_EQ(g().FooterText(2), "v. 2");
}

TEST_F(SequenceTable, SaveChecksThenWritesTheFile)
{
    // a pair beyond the Euro numbers: the message names it, nothing saved
    g().TypeCell(2, 3, "1,2 4,13");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
    EXPECT_NE(log().find("Fehler in der Eingabe\tDie Tabelle entält folgenden Fehler: 4,13\\n"), std::string::npos)
        << log();
    EXPECT_EQ(panel(2), "Eigabe ist fehlerhaft!");
    // The cursor is put on the faulty row, so the user need not look for it.
    EXPECT_EQ(g().CurrentRow(), 2);
    // ";" inside a cell: no box, only the panel
    g().TypeCell(2, 3, "3;8");
    ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
    EXPECT_EQ(panel(2), "Eigabe ist fehlerhaft!");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    // After both refusals the file still has its first bytes, so the check comes before any
    // writing.
    EXPECT_EQ(ReadFile(file), "Mai;3,8 2,9\r\nJuni;1,2 3,4 5,6\r\nNurName\r\n");

    g().TypeCell(2, 3, "11,12");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
    EXPECT_EQ(panel(2), "Der Tabelleninhalt ist OK!");
    // The row without a sequence gets its semicolon now. Loading takes both forms as the same.
    EXPECT_EQ(ReadFile(file), "Mai;3,8 2,9\r\nJuni;11,12\r\nNurName;\r\n");
    EXPECT_NE(log().find("Speichern\tÄnderungen wurden wie folgt gespeichert:\\n" + file), std::string::npos) << log();
}

TEST_F(SequenceTable, JoinTakesTheSelectionOrder)
{
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 6)->isEnabled());
    // Row 2 is selected before row 1, against the order of the table, so the result shows which
    // order counts.
    g().SelectRow(2);
    g().SelectRow(1);
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 6)->isEnabled());
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 6)->click();
    ASSERT_EQ(g().Rows(), 4);
    // The new row is added at the end with the sequence of Juni first. It has no name yet.
    EXPECT_EQ(g().CellText(4, 3), "1,2 3,4 5,6 3,8 2,9");
    EXPECT_EQ(g().CellText(4, 2), "");
    EXPECT_NE(log().find("gewählten Sequenzen wurden zu neuer Sequenzzeile verbunden."), std::string::npos) << log();
}

TEST_F(SequenceTable, TickedRowsMakeNamedCopiesOfTheChosenLists)
{
    const std::string mai = list("Mai.qxt", 3);
    // The bytes serve twice: the source list must stay as it is, and the plain copy must equal it.
    const std::string was = ReadFile(mai);
    ctl::Named<ui::DirList>(*f, "Dir1")->SetPath(QString::fromStdString(tips));
    selectFile("Mai.qxt");
    g().TypeCell(3, 2, "");  // unnamed row 3 without sequence
    // a row added with a name that cannot be part of a file name
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    // Ends the adding, so that the new row is an ordinary one before its cells are typed.
    g().EndEdit();
    g().TypeCell(4, 2, "x/y");
    g().TypeCell(4, 3, "1,2");
    // The rows cover four cases: two usable names, a row with neither name nor sequence, and a
    // name with a slash.
    for (int r : {1, 2, 3, 4})
        g().ClickCell(r, 1);
    // an existing copy is replaced only after Yes
    WriteFile(tips + "/MaiJuni.qxt", "alt");
    TestResponder::Push("msgbox OK");   // the refused name
    TestResponder::Push("msgbox No");   // MaiJuni.qxt stays
    // The refused name is reported before the question about the existing copy, although its row
    // stands last. The answers depend on this order.
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    EXPECT_NE(log().find("x/y"), std::string::npos) << log();
    // The copy's name joins the list's name and the row's name. The list has three rows and the
    // sequence two pairs, so the third row takes 3 and 8 again.
    EXPECT_EQ(EuroPairs(tips + "/MaiMai.qxt"), (Pairs{{3, 8}, {2, 9}, {3, 8}}));
    EXPECT_EQ(ReadFile(tips + "/MaiJuni.qxt"), "alt");
    // A row without a name lends its row number to the file name instead, here 3.
    EXPECT_EQ(ReadFile(tips + "/Mai_3.qxt"), was) << "a plain copy";
    EXPECT_EQ(ReadFile(mai), was);
    // The copies are made without opening or describing the source, so it gets no companion file.
    EXPECT_FALSE(fs::exists(tips + "/Mai.ini"));

    // every copy exists now: only MaiJuni.qxt is replaced
    TestResponder::Push("msgbox OK");
    TestResponder::Push("msgbox No");
    // The questions follow the rows: No for MaiMai, Yes for MaiJuni, No for Mai_3. A wrong order
    // would replace another file.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox No");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    // The three pairs of Juni fill the three rows once, and the earlier content is gone.
    EXPECT_EQ(EuroPairs(tips + "/MaiJuni.qxt"), (Pairs{{1, 2}, {3, 4}, {5, 6}}));
    // The file box was read again after the run: it shows the source and its three copies.
    EXPECT_GE(ctl::Named<ui::FileList>(*f, "File1")->ListCount(), 4);
}

TEST_F(SequenceTable, PrintoutOfAllRowsWhenNoneIsSelected)
{
    // The text has 100 characters, 75 ones, a blank and 24 twos, too long for one printed line but
    // with a single place to break it.
    g().TypeCell(1, 3, QString::fromStdString(std::string(75, '1') + " " + std::string(24, '2')));
    g().ClearSelection();  // typing chose the row
    const std::string pdf = tmp("seq.pdf");
    // The answer gives the printer dialog a file to print to, which is then read back as text.
    TestResponder::Push("printer " + pdf);
    ctl::At<QPushButton>(*f, "cmdButton", 5)->click();
    // With no row selected the printout takes them all and ticks them, so the footer counts the
    // three rows.
    EXPECT_EQ(g().FooterText(1), "3") << "every row ticked";
    const std::string text = PdfText(pdf);
    EXPECT_NE(text.find("TIRVO_Eurosequenzen"), std::string::npos) << text;
    EXPECT_NE(text.find("Juni"), std::string::npos) << text;
    EXPECT_NE(text.find(std::string(75, '1')), std::string::npos) << text;
    EXPECT_EQ(text.find(std::string(75, '1') + " 2"), std::string::npos) << "broken after the blank\n" << text;
    // The rest after the break has to be printed on the next line and not cut off.
    EXPECT_NE(text.find(std::string(24, '2')), std::string::npos) << text;
}

} // namespace

} // namespace test_FormSternEditor_cases
