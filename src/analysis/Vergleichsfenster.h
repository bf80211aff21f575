#pragma once
// Pieces the two comparison windows (tip rows and tip lists) share: the
// pseudo-draw grid, the choice of a folder below the tip folder and the
// typing into the period fields.
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QGroupBox;
class QWidget;

namespace ui {
class Grid;
}

namespace analysis::vergleichsfenster {

// The frame "Pseudoziehungen" (hidden) with its grid Grid2: number, z1..z5, €1, €2.
ui::Grid* BuildPseudoFrame(QWidget* parent, QGroupBox*& frame);
// The list's eight columns, made anew (rows and columns emptied first).
void PseudoColumns(ui::Grid* grid);

// Asks for a folder with the title of the tip-list folder choice; "" when cancelled.
QString BrowseTipFolder();
// A folder below (or equal to) gTipplistenOrdner chosen by the user; ""
// when cancelled or when the choice lies elsewhere (which is said).
QString ChooseFolderInTipFolder();

// The texts of a period field's entries.
std::vector<std::string> Entries(const QComboBox* field);

// A key in a period field (`name` "cmbVON" or "cmbBIS"): a refused key shows
// the input format and is eaten (true); a released key that completes a
// short week code replaces the text by its draw and sets `completed`.
bool PeriodKey(QComboBox* field, const std::string& name, QEvent* event, bool dayLettersAlways, bool& completed);

} // namespace analysis::vergleichsfenster
