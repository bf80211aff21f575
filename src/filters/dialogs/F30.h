#pragma once
// F30 "Erfolgte Ziehungen": the hits of every row of the open list in the
// draws of the whole history or of one class's period, and the run that
// deletes the rows outside the limits of the ticked classes.
#include "core/modTrefferzaehlung.h"
#include "filters/dialogs/modErfolgteZiehungen.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QString;

namespace ui {
class Frame;
class Grid;
struct GridRow;
class ProgressBar;
class RunScope;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace filterdialogs {

// The buttons of F30 by their index in cmdButton.
enum class F30Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3, Analyse = 4 };
// The columns of Grid1: the row number and its draws with 5 .. 0 hits.
enum class F30Col { TippNr = 1, Treffer5, Treffer4, Treffer3, Treffer2, Treffer1, Treffer0 };

class F30 : public ui::Form {
public:
    explicit F30(QWidget* parent = nullptr);
    ~F30() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    bool LoadZiehungsMatrix();
    void FillZeitraumListen();
    void CheckZeitraum(int row);
    void AnalyseTreffer(int row);
    void RunFilter();
    void cmdButton_Click(int index);

    // how the last run ended (read only)
    const modErfolgteZiehungen::Result& LetzterLauf() const { return LastRun; }

private:
    ui::Grid* Grid1 = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    std::array<QLabel*, 3> Label1{};
    std::array<QCheckBox*, 4> chkDelete{};
    std::array<QLineEdit*, 4> txtMin{};
    std::array<QLineEdit*, 4> txtMax{};
    std::array<QComboBox*, 4> cmbVON{};
    std::array<QComboBox*, 4> cmbBIS{};
    std::array<QLabel*, 4> lblAnz{};
    std::array<QPushButton*, 4> cmdEinzelAnalyse{};
    QWidget* picButton = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::array<QPushButton*, 5> cmdButton{};
    ui::StatusBar* StatusBar1 = nullptr;
    // the draws' numbers, read once per opening
    std::optional<std::vector<modTrefferzaehlung::Zahlenmenge>> Ziehungen;
    int32_t ZeitraumVon = 0, ZeitraumBis = 0, ZeitraumAnzahl = 0;
    modTrefferzaehlung::Treffertabelle TrefferTabelle;
    modErfolgteZiehungen::Result LastRun;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void busy(const std::function<void()>& work);
    // inside busy: the run's progress on the bar, false once "Abbrechen" was
    // clicked; outside it: none
    RunProgress progress();
    void analyse(int row);
    void fillRow(ui::GridRow& r) const;
    // a typed week code of a period field becomes its draw
    void zeitraumGetippt(int row, QComboBox* field);
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    ui::RunScope* run_ = nullptr;
    int pad_ = 1, rowPad_ = 1;
    // the info file's text stays; without one the pane sums up the analysis
    bool infoFromFile_ = false;
    void zeigeUebersicht(const QString& caption, bool ok);
};

void ShowF30();

} // namespace filterdialogs
