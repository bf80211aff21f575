#pragma once
// The tip extractor: a base list is opened beside a work copy of it, split by
// the ticked options or at random into the split list, which is saved under a
// name of the user's choice beside the base; the automatic run writes one
// numbered list per start position of the block pattern, and the proposer
// lists block settings for a wanted list size. Both grids are virtual views
// that read the rows they show from their open files. The work is
// modTippextraktor's.
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/SaveOnName.h"
#include "platform/ui/Form.h"
#include "tools/modTippextraktor.h"

#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace ui {
class Frame;
class Grid;
class ProgressBar;
class RunScope;
class StatusBar;
class clsToolTipDeluxe;
struct GridRow;
} // namespace ui

namespace tiplist {
class TemporaryList;
} // namespace tiplist

namespace tools {

// cmdButton(i); WerteBerechnen is in the proposer frame
enum class TippextraktorButton { Schliessen, Abbrechen, Speichern, Splitten, Oeffnen, WerteBerechnen, Count };
// the columns of the base and split lists (Grid1, Grid2)
enum class TippextraktorListe { TippNr = 1, Trenner0, Z1, Z2, Z3, Z4, Z5, Trenner1, E1, E2 };
// the chosen numbers' columns (Grid3)
enum class TippextraktorWahlzahlen { WZ = 1, Trenner, Anzahl };

class Tippextraktor : public ui::Form {
public:
    explicit Tippextraktor(QWidget* parent = nullptr);
    ~Tippextraktor() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

    void OpenBaseList(const std::string& path);
    void LoadBaseGrid(const std::string& path);
    void LoadSplitGrid(const std::string& path);
    bool CheckSplitOption();
    // One split into the work file, or into target; true when it completed.
    bool SplitTipList(const std::string& target);
    // Saves the split list under a name the user types, or as target.
    bool SaveSplitList(const std::string& target);
    // The work list of the base list's folder ("" before a base is opened).
    const std::string& ArbeitsListe() const { return mArbeitsListe; }
    void AutomaticRun();
    void ProposeSplitSettings();
    void List1_Click(int row);
    void ButtonClick(int index);
    // the cascade and the split by chosen numbers
    void UpdateCascadeInfo();
    void CascadeSplit();
    void CountNumberFrequencies(const std::string& path);
    void SplitByChosenNumbers(const std::string& basis);
    // -1 while no split waits to be saved
    int SplitGespeichert() const { return mGespeichert; }

private:
    // controls
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    ui::Frame* sevFrame3 = nullptr;
    ui::Frame* sevFrame4 = nullptr;
    ui::Frame* frameWZSplit = nullptr;
    std::vector<QCheckBox*> chkEinstellung;   // 0..9
    std::vector<QLineEdit*> Text1;            // 0..6
    std::vector<QLineEdit*> sevText1;         // 0..1
    QLineEdit* txtTippanzahl = nullptr;
    QLineEdit* txtAnzahlTipplisten = nullptr;
    QLineEdit* txtWunschAnzahl = nullptr;
    QCheckBox* chkAutomation = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label5 = nullptr;
    QListWidget* List1 = nullptr;
    std::vector<QPushButton*> cmdButton;  // by TippextraktorButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    // state
    // Whether a cascade may write `listen`: refused for the open list or a
    // list that may not be written, asked once for those there (default No),
    // which then go into the trash while the run replaces them.
    bool kaskadeDarfErsetzen(const std::vector<std::string>& listen,
                             std::vector<std::unique_ptr<SaveOnName::Replacing>>& ersetzt);
    std::string mBasisDatei, mBasisIni, mBasisName, mBasisOrdner, mSplitDatei, mSplitIni;
    // the work list in the base list's folder (the program's hidden name)
    std::string mArbeitsListe;
    // no open list while this window is open; the main window's comes back when it closes
    std::unique_ptr<tiplist::TemporaryList> mOhneListe;
    int mGespeichert = -1;
    int64_t mAnzSplitListen = 0;
    std::vector<uint8_t> mAuswahl;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // the constructor's parts
    void createGrids();
    void createOptionFrame();
    void createSplitFrames();
    QPushButton* createProposer();
    void createButtons(QPushButton* werteBerechnen);
    void layOut();
    void connectFields();
    void frameClick(ui::Frame* frame);
    void optionClick(int index);
    void setOptionsEnabled(bool on);
    void untickOptions();
    void rowData(ui::Grid* grid, ui::GridRow& row);
    void loadGrid(ui::Grid* grid, RecordFile<TippSatz>& file, const std::string& path, int panel,
                  const std::string& prefix);
    void resetProgress(int64_t n);
    void splitStopped();
    bool splitTipListRun(const std::string& target, ui::RunScope& run, std::string& box);
    void saveFailed(const modTippextraktor::Fehlerstelle& stelle, const std::string& why);
    void refuseInput(const std::string& reason);
    void cascadeFieldChanged(QLineEdit* field, bool verlassen);

    RecordFile<TippSatz> basisFile_, splitFile_;
    std::unique_ptr<ui::clsToolTipDeluxe> mToolTips;
    bool splitting_ = false;
    std::vector<int> wahlzahlen_;   // the number each row of Grid3 counts
    bool automatik_ = false;
    bool cascadeFieldBusy_ = false;
};

// Shows the window modal over the main window.
void ShowTippextraktor();

} // namespace tools
