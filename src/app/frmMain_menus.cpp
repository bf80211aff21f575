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
#include "draws/Entries.h"
#include "filters/Entries.h"
#include "generators/Entries.h"
#include "slips/Entries.h"
#include "systems/Entries.h"
#include "systems/Zahlenauswahl.h"
#include "tiplist/Entries.h"
#include "tiplist/modFunc.h"
#include "tools/Entries.h"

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

#include <filesystem>
#include <functional>
#include <set>

namespace {

using Window = void (*)();
using modDateiOperationen::FileExists;
using modSevMsgbox::ShowMsgBox;

// Tool-bar buttons by number, as the command states address them.
enum Btn {
    btnFile = 1, btnNew, btnOpen, btnDeleteEmpty, btnDeleteFull, btnSave, btnEdit, btnFilter, btnZusatzfilter,
    btnAnalyse, btnShowLogfile, btnShowTipps, btnPrint, btnWins, btnWeels, btnExtras, btnHelp, btnMakro
};

// Operations below that are still stubs; the items leading to them stay
// disabled. Remove a name here when its operation is built.
const std::set<std::string>& Stubs()
{
    static const std::set<std::string> s = {};
    return s;
}
bool Built(const std::string& operation)
{
    return !Stubs().count(operation);
}

// An item that cannot work yet keeps the mark "unbuilt"; every enable goes
// through Enable so that the state rules never switch it on.
void MarkBuilt(QObject* o, bool built)
{
    if (!o)
        return;
    o->setProperty("unbuilt", !built);
    // a hidden item reports itself disabled: only ever switch off here
    if (built)
        return;
    if (auto* a = qobject_cast<QAction*>(o))
        a->setEnabled(false);
    else if (auto* w = qobject_cast<QWidget*>(o))
        w->setEnabled(false);
}
bool IsUnbuilt(const QObject* o)
{
    return o && o->property("unbuilt").toBool();
}
void Enable(QAction* a, bool on)
{
    if (a)
        a->setEnabled(on && !IsUnbuilt(a));
}
void Enable(QWidget* w, bool on)
{
    if (w)
        w->setEnabled(on && !IsUnbuilt(w));
}

void Bind(QAction* a, bool built, std::function<void()> run)
{
    if (!a)
        return;
    QObject::connect(a, &QAction::triggered, a, [run = std::move(run)] { run(); });
    MarkBuilt(a, built);
}

std::string MenuTrimmed(const std::string& s)
{
    const size_t b = s.find_first_not_of(' ');
    if (b == std::string::npos)
        return {};
    return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// A window of another part, shown only when it is built; a failure while
// showing it is not the menu's to report.
void Show(Window w)
{
    if (!w)
        return;
    try {
        w();
    } catch (...) {
    }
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

bool EditItemBuilt(int n)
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

void frmMain::BuildMenus()
{
    if (mAppName.empty())
        mAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    if (mRecentSection.empty())
        mRecentSection = "RecentFiles";

    QMenuBar* bar = menuBar();
    bar->setObjectName("frmMainMenu");

    // Datei
    QMenu* datei = ui::AddMenuTitle(bar, "mnuDatei(0)", "&Datei");
    mnuDatei.Set(0, datei->menuAction());
    mnuNeu = ui::AddMenuItem(datei, "mnuNeu", "Neu", "Ctrl+N");
    mnuÖffnen = ui::AddMenuItem(datei, "mnuÖffnen", "Öffnen", "Ctrl+O");
    mnuLöschen = ui::AddMenuItem(datei, "mnuLöschen", "Löschen", "Ctrl+L");
    mnuSpeichern = ui::AddMenuItem(datei, "mnuSpeichern", "Speichern", "Ctrl+S");
    mnuSpeichern->setVisible(false);
    mnuSpeichernUnter = ui::AddMenuItem(datei, "mnuSpeichernUnter", "Speichern", "Ctrl+U");
    mnuClose = ui::AddMenuItem(datei, "mnuClose", "Schließen", "Ctrl+C");
    ui::AddMenuItem(datei, "T1", "-");
    mnuDruckersetup = ui::AddMenuItem(datei, "mnuDruckersetup", "Druckersetup");
    ui::AddMenuItem(datei, "T2", "-");
    mnuDrucken = ui::AddSubmenu(datei, "mnuDrucken", "Drucken");
    mnuProtokollblatt.Set(0, ui::AddMenuItem(mnuDrucken, "mnuProtokollblatt(0)", "Protokoll"));
    mnuProtokollblatt.Set(1, ui::AddMenuItem(mnuDrucken, "mnuProtokollblatt(1)", "Tippreihenliste"));
    mnuImport = ui::AddSubmenu(datei, "mnuImport", "Import");
    mnuImportItem.Set(1, ui::AddMenuItem(mnuImport, "mnuImportItem(1)", "Tippliste"));
    mnuImportItem.Set(2, ui::AddMenuItem(mnuImport, "mnuImportItem(2)", " System"));
    mnuExport = ui::AddSubmenu(datei, "mnuExport", "Export");
    mnuExport_Tippliste.Set(0, ui::AddMenuItem(mnuExport, "mnuExport_Tippliste(0)", "Tippliste"));
    mnuExport_Tippliste.Set(1, ui::AddMenuItem(mnuExport, "mnuExport_Tippliste(1)", "Ziehungszahlen"));
    ui::AddMenuItem(datei, "T3", "-");
    for (int k = 1; k <= 4; ++k) {
        QAction* a = ui::AddMenuItem(datei, ui::ElementName("mnuRecent", k), "");
        a->setVisible(false);
        mnuRecent.Set(k, a);
    }
    ui::AddMenuItem(datei, "T4", "-");
    mnuBeenden = ui::AddMenuItem(datei, "mnuBeenden", "Beenden");

    // Bearbeiten
    mnuBearbeiten = ui::AddMenuTitle(bar, "mnuBearbeiten", "B&earbeiten");
    const char* edit[] = {"Ansicht aktualisieren", "Zahlenauswahl", "Grantieberechnung", "Filter-Makro-Editor",
                          "Tippextraktor", "Tipplisten verbinden", "Mehrfachreihen Löschen", "Eurozahlen-Editor",
                          "Tipp-/System-Editor", "Gruppenspiel", "Spielscheinnummern-Editor",
                          "Tipps aus Basistipp extrahieren", "Tippliste reparieren",
                          " Eigensystem aus Tippliste erstellen", "Gleichverteilung der Wahlzahlen"};
    for (int i = 0; i <= 14; ++i)
        mnuEdit.Set(i, ui::AddMenuItem(mnuBearbeiten, ui::ElementName("mnuEdit", i), edit[i], i == 12 ? "Ctrl+R" : ""));
    mnuEdit(9)->setVisible(false);

    // Filter
    mnuFilter = ui::AddMenuTitle(bar, "mnuFilter", "&Filter");
    for (int i = 0; i <= 30; ++i) {
        QString caption = i <= 15   ? QString(filters::entries::MenuCaption(i))
                          : i == 20 ? QString("F20")
                                    : QString("F%1 -").arg(i);
        mnuFilter_Item.Set(i, ui::AddMenuItem(mnuFilter, ui::ElementName("mnuFilter_Item", i), caption));
    }

    // Zusatzfilter
    hmnuZusatzfilter = ui::AddMenuTitle(bar, "hmnuZusatzfilter", "Zusatzfilter");
    const char* zusatz[] = {"RESET", "-", "ZF01 - Folgereihe", "ZF02 - Kombibegrenzer", "ZF03 - Segmente",
                            "ZF04 - Jahrestrend", "ZF05 - Nachbarzahlen", "ZF06 - Mod3", "ZF07 - Kolonnen",
                            "ZF08 - WZ-Durchschnitt"};
    for (int i = 0; i <= 9; ++i)
        mnuZusatzfilter.Set(i, ui::AddMenuItem(hmnuZusatzfilter, ui::ElementName("mnuZusatzfilter", i), zusatz[i]));

    // Analyse
    hmnuAnalyse = ui::AddMenuTitle(bar, "hmnuAnalyse", "&Analyse");
    const char* analyse[] = {"Zahlen unde Sterne",       "Renner und Penner",           "Filterflags der Zahlenreihen",
                             "Ziehungsverlauf",          "Zahlenfinder",                "Wochen, Monate, Quartale",
                             "Wahlzahl-Häufigkeit im Tipp", "Wahlzahlen vergleichen",   "Tipp analysieren",
                             "Vorgabe-Tipp erzeugen"};
    for (int i = 0; i <= 9; ++i)
        mnuAnalyse.Set(i, ui::AddMenuItem(hmnuAnalyse, ui::ElementName("mnuAnalyse", i), analyse[i]));
    mnuAnalyse(7)->setVisible(false);
    mnuAnalyse(9)->setVisible(false);

    mnuProtokoll = ui::AddMenuBarItem(bar, "mnuProtokoll", "&Protokoll");
    mnuTippreihen = ui::AddMenuBarItem(bar, "mnuTippreihen", "&Tippreihen");
    mnuSpielschein = ui::AddMenuBarItem(bar, "mnuSpielschein", "&Spielschein");

    hmnuGewinne = ui::AddMenuTitle(bar, "hmnuGewinne", "&Gewinne");
    const char* gewinne[] = {"Tipplisten vergleichen", "Tippreihen vergleichen", "Gewinne", "Trefferbilanz"};
    for (int i = 0; i <= 3; ++i)
        mnuGewinne.Set(i, ui::AddMenuItem(hmnuGewinne, ui::ElementName("mnuGewinne", i), gewinne[i]));

    mnuZiehungen = ui::AddMenuBarItem(bar, "mnuZiehungen", "&Ziehungen");

    // Extras
    mnuExtras = ui::AddMenuTitle(bar, "mnuExtras", "E&xtras");
    mnuSprache = ui::AddSubmenu(mnuExtras, "mnuSprache", "Sprache");
    const char* sprache[] = {"deutsch", "englisch", "französisch"};
    for (int i = 0; i <= 2; ++i) {
        QAction* a = ui::AddMenuItem(mnuSprache, ui::ElementName("smnuSprache", i), sprache[i]);
        a->setCheckable(true);
        smnuSprache.Set(i, a);
    }
    smnuSprache(2)->setEnabled(false);
    mnuSymbolleiste = ui::AddSubmenu(mnuExtras, "mnuSymbolleiste", "Symbolleiste");
    const char* groesse[] = {"kleine Symbole", "mittlere Symbole", "große Symbole"};
    for (int i = 0; i <= 2; ++i) {
        QAction* a = ui::AddMenuItem(mnuSymbolleiste, ui::ElementName("mnuToolbar", i), groesse[i]);
        a->setCheckable(true);
        mnuToolbar.Set(i, a);
    }
    mnuOptionen = ui::AddMenuItem(mnuExtras, "mnuOptionen", "Optionen");

    // ?
    mnuHilfe = ui::AddMenuTitle(bar, "mnuHilfe", "?");
    // F1 is taken by the window's key handling, which opens the help
    smnuHilfe.Set(0, ui::AddMenuItem(mnuHilfe, "smnuHilfe(0)", "Hilfe\tF1"));
    smnuHilfe.Set(2, ui::AddMenuItem(mnuHilfe, "smnuHilfe(2)", "Info", "F3"));
    smnuHilfe.Set(4, ui::AddMenuItem(mnuHilfe, "smnuHilfe(4)", "Update"));

    mnuCZF = ui::AddMenuBarItem(bar, "mnuCZF", "ConvertZhgFile");
    mnuCZF->setVisible(false);

    hmnuMainGridKontext = ui::AddMenuTitle(bar, "hmnuMainGridKontext", "MainGridKontext");
    hmnuMainGridKontext->menuAction()->setVisible(false);
    const char* kontext[] = {"Tippliste mischen", "Tippliste sortieren", "Gewinnzahlen hervorheben"};
    for (int i = 0; i <= 2; ++i)
        mnuMainGridKontext.Set(i, ui::AddMenuItem(hmnuMainGridKontext, ui::ElementName("mnuMainGridKontext", i),
                                                  kontext[i]));
    mnuMainGridKontext(2)->setCheckable(true);

    // what each item does
    Bind(mnuNeu, Built("mnuNeu_Click"), [this] { mnuNeu_Click(); });
    Bind(mnuÖffnen, Built("BrowseTippliste"), [this] { BrowseTippliste(); });
    Bind(mnuLöschen, Built("DeleteTippliste"), [this] { DeleteTippliste(); });
    Bind(mnuSpeichernUnter, Built("mnuSpeichernUnter_Click"), [this] { mnuSpeichernUnter_Click(); });
    Bind(mnuClose, true, [this] { CLOSE_TIPPLISTE(); });
    Bind(mnuDruckersetup, slips::entries::FormResourceWriter, [] { Show(slips::entries::FormResourceWriter); });
    for (int i : {0, 1})
        Bind(mnuProtokollblatt(i), Built("mnuProtokollblatt_Click"), [this, i] { mnuProtokollblatt_Click(i); });
    for (int i : {1, 2})
        Bind(mnuImportItem(i), tools::entries::FormImpExp, [this, i] { mnuImportItem_Click(i); });
    Bind(mnuExport_Tippliste(0), tools::entries::FormImpExp, [this] { mnuExport_Tippliste_Click(0); });
    Bind(mnuExport_Tippliste(1), Built("ExportZiehungenAsTippliste"), [this] { mnuExport_Tippliste_Click(1); });
    for (int k = 1; k <= 4; ++k)
        Bind(mnuRecent(k), true, [this, k] { mnuRecent_Click(k); });
    Bind(mnuBeenden, true, [this] { mnuBeenden_Click(); });
    for (int i = 0; i <= 14; ++i)
        Bind(mnuEdit(i), EditItemBuilt(i), [this, i] { mnuEdit_Click(i); });
    for (int i = 0; i <= 30; ++i) {
        Window* w = FilterWindow(i);
        Bind(mnuFilter_Item(i), w && *w, [this, i] { mnuFilter_Item_Click(i); });
    }
    Bind(mnuZusatzfilter(0), tiplist::entries::RestoreTipList != nullptr, [this] { mnuZusatzfilter_Click(0); });
    for (int i = 2; i <= 9; ++i)
        Bind(mnuZusatzfilter(i), *ZusatzfilterWindow(i), [this, i] { mnuZusatzfilter_Click(i); });
    connect(hmnuZusatzfilter, &QMenu::aboutToShow, this, [this] { hmnuZusatzfilter_Click(); });
    for (int i = 0; i <= 9; ++i)
        Bind(mnuAnalyse(i), *AnalyseWindow(i), [this, i] { mnuAnalyse_Click(i); });
    Bind(mnuProtokoll, Built("mnuProtokoll_Click"), [this] { mnuProtokoll_Click(); });
    Bind(mnuTippreihen, true, [this] { mnuTippreihen_Click(); });
    Bind(mnuSpielschein, slips::entries::PrintPreviewQX, [this] { mnuSpielschein_Click(); });
    for (int i = 0; i <= 3; ++i)
        Bind(mnuGewinne(i), *GewinneWindow(i), [this, i] { mnuGewinne_Click(i); });
    Bind(mnuZiehungen, true, [this] { mnuZiehungen_Click(); });
    for (int i = 0; i <= 2; ++i) {
        Bind(smnuSprache(i), Built("smnuSprache_Click"), [this, i] { smnuSprache_Click(i); });
        Bind(mnuToolbar(i), true, [this, i] { mnuToolbar_Click(i); });
        Bind(mnuMainGridKontext(i), Built("mnuMainGridKontext_Click"), [this, i] { mnuMainGridKontext_Click(i); });
    }
    Bind(mnuOptionen, slips::entries::FormResourceWriter, [] { Show(slips::entries::FormResourceWriter); });
    for (int i : {0, 2, 4})
        Bind(smnuHilfe(i), Built("smnuHilfe_Click"), [this, i] { smnuHilfe_Click(i); });
    Bind(mnuCZF, draws::entries::FormCovertZhgFile, [] { Show(draws::entries::FormCovertZhgFile); });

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
    MarkBuilt(Coolbar1->Button(btnNew), Built("mnuNeu_Click"));
    MarkBuilt(Coolbar1->Button(btnOpen), Built("BrowseTippliste"));
    MarkBuilt(Coolbar1->Button(btnDeleteEmpty), Built("DeleteTippliste"));
    MarkBuilt(Coolbar1->Button(btnDeleteFull), Built("DeleteTippliste"));
    MarkBuilt(Coolbar1->Button(btnSave), Built("mnuSpeichernUnter_Click"));
    MarkBuilt(Coolbar1->Button(btnShowLogfile), Built("mnuProtokoll_Click"));
    MarkBuilt(Coolbar1->Button(btnPrint), slips::entries::PrintPreviewQX);

    // drop-down items; each one runs what its menu item runs
    auto item = [this](int button, const QString& caption, bool built, std::function<void()> run) {
        QAction* a = Coolbar1->AddItem(button, caption);
        if (a && !a->isSeparator())
            Bind(a, built, std::move(run));
        return a;
    };
    item(btnFile, "Neu", Built("mnuNeu_Click"), [this] { mnuNeu_Click(); });
    item(btnFile, "Öffnen", Built("BrowseTippliste"), [this] { BrowseTippliste(); });
    item(btnFile, "Löschen", Built("DeleteTippliste"), [this] { DeleteTippliste(); });
    item(btnFile, "Speichern", Built("mnuSpeichernUnter_Click"), [this] { mnuSpeichernUnter_Click(); });
    item(btnFile, "-", true, {});
    item(btnFile, "Druckersetup", slips::entries::FormResourceWriter, [] { Show(slips::entries::FormResourceWriter); });
    item(btnFile, "-", true, {});
    item(btnFile, "Protokoll drucken", Built("mnuProtokollblatt_Click"), [this] { mnuProtokollblatt_Click(0); });
    item(btnFile, "Tippreihenliste", Built("mnuProtokollblatt_Click"), [this] { mnuProtokollblatt_Click(1); });
    item(btnFile, "Import - Tippliste", tools::entries::FormImpExp, [this] { mnuImportItem_Click(1); });
    item(btnFile, "Import - Systeme", tools::entries::FormImpExp, [this] { mnuImportItem_Click(2); });
    item(btnFile, "Export - Tippliste", tools::entries::FormImpExp, [this] { mnuExport_Tippliste_Click(0); });
    item(btnFile, "-", true, {});
    for (int k = 1; k <= 4; ++k)
        item(btnFile, "", true, [this, k] { mnuRecent_Click(k); })->setVisible(false);
    item(btnFile, "-", true, {});
    item(btnFile, "Beenden", true, [this] { close(); });

    const std::pair<const char*, int> editItems[] = {
        {"Ansicht aktualisieren", 0}, {"Zahlenauswahl", 1},       {"Garantieberechnung", 2},
        {"Filter-Makro-Editor", 3},   {"Eurozahlen-Editor", 7},   {"Tipplisten verbinden", 5},
        {"Tippextraktor", 4},         {"Mehrfach-Tippreihen löschen", 6}, {"Tipp-/System-Editor", 8},
        {"Gruppenspiel", 9}};
    for (const auto& [caption, index] : editItems)
        item(btnEdit, caption, EditItemBuilt(index), [this, index] { mnuEdit_Click(index); });
    item(btnEdit, "SpielscheinNr-Editor", tiplist::entries::FormScheinNrVergabe,
         [this] {
             if (ListeAenderbar())
                 Show(tiplist::entries::FormScheinNrVergabe);
         });
    item(btnEdit, "Tipps aus Basistipp extrahieren", Built("ExtractTippFromBase"), [this] { ExtractTippFromBase(); });
    item(btnEdit, "System aus Tippliste erstellen", EditItemBuilt(13), [this] { mnuEdit_Click(13); });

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
        item(btnFilter, filterItems[n - 1], *FilterWindow(n), filterItem(n));
    for (int n = 16; n <= 28; ++n)
        item(btnFilter, QString("Menu %1").arg(n), false, [] {})->setVisible(false);
    item(btnFilter, "-", true, {});
    item(btnFilter, "erfolgte Ziehungen", *FilterWindow(30), filterItem(30));

    const char* zusatzItems[] = {"RESET", "-", "ZF01 - Folgereihe", "ZF02 - Kombinationen begrenzen",
                                 "ZF03 - Segmente filtern", "ZF04 - Jahrestrend", "ZF05 - Nachbarzahlen",
                                 "ZF06 - Mod3", "ZF07 - Kolonnen", "ZF08 - Verhältnis o/u Durchschnitt"};
    item(btnZusatzfilter, zusatzItems[0], tiplist::entries::RestoreTipList != nullptr,
         [this] { mnuZusatzfilter_Click(0); });
    item(btnZusatzfilter, "-", true, {});
    for (int n = 3; n <= 10; ++n)
        item(btnZusatzfilter, zusatzItems[n - 1], *ZusatzfilterWindow(n - 1), [this, n] { mnuZusatzfilter_Click(n - 1); });

    const char* analyseItems[] = {"Zahlen u. Sterne",         "Renner u. Penner",       "-",
                                  "Ziehungsverlauf",          "Zahlenfinder",           "Wochen, Monate, Quartale",
                                  "Wahlzahlen im Tipp",       "Wahlzahlen vergleichen", "Tipp analysieren",
                                  "Vorgabe-Tipp erzeugen"};
    for (int n = 1; n <= 10; ++n)
        item(btnAnalyse, analyseItems[n - 1], *AnalyseWindow(n - 1), [this, n] { mnuAnalyse_Click(n - 1); });

    for (int n = 1; n <= 4; ++n)
        item(btnWins, gewinne[n - 1], *GewinneWindow(n - 1), [this, n] { mnuGewinne_Click(n - 1); });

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
    item(btnExtras, "Optionen", slips::entries::FormResourceWriter, [] { Show(slips::entries::FormResourceWriter); });

    for (int n : {1, 2, 3})
        item(btnHelp, n == 1 ? "Hilfe" : n == 2 ? "Info" : "Update", Built("smnuHilfe_Click"),
             [this, n] { smnuHilfe_Click((n - 1) * 2); });

    item(btnMakro, "Makro-Editor", filters::entries::frmMakro != nullptr, [] { Show(filters::entries::frmMakro); });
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
    for (int i = 0; i < 4; ++i) {
        cmdButton[static_cast<size_t>(i)]->setText(captions[i]);
        connect(cmdButton[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    // side by side from the left, 1920 twips each with 120 between, wider
    // where a caption needs it
    int left = Twips::ToPixels(120);
    for (int i : {0, 1, 3}) {
        QPushButton* b = cmdButton[static_cast<size_t>(i)];
        const int width = std::max(Twips::ToPixels(1920), ui::TextWidthNeeded(b));
        b->setGeometry(left, Twips::ToPixels(90), width, Twips::ToPixels(420));
        left += width + Twips::ToPixels(120);
    }
    cmdButton[2]->setGeometry(Twips::ToPixels(8000), Twips::ToPixels(90),
                              std::max(Twips::ToPixels(1380), ui::TextWidthNeeded(cmdButton[2])), Twips::ToPixels(420));
    MarkBuilt(cmdButton[3], draws::entries::DownloadDrawData != nullptr);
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
    Enable(Coolbar1->Item(btnEdit, 5), r > 1);
    Enable(mnuEdit(7), r > 0);
    Enable(Coolbar1->Item(btnZusatzfilter, 1), BackupExists());
    for (int i = 3; i <= Coolbar1->ItemCount(btnZusatzfilter); ++i)
        Enable(Coolbar1->Item(btnZusatzfilter, i), r > 1);
    Enable(Coolbar1->Item(btnFilter, 30), r > 1);
    for (QAction* a : {mnuLöschen, mnuSpeichern, mnuSpeichernUnter, mnuProtokollblatt(0), mnuEdit(6), mnuProtokoll,
                       mnuTippreihen})
        Enable(a, list);
    Enable(Coolbar1->Item(btnFile, 3), mnuLöschen->isEnabled());
    Enable(Coolbar1->Item(btnFile, 4), mnuSpeichernUnter->isEnabled());
}

void frmMain::hmnuZusatzfilter_Click()
{
    Enable(mnuZusatzfilter(0), BackupExists());
    if (TippRows() >= 2)
        for (int i = 2; i <= 9; ++i)
            Enable(mnuZusatzfilter(i), true);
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
    StatusBar1->SetText(3, Q(text));
    StatusBar1->SetWidth(3, frame::PanelWidth(text));
    StatusBar1->SetToolTip(3, Q(gMakroDatei));
}

void frmMain::SetListCaption(const std::string& listPath)
{
    setWindowTitle(Q(modSubroutinen::BuildCaption(frame::FileNameOf(platform::ToUtf8(listPath)))));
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
        Show(*w);
}

void frmMain::mnuZusatzfilter_Click(int index)
{
    // RESET and every additional filter rewrite the list
    if (!ListeAenderbar())
        return;
    if (index == 0) {
        if (tiplist::entries::RestoreTipList)
            tiplist::entries::RestoreTipList(-1);
        return;
    }
    if (Window* w = ZusatzfilterWindow(index))
        Show(*w);
}

void frmMain::mnuAnalyse_Click(int index)
{
    Window* w = AnalyseWindow(index);
    if (!w || !*w)
        return;
    if (index == 1)
        CLOSE_TIPPLISTE();
    Show(*w);
}

void frmMain::mnuGewinne_Click(int index)
{
    if (Window* w = GewinneWindow(index))
        Show(*w);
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
            CLOSE_TIPPLISTE();
        // the even distribution works with the open list's number choice
        if (index == 14 && !gTipplisteIni.empty())
            Zahlenauswahl::SetzeGlobale(
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", gTipplisteIni, 1024),
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", gTipplisteIni, 1024));
        Show(*w);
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
    Show(slips::entries::PrintPreviewQX);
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
            const QString caption = Q(frame::RecentCaption(k, value));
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

void frmMain::CleanTippOrdner()
{
    std::vector<std::string> behalten = mBehalten;
    behalten.push_back(gTipplisteDatei);
    for (const std::string& r : ReadRecent(mAppName, mRecentSection))
        behalten.push_back(platform::ResolveCase(r));
    for (const std::string& b : modFunc::UnrestoredBackups())
        behalten.push_back(b);
    // an empty new list goes, and with it its entry in the recent files
    for (const std::string& weg : modSubroutinen::CleanTippOrdner(behalten))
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
    gTipplisteDatei = path;
    gTipplisteIni = TipListSides::Companion(path);
    SetupGrid1(path);
    Fill_Grid1(path, false);
    SetListCaption(path);

    ReadFilterVerwendet();
    Reload_Filtersummen();
    mnuTippreihen_Click();
    RemoveRecentFile(path, mRecentSection);
    AddRecentFile(path, mRecentSection);
    LoadRecentFiles(mRecentSection);
}

// ------------------------------------------------------ status bar, draws panel

void frmMain::ShowLastZiehung()
{
    if (MenuTrimmed(gZiehungsDatei).empty())
        return;
    if (!FileExists(gZiehungsDatei)) {
        StatusBar1->SetText(4, Q("FEHLER: " + gZiehungsDatei + " fehlt!"));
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
        Show(filters::entries::frmINFO);
}

void frmMain::cmdButton_Click(int index)
{
    if (!ZQGrid->isVisibleTo(this))
        return;
    switch (index) {
    case 0:
        ZQGrid_NewDrawRow();
        break;
    case 1:
        gAntwort = ShowMsgBox("Möchten Sie die gewählte Ziehung wirklich löschen?",
                              modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, mAppName);
        if (gAntwort == modSevMsgbox::vbYes)
            ZQGrid_DeleteDrawRow();
        break;
    case 2:
        ZQGrid->hide();
        picButton->hide();
        if (systems::entries::WriteAusbleiberRanking)
            systems::entries::WriteAusbleiberRanking();
        Form_Activate();
        break;
    case 3:
        if (cmdButton[3]->text().toUpper() == "UPLOAD") {
            if (draws::entries::UploadZiehungen)
                draws::entries::UploadZiehungen();
            break;
        }
        if (!draws::entries::DownloadDrawData)
            break;
        draws::entries::DownloadDrawData();
        if (draws::entries::ConvertZiehungenLocale)
            draws::entries::ConvertZiehungenLocale(gZQDatei);
        // the analyses read the record files: they follow the new text at
        // once, and panel 1 shows its newest draw
        if (LoadZiehungen(true)) {
            const QString meldung = StatusBar1->Text(2);
            SaveZiehungen();
            StatusBar1->SetText(2, meldung);   // the download's outcome stays in view
        }
        break;
    default:
        break;
    }
}

