#pragma once
// The even-distribution window: a base list chosen in the pickers is loaded
// by a double click, "&Weiter" appends its rows block by block to the open
// list so that the chosen numbers occur equally often, and the rows left of
// the base go into a rest list beside it. The work is modGleichverteilung's.
#include "core/Zahlenwahl.h"
#include "generators/modGleichverteilung.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace ui {
class DirList;
class DriveList;
class FileList;
class ProgressBar;
class StatusBar;
} // namespace ui

namespace generators {

// The buttons of cmdButton, valued by their index in the array.
enum class GleichverteilungButton { Schliessen = 0, Abbrechen = 1, Weiter = 2, Anzahl = 3 };

class frmGleichverteilung : public ui::Form {
public:
    using Button = GleichverteilungButton;
    explicit frmGleichverteilung(QWidget* parent = nullptr);
    ~frmGleichverteilung() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Resize();

    void CountBaseRows();
    void LoadBaseList();
    void ValidatePasses();
    void RunEvenDistribution();
    void CancelRun();
    void ShowChosenNumbers();

private:
    ui::DriveList* Drive1 = nullptr;
    ui::DirList* Dir1 = nullptr;
    ui::FileList* File1 = nullptr;
    QListWidget* lstWZ = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QListWidget* List1 = nullptr;
    QWidget* Picture1 = nullptr;
    QLineEdit* txtZufallMax = nullptr;
    QLineEdit* txtFAILs = nullptr;
    QLineEdit* txtErrCounter = nullptr;
    QLabel* lblDurchgangszaehler = nullptr;
    QLineEdit* Text1 = nullptr;
    std::vector<QLabel*> lblBezeichner;
    std::vector<QPushButton*> cmdButton;   // by GleichverteilungButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void zeigeZeilen(const std::vector<std::string>& zeilen);
    // the rows of the runs and their distribution, the count of tips
    void zeigeLauf();
    // The rest list written beside the window after a stop, and how long it took.
    struct Neben {
        std::optional<modGleichverteilung::RestErgebnis> ergebnis;
        std::string dauer;
    };
    // Waits, the window locked, for the blocks of a stopped run to go into
    // the list; its end is shown by nachlaufEnde.
    void nachlaufAbwarten();
    void nachlaufEnde(const modGleichverteilung::LaufErgebnis& r, const Neben& rest);
    // panel 4, unless the stop's words stand there
    void zeigeStatus(const std::string& text);
    // The rest list of the base from the rows at `target`, at `pfad` ("":
    // the next free name); zeigeRest shows how it went.
    modGleichverteilung::RestErgebnis schreibeRest(const std::string& target, const std::string& pfad = {});
    void zeigeRest(const modGleichverteilung::RestErgebnis& r);
    std::string restDauer_;   // how long the last rest list took, shown after it
    // the stop's words stand in panel 4 until the run has ended; what the
    // run says meanwhile waits there
    bool abbruchGesagt_ = false;
    std::string spaeterStatus_;
    void refuse(const modGleichverteilung::LadeErgebnis& r);

    modGleichverteilung::Basis basis_;
    std::unique_ptr<modGleichverteilung::Verteiler> verteiler_;
    std::string questDatei_;   // the candidate list this window made
    Zahlenwahl wahl_;   // the choice the window was loaded with
};

void ShowFrmGleichverteilung();

} // namespace generators
