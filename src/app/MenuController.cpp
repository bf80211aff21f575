// The menu bar, the tool bar and its drop-downs of the main window, built
// from the action table, their state rules and the dispatch of their items
// to their rows' handlers.
#include "app/MenuController.h"

#include "app/ToolbarIcons.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/Docking.h"
#include "platform/ui/Menus.h"

#include "draws/DrawHistory.h"
#include "draws/Entries.h"
#include "filters/Entries.h"
#include "slips/Entries.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tools/Entries.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string_view>

namespace {

using Window = void (*)();
using modSevMsgbox::ShowMsgBox;
using actions::Act;
using actions::BarRule;
using actions::Btn;
using actions::Family;
using actions::Place;
using actions::Row;
using actions::Rule;

// the items of the tool bar's sizes 0, 1 and 2
constexpr Act kSymbolSizes[] = {Act::SymboleKlein, Act::SymboleMittel, Act::SymboleGross};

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
        reason = FileErrorBox::Text(e);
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

// What each family of menu items is: the objectName of its members and,
// for rows without a caption of their own, where their captions come from.
// In the order of actions::Family.
struct MenuFamily {
    Family family;
    const char* name;
    const char* (*caption)(int) = nullptr;
    bool runsWhileMenuOn = false;   // from the tool bar only while its menu item is on
};

// The window's own layout runs on every resize; the tool bar's height
// changes it as a resize would.
void menuLayOut(QWidget& w)
{
    QResizeEvent e(w.size(), w.size());
    QCoreApplication::sendEvent(&w, &e);
    // the tool windows' rectangle starts below the tool bar
    modMain::CalcChildArea();
}

constexpr MenuFamily kMenuFamilies[] = {
    {Family::None, ""},
    {Family::Neu, "mnuNeu"},
    {Family::Oeffnen, "mnuÖffnen"},
    {Family::Loeschen, "mnuLöschen"},
    {Family::Speichern, "mnuSpeichern"},
    {Family::SpeichernUnter, "mnuSpeichernUnter"},
    {Family::Close, "mnuClose"},
    {Family::Druckersetup, "mnuDruckersetup"},
    {Family::Protokollblatt, "mnuProtokollblatt"},
    {Family::ImportItem, "mnuImportItem"},
    {Family::ExportTippliste, "mnuExport_Tippliste"},
    {Family::Recent, "mnuRecent"},
    {Family::Beenden, "mnuBeenden"},
    {Family::Edit, "mnuEdit"},
    {Family::FilterItem, "mnuFilter_Item", filters::entries::MenuCaption, true},
    {Family::Zusatzfilter, "mnuZusatzfilter"},
    {Family::Analyse, "mnuAnalyse"},
    {Family::Protokoll, "mnuProtokoll"},
    {Family::Tippreihen, "mnuTippreihen"},
    {Family::Spielschein, "mnuSpielschein"},
    {Family::Gewinne, "mnuGewinne"},
    {Family::Ziehungen, "mnuZiehungen"},
    {Family::Sprache, "smnuSprache"},
    {Family::Toolbar, "mnuToolbar"},
    {Family::Optionen, "mnuOptionen"},
    {Family::Hilfe, "smnuHilfe"},
    {Family::CZF, "mnuCZF"},
    {Family::GridKontext, "mnuMainGridKontext"},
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

// The menu's caption names a command everywhere: a drop-down item shows it
// without the accelerator mark and the shortcut, after the title of the file
// menu's submenu it hangs in ("Import - Tippliste"). Only items the menus
// lack have a caption of their own.
QString RowCaption(const Row& r, bool onBar)
{
    if (onBar && r.barCaption)
        return QString::fromUtf8(r.barCaption);
    QString c;
    if (r.act == Act::EurozahlenEditor) {
        // the lottery's own word: a slip type of another lottery restarts the program
        c = QString::fromUtf8(lotterie::Zweitzahlen(lotterie::Wort::Editor));
    } else if (r.caption) {
        c = QString::fromUtf8(r.caption);
    } else {
        const auto caption = FamilyOf(r.family).caption;
        c = caption ? QString::fromUtf8(caption(r.index)) : QString();
    }
    if (!onBar)
        return c;
    c = c.section('\t', 0, 0).remove('&').trimmed();
    for (const Row& sub : actions::Table())
        if (sub.opens == r.menu && sub.menu == Place::Datei && sub.caption)
            return QString::fromUtf8(sub.caption).remove('&') + " - " + c;
    return c;
}

} // namespace

QString MenuController::ItemName(const Row& row)
{
    const MenuFamily& family = FamilyOf(row.family);
    return row.family == Family::None ? QString::fromUtf8(row.name)
           : row.index < 0            ? QString::fromUtf8(family.name)
                                      : ui::ElementName(QString::fromUtf8(family.name), row.index);
}

// ---------------------------------------------------------------- building

bool MenuController::ActionAvailable(const Row& row)
{
    if (row.rule == Rule::Never)
        return false;
    if (row.window)
        return *row.window != nullptr;
    if (row.needs)
        return *row.needs != nullptr;
    return !row.there || row.there();
}

QAction* MenuController::MenuAction(Act act) const
{
    for (size_t i = 0; i < mActions.size() && i < mMenuActions.size(); ++i)
        if (mActions[i].act == act)
            return mMenuActions[i];
    return nullptr;
}

QAction* MenuController::BarAction(Act act) const
{
    for (size_t i = 0; i < mActions.size() && i < mBarActions.size(); ++i)
        if (mActions[i].act == act)
            return mBarActions[i];
    return nullptr;
}

QAction* MenuController::MenuItemOf(const Row& row) const
{
    for (size_t i = 0; i < mActions.size() && i < mMenuActions.size(); ++i)
        if (&mActions[i] == &row)
            return mMenuActions[i];
    return nullptr;
}

QMenu* MenuController::Menu(Place place) const
{
    const auto i = static_cast<size_t>(place);
    return i < mMenus.size() ? mMenus[i] : nullptr;
}

void MenuController::Run(const Row& row, bool fromBar)
{
    const actions::Handler run = fromBar && row.barRun ? row.barRun : row.run;
    if (!run)
        return;
    if (fromBar && FamilyOf(row.family).runsWhileMenuOn) {
        const QAction* menuItem = MenuItemOf(row);
        if (!menuItem || !menuItem->isEnabled())
            return;
    }
    // every window reads the record files: they hold their texts' draws
    // also when a text was copied in or restored while the program ran (the
    // draws view writes them itself)
    if (row.act != Act::Ziehungen && row.act != Act::Beenden)
        for (const std::string& m : draws::AlleSaetzeAbgleichen())
            ShowMsgBox(m, modSevMsgbox::vbExclamation | modSevMsgbox::vbOKOnly, "Ziehungsdaten");
    mHost.RunAction(run, row);
}

// Sets the menu item of every row that follows `rule`.
void MenuController::SetByMenuRule(Rule rule, bool on)
{
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].rule == rule && !RowIsGap(mActions[i], false))
            Enable(mMenuActions[i], on, ActionAvailable(mActions[i]));
}

MenuController::MenuController(QMainWindow& window, Host& host, std::span<const Row> rows, ui::Coolbar* bar)
    : QObject(&window), mFrame(window), mHost(host), mActions(rows), mBar(bar)
{
    setObjectName("MenuController");
}

void MenuController::Build()
{
    BuildMenuBar();
    BuildToolBar();
    KeysWhileMenuBarHidden();
}

void MenuController::BuildMenuBar()
{
    QMenuBar* bar = mFrame.menuBar();
    bar->setObjectName("frmMainMenu");
    // a lone Alt shows or hides the bar (the key preview), never moves into it
    ui::LeaveAltToTheWindow(bar);

    mMenuActions.assign(mActions.size(), nullptr);
    mBarActions.assign(mActions.size(), nullptr);
    mMenus.assign(static_cast<size_t>(Place::Count), nullptr);
    auto menuAt = [this](Place p) -> QMenu*& { return mMenus[static_cast<size_t>(p)]; };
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
            mMenuActions[i] = m->menuAction();
            continue;
        }
        const QString name = ItemName(row);
        const QString caption = RowCaption(row, false);
        QAction* a = row.menu == Place::Bar ? ui::AddMenuBarItem(bar, name, caption, row.shortcut)
                                            : ui::AddMenuItem(in, name, caption, row.shortcut);
        mMenuActions[i] = a;
        if (row.hidden)
            a->setVisible(false);
        if (row.checkable)
            a->setCheckable(true);
        if (row.rule == Rule::OffAtStart)
            a->setEnabled(false);
        if (a->isSeparator() || !row.run)
            continue;
        connect(a, &QAction::triggered, this, [this, &row] { Run(row, false); });
        if (!ActionAvailable(row))
            a->setEnabled(false);
    }
    connect(Menu(Place::Zusatzfilter), &QMenu::aboutToShow, this, [this] { AdditionalFiltersOpening(); });
}

void MenuController::BuildToolBar()
{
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
        const int n = mBar->ButtonCount() + 1;
        mBar->AddButton(b.key, b.caption, b.kind, frame::ToolbarIcon(b.key, n == ButtonNo(Btn::btnDeleteFull)),
                            b.tip);
    }
    mBar->Button(ButtonNo(Btn::btnDeleteFull))->setVisible(false);
    mBar->Button(ButtonNo(Btn::btnSave))->setEnabled(false);
    for (const Row& r : mActions)
        if (r.act == Act::Spielschein && !ActionAvailable(r))
            mBar->Button(ButtonNo(Btn::btnPrint))->setEnabled(false);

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
        QAction* a = mBar->AddItem(ButtonNo(row.bar), RowIsGap(row, true) ? QString("-") : RowCaption(row, true));
        mBarActions[i] = a;
        if (!a || a->isSeparator())
            continue;
        connect(a, &QAction::triggered, this, [this, &row] { Run(row, true); });
        if (!ActionAvailable(row))
            a->setEnabled(false);
        if (row.barHidden)
            a->setVisible(false);
        if (row.checkable)
            a->setCheckable(true);
    }

    connect(mBar, &ui::Coolbar::ButtonClick, this,
            [this](int index, const QString& key) { mHost.Coolbar1_ButtonClick(index, key.toStdString()); });
    connect(mBar, &ui::Coolbar::ButtonDropDownClick, this, [this](int, int) { DropDownOpening(); });
    ui::DockToEdge(mBar, mFrame.centralWidget(), ui::Edge::Top);
}

void MenuController::KeysWhileMenuBarHidden()
{
    QMenuBar* bar = mFrame.menuBar();
    // The menu bar is hidden at start: its items' short cuts belong to the
    // window as well, and Alt with a title's letter opens that menu (or runs
    // a title that is a command) while the bar is hidden.
    std::function<void(QMenu*)> keysOf = [&](QMenu* m) {
        for (QAction* a : m->actions()) {
            if (a->menu())
                keysOf(a->menu());
            else if (!a->shortcut().isEmpty())
                mFrame.addAction(a);
        }
    };
    for (QAction* title : bar->actions()) {
        if (title->menu())
            keysOf(title->menu());
        else if (!title->shortcut().isEmpty())
            mFrame.addAction(title);
        const QKeySequence letter = QKeySequence::mnemonic(title->text());
        if (letter.isEmpty())
            continue;
        auto* key = new QShortcut(letter, &mFrame);
        key->setObjectName("menuKey");
        connect(key, &QShortcut::activated, this, [this, title] {
            if (QMenu* m = title->menu())
                ui::PopupMenu(m, mFrame.centralWidget()->mapToGlobal(QPoint(0, 0)));
            else
                title->trigger();
        });
    }
}

void MenuController::ApplyToolbarSettings()
{
    // a size the program never writes falls back to the default, large
    std::string t = modSubroutinen::ReadIni("ALLGEMEIN", "Toolbar", "", gHauptIni);
    long size = MenuTrimmed(t).empty() ? 2 : vb::ValLong(t);
    if (size < 0 || size > 2)
        size = 2;
    SetToolbarSize(static_cast<int>(size));
    for (int i = 0; i <= 2; ++i)
        if (QAction* a = BarAction(kSymbolSizes[i]))
            a->setChecked(i == size);

    std::string u = modSubroutinen::ReadIni("ALLGEMEIN", "ToolbarText", "", gHauptIni);
    const bool shown = MenuTrimmed(u).empty() || vb::ValLong(u) != 0;
    mBar->SetTextShown(shown);
    if (QAction* a = BarAction(Act::Schaltertext))
        a->setChecked(shown);
}

void MenuController::ShowMenus(bool visible)
{
    // the titles of the bar; those hidden for good stay so
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].menu == Place::Bar && !mActions[i].hidden && mMenuActions[i])
            mMenuActions[i]->setVisible(visible);
    mFrame.menuBar()->setVisible(visible);
    // the bar's own mnemonics serve while it is shown
    for (QShortcut* key : mFrame.findChildren<QShortcut*>("menuKey"))
        key->setEnabled(!visible);
}

// ------------------------------------------------------------ tool bar

void MenuController::SetToolbarSize(int index)
{
    if (index < 0 || index > 2)
        return;
    for (int i = 0; i <= 2; ++i)
        MenuAction(kSymbolSizes[i])->setChecked(i == index);
    SizeButtons(index);
}

void MenuController::SetToolbarSizeFromBar(Act ticked, int index)
{
    for (Act a : kSymbolSizes)
        if (QAction* item = BarAction(a))
            item->setChecked(a == ticked);
    SizeButtons(index);
}

void MenuController::ShowButtonTexts(bool shown)
{
    mBar->SetTextShown(shown);
    modSubroutinen::WriteIni("ALLGEMEIN", "ToolbarText", shown ? "-1" : "0", gHauptIni);
    menuLayOut(mFrame);
}

void MenuController::SizeButtons(int index)
{
    const int px = 28 + 12 * index;
    mBar->SetButtonSize(px, px);
    modSubroutinen::WriteIni("ALLGEMEIN", "Toolbar", std::to_string(index), gHauptIni);
    menuLayOut(mFrame);
}

void MenuController::DropDownOpening()
{
    Enable(BarAction(Act::MehrfachreihenLoeschen), mHost.TippRows() > 1);
}

void MenuController::EnableSave(bool on)
{
    Enable(mBar->Button(ButtonNo(Btn::btnSave)), on);
}

void MenuController::UpdateState()
{
    const int r = mHost.TippRows();
    const bool list = !MenuTrimmed(tiplist::Document::Instance().Path()).empty();
    Enable(mBar->Button(ButtonNo(Btn::btnSave)), r > 0);
    QToolButton* emptyBin = mBar->Button(ButtonNo(Btn::btnDeleteEmpty));
    Enable(emptyBin, false);
    emptyBin->setVisible(r < 1);
    QToolButton* fullBin = mBar->Button(ButtonNo(Btn::btnDeleteFull));
    Enable(fullBin, r > 0);
    fullBin->setVisible(r > 0);
    for (size_t i = 0; i < mActions.size(); ++i) {
        const Row& row = mActions[i];
        if (row.barRule == BarRule::TwoRows)
            Enable(mBarActions[i], r > 1, ActionAvailable(row));
        else if (row.barRule == BarRule::Backup)
            Enable(mBarActions[i], BackupExists(), ActionAvailable(row));
    }
    SetByMenuRule(Rule::HasRows, r > 0);
    SetByMenuRule(Rule::ListOpen, list);
    // RESET is offered exactly while its backup exists, also before its menu opens
    SetByMenuRule(Rule::BackupOnOpening, BackupExists());
    for (size_t i = 0; i < mActions.size(); ++i)
        if (mActions[i].barRule == BarRule::LikeMenu && mMenuActions[i])
            Enable(mBarActions[i], mMenuActions[i]->isEnabled());
}

void MenuController::AdditionalFiltersOpening()
{
    SetByMenuRule(Rule::BackupOnOpening, BackupExists());
    if (mHost.TippRows() >= 2)
        SetByMenuRule(Rule::TwoRowsOnOpening, true);
}

void MenuController::OpenToolWindow(Window window, const QString& name)
{
    ShowToolWindow(window, name);
}

