#pragma once
// The slip-number editor: one table row per slip of a tip list, where the
// user types, enumerates or draws slip numbers and writes them into the
// rows of the list.
#include "platform/ui/Form.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace ui {
class Frame;
class Grid;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// cmdButton(i); Abbrechen takes the place of Speichern during a run
enum class FormScheinNrVergabeButton { Schliessen, Speichern, Oeffnen, Zufall, Abbrechen, Count };
// Grid1's columns
enum class FormScheinNrVergabeColumn { SNr = 1, Trenner, ScheinNr };

class FormScheinNrVergabe : public ui::Form {
public:
    explicit FormScheinNrVergabe(QWidget* parent = nullptr);
    ~FormScheinNrVergabe() override;

    static constexpr const char* kSection = "Controls ScheinNrVergabe";

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void Do_LoadTipp(const std::string& path);
    void ChooseTipplisteForSlips();
    void FillSlipGrid(const std::string& path);
    void RandomSlipNumbers();
    bool CheckSlipNumbersUnique();
    // True when the numbers were written (or there was nothing to write).
    bool SaveSlipNumbers();

    // The slip numbers as the table shows them (slip k at index k - 1).
    const std::vector<std::string>& SlipNumbers() const { return numbers_; }

private:
    std::array<QPushButton*, static_cast<size_t>(FormScheinNrVergabeButton::Count)> cmdButton{};
    ui::Frame* sevFrame1 = nullptr;
    std::array<QRadioButton*, 2> optTippAnzPreset{};
    QPlainTextEdit* txtInfo = nullptr;
    QProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    ui::Grid* Grid1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void optTippAnzPreset_Click(int index);
    void cmdButton_Click(int index);
    void Grid1_HeaderClick(int col);
    void setProgress(int value);
    void progressUnder(QPushButton* button);
    void layoutControls();
    void markChanged();

    std::string listPath_;
    int64_t rows_ = 0;
    std::vector<std::string> numbers_;
    bool saved_ = true;
    bool changed_ = false;
    bool activated_ = false;
    QPushButton* progressButton_ = nullptr;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the editor modal, owned by the main window.
void ShowFormScheinNrVergabe();
