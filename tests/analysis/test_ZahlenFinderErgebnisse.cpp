// The number finder's results driven offscreen over the 101 real draws: the
// optimiser with its three files and the loader, the hit analysis and the
// tools of its grid, the exclusion lists and the take-over.
#include "MadeUpDraws.h"
#include "WindowControls.h"
#include "NumberFinderWindow.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "XlsxRead.h"

#include "analysis/modOptimierer.h"
#include "analysis/modRangfolgen.h"
#include "analysis/modStepliste.h"
#include "analysis/modTrefferanalyse.h"
#include "core/RecordFile.h"
#include "core/modGetID.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "platform/profile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "systems/Entries.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_ZahlenFinderErgebnisse_cases {
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

namespace {

// Fixture for the panel's result tests. The tests drive the window through its named controls and
// then compare what it wrote or shows with files, the modal log or a direct call of the analysis
// modules. Answers for message and input boxes are queued in TestResponder before the click that
// opens them, so the order of Push and click matters.
class NumberFinderResults : public NumberFinderWindow {
protected:
    // The base set-up runs first, because home() is used right after it. The folder name keeps its
    // closing slash, since the tests append file names to it directly.
    void SetUp() override
    {
        NumberFinderWindow::SetUp();
        gTipplistenOrdner = home() + "/Tipps/";
        fs::create_directories(gTipplistenOrdner);
    }
    std::string zf(const std::string& name) { return home() + "/ZAHLENFINDER/" + name; }
    // A file that cannot be read counts as empty text here, so a missing file shows up as a failed
    // size check in the calling test and not as an error of this helper.
    std::vector<std::string> lines(const std::string& path)
    {
        return platform::SplitLines(platform::ReadTextFile(path, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""));
    }
    // A step list over the last ten end draws, made current for the panel.
    void analyse(ZahlenFinder& w, const char* wz)
    {
        // The order is fixed: the step list must be built before ButtonClick(5), and after that
        // click the analysis button has to be enabled. `wz` is the count of numbers per row; "20"
        // gives 20 rank columns. A failing ASSERT leaves this helper and not the calling test, and
        // it needs the void return type.
        ctl::Named<QLineEdit>(w, "txtAnzahl")->setText("10");
        ASSERT_TRUE(w.BuildStepliste());
        w.ButtonClick(5);
        ASSERT_TRUE(ctl::At<QPushButton>(w, "cmdAnalyse", 2)->isEnabled());
        ctl::Named<QLineEdit>(w, "txtWZAnz")->setText(wz);
        ctl::At<QPushButton>(w, "cmdAnalyse", 2)->click();
    }
};

TEST_F(NumberFinderResults, OptimiserWritesItsThreeFilesAndTheLoaderTakesTheBlockBack)
{
    auto w = open();
    // Index 2 stands for the WOCHEN ranking throughout: the ticked frame, the argument of Rankings
    // and Block, the list List1(2) and the button cmdAnalyse(2) all use it.
    for (int k = 0; k < 7; ++k)
        ctl::At<ui::Frame>(*w, "sevFrame4", k)->SetValue(k == 2);
    ctl::Named<ui::Frame>(*w, "sevFrame7")->SetValue(1);
    ctl::Named<QLineEdit>(*w, "txtAnzahl")->setText("10");
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();

    EXPECT_EQ(lines(zf("5aus5Kombi.txt")), modOptimierer::KombiZeilen("50,40,30,20,10"));
    const auto step = lines(zf("Step_QX.txt"));
    // Ten draws, 100 down to 91, one line each, and a closing line with the range: 10 + 1 = 11.
    ASSERT_EQ(step.size(), 11u);
    EXPECT_THAT(step[0], StartsWith("0.100:,"));
    EXPECT_THAT(step[9], StartsWith("0.091:,"));
    EXPECT_EQ(step[10], "Analyse-Bereich: 100-91");
    EXPECT_EQ(w->Stepliste(), zf("Step_QX.txt"));

    // the block as the module gives it for the same tables
    modOptimierer::Pass p;
    // The expected block is computed with the module's own functions from the step list just
    // written. So this part checks that the window hands the right tables, ranking and count to
    // the module; it does not check the module's arithmetic.
    p.standard = modStepliste::Standardwerte(platform::ReadTextFile(zf("Step_QX.txt"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), 10);
    const auto kombis = modOptimierer::KombiZeilen("50,40,30,20,10");
    for (const std::string& k : kombis) {
        const auto t = QString::fromStdString(k).split(',');
        p.punkte.push_back({t[0].toInt(), t[1].toInt(), t[2].toInt(), t[3].toInt(), t[4].toInt()});
    }
    // `draws` counts from 0 and the records from 1, so record 100 is draws[99]. l = 1 gives
    // draws[99] and l = 10 gives draws[90], records 100 down to 91, the same order as the lines of
    // the step list.
    for (int l = 1; l <= 10; ++l)
        p.ziehungen.push_back(modOptimierer::Maske(draws[static_cast<size_t>(100 - l)]));
    p.rankings = modOptimierer::Rankings(2, draws, 10, "");
    // The 25 is the same one that stands in the result file's name and in its third line, "die
    // höchsten 25 Zahlen".
    p.ziel = {25, false};
    const auto erwartet = platform::SplitLines(modOptimierer::Block("", modOptimierer::Trefferzahlen(p), kombis, 2));

    const auto block = lines(zf("ZF_Eu_25_10_3_ [50,40,30,20,10].txt"));
    // Four heading lines come before the module's block: a rule of 79 dashes, the title, the
    // settings and a second rule. The title is compared only up to "vom ", the text after it is
    // left open.
    ASSERT_EQ(block.size(), erwartet.size() + 4);
    EXPECT_EQ(block[0], std::string(79, '-'));
    EXPECT_THAT(block[1], StartsWith("Eurojackpot WOCHEN-Ranking vom "));
    EXPECT_EQ(block[2], "die höchsten 25 Zahlen; 10 Ziehungen; Vorgabe: 50,40,30,20,10");
    EXPECT_EQ(block[3], std::string(79, '-'));
    EXPECT_EQ(std::vector<std::string>(block.begin() + 4, block.end()), erwartet);
    // Two empty results would compare equal above; this makes sure that there was something to
    // compare.
    EXPECT_GT(erwartet.size(), 2u);   // at least one entry line
    EXPECT_THAT(modalLog(), HasSubstr("Optimierung WOCHEN-Ranking beendet"));

    // the window is idle again with the user's frames
    EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrame4", 2)->Value(), 1);
    EXPECT_EQ(ctl::At<ui::Frame>(*w, "sevFrame4", 0)->Value(), 0);
    EXPECT_EQ(ctl::Named<ui::Frame>(*w, "sevFrame7")->Value(), 1);
    // The box holds one entry per draw, so with 101 draws index 100 is the last one: the run must
    // leave the end draw standing there.
    EXPECT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->currentIndex(), 100);
    EXPECT_TRUE(ctl::Named<QPushButton>(*w, "cmdOptimizer")->isEnabled());
    EXPECT_TRUE(ctl::Named<QPushButton>(*w, "cmdHalt")->isHidden());
    EXPECT_TRUE(ctl::Named<ui::ProgressBar>(*w, "sevProgressBar1")->isHidden());
    // The seconds are left open, but the run has to stay below one minute for this to hold.
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5).startsWith("Optimierungs-Dauer: 00:00:"));

    // a second run takes every step-list line over
    const std::string vorher = platform::ReadTextFile(zf("Step_QX.txt"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("");
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    EXPECT_EQ(platform::ReadTextFile(zf("Step_QX.txt"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), vorher);

    // the result file back: WOCHEN's list and its first entry in the inputs
    w->ShowOptimierungsDatei(zf("ZF_Eu_25_10_3_ [50,40,30,20,10].txt"));
    ASSERT_GT(ctl::At<ui::ListBox>(*w, "List1", 2)->count(), 0);
    const QStringList erste = ctl::At<ui::ListBox>(*w, "List1", 2)->item(0)->text().split(',');
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ctl::At<QLineEdit>(*w, "txtWoche", i)->text(), erste[i]);
    EXPECT_EQ(ctl::At<ui::ListBox>(*w, "List1", 0)->count(), 0);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdAnalyse", 2)->isEnabled());
}

TEST_F(NumberFinderResults, MoreThan104DrawsAskAndNoUnticksEveryRanking)
{
    // 130 draws: the real ones and made-up weeks after them
    {
        // The braces end the life of the record file before the window is opened and reads the
        // draws. Records 102 to 130 are added behind the 101 real ones: 101 + 29 = 130.
        RecordFile<ZiehungSatz> f(gZiehungsDatei);
        for (int i = 0; i < 29; ++i)
            ASSERT_TRUE(f.Write(102 + i, DrawOf({1 + i, 11 + i % 20, 21 + i % 10, 35, 49}, "01.07.2022", "26/2022 ")));
    }
    auto w = open();
    ASSERT_EQ(ctl::Named<QComboBox>(*w, "cmbBis")->count(), 130);
    // 104 is the largest count that starts without a question, 105 the smallest that asks. No
    // answer is queued for this first run.
    ctl::Named<QLineEdit>(*w, "txtAnzahl")->setText("104");
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    EXPECT_THAT(modalLog(), ::testing::Not(HasSubstr("sehr zeitaufwändig")));

    ctl::Named<QLineEdit>(*w, "txtAnzahl")->setText("105");
    // "No" does not end the run, it only drops the rankings. The step list is still written with
    // 105 lines and its range line, 106 in all, and the combinations with their 120 lines.
    TestResponder::Push("msgbox No");
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    EXPECT_THAT(modalLog(), HasSubstr("sehr zeitaufwändig"));
    for (ui::Frame* f : ctl::All<ui::Frame>(*w, "sevFrame4"))
        EXPECT_EQ(f->Value(), 0);
    EXPECT_EQ(lines(zf("Step_QX.txt")).size(), 106u);
    EXPECT_EQ(lines(zf("5aus5Kombi.txt")).size(), 120u);
    EXPECT_FALSE(fs::exists(zf("ZF_Eu_25_105_3_ [50,40,30,20,10].txt"))) << "no ranking, no result file";
    // with no ranking ticked nothing asks
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    // Zero also proves that the "No" from above was used up by the run with 105 draws; nothing was
    // queued for this last click.
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(NumberFinderResults, RunsItCannotDoAreRefusedBeforeAnyFileIsWritten)
{
    auto w = open();
    // Three inputs that must be refused: as many draws as there are in all (101), no draw at all,
    // and a preset whose fifth value is empty. Both fields are set in each round, because the
    // window keeps what the round before typed.
    for (const auto& [anzahl, vorgabe] : std::vector<std::pair<QString, QString>>{
             {"101", "50,40,30,20,10"}, {"0", "50,40,30,20,10"}, {"10", "50,40,30,20,"}}) {
        ctl::Named<QLineEdit>(*w, "txtAnzahl")->setText(anzahl);
        ctl::Named<QLineEdit>(*w, "txtVorgabe")->setText(vorgabe);
        TestResponder::Push("msgbox OK");
        ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
        // The queued OK must be gone, which shows that the refusal opened a box for this input.
        EXPECT_EQ(TestResponder::Pending(), 0u) << anzahl.toStdString();
    }
    // The combinations file is among the run's outputs, so its absence after three refused runs
    // shows that the check comes before the writing.
    EXPECT_FALSE(fs::exists(home() + "/ZAHLENFINDER/5aus5Kombi.txt"));
    EXPECT_THAT(modalLog(), HasSubstr("Zahlenfinder-Optimierung"));
}

TEST_F(NumberFinderResults, HitGridRowsFootersAndStatusOfARowsDraw)
{
    auto w = open();
    analyse(*w, "20");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    // Eleven fixed columns and 20 ranks make 31. Rank n stands in column 11 + n, so rank 1 is
    // column 12 with the caption "01." and rank 20 is column 31.
    ASSERT_EQ(g->Rows(), 10);
    ASSERT_EQ(g->Cols(), 31);
    EXPECT_FALSE(g->ColumnVisible(g->ColumnIndex("trf7")));
    EXPECT_FALSE(g->ColumnVisible(g->ColumnIndex("trf6")));
    EXPECT_EQ(g->Column(12).caption, "01.");
    EXPECT_EQ(g->Title(), "Trefferanalyse der Standardwerte im Eurojackpot");
    const auto rows = modTrefferanalyse::Analysieren(platform::ReadTextFile(w->Stepliste(), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or(""), draws, 20, 0,
                                                     "X", "Y");
    ASSERT_EQ(ctl::Named<ui::ListBox>(*w, "List4")->count(), 10);
    // The grid's rows count from 1, the list's items and the module's lines from 0.
    for (int r = 1; r <= 10; ++r)
        EXPECT_EQ(ctl::Named<ui::ListBox>(*w, "List4")->item(r - 1)->text().toStdString(), rows[static_cast<size_t>(r - 1)]);
    // Ten rows are listed but nine are counted, because the newest row has no following draw to be
    // compared with.
    EXPECT_EQ(g->FooterText(1), "gelistet: 10   -   gewertet: 9");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdAnalyse", 4)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->isEnabled());

    // row 2 ends with draw 100: its draw is record 101; row 1's is not drawn yet
    g->ClickCell(2, 3);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).toStdString(), modTrefferanalyse::Zielziehung(101, draws[100]));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4));
    // a click on row 1 also shows its numbers in its rank columns; the next takes them away
    const QStringList erste = g->CellText(1, 1).split(' ');
    g->ClickCell(1, 3);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");
    EXPECT_EQ(g->CellText(1, 12), erste[0]);
    EXPECT_EQ(g->CellText(1, 31), erste[19]);
    EXPECT_EQ(g->Cell(1, 12).fore, QColor(0, 0, 255));
    g->ClickCell(1, 1);
    EXPECT_EQ(g->CellText(1, 12), "");

    // the search of equal rank patterns below a row
    auto muster = [&](int r) {
        QString m;
        for (int k = 12; k <= 31; ++k)
            m += g->CellText(r, k).trimmed().isEmpty() ? '0' : '1';
        return m;
    };
    // The expected count is taken before the click and covers the rows below row 3 alone, 4 to 10.
    // It may be 0; the message and the status text must then say 0 as well.
    int gleich = 0;
    for (int r = 4; r <= 10; ++r)
        gleich += muster(r) == muster(3);
    // The first answer agrees to the search, the second closes the box with its result.
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    g->ClickCell(3, 12, Qt::RightButton);
    EXPECT_THAT(modalLog(), HasSubstr(std::to_string(gleich) + " Positions-Identische Ziehungen gefunden."));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Positions-Identische Ziehungen: " + QString::number(gleich));

    // a step list that is missing gives a message and no analysis
    TestResponder::Push("msgbox OK");
    // The grid must keep its ten rows from the analysis before, so the file has to be checked
    // before the old rows are thrown away.
    w->RunTrefferanalyse(home() + "/ZAHLENFINDER/fehlt.txt", "X", "Y");
    EXPECT_EQ(TestResponder::Pending(), 0u);
    EXPECT_EQ(g->Rows(), 10);
    // 50 numbers per row are accepted in the other tests; 51 is one too many and has to end in a
    // box.
    ctl::Named<QLineEdit>(*w, "txtWZAnz")->setText("51");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdAnalyse", 2)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);
}

TEST_F(NumberFinderResults, HeaderMarksTurnOnesIntoLettersAndADeletedColumnBlocksTheLists)
{
    auto w = open();
    analyse(*w, "50");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    // The button carries a menu. Its item 1 runs the analysis with "1" as the mark in the hit and
    // rank columns, where the plain click puts letters.
    static_cast<ui::MenuButton*>(ctl::At<QPushButton>(*w, "cmdAnalyse", 2))->ChooseItem(1);
    // the marks "1" are not counted
    EXPECT_EQ(g->FooterText(12), "");
    // Counts the rows whose cell in column k is exactly `t`; a cell with blanks around the mark
    // would not count.
    auto anzahl = [&](int k, const QString& t) {
        int n = 0;
        for (int r = 1; r <= g->Rows(); ++r)
            n += g->CellText(r, k) == t;
        return n;
    };
    int einsen = 0;
    // Columns 3 to 10 are the hit columns. The ones are counted before the click on the column's
    // own header, and the blue header shows that the column is marked.
    for (int k = 3; k <= 10; ++k) {
        einsen += anzahl(k, "1");
        g->ClickHeader(k);
        EXPECT_EQ(g->Column(k).headerBack, QColor(0, 0, 255));
    }
    EXPECT_EQ(einsen, 9);   // one hit mark per row with a following draw
    // Header 2 applies the change to the marked hit columns, "1" becoming "X". The sum must stay
    // 9, so no mark is lost or added on the way.
    g->ClickHeader(2);
    int x = 0;
    for (int k = 3; k <= 10; ++k)
        x += anzahl(k, "X");
    EXPECT_EQ(x, 9);
    // unmarked again: back to "1"
    for (int k = 3; k <= 10; ++k)
        g->ClickHeader(k);
    g->ClickHeader(2);
    EXPECT_EQ(anzahl(3, "X") + anzahl(4, "X") + anzahl(5, "X") + anzahl(6, "X"), 0);
    const int rangEins = anzahl(12, "1");
    // The rank columns work the same way with header 11 as the switch and "Y" as the letter. The
    // count is taken beforehand, so the number of "Y" can be compared with the number of "1".
    g->ClickHeader(12);
    g->ClickHeader(11);
    EXPECT_EQ(anzahl(12, "1"), 0);
    EXPECT_EQ(anzahl(12, "Y"), rangEins);

    // deleting "03." takes every row's third number
    std::vector<QStringList> vorher;
    // Kept before the deletion, since column 1 is rewritten by it.
    for (int r = 1; r <= g->Rows(); ++r)
        vorher.push_back(g->CellText(r, 1).split(' '));
    TestResponder::Push("msgbox Yes");
    // Column 14 is rank 14 - 11 = 3, which is entry 2 in the split list counted from 0.
    g->ClickHeader(14, Qt::RightButton);
    EXPECT_FALSE(g->ColumnVisible(14));
    for (int r = 1; r <= g->Rows(); ++r) {
        QStringList ohne = vorher[static_cast<size_t>(r - 1)];
        ohne.removeAt(2);
        EXPECT_EQ(g->CellText(r, 1), ohne.join(' ')) << r;
    }
    // With a rank gone, the positions in column 1 no longer match the rank columns. The click on a
    // row then gives the lock text in the status bar, and the exclusion lists are refused before a
    // file appears in the tip folder.
    g->ClickCell(1, 1);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), QString::fromUtf8("Funktionssperre durch gelöschte Spalte(n)"));
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->click();
    EXPECT_THAT(modalLog(), HasSubstr("Analse-Bereich limitiert"));
    EXPECT_TRUE(fs::is_empty(gTipplistenOrdner));
}

TEST_F(NumberFinderResults, GroupFilesAndColourBlocksFromTheGrid)
{
    auto w = open();
    analyse(*w, "20");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    const QStringList zahlen = g->CellText(2, 1).split(' ');
    // The answers are used in order over two clicks. The first click takes three: agree, sizes,
    // name. The second takes four, because the name Grp is in use by then and the notice about the
    // numbered name needs its OK.
    for (const char* a : {"msgbox Yes", "input 3 2", "input Grp", "msgbox Yes", "input 3 2", "input Grp", "msgbox OK"})
        TestResponder::Push(a);
    g->ClickCell(2, 1, Qt::RightButton);
    g->ClickCell(2, 1, Qt::RightButton);
    EXPECT_EQ(TestResponder::Pending(), 0u);
    const auto grp = lines(home() + "/Gruppenspiel/Grp.txt");
    // The sizes 3 and 2 repeat until the 20 numbers are used up: 4 * (3 + 2) = 20, so there are 8
    // groups. The eighth has size 2 and starts behind 18 numbers, hence mid(18, 2).
    ASSERT_EQ(grp.size(), 8u);
    EXPECT_EQ(grp[0], ";G01;0;3;;" + zahlen.mid(0, 3).join(' ').toStdString() + ";");
    EXPECT_EQ(grp[7], ";G08;0;2;;" + zahlen.mid(18, 2).join(' ').toStdString() + ";");
    EXPECT_EQ(lines(home() + "/Gruppenspiel/Grp(1).txt"), grp);
    EXPECT_THAT(modalLog(), HasSubstr("Dateiname wird enumeriert"));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "Gruppenspiel-Liste Grp(1).txt wurde erstellt!");
    // sizes that are no whole numbers of at least 1 are refused
    for (const char* a : {"msgbox Yes", "input 3 0", "msgbox OK"})
        TestResponder::Push(a);
    g->ClickCell(2, 1, Qt::RightButton);
    EXPECT_EQ(TestResponder::Pending(), 0u);

    // The same right click in a hit column colours the ranks in place of writing a file. With
    // sizes 3 and 4, columns 12 to 14 are yellow, 15 to 18 red, and 19 starts yellow again. Rows 1
    // and 10 are looked at although row 5 was clicked, since the colours go over the whole grid;
    // column 5 is no rank and stays without a colour.
    for (const char* a : {"msgbox Yes", "input 3 4"})
        TestResponder::Push(a);
    g->ClickCell(5, 5, Qt::RightButton);
    const QColor gelb(255, 255, 192), rot(255, 192, 192);
    for (int r : {1, 10}) {
        EXPECT_EQ(g->Cell(r, 12).back, gelb);
        EXPECT_EQ(g->Cell(r, 14).back, gelb);
        EXPECT_EQ(g->Cell(r, 15).back, rot);
        EXPECT_EQ(g->Cell(r, 19).back, gelb);
        EXPECT_FALSE(g->Cell(r, 5).back.isValid());
    }
}

// The check box shows each row's own numbers in the rank cells that hold a
// mark, and the marks as "Y" again when unticked; cells without one stay.
TEST_F(NumberFinderResults, ThePlaceholderBoxShowsEachRowsNumbersInItsMarkedRanks)
{
    auto w = open();
    analyse(*w, "20");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    ASSERT_EQ(g->Cols(), 31);
    // The marks are remembered before the box is ticked, because afterwards a marked cell shows a
    // number and its mark can no longer be read.
    std::vector<QStringList> vorher;
    for (int r = 1; r <= g->Rows(); ++r) {
        QStringList zellen;
        for (int k = 12; k <= 31; ++k)
            zellen << g->CellText(r, k);
        vorher.push_back(zellen);
    }
    // Compares all rank cells with the remembered ones: an empty cell must be unchanged, a marked
    // one must show the row's own number of that rank, or "Y" when `zahlen` is false. Returns how
    // many cells were marked, so that the caller can rule out a grid without marks, where the
    // comparison would prove nothing.
    auto pruefe = [&](bool zahlen) {
        int gezeigt = 0;
        for (int r = 1; r <= g->Rows(); ++r) {
            const QStringList eigene = g->CellText(r, 1).split(' ');
            for (int j = 0; j < 20; ++j) {
                const QString& alt = vorher[static_cast<size_t>(r - 1)][j];
                const QString erwartet = alt.trimmed().isEmpty() ? alt : zahlen ? eigene[j] : QString("Y");
                EXPECT_EQ(g->CellText(r, 12 + j), erwartet) << r << "/" << j;
                gezeigt += !alt.trimmed().isEmpty();
            }
        }
        return gezeigt;
    };
    ctl::Named<QCheckBox>(*w, "chkShowNum")->click();
    ASSERT_TRUE(ctl::Named<QCheckBox>(*w, "chkShowNum")->isChecked());
    EXPECT_GT(pruefe(true), 0);
    ctl::Named<QCheckBox>(*w, "chkShowNum")->click();
    pruefe(false);
}

TEST_F(NumberFinderResults, OptimiserStopsAtItsCancelButtonAndWritesNoRankingBlock)
{
    // an earlier result of the same name stays as it was through every stop
    const std::string frueher = "Ergebnis eines früheren Laufs\r\n";
    testenv::WriteFile(zf("ZF_Eu_25_10_3_ [50,40,30,20,10].txt"), frueher);
    auto w = open();
    for (int k = 0; k < 7; ++k)
        ctl::At<ui::Frame>(*w, "sevFrame4", k)->SetValue(k == 2);
    ctl::Named<QLineEdit>(*w, "txtAnzahl")->setText("10");
    QPushButton* halt = ctl::Named<QPushButton>(*w, "cmdHalt");
    bool gesperrt = false;
    // The hook runs while the optimiser lets events through, which is the one chance to click
    // during a run that blocks this test. A visible cancel button tells that the run has begun.
    // `done` is set before the click, so that events handled by the click do not click again. The
    // button states are read before the click as well, as the run ends after it.
    SetDoEventsHook([&, done = false]() mutable {
        if (!done && !halt->isHidden()) {
            done = true;
            gesperrt = !ctl::Named<QPushButton>(*w, "cmdOptimizer")->isEnabled() && halt->isEnabled() && w->IsBusy();
            halt->click();
        }
    });
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    // The hook refers to locals of this test and must be gone before they are.
    SetDoEventsHook({});
    EXPECT_TRUE(gesperrt) << "during the run only the cancel button takes clicks";
    EXPECT_THAT(modalLog(), Not(HasSubstr("beendet")));
    // The fallback "x" differs from the earlier text, so a deleted file fails here just like an
    // overwritten one.
    EXPECT_EQ(platform::ReadTextFile(zf("ZF_Eu_25_10_3_ [50,40,30,20,10].txt"), platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("x"), frueher);
    EXPECT_TRUE(ctl::Named<QPushButton>(*w, "cmdOptimizer")->isEnabled());
    EXPECT_TRUE(ctl::Named<QPushButton>(*w, "cmdHalt")->isHidden());
    EXPECT_FALSE(w->IsBusy());
    // After the stop the window must be back in its idle state: buttons, busy flag, wait cursor
    // and the module's global flag.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(modRangfolgen::gOptimizerAktiv, 0);

    // stopped while a ranking is counted: no half-counted block is written
    const std::string datei = zf("ZF_Eu_25_10_3_ [50,40,30,20,10].txt");
    int schritte = 0;
    SetDoEventsHook([&] {
        // the ranking's steps come after the step list's
        if (!halt->isHidden() && ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4).contains("Ranking") && ++schritte == 2)
            halt->click();
    });
    ctl::Named<QPushButton>(*w, "cmdOptimizer")->click();
    SetDoEventsHook({});
    // Without this, a run that never reached the ranking would also leave the old file alone and
    // pass.
    EXPECT_GE(schritte, 2) << "the ranking was under way";
    EXPECT_EQ(platform::ReadTextFile(datei, platform::ReadBound::Kind(uint64_t{1} << 30)).value_or("x"), frueher);
    EXPECT_THAT(modalLog(), Not(HasSubstr("beendet")));
    EXPECT_TRUE(ctl::Named<QPushButton>(*w, "cmdOptimizer")->isEnabled());
    EXPECT_FALSE(w->IsBusy());
}

TEST_F(NumberFinderResults, TheExportsCancelButtonAsksAndStopsOnlyOnYes)
{
    auto w = open();
    analyse(*w, "20");
    const std::string datei = home() + "/EXCEL_Tabellen/Step_QX.xlsx";
    QPushButton* abbrechen = ctl::At<QPushButton>(*w, "cmdAnalyse", analysis::TrefferanalyseButton::Abbrechen);
    QPushButton* exportKnopf = ctl::At<QPushButton>(*w, "cmdAnalyse", analysis::TrefferanalyseButton::Export);
    // Sets a new hook with its own `done`, so each call gives one click at the first step at which
    // the cancel button is enabled. The button is captured by value, because the hook lives on
    // after this lambda has returned.
    auto klickBeimErstenSchritt = [&] {
        SetDoEventsHook([abbrechen, done = false]() mutable {
            if (!done && abbrechen->isEnabled()) {
                done = true;
                abbrechen->click();
            }
        });
    };
    // "Nein": the export goes on to its end
    klickBeimErstenSchritt();
    TestResponder::Push("msgbox No");   // Exportvorgang abbrechen?
    TestResponder::Push("msgbox No");   // EXCEL starten?
    exportKnopf->click();
    // One heading row and ten grid rows, so at least 11: the export ran to its end although the
    // cancel button was clicked.
    EXPECT_GE(testenv::ReadXlsxSheet(datei).size(), 11u);
    EXPECT_THAT(modalLog(), HasSubstr("EXCEL-Export"));

    // "Ja": the export stops, the workbook of before stays
    WriteFile(datei, "earlier workbook");
    klickBeimErstenSchritt();
    TestResponder::Push("msgbox Yes");
    exportKnopf->click();
    SetDoEventsHook({});
    EXPECT_TRUE(ReadFile(datei) == "earlier workbook");
    const std::string log = modalLog();
    // The log covers both exports, so two questions mean one for each cancel click.
    size_t fragen = 0;
    for (size_t at = log.find("Exportvorgang abbrechen?"); at != std::string::npos;
         at = log.find("Exportvorgang abbrechen?", at + 1))
        ++fragen;
    EXPECT_EQ(fragen, 2u);
    EXPECT_TRUE(exportKnopf->isEnabled());
    EXPECT_FALSE(abbrechen->isEnabled());
    EXPECT_FALSE(w->IsBusy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(NumberFinderResults, WorkbookExportOfTheMarkedColumnsOrOfAll)
{
    auto w = open();
    analyse(*w, "20");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    // Answers the question whether EXCEL is to be started. With no column marked, the whole grid
    // goes out: sheet row 0 holds the captions, sheet row r the grid's row r.
    TestResponder::Push("msgbox No");
    ctl::At<QPushButton>(*w, "cmdAnalyse", 4)->click();
    const std::string datei = home() + "/EXCEL_Tabellen/Step_QX.xlsx";
    const auto alle = testenv::ReadXlsxSheet(datei);
    ASSERT_GE(alle.size(), 11u);
    EXPECT_EQ(alle[0][0], "Zahlenreihe");
    EXPECT_EQ(alle[1][0], g->CellText(1, 1).toStdString());
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdAnalyse", 4)->isEnabled());
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdAnalyse", 5)->isEnabled());

    // Two marked headers limit the export to these columns. The file has the same name, so the
    // second export replaces the first; comparing the complete heading row shows that no third
    // column came along. zwei[2][1] is grid row 2, second exported column, which is column 12.
    g->ClickHeader(1);
    g->ClickHeader(12);
    TestResponder::Push("msgbox No");
    ctl::At<QPushButton>(*w, "cmdAnalyse", 4)->click();
    const auto zwei = testenv::ReadXlsxSheet(datei);
    ASSERT_GE(zwei.size(), 11u);
    EXPECT_EQ(zwei[0], (std::vector<std::string>{"Zahlenreihe", "01."}));
    EXPECT_EQ(zwei[2][1], g->CellText(2, 12).toStdString());
    EXPECT_THAT(modalLog(), HasSubstr("EXCEL-Export"));
}

// Exclusion lists into a tip folder that takes no more: one box naming the
// list and the reason in words besides the panel's "FEHLER"; the folder as
// it was.
TEST_F(NumberFinderResults, AnExclusionListThatCannotBeWrittenIsNamedOnce)
{
    // A disk of its own with 512 KiB lies at the tip folder's place, so that the blocks can be
    // applied to it without touching the rest of the home folder. Where it cannot be mounted the
    // test is skipped.
    SmallDisk disk(home() + "/Tipps", 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string liste = gTipplistenOrdner + "!!AS_Step_QX_09.qxt";
    // An older list of the same name is there from the start; it belongs to the state that must
    // come through each failed attempt unchanged.
    WriteFile(liste, "alt");
    for (const WriteBlock& sperrung : WriteBlocks(disk, liste)) {
        SCOPED_TRACE(sperrung.what);
        auto w = open();
        analyse(*w, "50");
        // Taken after the analysis and right before the click. The log is removed for the same
        // reason: the count of boxes below must belong to this round alone.
        const auto davor = FolderFiles(gTipplistenOrdner);
        fs::remove(tmp("modal.log"));
        const bool gesperrt = UnderBlock(disk, sperrung, [&w] {
            TestResponder::Push("msgbox OK");
            ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->click();
        });
        ASSERT_TRUE(gesperrt) << "the file system keeps no immutable flag";
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = modalLog();
        EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
        // A non-empty `refused` stands for a block noticed before writing; an empty one means that
        // the writing itself failed, and then the panel's status text and a different box are
        // expected. In the log, tabs separate the box's fields and a line break appears as a
        // backslash and an n, hence the doubled backslash.
        if (*sperrung.refused) {
            // refused before a byte is written: the box names the list and why
            EXPECT_THAT(log, HasSubstr("msgbox\tAusschlussliste\t" + liste + "\\n" + sperrung.refused));
        } else {
            EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4),
                      "FEHLER: die Auschluss-Tipplisten konnten nicht erstellt werden!");
            EXPECT_THAT(log, HasSubstr("msgbox\tFehler beim Auswerten\tBeim Erstellen der Ausschlußliste "
                                       "!!AS_Step_QX_09.qxt ist ein Fehler aufgetreten.\\nDie Ausschlußlisten konnten "
                                       "NICHT erstellt werden.\\n" +
                                       liste + "\\n" + sperrung.reason));
        }
        EXPECT_EQ(FolderFiles(gTipplistenOrdner), davor);
    }
}

TEST_F(NumberFinderResults, ExclusionListsKeepTheOpenListsChoice)
{
    // An open list and a choice are set up first. Writing the exclusion lists uses the same kinds
    // of files and settings, so the last two checks of this test look whether both are still the
    // same.
    testenv::NameOpenList(testenv::OpenList(), "/offen/Liste.ini");
    SetzeZahlenwahl(Zahlenwahl("01 02 03 04 05", ""));
    auto w = open();
    analyse(*w, "50");
    ui::Grid* g = ctl::Named<ui::Grid>(*w, "sevGrid1");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->click();
    EXPECT_THAT(modalLog(), HasSubstr("Hinweis zur Ausschlußliste"));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(4), "1 Auschluss-Tipplisten erfolgreich erstellt.");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdAnalyse", 6)->isEnabled());

    const std::string liste = gTipplistenOrdner + "!!AS_Step_QX_09.qxt";
    RecordFile<TippSatz> f;
    ASSERT_TRUE(f.Open(liste, true));
    // One record for each row with a following draw: ten rows less the newest one.
    ASSERT_EQ(f.Count(), 9);
    // row 2: the ranks of draw 101's numbers in its list, taken from row 1
    const QStringList eins = g->CellText(1, 1).split(' '), zwei = g->CellText(2, 1).split(' ');
    std::vector<int> erwartet;
    // The place of a drawn number in row 2 is looked up, and the number at the same place in row 1
    // is taken. If a drawn number is entry 4 in row 2, the record gets entry 4 of row 1. The
    // lookup must find the number, so the analysis runs with 50 numbers per row.
    for (uint8_t n : draws[100].Zahlen)
        erwartet.push_back(eins[zwei.indexOf(QString::asprintf("%02d", n))].toInt());
    // The record holds its numbers in ascending order, and the identification number below is
    // built from the sorted text with two digits per number, so the sorting has to come first.
    std::sort(erwartet.begin(), erwartet.end());
    TippSatz t;
    ASSERT_TRUE(f.Read(1, t));
    EXPECT_EQ(std::vector<int>(t.Zahlen, t.Zahlen + 5), erwartet);
    QString text;
    for (int n : erwartet)
        text += QString::asprintf("%02d ", n);
    EXPECT_EQ(t.IdNr, static_cast<int32_t>(modGetID::GetIdNr(text.trimmed().toStdString())));

    // The file beside the list carries row 1's numbers as its system numbers, their count and the
    // list's path, so the ranks stored in the list can be opened together with the numbers they
    // came from.
    const std::string ini = gTipplistenOrdner + "!!AS_Step_QX_09.ini";
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", ini), g->CellText(1, 1).toStdString());
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini), "50");
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "PATH", "", ini), liste);
    EXPECT_EQ(testenv::OpenCompanion(), "/offen/Liste.ini");
    EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), "01 02 03 04 05");
}

// Set by the stub below. It stands outside the test because the entry is a plain function pointer,
// and a function behind it cannot capture a local.
std::string gezeigtIni;
// Takes the place of the system selection and notes which companion file is open at the moment of
// the call. That shows the order: the new name must be in force before the selection is opened.
void systemauswahlStub()
{
    gezeigtIni = testenv::OpenCompanion();
}

TEST_F(NumberFinderResults, TakeOverAsksTheNameBeforeItChangesTheChoice)
{
    testenv::NameOpenList("", "");
    SetzeZahlenwahl(Zahlenwahl("01 02 03 04 05", ""));
    // The entry is shared by the whole process, so the old value is kept and put back after the
    // last take-over.
    const auto alt = systems::entries::Systemauswahl;
    systems::entries::Systemauswahl = &systemauswahlStub;
    gezeigtIni.clear();
    auto w = open();
    // the user scores, then picks 33, 07 and 12 in the ranking list, in that order
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    ui::ListBox* liste = ctl::Named<ui::ListBox>(*w, "List3");
    // The outer loop runs over the numbers and not over the list, which fixes the order of the
    // picks. An item is recognised by its last two characters, the number with a leading zero.
    for (const char* zahl : {"33", "07", "12"})
        for (int i = 0; i < liste->count(); ++i)
            if (liste->item(i)->text().right(2) == zahl)
                liste->ScriptSelect(i);
    ASSERT_EQ(w->Wahlzahlen(), "33 07 12 ");
    // A cancelled box, an empty name and a name with a path must leave the choice, the count and
    // the folder alone and must not open the selection. Only the name with a path is answered by a
    // further box, so only that round queues an OK.
    for (const char* antwort : {"cancel", "input ", "input ../Test"}) {
        TestResponder::Push(antwort);
        if (std::string(antwort) == "input ../Test")
            TestResponder::Push("msgbox OK");
        w->ZahlenUebernehmen();
        EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), "01 02 03 04 05") << antwort;
        EXPECT_EQ(AktuelleZahlenwahl().AnzSystem(), 5);
        EXPECT_EQ(gezeigtIni, "");
    }
    EXPECT_THAT(modalLog(), HasSubstr("Datei benennen"));
    EXPECT_TRUE(fs::is_empty(gTipplistenOrdner));

    TestResponder::Push("input Test");
    w->ZahlenUebernehmen();
    systems::entries::Systemauswahl = alt;
    const std::string ini = gTipplistenOrdner + "Test.ini";
    // The stub saw the new companion file, so the name was set before the selection opened.
    EXPECT_EQ(gezeigtIni, ini);
    EXPECT_EQ(testenv::OpenList(), gTipplistenOrdner + "Test.qxt");
    EXPECT_EQ(AktuelleZahlenwahl().Systemzahlen(), "33 07 12");
    EXPECT_EQ(AktuelleZahlenwahl().AnzSystem(), 3);
    EXPECT_EQ(AktuelleZahlenwahl().Zahl(1), 33);
    EXPECT_EQ(AktuelleZahlenwahl().Zahl(3), 12);
    // Zahl counts from 1; a place behind the last chosen number gives 0.
    EXPECT_EQ(AktuelleZahlenwahl().Zahl(4), 0);
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "Systemzahlen", "", ini), "33 07 12");
    EXPECT_EQ(platform::profile::GetString("ZAHLENAUSWAHL", "SZ", "", ini), "3");
    // The blanks at the end of "DATEI " and "Name " are part of the section and key as this test
    // asks for them; keep them when editing.
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), testenv::OpenList());
    // The take-over writes the companion file but not the list itself; the list is only named at
    // this point.
    EXPECT_FALSE(fs::exists(testenv::OpenList()));
    EXPECT_FALSE(w->isVisible());
    // the input box proposed ZF and the count
    EXPECT_THAT(modalLog(), HasSubstr("Wie soll die Tippliste heißen?"));
}

} // namespace

} // namespace test_ZahlenFinderErgebnisse_cases
