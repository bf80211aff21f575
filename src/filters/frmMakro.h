#pragma once
// The filter-macro editor: one frame per filter F01 to F15 whose tick says
// whether the filter is used, its options inside (F07 and F13: a typed list
// of numbers); saving and loading macro files, the macro of a draw period,
// and the report of one combination against what the editor shows.
#include "filters/modMakroEditor.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Frame;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array.
enum class MakroButton { Schliessen = 0, Speichern = 1, Laden = 2, Berechnen = 3, Anzahl = 4 };

class frmMakro : public ui::Form {
public:
    using Button = MakroButton;
    explicit frmMakro(QWidget* parent = nullptr);
    ~frmMakro() override;

    void Form_Load() override;
    void Form_Activate() override;

    // empty path: the current macro
    void LoadMakro(const std::string& path);
    // empty path: nothing; false when the write was refused (told in a box)
    bool SaveMakro(const std::string& path);
    void SyncFrameOptionen();
    void GetVonBis();
    void MakroBerechnen();
    // The report of a combination against the editor's controls; nullopt
    // when a file it needs is missing (the reason in `fehler`).
    std::optional<std::string> MAKROTRANSLATOR(const std::string& makro, int32_t idNr, int32_t ziehung, bool test,
                                               std::string* fehler = nullptr);

    // What the controls hold, and setting them from a state.
    modMakroEditor::MakroStand Stand() const;
    void SetStand(const modMakroEditor::MakroStand& s);
    // the period the draw fields give (draw indexes)
    int ZiehungVon() const { return ZhgVon; }
    int ZiehungBis() const { return ZhgBis; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int ZhgVon = 0, ZhgBis = 0;

    // controls
    std::vector<ui::Frame*> FrameOptionen;            // 0..14
    std::array<std::vector<QCheckBox*>, 15> chk;      // chk[n - 1] = chkFnn; empty for 7 and 13
    QLineEdit* txtF07 = nullptr;
    QLineEdit* txtF13 = nullptr;
    std::vector<QPushButton*> cmdButton;
    QWidget* picButtons = nullptr;
    QProgressBar* sevProgressBar1 = nullptr;
    QGroupBox* sevFrame1 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBIS = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    void cmdButton_Click(int index);
    void showMakroName();
    void listeBearbeitet(QLineEdit* box, int lo, int hi);
    void layoutBar();

    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

class QKeyEvent;

namespace filters {
// A key pressed in a number box: digits, backspace, Enter and the blank
// pass; any other typed key beeps and is dropped (true).
bool ZahlTasteVerworfen(QKeyEvent* k, QWidget* box);
// The editor shown modal over the main window.
void ShowMakroEditor();
} // namespace filters
