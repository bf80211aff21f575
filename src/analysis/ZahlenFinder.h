#pragma once
// The number finder: the point values of the seven rankings, the last-draw
// bonuses and the pushes, the scoring over a period of the draw history
// (modZahlenFinder), the score list to choose numbers from, the factor
// chart, the ranking texts and the end-draw information with the next
// draw's zodiac sign and moon phase.
#include "platform/ui/RunScope.h"
#include "analysis/modZahlenFinder.h"
#include "platform/ui/Form.h"
#include "platform/ui/GridColumns.h"

#include <QStringList>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QAction;

namespace ui {
class Frame;
class Graph;
class Grid;
class ListBox;
class MenuButton;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace analysis {

// The buttons of the bar (cmdButton(i)) and of the hit analysis (cmdAnalyse(i)).
enum class ZahlenFinderButton { Schliessen = 0, Drucken, Uebernahme, Analyse, Oeffnen, Trefferpruefung, Count };
enum class TrefferanalyseButton { Schliessen = 0, Drucken, Analyse, Oeffnen, Export, Abbrechen, Ausschlussliste, Count };
// The columns of the hit analysis grid sevGrid1: the numbers, the hit counts
// 0..7 between two separators, then one column per number position.
enum class TrefferSpalte {
    Zahlenreihe = 1, TrennerTreffer, Treffer0, Treffer7 = Treffer0 + 7, TrennerPositionen, ErstePosition
};

// A row of the hit grid: what the analysis gave it and what the grid's tools
// made of it since.
struct TrefferZeile {
    QString zahlen;          // the numbers, best first
    QStringList marken;      // the cells from "0 T." on: a mark, a number shown in its place, or a blank
    int blau = 0;            // the rank cells from the first on whose numbers show in blue
    int32_t folgeSatz = 0;   // the record of the draw after the row's end draw
};

class ZahlenFinder : public ui::Form {
public:
    explicit ZahlenFinder(QWidget* parent = nullptr);
    ~ZahlenFinder() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    // window operations
    static bool IsFont(const QString& name);
    void SetZeitraum();
    void WertungBerechnen(int modus);
    void ShowFaktorGrafik();
    void ShowBisZiehung(int satz);
    void ShowNachfolgeZahlen(int satz);
    void MarkRankingGruppe(int ranking, int gruppe);
    void RankingWerteSetzen(int ranking, int eintrag);
    void ShowPlatzhalter(bool zahlen);
    void ButtonClick(int index);
    void PopupClick(int index);
    void ListMouseUp(ui::ListBox* list, Qt::MouseButton button);
    void RankingListPopup(int ranking);
    void LayoutWindow();

    // results: take-over, optimiser, step lists, hit analysis and its grid
    // (ZahlenFinder_ergebnisse.cpp)
    void ZahlenUebernehmen();
    void Optimieren();
    bool WriteKombiDatei(const std::string& pfad, const std::string& werte);
    bool BuildStepliste();
    void RankingOptimierung(int index, const std::vector<ZiehungSatz>& ziehungen, const std::string& ergebnisDatei,
                            std::string& ergebnisText);
    void OpenOptimierungsDatei();
    void ShowOptimierungsDatei(const std::string& pfad);
    void OpenStepliste();
    void RunTrefferanalyse(const std::string& stepliste, const std::string& trefferMarke,
                           const std::string& positionsMarke);
    // the analysis's rows (TAB lines) and the draw after each row's end draw
    void FillTrefferGrid(const std::string& lotterie, const std::vector<std::string>& analyse,
                         const std::vector<int32_t>& folgeSaetze);
    void CountTrefferMarken();
    void ShowZielziehung(int row);
    int32_t CountPositionsIdentische(int row);
    void BloeckeEinfaerben(const std::string& groessen);
    void ExcelExport();
    void AusschlusslistenErzeugen();
    void GridCellClick(int row, int col, Qt::MouseButton button);
    void GridHeaderClick(int col, Qt::MouseButton button);
    void GridContext();
    // All records of the draw file; none when it cannot be read.
    static std::optional<std::vector<ZiehungSatz>> AlleZiehungen();

    // what the window worked out last (read only)
    int32_t VonSatz() const { return mVonSatz; }
    int32_t BisSatz() const { return mBisSatz; }
    int32_t AnzahlZiehungen() const { return mAnzahlZiehungen; }
    const std::string& NaechsteZiehung() const { return mNaechsteZiehung; }
    const std::string& BisZahlen() const { return mBisZahlen; }
    const std::string& Wahlzahlen() const { return mWahlzahlen; }
    const std::string& Stepliste() const { return mStepliste; }
    const std::optional<std::array<int32_t, modZahlenFinder::kAnzahlZahlen + 1>>& Wertung() const { return mWertung; }
    bool SchriftGeladen() const { return mFontGeladen != 0; }

private:
    // form state
    std::string mLotterie = "Eurojackpot";
    int16_t mAnzahlZahlen = 50;
    int16_t mFontVorhanden = 0, mFontGeladen = 0;
    int32_t mAnzahlZiehungen = 0;
    std::string mNaechsteZiehung, mBisZahlen;
    int32_t mVonSatz = 0, mBisSatz = 0;
    std::string mStepliste;
    std::string mWahlzahlen;
    int16_t mSpalteGeloescht = 0;
    // the scores of the last scoring (none before the first)
    std::optional<std::array<int32_t, modZahlenFinder::kAnzahlZahlen + 1>> mWertung;

    // controls
    ui::Frame* sevFrame3 = nullptr;
    std::vector<ui::Frame*> sevFrame4;                    // 0..6
    std::vector<std::vector<QLineEdit*>> rankingInputs;   // [ranking][0..4]
    std::vector<QLineEdit*> txtQuotenRanking, txtZiehungsRanking, txtWoche, txtMonat, txtQuartal, txtTierkreisz,
        txtMondp;
    ui::Frame* sevFrame5 = nullptr;
    std::vector<QLineEdit*> txtLastWeeksRanking;          // 0..1
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    ui::Frame* sevFrame7 = nullptr;
    QLineEdit* txtLastWeel = nullptr;
    QLabel* Label3 = nullptr;
    ui::Frame* sevFrame9 = nullptr;
    QLineEdit* txtSteping = nullptr;
    QLabel* Label4 = nullptr;
    ui::Frame* sevFrame6 = nullptr;
    std::vector<QLabel*> Label5;                          // 0..1
    QLabel* Label6 = nullptr;
    QLabel* Label7 = nullptr;
    ui::Frame* sevFrame11 = nullptr;
    std::vector<QLineEdit*> txtPushExt;                   // 0..12
    std::vector<QLabel*> lblPushExt;                      // 0..14
    std::vector<QFrame*> Line1;                           // 0..1
    QCheckBox* chkQRsortiert = nullptr;
    ui::Frame* sevFrame10 = nullptr;
    QPushButton* cmdOptimizer = nullptr;
    QPushButton* cmdHalt = nullptr;
    QComboBox* cmbMenueItem = nullptr;
    QLineEdit* txtAnzahl = nullptr;
    QLineEdit* txtVorgabe = nullptr;
    ui::ListBox* List3 = nullptr;
    ui::ListBox* List5 = nullptr;
    std::vector<ui::ListBox*> List1;                      // 0..6
    std::vector<ui::ListBox*> List2;                      // 0..6
    ui::Graph* Graph1 = nullptr;
    std::vector<ui::Frame*> sevFrame8;                    // 0..6
    std::vector<QLineEdit*> sevText1;                     // 0..6
    QWidget* picAnalyse = nullptr;
    ui::Grid* sevGrid1 = nullptr;
    ui::ListBox* List4 = nullptr;
    std::vector<QWidget*> picAnalyseButtons;              // 0..1
    QLineEdit* txtWZAnz = nullptr;
    QLineEdit* txtZhgAnz = nullptr;
    ui::ProgressBar* sevProgressBar2 = nullptr;
    std::vector<QPushButton*> cmdAnalyse;                 // TrefferanalyseButton
    QCheckBox* chkShowNum = nullptr;
    std::vector<QWidget*> picButtons;                     // 0..1
    std::vector<QPushButton*> cmdButton;                  // ZahlenFinderButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QMenu* hmnuPopUP = nullptr;
    std::vector<QAction*> mnuPopUP;                       // 0..12

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void buildParameters();
    void buildResults();
    void buildAnalysePanel();
    void buildBottom();
    void testeSchrift();
    void hilfetexte();
    void fillPeriod();
    ui::ListBox* sichtbareListe() const;
    // the factor chart reads List3: the choice made in the sorted List5 goes there too
    void auswahlSpiegeln();
    void setStatus(int panel, const QString& text, int breite);
    modZahlenFinder::Parameter parameter(int modus) const;
    void buildErgebnisse();
    QPushButton* cmd(ZahlenFinderButton b) const;
    QPushButton* cmd(TrefferanalyseButton b) const;
    // the optimiser's run was asked to stop
    bool angehalten() const;
    ui::RunScope* run_ = nullptr;   // the optimiser's run (null outside it)
    void gruppenspiel(int row);
    void trefferZellen(const TrefferZeile& z, ui::GridRow& r) const;
    // the text of row z's cell in column col, from "0 T." on
    static QString& marke(TrefferZeile& z, int col);
    static const QString& marke(const TrefferZeile& z, int col);
    ui::RowSource<TrefferZeile> treffer_;
    // the colour block of each column of the hit grid (-1 none)
    std::vector<int> trefferBloecke_;
    void spalteLoeschen(int col);
    void bisGeaendert();
    // a typed week code becomes its draw
    void zeitraumGetippt(QComboBox* c);

    std::unique_ptr<ui::clsToolTipDeluxe> mToolTip;
    std::vector<std::unique_ptr<ui::clsToolTipDeluxe>> eingabeTips_;
    int fontId_ = -1;
    bool laden_ = false;
};

// Shows the window modal over the main window.
void ShowZahlenFinder();

} // namespace analysis
