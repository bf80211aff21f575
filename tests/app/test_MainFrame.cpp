// The main window's frame driven offscreen: menus, tool bar and their state,
// status bar, draws panel and the recent-files list.
#include "MainControls.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "app/ActionHandlers.h"
#include "app/frmMain.h"
#include "core/Globals.h"
#include "platform/Twips.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/registry.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include "analysis/Entries.h"
#include "draws/Entries.h"
#include "filters/Entries.h"
#include "generators/Entries.h"
#include "slips/Entries.h"
#include "systems/Entries.h"
#include "tiplist/Entries.h"
#include "tools/Entries.h"
#include "tiplist/Document.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>

#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <memory>
#include <set>
#include <stdexcept>

namespace fs = std::filesystem;
namespace test_MainFrame_cases {
using platform::modal::TestResponder;

namespace {

// Captureless lambdas that become plain function pointers cannot carry a reference to the fixture,
// so the recorders append to this one list, which lives for the whole process. SetUp empties it,
// and tests empty it again before each action whose effect they compare.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> c;
    return c;
}
// Answer that the TipListBackupExists recorder gives. It is read at the call, not when the
// recorder is installed, so a test may change it after Open; the RESET items follow only after
// UpdateToolbarState or hmnuZusatzfilter_Click has asked again. SetUp puts it back to false.
bool gBackup = false;

// The name each recorder records, by the entry it stands in.
std::map<const void*, std::string>& EntryNames()
{
    // Keyed by the address of the entry variable, not by the function it points to. A table row
    // holds the same address in its window field, so
    // EveryWindowRowReachesItsWindowFromMenuAndToolBar can look up the expected name directly from
    // the row.
    static std::map<const void*, std::string> names;
    return names;
}

// Every window and routine of the other parts, as a recorder or as not built.
void SetEntries(bool built)
{
// Expands to two statements, so it must not be the unbraced body of an if or a loop. The string
// made from the name serves both as map value and as recorded text, which keeps the two equal. The
// unary plus turns the lambda into a function pointer, the type it then shares with nullptr. The
// map is filled for unbuilt entries as well.
#define E(ns, name)                                                                                                    \
    EntryNames()[&ns::entries::name] = #name;                                                                          \
    ns::entries::name = built ? +[] { Calls().push_back(#name); } : nullptr
    E(filters, frmMakro); E(filters, frmINFO); E(filters, frmFilterFlags);
    E(filters, F01); E(filters, F02); E(filters, F03); E(filters, F04); E(filters, F05); E(filters, F06);
    E(filters, F07); E(filters, F08); E(filters, F09); E(filters, F10); E(filters, F11); E(filters, F12);
    E(filters, F13); E(filters, F14); E(filters, F15); E(filters, F30);
    E(filters, ZF01); E(filters, ZF02); E(filters, ZF03); E(filters, ZF04);
    E(filters, ZF05); E(filters, ZF06); E(filters, ZF07); E(filters, ZF08);
    E(systems, Systemauswahl); E(systems, formLottoGarantie); E(systems, WriteAusbleiberRanking);
    E(generators, formTippeditor); E(generators, FormSternEditor); E(generators, FormGruppen);
    E(generators, frmGleichverteilung); E(generators, FormVORGABETIPP);
    E(tools, Tippextraktor); E(tools, frmSpieleVerbinden); E(tools, TippAnalyser);
    E(slips, FormResourceWriter); E(slips, PrintPreviewQX);
    E(analysis, Analyse); E(analysis, TopFlop); E(analysis, FormWMQ); E(analysis, Ziehungsverlauf);
    E(analysis, ZahlenFinder); E(analysis, ZahlenImTipp); E(analysis, ZahlenImTippVergleichen);
    E(analysis, TippsVergleichen); E(analysis, TippsVergleichen2); E(analysis, FormGEWINNE);
    E(analysis, Trefferbilanz);
    E(draws, FormCovertZhgFile);
    // Reports the draws text as replaced without fetching anything. The window answers a replaced
    // file with the locale conversion, which is why DrawsPanelButtons expects DownloadDrawData
    // followed by ConvertZiehungenLocale with that path. gZQDatei is read at the call, so a test
    // must set it before it starts the download.
    draws::entries::DownloadDrawData = built ? +[](const RunProgress&, const modHTTP_Download::RueckschrittFrage&) {
        Calls().push_back("DownloadDrawData");
        modHTTP_Download::Ergebnis e;
        e.ersetzt.push_back(gZQDatei);
        return e;
    } : nullptr;
    E(tiplist, FormScheinNrVergabe); E(tiplist, FormTipplisteDruckvorschau);
#undef E
    // The tag is part of the record because several items open the same window with different
    // tags: mnuImportItem(1) must give "FormImpExp 2" and mnuImportItem(2) "FormImpExp 3". The
    // name alone would not show an item wired to the wrong tag.
    tools::entries::FormImpExp = built ? +[](const std::string& tag) { Calls().push_back("FormImpExp " + tag); }
                                       : nullptr;
    // Reports success and leaves the error text untouched, so a test that uses it follows the path
    // of a conversion that worked.
    draws::entries::ConvertZiehungenLocale =
        built ? +[](const std::string& p, std::string*) {
            Calls().push_back("ConvertZiehungenLocale " + p);
            return true;
        }
              : nullptr;
    // Recorded under its own name beside PutBackTipList, so that a RESET item which took this
    // entry would not match the expected "PutBackTipList -1".
    tiplist::entries::RestoreTipList = built ? +[](int16_t r) { Calls().push_back("RestoreTipList " + std::to_string(r)); return true; }
                                             : nullptr;
    // Agrees at once and records nothing. The call list of a RESET click therefore holds just the
    // PutBackTipList line, and the test needs no queued answer for a question.
    tiplist::entries::ResetConfirmed = built ? +[] { return true; } : nullptr;
    tiplist::entries::PutBackTipList =
        built ? +[](int16_t r) {
            Calls().push_back("PutBackTipList " + std::to_string(r));
            return true;
        }
              : nullptr;
    tiplist::entries::TipListBackupExists = built ? +[] { return gBackup; } : nullptr;
}

// Fixture for one main window per test, with the program's other windows replaced by recorders.
// The usual course is Open, then NameOpenList to choose the current list, then UpdateToolbarState
// so that the items follow it, then Click and a comparison of Calls(). Naming a list does not by
// itself refresh the enabled states, so leaving out UpdateToolbarState tests the state of the list
// before.
class MainFrame : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first because the folder and the INI path below are built on home(). The
        // call list and the backup flag belong to the process, not to the fixture object, so
        // without the two resets a test would start with what the previous one left there.
        ProgramFolderTest::SetUp();
        Calls().clear();
        gBackup = false;
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
    }
    void TearDown() override
    {
        w.reset();
        SetEntries(false);
        ProgramFolderTest::TearDown();
    }
    // Installs the entries before it builds the window, because a window whose entry is null at
    // that time is offered disabled. The span does not own its rows: the caller's array has to
    // outlive the window. When w already holds a window, the new one is built before the
    // assignment destroys the old, so tests that open twice call w.reset() first.
    frmMain& Open(bool built = true, std::span<const actions::Row> rows = actions::Table())
    {
        SetEntries(built);
        w = std::make_unique<frmMain>("", nullptr, rows);
        return *w;
    }
    // A tip list of n rows; it becomes the open list.
    std::string List(int rows, const std::string& name = "LISTE.qxt")
    {
        // Only writes the file and returns its path; the list becomes current when the caller
        // hands the path to NameOpenList. The content is all zero bytes because these tests need
        // only the row count, which the length carries: three rows give 3 * sizeof(TippSatz)
        // bytes. The count must not be negative, and calls with the same name share one path.
        const std::string p = home() + "/" + name;
        testenv::WriteFile(p, std::string(static_cast<size_t>(rows) * sizeof(TippSatz), '\0'));
        return p;
    }
    QAction* Action(const char* name) const
    {
        // Finds the action by object name: "mnuEdit(7)" is a menu item with its index, "btnEdit/5"
        // the fifth drop-down item of a button. A missing name is reported with EXPECT, since
        // ASSERT cannot be used in a function that returns a value, and null is returned. Click
        // checks for that null; callers that use the pointer directly rely on the name being
        // there.
        QAction* a = w->findChild<QAction*>(name);
        EXPECT_TRUE(a) << name;
        return a;
    }
    // Triggers a menu item or drop-down item as a click would: only when it
    // is enabled.
    bool Click(const char* name) const
    {
        QAction* a = Action(name);
        // False stands for a missing item as well as for a disabled one. Hidden items report
        // themselves disabled too, so tests that want to reach one call setVisible(true) first.
        if (!a || !a->isEnabled())
            return false;
        a->trigger();
        return true;
    }
    std::string Ini(const char* section, const char* key) const
    {
        // The default is a text that no test expects, so a key that was never written fails the
        // comparison with a readable value.
        return modSubroutinen::ReadIni(section, key, "<none>", gHauptIni);
    }
    // Owns the window; null until Open has run and again after a reset.
    std::unique_ptr<frmMain> w;
};

// Texts of the menu's actions in order, with "-" for a separator so that its place is compared as
// well. Hidden actions are included, and the position in the result is the position in the menu:
// for the additional filters 0 is RESET, 1 the separator and 2 is ZF01.
std::vector<std::string> Captions(const QMenu* m)
{
    std::vector<std::string> r;
    for (QAction* a : m->actions())
        r.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    return r;
}

// The menu bar: titles in order, and the file menu with captions, short cuts
// and the separators between its groups.
TEST_F(MainFrame, MenuTreeInOrder)
{
    Open();
    // Object names are compared instead of captions, and hidden titles count too. mnuCZF and the
    // grid's context menu are therefore in the list, although the checks further down expect them
    // to be invisible.
    std::vector<std::string> titles;
    for (QAction* a : w->menuBar()->actions())
        titles.push_back(a->objectName().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"mnuDatei(0)", "mnuBearbeiten", "mnuFilter", "hmnuZusatzfilter",
                                                "hmnuAnalyse", "mnuProtokoll", "mnuTippreihen", "mnuSpielschein",
                                                "hmnuGewinne", "mnuZiehungen", "mnuExtras", "mnuHilfe", "mnuCZF",
                                                "hmnuMainGridKontext"}));

    // The order of the entries is part of the check, since entry i is compared with action i. T1
    // to T4 are the separators, which have a name but no caption. The four recent-file slots are
    // there from the start and stay hidden while they have no list.
    const struct { const char* name; const char* caption; const char* shortcut; bool visible; } file[] = {
        {"mnuNeu", "Neu", "Ctrl+N", true},          {"mnuÖffnen", "Öffnen", "Ctrl+O", true},
        {"mnuLöschen", "Löschen", "Ctrl+L", true},  {"mnuSpeichern", "Speichern", "Ctrl+S", false},
        {"mnuSpeichernUnter", "Speichern", "Ctrl+U", true}, {"mnuClose", "Schließen", "Ctrl+C", true},
        {"T1", "", "", true}, {"mnuDruckersetup", "Druckersetup", "", true}, {"T2", "", "", true},
        {"mnuDrucken", "Drucken", "", true}, {"mnuImport", "Import", "", true}, {"mnuExport", "Export", "", true},
        {"T3", "", "", true}, {"mnuRecent(1)", "", "", false}, {"mnuRecent(2)", "", "", false},
        {"mnuRecent(3)", "", "", false}, {"mnuRecent(4)", "", "", false}, {"T4", "", "", true},
        {"mnuBeenden", "Beenden", "", true}};
    const QList<QAction*> items = w->findChild<QMenu*>("mnuDatei(0)")->actions();
    // Stops the test when the counts differ, because the loop below indexes the actions by the
    // length of the table.
    ASSERT_EQ(items.size(), static_cast<qsizetype>(std::size(file)));
    for (size_t i = 0; i < std::size(file); ++i) {
        QAction* a = items[static_cast<qsizetype>(i)];
        EXPECT_EQ(a->objectName().toStdString(), file[i].name);
        EXPECT_EQ(a->text().toStdString(), file[i].caption) << file[i].name;
        EXPECT_EQ(a->shortcut().toString().toStdString(), file[i].shortcut) << file[i].name;
        EXPECT_EQ(a->isVisible(), file[i].visible) << file[i].name;
    }

    EXPECT_EQ(Captions(w->findChild<QMenu*>("hmnuZusatzfilter")),
              (std::vector<std::string>{"RESET", "-", "ZF01 - Folgereihe", "ZF02 - Kombibegrenzer", "ZF03 - Segmente",
                                        "ZF04 - Jahrestrend", "ZF05 - Nachbarzahlen", "ZF06 - Mod3", "ZF07 - Kolonnen",
                                        "ZF08 - WZ-Durchschnitt"}));
    EXPECT_EQ(mainwin::Item(*w, "mnuFilter_Item", 8)->text(), "F08 - IdentifikationsNr. (IdNr.)");
    EXPECT_EQ(mainwin::Item(*w, "mnuFilter_Item", 20)->text(), "F20");
    EXPECT_EQ(mainwin::Item(*w, "mnuFilter_Item", 29)->text(), "F29 -");
    // the filter menu offers only filters that exist, each with its name
    for (int k = 16; k <= 29; ++k)
        EXPECT_FALSE(mainwin::Item(*w, "mnuFilter_Item", k)->isVisible()) << k;
    EXPECT_TRUE(mainwin::Item(*w, "mnuFilter_Item", 30)->isVisible());
    EXPECT_EQ(mainwin::Item(*w, "mnuFilter_Item", 30)->text(), "F30 - erfolgte Ziehungen");
    // every title shown on the bar has an Alt letter of its own
    std::set<QKeySequence> letters;
    for (QAction* a : w->menuBar()->actions())
        if (a->isVisible()) {
            // QKeySequence::mnemonic builds the Alt sequence from the letter after "&", so
            // "&Datei" would give Alt+D, and it is empty for a text without one. insert().second
            // is false when the sequence is already in the set, which catches two titles that
            // share a letter. Hidden titles are left out, as they cannot clash on the bar.
            const QKeySequence letter = QKeySequence::mnemonic(a->text());
            EXPECT_FALSE(letter.isEmpty()) << a->objectName().toStdString();
            EXPECT_TRUE(letters.insert(letter).second) << a->objectName().toStdString();
        }
    EXPECT_EQ(mainwin::Item(*w, "mnuEdit", 12)->shortcut().toString(), "Ctrl+R");
    EXPECT_FALSE(mainwin::Item(*w, "mnuEdit", 9)->isVisible());
    EXPECT_FALSE(mainwin::Item(*w, "mnuAnalyse", 7)->isVisible());
    EXPECT_FALSE(mainwin::Item(*w, "mnuAnalyse", 9)->isVisible());
    EXPECT_FALSE(mainwin::Item(*w, "mnuCZF")->isVisible());
    EXPECT_FALSE(mainwin::Menu(*w, "hmnuMainGridKontext")->menuAction()->isVisible());
    // the windows speak German only: "englisch" and "französisch" cannot be chosen
    EXPECT_TRUE(mainwin::Item(*w, "smnuSprache", 0)->isEnabled());
    EXPECT_FALSE(mainwin::Item(*w, "smnuSprache", 1)->isEnabled());
    EXPECT_FALSE(mainwin::Item(*w, "smnuSprache", 2)->isEnabled());
    EXPECT_EQ(mainwin::Item(*w, "smnuHilfe", 2)->shortcut().toString(), "F3");
    EXPECT_EQ(mainwin::Indices(*w, "smnuHilfe"), (std::vector<int>{0, 2, 4}));
    // F1 is shown but not bound: the window's key handling swallows it
    EXPECT_EQ(mainwin::Item(*w, "smnuHilfe", 0)->text(), "Hilfe\tF1");
    EXPECT_TRUE(mainwin::Item(*w, "smnuHilfe", 0)->shortcut().isEmpty());
    for (int i : {0, 2, 4})
        EXPECT_TRUE(mainwin::Item(*w, "smnuHilfe", i)->isEnabled()) << i;
}

// The tool bar: buttons with their keys and captions in order, the drop-down
// items of the edit button, and the start state.
TEST_F(MainFrame, ToolbarButtonsInOrder)
{
    Open();
    // Button numbers start at 1, hence the i - 1 below. The key btnDelete stands there twice:
    // button 4 is the empty bin and button 5 the full one, and the window shows one of them at a
    // time. That is why tests address these two by number and not by key.
    const char* keys[] = {"btnFile", "btnNew", "btnOpen", "btnDelete", "btnDelete", "btnSave", "btnEdit",
                          "btnFilter", "btnZusatzfilter", "btnAnalyse", "btnShowLogfile", "btnShowTipps",
                          "btnPrint", "btnWins", "btnWeels", "btnExtras", "btnHelp", "btnMakro"};
    const char* captions[] = {"Datei", "Neu", "Öffnen", "Löschen", "Löschen", "Speichern", "Bearbeiten", "Filter",
                              "Zusatzfilter", "Analyse", "Protokoll", "Tipps", "Drucken", "Gewinne", "Ziehungen",
                              "Extras", "Hilfe", "Makro"};
    ASSERT_EQ(mainwin::Coolbar1(*w)->ButtonCount(), 18);
    for (int i = 1; i <= 18; ++i) {
        EXPECT_EQ(mainwin::Coolbar1(*w)->Key(i).toStdString(), keys[i - 1]);
        EXPECT_EQ(mainwin::Coolbar1(*w)->Button(i)->text().toStdString(), captions[i - 1]);
        EXPECT_FALSE(mainwin::Coolbar1(*w)->Button(i)->icon().isNull()) << keys[i - 1];
    }
    EXPECT_EQ(mainwin::Coolbar1(*w)->Button(2)->toolTip(), "erstellen eines neuen Tipps");
    // Without a list the empty bin shows, the full one is hidden and saving is off. isVisibleTo is
    // used because the window itself has not been shown: isVisible would be false for every button
    // then.
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Button(4)->isVisibleTo(w.get()));
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Button(5)->isVisibleTo(w.get()));
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Button(6)->isEnabled());

    EXPECT_EQ(Captions(mainwin::Coolbar1(*w)->Menu(7)),
              (std::vector<std::string>{"Ansicht aktualisieren", "Zahlenauswahl", "Garantieberechnung",
                                        "Filter-Makro-Editor", "Eurozahlen-Editor", "Tipplisten verbinden",
                                        "Tippextraktor", "Mehrfachreihen Löschen", "Tipp-/System-Editor",
                                        "Gruppenspiel", "Spielscheinnummern-Editor", "Tipps aus Basistipp extrahieren",
                                        "Eigensystem aus Tippliste erstellen"}));
    // The count includes separators and hidden items. Items 14 to 17 of this menu are the
    // recent-file slots 1 to 4, which the RecentFiles tests address by these numbers.
    EXPECT_EQ(mainwin::Coolbar1(*w)->ItemCount(1), 19);
    // Hidden filters keep their places, so position k in this drop-down is filter k, up to F30 at
    // position 30.
    EXPECT_EQ(mainwin::Coolbar1(*w)->ItemCount(8), 30);
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Item(8, 16)->isVisible());
    EXPECT_EQ(mainwin::Coolbar1(*w)->Item(8, 30)->text(), "F30 - erfolgte Ziehungen");
}

// The lottery's name under the start view's picture, the picture whole.
TEST_F(MainFrame, TheLotteryNameLiesUnderThePicture)
{
    // The chosen lottery is global and would carry over into later tests, so the earlier choice is
    // put back at the end. The new one is chosen before Open so that the window is built with it.
    const lotterie::Lotterie before = lotterie::Aktuell();
    lotterie::Waehle(lotterie::Lotterie::EuroMillions);
    Open();
    w->resize(1000, 700);
    // Called by hand because the window is not shown, and Qt holds back the resize event of a
    // hidden widget until it is.
    w->Form_Resize();
    auto* name = w->findChild<QLabel*>("lblLotterie");
    auto* picture = w->findChild<QLabel*>("Image1");
    ASSERT_TRUE(name && picture);
    EXPECT_EQ(name->text(), "EuroMillions");
    // bottom() is the last pixel row of the picture, so a label that begins beyond it does not
    // overlap the picture.
    EXPECT_GT(name->y(), picture->geometry().bottom());
    lotterie::Waehle(before);
}

// One word per command: every item of the tool bar's drop-downs that the
// menus hold as well carries the menu item's caption (without its "&" and
// shortcut; in a submenu of the file menu after the submenu's title); only
// the items the menus lack have names of their own.
TEST_F(MainFrame, ToolBarItemsAreNamedAsTheirMenuItems)
{
    Open();
    // Cuts the text at the first tab and drops the "&", so that "Hilfe\tF1" becomes "Hilfe", the
    // form in which the drop-down items are compared.
    auto plain = [](const QAction* a) { return a->text().section('\t', 0, 0).remove('&').trimmed().toStdString(); };
    std::set<std::string> menuNames;
    // A std::function, because the lambda calls itself for submenus. Only submenus directly in the
    // file menu pass their title on: "Import" with its item "Tippliste" becomes "Import -
    // Tippliste". Elsewhere the prefix is reset to empty, so an item counts under its own caption.
    std::function<void(const QMenu*, const std::string&)> walk = [&](const QMenu* m, const std::string& before) {
        for (const QAction* a : m->actions()) {
            if (a->isSeparator())
                continue;
            if (a->menu())
                walk(a->menu(), m->objectName().startsWith("mnuDatei") ? plain(a) + " - " : "");
            else
                menuNames.insert(before + plain(a));
        }
    };
    for (const QAction* title : w->menuBar()->actions())
        if (title->menu())
            walk(title->menu(), "");
    // Captions of the table rows that have a place on the tool bar but none in a menu. These are
    // the only drop-down texts allowed to be missing from menuNames.
    std::set<std::string> barOnly;
    for (const actions::Row& r : actions::Table())
        if (r.menu == actions::Place::None && r.barCaption)
            barOnly.insert(r.barCaption);
    int seen = 0;
    for (int b = 1; b <= mainwin::Coolbar1(*w)->ButtonCount(); ++b) {
        const QMenu* m = mainwin::Coolbar1(*w)->Menu(b);
        for (const QAction* a : m ? m->actions() : QList<QAction*>{}) {
            // Separators have no name to compare, and hidden items such as unused recent-file
            // slots are not offered to the user.
            if (a->isSeparator() || !a->isVisible())
                continue;
            ++seen;
            EXPECT_TRUE(menuNames.count(a->text().toStdString()) || barOnly.count(a->text().toStdString()))
                << "\"" << a->text().toStdString() << "\" of " << mainwin::Coolbar1(*w)->Key(b).toStdString();
        }
    }
    // Guards against a hollow pass: if the drop-downs were empty, the loop above would check
    // nothing and still succeed.
    EXPECT_GT(seen, 50);
    for (const char* name : {"F01 - große/kleine Zahlen", "Garantieberechnung", "Spielscheinnummern-Editor",
                             "Eigensystem aus Tippliste erstellen", "Import - Tippliste", "Hilfe"})
        EXPECT_TRUE(menuNames.count(name)) << name;
}

// Each menu item and drop-down item reaches the window or routine of its
// part (with a list of three rows, so that the row rules let every item on).
TEST_F(MainFrame, ItemsReachTheirWindows)
{
    Open();
    // Three rows satisfy both the rules that ask for a row and those that ask for two. The RESET
    // items depend on the backup instead, so gBackup has to be true before UpdateToolbarState asks
    // for it.
    testenv::NameOpenList(List(3), testenv::OpenCompanion());
    gBackup = true;
    w->UpdateToolbarState();
    // hidden items are wired too (the program shows mnuCZF on request)
    for (QAction* a : {mainwin::Item(*w, "mnuEdit", 9), mainwin::Item(*w, "mnuAnalyse", 7),
                       mainwin::Item(*w, "mnuAnalyse", 9), mainwin::Item(*w, "mnuCZF")})
        a->setVisible(true);
    // Menu indices and drop-down positions differ, so the same window appears under different
    // numbers. ZF01 is mnuZusatzfilter(2) but btnZusatzfilter/3, because the menu index starts at
    // 0 and the drop-down position at 1, the separator taking a place in both.
    const struct { const char* item; const char* reaches; } cases[] = {
        {"mnuDruckersetup", "FormResourceWriter"},   {"mnuOptionen", "FormResourceWriter"},
        {"btnFile/6", "FormResourceWriter"},         {"btnExtras/7", "FormResourceWriter"},
        {"mnuImportItem(1)", "FormImpExp 2"},        {"mnuImportItem(2)", "FormImpExp 3"},
        {"mnuExport_Tippliste(0)", "FormImpExp 1"},  {"btnFile/10", "FormImpExp 2"},
        {"btnFile/11", "FormImpExp 3"},              {"btnFile/12", "FormImpExp 1"},
        {"mnuEdit(1)", "Systemauswahl"},             {"mnuEdit(2)", "formLottoGarantie"},
        {"mnuEdit(3)", "frmMakro"},                  {"mnuEdit(4)", "Tippextraktor"},
        {"mnuEdit(7)", "FormSternEditor"},           {"mnuEdit(8)", "formTippeditor"},
        {"mnuEdit(9)", "FormGruppen"},               {"mnuEdit(10)", "FormScheinNrVergabe"},
        {"mnuEdit(14)", "frmGleichverteilung"},      {"btnEdit/2", "Systemauswahl"},
        {"btnEdit/3", "formLottoGarantie"},          {"btnEdit/4", "frmMakro"},
        {"btnEdit/5", "FormSternEditor"},            {"btnEdit/7", "Tippextraktor"},
        {"btnEdit/9", "formTippeditor"},             {"btnEdit/10", "FormGruppen"},
        {"btnEdit/11", "FormScheinNrVergabe"},       {"mnuFilter_Item(0)", "frmMakro"},
        {"mnuFilter_Item(1)", "F01"},                {"mnuFilter_Item(15)", "F15"},
        {"mnuFilter_Item(30)", "F30"},               {"btnFilter/7", "F07"},
        {"btnFilter/30", "F30"},                     {"mnuZusatzfilter(0)", "PutBackTipList -1"},
        {"mnuZusatzfilter(2)", "ZF01"},              {"mnuZusatzfilter(9)", "ZF08"},
        {"btnZusatzfilter/1", "PutBackTipList -1"},  {"btnZusatzfilter/3", "ZF01"},
        {"btnZusatzfilter/10", "ZF08"},              {"mnuAnalyse(0)", "Analyse"},
        {"mnuAnalyse(1)", "TopFlop"},                {"mnuAnalyse(2)", "frmFilterFlags"},
        {"mnuAnalyse(3)", "Ziehungsverlauf"},        {"mnuAnalyse(4)", "ZahlenFinder"},
        {"mnuAnalyse(5)", "FormWMQ"},                {"mnuAnalyse(6)", "ZahlenImTipp"},
        {"mnuAnalyse(7)", "ZahlenImTippVergleichen"}, {"mnuAnalyse(8)", "TippAnalyser"},
        {"mnuAnalyse(9)", "FormVORGABETIPP"},        {"btnAnalyse/1", "Analyse"},
        {"btnAnalyse/8", "ZahlenImTippVergleichen"}, {"btnAnalyse/10", "FormVORGABETIPP"},
        {"mnuGewinne(0)", "TippsVergleichen"},       {"mnuGewinne(1)", "TippsVergleichen2"},
        {"mnuGewinne(2)", "FormGEWINNE"},            {"mnuGewinne(3)", "Trefferbilanz"},
        {"btnWins/2", "TippsVergleichen2"},          {"btnWins/4", "Trefferbilanz"},
        {"mnuSpielschein", "PrintPreviewQX"},        {"mnuCZF", "FormCovertZhgFile"},
        {"btnMakro/1", "frmMakro"},
    };
    for (const auto& c : cases) {
        // Cleared for each item, and the whole list is compared with a single expected line, so an
        // item that opens a second window fails as well as one that opens the wrong one.
        Calls().clear();
        EXPECT_TRUE(Click(c.item)) << c.item << " is disabled";
        EXPECT_EQ(Calls(), std::vector<std::string>{c.reaches}) << c.item;
    }
    // a filter of the tool bar runs only while its menu item is on
    Calls().clear();
    // The drop-down item itself stays enabled, so the click goes through and returns true. The
    // empty call list shows that the handler looked at the menu item's state before it opened
    // anything.
    mainwin::Item(*w, "mnuFilter_Item", 7)->setEnabled(false);
    EXPECT_TRUE(Click("btnFilter/7"));
    EXPECT_TRUE(Calls().empty());
    // placeholders do nothing and are never on
    Calls().clear();
    EXPECT_FALSE(Click("mnuFilter_Item(17)"));
    // Switched on by hand and triggered directly, past the check in Click, to see that nothing is
    // behind the item even when it is reached.
    Action("mnuFilter_Item(17)")->setEnabled(true);
    Action("mnuFilter_Item(17)")->trigger();
    EXPECT_TRUE(Calls().empty());
}

// A window that no part has built yet is offered disabled, never as an empty
// stand-in, and the state rules do not switch it on.
TEST_F(MainFrame, UnbuiltWindowsStayDisabled)
{
    Open(false);
    // Five rows would meet the row rules of the filters and tools, and opening the
    // additional-filter menu would switch its filters on. That the items below are still off shows
    // that a null entry outweighs those rules.
    testenv::NameOpenList(List(5), testenv::OpenCompanion());
    w->UpdateToolbarState();
    w->hmnuZusatzfilter_Click();
    for (const char* name : {"mnuFilter_Item(30)", "btnFilter/30", "mnuZusatzfilter(0)",
                             "mnuZusatzfilter(5)", "btnZusatzfilter/1", "btnZusatzfilter/4", "mnuEdit(7)",
                             "btnEdit/5", "mnuAnalyse(0)", "mnuGewinne(3)", "mnuDruckersetup", "mnuCZF",
                             "mnuImportItem(1)", "mnuSpielschein", "btnMakro/1"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Button(13)->isEnabled()); // print preview
    EXPECT_FALSE(mainwin::cmdButton(*w, 3)->isEnabled()); // download
    // what this window does itself works without them
    for (const char* name : {"mnuToolbar(1)", "btnExtras/2", "btnExtras/5", "btnMakro/2", "mnuTippreihen",
                             "mnuZiehungen", "mnuClose", "mnuEdit(0)", "mnuNeu", "mnuÖffnen", "mnuLöschen",
                             "mnuSpeichernUnter", "mnuExport_Tippliste(1)", "btnFile/1", "btnFile/2", "btnFile/3",
                             "btnFile/4", "mnuEdit(11)", "mnuEdit(12)", "btnEdit/12"})
        EXPECT_TRUE(Action(name)->isEnabled()) << name;
    for (int button : {2, 3, 5, 6})   // new, open, delete (full bin), save
        EXPECT_TRUE(mainwin::Coolbar1(*w)->Button(button)->isEnabled()) << button;
    EXPECT_TRUE(Calls().empty());
}

// A tool window that fails while opening is named in a message with its
// reason and logged; the main window stays, and its items work on.
std::vector<std::string>& FailureLogLines()
{
    // A Qt message handler is a plain function pointer, so the lambda installed below cannot
    // capture a local vector and writes here instead.
    static std::vector<std::string> lines;
    return lines;
}

TEST_F(MainFrame, FailingToolWindowShowsWhyAndTheWindowLivesOn)
{
    // The text of a message box is read back from this file, since the box itself is answered by
    // TestResponder.
    const std::string modalLog = home() + "/modal.log";
    ::setenv("TIRVO_TEST_LOG", modalLog.c_str(), 1);
    Open();
    w->show();
    // Replaced after Open, so these take effect only because the entry is read at the click and
    // not copied when the window is built. The second one throws an int, which is no
    // std::exception and carries no text; the reason expected for it is therefore the general
    // "unbekannter Fehler".
    analysis::entries::Trefferbilanz = +[] { throw std::runtime_error("Ziehungsdatei fehlt"); };
    filters::entries::F07 = +[] { throw 42; };
    FailureLogLines().clear();
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& m) { FailureLogLines().push_back(m.toStdString()); });
    const struct { const char* item; const char* window; const char* reason; } cases[] = {
        {"mnuGewinne(3)", "Trefferbilanz", "Ziehungsdatei fehlt"},
        {"btnFilter/7", "F07", "unbekannter Fehler"},
    };
    for (const auto& c : cases) {
        // The message file and the captured log lines are emptied for each case, otherwise the
        // text of the first failure could satisfy the checks of the second.
        std::filesystem::remove(modalLog);
        FailureLogLines().clear();
        // Exactly one answer is queued. If it is still pending after the click, no message box
        // asked for it.
        TestResponder::Push("msgbox OK");
        EXPECT_TRUE(Click(c.item)) << c.item;
        EXPECT_EQ(TestResponder::Pending(), 0u) << c.item << ": no message shown";
        const std::string shown = testenv::ReadFile(modalLog);
        EXPECT_NE(shown.find(c.window), std::string::npos) << shown;
        EXPECT_NE(shown.find(c.reason), std::string::npos) << shown;
        // One failure gives one log line. The assertion also guards the index 0 used in the next
        // two checks.
        ASSERT_EQ(FailureLogLines().size(), 1u) << c.item;
        EXPECT_NE(FailureLogLines()[0].find(c.window), std::string::npos) << FailureLogLines()[0];
        EXPECT_NE(FailureLogLines()[0].find(c.reason), std::string::npos) << FailureLogLines()[0];
    }
    // Puts the earlier handler back, so that messages from here on no longer go into the captured
    // lines.
    qInstallMessageHandler(before);
    ::unsetenv("TIRVO_TEST_LOG");
    EXPECT_TRUE(w->isVisible());
    Calls().clear();
    EXPECT_TRUE(Click("mnuGewinne(2)"));
    EXPECT_EQ(Calls(), std::vector<std::string>{"FormGEWINNE"});
}

// The enabled state of the document commands for no list, an empty list,
// one row and two rows.
TEST_F(MainFrame, CommandStateFollowsTheList)
{
    Open();
    // Saving and the full bin need at least one row, as does the euro numbers item in the menu.
    // The two-row tools need two rows, while the list menus need only an open list, even an empty
    // one. The empty bin shows for no list and for an empty list.
    const struct {
        int rows; // -1: no list
        bool save, emptyBin, fullBin, twoRowTools, euroMenu, listMenus;
    } cases[] = {
        {-1, false, true, false, false, false, false},
        {0, false, true, false, false, false, true},
        {1, true, false, true, false, true, true},
        {2, true, false, true, true, true, true},
    };
    for (const auto& c : cases) {
        // An empty path means that no list is open, which differs from an open list with no rows:
        // only the latter switches the list menus on.
        testenv::NameOpenList(c.rows < 0 ? "" : List(c.rows), testenv::OpenCompanion());
        w->UpdateToolbarState();
        const auto& bar = *mainwin::Coolbar1(*w);
        SCOPED_TRACE(c.rows);
        EXPECT_EQ(bar.Button(6)->isEnabled(), c.save);
        EXPECT_EQ(bar.Button(4)->isVisibleTo(w.get()), c.emptyBin);
        EXPECT_FALSE(bar.Button(4)->isEnabled());
        EXPECT_EQ(bar.Button(5)->isVisibleTo(w.get()), c.fullBin);
        EXPECT_EQ(bar.Button(5)->isEnabled(), c.fullBin);
        for (const char* name : {"btnEdit/8", "btnEdit/5", "btnFilter/30", "btnZusatzfilter/3", "btnZusatzfilter/10"})
            EXPECT_EQ(Action(name)->isEnabled(), c.twoRowTools) << name;
        EXPECT_EQ(mainwin::Item(*w, "mnuEdit", 7)->isEnabled(), c.euroMenu);
        // (mnuSpeichern is set too, but a hidden item never reports enabled)
        for (QAction* a : {mainwin::Item(*w, "mnuLöschen"), mainwin::Item(*w, "mnuSpeichernUnter"),
                           mainwin::Item(*w, "mnuProtokollblatt", 0), mainwin::Item(*w, "mnuEdit", 6),
                           mainwin::Item(*w, "mnuProtokoll"), mainwin::Item(*w, "mnuTippreihen")})
            EXPECT_EQ(a->isEnabled(), c.listMenus) << a->objectName().toStdString();
        EXPECT_EQ(Action("btnFile/3")->isEnabled(), mainwin::Item(*w, "mnuLöschen")->isEnabled());
        EXPECT_EQ(Action("btnFile/4")->isEnabled(), mainwin::Item(*w, "mnuSpeichernUnter")->isEnabled());
    }
    // any drop-down item first sets "Mehrfach-Tippreihen löschen" by the rows
    testenv::NameOpenList(List(1), testenv::OpenCompanion());
    // Switched on against the rule for one row, so that the change to off can only come from the
    // click on the unrelated item. No UpdateToolbarState is called here, as it would set the state
    // itself.
    Action("btnEdit/8")->setEnabled(true);
    ASSERT_TRUE(Click("btnExtras/3"));
    EXPECT_FALSE(Action("btnEdit/8")->isEnabled());
    testenv::NameOpenList(List(2), testenv::OpenCompanion());
    ASSERT_TRUE(Click("btnExtras/3"));
    EXPECT_TRUE(Action("btnEdit/8")->isEnabled());
    // RESET follows the backup alone
    testenv::NameOpenList(List(1), testenv::OpenCompanion());
    // The list keeps its single row in both rounds, so the state of RESET can change only through
    // the backup flag.
    for (bool backup : {true, false}) {
        gBackup = backup;
        w->UpdateToolbarState();
        EXPECT_EQ(Action("btnZusatzfilter/1")->isEnabled(), backup);
        EXPECT_EQ(mainwin::Item(*w, "mnuZusatzfilter", 0)->isEnabled(), backup) << "before the menu opens";
    }
}

// Opening the additional-filter menu: two rows switch its filters on, one row
// leaves them as they were.
TEST_F(MainFrame, AdditionalFilterMenuOnOpening)
{
    Open();
    // A known starting state set by hand: one row must leave the filters off, and two rows must
    // switch them on. Without it the check for one row could not tell "left alone" from
    // "switched".
    for (int i = 2; i <= 9; ++i)
        mainwin::Item(*w, "mnuZusatzfilter", i)->setEnabled(false);
    testenv::NameOpenList(List(1), testenv::OpenCompanion());
    gBackup = true;
    w->hmnuZusatzfilter_Click();
    EXPECT_TRUE(mainwin::Item(*w, "mnuZusatzfilter", 0)->isEnabled());
    for (int i = 2; i <= 9; ++i)
        EXPECT_FALSE(mainwin::Item(*w, "mnuZusatzfilter", i)->isEnabled()) << i;
    testenv::NameOpenList(List(2), testenv::OpenCompanion());
    // The backup flag runs against the row count, true with one row and false with two, so RESET
    // and the filters have to change in opposite directions.
    gBackup = false;
    w->hmnuZusatzfilter_Click();
    EXPECT_FALSE(mainwin::Item(*w, "mnuZusatzfilter", 0)->isEnabled());
    for (int i = 2; i <= 9; ++i)
        EXPECT_TRUE(mainwin::Item(*w, "mnuZusatzfilter", i)->isEnabled()) << i;
}

// Every row that opens a window reaches that window from its menu item and
// from its drop-down item.
TEST_F(MainFrame, EveryWindowRowReachesItsWindowFromMenuAndToolBar)
{
    Open();
    testenv::NameOpenList(List(3), testenv::OpenCompanion());
    w->UpdateToolbarState();
    for (const actions::Row& row : actions::Table()) {
        if (!row.window)
            continue;
        // operator[] adds an empty name for an address it does not know, and the assertion below
        // then reports a table row whose entry is missing from SetEntries.
        const std::string expected = EntryNames()[row.window];
        ASSERT_FALSE(expected.empty()) << "no recorder for " << row.caption;
        // A row may have an item in just one of the two places, or a separator; the loop skips
        // these instead of counting them as failures.
        for (QAction* a : {w->MenuAction(row.act), w->BarAction(row.act)}) {
            if (!a || a->isSeparator())
                continue;
            a->setVisible(true);   // hidden items are wired too
            const std::string name = a->objectName().toStdString();
            Calls().clear();
            EXPECT_TRUE(Click(name.c_str())) << name << " is disabled";
            EXPECT_EQ(Calls(), std::vector<std::string>{expected}) << name;
        }
    }
}

// A tenth additional filter is one more row: the menu and the drop-down list
// it after ZF08, its enable rules are those of its kind, and RESET and
// ZF01 .. ZF08 keep theirs.
actions::Window gZF09Test = nullptr;

TEST_F(MainFrame, ATenthAdditionalFilterIsOneMoreRow)
{
    // Static because the window gets only a span over these rows and is destroyed in TearDown,
    // after the test body has ended. assign refills the vector, so a repeated run in the same
    // process does not add the extra row twice.
    static std::vector<actions::Row> rows;
    rows.assign(actions::Table().begin(), actions::Table().end());
    // Index 10 gives the menu item mnuZusatzfilter(10), and the same row is position 11 in the
    // drop-down, which counts from 1. The row stores the address of gZF09Test, so what the pointer
    // holds may change later without touching the table.
    rows.push_back({.family = actions::Family::Zusatzfilter, .index = 10, .menu = actions::Place::Zusatzfilter,
                    .caption = "ZF09 - Probe", .rule = actions::Rule::TwoRowsOnOpening,
                    .bar = actions::Btn::btnZusatzfilter, .barRule = actions::BarRule::TwoRows,
                    .run = &actions::Handlers::OpenWindow, .window = &gZF09Test, .rewritesList = true});
    // Set before Open, because a row whose window is null when the main window is built is offered
    // disabled.
    gZF09Test = +[] { Calls().push_back("ZF09"); };
    Open(true, rows);

    auto menu = Captions(mainwin::Menu(*w, "hmnuZusatzfilter"));
    ASSERT_EQ(menu.size(), 11u);
    EXPECT_EQ(menu[1], "-");
    EXPECT_EQ(menu[9], "ZF08 - WZ-Durchschnitt");
    EXPECT_EQ(menu[10], "ZF09 - Probe");
    EXPECT_EQ(mainwin::Item(*w, "mnuZusatzfilter", 10), mainwin::Menu(*w, "hmnuZusatzfilter")->actions().back());
    const int button = mainwin::Coolbar1(*w)->IndexOf("btnZusatzfilter");
    ASSERT_EQ(mainwin::Coolbar1(*w)->ItemCount(button), 11);
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Item(button, 2)->isSeparator());
    EXPECT_EQ(mainwin::Coolbar1(*w)->Item(button, 10)->text(), "ZF08 - WZ-Durchschnitt");
    EXPECT_EQ(Action("btnZusatzfilter/11")->text(), "ZF09 - Probe");

    const struct { int rows; bool backup; } cases[] = {{1, true}, {1, false}, {2, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, backup " << c.backup);
        testenv::NameOpenList(List(c.rows), testenv::OpenCompanion());
        gBackup = c.backup;
        w->UpdateToolbarState();
        EXPECT_EQ(Action("btnZusatzfilter/1")->isEnabled(), c.backup);
        // The drop-down follows the row count as soon as UpdateToolbarState has run; the menu
        // items checked below get their state when the menu opens.
        for (int i = 3; i <= 11; ++i)
            EXPECT_EQ(mainwin::Coolbar1(*w)->Item(button, i)->isEnabled(), c.rows > 1) << i;
        // Opening the menu with one row leaves the items as they are, so they are switched off
        // first. Otherwise the expected false for one row would depend on what was set before.
        for (int i = 2; i <= 10; ++i)
            mainwin::Item(*w, "mnuZusatzfilter", i)->setEnabled(false);
        w->hmnuZusatzfilter_Click();
        EXPECT_EQ(mainwin::Item(*w, "mnuZusatzfilter", 0)->isEnabled(), c.backup);
        for (int i = 2; i <= 10; ++i)
            EXPECT_EQ(mainwin::Item(*w, "mnuZusatzfilter", i)->isEnabled(), c.rows > 1) << i;
    }

    // The last case left a list of two rows open with no backup. Only the flag has to change for
    // RESET to become clickable along with the filters.
    gBackup = true;
    w->UpdateToolbarState();
    const struct { const char* item; const char* reaches; } clicks[] = {
        {"mnuZusatzfilter(10)", "ZF09"}, {"btnZusatzfilter/11", "ZF09"}, {"mnuZusatzfilter(2)", "ZF01"},
        {"btnZusatzfilter/3", "ZF01"},   {"btnZusatzfilter/10", "ZF08"}, {"btnZusatzfilter/1", "PutBackTipList -1"},
    };
    for (const auto& c : clicks) {
        Calls().clear();
        EXPECT_TRUE(Click(c.item)) << c.item;
        EXPECT_EQ(Calls(), std::vector<std::string>{c.reaches}) << c.item;
    }

    // without its window the row is offered disabled, whatever the rules say
    gZF09Test = nullptr;
    // Destroys the first window before the second is built, since Open alone would have both alive
    // for a moment. The second one is then built with the null entry.
    w.reset();
    Open(true, rows);
    testenv::NameOpenList(List(2), testenv::OpenCompanion());
    w->UpdateToolbarState();
    w->hmnuZusatzfilter_Click();
    EXPECT_FALSE(mainwin::Item(*w, "mnuZusatzfilter", 10)->isEnabled());
    EXPECT_FALSE(Action("btnZusatzfilter/11")->isEnabled());
    // The neighbouring ZF08 is on under the same list, so the missing window is what holds the new
    // row back and not the row count.
    EXPECT_TRUE(mainwin::Item(*w, "mnuZusatzfilter", 9)->isEnabled());
    EXPECT_TRUE(Action("btnZusatzfilter/10")->isEnabled());
}

// A tool-bar click empties panel 4 and sets the save button by the rows; the
// delete button without a list does nothing at all.
TEST_F(MainFrame, ToolbarClickAndDeleteWithoutList)
{
    Open();
    // Both values are set against what a tool-bar click would leave. Without a list the save rule
    // would switch button 6 off, so finding it still on after the delete click shows that the
    // handler returned before that rule.
    mainwin::StatusBar1(*w)->SetText(4, "alt");
    mainwin::Coolbar1(*w)->Button(6)->setEnabled(true);
    testenv::NameOpenList("", testenv::OpenCompanion());
    w->Coolbar1_ButtonClick(4, "btnDelete");
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Button(6)->isEnabled());

    testenv::NameOpenList(List(1), testenv::OpenCompanion());
    mainwin::Coolbar1(*w)->ClickButton(12); // "Tipps"
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(4), "");
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Button(6)->isEnabled());

    // An open list without rows: the click now does apply the save rule and switches the button
    // off.
    testenv::NameOpenList(List(0, "LEER.qxt"), testenv::OpenCompanion());
    mainwin::Coolbar1(*w)->ClickButton(12);
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Button(6)->isEnabled());

    // opening a drop-down button's menu is a click on the button too
    mainwin::StatusBar1(*w)->SetText(4, "alt");
    testenv::NameOpenList(List(1), testenv::OpenCompanion());
    mainwin::Coolbar1(*w)->ClickButton(1);
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Menu(1)->isVisible());
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(4), "");
    EXPECT_TRUE(mainwin::Coolbar1(*w)->Button(6)->isEnabled());
    // Closes the popup that the click opened, so that it does not stay up after the test.
    mainwin::Coolbar1(*w)->Menu(1)->hide();
}

// Icon sizes from the menu and from the tool bar keep their own ticks; both
// store the size and change the bar's height.
TEST_F(MainFrame, IconSizesAndButtonTexts)
{
    Open();
    mainwin::Item(*w, "mnuToolbar", 0)->trigger();
    EXPECT_EQ(Ini("ALLGEMEIN", "Toolbar"), "0");
    // The three sizes give heights of 28, 40 and 52 pixels, that is 28 + 12 * index;
    // ToolbarSettingsAtStart checks the same formula.
    EXPECT_EQ(mainwin::Coolbar1(*w)->ButtonHeight(), 28);
    const int smallHeight = mainwin::Coolbar1(*w)->height();
    // tool windows are placed below the tool bar, whatever its size
    const int smallTop = gChildTop;
    EXPECT_GT(smallTop, Twips::FromPixels(smallHeight));

    ASSERT_TRUE(Click("btnExtras/2")); // "Symbole - mittel"
    EXPECT_EQ(Ini("ALLGEMEIN", "Toolbar"), "1");
    EXPECT_EQ(mainwin::Coolbar1(*w)->ButtonWidth(), 40);
    EXPECT_GT(mainwin::Coolbar1(*w)->height(), smallHeight);
    // gChildTop is in twips and the bar's height in pixels, so both heights are converted before
    // the comparison. The top edge for tool windows has to move by exactly the growth of the bar.
    EXPECT_EQ(gChildTop - smallTop,
              Twips::FromPixels(mainwin::Coolbar1(*w)->height()) - Twips::FromPixels(smallHeight));
    EXPECT_TRUE(Action("btnExtras/2")->isChecked());
    EXPECT_FALSE(Action("btnExtras/1")->isChecked());
    EXPECT_FALSE(Action("btnExtras/3")->isChecked());
    EXPECT_TRUE(mainwin::Item(*w, "mnuToolbar", 0)->isChecked()); // the menu keeps its tick
    EXPECT_FALSE(mainwin::Item(*w, "mnuToolbar", 1)->isChecked());

    mainwin::Item(*w, "mnuToolbar", 2)->trigger();
    EXPECT_EQ(Ini("ALLGEMEIN", "Toolbar"), "2");
    EXPECT_TRUE(mainwin::Item(*w, "mnuToolbar", 2)->isChecked());
    EXPECT_FALSE(mainwin::Item(*w, "mnuToolbar", 0)->isChecked());
    // The menu has just chosen size 2, and the drop-down still ticks size 1. The stored value is
    // the size in force; the two groups of ticks show the last choice made in each place.
    EXPECT_TRUE(Action("btnExtras/2")->isChecked());

    // "Schaltertext" twice comes back to where it started
    const bool before = mainwin::Coolbar1(*w)->TextShown();
    ASSERT_TRUE(Click("btnExtras/5"));
    EXPECT_EQ(mainwin::Coolbar1(*w)->TextShown(), !before);
    // The setting is stored as -1 for shown and 0 for hidden. The test reads the starting state
    // instead of assuming it, so it holds for either default.
    EXPECT_EQ(Ini("ALLGEMEIN", "ToolbarText"), before ? "0" : "-1");
    EXPECT_EQ(mainwin::Coolbar1(*w)->Button(2)->toolButtonStyle(),
              before ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextUnderIcon);
    ASSERT_TRUE(Click("btnExtras/5"));
    EXPECT_EQ(mainwin::Coolbar1(*w)->TextShown(), before);
    EXPECT_EQ(Action("btnExtras/5")->isChecked(), before);
    EXPECT_EQ(Ini("ALLGEMEIN", "ToolbarText"), before ? "-1" : "0");
}

// The stored settings at the window's start.
TEST_F(MainFrame, ToolbarSettingsAtStart)
{
    // A null pointer means that the key is not written at all, and the window then starts with
    // size 2 and texts shown. " 7" is limited to the largest size, 2, while "abc" counts as 0. For
    // the texts both "-1" and "1" mean shown, and "0" and "x" mean hidden.
    const struct { const char* size; const char* text; int index; bool shown; } cases[] = {
        {nullptr, nullptr, 2, true}, {"", "", 2, true}, {"1", "0", 1, false}, {"0", "-1", 0, true},
        {" 7", "1", 2, true},        {"abc", "x", 0, false},
    };
    for (const auto& c : cases) {
        // Removed for each case, so that the keys written by the case before do not stand in for
        // missing ones.
        fs::remove(gHauptIni);
        if (c.size)
            modSubroutinen::WriteIni("ALLGEMEIN", "Toolbar", c.size, gHauptIni);
        if (c.text)
            modSubroutinen::WriteIni("ALLGEMEIN", "ToolbarText", c.text, gHauptIni);
        Open();
        SCOPED_TRACE(c.size ? c.size : "(missing)");
        EXPECT_EQ(mainwin::Coolbar1(*w)->ButtonHeight(), 28 + 12 * c.index);
        // At the start the menu and the drop-down of button 16 agree, both taking their tick from
        // the stored size. Menu indices start at 0 and drop-down positions at 1, hence i + 1.
        for (int i = 0; i <= 2; ++i) {
            EXPECT_EQ(mainwin::Item(*w, "mnuToolbar", i)->isChecked(), i == c.index);
            EXPECT_EQ(mainwin::Coolbar1(*w)->Item(16, i + 1)->isChecked(), i == c.index);
        }
        EXPECT_EQ(mainwin::Coolbar1(*w)->TextShown(), c.shown);
        EXPECT_EQ(mainwin::Coolbar1(*w)->Item(16, 5)->isChecked(), c.shown);
        // The value in use is written back, so " 7" stands in the INI as "2" after the start.
        EXPECT_EQ(Ini("ALLGEMEIN", "Toolbar"), std::to_string(c.index));
        // Destroyed here so that the next case does not build its window beside this one.
        w.reset();
    }
}

TEST_F(MainFrame, MenuBarShownAndHidden)
{
    Open();
    // Needed for the visibility and position checks below: isVisible is false for the children of
    // a window that is not shown.
    w->show();
    w->ShowMenus(false);
    EXPECT_FALSE(w->menuBar()->isVisible());
    EXPECT_FALSE(mainwin::Item(*w, "mnuDatei", 0)->isVisible());
    w->ShowMenus(true);
    EXPECT_TRUE(w->menuBar()->isVisible());
    for (QAction* a : {mainwin::Item(*w, "mnuDatei", 0), mainwin::Menu(*w, "mnuBearbeiten")->menuAction(),
                       mainwin::Item(*w, "mnuZiehungen"), mainwin::Menu(*w, "mnuHilfe")->menuAction()})
        EXPECT_TRUE(a->isVisible());
    // Showing the menus again must bring back only those titles that belong on the bar, so mnuCZF
    // stays hidden.
    EXPECT_FALSE(mainwin::Item(*w, "mnuCZF")->isVisible());
    // the tool bar sits right under the menu bar, the status bar at the
    // bottom of the client area (both lie inside it)
    QApplication::processEvents();
    // Positions are mapped to the window's coordinates, where the central widget's geometry is
    // given too. For the status bar the last pixel row, height - 1, is mapped, because
    // QRect::bottom() is top + height - 1 as well.
    EXPECT_EQ(mainwin::Coolbar1(*w)->mapTo(w.get(), QPoint(0, 0)).y(), w->centralWidget()->y());
    EXPECT_GE(w->centralWidget()->y(), w->menuBar()->geometry().bottom());
    EXPECT_EQ(mainwin::StatusBar1(*w)->mapTo(w.get(), QPoint(0, mainwin::StatusBar1(*w)->height() - 1)).y(),
              w->centralWidget()->geometry().bottom());
}

// ------------------------------------------------------------ recent files

class RecentFiles : public MainFrame {
protected:
    // Enters a list as opening it would. The path is taken out before it is added, so a list
    // opened again moves to the top instead of filling a second slot. LoadRecentFiles comes last
    // because it carries the stored paths over into the menu and drop-down items.
    void Opened(const std::string& path)
    {
        w->RemoveRecentFile(path, "RecentFiles");
        w->AddRecentFile(path, "RecentFiles");
        w->LoadRecentFiles("RecentFiles");
    }
    // Name under which the recent files are stored: the base name of the running executable. Each
    // test fills it in before its first lookup.
    std::string app;
};

TEST_F(RecentFiles, KeptPerUserShownInMenuAndToolbar)
{
    Open();
    app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    std::vector<std::string> paths;
    for (const char* n : {"A.qxt", "B.qxt", "C.qxt", "D.qxt", "E.qxt"}) {
        // Every new list takes slot 1 and moves the others down. After five lists slot k holds
        // paths[5 - k]: E.qxt in slot 1, B.qxt in slot 4, and A.qxt has dropped out.
        paths.push_back(List(1, n));
        Opened(paths.back());
    }
    // the fifth list pushed the first out
    for (int k = 1; k <= 4; ++k)
        EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", std::to_string(k)), paths[static_cast<size_t>(5 - k)]);
    EXPECT_EQ(mainwin::Item(*w, "mnuRecent", 1)->text(), "& 1 E.qxt");
    EXPECT_EQ(mainwin::Coolbar1(*w)->Item(1, 14)->text(), "& 1 E.qxt");
    // The item's text shows only the slot and the file name; the full path is kept in its tag.
    EXPECT_EQ(ui::Tag(mainwin::Item(*w, "mnuRecent", 4)).toStdString(), paths[1]);

    // a list deleted outside the program is hidden, the others keep their slots
    fs::remove(paths[3]); // D.qxt, slot 2
    w->LoadRecentFiles("RecentFiles");
    EXPECT_TRUE(mainwin::Item(*w, "mnuRecent", 1)->isVisible());
    EXPECT_FALSE(mainwin::Item(*w, "mnuRecent", 2)->isVisible());
    EXPECT_FALSE(mainwin::Coolbar1(*w)->Item(1, 15)->isVisible());
    EXPECT_EQ(mainwin::Item(*w, "mnuRecent", 3)->text(), "& 3 C.qxt");
    EXPECT_EQ(mainwin::Coolbar1(*w)->Item(1, 16)->text(), "& 3 C.qxt");
    // Hiding the item does not delete the entry. The stored path stays in slot 2, which is also
    // why C.qxt keeps number 3.
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "2"), paths[3]);

    // the same name in other letters is another list
    const std::string upper = List(1, "e.qxt");
    Opened(upper);
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "1"), upper);
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "2"), paths[4]);
}

// A click on an entry whose file is gone says so and drops it; the current
// list stays. A click on a list makes it current with its used filters and
// moves it to the top.
TEST_F(RecentFiles, ClickOpensOrDropsTheEntry)
{
    Open();
    app = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    const std::string a = List(2, "A.qxt"), b = List(3, "B.qxt");
    // The companion file of B.qxt, with its used filters. The first value belongs to filter 1, so
    // 1,0,1,1 means that filters 1, 3 and 4 are used and 2 is not.
    testenv::WriteFile(home() + "/B.ini", "[VERWENDET]\r\nFILTER=1,0,1,1\r\n");
    Opened(a);
    Opened(b);
    ASSERT_EQ(ui::Tag(mainwin::Item(*w, "mnuRecent", 2)).toStdString(), a);

    // Deleted after the entry was loaded and without loading again, so the item is still visible
    // and the click is what discovers that the file is gone.
    fs::remove(a);
    // An arbitrary path as the current list; finding it unchanged after the click shows that the
    // failed entry did not replace it.
    testenv::NameOpenList("/x/OFFEN.qxt", testenv::OpenCompanion());
    TestResponder::Push("msgbox OK");
    mainwin::Item(*w, "mnuRecent", 2)->trigger();
    EXPECT_EQ(testenv::OpenList(), "/x/OFFEN.qxt");
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "2"), "");
    EXPECT_FALSE(mainwin::Item(*w, "mnuRecent", 2)->isVisible());

    const std::string c = List(1, "C.qxt");
    // Slot 2 was emptied by the click above. C.qxt now takes slot 1 and moves B.qxt to slot 2, the
    // entry clicked below.
    Opened(c);
    {
        // C.qxt has filter 9 applied
        tiplist::Filterlauf f9{true, 9, {}, 0, {}};
        // Filter 9 is not in B.ini. Once B.qxt is open it must read 0, which shows that the
        // filters of the list before are replaced and not merged.
        f9.verwendet[9] = 1;
        tiplist::Document::Instance().TakeFilterPass(f9);
    }
    ASSERT_TRUE(Click("btnFile/15")); // slot 2: B.qxt
    EXPECT_EQ(testenv::OpenList(), b);
    EXPECT_EQ(testenv::OpenCompanion(), home() + "/B.ini");
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[1], 1);
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[2], 0);
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[4], 1);
    EXPECT_EQ(tiplist::Document::Instance().Filter().verwendet[9], 0);
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "1"), b);
    EXPECT_EQ(platform::registry::GetSetting(app, "RecentFiles", "2"), c);
    EXPECT_EQ(mainwin::Item(*w, "mnuRecent", 1)->text(), "& 1 B.qxt");
}

// ------------------------------------------------- status bar and draws panel

void WriteDraws(const std::string& path, int count, const char* lastDate)
{
    // Builds a draws file as raw records, one after the other. Only the last record carries
    // lastDate and its own numbers, so a reader that takes another record shows a wrong date at
    // once. Its numbers are deliberately out of order, 41 3 22 17 38 and 9 2, so that the sorting
    // in the display can be seen.
    std::string bytes;
    for (int i = 1; i <= count; ++i) {
        ZiehungSatz z;
        z.SetDatum(i == count ? lastDate : "01.01.2020");
        const uint8_t last[5] = {41, 3, 22, 17, 38};
        for (int k = 0; k < 5; ++k)
            z.Zahlen[k] = i == count ? last[k] : static_cast<uint8_t>(k + 1);
        z.Eurozahlen[0] = i == count ? 9 : 1;
        z.Eurozahlen[1] = i == count ? 2 : 2;
        bytes.append(reinterpret_cast<const char*>(&z), sizeof z);
    }
    testenv::WriteFile(path, bytes);
}

TEST_F(MainFrame, LatestDrawInThePanels)
{
    Open();
    gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
    WriteDraws(gZiehungsDatei, 1234, "04.07.2025");
    w->ShowLastZiehung();
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(1), "1.234 / 04.07.2025");
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(2), "03 17 22 38 41/ 02 09 (IDNr. 540.550)");
    // 100 per character plus 200: "1.234 / 04.07.2025" has 18 characters and gives 2000. The
    // second panel's text has 37 and gives 3900.
    EXPECT_EQ(mainwin::StatusBar1(*w)->Width(1), 18 * 100 + 200);
    EXPECT_EQ(mainwin::StatusBar1(*w)->Width(2), 37 * 100 + 200);
    EXPECT_EQ(mainwin::StatusBar1(*w)->ToolTip(1), "Nummer, Woche/Jahr und Datum der letzten Ziehung");
    EXPECT_EQ(gLetzteZiehung, "03 17 22 38 41");
    EXPECT_EQ(gLetzteEurozahlen, "02 09");
    // The place of 3 17 22 38 41 among the 2118760 ways to choose 5 of 50, listed in ascending
    // order and counted from 1. It equals 2118760 - 1533939 - 40920 - 3276 - 66 - 9, the
    // subtracted terms being C(47,5), C(33,4), C(28,3), C(12,2) and C(9,1).
    EXPECT_EQ(gLetzteZiehungIdNr, 540550);

    // an empty file changes nothing; a missing one is named in panel 4
    testenv::WriteFile(gZiehungsDatei, "");
    w->ShowLastZiehung();
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(1), "1.234 / 04.07.2025");
    fs::remove(gZiehungsDatei);
    w->ShowLastZiehung();
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(4).toStdString(), "FEHLER: " + gZiehungsDatei + " fehlt!");
    // Only panel 4 changes for a missing file; the other panels and the global values keep the
    // last draw that could be read.
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(2), "03 17 22 38 41/ 02 09 (IDNr. 540.550)");
    EXPECT_EQ(gLetzteZiehungIdNr, 540550);
}

TEST_F(MainFrame, StatusPanelsAndPanelClick)
{
    Open();
    ASSERT_EQ(mainwin::StatusBar1(*w)->PanelCount(), 6);
    EXPECT_EQ(mainwin::StatusBar1(*w)->ToolTip(3), "Zahlen der letzten Ziehung in numerischer Folge");
    EXPECT_EQ(mainwin::StatusBar1(*w)->ToolTip(5), "Datum");
    EXPECT_EQ(mainwin::StatusBar1(*w)->ToolTip(6), "Uhrzeit");
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(5), QDate::currentDate().toString("dd.MM.yyyy"));

    // Refusing the question opens nothing, accepting it opens the report. The two clicks go to
    // different panels, so the question does not belong to a single one.
    TestResponder::Push("msgbox No");
    mainwin::StatusBar1(*w)->ClickPanel(2);
    EXPECT_TRUE(Calls().empty());
    TestResponder::Push("msgbox Yes");
    mainwin::StatusBar1(*w)->ClickPanel(5);
    EXPECT_EQ(Calls(), std::vector<std::string>{"frmINFO"});
}

TEST_F(MainFrame, PanelClickWithoutReportAsksNothing)
{
    Open(false);
    mainwin::StatusBar1(*w)->ClickPanel(1); // an unanswered question would fail here
    EXPECT_TRUE(Calls().empty());
}

// "Makro laden": the chosen macro becomes current, shows in panel 3 and is
// stored; a cancelled choice keeps it and still stores it.
TEST_F(MainFrame, LoadMacroFromTheToolbar)
{
    Open();
    // Set after Open, so the macro that the window started with plays no part. The answer queued
    // next stands for the choice in the file dialog.
    gMakroDatei = home() + "/Makro/MAIN.mak";
    TestResponder::Push("open " + home() + "/Makro/Woche.mak");
    ASSERT_TRUE(Click("btnMakro/2"));
    EXPECT_EQ(gMakroDatei, home() + "/Makro/Woche.mak");
    EXPECT_EQ(mainwin::StatusBar1(*w)->Text(3), ".../Woche.mak");
    // ".../Woche.mak" has 13 characters, which gives 1500 by the same rule as for the draw panels.
    EXPECT_EQ(mainwin::StatusBar1(*w)->Width(3), 13 * 100 + 200);
    EXPECT_EQ(mainwin::StatusBar1(*w)->ToolTip(3).toStdString(), gMakroDatei);
    EXPECT_EQ(Ini("Filter-Makro", "Name"), "Makro/Woche.mak");   // inside the program folder: relative

    // Overwrites the stored name, so that finding the macro's path there again proves that a
    // cancelled choice writes it too.
    modSubroutinen::WriteIni("Filter-Makro", "Name", "anders", gHauptIni);
    TestResponder::Push("cancel");
    ASSERT_TRUE(Click("btnMakro/2"));
    EXPECT_EQ(gMakroDatei, home() + "/Makro/Woche.mak");
    EXPECT_EQ(Ini("Filter-Makro", "Name"), "Makro/Woche.mak");
}

// The draws panel acts only while the draws grid is shown.
TEST_F(MainFrame, DrawsPanelButtons)
{
    Open();
    EXPECT_EQ(mainwin::cmdButton(*w, 0)->text(), "&Ziehung hinzufügen");
    EXPECT_EQ(mainwin::cmdButton(*w, 1)->text(), "&Ziehung löschen");
    EXPECT_EQ(mainwin::cmdButton(*w, 2)->text(), "Schli&eßen");
    EXPECT_EQ(mainwin::cmdButton(*w, 3)->text(), "DOWNLOAD");
    EXPECT_EQ(mainwin::chkShowGewinnklasse(*w)->text(), "Gewinnklasse anzeigen");

    // This answer must remain unused. Both buttons return without asking while the grid is hidden,
    // so one answer is still pending after the loop.
    TestResponder::Push("msgbox Yes");
    for (int i = 0; i < 2; ++i)
        w->Ziehungen().ButtonClick(static_cast<DrawsButton>(i)); // grid hidden: no row to add or delete, no question
    EXPECT_EQ(TestResponder::Pending(), 1u);
    // Drops the unused answer, which would otherwise reply "Yes" to a later question.
    TestResponder::Clear();
    EXPECT_TRUE(Calls().empty());
    // closing and the download answer without the grid
    gZQDatei = home() + "/QXZQ2.TXT";
    testenv::WriteFile(gHauptIni, "[TRANSFER]\r\nDownloadAdresse=http://127.0.0.1:9/acceuro/\r\n");
    mainwin::picButton(*w)->show();
    w->Ziehungen().ButtonClick(DrawsButton::Download);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DownloadDrawData", "ConvertZiehungenLocale " + gZQDatei}));
    Calls().clear();
    // Closing hides the panel and writes the ranking, and it does so with the grid hidden too,
    // unlike adding and deleting.
    w->Ziehungen().ButtonClick(DrawsButton::Schliessen);
    EXPECT_FALSE(mainwin::picButton(*w)->isVisibleTo(w.get()));
    EXPECT_EQ(Calls(), std::vector<std::string>{"WriteAusbleiberRanking"});
    Calls().clear();

    // From here on the grid counts as shown and the real buttons are clicked. Deleting now asks
    // its question, which uses up the queued "No", and closing has to hide the grid along with the
    // panel.
    mainwin::ZQGrid(*w)->show();
    mainwin::picButton(*w)->show();
    TestResponder::Push("msgbox No");
    mainwin::cmdButton(*w, 1)->click();
    EXPECT_EQ(TestResponder::Pending(), 0u);   // the question was asked

    mainwin::cmdButton(*w, 3)->click();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"DownloadDrawData", "ConvertZiehungenLocale " + gZQDatei}));

    Calls().clear();
    mainwin::cmdButton(*w, 2)->click();
    EXPECT_FALSE(mainwin::ZQGrid(*w)->isVisibleTo(w.get()));
    EXPECT_FALSE(mainwin::picButton(*w)->isVisibleTo(w.get()));
    EXPECT_EQ(Calls(), std::vector<std::string>{"WriteAusbleiberRanking"});
}

} // namespace

} // namespace test_MainFrame_cases
