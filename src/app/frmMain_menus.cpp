// The main window's frame: menu bar, tool bar and their state, status bar
// and the recent-files list.
#include "app/frmMain.h"

#include "app/ActionHandlers.h"
#include "app/MenuController.h"

#include "app/FrameTexts.h"
#include "app/ToolbarIcons.h"
#include "app/modSprache.h"
#include "core/Globals.h"
#include "core/TipListStream.h"
#include "core/Zahlenwahl.h"
#include "core/RecordFile.h"
#include "core/TipListSides.h"
#include "tiplist/BackupPair.h"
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
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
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
using modDateiOperationen::FileExists;
using modSevMsgbox::ShowMsgBox;
using actions::Act;
using actions::Family;
using actions::Row;

QString Q(const std::string& s)
{
    return QString::fromStdString(s);
}
} // namespace

// ---------------------------------------------------------------- building

void frmMain::BuildMenus()
{
    // Both names are filled in only while empty, so values set earlier stand. They address the
    // registry entries of the recent files and of the user's own lists, so they must be settled
    // before those are read or written.
    if (mAppName.empty())
        mAppName = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdString();
    if (mRecentSection.empty())
        mRecentSection = "RecentFiles";
    // The menu and tool bar items have to exist before the settings and the state at the end of
    // this method can be applied to them.
    mMenus->Build();
    // Status bar
    using S = ui::StatusBar::Style;
    // Panels are numbered from 1 in the order they are added here, and SetText, SetWidth and
    // SetToolTip use these numbers. A panel inserted in between would shift the later ones: the
    // date is 5 and the time 6 only because four panels come before them.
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

    mMenus->ApplyToolbarSettings();
    mMenus->UpdateState();
}

// ------------------------------------------------------------ tool bar

void frmMain::Coolbar1_ButtonClick(int index, const std::string& key)
{
    // A reference to the one shared document, not a copy, so Path() asked again after a deletion
    // gives the new state.
    const tiplist::Document& doc = tiplist::Document::Instance();
    // Panel 4 is emptied on every click, so a message from an earlier action, such as the missing
    // draws file, does not linger.
    StatusBar1->SetText(4, "");
    if (key == "btnNew")
        mnuNeu_Click();
    else if (key == "btnOpen")
        BrowseTippliste();
    else if (key == "btnDelete") {
        // With no list open there is nothing to delete, and the return also skips the update of
        // the Save button at the end.
        if (doc.Path().empty())
            return;
        DeleteTippliste();
        UpdateToolbarState();
        // a list kept by answering No keeps its name in the caption
        if (doc.Path().empty())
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
    // The rows are counted again after the action, because it may have opened, emptied or removed
    // the list. A single row is enough to enable saving.
    mMenus->EnableSave(TippRows() >= 1);
}

// Counts the rows in the open list's file, not those in the grid, so each call reads from disk.
// Without an open list the answer is 0.
int frmMain::TippRows() const
{
    const tiplist::Document& doc = tiplist::Document::Instance();
    if (vb::TrimBlanks(doc.Path()).empty())
        return 0;
    const int64_t rows = TipListStream::CountRows(doc.Path()).rows;
    // Clamped before the cast to int: 3,000,000,000 rows would give 2,147,483,647 instead of an
    // overflowed value, and a negative count gives 0.
    return static_cast<int>(std::clamp<int64_t>(rows, 0, INT32_MAX));
}

void frmMain::UpdateToolbarState()
{
    mMenus->UpdateState();
}

void frmMain::hmnuZusatzfilter_Click()
{
    mMenus->AdditionalFiltersOpening();
}

void frmMain::ShowMenus(bool visible)
{
    mMenus->ShowMenus(visible);
}

void frmMain::ApplyToolbarSettings()
{
    mMenus->ApplyToolbarSettings();
}

QAction* frmMain::MenuAction(actions::Act act) const
{
    return mMenus->MenuAction(act);
}

QAction* frmMain::BarAction(actions::Act act) const
{
    return mMenus->BarAction(act);
}

void frmMain::RunAction(actions::Handler run, const actions::Row& row)
{
    // an item that rewrites the list is refused for one that may not be rewritten
    if (row.rewritesList && !ListeAenderbar())
        return;
    run(*this, row);
}

void frmMain::LoadMakro()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Laden";
    req.initial = platform::ProgPath("Makro");
    req.filter = "Filter-Makro (*.mak)|*.mak| ";
    // A cancelled dialog leaves gMakroDatei as it was. The panel and the setting are then written
    // again with the old name, which changes nothing.
    if (auto chosen = platform::modal::ChooseFile(req); chosen && !chosen->empty())
        gMakroDatei = *chosen;
    ShowMakroPanel();
    modSubroutinen::WriteIni("Filter-Makro", "Name", platform::StoredPath(gMakroDatei), gHauptIni);
}

// Shows the macro in panel 3, with the width fitted to the text. The tool tip carries the full
// gMakroDatei and replaces the one set in BuildMenus.
void frmMain::ShowMakroPanel()
{
    const std::string text = frame::MacroPanelText(gMakroDatei);
    StatusBar1->SetText(3, ui::q(text));
    StatusBar1->SetWidth(3, frame::PanelWidth(text));
    StatusBar1->SetToolTip(3, ui::q(gMakroDatei));
}

// Only the file name goes into the caption, not the folder. The path is turned into UTF-8 first
// because Q reads its input as UTF-8. An empty path is allowed and is passed after a list has been
// deleted.
void frmMain::SetListCaption(const std::string& listPath)
{
    setWindowTitle(Q(modSubroutinen::BuildCaption(platform::FileNamePart(platform::ToUtf8(listPath)))));
}

// ------------------------------------------------------------ menu clicks

void frmMain::smnuSprache_Click(int index)
{
    // The order must match the index the language handlers pass: 0 for Deutsch, 1 for Englisch, 2
    // for Franzoesisch.
    std::vector<QAction*> items;
    for (Act a : {Act::Deutsch, Act::Englisch, Act::Franzoesisch})
        items.push_back(MenuAction(a));
    modSprache::smnuSprache_Click(static_cast<int16_t>(index), items);
}

namespace actions {

void Handlers::OpenWindow(frmMain& f, const Row& r)
{
    // r.window points to a variable that holds the window's function, so two things can be absent:
    // the pointer in the row and the function behind it. The row's pointer has to be tested first.
    if (!r.window || !*r.window)
        return;
    // The menu item's present text is preferred, as it can differ from the table's caption. A row
    // without a menu item falls back to its tool bar caption, and then to its plain caption.
    const QAction* item = f.mMenus->MenuItemOf(r);
    f.OpenToolWindow(*r.window, item ? item->text() : QString::fromUtf8(r.barCaption ? r.barCaption : r.caption));
}

void Handlers::Reset(frmMain& f, const Row&)
{
    f.ResetList();
}

// The import and export handlers share one window and choose its mode by a string: "1" exports a
// tip list, "2" imports one, "3" imports a system. If the window's function is not set, the click
// does nothing.
void Handlers::ImportTippliste(frmMain&, const Row&)
{
    if (tools::entries::FormImpExp)
        tools::entries::FormImpExp("2");
}

void Handlers::ImportSystem(frmMain&, const Row&)
{
    if (tools::entries::FormImpExp)
        tools::entries::FormImpExp("3");
}

void Handlers::ExportTippliste(frmMain&, const Row&)
{
    if (tools::entries::FormImpExp)
        tools::entries::FormImpExp("1");
}

void Handlers::ExportZiehungen(frmMain& f, const Row&)
{
    f.ExportZiehungenAsTippliste();
}

// Fills the grid again from the open list's own file, so changes made on disk become visible.
void Handlers::AnsichtAktualisieren(frmMain& f, const Row&)
{
    if (f.ListOpenOrSay())
        f.Fill_Grid1(tiplist::Document::Instance().Path(), false);
}

void Handlers::Gleichverteilung(frmMain& f, const Row& r)
{
    // Checked before the number choice is touched, so a click that cannot open the window leaves
    // that choice unchanged.
    if (!*r.window)
        return;
    // the even distribution works with the open list's number choice
    const std::string& companion = tiplist::Document::Instance().Companion();
    // The choice has to be set before the window opens. A list without a companion file keeps
    // whatever choice is current; otherwise the system numbers are passed first and the bank
    // numbers second.
    if (!companion.empty())
        SetzeZahlenwahl(Zahlenwahl(modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Systemzahlen", "", companion, 1024),
                                   modSubroutinen::ReadIni("ZAHLENAUSWAHL", "Bankzahlen", "", companion, 1024)));
    OpenWindow(f, r);
}

void Handlers::MehrfachreihenLoeschen(frmMain& f, const Row&)
{
    f.DeleteMehrfachTippreihen_Click();
}

void Handlers::BasistippExtrahieren(frmMain& f, const Row&)
{
    f.ExtractTippFromBase();
}

void Handlers::Ziehungen(frmMain& f, const Row&)
{
    f.mnuZiehungen_Click();
}

void Handlers::Spielschein(frmMain& f, const Row&)
{
    f.mnuSpielschein_Click();
}

void Handlers::Beenden(frmMain& f, const Row&)
{
    // Set before close(), because Qt delivers the close event inside that call and a later
    // assignment would come too late for it. FensterSchliessen closes the same window without
    // setting the flag.
    f.mBeenden = true;
    f.close();
}

void Handlers::FensterSchliessen(frmMain& f, const Row&)
{
    f.close();
}

void Handlers::Deutsch(frmMain& f, const Row&)
{
    f.smnuSprache_Click(0);
}

void Handlers::Englisch(frmMain& f, const Row&)
{
    f.smnuSprache_Click(1);
}

void Handlers::Franzoesisch(frmMain& f, const Row&)
{
    f.smnuSprache_Click(2);
}

void Handlers::SymboleKlein(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSize(0);
}

void Handlers::SymboleMittel(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSize(1);
}

void Handlers::SymboleGross(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSize(2);
}

// The tool bar's size items also pass the action of the matching menu entry, along with the same
// sizes 0, 1 and 2 that the menu handlers use.
void Handlers::BarSymboleKlein(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSizeFromBar(Act::SymboleKlein, 0);
}

void Handlers::BarSymboleMittel(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSizeFromBar(Act::SymboleMittel, 1);
}

void Handlers::BarSymboleGross(frmMain& f, const Row&)
{
    f.mMenus->SetToolbarSizeFromBar(Act::SymboleGross, 2);
}

void Handlers::Schaltertext(frmMain& f, const Row&)
{
    // a triggered checkable item has already flipped its tick
    f.mMenus->ShowButtonTexts(f.BarAction(Act::Schaltertext)->isChecked());
}

// Optionen and Druckersetup open the same window function; only the name passed along tells the
// two apart.
void Handlers::Optionen(frmMain& f, const Row&)
{
    f.OpenToolWindow(slips::entries::FormResourceWriter, "Optionen");
}

void Handlers::Druckersetup(frmMain& f, const Row&)
{
    f.OpenToolWindow(slips::entries::FormResourceWriter, "Druckersetup");
}

void Handlers::ConvertZhgFile(frmMain& f, const Row&)
{
    f.OpenToolWindow(draws::entries::FormCovertZhgFile, "ConvertZhgFile");
}

void Handlers::MakroLaden(frmMain& f, const Row&)
{
    f.LoadMakro();
}

// Serves all the recent entries; the row decides which one is meant. The menu item is used even
// for a click on the tool bar, because LoadRecentFiles puts the path only on the menu item.
void Handlers::Recent(frmMain& f, const Row& r)
{
    f.OpenRecent(f.mMenus->MenuItemOf(r));
}

} // namespace actions

void frmMain::mnuZiehungen_Click()
{
    // The other views are hidden first, so that the draws view does not appear together with one
    // of them.
    HideViews();
    mZiehungen->Show();
}

void frmMain::mnuSpielschein_Click()
{
    if (!slips::entries::PrintPreviewQX)
        return;
    OpenToolWindow(slips::entries::PrintPreviewQX, "Spielschein");
}

// ------------------------------------------------------------ recent files

void frmMain::LoadRecentFiles(const std::string& section)
{
    // Registry keys run from 1 to 4 and this array from 0 to 3, so key "3" belongs to entries[2],
    // which is Recent3.
    const Act entries[] = {Act::Recent1, Act::Recent2, Act::Recent3, Act::Recent4};
    for (int k = 1; k <= 4; ++k) {
        const std::string value = platform::registry::GetSetting(mAppName, section, std::to_string(k));
        QAction* menuItem = MenuAction(entries[k - 1]);
        QAction* barItem = BarAction(entries[k - 1]);
        // An entry whose file is gone is only hidden. Its registry value stays, so it shows again
        // at the next load if the file has come back, for instance on a drive that was not
        // connected.
        const bool show = !value.empty() && FileExists(value);
        if (show) {
            const QString caption = ui::q(frame::RecentCaption(k, value));
            menuItem->setText(caption);
            // OpenRecent takes the path from this tag and not from the caption, which is made for
            // display.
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

// Writes all four slots, the empty ones too. Otherwise the old value under a key would survive
// after the list has become shorter.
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
    // Remembered for this run with the path as given, apart from the UTF-8 entry in the registry.
    // CleanTippOrdner keeps these files even after they have dropped out of the four recent
    // entries. RemoveRecentFile does not take them out again.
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

// Reads keys "1", "2" and so on until the first empty value, so the entries must stand without a
// gap. With keys 1, 2 and 4 filled, the fourth would never be read.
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

// First brings the stored names of the user's own lists up to date, then gathers every file that
// must stay, and only then lets the clean-up run. A file missing from the gathered names may be
// deleted, so a new place that holds list paths has to be added here.
void frmMain::CleanTippOrdner()
{
    std::vector<std::string> eigene;
    // Takes a path only if it is not empty, does not end in ".qxt", exists and is not noted yet.
    // The ending is compared with case, so "A.QXT" is noted as well. The search for duplicates
    // matters because mBehalten gains an entry each time a list is opened.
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
    // The registry is written only when the names or their order have changed.
    if (eigene != gemerkt) {
        std::vector<std::pair<std::string, std::string>> values;
        // Runs to the longer of the two lengths so that leftover keys are blanked. If five names
        // shrink to three, keys 4 and 5 become empty, and ReadEigeneListen then stops at key 4.
        for (size_t k = 0; k < std::max(eigene.size(), gemerkt.size()); ++k)
            values.emplace_back(std::to_string(k + 1), k < eigene.size() ? eigene[k] : std::string());
        platform::registry::SaveSettings(mAppName, kEigeneListen, values);
    }

    // Starts from mBehalten itself, since its ".qxt" lists are not in eigene but must be kept too.
    // The open list and the recent entries follow.
    std::vector<std::string> behalten = mBehalten;
    behalten.insert(behalten.end(), eigene.begin(), eigene.end());
    behalten.push_back(tiplist::Document::Instance().Path());
    // Recent entries are stored in UTF-8, so they are brought to the spelling on disk before they
    // are compared with files found there.
    for (const std::string& r : ReadRecent(mAppName, mRecentSection))
        behalten.push_back(platform::ResolveCase(r));
    // an empty new list goes, and with it its entry in the recent files
    for (const std::string& weg : modSubroutinen::CleanTippOrdner(
             behalten, mNeuAngelegt, {modTrefferbilanz::kHitsDatei, modTrefferbilanz::kTippHitsDatei},
             &tiplist::BackupPair::DropFilesOf))
        RemoveRecentFile(weg, mRecentSection);
}

void frmMain::OpenRecent(const QAction* item)
{
    // MenuItemOf may have found no item for the row.
    if (!item)
        return;
    // the entry is stored in UTF-8; the file may be spelt otherwise on disk
    const std::string entry = ui::Tag(item).toStdString();
    const std::string path = platform::ResolveCase(entry);
    // a list there that may not be read stays in the entries, unopened
    if (KeineListeGenannt(path))
        return;
    if (!FileExists(path)) {
        ShowMsgBox("Datei " + entry + " wurde gelöscht.", modSevMsgbox::vbInformation | modSevMsgbox::vbOKOnly,
                   "Datei nicht gefunden");
        // The entry is taken out of the registry first, because LoadRecentFiles builds the menu
        // from what is stored there.
        RemoveRecentFile(path, mRecentSection);
        LoadRecentFiles(mRecentSection);
        return;
    }
    // The number choice of the list open before is cleared, so that it does not carry over to this
    // one.
    SetzeZahlenwahl({});
    // The document has to switch before the steps below, as other methods such as TippRows ask it
    // for the current path rather than being given one.
    tiplist::Document::Instance().OpenAfresh(path, TipListSides::Companion(path));
    SetupGrid1(path);
    Fill_Grid1(path, false);
    SetListCaption(path);

    ReadFilterVerwendet();
    Reload_Filtersummen();
    mnuTippreihen_Click();
    // The focus goes to the grid only if the tips view has really come up, as a hidden grid could
    // not take keys.
    if (mTips->Grid()->isVisible())
        mTips->Grid()->setFocus(Qt::OtherFocusReason);
    // Both calls change only the registry, so the menu is loaded again afterwards to show the new
    // order.
    RemoveRecentFile(path, mRecentSection);
    AddRecentFile(path, mRecentSection);
    LoadRecentFiles(mRecentSection);
    ShowTippwahlSumme();
}

// ------------------------------------------------------------ status bar

void frmMain::ShowLastZiehung()
{
    if (vb::TrimBlanks(gZiehungsDatei).empty())
        return;
    // A missing draws file is reported in panel 4, and the other panels and the stored latest draw
    // stay as they were. The next tool bar click clears the message.
    if (!FileExists(gZiehungsDatei)) {
        StatusBar1->SetText(4, ui::q("FEHLER: " + gZiehungsDatei + " fehlt!"));
        return;
    }
    RecordFile<ZiehungSatz> file(gZiehungsDatei, true);
    // Records are numbered from 1, so the count is also the number of the last record: with 500
    // draws, record 500 is read. An empty file or a failed read ends here without a message.
    const int64_t n = file.Count();
    ZiehungSatz letzte;
    if (n <= 0 || !file.Read(n, letzte))
        return;
    const frame::LastDraw d = frame::DescribeLastDraw(n, letzte, gTausenderTrenner);
    // Panel 1 is set before the numbers are checked. A last record with invalid numbers therefore
    // still shows here, while panel 2 and the global values keep the earlier draw.
    StatusBar1->SetText(1, Q(d.panel1));
    StatusBar1->SetWidth(1, frame::PanelWidth(d.panel1));
    // numbers that are no valid draw leave the latest draw as it was
    if (!d.numbersValid)
        return;
    // These globals are set together with panel 2, so the numbers, the Euro numbers and the draw's
    // number come from the same record.
    gLetzteZiehung = d.zahlen;
    gLetzteEurozahlen = d.eurozahlen;
    gLetzteZiehungIdNr = d.idNr;
    StatusBar1->SetText(2, Q(d.panel2));
    StatusBar1->SetWidth(2, frame::PanelWidth(d.panel2));
}

// The panel number is ignored, so a click on any panel asks the same question.
void frmMain::StatusBar1_PanelClick(int)
{
    // without the report window there is nothing to offer
    if (!filters::entries::frmINFO)
        return;
    if (ShowMsgBox("Möchten Sie das Ergebnis der Makro-Filterung analysieren?",
                   modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, "Filterergebnis prüfen?") == modSevMsgbox::vbYes)
        OpenToolWindow(filters::entries::frmINFO, "Filterergebnis");
}

void frmMain::OpenToolWindow(void (*window)(), const QString& name)
{
    MenuController::OpenToolWindow(window, name);
}
