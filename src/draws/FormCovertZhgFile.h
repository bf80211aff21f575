#pragma once
// Maintenance window: converts an official result file into draws text lines
// in Zips/Unbenannt.txt and, on request, copies them to a chosen name.
#include "platform/ui/Form.h"

#include <string>
#include <vector>

class QPushButton;
class QWidget;
namespace ui {
class StatusBar;
}

// cmdButton(i)
enum class FormCovertZhgFileButton { Schliessen, Speichern, Oeffnen, Count };

class FormCovertZhgFile : public ui::Form {
public:
    explicit FormCovertZhgFile(QWidget* parent = nullptr);

    void Form_Load() override;
    void OpenZhgFile();
    void ChooseTargetFile();
    void ConvertEurojackpotZhg();
    void ConvertEuroMillionsZhg();

private:
    std::vector<QPushButton*> cmdButton;  // by FormCovertZhgFileButton
    QWidget* picButtons = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void placeButtons();
    std::string datei_;                // the opened result file
    std::vector<std::string> zeilen_;  // its lines
    std::string ziel_;                 // the name chosen for the copy
};

// Shows the window modal, owned by the main window.
void ShowFormCovertZhgFile();
