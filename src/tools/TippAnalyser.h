#pragma once
// The tip analyser: how often each combination occurs in a chosen tip list,
// listed by a range of counts, saved as a tip list and printed. The listing
// of up to 2,118,760 rows is a virtual grid over (IdNr, count) pairs: the
// cells are made only for the rows shown. The work is modTippAnalyser's.
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"
#include "tools/modTippAnalyser.h"

#include <memory>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace tools {

// cmdButton(i)
enum class TippAnalyserButton { Schliessen, Analyse, Oeffnen, Speichern, Abbrechen, Drucken, Count };
// Grid1's columns
enum class TippAnalyserColumn { IdNr = 1, Trenner1, Tippreihe, Trenner2, Anzahl };

class TippAnalyser : public ui::Form {
public:
    explicit TippAnalyser(QWidget* parent = nullptr);
    ~TippAnalyser() override;

    void Form_Load() override;

    void OpenAndCount();
    void CountCombinationIds();
    void ListByRange();
    void SaveResultAsList();
    void PrintResult();
    void ButtonClick(int index);
    void HeaderClick(int col, bool right);

    // what the window keeps for the whole program run
    struct Zustand {
        std::string mTipplisteDatei;
        modTippAnalyser::Zaehlung zaehlung;
        int mAnzStellen = 1;
    };
    static Zustand& State();
    const modTippAnalyser::Listung& Listing() const { return listung_; }

private:
    // controls
    ui::Grid* Grid1 = nullptr;
    QLabel* lblBereich = nullptr;
    QLineEdit* txtBereich = nullptr;
    QWidget* picButton = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;  // by TippAnalyserButton
    ui::StatusBar* StatusBar1 = nullptr;

    void setupColumns();
    modTippAnalyser::Listung listung_;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    ui::RunScope* run_ = nullptr;   // the run a button started
};

// Shows the window modal over the main window.
void ShowTippAnalyser();

} // namespace tools
