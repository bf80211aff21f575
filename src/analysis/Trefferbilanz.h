#pragma once
// The hit-balance window: a tip list (the main window's or one opened here),
// a range of draws, how often every row hit every prize class and what it
// won, the cost of playing the list, the list of all rows, the list of the
// winning rows with its ticks, the winning draws of one row and the balance
// report. The work is modTrefferbilanz's.
#include "analysis/modTrefferbilanz.h"
#include "platform/RunProgress.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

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
// the columns of the detail view (Grid3)
enum class TrefferbilanzDetailSpalte { ZhgNr = 1, Datum, Ziehungszahlen, Gewinnzahlen, Rang, Gewinn };

// the column of prize class k (1..13)
constexpr TrefferbilanzSpalte TrefferbilanzKlasse(int k)
{
    return static_cast<TrefferbilanzSpalte>(ui::col(TrefferbilanzSpalte::ErsteKlasse) + k - 1);
}
static_assert(TrefferbilanzKlasse(13) == TrefferbilanzSpalte::LetzteKlasse);

using TrefferbilanzSpaltenDef = ui::ColumnDef<TrefferbilanzSpalte>;

// The list view's columns; the hit view shows them and two more. The sort
// kinds are those of a click on the hit view's captions (the list view keeps
// the list's order).
inline constexpr std::array<TrefferbilanzSpaltenDef, 26> kTrefferbilanzListe{{
    {TrefferbilanzSpalte::TippNr, "tippNr", "TippNr", 1200, ui::ColumnAlign::Left, ui::SortKind::Text},
    {TrefferbilanzSpalte::Trenner0, "sep0", "", 90},
    {TrefferbilanzSpalte::Z1, "z1", "z1", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::Z2, "z2", "z2", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::Z3, "z3", "z3", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::Z4, "z4", "z4", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::Z5, "z5", "z5", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::Trenner1, "sep1", "", 90},
    {TrefferbilanzSpalte::E1, "e1", "€1", 360, ui::ColumnAlign::Center},
    {TrefferbilanzSpalte::E2, "e2", "€2", 360, ui::ColumnAlign::Center},
    // from here on descending
    {TrefferbilanzSpalte::Trenner2, "sep2", "", 90, ui::ColumnAlign::Left, ui::SortKind::Text},
    {TrefferbilanzKlasse(1), "r1", "R1", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(2), "r2", "R2", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(3), "r3", "R3", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(4), "r4", "R4", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(5), "r5", "R5", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(6), "r6", "R6", 600, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(7), "r7", "R7", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(8), "r8", "R8", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(9), "r9", "R9", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(10), "r10", "R10", 750, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(11), "r11", "R11", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(12), "r12", "R12", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzKlasse(13), "r13", "R13", 450, ui::ColumnAlign::Center, ui::SortKind::Number},
    {TrefferbilanzSpalte::Trenner3, "sep3", "", 90, ui::ColumnAlign::Left, ui::SortKind::Text},
    {TrefferbilanzSpalte::Summe, "sum", "Gewinnsumme", 1860, ui::ColumnAlign::Left, ui::SortKind::Number},
}};
inline constexpr std::array<TrefferbilanzSpaltenDef, 28> kTrefferbilanzTreffer = [] {
    std::array<TrefferbilanzSpaltenDef, 28> t{};
    for (std::size_t i = 0; i < kTrefferbilanzListe.size(); ++i)
        t[i] = kTrefferbilanzListe[i];
    t[26] = {TrefferbilanzSpalte::Trenner4, "sep", "", 120, ui::ColumnAlign::Left, ui::SortKind::Text};
    // a click on its caption ticks every row (left button) or none
    t[27] = {TrefferbilanzSpalte::Auswahl, "select", "#", 360, ui::ColumnAlign::Center, ui::SortKind::None,
             ui::GridColumnType::CheckBox};
    return t;
}();
static_assert(ui::ColumnsInOrder(kTrefferbilanzListe));
static_assert(ui::ColumnsInOrder(kTrefferbilanzTreffer));

inline constexpr std::array<ui::ColumnDef<TrefferbilanzDetailSpalte>, 6> kTrefferbilanzDetails{{
    {TrefferbilanzDetailSpalte::ZhgNr, "thgNr", "ZhgNr", 700},
    {TrefferbilanzDetailSpalte::Datum, "zdate", "Datum", 1300, ui::ColumnAlign::Center},
    {TrefferbilanzDetailSpalte::Ziehungszahlen, "zhg", "Ziehungszahlen", 2600, ui::ColumnAlign::Center},
    {TrefferbilanzDetailSpalte::Gewinnzahlen, "trf", "Gewinnzahlen", 2600, ui::ColumnAlign::Center},
    {TrefferbilanzDetailSpalte::Rang, "rng", "Rang", 1000, ui::ColumnAlign::Center},
    {TrefferbilanzDetailSpalte::Gewinn, "quote", "Gewinn", 1800},
}};
static_assert(ui::ColumnsInOrder(kTrefferbilanzDetails));

// A tick of the hit view. The quick marking's "1" shows ticked but counts as
// not ticked, and a click leaves it.
enum class TrefferbilanzHaken : uint8_t { Leer, Wahr, Falsch, Eins };

// A row of the hit view: the winning row and its tick.
struct TrefferbilanzZeile {
    HitSatz satz;
    TrefferbilanzHaken haken = TrefferbilanzHaken::Leer;
};

class Trefferbilanz : public ui::Form {
public:
    // `trefferSpalten`: the hit view's columns
    explicit Trefferbilanz(QWidget* parent = nullptr,
                           std::span<const TrefferbilanzSpaltenDef> trefferSpalten = kTrefferbilanzTreffer);
    ~Trefferbilanz() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // window operations
    void cmdButton_Click(int index);
    // True once the list is shown; a stop (`step` answering false) before
    // leaves the window and the files as they were. Without a step the bar
    // shows the rows read and the window turns. `clearResults`: the results
    // shown go once the dialog is answered (also by a cancel).
    bool OpenTipList(const std::string& path, const RunProgress& step = {}, bool clearResults = false);
    enum class BalanceBuilt { Built, Failed, Stopped };
    BalanceBuilt BuildBalanceFile(const std::string& tipListPath, const std::string& balancePath,
                                  const RunProgress& step);
    void ReadDrawRange();
    void SelectRowsByClass();
    void EvaluateHitBalance(ui::RunScope& run);
    void ComputeBalance(int32_t rows);
    void Textausgabe();
    int32_t CountSelectedRows();
    // `step`, when given, comes between the pieces a long list's rows are
    // laid out in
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

    // what the last run left (read only)
    int32_t Ziehungsanzahl() const { return AnzahlZiehungen; }
    const modTrefferbilanz::Bilanz& Abrechnung() const { return Bilanz; }
    const std::string& Pseudoliste() const { return PseudoTippliste; }
    bool PseudoUmgekehrt() const { return PseudoInvertiert != 0; }

private:
    // state
    std::string BilanzDatei, HitsDatei, TippHitsDatei, StartOrdner, GeladeneTippliste;
    int32_t ZiehungVon = 0, ZiehungBis = 0, AnzahlZiehungen = 0;
    int Klassen = 12;   // the prize classes of the lottery in use (Gewinnklassen::Anzahl)
    modTrefferbilanz::Preise Preise;
    int16_t ScheinTipps = 0;
    int64_t AnzahlTipps = 0;
    int64_t ListenZeilen = 0;   // rows of the loaded list
    int16_t EuroVorhanden = 0;
    int32_t AnzahlZeilen = 0;   // records of the balance file in the list view
    int Grid2Spalten = 0;       // the hit view's tick column while it has columns, else 0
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
    void buildRange();
    void buildResults();
    void buildGrids();
    void fillListRow(ui::GridRow& r);
    void hitCells(const TrefferbilanzZeile& z, ui::GridRow& r) const;
    // the hit view's sort keys from its records (Grid::SetSortKeys)
    bool hitSortKeys(int col, std::span<double> keys) const;
    void hitCellClick(int row, int col);
    void hitHeaderClick(int col, Qt::MouseButton button);
    void showTotals();
    // the buttons' work
    void evaluate();
    void openList();
    void leaveHitView();
    void leaveDetails();
    void loadPseudo();
    void switchView();
    void enableMainButtons(bool on);
    void clearDetails();
    void rangeTextChanged();
    void closeReaders();
    // the evaluations' refresh: totals, cost figures, progress, stop
    RunProgress refreshStep(ui::RunScope& run);
    // the evaluations' error box; true when r is an error
    bool failed(modTrefferbilanz::Ergebnis r, const std::string& error);
    // totals, cost figures and the grids after an evaluation
    void finish(bool fillHits, ui::RunScope& run);
    // After a stop the files come into place beside the window, which shows
    // the end at once; this waits for them, locked and turning, and fills the
    // grids. Whatever reads or writes them (a button, the range, closing)
    // comes after it.
    void nachlaufAbwarten();
    bool nachlaufTreffer_ = false;  // the hit view is filled after the wait

    std::span<const TrefferbilanzSpaltenDef> trefferSpalten_;
    ui::RowSource<TrefferbilanzZeile> treffer_;  // the hit view's rows
    ui::RowSource<TippHitSatz> details_;         // the detail view's rows
    int trefferStellen_ = 1;                     // digits of the hit view's row numbers
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    modGewinne::BlockLeser<BilanzSatz> bilanz_;
    bool readingRange_ = false;
    bool evalFailed_ = false;
};

// Shows the window modal over the main window.
void ShowTrefferbilanz();

} // namespace analysis
