#pragma once
// The listing preview: the tip-row listing of the open list, another list's
// listing by "&Laden", and its printout.
#include "platform/ui/Form.h"

#include <vector>

class QPushButton;
namespace ui {
class ProgressBar;
class StatusBar;
class TextFileView;
} // namespace ui

// cmdButton(i)
enum class FormTipplisteDruckvorschauButton { Schliessen, Drucken, Laden, Count };

class FormTipplisteDruckvorschau : public ui::Form {
public:
    explicit FormTipplisteDruckvorschau(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Resize();
    void LoadTipplisting();
    void OpenTippliste();
    void PrintTipplisting();
    void cmdButton_Click(int index);

private:
    ui::TextFileView* txtTipplisting = nullptr;
    QWidget* Picture1 = nullptr;
    std::vector<QPushButton*> cmdButton;   // by FormTipplisteDruckvorschauButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
};
