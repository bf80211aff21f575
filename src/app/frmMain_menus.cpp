// The main window's frame: menu bar, tool bar and their state, status bar
// and the recent-files list.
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
using actions::Act;
using actions::BarRule;
using actions::Btn;
using actions::Family;
using actions::Place;
using actions::Row;
using actions::Rule;

int ButtonNo(Btn b)
{
    return static_cast<int>(b);
}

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

bool BackupExists()
{
    return tiplist::entries::TipListBackupExists && tiplist::entries::TipListBackupExists();
}

// What each family of items is: its objectName (of the array's elements),
// the member that holds it, what it runs and whether that is there at all
// where no window of its row says so (nullptr: always). In the order of
// actions::Family.
struct MenuFamily {
    Family family;
    const char* name;
    QAction* frmMain::*single;
    ui::MenuArray frmMain::*array;
    void (*run)(frmMain&, const Row&);
    bool (*available)(int);
    const char* (*caption)(int) = nullptr;   // for rows without a caption of their own
    bool runsWhileMenuOn = false;            // from the tool bar only while its menu item is on
};

void ShowRowWindow(frmMain&, const Row& r)
{
    if (r.window)
        ShowToolWindow(*r.window, QString::fromUtf8(r.barCaption ? r.barCaption : r.caption));
}

void SetToolbarSize(frmMain& f, int index);
void LayOut(QWidget& w);

constexpr MenuFamily kMenuFamilies[] = {
    {Family::None, "", nullptr, nullptr, nullptr, nullptr},
    {Family::Neu, "mnuNeu", &frmMain::mnuNeu, nullptr, [](frmMain& f, const Row&) { f.mnuNeu_Click(); }, nullptr},
    {Family::Oeffnen, "mnuÖffnen", &frmMain::mnuÖffnen, nullptr,
     [](frmMain& f, const Row&) { f.BrowseTippliste(); }, nullptr},
    {Family::Loeschen, "mnuLöschen", &frmMain::mnuLöschen, nullptr,
     [](frmMain& f, const Row&) { f.DeleteTippliste(); }, nullptr},
    {Family::Speichern, "mnuSpeichern", &frmMain::mnuSpeichern, nullptr, nullptr, nullptr},
    {Family::SpeichernUnter, "mnuSpeichernUnter", &frmMain::mnuSpeichernUnter, nullptr,
     [](frmMain& f, const Row&) { f.mnuSpeichernUnter_Click(); }, nullptr},
    {Family::Close, "mnuClose", &frmMain::mnuClose, nullptr,
     [](frmMain&, const Row&) { tiplist::Document::Instance().Close(); }, nullptr},
    {Family::Druckersetup, "mnuDruckersetup", &frmMain::mnuDruckersetup, nullptr,
     [](frmMain&, const Row&) { ShowToolWindow(slips::entries::FormResourceWriter, "Druckersetup"); }, nullptr},
    {Family::Protokollblatt, "mnuProtokollblatt", nullptr, &frmMain::mnuProtokollblatt,
     [](frmMain& f, const Row& r) { f.mnuProtokollblatt_Click(r.index); }, nullptr},
    {Family::ImportItem, "mnuImportItem", nullptr, &frmMain::mnuImportItem,
     [](frmMain& f, const Row& r) { f.mnuImportItem_Click(r.index); },
     [](int) { return tools::entries::FormImpExp != nullptr; }},
    {Family::ExportTippliste, "mnuExport_Tippliste", nullptr, &frmMain::mnuExport_Tippliste,
     [](frmMain& f, const Row& r) { f.mnuExport_Tippliste_Click(r.index); },
     [](int i) { return i != 0 || tools::entries::FormImpExp != nullptr; }},
    {Family::Recent, "mnuRecent", nullptr, &frmMain::mnuRecent,
     [](frmMain& f, const Row& r) { f.mnuRecent_Click(r.index); }, nullptr},
    {Family::Beenden, "mnuBeenden", &frmMain::mnuBeenden, nullptr,
     [](frmMain& f, const Row&) { f.mnuBeenden_Click(); }, nullptr},
    {Family::Edit, "mnuEdit", nullptr, &frmMain::mnuEdit, [](frmMain& f, const Row& r) { f.mnuEdit_Click(r.index); },
     nullptr},
    {Family::FilterItem, "mnuFilter_Item", nullptr, &frmMain::mnuFilter_Item,
     [](frmMain& f, const Row& r) { f.mnuFilter_Item_Click(r.index); }, nullptr, filters::entries::MenuCaption,
     true},
    // RESET needs the restore; the filters have their windows
    {Family::Zusatzfilter, "mnuZusatzfilter", nullptr, &frmMain::mnuZusatzfilter,
     [](frmMain& f, const Row& r) { f.mnuZusatzfilter_Click(r.index); },
     [](int) { return tiplist::entries::RestoreTipList != nullptr; }},
    {Family::Analyse, "mnuAnalyse", nullptr, &frmMain::mnuAnalyse,
     [](frmMain& f, const Row& r) { f.mnuAnalyse_Click(r.index); }, nullptr},
    {Family::Protokoll, "mnuProtokoll", &frmMain::mnuProtokoll, nullptr,
     [](frmMain& f, const Row&) { f.mnuProtokoll_Click(); }, nullptr},
    {Family::Tippreihen, "mnuTippreihen", &frmMain::mnuTippreihen, nullptr,
     [](frmMain& f, const Row&) { f.mnuTippreihen_Click(); }, nullptr},
    {Family::Spielschein, "mnuSpielschein", &frmMain::mnuSpielschein, nullptr,
     [](frmMain& f, const Row&) { f.mnuSpielschein_Click(); }, nullptr},
    {Family::Gewinne, "mnuGewinne", nullptr, &frmMain::mnuGewinne,
     [](frmMain& f, const Row& r) { f.mnuGewinne_Click(r.index); }, nullptr},
    {Family::Ziehungen, "mnuZiehungen", &frmMain::mnuZiehungen, nullptr,
     [](frmMain& f, const Row&) { f.mnuZiehungen_Click(); }, nullptr},
    {Family::Sprache, "smnuSprache", nullptr, &frmMain::smnuSprache,
     [](frmMain& f, const Row& r) { f.smnuSprache_Click(r.index); }, nullptr},
    {Family::Toolbar, "mnuToolbar", nullptr, &frmMain::mnuToolbar,
     [](frmMain& f, const Row& r) { f.mnuToolbar_Click(r.index); }, nullptr},
    {Family::Optionen, "mnuOptionen", &frmMain::mnuOptionen, nullptr,
     [](frmMain&, const Row&) { ShowToolWindow(slips::entries::FormResourceWriter, "Optionen"); }, nullptr},
    {Family::Hilfe, "smnuHilfe", nullptr, &frmMain::smnuHilfe,
     [](frmMain& f, const Row& r) { f.smnuHilfe_Click(r.index); }, nullptr},
    {Family::CZF, "mnuCZF", &frmMain::mnuCZF, nullptr,
     [](frmMain&, const Row&) { ShowToolWindow(draws::entries::FormCovertZhgFile, "ConvertZhgFile"); }, nullptr},
    {Family::GridKontext, "mnuMainGridKontext", nullptr, &frmMain::mnuMainGridKontext,
     [](frmMain& f, const Row& r) { f.mnuMainGridKontext_Click(r.index); }, nullptr},
    {Family::CloseWindow, "", nullptr, nullptr, [](frmMain& f, const Row&) { f.close(); }, nullptr},
    {Family::BarSymbole, "", nullptr, nullptr,
     [](frmMain& f, const Row& r) {
         for (Act a : {Act::SymboleKlein, Act::SymboleMittel, Act::SymboleGross})
             if (QAction* item = f.BarAction(a))
                 item->setChecked(item == f.BarAction(r.act));
         SetToolbarSize(f, r.index);
     },
     nullptr},
    {Family::Schaltertext, "", nullptr, nullptr,
     [](frmMain& f, const Row& r) {
         // a triggered checkable item has already flipped its tick
         const bool shown = f.BarAction(r.act)->isChecked();
         f.Coolbar1->SetTextShown(shown);
         modSubroutinen::WriteIni("ALLGEMEIN", "ToolbarText", shown ? "-1" : "0", gHauptIni);
         LayOut(f);
     },
     nullptr},
    {Family::MakroEditor, "", nullptr, nullptr, ShowRowWindow, nullptr},
    {Family::MakroLaden, "", nullptr, nullptr, [](frmMain& f, const Row&) { f.LoadMakro(); }, nullptr},
};

static_assert(std::size(kMenuFamilies) == static_cast<size_t>(Family::Count));
static_assert([] {
    for (size_t i = 0; i < std::size(kMenuFamilies); ++i)
        if (kMenuFamilies[i].family != static_cast<Family>(i))
            return false;
    return true;
}());

const MenuFamily& FamilyOf(Family family)
{
    return kMenuFamilies[static_cast<size_t>(family)];
}

bool RowIsGap(const Row& r, bool onBar)
{
    const char* c = onBar && r.barCaption ? r.barCaption : r.caption;
    return c && std::string_view(c) == "-";
}

QString RowCaption(const Row& r, bool onBar)
{
    if (onBar && r.barCaption)
        return QString::fromUtf8(r.barCaption);
    if (r.caption)
        return QString::fromUtf8(r.caption);
    const auto caption = FamilyOf(r.family).caption;
    return caption ? QString::fromUtf8(caption(r.index)) : QString();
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

bool frmMain::ActionAvailable(const Row& row)
{
    if (row.rule == Rule::Never)
        return false;
    if (row.window)
        return *row.window != nullptr;
    if (row.needs)
        return *row.needs != nullptr;
    const auto there = FamilyOf(row.family).available;
    return !there || there(row.index);
}

const Row* frmMain::ActionRow(Family family, int index) const
{
    for (const Row& r : mActions)
        if (r.family == family && r.index == index && r.menu != Place::None)
            return &r;
    return nullptr;
}

QAction* frmMain::MenuAction(Act act) const
{
    for (size_t i = 0; i < mActions.size() && i < mMenuActions.size(); ++i)
        if (mActions[i].act == act)
            return mMenuActions[i];
    return nullptr;
}

QAction* frmMain::BarAction(Act act) const
{
    for (size_t i = 0; i < mActions.size() && i < mBarActions.size(); ++i)
        if (mActions[i].act == act)
            return mBarActions[i];
    return nullptr;
}

void frmMain::RunAction(const Row& row, bool fromBar)
{
    const Family family = fromBar && row.barFamily != Family::None ? row.barFamily : row.family;
    const MenuFamily& f = FamilyOf(family);
    if (!f.run)
        return;
    if (fromBar && f.runsWhileMenuOn) {
        const QAction* menuItem = (this->*f.array)(row.index);
        if (!menuItem || !menuItem->isEnabled())
            return;
    }
    f.run(*this, row);
}

// Sets the menu item of every row that follows `rule`.
static void SetByMenuRule(std::span<const Row> rows, const std::vector<QAction*>& items, Rule rule, bool on)
{
    for (size_t i = 0; i < rows.size(); ++i)
        if (rows[i].rule == rule && !RowIsGap(rows[i], false))
            Enable(items[i], on, frmMain::ActionAvailable(rows[i]));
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

    mMenuActions.assign(mActions.size(), nullptr);
    mBarActions.assign(mActions.size(), nullptr);
    QMenu* menus[static_cast<size_t>(Place::Count)] = {};
    auto menuAt = [&menus](Place p) -> QMenu*& { return menus[static_cast<size_t>(p)]; };
    for (size_t i = 0; i < mActions.size(); ++i) {
        const Row& row = mActions[i];
        if (row.menu == Place::None)
            continue;
        QMenu* in = menuAt(row.menu);
        if (row.opens != Place::None) {
            QMenu* m = row.menu == Place::Bar ? ui::AddMenuTitle(bar, QString::fromUtf8(row.name), row.caption)
                                              : ui::AddSubmenu(in, QString::fromUtf8(row.name), row.caption);
            if (row.hidden)
                m->menuAction()->setVisible(false);
            menuAt(row.opens) = m;
            if (row.holder)
                this->*row.holder = m;
            mMenuActions[i] = m->menuAction();
            continue;
        }
        const MenuFamily& family = FamilyOf(row.family);
        const QString name = row.family == Family::None ? QString::fromUtf8(row.name)
                             : row.index < 0            ? QString::fromUtf8(family.name)
                                                        : ui::ElementName(QString::fromUtf8(family.name), row.index);
        const QString caption = RowCaption(row, false);
        QAction* a = row.menu == Place::Bar ? ui::AddMenuBarItem(bar, name, caption, row.shortcut)
                                            : ui::AddMenuItem(in, name, caption, row.shortcut);
        mMenuActions[i] = a;
        if (family.single)
            this->*family.single = a;
        else if (family.array)
            (this->*family.array).Set(row.index, a);
        if (row.hidden)
            a->setVisible(false);
        if (row.checkable)
            a->setCheckable(true);
        if (row.rule == Rule::OffAtStart)
            a->setEnabled(false);
        if (a->isSeparator() || !family.run)
            continue;
        connect(a, &QAction::triggered, this, [this, &row] { RunAction(row, false); });
        if (!ActionAvailable(row))
            a->setEnabled(false);
    }
    mnuDatei.Set(0, menuAt(Place::Datei)->menuAction());
    connect(hmnuZusatzfilter, &QMenu::aboutToShow, this, [this] { hmnuZusatzfilter_Click(); });

    // Tool bar
    using K = ui::Coolbar::Kind;
    struct ButtonDef {
        const char* key;
        const char* caption;
        K kind;
        const char* tip;
    };
    // in the order of actions::Btn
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
    static_assert(std::size(buttons) == static_cast<size_t>(Btn::btnMakro));
    for (const ButtonDef& b : buttons) {
        const int n = Coolbar1->ButtonCount() + 1;
        Coolbar1->AddButton(b.key, b.caption, b.kind, frame::ToolbarIcon(b.key, n == ButtonNo(Btn::btnDeleteFull)),
                            b.tip);
    }
    Coolbar1->Button(ButtonNo(Btn::btnDeleteFull))->setVisible(false);
    Coolbar1->Button(ButtonNo(Btn::btnSave))->setEnabled(false);
    if (const Row* print = ActionRow(Family::Spielschein); print && !ActionAvailable(*print))
        Coolbar1->Button(ButtonNo(Btn::btnPrint))->setEnabled(false);

    // drop-down items in table order, a rank moving an item down its list;
    // each one runs what its menu item runs unless its row says otherwise
    std::vector<size_t> onBar;
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].bar != Btn::None)
            onBar.push_back(i);
    std::stable_sort(onBar.begin(), onBar.end(), [this](size_t a, size_t b) {
        return std::pair(mActions[a].bar, mActions[a].barRank) < std::pair(mActions[b].bar, mActions[b].barRank);
    });
    for (size_t i : onBar) {
        const Row& row = mActions[i];
        QAction* a = Coolbar1->AddItem(ButtonNo(row.bar), RowIsGap(row, true) ? QString("-") : RowCaption(row, true));
        mBarActions[i] = a;
        if (!a || a->isSeparator())
            continue;
        connect(a, &QAction::triggered, this, [this, &row] { RunAction(row, true); });
        if (!ActionAvailable(row))
            a->setEnabled(false);
        if (row.barHidden)
            a->setVisible(false);
        if (row.checkable)
            a->setCheckable(true);
    }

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

    mZiehungen->Build();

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
    for (const Row& r : mActions)
        if (r.family == Family::Toolbar)
            if (QAction* a = BarAction(r.act))
                a->setChecked(r.index == size);

    std::string u = modSubroutinen::ReadIni("ALLGEMEIN", "ToolbarText", "", gHauptIni);
    const bool shown = MenuTrimmed(u).empty() || vb::ValLong(u) != 0;
    Coolbar1->SetTextShown(shown);
    if (QAction* a = BarAction(Act::Schaltertext))
        a->setChecked(shown);
}

void frmMain::ShowMenus(bool visible)
{
    // the titles of the bar; those hidden for good stay so
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].menu == Place::Bar && !mActions[i].hidden && mMenuActions[i])
            mMenuActions[i]->setVisible(visible);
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
    Enable(Coolbar1->Button(ButtonNo(Btn::btnSave)), TippRows() >= 1);
}

void frmMain::Coolbar1_ButtonDropDownClick(int button, int item)
{
    Enable(BarAction(Act::MehrfachreihenLoeschen), TippRows() > 1);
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
    Enable(Coolbar1->Button(ButtonNo(Btn::btnSave)), r > 0);
    QToolButton* emptyBin = Coolbar1->Button(ButtonNo(Btn::btnDeleteEmpty));
    Enable(emptyBin, false);
    emptyBin->setVisible(r < 1);
    QToolButton* fullBin = Coolbar1->Button(ButtonNo(Btn::btnDeleteFull));
    Enable(fullBin, r > 0);
    fullBin->setVisible(r > 0);
    for (size_t i = 0; i < mActions.size(); ++i) {
        const Row& row = mActions[i];
        if (row.barRule == BarRule::TwoRows)
            Enable(mBarActions[i], r > 1, ActionAvailable(row));
        else if (row.barRule == BarRule::Backup)
            Enable(mBarActions[i], BackupExists(), ActionAvailable(row));
    }
    SetByMenuRule(mActions, mMenuActions, Rule::HasRows, r > 0);
    SetByMenuRule(mActions, mMenuActions, Rule::ListOpen, list);
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].barRule == BarRule::LikeMenu && mMenuActions[i])
            Enable(mBarActions[i], mMenuActions[i]->isEnabled());
}

void frmMain::hmnuZusatzfilter_Click()
{
    SetByMenuRule(mActions, mMenuActions, Rule::BackupOnOpening, BackupExists());
    if (TippRows() >= 2)
        SetByMenuRule(mActions, mMenuActions, Rule::TwoRowsOnOpening, true);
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
    if (const Row* row = ActionRow(Family::FilterItem, index); row && row->window)
        ShowToolWindow(*row->window, mnuFilter_Item(index)->text());
}

void frmMain::mnuZusatzfilter_Click(int index)
{
    const Row* row = ActionRow(Family::Zusatzfilter, index);
    if (!row || (row->rewritesList && !ListeAenderbar()))
        return;
    if (row->act == Act::Reset) {
        if (!tiplist::entries::RestoreTipList)
            return;
        ReplaceRows([](const std::string&, std::string*) { return tiplist::entries::RestoreTipList(-1); }, false,
                    tiplist::Document::Counts::Unknown);
        return;
    }
    if (row->window)
        ShowToolWindow(*row->window, mnuZusatzfilter(index)->text());
}

void frmMain::mnuAnalyse_Click(int index)
{
    const Row* row = ActionRow(Family::Analyse, index);
    if (!row || !row->window || !*row->window)
        return;
    if (row->act == Act::RennerUndPenner)
        tiplist::Document::Instance().Close();
    ShowToolWindow(*row->window, mnuAnalyse(index)->text());
}

void frmMain::mnuGewinne_Click(int index)
{
    if (const Row* row = ActionRow(Family::Gewinne, index); row && row->window)
        ShowToolWindow(*row->window, mnuGewinne(index)->text());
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
    const Row* row = ActionRow(Family::Edit, index);
    if (!row || (row->rewritesList && !ListeAenderbar()))
        return;
    if (row->window) {
        if (!*row->window)
            return;
        if (row->act == Act::Zahlenauswahl)
            HideViews();
        if (row->act == Act::TippEditor || row->act == Act::Gruppenspiel)
            tiplist::Document::Instance().Close();
        // the even distribution works with the open list's number choice
        if (row->act == Act::Gleichverteilung && !gTipplisteIni.empty())
            Zahlenauswahl::SetzeGlobale(
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", gTipplisteIni, 1024),
                modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", gTipplisteIni, 1024));
        ShowToolWindow(*row->window, mnuEdit(index)->text());
        return;
    }
    switch (row->act) {
    case Act::AnsichtAktualisieren:
        Fill_Grid1(gTipplisteDatei, false);
        break;
    case Act::MehrfachreihenLoeschen:
        DeleteMehrfachTippreihen_Click();
        break;
    case Act::BasistippExtrahieren:
        ExtractTippFromBase();
        break;
    default:
        EditListCommand(row->act);
    }
}

void frmMain::mnuZiehungen_Click()
{
    HideViews();
    mZiehungen->Show();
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
        const Row* row = ActionRow(Family::Recent, k);
        QAction* barItem = row ? BarAction(row->act) : nullptr;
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

// ------------------------------------------------------------ status bar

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

void frmMain::OpenToolWindow(void (*window)(), const QString& name)
{
    ShowToolWindow(window, name);
}
