// The main window's frame: menu bar, tool bar and their state, status bar,
// draws panel and the recent-files list.
#include "app/frmMain.h"

#include "app/FrameTexts.h"
#include "app/ToolbarIcons.h"
#include "app/modSprache.h"
#include "core/Globals.h"
#include "core/RecordFile.h"
#include "core/TipListSides.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/Twips.h"
#include "platform/registry.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Docking.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include "analysis/Entries.h"
#include "analysis/modTrefferbilanz.h"
#include "draws/Entries.h"
#include "filters/Entries.h"
#include "generators/Entries.h"
#include "slips/Entries.h"
#include "systems/Entries.h"
#include "systems/Zahlenauswahl.h"
#include "tiplist/Entries.h"
#include "tiplist/modFunc.h"
#include "tools/Entries.h"
#include "platform/ui/QtText.h"

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iterator>

namespace {

using Window = void (*)();
using modDateiOperationen::FileExists;
using modSevMsgbox::ShowMsgBox;

// Tool-bar buttons by number, as the command states address them.
enum Btn {
    btnFile = 1, btnNew, btnOpen, btnDeleteEmpty, btnDeleteFull, btnSave, btnEdit, btnFilter, btnZusatzfilter,
    btnAnalyse, btnShowLogfile, btnShowTipps, btnPrint, btnWins, btnWeels, btnExtras, btnHelp, btnMakro
};

// Every enable of an item goes through these: the state rules never switch on
// an item whose window or routine is not there.
void Enable(QAction* a, bool on, bool available = true)
{
    if (a)
        a->setEnabled(on && available);
}
void Enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on);
}

std::string MenuTrimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A tool window of another part. One that fails while opening is named in a
// message and logged; the main window goes on as it was.
void ShowToolWindow(Window w, const QString& name)
{
    if (!w)
        return;
    std::string reason;
    try {
        w();
        return;
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
        reason = "unbekannter Fehler";
    }
    const std::string window = MenuTrimmed(QString(name).remove('&').toStdString());
    qWarning("tool window \"%s\" failed to open: %s", window.c_str(), reason.c_str());
    ShowMsgBox("Das Fenster \"" + window + "\" konnte nicht geöffnet werden:\n" + reason,
               modSevMsgbox::vbCritical | modSevMsgbox::vbOKOnly, "Fehler");
}

Window* FilterWindow(int n)
{
    using namespace filters::entries;
    static Window* const f[] = {&frmMakro, &F01, &F02, &F03, &F04, &F05, &F06, &F07, &F08,
                                &F09,      &F10, &F11, &F12, &F13, &F14, &F15};
    if (n >= 0 && n <= 15)
        return f[n];
    return n == 30 ? &F30 : nullptr;
}

Window* ZusatzfilterWindow(int n)
{
    using namespace filters::entries;
    static Window* const z[] = {&ZF01, &ZF02, &ZF03, &ZF04, &ZF05, &ZF06, &ZF07, &ZF08};
    return n >= 2 && n <= 9 ? z[n - 2] : nullptr;
}

Window* AnalyseWindow(int n)
{
    using namespace analysis::entries;
    static Window* const a[] = {&Analyse,      &TopFlop,        &filters::entries::frmFilterFlags,
                                &Ziehungsverlauf, &ZahlenFinder, &FormWMQ,
                                &ZahlenImTipp, &ZahlenImTippVergleichen, &tools::entries::TippAnalyser,
                                &generators::entries::FormVORGABETIPP};
    return n >= 0 && n <= 9 ? a[n] : nullptr;
}

Window* GewinneWindow(int n)
{
    using namespace analysis::entries;
    static Window* const g[] = {&TippsVergleichen, &TippsVergleichen2, &FormGEWINNE, &Trefferbilanz};
    return n >= 0 && n <= 3 ? g[n] : nullptr;
}

// The tool windows of the edit menu; nullptr for the items that are no window.
Window* EditWindow(int n)
{
    switch (n) {
    case 1: return &systems::entries::Systemauswahl;
    case 2: return &systems::entries::formLottoGarantie;
    case 3: return &filters::entries::frmMakro;
    case 4: return &tools::entries::Tippextraktor;
    case 7: return &generators::entries::FormSternEditor;
    case 8: return &generators::entries::formTippeditor;
    case 9: return &generators::entries::FormGruppen;
    case 10: return &tiplist::entries::FormScheinNrVergabe;
    case 14: return &generators::entries::frmGleichverteilung;
    default: return nullptr;
    }
}

bool EditItemAvailable(int n)
{
    if (Window* w = EditWindow(n))
        return *w != nullptr;
    switch (n) {
    case 0: return true;
    case 6: return true;   // duplicate removal
    case 11: return true;  // extraction from a base list
    case 12: return true;  // repair
    case 13: return true;  // own system
    case 5: return tools::entries::frmSpieleVerbinden != nullptr;
    default: return false;
    }
}

bool BackupExists()
{
    return tiplist::entries::TipListBackupExists && tiplist::entries::TipListBackupExists();
}

using MenuItem = frmMain::MenuItem;

// What each family of items is: its objectName (of the array's elements),
// the member that holds it, what it runs and whether that is there at all
// (nullptr: always). In the order of frmMain::MenuItem.
struct MenuFamily {
    MenuItem item;
    const char* name;
    QAction* frmMain::*single;
    ui::MenuArray frmMain::*array;
    void (*run)(frmMain&, int);
    bool (*available)(int);
};

constexpr bool MenuWindowThere(Window* w)
{
    return w && *w;
}

constexpr MenuFamily kMenuFamilies[] = {
    {MenuItem::Neu, "mnuNeu", &frmMain::mnuNeu, nullptr, [](frmMain& f, int) { f.mnuNeu_Click(); }, nullptr},
    {MenuItem::Oeffnen, "mnuÖffnen", &frmMain::mnuÖffnen, nullptr, [](frmMain& f, int) { f.BrowseTippliste(); },
     nullptr},
    {MenuItem::Loeschen, "mnuLöschen", &frmMain::mnuLöschen, nullptr, [](frmMain& f, int) { f.DeleteTippliste(); },
     nullptr},
    {MenuItem::Speichern, "mnuSpeichern", &frmMain::mnuSpeichern, nullptr, nullptr, nullptr},
    {MenuItem::SpeichernUnter, "mnuSpeichernUnter", &frmMain::mnuSpeichernUnter, nullptr,
     [](frmMain& f, int) { f.mnuSpeichernUnter_Click(); }, nullptr},
    {MenuItem::Close, "mnuClose", &frmMain::mnuClose, nullptr, [](frmMain&, int) { tiplist::Document::Instance().Close(); }, nullptr},
    {MenuItem::Druckersetup, "mnuDruckersetup", &frmMain::mnuDruckersetup, nullptr,
     [](frmMain&, int) { ShowToolWindow(slips::entries::FormResourceWriter, "Druckersetup"); },
     [](int) { return slips::entries::FormResourceWriter != nullptr; }},
    {MenuItem::Protokollblatt, "mnuProtokollblatt", nullptr, &frmMain::mnuProtokollblatt,
     [](frmMain& f, int i) { f.mnuProtokollblatt_Click(i); }, nullptr},
    {MenuItem::ImportItem, "mnuImportItem", nullptr, &frmMain::mnuImportItem,
     [](frmMain& f, int i) { f.mnuImportItem_Click(i); }, [](int) { return tools::entries::FormImpExp != nullptr; }},
    {MenuItem::ExportTippliste, "mnuExport_Tippliste", nullptr, &frmMain::mnuExport_Tippliste,
     [](frmMain& f, int i) { f.mnuExport_Tippliste_Click(i); },
     [](int i) { return i != 0 || tools::entries::FormImpExp != nullptr; }},
    {MenuItem::Recent, "mnuRecent", nullptr, &frmMain::mnuRecent, [](frmMain& f, int k) { f.mnuRecent_Click(k); },
     nullptr},
    {MenuItem::Beenden, "mnuBeenden", &frmMain::mnuBeenden, nullptr, [](frmMain& f, int) { f.mnuBeenden_Click(); },
     nullptr},
    {MenuItem::Edit, "mnuEdit", nullptr, &frmMain::mnuEdit, [](frmMain& f, int i) { f.mnuEdit_Click(i); },
     EditItemAvailable},
    {MenuItem::FilterItem, "mnuFilter_Item", nullptr, &frmMain::mnuFilter_Item,
     [](frmMain& f, int i) { f.mnuFilter_Item_Click(i); }, [](int i) { return MenuWindowThere(FilterWindow(i)); }},
    {MenuItem::Zusatzfilter, "mnuZusatzfilter", nullptr, &frmMain::mnuZusatzfilter,
     [](frmMain& f, int i) { f.mnuZusatzfilter_Click(i); },
     [](int i) {
         return i == 0 ? tiplist::entries::RestoreTipList != nullptr : MenuWindowThere(ZusatzfilterWindow(i));
     }},
    {MenuItem::Analyse, "mnuAnalyse", nullptr, &frmMain::mnuAnalyse, [](frmMain& f, int i) { f.mnuAnalyse_Click(i); },
     [](int i) { return MenuWindowThere(AnalyseWindow(i)); }},
    {MenuItem::Protokoll, "mnuProtokoll", &frmMain::mnuProtokoll, nullptr,
     [](frmMain& f, int) { f.mnuProtokoll_Click(); }, nullptr},
    {MenuItem::Tippreihen, "mnuTippreihen", &frmMain::mnuTippreihen, nullptr,
     [](frmMain& f, int) { f.mnuTippreihen_Click(); }, nullptr},
    {MenuItem::Spielschein, "mnuSpielschein", &frmMain::mnuSpielschein, nullptr,
     [](frmMain& f, int) { f.mnuSpielschein_Click(); }, [](int) { return slips::entries::PrintPreviewQX != nullptr; }},
    {MenuItem::Gewinne, "mnuGewinne", nullptr, &frmMain::mnuGewinne, [](frmMain& f, int i) { f.mnuGewinne_Click(i); },
     [](int i) { return MenuWindowThere(GewinneWindow(i)); }},
    {MenuItem::Ziehungen, "mnuZiehungen", &frmMain::mnuZiehungen, nullptr,
     [](frmMain& f, int) { f.mnuZiehungen_Click(); }, nullptr},
    {MenuItem::Sprache, "smnuSprache", nullptr, &frmMain::smnuSprache,
     [](frmMain& f, int i) { f.smnuSprache_Click(i); }, nullptr},
    {MenuItem::Toolbar, "mnuToolbar", nullptr, &frmMain::mnuToolbar, [](frmMain& f, int i) { f.mnuToolbar_Click(i); },
     nullptr},
    {MenuItem::Optionen, "mnuOptionen", &frmMain::mnuOptionen, nullptr,
     [](frmMain&, int) { ShowToolWindow(slips::entries::FormResourceWriter, "Optionen"); },
     [](int) { return slips::entries::FormResourceWriter != nullptr; }},
    {MenuItem::Hilfe, "smnuHilfe", nullptr, &frmMain::smnuHilfe, [](frmMain& f, int i) { f.smnuHilfe_Click(i); },
     nullptr},
    {MenuItem::CZF, "mnuCZF", &frmMain::mnuCZF, nullptr,
     [](frmMain&, int) { ShowToolWindow(draws::entries::FormCovertZhgFile, "ConvertZhgFile"); },
     [](int) { return draws::entries::FormCovertZhgFile != nullptr; }},
    {MenuItem::GridKontext, "mnuMainGridKontext", nullptr, &frmMain::mnuMainGridKontext,
     [](frmMain& f, int i) { f.mnuMainGridKontext_Click(i); }, nullptr},
    {MenuItem::Separator, "", nullptr, nullptr, nullptr, nullptr},
};

static_assert(std::size(kMenuFamilies) == static_cast<size_t>(MenuItem::Separator) + 1);
static_assert([] {
    for (size_t i = 0; i < std::size(kMenuFamilies); ++i)
        if (kMenuFamilies[i].item != static_cast<MenuItem>(i))
            return false;
    return true;
}());

const MenuFamily& FamilyOf(MenuItem item)
{
    return kMenuFamilies[static_cast<size_t>(item)];
}

// Where an entry of the menu table hangs, and the menus it opens.
enum class MenuPlace {
    Bar, Datei, Drucken, Import, Export, Bearbeiten, Filter, Zusatzfilter, Analyse, Gewinne, Extras, Sprache,
    Symbolleiste, Hilfe, Kontext, Count
};

// How the state rules set an item after it is built.
enum class MenuRule {
    Fixed,             // on while its window or routine is there
    OffAtStart,        // starts off
    ListOpen,          // on with an open list
    HasRows,           // on with at least one tip row
    BackupOnOpening,   // set as its menu opens: on with a backup to restore
    TwoRowsOnOpening,  // as its menu opens: two rows switch it on, fewer leave it
};

// One entry of the menu table: a title or submenu when `opens` is set, an
// item otherwise. Titles, submenus and separators carry their own name.
struct MenuTableRow {
    MenuPlace in;
    MenuItem item;
    int index;  // element of a control array; -1 for a single item
    QString caption;
    const char* shortcut = "";
    MenuRule rule = MenuRule::Fixed;
    bool hidden = false;
    bool checkable = false;
    MenuPlace opens = MenuPlace::Bar;
    const char* name = "";
    QMenu* frmMain::*menu = nullptr;  // the member that holds the menu it opens
};

MenuTableRow MenuOpening(MenuPlace in, MenuPlace opens, QMenu* frmMain::*menu, const char* name, const char* caption,
                         bool hidden = false)
{
    MenuTableRow r{in, MenuItem::Separator, -1, caption};
    r.opens = opens;
    r.menu = menu;
    r.name = name;
    r.hidden = hidden;
    return r;
}
MenuTableRow MenuSeparator(MenuPlace in, const char* name)
{
    MenuTableRow r{in, MenuItem::Separator, -1, "-"};
    r.name = name;
    return r;
}

// The menu bar and the grid's context menu, in the order they are shown.
const std::vector<MenuTableRow>& MenuTable()
{
    static const std::vector<MenuTableRow> table = [] {
        using P = MenuPlace;
        using R = MenuRule;
        std::vector<MenuTableRow> t;
        auto array = [&t](P in, MenuItem item, std::initializer_list<const char*> captions, int first = 0) {
            int i = first;
            for (const char* c : captions)
                t.push_back({in, item, i++, QString::fromUtf8(c)});
        };
        t.push_back(MenuOpening(P::Bar, P::Datei, nullptr, "mnuDatei(0)", "&Datei"));
        t.push_back({P::Datei, MenuItem::Neu, -1, "Neu", "Ctrl+N"});
        t.push_back({P::Datei, MenuItem::Oeffnen, -1, "Öffnen", "Ctrl+O"});
        t.push_back({P::Datei, MenuItem::Loeschen, -1, "Löschen", "Ctrl+L", R::ListOpen});
        t.push_back({P::Datei, MenuItem::Speichern, -1, "Speichern", "Ctrl+S", R::ListOpen, true});
        t.push_back({P::Datei, MenuItem::SpeichernUnter, -1, "Speichern", "Ctrl+U", R::ListOpen});
        t.push_back({P::Datei, MenuItem::Close, -1, "Schließen", "Ctrl+C"});
        t.push_back(MenuSeparator(P::Datei, "T1"));
        t.push_back({P::Datei, MenuItem::Druckersetup, -1, "Druckersetup"});
        t.push_back(MenuSeparator(P::Datei, "T2"));
        t.push_back(MenuOpening(P::Datei, P::Drucken, &frmMain::mnuDrucken, "mnuDrucken", "Drucken"));
        t.push_back({P::Drucken, MenuItem::Protokollblatt, 0, "Protokoll", "", R::ListOpen});
        t.push_back({P::Drucken, MenuItem::Protokollblatt, 1, "Tippreihenliste"});
        t.push_back(MenuOpening(P::Datei, P::Import, &frmMain::mnuImport, "mnuImport", "Import"));
        array(P::Import, MenuItem::ImportItem, {"Tippliste", " System"}, 1);
        t.push_back(MenuOpening(P::Datei, P::Export, &frmMain::mnuExport, "mnuExport", "Export"));
        array(P::Export, MenuItem::ExportTippliste, {"Tippliste", "Ziehungszahlen"});
        t.push_back(MenuSeparator(P::Datei, "T3"));
        for (int k = 1; k <= 4; ++k)
            t.push_back({P::Datei, MenuItem::Recent, k, "", "", R::Fixed, true});
        t.push_back(MenuSeparator(P::Datei, "T4"));
        t.push_back({P::Datei, MenuItem::Beenden, -1, "Beenden"});

        t.push_back(MenuOpening(P::Bar, P::Bearbeiten, &frmMain::mnuBearbeiten, "mnuBearbeiten", "B&earbeiten"));
        array(P::Bearbeiten, MenuItem::Edit,
              {"Ansicht aktualisieren", "Zahlenauswahl", "Grantieberechnung", "Filter-Makro-Editor", "Tippextraktor",
               "Tipplisten verbinden", "Mehrfachreihen Löschen", "Eurozahlen-Editor", "Tipp-/System-Editor",
               "Gruppenspiel", "Spielscheinnummern-Editor", "Tipps aus Basistipp extrahieren", "Tippliste reparieren",
               " Eigensystem aus Tippliste erstellen", "Gleichverteilung der Wahlzahlen"});
        t[t.size() - 15 + 6].rule = R::ListOpen;
        t[t.size() - 15 + 7].rule = R::HasRows;
        t[t.size() - 15 + 9].hidden = true;
        t[t.size() - 15 + 12].shortcut = "Ctrl+R";

        t.push_back(MenuOpening(P::Bar, P::Filter, &frmMain::mnuFilter, "mnuFilter", "&Filter"));
        for (int i = 0; i <= 30; ++i)
            t.push_back({P::Filter, MenuItem::FilterItem, i,
                         i <= 15   ? QString(filters::entries::MenuCaption(i))
                         : i == 20 ? QString("F20")
                                   : QString("F%1 -").arg(i)});

        t.push_back(MenuOpening(P::Bar, P::Zusatzfilter, &frmMain::hmnuZusatzfilter,
                                "hmnuZusatzfilter", "Zusatzfilter"));
        array(P::Zusatzfilter, MenuItem::Zusatzfilter,
              {"RESET", "-", "ZF01 - Folgereihe", "ZF02 - Kombibegrenzer", "ZF03 - Segmente", "ZF04 - Jahrestrend",
               "ZF05 - Nachbarzahlen", "ZF06 - Mod3", "ZF07 - Kolonnen", "ZF08 - WZ-Durchschnitt"});
        t[t.size() - 10].rule = R::BackupOnOpening;
        for (size_t k = t.size() - 8; k < t.size(); ++k)
            t[k].rule = R::TwoRowsOnOpening;

        t.push_back(MenuOpening(P::Bar, P::Analyse, &frmMain::hmnuAnalyse, "hmnuAnalyse", "&Analyse"));
        array(P::Analyse, MenuItem::Analyse,
              {"Zahlen unde Sterne", "Renner und Penner", "Filterflags der Zahlenreihen", "Ziehungsverlauf",
               "Zahlenfinder", "Wochen, Monate, Quartale", "Wahlzahl-Häufigkeit im Tipp", "Wahlzahlen vergleichen",
               "Tipp analysieren", "Vorgabe-Tipp erzeugen"});
        t[t.size() - 3].hidden = true;
        t[t.size() - 1].hidden = true;

        t.push_back({P::Bar, MenuItem::Protokoll, -1, "&Protokoll", "", R::ListOpen});
        t.push_back({P::Bar, MenuItem::Tippreihen, -1, "&Tippreihen", "", R::ListOpen});
        t.push_back({P::Bar, MenuItem::Spielschein, -1, "&Spielschein"});

        t.push_back(MenuOpening(P::Bar, P::Gewinne, &frmMain::hmnuGewinne, "hmnuGewinne", "&Gewinne"));
        array(P::Gewinne, MenuItem::Gewinne,
              {"Tipplisten vergleichen", "Tippreihen vergleichen", "Gewinne", "Trefferbilanz"});

        t.push_back({P::Bar, MenuItem::Ziehungen, -1, "&Ziehungen"});

        t.push_back(MenuOpening(P::Bar, P::Extras, &frmMain::mnuExtras, "mnuExtras", "E&xtras"));
        t.push_back(MenuOpening(P::Extras, P::Sprache, &frmMain::mnuSprache, "mnuSprache", "Sprache"));
        array(P::Sprache, MenuItem::Sprache, {"deutsch", "englisch", "französisch"});
        t.push_back(MenuOpening(P::Extras, P::Symbolleiste, &frmMain::mnuSymbolleiste,
                                "mnuSymbolleiste", "Symbolleiste"));
        array(P::Symbolleiste, MenuItem::Toolbar, {"kleine Symbole", "mittlere Symbole", "große Symbole"});
        for (size_t k = t.size() - 7; k < t.size(); ++k)
            t[k].checkable = t[k].item != MenuItem::Separator;
        t[t.size() - 5].rule = R::OffAtStart;   // französisch
        t.push_back({P::Extras, MenuItem::Optionen, -1, "Optionen"});

        t.push_back(MenuOpening(P::Bar, P::Hilfe, &frmMain::mnuHilfe, "mnuHilfe", "?"));
        // F1 is taken by the window's key handling, which opens the help
        t.push_back({P::Hilfe, MenuItem::Hilfe, 0, "Hilfe\tF1"});
        t.push_back({P::Hilfe, MenuItem::Hilfe, 2, "Info", "F3"});
        t.push_back({P::Hilfe, MenuItem::Hilfe, 4, "Update"});

        t.push_back({P::Bar, MenuItem::CZF, -1, "ConvertZhgFile", "", R::Fixed, true});

        t.push_back(MenuOpening(P::Bar, P::Kontext, &frmMain::hmnuMainGridKontext,
                                "hmnuMainGridKontext", "MainGridKontext", true));
        array(P::Kontext, MenuItem::GridKontext,
              {"Tippliste mischen", "Tippliste sortieren", "Gewinnzahlen hervorheben"});
        t.back().checkable = true;
        return t;
    }();
    return table;
}

// Sets every item of the menu table that follows `rule`.
void SetByMenuRule(frmMain& f, MenuRule rule, bool on)
{
    for (const MenuTableRow& row : MenuTable()) {
        if (row.rule != rule || row.item == MenuItem::Separator)
            continue;
        const MenuFamily& family = FamilyOf(row.item);
        QAction* a = row.index < 0 ? f.*family.single : (f.*family.array)(row.index);
        Enable(a, on, frmMain::MenuItemAvailable(row.item, row.index));
    }
}

// The window's own layout runs on every resize; the tool bar's height
// changes it as a resize would.
void LayOut(QWidget& w)
{
    QResizeEvent e(w.size(), w.size());
    QCoreApplication::sendEvent(&w, &e);
    // the tool windows' rectangle starts below the tool bar
    modMain::CalcChildArea();
}

// Buttons of 28, 40 or 52 pixels for index 0, 1, 2; stored for the next start.
void SetToolbarSize(frmMain& f, int index)
{
    const int px = 28 + 12 * index;
    f.Coolbar1->SetButtonSize(px, px);
    modSubroutinen::WriteIni("ALLGEMEIN", "Toolbar", std::to_string(index), gHauptIni);
    LayOut(f);
}

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// ---------------------------------------------------------------- building

bool frmMain::MenuItemAvailable(MenuItem item, int index)
{
    const auto there = FamilyOf(item).available;
    return !there || there(index);
}

void frmMain::RunMenuItem(MenuItem item, int index)
{
    if (const auto run = FamilyOf(item).run)
        run(*this, index);
}

void frmMain::BuildMenus()
{
    if (mAppName.empty())
        mAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    if (mRecentSection.empty())
        mRecentSection = "RecentFiles";

    QMenuBar* bar = menuBar();
    bar->setObjectName("frmMainMenu");
    // a lone Alt shows or hides the bar (the key preview), never moves into it
    ui::LeaveAltToTheWindow(bar);

    QMenu* menus[static_cast<size_t>(MenuPlace::Count)] = {};
    auto menuAt = [&menus](MenuPlace p) -> QMenu*& { return menus[static_cast<size_t>(p)]; };
    for (const MenuTableRow& row : MenuTable()) {
        QMenu* in = menuAt(row.in);
        if (row.opens != MenuPlace::Bar) {
            QMenu* m = row.in == MenuPlace::Bar ? ui::AddMenuTitle(bar, QString::fromUtf8(row.name), row.caption)
                                                : ui::AddSubmenu(in, QString::fromUtf8(row.name), row.caption);
            if (row.hidden)
                m->menuAction()->setVisible(false);
            menuAt(row.opens) = m;
            if (row.menu)
                this->*row.menu = m;
            continue;
        }
        if (row.item == MenuItem::Separator) {
            ui::AddMenuItem(in, QString::fromUtf8(row.name), "-");
            continue;
        }
        const MenuFamily& family = FamilyOf(row.item);
        const QString name = row.index < 0 ? QString::fromUtf8(family.name)
                                           : ui::ElementName(QString::fromUtf8(family.name), row.index);
        QAction* a = row.in == MenuPlace::Bar ? ui::AddMenuBarItem(bar, name, row.caption, row.shortcut)
                                              : ui::AddMenuItem(in, name, row.caption, row.shortcut);
        if (row.index < 0)
            this->*family.single = a;
        else
            (this->*family.array).Set(row.index, a);
        if (row.hidden)
            a->setVisible(false);
        if (row.checkable)
            a->setCheckable(true);
        if (row.rule == MenuRule::OffAtStart)
            a->setEnabled(false);
        if (a->isSeparator() || !family.run)
            continue;
        const MenuItem item = row.item;
        const int index = row.index;
        connect(a, &QAction::triggered, this, [this, item, index] { RunMenuItem(item, index); });
        if (!MenuItemAvailable(item, index))
            a->setEnabled(false);
    }
    mnuDatei.Set(0, menuAt(MenuPlace::Datei)->menuAction());
    connect(hmnuZusatzfilter, &QMenu::aboutToShow, this, [this] { hmnuZusatzfilter_Click(); });

    // Tool bar
    using K = ui::Coolbar::Kind;
    struct ButtonDef {
        const char* key;
        const char* caption;
        K kind;
        const char* tip;
    };
    const ButtonDef buttons[] = {
        {"btnFile", "Datei", K::DropDown, ""},         {"btnNew", "Neu", K::Button, "erstellen eines neuen Tipps"},
        {"btnOpen", "Öffnen", K::Button, ""},          {"btnDelete", "Löschen", K::Button, ""},
        {"btnDelete", "Löschen", K::Button, ""},       {"btnSave", "Speichern", K::Button, ""},
        {"btnEdit", "Bearbeiten", K::DropDown, ""},    {"btnFilter", "Filter", K::DropDown, ""},
        {"btnZusatzfilter", "Zusatzfilter", K::DropDown, ""}, {"btnAnalyse", "Analyse", K::DropDown, ""},
        {"btnShowLogfile", "Protokoll", K::Button, ""}, {"btnShowTipps", "Tipps", K::Button, ""},
        {"btnPrint", "Drucken", K::Button, ""},        {"btnWins", "Gewinne", K::DropDown, ""},
        {"btnWeels", "Ziehungen", K::Button, ""},      {"btnExtras", "Extras", K::DropDown, ""},
        {"btnHelp", "Hilfe", K::DropDown, ""},         {"btnMakro", "Makro", K::Split, ""},
    };
    for (const ButtonDef& b : buttons) {
        const int n = Coolbar1->ButtonCount() + 1;
        Coolbar1->AddButton(b.key, b.caption, b.kind, frame::ToolbarIcon(b.key, n == btnDeleteFull), b.tip);
    }
    Coolbar1->Button(btnDeleteFull)->setVisible(false);
    Coolbar1->Button(btnSave)->setEnabled(false);
    if (!MenuItemAvailable(MenuItem::Spielschein))
        Coolbar1->Button(btnPrint)->setEnabled(false);

    // drop-down items; each one runs what its menu item runs
    auto item = [this](int button, const QString& caption, bool available, std::function<void()> run) {
        QAction* a = Coolbar1->AddItem(button, caption);
        if (!a || a->isSeparator())
            return a;
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
        if (!available)
            a->setEnabled(false);
        return a;
    };
    // an item that does what a menu item does
    auto menuItem = [this, &item](int button, const QString& caption, MenuItem m, int index = -1) {
        return item(button, caption, MenuItemAvailable(m, index), [this, m, index] { RunMenuItem(m, index); });
    };
    menuItem(btnFile, "Neu", MenuItem::Neu);
    menuItem(btnFile, "Öffnen", MenuItem::Oeffnen);
    menuItem(btnFile, "Löschen", MenuItem::Loeschen);
    menuItem(btnFile, "Speichern", MenuItem::SpeichernUnter);
    item(btnFile, "-", true, {});
    menuItem(btnFile, "Druckersetup", MenuItem::Druckersetup);
    item(btnFile, "-", true, {});
    menuItem(btnFile, "Protokoll drucken", MenuItem::Protokollblatt, 0);
    menuItem(btnFile, "Tippreihenliste", MenuItem::Protokollblatt, 1);
    menuItem(btnFile, "Import - Tippliste", MenuItem::ImportItem, 1);
    menuItem(btnFile, "Import - Systeme", MenuItem::ImportItem, 2);
    menuItem(btnFile, "Export - Tippliste", MenuItem::ExportTippliste, 0);
    item(btnFile, "-", true, {});
    for (int k = 1; k <= 4; ++k)
        menuItem(btnFile, "", MenuItem::Recent, k)->setVisible(false);
    item(btnFile, "-", true, {});
    item(btnFile, "Beenden", true, [this] { close(); });

    const std::pair<const char*, int> editItems[] = {
        {"Ansicht aktualisieren", 0}, {"Zahlenauswahl", 1},       {"Garantieberechnung", 2},
        {"Filter-Makro-Editor", 3},   {"Eurozahlen-Editor", 7},   {"Tipplisten verbinden", 5},
        {"Tippextraktor", 4},         {"Mehrfach-Tippreihen löschen", 6}, {"Tipp-/System-Editor", 8},
        {"Gruppenspiel", 9}};
    for (const auto& [caption, index] : editItems)
        menuItem(btnEdit, caption, MenuItem::Edit, index);
    menuItem(btnEdit, "SpielscheinNr-Editor", MenuItem::Edit, 10);
    menuItem(btnEdit, "Tipps aus Basistipp extrahieren", MenuItem::Edit, 11);
    menuItem(btnEdit, "System aus Tippliste erstellen", MenuItem::Edit, 13);

    const char* filterItems[] = {"F01 - hoch/tief Zahlen", "F02 - gerade/ungerade Zahlen", "F03 - hoch/tief Endzahlen",
                                 "F04 - gerade/ungerade Endzahlen", "F05 - Anzahl Dekaden",
                                 "F06 - identische Abstände", "F07 - Zahlensumme", "F08 - IdentifikationsNr. (IdNr)",
                                 "F09 - Endziffernhäufung", "F10 - Zahlengitter", "F11 - Zwillinge, Drillinge...",
                                 "F12 - Spalten-Zahlenhäufung", "F13 - Bandbreite", "F14 - Primzahlen",
                                 "F15 - ID-Endziffer"};
    auto filterItem = [this](int n) {
        return [this, n] {
            if (mnuFilter_Item(n)->isEnabled())
                mnuFilter_Item_Click(n);
        };
    };
    for (int n = 1; n <= 15; ++n)
        item(btnFilter, filterItems[n - 1], MenuItemAvailable(MenuItem::FilterItem, n), filterItem(n));
    for (int n = 16; n <= 28; ++n)
        item(btnFilter, QString("Menu %1").arg(n), false, [] {})->setVisible(false);
    item(btnFilter, "-", true, {});
    item(btnFilter, "erfolgte Ziehungen", MenuItemAvailable(MenuItem::FilterItem, 30), filterItem(30));

    const char* zusatzItems[] = {"RESET", "-", "ZF01 - Folgereihe", "ZF02 - Kombinationen begrenzen",
                                 "ZF03 - Segmente filtern", "ZF04 - Jahrestrend", "ZF05 - Nachbarzahlen",
                                 "ZF06 - Mod3", "ZF07 - Kolonnen", "ZF08 - Verhältnis o/u Durchschnitt"};
    menuItem(btnZusatzfilter, zusatzItems[0], MenuItem::Zusatzfilter, 0);
    item(btnZusatzfilter, "-", true, {});
    for (int n = 3; n <= 10; ++n)
        menuItem(btnZusatzfilter, zusatzItems[n - 1], MenuItem::Zusatzfilter, n - 1);

    const char* analyseItems[] = {"Zahlen u. Sterne",         "Renner u. Penner",       "-",
                                  "Ziehungsverlauf",          "Zahlenfinder",           "Wochen, Monate, Quartale",
                                  "Wahlzahlen im Tipp",       "Wahlzahlen vergleichen", "Tipp analysieren",
                                  "Vorgabe-Tipp erzeugen"};
    for (int n = 1; n <= 10; ++n)
        menuItem(btnAnalyse, analyseItems[n - 1], MenuItem::Analyse, n - 1);

    for (int n = 1; n <= 4; ++n)
        menuItem(btnWins, mnuGewinne(n - 1)->text(), MenuItem::Gewinne, n - 1);

    // icon sizes and button texts from the tool bar keep their own ticks
    const char* sizes[] = {"Symbole - klein", "Symbole - mittel", "Symbole - groß"};
    for (int k = 1; k <= 3; ++k) {
        item(btnExtras, sizes[k - 1], true, [this, k] {
            for (int j = 1; j <= 3; ++j)
                Coolbar1->Item(btnExtras, j)->setChecked(j == k);
            SetToolbarSize(*this, k - 1);
        })->setCheckable(true);
    }
    item(btnExtras, "-", true, {});
    item(btnExtras, "Schaltertext", true, [this] {
        // a triggered checkable item has already flipped its tick
        const bool shown = Coolbar1->Item(btnExtras, 5)->isChecked();
        Coolbar1->SetTextShown(shown);
        modSubroutinen::WriteIni("ALLGEMEIN", "ToolbarText", shown ? "-1" : "0", gHauptIni);
        LayOut(*this);
    })->setCheckable(true);
    item(btnExtras, "-", true, {});
    menuItem(btnExtras, "Optionen", MenuItem::Optionen);

    for (int n : {1, 2, 3})
        menuItem(btnHelp, n == 1 ? "Hilfe" : n == 2 ? "Info" : "Update", MenuItem::Hilfe, (n - 1) * 2);

    item(btnMakro, "Makro-Editor", filters::entries::frmMakro != nullptr,
         [] { ShowToolWindow(filters::entries::frmMakro, "Makro-Editor"); });
    item(btnMakro, "Makro laden", true, [this] { LoadMakro(); });

    connect(Coolbar1, &ui::Coolbar::ButtonClick, this,
            [this](int index, const QString& key) { Coolbar1_ButtonClick(index, key.toStdString()); });
    connect(Coolbar1, &ui::Coolbar::ButtonDropDownClick, this,
            [this](int button, int it) { Coolbar1_ButtonDropDownClick(button, it); });
    ui::DockToEdge(Coolbar1, centralWidget(), ui::Edge::Top);

    // Status bar
    using S = ui::StatusBar::Style;
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440, S::Text, true);
    StatusBar1->AddPanel(1300, S::Date);
    StatusBar1->AddPanel(900, S::Time);
    StatusBar1->SetToolTip(1, "Nummer, Woche/Jahr und Datum der letzten Ziehung");
    StatusBar1->SetToolTip(2, "Zahlen der letzten Ziehung in Ziehungsfolge");
    StatusBar1->SetToolTip(3, "Zahlen der letzten Ziehung in numerischer Folge");
    StatusBar1->SetToolTip(5, "Datum");
    StatusBar1->SetToolTip(6, "Uhrzeit");
    connect(StatusBar1, &ui::StatusBar::PanelClick, this, [this](int p) { StatusBar1_PanelClick(p); });
    ui::DockToEdge(StatusBar1, centralWidget(), ui::Edge::Bottom);

    // Draws panel
    const char* captions[] = {"&Ziehung hinzufügen", "&Ziehung löschen", "Schli&eßen", "DOWNLOAD"};
    picButton->resize(picButton->width(), Twips::ToPixels(600));
    for (int i = 0; i < kDrawsButtons; ++i) {
        cmdButton[static_cast<size_t>(i)]->setText(captions[i]);
        connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // side by side from the left, 1920 twips each with 120 between, wider
    // where a caption needs it
    int left = Twips::ToPixels(120);
    for (DrawsButton i : {DrawsButton::Hinzufuegen, DrawsButton::Loeschen, DrawsButton::Download}) {
        QPushButton* b = Button(i);
        const int width = std::max(Twips::ToPixels(1920), ui::TextWidthNeeded(b));
        b->setGeometry(left, Twips::ToPixels(90), width, Twips::ToPixels(420));
        left += width + Twips::ToPixels(120);
    }
    QPushButton* schliessen = Button(DrawsButton::Schliessen);
    schliessen->setGeometry(Twips::ToPixels(8000), Twips::ToPixels(90),
                            std::max(Twips::ToPixels(1380), ui::TextWidthNeeded(schliessen)), Twips::ToPixels(420));
    if (!draws::entries::DownloadDrawData)
        Button(DrawsButton::Download)->setEnabled(false);
    chkShowGewinnklasse->setText("Gewinnklasse anzeigen");
    chkShowGewinnklasse->setGeometry(std::max(Twips::ToPixels(6360), left + Twips::ToPixels(120)), Twips::ToPixels(120),
                                     std::max(Twips::ToPixels(2400), ui::TextWidthNeeded(chkShowGewinnklasse)),
                                     Twips::ToPixels(360));

    // The menu bar is hidden at start: its items' short cuts belong to the
    // window as well, and Alt with a title's letter opens that menu (or runs
    // a title that is a command) while the bar is hidden.
    std::function<void(QMenu*)> keysOf = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu())
                keysOf(a->menu());
            else if (!a->shortcut().isEmpty())
                addAction(a);
        }
    };
    for (QAction* title : bar->actions()) {
        if (title->menu())
            keysOf(title->menu());
        else if (!title->shortcut().isEmpty())
            addAction(title);
        const QKeySequence letter = QKeySequence::mnemonic(title->text());
        if (letter.isEmpty())
            continue;
        auto* key = new QShortcut(letter, this);
        key->setObjectName("menuKey");
        connect(key, &QShortcut::activated, this, [this, title] {
            if (QMenu* m = title->menu())
                ui::PopupMenu(m, centralWidget()->mapToGlobal(QPoint(0, 0)));
            else
                title->trigger();
        });
    }

    ApplyToolbarSettings();
    UpdateToolbarState();
}

void frmMain::ApplyToolbarSettings()
{
    // a size the program never writes falls back to the default, large
    std::string t = modSubroutinen::ReadIni("ALLGEMEIN", "Toolbar", "", gHauptIni);
    long size = MenuTrimmed(t).empty() ? 2 : vb::ValLong(t);
    if (size < 0 || size > 2)
        size = 2;
    mnuToolbar_Click(static_cast<int>(size));
    for (int k = 1; k <= 3; ++k)
        Coolbar1->Item(btnExtras, k)->setChecked(k == size + 1);

    std::string u = modSubroutinen::ReadIni("ALLGEMEIN", "ToolbarText", "", gHauptIni);
    const bool shown = MenuTrimmed(u).empty() || vb::ValLong(u) != 0;
    Coolbar1->SetTextShown(shown);
    Coolbar1->Item(btnExtras, 5)->setChecked(shown);
}

void frmMain::ShowMenus(bool visible)
{
    for (QAction* a : {mnuDatei(0), mnuBearbeiten->menuAction(), mnuFilter->menuAction(),
                       hmnuZusatzfilter->menuAction(), hmnuAnalyse->menuAction(), mnuProtokoll, mnuTippreihen,
                       mnuSpielschein, hmnuGewinne->menuAction(), mnuZiehungen, mnuExtras->menuAction(),
                       mnuHilfe->menuAction()})
        if (a)
            a->setVisible(visible);
    menuBar()->setVisible(visible);
    // the bar's own mnemonics serve while it is shown
    for (QShortcut* key : findChildren<QShortcut*>("menuKey"))
        key->setEnabled(!visible);
}

// ------------------------------------------------------------ tool bar

void frmMain::mnuToolbar_Click(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i <= 2; ++i)
        mnuToolbar(i)->setChecked(i == index);
    SetToolbarSize(*this, index);
}

void frmMain::Coolbar1_ButtonClick(int index, const std::string& key)
{
    StatusBar1->SetText(4, "");
    if (key == "btnNew")
        mnuNeu_Click();
    else if (key == "btnOpen")
        BrowseTippliste();
    else if (key == "btnDelete") {
        if (gTipplisteDatei.empty())
            return;
        DeleteTippliste();
        UpdateToolbarState();
        // a list kept by answering No keeps its name in the caption
        if (gTipplisteDatei.empty())
            SetListCaption("");
    } else if (key == "btnSave")
        mnuSpeichernUnter_Click();
    else if (key == "btnShowLogfile")
        mnuProtokoll_Click();
    else if (key == "btnShowTipps")
        mnuTippreihen_Click();
    else if (key == "btnPrint")
        mnuSpielschein_Click();
    else if (key == "btnWeels")
        mnuZiehungen_Click();
    else if (key == "btnMakro")
        RunMakro();
    Enable(Coolbar1->Button(btnSave), TippRows() >= 1);
}

void frmMain::Coolbar1_ButtonDropDownClick(int button, int item)
{
    Enable(Coolbar1->Item(btnEdit, 8), TippRows() > 1);
}

int frmMain::TippRows() const
{
    if (MenuTrimmed(gTipplisteDatei).empty())
        return 0;
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(gTipplisteDatei, ec);
    return ec ? 0 : static_cast<int>(bytes / sizeof(TippSatz));
}

void frmMain::UpdateToolbarState()
{
    const int r = TippRows();
    const bool list = !MenuTrimmed(gTipplisteDatei).empty();
    Enable(Coolbar1->Button(btnSave), r > 0);
    Enable(Coolbar1->Button(btnDeleteEmpty), false);
    Coolbar1->Button(btnDeleteEmpty)->setVisible(r < 1);
    Enable(Coolbar1->Button(btnDeleteFull), r > 0);
    Coolbar1->Button(btnDeleteFull)->setVisible(r > 0);
    Enable(Coolbar1->Item(btnEdit, 8), r > 1);
    Enable(Coolbar1->Item(btnEdit, 5), r > 1, MenuItemAvailable(MenuItem::Edit, 7));
    Enable(Coolbar1->Item(btnZusatzfilter, 1), BackupExists(), MenuItemAvailable(MenuItem::Zusatzfilter, 0));
    for (int i = 3; i <= Coolbar1->ItemCount(btnZusatzfilter); ++i)
        Enable(Coolbar1->Item(btnZusatzfilter, i), r > 1, MenuItemAvailable(MenuItem::Zusatzfilter, i - 1));
    Enable(Coolbar1->Item(btnFilter, 30), r > 1, MenuItemAvailable(MenuItem::FilterItem, 30));
    SetByMenuRule(*this, MenuRule::HasRows, r > 0);
    SetByMenuRule(*this, MenuRule::ListOpen, list);
    Enable(Coolbar1->Item(btnFile, 3), mnuLöschen->isEnabled());
    Enable(Coolbar1->Item(btnFile, 4), mnuSpeichernUnter->isEnabled());
}

void frmMain::hmnuZusatzfilter_Click()
{
    SetByMenuRule(*this, MenuRule::BackupOnOpening, BackupExists());
    if (TippRows() >= 2)
        SetByMenuRule(*this, MenuRule::TwoRowsOnOpening, true);
}

void frmMain::LoadMakro()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Laden";
    req.initial = platform::ProgPath("Makro");
    req.filter = "Filter-Makro (*.mak)|*.mak| ";
    if (auto chosen = platform::modal::ChooseFile(req); chosen && !chosen->empty())
        gMakroDatei = *chosen;
    ShowMakroPanel();
    modSubroutinen::WriteIni("Filter-Makro", "Name", gMakroDatei, gHauptIni);
}

void frmMain::ShowMakroPanel()
{
    const std::string text = frame::MacroPanelText(gMakroDatei);
    StatusBar1->SetText(3, ui::q(text));
    StatusBar1->SetWidth(3, frame::PanelWidth(text));
    StatusBar1->SetToolTip(3, ui::q(gMakroDatei));
}

void frmMain::SetListCaption(const std::string& listPath)
{
    setWindowTitle(Q(modSubroutinen::BuildCaption(platform::FileNamePart(platform::ToUtf8(listPath)))));
}

// ------------------------------------------------------------ menu clicks

void frmMain::smnuSprache_Click(int index)
{
    std::vector<QAction*> items;
    for (int i = 0; i <= 2; ++i)
        items.push_back(smnuSprache(i));
    modSprache::smnuSprache_Click(static_cast<int16_t>(index), items);
}

void frmMain::mnuFilter_Item_Click(int index)
{
    if (Window* w = FilterWindow(index))
        ShowToolWindow(*w, mnuFilter_Item(index)->text());
}

void frmMain::mnuZusatzfilter_Click(int index)
{
    // RESET and every additional filter rewrite the list
    if (!ListeAenderbar())
        return;
    if (index == 0) {
        if (!tiplist::entries::RestoreTipList)
            return;
        ReplaceRows([](const std::string&, std::string*) { return tiplist::entries::RestoreTipList(-1); }, false,
                    tiplist::Document::Counts::Unknown);
        return;
    }
    if (Window* w = ZusatzfilterWindow(index))
        ShowToolWindow(*w, mnuZusatzfilter(index)->text());
}

void frmMain::mnuAnalyse_Click(int index)
{
    Window* w = AnalyseWindow(index);
    if (!w || !*w)
        return;
    if (index == 1)
        tiplist::Document::Instance().Close();
    ShowToolWindow(*w, mnuAnalyse(index)->text());
}

void frmMain::mnuGewinne_Click(int index)
{
    if (Window* w = GewinneWindow(index))
        ShowToolWindow(*w, mnuGewinne(index)->text());
}

void frmMain::mnuImportItem_Click(int index)
{
    if (tools::entries::FormImpExp)
        tools::entries::FormImpExp(std::to_string(index + 1));
}

void frmMain::mnuExport_Tippliste_Click(int index)
{
    if (index == 0) {
        if (tools::entries::FormImpExp)
            tools::entries::FormImpExp("1");
    } else {
        ExportZiehungenAsTippliste();
    }
}

void frmMain::mnuEdit_Click(int index)
{
    // the slip numbers, the extraction and the repair rewrite the list
    if ((index == 10 || index == 11 || index == 12) && !ListeAenderbar())
        return;
    if (Window* w = EditWindow(index)) {
        if (!*w)
            return;
        if (index == 1)
            HideViews();
        if (index == 8 || index == 9)
            tiplist::Document::Instance().Close();
        // the even distribution works with the open list's number choice
        if (index == 14 && !gTipplisteIni.empty())
            Zahlenauswahl::SetzeGlobale(
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", gTipplisteIni, 1024),
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", gTipplisteIni, 1024));
        ShowToolWindow(*w, mnuEdit(index)->text());
        return;
    }
    switch (index) {
    case 0:
        Fill_Grid1(gTipplisteDatei, false);
        break;
    case 6:
        DeleteMehrfachTippreihen_Click();
        break;
    case 11:
        ExtractTippFromBase();
        break;
    default:
        EditListCommand(index);
    }
}

void frmMain::mnuSpielschein_Click()
{
    if (!slips::entries::PrintPreviewQX)
        return;
    HideViews();
    ShowToolWindow(slips::entries::PrintPreviewQX, "Spielschein");
}

void frmMain::mnuBeenden_Click()
{
    mBeenden = true;
    close();
}

// ------------------------------------------------------------ recent files

void frmMain::LoadRecentFiles(const std::string& section)
{
    for (int k = 1; k <= 4; ++k) {
        const std::string value = platform::registry::GetSetting(mAppName, section, std::to_string(k));
        QAction* menuItem = mnuRecent(k);
        QAction* barItem = Coolbar1->Item(btnFile, 13 + k);
        const bool show = !value.empty() && FileExists(value);
        if (show) {
            const QString caption = ui::q(frame::RecentCaption(k, value));
            menuItem->setText(caption);
            ui::SetTag(menuItem, Q(value));
            barItem->setText(caption);
        }
        menuItem->setVisible(show);
        barItem->setVisible(show);
    }
}

static frame::RecentList ReadRecent(const std::string& app, const std::string& section)
{
    frame::RecentList list;
    for (int k = 1; k <= 4; ++k)
        list[static_cast<size_t>(k - 1)] = platform::registry::GetSetting(app, section, std::to_string(k));
    return list;
}

static void WriteRecent(const std::string& app, const std::string& section, const frame::RecentList& list)
{
    std::vector<std::pair<std::string, std::string>> values;
    for (int k = 1; k <= 4; ++k)
        values.emplace_back(std::to_string(k), list[static_cast<size_t>(k - 1)]);
    platform::registry::SaveSettings(app, section, values);
}

// Entries are kept in UTF-8 whatever the file system's spelling of the name.
void frmMain::AddRecentFile(const std::string& path, const std::string& section)
{
    mBehalten.push_back(path);
    WriteRecent(mAppName, section, frame::RecentAdd(ReadRecent(mAppName, section), platform::ToUtf8(path)));
}

void frmMain::RemoveRecentFile(const std::string& path, const std::string& section)
{
    WriteRecent(mAppName, section, frame::RecentRemove(ReadRecent(mAppName, section), platform::ToUtf8(path)));
}

// The user's lists whose names the clean-up could take for one of its own
// (any ending but ".qxt"), kept across runs: a list opened once stays the
// user's however many other lists follow it.
static constexpr const char* kEigeneListen = "EigeneListen";

static std::vector<std::string> ReadEigeneListen(const std::string& app)
{
    std::vector<std::string> out;
    for (int k = 1;; ++k) {
        std::string v = platform::registry::GetSetting(app, kEigeneListen, std::to_string(k));
        if (v.empty())
            return out;
        out.push_back(std::move(v));
    }
}

void frmMain::CleanTippOrdner()
{
    std::vector<std::string> eigene;
    auto merken = [&](const std::string& p) {
        if (!p.empty() && !p.ends_with(".qxt") && FileExists(p) &&
            std::find(eigene.begin(), eigene.end(), p) == eigene.end())
            eigene.push_back(p);
    };
    const std::vector<std::string> gemerkt = ReadEigeneListen(mAppName);
    for (const std::string& p : gemerkt)
        merken(p);   // a list gone meanwhile is forgotten
    for (const std::string& p : mBehalten)
        merken(p);
    if (eigene != gemerkt) {
        std::vector<std::pair<std::string, std::string>> values;
        for (size_t k = 0; k < std::max(eigene.size(), gemerkt.size()); ++k)
            values.emplace_back(std::to_string(k + 1), k < eigene.size() ? eigene[k] : std::string());
        platform::registry::SaveSettings(mAppName, kEigeneListen, values);
    }

    std::vector<std::string> behalten = mBehalten;
    behalten.insert(behalten.end(), eigene.begin(), eigene.end());
    behalten.push_back(gTipplisteDatei);
    for (const std::string& r : ReadRecent(mAppName, mRecentSection))
        behalten.push_back(platform::ResolveCase(r));
    for (const std::string& b : modFunc::UnrestoredBackups())
        behalten.push_back(b);
    // an empty new list goes, and with it its entry in the recent files
    for (const std::string& weg : modSubroutinen::CleanTippOrdner(
             behalten, mNeuAngelegt, {modTrefferbilanz::kHitsDatei, modTrefferbilanz::kTippHitsDatei}))
        RemoveRecentFile(weg, mRecentSection);
}

void frmMain::mnuRecent_Click(int index)
{
    QAction* item = mnuRecent(index);
    if (!item)
        return;
    // the entry is stored in UTF-8; the file may be spelt otherwise on disk
    const std::string entry = ui::Tag(item).toStdString();
    const std::string path = platform::ResolveCase(entry);
    if (!FileExists(path)) {
        ShowMsgBox("Datei " + entry + " wurde gelöscht.", modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly,
                   "Datei nicht gefunden");
        RemoveRecentFile(path, mRecentSection);
        LoadRecentFiles(mRecentSection);
        return;
    }
    gZahlenauswahl.fill(0);
    gBankauswahl.fill(0);
    gFilterVerwendet.fill(0);
    tiplist::Document::Instance().Open(path, TipListSides::Companion(path));
    SetupGrid1(path);
    Fill_Grid1(path, false);
    SetListCaption(path);

    ReadFilterVerwendet();
    Reload_Filtersummen();
    mnuTippreihen_Click();
    RemoveRecentFile(path, mRecentSection);
    AddRecentFile(path, mRecentSection);
    LoadRecentFiles(mRecentSection);
    ShowTippwahlSumme();
}

// ------------------------------------------------------ status bar, draws panel

void frmMain::ShowLastZiehung()
{
    if (MenuTrimmed(gZiehungsDatei).empty())
        return;
    if (!FileExists(gZiehungsDatei)) {
        StatusBar1->SetText(4, ui::q("FEHLER: " + gZiehungsDatei + " fehlt!"));
        return;
    }
    RecordFile<ZiehungSatz> file(gZiehungsDatei, true);
    const int64_t n = file.Count();
    if (n <= 0 || !file.Read(n, gZiehung))
        return;
    const frame::LastDraw d = frame::DescribeLastDraw(n, gZiehung, gTausenderTrenner);
    StatusBar1->SetText(1, Q(d.panel1));
    StatusBar1->SetWidth(1, frame::PanelWidth(d.panel1));
    // numbers that are no valid draw leave the latest draw as it was
    if (!d.numbersValid)
        return;
    gLetzteZiehung = d.zahlen;
    gLetzteEurozahlen = d.eurozahlen;
    gLetzteZiehungIdNr = d.idNr;
    StatusBar1->SetText(2, Q(d.panel2));
    StatusBar1->SetWidth(2, frame::PanelWidth(d.panel2));
}

void frmMain::StatusBar1_PanelClick(int)
{
    // without the report window there is nothing to offer
    if (!filters::entries::frmINFO)
        return;
    if (ShowMsgBox("Möchten Sie das Ergebnis der Makro-Filterung analysieren?",
                   modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, "Filterergebnis prüfen?") == modSevMsgbox::vbYes)
        ShowToolWindow(filters::entries::frmINFO, "Filterergebnis");
}

void frmMain::cmdButton_Click(int index)
{
    const auto button = static_cast<DrawsButton>(index);
    // new rows and deletions work on the grid's rows; closing and the
    // download answer without them
    if (!ZQGrid->isVisibleTo(this) && (button == DrawsButton::Hinzufuegen || button == DrawsButton::Loeschen))
        return;
    switch (button) {
    case DrawsButton::Hinzufuegen:
        ZQGrid_NewDrawRow();
        break;
    case DrawsButton::Loeschen:
        gAntwort = ShowMsgBox("Möchten Sie die gewählte Ziehung wirklich löschen?",
                              modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion | modSevMsgbox::vbDefaultButton2,
                              mAppName);
        if (gAntwort == modSevMsgbox::vbYes)
            ZQGrid_DeleteDrawRow();
        break;
    case DrawsButton::Schliessen:
        // a complete draw being added is kept, as leaving its row would keep it
        if (mDraws.NeueZeile() && draws::NeueZeileVollstaendig(mDraws.Row(mDraws.Rows())))
            NeueZiehungSpeichern();
        ZeigePasteBox(false);
        ZQGrid->hide();
        picButton->hide();
        if (systems::entries::WriteAusbleiberRanking)
            systems::entries::WriteAusbleiberRanking();
        Form_Activate();
        break;
    case DrawsButton::Download:
        if (Button(DrawsButton::Download)->text().toUpper() == "UPLOAD") {
            if (draws::entries::UploadZiehungen)
                draws::entries::UploadZiehungen();
            break;
        }
        ZiehungenHerunterladen();
        break;
    default:
        break;
    }
}

void frmMain::OpenToolWindow(void (*window)(), const QString& name)
{
    ShowToolWindow(window, name);
}
