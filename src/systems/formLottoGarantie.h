#pragma once
// The guarantee window: a folder of system files, several of them selected
// and computed one after the other, the stored result of a clicked file, the
// parameters of the computation (kept in Pfade.ini) and the printout.
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace ui {
class FileList;
class Frame;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array.
enum class LottoGarantieButton {
    Schliessen = 0,
    Abbrechen = 1,
    Drucken = 2,
    Berechnen = 3,
    Liste = 4,      // shows or hides the list of systems
    Ordner = 5,     // the folder of the systems
    Parameter = 6,
    Anzahl = 7
};

class formLottoGarantie : public ui::Form {
public:
    using Button = LottoGarantieButton;
    explicit formLottoGarantie(QWidget* parent = nullptr);
    ~formLottoGarantie() override;

    void Form_Load() override;

    // False when the result file could not be written (told in a box).
    bool SystemBerechnen(int index);
    void ChooseSystemFolder();
    void ResetStatusPanels();
    void cmdButton_Click(int index);
    void fileDateiLaden_Click();
    void cmdSaveParameter_Click();

private:
    ui::FileList* fileDateiLaden = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QListWidget* listAnzZahlen = nullptr;
    QListWidget* listZeit = nullptr;
    QPlainTextEdit* txtGarantie = nullptr;
    QWidget* Picture1 = nullptr;
    std::array<QPushButton*, ui::col(Button::Anzahl)> cmdButton{};
    ui::Frame* sevFrame1 = nullptr;
    std::array<QRadioButton*, 3> optKomp{};
    QCheckBox* chkZusatzzahl = nullptr;
    QCheckBox* chkBZAusw = nullptr;
    QPushButton* cmdSaveParameter = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    std::string mPfadeIni;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void setOption(int index);
    int option() const;
    void showFileName(const QString& name);
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    ui::RunScope* run_ = nullptr;   // the run "&Berechnen" started
};

namespace systems {
void ShowLottoGarantie();
}
