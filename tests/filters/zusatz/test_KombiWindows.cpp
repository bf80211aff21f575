// ZF02 and ZF03 driven offscreen: ZF02's combination files at opening (and
// a file it cannot write), its grids, the names a new-list run refuses or
// asks about, and the take-back button's state; ZF03's analysis at
// activation, the segment size and sort order, the draw count, and the
// width of its two grids.
#include "FilterWindowTest.h"
#include "WindowControls.h"
#include "ListRows.h"
#include "MadeUpDraws.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "SmallDisk.h"
#include "TestEnv.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "filters/zusatz/ZF02.h"
#include "filters/zusatz/ZF03.h"
#include "filters/zusatz/modZF02.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QTableView>
#include <QLineEdit>
#include <QPushButton>
#include <sys/stat.h>
#include <QRadioButton>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
using platform::modal::TestResponder;

namespace {

class KombiWindow : public FilterWindowTest {
protected:
    void SetUp() override
    {
        FilterWindowTest::SetUp();
        for (int i = 0; i < 23; ++i)
            rows.push_back(RowOf({1, 2, 3, 4, 5 + i % 3}));
        WriteRows(list, rows);
        WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
    }
    std::vector<TippSatz> rows;
};

TEST_F(KombiWindow, ZF02WritesItsFilesAtOpeningAndTellsAFileItCannotWrite)
{
    // DAT/K3.dat is a folder: told, the other two written, the window usable
    fs::create_directories(home() + "/DAT/K3.dat");
    TestResponder::Push("msgbox OK");
    zusatzfilter::ZF02 w;
    w.EnsureLoaded();
    ASSERT_EQ(log().size(), 1u);
    EXPECT_NE(log()[0].find("K3.dat konnte nicht geschrieben werden"), std::string::npos) << log()[0];
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(home() + "/DAT/K4.dat")), modZF02::FullSize(4));
    EXPECT_EQ(static_cast<int64_t>(fs::file_size(home() + "/DAT/K2.dat")), modZF02::FullSize(2));
    EXPECT_FALSE(ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->isEnabled());
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isEnabled());

    // the triples are counted but cannot be shown
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(w, "cmdButton", 4)->click();
    EXPECT_TRUE(ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->isEnabled());
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 1)->Rows(), 0);
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 2)->Rows(), 13);
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 2)->FooterText(2), "13");
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 4)->FooterText(2), "7");
    // sorted by count; a header click turns the order round
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 2)->CellText(13, 2), "23");
    ctl::At<ui::Grid>(w, "GridKombis", 2)->ClickHeader(2);
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 2)->CellText(1, 2), "23");
    EXPECT_EQ(ctl::At<ui::Grid>(w, "GridKombis", 2)->CellText(1, 1), "01 02 03 04");
}

TEST_F(KombiWindow, ZF02OnAFullDiskTellsItsThreeFilesInOneBox)
{
    testenv::SmallDisk disk(home() + "/DAT", 1 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    WriteFile(home() + "/DAT/QX5_50_2_12.dat", "unverändert");
    const auto before = testenv::FolderFiles(home() + "/DAT");
    disk.Fill();
    TestResponder::Push("msgbox OK");
    zusatzfilter::ZF02 w;
    w.EnsureLoaded();
    const auto boxes = log();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Die Dateien K4.dat, K3.dat, K2.dat konnten nicht geschrieben werden"), std::string::npos)
        << boxes[0];
    for (int k : {4, 3, 2})
        EXPECT_NE(boxes[0].find(home() + "/DAT/K" + std::to_string(k) + ".dat\\nKein Speicherplatz mehr auf dem "
                                                                        "Datenträger"),
                  std::string::npos)
            << boxes[0];
    EXPECT_EQ(boxes[0].find(".~wrk"), std::string::npos) << boxes[0];
    disk.Free();
    EXPECT_EQ(testenv::FolderFiles(home() + "/DAT"), before);
}

TEST_F(KombiWindow, ZF02OnAFullTipFolderTellsTheListInOneBoxAndKeepsEveryFile)
{
    testenv::SmallDisk disk(tmp("voll"), 4 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string voll = tmp("voll/Liste.qxt"), vollIni = tmp("voll/Liste.ini");
    std::vector<TippSatz> viele;
    for (int32_t i = 0; i < 20000; ++i)
        viele.push_back(RowOfId(1 + i * 97));
    WriteRows(voll, viele);
    WriteFile(vollIni, "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
    testenv::NameOpenList(voll, vollIni);
    zusatzfilter::ZF02 w;
    w.EnsureLoaded();
    ctl::At<QPushButton>(w, "cmdButton", 4)->click();
    const auto before = testenv::FolderFiles(tmp("voll"));
    struct Case {
        const char* what;
        size_t leave;
        const char* first;   // the box's first words
    };
    // the survivors are written first; this run keeps every row, so it
    // needs no backup and, with room for them, ends without a box
    for (const Case& c : {Case{"no room for the survivors", 0, "Beim Filtern ist ein Dateifehler aufgetreten"},
                          Case{"room for the survivors only", viele.size() * sizeof(TippSatz) + (32 << 10), nullptr}}) {
        SCOPED_TRACE(c.what);
        const size_t seen = log().size();
        disk.Fill(c.leave);
        if (c.first)
            TestResponder::Push("msgbox OK");
        ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(2);
        const auto all = log();
        ASSERT_EQ(all.size(), seen + (c.first ? 1 : 0)) << (all.empty() ? "" : all.back());
        if (c.first) {
            EXPECT_NE(all.back().find(c.first), std::string::npos) << all.back();
            EXPECT_NE(all.back().find(voll + "\\nKein Speicherplatz mehr auf dem Datenträger"), std::string::npos)
                << all.back();
            EXPECT_EQ(all.back().find(".~"), std::string::npos) << all.back();
        }
        EXPECT_FALSE(fs::exists(voll + ".~bak"));
        disk.Free();
        EXPECT_EQ(testenv::FolderFiles(tmp("voll")), before);
    }
}

TEST_F(KombiWindow, ZF02RefusesNamesAsksBeforeReplacingAndFollowsTheTakeBack)
{
    zusatzfilter::ZF02 w;
    w.EnsureLoaded();
    ctl::At<QPushButton>(w, "cmdButton", 4)->click();
    const std::string before = ReadFile(list);
    // no name, a folder part, the open list's own name: nothing happens
    TestResponder::Push("input ");
    EXPECT_TRUE(ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1));
    TestResponder::Push("input ../Neu");
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1);
    TestResponder::Push("input Liste");
    TestResponder::Push("msgbox OK");
    ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1);
    // an existing list is replaced only after a Yes that names it
    WriteRows(tmp("Neu.qxt"), {RowOf({9, 10, 11, 12, 13})});
    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox No");
    ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1);
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({RowOf({9, 10, 11, 12, 13})}));
    ASSERT_FALSE(log().empty());
    EXPECT_NE(log().back().find(tmp("Neu.qxt")), std::string::npos) << log().back();
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_FALSE(fs::exists(tmp("Liste.qxt.~bak")));

    TestResponder::Push("input Neu");
    TestResponder::Push("msgbox Yes");   // replace
    TestResponder::Push("msgbox No");    // no list of deleted rows
    ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1);
    EXPECT_EQ(ReadFile(tmp("Neu.qxt")), Bytes({rows.begin() + 3, rows.end()}));
    EXPECT_FALSE(fs::exists(tmp("NeuL.qxt")));
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isEnabled()) << "a new list leaves nothing to take back";

    ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(2);
    EXPECT_EQ(ReadFile(list), Bytes({rows.begin() + 3, rows.end()}));
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isEnabled());
    // the counts were put back: a second run in place starts from them
    EXPECT_EQ(w.Zaehlung().Kombis[4][1], 23);
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ReadFile(list), before);
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 3)->isVisibleTo(&w));
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 3)->isEnabled());
    EXPECT_FALSE(ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->isEnabled());
}

// A read-only new list or list of deleted rows: one box naming it, no
// question, nothing run, and the file keeps its bytes and its mode.
TEST_F(KombiWindow, ZF02RefusesAReadOnlyTargetInOneBox)
{
    zusatzfilter::ZF02 w;
    w.EnsureLoaded();
    ctl::At<QPushButton>(w, "cmdButton", 4)->click();
    const std::string before = ReadFile(list);
    const std::string kept = Bytes({RowOf({9, 10, 11, 12, 13})});
    for (const char* target : {"Neu.qxt", "NeuL.qxt"}) {
        const std::string path = tmp(target);
        WriteFile(path, kept);
        ::chmod(path.c_str(), 0444);
        const size_t seen = log().size();
        TestResponder::Push("input neu");
        TestResponder::Push("msgbox OK");
        ctl::At<ui::MenuButton>(w, "cmdButton", zusatzfilter::ZF02Button::Run)->ChooseItem(1);
        const std::vector<std::string> all = log();
        const auto boxes = std::count_if(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end(),
                                         [](const std::string& l) { return l.rfind("msgbox", 0) == 0; });
        EXPECT_EQ(boxes, 1) << target;
        EXPECT_NE(all.back().find(path), std::string::npos) << all.back();
        EXPECT_EQ(ReadFile(path), kept) << target;
        struct stat st {};
        ::stat(path.c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0444u) << target;
        EXPECT_EQ(ReadFile(list), before) << target;
        ::chmod(path.c_str(), 0644);
        fs::remove(path);
    }
}

class SegmentWindow : public KombiWindow {
protected:
    void SetUp() override
    {
        KombiWindow::SetUp();
        WriteFile(gZiehungsDatei, RecordBytes({DrawOf({5, 12, 19, 33, 41}, "04.03.2022", "09/2022 "),
                                               DrawOf({1, 2, 3, 4, 5}, "11.03.2022", "10/2022 "),
                                               DrawOf({44, 40, 33, 19, 12}, "18.03.2022", "11/2022 ")}));
    }
};

TEST_F(SegmentWindow, ZF03AnalysesAtActivationAndFollowsSizeSortAndCount)
{
    zusatzfilter::ZF03 w;
    w.EnsureLoaded();
    w.Form_Activate();
    ASSERT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 3);
    EXPECT_TRUE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CurrentRow(), 3);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CellText(3, 6), "12") << "sorted";
    // the analysis shows the last row against the earlier ones at once
    ASSERT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Rows(), 1);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->CellText(1, 2), "1");
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Cell(1, 7).back, QColor(0xFF, 0xFF, 0x00));
    EXPECT_FALSE(ctl::Named<ui::Grid>(w, "Grid2")->Cell(1, 6).back == QColor(0xFF, 0xFF, 0x00));
    // a click on its draw number makes that draw the current one, which
    // analyses it in turn
    ctl::Named<ui::Grid>(w, "Grid2")->ClickCell(1, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CurrentRow(), 1);
    // moving to row 2 analyses it: nothing shared with row 1
    ctl::Named<ui::Grid>(w, "Grid1")->SetCurrentCell(2, 6);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid2")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(4), "In 2 Ziehungen wurde keine Segment-Übereinstimmung gefunden");
    // End in the draw grid goes to the last row
    QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::NoModifier);
    QApplication::sendEvent(ctl::Named<ui::Grid>(w, "Grid1")->View(), &end);
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CurrentRow(), 3);

    // another size: the table is gone until the next analysis
    ctl::At<QRadioButton>(w, "optSegment", 1)->click();
    EXPECT_FALSE(ctl::At<QPushButton>(w, "cmdButton", 2)->isEnabled());
    EXPECT_TRUE(ctl::Named<QWidget>(w, "picInfo")->isVisibleTo(&w));
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 0);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(w, "StatusBar1")->Text(4), "Starten Sie bitte die Analyse.");
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_FALSE(ctl::Named<QWidget>(w, "picInfo")->isVisibleTo(&w));
    EXPECT_EQ(w.Tabelle().s, 4);

    // as drawn
    ctl::Named<QCheckBox>(w, "chkSort")->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Cols(), 0);
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->CellText(3, 6), "44");

    // a click on "Zhg-Anz": every draw
    ctl::Named<QComboBox>(w, "cmbVON")->setCurrentIndex(2);
    ctl::At<QPushButton>(w, "cmdButton", 3)->click();
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 1);
    emit ctl::Named<ui::Frame>(w, "sevFrame3")->FrameClick();
    EXPECT_EQ(ctl::Named<QLineEdit>(w, "txtZhgAnz")->text(), "3");
    EXPECT_EQ(ctl::Named<ui::Grid>(w, "Grid1")->Rows(), 3);

    // below 16,260 twips the grids share the width
    w.resize(Twips::ToPixels(12000), Twips::ToPixels(8000));
    EXPECT_NEAR(ctl::Named<ui::Grid>(w, "Grid1")->width(), Twips::ToPixels(5910), 1);
    EXPECT_NEAR(ctl::Named<ui::Grid>(w, "Grid2")->x(), Twips::ToPixels(5910 + 120), 1);
}

// A click on a result's draw number makes that very draw current, whichever
// row of the result it stands in; a result left over from a table that is
// gone leads nowhere.
TEST_F(SegmentWindow, ZF03ResultDrawNumberLeadsToItsOwnDraw)
{
    // the fourth draw shares 12 19 33 with the first and the third
    WriteFile(gZiehungsDatei, RecordBytes({DrawOf({5, 12, 19, 33, 41}, "04.03.2022", "09/2022 "),
                                           DrawOf({1, 2, 3, 4, 5}, "11.03.2022", "10/2022 "),
                                           DrawOf({44, 40, 33, 19, 12}, "18.03.2022", "11/2022 "),
                                           DrawOf({12, 19, 33, 1, 2}, "25.03.2022", "12/2022 ")}));
    zusatzfilter::ZF03 w;
    w.EnsureLoaded();
    w.Form_Activate();
    ui::Grid* ziehungen = ctl::Named<ui::Grid>(w, "Grid1");
    ui::Grid* ergebnis = ctl::Named<ui::Grid>(w, "Grid2");
    ASSERT_EQ(ziehungen->Rows(), 4);
    ASSERT_EQ(ergebnis->Rows(), 2);
    EXPECT_EQ(ergebnis->CellText(1, 2), "3") << "nearest first";
    EXPECT_EQ(ergebnis->CellText(2, 2), "1");

    ergebnis->ClickCell(2, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ziehungen->CurrentRow(), 1);
    // the first draw has none before it: the result of the fourth stays
    ASSERT_EQ(ergebnis->Rows(), 2);
    ergebnis->ClickCell(1, 3);
    QCoreApplication::processEvents();
    EXPECT_EQ(ziehungen->CurrentRow(), 1) << "only the draw number leads to its draw";
    ergebnis->ClickCell(1, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ziehungen->CurrentRow(), 3);

    // another size empties the draw grid until the next analysis
    ctl::At<QRadioButton>(w, "optSegment", 1)->click();
    ASSERT_EQ(ziehungen->Rows(), 0);
    ergebnis->ClickCell(1, 2);
    QCoreApplication::processEvents();
    EXPECT_EQ(ziehungen->Rows(), 0);
    EXPECT_EQ(ziehungen->CurrentRow(), 0);
}

} // namespace
