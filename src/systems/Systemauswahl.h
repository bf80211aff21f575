#pragma once
// The number choice window: system and bank numbers picked on a tableau of
// the 50 numbers become rows of the current tip list, as the full system, a
// system file expanded over them, random tips or one row taken over
// directly.
#include "core/Zahlenwahl.h"
#include "systems/Zahlenauswahl.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QWidget;

namespace ui {
class Frame;
class Grid;
class ProgressBar;
class StatusBar;
class ToggleButton;
class clsToolTipDeluxe;
} // namespace ui
namespace draws {
class ZiehungsZeitraum;
}

// The buttons of cmdButton, valued by their index in the array.
enum class SystemauswahlButton {
    Schliessen = 0,
    Abbruch = 1,
    Sortierung = 2,      // a click sorts ascending, its menu offers the other orders
    Loeschen = 3,
    Erzeugen = 4,        // the rows of the chosen system
    Zufallszahlen = 5,
    Vorschlagen = 6,
    Ziehungszahlen = 7,
    Direktuebernahme = 8,
    Zufallstipps = 9,
    Kuerzung = 10,       // the frequency range: apply
    KuerzungOK = 11,     // the frequency range: close
    Anzahl = 12
};

// The columns of GridSysteme.
enum class SystemeSpalte { Name = 1, Systemzahlen, Bankzahlen, Garantie, TippAnzahl, Trenner, Ordner };

// The columns of GridGewichtung: the number, then one column per weighting.
enum class GewichtungSpalte { Nr = 1, Keine, Benutzer, Haeufigkeit, Rueckstand, Gauss };

class Systemauswahl : public ui::Form {
public:
    using Button = SystemauswahlButton;
    explicit Systemauswahl(QWidget* parent = nullptr);
    ~Systemauswahl() override;

    void Form_Load() override;

    // the choice
    void ClickZahl(int n);        // left click
    void RightPressZahl(int n);   // right press: bank number
    void ClickRow(int r);
    void ClickCol(int c);
    void ClickInv();
    void ClearZahlenauswahl();
    // the number choice stored in a list's companion file
    void LoadZahlenauswahl(const std::string& companion);
    void UpdateZahlenauswahl();
    // hadRows: whether the list held rows before the row just written
    void StoreZahlenauswahl(std::optional<bool> hadRows = {});
    // makes sure there is an open list to fill (`showName`: a new one's
    // name goes into the status bar)
    void TargetList(bool showName);
    void FillGridSysteme();
    void ReadZahlenFromTippliste();
    // the button bar; the sort menu item k (1..9)
    void cmdButton_Click(int index);
    void Sortierung(int item);
    // False when no row was written (its box was shown).
    bool SaveDirektTipp();
    void CheckAnzahlZufallstipps();
    // draw ranges, suggestions and weighting (Systemauswahl_vorschlag.cpp)
    void FillZiehungsBereiche();
    void UpdateZiehungsBereich();
    void UpdateHaeufigkeitsBereich();
    void SortByHaeufigkeitsBereich();
    void TakeZiehungsZahlen();
    void TakeVorhersage();
    void TakeZufallszahlen();
    void LoadGewichtung();
    void FillGridGewichtung();
    void MarkGewichtungColumn();
    void SaveUserGewichtung();

    QString Anwahlfolge() const { return anwahlfolge_; }
    // the draw records of the chosen periods (read only)
    struct Zeitraeume {
        int32_t ziehungVon, ziehungBis, ziehungAnzahl, haeufigkeitVon, haeufigkeitBis;
    };
    Zeitraeume Bereiche() const { return {ZiehungVon, ZiehungBis, ZiehungAnzahl, HaeufigkeitVon, HaeufigkeitBis}; }
    QString Caption(int index) const;

private:
    int32_t ZiehungVon = 0, ZiehungBis = 0, ZiehungAnzahl = 0, HaeufigkeitVon = 0, HaeufigkeitBis = 0;

    std::array<ui::ToggleButton*, 51> btnZahl{};
    std::array<ui::ToggleButton*, 6> btnROW{};
    std::array<ui::ToggleButton*, 11> btnCOL{};
    QPushButton* btnInv = nullptr;
    std::array<QLineEdit*, 2> txtAuswahl{};
    std::array<QLabel*, 2> lblAuswahl{};
    ui::Grid* GridSysteme = nullptr;
    ui::Grid* GridGewichtung = nullptr;
    ui::Frame* FrameOptions = nullptr;
    std::array<QRadioButton*, 5> optGewichtung{};
    ui::Frame* sevFrame1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    QSpinBox* sevText1 = nullptr;
    QWidget* picBereichskuerzung = nullptr;
    ui::Frame* Frame1 = nullptr;
    QComboBox* c2Von = nullptr;
    QComboBox* c2Bis = nullptr;
    QWidget* picButtons = nullptr;
    std::array<QAbstractButton*, ui::col(SystemauswahlButton::Anzahl)> cmdButton{};
    QLineEdit* txtAnzahlZufallstipps = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QListWidget* List1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    // the constructor's parts
    void createTableau();
    void createChoiceFields();
    void createGridsAndFrames();
    void createButtons();
    void createFoot();
    void connectControls();
    void BuildZahlenTableau();
    void layoutControls();
    void setKind(int n, bool bank);
    bool isBank(int n) const;
    void rebuildBankText();
    void rowOrColumn(ui::ToggleButton* button, const std::array<int, 10>& numbers, int count);
    void clickLine(ui::ToggleButton* button);
    void enableBar();
    void erzeugen();
    void zufallstipps();
    void setStatus(int panel, const QString& text);
    void initVorschlag();
    void waehleSystemzahl(int n);
    void endeVorschlag();
    std::array<draws::ZiehungsZeitraum*, 2> zeitraum_{};
    int sortColumn_ = 0;
    bool sortDescending_ = false;

    QString anwahlfolge_;
    Zahlenwahl auswahl_;   // what the two boxes hold, also below five numbers
    std::vector<Zahlenauswahl::Systemzeile> systeme_;   // the rows of GridSysteme
    QString lastImport_;
    bool running_ = false;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the window modal, owned by the main window.
void ShowSystemauswahl();
