// The tip analyser window driven offscreen: open and count, the range field,
// the virtual listing's cells and header sorts, and the buttons' states.
#include "TestEnv.h"
#include "WindowControls.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "tools/TippAnalyser.h"

#include <QLineEdit>
#include <QPushButton>

#include <cstdlib>

namespace test_TippAnalyser_cases {
using platform::modal::TestResponder;
using namespace testenv;

namespace {

// Drives one analyser window per test against a list file in the test's own folder. A test writes
// rows, queues the file choice, clicks the button that opens and counts, then reads the grid, the
// range field and the status bar. The window's counts sit in a static state that outlives the
// window, so it is cleared before the window is built and again after it is destroyed.
class AnalyserWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        tools::TippAnalyser::State() = {};
        f = std::make_unique<tools::TippAnalyser>();
        f->resize(900, 600);
        f->EnsureLoaded();
        list = tmp("Reihen.qxt");
    }
    void TearDown() override
    {
        f.reset();
        tools::TippAnalyser::State() = {};
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    void open()
    {
        // The answer has to be queued before the click, because the click asks for the file and
        // returns only when the count is done. An answer still pending afterwards means that the
        // dialog never came up.
        TestResponder::Push("open " + list);
        ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
        ASSERT_EQ(TestResponder::Pending(), 0u) << ReadFile(tmp("modal.log"));
    }
    std::vector<std::string> column(int col)
    {
        std::vector<std::string> out;
        // Grid rows and columns are numbered from 1. Asking for each cell's text suits the short
        // listings; the listing of two million rows below is checked by single cells instead.
        for (int r = 1; r <= ctl::Named<ui::Grid>(*f, "Grid1")->Rows(); ++r)
            out.push_back(ctl::Named<ui::Grid>(*f, "Grid1")->CellText(r, col).toStdString());
        return out;
    }
    std::unique_ptr<tools::TippAnalyser> f;
    std::string list;
    // A and B are the first two combinations of five out of 50 and C is the last, so their numbers
    // are 1, 2 and 2118760, both ends of the range.
    TippSatz A = Row({1, 2, 3, 4, 5}), B = Row({1, 2, 3, 4, 6}), C = Row({46, 47, 48, 49, 50});
};

TEST_F(AnalyserWindow, CountsListsAndSorts)
{
    // before any count the range button lists nothing
    ctl::Named<QLineEdit>(*f, "txtBereich")->setText("0-0");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 0);

    // Five rows with three different combinations: A comes three times, B and C once each. The
    // lowest and highest counts give the range "1-3", while the footer counts the listed
    // combinations, not the rows.
    WriteRows(list, {A, B, A, C, A});
    open();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtBereich")->text(), "1-3");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Title(), "Reihen.qxt(5 Tipps)");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->FooterText(1), "3");
    EXPECT_EQ(column(1), (std::vector<std::string>{"0000001", "0000002", "2118760"}));
    EXPECT_EQ(column(3), (std::vector<std::string>{"01 02 03 04 05", "01 02 03 04 06", "46 47 48 49 50"}));
    EXPECT_EQ(column(4), (std::vector<std::string>{"x", "x", "x"}));
    EXPECT_EQ(column(5), (std::vector<std::string>{"3", "1", "1"}));
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 3)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 5)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 4)->isEnabled());

    // left click descending, right click ascending; separators keep the order
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(1);
    EXPECT_EQ(column(1), (std::vector<std::string>{"2118760", "0000002", "0000001"}));
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(5, Qt::RightButton);
    // B and C both have the count 1 and keep the order the descending sort left them in; A follows
    // with 3.
    EXPECT_EQ(column(1), (std::vector<std::string>{"2118760", "0000002", "0000001"}));
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(3, Qt::RightButton);
    EXPECT_EQ(column(1), (std::vector<std::string>{"0000001", "0000002", "2118760"}));
    ctl::Named<ui::Grid>(*f, "Grid1")->ClickHeader(4);
    EXPECT_EQ(column(1), (std::vector<std::string>{"0000001", "0000002", "2118760"}));

    ctl::Named<QLineEdit>(*f, "txtBereich")->setText("2-3");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    // Only A, with its count of 3, lies between 2 and 3.
    EXPECT_EQ(column(1), std::vector<std::string>{"0000001"});
    ctl::Named<QLineEdit>(*f, "txtBereich")->setText("0-0");
    ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    // The range 0-0 lists the combinations that do not occur: 2118760 less the three counted ones
    // is 2118757, and the first of them is number 3.
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 2118757);
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->FooterText(1), "2.118.757");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CellText(1, 1), "0000003");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->CellText(2118757, 5), "0");

    // a cancelled choice empties the range, the counts and grid stay
    TestResponder::Push("cancel");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtBereich")->text(), "");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 2118757);
}

TEST_F(AnalyserWindow, PassedOverRowsAreReported)
{
    TippSatz bad = A;
    // One above the highest number five out of 50 can have. Both such rows are left out of the
    // counts, so the range is "1-1" although the list holds three rows.
    bad.IdNr = 2118761;
    WriteRows(list, {A, bad, bad});
    open();
    EXPECT_EQ(ctl::Named<QLineEdit>(*f, "txtBereich")->text(), "1-1");
    EXPECT_EQ(ctl::Named<ui::Grid>(*f, "Grid1")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(4), "2 Tippreihen mit ungültiger IdNr übergangen");
}

} // namespace

} // namespace test_TippAnalyser_cases
