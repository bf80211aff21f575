#pragma once
// The stored filter values of every combination, one grid row per IdNr read
// from FILTER.DAT only while the grid draws it; below each filter column
// whether the last build computed it.
#include "filters/modGetFilterFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <vector>

class QLineEdit;
class QPushButton;

namespace ui {
class Grid;
class StatusBar;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array.
enum class FilterFlagsButton { Schliessen = 0, Suchen = 1, Anzahl = 2 };

// The columns of sevGrid1: the tip id, then one column per filter, F01 to
// F30 (the first fifteen have a dialog).
enum class FilterFlagsSpalte { TippId = 1, F01 = 2, F15 = 16, F30 = 31 };

class frmFilterFlags : public ui::Form {
public:
    using Button = FilterFlagsButton;
    explicit frmFilterFlags(QWidget* parent = nullptr);
    ~frmFilterFlags() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    // scrolls the row of the index box to the top and makes it current
    void Suchen();
    // the index box kept to 1 .. 2,118,760
    void IndexPruefen();

private:
    ui::Grid* sevGrid1 = nullptr;
    QWidget* picButton = nullptr;
    QLineEdit* sevText1 = nullptr;
    std::vector<QPushButton*> cmdButton;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    modGetFilterFile::FilterDatei datei_;
};

namespace filters {
// Opens the window when FILTER.DAT is complete; else a box names the file.
void ShowFilterFlags();
} // namespace filters
