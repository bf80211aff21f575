#pragma once
// ZF03 "Segment-Filterung": the draws of a range in the draw grid with
// their 3- or 4-segments counted; a draw clicked there lists the earlier
// draws sharing one of its segments in the result grid; "&Filtern" deletes
// the rows of the open list that hold a counted segment.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF03.h"

#include <array>
#include <chrono>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Frame;
class Grid;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF03 by their index in cmdButton.
enum class ZF03Button { Close = 0, Cancel = 1, Run = 2, Analyse = 3, TakeBack = 4 };
// The columns of both draw grids (the analysis and the result).
enum class ZF03Col { Sep0 = 1, Nr, KW, Datum, Sep1, Z1, Z2, Z3, Z4, Z5, Sep2, E1, E2, Sep3, Id };

class ZF03 : public frmZusatzfilter {
public:
    explicit ZF03(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;

    void GetZiehungBereich();
    void InitSegmentTabelle();
    void AnalyseSegmente();
    void AnalyseZiehungsreihe(int row);
    // the count in txtZhgAnz committed: the range of that many draws up to "bis"
    void ZhgAnzahlUebernehmen();
    // the table of the last analysis (read only)
    const modZF03::Analyse& Tabelle() const { return Segmente; }

private:
    QWidget* picButtons1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    QCheckBox* chkSort = nullptr;
    ui::Frame* sevFrame4 = nullptr;
    std::array<QRadioButton*, 2> optSegment{};
    ui::Frame* sevFrame3 = nullptr;
    QLineEdit* txtZhgAnz = nullptr;
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    QWidget* picInfo = nullptr;
    QLabel* lblInfo = nullptr;

    int32_t ZhgVon = 0, ZhgBis = 0, ZhgAnzahl = 0;
    bool AnalyseFertig = false;
    modZF03::Analyse Segmente;   // the table of the last analysis
    std::vector<int> ergebnisZeilen_;   // the draw-grid row of each result row

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    modZusatzfilter::RunOptions Options() override;
    void AfterRun() override;
    void BeforeButton(int index) override;
    void OtherButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void analyseClick();
    void hideTakeBack();
    void showLaufzeit(std::chrono::steady_clock::time_point start);
    int segmentGroesse() const;
    void buildColumns(ui::Grid* g);
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::chrono::steady_clock::time_point runStart_;
};

void ShowZF03();

} // namespace zusatzfilter
