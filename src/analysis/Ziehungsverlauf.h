#pragma once
// The draw history window: the draws of a period with their pattern columns
// (Grid1), the extract of chosen draws (Grid2), the Euro-pair table (Grid3)
// in the extract's place, the marking buttons and the three search panels.
// The computations are modZiehungsverlauf's.
#include "analysis/modZiehungsverlauf.h"
#include "analysis/modZiehungsverlaufAuszug.h"
#include "analysis/modZiehungsverlaufReport.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"
#include "platform/ui/Menus.h"
#include "platform/ui/RunScope.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSplitter;

namespace ui {
class Frame;
class Grid;
class MenuButton;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace analysis {

// The buttons of the window (cmdButton(i)).
enum class ZiehungsverlaufButton {
    Schliessen = 0, Abbrechen, Analyse, Wiederholungen, Zwillinge, Report, Export, Summe51, Count
};

// The buttons of the date search and the speed marker (Command1(i)) and of
// the number search (Command2(i)).
enum class SuchleistenButton {
    SpeedmarkerUebernahme = 0, SpeedmarkerAbbrechen = 1, DatumSchliessen = 4, DatumSuchen = 5, Count
};
enum class ZahlensucheButton { Schliessen = 0, Suchen, Loeschen };

// The Euro-pair table Grid3: its two row-header columns (a sort by one of
// them takes its negative number) and its columns.
enum class PaarKopfSpalte { Paar = 1, Anzahl };
enum class PaarSpalte { Rueckstand = 1, Plus1, LetzteZiehung };
inline constexpr std::array<ui::ColumnDef<PaarSpalte>, 3> kZiehungsverlaufPaare{{
    {PaarSpalte::Rueckstand, "c1", "Rückstand", 1400},
    {PaarSpalte::Plus1, "c2", "plus1", 1100},
    {PaarSpalte::LetzteZiehung, "zhg", "Nr.           KW           Datum    ", 3700},
}};
static_assert(ui::ColumnsInOrder(kZiehungsverlaufPaare));

class Ziehungsverlauf : public ui::Form {
public:
    explicit Ziehungsverlauf(QWidget* parent = nullptr);
    ~Ziehungsverlauf() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // window operations
    bool CheckPeriod();
    void ReadPeriod();
    void SetupExtractGrid();
    void FillDrawHistory();
    void EuroPairTable();
    void TransferRowsToExtract(const std::vector<int>& rows);
    void UpdateExtractFooter();
    // openMenu: a drop-down button's menu opens (its own click opens it itself)
    void ButtonClick(int index, bool openMenu = true);
    void ButtonMenuItemClick(int button, int item);
    void QuotaRanking();
    QString BuildDrawListCaption() const;
    void DateSearch();
    void PositionalNumberSearch();
    void NumberSearch();
    void SpeedMarkerTransfer();
    void UpdateSpeedMarkerButton();
    void HighlightSearchColumn(int k, bool on);
    void ApplyYears();   // the period in years ending at cmbBis

    // column selection, reports and workbooks (Ziehungsverlauf_reports.cpp)
    void HeaderClick(ui::Grid* grid, int col, int button);
    void CaptionClick();   // the draw list's caption bar
    void DrawListHtmlReport();
    void ExtractHtmlReport();
    void EuroPairReport();
    void ExportDrawListToSpreadsheet();
    void ExportExtractToSpreadsheet();

    // cell clicks, context menus and tip lists (Ziehungsverlauf_auszug.cpp)
    void Grid1CellClick(int row, int col, int button);
    void Grid2CellClick(int row, int col, int button);
    void mnuPopUp1_Click(int index);
    void mnuPopUp2_Click(int index);
    void SaveExtractAsTipList();
    void SaveDrawListAsTipList();
    void CreateGroupPlayList();
    void ShowSummary();
    // the extract's rows as shown: their numbers and their TippIDs
    std::vector<ziehungsverlauf::Zahlenzeile> AuszugZahlen() const;
    std::vector<std::string> AuszugKennungen() const;
    // the period as the boxes show it, trimmed
    std::string VonText() const;
    std::string BisText() const;
    // what the last period check, filling and click left
    const std::string& Spiel() const { return Spielname; }
    ziehungsverlauf::Zeitraum Zeitraum() const { return {VonPos, BisPos, AnzahlZiehungen}; }
    int Saetze() const { return AnzahlSaetze; }
    std::pair<int, int> MarkSpalten() const { return {MarkSpalteVon, MarkSpalteBis}; }

private:
    // fields
    std::string Spielname;
    int VonPos = 0, BisPos = 0, AnzahlZiehungen = 0, AnzahlSaetze = 0;
    int16_t MarkSpalteVon = 0, MarkSpalteBis = 0;   // where PopUpGrid1 looks for marks
    // controls
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    QSplitter* roSplitterBar1 = nullptr;
    std::vector<QWidget*> picButtons;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    QLineEdit* txtZeitraumInJahren = nullptr;
    QCheckBox* chkQuoten = nullptr;
    QCheckBox* chkSort = nullptr;
    std::vector<QPushButton*> cmdButton;   // ZiehungsverlaufButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QMenu* PopUpGrid1 = nullptr;
    QMenu* PopUpGrid2 = nullptr;
    ui::MenuArray mnuPopUp1, mnuPopUp2;
    // date search
    QWidget* Picture2 = nullptr;
    std::vector<QCheckBox*> sevCheck3;     // 0..2
    std::vector<QLineEdit*> txtDatePart;   // 0..2
    std::vector<QCheckBox*> sevCheck2;     // 0..3
    std::vector<QPushButton*> Command1;    // SuchleistenButton (others null)
    // number search
    QWidget* picSuche = nullptr;
    QCheckBox* sevCheck1 = nullptr;
    std::vector<QLineEdit*> txtSeekNumber; // 0..6
    std::vector<QPushButton*> Command2;    // ZahlensucheButton
    // speed marker
    QWidget* picSpeedmarker = nullptr;
    QLineEdit* txtZahl = nullptr;
    QComboBox* txtPos = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // shows that the history holds no draw; true then
    bool keineZiehungen();
    void buildBars();
    void buildPeriodFrame(QWidget* links);
    void buildButtons(QWidget* links, QWidget* rechts);
    void buildPanels();
    void buildDateSearch();
    void buildNumberSearch();
    void buildSpeedMarker();
    void periodChanged(bool box);
    // a typed week code becomes its draw
    void zeitraumGetippt(QComboBox* c);
    void setAnalysisButtons(bool enabled);
    void markButton(int index);
    void command1Click(int index);
    void emphasis(const std::vector<QCheckBox*>& boxes);
    void frameClick(Qt::MouseButton button);
    bool functionKey(ui::Grid* grid, const QString& text);
    void setupColumns(ui::Grid* g, bool quoten);
    std::vector<std::string> entries() const;
    void layoutWindow();
    ziehungsverlauf::Koepfe koepfe(const ui::Grid* g) const;
    void zeigeKoepfe(ui::Grid* g, const ziehungsverlauf::Koepfe& k);
    void htmlReport(ui::Grid* g, ziehungsverlauf::Bericht b);
    void exportWorkbook(ui::Grid* g, bool drawList);
    void updateReportItems();
    // A report or export run: only the cancel button takes clicks (a
    // workbook's asks first); the button shows while the run lasts.
    class Lauf {
    public:
        explicit Lauf(Ziehungsverlauf& w, ui::RunScope::ConfirmStop confirmStop = {});
        ~Lauf();
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;
        bool Stopped() const { return scope_->Stopped(); }

    private:
        Ziehungsverlauf& w_;
        std::optional<ui::RunScope> scope_;
    };
    QPushButton* cmd(ZiehungsverlaufButton b) const;
    void buildPopups();
    using Zeilen = ui::RowSource<ziehungsverlauf::Ziehungszeile>;
    bool saveAsTipList(Zeilen& zeilen, std::string& path);
    bool rowMarked(int row) const;
    // a row of the draw list (auszug false) or the extract as the grid shows it
    void zeigeZeile(const ziehungsverlauf::Ziehungszeile& z, ui::GridRow& r, bool auszug) const;
    Zeilen& zeilenVon(const ui::Grid* g);
    static ziehungsverlauf::Gezeigt gezeigt(Zeilen& zeilen);
    // the clicks on the draw list (Ziehungsverlauf_auszug.cpp)
    void musterKlick(int row, int col, const std::string& text);
    void kennungKlick(int row, int col, const std::string& text);
    void zahlKlick(int row, int col, const std::string& text);
    void markiereZiehung(int row, int col, bool euro);
    void zeigeZaehler(ui::Grid* g, const std::vector<int>& spalten, const std::vector<int>& zaehler);

    ziehungsverlauf::Verlauf verlauf_;
    Zeilen liste_, auszug_;   // the rows of Grid1 and Grid2
    ui::RowSource<ziehungsverlauf::PaarZeile> paare_;   // Grid3
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    bool quiet_ = false;   // the program sets the period boxes
    QWidget* buttonBar_ = nullptr;
};

// Shows the window modal over the main window.
void ShowZiehungsverlauf();

} // namespace analysis
