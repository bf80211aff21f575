#pragma once
// "Wochen-/ Monate-/ Quartalsübersicht": how often each number was drawn in
// a period, in total or in one calendar week, month or quarter, as a graph
// and two lists; numbers collected into groups A to H turn into tip rows,
// are exported or the overview printed. Counting is modWMQ's, the groups are
// modWMQGruppen's.
#include "analysis/modWMQ.h"
#include "analysis/modWMQGruppen.h"
#include "platform/ui/Form.h"

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class CheckButton;
class Graph;
class ListBox;
class ProgressBar;
class RichTextBox;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace analysis {

// cmdButton(i); Total and Info are check buttons
enum class FormWMQButton { Schliessen, Drucken, Erzeugen, Aktualisieren, Total, Info, Speichern, Count };

class FormWMQ : public ui::Form {
public:
    explicit FormWMQ(QWidget* parent = nullptr);
    ~FormWMQ() override;

    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

    void Auswerten();
    void ToggleTotal();
    void SetAnsichtText(int code);
    void ZahlenInGruppe(int keyCode, ui::ListBox* list);
    void NormalizeGruppen();
    void MarkLetzteZiehung();
    void GruppenspielErzeugen();
    void ExportGruppen();
    void ShowGruppenInfo();
    void PrintUebersicht();

private:
    int Ansicht = modWMQ::Gesamt;
    std::string AnsichtText, ProcName;
    int VonPos = 0, BisPos = 0, AnzahlZiehungen = 0;

    ui::ListBox* List1 = nullptr;
    ui::ListBox* List2 = nullptr;
    ui::ListBox* List3 = nullptr;
    ui::Graph* Graph1 = nullptr;
    ui::RichTextBox* RTBA = nullptr;
    QWidget* Picture1 = nullptr;
    QWidget* Picture3 = nullptr;
    std::vector<QPushButton*> btnDelGroup;
    std::vector<QLineEdit*> txtGruppe, txtGrpMin, txtGrpMax;
    QComboBox* cmbWoche = nullptr;
    QComboBox* cmbMonat = nullptr;
    QComboBox* cmbQuartal = nullptr;
    QGroupBox* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    std::vector<QPushButton*> cmdButton;  // by FormWMQButton
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    QMenu* mnuPopUp = nullptr;
    QAction* mnuPop1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLists();
    void buildGroups();
    void buildButtons();
    void buildRange();
    void buildStatusAndMenu();
    void cmdButton_Click(int index);
    void ansichtGewaehlt(int ansicht, int position);
    void ReadZiehungsBereich();
    void FillGraph();
    void FillZahlenfolgen();
    void placeGraph();
    void listMouseDown(ui::ListBox* list, Qt::MouseButton button);
    void listMouseUp(ui::ListBox* list, Qt::MouseButton button);
    void hilfetexte();
    int auswahl() const;
    modWMQGruppen::Felder felder() const;
    ui::CheckButton* checkButton(FormWMQButton index) const;

    modWMQ::Zaehler zaehler_;
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::unique_ptr<ui::clsToolTipDeluxe> ToolTips;
    bool setzen_ = false;   // view lists changed by the window, not chosen
};

void ShowFormWMQ();

} // namespace analysis
