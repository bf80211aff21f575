#pragma once
// The analysis window: over a period of draws, the prize quotas and winners
// by class (QGrid1), how often each number was drawn at each draw position
// (picNumbers) and the Euro numbers and their pairs (picStars), each with its
// report; the numbers above or below the mean become a new number choice.
// The counts and texts are modAnalyse's.
#include "analysis/modAnalyse.h"
#include "platform/ui/Form.h"

#include <string>
#include <vector>

class QComboBox;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Frame;
class Graph;
class Grid;
class MenuButton;
class ProgressBar;
class StatusBar;
} // namespace ui

namespace analysis {

// The buttons of the window (cmdButton(i)).
enum class AnalyseButton { Schliessen = 0, Drucken, Quoten, Eurozahlen, Zahlen, Wahlzahlen, Count };
// The columns of the quota table QGrid1.
enum class AnalyseQuotenSpalte {
    RandLinks = 1, Rang, Trenner1, QuoteMin, QuoteMax, QuoteSchnitt, Trenner2, AnzahlMin, AnzahlMax,
    AnzahlSchnitt, Trenner3, Chance, Trenner4, Anteil, RandRechts
};

class Analyse : public ui::Form {
public:
    explicit Analyse(QWidget* parent = nullptr);
    ~Analyse() override;

    void Form_Load() override;
    void Form_Resize();

    void cmbVon_Change();
    void cmbBis_Change();
    void DeterminePeriod();
    void LayoutNumberGraphs();
    void ButtonClick(int index);
    void ButtonMenuItemClick(int button, int item);
    // a click on GraphNumbers(i) enlarges it
    void GraphClick(int i);

    void CountNumberFrequencies();
    void FillNumberGraph(int graph, int labelStep);
    void WriteNumbersReport();
    void CountEuroNumbers();
    void WriteStarsReport();
    void ShowQuotaTable();
    void WriteQuotaReport();

    // the draws of the last analysis and their mean (read only)
    int Ziehungen() const { return AnzahlZiehungen; }
    double Mittelwert() const { return Durchschnitt; }

private:
    // fields
    int VonPos = 0, BisPos = 0, AnzahlZiehungen = 0;
    int GraphBreite = 0, GraphHoehe = 0;   // twips
    modAnalyse::Zahlen zahlen;              // ZahlAnPosition, Ziehungshaeufigkeit
    std::string StandDatum;
    double Durchschnitt = 0;
    // controls
    ui::Grid* QGrid1 = nullptr;
    QWidget* picNumbers = nullptr;
    std::vector<ui::Graph*> GraphNumbers;   // 0..5
    QWidget* picStars = nullptr;
    ui::Graph* GraphS1 = nullptr;
    ui::Graph* GraphS2 = nullptr;
    ui::Graph* GraphBoth = nullptr;
    ui::Graph* GraphKombi = nullptr;
    QWidget* picButtons = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;    // AnalyseButton; Wahlzahlen with its drop-down
    ui::Frame* sevFrame1 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    bool lesePeriode(modAnalyse::Periode& p);
    bool speichereBild(ui::Graph* g, const std::string& pfad);
    bool schreibeSeite(const std::string& pfad, const std::vector<std::string>& zeilen);
    void meldeFehler(const std::string& text);
    ui::MenuButton* wahlzahlen() const;

    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    lotterie::Lotterie lotterie_ = lotterie::Lotterie::Eurojackpot;
};

// Shows the window modal over the main window.
void ShowAnalyse();

} // namespace analysis
