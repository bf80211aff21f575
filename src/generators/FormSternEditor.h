#pragma once
// The Euro-number editor: rewrites the two Euro numbers of every row of the
// open list or of lists chosen in its file list, from ticked numbers or a
// sequence of pairs, and makes copies of lists per stored sequence.
#include "platform/ui/RunScope.h"
#include "generators/modSternEditor.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/WaitCursor.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class DirList;
class FileList;
class Frame;
class Grid;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array; from
// Hinzufuegen on they are the sequence table's.
enum class SternEditorButton {
    Schliessen = 0,
    Einsetzen = 1,
    Hinzufuegen = 2,
    Loeschen = 3,
    Speichern = 4,
    Drucken = 5,
    Verbinden = 6,   // joins the selected rows
    Anzahl = 7
};

// The columns of sevGrid1: the tick, the row's name and its sequence.
enum class SternSpalte { Auswahl = 1, Name, Sequenz };

class FormSternEditor : public ui::Form {
public:
    using Button = SternEditorButton;
    explicit FormSternEditor(QWidget* parent = nullptr);
    ~FormSternEditor() override;

    static constexpr const char* kSection = "FormSternEditor";

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    // "Einsetzen"
    void Einsetzen();
    // Rewrites `list` from the ticked numbers or the sequence; false when it
    // failed (the list is then as it was).
    bool ReplaceEuroNumbers(const std::string& list);
    bool InsertSequence(const std::string& list);
    bool InsertSequenceIntoFile(const std::string& sequence, const std::string& path);
    void CopyListsPerSequence();

    // the sequence table
    void LoadSequenceTable();
    bool CheckSequenceTable();
    void SaveSequenceTable();
    void PrintSequenceTable();
    void UpdateTickCounts();
    void AddSequenceRow();
    void JoinSequenceRows();
    bool RowsTicked() const { return ticked_; }
    static std::string SequencesFile();

private:
    std::vector<QCheckBox*> chkSTAR;
    std::vector<QRadioButton*> chkBank;
    std::array<QRadioButton*, 3> optVerteilungsart{};
    ui::Frame* sevFrame1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    ui::Frame* sevFrame3 = nullptr;
    ui::Frame* sevFrame4 = nullptr;
    QLineEdit* txtSequenz = nullptr;
    ui::DirList* Dir1 = nullptr;
    ui::FileList* File1 = nullptr;
    ui::Grid* sevGrid1 = nullptr;
    QWidget* picGridbuttons = nullptr;
    std::array<QPushButton*, ui::col(Button::Anzahl)> cmdButton{};
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cmdButton_Click(int index);
    void chkSTAR_Click();
    void chkBank_Click(int index);
    void sevFrame3_Click();
    void sevFrame4_Click();
    void sevGrid1_CellClick(int row, int col);
    void sevGrid1_HeaderClick(int col);
    void updateTickedFlag();
    void layoutControls();
    void showRunFailure(const std::string& list, const std::string& error, bool refused = false);
    void showSequenceError();
    void hourglass(bool on);
    std::optional<ui::WaitCursor> hourglass_;
    bool writeSequence(const std::string& sequence, const std::string& path, bool inPlace);
    // Runs a rewrite of the list at path with the progress bar following it.
    modSternEditor::RunResult withProgress(const std::string& path,
                                           const std::function<modSternEditor::RunResult(const modSternEditor::Step&)>& run);
    std::vector<int> chosenStars() const;
    int bankStar() const;
    int maxStar() const;

    bool ticked_ = false;
    // the sequence table's rows, ticks included
    ui::RowSource<modSternEditor::TableRow> zeilen_;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    ui::RunScope* run_ = nullptr;   // the run "Einsetzen" started; the button stops it
    bool stopped() const { return run_ && run_->Stopped(); }
};

// Shows the editor modal, owned by the main window.
void ShowFormSternEditor();
