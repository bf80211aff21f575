#pragma once
// ZF06 "Mod3": the 243 modulations with their tick boxes, the draws with
// their modulation, the hit classes of the draw history and the tools that
// tick modulations; the run keeps the rows whose modulation is ticked.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF06.h"

#include <array>
#include <random>
#include <string>
#include <utility>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;

namespace ui {
class Grid;
}

namespace zusatzfilter {

// The buttons of ZF06 by their index in cmdButton.
enum class ZF06Button { Close = 0, Run = 1, SearchNext = 2, Clear = 3, Cancel = 4, TakeBack = 5 };

// The columns of the draws grid (Grid1) and of the hit classes (Grid2).
enum class ZF06DrawCol { Nr = 1, Jahr, KW, Datum, Z1, Z2, Z3, Z4, Z5, E1, E2, Modulation };
enum class ZF06HitCol { Tick = 1, Anzahl, Sep0, Mods, Sep1, Summe };

class ZF06 : public frmZusatzfilter {
public:
    explicit ZF06(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    modZF06::Auswahl Selection() const;
    void SetSelection(const modZF06::Auswahl& sel);

    void CountModulationHits();
    void SelectByFrequency(bool high);
    void SelectAtRandom();
    void SelectByDraws(bool up);
    void ClearSelection();
    void FindNextModulation();
    void ShowDrawModulation(int row);

    // what the window shows and where a search stands (read only)
    bool Spaltenversteckt() const { return SpaltenVersteckt; }
    int Suchspalte() const { return SuchSpalte; }
    // "Z" draws from this source; tests seed it for a known choice
    void ZufallSaat(unsigned saat) { Zufall.seed(saat); }

private:
    QListWidget* List1 = nullptr;
    ui::Grid* Grid1 = nullptr;
    QWidget* Picture3 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtSearch = nullptr;
    QListWidget* lstTreffer = nullptr;
    ui::Grid* Grid2 = nullptr;
    QWidget* Picture2 = nullptr;
    std::array<QCheckBox*, 5> chkM{}, chkN{}, chkP{};
    QLabel* Image1 = nullptr;
    QCheckBox* chkEinsNeutral = nullptr;
    QLineEdit* Text1 = nullptr;
    QPushButton* cmdZufall = nullptr;
    std::array<QPushButton*, 2> cmdHighLow{};
    std::array<QPushButton*, 2> cmdMarker{};
    QLineEdit* txtQuery = nullptr;
    QMenu* MenuPopUp = nullptr;
    // the window's state
    modZF06::DrawCodes DrawCodes;   // per row of Grid1
    std::vector<std::string> DrawPatterns;   // the pattern each row of Grid1 shows
    std::vector<std::pair<int32_t, int32_t>> HitRows;   // hits and modulations per row of Grid2
    modZF06::Treffer Treffer;
    int32_t MaxHits = 0;
    int32_t DrawsWithOne = 0;
    bool Geladen = false;
    bool SpaltenVersteckt = false;
    int SuchSpalte = 0;             // 0: the pattern column
    // "Z" draws from this; tests seed it
    std::mt19937 Zufall;

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    modZusatzfilter::RunOptions Options() override;
    void AfterTakeBack() override;
    void BeforeButton(int index) override;
    void OtherButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FillModulationList();
    void FillDrawGrid();
    void InitHitGrid();
    void ShowCount();
    void ShowCurrentRow();
    void PositionClicked(int k, int p, bool on);
    void HitClassClicked(int32_t c);
    void HitRowTicked(int row);
    void Text1Changed();
    void TxtQueryChanged();
    void TxtSearchChanged();
    void HeaderClicked(int col, Qt::MouseButton button);
    void CellClicked(int row, int col, Qt::MouseButton button);
    void ShowAllColumns();
    void layoutControls();
    QCheckBox* box(int k, int p) const;
    modZF06::Positionen positions() const;

    int chosen_ = 0;
    bool closing_ = false;
    bool syncing_ = false;
};

void ShowZF06();

} // namespace zusatzfilter
