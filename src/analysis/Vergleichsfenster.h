#pragma once
// Pieces the two comparison windows (tip rows and tip lists) share: the
// frame they are built on, the pseudo-draw grid, the choice of a folder below
// the tip folder, the typing into the period fields and the sum protocol's
// menu.
#include "analysis/PseudoListe.h"
#include "platform/ui/Form.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QEvent;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QWidget;

namespace ui {
class FileList;
class Frame;
class Grid;
class MenuButton;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace analysis::vergleichsfenster {

// The frame "Pseudoziehungen" (hidden) with its grid Grid2: number, z1..z5, €1, €2.
ui::Grid* BuildPseudoFrame(QWidget* parent, QGroupBox*& frame);
// The list's eight columns, made anew (rows and columns emptied first).
void PseudoColumns(ui::Grid* grid);

// Asks for a folder with the title of the tip-list folder choice; "" when cancelled.
QString BrowseTipFolder();
// A folder below (or equal to) gTipplistenOrdner chosen by the user; ""
// when cancelled or when the choice lies elsewhere (which is said).
QString ChooseFolderInTipFolder();

// The texts of a period field's entries.
std::vector<std::string> Entries(const QComboBox* field);

// A period field (`name` "cmbVON" or "cmbBIS") holding a short week code
// gets the code's draw instead; true when it held one.
bool CompletePeriod(QComboBox* field, const std::string& name);

// A window's sum protocol: its file, whether it is on, the view that shows it
// with the button that closes the view, and the window's own texts.
struct Protokoll {
    std::string* datei = nullptr;
    bool* aktiv = nullptr;
    QPlainTextEdit* anzeige = nullptr;
    QPushButton* schliessen = nullptr;
    ui::StatusBar* status = nullptr;
    std::string deaktiviert;  // panel 5 once the file is deleted
};
// The file chosen for a protocol in `ordner` (any name may be typed); an
// existing one only after Yes to "Protokoll benennen", No chooses again.
// "" when cancelled.
std::string ProtokollWaehlen(const std::string& ordner, const std::string& filter);
// "Protokoll anzeigen" (2), "Protokoll drucken" (3) and "Protokoll löschen"
// (5) of the protocol menu; false for any other item.
bool ProtokollMenue(int item, const Protokoll& p);

} // namespace analysis::vergleichsfenster

namespace analysis {

// The commands of the shared frame (cmdButton(i)); each window makes its own
// in the places between.
enum class VergleichButton {
    Schliessen = 0, Report = 1, Gewinne = 2, TippOrdner = 3, Abbrechen = 4, Summen = 5, Verbinden = 10, Protokoll = 11,
    Waehlen = 12
};

// The frame both comparison windows are built on: the controls they name
// alike, each made when the window asks for it (so every window keeps its
// own order of controls, which is its tab order and the order of its keys in
// Controls.ini), and what the two windows do alike with them.
class Vergleichsfenster : public ui::Form {
public:
    // What sets the two windows apart in the shared part.
    struct Art {
        const char* name = "";
        const char* title = "";
        const char* section = "";  // Controls.ini section of the control values
        bool dayLettersAlways = false;  // D and F always pass the period fields
        bool pseudoTipFullStop = false;  // chkPseudo's tip ends its first sentence with "."
        // a run lifts the stop button over the frames
        bool runRaisesStop = false;
        // the pattern the file list takes for a newly chosen tip folder
        // ("": it keeps its own)
        const char* folderPattern = "";
    };
    ~Vergleichsfenster() override;

    void Form_QueryUnload(bool& cancel) override;
    virtual void ButtonClick(int index) = 0;
    virtual void LayoutWindow() = 0;
    // "Tipp-Ordner wechseln": a folder in the tip folder for the file list.
    void ChangeTipFolder();
    // chkPseudo on or off: the single choices follow it, the pseudo frame
    // takes the period's place and its list is loaded.
    void SetPseudoMode();
    vergleichsfenster::PseudoListe* Pseudo() const { return pseudo_; }

protected:
    Vergleichsfenster(QWidget* parent, const Art& art);

    // controls both windows name alike
    QWidget* picAnzeige = nullptr;
    QSplitter* roSplitterBar1 = nullptr;
    ui::FileList* File1 = nullptr;
    QMenu* mnuLoeschen = nullptr;  // File1's pop-up
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    ui::Grid* Grid3 = nullptr;
    QWidget* picButton = nullptr;
    QWidget* picOptions = nullptr;
    QGroupBox* sevFrame2 = nullptr;
    QComboBox* cmbBis = nullptr;
    QLineEdit* txtAnzZhg = nullptr;
    QGroupBox* framePseudo = nullptr;
    QWidget* PicSelectOptions = nullptr;
    std::vector<ui::Frame*> sevFrameOption;
    std::vector<QLineEdit*> txtRange;
    QPlainTextEdit* txtProtokoll = nullptr;
    std::vector<QPushButton*> cmdButton;
    ui::MenuButton* mnuReport = nullptr;     // cmdButton(1)
    ui::MenuButton* mnuProtokoll = nullptr;  // cmdButton(11)
    QCheckBox* chkPseudo = nullptr;
    QCheckBox* chkOnlyOne = nullptr;
    QCheckBox* chkEinzelauswertung = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    // the period fields changed, or a count was typed
    virtual void periodChanged() = 0;
    virtual void countTyped() = 0;
    virtual int32_t periodCount() const = 0;

    // picAnzeige with the splitter of File1 (the tip lists) and Grid1.
    void buildFileList();
    // picButton, `width` twips wide, and `count` command slots of which
    // these are made: 0 close, 1 the report menu, 2 the run, 3 the tip-folder
    // menu (`folderCaption`, returned), 4 stop (over the window, so it stays
    // usable while the rest is busy), 5 sums and 11 the protocol menu.
    ui::MenuButton* buildCommands(int width, size_t count, const QString& folderCaption);
    // chkPseudo and its two single choices in picButton, `width` twips wide;
    // chkEinzelauswertung above chkOnlyOne or below it.
    void buildPseudoChoices(int width, bool singleAbove);
    // picOptions with the period fields "from" (named `fromName`), cmbBis and
    // the count txtAnzZhg.
    QComboBox* buildPeriod(const char* fromName);
    // txtProtokoll and StatusBar1.
    void buildProtocolAndStatus();
    // the commands' names, and their clicks to ButtonClick (a menu's click
    // opens its menu).
    void wireCommands();
    // The window previews every key of its controls.
    void previewKeys();
    // The pseudo frame's part of the controls both windows name alike, with
    // the window's current pseudo source.
    vergleichsfenster::PseudoListe::Setup pseudoSetup(std::string* file);

    // Form_Load: icon and tool tips (true when balloons are shown, the
    // window then adds its own), then the saved values, the file list in the
    // tip folder and the draws in the period fields.
    bool loadTips();
    void loadValuesAndLists();

    void setFileListFolder(const QString& folder);
    // The splitter gives File1 the width of its longest name, within bounds.
    void fitFileList();
    // File1 shows the tip lists of `folder`, named in panel 5.
    void showTipFolder(const QString& folder);

    // The command `index` (nullptr for none); the progress bar moves under
    // one of picButton.
    QPushButton* command(int index);
    QPushButton* command(VergleichButton b) const;
    // [Gewinne]: `run` with the window busy and the commands 1 to 3 off;
    // false when a run is going on already.
    bool runCommand(const std::function<void()>& run);
    // [Abbrechen]
    void stopRun();
    // The stop of the window's run now going (none outside a run), and its
    // progress callback: `each` shows the step, then the run yields.
    bool runStopped() const;
    RunProgress runProgress(std::function<void(int64_t, int64_t)> each);
    // One run of the window: everything but "Ab&brechen" locked, with a
    // stop of its own; at the end of the outermost run the button hides and
    // a close asked for meanwhile follows.
    class Lauf {
    public:
        explicit Lauf(Vergleichsfenster& w);
        ~Lauf();
        Lauf(const Lauf&) = delete;
        Lauf& operator=(const Lauf&) = delete;
        ui::RunScope& scope() { return scope_; }

    private:
        Vergleichsfenster& w_;
        bool inner_;
        ui::RunScope scope_;
        ui::CurrentRun current_;
    };
    ui::RunScope* run_ = nullptr;
    // Focus of the period fields and keys of the count: true when
    // `watched` is one of them, `eaten` then says whether the event ends there.
    bool periodEvent(QObject* watched, QEvent* event, bool& eaten);

    void resizeEvent(QResizeEvent* e) override;

    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    vergleichsfenster::PseudoListe* pseudo_ = nullptr;

private:
    Art art_;
    QComboBox* from_ = nullptr;
    ui::MenuButton* folderMenu_ = nullptr;
};

} // namespace analysis
