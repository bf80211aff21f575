#pragma once
// The hit-balance window: a tip list (the main window's or one opened here),
// a range of draws, how often every row hit every prize class and what it
// won, the cost of playing the list, the list of all rows, the list of the
// winning rows with its ticks, the winning draws of one row and the balance
// report. The work is modTrefferbilanz's.
#include "analysis/modTrefferbilanz.h"
#include "platform/RunProgress.h"
#include "platform/ui/Form.h"

#include <array>
#include <functional>
#include <vector>
#include <string>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}

namespace ui {
class CheckButton;
class Frame;
class Grid;
struct GridRow;
class ProgressBar;
class RunScope;
class RichTextBox;
class StatusBar;
} // namespace ui

namespace analysis {

// cmdButton(i)
enum class TrefferbilanzButton {
    Schliessen,
    Drucken,
    Speichern,
    Gewinne,
    Oeffnen,
    Details,
    Abbrechen,
    Zurueck,
    AuswahlSpeichern,  // the ticked rows as a new tip list
    Pseudotipp,
    RangMarkieren,
    Count
};
// the columns of the list view (Grid1) and of the hit view (Grid2, which adds
// Trenner4 and Auswahl); a prize class a column from ErsteKlasse on
enum class TrefferbilanzSpalte {
    TippNr = 1,
    Trenner0,
    Z1,
    Z2,
    Z3,
    Z4,
    Z5,
    Trenner1,
    E1,
    E2,
    Trenner2,
    ErsteKlasse,
    LetzteKlasse = ErsteKlasse + 12,
    Trenner3,
    Summe,
    Trenner4,
    Auswahl
};

class Trefferbilanz : public ui::Form {
public:
    explicit Trefferbilanz(QWidget* parent = nullptr);
    ~Trefferbilanz() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // window operations
    void cmdButton_Click(int index);
    void OpenTipList(const std::string& path);
    bool BuildBalanceFile(const std::string& tipListPath, const std::string& balancePath);
    void ReadDrawRange();
    void SelectRowsByClass();
    void EvaluateHitBalance(ui::RunScope& run);
    void ComputeBalance(int32_t rows);
    void Textausgabe();
    int32_t CountSelectedRows();
    void Grid1_fill(const std::string& path);
    void Grid2_fill(const RunProgress& step);
    void Grid3_fill(const RunProgress& step);
    void SetStatusPanel(int panel, const QString& text, const QString& toolTip);
    void DeleteWorkFiles();
    void ResetResults();
    void InitDrawRange();
    void SaveSelection();
    void SaveReport();
    void PrintReport();
    void ShowRowDetails(const std::string& zahlenText, const std::string& euroText, const RunProgress& step);
    void LoadPseudoList();
    void InvertPseudoList(const std::string& path);
    void EvaluatePseudoDraws(ui::RunScope& run);
    void ShowPseudoRowDetails(const std::string& zahlenText, const std::string& euroText, const RunProgress& step);

    // state
    std::string BilanzDatei, HitsDatei, TippHitsDatei, StartOrdner, GeladeneTippliste;
    int32_t ZiehungVon = 0, ZiehungBis = 0, AnzahlZiehungen = 0;
    int16_t Klassen13 = 0;
    modTrefferbilanz::Preise Preise;
    int16_t ScheinTipps = 0;
    int64_t AnzahlTipps = 0;
    int64_t ListenZeilen = 0;   // rows of the loaded list
    int16_t EuroVorhanden = 0;
    int32_t AnzahlZeilen = 0;   // records of the balance file in the list view
    int Grid2Spalten = 0;
    modTrefferbilanz::Stand Ergebnis;
    modTrefferbilanz::Bilanz Bilanz;
    std::vector<modTrefferbilanz::Abschnitt> Bericht;  // what rtbBilanz shows
    std::string PseudoTippliste;
    int16_t PseudoInvertiert = 0;

    // controls
    std::array<QPushButton*, static_cast<size_t>(TrefferbilanzButton::Count)> cmdButton{};
    ui::CheckButton* btnDetails = nullptr;  // TrefferbilanzButton::Details
    QCheckBox* chkPseudoLaden = nullptr;
    QCheckBox* chkAdd2 = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture2 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    ui::Frame* sevFrame3 = nullptr;
    std::array<QLabel*, 13> Label1{};
    std::array<QLineEdit*, 14> Text1{};
    std::array<QLineEdit*, 15> Text2{};
    std::array<QLineEdit*, 4> Text3{};
    std::array<QLabel*, 4> Label2{};
    QLabel* Label3 = nullptr;
    std::array<QLabel*, 2> Label4{};
    QWidget* PicRang13 = nullptr;
    QWidget* PicResult = nullptr;
    QWidget* picMARKER = nullptr;
    QComboBox* sevRang = nullptr;
    QLineEdit* sevBereich = nullptr;
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    ui::Frame* sevFrame4 = nullptr;
    ui::RichTextBox* rtbBilanz = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildButtons();
    void buildResults();
    void buildGrids();
    void fillListRow(ui::GridRow& r);
    void hitCellClick(int row, int col);
    void hitHeaderClick(int col, Qt::MouseButton button);
    void showTotals();
    void switchView();
    void enableMainButtons(bool on);
    void setTick(int row, const QString& text);
    void rangeTextChanged();
    void closeReaders();
    // the evaluations' refresh: totals, cost figures, progress, stop
    RunProgress refreshStep(ui::RunScope& run);
    // the evaluations' error box; true when r is an error
    bool failed(modTrefferbilanz::Ergebnis r, const std::string& error);
    // totals, cost figures and the grids after an evaluation
    void finish(bool fillHits, ui::RunScope& run);

    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    modGewinne::BlockLeser<BilanzSatz> bilanz_;
    bool readingRange_ = false;
    bool evalFailed_ = false;
};

// Shows the window modal over the main window.
void ShowTrefferbilanz();

} // namespace analysis
