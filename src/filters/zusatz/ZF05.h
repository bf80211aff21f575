#pragma once
// ZF05 "Nachbarzahlen": four number groups (latest draw, its neighbours,
// personal favourites, the gap analysis's recommended numbers), each with a
// tick, a list and the limits of a row's count of its numbers.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modNachbarzahlen.h"

#include <array>
#include <set>
#include <string>

class QLineEdit;
class QPlainTextEdit;
class QSlider;

namespace ui {
class Frame;
}

namespace zusatzfilter {

// The buttons of ZF05 by their index in cmdButton.
enum class ZF05Button { Close = 0, Cancel = 1, Run = 2, Analyse = 3, TakeBack = 4 };

class ZF05 : public frmZusatzfilter {
public:
    explicit ZF05(QWidget* parent = nullptr);

    void Form_Load() override;
    void Form_Activate() override;
    void Form_QueryUnload(bool& cancel) override;

    void LoadGroups();
    void Analyse();
    void UpdateFilterButton();

    ui::Frame* GroupFrame(modNachbarzahlen::Group g) const { return frames_[g]; }
    QLineEdit* GroupBox(modNachbarzahlen::Group g, int index) const { return boxes_[g][static_cast<size_t>(index)]; }

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    void AfterRun() override;
    void OtherButton(int index) override;
    modZusatzfilter::RunOptions Options() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPlainTextEdit* sevText1 = nullptr;
    // groups E, P, N, Z from top to bottom
    ui::Frame* sevFrame5 = nullptr;
    ui::Frame* sevFrame4 = nullptr;
    ui::Frame* sevFrame3 = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    // 0 the list, 1 the minimum, 2 the maximum
    std::array<QLineEdit*, 3> txtHNumber{}, txtFavoriten{}, txtNachbar{}, txtZHG{};
    QWidget* picButton1 = nullptr;  // picButton(1)
    ui::Frame* sevFrameIntens = nullptr;
    QSlider* Slider1 = nullptr;
    ui::ProgressBar* sevProgressBar2 = nullptr;

    modNachbarzahlen::Settings settings() const;
    void setSettings(const modNachbarzahlen::Settings& s);
    bool buildGroupMembers(modNachbarzahlen::Group g);
    void listLeft(modNachbarzahlen::Group g);
    // E from the gap analysis (with the tag and a trailing blank on activation)
    void fillEmpfohlen(bool onActivation);
    void layoutControls();
    void setIntensCaption();

    std::array<ui::Frame*, modNachbarzahlen::kGroups> frames_{};
    std::array<std::array<QLineEdit*, 3>, modNachbarzahlen::kGroups> boxes_{};
    std::array<modNachbarzahlen::Members, modNachbarzahlen::kGroups> members_{};
    std::array<bool, modNachbarzahlen::kGroups> changed_{};
    // gap-analysis files left as they are, named once while the window is open
    std::set<std::string> tendenzGelassen_;
    std::string settingsText_;
};

void ShowZF05();

} // namespace zusatzfilter
