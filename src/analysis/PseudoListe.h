#pragma once
// The pseudo-draw frame both comparison windows share: its list Grid2 kept
// in a text file of PseudoTipps (every change written at once), its buttons
// (add, delete, save, open, and one of the window's own), the question
// before a deletion and the frame growing while the pointer is over it.
#include "analysis/modPseudoziehungen.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QSplitter;
class QWidget;

namespace ui {
class Form;
class Grid;
class ProgressBar;
class StatusBar;
} // namespace ui

namespace analysis::vergleichsfenster {

// btnCommand(i)
enum class PseudoListeButton { Hinzufuegen, Loeschen, Eigener, Speichern, Oeffnen, Count };
// the columns of the pseudo draws list
enum class PseudoSpalte { Nr = 1, Z1, Z2, Z3, Z4, Z5, E1, E2 };

class PseudoListe : public QObject {
public:
    struct Setup {
        ui::Form* form = nullptr;
        QGroupBox* frame = nullptr;
        ui::Grid* grid = nullptr;
        ui::StatusBar* status = nullptr;
        ui::ProgressBar* progress = nullptr;
        QPushButton* stopButton = nullptr;
        QCheckBox* chkPseudo = nullptr;
        QCheckBox* chkOnlyOne = nullptr;
        QCheckBox* chkEinzelauswertung = nullptr;
        QSplitter* splitter = nullptr;  // file list left, grown over while the frame is
        QWidget* picAnzeige = nullptr;
        std::string* file = nullptr;    // the current pseudo source
        // section of Controls.ini keeping the list's column widths, saved
        // as the user changes them and (unless widthsSavedOnly) put back
        // whenever the columns are made ("": not kept)
        std::string widthsSection;
        bool widthsSavedOnly = false;
        // PseudoListeButton::Eigener: the window's own button
        QString caption2, tipTitle2, tip2;
        // tops (twips) of btnCommand in the small frame, and their
        // distance from the bottom in the grown one
        std::array<int, static_cast<size_t>(PseudoListeButton::Count)> tops{}, fromBottom{};
        // [Öffnen]: the file types offered; what the window resets first
        std::string openFilter;
        std::function<void()> beforeOpen;
        // [Speichern]: what the window resets first, and its own writing of
        // the list (Write() when empty)
        std::function<void()> beforeSave;
        std::function<bool(std::string* why, int* err)> write;
    };
    explicit PseudoListe(const Setup& s);
    // cmdButton(kStopButton) stops a run in both comparison windows
    static constexpr int kStopButton = 4;
    std::vector<QPushButton*> btnCommand;  // by PseudoListeButton, in the frame

    // Fills the list from a text list (empty path: the current source).
    // No text list, or an empty file, leaves the list as it was with a hint;
    // a missing file gives an empty list; a failure says so.
    modPseudoziehungen::Geladen Load(const std::string& path);
    // Numbers the rows anew and writes them to the current source; nothing
    // is written while the source is no text list. False when writing failed
    // (panel 5 says so), with the reason and the system error when asked;
    // not asked, a box names the file and the reason.
    bool Write(std::string* why = nullptr, int* err = nullptr);
    // [Hinzufügen]: a new row at the end, typed from z1.
    void Add();
    // Rows appended at the end (columns made first when there are none),
    // each numbered with the row count as the list shows it.
    void AppendRows(const std::vector<modPseudoziehungen::Zeile>& rows);
    // [Löschen]: the selected rows, after the question.
    void Delete();
    // [Öffnen]: a list chosen in PseudoTipps becomes the source and is
    // loaded; false when cancelled (the source is then empty).
    bool Open(const std::string& filter);
    // [Speichern]: the source becomes the name chosen in PseudoTipps and
    // write() writes it (by default Write()); then it is loaded back. A
    // failure shows the message and returns false.
    bool Save(const std::function<bool(std::string* why, int* err)>& write = {});
    // The tip list chosen in the tip folder; "" when cancelled.
    std::string ChooseTipList();
    // A tip list as pseudo draws: the single choices are unticked, panels 1
    // to `panels` emptied and the list chosen in the tip folder becomes the
    // source (`chosen` runs then); panels 1 and 2 show its name and row
    // count, panel 5 `loaded`. The row count; -1 when cancelled or when the
    // list cannot be read (which is said).
    int64_t OpenTipList(int panels, const QString& loaded, const std::function<void()>& chosen = {});

    // The rows of the list as they stand (z1..e2 of each).
    std::vector<modPseudoziehungen::Zeile> Rows() const;
    // The rows a run evaluates: the marked ones under chkOnlyOne, else all.
    std::vector<int> RunRows() const;
    void SetPanel(int panel, const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeColumns();
    int appendRow(const QString& nr, const modPseudoziehungen::Zeile& z);
    void colourRow(int row);
    void renumber();
    void grow(bool on);
    bool writeRows(const std::vector<modPseudoziehungen::Zeile>& rows, std::string* why = nullptr, int* err = nullptr);
    void tellNotSaved(int err, const std::string& why);

    Setup s_;
    bool grown_ = false;
    int fileListWidth_ = 0;
};

} // namespace analysis::vergleichsfenster
