#pragma once
// "Wahlzahlen in Tipplisten vergleichen": the lists of one folder side by
// side. The table "Werte" gives each chosen list's counts above and below
// its mean; up to six of its rows are analysed into one chart each, and a
// click on a chart shows that list in the large base chart. A list can be
// copied under a new name; the pop-up menu "Datei" hands the numbers on one
// side of the mean to a new list.
#include "analysis/distribution/VerteilungsFenster.h"
#include "analysis/distribution/modZahlenImTipp.h"
#include "platform/ui/GridColumns.h"

#include <array>
#include <memory>
#include <string>

namespace ui {
class FileList;
class Graph;
class Grid;
} // namespace ui

namespace analysis::distribution {
class VerteilungsTabelle;
}

namespace analysis {

// cmdButton(i)
enum class ZahlenImTippVergleichenButton { Schliessen, Analyse, Oeffnen, Werte, Abbrechen, Drucken, Count };
// the columns of the value table (Grid2): numbers over and under the mean
enum class ZahlenImTippVergleichenWerte { Tippname = 1, Ueber, Unter, Anzahl };

class ZahlenImTippVergleichen : public distribution::VerteilungsFenster {
public:
    explicit ZahlenImTippVergleichen(QWidget* parent = nullptr);
    ~ZahlenImTippVergleichen() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    std::string WaehleTipplistenOrdner();
    void TipplistenOrdnerWechseln();
    void RichteListenTabelleEin();
    void FuelleListenTabelle();
    void AnalyseTipplisten(int32_t behalteMittel);
    void GraphClick(int k);
    void ZeigeListenWerte(int k);
    void GrafikAusTabelle();
    void KopiereListe(int row);
    void WerteDrucken();
    // the pointer entering "Anal&yse"
    void AnalyseBetreten();
    void LayoutWindow();

protected:
    void ButtonAction(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    // a row of "Werte": the list's counts and the file they were read from
    struct WerteEintrag {
        modZahlenImTipp::WerteZeile werte;
        std::string pfad;
    };
    void werteZellen(const WerteEintrag& e, ui::GridRow& r);

    ui::RowSource<WerteEintrag> werte_;
    std::unique_ptr<distribution::VerteilungsTabelle> verteilungTabelle_;

    std::string DruckerAuswahl;
    // form state; the per-list arrays exist from the first analysis on
    bool analysiert = false;
    std::array<int32_t, 7> ListenDurchschnitt{};
    std::array<std::string, 7> ListenPfad;
    std::array<int16_t, 7> AnzUeber{}, AnzUnter{};
    int32_t Durchschnitt = 0;
    int64_t MaxAnzahl = 0;
    ui::FileList* File1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid1 = nullptr;
    std::vector<ui::Graph*> Graph1;   // 0..6
};

// Shows the window modal over the main window.
void ShowZahlenImTippVergleichen();

} // namespace analysis
