#pragma once
// ZF08 "WZ-Durchschnitt": the ratio of each row's numbers above and below
// the mean frequency of the list's numbers; six ratio boxes with their
// counts, four presets, the chart and its printout, and the run into a new
// list beside the open one.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF08.h"

#include <array>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QRadioButton;

namespace ui {
class Frame;
class Graph;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF08 by their index in cmdButton.
enum class ZF08Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3, Print = 4, Analyse = 5 };

class ZF08 : public frmZusatzfilter {
public:
    explicit ZF08(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    void AnalyseRatios();
    void DrawRatioGraph();
    void ShowSelectedCount();
    void PrintRatioGraph();
    void Preset(int index);
    modZF08::Ticks Ticks() const;

    // how the last run ended (read only)
    const modZF08::RunResult& LetzterLauf() const { return LastZF08Run; }

private:
    ui::Graph* Graph1 = nullptr;
    QPlainTextEdit* InfoText = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    std::array<QCheckBox*, modZF08::kBoxes> sevCheck1{};
    ui::Frame* sevFrame2 = nullptr;
    std::array<QRadioButton*, 4> optSAW{};
    QLabel* Label1 = nullptr;
    modZF08::Analyse Analyse;
    std::string ListName;
    modZF08::RunResult LastZF08Run;

protected:
    modZusatzfilter::Criterion Criterion() override { return {}; }
    std::string SettingsText() override;
    void RunClick() override;
    void BeforeButton(int index) override;
    void OtherButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    void deselectPresets();
};

void ShowZF08();

} // namespace zusatzfilter
