#pragma once
// ZF07 "KOLONNEN": the even/odd column filter with its fourteen class boxes,
// the open list (read through a handle of its own) and the draws of a range
// in two grids with each row's pattern and run texts, the counts per class
// over either as a bar chart, and its printout.
#include "core/RecordFile.h"
#include "core/Records.h"
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF07.h"

#include <array>

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Frame;
class Graph;
class Grid;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF07 by their index in cmdButton.
enum class ZF07Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3, Print = 4, ListAnalyse = 5, DrawAnalyse = 6 };

// The columns of the rows grid (Grid1) and of the draws grid (Grid2).
enum class ZF07Col { Nr = 1, Sep0, Z1, Z2, Z3, Z4, Z5, Sep1, E1, E2, Sep2, Kolonne, Sep3, U, G, Sep4, Gitter, Block12 };

class ZF07 : public frmZusatzfilter {
public:
    explicit ZF07(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    void LoadTippGrid();
    void LoadZiehungGrid();
    void GetZiehungBereich();
    // True when every row was counted.
    bool AnalyseTippliste();
    void AnalyseZiehungen();
    void ShowKolonnenGraph(const std::string& title, const std::string& subtitle);
    void EnableKlassen();
    void PrintGraph();
    modZF07::Ticks Ticks() const;

    // the last count and its first draw (read only)
    const modZF07::Anzahl& Klassen() const { return KlassenAnzahl; }
    int32_t ErsteZiehung() const { return ZhgVon; }

private:
    ui::Frame* sevFrame1 = nullptr;
    std::array<QCheckBox*, modZF07::kKlassen> chkConnector{};
    QWidget* picButtons1 = nullptr;
    ui::Frame* sevFrame3 = nullptr;
    std::array<QRadioButton*, 4> optWettart{};
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    ui::Graph* Graph1 = nullptr;
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    modZF07::Anzahl KlassenAnzahl{};
    int32_t ZhgVon = 0, ZhgBis = 0, ZhgAnzahl = 0;

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    void AfterRun() override;
    void AfterTakeBack() override;
    void BeforeButton(int index) override;
    void OtherButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void showGrid(ui::Grid* front);
    // re-enables what a run or an analysis disabled: every class box, "&Filtern"
    void enableAfter();
    RecordFile<TippSatz> list_;
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::vector<ZiehungSatz> draws_;
};

void ShowZF07();

} // namespace zusatzfilter
