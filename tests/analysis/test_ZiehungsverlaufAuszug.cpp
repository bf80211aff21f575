// The draw history window's cell clicks, its context menus, the tip lists and
// group list made from its rows, and the extract's summary, driven offscreen
// over the 101 real draws.
#include "DrawHistoryFixture.h"
#include "WindowControls.h"
#include "SmallDisk.h"
#include "PrintRecorder.h"

#include "analysis/frmInfoGrid.h"
#include "core/Globals.h"
#include "core/modGetID.h"
#include "core/modGruppenDatei.h"
#include "core/modMain.h"
#include "platform/Modal.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QMenu>

#include <algorithm>
#include <cstring>
#include <filesystem>

using namespace testenv;
namespace test_ZiehungsverlaufAuszug_cases {
using platform::modal::TestResponder;

namespace {

// kLila fill with kWeiss text is the look of a search hit, kHellcyan the fill of even rows, and
// kBlau the footer text colour after a right click on a number.
const QColor kLila(192, 0, 192), kWeiss(255, 255, 255), kHellcyan(192, 255, 255), kBlau(0, 0, 255);

// All three traits must match, so a cell that is merely filled, such as the red one of a marked
// repeat, does not pass as a hit.
bool hit(const ui::Grid* g, int r, int c)
{
    const ui::GridCell cell = g->Cell(r, c);
    return cell.back == kLila && cell.fore == kWeiss && cell.bold;
}

// the plain style of its row
bool plain(const ui::Grid* g, int r, int c)
{
    const ui::GridCell cell = g->Cell(r, c);
    // Even rows carry an explicit fill, while odd rows must have no colour set at all, which an
    // invalid QColor expresses. Row 100 therefore needs kHellcyan and row 101 an unset background;
    // a cell explicitly painted white would fail.
    return (r % 2 == 0 ? cell.back == kHellcyan : !cell.back.isValid()) && !cell.fore.isValid() && !cell.bold;
}

// Pads to the two digits the grids and files use, so 7 gives "07" and 12 gives "12".
std::string two(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

class DrawHistoryClicks : public DrawHistoryWindow {
protected:
    // rows of the draw list whose cells in [von, bis] hold `text`
    static std::vector<int> rowsWith(const ui::Grid* g, int von, int bis, const QString& text)
    {
        // Scans from top to bottom, so the result is ascending. The pattern test depends on this
        // when it takes the last but one entry as the nearest earlier draw.
        std::vector<int> out;
        for (int r = 1; r <= g->Rows(); ++r)
            for (int c = von; c <= bis; ++c)
                if (g->CellText(r, c) == text) {
                    out.push_back(r);
                    // Leaves the column loop, so a row is listed once even if several of its cells
                    // hold the text.
                    break;
                }
        return out;
    }
    // Evaluated from the two globals at each call, so it follows the game set at that moment.
    // Callers append the file name directly, which requires the returned path to end with its
    // separator.
    std::string tipFolder() const { return modMain::TipFolderFor(gSpielscheinTyp, gSpielart); }
};

TEST_F(DrawHistoryClicks, PatternClickMarksTheSamePatternAndMeasuresFromItsLastEarlierDraw)
{
    auto w = open();
    // the latest draw's decade pattern
    int col = 34;
    // The pattern stands in one of the columns 34 to 38 and the other cells of the group may be
    // empty. The loop has no upper bound and relies on row 101 holding a pattern.
    while (ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, col).isEmpty())
        ++col;
    const QString p = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, col);
    const std::vector<int> rows = rowsWith(ctl::Named<ui::Grid>(*w, "Grid1"), 34, 38, p);
    // This has to stop the test before the index size() - 2 is used below: with a single row the
    // unsigned subtraction would wrap around.
    ASSERT_GE(rows.size(), 2u) << "the real draws repeat every decade pattern they hold";
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, col);
    // The last entry is the clicked row 101 itself, so the one before it is the latest earlier
    // draw. If rows ended in 96 and 101, before would be 96 and the status text would report 5
    // draws.
    const int before = rows[rows.size() - 2];
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(),
              "Die Dekaden " + p.toStdString() + " wurden im Auswertungszeitraum " + std::to_string(rows.size()) +
                  " mal gefunden, zuletzt " + std::to_string(101 - before) + " Ziehungen vor der gewählten Ziehung");
    // The whole pattern group is checked, not just the matching cells, so a stray mark or a
    // damaged row style elsewhere in columns 34 to 38 is noticed too.
    for (int r = 1; r <= 101; ++r)
        for (int c = 34; c <= 38; ++c) {
            const bool expect = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, c) == p;
            EXPECT_EQ(hit(ctl::Named<ui::Grid>(*w, "Grid1"), r, c), expect) << r << "/" << c;
            if (!expect) {
                EXPECT_TRUE(plain(ctl::Named<ui::Grid>(*w, "Grid1"), r, c)) << r << "/" << c;
            }
        }
    // the first draw with its end-digit pattern: never drawn before it
    col = 17;
    while (ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, col).isEmpty())
        ++col;
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, col);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Die Endziffern " + ctl::Named<ui::Grid>(*w, "Grid1")->CellText(1, col).toStdString() +
                                                        " wurden vor der gewählten Ziehung im Auswertungszeitraum "
                                                        "nicht gezogen");
    // the decade marks stay while another column is searched
    EXPECT_TRUE(hit(ctl::Named<ui::Grid>(*w, "Grid1"), 101, 34 + (5 - p.size())));

    // empty cells, separators, right clicks on patterns and pattern clicks
    // with quotas change nothing, not even the status text
    ctl::Named<ui::StatusBar>(*w, "StatusBar1")->SetText(4, "vorher");
    // Looks for an unused cell in the end-digit group of row 5, so that the first of the clicks
    // below lands on a cell without text.
    int leer = 17;
    while (!ctl::Named<ui::Grid>(*w, "Grid1")->CellText(5, leer).isEmpty())
        ++leer;
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(5, leer);
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(5, 1);
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(5, 16);
    // The column follows from the pattern's length: five characters stand in column 34, four in
    // 35, and a single one in 38. The same cell answered a left click above, so the button alone
    // makes the difference here.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 34 + (5 - p.size()), Qt::RightButton);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "vorher");
    ctl::Named<QCheckBox>(*w, "chkQuoten")->setChecked(true);
    w->ButtonMenuItemClick(2, 2);
    // Confirms that the list was rebuilt with the quota columns before the click is repeated;
    // otherwise the following checks would run against the old layout.
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Cols(), 57);
    // Set again so that the comparison after the click does not depend on any text the refill left
    // in the panel.
    ctl::Named<ui::StatusBar>(*w, "StatusBar1")->SetText(4, "vorher");
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 34 + (5 - p.size()));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "vorher");
    EXPECT_FALSE(hit(ctl::Named<ui::Grid>(*w, "Grid1"), 101, 34 + (5 - p.size())));
    // A first column of 0 means that no column range is set for the context menu; a right click on
    // a draw number would set 6 to 15.
    EXPECT_EQ(w->MarkSpalten().first, 0);
}

TEST_F(DrawHistoryClicks, NumberAndIdSearchesCountInTheirColumnsButNotInSelectedOnes)
{
    auto w = open();
    const QString z = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 7);   // the second number of the latest draw
    // alle counts the number in all five main columns, hier in the clicked column 7, and ohne8
    // everywhere except column 8, which is the result expected once that column is selected.
    int alle = 0, hier = 0, ohne8 = 0;
    for (int r = 1; r <= 101; ++r)
        for (int c = 6; c <= 10; ++c)
            if (ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, c) == z) {
                ++alle;
                hier += c == 7;
                ohne8 += c != 8;
            }
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 7);
    // Position z2 is column 7 because the main numbers begin at column 6 with z1. The first count
    // covers all five columns, the one in brackets the clicked column alone.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Die Zahl " + z.toStdString() + " wurde " + std::to_string(alle) +
                                                        " mal gefunden, (" + std::to_string(hier) +
                                                        " x an Position z2)");
    // The footer of the clicked column shows the total over columns 6 to 10, not the count within
    // column 7.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(7).toInt(), alle);
    EXPECT_TRUE(hit(ctl::Named<ui::Grid>(*w, "Grid1"), 101, 7));
    // the Euro columns are not searched from a main-number cell
    for (int r = 1; r <= 101; ++r)
        EXPECT_FALSE(hit(ctl::Named<ui::Grid>(*w, "Grid1"), r, 12)) << r;

    // a selected column never counts
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(8);
    // The repeated click has to replace the old footer value, not add to it. With 10 finds of
    // which 2 stand in column 8, the footer goes from 10 to 8.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 7);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(7).toInt(), ohne8);

    // ID sign: the first letter in column 15 only, count in its footer
    const QChar sign = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(50, 15)[0];
    int n = 0;
    // Taking character 0 requires a text in the ID cell of each of the 101 rows.
    for (int r = 1; r <= 101; ++r)
        n += ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 15)[0] == sign;
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(50, 15);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(15), QString::number(n));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Das ID-Vorzeichen. " + QString(sign) + " wurde " + QString::number(n) +
                                          " mal gefunden.");
    for (int r = 1; r <= 101; ++r)
        EXPECT_EQ(hit(ctl::Named<ui::Grid>(*w, "Grid1"), r, 15), ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 15)[0] == sign) << r;
}

TEST_F(DrawHistoryClicks, RightClicksMarkTheDrawsNumbersAndItsEuroNumbersJointlyOrSeparately)
{
    auto w = open();
    // The fixture's last draw is the one shown in row 101; its record supplies the Euro numbers
    // for the expected text.
    const auto& d = draws.back();
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 8, Qt::RightButton);
    std::string seven;
    for (int k = 0; k < 5; ++k)
        seven += ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 6 + k).toStdString() + " ";
    // Each number is followed by a space, including the last, so the message has two spaces before
    // "wurden". The main numbers keep the order of their columns.
    seven += two(d.Eurozahlen[0]) + " " + two(d.Eurozahlen[1]) + " ";
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Die Zahlen " + seven + " wurden markiert");
    for (int k = 0; k < 5; ++k) {
        const QString v = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 6 + k);
        int n = 0;
        for (int r = 1; r <= 101; ++r)
            for (int c = 6; c <= 10; ++c)
                n += ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, c) == v;
        // Each footer belongs to the number that the clicked row has in that column, but the count
        // runs over all five main columns, so the clicked column 8 gets no special treatment.
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(6 + k).toInt(), n) << v.toStdString();
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Column(6 + k).footerFore, kBlau);
    }
    EXPECT_EQ(w->MarkSpalten().first, 0) << "no menu from a number cell";

    // Euro numbers jointly ("&gemeinsam" is the second button): a row with the
    // pair in either order, both footers 0
    TestResponder::Push("msgbox No");
    // The click opens the question and returns only after it is answered, which is why the reply
    // is queued beforehand.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 12, Qt::RightButton);
    EXPECT_NE(modalLog().find("Eurozahlen suchen"), std::string::npos);
    const QString e1 = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 12), e2 = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, 13);
    int paare = 0;
    for (int r = 1; r <= 101; ++r) {
        const QString a = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 12), b = ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 13);
        // Order does not matter: if the clicked draw shows 03 and 08, a row with 08 and 03 counts
        // as well. A row sharing just one of the two must stay unmarked in both columns.
        const bool both = (a == e1 && b == e2) || (a == e2 && b == e1);
        paare += both;
        EXPECT_EQ(hit(ctl::Named<ui::Grid>(*w, "Grid1"), r, 12), both) << r;
        EXPECT_EQ(hit(ctl::Named<ui::Grid>(*w, "Grid1"), r, 13), both) << r;
    }
    // The clicked row matches itself, so at least one pair is certain.
    EXPECT_GE(paare, 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(12), "0");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(13), "0");
    // separately: each number counted in its column
    TestResponder::Push("msgbox Yes");
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(101, 13, Qt::RightButton);
    // n1 counts the first Euro number in both Euro columns. The total belongs in the footer of
    // column 12, where the clicked draw shows that number, although the click itself was in column
    // 13.
    int n1 = 0;
    for (int r = 1; r <= 101; ++r)
        n1 += (ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 12) == e1) + (ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 13) == e1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->FooterText(12).toInt(), n1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Die Zahlen " + e1 + " " + e2 + "  wurden markiert");
}

TEST_F(DrawHistoryClicks, DrawListMenuTakesMarkedFollowingOrUnmarkedRows)
{
    auto w = open();
    // a left click on a draw number copies it
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(7, 2);
    EXPECT_EQ(extractRows(*w), (std::vector<int>{7}));
    // Empties the extract, so that the check after the right click can tell whether that click
    // copied anything.
    w->SetupExtractGrid();

    // repeats marked, then a right click on a draw number: the range 6..15
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    std::vector<int> marked;   // rows with a red cell (pink is no mark)
    for (int r = 1; r <= 101; ++r)
        for (int c = 6; c <= 10; ++c)
            if (ctl::Named<ui::Grid>(*w, "Grid1")->Cell(r, c).back == QColor(255, 0, 0)) {
                marked.push_back(r);
                break;
            }
    // Without a marked row the comparisons below would hold for empty lists and prove nothing.
    ASSERT_FALSE(marked.empty());
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(3, 2, Qt::RightButton);
    // This range tells the menu entries in which columns to look for marks, so the right click has
    // to come before they are triggered.
    EXPECT_EQ(w->MarkSpalten().first, 6);
    EXPECT_EQ(w->MarkSpalten().second, 15);
    EXPECT_TRUE(extractRows(*w).empty()) << "a right click copies nothing";
    ctl::At<QAction>(*w, "mnuPopUp1", 0)->trigger();
    EXPECT_EQ(extractRows(*w), marked);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(2), QString::number(marked.size()));
    // taken twice stays twice
    ctl::At<QAction>(*w, "mnuPopUp1", 0)->trigger();
    // Rows are appended without looking for duplicates, so the second run doubles the count.
    EXPECT_EQ(extractRows(*w).size(), 2 * marked.size());

    // the row after each marked row
    w->SetupExtractGrid();
    ctl::At<QAction>(*w, "mnuPopUp1", 1)->trigger();
    std::vector<int> folgende;
    // A following row is taken even if it is marked itself, and the last row has none. Marked rows
    // 5, 6 and 101 would give 6 and 7.
    for (int r : marked)
        if (r < 101)
            folgende.push_back(r + 1);
    EXPECT_EQ(extractRows(*w), folgende);

    // unmarked rows; without any mark every row
    w->SetupExtractGrid();
    ctl::At<QAction>(*w, "mnuPopUp1", 3)->trigger();
    EXPECT_EQ(extractRows(*w).size(), 101 - marked.size());
    w->ButtonMenuItemClick(2, 2);   // refilled: no marks left
    w->SetupExtractGrid();
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(3, 2, Qt::RightButton);
    ctl::At<QAction>(*w, "mnuPopUp1", 3)->trigger();
    EXPECT_EQ(extractRows(*w).size(), 101u);

    // only the last row marked (a positional search for its seven numbers):
    // no following row
    ctl::Named<QCheckBox>(*w, "sevCheck1")->setChecked(true);
    // The first five fields come from columns 6 to 10. The last two skip the separator in column
    // 11: k = 5 reads column 12 and k = 6 reads column 13.
    for (int k = 0; k < 7; ++k)
        ctl::At<QLineEdit>(*w, "txtSeekNumber", static_cast<size_t>(k))->setText(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(101, k < 5 ? 6 + k : 7 + k));
    ctl::At<QPushButton>(*w, "Command2", 1)->click();
    // The search itself copies its find into the extract, so the extract has to be emptied again
    // before the menu entry is tried.
    EXPECT_EQ(extractRows(*w), std::vector<int>{101});
    w->SetupExtractGrid();
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(3, 2, Qt::RightButton);
    ctl::At<QAction>(*w, "mnuPopUp1", 1)->trigger();
    EXPECT_TRUE(extractRows(*w).empty());
}

// The marks belong to their draws: a sort moves them along, and the menu
// takes the marked draws in the order shown.
TEST_F(DrawHistoryClicks, MarksFollowTheirDrawsThroughASort)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();   // repeats in red
    // Collects the draw numbers from column 2 instead of row indexes, because a row index means a
    // different draw after the sort.
    auto markedDraws = [&w] {
        std::vector<int> out;   // draw numbers in the shown order
        for (int r = 1; r <= ctl::Named<ui::Grid>(*w, "Grid1")->Rows(); ++r)
            for (int c = 6; c <= 10; ++c)
                if (ctl::Named<ui::Grid>(*w, "Grid1")->Cell(r, c).back == QColor(255, 0, 0)) {
                    out.push_back(ctl::Named<ui::Grid>(*w, "Grid1")->CellText(r, 2).toInt());
                    break;
                }
        return out;
    };
    std::vector<int> before = markedDraws();
    // With very few marked draws the sort might leave them in ascending order, and the check for a
    // changed order would say nothing.
    ASSERT_GT(before.size(), 2u);
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(18, Qt::RightButton);   // sorted by the fourth end digit
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->SortDescription(), "ez4 ASC");
    const std::vector<int> after = markedDraws();
    EXPECT_FALSE(std::is_sorted(after.begin(), after.end())) << "the sort moved the marked draws";
    // The sorted copy compares the two sets of draws regardless of order. The list started in draw
    // order, so before is already ascending, and equality shows that no mark was lost or moved to
    // another draw.
    std::vector<int> sorted = after;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, before);

    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(3, 2, Qt::RightButton);
    ctl::At<QAction>(*w, "mnuPopUp1", 0)->trigger();
    // The expected list is the shown order, not the order of draw numbers: the menu walks the
    // sorted grid from top to bottom.
    EXPECT_EQ(extractRows(*w), after);
}

TEST_F(DrawHistoryClicks, ExtractClicksMarkTheDrawsNumbersJumpAndDeleteRows)
{
    auto w = open();
    // Draw 1 is transferred twice on purpose, as rows 1 and 5. The click on row 5 must therefore
    // mark row 1 too, and each of its main numbers is counted at least twice.
    w->TransferRowsToExtract({1, 2, 3, 101, 1});
    w->UpdateExtractFooter();
    // a number cell: every row's cells holding the clicked draw's numbers
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(5, 8);
    for (int k = 0; k < 5; ++k) {
        const QString v = ctl::Named<ui::Grid>(*w, "Grid2")->CellText(5, 6 + k);
        int n = 0;
        for (int r = 1; r <= 5; ++r)
            for (int c = 6; c <= 10; ++c) {
                const bool same = ctl::Named<ui::Grid>(*w, "Grid2")->CellText(r, c) == v;
                n += same;
                if (same) {
                    EXPECT_TRUE(hit(ctl::Named<ui::Grid>(*w, "Grid2"), r, c));
                }
            }
        EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(6 + k).toInt(), n);
    }
    // Euro numbers only against Euro cells
    const QString e1 = ctl::Named<ui::Grid>(*w, "Grid2")->CellText(5, 12);
    // Both Euro columns are counted for the number in column 12, whose footer then holds the sum.
    int euro = 0;
    for (int r = 1; r <= 5; ++r)
        euro += (ctl::Named<ui::Grid>(*w, "Grid2")->CellText(r, 12) == e1) + (ctl::Named<ui::Grid>(*w, "Grid2")->CellText(r, 13) == e1);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(12).toInt(), euro);
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).startsWith("Die Zahlen "));

    // the draw number moves the list to the draw while it shows the whole history
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(4, 2);
    // Row 4 of the extract is draw 101. In the complete, unsorted list a draw's row equals its
    // number, so the jump must end in row 101.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 101);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(2, 2);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 2);

    // the delete item follows the selection
    ctl::Named<ui::Grid>(*w, "Grid2")->ClearSelection();
    // The right click brings the entry's text and enabled state up to date. It does not select the
    // clicked row, otherwise the entry would be enabled here.
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(1, 3, Qt::RightButton);
    EXPECT_FALSE(ctl::At<QAction>(*w, "mnuPopUp2", 5)->isEnabled());
    EXPECT_EQ(ctl::At<QAction>(*w, "mnuPopUp2", 5)->text(), QString::fromUtf8("Zeile löschen"));
    ctl::Named<ui::Grid>(*w, "Grid2")->SelectRow(2);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(1, 3, Qt::RightButton);
    EXPECT_TRUE(ctl::At<QAction>(*w, "mnuPopUp2", 5)->isEnabled());
    EXPECT_EQ(ctl::At<QAction>(*w, "mnuPopUp2", 5)->text(), QString::fromUtf8("Zeile löschen"));
    // SelectRow adds to the selection: row 2 is still selected, so rows 1 and 3 bring the total to
    // three.
    for (int r : {1, 3})
        ctl::Named<ui::Grid>(*w, "Grid2")->SelectRow(r);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(3, 3, Qt::RightButton);
    EXPECT_EQ(ctl::At<QAction>(*w, "mnuPopUp2", 5)->text(), QString::fromUtf8("3 markierte Zeilen löschen"));
    // Three of the five rows are removed, which leaves the two that the status text reports.
    ctl::At<QAction>(*w, "mnuPopUp2", 5)->trigger();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), QString::fromUtf8("Eurojackpot-Auszug enthält noch 2 Zeilen"));
    ctl::Named<ui::Grid>(*w, "Grid2")->SelectAllRows();
    // Triggered without another right click, so the deletion must use the selection as it is now
    // and not the one the menu was last opened for.
    ctl::At<QAction>(*w, "mnuPopUp2", 5)->trigger();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Eurojackpot-Auszug ist leer");
}

TEST_F(DrawHistoryClicks, ExtractAndDrawListSavedAsTipListsWithAscendingNumbers)
{
    auto w = open();
    // Sets up the ID numbers for 5 out of 50 before the list is saved and before GetIdNr is asked
    // for the expected values.
    modGetID::BuildIdNrTabelle(5, 50);
    w->TransferRowsToExtract({101, 1});
    TestResponder::Push("input  Auszug 1 ");
    ctl::At<QAction>(*w, "mnuPopUp2", 3)->trigger();
    // Everything after "input " is the typed name, so its leading and trailing spaces belong to it
    // and must survive in the file name.
    const std::string path = tipFolder() + " Auszug 1 .qxt";
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), "Der Auszug wurde als " + path + " gespeichert");
    const std::string bytes = ReadFile(path);
    // Two records of 24 bytes, with no header or separator around them.
    ASSERT_EQ(bytes.size(), 48u);
    for (size_t k = 0; k < 2; ++k) {
        // The file keeps the extract's order, 101 before 1. The draws vector starts at 0, so these
        // are the entries 100 and 0.
        const ZiehungSatz& d = k == 0 ? draws[100] : draws[0];
        TippSatz s;
        // The bytes are copied into a real record because a position inside a string need not be
        // aligned for TippSatz.
        std::memcpy(&s, bytes.data() + 24 * k, 24);
        std::array<int, 5> z{};
        for (int i = 0; i < 5; ++i)
            z[static_cast<size_t>(i)] = d.Zahlen[i];
        // A draw's numbers need not be stored in ascending order, but a tip list's must be, so the
        // expected values are sorted here.
        std::sort(z.begin(), z.end());
        std::string text;
        for (int i = 0; i < 5; ++i) {
            EXPECT_EQ(s.Zahlen[i], z[static_cast<size_t>(i)]);
            text += two(z[static_cast<size_t>(i)]) + " ";
        }
        EXPECT_EQ(s.Eurozahlen[0], std::min(d.Eurozahlen[0], d.Eurozahlen[1]));
        EXPECT_EQ(s.Eurozahlen[1], std::max(d.Eurozahlen[0], d.Eurozahlen[1]));
        // The ID is looked up by the sorted numbers as text, two digits and a space each,
        // including a space after the last one, as in "01 11 17 23 29 ".
        EXPECT_EQ(s.IdNr, static_cast<int32_t>(modGetID::GetIdNr(text)));
        EXPECT_EQ(s.FilterFlags, 0);
        EXPECT_EQ(s.FilterTreffer, 0);
        EXPECT_EQ(s.Markiert, 0);
        EXPECT_EQ(s.ScheinNrText(), "0000000");
    }

    // a name leaving the folder: the message, nothing written
    for (const char* bad : {"../weg", "a\\b"}) {
        // Two replies are queued in the order they are needed: the name for the input box, then OK
        // for the refusal.
        TestResponder::Push(std::string("input ") + bad);
        TestResponder::Push("msgbox OK");
        w->SaveExtractAsTipList();
        EXPECT_NE(modalLog().find("Der Name " + std::string(bad) + " ist als Dateiname nicht zulässig."),
                  std::string::npos);
    }
    EXPECT_FALSE(std::filesystem::exists(home() + "/weg.qxt"));
    // cancel: nothing at all
    TestResponder::Push("cancel");
    ctl::Named<ui::StatusBar>(*w, "StatusBar1")->SetText(4, "vorher");
    w->SaveExtractAsTipList();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "vorher");

    // a good name whose file cannot be replaced: refused naming it before
    // any question, not as a refused name, and the old list as it was
    {
        const std::string fest = tipFolder() + "Fest.qxt";
        WriteFile(fest, std::string(24, 'x'));
        testenv::ImmutableFile sperre(fest);
        // Setting the attribute can fail, depending on rights and file system. In that case the
        // save is not attempted, and the content check after this block still holds.
        if (sperre.Set()) {
            TestResponder::Push("input Fest");
            TestResponder::Push("msgbox OK");
            w->SaveExtractAsTipList();
            // The log accumulates over the whole test, so it is cut at the last message box; an
            // earlier refusal of a name would otherwise disturb the search for "nicht zulässig".
            const std::string box = modalLog().substr(modalLog().rfind("msgbox"));
            EXPECT_NE(box.find(fest + "\\nDie Datei ist unveränderlich und wird nicht ersetzt."), std::string::npos)
                << box;
            EXPECT_EQ(box.find("nicht zulässig"), std::string::npos) << box;
            EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "vorher");
        }
        EXPECT_EQ(ReadFile(fest), std::string(24, 'x'));
    }
    // the name of an existing list in any case asks first; "Nein" keeps it
    const std::string x = tipFolder() + "X.qxt";
    WriteFile(x, std::string(24, 'y'));
    // All three spellings must lead to the existing X.qxt: the extension is neither doubled nor
    // kept in capitals, and no second file may appear beside it.
    for (const char* typed : {"X", "X.qxt", "X.QXT"}) {
        TestResponder::Push(std::string("input ") + typed);
        TestResponder::Push("msgbox No");
        w->SaveExtractAsTipList();
        EXPECT_NE(modalLog().rfind("Die Tippliste X.qxt existiert bereits."), std::string::npos) << typed;
        EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "vorher") << typed;
        EXPECT_EQ(ReadFile(x), std::string(24, 'y')) << typed;
        EXPECT_FALSE(std::filesystem::exists(tipFolder() + "X.QXT")) << typed;
    }

    // the whole draw list from the export button, reported in a message
    TestResponder::Push("input Alle");
    TestResponder::Push("msgbox OK");
    w->ButtonMenuItemClick(6, 1);
    // One record of 24 bytes for each of the 101 rows, 2424 bytes in total.
    EXPECT_EQ(std::filesystem::file_size(tipFolder() + "Alle.qxt"), 101u * 24);
    EXPECT_NE(modalLog().find("Export als Tippliste"), std::string::npos);
}

TEST_F(DrawHistoryClicks, GroupListHasALinePerDrawAndIsEnumeratedWhenTheNameIsTaken)
{
    auto w = open();
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("input Grp");
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(1, 2, Qt::RightButton);
    ctl::At<QAction>(*w, "mnuPopUp1", 5)->trigger();
    const auto rows = modGruppenDatei::Read(home() + "/Gruppenspiel/Grp.txt");
    // Read can come back without a result, so this has to stop the test before rows is
    // dereferenced.
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 101u);
    EXPECT_EQ(modGruppenDatei::Text({rows->front()}), ";G01;0;5;;01 11 17 23 29;\r\n");
    // The group label has two digits: the first row is G01, and the hundredth, at index 99,
    // becomes G00 instead of a three-digit label.
    EXPECT_EQ((*rows)[99][1], "G00");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Gruppenspiel-Liste Grp.txt wurde erstellt!");
    EXPECT_FALSE(std::filesystem::exists(home() + "/Gruppenspiel/NONAME.txt"));

    // Three replies this time: the initial question, the name that is already taken, and the
    // message announcing the numbered name.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("input Grp");
    TestResponder::Push("msgbox OK");
    w->CreateGroupPlayList();
    EXPECT_NE(modalLog().find("Dateiname wird enumeriert"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(home() + "/Gruppenspiel/Grp(1).txt"));
    // No: nothing written
    TestResponder::Push("msgbox No");
    w->CreateGroupPlayList();
    EXPECT_FALSE(std::filesystem::exists(home() + "/Gruppenspiel/NONAME.txt"));
}

// Adds nothing to its base; it gives the summary tests a suite name of their own.
class ExtractSummary : public DrawHistoryClicks {};

TEST_F(ExtractSummary, CountsTheExtractOnceAndPrintsTheShownOrder)
{
    auto w = open();
    w->TransferRowsToExtract({1, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    analysis::frmInfoGrid f(*w);
    f.EnsureLoaded();
    f.Form_Activate();
    // The second activation must leave the counts alone. If it counted again, the comparison with
    // n below would find doubled values.
    f.Form_Activate();   // after the printer dialog: not counted again
    ASSERT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->Rows(), 50);
    ASSERT_EQ(ctl::Named<ui::Grid>(f, "Grid2")->Rows(), 12);
    ASSERT_EQ(ctl::Named<ui::Grid>(f, "Grid3")->Rows(), 10);
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->Title(), "Wahlzahlen");
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid2")->Column(1).caption, QString::fromUtf8("€Z"));
    // 51 entries let a number serve directly as index; entry 0 stays unused and is skipped when
    // the maximum is taken.
    std::array<int, 51> n{};
    for (int r : {1, 1, 2, 3, 4, 5, 6, 7, 8, 9})
        for (int k = 0; k < 5; ++k)
            ++n[draws[static_cast<size_t>(r - 1)].Zahlen[k]];
    for (int z = 1; z <= 50; ++z) {
        EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(z, 1).toStdString(), two(z));
        // With ten rows the counts have two digits, so 3 is shown as "03"; the expected text is
        // padded the same way. Draw 1 counts twice because it is in the extract twice.
        EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(z, 3).toStdString(), two(n[static_cast<size_t>(z)])) << z;
    }
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid3")->CellText(1, 1), "0");
    int digits = 0;
    for (int r = 1; r <= 10; ++r)
        digits += ctl::Named<ui::Grid>(f, "Grid3")->CellText(r, 3).toInt();
    // Each row of the extract contributes exactly one digit, so the ten counts add up to its ten
    // rows.
    EXPECT_EQ(digits, 10);

    // sorted by count, the printout follows
    ctl::Named<ui::Grid>(f, "Grid1")->ClickHeader(3);
    const QString top = ctl::Named<ui::Grid>(f, "Grid1")->CellText(1, 1);
    // One click on the header puts the largest count first, so the sort is descending.
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(1, 3).toInt(), *std::max_element(n.begin() + 1, n.end()));
    // The recorder has to exist before PrintSummary runs so that it can collect the job.
    PrintRecorder rec;
    TestResponder::Push("printer " + tmp("x.pdf"));
    f.PrintSummary(4);
    ASSERT_EQ(rec.jobs.size(), 1u);
    const PrintJob& job = *rec.jobs[0];
    EXPECT_TRUE(job.ended);
    EXPECT_EQ(job.texts[0].text, "Ziehungsverlauf Auszug-Zusammenfassung F.41/2020 - F.24/2022");
    EXPECT_EQ(job.texts[1].text, "WZ - Anzahl");
    EXPECT_EQ(job.texts[2].text, top.toStdString() + " = " + ctl::Named<ui::Grid>(f, "Grid1")->CellText(1, 3).toStdString());
    // The texts are numbered in print order: 0 is the title, 1 the first heading, and 2 to 51 the
    // fifty numbers, so the next heading is 52. Twelve Euro rows follow, which puts the ID heading
    // at 65 and its first row at 66.
    EXPECT_EQ(job.texts[2 + 50].text, "€Z - Anzahl");
    EXPECT_EQ(job.texts[2 + 50 + 13].text, "Id - Anzahl");
    // The single digit gets an extra space so that its equals sign lines up with those of the
    // two-digit numbers.
    EXPECT_EQ(job.texts[2 + 50 + 14].text, "0  = " + ctl::Named<ui::Grid>(f, "Grid3")->CellText(1, 3).toStdString());
    const std::string footer = job.texts.back().text;
    // Measured as QString because the width is meant in characters; the UTF-8 string would count
    // an umlaut as two bytes.
    EXPECT_EQ(QString::fromStdString(footer).size(), 71) << footer;
    EXPECT_EQ(footer.rfind(" TIRVO2022", 0), 0u) << footer;

    // a cancelled dialog prints nothing
    TestResponder::Push("cancel");
    TestResponder::Push("msgbox OK");
    // The job count must stay at 1, the job from the first printout.
    f.PrintSummary(1);
    EXPECT_EQ(rec.jobs.size(), 1u);
}

TEST_F(ExtractSummary, EmptyExtractLeavesTheTablesEmptyAndEuroMillionsListsTwelve)
{
    auto w = open();
    {
        analysis::frmInfoGrid f(*w);
        f.EnsureLoaded();
        f.Form_Activate();
        // With no rows to count, the table is not even given columns.
        EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->Cols(), 0);
    }
    // Set after the first form is gone and before the next one is filled, so the second form
    // builds its tables with this value.
    gAnzStars = 12;
    w->TransferRowsToExtract({1});
    analysis::frmInfoGrid f(*w);
    f.EnsureLoaded();
    f.Form_Activate();
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid2")->Rows(), 12);
    // Draw 1 contains 01 but not 02, so the first two rows show 1 and 0. The unsorted table has
    // number z in row z.
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(1, 3), "1");   // one row: one-digit counts
    EXPECT_EQ(ctl::Named<ui::Grid>(f, "Grid1")->CellText(2, 3), "0");
}

} // namespace

} // namespace test_ZiehungsverlaufAuszug_cases
