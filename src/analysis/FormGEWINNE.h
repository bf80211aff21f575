#pragma once
// The winnings window: a tip list (the main window's or one opened here), a
// range of draws, what every row would have won per prize class (the
// winnings file beside the list), the winning draws of one row, and both
// views as HTML reports. The computations are modGewinne's.
#include "analysis/modGewinne.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"

#include <array>
#include <memory>
#include <string>
#include <span>
#include <vector>

class QComboBox;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}

namespace ui {
class Frame;
class Grid;
struct GridRow;
class ProgressBar;
class RunScope;
class StatusBar;
} // namespace ui

namespace analysis {

class GewinneBerichtZeilen;

// cmdButton(i)
enum class FormGEWINNEButton { Schliessen, Abbrechen, Drucken, Gewinne, Oeffnen, Count };
// sevGrid1's columns, a row a tip: its winnings by prize class from ErsteKlasse on
enum class FormGEWINNEUebersicht { Nr = 1, Zahlen, Sterne, ErsteKlasse, LetzteKlasse = ErsteKlasse + 12 };
// sevGrid2's columns, a row a draw of one tip's analysis
enum class FormGEWINNEEinzel {
    Datum = 1,
    Trenner0,
    Z1,
    Z2,
    Z3,
    Z4,
    Z5,
    Trenner1,
    S1,
    S2,
    Trenner2,
    ErsteKlasse,
    LetzteKlasse = ErsteKlasse + 12
};

class FormGEWINNE : public ui::Form {
public:
    explicit FormGEWINNE(QWidget* parent = nullptr);
    ~FormGEWINNE() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // window operations
    void cmdButton_Click(int index);
    // False when the open dialog was cancelled.
    bool OpenTipList(const std::string& path);
    void LoadTipList(const std::string& path);
    void ComputeWinnings();
    // false when the file could not be read or the reading was stopped
    bool LoadWinningsFile(const std::string& path);
    void AnalyseSingleRow(int32_t row);
    void UpdateDrawRange();
    void ChoosePrint();
    // the overview (report 1) or the single-row grid (report 2); true when written
    bool WriteReport(bool overview);

    // where the report of each view goes: REPORT/<list file name>report1.htm, ...report2.htm
    std::string ReportPath(bool overview) const;

    // what the window works on and what its last run left (read only): the
    // list, its winnings file, the period as records (from, to, count) and
    // the sums by prize class
    const std::string& Tippliste() const { return GewinnTippliste; }
    const std::string& Gewinndatei() const { return GewinnDatei; }
    int32_t VonSatz() const { return ZhgVon; }
    int32_t BisSatz() const { return ZhgBis; }
    int32_t Ziehungsanzahl() const { return ZhgAnzahl; }
    const modGewinne::SummenCent& Summen() const { return GewinnSummen; }

private:
    // state
    std::string GewinnTippliste;
    std::string GewinnDatei;
    int32_t ZhgVon = 0, ZhgBis = 0, ZhgAnzahl = 0;
    modGewinne::SummenCent GewinnSummen{};

    // controls
    ui::Grid* sevGrid1 = nullptr;
    ui::Grid* sevGrid2 = nullptr;
    QWidget* picButtons = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::array<QPushButton*, static_cast<size_t>(FormGEWINNEButton::Count)> cmdButton{};
    ui::Frame* sevFrame1 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    enum class Quelle { Keine, Liste, Gewinne };
    void setupOverview(bool r13Always);
    void fillOverviewRow(ui::GridRow& r);
    bool overviewSortKeys(int col, std::span<double> keys);
    void overviewCellClick(int row);
    // a winning draw of the row analysed in sevGrid2
    struct EinzelZeile {
        ZiehungSatz ziehung;
        int16_t klasse = 0;
        int64_t cent = 0;
    };
    void fillSingleRow(const EinzelZeile& z, ui::GridRow& r);
    // the cells straight from the record where `schnell` is given
    void appendReportRow(int dataRow, std::string& html, const GewinneBerichtZeilen* schnell);
    bool stopRequested(int32_t row, int32_t rows, const char* text);
    void setPanel(int panel, const QString& text, bool fitWidth = false);
    void showListHint();
    void clearOverview();
    QString rangeText() const;

    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    Quelle quelle_ = Quelle::Keine;
    bool r13Shown_ = true;
    modGewinne::BlockLeser<TippSatz> liste_;
    modGewinne::BlockLeser<GewinnSatz> gewinne_;
    ui::RowSource<EinzelZeile> einzel_;
    TippSatz einzelTipp_{};
    ui::RunScope* run_ = nullptr;   // the run a button started
    std::string quellDatei_;
};

// Shows the window modal over the main window.
void ShowFormGEWINNE();

} // namespace analysis
