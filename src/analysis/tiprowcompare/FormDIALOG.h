#pragma once
// The 2-combination listing: one row per number pair, one column per list
// of gTipplistenAuswahl, "Anz" = the active lists holding the pair. The
// counting, the steps and the Beste search are modZweierListing's; this
// window shows the table, colours the columns and takes the result over into
// the tip-list comparison's result grid.
#include "analysis/tiprowcompare/modZweierListing.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"


#include <functional>
#include <vector>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
class MenuButton;
class ProgressBar;
class StatusBar;
} // namespace ui

namespace analysis {

class FormDIALOG : public ui::Form {
public:
    // The command buttons by their index in cmdButton.
    enum class Button { Close = 0, Stop = 1, TakeOver = 2, Search = 3, HideShow = 4, Undo = 5 };
    // The pair table: the pair, the number of active lists holding it, then
    // one column per list.
    enum class PairColumn { Pair = 1, Count = 2, FirstList = 3 };

    // The take-over unticks the comparison window's line of a list (by its
    // file name) through `untick`, which says whether a line shows it.
    using Untick = std::function<bool(const QString& fileName)>;
    FormDIALOG(QWidget* owner, Untick untick);
    ~FormDIALOG() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    // --- what the user does ---
    void HeaderClick(int col);
    void SearchMenu(int item);  // 1 "1. Schritt", 2 "2. Schritt", 4 "Schritt 2 zurück", 5 "Beste x"
    void HideShowMarked();
    void UndoMarks();
    void TakeOverColumnColours();

    void RecountPairs();
    void ShowMarkCount();
    QColor ColumnColour(int k) const;

    // what the lists' columns hold and how they are marked
    const modZweierListing::Tabelle& Table() const { return table; }
    // marks changed since the last take-over
    bool ChangesPending() const { return TakenOver == 0; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    modZweierListing::Tabelle table;
    // -1 nothing pending, 0 changes not yet taken over
    int TakenOver = -1;

    ui::Grid* Grid1 = nullptr;
    QWidget* picButtons = nullptr;
    std::vector<QPushButton*> cmdButton;  // 0..5
    ui::MenuButton* mnuSuche = nullptr;    // cmdButton(3)
    QGroupBox* sevFrame1 = nullptr;
    QLineEdit* txtMax = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    void build();
    void fillColumns();
    void paintColumn(int k);
    void runStep(int step);
    void setPanel(int panel, const QString& text, int extra = -1);
    // list k (from 1) and its column
    int gridCol(int k) const { return k - 1 + ui::col(PairColumn::FirstList); }
    int listOf(int col) const { return col + 1 - ui::col(PairColumn::FirstList); }

    Untick untick_;
    bool built_ = false;
};

} // namespace analysis
