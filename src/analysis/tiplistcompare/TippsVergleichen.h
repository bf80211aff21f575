#pragma once
// The tip-list comparison window: chosen tip lists of a folder evaluated by
// prize class against the draws of a period (or pseudo draws), one result
// line per list with column sums and the chosen-number frequency beside.
// The counting and the files are modTippvergleich's and
// modVergleichsergebnis's.
#include "analysis/Vergleichsfenster.h"
#include "analysis/modVergleichsergebnis.h"
#include "analysis/tiplistcompare/modTipplistenVerbinden.h"
#include "analysis/modTippvergleich.h"
#include "core/Trefferklassen.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Menus.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QMenuBar;

namespace analysis {

class PseudoWZ;

// cmdButton(i)
enum class TippsVergleichenButton {
    Schliessen,
    Report,
    Gewinne,
    Tipps,  // the tip folder, with its menu
    Abbrechen,
    Summen,
    OK,  // OK, Standard and Quoten are in the factors frame
    Standard,
    Quoten,
    WZSumme,
    Verbinden,
    Protokoll,
    Waehlen,  // in the preset options
    Count
};
// the result grid's columns (Grid1) when it lists the prize classes
enum class TippsVergleichenErgebnis {
    Datei = 1,
    SZ,
    BZ,
    Reihen,
    UO,
    ErsteKlasse,
    LetzteKlasse = ErsteKlasse + 12,
    Trenner,
    Gewinne,
    Anteil,
    Angleichen,  // "[A]"
    Verbinden  // "[V]"
};
// A line of the result grid: the results file's fields from the name on
// (the share as the grid shows it) and the user's ticks.
struct TippsVergleichenZeile {
    std::vector<std::string> felder;
    bool angleichen = false;  // "[A]"
    bool verbinden = false;   // "[V]"
    const std::string& Name() const;
};
// the chosen-number frequency grid's columns (Grid3), a number a column from ErsteZahl on
enum class TippsVergleichenWahlzahlen { Datei = 1, SZ, BZ, Tipps, ErsteZahl };
// one line of the frequency grid: a list's counts, or an empty line between
// lists added later
struct TippsVergleichenHaeufigkeit {
    std::vector<std::string> felder;  // the cells; none on an empty line
    modVergleichsergebnis::Wahlzahlen zahlen;
    static TippsVergleichenHaeufigkeit Von(const std::string& dateiname, const modVergleichsergebnis::Wahlzahlen& w);
    // the count a column from Tipps on shows
    int64_t Summand(int col) const;
};
// the pair listing's columns (Grid4)
enum class TippsVergleichenZwillinge { Nr = 1, Trenner0, Zwilling, Trenner1, Anzahl };

class TippsVergleichen : public Vergleichsfenster {
public:
    explicit TippsVergleichen(QWidget* parent = nullptr);
    ~TippsVergleichen() override;

    void Form_Load() override;

    // --- period, factors, commands ---
    void ComputeEvaluationPeriod();
    void ButtonClick(int index) override;
    void SelectListsByPresets();
    // --- the run ---
    void CompareTipLists();
    void EvaluateSelectedTipLists();
    // The lists of gTipplistenAuswahl against the draws of the current
    // source; every result row ticked in "[V]" and selected.
    void EvaluateJoinedSourceLists();
    // --- results ---
    void FillResultGrid(const std::string& path);
    void AddColumnSums();
    void ShowNumberFrequency(bool visible);
    void LayoutWindow() override;
    QString BrowseTipFolder();
    // --- pseudo draws ---
    void OpenTipListAsPseudoDraws();
    void SetMainCommandsEnabled(bool on);
    // --- joining lists (TippsVergleichen_join.cpp) ---
    void AskBeforeJoin();
    void CountPairCombinations();
    void ShowPairListing();
    void AnalyseJoinSelection(int32_t cap, int16_t tolerance);
    void JoinSelectedTipLists();
    void CopySelectedListsToNewList();
    // --- the file list's menu (TippsVergleichen_files.cpp) ---
    void ApplyFileMenuEntry(int index);
    void AddListsToFrequencyGrid();
    void ShowJoinedSourceLists(const std::string& path, bool showPairs);
    // --- reports and sum protocols (TippsVergleichen_reports.cpp) ---
    void ExportResultReport();
    void ExportFrequencyReport();
    void OpenSumProtocol();
    // --- choosing result lines (TippsVergleichen_select.cpp) ---
    void HandleResultCellClick(int row, int col);
    void HandleResultHeaderClick(int col, Qt::MouseButton button);
    void JumpToSearchMatch(int col, const QString& text);
    void JumpToFirstOrLastLine(int key);
    // Shift or Ctrl released with two or more selected lines: their lists
    // go to gTipplistenAuswahl and, on Yes, into the 2-combination listing.
    void OfferPairListingForSelection(int key);
    void ApplySelectMenuEntry(int index);
    // The 2-combination listing's take-over: the line of the list with that
    // file name loses its "[V]" tick and its selection; false when no line
    // shows the list.
    bool UntickList(const QString& fileName);

    // the period the last computation chose (record numbers, count)
    int32_t VonZiehung() const { return mVonZiehung; }
    int32_t BisZiehung() const { return mBisZiehung; }
    int32_t AnzZiehungen() const { return mAnzZiehungen; }
    // the one list a single evaluation keeps chosen, "" for none
    const std::string& EinzelListe() const { return mEinzelListe; }
    // the file the pseudo draws come from, "" after a cancelled choice
    const std::string& PseudoDatei() const { return mPseudoDatei; }
    bool ProtokollAktiv() const { return mProtokollAktiv; }
    // -1 once the mark menu chose the lines a join takes, else 0
    int16_t MenueAuswahl() const { return mMenueAuswahl; }

private:
    // window-level values
    int16_t mAbbruchGemeldet = 0;
    int32_t mVonZiehung = 0, mBisZiehung = 0, mAnzZiehungen = 0;
    int mZwischensummenBlock = 0;
    std::string mVergleichsDatei, mEinzelListe, mPseudoDatei;
    bool mProtokollAktiv = false;
    std::string mProtokollDatei;
    int16_t mMenueAuswahl = 0;
    modTipplistenVerbinden::Paarzahlen mZweierAnzahl{};
    int16_t mReportZeilen = 0;
    std::string mProtokollOrdner, mProtokollKopf;

    // controls
    QMenuBar* menuBar = nullptr;
    QAction* hmnuFaktoren = nullptr;
    QAction* hmnuAbwahl = nullptr;
    ui::MenuArray mnuAbwahl;   // 0..3
    QMenu* hmnuSelect = nullptr;  // "Markieren", the grid's pop-up
    ui::MenuArray mnuSelect;   // 0..4
    QComboBox* cmbVON = nullptr;
    // cmdButton by TippsVergleichenButton, sevFrameOption and txtRange 0..18
    ui::MenuButton* mnuTipps = nullptr;  // TippsVergleichenButton::Tipps
    QLineEdit* txtAbTrf = nullptr;
    QWidget* picFaktor = nullptr;
    QGroupBox* sevFrame3 = nullptr;
    std::vector<QLineEdit*> txtRangFaktor;  // 0..12
    std::vector<QLabel*> lblRangFaktor;
    std::vector<QCheckBox*> chkRangWerten;  // 0..12
    PseudoWZ* picPseudoWZ = nullptr;
    QWidget* picTWINS = nullptr;
    ui::Grid* Grid4 = nullptr;
    ui::MenuArray mnuDelete;  // 0..3, of mnuLoeschen "Löschen" (the file list's context menu)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void periodChanged() override { ComputeEvaluationPeriod(); }
    void countTyped() override;
    int32_t periodCount() const override { return mAnzZiehungen; }

private:
    void buildButtons();
    void buildFactors();
    void buildPresets();
    void buildSelection();
    bool hasTickColumns() const;
    void updateJoinButton();
    void toggleEqualised(int row);
    void headerSort(int col);
    void buildPseudoCommands();
    void fileListClick();
    void singleEvaluationClick();
    void showTipLists();
    void storeFactors();
    void loadFactors();
    void setPanel(int panel, const QString& text, bool fit = true);
    void showRunningDuration(int panel);
    void clearResultGrid();
    void stopEnds();
    bool buildTables();
    // a run that ended without its results file in `ordner`: the box says why
    void tellRunFailed(const std::string& ordner, const std::string& why, int err);
    void appendProtocolLine(const std::string& line);
    std::vector<std::string> entries() const;
    std::vector<std::string> selectedLists() const;
    std::vector<std::string> pseudoRowTexts(const std::vector<int>& rows) const;
    std::vector<std::vector<std::string>> resultRows(const std::vector<int>& rows) const;
    lotterie::Lotterie lotterie() const;
    // joining, file-list menu, reports
    void buildJoinParts();
    void buildFileMenu();
    void buildReportMenus();
    void layoutTwins();
    void fileListMouseUp(int button);
    void showFormDialog();
    void reportMenuClick(int item);
    void protocolMenuClick(int item);
    void showReportFolder();
    void exportReport(ui::Grid* grid, bool result);
    bool ticked(int row) const;
    void setTicked(int row, bool on);
    std::string rowListPath(int row) const;
    std::vector<int> tickedListRows() const;
    // the result line shown at that place
    TippsVergleichenZeile& zeile(int shownRow) { return zeilen_.Shown(shownRow); }
    const TippsVergleichenZeile& zeile(int shownRow) const { return zeilen_.Shown(shownRow); }
    // what a line shows in a column
    QString lineText(const TippsVergleichenZeile& z, int col) const;

    ui::RowSource<TippsVergleichenZeile> zeilen_;
    ui::RowSource<TippsVergleichenHaeufigkeit> haeufigkeit_;   // Grid3
    void fitFrequencyColumns();
    // the "Dateiname" sort by the part from the last "P" shows that part first
    bool pSortKey_ = false;

    std::unique_ptr<modTippvergleich::Ziehungen> tables_;
    int32_t evaluatedDraws_ = 1;  // divisor of the share
    QDateTime mStartZeit;
    QString tipFolder_;
};

// Shows the window modal over the main window.
void ShowTippsVergleichen();

} // namespace analysis
