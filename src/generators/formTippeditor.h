#pragma once
// The tip and system editor: a tip list or a number system edited row by row
// in the number grid (Grid1) and the cross tableau (Grid2) on a working copy
// beside the document, saved with its number choice. Its work is
// modTippeditor's.
#include "generators/modTippeditor.h"
#include "platform/Modal.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <memory>
#include <string>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QComboBox;
class QPushButton;
class QSplitter;
class QWidget;

namespace ui {
class CheckButton;
class Frame;
class Grid;
class MenuButton;
class ProgressBar;
class RichTextBox;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array.
enum class TippeditorButton {
    Schliessen = 0,
    Abbrechen = 1,
    Speichern = 2,
    Oeffnen = 3,          // its menu: which kind of document
    Loeschen = 4,         // the selected rows
    Hinzufuegen = 5,      // its menu: several rows
    Info = 6,             // shows or hides the editor's help
    LinksRechts = 7,      // cross line modes 1..3: a header click draws a line
    Senkrecht = 8,
    RechtsLinks = 9,
    Zufall = 10,          // a click on a row number makes a random row
    BereichOK = 11,       // takes the random range
    BereichLoeschen = 12, // deletes the range of rows
    Tauschen = 13,        // swaps two numbers
    Anzahl = 14
};

// The columns of Grid1: the row number, then the row's five numbers.
// Aktuell (no column) lets SetCurrentCell keep the current column.
enum class TippeditorSpalte { Aktuell = 0, Nr = 1, Z1, Z2, Z3, Z4, Z5 };

// The columns of Grid2, the cross tableau: column n is number (or position) n.
enum class TippeditorKreuzSpalte { Aktuell = 0, Erste = 1, Letzte = 50 };

class formTippeditor : public ui::Form {
public:
    using Button = TippeditorButton;
    explicit formTippeditor(QWidget* parent = nullptr);
    ~formTippeditor() override;

    // With "MKDIAG" (any case): every missing diagonal system of 6 to 50
    // positions for 0 to 4 bank numbers, without asking. Otherwise asks for
    // one system and opens it in the open editor.
    static void Diagonalsystem_erzeugen(const std::string& mode);
    void DiagonalInteraktiv();

    void Form_Load() override;

    // documents and saving
    void OpenDokument();
    bool SaveFile();
    // The file the grids load: the working copy, or the document itself
    // when no working copy could be made.
    std::string ladeQuelle() const;
    void SaveZeile();
    void SaveDokument();
    void ToggleEditorInfo();
    // grids
    void LoadGrids();
    void LoadGrid1();
    void LoadGrid2();
    void ShowStatus();
    void ToggleKreuz(int32_t row, int n, Qt::MouseButton button);
    void DrawKreuzlinie(int n);
    void UpdateSpalte(int n);
    void StartProgress(int32_t count);
    void CheckLoeschbereich();
    void CheckTausch();
    // row operations
    void AddZeile();
    void AddZeilen();
    void DeleteZeilen();
    void DeleteBereich();
    void FillLoeschbereich(int32_t rows);
    void SwapZahlen();
    void CreateZufallsreihe();
    void ButtonClick(int index);
    void MenuItemClick(int button, int item);

    const modTippeditor::Editor& Daten() const { return daten_; }
    // the document and its working copy ("" before one is loaded or after
    // a refused one), whether it is a tip list, the cross-line mode (0 off)
    const std::string& DokumentPfad() const { return Dokument; }
    const std::string& ArbeitskopiePfad() const { return Arbeitskopie; }
    bool Tippliste() const { return IstTippliste; }
    int Kreuzlinienmodus() const { return Kreuzmodus; }

private:
    // document state
    std::string Dokument, Arbeitskopie, Startordner, Endung;
    // A fresh working copy of Dokument (its bytes copied when `kopieren`).
    void neueArbeitskopie(bool kopieren);
    // Why the working copy could not be made: the document is then only
    // shown, and every save refuses with this reason.
    std::string kopieFehler_;
    bool IstTippliste = true;
    int32_t MaxZeilen = modTippeditor::kStandardMaxZeilen;
    int16_t Filterindex = 0;
    int16_t Kreuzmodus = 0;
    int32_t Spaltenbreite = 400;   // twips of one tableau column

    // controls
    ui::Grid* Grid1 = nullptr;
    ui::Grid* Grid2 = nullptr;
    QSplitter* roSplitterBar1 = nullptr;
    ui::RichTextBox* RTBA = nullptr;
    QWidget* picButtonsR = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    QGroupBox* frameDEL = nullptr;
    QGroupBox* FrameChange = nullptr;
    QGroupBox* picBereich = nullptr;
    std::vector<QPushButton*> cmdButton;   // by TippeditorButton
    std::vector<QComboBox*> txtDelete;     // 0..1
    std::vector<QLineEdit*> txtTauschen;   // 0..1
    std::vector<QLineEdit*> txtRnd;        // 0..2
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void saveAsSystem(platform::modal::FileRequest& req);
    void saveAsTipList(platform::modal::FileRequest& req);
    void buildButtons();
    void buildPanels();
    void setupGrid1();
    void setupGrid2();
    void followRowCount();
    void rowChanged(int32_t r);
    void writeRows(const std::vector<int32_t>& rows);
    void refreshGrid2Row(int32_t r);
    void grid1Edited(int row, int col, const QString& text, bool& cancel);
    void advanceEditor();
    void finishEdit();
    void mirrorSelection(ui::Grid* from, ui::Grid* to);
    void keyDown(ui::Grid* g, int key);
    void refusedFile();
    void loadStep(int64_t done, int64_t total);
    QString caption(const std::string& suffix = {}) const;
    ui::MenuButton* menuButton(Button b) const;
    ui::CheckButton* checkButton(Button b) const;

    modTippeditor::Editor daten_;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    bool coupling_ = false;   // one grid follows the other
    static inline formTippeditor* open_ = nullptr;
};

// Shows the editor modal over the main window.
void ShowTippeditor();
