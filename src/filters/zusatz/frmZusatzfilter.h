#pragma once
// The window base of the additional filters: the four standard buttons
// (close, cancel, run, take-back) at the indexes a window gives, the progress
// bar that shows only while it counts, the five-panel status bar, the balloon
// tips, the saved control values and the run wrapper around
// modZusatzfilter::RunFilter.
//
// A window derives, builds its own controls, places the buttons and
// overrides:
//   Criterion()     the criterion of this run (checks first; an empty one
//                   refuses the run before anything is touched),
//   SettingsText()  its text of the protocol line,
//   AfterRun() / AfterTakeBack()  what it refreshes of its own.
// During a run the form is busy: only the cancel button acts and the window
// cannot be closed. After a run the take-back button lies over the run button
// (only when the run made its backup); the take-back uncovers it again.
#include "filters/zusatz/modZusatzfilter.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressBar;
class QPushButton;

namespace ui {
class ProgressBar;
class RunScope;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace zusatzfilter {

// A window's status bar as the run modules address it.
class BarPanels : public ModTools::StatusPanels {
public:
    explicit BarPanels(ui::StatusBar* bar) : bar_(bar) {}
    int PanelCount() const override;
    void SetPanelText(int panel, const std::string& text) override;
    void SetPanelWidth(int panel, int twips) override;

private:
    ui::StatusBar* bar_;
};

class frmZusatzfilter : public ui::Form {
public:
    struct Layout {
        const char* name;     // "ZF01": objectName and protocol key
        const char* section;  // of Controls.ini: "Controls ZF01"
        int buttons;          // size of cmdButton
        int close, cancel, run, takeBack;
        bool cancelHidden;    // hidden outside a run (else only disabled)
        int16_t takeBackReload;
    };
    // The layout of a window whose button enum E names its Close, Cancel,
    // Run and TakeBack buttons.
    template <typename E>
    static constexpr Layout LayoutOf(const char* name, const char* section, int buttons, bool cancelHidden,
                                     int16_t takeBackReload)
    {
        return {name,
                section,
                buttons,
                ui::col(E::Close),
                ui::col(E::Cancel),
                ui::col(E::Run),
                ui::col(E::TakeBack),
                cancelHidden,
                takeBackReload};
    }

    frmZusatzfilter(const Layout& layout, QWidget* parent = nullptr);
    ~frmZusatzfilter() override;

    // the standard buttons' clicks (tests and scripts click the buttons)
    void RunWrapper();
    void TakeBack();

    void Form_QueryUnload(bool& cancel) override;

    // what the latest run did (read only)
    const modZusatzfilter::RunResult& LetzterLauf() const { return LastRun; }

protected:
    // controls
    QWidget* picButton = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    std::vector<QPushButton*> cmdButton;
    ui::StatusBar* StatusBar1 = nullptr;

    // what the latest run did
    modZusatzfilter::RunResult LastRun;

    // Whether the latest run has something to take back: it completed, or
    // failed leaving the companion changed (its pair kept). A stopped or
    // failed run that left the list as it was leaves the take-back as it was.
    bool RunToTakeBack() const;

    virtual modZusatzfilter::Criterion Criterion() = 0;
    virtual std::string SettingsText() = 0;
    virtual void AfterRun() {}
    virtual void AfterTakeBack() {}
    // a click on a button other than the four
    virtual void OtherButton(int index) {}
    // the run button's click (a window with a run of its own overrides it)
    virtual void RunClick() { RunWrapper(); }
    // Runs `op` as one run of the window: only the cancel button acts, the
    // pointer is the hourglass, closing is refused.
    void WhileBusy(const std::function<void()>& op);
    // Inside WhileBusy: the run's progress on `bar` (null: sevProgressBar1),
    // false once the cancel button was clicked; outside it: none.
    RunProgress Progress(QProgressBar* bar = nullptr);
    // before any button's own action
    virtual void BeforeButton(int index) {}

    // The shared part of the load: icon, cleared tips (when switched off),
    // the saved control values, progress 0.
    void LoadFrame();
    // The balloon tips with the shared settings; null while tips are off
    // unless `always`.
    ui::clsToolTipDeluxe* CreateTips(bool always);
    // Status bar at the bottom, picButton above it at the right.
    void LayoutBottom();
    // The wrapper's run options for this window (subclasses may adjust).
    virtual modZusatzfilter::RunOptions Options();

    const Layout layout_;

    void resizeEvent(QResizeEvent* e) override;

private:
    void cmdButton_Click(int index);
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
    ui::RunScope* run_ = nullptr;
};

} // namespace zusatzfilter
