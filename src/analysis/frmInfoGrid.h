#pragma once
// "Auszug Zusammenfassung": how often each number, Euro number and final
// digit of the draws' index occurs in the draw history's extract, three
// sortable tables and their printout. The counting is modZiehungsverlaufAuszug's.
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"

#include <array>
#include <string>
#include <vector>

class QPushButton;
class QWidget;

namespace ui {
class Grid;
}

namespace analysis {

class Ziehungsverlauf;

// cmdButton(i)
enum class frmInfoGridButton { Schliessen, Drucken, Count };
// the columns of each of the three tables
enum class frmInfoGridColumn { Zahl = 1, Trenner, Anzahl };

class frmInfoGrid : public ui::Form {
public:
    explicit frmInfoGrid(Ziehungsverlauf& owner);

    void Form_Load() override;
    void Form_Activate() override;
    // choice 1..3 one table, 4 all three
    void PrintSummary(int choice);
    // counts the extract and fills the tables (once a showing)
    void Fill();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    QWidget* PicButton = nullptr;
    std::vector<QPushButton*> cmdButton;  // by frmInfoGridButton
    // a row of a table: the number or digit and its count as shown
    struct Zeile {
        QString label;
        std::string anzahl;
    };
    Ziehungsverlauf& owner_;
    bool filled_ = false;
    std::array<ui::RowSource<Zeile>, 3> tabellen_;   // Grid1..Grid3
};

} // namespace analysis
