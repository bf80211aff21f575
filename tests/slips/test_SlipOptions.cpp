// The slip and printer options: defaults from a slip-position library, what
// saving stores and refuses, the restart after a changed slip type, and the
// boxes kept at closing.
#include "TestEnv.h"
#include "TipRows.h"
#include "WindowControls.h"
#include "core/Globals.h"
#include "core/modMain.h"
#include "platform/Modal.h"
#include "platform/TestLog.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "slips/Entries.h"
#include "slips/FormResourceWriter.h"
#include "tiplist/Document.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;
namespace test_SlipOptions_cases {
namespace pm = platform::modal;

namespace {

// Gives each test a program folder with an INI folder and points the two global INI paths into it,
// so the form reads and writes files that belong to the test. The slip code decides only the name
// of an installed position library; the other helpers read a box of the form or a stored entry.
class SlipOptions : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
    }
    // Copies the same test library under the name of the wanted code, so all codes get equal
    // answers and a difference between slip types comes from the form. Overwriting lets a test
    // install the same code twice.
    void installLibrary(const std::string& code)
    {
        fs::create_directories(home() + "/DLL");
        fs::copy_file(TIRVO_TEST_POSITION_LIBRARY, home() + "/DLL/QX_" + code + ".so",
                      fs::copy_options::overwrite_existing);
    }
    std::string text(FormResourceWriter& f, const std::string& box) { return f.Box(box)->text().toStdString(); }
    std::string ini(const std::string& section, const std::string& key)
    {
        return platform::profile::GetString(section, key, "<none>", gHauptIni);
    }
};

TEST_F(SlipOptions, LadenFillsTheBoxesTheLibraryAnswersAndKeepsTheOthers)
{
    installLibrary("BAY");
    installLibrary("AUT");
    struct Case {
        const char* slipType;
        const char* jokerOben0;   // 4000 is read for Austria only
    } cases[] = {{"Bayern", "11"}, {"Österreich", "777"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.slipType);
        FormResourceWriter f;
        f.EnsureLoaded();
        ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText(QString::fromUtf8(c.slipType));
        // Three boxes are filled beforehand to show which ones the click touches: 99 and 42 stay
        // because the library has no answer for them, and 11 turns into 777 for Austria only.
        f.Box("txtZahlLeft(0)")->setText("99");
        f.Box("txtJokerOben(0)")->setText("11");
        f.Box("txtSternTop(1)")->setText("42");
        ctl::At<QPushButton>(f, "cmdButton", 2)->click();
        EXPECT_EQ(text(f, "txtZahlTop(0)"), "1234");
        EXPECT_EQ(text(f, "txtZahlLeft(0)"), "99") << "151 is missing: the box keeps its value";
        EXPECT_EQ(text(f, "txtZahlLeft(1)"), "2000");
        EXPECT_EQ(text(f, "txtSternTop(0)"), "500");
        EXPECT_EQ(text(f, "txtSternTop(1)"), "42");
        EXPECT_EQ(text(f, "txtJokerOben(0)"), c.jokerOben0);
        EXPECT_EQ(text(f, "txtTippDistanz(0)"), "5000");
        EXPECT_EQ(text(f, "txtTippDistanz(1)"), "7000");
        EXPECT_EQ(text(f, "txtTippsProSchein(0)"), "2");
        EXPECT_EQ(text(f, "txtTippsProSchein(1)"), "4");
        // Calculated from the two boxes before it: 2 * 4 = 8.
        EXPECT_EQ(text(f, "txtTippsProSchein(2)"), "8");
        EXPECT_EQ(text(f, "txtOffsetTop(7)"), "300");
        EXPECT_EQ(text(f, "txtOffsetLeft(7)"), "400");
        EXPECT_EQ(text(f, "txtRandTop"), "150");
    }
}

// The two picture buttons say in their tips what they are: each tip has its
// own title, none takes the other's.
TEST_F(SlipOptions, PictureButtonsHaveTipsWithTitlesOfTheirOwn)
{
    // Set before the form is loaded; the ASSERT below stops the test if the form has made no tips,
    // since the pointer is used right after.
    gToolTipsAnzeigen = -1;
    FormResourceWriter f;
    f.EnsureLoaded();
    ASSERT_TRUE(f.Tips());
    const std::pair<FormResourceWriterButton, const char*> cases[] = {
        {FormResourceWriterButton::Laden, "Laden\n"},
        {FormResourceWriterButton::Loeschen, "Löschen\n"},
    };
    for (const auto& [button, title] : cases) {
        // The title is the first line of the tip. The line break in the expected text makes the
        // whole title count, not just its beginning.
        const QString tip = f.Tips()->TipText(ctl::At<QPushButton>(f, "cmdButton", button));
        EXPECT_TRUE(tip.startsWith(QString::fromUtf8(title))) << tip.toStdString();
    }
    EXPECT_TRUE(f.Tips()->Applied().title.isEmpty()) << "one title for every tip of the window";
}

TEST_F(SlipOptions, LadenWithoutALibraryTellsSoAndChangesNothing)
{
    FormResourceWriter f;
    f.EnsureLoaded();
    ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText("Hessen");
    f.Box("txtZahlTop(0)")->setText("77");
    // The answer must be queued before the click, because the message box opens and is answered
    // inside it.
    pm::TestResponder::Push("msgbox OK");
    // While the variable is set, the shown message goes to this file; that is how the test gets at
    // its text.
    const std::string log = home() + "/test.log";
    ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
    ctl::At<QPushButton>(f, "cmdButton", 2)->click();
    ::unsetenv("TIRVO_TEST_LOG");
    EXPECT_NE(testenv::ReadFile(log).find(
                  "Für den Spielschein Hessen ist keine Positionsbibliothek QX_HES vorhanden."),
              std::string::npos)
        << testenv::ReadFile(log);
    EXPECT_EQ(text(f, "txtZahlTop(0)"), "77");
}

TEST_F(SlipOptions, SavingStoresTypeTipsPositionsAndGlobals)
{
    // Written before the form loads, which picks the chosen slip type from this entry.
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
    FormResourceWriter f;
    f.EnsureLoaded();
    EXPECT_EQ(ctl::Named<QComboBox>(f, "cmbLand")->currentText().toStdString(), "Bayern") << "the stored slip type is chosen";
    ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText("Hessen");
    f.Box("txtTippsProSchein(0)")->setText("2");
    f.Box("txtTippsProSchein(1)")->setText("4");
    f.Box("txtZahlTop(0)")->setText("1234");
    f.Box("txtRandLeft")->setText("55");
    EXPECT_EQ(text(f, "txtTippsProSchein(2)"), "8");
    ASSERT_TRUE(f.SaveSlipSettings());
    EXPECT_EQ(ini("SPIELSCHEIN", "TYP"), "Hessen");
    EXPECT_EQ(ini("SPIELSCHEIN", "Tippanzahl"), "8");
    EXPECT_EQ(ini("SPIELSCHEIN_POSITIONEN", "txtZahlTop(0)"), "1234");
    EXPECT_EQ(ini("SPIELSCHEIN_POSITIONEN", "txtRandLeft"), "55");
    EXPECT_EQ(ini("SPIELSCHEIN_POSITIONEN", "txtZahlTop(1)"), "");
    EXPECT_EQ(ini("Program", "AnzStars"), "12");
    EXPECT_EQ(ini("TIPPFELD_LAYOUT", "Nummer"), "8");
    EXPECT_EQ(gSpielscheinTyp, "Hessen");
    EXPECT_EQ(gTippsProSchein, 8);
    EXPECT_EQ(gTippfeldLayout, 8);
    EXPECT_EQ(gAnzStars, 12);
    EXPECT_EQ(gLotterie, "EuroJackpot");
    EXPECT_TRUE(fs::is_directory(home() + "/Hessen/QX5aus50_2aus12")) << "the tip folder of the new type";

    // a new form shows what was stored
    FormResourceWriter again;
    // No box is set on this second form, so its values come from what the save left behind.
    again.EnsureLoaded();
    EXPECT_EQ(ctl::Named<QComboBox>(again, "cmbLand")->currentText().toStdString(), "Hessen");
    EXPECT_EQ(text(again, "txtZahlTop(0)"), "1234");
    EXPECT_EQ(text(again, "txtTippsProSchein(2)"), "8");
}

TEST_F(SlipOptions, SavingAtOnceKeepsWhatTheUserDidNotChange)
{
    // stored is what the INI holds beforehand, want what it must hold after; global is both the
    // count shown in the form and the one left in gTippsProSchein.
    struct Case {
        const char* what;
        const char* stored;       // [SPIELSCHEIN] Tippanzahl before, nullptr none
        const char* newType;      // chosen in the form
        const char* want;         // stored after, "<none>" not written
        int16_t global;
    } cases[] = {
        {"same type", "8", "Bayern", "8", 8},
        {"another type", "8", "Hessen", "8", 8},
        {"nothing stored", nullptr, "Bayern", "<none>", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Folders of the case before must go, or the directory check at the end would pass without
        // this save.
        fs::remove_all(home() + "/Bayern");
        fs::remove_all(home() + "/Hessen");
        testenv::WriteFile(gHauptIni, std::string("[SPIELSCHEIN]\r\nTYP=Bayern\r\n") +
                                          (c.stored ? std::string("Tippanzahl=") + c.stored + "\r\n" : "") +
                                          "[ALLGEMEIN]\r\nART=QX5aus50_2aus12\r\n");
        // Differs from the stored 8 on purpose: with an entry the form shows 8, without one it
        // falls back on this 5 and the save writes no entry.
        gTippsProSchein = 5;
        FormResourceWriter f;
        f.EnsureLoaded();
        EXPECT_EQ(text(f, "txtTippsProSchein(0)"), "") << "the shipped libraries hold no printer positions";
        EXPECT_EQ(text(f, "txtTippsProSchein(2)"), std::to_string(c.global)) << "the count that stays";
        ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText(QString::fromUtf8(c.newType));
        ASSERT_TRUE(f.SaveSlipSettings());
        EXPECT_EQ(ini("SPIELSCHEIN", "Tippanzahl"), c.want);
        EXPECT_EQ(gTippsProSchein, c.global);
        EXPECT_EQ(ini("SPIELSCHEIN", "TYP"), c.newType);
        EXPECT_TRUE(fs::is_directory(home() + "/" + c.newType + "/QX5aus50_2aus12"));
    }
}

// Slip numbers given in slips of two rows: with one row a slip, the second
// row of each old slip would repeat its number in the listing, the preview
// and the PDF, so it gets a new one at once; an unchanged count, or a list
// without numbers, leaves the list byte for byte.
TEST_F(SlipOptions, ANewCountOfTipsPerSlipGivesRepeatedSlipNumbersNewOnes)
{
    const std::string list = home() + "/Nummern.qxt";
    // Two rows share a number, as suits two rows a slip. With one row a slip the four rows become
    // four slips, and the second and fourth need new numbers.
    const std::vector<TippSatz> numbered = {testenv::Row({1, 2, 3, 4, 5}, 1, 2, "1111111"),
                                            testenv::Row({6, 7, 8, 9, 10}, 1, 2, "1111111"),
                                            testenv::Row({11, 12, 13, 14, 15}, 1, 2, "2222222"),
                                            testenv::Row({16, 17, 18, 19, 20}, 1, 2, "2222222")};
    std::vector<TippSatz> blank = numbered;
    for (TippSatz& t : blank)
        t.SetScheinNr("");
    const struct {
        const char* what;
        const std::vector<TippSatz>* rows;
        const char* across;  // tip fields side by side, one below the other
        bool renumbered;
    } cases[] = {{"one row a slip", &numbered, "1", true},
                 {"two rows a slip as before", &numbered, "2", false},
                 {"a list without numbers", &blank, "1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for every case because the save before may have changed the count.
        testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=2\r\n");
        gTippsProSchein = 2;
        testenv::WriteRows(list, *c.rows);
        const std::string before = testenv::ReadFile(list);
        // The list has to be open before the save, since the renumbering works on the open
        // document.
        tiplist::Document::Instance().Open(list, home() + "/Nummern.ini");
        FormResourceWriter f;
        f.EnsureLoaded();
        // Rows per slip are across times below, here 1 * 1 = 1 or 2 * 1 = 2.
        f.Box("txtTippsProSchein(0)")->setText(c.across);
        f.Box("txtTippsProSchein(1)")->setText("1");
        ASSERT_TRUE(f.SaveSlipSettings());
        // Done before the branch, so both kinds of case drop the shared document, and before the
        // file is read again.
        tiplist::Document::Instance().Forget();
        if (!c.renumbered) {
            EXPECT_TRUE(testenv::ReadFile(list) == before);
            continue;
        }
        EXPECT_EQ(gTippsProSchein, 1);
        const auto after = testenv::ReadRows(list);
        ASSERT_EQ(after.size(), 4u);
        std::set<std::string> numbers;
        for (const TippSatz& t : after)
            numbers.insert(t.ScheinNrText());
        EXPECT_EQ(numbers.size(), 4u) << "each slip its own number";
        EXPECT_EQ(after[0].ScheinNrText(), numbered[0].ScheinNrText()) << "a slip's first row keeps its number";
        EXPECT_EQ(after[2].ScheinNrText(), numbered[2].ScheinNrText());
        EXPECT_NE(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString().find("2 Spielschein(e)"),
                  std::string::npos);
    }
}

// More tips a slip merge the open list's slips: every row of a merged slip
// takes its first row's number, so the grid, the listing and the PDF show
// one number a slip. Each change notes the count it replaced, the latest
// first, for the lists that are not open.
TEST_F(SlipOptions, MoreTipsPerSlipGiveAMergedSlipItsFirstRowsNumber)
{
    const std::string list = home() + "/Nummern.qxt";
    std::vector<TippSatz> rows;
    for (const char* nr : {"1111111", "1111111", "2222222", "2222222", "3333333"})
        rows.push_back(testenv::Row({1, 2, 3, 4, 5 + static_cast<int>(rows.size())}, 1, 2, nr));
    // the first count stored replaces none
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
    {
        FormResourceWriter f;
        f.EnsureLoaded();
        f.Box("txtTippsProSchein(0)")->setText("2");
        f.Box("txtTippsProSchein(1)")->setText("1");
        ASSERT_TRUE(f.SaveSlipSettings());
    }
    EXPECT_EQ(ini("SPIELSCHEIN", "Tippanzahl"), "2");
    EXPECT_EQ(ini("SPIELSCHEIN", "TippanzahlFrueher"), "<none>");
    gTippsProSchein = 2;
    testenv::WriteRows(list, rows);
    tiplist::Document::Instance().Open(list, home() + "/Nummern.ini");
    {
        // Four rows a slip join rows 1 to 4, formerly slips 1111111 and 2222222, while row 5
        // remains a slip of its own and keeps 3333333. One slip therefore changes, as the status
        // bar says.
        FormResourceWriter f;
        f.EnsureLoaded();
        f.Box("txtTippsProSchein(0)")->setText("2");
        f.Box("txtTippsProSchein(1)")->setText("2");
        ASSERT_TRUE(f.SaveSlipSettings());
        EXPECT_NE(ctl::Named<ui::StatusBar>(f, "StatusBar1")->Text(1).toStdString().find("1 Spielschein(e)"),
                  std::string::npos);
    }
    tiplist::Document::Instance().Forget();
    EXPECT_EQ(gTippsProSchein, 4);
    const auto after = testenv::ReadRows(list);
    ASSERT_EQ(after.size(), 5u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(after[i].ScheinNrValue(), 1111111) << "row " << i + 1;
    EXPECT_EQ(after[4].ScheinNrValue(), 3333333);
    EXPECT_EQ(ini("SPIELSCHEIN", "TippanzahlFrueher"), "2");

    // one a slip, then four again: the latest count first, each once
    for (const char* below : {"1", "2"}) {
        FormResourceWriter f;
        f.EnsureLoaded();
        // The pair is 1 by 1 or 2 by 2, so the counts stored are 1 and then 4.
        f.Box("txtTippsProSchein(0)")->setText(below[0] == '1' ? "1" : "2");
        f.Box("txtTippsProSchein(1)")->setText(below);
        ASSERT_TRUE(f.SaveSlipSettings());
    }
    EXPECT_EQ(ini("SPIELSCHEIN", "Tippanzahl"), "4");
    // Four was replaced by one in the first pass, but it is the current count again after the
    // second and so does not stand among the earlier ones.
    EXPECT_EQ(ini("SPIELSCHEIN", "TippanzahlFrueher"), "1,2");
}

TEST_F(SlipOptions, ASwitchOfLotteryLeavesNoFolderOfTheOldGameType)
{
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=8\r\n[ALLGEMEIN]\r\nART=QX5aus50_2aus12\r\n");
    // The globals hold the old pair, because the folder routine builds its path from them. Were it
    // called with the new slip type but the old game type, Österreich/QX5aus50_2aus12 would
    // appear, which the last check rules out.
    gSpielscheinTyp = "Bayern";
    gSpielart = "QX5aus50_2aus12";
    // the program's folder routine makes <slip type>/<game type> of the globals
    const auto before = slips::entries::CreateOrdner;
    // The plus turns the lambda into a plain function pointer, which works only because it
    // captures nothing.
    slips::entries::CreateOrdner = +[] { fs::create_directories(platform::ProgPath(gSpielscheinTyp + "/" + gSpielart)); };
    FormResourceWriter f;
    f.EnsureLoaded();
    ctl::Named<QComboBox>(f, "cmbLand")->setCurrentText(QString::fromUtf8("Österreich"));
    // Kept in a variable and tested after the hook is put back; a failing ASSERT leaves the test
    // at once and would leave the replacement in place for later tests.
    const bool saved = f.SaveSlipSettings();
    slips::entries::CreateOrdner = before;
    ASSERT_TRUE(saved);
    EXPECT_EQ(ini("ALLGEMEIN", "ART"), "RZ5aus50_2aus12");
    EXPECT_EQ(gZQDatei, home() + "/RZZQ.TXT");
    EXPECT_TRUE(fs::is_directory(home() + "/Österreich/RZ5aus50_2aus12"));
    EXPECT_FALSE(fs::exists(home() + "/Österreich/QX5aus50_2aus12"));
}

TEST_F(SlipOptions, OnlyASlipTypeOfTheListIsSaved)
{
    const std::string before = "[SPIELSCHEIN]\r\nTYP=Bayern\r\n";
    for (const char* choice : {"", "-", "******* EUROMILLIONS *******"}) {
        SCOPED_TRACE(choice);
        testenv::WriteFile(gHauptIni, before);
        FormResourceWriter f;
        f.EnsureLoaded();
        // Chosen by index, because findText gives -1 for a text that is not in the list and
        // setCurrentIndex then clears the choice.
        ctl::Named<QComboBox>(f, "cmbLand")->setCurrentIndex(ctl::Named<QComboBox>(f, "cmbLand")->findText(QString::fromUtf8(choice)));
        const std::string log = home() + "/test.log";
        // Removes the log of the pass before, whose message would satisfy the check below.
        fs::remove(log);
        ::setenv("TIRVO_TEST_LOG", log.c_str(), 1);
        pm::TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(f, "cmdButton", 1)->click();
        ::unsetenv("TIRVO_TEST_LOG");
        EXPECT_NE(testenv::ReadFile(log).find("Bitte wählen Sie das \"Spielschein-Land\"\\nDer Speichervorgang wurde "
                                              "abgebrochen!"),
                  std::string::npos)
            << testenv::ReadFile(log);
        // A refused save must not touch a byte of the INI, nor ask for a restart.
        EXPECT_EQ(testenv::ReadFile(gHauptIni), before);
        EXPECT_FALSE(f.RestartWanted());
    }
}

TEST_F(SlipOptions, AChangedSlipTypeRestartsOnceTheSameTypeNever)
{
    testenv::WriteFile(gHauptIni, "[SPIELSCHEIN]\r\nTYP=Bayern\r\n");
    int restarts = 0;
    // Counts the requests instead of restarting the test program.
    modMain::SetRestartHandler([&] { ++restarts; });
    // the window is driven here, not closed by a queued answer
    pm::TestResponder::Enable(false);
    // the user saves twice in the open window, then closes it
    auto saveTwice = [](const char* type) {
        // Showing the window blocks until it closes, so the clicks are queued first and run in the
        // window's own event loop. The pointer is copied; the names passed in are literals that
        // live long enough.
        QTimer::singleShot(0, [type] {
            auto* f = dynamic_cast<FormResourceWriter*>(QApplication::activeModalWidget());
            ASSERT_TRUE(f);
            ctl::Named<QComboBox>(*f, "cmbLand")->setCurrentText(QString::fromUtf8(type));
            ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
            // A save that changes the slip type may close the window, so each further click first
            // asks whether it is still open.
            if (f->isVisible())
                ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
            if (f->isVisible())
                ctl::At<QPushButton>(*f, "cmdButton", 0)->click();
        });
    };
    saveTwice("Bayern");
    // Saving the stored type twice is no change: no restart, and the call returns false.
    EXPECT_FALSE(ShowFormResourceWriter(nullptr));
    EXPECT_EQ(restarts, 0);
    saveTwice("Sachsen");
    EXPECT_TRUE(ShowFormResourceWriter(nullptr));
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(ini("SPIELSCHEIN", "TYP"), "Sachsen");
    // at the first start the caller restarts once its load is done
    testenv::WriteFile(gHauptIni, "");
    // An empty INI and an empty global stand for the first start; the call still returns true, but
    // the counter stays at 1.
    gSpielscheinTyp.clear();
    saveTwice("Bremen");
    EXPECT_TRUE(ShowFormResourceWriter(nullptr, true));
    EXPECT_EQ(restarts, 1);
    // The handler refers to the local restarts, so it must be removed before the test returns.
    modMain::SetRestartHandler(nullptr);
    pm::TestResponder::Enable(true);
}

TEST_F(SlipOptions, LöschenEmptiesThePositionsAndClosingKeepsTheBoxes)
{
    {
        FormResourceWriter f;
        f.EnsureLoaded();
        f.Box("txtZahlTop(3)")->setText("640");
        f.Box("txtTagLinks(2)")->setText("12");
        // Closing alone stores the boxes; SaveSlipSettings is not called here.
        f.close();
    }
    EXPECT_EQ(platform::profile::GetString("RC-Writer", "txtZahlTop(3)", "", gControlsIni), "640");
    EXPECT_EQ(platform::profile::GetString("RC-Writer", "txtTagLinks(2)", "", gControlsIni), "12");
    FormResourceWriter f;
    f.EnsureLoaded();
    f.Box("txtZahlTop(3)")->setText("640");
    f.Box("txtTippsProSchein(0)")->setText("3");
    ctl::At<QPushButton>(f, "cmdButton", 4)->click();
    EXPECT_EQ(text(f, "txtZahlTop(3)"), "");
    EXPECT_EQ(text(f, "txtTippsProSchein(0)"), "");
    // The count of two empty boxes is shown as 0, not as an empty text.
    EXPECT_EQ(text(f, "txtTippsProSchein(2)"), "0");
}

} // namespace

} // namespace test_SlipOptions_cases
