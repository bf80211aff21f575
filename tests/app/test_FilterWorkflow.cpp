// The typical request end to end on the main window: the macro run filters
// the open list through FILTER.DAT, ticked counts mark rows, shortening keeps
// the marked rows and RESET brings the list back.
#include "FilterFixture.h"
#include "KeyDrive.h"
#include "ListRows.h"
#include "OpenList.h"
#include "SmallDisk.h"

#include "app/frmMain.h"
#include "core/TipListStream.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "core/DoEvents.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <QAction>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QApplication>

#include <cstring>
#include <filesystem>
#include <functional>
#include <set>

namespace fs = std::filesystem;
using namespace testenv;
namespace test_FilterWorkflow_cases {
using platform::modal::TestResponder;

namespace {

constexpr int32_t F1 = 1 << 0, F7 = 1 << 6;
const std::set<int> kSums{101, 105, 117};

int sumOf(const TippSatz& t)
{
    int s = 0;
    for (uint8_t z : t.Zahlen)
        s += z;
    return s;
}
int highOf(const TippSatz& t)
{
    int h = 0;
    for (uint8_t z : t.Zahlen)
        h += z > 25;
    return h;
}

class FilterWorkflowTest : public FilterFolderTest {
protected:
    void SetUp() override
    {
        FilterFolderTest::SetUp();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gTippsProSchein = 4;
        gAnzStars = 12;
        w = std::make_unique<frmMain>("");
        grid = w->findChild<ui::Grid*>("Grid1");
        counts = w->findChild<QListWidget*>("lstTippwahl");
        shorten = w->findChild<QPushButton*>("cmdShorten");
        status = w->findChild<ui::StatusBar*>("StatusBar1");
        // every third of the combinations that begin 1 2 3: sums 15 to 105
        // and 1 2 16 48 50 (117)
        for (int32_t id = 1; id <= 1081; id += 3)
            rows.push_back(RowOfId(id));
        rows.push_back(RowOf({1, 2, 16, 48, 50}));
        WriteFilterDat(rows);
        WriteFile(gMakroDatei, "[FLAG]\r\nF001=-1,-1,2,-1,-1,-1\r\nF007=101,105,117\r\nUSEFILTER=100000100000000\r\n");
        WriteRows(list, rows);
        w->OPEN_TIPPLISTE(list);
    }
    void TearDown() override
    {
        w.reset();
        FilterFolderTest::TearDown();
    }
    // Ticks entry k as a click on its check box does.
    void tick(int k) { counts->item(k)->setCheckState(Qt::Checked); }
    std::vector<int32_t> expectedFlags() const
    {
        std::vector<int32_t> f;
        for (const auto& r : rows)
            f.push_back((highOf(r) == 2 ? F1 : 0) | (kSums.count(sumOf(r)) ? F7 : 0));
        return f;
    }

    std::vector<TippSatz> rows;
    std::unique_ptr<frmMain> w;
    ui::Grid* grid = nullptr;
    QListWidget* counts = nullptr;
    QPushButton* shorten = nullptr;
    ui::StatusBar* status = nullptr;
};

TEST_F(FilterWorkflowTest, MacroRunTickShortenAndReset)
{
    ASSERT_FALSE(grid->isHidden());
    const auto flags = expectedFlags();
    int32_t passed1 = 0, passed7 = 0, both = 0, one = 0;
    for (int32_t f : flags) {
        passed1 += (f & F1) != 0;
        passed7 += (f & F7) != 0;
        both += f == (F1 | F7);
        one += __builtin_popcount(static_cast<unsigned>(f)) == 1;
    }
    ASSERT_GT(both, 0);
    ASSERT_GT(passed1, both);

    // the macro run applies F01 and F07; a second run keeps them applied
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        w->RunMakro();
        auto after = ReadRows(list);
        ASSERT_EQ(after.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(after[i].FilterFlags, flags[i]) << i;
            ASSERT_EQ(after[i].FilterTreffer, __builtin_popcount(static_cast<unsigned>(flags[i])));
        }
        EXPECT_EQ(tiplist::Document::Instance().Filter().anzahl[1], passed1);
        EXPECT_EQ(tiplist::Document::Instance().Filter().anzahl[7], passed7);
        EXPECT_TRUE(grid->HeaderChecked(12));
        EXPECT_TRUE(grid->HeaderChecked(18));
        EXPECT_FALSE(grid->HeaderChecked(13));
    }
    EXPECT_EQ(modSubroutinen::ReadIni("MAKRO", "NAME", "", ini), "Makro/MAIN.mak");   // inside the program folder
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "FILTER", "", ini),
              "1,0,0,0,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    ASSERT_EQ(counts->count(), 31);
    const QString total = QString::number(rows.size());
    auto entry = [&](int k, int n) {
        QString c = QString::number(n);
        return QString("%1 Filter = ").arg(k, 2, 10, QChar('0')) + QString(total.size() - c.size(), ' ') + c;
    };
    EXPECT_EQ(counts->item(2)->text(), entry(2, both));
    EXPECT_EQ(counts->item(1)->text(), entry(1, one));
    EXPECT_EQ(counts->item(0)->text(), entry(0, static_cast<int>(rows.size()) - both - one));

    // ticking the counts 2 and 1 marks exactly those rows
    tick(2);
    tick(1);
    auto marked = ReadRows(list);
    std::vector<TippSatz> kept;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool keep = flags[i] != 0;
        ASSERT_EQ(marked[i].Markiert, keep ? 1 : 0) << i;
        if (keep)
            kept.push_back(marked[i]);
    }
    EXPECT_EQ(status->Text(4).toStdString(), std::to_string(both + one) + " Tippreihen zum Kürzen gewählt.");
    EXPECT_TRUE(shorten->isEnabled());
    EXPECT_FALSE(shorten->isHidden());
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "LISTE", "", ini),
              "0,1,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");
    const std::string beforeShortening = ReadFile(list);
    const std::string companionBefore = ReadFile(ini);

    // shortening keeps the marked rows; their slips, four rows each, get new
    // numbers at once
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");   // the chosen-number check: numbers no kept row holds are dropped
    shorten->click();
    const auto after = ReadRows(list);
    ASSERT_EQ(after.size(), kept.size());
    for (size_t i = 0; i < kept.size(); ++i) {
        std::memcpy(kept[i].ScheinNr, after[i].ScheinNr, sizeof kept[i].ScheinNr);
        EXPECT_GE(after[i].ScheinNrValue(), 1) << i;
        EXPECT_EQ(after[i].ScheinNrText(), after[i - i % 4].ScheinNrText()) << "one number a slip, row " << i;
        if (i >= 4 && i % 4 == 0) {
            EXPECT_NE(after[i].ScheinNrText(), after[i - 4].ScheinNrText()) << i;
        }
    }
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(Bytes(kept)));
    EXPECT_EQ(ReadFile((list + ".~bak")), beforeShortening);
    EXPECT_EQ(ReadFile((list + ".~in0")), companionBefore);
    EXPECT_EQ(shorten->text(), "RESET");
    EXPECT_FALSE(counts->isEnabled());
    EXPECT_EQ(status->Text(4).toStdString(), std::to_string(kept.size()) + "/" + std::to_string(rows.size()));

    // RESET: the rows of before, none marked
    shorten->click();
    auto restored = ReadRows(list);
    ASSERT_EQ(restored.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(restored[i].Markiert, 0);
        EXPECT_EQ(restored[i].FilterFlags, flags[i]);
        EXPECT_EQ(restored[i].ScheinNrText(), rows[i].ScheinNrText()) << "its own slip number back";
    }
    EXPECT_EQ(shorten->text(), QString::fromUtf8("Tippliste kürzen"));
    EXPECT_TRUE(counts->isEnabled());
    EXPECT_FALSE(tiplist::Document::Instance().ResetDone());
    for (int k = 0; k < counts->count(); ++k)
        EXPECT_EQ(counts->item(k)->checkState(), Qt::Unchecked) << k;
}

// The shortening question names the tick column by the place the player
// sees it at, each time it names it.
TEST_F(FilterWorkflowTest, TheShorteningQuestionNamesTheTickColumnWhereItStands)
{
    int place = 0, seen = 0;
    for (int c = 1; c <= grid->Cols() && !place; ++c)
        if (grid->ColumnVisible(c) && (++seen, grid->Column(c).caption == "#"))
            place = seen;
    ASSERT_GT(place, 0);
    w->RunMakro();
    ModalLog log(tmp("modal.log"));
    tick(2);
    ASSERT_TRUE(shorten->isEnabled());
    TestResponder::Push("msgbox No");
    shorten->click();
    std::string frage;
    for (const std::string& l : log.Lines())
        if (l.find("Kürzung jetzt durchführen") != std::string::npos)
            frage = l;
    ASSERT_FALSE(frage.empty());
    EXPECT_NE(frage.find("in Spalte " + std::to_string(place) + " (#) gewählten"), std::string::npos) << frage;
    for (size_t at = frage.find("Spalte "); at != std::string::npos; at = frage.find("Spalte ", at + 1))
        EXPECT_EQ(frage.substr(at + 7, 2), std::to_string(place) + " ") << frage.substr(at);
}

// Ticks given with the keyboard mark their rows at once, and a shortening
// that would keep no row refuses: the list is never emptied.
TEST_F(FilterWorkflowTest, KeyboardTicksMarkAndNoShorteningEmptiesTheList)
{
    w->RunMakro();
    const auto flags = expectedFlags();
    counts->setFocus();
    counts->setCurrentRow(0);
    key(counts, Qt::Key_Down);
    key(counts, Qt::Key_Down);
    key(counts, Qt::Key_Space, " ");
    ASSERT_EQ(counts->item(2)->checkState(), Qt::Checked);
    auto marked = ReadRows(list);
    ASSERT_EQ(marked.size(), rows.size());
    size_t inGroup = 0;
    for (size_t i = 0; i < rows.size(); ++i) {
        const bool two = flags[i] == (F1 | F7);
        inGroup += two;
        ASSERT_EQ(marked[i].Markiert, two ? 1 : 0) << i;
    }
    EXPECT_TRUE(shorten->isEnabled());
    EXPECT_EQ(modSubroutinen::ReadIni("VERWENDET", "LISTE", "", ini),
              "0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0");

    // Space again takes the tick and the marks back: nothing left to shorten to
    key(counts, Qt::Key_Space, " ");
    for (const auto& r : ReadRows(list))
        ASSERT_EQ(r.Markiert, 0);
    EXPECT_FALSE(shorten->isEnabled());
    const std::string before = ReadFile(list), companion = ReadFile(ini);
    ModalLog log(tmp("modals.log"));
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    shorten->setEnabled(true);   // even a forced click keeps the rows
    shorten->click();
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_EQ(ReadFile(ini), companion);
    EXPECT_NE(shorten->text(), "RESET");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "msgbox\tTippliste kürzen\tDie Tippliste konnte nicht gekürzt werden und bleibt unverändert.\\n"
                        "Es ist keine Tippreihe zum Behalten markiert; die Tippliste würde leer.");

    // keyboard ticks then shorten to exactly the rows of the group
    key(counts, Qt::Key_Space, " ");
    TestResponder::Push("msgbox Yes");
    TestResponder::Push("msgbox OK");
    shorten->click();
    ASSERT_EQ(shorten->text(), "RESET");
    EXPECT_EQ(ReadRows(list).size(), inGroup);
}

// Opening a list ticks the groups that hold marked rows without marking the
// rest of those groups.
TEST_F(FilterWorkflowTest, OpeningTicksTheMarkedGroupsAndKeepsEachMark)
{
    w->RunMakro();
    auto marked = ReadRows(list);
    marked[0].Markiert = 1;   // one row marked by its own check box
    WriteRows(list, marked);
    w->OPEN_TIPPLISTE(list);
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(Bytes(marked)));
    EXPECT_EQ(counts->item(marked[0].FilterTreffer)->checkState(), Qt::Checked);
}

TEST_F(FilterWorkflowTest, HeaderClickTogglesOneFilter)
{
    const std::string before = ReadFile(list);
    grid->ClickHeader(18);
    for (const auto& r : ReadRows(list))
        EXPECT_EQ((r.FilterFlags & F7) != 0, kSums.count(sumOf(r)) == 1);
    EXPECT_TRUE(grid->HeaderChecked(18));
    grid->ClickHeader(18);
    EXPECT_EQ(ToHex(ReadFile(list)), ToHex(before));
    EXPECT_FALSE(grid->HeaderChecked(18));

    grid->hide();   // another view is shown: a header click does nothing
    grid->ClickHeader(18);
    EXPECT_EQ(ReadFile(list), before);
}

TEST_F(FilterWorkflowTest, MacroWithEveryFilterSwitchedOff)
{
    modSubroutinen::WriteIni("FLAG", "USEFILTER", "000000000000000", gMakroDatei);
    const std::string before = ReadFile(list);
    ModalLog log(tmp("modals.log"));
    TestResponder::Push("msgbox OK");
    w->RunMakro();
    EXPECT_EQ(status->Text(4), "Im gewählten Makro sind alle Filter deaktiviert!");
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "msgbox\tMAKRO-Fehler\t" + gMakroDatei +
                            "\\nIn diesem Makro sind alle Filter deaktiviert.\\n\\nDie Tippliste kann nicht gefiltert werden!");
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_EQ(modSubroutinen::ReadIni("MAKRO", "NAME", "", ini), "Makro/MAIN.mak");   // inside the program folder
}

// No macro yet, as in a new folder: the header click and the macro run say
// what the macro is for and how to make it, and leave the list as it is.
TEST_F(FilterWorkflowTest, WithoutAMacroTheUserIsToldHowToMakeOne)
{
    struct Case {
        const char* what;
        std::function<void()> act;
        const char* title;
    };
    const Case cases[] = {{"header click", [&] { grid->ClickHeader(18); }, "Filter nicht anwendbar"},
                          {"macro run", [&] { w->RunMakro(); }, "MAKRO-Fehler"}};
    std::filesystem::remove(gMakroDatei);
    const std::string before = ReadFile(list);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(tmp("modals.log"));
        ModalLog log(tmp("modals.log"));
        TestResponder::Push("msgbox OK");
        c.act();
        auto lines = log.Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].rfind(std::string("msgbox\t") + c.title + "\tDas Filter-Makro\\n" + gMakroDatei, 0), 0u)
            << lines[0];
        EXPECT_NE(lines[0].find("So legen Sie es an: Menü „Filter“ → „Filter-Makro Editor“"), std::string::npos);
        EXPECT_NE(lines[0].find("unter dem Namen " + platform::FileNamePart(gMakroDatei)), std::string::npos);
        EXPECT_EQ(ReadFile(list), before);
        EXPECT_FALSE(std::filesystem::exists(gMakroDatei));
    }
}

// Left click on "#": every row marked, the button shown but disabled;
// releasing the list for a rewrite disables "Mehrfach-Tippreihen löschen".
TEST_F(FilterWorkflowTest, MarkAllShowsTheButtonAndReleaseDisablesDuplicateRemoval)
{
    shorten->hide();
    grid->ClickHeader(4);
    EXPECT_TRUE(shorten->isVisibleTo(w.get()));
    EXPECT_FALSE(shorten->isEnabled());
    QAction* dup = w->BarAction(actions::Act::MehrfachreihenLoeschen);
    ASSERT_NE(dup, nullptr);
    w->Fill_Grid1(testenv::OpenList(), false);
    EXPECT_TRUE(dup->isEnabled());
    tiplist::Document::Instance().Release();
    EXPECT_FALSE(dup->isEnabled());
}

TEST_F(FilterWorkflowTest, ShorteningWithoutQuestionAndAFailedBackup)
{
    modSubroutinen::WriteIni("MAINWINDOW", "DontAscShorten", "1", gHauptIni);
    grid->ClickHeader(4);   // every row marked
    const std::string before = ReadFile(list);
    // the backup cannot be written: the shortening stops with a message
    fs::create_directories((list + ".~bak") + "/x");
    TestResponder::Push("msgbox OK");
    shorten->setEnabled(true);
    shorten->click();
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_NE(shorten->text(), "RESET");
}

// 200,000 rows on a small disk: filtered, shortened, then the disk fills up.
// The RESET names the disk's reason and stays offered with its backup pair;
// once there is room again it brings every row back.
TEST_F(FilterWorkflowTest, ResetOnAFullDiskKeepsItsBackupAndStaysOffered)
{
    const std::string folder = home() + "/Voll";
    testenv::SmallDisk disk(folder, 16 * 1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs for a full disk: " << disk.Why();
    modSubroutinen::WriteIni("MAINWINDOW", "DontAscShorten", "1", gHauptIni);
    const std::string big = folder + "/Gross.qxt";
    std::vector<TippSatz> viele;
    for (int32_t i = 0; i < 200000; ++i)
        viele.push_back(RowOfId(1 + i * 10, 0, 0, "0000001"));
    WriteRows(big, viele);
    w->OPEN_TIPPLISTE(big);
    ASSERT_EQ(grid->Rows(), 200000);
    grid->ClickHeader(18);   // F07
    grid->ClickHeader(4);    // every row marked
    w->Grid1_CellClick(1, 4, Qt::LeftButton);
    ASSERT_TRUE(shorten->isEnabled());
    shorten->click();
    ASSERT_EQ(shorten->text(), "RESET");
    ASSERT_EQ(fs::file_size(big), 199999u * sizeof(TippSatz));
    const std::string kurz = ReadFile(big), bak = ReadFile(folder + "/Gross.qxt.~bak"), in0 = ReadFile(folder + "/Gross.qxt.~in0");

    disk.Fill();
    ModalLog log(tmp("modals.log"));
    TestResponder::Push("msgbox OK");
    shorten->click();
    disk.Free();
    auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("No space left on device"), std::string::npos) << lines[0];
    EXPECT_EQ(shorten->text(), "RESET");
    EXPECT_TRUE(ReadFile(big) == kurz);
    EXPECT_TRUE(ReadFile(folder + "/Gross.qxt.~bak") == bak);
    EXPECT_EQ(ReadFile(folder + "/Gross.qxt.~in0"), in0);

    shorten->click();
    EXPECT_NE(shorten->text(), "RESET");
    EXPECT_TRUE(Ids(ReadRows(big)) == Ids(viele)) << "every row back (the marks cleared)";
    EXPECT_FALSE(fs::exists(folder + "/Gross.qxt.~bak"));
    EXPECT_EQ(grid->Rows(), 200000);
    tiplist::Document::Instance().Close();
}

TEST_F(FilterWorkflowTest, ResetWithoutItsBackupSaysSo)
{
    modSubroutinen::WriteIni("MAINWINDOW", "DontAscShorten", "1", gHauptIni);
    grid->ClickHeader(4);
    shorten->setEnabled(true);
    shorten->click();
    ASSERT_EQ(shorten->text(), "RESET");
    fs::remove((list + ".~bak"));
    ModalLog log(tmp("modals.log"));
    TestResponder::Push("msgbox OK");
    shorten->click();
    auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].rfind("msgbox\tRESET-Fehler\tDie Tippliste konnte nicht rückgesichert werden!", 0), 0u);
}

// RESET follows the list's backup, not the last window: after the rows were
// bound again behind a tool window, the list opened again or its rows
// counted again, the button still reads RESET and the count list waits; a later backup of another kind
// (an additional filter's) is not the shortening's to undo.
TEST_F(FilterWorkflowTest, ResetFollowsTheBackupNotTheLastWindow)
{
    grid->ClickHeader(4);
    w->Grid1_CellClick(1, 4, Qt::LeftButton);
    ModalLog log(tmp("modals.log"));
    TestResponder::Push("msgbox Yes");
    shorten->click();
    ASSERT_EQ(shorten->text(), "RESET");
    const auto lines = log.Lines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines[0].find("\"RESET\" und stellt die ungekürzte Tippliste wieder her"), std::string::npos) << lines[0];
    // the question's sentences as German punctuation has them
    for (const char* sentence : {"Beim Kürzen der Tippliste werden alle – in Spalte 4 (#) gewählten – Tippreihen "
                                 "übernommen.\\n",
                                 "Tippreihen, die in Spalte 4 nicht ausgewählt sind, werden während"}) {
        EXPECT_NE(lines[0].find(sentence), std::string::npos) << sentence << "\n" << lines[0];
    }
    EXPECT_EQ(lines[0].find("nicht rückgängig"), std::string::npos) << lines[0];
    const size_t kurz = ReadRows(list).size();
    ASSERT_EQ(kurz, rows.size() - 1);

    const std::pair<const char*, std::function<void()>> cases[] = {
        {"the rows bound again after a tool window",
         [&] { tiplist::Document::Instance().RowsReplacedElsewhere(tiplist::Document::Counts::Unknown); }},
        {"the list opened again", [&] { w->OPEN_TIPPLISTE(list); }},
        {"the rows counted again", [&] { w->Reload_Filtersummen(); }},
    };
    for (const auto& [what, step] : cases) {
        step();
        EXPECT_EQ(shorten->text(), "RESET") << what;
        EXPECT_TRUE(shorten->isEnabled()) << what;
        EXPECT_FALSE(shorten->isHidden()) << what;
        EXPECT_FALSE(counts->isEnabled()) << what;
    }

    // the backup's file time decides nothing: the document knows whose it is
    const std::string bak = (list + ".~bak");
    const auto zeit = fs::last_write_time(bak);
    fs::last_write_time(bak, zeit + std::chrono::seconds(5));
    w->Reload_Filtersummen();
    ASSERT_EQ(shorten->text(), "RESET");

    shorten->click();
    EXPECT_TRUE(Ids(ReadRows(list)) == Ids(rows)) << "every row back";
    EXPECT_EQ(shorten->text(), QString::fromUtf8("Tippliste kürzen"));
    EXPECT_TRUE(counts->isEnabled());
    EXPECT_FALSE(fs::exists(bak));
    w->Reload_Filtersummen();
    EXPECT_EQ(shorten->text(), QString::fromUtf8("Tippliste kürzen"));

    // shortened again, then an additional filter's change backs the list up
    grid->ClickHeader(4);
    w->Grid1_CellClick(1, 4, Qt::LeftButton);
    TestResponder::Push("msgbox Yes");
    shorten->click();
    ASSERT_EQ(shorten->text(), "RESET");
    ASSERT_TRUE(tiplist::Document::Instance()
                    .Replace({[](const std::string& l, std::string*) {
                                  if (!tiplist::entries::BackupTipList())
                                      return false;
                                  // it removes a row: a change that backs up is one only when it changes
                                  std::vector<TippSatz> kept = ReadRows(l);
                                  kept.pop_back();
                                  WriteRows(l, kept);
                                  return true;
                              },
                              false, tiplist::Document::Counts::Unknown})
                    .ok);
    w->Reload_Filtersummen();
    EXPECT_EQ(shorten->text(), QString::fromUtf8("Tippliste kürzen")) << "a later backup of another kind";
    EXPECT_TRUE(counts->isEnabled());
}

TEST_F(FilterWorkflowTest, ChosenRowsAreSummedFromTheCounts)
{
    std::array<int32_t, 31> summen{};
    summen[2] = 1200;
    summen[3] = 35;
    tiplist::Document::Instance().SetFilterSums(summen);
    w->FillTippwahl();
    EXPECT_EQ(counts->item(3)->text(), "03 Filter =  35");   // right-aligned under the row count 361
    counts->item(2)->setCheckState(Qt::Checked);
    counts->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(status->Text(4), QString::fromUtf8("1.235 Tippreihen zum Kürzen gewählt."));
    // a count of 0 cannot be ticked
    counts->item(5)->setCheckState(Qt::Checked);
    EXPECT_EQ(counts->item(5)->checkState(), Qt::Unchecked);
    EXPECT_EQ(status->Text(4), QString::fromUtf8("1.235 Tippreihen zum Kürzen gewählt."));
}

// The macro run is one pass: a stop by its button or by Esc at a step of
// either filter leaves the list and its companion file byte for byte as they
// were, the grid keeps showing the rows meanwhile, and the window says so.
TEST_F(FilterWorkflowTest, AStoppedMacroRunLeavesListAndCompanionAsTheyWere)
{
    auto* stop = w->findChild<QPushButton*>("cmdAbbrechen");
    ASSERT_NE(stop, nullptr);
    EXPECT_FALSE(stop->isEnabled());
    const bool menusBefore = w->MenuBarShown();
    // the program's steps, counted as the test driver counts them
    struct StepsCounted {
        StepsCounted() { SetDoEventsHook([] { ui::RunScope::YieldStep(); }); }
        ~StepsCounted()
        {
            ui::RunScope::SetStepWatcher({});
            SetDoEventsHook([] { QCoreApplication::processEvents(); });
        }
    } counted;
    // the 361 rows take eleven steps a filter: F01 steps 1 to 11, F07 12 to
    // 22; so do 140,000 rows, which two threads share out
    const struct {
        const char* how;
        int64_t step;
        bool large;
    } cases[] = {{"button", 1, false}, {"button", 14, false}, {"Esc", 5, false}, {"Esc", 22, false},
                 {"button", 14, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.how) + " at step " + std::to_string(c.step) + (c.large ? " of the long list" : ""));
        if (c.large && rows.size() < 140000) {
            rows.clear();
            for (int32_t id = 1; rows.size() < 140000; id += 15)
                rows.push_back(RowOfId(id));
            WriteFilterDat(rows);
            WriteRows(list, rows);
            w->OPEN_TIPPLISTE(list);
        }
        const std::string rowsBefore = ReadFile(list);
        const std::string companionBefore = ReadFile(ini);
        const auto summenBefore = tiplist::Document::Instance().Filter().summen;
        int64_t steps = 0;
        bool seen = false;
        // what the status bar says at each step of the putting back
        std::vector<QString> puttingBack;
        ui::RunScope::SetStepWatcher([&](QWidget* window, int64_t n, int64_t) {
            steps = n;
            if (window == w.get() && seen && n > c.step)
                puttingBack.push_back(status->Text(4));
            if (window != w.get() || n != c.step)
                return;
            seen = true;
            // the rows stay shown through the pass, with the stop live beside them
            EXPECT_EQ(grid->Rows(), static_cast<int>(rows.size()));
            const auto shown = grid->ScriptDump();
            ASSERT_TRUE(shown.has_value());
            ASSERT_GT(shown->size(), 1);
            EXPECT_TRUE((*shown)[1].contains("\t01\t02\t03\t04\t05\t")) << (*shown)[1].toStdString();
            EXPECT_TRUE(stop->isVisibleTo(w.get()));
            EXPECT_TRUE(stop->isEnabled());
            if (std::string(c.how) == "button")
                stop->click();
            else
                keyFromKeyboard(w.get(), Qt::Key_Escape);
            // answered at once, while the rows still go back
            EXPECT_EQ(status->Text(4), QString::fromUtf8("Makro-Lauf abgebrochen: Tippliste wird zurückgesetzt …"));
        });
        w->RunMakro();
        ui::RunScope::SetStepWatcher({});
        ASSERT_TRUE(seen);
        // the run ends at the step that took the stop and shows it: the rows
        // go back beside the window, which stays locked with the rows shown
        EXPECT_EQ(steps, c.step);
        EXPECT_TRUE(puttingBack.empty());
        tiplist::Document& doc = tiplist::Document::Instance();
        EXPECT_TRUE(doc.Pending());
        EXPECT_TRUE(stop->isHidden());
        EXPECT_TRUE(ui::RunScope::Active(w.get()));
        EXPECT_EQ(status->Text(4), QString::fromUtf8("Makro-Lauf abgebrochen: Tippliste wird zurückgesetzt …"));
        EXPECT_EQ(grid->Rows(), static_cast<int>(rows.size()));
        // the window's next turns finish it
        while (doc.Pending() || ui::RunScope::Active(w.get()))
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 50);
        EXPECT_TRUE(ReadFile(list) == rowsBefore);
        EXPECT_EQ(ReadFile(ini), companionBefore);
        EXPECT_FALSE(fs::exists(list + ".~jrn"));
        EXPECT_EQ(tiplist::Document::Instance().Filter().summen, summenBefore);
        EXPECT_EQ(grid->Rows(), static_cast<int>(rows.size()));
        EXPECT_FALSE(grid->HeaderChecked(12));
        EXPECT_FALSE(grid->HeaderChecked(18));
        EXPECT_EQ(status->Text(4), QString::fromUtf8("Makro-Lauf abgebrochen: Tippliste und Begleitdatei sind unverändert."));
        EXPECT_EQ(w->MenuBarShown(), menusBefore);   // Esc stopped the run, the menu bar stayed
        EXPECT_TRUE(stop->isHidden());
        EXPECT_FALSE(stop->isEnabled());
    }
    // the next run goes to its end
    w->RunMakro();
    const auto flags = expectedFlags();
    const auto after = ReadRows(list);
    ASSERT_EQ(after.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i)
        ASSERT_EQ(after[i].FilterFlags, flags[i]) << i;
    EXPECT_TRUE(grid->HeaderChecked(12));
    EXPECT_TRUE(grid->HeaderChecked(18));
}

// Behind RESET's question the list stays as it is shown: the grid's rows and
// the count of rows in the status bar, asked from the shorten button and
// from the additional-filter menu alike; "Nein" leaves the list, "Ja" brings
// back every row.
TEST_F(FilterWorkflowTest, BehindResetsQuestionTheListStaysShown)
{
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the shorten button", [&] { shorten->click(); }},
        {"the additional-filter menu",
         [&] {
             w->hmnuZusatzfilter_Click();
             QAction* reset = w->findChild<QAction*>("mnuZusatzfilter(0)");
             ASSERT_NE(reset, nullptr);
             ASSERT_TRUE(reset->isEnabled());
             reset->trigger();
         }},
    };
    for (const auto& [way, click] : ways) {
        SCOPED_TRACE(way);
        WriteRows(list, rows);
        w->OPEN_TIPPLISTE(list);
        grid->ClickHeader(4);
        w->Grid1_CellClick(1, 4, Qt::LeftButton);
        TestResponder::Push("msgbox Yes");
        shorten->click();
        ASSERT_EQ(shorten->text(), "RESET");
        // a mark set after the shortening: RESET asks before it drops it
        w->Grid1_CellClick(2, 4, Qt::LeftButton);
        const std::string before = ReadFile(list);
        const QStringList gridShown = *grid->ScriptDump();
        const QString rowsShown = status->Text(2);
        ASSERT_GT(gridShown.size(), 2);
        ASSERT_TRUE(rowsShown.contains("Reihen")) << rowsShown.toStdString();

        for (const int answer : {platform::modal::IDNO, platform::modal::IDYES}) {
            SCOPED_TRACE(answer == platform::modal::IDYES ? "Ja" : "Nein");
            int asked = 0;
            QStringList gridBehind;
            QString rowsBehind;
            TestResponder::Enable(false);
            platform::modal::Handlers behind;
            behind.message = [&](const platform::modal::MessageRequest& req) {
                if (req.title == "RESET") {
                    ++asked;
                    gridBehind = *grid->ScriptDump();
                    rowsBehind = status->Text(2);
                }
                return platform::modal::MessageReply{answer, false};
            };
            platform::modal::SetHandlers(behind);
            click();
            platform::modal::SetHandlers({});
            TestResponder::Enable(true);

            ASSERT_EQ(asked, 1);
            EXPECT_EQ(gridBehind.size(), gridShown.size());
            EXPECT_TRUE(gridBehind == gridShown) << gridBehind.join('\n').left(400).toStdString();
            EXPECT_EQ(rowsBehind.toStdString(), rowsShown.toStdString());
            if (answer == platform::modal::IDNO) {
                EXPECT_TRUE(ReadFile(list) == before) << "\"Nein\" leaves the list";
                EXPECT_EQ(shorten->text(), "RESET");
            } else {
                EXPECT_TRUE(Ids(ReadRows(list)) == Ids(rows)) << "\"Ja\" brings back every row";
                EXPECT_EQ(shorten->text(), QString::fromUtf8("Tippliste kürzen"));
            }
        }
    }
}

} // namespace

} // namespace test_FilterWorkflow_cases
