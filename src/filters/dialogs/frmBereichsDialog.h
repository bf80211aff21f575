#pragma once
// The window of F07 (number sums) and F13 (bandwidths): IST over every draw
// as bars of a slider-chosen range, a Soll/Ist view, a selection menu that
// fills the typed list of allowed values, and saving that list into a macro.
#include "filters/dialogs/modBereichsDialog.h"
#include "platform/ui/Form.h"

#include <string>
#include <vector>

class QLineEdit;
class QPushButton;
class QSlider;

namespace ui {
class Graph;
class MenuButton;
class StatusBar;
} // namespace ui

namespace filterdialogs {

// The buttons of the window (cmdButton(i)).
enum class BereichsButton { Schliessen = 0, Speichern, Laden, ZoomHinein, ZoomHeraus, Count };

class frmBereichsDialog : public ui::Form {
public:
    explicit frmBereichsDialog(int filter, QWidget* parent = nullptr);
    ~frmBereichsDialog() override;

    const modBereichsDialog::Def& Def() const { return def_; }

    modBereichsDialog::Bereich Anzeigebereich() const;
    bool SollIstSichtbar() const { return sollIst_; }

    void ComputeSollIst();
    void InitSliders();
    void DrawStandardGraph();
    void DrawSollIstGraph();
    void ZoomIn();
    void ZoomOut();
    void AskDisplayRange();
    void TransferValues(int n, const std::string& key);
    bool SaveFilterSettings(const std::string& pfad);
    void LoadFilterSettings(const std::string& pfad);
    void LoadMacroFile();

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    // the list changed since it was loaded or saved (closing then asks)
    bool OptionenUngespeichert() const { return OptionenGeaendert == -1; }
    // the draws counted per value, from the lowest on
    const modBereichsDialog::Werte& Ist() const { return IstWerte; }
    // the macro the list is loaded from and saved into
    const std::string& Makro() const { return MakroPfad; }

private:
    // the window's state under its usual names
    modBereichsDialog::Werte KombiWerte, IstWerte, SollWerte;
    std::string StandDatum;
    std::string MakroPfad;
    int16_t OptionenGeaendert = 0;

    // controls
    ui::Graph* Graph1 = nullptr;
    ui::Graph* Graph2 = nullptr;
    QWidget* picSlider = nullptr;
    std::vector<QSlider*> Slider1;
    QWidget* picButtons = nullptr;
    QLineEdit* txtListe = nullptr;   // txtZahlensummen / txtBandbreiten
    ui::MenuButton* cmdSelect = nullptr;
    ui::MenuButton* cmdOptions = nullptr;
    std::vector<QPushButton*> cmdButton;  // BereichsButton
    ui::StatusBar* StatusBar1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void initControlTexts();
    void cmdButton_Click(int index);
    void cmdOptions_Click(int n);
    void redraw();
    void setzeBereich(modBereichsDialog::Bereich b);
    // the window sets the list (normalised at once where the dialog does)
    void setzeListe(const std::string& text);
    void listeGetippt(const QString& text);
    void listeFertig();
    void zeigeListe(const std::string& text);
    bool vorschau(QKeyEvent* e);
    void layout();
    std::string titel() const;

    const modBereichsDialog::Def& def_;
    bool sollIst_ = false;
};

// Shows dialog 7 or 13 modal over the main window.
void ShowBereichsDialog(int filter);

} // namespace filterdialogs
