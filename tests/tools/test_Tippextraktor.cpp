// The tip extractor window driven offscreen: choosing the split, refused base
// lists, the number fields, a stopped or refused split, the saving's answers,
// the proposer's refusals and closing with an unsaved split list; the
// frequency grid, the cascade and the split by chosen numbers; splits and
// saves that cannot be written.
#include "SmallDisk.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "platform/Modal.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "tools/Tippextraktor.h"
#include "tools/modTippSplits.h"
#include "tools/modTippextraktor.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <tuple>

namespace test_Tippextraktor_cases {
using platform::modal::TestResponder;
using namespace testenv;

namespace {

// Drives the extractor window against a base list of 30 rows, with the answers to its dialogs
// queued before the click that asks for them. Opening a base makes a work copy in the base's
// folder; a split turns that copy into the split list, and saving renames it. The window takes the
// main window's list name when it opens and gives it back when it closes. Tests follow this path
// through the buttons, and read the state from the grids, the status panels, the message log and
// the files on disk.
class ExtractorWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        ::setenv("TIRVO_SHELL_LOG", tmp("shell.log").c_str(), 1);
        MadeFiles::Watch(tmp("gemacht.ini"));
        gControlsIni = tmp("Controls.ini");
        // Named before the window is built, since the window lets go of this list while it is open
        // and hands it back at closing. Tests compare against this name to see both halves.
        testenv::NameOpenList(tmp("Offen.qxt"), testenv::OpenCompanion());
        f = std::make_unique<tools::Tippextraktor>();
        f->resize(1400, 700);
        f->EnsureLoaded();
        basis = tmp("Basis.qxt");
        std::vector<TippSatz> rows;
        // Numbers 1 to 30 are the combinations 1 2 3 4 5 up to 1 2 3 4 34, so row r holds 1 to 4
        // and r + 4. The frequency and split tests below rely on this pattern and on the rows'
        // order.
        for (int r = 1; r <= 30; ++r) {
            TippSatz t;
            modGetID::ZahlenFromIdNr5(r, t.Zahlen);
            rows.push_back(t);
        }
        WriteRows(basis, rows);
    }
    void TearDown() override
    {
        // The window goes first, while the open list's name, the watched file and the log paths it
        // was built with are still in place.
        f.reset();
        testenv::NameOpenList("", testenv::OpenCompanion());
        MadeFiles::Watch("");
        ::unsetenv("TIRVO_SHELL_LOG");
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string log() { return ReadFile(tmp("modal.log")); }
    void answer(std::initializer_list<std::string> a)
    {
        // Answers are used up in the order they are queued, so each list must follow the order in
        // which the window asks. A test that checks for none pending proves that each question
        // really came.
        for (const auto& x : a)
            TestResponder::Push(x);
    }
    void open(const std::string& path)
    {
        answer({"open " + path});
        ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
        // An assertion in a helper leaves only the helper, not the test; a failed opening
        // therefore shows up here first and may be followed by failures in the calling test.
        ASSERT_EQ(TestResponder::Pending(), 0u) << log();
    }
    void tick(int option, bool on = true)
    {
        // Clicks only when the state differs, so asking for a state twice does not toggle it back.
        // A real click is used so that the window's own reaction to it runs, and it does nothing
        // on a disabled box.
        if (ctl::At<QCheckBox>(*f, "chkEinstellung", static_cast<size_t>(option))->isChecked() != on)
            ctl::At<QCheckBox>(*f, "chkEinstellung", static_cast<size_t>(option))->click();
    }
    std::string panel(int k) { return ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(k).toStdString(); }
    QColor rowColour(int r)
    {
        ui::GridRow row;
        row.row = r;
        // The grid's request for a row is raised by hand and the window's handler fills the local
        // row during the call. The colour can so be read without the grid ever being painted or
        // scrolled to that row.
        emit ctl::Named<ui::Grid>(*f, "Grid1")->RowDataRequest(row);
        return row.Cell(1).back;
    }

    std::unique_ptr<tools::Tippextraktor> f;
    std::string basis;
};

TEST_F(ExtractorWindow, ChoosingTheSplit)
{
    // the main window's list is let go while the window is open
    EXPECT_EQ(testenv::OpenList(), "");
    // Without a base list the frames for the cascade and the chosen numbers are shut, and ticking
    // an option below does not free the start button either.
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "frameWZSplit")->isEnabled());
    tick(0);
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_EQ(panel(4), "");
    tick(0, false);

    open(basis);
    EXPECT_EQ(panel(1), "vorher: 30 Tipps");
    // Before any split the list afterwards is simply the work copy, a byte for byte copy of the
    // base, so both panels show 30.
    EXPECT_EQ(panel(2), "nachher: 30 Tipps");
    EXPECT_EQ(f->ArbeitsListe(), tmp(".TIRVO-Split.qx$"));
    EXPECT_EQ(ReadFile(f->ArbeitsListe()), ReadFile(basis));
    // Option 9 alone selects nothing to extract: the start button stays off and the panel asks for
    // an option. Adding option 8 is enough to free the button.
    tick(9);
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_EQ(panel(4), "Wählen Sie eine Option zur Tippextraktion");
    tick(8);
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    // Options 3 and 4 exclude each other, and so do 5 and 6. Each pair is tried in both orders,
    // because the box ticked last must win whichever of the two it is.
    for (auto [a, b] : {std::pair{3, 4}, {4, 3}, {5, 6}, {6, 5}}) {
        tick(b);
        tick(a);
        EXPECT_FALSE(ctl::At<QCheckBox>(*f, "chkEinstellung", static_cast<size_t>(b))->isChecked()) << a;
    }
    // the random frame unticks every option and shuts the option frame
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    EXPECT_FALSE(ctl::At<QCheckBox>(*f, "chkEinstellung", 0)->isEnabled());
    // Shutting the option frame only disables its boxes; the tick on 8 survives. It is the opening
    // of the random frame next that takes the ticks away.
    EXPECT_TRUE(ctl::At<QCheckBox>(*f, "chkEinstellung", 8)->isChecked());
    ctl::Named<ui::Frame>(*f, "sevFrame3")->HeaderCheck()->click();
    EXPECT_FALSE(ctl::At<QCheckBox>(*f, "chkEinstellung", 8)->isChecked());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame2")->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());

    // block colours by Text1(1): rows 1-6 one colour, 7-12 the other
    ctl::At<QLineEdit>(*f, "Text1", 1)->setText("6");
    EXPECT_EQ(rowColour(1), rowColour(6));
    EXPECT_NE(rowColour(6), rowColour(7));
    // Red marks the rows a split has taken, so no row may carry it before one has run.
    EXPECT_NE(rowColour(1), QColor(255, 0, 0));
}

TEST_F(ExtractorWindow, RefusedBaseListsLeaveNoLists)
{
    open(basis);
    const std::string gross = tmp("Liste.QXT"), kurz = tmp("Kurz.qxt"), arbeit = f->ArbeitsListe();
    // 48 bytes make two full rows of 24, so this file is refused for its ending in capitals and
    // not for its length. The next one, at 23 bytes, has the right ending but is one byte short of
    // a row.
    WriteFile(gross, std::string(48, 'x'));
    WriteFile(kurz, std::string(23, 'x'));
    const std::pair<std::string, std::string> cases[] = {
        {gross, "Falsches Dateiformat"},
        {kurz, "Dateifehler"},
        {arbeit, "Falsches Dateiformat"},
        {tmp("fehlt.qxt"), "Dateifehler"},
    };
    for (const auto& [path, text] : cases) {
        answer({"open " + path, "msgbox OK"});
        ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u) << path;
        EXPECT_NE(log().find(text), std::string::npos) << path;
        // A good base was loaded before the first case, so an empty grid shows that a refused
        // choice does not leave the earlier list standing with its start button on.
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 0) << path;
        EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled()) << path;
    }
    // the work copy is no list to choose, and it stayed as it was
    EXPECT_EQ(ReadFile(arbeit), ReadFile(basis));
}

// A list of the user's named like the work copy of old ("Unbenannt.qxt")
// opens as a base, and neither opening another base beside it, a split nor
// closing the window touches it or its companion.
TEST_F(ExtractorWindow, TheUsersUnbenanntListIsABaseLikeAnyOther)
{
    const std::string eigene = tmp("Unbenannt.qxt"), ini = tmp("Unbenannt.ini");
    std::filesystem::copy_file(basis, eigene);
    WriteFile(ini, "[DATEI ]\r\nName =" + eigene + "\r\n");
    // Both files are read before the window sees them, so the comparison at the end covers the
    // opening, the change to another base, the split and the closing together.
    const std::string zeilen = ReadFile(eigene), begleitung = ReadFile(ini);
    open(eigene);
    EXPECT_EQ(panel(1), "vorher: 30 Tipps");
    EXPECT_EQ(log().find("Arbeitsdatei"), std::string::npos) << log();
    open(basis);
    tick(3);
    // The split asks whether the rows left over should be kept in a list of their own; No leaves
    // just the split list in the work copy.
    answer({"msgbox No"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    ASSERT_EQ(panel(4), "Splitting beendet.");
    // The split list was never saved, so closing asks first. Yes lets the window go and removes
    // the work copy, which the last check confirms.
    answer({"msgbox Yes"});
    bool cancel = false;
    f->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    EXPECT_EQ(ReadFile(eigene), zeilen);
    EXPECT_EQ(ReadFile(ini), begleitung);
    EXPECT_FALSE(std::filesystem::exists(f->ArbeitsListe()));
}

TEST_F(ExtractorWindow, NumberFieldsTakeDigitsAndShowThousands)
{
    QLineEdit* t = ctl::At<QLineEdit>(*f, "Text1", 5);
    t->setText("2500000");
    // Setting the text does not count as leaving the field, so the signal for that is sent by
    // hand. Only then are the thousands grouped, and a 0 turned into an empty field.
    emit t->editingFinished();
    EXPECT_EQ(t->text(), "2.500.000");
    t->setText("0");
    emit t->editingFinished();
    EXPECT_EQ(t->text(), "");
    // Qt passes no key presses to a disabled widget, and a shut frame disables what is in it. The
    // frame is opened directly here so that no base list is needed.
    ctl::Named<ui::Frame>(*f, "sevFrame3")->setEnabled(true);
    for (QLineEdit* e : {ctl::At<QLineEdit>(*f, "Text1", 0), ctl::Named<QLineEdit>(*f, "txtTippanzahl"), ctl::Named<QLineEdit>(*f, "txtWunschAnzahl")}) {
        e->setText("12");
        e->setCursorPosition(2);
        // Of the three keys only the digit gets through: "12" with the cursor at its end becomes
        // "123". The letter and the comma leave the text as it was.
        for (const char* k : {"a", ",", "3"}) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, k);
            QApplication::sendEvent(e, &press);
        }
        EXPECT_EQ(e->text(), "123") << e->objectName().toStdString();
    }
}

TEST_F(ExtractorWindow, CascadeFieldsStayInRange)
{
    // Opened directly for the same reason as above: the fields would get no keys in a shut frame.
    ctl::Named<ui::Frame>(*f, "sevFrame1")->setEnabled(true);
    // typed over the selection, then the field left: a value below 1 waits
    // while it is typed (the next digit may follow) and becomes 1 when left
    const struct { int field; const char* key; const char* shown; const char* left; } cases[] = {
        {1, "9", "6", "6"}, {0, "0", "0", "1"}, {1, "0", "0", "1"}, {0, "7", "7", "7"},
    };
    for (const auto& c : cases) {
        QLineEdit* e = ctl::At<QLineEdit>(*f, "sevText1", static_cast<size_t>(c.field));
        // The selection makes the digit replace the old value. Without it a 9 would be added to
        // what the previous case left in the field, and the expected values would depend on the
        // order of the cases.
        e->selectAll();
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, c.key), release(QEvent::KeyRelease, 0, Qt::NoModifier, c.key);
        QApplication::sendEvent(e, &press);
        QApplication::sendEvent(e, &release);
        EXPECT_EQ(e->text().toStdString(), c.shown) << c.field << " " << c.key;
        emit e->editingFinished();
        EXPECT_EQ(e->text().toStdString(), c.left) << c.field << " " << c.key;
    }
    // select all is a shortcut, no typing: the next digit replaces the text
    QLineEdit* e = ctl::At<QLineEdit>(*f, "sevText1", 0);
    e->setText("2");
    // The cursor stands behind the 2, so a 3 typed without a selection would give "23". Ctrl+A
    // arrives with a control character as its text, and the field must neither take that for
    // typing nor drop the selection.
    e->setCursorPosition(1);
    for (const auto& [k, mod, text] : {std::tuple{Qt::Key_A, Qt::ControlModifier, QString("\x01")},
                                       std::tuple{Qt::Key_3, Qt::NoModifier, QString("3")}}) {
        QKeyEvent press(QEvent::KeyPress, k, mod, text), release(QEvent::KeyRelease, k, mod, text);
        QApplication::sendEvent(e, &press);
        QApplication::sendEvent(e, &release);
    }
    EXPECT_EQ(e->text(), "3");
}

TEST_F(ExtractorWindow, FieldsAndTicksComeBackAtTheNextOpening)
{
    ctl::At<QLineEdit>(*f, "Text1", 5)->setText("2.500");
    ctl::At<QCheckBox>(*f, "chkEinstellung", 2)->click();
    ctl::Named<QLineEdit>(*f, "txtWunschAnzahl")->setText("400");
    bool cancel = false;
    // Called directly to run the window's closing step. No split has been made, so it must not ask
    // anything and no answer is queued.
    f->Form_QueryUnload(cancel);
    ASSERT_FALSE(cancel);
    // The new window is constructed before the assignment destroys the old one; loading comes
    // after that, so the fields are compared once the old window is gone.
    f = std::make_unique<tools::Tippextraktor>();
    f->EnsureLoaded();
    EXPECT_EQ(ctl::At<QLineEdit>(*f, "Text1", 5)->text(), "2.500");
    EXPECT_TRUE(ctl::At<QCheckBox>(*f, "chkEinstellung", 2)->isChecked());
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtWunschAnzahl")->text(), "400");
}

TEST_F(ExtractorWindow, StoppedOrRefusedSplitLeavesNothingUnsaved)
{
    open(basis);
    // a random count that rounds to no row
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "sevFrame3")->HeaderCheck()->click();
    // 0.4 rounds to 0 rows, so the split is refused with a message although the field is not
    // empty.
    ctl::Named<QLineEdit>(*f, "txtTippanzahl")->setText("0.4");
    answer({"msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_NE(log().find("Sie haben keine Anzahl für die Reihenauswahl per Zufall vergeben!"), std::string::npos);
    EXPECT_NE(log().find("Eingabefehler"), std::string::npos);
    // -1 means that no split list waits to be saved, 0 that one does. A refused run must end at
    // -1, or closing would ask about a list that does not exist.
    EXPECT_EQ(f->SplitGespeichert(), -1);
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_EQ(panel(4), "Splitting angehalten!");
    // The work copy is deleted with the refused run. The runs below start without the base being
    // opened again, so a new one must not depend on the old copy being there.
    EXPECT_FALSE(std::filesystem::exists(f->ArbeitsListe()));

    // a step below 1
    ctl::Named<ui::Frame>(*f, "sevFrame3")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    tick(1);
    // Option 1 takes its step from this field; 0 is below the smallest step and is refused in the
    // same way as the random count.
    ctl::At<QLineEdit>(*f, "Text1", 3)->setText("0");
    answer({"msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_NE(log().find(modTippextraktor::kWerteUnter1), std::string::npos);
    EXPECT_EQ(f->SplitGespeichert(), -1);

    // the stop button during the selection
    ctl::At<QLineEdit>(*f, "Text1", 3)->setText("2");
    // The stop click is queued first, because the click on the start button returns only when the
    // run is over. The timer fires as soon as the running split lets events through.
    QTimer::singleShot(0, f.get(), [this] { ctl::At<QPushButton>(*f, "cmdButton", 1)->click(); });
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_EQ(panel(4), "Splitting angehalten!");
    EXPECT_EQ(f->SplitGespeichert(), -1);
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(f->ArbeitsListe()));
    // The stopped run had perhaps chosen rows already; none may stay marked, since no split list
    // came of it.
    EXPECT_NE(rowColour(1), QColor(255, 0, 0));
    bool cancel = false;
    // No answer is queued here: after three runs that produced nothing, closing must go through
    // without a question.
    f->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
}

TEST_F(ExtractorWindow, SavingAsksUntilANameIsSettled)
{
    open(basis);
    tick(3);
    answer({"msgbox No"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    ASSERT_EQ(panel(4), "Splitting beendet.");
    // Option 3 takes the odd rows: row 3 is marked and row 2 is not, and 15 of the 30 rows end up
    // in the saved list.
    EXPECT_EQ(rowColour(3), QColor(255, 0, 0));
    EXPECT_NE(rowColour(2), QColor(255, 0, 0));

    // cancelled: nothing saved, still unsaved
    answer({"cancel"});
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    // A cancelled save keeps the state at 0 with the work copy and the save button in place, so
    // the user can try again without a new split.
    EXPECT_EQ(f->SplitGespeichert(), 0);
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(std::filesystem::exists(f->ArbeitsListe()));

    // an empty name asks again
    answer({"input ", "input Neu.qxt"});
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(f->SplitGespeichert(), -1);
    EXPECT_EQ(ReadRows(tmp("Neu.qxt")).size(), 15u);
    // Saving moves the work copy to the new name, so nothing is left under the old one.
    EXPECT_FALSE(std::filesystem::exists(f->ArbeitsListe()));
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid2")->Title(), "Neu");
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());

    // the same name again: Yes makes a numbered copy
    answer({"msgbox No"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    // "Neu" without its ending means the list just saved. Yes keeps that list and puts the new one
    // beside it under the next free number; both hold 15 rows.
    answer({"input Neu", "msgbox Yes"});
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(ReadRows(tmp("Neu(1).qxt")).size(), 15u);
    EXPECT_EQ(ReadRows(tmp("Neu.qxt")).size(), 15u);
    ASSERT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 2);
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->item(1)->text().left(16), "Neu(1).qxt  WZ: ");

    // the name in another case is that list: asked, "Nein" asks for another name
    answer({"msgbox No"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    for (const char* typed : {"neu", "NEU.QXT"}) {
        // After No the window asks for another name, so a third answer is needed to end the save.
        // Cancelling leaves the split list unsaved, which lets one split serve both spellings and
        // the save as "Zwei" afterwards.
        answer({std::string("input ") + typed, "msgbox No", "cancel"});
        ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u) << typed;
        EXPECT_EQ(f->SplitGespeichert(), 0) << typed;
        EXPECT_EQ(ReadRows(tmp("Neu.qxt")).size(), 15u) << typed;
        // On a file system that tells capitals from small letters these would be separate files,
        // so their absence shows that the comparison of names ignores case.
        EXPECT_FALSE(std::filesystem::exists(tmp("neu.qxt")) || std::filesystem::exists(tmp("NEU.qxt"))) << typed;
    }
    answer({"input Zwei"});
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(f->SplitGespeichert(), -1);

    // a work file gone before the rename: reported, the list stays unsaved
    answer({"msgbox No"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    // Taken away behind the window's back, after the split and before the save. The rename then
    // has nothing to move and must fail without leaving a list under the new name.
    std::filesystem::remove(f->ArbeitsListe());
    answer({"input Anders", "msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_NE(log().find("Sicherungsfehler"), std::string::npos);
    EXPECT_EQ(f->SplitGespeichert(), 0);
    EXPECT_FALSE(std::filesystem::exists(tmp("Anders.qxt")));

    // closing with the split list unsaved asks; No keeps the window
    answer({"msgbox No"});
    bool cancel = false;
    f->Form_QueryUnload(cancel);
    EXPECT_TRUE(cancel);
    // The window stayed open, so the main window's list must not have come back yet. It returns
    // only once closing has really been agreed to, as checked below.
    EXPECT_EQ(testenv::OpenList(), "");
    answer({"msgbox Yes"});
    cancel = false;
    f->Form_QueryUnload(cancel);
    EXPECT_FALSE(cancel);
    EXPECT_EQ(testenv::OpenList(), tmp("Offen.qxt"));
}

TEST_F(ExtractorWindow, ProposerRefusesAndIgnoresSavedEntries)
{
    answer({"msgbox OK"});
    // No base has been opened yet, and the proposer must refuse before it reads the wanted number
    // of rows.
    ctl::At<QPushButton>(*f, "cmdButton", 5)->click();
    EXPECT_NE(log().find("Basistippliste ist leer"), std::string::npos);

    open(basis);
    // 30 rows in lists of 3: C would be a multiple of 30 / 10², which is 0
    ctl::Named<QLineEdit>(*f, "txtWunschAnzahl")->setText("3");
    answer({"msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 5)->click();
    EXPECT_NE(log().find("Startwerte zu niedrig!"), std::string::npos);
    // 30 rows in lists of 3 make 10 lists. The label shows the result of the division with three
    // decimals, even though the proposer then finds no start value.
    EXPECT_EQ(ctl::Named<QLabel>(*f, "Label5")->text(), "10 Split-Tipplisten werden erstellt (10,000)");
    ASSERT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 0);
    // Looks like an entry for a saved split list. It is put in by hand so that the refused runs
    // below can show that they neither clear the list nor add to it.
    ctl::Named<QListWidget>(*f, "List1")->addItem("Basis(0001).qxt  WZ: 7");
    // Below 1, empty and one above the base's 30 rows. A refused value must leave the label at the
    // last valid result instead of showing a new division.
    for (const char* w : {"0", "", "31"}) {
        ctl::Named<QLineEdit>(*f, "txtWunschAnzahl")->setText(w);
        answer({"msgbox OK"});
        ctl::At<QPushButton>(*f, "cmdButton", 5)->click();
        EXPECT_NE(log().find("Die gewünschte Anzahl Tippreihen muss zwischen 1 und 30 liegen."), std::string::npos);
        EXPECT_EQ(ctl::Named<QLabel>(*f, "Label5")->text(), "10 Split-Tipplisten werden erstellt (10,000)");
        EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 1);
    }
    ctl::At<QLineEdit>(*f, "Text1", 0)->setText("5");
    // The entry ends in 7, but choosing it must not carry that number into the field: the 5 typed
    // before stays.
    ctl::Named<QListWidget>(*f, "List1")->setCurrentRow(0);
    EXPECT_EQ(ctl::At<QLineEdit>(*f, "Text1", 0)->text(), "5");
}

// The fixture's rows all hold 1 to 4; 5 to 34 stand in one row each.
TEST_F(ExtractorWindow, FrequencyGridIsFilledAtEveryOpening)
{
    // The two colours belong to a number that stands in one row and to one that stands in all 30.
    // With 2 the latter is red although 2 divides 30; with 1 or an empty field both are blue.
    const struct {
        const char* feld;
        QColor einmal, ueberall;
    } cases[] = {
        {"2", QColor(0, 0, 255), QColor(255, 0, 0)},
        {"1", QColor(0, 0, 255), QColor(0, 0, 255)},
        {"", QColor(0, 0, 255), QColor(0, 0, 255)},
    };
    for (const auto& c : cases) {
        // Set before the opening, because the grid takes its colours from this field when the base
        // is read.
        ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText(c.feld);
        open(basis);
        ASSERT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Rows(), 34) << c.feld;
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Column(1).caption, "34");
        EXPECT_EQ(panel(5), "Wahlzahlen: 34");
        // fewest rows first, equal counts in ascending order, counts in the row count's digits
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(1, 1), "05");
        // The base has 30 rows, so counts are written with two digits and a single row shows as
        // "01".
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(1, 3), "01");
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(30, 1), "34");
        // The 30 numbers found in one row each, 05 to 34, fill rows 1 to 30. The numbers 01 to 04
        // follow with their count of 30.
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(31, 1), "01");
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(34, 3), "30");
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Cell(1, 1).back, c.einmal) << c.feld;
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Cell(31, 1).back, c.ueberall) << c.feld;
    }
    // a count the value divides is green
    ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText("1000");
    // Numbers 5 to 10 stand in one row each and fill grid rows 1 to 6. The number 2 stands in two
    // rows and comes seventh, followed by 3 and 4, and the 1 from all three rows comes last.
    WriteRows(tmp("Zwei.qxt"), {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}), Row({1, 7, 8, 9, 10})});
    open(tmp("Zwei.qxt"));
    // 999 is the most the field keeps; the 1000 set before was brought down to it by the opening.
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->text(), "999");
    ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText("2");
    open(tmp("Zwei.qxt"));
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(7, 1), "02");
    // The count of 2 divided by the field's 2 leaves nothing over, so the cell is green, with
    // black writing. A count of 1 is not divisible by 2 and stays blue.
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Cell(7, 1).back, QColor(0, 255, 0));
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Cell(7, 1).fore, QColor(0, 0, 0));
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->Cell(1, 1).back, QColor(0, 0, 255));
}

TEST_F(ExtractorWindow, CascadeFromTheWindow)
{
    open(basis);
    // The option frame has to be shut before another way of splitting can be chosen. The order of
    // these two clicks therefore matters in the cascade tests.
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "sevFrame1")->HeaderCheck()->click();
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "frameWZSplit")->isEnabled());
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame3")->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    ctl::At<QLineEdit>(*f, "sevText1", 0)->setText("3");
    ctl::At<QLineEdit>(*f, "sevText1", 1)->setText("2");
    f->UpdateCascadeInfo();
    // Step 3 over two levels makes 3 lists and then 9, together 12. Each of the last 9 holds 30 /
    // 9 rows, rounded down to 3.
    EXPECT_EQ(panel(4), "bei gewählter Einstellung werden 12 Tipplisten erzeugt ( - 9 in Dimension 2 = 3 Tippreihen "
                        "pro Tippliste )");
    answer({"msgbox Yes"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    ASSERT_EQ(TestResponder::Pending(), 0u) << log();
    EXPECT_EQ(ctl::Named<QLabel>(*f, "Label4")->text(), "FERTIG");
    EXPECT_EQ(panel(4), "Split-Vorgang erfolgreich abgeschlossen");
    EXPECT_EQ(ReadRows(tmp("Basis(2-3).qxt")).size(), 3u);
    // Rows are dealt out in turn. List 2 of the first level gets base rows 2, 5, 8 and so on, and
    // the third row of it opens list 2-3. That is base row 8, which starts after seven rows of 24
    // bytes.
    EXPECT_EQ(ReadFile(tmp("Basis(2-3).qxt")).substr(0, 24), ReadFile(basis).substr(7 * 24, 24));
    // The first level serves only as a stage on the way; just the lists of the deepest level
    // remain, each with a companion file.
    EXPECT_FALSE(std::filesystem::exists(tmp("Basis(2).qxt")));
    EXPECT_TRUE(std::filesystem::exists(tmp("Basis(2-3).ini")));
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 0);
    EXPECT_FALSE(std::filesystem::exists(f->ArbeitsListe()));

    // the base gone: the failure path
    ctl::At<QLineEdit>(*f, "sevText1", 0)->setText("3");
    ctl::At<QLineEdit>(*f, "sevText1", 1)->setText("2");
    // The window still knows the base by name after the first run. Removing the file makes the
    // second run fail after its opening question, hence one answer for the question and one for
    // the error box.
    std::filesystem::remove(basis);
    answer({"msgbox No", "msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    EXPECT_EQ(ctl::Named<QLabel>(*f, "Label4")->text(), "FEHLER!");
    EXPECT_NE(log().find("Fehler beim Mehrdimensionalen Split"), std::string::npos);
}

// The lists of an earlier cascade are the user's by now: a deeper rerun leaves
// them (it writes no level in between), a rerun onto their names asks first
// and "Nein" changes nothing; "Ja" puts them into the trash as it replaces
// them; a list that may not be written is refused before anything is written.
TEST_F(ExtractorWindow, ACascadeRerunAsksBeforeItReplacesEarlierLists)
{
    const auto kaskade = [this](const char* s, const char* d, std::initializer_list<std::string> antworten) {
        open(basis);
        // A click on a frame's header toggles it. When the cascade is already chosen from an
        // earlier call, the same two clicks would switch it off again.
        if (ctl::Named<ui::Frame>(*f, "sevFrame1")->Value() != 1) {
            ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
            ctl::Named<ui::Frame>(*f, "sevFrame1")->HeaderCheck()->click();
        }
        ctl::At<QLineEdit>(*f, "sevText1", 0)->setText(s);
        ctl::At<QLineEdit>(*f, "sevText1", 1)->setText(d);
        // Queued only after the base is open, since the opening takes the next answer in line and
        // checks that none is left.
        answer(antworten);
        ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u) << log();
    };
    const std::string eins = tmp("Basis(1).qxt"), zwei = tmp("Basis(2).qxt");
    kaskade("2", "1", {"msgbox Yes"});
    ASSERT_EQ(ReadRows(eins).size(), 15u);
    // the user's own rows by now
    WriteFile(eins, std::string(24 * 3, 'e'));
    // Taken after the user's change to the first list, so that the deeper run is measured against
    // what really lies on the disk.
    const std::string einsIni = ReadFile(tmp("Basis(1).ini")), zweiZeilen = ReadFile(zwei);

    kaskade("2", "2", {"msgbox No"});
    EXPECT_EQ(ctl::Named<QLabel>(*f, "Label4")->text(), "FERTIG");
    // The first level has 15 rows in list 1; its second half gets rows 2, 4 up to 14 of them,
    // which are 7.
    EXPECT_EQ(ReadRows(tmp("Basis(1-2).qxt")).size(), 7u);
    EXPECT_EQ(ReadFile(eins), std::string(24 * 3, 'e'));
    EXPECT_EQ(ReadFile(zwei), zweiZeilen);
    EXPECT_EQ(ReadFile(tmp("Basis(1).ini")), einsIni);
    // The deeper run passes through a level whose lists would be called Basis(1) and Basis(2), but
    // writes nothing under these names. So it has no reason to ask about them.
    EXPECT_EQ(log().find("existiert bereits"), std::string::npos) << log();

    struct Case {
        const char* what;
        std::vector<std::string> answers;
        bool replaced;
    };
    // The order of the two cases matters: "Nein" must find the lists from before untouched, and
    // "Ja" then replaces them. Agreeing takes a second answer, because the run goes on to its
    // usual question; refusing ends it at once.
    for (const Case& c : {Case{"Nein", {"msgbox No"}, false}, Case{"Ja", {"msgbox Yes", "msgbox No"}, true}}) {
        SCOPED_TRACE(c.what);
        // Both logs start empty for each case. Otherwise a message or a trash entry from the case
        // before could satisfy the checks, and the missing shell log after "Nein" would prove
        // nothing.
        std::filesystem::remove(tmp("modal.log"));
        std::filesystem::remove(tmp("shell.log"));
        open(basis);
        ctl::At<QLineEdit>(*f, "sevText1", 0)->setText("2");
        ctl::At<QLineEdit>(*f, "sevText1", 1)->setText("1");
        for (const std::string& a : c.answers)
            TestResponder::Push(a);
        ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
        EXPECT_EQ(TestResponder::Pending(), 0u) << log();
        // The message names the first list that is in the way and counts the others: Basis(1) by
        // name and Basis(2) as the one more.
        EXPECT_NE(log().find("msgbox\tMehrdimensionaler Splitt\tDie Tippliste Basis(1).qxt und 1 weitere dieses "
                             "Splits existieren bereits.\\nSollen sie ersetzt werden?"),
                  std::string::npos)
            << log();
        if (c.replaced) {
            EXPECT_EQ(ReadRows(eins).size(), 15u);
            const std::string papierkorb = ReadFile(tmp("shell.log"));
            // Each list goes into the trash together with its companion file, four paths in all.
            // The user can so get back both the rows and what belonged to them.
            for (const std::string& weg : {eins, tmp("Basis(1).ini"), zwei, tmp("Basis(2).ini")})
                EXPECT_NE(papierkorb.find("trash " + weg + "\n"), std::string::npos) << weg << "\n" << papierkorb;
        } else {
            EXPECT_EQ(ReadFile(eins), std::string(24 * 3, 'e'));
            EXPECT_EQ(ReadFile(zwei), zweiZeilen);
            EXPECT_FALSE(std::filesystem::exists(tmp("shell.log")));
        }
    }

    // write-protected: refused, named, nothing asked and nothing written
    std::filesystem::remove(tmp("modal.log"));
    WriteFile(eins, std::string(24 * 3, 'e'));
    std::filesystem::permissions(eins, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // Only one answer is queued, for the refusal itself. The write protection must be noticed
    // before the question about replacing, or this answer would be spent on the wrong box.
    kaskade("2", "1", {"msgbox OK"});
    EXPECT_NE(log().find("msgbox\tMehrdimensionaler Splitt\t" + eins + "\\nDie Datei ist schreibgeschützt und "
                         "wird nicht ersetzt."),
              std::string::npos)
        << log();
    EXPECT_EQ(log().find("existiert bereits"), std::string::npos) << log();
    EXPECT_EQ(ReadFile(eins), std::string(24 * 3, 'e'));
}

TEST_F(ExtractorWindow, CascadeFieldsFitASmallBase)
{
    auto rows = ReadRows(basis);
    rows.resize(5);
    WriteRows(tmp("Fuenf.qxt"), rows);
    open(tmp("Fuenf.qxt"));
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "sevFrame1")->HeaderCheck()->click();
    QLineEdit* e = ctl::At<QLineEdit>(*f, "sevText1", 0);
    e->setText("8");
    // 8 is more than the five rows, so the step drops to 5 and one level remains: a second would
    // need 25 rows. Five lists of one row each are the result.
    EXPECT_EQ(ctl::At<QLineEdit>(*f, "sevText1", 0)->text(), "5");
    EXPECT_EQ(ctl::At<QLineEdit>(*f, "sevText1", 1)->text(), "1");
    EXPECT_EQ(ctl::Named<QLabel>(*f, "Label4")->text(), "Dimensionen wurden angepaßt");
    EXPECT_EQ(panel(4), "bei gewählter Einstellung werden 5 Tipplisten erzeugt ( - 5 in Dimension 1 = 1 Tippreihen "
                        "pro Tippliste )");
    e->setText("");
    // An empty field stays empty while the user is in it, as the next digit may follow. The
    // summary meanwhile counts it as step 1, one list with all five rows, and the 1 appears only
    // when the field is left.
    EXPECT_EQ(e->text(), "");
    EXPECT_EQ(panel(4), "bei gewählter Einstellung werden 1 Tipplisten erzeugt ( - 1 in Dimension 1 = 5 Tippreihen "
                        "pro Tippliste )");
    emit e->editingFinished();
    EXPECT_EQ(e->text(), "1");
}

// However a cascade field's value changes, by key, by a paste from the
// keyboard or the mouse's menu or set by the window, the summary follows it.
TEST_F(ExtractorWindow, TheCascadeSummaryFollowsTheValueHoweverItChanges)
{
    open(basis);
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "sevFrame1")->HeaderCheck()->click();
    auto key = [](QLineEdit* e, int k, Qt::KeyboardModifiers mods, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, k, mods, text), release(QEvent::KeyRelease, k, mods, text);
        QApplication::sendEvent(e, &press);
        QApplication::sendEvent(e, &release);
    };
    auto menuPaste = [](QLineEdit* e) {
        // The caller owns the menu Qt creates here, so it is held until the paste has been
        // triggered and then deleted.
        std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
        // the menu's paste item, known by its short cut in any language
        const QString paste = "\t" + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction* a : menu->actions())
            if (a->text().endsWith(paste))
                a->trigger();
    };
    // Each case changes one field in its own way and names the text that must stand there
    // afterwards. The last two paste values outside the range: 9 levels are cut to 6 at once, a
    // step of 0 stays until the field is left.
    const struct {
        const char* how;
        int field;
        const char* value;
        std::function<void(QLineEdit*, const QString&)> change;
        const char* shown;
    } cases[] = {
        {"typed", 0, "3", [&](QLineEdit* e, const QString& v) { e->selectAll(); key(e, 0, Qt::NoModifier, v); }, "3"},
        {"pasted with Ctrl+V", 0, "3",
         [&](QLineEdit* e, const QString&) { e->selectAll(); key(e, Qt::Key_V, Qt::ControlModifier, {}); }, "3"},
        {"pasted from the mouse's menu", 0, "3", [&](QLineEdit* e, const QString&) { e->selectAll(); menuPaste(e); },
         "3"},
        {"set by the window", 0, "3", [](QLineEdit* e, const QString& v) { e->setText(v); }, "3"},
        {"too many levels pasted", 1, "9", [&](QLineEdit* e, const QString&) { e->selectAll(); menuPaste(e); }, "6"},
        {"no step pasted", 0, "0", [&](QLineEdit* e, const QString&) { e->selectAll(); menuPaste(e); }, "0"},
    };
    for (const auto& c : cases) {
        // Both fields go back to 2 before each case. No case sets a 2, so each is sure to change
        // the value and none depends on the one before.
        ctl::At<QLineEdit>(*f, "sevText1", 0)->setText("2");
        ctl::At<QLineEdit>(*f, "sevText1", 1)->setText("2");
        const std::string before = panel(4);
        QApplication::clipboard()->setText(c.value);
        QLineEdit* e = ctl::At<QLineEdit>(*f, "sevText1", static_cast<size_t>(c.field));
        c.change(e, c.value);
        EXPECT_EQ(e->text().toStdString(), c.shown) << c.how;
        // Worked out from the fields as they stand after the change, so a value the window has cut
        // is expected in its cut form.
        const std::string want =
            modTippextraktor::Kaskade(ctl::At<QLineEdit>(*f, "sevText1", 0)->text().toLongLong(), ctl::At<QLineEdit>(*f, "sevText1", 1)->text().toLongLong(), 30)
                .text;
        // Guards the next check: if the new summary were the same as the old one, a panel that was
        // never refreshed would pass.
        EXPECT_NE(want, before) << c.how;
        EXPECT_EQ(panel(4), want) << c.how;
    }
    // the step of 3 over 30 rows in words
    EXPECT_EQ(modTippextraktor::Kaskade(3, 2, 30).text,
              "bei gewählter Einstellung werden 12 Tipplisten erzeugt ( - 9 in Dimension 2 = 3 Tippreihen pro "
              "Tippliste )");
}

TEST_F(ExtractorWindow, ChosenNumberSplitFromTheWindow)
{
    open(basis);
    ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
    ctl::Named<ui::Frame>(*f, "frameWZSplit")->HeaderCheck()->click();
    EXPECT_EQ(panel(4), "Splitting unter Berücksichtigung der Wahlzahl-Häufigkeit ist angewählt.");
    EXPECT_FALSE(ctl::Named<ui::Frame>(*f, "sevFrame1")->isEnabled());
    // No list at all cannot be split into; the run is refused with a message and the value below
    // is then set for the real runs.
    ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText("0");
    answer({"msgbox OK"});
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_NE(log().find("Eingabefehler"), std::string::npos);

    // each of 5..34 takes its single row into list 1, in grid order
    ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText("03");
    for (int lauf = 0; lauf < 2; ++lauf) {
        ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
        // Only the start of the text is compared, since the seconds at its end differ from run to
        // run.
        EXPECT_EQ(panel(4).rfind("Splitting über Wahlzahlen erfolgreich beendet. Dauer: 0:00:", 0), 0u) << panel(4);
        // The grid goes through 05 to 34, and each of these numbers has one row, in the order of
        // the base. By the time the numbers 1 to 4 come up no row is left, so list 1 equals the
        // base and lists 2 and 3 are empty.
        EXPECT_EQ(ReadFile(tmp("Basis(01).qxt")), ReadFile(basis));
        EXPECT_EQ(ReadFile(tmp("Basis(02).qxt")), "");
        EXPECT_EQ(ReadFile(tmp("Basis(03).qxt")), "");
        // This file holds the rows not yet given to a list. It is empty after a full run and, as
        // the stopped run below shows, still equals the base when nothing has been given out.
        EXPECT_EQ(ReadFile(tmp("Basis.tmp")), "");
        EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid3")->CellText(34, 3), "0");
        // A finished run shuts the start button until the split is chosen anew. The two header
        // clicks below switch the frame off and on again for that.
        EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
        EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 4)->isEnabled());
        // choosing the split again allows a second run without reopening
        ctl::Named<ui::Frame>(*f, "frameWZSplit")->HeaderCheck()->click();
        ctl::Named<ui::Frame>(*f, "frameWZSplit")->HeaderCheck()->click();
        EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    }

    QTimer::singleShot(0, f.get(), [this] { ctl::At<QPushButton>(*f, "cmdButton", 1)->click(); });
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_EQ(panel(4), "Splitting über Wahlzahlen abgebrochen.");
    // The runs before had filled this list. A run therefore empties its lists at the start, and
    // being stopped before the first row leaves it that way.
    EXPECT_EQ(ReadFile(tmp("Basis(01).qxt")), "");
    EXPECT_EQ(ReadFile(tmp("Basis.tmp")), ReadFile(basis));
}

// A split or a save that cannot be written: one box naming the list (or its
// companion file) and the reason in words; every other file on the disk as
// it was. Only the work copy may go or take the saved name. A list there
// that may not be written is refused before anything is written.
TEST_F(ExtractorWindow, WriteFailuresNameTheFileAndTheReasonOnce)
{
    const std::string platte = tmp("platte");
    // A small file system of its own, so that it can be filled up or made read-only without
    // touching the test's other files, the message log among them.
    SmallDisk disk(platte, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string base = platte + "/Basis.qxt", erste = platte + "/Basis(01).qxt",
                      arbeit = platte + "/.TIRVO-Split.qx$";
    const std::string teil1 = platte + "/Basis(1).qxt", teil2 = platte + "/Basis(2).qxt";
    std::filesystem::copy_file(basis, base);
    // Short texts stand in for earlier lists of the user's. They are no valid rows, so any
    // rewriting by a failed run shows in the comparison of the folder.
    WriteFile(erste, "alt");
    WriteFile(teil1, "alt");
    // The folder's files without the work copy and the list "Neu.qxt", which may go or appear.
    // "Neu.ini" is not left out, so a companion file begun and not finished counts as a
    // difference.
    const auto dateien = [&] {
        auto d = FolderFiles(platte);
        d.erase(".TIRVO-Split.qx$");
        d.erase("Neu.qxt");
        return d;
    };
    const auto waehleWahlzahlen = [this] {
        ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
        ctl::Named<ui::Frame>(*f, "frameWZSplit")->HeaderCheck()->click();
        ctl::Named<QLineEdit>(*f, "txtAnzahlTipplisten")->setText("03");
    };
    // Prepares an unsaved split list for the save case. It runs while the disk can still be
    // written, since it is the save that has to fail and not the split.
    const auto splitteUngerade = [this] {
        tick(3);
        answer({"msgbox No"});   // no rest list
        ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
        ASSERT_EQ(panel(4), "Splitting beendet.");
    };
    const std::string voll = "Kein Speicherplatz mehr auf dem Datenträger (", schutz = "Schreibgeschützt (";
    // per way of refusal (full, read-only, immutable `fest`): the answers
    // the run asks for and the box's text after its title
    struct Fall {
        const char* was;
        std::function<void()> vorher;   // before the disk is blocked
        std::function<void()> start;
        std::string fest;
        // One entry per kind of block, in the order in which the blocks are handed out below. The
        // number of answers differs: a cascade onto a full disk gets past its questions, while a
        // protected list stops it with a single box.
        std::array<std::vector<std::string>, 3> antworten;
        std::array<std::string, 3> box;
    };
    const std::string gespeichert = "Sicherungsfehler\tDie Datei konnte nicht gespeichert werden!\\n";
    const std::string angehalten = "Splitting angehalten\tDie Split-Tippliste konnte nicht geschrieben werden:\\n";
    const std::string kaskade = "Fehler beim Mehrdimensionalen Split\tDie angeforderten Split-Tipplisten konnten "
                                "nicht erzeugt werden,\\n";
    const Fall faelle[] = {
        // the full disk takes the first part in the work copy's room, but
        // not the second
        {"cascade",
         [this] {
             ctl::Named<ui::Frame>(*f, "sevFrame2")->HeaderCheck()->click();
             ctl::Named<ui::Frame>(*f, "sevFrame1")->HeaderCheck()->click();
             // Step 2 on one level writes exactly Basis(1) and Basis(2), the two names that
             // already exist on this disk.
             ctl::At<QLineEdit>(*f, "sevText1", 0)->setText("2");
             ctl::At<QLineEdit>(*f, "sevText1", 1)->setText("1");
         },
         [this] { ctl::At<QPushButton>(*f, "cmdButton", 3)->click(); }, teil1,
         {{{"msgbox Yes", "msgbox No", "msgbox OK"}, {"msgbox OK"}, {"msgbox OK"}}},
         {kaskade + teil2 + "\\n" + voll,
          "Mehrdimensionaler Splitt\t" + teil1 + "\\nDie Datei ist auf einem schreibgeschützten Datenträger und "
                                                 "wird nicht ersetzt.",
          "Mehrdimensionaler Splitt\t" + teil1 + "\\nDie Datei ist unveränderlich und wird nicht ersetzt."}},
        {"split by chosen numbers", waehleWahlzahlen, [this] { ctl::At<QPushButton>(*f, "cmdButton", 3)->click(); }, erste,
         {{{"msgbox OK"}, {"msgbox OK"}, {"msgbox OK"}}},
         {"Fehler beim Splitting über Wahlzahlen\t" + erste + "\\n" + voll,
          "Fehler beim Splitting über Wahlzahlen\t" + erste + "\\n" + schutz,
          "Fehler beim Splitting über Wahlzahlen\t" + erste + "\\n" + schutz}},
        // the full disk takes the split list in the work copy's room, but
        // not the rest list
        {"split with rest list", [this] { tick(3); }, [this] { ctl::At<QPushButton>(*f, "cmdButton", 3)->click(); }, arbeit,
         {{{"msgbox Yes", "msgbox OK"}, {"msgbox OK"}, {"msgbox OK"}}},
         {"Splitting angehalten\tDie restlichen Tippreihen konnten nicht gespeichert werden:\\n" + platte +
              "/Basis-01.qxt\\n" + voll,
          angehalten + arbeit + "\\n" + schutz, angehalten + arbeit + "\\n" + schutz}},
        // the full disk takes the rename, but not the companion file
        {"save", splitteUngerade, [this] { ctl::At<QPushButton>(*f, "cmdButton", 2)->click(); }, arbeit,
         {{{"input Neu", "msgbox OK"}, {"input Neu", "msgbox OK"}, {"input Neu", "msgbox OK"}}},
         {gespeichert + platte + "/Neu.ini\\n" + voll, gespeichert + platte + "/Neu.qxt\\n" + schutz,
          gespeichert + platte + "/Neu.qxt\\n" + schutz}},
    };
    for (const Fall& fall : faelle) {
        // Asked for per case, because the file to be made immutable differs. The position in this
        // result picks the answers and the message of the same kind.
        const auto sperren = WriteBlocks(disk, fall.fest);
        for (size_t b = 0; b < sperren.size(); ++b) {
            SCOPED_TRACE(std::string(fall.was) + ", " + sperren[b].what);
            f = std::make_unique<tools::Tippextraktor>();
            f->resize(1400, 700);
            f->EnsureLoaded();
            // Opening writes the work copy, so it must come before the block is set. The same
            // holds for the preparation that follows.
            open(base);
            fall.vorher();
            // Taken last before the block, so that what the preparation wrote counts as the state
            // to be kept.
            const auto davor = dateien();
            std::filesystem::remove(tmp("modal.log"));
            auto sperre = sperren[b].block();
            // Only some blocks come with an immutable file; for the others there is nothing to set
            // here. Where the file system does not keep the flag, this kind is reported and passed
            // over.
            if (sperre && !sperre->Set()) {
                ADD_FAILURE() << "the file system keeps no immutable flag";
                continue;
            }
            for (const std::string& a : fall.antworten[b])
                TestResponder::Push(a);
            fall.start();
            // The block is lifted before anything is checked, as the cleaning up further down has
            // to delete files, which an immutable flag or a read-only disk would prevent.
            sperre.reset();
            disk.Unblock();
            EXPECT_EQ(TestResponder::Pending(), 0u);
            const std::string protokoll = log();
            // The title with the tab behind it. Counting by title proves that the failure is told
            // once, even in runs that also show questions under other titles.
            const std::string titel = fall.box[b].substr(0, fall.box[b].find('\t') + 1);
            EXPECT_EQ(Occurrences(protokoll, "msgbox\t" + titel), 1u) << protokoll;
            EXPECT_NE(protokoll.find("msgbox\t" + fall.box[b]), std::string::npos) << protokoll;
            EXPECT_EQ(dateien(), davor);
            // The window goes before the leftovers are deleted, so it cannot touch them
            // afterwards. The next run then finds the folder as the first one did.
            f.reset();
            for (const char* neu : {"/Neu.qxt", "/Neu.ini", "/.TIRVO-Split.qx$"})
                std::filesystem::remove(platte + neu);
        }
    }
}

} // namespace

} // namespace test_Tippextraktor_cases
