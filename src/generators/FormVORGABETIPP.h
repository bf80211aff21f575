#pragma once
// The preset-tip window: the chosen numbers, the combination size, the hit
// bounds and the draw range; "Anal&yse" lists the combinations within the
// bounds and marks the rows that pairs of them make, "Er&zeugen" appends the
// marked rows to the open list. The work is modVorgabetipp's.
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"

#include <QDateTime>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Grid;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace generators {

// The buttons of cmdButton, valued by their index in the array (2 is none).
enum class VorgabetippButton { Schliessen = 0, Abbrechen = 1, Analyse = 3, Erzeugen = 4, Anzahl = 5 };

// The columns of Grid1: a combination's number in its table and its numbers.
enum class VorgabetippSpalte { Nummer = 1, Kombination };

class FormVORGABETIPP : public ui::Form {
public:
    using Button = VorgabetippButton;
    explicit FormVORGABETIPP(QWidget* parent = nullptr);
    ~FormVORGABETIPP() override;

    void Form_Load() override;
    void Form_Activate() override;

    // the window's operations
    void StarteAnalyse();
    void Ermittle5erKombinationen();
    void TippreihenErzeugen();
    void Init_Grid1();
    void ButtonClick(int index);
    void NumberButtonClick();

    // the combination file of the current size
    std::string KombinationsDatei() const;
    // Writes the listing into the combination file; false when it failed.
    const std::vector<uint8_t>& Marken() const { return marken_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool leseZiehungsbereich(int32_t& von, int32_t& bis);
    void fehler();
    void abgebrochen();
    int parameter(int i) const;
    // lets queued events run; true when the run's stop was pressed
    bool stopGewuenscht();
    RunProgress fortschritt();

    std::string tag_ = "4er";
    std::vector<uint8_t> marken_;
    QDateTime start_;
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    bool filling_ = false;
    ui::RunScope* run_ = nullptr;   // the run a button started

    // controls
    QLabel* lblWahlzahlen = nullptr;   // the number field's caption
    QLineEdit* txtWahlzahlen = nullptr;
    QToolButton* txtWahlzahlenButton = nullptr;
    QGroupBox* sevFrame4 = nullptr;
    std::vector<QRadioButton*> optKombi;   // 0 "3er", 1 "4er"
    QGroupBox* sevFrame3 = nullptr;
    std::vector<QLineEdit*> sevText1;      // 0 first position, 1 minimum, 2 maximum
    QGroupBox* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    std::vector<QWidget*> picButtons;      // 0 button bar, 1 frame bar
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;   // by VorgabetippButton
    ui::StatusBar* StatusBar1 = nullptr;
    ui::Grid* Grid1 = nullptr;
};

// Shows the window modal over the main window.
void ShowFormVORGABETIPP();

} // namespace generators
