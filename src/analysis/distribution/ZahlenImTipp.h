#pragma once
// "Wahlzahl-Häufigkeit in der Tippliste": how often each number occurs in
// the rows of one tip list against the mean of an even distribution, as a
// grid and a chart; the numbers on one side of the mean become a new list
// through the pop-up menu "Datei". The counting is modZahlenImTipp's.
#include "analysis/distribution/VerteilungsFenster.h"
#include "analysis/distribution/modAngleichen.h"
#include "analysis/distribution/modZahlenImTipp.h"
#include "platform/FileAt.h"

#include <QPoint>

#include <array>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>

class QLabel;

namespace ui {
class Graph;
class Grid;
class MenuButton;
class ProgressBar;
} // namespace ui

namespace analysis::distribution {
class DruckAuftrag;
class VerteilungsTabelle;
}

namespace analysis {

// cmdButton(i); SucheSchliessen to Verbinden are in the search panel
enum class ZahlenImTippButton {
    Schliessen,
    Analyse,
    Oeffnen,
    Angleichen,
    Abbrechen,
    Drucken,
    SucheSchliessen,
    Speichern,
    TippSuche,
    Suchen,
    BasistippSuche,
    Kuerzen,
    Verbinden,
    Count
};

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

    // the search panel
    void BildeGruppe(int index);
    void TabuKnopf(int knopf);
    // false when the search failed (reported unless meldeFehler is off)
    bool WZSuche(const std::string& quelle, int gruppe, bool meldeFehler = true);
    void AuszugBenennen();
    void TippsVerbinden();
    void TippreihenKuerzen();
    void SuchePanelSchliessen();
    void MoveControl(QWidget* control, Qt::MouseButtons buttons, const QPoint& pos);

    // the base tip and equalising
    void BasistippWaehlen();
    void ErzeugeBasisfeld();
    void AndererBasistippWaehlen();
    void AngleichenPerZufall();
    void AngleichenMitBasistipp();

    // printing
    void GrafikDrucken();
    void TextDrucken();

protected:
    void ButtonAction(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setzeBasistipp(bool eigenerBasistipp);
    void analyseFreigeben();
    ui::MenuButton* basistippSuche() const;
    void baueSuchePanel();
    void angleichenEnde(const modAngleichen::Ergebnis& e);
    bool zuWenig(const modAngleichen::Ergebnis& e, int mind);
    std::unique_ptr<distribution::DruckAuftrag> druck_;   // the chart page left open for the text
    std::unique_ptr<distribution::VerteilungsTabelle> verteilungTabelle_;
    QPoint ziehPunkt_;

    std::string letzteHauptliste_;   // the main window's list taken last

    // form state
    std::optional<modZahlenImTipp::Verteilung> verteilung;   // the last analysis
    int32_t Durchschnitt = 0;
    int64_t MaxAnzahl = 0;
    int64_t TippreihenAnfang = 0, TippreihenAktuell = 0;
    std::string TipplistePfad, OriginalBasistippPfad;
    int64_t TippreihenHinzugefuegt = 0;
    std::string sBaseTippPath;
    std::optional<modAngleichen::Basisfeld> Basisfeld;
    std::string AuszugPfad;
    bool AuszugGespeichert = false;
    // The extract this window wrote last (which file, in what state) is
    // replaced by the next search without a question, any other file at its
    // name only when asked.
    std::optional<platform::FileStamp> auszugVonHier_;
    int WZGruppe = 0;
    std::string DruckerAuswahl;
    int GrafikUndText = 0;
    ui::Graph* Graph1 = nullptr;
    ui::Grid* Grid1 = nullptr;
    QWidget* picSeek = nullptr;
    QLineEdit* txtWZMax = nullptr;
    std::array<QLineEdit*, 2> txtWZ{};
    std::array<QLabel*, 2> lblWZ{};
    QLineEdit* txtTREFFER = nullptr;
    QLineEdit* txtTabu = nullptr;
    QLabel* lblErgebnis = nullptr;
    ui::ProgressBar* sevProgressBar2 = nullptr;
};

// Shows the window modal over the main window.
void ShowZahlenImTipp();

} // namespace analysis
