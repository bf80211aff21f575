#pragma once
// ZF01 "Folge-Tippreihe": the follow-on rows filter with its own view of the
// open list (read through a handle of its own, reopened after every run and
// take-back, since a replaced list is a new file).
#include "core/RecordFile.h"
#include "core/Records.h"
#include "filters/zusatz/frmZusatzfilter.h"

#include <array>

class QLineEdit;
class QPlainTextEdit;

namespace ui {
class Frame;
class Grid;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF01 by their index in cmdButton.
enum class ZF01Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3 };
// The columns of Grid1: the row's IdNr, its numbers and Euro numbers.
enum class ZF01Col { IdNr = 1, Sep0, Z1, Z2, Z3, Z4, Z5, Sep1, E1, E2 };

class ZF01 : public frmZusatzfilter {
public:
    explicit ZF01(QWidget* parent = nullptr);

    void LoadTipGrid(const std::string& path);
    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;

private:
    ui::Grid* Grid1 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    std::array<QLineEdit*, 2> txtVal{};
    QPlainTextEdit* txtInfo = nullptr;

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    void AfterRun() override;
    void AfterTakeBack() override;
    void BeforeButton(int index) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutControls();
    RecordFile<TippSatz> list_;
};

void ShowZF01();

} // namespace zusatzfilter
