#pragma once
// Pieces the two comparison windows (tip rows and tip lists) share: the
// pseudo-draw grid, the choice of a folder below the tip folder, the typing
// into the period fields and the sum protocol's menu.
#include <QString>

#include <string>
#include <vector>

class QComboBox;
class QEvent;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {
class Grid;
class StatusBar;
} // namespace ui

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

// A window's sum protocol: its file, whether it is on, the view that shows it
// with the button that closes the view, and the window's own texts.
struct Protokoll {
    std::string* datei = nullptr;
    bool* aktiv = nullptr;
    QPlainTextEdit* anzeige = nullptr;
    QPushButton* schliessen = nullptr;
    ui::StatusBar* status = nullptr;
    std::string deaktiviert;  // panel 5 once the file is deleted
};
// The file chosen for a protocol in `ordner` (any name may be typed); an
// existing one only after Yes to "Protokoll benennen", No chooses again.
// "" when cancelled.
std::string ProtokollWaehlen(const std::string& ordner, const std::string& filter);
// "Protokoll anzeigen" (2), "Protokoll drucken" (3) and "Protokoll löschen"
// (5) of the protocol menu; false for any other item.
bool ProtokollMenue(int item, const Protokoll& p);

} // namespace analysis::vergleichsfenster
