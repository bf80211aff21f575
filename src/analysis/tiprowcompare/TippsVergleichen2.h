#pragma once
// The tip-row comparison window: the tip lists of a folder, the rows of the
// chosen list with their O/U split, and for every row the number of draws of
// a range (or of pseudo draws) it hits with exactly 5, 4 and 3 main numbers.
// The rows and counts are TipRowTable's; the grid shows them virtually.
#include "analysis/tiprowcompare/TipRowTable.h"
#include "platform/ui/Form.h"

#include <QDateTime>

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPlainTextEdit;
class QPushButton;
class QSplitter;

namespace ui {
class FileList;
class Frame;
class Grid;
class MenuButton;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace analysis {

class TippsVergleichen2 : public ui::Form {
public:
    explicit TippsVergleichen2(QWidget* parent = nullptr);
    ~TippsVergleichen2() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // --- the tip grid ---
    // A left click on a list of File1: its numbers counted, its saved
    // results restored or the grid built.
    void ChooseList();
    void BuildTipGrid(const std::string& path);
    void HeaderClick(int col);
    void SelectionStatus();
    // --- the run ---
    void ButtonClick(int index);
    // False when the run failed (the cause was shown).
    bool EvaluateTipRows();
    // --- the range and the folder ---
    void CountDrawRange();
    void RangeFromCount();
    QString ChooseTipFolder();
    void ChangeTipFolder();
    // "Löschen" of File1's pop-up (TippsVergleichen2_delete.cpp)
    void DeleteChosenLists();
    void SetPseudoMode();
    void LayoutWindow();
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

    // window-level values
    int16_t StopRequested = 0;
    std::string PseudoFile;
    bool PseudoInverted = false;
    bool ProtocolActive = false;
    std::string CurrentListPath, SavedGridPath, JoinNameSuggestion;
    std::string ProtocolFolder, ProtocolFile;
    int32_t RangeFrom = 0, RangeTo = 0, RangeCount = 0;
    tiprowcompare::TipRowTable Tips;

    // controls
    QWidget* picAnzeige = nullptr;
    QSplitter* roSplitterBar1 = nullptr;
    ui::FileList* File1 = nullptr;
    QMenu* mnuLoeschen = nullptr;  // File1's pop-up
    QAction* mnuDelete0 = nullptr;
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    QWidget* picButton = nullptr;
    QWidget* picOptions = nullptr;
    QGroupBox* sevFrame2 = nullptr;
    QComboBox* cmbVon = nullptr;
    QComboBox* cmbBis = nullptr;
    QLineEdit* txtAnzZhg = nullptr;
    QGroupBox* framePseudo = nullptr;
    QWidget* PicSelectOptions = nullptr;
    QPlainTextEdit* txtProtokoll = nullptr;
    std::vector<ui::Frame*> sevFrameOption;  // 0..13
    std::vector<QLineEdit*> txtRange;        // 0..13
    QLabel* Label1 = nullptr;
    QMenu* hmnuSelect = nullptr;  // "Markieren": mnuSelect(0..2)
    QMenu* hmnuTaken = nullptr;   // "Auswahl": mnuTaken(0..15)
    std::vector<QPushButton*> cmdButton;  // 0..13; 6..8 are none
    ui::MenuButton* mnuReport = nullptr;   // cmdButton(1)
    ui::MenuButton* mnuOrdner = nullptr;   // cmdButton(3)
    ui::MenuButton* mnuProtokoll = nullptr;  // cmdButton(11)
    QCheckBox* chkPseudo = nullptr;
    QCheckBox* chkOnlyOne = nullptr;
    QCheckBox* chkEinzelauswertung = nullptr;
    QGroupBox* frameSplit = nullptr;
    QLineEdit* txtTippAnz = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void buildMarking();
    void buildOutput();
    // marks the shown rows (in one go, the grid's own selection follows)
    void markRows(const std::vector<int32_t>& rows, bool keep);
    void buildButtons();
    void buildRange();
    void buildPseudo();
    void setupGrid1();
    void buildDeleteMenu();
    void clearTipGrid();
    void showGrid();
    void checkpoint();
    void fail(const std::string& cause);
    void runGuard(bool on);
    void setFileListFolder(const QString& folder);
    bool drawFieldKey(QComboBox* field, QEvent* event);
    void setPanel(int panel, const QString& text, int twipsPerChar = 0);
    std::vector<std::string> entries() const;

    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    QDateTime runStart_, lastCheckpoint_;
    int32_t runSeconds_ = 0;
    bool closeAfterRun_ = false;
    QString search_;
    qint64 searchAt_ = 0;
};

// Shows the window modal over the main window.
void ShowTippsVergleichen2();

} // namespace analysis
