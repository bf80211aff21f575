#pragma once
// The slip and printer options: slip type, tips per slip and the print
// positions of the slip, saved into the main INI.
#include "platform/com.h"
#include "platform/ui/Form.h"
#include "slips/modSpielschein.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// cmdButton(i); Laden and Loeschen show icons
enum class FormResourceWriterButton { Schliessen, Speichern, Laden, Probedruck, Loeschen, Count };

class FormResourceWriter : public ui::Form {
public:
    // atStart: shown by the main window's load; a restart then waits for the
    // load to end.
    explicit FormResourceWriter(bool atStart = false, QWidget* parent = nullptr);
    // The buttons' balloon tips; null while tips are switched off.
    const ui::clsToolTipDeluxe* Tips() const { return tips_.get(); }
    ~FormResourceWriter() override;

    void Form_Load() override;
    void Form_Unload(bool& cancel) override;

    void cmdButton_Click(int index);
    // false when nothing was saved
    bool SaveSlipSettings();
    void LoadSlipDefaults();
    // A slip type chosen in cmbLand: its defaults into the boxes.
    void cmbLand_Change();
    void Probedruck();
    void ClearPositions();

    // The boxes' texts by control name.
    modSpielschein::Fields CurrentFields() const;
    void SetFields(const modSpielschein::Fields& fields);
    QLineEdit* Box(const std::string& name) const;

    // A changed slip type was saved and the program is to start anew.
    bool RestartWanted() const { return restartWanted_; }

private:
    QComboBox* cmbLand = nullptr;
    QLabel* lblHinweis = nullptr;   // what to choose, while no slip type is stored
    std::vector<QPushButton*> cmdButton;  // by FormResourceWriterButton
    ui::StatusBar* StatusBar1 = nullptr;

    void updateProduct();
    // the open list's slips that now repeat a number get new ones
    void numberRegroupedSlips();
    // the slip-position library of the chosen type; none when not installed
    std::shared_ptr<platform::com::Object> positionLibrary(std::string* name) const;
    // the tip fields of the chosen type's library (0: not known)
    void readTipFields();
    int tipFields_ = 0;
    bool loading_ = false;
    bool atStart_;
    bool restartWanted_ = false;
    std::string storedType_;
    std::map<std::string, QLineEdit*> boxes_;
    QLineEdit* product_ = nullptr;   // txtTippsProSchein(2)
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the options modal; true when a changed slip type wants a restart
// (which has then been done, unless atStart).
bool ShowFormResourceWriter(QWidget* owner, bool atStart = false);
