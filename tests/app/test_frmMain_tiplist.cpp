#include "FailingReads.h"
#include "OpenList.h"
#include "SmallDisk.h"
#include "TestEnv.h"
#include "GridDrive.h"
#include "MainControls.h"
#include "TipRows.h"

#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace test_frmMain_tiplist_cases {
namespace {

using testenv::ReadRows;
using testenv::Row;
using testenv::WriteRows;
namespace fs = std::filesystem;

class TipGridTest : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gTippsProSchein = 4;
        gAnzStars = 12;
        gVersion = "22.1.0";
        gControlsIni = tmp("Controls.ini");
        w = std::make_unique<frmMain>("");
        grid = w->findChild<ui::Grid*>("Grid1");
        list = w->findChild<QListWidget*>("lstTippwahl");
        shorten = w->findChild<QPushButton*>("cmdShorten");
    }
    void TearDown() override
    {
        w.reset();
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return testenv::LogLines(tmp("modal.log")); }
    std::string open(const std::string& name, const std::vector<TippSatz>& rows)
    {
        const std::string path = tmp(name);
        WriteRows(path, rows);
        w->OPEN_TIPPLISTE(path);
        return path;
    }
    std::string bytes(const std::string& path) const { return testenv::ReadFile(path); }

    std::unique_ptr<frmMain> w;
    ui::Grid* grid = nullptr;
    QListWidget* list = nullptr;
    QPushButton* shorten = nullptr;
};

std::vector<TippSatz> NineRows()
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 9; ++i)
        rows.push_back(Row({1, 2, 3, 4, 5 + i}, 1, 2));
    return rows;
}

// The program's picture belongs to the start view: behind the tip view's
// see-through path line it would show its arc, so it goes while a view lies
// over it and comes back with the start view.
TEST_F(TipGridTest, TheProgramPictureStaysBehindTheTipView)
{
    QLabel* picture = mainwin::Image1(*w);
    w->show();
    EXPECT_TRUE(picture->isVisibleTo(w.get())) << "the start view shows it";
    const std::string path = open("Neun.qxt", NineRows());
    ASSERT_TRUE(grid->isVisibleTo(w.get()));
    EXPECT_EQ(grid->Title().toStdString(), path);
    EXPECT_FALSE(picture->isVisibleTo(w.get())) << "not behind the path line";
    grid->hide();
    EXPECT_TRUE(picture->isVisibleTo(w.get()));
    tiplist::Document::Instance().Close();
}

// A list the program may not rewrite, by its mode (root writes through 0444
// all the same, so the program keeps to the owner's write bit itself) or by
// the immutable flag: it is shown as it is, with a notice, and every command
// that would rewrite it refuses, naming the file.
TEST_F(TipGridTest, ReadOnlyListIsShownAndNeverRewritten)
{
    auto rows = NineRows();
    rows[0].SetScheinNr("");   // the opening's clean-up would give it a number
    enum class Art { Modus, Fest, NurLesbar };
    struct Case {
        const char* what;
        Art art;
        const char* name;
        const char* wort;  // what the notice and the box say the file is
    } cases[] = {
        {"mode 0444", Art::Modus, "Lesen.qxt", "schreibgeschützt"},
        {"immutable", Art::Fest, "Fest.qxt", "unveränderlich"},
        {"on a read-only file system", Art::NurLesbar, "ro/Nur.qxt", "auf einem schreibgeschützten Datenträger"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = tmp(c.name);
        const std::string ini = path.substr(0, path.size() - 4) + ".ini";
        std::unique_ptr<testenv::SmallDisk> disk;
        if (c.art == Art::NurLesbar) {
            disk = std::make_unique<testenv::SmallDisk>(tmp("ro"), 1 << 20);
            if (!disk->Mounted())
                GTEST_SKIP() << "no tmpfs can be mounted here: " << disk->Why();
        }
        WriteRows(path, rows);
        testenv::WriteFile(ini, "[VERWENDET]\r\nFILTER=0\r\n");
        const std::string before = bytes(path), iniBefore = bytes(ini);
        std::unique_ptr<testenv::ImmutableFile> fest;
        if (c.art == Art::Fest) {
            fest = std::make_unique<testenv::ImmutableFile>(path);
            if (!fest->Set())
                GTEST_SKIP() << "the file system keeps no immutable flag";
        } else if (c.art == Art::Modus) {
            ::chmod(path.c_str(), 0444);
        } else {
            ASSERT_EQ(::mount("tmpfs", tmp("ro").c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0)
                << std::strerror(errno);
        }
        struct stat st0;
        ::stat(path.c_str(), &st0);
        fs::remove(tmp("modal.log"));

        w->OPEN_TIPPLISTE(path);
        EXPECT_EQ(testenv::OpenList(), path);
        EXPECT_EQ(grid->Rows(), 9) << "shown with its rows";
        EXPECT_EQ(grid->CellText(5, 9), "09");
        const std::string notice = mainwin::StatusBar1(*w)->Text(4).toStdString();
        EXPECT_NE(notice.find(std::string(" ist ") + c.wort + " und wird nur angezeigt."), std::string::npos) << notice;
        EXPECT_TRUE(log().empty());

        // the menu item as the user triggers it, also where the state rules
        // left it off
        auto run = [&](const char* item) {
            QAction* a = mainwin::Item(*w, item);
            a->setEnabled(true);
            a->trigger();
        };
        const std::vector<std::pair<const char*, std::function<void()>>> commands = {
            {"filter header", [&] { testenv::ClickHeaderSection(grid->View()->horizontalHeader(), 11); }},
            {"mark all", [&] { testenv::ClickHeaderSection(grid->View()->horizontalHeader(), 3); }},
            {"mark one row", [&] { w->Grid1_CellClick(2, 4, Qt::LeftButton); }},
            {"shorten", [&] { w->cmdShorten_Click(); }},
            {"mix", [&] { run("mnuMainGridKontext(0)"); }},
            {"sort", [&] { run("mnuMainGridKontext(1)"); }},
            {"additional filter RESET", [&] { run("mnuZusatzfilter(0)"); }},
            {"slip numbers", [&] { run("mnuEdit(10)"); }},
            {"extraction from the tool bar", [&] { w->findChild<QAction*>("btnEdit/12")->trigger(); }},
            {"duplicates", [&] { w->DeleteMehrfachTippreihen_Click(); }},
        };
        for (const auto& [what, run] : commands) {
            SCOPED_TRACE(what);
            fs::remove(tmp("modal.log"));
            platform::modal::TestResponder::Push("msgbox OK");
            run();
            const auto l = log();
            ASSERT_EQ(l.size(), 1u);
            EXPECT_EQ(l[0], "msgbox\tTippliste schreibgeschützt\tDie Tippliste\\n" + path + "\\nist " + c.wort +
                                " und wird nicht verändert.");
        }
        EXPECT_EQ(bytes(path), before);
        EXPECT_EQ(bytes(ini), iniBefore);
        struct stat st1;
        ::stat(path.c_str(), &st1);
        EXPECT_EQ(st1.st_mode, st0.st_mode);
        EXPECT_EQ(st1.st_ino, st0.st_ino) << "never replaced";
        tiplist::Document::Instance().Close();
    }
}

// Opening cleans the list (an invalid row goes, slip numbers are given) and
// shows it with slip colours, hints, footers and the count list.
TEST_F(TipGridTest, OpensAndShowsNineRowsOfThreeSlips)
{
    auto rows = NineRows();
    rows.insert(rows.begin() + 3, Row({1, 2, 3, 4, 51}));
    const std::string path = open("Neun.qxt", rows);
    EXPECT_EQ(testenv::OpenList(), path);
    EXPECT_EQ(fs::file_size(path), 9u * 24);
    EXPECT_TRUE(grid->isVisibleTo(w.get()));
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_EQ(grid->Cols(), 41);
    EXPECT_TRUE(grid->ColumnVisible(27));   // F16
    EXPECT_FALSE(grid->ColumnVisible(28));  // F17
    EXPECT_EQ(grid->FooterText(1), "3");
    EXPECT_EQ(grid->FooterText(3), "9");
    EXPECT_EQ(grid->Title().toStdString(), path);
    EXPECT_EQ(grid->Cell(9, 1).hint, "Spielschein 3/3");
    for (int r = 1; r <= 8; ++r)
        EXPECT_EQ(grid->Cell(r, 1).back, r <= 4 ? QColor(192, 255, 192) : QColor(255, 255, 192)) << r;
    EXPECT_EQ(grid->CellText(5, 9), "09");
    EXPECT_EQ(grid->CellText(1, 10), "01");
    EXPECT_TRUE(grid->Cell(1, 5).bold);
    EXPECT_EQ(grid->Cell(1, 5).back, QColor(255, 224, 192));
    EXPECT_EQ(grid->CellText(9, 3), "9");
    auto file = ReadRows(path);
    EXPECT_EQ(grid->CellText(2, 1).toStdString(), file[1].ScheinNrText());
    // numbered by the rows' places in the cleaned list
    EXPECT_EQ(file[0].ScheinNrText(), file[3].ScheinNrText());
    EXPECT_NE(file[3].ScheinNrText(), file[4].ScheinNrText());
    EXPECT_EQ(file[4].ScheinNrText(), file[7].ScheinNrText());
    EXPECT_TRUE(list->isVisibleTo(w.get()));
    ASSERT_EQ(list->count(), 31);
    EXPECT_EQ(list->item(0)->text(), "00 Filter = 9");
    EXPECT_EQ(modSubroutinen::ReadIni("SYSTEMAUSWAHL", "PATH", "", tmp("Neun.ini")), "unbekannt");
    EXPECT_NE(w->windowTitle().indexOf("Neun.qxt"), -1);
}

TEST_F(TipGridTest, EmptyListShowsOnePlaceholderRow)
{
    const std::string path = open("Leer.qxt", {});
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(grid->Rows(), 1);
    EXPECT_EQ(grid->FooterText(1), "0");
    EXPECT_EQ(grid->FooterText(3), "0") << "the row to type into is no tip";
    EXPECT_FALSE(list->isVisibleTo(w.get()));
    EXPECT_EQ(grid->CellText(1, 5), "");
}

// A list with rows that cannot be cleaned stays as it was.
TEST_F(TipGridTest, FailedOpeningKeepsTheList)
{
    WriteRows(tmp("Voll.qxt"), NineRows());
    const std::string before = bytes(tmp("Voll.qxt"));
    // the clean-up's work file, at its name and every other it could take
    fs::create_directories(tmp("Voll.qxt.~tmp/x"));
    for (int n = 1; n <= 64; ++n)
        fs::create_directories(tmp(".TIRVO-" + std::to_string(n) + ".Voll.qxt.~tmp/x"));
    platform::modal::TestResponder::Push("msgbox OK");
    w->OPEN_TIPPLISTE(tmp("Voll.qxt"));
    EXPECT_EQ(bytes(tmp("Voll.qxt")), before);
    EXPECT_TRUE(testenv::OpenList().empty());
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("konnte nicht geöffnet werden"), std::string::npos) << log()[0];
    EXPECT_NE(log()[0].find("Voll.qxt.~tmp"), std::string::npos) << log()[0];
}

// A read failing part-way through the opening: the list keeps every byte,
// nothing is deleted, and the box names the failure. Read whole, the list
// opens; opened again, it is read but not written.
TEST_F(TipGridTest, ReadFailureWhileOpeningAndNoRewriteOfACleanList)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 40000; ++i)
        rows.push_back(Row({1, 2, 3, 4, 5 + i % 40}));
    const std::string path = tmp("Gross.qxt");
    WriteRows(path, rows);
    const std::string before = bytes(path);
    TipListStream::SetPreadForTests(&testenv::FailReadsFrom<testenv::kSecondBlockAt>);
    platform::modal::TestResponder::Push("msgbox OK");
    w->OPEN_TIPPLISTE(path);
    TipListStream::SetPreadForTests(nullptr);
    EXPECT_EQ(bytes(path), before);
    EXPECT_EQ(fs::file_size(path), 960000u);
    EXPECT_TRUE(testenv::OpenList().empty());
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("konnte nicht geöffnet werden"), std::string::npos) << log()[0];
    EXPECT_NE(log()[0].find("Fehler beim Lesen von " + path), std::string::npos) << log()[0];

    w->OPEN_TIPPLISTE(path);
    EXPECT_EQ(grid->Rows(), 40000);
    struct stat first;
    ASSERT_EQ(::stat(path.c_str(), &first), 0);
    const std::string numbered = bytes(path);
    tiplist::Document::Instance().Close();
    w->OPEN_TIPPLISTE(path);
    struct stat second;
    ASSERT_EQ(::stat(path.c_str(), &second), 0);
    EXPECT_EQ(second.st_ino, first.st_ino);
    EXPECT_EQ(second.st_mtim.tv_sec, first.st_mtim.tv_sec);
    EXPECT_EQ(second.st_mtim.tv_nsec, first.st_mtim.tv_nsec);
    EXPECT_EQ(bytes(path), numbered);
    EXPECT_EQ(grid->Rows(), 40000);
    EXPECT_EQ(log().size(), 1u);
}

TEST_F(TipGridTest, CapitalExtensionUsesItsOwnCompanion)
{
    open("X.QXT", NineRows());
    EXPECT_EQ(testenv::OpenCompanion(), tmp("X.ini"));
    EXPECT_TRUE(fs::exists(tmp("X.ini")));
    EXPECT_FALSE(fs::exists(tmp("X.QXT.~tmp")));
    EXPECT_EQ(fs::file_size(tmp("X.QXT")), 9u * 24);
}

// Every accepted edit is in the file at once; a refused one leaves its bytes.
TEST_F(TipGridTest, EditingNumbers)
{
    const std::string path = open("E.qxt", {Row({1, 2, 3, 4, 5}, 3, 5), Row({10, 20, 30, 40, 50}, 3, 5)});
    struct Case {
        int row, col;
        const char* typed;
        bool accepted;
    } cases[] = {
        {1, 5, "51", false}, {1, 5, "0", false}, {1, 5, "2", false},  // out of range, repeated
        {1, 6, "ab", false},                                           // letters never reach the cell
        {1, 10, "13", false}, {1, 10, "5", false},                     // Euro 13, equal to the other
        {1, 9, "7", true},  {2, 5, "4\r5", true},                      // Enter ends the edit
        {2, 11, "7", true},
    };
    for (const auto& c : cases) {
        const std::string before = bytes(path);
        EXPECT_EQ(grid->TypeCell(c.row, c.col, c.typed), c.accepted) << c.typed;
        if (!c.accepted) {
            EXPECT_EQ(bytes(path), before) << c.typed;
        }
    }
    auto rows = ReadRows(path);
    EXPECT_EQ(std::vector<int>(rows[0].Zahlen, rows[0].Zahlen + 5), (std::vector<int>{1, 2, 3, 4, 7}));
    EXPECT_EQ(rows[0].IdNr, 3);
    EXPECT_EQ(grid->CellText(1, 2), "3");
    // not re-sorted; the index is that of 20-30-40-45-50
    EXPECT_EQ(std::vector<int>(rows[1].Zahlen, rows[1].Zahlen + 5), (std::vector<int>{4, 20, 30, 40, 50}));
    EXPECT_EQ(rows[1].Eurozahlen[0], 7);
    EXPECT_EQ(rows[1].Eurozahlen[1], 3);
    EXPECT_EQ(grid->CellText(2, 10), "07");
    EXPECT_EQ(grid->CellText(2, 11), "03");
    EXPECT_TRUE(grid->TypeCell(2, 5, "45"));
    EXPECT_EQ(grid->CellText(2, 2), "1.971.279");
    EXPECT_EQ(ReadRows(path)[1].IdNr, 1971279);
    EXPECT_EQ(ReadRows(path)[1].Zahlen[0], 45);
}

// Clicks: messages on the fixed columns and filter columns, the tick of a
// row, the IdNr correction by the right button.
TEST_F(TipGridTest, ClicksOnCells)
{
    const std::string path = open("K.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}, 1, 2, "", 99)});
    platform::modal::TestResponder::Push("msgbox OK");
    platform::modal::TestResponder::Push("msgbox OK");
    grid->ClickCell(1, 2);
    grid->ClickCell(1, 14);
    ASSERT_EQ(log().size(), 2u);
    EXPECT_NE(log()[0].find("Die Tippreihen-IdentifikationsNr (IdNr) kann nicht geändert werden!"), std::string::npos);
    EXPECT_NE(log()[1].find("Manuelle Filterauswahl ist nicht erlaubt!"), std::string::npos);

    grid->ClickCell(2, 4);
    EXPECT_EQ(ReadRows(path)[1].Markiert, 1);
    EXPECT_TRUE(grid->CellChecked(2, 4));
    EXPECT_TRUE(shorten->isVisibleTo(w.get()));
    grid->ClickCell(2, 4, Qt::RightButton);
    EXPECT_EQ(ReadRows(path)[1].Markiert, 0);
    // the last mark cleared: the button is disabled and stays where it was
    EXPECT_FALSE(shorten->isEnabled());
    EXPECT_TRUE(shorten->isVisibleTo(w.get()));

    EXPECT_EQ(ReadRows(path)[1].IdNr, 99);
    grid->ClickCell(2, 2, Qt::RightButton);
    EXPECT_EQ(ReadRows(path)[1].IdNr, 2);
    EXPECT_EQ(grid->CellText(2, 2), "2");
    grid->ClickCell(2, 20, Qt::RightButton);  // nothing
    EXPECT_EQ(log().size(), 2u);
}

// Used filters colour their headers; more than 30 values load the first 30,
// an empty key keeps the previous marks.
TEST_F(TipGridTest, UsedFiltersMarkHeaders)
{
    std::string used = "1,0,1";
    for (int i = 3; i < 32; ++i)
        used += ",1";
    WriteRows(tmp("M.qxt"), NineRows());
    modSubroutinen::WriteIni("VERWENDET", "FILTER", used, tmp("M.ini"));
    w->OPEN_TIPPLISTE(tmp("M.qxt"));
    EXPECT_TRUE(grid->HeaderChecked(12));
    EXPECT_FALSE(grid->HeaderChecked(13));
    EXPECT_EQ(grid->Column(14).headerBack, QColor(255, 255, 0));
    EXPECT_EQ(grid->Column(14).headerFore, QColor(0, 0, 255));
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[30], 1);

    WriteRows(tmp("N.qxt"), NineRows());
    modSubroutinen::WriteIni("VERWENDET", "FILTER", "", tmp("N.ini"));
    modSubroutinen::WriteIni("PROGRAMM", "VERSION", "x", tmp("N.ini"));
    w->OPEN_TIPPLISTE(tmp("N.qxt"));
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[1], 1);
}

TEST_F(TipGridTest, FilterCountAboveThirtyIsReported)
{
    auto rows = NineRows();
    rows[4].FilterTreffer = 31;
    platform::modal::TestResponder::Push("msgbox OK");
    open("F.qxt", rows);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("Verarbeitungsfehler\tDie Filterwerte konnten nicht ermittelt werden."),
              std::string::npos);
    EXPECT_NE(log()[0].find("defekt"), std::string::npos) << log()[0];
}

// A pass that ended well, then the list cannot be read for its counts: one
// box names the file and the reason, and calls the list nothing it is not.
TEST_F(TipGridTest, AReadErrorAfterAFinishedPassNamesTheFileNotADamage)
{
    std::vector<TippSatz> rows;
    for (int i = 0; i < 40000; ++i)
        rows.push_back(Row({1, 2, 3, 4, 5 + i % 40}));
    const std::string path = open("Gross.qxt", rows);
    ASSERT_TRUE(log().empty());
    const std::string before = bytes(path);
    platform::modal::TestResponder::Push("msgbox OK");
    const auto r = w->ReplaceRows(
        [](const std::string&, std::string*) {
            TipListStream::SetPreadForTests(&testenv::FailReadsFrom<testenv::kSecondBlockAt>);
            return true;
        },
        true, tiplist::Document::Counts::Unknown, true);
    TipListStream::SetPreadForTests(nullptr);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(bytes(path), before);
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("Verarbeitungsfehler\tDie Filterwerte konnten nicht ermittelt werden:\\nFehler beim "
                            "Lesen von " + path + "\\n"),
              std::string::npos)
        << log()[0];
    EXPECT_EQ(log()[0].find("defekt"), std::string::npos) << log()[0];
}

// Marked rows tick their count-list entries; shortening is possible only
// when some but not all rows are chosen.
TEST_F(TipGridTest, MarkedRowsTickTheirGroup)
{
    auto rows = NineRows();
    for (int i = 0; i < 3; ++i) {
        rows[static_cast<size_t>(i)].FilterTreffer = 2;
        rows[static_cast<size_t>(i)].Markiert = 1;
    }
    open("T.qxt", rows);
    EXPECT_EQ(list->item(2)->checkState(), Qt::Checked);
    EXPECT_EQ(list->item(0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(w->ShortenPossible());
    EXPECT_TRUE(shorten->isVisibleTo(w.get()));
    list->item(0)->setCheckState(Qt::Checked);
    EXPECT_FALSE(w->ShortenPossible());
}

TEST_F(TipGridTest, HighlightsTheLatestDraw)
{
    open("H.qxt", {Row({1, 12, 20, 30, 45}, 3, 5)});
    // the context menu's item, ticked as a user ticks it (its note answered)
    platform::modal::TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuMainGridKontext", 2)->trigger();
    gLetzteZiehung = "05 12 23 34 45";
    gLetzteEurozahlen = "05 09";
    grid->Refresh();
    EXPECT_EQ(grid->Cell(1, 6).back, QColor(255, 0, 0));
    EXPECT_EQ(grid->Cell(1, 6).fore, QColor(Qt::white));
    EXPECT_EQ(grid->Cell(1, 5).back, QColor(255, 224, 192));
    EXPECT_EQ(grid->Cell(1, 11).back, QColor(0, 192, 0));
    EXPECT_EQ(grid->CellToolTip(1, 5), "1. Zahl\nGewinnzahlen der letzten Ziehung sind rot hinterlegt");
}

TEST_F(TipGridTest, KeyFilterOfNumberCells)
{
    open("Y.qxt", NineRows());
    struct Case {
        int col, key, expect;
    } cases[] = {{5, '7', '7'}, {5, 'a', 0}, {5, 8, 8}, {5, 13, 9}, {11, '1', '1'}, {2, 13, 0}, {2, 'a', 'a'}};
    for (const auto& c : cases) {
        int key = c.key;
        emit grid->EditKeyPress(c.col, key);
        EXPECT_EQ(key, c.expect) << c.col << " " << c.key;
    }
}

// A width the user changes is saved to Controls.ini and comes back when the
// list is bound again.
TEST_F(TipGridTest, ColumnWidthsSurviveRebinding)
{
    open("W.qxt", NineRows());
    w->resize(900, 600);
    w->show();
    testenv::DragColumnBorder(grid->View()->horizontalHeader(), 4, 32);
    EXPECT_NE(modSubroutinen::ReadIni("Grid1", "ColWidths", "", gControlsIni).find("1100,1100,1100,270,900,"),
              std::string::npos);
    w->SetupGrid1(testenv::OpenList());
    EXPECT_EQ(grid->ColumnWidthTwips(5), 420);
    w->Fill_Grid1(testenv::OpenList(), false);
    EXPECT_EQ(grid->ColumnWidthTwips(5), 900);
}

// Home and End over the tip rows move to the first and the last row, as
// they do over the draws.
TEST_F(TipGridTest, HomeAndEndMoveToTheFirstAndLastRow)
{
    open("H.qxt", NineRows());
    w->resize(900, 600);
    w->show();
    grid->SetCurrentCell(4, 6);
    auto press = [&](int key) {
        QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
        QApplication::sendEvent(grid->View(), &e);
    };
    press(Qt::Key_End);
    EXPECT_EQ(grid->CurrentRow(), 9);
    EXPECT_EQ(grid->CurrentCol(), 6) << "the column stays";
    press(Qt::Key_Home);
    EXPECT_EQ(grid->CurrentRow(), 1);
    EXPECT_EQ(grid->CurrentCol(), 6);
}

TEST_F(TipGridTest, RestoreWithReloadShowsTheRestoredRows)
{
    const std::string path = open("R.qxt", NineRows());
    tiplist::entries::BackupTipList();
    tiplist::Document::Instance().Release();
    WriteRows(path, {Row({1, 2, 3, 4, 5})});
    w->Fill_Grid1(path, false);
    EXPECT_EQ(grid->Rows(), 1);
    list->setEnabled(false);
    tiplist::entries::RestoreTipList(-1);
    EXPECT_EQ(grid->Rows(), 9);
    EXPECT_TRUE(list->isEnabled());
    EXPECT_EQ(list->item(0)->text(), "00 Filter = 9");
}

// The boxes of the list commands come from the window, in the order the
// user meets them: removing the repeats of a list that holds nothing else
// asks again, and after No says the list stayed as it was; a sort whose work
// file cannot be made says why.
TEST_F(TipGridTest, DuplicateRemovalAndSortTellTheirOutcome)
{
    const std::string path = open("Doppelt.qxt", {Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 5}), Row({1, 2, 3, 4, 6}),
                                                  Row({1, 2, 3, 4, 6})});
    const std::string before = bytes(path);
    fs::remove(tmp("modal.log"));
    platform::modal::TestResponder::Push("msgbox No");   // keep none
    platform::modal::TestResponder::Push("msgbox No");   // and so none at all
    platform::modal::TestResponder::Push("msgbox OK");
    w->DeleteMehrfachTippreihen_Click();
    EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u);
    auto lines = log();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].rfind("msgbox\tMehrfach-Tippreihen löschen\tSoll eine der", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1], "msgbox\tMehrfach-Tippreihen löschen\tDie Auswahl NEIN würde alle Tippreihen löschen,\\n"
                        "möchten Sie die Funktion erneut durchführen?\\nWenn Sie JA wählen bleibt jeweils eine der\\n"
                        "mehrfach vorkommenden Tippreihen erhalten.");
    EXPECT_EQ(lines[2], "msgbox\tAbbruch der Funktion\tDas Tipplisting wurde nicht geändert!");
    EXPECT_EQ(bytes(path), before);

    fs::remove(tmp("modal.log"));
    // the sort's work file, at its name and every other it could take
    fs::create_directories(tmp("Doppelt.qxt.~str") + "/x");
    for (int n = 1; n <= 64; ++n)
        fs::create_directories(tmp(".TIRVO-" + std::to_string(n) + ".Doppelt.qxt.~str/x"));
    platform::modal::TestResponder::Push("msgbox OK");
    QAction* sortieren = mainwin::Item(*w, "mnuMainGridKontext(1)");
    sortieren->setEnabled(true);
    sortieren->trigger();
    EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u);
    lines = log();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("msgbox\tZugriffsfehler\tDie Liste konnte nicht sortiert werden\\n", 0), 0u) << lines[0];
    EXPECT_EQ(bytes(path), before);
    tiplist::Document::Instance().Close();
}

TEST_F(TipGridTest, CloseAndViewsWithoutList)
{
    open("C.qxt", NineRows());
    tiplist::Document::Instance().Close();
    EXPECT_FALSE(grid->isVisibleTo(w.get()));
    EXPECT_EQ(grid->Rows(), 0);
    EXPECT_EQ(list->count(), 0);
    EXPECT_FALSE(testenv::OpenList().empty());
    testenv::NameOpenList("", testenv::OpenCompanion());
    platform::modal::TestResponder::Push("msgbox OK");
    w->mnuTippreihen_Click();
    EXPECT_EQ(log().back(), "msgbox\tEingabefehler\tBitte öffnen Sie zuerst eine Tippliste.");
    EXPECT_FALSE(grid->isVisibleTo(w.get()));
}

// Datei -> "Schließen" forgets the list with its filter state: no list is
// current, the path line and the filter ticks go, and a list opened next
// whose companion names no filters shows none of the closed list's.
TEST_F(TipGridTest, ClosingTheListForgetsItsFilterState)
{
    WriteRows(tmp("M.qxt"), NineRows());
    modSubroutinen::WriteIni("VERWENDET", "FILTER", "1,0,1", tmp("M.ini"));
    w->OPEN_TIPPLISTE(tmp("M.qxt"));
    ASSERT_TRUE(grid->HeaderChecked(12));
    w->findChild<QAction*>("mnuClose")->trigger();
    const tiplist::Document& doc = tiplist::Document::Instance();
    EXPECT_TRUE(doc.Path().empty());
    EXPECT_TRUE(grid->Title().isEmpty());
    EXPECT_FALSE(grid->isVisibleTo(w.get()));
    EXPECT_FALSE(grid->HeaderChecked(12));
    EXPECT_EQ(doc.Filter().verwendet[1], 0);
    EXPECT_EQ(doc.Filter().summen[0], 0);

    WriteRows(tmp("N.qxt"), NineRows());
    modSubroutinen::WriteIni("PROGRAMM", "VERSION", "x", tmp("N.ini"));
    w->OPEN_TIPPLISTE(tmp("N.qxt"));
    EXPECT_FALSE(grid->HeaderChecked(12));
    EXPECT_FALSE(grid->HeaderChecked(14));
}

} // namespace

} // namespace test_frmMain_tiplist_cases
