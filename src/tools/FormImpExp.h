#pragma once
// The import/export window: a tip list written as text, a text read back as
// a tip list or as an own system. Its mode comes in its tag ("1" export, "2"
// import of a list, "3" import of a system). The list preview Grid1 and the
// import preview Grid2 are virtual grids: the list's rows are read on demand
// through the window's own handle, the preview's cells come from the parsed
// fields. The work is modImpExp's.
#include "core/RecordFile.h"
#include "core/Records.h"
#include "platform/ui/Form.h"
#include "tools/modImpExp.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace ui {
class Grid;
struct GridRow;
class ProgressBar;
class RunScope;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace tools {

// cmdButton(i)
enum class FormImpExpButton { Schliessen, Abbrechen, Speichern, Start, Oeffnen, Count };
// Grid1's columns showing a tip list; the group separators' headers choose their group
enum class FormImpExpListe { Trenner0 = 1, IdNr, TippNr, Trenner1, Z1, Z2, Z3, Z4, Z5, Trenner2, E1, E2, Auswahl };
// Grid1's columns showing an imported system
enum class FormImpExpSystem { Reihe = 1, Trenner, P1, P2, P3, P4, P5 };

class FormImpExp : public ui::Form {
public:
    explicit FormImpExp(const std::string& tag, QWidget* parent = nullptr);
    ~FormImpExp() override;

    void Form_Load() override;
    void Form_Activate() override;

    void OpenSourceFile();
    void MoveResultFile();
    void RunExportImport();
    void ButtonClick(int index);

private:
    // controls
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    QPlainTextEdit* txtImport = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QWidget* picButtons = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;  // by FormImpExpButton
    ui::StatusBar* StatusBar1 = nullptr;

    int mModus = 0;
    std::string mQuellDatei, mImportListe, mErgebnisDatei;
    // the rows an import did not write, for the status bar
    std::string mAbgewiesen;
    int mTippNrStellen = 1;
    std::vector<uint8_t> mExportieren;

    enum class Ansicht { Keine, Liste, System };
    bool InitExportFlags(const std::string& pfad);
    void SetupListGrid(const std::string& pfad);
    void ShowListInGrid(const std::string& pfad);
    void SetupSystemGrid();
    void ParseImportText();
    bool AnyRowTicked() const;
    void Grid1HeaderClick(int col, bool left);
    void Grid1CellClick(int row, int col);
    void Grid2HeaderClick(int col, bool left);
    void Grid1Row(ui::GridRow& r);
    void Grid2Row(ui::GridRow& r);
    void setChosen(ui::Grid* g, int col, bool chosen);
    bool chosen(ui::Grid* g, int col) const;
    void markGroupHeaders();
    void updateStartFromGrid2();
    modImpExp::ExportSpalten exportColumns() const;
    void runEnd();
    void runFailed();
    void showCounts(int wz, int sz, int bz);
    bool exportRun(bool& gestoppt);
    ui::RunScope* run_ = nullptr;   // the run "Sta&rt" began
    bool importRun(bool& gestoppt);
    bool systemRun();

    std::string tag_;
    Ansicht ansicht_ = Ansicht::Keine;
    RecordFile<TippSatz> liste_;   // the list preview's own handle
    std::string gezeigteListe_;
    int64_t listenZeilen_ = 0;
    modImpExp::Vorschau vorschau_;
    bool vorschauGeladen_ = false;
    std::vector<std::array<uint8_t, 5>> systemZeilen_;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the window modal over the main window with its mode tag.
void ShowFormImpExp(const std::string& tag);

} // namespace tools
