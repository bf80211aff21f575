#pragma once
// ZF02 "Kombinationen begrenzen": the analysis counts the numbers and the
// pairs, triples and quadruples of the open list into four grids; "&Filtern"
// (a button with a drop-down menu) runs the limit in the current list or
// into a new list beside it.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF02.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace ui {
class Frame;
class Grid;
class MenuButton;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF02 by their index in cmdButton ("&Filtern" opens the
// choice of the two ways to run).
enum class ZF02Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3, Analyse = 4 };
// The columns of the combination grids and of the number sums grid.
enum class ZF02KombiCol { Kombi = 1, Anzahl };
enum class ZF02WahlzahlCol { Wahlzahl = 1, Anzahl };

class ZF02 : public frmZusatzfilter {
public:
    explicit ZF02(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // The files of the combination texts, written where missing.
    void CreateCombinationFiles();
    void Analyse();
    void Run(modZF02::Modus modus);

    // the last count (read only)
    const modZF02::Zaehler& Zaehlung() const { return Counts; }

private:
    ui::Frame* sevFrame2 = nullptr;
    std::array<QCheckBox*, 3> chkUse{};
    ui::Frame* sevFrame1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    std::array<QLineEdit*, 2> sevText1{};
    ui::MenuButton* cmdFiltern = nullptr;    // cmdButton(2)
    // GridKombis(0), (1), (2) and (4); the array has no member 3
    std::array<ui::Grid*, 5> GridKombis{};
    modZF02::Zaehler Counts;
    modZF02::LaufErgebnis LastLimitRun;

protected:
    modZusatzfilter::Criterion Criterion() override { return {}; }
    std::string SettingsText() override;
    void RunClick() override {}   // the button opens its menu
    void AfterTakeBack() override;
    void BeforeButton(int index) override;
    void OtherButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void layoutControls();
    void fillWahlzahlGrid();
    void fillKombiGrid(int k);
    int32_t maxValue();
    int kValue();
    std::array<std::vector<modZF02::GridZeile>, 5> rows_;
    std::array<int, 5> widths_{};
    // the sizes whose file could not be written: told once as the window
    // opens, counted but not shown
    std::array<bool, 5> unwritten_{};
};

void ShowZF02();

} // namespace zusatzfilter
