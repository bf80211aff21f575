#pragma once
// The main window: tip grid, protocol and draws views, menus, tool bar and
// status bar. Its parts own their controls: the tip grid (TipGridView), the
// draws view (DrawsPanel), the menus and the tool bar (MenuController); the
// window wires them, and its own work lives in frmMain_<concern>.cpp.
#include "app/Actions.h"
#include "app/DrawsPanel.h"
#include "app/MenuController.h"
#include "app/TipGridView.h"
#include "core/TipListJournal.h"
#include "core/modMain.h"
#include "draws/DrawHistory.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Menus.h"
#include "tiplist/Document.h"
#include "tiplist/modTippliste.h"

#include <QMainWindow>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

class QAction;
class QCheckBox;
class QMenu;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
namespace modTippliste {
class ScheinNrVergabe;
}
namespace actions {
struct Handlers;
}
namespace modGetFilterFile {
struct Meldung;
}
namespace ui {
class Grid;
class Coolbar;
class RunScope;
class StatusBar;
}

class frmMain : public QMainWindow, private DrawsPanel::Host, private MenuController::Host {
    Q_OBJECT
    // the actions' handlers, one per action, run on the window's own work
    friend struct actions::Handlers;

public:
    // `actions`: the rows its menus and tool bar are built from (they must
    // outlive the window: the items keep them)
    explicit frmMain(const std::string& commandLine, QWidget* parent = nullptr,
                     std::span<const actions::Row> actions = actions::Table());
    ~frmMain() override;

    // --- life cycle and layout (frmMain.cpp) ---
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    // Esc (and Alt over the tip rows) shows or hides the menu bar.
    bool MenuBarShown() const;

    // --- tip-list document (frmMain_tiplist.cpp) ---
    void OPEN_TIPPLISTE(const std::string& path);
    // Runs a pass that rewrites the open list through the document.
    tiplist::Document::Result ReplaceRows(tiplist::Document::PassFn pass, bool inPlace,
                                          tiplist::Document::Counts counts, bool flagsOnly = false);
    // The same for a filter pass that hands its counts to the document.
    tiplist::Document::Result ReplaceRows(const tiplist::Document::Pass& pass, QWidget* live = nullptr);
    void SetupGrid1(const std::string& path);
    void Fill_Grid1(const std::string& path, bool keepPosition);
    void Reload_Filtersummen();
    void mnuTippreihen_Click();
    bool ShortenPossible();
    void FillTippwahl();
    void Grid1_CellClick(int row, int col, Qt::MouseButton button);

    // --- draws view (DrawsPanel) ---
    void mnuZiehungen_Click();
    DrawsPanel& Ziehungen() { return *mZiehungen; }

    // --- menus, tool bar, status bar, recent files (frmMain_menus.cpp) ---
    void ShowMenus(bool visible);
    void UpdateToolbarState();
    void LoadRecentFiles(const std::string& section);
    void ShowLastZiehung() override;
    // The menu item and the drop-down item of an action; nullptr where it has none.
    QAction* MenuAction(actions::Act act) const;
    QAction* BarAction(actions::Act act) const;
    void AddRecentFile(const std::string& path, const std::string& section);
    void RemoveRecentFile(const std::string& path, const std::string& section);
    // Program end's clean-up of the tip folder, sparing the user's lists.
    void CleanTippOrdner();
    void Coolbar1_ButtonClick(int index, const std::string& key) override;
    void hmnuZusatzfilter_Click();

    // --- filtering the open list (frmMain_filter.cpp) ---
    void RunMakro();
    // A stop of the macro run is answered at once: the rows go back while
    // the status bar says so, with how far they are (`percent`, -1 before).
    void MakroStopSaid(int percent = -1);
    // The macro run's end on the window: the grid's rows, a box, the panel
    // (after a stop, once the rows are back).
    void MakroEnde(const tiplist::Document::Result& r, bool stopped, int last, const modGetFilterFile::Meldung& meldung);
    void cmdShorten_Click();
    // "Mehrfachreihen Löschen" of the edit menu.
    void DeleteMehrfachTippreihen_Click();

protected:
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool HandleKeyDown(int key, Qt::KeyboardModifiers mods);
    bool focusNextPrevChild(bool next) override;

private:
    void CreateControls();

    // --- life cycle and layout (frmMain.cpp) ---
    // the steps of Form_Load
    void loadWindow();
    void loadLanguage();
    void loadDraws();
    bool loadFilterValues();
    void finishLoad(bool restart);
    void Form_QueryUnload(bool& cancel);
    void Form_Unload(bool& cancel);
    // The measures CalcChildArea takes from this window, in twips.
    modMain::ChildAreaInput ChildAreaMeasures() const;

    // --- tip-list document (frmMain_tiplist.cpp) ---
    void OpenTipplisteFromCommand(const std::string& path);
    // Something at `path` that cannot be opened as a list (a pipe, a folder,
    // a file the user may not read) named in its box: true, nothing opened.
    bool KeineListeGenannt(const std::string& path);
    // What the window does when the open list changes: it lets go of the
    // rows before a rewrite, binds them again once (at the row it showed,
    // when that row is still there) and clears its view when the list closes.
    void DocumentChanged(const tiplist::Document::Notice& notice);
    // Binds the grid to the open list's rows again, at the row it showed
    // when that row is still there, and shows the counts as `counts` says.
    void RebindRows(tiplist::Document::Counts counts);
    // False, after a message naming the file, when the open list may not be
    // rewritten (read-only or immutable); such a list is only shown.
    bool ListeAenderbar();
    // Completes a RESET or filter pass of the list that a kill stopped.
    void FinishInterruptedChanges(const std::string& path);
    // A change the companion names as stopped, with no journal to finish it.
    static std::string LaufAbgebrochenText(const std::string& path, const TipListJournal::Lauf& lauf);
    // The count list from filter sums already gathered (ok false: why they
    // cannot be shown).
    void ShowFiltersummen(const modTippliste::FilterSums& counted, bool ok, const std::string& why);
    std::string Neue_ScheinNr(int32_t r);
    void HideViews();
    bool CleanTippliste();
    void CorrectIdNr(int32_t row);
    void ShowTippwahlSumme();
    void WireGrid1();
    void Grid1_AfterEdit(int row, int col, const QString& text, bool& cancel);
    // false (told in a box) when the row could not be written
    bool MarkGridRow(int32_t row, uint8_t value);
    // the list holds that row unmarked
    bool rowUnmarked(int32_t row);
    // One row of the open list changed through its document; a failure is told.
    bool ChangeGridRow(int32_t row, const std::function<bool(TippSatz&)>& change);
    // [VERWENDET] FILTER of the open list's companion file into its
    // document, and the columns' marks when it names any.
    void ReadFilterVerwendet();

    // --- protocol view and printouts (frmMain_protokoll.cpp) ---
    void mnuProtokoll_Click();
    void PrintProtokoll();

    // --- menus, tool bar, status bar, recent files (frmMain_menus.cpp) ---
    // Builds the menu bar and the tool bar (MenuController), the status-bar
    // panels and the draws panel; runs once, right after CreateControls.
    void BuildMenus();
    // Opens a tool window of another part; one that fails while opening is
    // named in the menus' message and the main window goes on as it was.
    static void OpenToolWindow(void (*window)(), const QString& name);
    // Icon size and button texts of the tool bar from the main INI.
    void ApplyToolbarSettings();
    // Status-bar panel 3: the current macro.
    void ShowMakroPanel();
    void StatusBar1_PanelClick(int panel);
    void mnuSpielschein_Click();
    // "Makro laden": choose the current filter macro.
    void LoadMakro();
    // Caption of the window for the open list's file name ("" for none).
    void SetListCaption(const std::string& listPath);

    // --- list files of the Datei menu (frmMain_files.cpp) ---
    void mnuNeu_Click();
    void BrowseTippliste();
    // Datei -> "Schließen": no list is open afterwards
    void CloseList();
    void DeleteTippliste();
    void mnuSpeichernUnter_Click();
    void ExportZiehungenAsTippliste();

    // --- help menu (frmMain_help.cpp) ---
    // Asks, starts the update program and ends; offers its download otherwise.
    void StartUpdate();

    // --- commands on the open list (frmMain_edit.cpp) ---
    // Whether a list is open; without one the user is told to open one.
    bool ListOpenOrSay() const;
    void AskAndMixTippliste();
    void CreateEigensystem();
    void JoinTipplisten();
    void RepairTippliste();
    // The open list refilled from the rows of a base list made of the chosen
    // numbers (frmMain_extract.cpp).
    void ExtractTippFromBase();
    // Asks, then makes an own system of the open list.
    void OfferEigensystem();

    // --- filtering the open list (frmMain_filter.cpp) ---
    // Connects the header clicks, the count list and the shorten button, and
    // lets the Qt-free passes show their progress in the status bar.
    void WireFilter();
    void Grid1_HeaderClick(int col, Qt::MouseButton button);
    // Applies (apply) or removes filter n on the open list and refreshes the grid.
    bool FilterColumn(int n, bool apply);
    // The tick change of an entry of lstTippwahl, and the marking of its rows that follows it.
    bool lstTippwahl_ItemCheck(int k, bool ticked);   // false: nothing to mark
    void MarkByTippwahl();
    void markTippwahlGroup();
    void ShortenTippliste();
    // The shorten button and the count list as the document has the list:
    // "RESET" while its backup pair is the shortening's.
    void ShowShortenState();
    // RESET of the open list's backup pair, asked first; true when it is back.
    bool ResetList();

    // what the draws panel asks of the window
    const std::string& AppName() const override { return mAppName; }
    const std::string& CommandLine() const override { return commandLine_; }
    void DrawsClosed() override { Form_Activate(); }
    // what the menus ask of it: the open list's rows as the state rules
    // count them (0 without a list), and a triggered item's handler
    int TippRows() const override;
    void RunAction(actions::Handler run, const actions::Row& row) override;

    // language 0, 1 or 2, as its item or the stored setting chooses it
    void smnuSprache_Click(int index);
    // the list a recent-files item holds
    void OpenRecent(const QAction* item);

    // The window's controls (tests find them by objectName); the draws
    // view's are its part's.
    ui::Coolbar* Coolbar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QPlainTextEdit* txtLog = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblLotterie = nullptr;

    std::string mCleanFehler;   // what the last clean-up pass failed on
    modTippliste::CleanResult mCleanErgebnis;   // the last clean-up pass, its filter sums included
    // slip numbers of the bound list for Neue_ScheinNr, read once per binding
    std::shared_ptr<modTippliste::ScheinNrVergabe> mScheinNr;
    std::string mScheinNrListe;
    bool mGrid1Wired = false;
    int mDocumentObserver = 0;
    int mTippwahlK = -1;          // count of the entry whose tick changed last
    int mTippwahlWert = 0;        // and its new state
    // ticks made while the rows of another are marked, carried out after it
    std::vector<std::pair<int, int>> mTippwahlWartet;
    bool mTippwahlMarkiert = false;   // a marking runs
    bool mFilterWired = false;
    ui::RunScope* mMakroRun = nullptr;   // the macro run, which Esc stops

    std::string commandLine_;
    DrawsPanel* mZiehungen = nullptr;
    TipGridView* mTips = nullptr;
    MenuController* mMenus = nullptr;
    std::string mAppName;
    std::string mRecentSection;
    // every list opened or saved in this run, kept by the clean-up at the end
    std::vector<std::string> mBehalten;
    // lists "Neu" made empty in this run: the clean-up removes those still empty
    std::vector<std::string> mNeuAngelegt;
    // the list whose journal was reported at its opening: one box an opening
    std::string mJournalGemeldet;
    bool mBeenden = false;
    bool mOptionenBeimLaden = false;   // the first start's options window is open during the load
    ui::LoneAlt mLoneAlt;
    bool mShortenShown = false;   // the shorten button as the tip view last showed it
};
