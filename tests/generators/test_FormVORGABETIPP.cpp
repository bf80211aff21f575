// The preset-tip window driven offscreen: the number field and its button,
// week codes typed into the draw fields (two draws in one week), the range
// the analysis reads, the grid's search bar and a stopped analysis.
#include "KeyDrive.h"
#include "WindowControls.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "generators/FormVORGABETIPP.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridSearch.h"
#include "platform/ui/StatusBar.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <cstdlib>
#include <filesystem>

namespace test_FormVORGABETIPP_cases {
using platform::modal::TestResponder;
using namespace testenv;

namespace {

class PresetWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gZiehungsDatei = home() + "/DAT/EuroJackpot.dat";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gZiehungKurzLaenge = 4;
        // Tuesday and Friday of week 14, then week 15
        WriteFile(gZiehungsDatei, RecordBytes({DrawOf({1, 2, 3, 4, 40}, "05.04.2022", "14/2022 "),
                                               DrawOf({1, 2, 3, 5, 41}, "08.04.2022", "14/2022 "),
                                               DrawOf({3, 4, 5, 6, 42}, "12.04.2022", "15/2022 "),
                                               DrawOf({1, 2, 4, 6, 43}, "15.04.2022", "15/2022 ")}));
        f = std::make_unique<generators::FormVORGABETIPP>();
        f->resize(1200, 700);
        f->EnsureLoaded();
    }
    void TearDown() override
    {
        f.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::string log() { return ReadFile(tmp("modal.log")); }
    void analyse()
    {
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    }
    std::unique_ptr<generators::FormVORGABETIPP> f;
};

TEST_F(PresetWindow, NumberFieldKeysCaptionAndButton)
{
    EXPECT_TRUE(ctl::At<QRadioButton>(*f, "optKombi", 1)->isChecked());
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 4)->isEnabled());
    // keys: digits and the blank only
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->clear();
    keys(ctl::Named<QLineEdit>(*f, "txtWahlzahlen"), "1 5x9");
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->text(), "1 59");
    // the caption follows from 15 characters on
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("01 02 03 04 05");
    EXPECT_EQ(ctl::Named<QLabel>(*f, "lblWahlzahlen")->text(), "  Zahlen");
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("01 02 03 04 05 06");
    EXPECT_EQ(ctl::Named<QLabel>(*f, "lblWahlzahlen")->text(), " Zahlen(6)");
    // the button: numbers of the game, each once, ascending
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("12 7) 51 7 0 x3");
    ctl::Named<QToolButton>(*f, "txtWahlzahlenButton")->click();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->text(), "07 12");
    EXPECT_EQ(ctl::Named<QLabel>(*f, "lblWahlzahlen")->text(), " Zahlen(2)");
    // empty with no list open: nothing happens
    testenv::NameOpenList("", testenv::OpenCompanion());
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->clear();
    ctl::Named<QToolButton>(*f, "txtWahlzahlenButton")->click();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->text(), "");
}

TEST_F(PresetWindow, WeekCodesPickTheWeeksFridayDraw)
{
    ASSERT_EQ(ctl::Named<QComboBox>(*f, "cmbVON")->count(), 4);
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbVON")->currentText(), "D.14/2022 ");
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbBis")->currentText(), "F.15/2022 ");
    for (QComboBox* c : {ctl::Named<QComboBox>(*f, "cmbVON"), ctl::Named<QComboBox>(*f, "cmbBis")}) {
        testenv::typeInto(c, "1422", true);
    }
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbVON")->currentText().trimmed(), "F.14/2022");
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbBis")->currentText().trimmed(), "F.14/2022");
    // the week's Tuesday draw is chosen from the list
    ctl::Named<QComboBox>(*f, "cmbVON")->setCurrentIndex(0);
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbVON")->currentText().trimmed(), "D.14/2022");
    // a key that is no part of a week code is refused with the input message
    TestResponder::Push("msgbox OK");
    testenv::typeInto(ctl::Named<QComboBox>(*f, "cmbVON"), "x");
    EXPECT_EQ(ctl::Named<QComboBox>(*f, "cmbVON")->currentText().trimmed(), "D.14/2022");
    EXPECT_NE(log().find("Info zur Eingabe der Ziehung"), std::string::npos);

    // the two draws of week 14: 1234 and 1235 pair into 1 2 3 4 5
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("01 02 03 04 05 06");
    analyse();
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CellText(2, 2), "01 02 03 05");
    EXPECT_EQ(f->Marken()[1], 1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(4).right(18), " : 1 Kombinationen");
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 4)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 1)->isEnabled());

    // a second analysis over the whole range adds its rows
    ctl::Named<QComboBox>(*f, "cmbVON")->setCurrentIndex(0);
    ctl::Named<QComboBox>(*f, "cmbBis")->setCurrentIndex(3);
    analyse();
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 4);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(4).right(18), " : 2 Kombinationen");
    // choosing another draw empties the grid, the marks stay
    ctl::Named<QComboBox>(*f, "cmbBis")->setCurrentIndex(2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Cols(), 2);
    EXPECT_EQ(f->Marken()[2], 1);
    // an empty range analyses nothing
    ctl::Named<QComboBox>(*f, "cmbVON")->setCurrentIndex(3);
    ctl::Named<QComboBox>(*f, "cmbBis")->setCurrentIndex(0);
    ctl::At<QPushButton>(*f, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 0);
}

TEST_F(PresetWindow, SearchBarFindsTheFirstRowFromTheCurrentOne)
{
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("01 02 03 04 05 06");
    analyse();
    ASSERT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 4);
    auto* bar = ui::GridSearchBar::Of(ctl::Named<ui::Grid>(*f, "Grid1"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Label(), "Suche:");
    bar->Field()->setText("04");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CurrentRow(), 1);
    bar->Field()->setText("04 06");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CurrentRow(), 3);
    bar->Field()->setText("00015");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CurrentRow(), 4);
    // nothing found: the current row stays
    bar->Field()->setText("49");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CurrentRow(), 4);

    // a header click sorts and makes row 1 current
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(2);
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CurrentRow(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CellText(1, 1), "00001");

    const std::vector<std::pair<QString, int>> cases = {{"", 0}, {"03 05", 2}, {"xyz", 0}};
    for (const auto& [text, row] : cases)
        EXPECT_EQ(ui::FindRowContaining(*ctl::Named<ui::Grid>(*f, "Grid1"), text, 1), row) << text.toStdString();
    EXPECT_EQ(ui::FindRowContaining(*ctl::Named<ui::Grid>(*f, "Grid1"), "01 02", 3), 3);
    EXPECT_EQ(ui::FindRowContaining(*ctl::Named<ui::Grid>(*f, "Grid1"), "01 02 03", 3), 0);
}


// Creating rows for an open list the user made read-only: one box naming
// the list, which keeps its bytes and its mode.
TEST_F(PresetWindow, CreatingForAReadOnlyListIsRefusedInOneBox)
{
    const std::string offen = tmp("Offen.qxt");
    WriteRows(offen, {Row({10, 20, 30, 40, 50})});
    const std::string vorher = ReadFile(offen);
    std::filesystem::permissions(offen, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    testenv::NameOpenList(offen, testenv::OpenCompanion());
    ctl::Named<QLineEdit>(*f, "txtWahlzahlen")->setText("01 02 03 04 05 06");
    analyse();
    ASSERT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 4)->isEnabled());
    std::filesystem::remove(tmp("modal.log"));
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 4)->click();
    EXPECT_EQ(Occurrences(log(), "msgbox\t"), 1u) << log();
    EXPECT_NE(log().find("msgbox\tTippreihen erzeugen\t"), std::string::npos) << log();
    EXPECT_NE(log().find(offen), std::string::npos) << log();
    EXPECT_EQ(ReadFile(offen), vorher);
    std::filesystem::permissions(offen, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    testenv::NameOpenList("", testenv::OpenCompanion());
}

} // namespace

} // namespace test_FormVORGABETIPP_cases
