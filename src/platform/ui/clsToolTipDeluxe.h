#pragma once
// Balloon tooltips for the controls of a window, with a chosen width, delays,
// colours, font and title. Setters address the tip window and so act only
// after Create; MaxWidth is also kept and applied by Create.
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QLabel;
class QTimer;
class QWidget;

namespace ui {

class clsToolTipDeluxe : public QObject {
public:
    clsToolTipDeluxe();
    ~clsToolTipDeluxe() override;

    void MaxWidth(int32_t lMaxWidth);           // pixels
    void VisibleTime(int32_t lTime);            // ms a tip stays, 0 .. 32767
    void DelayTime(int32_t lTime);              // ms before a tip shows, 0 .. 32767
    void ToolTipTextColor(uint32_t lColor);     // colours as the program stores them
    void ToolTipBackColor(uint32_t lColor);
    void Font(const QFont* objFont);            // none given: nothing changes
    void Create(QWidget* hWndParent, bool bAlwaysTip, bool bBalloonTip);
    void Destroy();
    void AddControl(QWidget* objControl, const QString& strCaption, bool bCenterToolTip = false);
    // iTitleIcon: 0 none, 1 information, 2 warning, 3 error
    void SetToolTipTitle(const QString& strTitle, int16_t iTitleIcon = 0);

    // What the tip window holds (for the window's tests).
    struct Settings {
        int maxWidth = -1;      // -1 = none set on the window
        int visibleTime = -1;
        int delayTime = -1;
        std::optional<uint32_t> textColor, backColor;
        QString title;
        int titleIcon = 0;
        bool alwaysTip = false, balloon = false;
    };
    bool IsCreated() const { return created_; }
    const Settings& Applied() const { return applied_; }
    // The text registered for a control ("" when none, or for a control
    // without a window of its own such as a label).
    QString TipText(QWidget* control) const;
    // Shows the control's tip as hovering does once the delay is over; false
    // when it has none. The shown tip window, or null.
    bool ShowTipFor(QWidget* control);
    QWidget* TipWindow() const;
    void HideTip();
    // The tips a control was added to last, or null.
    static clsToolTipDeluxe* Of(const QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tool {
        QString text;
        bool center = false;
    };
    void restyle();

    bool created_ = false;
    int32_t maxWidth_ = 300;
    Settings applied_;
    std::optional<QFont> font_;
    QPointer<QWidget> parent_;
    QPointer<QLabel> tip_;
    QTimer* delay_ = nullptr;
    QTimer* autopop_ = nullptr;
    QPointer<QWidget> pending_;
    std::map<QWidget*, Tool> tools_;
};

// The balloon tips the tool windows give their buttons: always shown, light
// yellow with black text, at most 600 pixels wide, after a second for ten
// seconds. Each entry is a control and its tip, the title on the first line.
std::unique_ptr<clsToolTipDeluxe> ButtonTips(QWidget* form, const std::vector<std::pair<QWidget*, QString>>& tips);

} // namespace ui
