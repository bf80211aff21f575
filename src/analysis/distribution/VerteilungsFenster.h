#pragma once
// What the two distribution windows share: the button bar at the bottom
// right with the offset field and the progress bar, the status bar of nine
// panels, the busy run with its stop button, and the pop-up menu "Datei"
// shown on a right click into the window or the button bar.
#include "platform/ui/RunScope.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QPushButton;

namespace ui {
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
class RunScope;
} // namespace ui

namespace analysis::distribution {

// the buttons every distribution window has, by their cmdButton index
enum class VerteilungsFensterButton { Schliessen = 0, Analyse = 1, Oeffnen = 2, Abbrechen = 4, Drucken = 5 };

struct Knopf {
    int index;  // cmdButton(index), ui::col of the window's button enum
    const char* text;
    const char* tipTitel;   // "" : no tip
    const char* tipText;
    bool menu = false;      // a drop-down button
};

class VerteilungsFenster : public ui::Form {
public:
    // the buttons left to right in a bar of that width (twips)
    VerteilungsFenster(const char* name, std::vector<Knopf> knoepfe, int barBreite, QWidget* parent = nullptr);
    ~VerteilungsFenster() override;

    // Item 0 or 1 of "Datei": the numbers above or below the mean to a new list.
    void mnuDatei_Click(int index);

protected:
    std::string ZahlenUeberDurchschnitt, ZahlenUnterDurchschnitt;

    QWidget* picButton = nullptr;
    QLineEdit* txtDurchschnitt = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;
    ui::StatusBar* StatusBar1 = nullptr;
    QMenu* hmnuFile = nullptr;

    // icon, the buttons' tips and the caption
    void LadeRahmen(const QString& caption);
    // the common start of a button click: progress bar under the button,
    // panel 9 emptied; then the window's own action
    void ButtonClick(int index);
    virtual void ButtonAction(int index) = 0;
    // Every control off but "&Abbrechen" while run runs, all on again after;
    // a failing run leaves what it showed.
    void busy(const std::function<void()>& run);
    // the scope of the run busy() holds (null outside it)
    ui::RunScope* run_ = nullptr;
    // places the button bar and the status bar; the top of the bar (twips)
    int LegeLeistenAn();

    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::vector<Knopf> knoepfe_;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

} // namespace analysis::distribution
