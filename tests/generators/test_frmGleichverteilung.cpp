// The even-distribution window driven offscreen: where its controls go when
// the window is resized, and the status panels sized by their texts through
// a load and a run; a rest list that cannot be written.
#include "CompanionCounts.h"
#include "SmallDisk.h"
#include "WindowControls.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "core/MadeFiles.h"
#include "core/Zahlenwahl.h"
#include "generators/frmGleichverteilung.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/ui/DirList.h"
#include "platform/ui/FileList.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TestScript.h"
#include "core/TipListStream.h"
#include "tiplist/Document.h"

#include <QLineEdit>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace test_frmGleichverteilung_cases {
using platform::modal::TestResponder;
using Twips::ToPixels;
using namespace testenv;

namespace {

class EvenWindow : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        MadeFiles::Watch(tmp("gemacht.ini"));
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gTipplistenOrdner = tmp("tips");
        std::filesystem::create_directories(gTipplistenOrdner);
        testenv::NameOpenList(gTipplistenOrdner + "/Offen.qxt", testenv::OpenCompanion());
        WriteRows(testenv::OpenList(), {Row({11, 12, 13, 14, 15})});
        SetzeZahlenwahl(Zahlenwahl("01 02 03 04 05 06 07 08 09 10", ""));
        WriteRows(gTipplistenOrdner + "/Basis.qxt", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 6}),
                                                     Row({1, 2, 3, 4, 11}), Row({20, 21, 22, 23, 24})});
        f = std::make_unique<generators::frmGleichverteilung>();
        f->EnsureLoaded();
    }
    void TearDown() override
    {
        f.reset();
        SetzeZahlenwahl({});
        testenv::NameOpenList("", testenv::OpenCompanion());
        ::unsetenv("TIRVO_TEST_LOG");
        MadeFiles::Watch("");
        ProgramFolderTest::TearDown();
    }
    // a fresh window whose file list shows `folder`, a base of three rows
    // chosen in it
    void windowAtBase(const std::string& folder)
    {
        WriteRows(folder + "/Basis.qxt", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 6})});
        f = std::make_unique<generators::frmGleichverteilung>();
        f->EnsureLoaded();
        ctl::Named<ui::DirList>(*f, "Dir1")->SetPath(QString::fromStdString(folder));
        ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
        ASSERT_EQ(ctl::Named<ui::FileList>(*f, "File1")->currentItem()->text(), "Basis.qxt");
    }
    std::unique_ptr<generators::frmGleichverteilung> f;
};

TEST_F(EvenWindow, ResizeKeepsTheRightColumnAndTheStatusBarAtTheEdges)
{
    const std::pair<int, int> sizes[] = {{13200, 7335}, {18000, 11000}, {14000, 6000}};
    for (const auto& [wt, ht] : sizes) {
        f->resize(ToPixels(wt), ToPixels(ht));
        f->Form_Resize();
        const int w = f->width(), h = f->height();
        const QRect sb = ctl::Named<ui::StatusBar>(*f, "StatusBar1")->geometry(), list = ctl::Named<QListWidget>(*f, "List1")->geometry(), pic = ctl::Named<QWidget>(*f, "Picture1")->geometry(),
                    file = ctl::Named<ui::FileList>(*f, "File1")->geometry(), wz = ctl::Named<QListWidget>(*f, "lstWZ")->geometry(), info = ctl::Named<QPlainTextEdit>(*f, "txtInfo")->geometry();
        SCOPED_TRACE(std::to_string(wt) + " x " + std::to_string(ht));
        EXPECT_EQ(sb.bottom(), h - 1);
        EXPECT_EQ(sb.width(), w);
        // the fields' column in the bottom right corner, the appended rows left of it down to the status bar
        EXPECT_EQ(pic.right(), w - 1);
        EXPECT_EQ(pic.bottom(), sb.top() - 1);
        EXPECT_EQ(pic.width(), ToPixels(1635));
        EXPECT_EQ(list.right(), pic.left() - 1);
        EXPECT_EQ(list.bottom() + 1, sb.top());
        // the file list and the help text end 60 twips before the appended rows
        EXPECT_EQ(file.right() + 1, list.left() - ToPixels(60));
        EXPECT_EQ(file.height(), ToPixels(2910));
        EXPECT_EQ(info.right() + 1, list.left() - ToPixels(60));
        EXPECT_EQ(info.left(), wz.width() + ToPixels(120));
        // the distribution and the help text side by side, as high as the space under the pickers
        EXPECT_EQ(info.top(), wz.top());
        EXPECT_EQ(info.height(), wz.height());
        EXPECT_EQ(wz.height(), h - (sb.height() + file.height() + ToPixels(90)));
        EXPECT_EQ(wz.width(), ToPixels(6135));
    }
}

// The typed number fields take digits only, yet select all (Ctrl+A) works
// in them, so a typed digit replaces the whole field.
TEST_F(EvenWindow, NumberFieldsAreRetypedAfterSelectAllAndRefuseOtherKeys)
{
    f->show();   // keys reach only fields on the screen
    ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
    f->LoadBaseList();
    for (const char* name : {"txtFAILs", "txtZufallMax"}) {
        SCOPED_TRACE(name);
        auto* field = ctl::Named<QLineEdit>(*f, name);
        field->setText("2");
        field->setCursorPosition(1);
        const QString n = QString::fromLatin1(name);
        ASSERT_EQ(ui::TestScript::Perform(f.get(), "key " + n + " Ctrl+A"), "");
        EXPECT_EQ(field->selectedText(), "2");
        ASSERT_EQ(ui::TestScript::Perform(f.get(), "typekeys " + n + " 3"), "");
        EXPECT_EQ(field->text(), "3");

        // still refused: letters, signs, a blank, and a character typed
        // with AltGr where it arrives as Ctrl+Alt
        ASSERT_EQ(ui::TestScript::Perform(f.get(), "typekeys " + n + " x-, A"), "");
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@");
        QApplication::sendEvent(field, &altGr);
        EXPECT_EQ(field->text(), "3");
        ASSERT_EQ(ui::TestScript::Perform(f.get(), "typekeys " + n + " 4"), "");
        EXPECT_EQ(field->text(), "34");
    }
}

TEST_F(EvenWindow, StatusPanelsTakeTheWidthOfTheirTexts)
{
    ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
    ASSERT_EQ(ctl::Named<ui::FileList>(*f, "File1")->currentItem()->text(), "Basis.qxt");
    f->LoadBaseList();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(1), "WZ: 10");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Width(1), 800);
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(2), "Tipps/Durchgang: 2");
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Width(2), 2000);
    ASSERT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());

    ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 2);
    // the rows' count, then the duration of the rest list
    // a loaded machine may need a second
    EXPECT_TRUE(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(5).startsWith("Dauer: 0:00:0")) << ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(5).toStdString();
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Width(5), 1600);
}

// The rest list beside a base on a disk that takes no more: one box naming
// the rest list and the reason. A companion's name that takes no file (an
// immutable file, a link into a missing folder) is named before a row is
// drawn, as the rest list and its companion are kept both or neither. The
// base's folder stays as it was.
TEST_F(EvenWindow, ARestListThatCannotBeWrittenIsToldOnce)
{
    const std::string platte = tmp("platte");
    SmallDisk disk(platte, 256 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    WriteRows(platte + "/Basis.qxt", {Row({1, 2, 3, 4, 5}), Row({6, 7, 8, 9, 10}), Row({1, 2, 3, 4, 6}),
                                      Row({1, 2, 3, 4, 11}), Row({20, 21, 22, 23, 24})});
    const std::string rest = platte + "/Basis-01.qxt", restIni = platte + "/Basis-01.ini";
    WriteFile(restIni, "[X]\r\nY=1\r\n");
    auto sperren = WriteBlocks(disk, restIni);
    sperren.push_back({"a link into a missing folder at the companion's name", [&] {
                           std::filesystem::remove(restIni);
                           std::filesystem::create_symlink(platte + "/fehlt/Basis-01.ini", restIni);
                           return nullptr;
                       },
                       "Datei nicht gefunden ("});
    const std::string nicht = "Restliste nicht erstellt\tDie restlichen Basistipps wurden nicht gespeichert.",
                      vorab = "Abbruch der Gleichverteilung\tBeim Verteilen ist ein Fehler aufgetreten.";
    const struct {
        std::string box;      // its title and first words
        std::string named;
        const char* reason;   // nullptr: the block's
    } erwartet[] = {{nicht, rest, nullptr},
                    {nicht, rest, nullptr},
                    {vorab, restIni, "Die Datei ist unveränderlich"},
                    {vorab, restIni, nullptr}};
    for (size_t b = 0; b < sperren.size(); ++b) {
        SCOPED_TRACE(sperren[b].what);
        f = std::make_unique<generators::frmGleichverteilung>();
        f->EnsureLoaded();
        ctl::Named<ui::DirList>(*f, "Dir1")->SetPath(QString::fromStdString(platte));
        ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
        ASSERT_EQ(ctl::Named<ui::FileList>(*f, "File1")->currentItem()->text(), "Basis.qxt");
        f->LoadBaseList();
        ASSERT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
        std::filesystem::remove(tmp("modal.log"));
        auto sperre = sperren[b].block();
        if (sperre && !sperre->Set()) {
            ADD_FAILURE() << "the file system keeps no immutable flag";
            continue;
        }
        const auto davor = FolderFiles(platte);
        const bool link = std::filesystem::is_symlink(std::filesystem::symlink_status(restIni));
        ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
        // the run's end and the rest list's box, or the one refusal
        const auto& x = erwartet[b];
        TestResponder::Push("msgbox OK");
        if (x.box == nicht)
            TestResponder::Push("msgbox OK");
        ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
        sperre.reset();
        disk.Unblock();
        EXPECT_EQ(TestResponder::Pending(), 0u);
        const std::string log = ReadFile(tmp("modal.log"));
        EXPECT_EQ(Occurrences(log, "msgbox\tRestliste nicht erstellt\t") +
                      Occurrences(log, "msgbox\tAbbruch der Gleichverteilung\t"),
                  1u)
            << log;
        EXPECT_NE(log.find("msgbox\t" + x.box), std::string::npos) << log;
        EXPECT_NE(log.find("\\n" + x.named + "\\n" + (x.reason ? x.reason : sperren[b].reason)), std::string::npos)
            << log;
        EXPECT_EQ(FolderFiles(platte), davor);
        EXPECT_EQ(std::filesystem::is_symlink(std::filesystem::symlink_status(restIni)), link);
        EXPECT_FALSE(std::filesystem::exists(platte + "/fehlt"));
        f.reset();
        std::filesystem::remove(rest);
    }
}

// "Abbrechen" at a step of the run (every pick is one) before a block is
// complete: the run ends there with the open list, its companion and the
// base's folder as they were (no rest list), no rows in the list of appended
// rows and a box that says none were kept; the window is ready for the next
// run, which appends its rows and writes the rest list.
TEST_F(EvenWindow, AStopAtAStepEndsTheRunAndChangesNoFile)
{
    ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
    ASSERT_EQ(ctl::Named<ui::FileList>(*f, "File1")->currentItem()->text(), "Basis.qxt");
    f->LoadBaseList();
    WriteFile(gTipplistenOrdner + "/Offen.ini", "[X]\r\nY=1\r\n");
    const auto before = FolderFiles(gTipplistenOrdner);
    ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
    TestResponder::Push("msgbox OK");
    int64_t steps = 0;
    ui::RunScope::SetStepWatcher([&](QWidget* w, int64_t step, int64_t) {
        if (w != f.get())
            return;
        steps = step;
        if (step == 1)
            ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    });
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    ui::RunScope::SetStepWatcher({});
    EXPECT_EQ(steps, 1) << "no step after the stop";
    EXPECT_NE(ReadFile(tmp("modal.log"))
                  .find("msgbox\tAbbruch durch Anwender.\tDie gewünschten Tippreihen wurden noch nicht erzeugt.\\n"
                        "Bis zum Abbruch wurde kein Block vollständig gezogen,\\n"
                        "es wurden keine Tippreihen in den neuen Tipp übernommen.\\n"),
              std::string::npos)
        << ReadFile(tmp("modal.log"));
    EXPECT_EQ(FolderFiles(gTipplistenOrdner), before);
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 0);
    EXPECT_FALSE(f->IsBusy());

    ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->setEnabled(true);
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 2);
    EXPECT_TRUE(std::filesystem::exists(gTipplistenOrdner + "/Basis-01.qxt"));
}


// A stop after complete blocks keeps them, as the time limit does: they are
// behind the open list's rows, counted and shown, the companion names the
// run and counts the list with them, the rest list holds the candidates not
// taken, and the box says how many rows were kept.
TEST_F(EvenWindow, AStopKeepsTheBlocksCompleteByThenAndSaysSo)
{
    WriteRows(gTipplistenOrdner + "/Alle.qxt", AllRowsUpTo(10));
    auto* files = ctl::Named<ui::FileList>(*f, "File1");
    files->Refresh();
    for (int i = 0; i < files->ListCount(); ++i)
        if (files->List(i) == "Alle.qxt")
            files->setCurrentRow(i);
    f->LoadBaseList();
    const std::string vorher = ReadFile(testenv::OpenList());
    ctl::Named<QLineEdit>(*f, "Text1")->setText("20");
    TestResponder::Push("msgbox OK");
    QString answer;
    ui::RunScope::SetStepWatcher([&](QWidget* w, int64_t, int64_t) {
        if (w == f.get() && answer.isEmpty() && ctl::Named<QListWidget>(*f, "List1")->count() >= 4) {
            ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
            answer = ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(4);
        }
    });
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    ui::RunScope::SetStepWatcher({});
    // the stop is answered at once, before the blocks are written
    EXPECT_EQ(answer.toStdString(), "Abbruch: der Lauf endet mit den bis jetzt vollständigen Blöcken, bitte warten …");
    // the window shows the end while the blocks still go into the list
    EXPECT_TRUE(tiplist::Document::Instance().Pending());
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 4);
    EXPECT_NE(ReadFile(tmp("modal.log"))
                  .find("msgbox\tAbbruch durch Anwender.\tDie gewünschten Tippreihen wurden noch nicht erzeugt.\\n"
                        "Die 4 Tippreihen der bis zum Abbruch vollständigen Blöcke\\n"
                        "wurden in den neuen Tipp übernommen.\\n"),
              std::string::npos)
        << ReadFile(tmp("modal.log"));
    EXPECT_EQ(ctl::Named<ui::StatusBar>(*f, "StatusBar1")->Text(4),
              "FERTIG: Aus der Vorgabeliste wurden 4/40 Tippreihen in 2er Blöcken gezogen.");
    // the window's next turn waits for them
    QCoreApplication::processEvents();
    EXPECT_FALSE(tiplist::Document::Instance().Pending());
    const auto rows = ReadRows(testenv::OpenList());
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(ReadFile(testenv::OpenList()).substr(0, 24), vorher);
    EXPECT_NE(ReadFile(gTipplistenOrdner + "/Offen.ini").find("VORGABETIPP"), std::string::npos);
    EXPECT_EQ(CompanionSays(gTipplistenOrdner + "/Offen.ini"), RowsSay(testenv::OpenList()))
        << "the companion counts the list with the blocks";
    std::set<int32_t> inDerListe;
    for (const TippSatz& t : rows)
        if (*std::max_element(std::begin(t.Zahlen), std::end(t.Zahlen)) <= 10)
            inDerListe.insert(t.IdNr);
    EXPECT_EQ(ReadRows(gTipplistenOrdner + "/Alle-01.qxt").size() + inDerListe.size(), 252u)
        << "every candidate in the list or in the rest";
}

// A disk that takes no more: at the load the candidate list, at "Weiter"
// the open list; one box naming the file and the reason each time, and the
// open list as it was.
TEST_F(EvenWindow, AFullDiskIsToldWithTheFileAndTheReason)
{
    const std::string platte = tmp("platte");
    SmallDisk disk(platte, 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    ASSERT_NO_FATAL_FAILURE(windowAtBase(platte));
    disk.Fill();
    TestResponder::Push("msgbox OK");
    f->LoadBaseList();
    disk.Free();
    std::string log = ReadFile(tmp("modal.log"));
    EXPECT_NE(log.find("msgbox\tBasistipp\tDer Basistipp konnte nicht geladen werden.\\n" + platte +
                       "/.TIRVO-Gleichverteilung.qx$\\nKein Speicherplatz mehr auf dem Datenträger ("),
              std::string::npos)
        << log;
    EXPECT_FALSE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    EXPECT_FALSE(std::filesystem::exists(platte + "/.TIRVO-Gleichverteilung.qx$"));

    // the open list on the full disk
    const std::string offen = platte + "/Offen.qxt";
    WriteRows(offen, {Row({11, 12, 13, 14, 15})});
    testenv::NameOpenList(offen, platte + "/Offen.ini");
    const std::string vorher = ReadFile(offen);
    f->LoadBaseList();
    ASSERT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    std::filesystem::remove(tmp("modal.log"));
    disk.Fill();
    ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    disk.Free();
    log = ReadFile(tmp("modal.log"));
    EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
    EXPECT_NE(log.find("msgbox\tAbbruch der Gleichverteilung\tBeim Verteilen ist ein Fehler aufgetreten.\\n"
                       "Die Tippliste bleibt unverändert, es wurden keine Tippreihen übernommen.\\n" +
                       offen + "\\nKein Speicherplatz mehr auf dem Datenträger ("),
              std::string::npos)
        << log;
    EXPECT_EQ(ReadFile(offen), vorher);
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 0);
    EXPECT_FALSE(std::filesystem::exists(offen + ".~wrk"));
    // the candidate list goes with the window
    f->close();
    EXPECT_FALSE(std::filesystem::exists(platte + "/.TIRVO-Gleichverteilung.qx$"));
}


// An open list the user made read-only is refused before anything is
// written: one box naming it, the list and its mode as they were, no row
// counted.
// What the player does on the list right after a stop, before the window
// took another turn, waits for the blocks and sees them in the list with
// their companion and the rest list: the window's close, its next run,
// another list opened, another change of the list.
TEST_F(EvenWindow, AStepOnTheListRightAfterAStopSeesTheBlocksIn)
{
    WriteRows(gTipplistenOrdner + "/Alle.qxt", AllRowsUpTo(10));
    WriteRows(gTipplistenOrdner + "/Andere.qxt", {Row({21, 22, 23, 24, 25})});
    const std::string offen = testenv::OpenList(), ini = gTipplistenOrdner + "/Offen.ini";
    const std::string vorher = ReadFile(offen);
    auto& doc = tiplist::Document::Instance();
    const struct {
        const char* what;
        // the step; the rows of the open list it saw
        std::function<int64_t(generators::frmGleichverteilung&)> schritt;
    } cases[] = {
        {"the window closes",
         [&](generators::frmGleichverteilung& w) {
             w.close();
             return TipListStream::CountRows(offen).rows;
         }},
        {"the next run",
         [&](generators::frmGleichverteilung& w) {
             // its own first count of the list
             int64_t gesehen = -1;
             ui::RunScope::SetStepWatcher([&](QWidget*, int64_t, int64_t) {
                 if (gesehen < 0)
                     gesehen = TipListStream::CountRows(offen).rows;
                 ctl::At<QPushButton>(w, "cmdButton", 1)->click();
             });
             ctl::Named<QLineEdit>(w, "Text1")->setText("20");
             ctl::At<QPushButton>(w, "cmdButton", 2)->setEnabled(true);
             TestResponder::Push("msgbox OK");
             ctl::At<QPushButton>(w, "cmdButton", 2)->click();
             ui::RunScope::SetStepWatcher({});
             return gesehen;
         }},
        {"another list opened",
         [&](generators::frmGleichverteilung&) {
             int64_t gesehen = -1;
             const int id = doc.Observe([&](const tiplist::Document::Notice& n) {
                 if (n.change == tiplist::Document::Change::Opened)
                     gesehen = TipListStream::CountRows(offen).rows;
             });
             doc.OpenAfresh(gTipplistenOrdner + "/Andere.qxt");
             doc.StopObserving(id);
             return gesehen;
         }},
        {"another change of the list",
         [&](generators::frmGleichverteilung&) {
             int64_t gesehen = -1;
             doc.Replace({[&](const std::string& list, std::string*) {
                 gesehen = TipListStream::CountRows(list).rows;
                 return true;
             }});
             return gesehen;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFile(offen, vorher);
        std::filesystem::remove(ini);
        std::filesystem::remove(gTipplistenOrdner + "/Alle-01.qxt");
        std::filesystem::remove(gTipplistenOrdner + "/Alle-01.ini");
        testenv::NameOpenList(offen, testenv::OpenCompanion());
        auto w = std::make_unique<generators::frmGleichverteilung>();
        w->EnsureLoaded();
        auto* files = ctl::Named<ui::FileList>(*w, "File1");
        files->Refresh();
        for (int i = 0; i < files->ListCount(); ++i)
            if (files->List(i) == "Alle.qxt")
                files->setCurrentRow(i);
        w->LoadBaseList();
        ctl::Named<QLineEdit>(*w, "Text1")->setText("20");
        TestResponder::Push("msgbox OK");
        ui::RunScope::SetStepWatcher([&](QWidget* in, int64_t, int64_t) {
            if (in == w.get() && ctl::Named<QListWidget>(*w, "List1")->count() >= 4)
                ctl::At<QPushButton>(*w, "cmdButton", 1)->click();
        });
        ctl::At<QPushButton>(*w, "cmdButton", 2)->click();
        ui::RunScope::SetStepWatcher({});
        ASSERT_TRUE(doc.Pending());
        EXPECT_EQ(c.schritt(*w), 5) << "the list with the four rows kept";
        EXPECT_FALSE(doc.Pending());
        EXPECT_NE(ReadFile(ini).find("VORGABETIPP"), std::string::npos);
        EXPECT_TRUE(std::filesystem::exists(gTipplistenOrdner + "/Alle-01.qxt"));
        w.reset();
        EXPECT_FALSE(doc.Pending());
    }
}

// A stop whose blocks go into the list beside the window on a disk that
// takes no more: the window showed the stop's end; once the change has
// failed one more box names the file and the reason, the window takes the
// rows back, and the list, its companion and the folder are as before.
TEST_F(EvenWindow, AStopsBlocksThatDoNotFitOnTheDiskAreToldAfterwards)
{
    const std::string platte = tmp("platte");
    SmallDisk disk(platte, 512 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    const std::string offen = platte + "/Offen.qxt";
    WriteRows(offen, {Row({11, 12, 13, 14, 15})});
    WriteFile(platte + "/Offen.ini", "[X]\r\nY=1\r\n");
    testenv::NameOpenList(offen, platte + "/Offen.ini");
    ASSERT_NO_FATAL_FAILURE(windowAtBase(platte));
    f->LoadBaseList();
    ASSERT_TRUE(ctl::At<QPushButton>(*f, "cmdButton", 2)->isEnabled());
    const auto before = FolderFiles(platte);
    const std::string vorher = ReadFile(offen);
    disk.Fill();
    ctl::Named<QLineEdit>(*f, "Text1")->setText("20");
    TestResponder::Push("msgbox OK");
    TestResponder::Push("msgbox OK");
    ui::RunScope::SetStepWatcher([&](QWidget* w, int64_t, int64_t) {
        if (w == f.get() && ctl::Named<QListWidget>(*f, "List1")->count() >= 2)
            ctl::At<QPushButton>(*f, "cmdButton", 1)->click();
    });
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    ui::RunScope::SetStepWatcher({});
    ASSERT_TRUE(tiplist::Document::Instance().Pending());
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 2);
    QCoreApplication::processEvents();
    EXPECT_FALSE(tiplist::Document::Instance().Pending());
    disk.Free();
    const std::string log = ReadFile(tmp("modal.log"));
    EXPECT_EQ(Occurrences(log, "msgbox\t"), 2u) << log;
    EXPECT_LT(log.find("msgbox\tAbbruch durch Anwender.\t"),
              log.find("msgbox\tAbbruch der Gleichverteilung\tBeim Verteilen ist ein Fehler aufgetreten.\\n"
                       "Die Tippliste bleibt unverändert, es wurden keine Tippreihen übernommen.\\n"))
        << log;
    EXPECT_NE(log.find("Kein Speicherplatz mehr auf dem Datenträger ("), std::string::npos) << log;
    EXPECT_EQ(ReadFile(offen), vorher);
    EXPECT_EQ(ReadFile(platte + "/Offen.ini"), "[X]\r\nY=1\r\n");
    EXPECT_EQ(FolderFiles(platte), before);
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 0);
}

TEST_F(EvenWindow, AReadOnlyListIsRefusedInOneBox)
{
    ctl::Named<ui::FileList>(*f, "File1")->setCurrentRow(0);
    f->LoadBaseList();
    const std::string offen = testenv::OpenList();
    const std::string vorher = ReadFile(offen);
    std::filesystem::permissions(offen, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    ctl::Named<QLineEdit>(*f, "Text1")->setText("1");
    TestResponder::Push("msgbox OK");
    ctl::At<QPushButton>(*f, "cmdButton", 2)->click();
    const std::string log = ReadFile(tmp("modal.log"));
    EXPECT_EQ(Occurrences(log, "msgbox\t"), 1u) << log;
    EXPECT_NE(log.find("msgbox\tAbbruch der Gleichverteilung\t"), std::string::npos) << log;
    EXPECT_NE(log.find(offen), std::string::npos) << log;
    EXPECT_EQ(ReadFile(offen), vorher);
    EXPECT_EQ(std::filesystem::status(offen).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    EXPECT_EQ(ctl::Named<QListWidget>(*f, "List1")->count(), 0);
    std::filesystem::permissions(offen, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
}

} // namespace

} // namespace test_frmGleichverteilung_cases
