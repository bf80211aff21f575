#pragma once
// What both distribution windows show alike: the grid of the 50 numbers with
// their marks, the chart with the below-mean bars drawn downwards, the
// status texts, the sorting of the grid, the pop-up menu "Datei" and its
// hand-over of the numbers on one side of the mean to a new list.
#include "analysis/distribution/modVerteilungsDruck.h"
#include "analysis/distribution/modZahlenImTipp.h"
#include "platform/ui/GridColumns.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class QLineEdit;
class QMenu;
class QWidget;

namespace ui {
class Form;
class Graph;
class Grid;
class StatusBar;
} // namespace ui

namespace analysis::distribution {

// the columns of grid "Verteilung"
enum class VerteilungSpalte { WZ = 1, Anzahl };

// one number of grid "Verteilung" as the analysis counted it
struct VerteilungsZeile {
    modZahlenImTipp::Zeile zeile;
    modZahlenImTipp::Farbe farbe = modZahlenImTipp::Farbe::Keine;
};

// Grid "Verteilung": number and count per row, bank numbers bold red and
// system numbers bold blue. Charts and printouts read its records in the
// order shown, never its cells.
class VerteilungsTabelle {
public:
    explicit VerteilungsTabelle(ui::Grid* g);
    void Fuelle(const modZahlenImTipp::Verteilung& v);
    void Leere();
    // A header click: the count column sorts by value, any other by its text.
    void Sortiere(int col);
    // the rows as shown
    std::vector<modZahlenImTipp::Zeile> Zeilen() const;
    std::vector<modVerteilungsDruck::Zelle> DruckZellen() const;

private:
    ui::Grid* g_;
    ui::RowSource<VerteilungsZeile> zeilen_;
};

// Draws the bars on a fixed axis from minus the mean to the top.
void ZeichneGrafik(ui::Graph& g, const std::vector<modZahlenImTipp::Balken>& balken, const QString& titel,
                   const QString& fusszeile, int32_t durchschnitt, int64_t oben);

// A status panel's text and tip, its width characters x faktor + plus twips.
void SetzePanel(ui::StatusBar& s, int panel, const std::string& text, const std::string& tip = {},
                int faktor = 100, int plus = 200);
// Mean, above and below in panels 3, 6 and 7.
void ZeigeMittel(ui::StatusBar& s, int32_t durchschnitt, int ueber, int unter);

// The offset field " Durchschnitt +/-" with its caption.
QLineEdit* DurchschnittFeld(QWidget* parent, int leftTwips, int topTwips);

// The pop-up menu "Datei" with its two items mnuDatei(0) and mnuDatei(1).
QMenu* DateiMenu(QWidget* form, const std::function<void(int)>& click);

// Item 0 hands the numbers at or above the mean, item 1 those below, to a
// new list and the number choice; the window closes on the way. Nothing
// changes when the user says No, when fewer than five numbers are there or
// when the open list cannot be closed or the new one not be made.
void ZahlenAlsNeuerTipp(ui::Form& fenster, int index, const std::string& ueber, const std::string& unter);

} // namespace analysis::distribution
