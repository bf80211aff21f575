// The main window in this process, offscreen: load, layout, keys, activation.
#include "core/Lotterie.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "MainControls.h"
#include "OpenList.h"
#include "TestEnv.h"
#include "platform/profile.h"
#include "TipRows.h"
#include "KeyDrive.h"
#include "app/frmMain.h"
#include "app/helpdoc/HelpFiles.h"
#include "app/modMain.h"
#include "core/Globals.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/com.h"
#include "platform/registry.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/Form.h"
#include "platform/ui/ToolHost.h"

#include <QAction>
#include <filesystem>
#include <fstream>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

namespace test_frmMain_cases {
namespace {

class MainWindow : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        gHauptIni = platform::ProgPath("INI/TIRVO2022.ini");
        gStartLogDatei = platform::ProgPath("PROGRAMMSTART.LOG");
        gSpielscheinTyp = "Bayern";
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        std::filesystem::create_directories(platform::ProgPath("INI"));
        std::string error;
        ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
    }
    void TearDown() override
    {
        delete win;
        ProgramFolderTest::TearDown();
    }
    frmMain* load(const std::string& commandLine)
    {
        delete win;
        win = new frmMain(commandLine);
        win->Form_Load();
        win->show();
        win->Form_Activate();
        return win;
    }
    void key(QWidget* target, int k)
    {
        QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
        QApplication::sendEvent(target, &press);
    }
    frmMain* win = nullptr;
};

TEST_F(MainWindow, LoadSetsCaptionsDrawCodeLengthAndAppendsToTheStartLog)
{
    testenv::WriteFile(gStartLogDatei, "earlier\r\n");
    load("");
    EXPECT_EQ(mainwin::cmdButton(*win, 3)->text(), "DOWNLOAD");
    EXPECT_EQ(mainwin::cmdShorten(*win)->text(), "Tippliste kürzen");
    EXPECT_EQ(mainwin::cmdShorten(*win)->property("Tag").toString(), "Tippliste kürzen");
    EXPECT_EQ(gZiehungKurzLaenge, 4);
    EXPECT_TRUE(mainwin::lblLotterie(*win)->text().isEmpty());
    EXPECT_TRUE(win->windowTitle().contains("EUROJACKPOT"));
    EXPECT_FALSE(win->MenuBarShown()) << "the menu bar starts hidden";
    EXPECT_FALSE(mainwin::Grid1(*win)->isVisible());
    EXPECT_EQ(gStartLogNr, 0) << "closed again after the load";
    auto lines = platform::SplitLines(testenv::ReadFile(gStartLogDatei));
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "earlier");
    EXPECT_EQ(lines[1], std::string(80, '='));
    EXPECT_EQ(lines[2].substr(0, 18), "Lade Hauptformular");
    EXPECT_EQ(lines.back(), std::string(80, '='));
    EXPECT_EQ(lines[lines.size() - 2].substr(0, 29), "Hauptform erfolgreich geladen");
    // activation placed the tool-window rectangle inside this window
    EXPECT_EQ(gChildWidth, Twips::FromPixels(win->centralWidget()->width()));

    // the draws step chooses the lottery by the slip type again
    gSpielscheinTyp = "Österreich";
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    load("");
    win->Form_Resize();
    EXPECT_EQ(gZiehungKurzLaenge, 5);
    EXPECT_EQ(mainwin::lblLotterie(*win)->text(), "EuroMillions");
}

TEST_F(MainWindow, CommandLineWordsKeepTheirCaseRules)
{
    struct Case { const char* commandLine; bool czfVisible; };
    for (Case c : {Case{"MASTER", true}, Case{"master", false}, Case{"", false}}) {
        load(c.commandLine);
        auto* czf = win->findChild<QAction*>("mnuCZF");
        EXPECT_EQ(czf->isVisible(), c.czfVisible) << c.commandLine;
    }
}

// The load runs the language menu's click for the saved language: only that
// item ticked, its library created, the choice written back; a value that
// names no language gives German.
TEST_F(MainWindow, LoadChoosesTheSavedLanguage)
{
    struct Case { const char* saved; int index; const char* library; };
    for (Case c : {Case{"", 0, "RZgerman.LanguageRes"}, Case{"1", 1, "RZenglish.LanguageRes"},
                   Case{"2", 2, "RZfrance.LanguageRes"}, Case{"7", 0, "RZgerman.LanguageRes"},
                   Case{"abc", 0, "RZgerman.LanguageRes"}}) {
        modSubroutinen::WriteIni("ALLGEMEIN", "Sprache", c.saved, gHauptIni);
        load("");
        for (int i = 0; i <= 2; ++i)
            EXPECT_EQ(mainwin::Item(*win, "smnuSprache", i)->isChecked(), i == c.index) << c.saved << " item " << i;
        ASSERT_TRUE(gSprachDLL) << c.saved;
        EXPECT_EQ(gSprachDLL->ProgId(), c.library) << c.saved;
        EXPECT_EQ(modSubroutinen::ReadIni("ALLGEMEIN", "Sprache", "-", gHauptIni), std::to_string(c.index)) << c.saved;
    }
}

// The load builds a missing FILTER.DAT and reports in status panel 4; the
// activation rebuilds a file whose F15 is not of the current kind.
TEST_F(MainWindow, FilterFileBuiltAtLoadAndCheckedAtActivation)
{
    load("");
    const std::string path = platform::ProgPath("DAT/FILTER.DAT");
    ASSERT_EQ(std::filesystem::file_size(path), 2118761u * 30);
    EXPECT_TRUE(mainwin::StatusBar1(*win)->Text(4).startsWith("FERTIG"))
        << mainwin::StatusBar1(*win)->Text(4).toStdString();
    auto byte15 = [&] {
        std::ifstream f(path, std::ios::binary);
        f.seekg(14);
        return f.get();
    };
    ASSERT_EQ(byte15(), 1);
    {
        std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(14);
        f.put('\0');
    }
    platform::modal::TestResponder::Push("msgbox OK");
    win->Form_Activate();
    EXPECT_EQ(byte15(), 1);
}

// Without the libraries the language message comes, once for the click and
// once for the load's own creation, and the window still loads.
TEST_F(MainWindow, LoadGoesOnWithoutTheLanguageLibrary)
{
    std::filesystem::remove_all(platform::ProgPath("DLL"));
    platform::modal::TestResponder::Push("msgbox OK");
    platform::modal::TestResponder::Push("msgbox OK");
    load("");
    EXPECT_FALSE(gSprachDLL);
    EXPECT_EQ(mainwin::cmdShorten(*win)->text(), "Tippliste kürzen");
}

// A list named on the command line is opened, goes on top of the recent
// files and comes back as its rows with the activation.
TEST_F(MainWindow, ListFromTheCommandLine)
{
    const std::string older = platform::ProgPath("Alt.qxt");
    testenv::WriteRows(older, {testenv::Row({1, 2, 3, 4, 5})});
    platform::registry::SaveSetting("TIRVO2022", "RecentFiles", "1", older);
    const std::string list = platform::ProgPath("Meine Liste.qxt");
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}), testenv::Row({6, 7, 8, 9, 10})});
    load(list);
    EXPECT_EQ(testenv::OpenList(), list);
    EXPECT_TRUE(mainwin::Grid1(*win)->isVisible());
    EXPECT_EQ(mainwin::Grid1(*win)->Rows(), 2);
    EXPECT_TRUE(win->windowTitle().contains("Meine Liste.qxt"));
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "1"), list);
    EXPECT_EQ(platform::registry::GetSetting("TIRVO2022", "RecentFiles", "2"), older);
    EXPECT_TRUE(mainwin::Item(*win, "mnuRecent", 1)->text().contains("Meine Liste.qxt"));
}

// A tool window over the main window leaves the tip grid showing the list:
// its rows stay readable the whole time, and a list the tool window rewrote
// is shown as rewritten once the main window is active again.
TEST_F(MainWindow, TheTipGridKeepsItsRowsUnderAToolWindow)
{
    const std::string list = platform::ProgPath("Liste.qxt");
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}), testenv::Row({6, 7, 8, 9, 10})});
    load(list);
    ASSERT_EQ(mainwin::Grid1(*win)->Rows(), 2);
    // this test closes the tool window itself
    platform::modal::TestResponder::Enable(false);
    ui::Form tool;
    tool.setObjectName("Werkzeug");
    int rowsShown = -1;
    QString cellShown;
    QTimer::singleShot(0, &tool, [&] {
        rowsShown = mainwin::Grid1(*win)->Rows();
        cellShown = mainwin::Grid1(*win)->CellText(2, mainwin::Grid1(*win)->ColumnIndex("z1"));
        // the tool window writes a third row into the list
        testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}), testenv::Row({6, 7, 8, 9, 10}),
                                  testenv::Row({11, 12, 13, 14, 15})});
        tool.close();
    });
    ui::ToolHost::showModal(tool);
    EXPECT_EQ(rowsShown, 2) << "the grid kept its rows";
    EXPECT_EQ(cellShown.toStdString(), "06");
    EXPECT_TRUE(mainwin::Grid1(*win)->isVisible());
    EXPECT_EQ(mainwin::Grid1(*win)->Rows(), 3) << "bound again at the activation";
}

// The unload cleans the tip folder, lets go of the language library and of
// the open list, and leaves both grids empty.
TEST_F(MainWindow, UnloadCleansUpInOrder)
{
    gTipplistenOrdner = platform::ProgPath("Bayern/QX5aus50_2aus12") + "/";
    std::filesystem::create_directories(gTipplistenOrdner);
    const std::string empty = gTipplistenOrdner + "Leer.qxt";
    const std::string list = gTipplistenOrdner + "Liste.qxt";
    testenv::WriteFile(empty, "");
    testenv::WriteRows(list, {testenv::Row({1, 2, 3, 4, 5}), testenv::Row({6, 7, 8, 9, 10})});
    // a side file the program made, noted as the start's watch notes it
    MadeFiles::Watch(platform::ProgPath("INI/GemachteDateien.ini"));
    struct Unwatch {
        ~Unwatch() { MadeFiles::Watch(""); }
    } unwatch;
    const std::string side = TipListSides::Of(list).flt;
    testenv::WriteFile(side, "x");
    MadeFiles::Note(side, true);
    load(list);
    ASSERT_EQ(mainwin::Grid1(*win)->Rows(), 2);
    ASSERT_TRUE(gSprachDLL);
    // the window's place: box ticked and No
    platform::modal::TestResponder::Push("msgbox-check No");
    win->close();
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "SAVE", "-", gHauptIni), "0");
    EXPECT_EQ(platform::profile::GetString("FRMMAIN", "DontAscSave", "-", gHauptIni), "1");
    EXPECT_FALSE(std::filesystem::exists(side)) << "the program's files go at the end";
    EXPECT_TRUE(std::filesystem::exists(empty)) << "the user's empty list stays";
    EXPECT_TRUE(std::filesystem::exists(list));
    EXPECT_FALSE(gSprachDLL);
    EXPECT_FALSE(tiplist::Document::Instance().Bound()) << "the list's file is closed";
    EXPECT_EQ(mainwin::Grid1(*win)->Cols(), 0);
    EXPECT_EQ(mainwin::ZQGrid(*win)->Cols(), 0);
}

TEST_F(MainWindow, NormalWindowNeverSmallerThan800By600Twips)
{
    load("");
    win->showNormal();
    win->resize(Twips::ToPixels(500), Twips::ToPixels(400));
    win->Form_Resize();
    EXPECT_GE(Twips::FromPixels(win->width()), 800);
    EXPECT_GE(Twips::FromPixels(win->height()), 600);

    // a minimized window keeps its controls where they were
    win->resize(700, 500);
    QRect before = mainwin::txtLog(*win)->geometry();
    win->setWindowState(Qt::WindowMinimized);
    win->Form_Resize();
    EXPECT_EQ(mainwin::txtLog(*win)->geometry(), before);
}

TEST_F(MainWindow, LayoutPlacesTheViewsInTheClientArea)
{
    load("");
    win->showNormal();
    win->resize(900, 700);
    win->Form_Resize();
    const int innerW = Twips::FromPixels(win->centralWidget()->width());
    const int cbH = Twips::FromPixels(mainwin::Coolbar1(*win)->height());
    // txtLog: left 60, top toolbar + 60, width inner width - 120 (whole pixels)
    EXPECT_EQ(mainwin::txtLog(*win)->x(), Twips::ToPixels(60));
    EXPECT_EQ(mainwin::txtLog(*win)->y(), Twips::ToPixels(cbH + 60));
    EXPECT_EQ(mainwin::txtLog(*win)->width(), Twips::ToPixels(innerW - 120));
    const int innerH = Twips::FromPixels(win->centralWidget()->height());
    const int H = innerH - (Twips::FromPixels(mainwin::StatusBar1(*win)->height()) + cbH + 120);
    EXPECT_EQ(mainwin::txtLog(*win)->height(), Twips::ToPixels(H));
    // room for the draws panel: the grid ends where the panel begins
    EXPECT_EQ(mainwin::ZQGrid(*win)->geometry().bottom() + 1, mainwin::picButton(*win)->y());
    EXPECT_LE(mainwin::ZQGrid(*win)->height(), Twips::ToPixels(H - 480));
    EXPECT_EQ(mainwin::StatusBar1(*win)->geometry().bottom(), win->centralWidget()->height() - 1);
    EXPECT_EQ(mainwin::picButton(*win)->width(), win->centralWidget()->width());
    EXPECT_EQ(mainwin::lstTippwahl(*win)->y(), mainwin::Grid1(*win)->y());
    EXPECT_EQ(mainwin::cmdShorten(*win)->x(), mainwin::lstTippwahl(*win)->x());
}

TEST_F(MainWindow, EscAlwaysAndAltOverTheTipRowsToggleTheMenuBar)
{
    load("");
    QWidget* focus = mainwin::txtLog(*win);
    key(focus, Qt::Key_Escape);
    EXPECT_TRUE(win->MenuBarShown());
    key(focus, Qt::Key_Escape);
    EXPECT_FALSE(win->MenuBarShown());

    // Alt counts at its release, pressed alone
    testenv::key(focus, Qt::Key_Alt);
    EXPECT_FALSE(win->MenuBarShown()) << "Alt does nothing while the tip rows are hidden";
    mainwin::Grid1(*win)->show();
    testenv::key(mainwin::Grid1(*win), Qt::Key_Alt);
    EXPECT_TRUE(win->MenuBarShown());
    testenv::key(mainwin::Grid1(*win), Qt::Key_Alt);
    EXPECT_FALSE(win->MenuBarShown());
}

// The menu bar is hidden at start, and its keys work all the same: a short
// cut runs its item, Alt with a title's letter opens that menu, F1 the help.
// With the bar shown its own mnemonics serve, and the short cuts still do.
TEST_F(MainWindow, MenuKeysWorkWhileTheBarIsHidden)
{
    const std::string shellLog = tmp("shell.log"), modalLog = tmp("modal.log");
    ::setenv("TIRVO_SHELL_LOG", shellLog.c_str(), 1);
    ::setenv("TIRVO_TEST_LOG", modalLog.c_str(), 1);
    platform::modal::TestResponder::Enable(true);
    load("");
    ASSERT_FALSE(win->MenuBarShown());

    // the window system gives the main window back its activation once a
    // window over it closed
    const auto activated = [this] {
        win->activateWindow();
        for (int i = 0; i < 100 && QApplication::activeWindow() != win; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        return QApplication::activeWindow() == win;
    };
    for (bool barShown : {false, true}) {
        ASSERT_TRUE(activated());
        QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : win;
        win->ShowMenus(barShown);
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents(QEventLoop::AllEvents, 5);
        // the views follow the client area the bar leaves
        EXPECT_EQ(mainwin::StatusBar1(*win)->geometry().bottom(), win->centralWidget()->height() - 1) << barShown;
        std::filesystem::remove(modalLog);
        std::filesystem::remove(shellLog);
        // Ctrl+O: the open dialog; F3: the information box
        platform::modal::TestResponder::Push("cancel");
        testenv::keyFromKeyboard(focus, Qt::Key_O, Qt::ControlModifier);
        platform::modal::TestResponder::Push("msgbox OK");
        testenv::keyFromKeyboard(focus, Qt::Key_F3);
        EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u) << barShown;
        const std::string log = testenv::ReadFile(modalLog);
        EXPECT_EQ(log.rfind("open", 0), 0u) << log;
        EXPECT_NE(log.find("\nmsgbox"), std::string::npos) << log;
        // F1: the help window, at once, without the desktop's viewer (the
        // start copies the help text into a folder that lacks it)
        std::filesystem::create_directories(platform::ProgPath("Hilfe"));
        testenv::WriteFile(platform::ProgPath(helpfiles::kText), "# Hilfe\n\nDas Hauptfenster.\n");
        platform::modal::TestResponder::Push("window frmHilfe close");
        testenv::keyFromKeyboard(focus, Qt::Key_F1);
        EXPECT_EQ(platform::modal::TestResponder::Pending(), 0u) << barShown;
        EXPECT_NE(testenv::ReadFile(modalLog).find("frmHilfe"), std::string::npos) << barShown;
        EXPECT_FALSE(std::filesystem::exists(shellLog)) << barShown;
    }
    win->ShowMenus(false);
    ASSERT_TRUE(activated());
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : win;
    // Alt+E: the edit menu pops up where the bar would be
    testenv::keyFromKeyboard(focus, Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(mainwin::Menu(*win, "mnuBearbeiten")->isVisible());
    EXPECT_FALSE(win->MenuBarShown()) << "the bar stays hidden";
    mainwin::Menu(*win, "mnuBearbeiten")->close();
    ::unsetenv("TIRVO_SHELL_LOG");
    ::unsetenv("TIRVO_TEST_LOG");
}

// Ctrl pressed and released alone, or F8
TEST_F(MainWindow, CtrlOrF8OverTheDrawsShowsThePasteBox)
{
    for (int k : {int(Qt::Key_Control), int(Qt::Key_F8)}) {
        load("");
        testenv::keyFromKeyboard(mainwin::txtLog(*win), k);
        EXPECT_FALSE(mainwin::txtPaste(*win)->isVisible()) << "not without the draws view";
        mainwin::ZQGrid(*win)->show();
        testenv::keyFromKeyboard(mainwin::ZQGrid(*win), k);
        EXPECT_TRUE(mainwin::txtPaste(*win)->isVisible());
        EXPECT_TRUE(mainwin::cmdPaste(*win)->isVisible());
        // Esc closes the box, and only the box
        const bool bar = win->MenuBarShown();
        key(mainwin::txtPaste(*win), Qt::Key_Escape);
        EXPECT_FALSE(mainwin::txtPaste(*win)->isVisible());
        EXPECT_FALSE(mainwin::cmdPaste(*win)->isVisible());
        EXPECT_FALSE(mainwin::cmdPasteAbbrechen(*win)->isVisible());
        EXPECT_EQ(win->MenuBarShown(), bar);
        testenv::keyFromKeyboard(mainwin::ZQGrid(*win), k);
        ASSERT_TRUE(mainwin::cmdPasteAbbrechen(*win)->isVisible());
        mainwin::cmdPasteAbbrechen(*win)->click();
        EXPECT_FALSE(mainwin::txtPaste(*win)->isVisible());
        EXPECT_FALSE(mainwin::cmdPaste(*win)->isVisible());
    }
}

TEST(CommandLine, ArgumentsArriveAsOneText)
{
    struct Case { std::vector<const char*> args; const char* want; };
    const Case cases[] = {
        {{"TIRVO2022"}, ""},
        {{"TIRVO2022", "/home/a/my list.qxt"}, "/home/a/my list.qxt"},
        {{"TIRVO2022", "/home/a/my", "list.QXT"}, "/home/a/my list.QXT"},
        {{"TIRVO2022", "MKDIAG"}, "MKDIAG"},
        // a name made on a Latin-1 system enters as UTF-8
        {{"TIRVO2022", "/home/j\xf6rg/Tipps_f\xfcr_Samstag.qxt"}, "/home/jörg/Tipps_für_Samstag.qxt"},
        // a UTF-8 folder with a name made in Latin-1: each part as it is
        {{"TIRVO2022", "/home/j\xc3\xb6rg/Tipps_f\xfcr_Samstag.qxt"}, "/home/jörg/Tipps_für_Samstag.qxt"},
        {{"TIRVO2022", "/home/j\xc3\xb6rg/\xc4", "\xe2\x82\xac\x80.qxt"}, "/home/jörg/Ä €€.qxt"},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        for (const char* a : c.args)
            argv.push_back(const_cast<char*>(a));
        EXPECT_EQ(modMain::CommandLineFromArgs(static_cast<int>(argv.size()), argv.data()), c.want);
    }
}

TEST(CommandLine, TheNameAsGivenComesBeforeItsUtf8Namesake)
{
    testenv::TempDir dir;
    const std::string latin1 = dir.path() + "/Tipps_f\xfcr_Samstag.qxt";
    const std::string utf8 = dir.path() + "/Tipps_f\xc3\xbcr_Samstag.qxt";
    struct Case { const char* what; bool latin1There, utf8There; std::string want; };
    const Case cases[] = {
        {"both names on disk", true, true, latin1},
        {"only the Latin-1 name", true, false, latin1},
        {"only the UTF-8 name", false, true, utf8},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(latin1);
        std::filesystem::remove(utf8);
        if (c.latin1There)
            testenv::WriteFile(latin1, "zwei Zeilen\r\n");
        if (c.utf8There)
            testenv::WriteFile(utf8, "drei Zeilen\r\n");
        std::vector<char*> argv{const_cast<char*>("TIRVO2022"), const_cast<char*>(latin1.c_str())};
        const std::string line = modMain::CommandLineFromArgs(2, argv.data());
        EXPECT_EQ(line, c.want) << c.what;
        EXPECT_EQ(platform::ResolveCase(line), c.want) << c.what;
    }
}

} // namespace

} // namespace test_frmMain_cases
