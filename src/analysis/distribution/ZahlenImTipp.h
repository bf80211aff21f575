#pragma once
// "Wahlzahl-Häufigkeit in der Tippliste": how often each number occurs in
// the rows of one tip list against the mean of an even distribution, as a
// grid and a chart; the numbers on one side of the mean become a new list
// through the pop-up menu "Datei". The counting is modZahlenImTipp's.
#include "analysis/distribution/VerteilungsFenster.h"
#include "analysis/distribution/modZahlenImTipp.h"

#include <optional>
#include <string>

namespace ui {
class Graph;
class Grid;
class MenuButton;
} // namespace ui

namespace analysis {

class ZahlenImTipp : public distribution::VerteilungsFenster {
public:
    explicit ZahlenImTipp(QWidget* parent = nullptr);
    ~ZahlenImTipp() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    void AnalyseTippliste(const std::string& pfad, int32_t behalteMittel);
    void GrafikAusTabelle();
    void TipplisteOeffnen();
    void Grid1_HeaderClick(int col);
    void LayoutWindow();

    // form state
    std::optional<modZahlenImTipp::Verteilung> verteilung;   // the last analysis
    int32_t Durchschnitt = 0;
    int64_t MaxAnzahl = 0;
    int64_t TippreihenAnfang = 0, TippreihenAktuell = 0;
    std::string TipplistePfad, OriginalBasistippPfad;

    ui::Graph* Graph1 = nullptr;
    ui::Grid* Grid1 = nullptr;
    QWidget* picSeek = nullptr;   // holds cmdButton(10)

protected:
    void ButtonAction(int index) override;
    bool OhneArbeit(int index) const override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void setzeBasistipp(bool eigenerBasistipp);
    void analyseFreigeben();
    ui::MenuButton* basistippSuche() const;

    std::string letzteHauptliste_;   // the main window's list taken last
};

// Shows the window modal over the main window.
void ShowZahlenImTipp();

} // namespace analysis
