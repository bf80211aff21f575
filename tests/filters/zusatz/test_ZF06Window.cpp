// The window ZF06 driven offscreen: its lists and statistics from the draws,
// the cache it leaves, the tools that tick modulations, the search, the
// hidden columns and the run with its settings text.
#include "ListRows.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/ModTools_progress.h"
#include "filters/zusatz/ZF06.h"
#include "platform/Modal.h"
#include "platform/profile.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

namespace {

// Gives the zero-based number of a draw's modulation. The sign of a number is its remainder by
// three: 0 for none, + for one, - for two. Read as base-three digits with 0 as 0, - as 1 and + as
// 2, the draw 1 2 3 4 5 is + - 0 + -, so 2*81 + 1*27 + 0*9 + 2*3 + 1 = 196, shown as entry 197 in
// the list.
int SortedCode(const ZiehungSatz& z)
{
    // The numbers are sorted in a copy: the sign positions belong to the ascending order, and the
    // caller's draw must keep the order in which it goes into the draw file.
    uint8_t s[5];
    std::copy(std::begin(z.Zahlen), std::end(z.Zahlen), s);
    std::sort(s, s + 5);
    return modZF06::CodeOf(s);
}

// Fixture that builds a program folder with the real draws, an open tip list and its companion,
// then opens the window on them. The tests drive the controls by name and compare the result with
// hits(), codes and the functions of modZF06. Answers to modal boxes are pushed before the action
// that raises the box, and what was shown is read back from the log.
class ZF06Window : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first, before the paths below are built from tmp() and home().
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        // From here on a modal box takes its answer from the pushed entries and does not wait for
        // a user, so a test has to push one answer for each box it expects.
        TestResponder::Enable(true);
        // A global the window uses when it writes large counts; the test with 1234 draws relies on
        // the point.
        gTausenderTrenner = ".";
        gControlsIni = tmp("Controls.ini");
        list = tmp("Liste.qxt");
        testenv::NameOpenList(list, tmp("Liste.ini"));
        WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\n");
        // The folder has to exist before the draw file is written into it. The cache and the
        // sorted copy of the draws land here too.
        fs::create_directories(home() + "/DAT");
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        draws = RealDraws();
        WriteFile(gZiehungsDatei, RecordBytes(draws));
        // codes runs parallel to draws: codes[i] belongs to draws[i] and so to row i + 1 of the
        // draw grid, whose rows count from 1.
        for (const auto& z : draws)
            codes.push_back(SortedCode(z));
        // Not created here, so the first open() of a test meets a missing cache, and a second one
        // in the same test finds the file the first left behind.
        cache = home() + "/DAT/QXZF06.dat";
    }
    // Answers that were not used are dropped, since the responder is shared and they would
    // otherwise answer a box of the next test. The base class comes last, the reverse of SetUp.
    void TearDown() override
    {
        TestResponder::Clear();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }
    // Gives the newest log line, or an empty string when nothing was shown. A line holds the kind,
    // the title and the text, parted by tabs, with line breaks written as a backslash and an n.
    std::string lastModal() const
    {
        const auto l = log();
        return l.empty() ? std::string() : l.back();
    }
    // Opens the window; without a cache it first says the file is made.
    std::unique_ptr<zusatzfilter::ZF06> open()
    {
        // Pushed only when the notice is due: an answer nobody asks for would stay in the queue
        // and go to the next box. When the draws cannot be sorted, the same OK closes the error
        // box that comes instead of the notice.
        if (!fs::exists(cache))
            TestResponder::Push("msgbox OK");
        auto w = std::make_unique<zusatzfilter::ZF06>();
        // The window is not shown in these tests, so loading is asked for directly; the controls
        // have their contents only after this call.
        w->EnsureLoaded();
        return w;
    }
    static int ticked(const zusatzfilter::ZF06& w) { return static_cast<int>(w.Selection().count()); }
    // Counts from codes how often each modulation was drawn, without help from the window or its
    // cache, so it can serve as the expectation for both. The index is the zero-based code, and
    // modulations that were not drawn stay at 0.
    std::array<int32_t, 243> hits() const
    {
        std::array<int32_t, 243> h{};
        for (int c : codes)
            ++h[static_cast<size_t>(c)];
        return h;
    }

    std::string list, cache;
    std::vector<ZiehungSatz> draws;
    std::vector<int> codes;
};

TEST_F(ZF06Window, FirstOpeningShowsEverythingTickedAndMakesTheCache)
{
    // A stored tick for this box is put in place before the window loads. The checks below expect
    // the box unticked and hidden all the same, so the stored value must not get through.
    WriteFile(gControlsIni, "[Controls ZF06]\r\nchkEinsNeutral=1\r\n");
    auto w = open();
    EXPECT_EQ(lastModal(), "msgbox\tFehlende Systemdatei\tFolgende Datei fehlt und muss deshalb neu erzeugt "
                           "werden.\\n\\n" + cache + "\\n\\nSie müssen nichts weiter unternehmen, bitte warten...");
    EXPECT_EQ(w->windowTitle(), "ZF06 - Mod3");
    ASSERT_EQ(ctl::Named<QListWidget>(*w, "List1")->count(), 243);
    // Items count from 0 and the shown numbers from 1, so item 196 reads 197. This is the pattern
    // of 1 2 3 4 5.
    EXPECT_EQ(ctl::Named<QListWidget>(*w, "List1")->item(196)->text(), "197 # + - 0 + -");
    EXPECT_EQ(ticked(*w), 243);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(3), "243 Modulation(en) sind gewählt");
    EXPECT_FALSE(ctl::Named<QCheckBox>(*w, "chkEinsNeutral")->isChecked());
    // isVisibleTo asks whether the box would show if the window did; isVisible would be false for
    // every control of a window that is not shown.
    EXPECT_FALSE(ctl::Named<QCheckBox>(*w, "chkEinsNeutral")->isVisibleTo(w.get()));

    // the draw grid from the sorted draws, the latest current
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 101);
    // Rows count from 1, so the current row 101 is the last of the 101 draws.
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 101);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "101/101");
    const auto dump = ctl::Named<ui::Grid>(*w, "Grid1")->DumpText(200);
    EXPECT_EQ(dump[0].toStdString(), "Z_Nr\tJahr\tKW\tDatum\tz1\tz2\tz3\tz4\tz5\t€1\t€2\tModulation");
    // The split list counts from 0 while grid columns count from 1: first[4] is column 5 with z1,
    // and first[11] is column 12 with the modulation.
    const QStringList first = dump[1].split('\t');
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first[0], "1");
    EXPECT_EQ(first[3].toStdString(), draws[0].DatumText());
    EXPECT_EQ(first[11].toStdString(), modZF06::Pattern(codes[0]));
    // The first two numbers must ascend, which tells the sorted draws from the order in the draw
    // file.
    EXPECT_LE(first[4].toInt(), first[5].toInt());

    // the statistics and their cache
    const auto h = hits();
    // The index into classes is a hit count and the value is how many modulations have it. The
    // last index is therefore the highest hit count, and the class of 0 hits makes the lists one
    // line longer than maxHits.
    const auto classes = modZF06::HitClasses(h);
    const int32_t maxHits = static_cast<int32_t>(classes.size()) - 1;
    ASSERT_EQ(ctl::Named<QListWidget>(*w, "lstTreffer")->count(), maxHits + 1);
    // The list starts with the highest hit count and goes down, so item 0 belongs to maxHits and
    // to the last element of classes.
    EXPECT_EQ(ctl::Named<QListWidget>(*w, "lstTreffer")->item(0)->text().toStdString(), modZF06::HitClassLine(maxHits, classes.back(), maxHits));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->Rows(), maxHits + 1);
    // A number occurs at most once in a draw, so counting the ones over the draws gives the number
    // of draws that contain a 1.
    int withOne = 0;
    for (const auto& z : draws)
        withOne += static_cast<int>(std::count(std::begin(z.Zahlen), std::end(z.Zahlen), 1));
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(2).toInt(), withOne);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(4), "Eins");
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->FooterText(6), "101");
    modZF06::Treffer t;
    ASSERT_EQ(modZF06::ReadCache(cache, t), modZF06::CacheState::Ok);
    // The size is checked to the byte, so a change in what is stored shows here even if ReadCache
    // still accepts the file.
    EXPECT_EQ(fs::file_size(cache), 976u);
    EXPECT_EQ(t.counted, 101);
    EXPECT_EQ(t.hits, h);
}

TEST_F(ZF06Window, APanelShowsTheRowOfManyDrawsGrouped)
{
    std::vector<ZiehungSatz> many;
    // The 101 real draws are repeated until there are 1234. Only the number of rows matters here;
    // codes and hits() still describe the 101 draws and do not fit this file.
    for (int i = 0; i < 1234; ++i) {
        ZiehungSatz z = draws[static_cast<size_t>(i % draws.size())];
        many.push_back(z);
    }
    // Written before open(), because the window reads the draw file while it loads.
    WriteFile(gZiehungsDatei, RecordBytes(many));
    auto w = open();
    ctl::Named<ui::Grid>(*w, "Grid1")->SetCurrentCell(1, 1);
    // The total is grouped with gTausenderTrenner from SetUp, so 1234 reads 1.234.
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "1/1.234");
}

TEST_F(ZF06Window, PositionBoxesUntickAndTick)
{
    auto w = open();
    // Two of the three boxes of the first position are switched off, which leaves the sign +. One
    // sign in one position covers a third of the list, 243 / 3 = 81 modulations.
    ctl::At<QCheckBox>(*w, "chkM", 0)->click();
    ctl::At<QCheckBox>(*w, "chkN", 0)->click();
    EXPECT_EQ(ticked(*w), 81);
    // In a text like "197 # + - 0 + -" the first sign stands at index 6. The check holds for
    // one-digit entries too, so the numbers must fill three places.
    for (int i = 0; i < 243; ++i)
        EXPECT_EQ(ctl::Named<QListWidget>(*w, "List1")->item(i)->checkState() == Qt::Checked, ctl::Named<QListWidget>(*w, "List1")->item(i)->text()[6] == '+') << i;
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(3), "81 Modulation(en) sind gewählt");
    ctl::At<QCheckBox>(*w, "chkN", 0)->click();
    // With a second sign allowed in the first position, 81 + 81 = 162 are ticked.
    EXPECT_EQ(ticked(*w), 162);
    // the boxes are kept by the close button only
    ctl::At<QPushButton>(*w, "cmdButton", 0)->click();
    EXPECT_EQ(platform::profile::GetString("Controls ZF06", "chkM(0)", "?", gControlsIni), "0");
    // The first window made the cache, so open() pushes no answer this time. The 162 ticks follow
    // from the stored boxes; without them the window would start with 243.
    auto again = open();
    EXPECT_EQ(ticked(*again), 162);
}

TEST_F(ZF06Window, HitClassesTickTheirModulations)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();   // "&Löschen"
    EXPECT_EQ(ticked(*w), 0);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "Text1")->text(), "0");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtQuery")->text(), "0");
    // The list and the position boxes must agree: once no modulation is ticked, the box of the
    // fifth position cannot stay ticked either.
    EXPECT_FALSE(ctl::At<QCheckBox>(*w, "chkP", 4)->isChecked());
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdButton", 1)->isEnabled());

    const auto h = hits();
    // The table has maxHits + 1 rows: row 1 holds the highest hit count, the last row holds 0 and
    // the one before it holds 1.
    const int rows = ctl::Named<ui::Grid>(*w, "Grid2")->Rows();
    // the table's row of hit count 1 (counts go down from the top)
    const int row1 = rows - 1;
    ASSERT_EQ(ctl::Named<ui::Grid>(*w, "Grid2")->CellText(row1, 2), "1");
    const int ones = static_cast<int>(std::count(h.begin(), h.end(), 1));
    // Without a modulation drawn exactly once, the click below would tick nothing and the
    // comparison would say nothing.
    ASSERT_GT(ones, 0);
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(row1, 1);
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid2")->CellChecked(row1, 1));
    EXPECT_EQ(ticked(*w), ones);
    // a line of the hit-class list adds the never drawn
    ctl::Named<QListWidget>(*w, "lstTreffer")->setCurrentRow(ctl::Named<QListWidget>(*w, "lstTreffer")->count() - 1);
    const int never = static_cast<int>(std::count(h.begin(), h.end(), 0));
    // Choosing a class adds to what is ticked. The last line of the list is the class of 0 hits,
    // so the sum of both classes is expected.
    EXPECT_EQ(ticked(*w), ones + never);
    // clearing the tick unticks that class again
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(row1, 1);
    // A modulation has one hit count, so the classes do not overlap and taking one away leaves the
    // other whole.
    EXPECT_EQ(ticked(*w), never);
    // edits other than the tick are refused
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid2")->TypeCell(row1, 2, "5"));
}

TEST_F(ZF06Window, MostLeastAndRandom)
{
    auto w = open();
    EXPECT_FALSE(ctl::Named<QPushButton>(*w, "cmdZufall")->isEnabled());
    // Setting the text runs the same change handler as typing, and that is what enables the
    // buttons beside the field.
    ctl::Named<QLineEdit>(*w, "Text1")->setText("5");
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdHighLow", 0)->isEnabled());
    ctl::At<QPushButton>(*w, "cmdHighLow", 0)->click();
    // The expectation comes from SelectByFrequency with the test's own hit counts. Button 0 goes
    // with the argument true; comparing the whole set and not just its size also checks how ties
    // are settled.
    EXPECT_EQ(w->Selection(), modZF06::SelectByFrequency(hits(), 5, true));
    EXPECT_EQ(ticked(*w), 5);
    ctl::Named<QLineEdit>(*w, "Text1")->setText("999");
    ctl::At<QPushButton>(*w, "cmdHighLow", 1)->click();
    EXPECT_EQ(ticked(*w), 243) << "a count above 243 ends with all";
    ctl::Named<QLineEdit>(*w, "Text1")->setText("0");
    ctl::At<QPushButton>(*w, "cmdHighLow", 0)->click();
    EXPECT_EQ(ticked(*w), 0);

    // With the seed fixed the random choice can be repeated. For 243 the seed does not matter,
    // because there is only one way to take all entries.
    w->ZufallSaat(5);
    ctl::Named<QLineEdit>(*w, "Text1")->setText("243");
    ctl::Named<QPushButton>(*w, "cmdZufall")->click();
    EXPECT_EQ(ticked(*w), 243);
    // 244 is the first count above the range. The box opens during the click, so its answer has to
    // be pushed before it.
    ctl::Named<QLineEdit>(*w, "Text1")->setText("244");
    TestResponder::Push("msgbox OK");
    ctl::Named<QPushButton>(*w, "cmdZufall")->click();
    EXPECT_EQ(lastModal(),
              "msgbox\tEingabefehler\tSie haben keine gültige Zahl(1 - 243) eingegeben. Eingabe wird gelöscht!");
    EXPECT_EQ(ticked(*w), 0);
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "Text1")->text(), "");
    EXPECT_FALSE(ctl::Named<QPushButton>(*w, "cmdZufall")->isEnabled());
    // a seeded generator gives the same choice
    ctl::Named<QLineEdit>(*w, "Text1")->setText("12");
    w->ZufallSaat(99);
    ctl::Named<QPushButton>(*w, "cmdZufall")->click();
    // auto makes a copy, so the second click cannot change the value it is compared with.
    const auto a = w->Selection();
    // The generator moves on with every draw, so it has to be set back to the same seed right
    // before the second click.
    w->ZufallSaat(99);
    ctl::Named<QPushButton>(*w, "cmdZufall")->click();
    EXPECT_EQ(a.count(), 12u);
    EXPECT_EQ(w->Selection(), a);
}

TEST_F(ZF06Window, MarkersTakeTheDrawsAboveTheCurrentOne)
{
    auto w = open();
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdMarker", 0)->isEnabled());
    ctl::Named<QLineEdit>(*w, "txtQuery")->setText("3");
    ASSERT_TRUE(ctl::At<QPushButton>(*w, "cmdMarker", 0)->isEnabled());
    // The walk starts at the current draw, so the row is set by hand and matches the 101 passed to
    // SelectByDraws below.
    ctl::Named<ui::Grid>(*w, "Grid1")->SetCurrentCell(101, 1);
    ctl::At<QPushButton>(*w, "cmdMarker", 0)->click();
    modZF06::Auswahl want;
    // Fills want and returns the row where the walk ended. The window must tick the same set and
    // leave its draw grid on that row.
    const int last = modZF06::SelectByDraws(want, codes, 101, 3, true);
    EXPECT_EQ(w->Selection(), want);
    EXPECT_EQ(ticked(*w), 3);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), last);

    // three digits beyond the draws: told and emptied
    TestResponder::Push("msgbox OK");
    // 102 is one more than there are draws. The box appears while the text is being set, without a
    // button, hence the answer pushed beforehand.
    ctl::Named<QLineEdit>(*w, "txtQuery")->setText("102");
    EXPECT_EQ(lastModal(), "msgbox\tEingabefehler\tDie Eingabe darf 101 nicht übersteigen");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtQuery")->text(), "");
    EXPECT_FALSE(ctl::At<QPushButton>(*w, "cmdMarker", 0)->isEnabled());
}

TEST_F(ZF06Window, SearchAndPatternReport)
{
    auto w = open();
    // The field rewrites its own text: signs typed without gaps are spread out to the form the
    // grid and the list use.
    ctl::Named<QLineEdit>(*w, "txtSearch")->setText("+0--+");
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtSearch")->text(), "+ 0 - - +");
    // the first draw of the most drawn pattern, searched from row 1
    const auto h = hits();
    // max_element gives the first of several equal maxima; any pattern drawn often enough would do
    // for the search.
    const int code = static_cast<int>(std::max_element(h.begin(), h.end()) - h.begin());
    const std::string pattern = modZF06::Pattern(code);
    ctl::Named<QLineEdit>(*w, "txtSearch")->setText(QString::fromStdString(pattern));
    ASSERT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 2)->isEnabled());
    // Collects the expected hits as grid rows, which count from 1, hence the added one.
    std::vector<int> rows;
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == code)
            rows.push_back(static_cast<int>(i) + 1);
    ASSERT_GE(rows.size(), 2u);
    ctl::Named<ui::Grid>(*w, "Grid1")->SetCurrentCell(1, 1);
    // The search begins below the current row. With row 1 current, a hit in row 1 itself is passed
    // over and must leave the expectation.
    if (rows[0] == 1)
        rows.erase(rows.begin());
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), rows[0]);
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), rows[1]);
    // past the last one it stays
    ctl::Named<ui::Grid>(*w, "Grid1")->SetCurrentCell(101, 1);
    // From the last row there is nothing below to find, and the search does not start again at the
    // top.
    ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->CurrentRow(), 101);

    // a click on a pattern cell ticks that modulation and reports it
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    TestResponder::Push("msgbox OK");
    // Column 12 holds the pattern. One click does three things that are checked below: it reports
    // the hit count, ticks the modulation and copies the pattern into the search field.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(rows[0], 12);
    EXPECT_EQ(lastModal(), "msgbox\tHinweis zur Modulation\tDie gesuchte Modulation ist " +
                               std::to_string(h[static_cast<size_t>(code)]) +
                               " mal \\nin den bisherigen Ziehungen aufgetreten.\\n\\nDie Modulation wurde zur "
                               "Filterung angewählt.");
    EXPECT_EQ(ticked(*w), 1);
    EXPECT_TRUE(w->Selection().test(static_cast<size_t>(code)));
    EXPECT_EQ(ctl::Named<QLineEdit>(*w, "txtSearch")->text().toStdString(), pattern);
}

TEST_F(ZF06Window, HeaderClicksHideColumnsUntilAllAreShown)
{
    auto w = open();
    // a right click does nothing while no column is hidden
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickCell(5, 2, Qt::RightButton);
    // Column 12 holds the modulation and stays visible when its header is clicked, unlike column 4
    // after it.
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(12);
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->ColumnVisible(12));
    ctl::Named<ui::Grid>(*w, "Grid1")->ClickHeader(4);
    EXPECT_FALSE(ctl::Named<ui::Grid>(*w, "Grid1")->ColumnVisible(4));
    EXPECT_TRUE(w->Spaltenversteckt());
    EXPECT_EQ(w->Suchspalte(), 4);
    // The entry is looked up by its name in the popup menu and triggered directly, so no menu has
    // to be opened.
    QAction* all = ui::FindAction(w.get(), "mnuPopup(1)");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(all->text(), "Alle Anzeigen");
    all->trigger();
    EXPECT_TRUE(ctl::Named<ui::Grid>(*w, "Grid1")->ColumnVisible(4));
    EXPECT_FALSE(w->Spaltenversteckt());
}

TEST_F(ZF06Window, RunKeepsTheTickedModulations)
{
    // 1 2 3 4 5 and 46..50 are entry 197, 3 6 9 12 15 entry 1, 4 7 10 13 16 entry 243
    const std::vector<TippSatz> rows = {Row({1, 2, 3, 4, 5}, 1, 2, "0000001"), Row({3, 6, 9, 12, 15}, 3, 4, "0000002"),
                                        Row({46, 47, 48, 49, 50}, 5, 6, "0000003"),
                                        Row({4, 7, 10, 13, 16}, 7, 8, "0000004")};
    WriteRows(list, rows);
    const std::string before = ReadFile(testenv::OpenCompanion());
    auto w = open();

    // nothing ticked: refused before any backup
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    TestResponder::Push("msgbox OK");
    // Clearing has switched the run button off. It is switched on by hand so that the click
    // reaches the check inside the run.
    ctl::At<QPushButton>(*w, "cmdButton", 1)->setEnabled(true);
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    EXPECT_EQ(lastModal(), "msgbox\tFehlende Filterparameter\tSie haben keine Parameter für die Filterung "
                           "angegeben!\\nDer Filtervorgang wird abgebrochen!");
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));

    // all ticked: nothing goes, the key is not written
    ctl::Named<QLineEdit>(*w, "Text1")->setText("243");
    // Asking for the 243 most frequent is a quick way to tick the whole list.
    ctl::At<QPushButton>(*w, "cmdHighLow", 0)->click();
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    // A run that takes nothing away leaves no line in the companion; the default "?" shows that
    // the key is missing.
    EXPECT_EQ(platform::profile::GetString("ZUSATZFILTER", "ZF06", "?", testenv::OpenCompanion()), "?");
    // Button 5 takes the run back, so the next run starts from the untouched list.
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();

    // entries 197 and 1
    ctl::At<QPushButton>(*w, "cmdButton", 3)->click();
    ctl::Named<QListWidget>(*w, "List1")->item(196)->setCheckState(Qt::Checked);
    ctl::Named<QListWidget>(*w, "List1")->item(0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 1)->isEnabled());
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    EXPECT_EQ(w->LetzterLauf().outcome, modZusatzfilter::Outcome::Done);
    // Rows 1 and 3 are entry 197 and row 2 is entry 1, so three rows stay. Row 4 is entry 243,
    // which is not ticked, and goes.
    EXPECT_EQ(ReadFile(list), Bytes({rows[0], rows[1], rows[2]}));
    const std::string expected = tmp("expected.ini");
    WriteFile(expected, before);
    // The expected companion is made from the earlier contents with the same protocol function: 4
    // rows before, 3 after and the settings text. Comparing whole files also shows a change
    // anywhere else in it.
    ASSERT_TRUE(modZusatzfilter::WriteFilterProtocol("ZF06", 4, 3, " Ziffer1_neutral_NEIN_ = 2 gewählt", expected));
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), ReadFile(expected));
    EXPECT_TRUE(ctl::At<QPushButton>(*w, "cmdButton", 5)->isVisibleTo(w.get())) << "the take-back is offered";
    ctl::At<QPushButton>(*w, "cmdButton", 5)->click();
    EXPECT_EQ(ReadFile(list), Bytes(rows));
    EXPECT_EQ(ReadFile(testenv::OpenCompanion()), before);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*w, "StatusBar1")->Text(5), "");

    // a ticked hit class goes into the settings text
    const int row1 = ctl::Named<ui::Grid>(*w, "Grid2")->Rows() - 1;
    ctl::Named<ui::Grid>(*w, "Grid2")->ClickCell(row1, 1);
    // and by hand: 197 kept, 243 not, so some rows go
    ctl::Named<QListWidget>(*w, "List1")->item(196)->setCheckState(Qt::Checked);
    ctl::Named<QListWidget>(*w, "List1")->item(242)->setCheckState(Qt::Unchecked);
    // Counted after the two changes by hand, since entries 197 and 243 may or may not belong to
    // the class just ticked.
    const int ones = ticked(*w);
    ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
    const std::string line = "\r\nZF06= Ziffer1_neutral_NEIN_1x" + ctl::Named<ui::Grid>(*w, "Grid2")->CellText(row1, 4).toStdString() +
                             " = " + std::to_string(ones) + " gewählt ";
    EXPECT_NE(ReadFile(testenv::OpenCompanion()).find(line), std::string::npos) << ReadFile(testenv::OpenCompanion());
}

TEST_F(ZF06Window, AFullDiskForTheSortedDrawsIsToldOnceWithTheFileAndTheReason)
{
    testenv::SmallDisk disk(home() + "/DAT", 1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    // The small disk is mounted over the folder and hides what SetUp wrote there, so the draw file
    // is needed again on the new disk.
    WriteFile(gZiehungsDatei, RecordBytes(draws));
    // Taken before the disk is filled and compared after it is freed, so a half-written sorted
    // file or a cache left behind would show.
    const auto before = testenv::FolderFiles(home() + "/DAT");
    disk.Fill();
    auto w = open();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(lastModal().find("Fehler beim Sortieren der Ziehungsergebnisse!\\n\\n" + home() +
                               "/DAT/QX5_50_2_12S.dat\\nKein Speicherplatz mehr auf dem Datenträger"),
              std::string::npos)
        << lastModal();
    // The user should read the name of the real file and not that of the temporary work file.
    EXPECT_EQ(lastModal().find(".~wrk"), std::string::npos) << lastModal();
    w.reset();
    disk.Free();
    EXPECT_EQ(testenv::FolderFiles(home() + "/DAT"), before);
}

TEST_F(ZF06Window, AFullTipFolderDuringTheRunIsToldOnceNamingTheList)
{
    testenv::SmallDisk disk(tmp("voll"), 4 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string voll = tmp("voll/Liste.qxt"), vollIni = tmp("voll/Liste.ini");
    std::vector<TippSatz> rows;
    // The ids are 97 apart and so differ. The last is 1 + 19999 * 97 = 1939904, below the 2118760
    // ways to choose 5 of 50.
    for (int32_t i = 0; i < 20000; ++i)
        rows.push_back(RowOfId(1 + i * 97));
    WriteRows(voll, rows);
    WriteFile(vollIni, "[ZAHLENAUSWAHL]\r\n");
    // The open list moves to the small disk before the window loads. The draws and the cache stay
    // in the program folder, where there is room.
    testenv::NameOpenList(voll, vollIni);
    auto w = open();
    const auto before = testenv::FolderFiles(tmp("voll"));
    struct Case {
        const char* what;
        size_t leave;
    };
    // no room for the backup, and room for the backup but not for the rows
    // that pass
    for (const Case& c : {Case{"a full disk", 0}, Case{"room for the backup only", rows.size() * sizeof(TippSatz) + (32 << 10)}}) {
        SCOPED_TRACE(c.what);
        const size_t seen = log().size();
        disk.Fill(c.leave);
        ctl::Named<QLineEdit>(*w, "Text1")->setText("243");
        ctl::At<QPushButton>(*w, "cmdHighLow", 0)->click();
        // One entry is unticked so that the run has rows to drop and must write a new list.
        ctl::Named<QListWidget>(*w, "List1")->item(0)->setCheckState(Qt::Unchecked);
        TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
        const auto all = log();
        // The log grows through both cases, so the new box is counted from the length seen before
        // the run.
        ASSERT_EQ(all.size(), seen + 1) << (all.empty() ? "" : all.back());
        EXPECT_NE(all.back().find(voll + "\\nKein Speicherplatz mehr auf dem Datenträger"), std::string::npos)
            << all.back();
        EXPECT_EQ(all.back().find(".~"), std::string::npos) << all.back();
        disk.Free();
        // After a failed run the folder must hold the same as before, with no backup and no work
        // file left over.
        EXPECT_EQ(testenv::FolderFiles(tmp("voll")), before);
    }
}

TEST_F(ZF06Window, NoSortedDrawsNoListAndNoCache)
{
    // a draw with a number twice cannot be sorted
    draws[3].Zahlen[1] = draws[3].Zahlen[0];
    // The altered draws have to be written again, since SetUp has already put the good ones on
    // disk.
    WriteFile(gZiehungsDatei, RecordBytes(draws));
    auto w = open();
    // one box, with the reason; no notice of a cache that is not made
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(lastModal().find("Fehler beim Sortieren der Ziehungsergebnisse!"), std::string::npos) << lastModal();
    EXPECT_NE(lastModal().find("zwei verschiedene Eurozahlen"), std::string::npos) << lastModal();
    EXPECT_EQ(ctl::Named<QListWidget>(*w, "List1")->count(), 0);
    EXPECT_EQ(ctl::Named<ui::Grid>(*w, "Grid1")->Rows(), 0);
    // With no usable draws every modulation has 0 hits, so one class holds all 243.
    EXPECT_EQ(ctl::Named<QListWidget>(*w, "lstTreffer")->item(0)->text(), " 0x = 243");
    EXPECT_FALSE(fs::exists(cache));
}

} // namespace
