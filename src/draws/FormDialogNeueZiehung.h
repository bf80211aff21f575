#pragma once
// Entry window for the result of one new draw with its winner counts and
// quotas. It stores nothing; new draws are entered in the draws grid.
#include "platform/ui/Form.h"

#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
namespace ui {
class StatusBar;
}

// cmdButton(i)
enum class FormDialogNeueZiehungButton { Schliessen, Speichern, NeueZiehung, Count };

class FormDialogNeueZiehung : public ui::Form {
public:
    explicit FormDialogNeueZiehung(QWidget* parent = nullptr);

    void Form_Load() override;
    void ResetFields();

private:
    std::vector<QLineEdit*> txtDate;     // 0..3
    std::vector<QLineEdit*> txtAnzahl;   // 0..13
    std::vector<QLineEdit*> txtQuote;    // 0..13
    std::vector<QPushButton*> cmdButton;  // by FormDialogNeueZiehungButton
    QWidget* picButtons = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
};
