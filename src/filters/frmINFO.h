#pragma once
// "MAKRO vs. FILTER F01-F15": the report of the latest draw against the
// current macro, the report of five typed numbers, and its printout.
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <string>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The buttons of cmdButton, valued by their index in the array.
enum class InfoButton { Schliessen = 0, Drucken = 1, Testen = 2, Anzahl = 3 };

class frmINFO : public ui::Form {
public:
    using Button = InfoButton;
    explicit frmINFO(QWidget* parent = nullptr);
    ~frmINFO() override;

    void Form_Load() override;

    // Shows a report in place of the one shown.
    void ZeigeReport(const std::string& report);
    void Testen();
    void Drucken();
    // the report last shown (what a printout prints)
    const std::string& Report() const { return report_; }

private:
    QPlainTextEdit* sevText1 = nullptr;
    QWidget* PicButton = nullptr;
    QGroupBox* sevFrame1 = nullptr;
    std::vector<QLineEdit*> txtZahlen;
    std::vector<QPushButton*> cmdButton;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // The editor's report, the editor loaded for it alone; false when a file
    // it needs is missing (told in a box).
    bool holeReport(int32_t idNr, bool test);
    void zahlenGeaendert();
    std::string report_;
};

namespace filters {
void ShowMakroInfo();
}
