#pragma once
// The window frame of the filter dialogs F01 to F06, F08 to F12, F14 and
// F15: a draw period, one tick box per filter value, the SOLL/IST chart and
// the buttons Analyse, Speichern and Schließen. What differs between the
// dialogs comes from their row of the dialog table.
#include "filters/dialogs/FilterDialogTable.h"
#include "filters/dialogs/modFilterAnalyse.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <memory>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QProgressBar;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Graph;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace filterdialogs {

// The buttons of cmdButton, valued by their index in the array; the same in
// every dialog of the family.
enum class FilterDialogButton { Schliessen = 0, Speichern = 1, Analyse = 2, Anzahl = 3 };

class frmFilterDialog : public ui::Form {
public:
    using Button = FilterDialogButton;
    explicit frmFilterDialog(int filter, QWidget* parent = nullptr);
    ~frmFilterDialog() override;

    const DialogDef& Def() const { return def_; }

    void RunAnalyse();
    void SaveFilterSettings(const std::string& pfad);
    void LoadFilterSettings(const std::string& pfad);
    void DrawGraph();
    std::vector<bool> Ticks() const;
    // The buttons' balloon tips; null while tips are switched off.
    const ui::clsToolTipDeluxe* Tips() const { return tips_.get(); }

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    // ticks changed since they were loaded or saved (closing then asks)
    bool OptionenUngespeichert() const { return OptionenGeaendert == -1; }
    // what the last analysis counted: the expected and the drawn shares, the
    // combinations per value, and the option of the latest draw
    const modFilterAnalyse::Werte& Soll() const { return SollWerte; }
    const modFilterAnalyse::Werte& Ist() const { return IstWerte; }
    const modFilterAnalyse::Werte& Kombi() const { return KombiWerte; }
    int LetzteZiehungsOption() const { return LetzteZhgOption; }

private:
    // the dialog's state under its usual names
    modFilterAnalyse::Werte SollWerte, IstWerte, KombiWerte;
    int64_t ZiehungVon = 0, ZiehungBis = 0;
    double AnzahlZiehungen = 0;
    int16_t OptionenGeaendert = 0;
    int LetzteZhgOption = -1;

    // controls
    ui::Graph* Graph1 = nullptr;
    QWidget* picButton = nullptr;
    QProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;
    QGroupBox* frameOptions = nullptr;
    std::vector<QCheckBox*> chkOption;   // named after the dialog's box array
    QGroupBox* sevFrame1 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void cmdButton_Click(int index);
    void option_Click(int index);
    bool findZeitraum();
    void zeige(const modFilterAnalyse::Bild& bild);
    void layoutBar();

    const DialogDef& def_;
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows dialog n (one of the thirteen) modal over the main window.
void ShowFilterDialog(int filter);

} // namespace filterdialogs
