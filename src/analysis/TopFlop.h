#pragma once
// "Renner und Penner": the hot and cold numbers of each draw position over a
// period, as a text report that can be saved and printed. The counting and
// the report are modTopFlop's.
#include "platform/ui/Form.h"

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class ProgressBar;
class StatusBar;
} // namespace ui

namespace analysis {

// cmdButton(i)
enum class TopFlopButton { Schliessen, Abbrechen, Analyse, Speichern, Drucken, Count };

class TopFlop : public ui::Form {
public:
    explicit TopFlop(QWidget* parent = nullptr);

    void Form_Load() override;

    void ReadZiehungsBereich();
    void RennerPennerAnalyse();
    void SaveErgebnis();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    int VonPos = 0, BisPos = 0, AnzahlZiehungen = 0;
    std::string Dateiname, Dateipfad;

    QPlainTextEdit* txtAnanlyseErgebnis = nullptr;
    QWidget* picButton = nullptr;
    QGroupBox* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    std::vector<QPushButton*> cmdButton;  // by TopFlopButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    void cmdButton_Click(int index);
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
};

void ShowTopFlop();

} // namespace analysis
