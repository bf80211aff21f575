#pragma once
// The tip-row comparison window: the tip lists of a folder, the rows of the
// chosen list with their O/U split, and for every row the number of draws of
// a range (or of pseudo draws) it hits with exactly 5, 4 and 3 main numbers.
// The rows and counts are TipRowTable's; the grid shows them virtually.
#include "analysis/Vergleichsfenster.h"
#include "analysis/tiprowcompare/TipRowTable.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QAction;

namespace tiplist {
class ResultFile;
}

namespace analysis {

class TippsVergleichen2 : public Vergleichsfenster {
public:
    // The command buttons by their index in cmdButton (6 to 8 are none).
    enum class Button {
        Close = 0,
        Report = 1,
        Evaluate = 2,
        Folder = 3,
        Stop = 4,
        Sums = 5,
        Split = 9,
        Join = 10,
        Protocol = 11,
        SelectByRanges = 12,
        CloseSelection = 13,
    };
    // Grid1 has the columns of tiprowcompare::TipColumn; the pseudo draws
    // of Grid2 and the search grid Grid3 these.
    enum class PseudoColumn { Nr = 1, FirstNumber = 2 };  // five numbers, then two Euro numbers
    enum class SearchColumn { Combination = 1, Pick = 2, Count = 3 };

    explicit TippsVergleichen2(QWidget* parent = nullptr);
    ~TippsVergleichen2() override;

    void Form_Load() override;

    // --- the tip grid ---
    // A left click on a list of File1: its numbers counted, its saved
    // results restored or the grid built.
    void ChooseList();
    // False when the list could not be read or the build was stopped (the
    // rows read so far are shown).
    bool BuildTipGrid(const std::string& path);
    void HeaderClick(int col);
    void SelectionStatus();
    // --- the run ---
    void ButtonClick(int index) override;
    // False when the run failed (the cause was shown).
    bool EvaluateTipRows();
    // --- the range and the folder ---
    void CountDrawRange();
    void RangeFromCount();
    QString ChooseTipFolder();
    // "Löschen" of File1's pop-up (TippsVergleichen2_delete.cpp)
    void DeleteChosenLists();
    // --- pseudo draws ---
    void OpenTipListAsPseudoDraws();
    // False when the inversion failed (the list stays the source).
    bool InvertPseudoTipList(const std::string& path);
    void LayoutWindow() override;
    // --- marking (TippsVergleichen2_marking.cpp) ---
    void SetupGrid3();
    void SelectMenuClick(int index);
    void TakenMenuClick(int index);
    void SelectByClassRanges();
    void MarkRowsWithCombination(const std::string& find);
    void MarkRowsWithAllCombinations();
    void CountCombinations();
    void ShowMarkDuration(const QDateTime& start);
    // --- joining, splitting, sums, protocol and report
    // (TippsVergleichen2_output.cpp) ---
    void JoinSelectedRows();
    void SplitTipRows();
    void AppendColumnSums();
    void OpenSumProtocol();
    void AppendProtocolLine(const std::string& text);
    void ButtonMenuClick(int button, int item);
    void CreateHtmlReport();

    // --- what a run or a choice left ---
    const tiprowcompare::TipRowTable& Table() const { return Tips; }
    const std::string& ListPath() const { return CurrentListPath; }
    int32_t FirstDraw() const { return RangeFrom; }
    int32_t DrawCount() const { return RangeCount; }
    const std::string& PseudoList() const { return PseudoFile; }
    bool PseudoListInverted() const { return PseudoInverted; }
    bool ProtocolOn() const { return ProtocolActive; }
    const std::string& JoinProposal() const { return JoinNameSuggestion; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void periodChanged() override { CountDrawRange(); }
    void countTyped() override { RangeFromCount(); }
    int32_t periodCount() const override { return RangeCount; }

private:
    // window-level values
    std::string PseudoFile;
    bool PseudoInverted = false;
    bool ProtocolActive = false;
    std::string CurrentListPath, SavedGridPath, JoinNameSuggestion;
    // the chosen list's saved results, while the window may write them
    std::unique_ptr<tiplist::ResultFile> SavedGrid;
    std::string ProtocolFolder, ProtocolFile;
    int32_t RangeFrom = 0, RangeTo = 0, RangeCount = 0;
    tiprowcompare::TipRowTable Tips;

    // controls; sevFrameOption and txtRange 0..13, cmdButton 0..13 (6..8 are none)
    QAction* mnuDelete0 = nullptr;  // of mnuLoeschen
    QComboBox* cmbVon = nullptr;
    QLabel* Label1 = nullptr;
    QMenu* hmnuSelect = nullptr;  // "Markieren": mnuSelect(0..2)
    QMenu* hmnuTaken = nullptr;   // "Auswahl": mnuTaken(0..15)
    ui::MenuButton* mnuOrdner = nullptr;  // cmdButton(3)
    QGroupBox* frameSplit = nullptr;
    QLineEdit* txtTippAnz = nullptr;

    void buildMarking();
    void buildOutput();
    // marks the shown rows (in one go, the grid's own selection follows)
    void markRows(const std::vector<int32_t>& rows, bool keep);
    void buildButtons();
    void buildPseudoCommands();
    void setupGrid1();
    void buildDeleteMenu();
    void clearTipGrid();
    void showGrid();
    // saves the results so far; Failed (with the reason) when the file could
    // not be written. A stoppable save lets events run between its blocks
    // and ends at a stop, leaving the file of the save before.
    tiprowcompare::Saved checkpoint(std::string* why = nullptr, bool stoppable = false);
    void fail(const std::string& cause);
    void setPanel(int panel, const QString& text, int twipsPerChar = 0);
    std::vector<std::string> entries() const;

    QDateTime runStart_, lastCheckpoint_;
    qint64 checkpointGapMs_ = 0;
    int32_t runSeconds_ = 0;
    QString search_;
    qint64 searchAt_ = 0;
};

// Shows the window modal over the main window.
void ShowTippsVergleichen2();

} // namespace analysis
