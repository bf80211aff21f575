#pragma once
// Status bar with panels, numbered from 1. A panel shows a text, or the
// current date or time; its width is given in twips, and one panel may take
// the width the others leave. A panel grows to show its whole text as far as
// the bar has room; a text still too wide (a long path) is cut in the middle
// and shown whole as the panel's tool tip. A click on a panel is reported
// with its number.
#include <QWidget>

#include "platform/StatusPanels.h"
#include "platform/ui/Scriptable.h"

#include <vector>

class QHBoxLayout;
class QTimer;

namespace ui {

class MiddleElidedLabel;

class StatusBar : public QWidget, public Scriptable, public platform::StatusPanels {
    Q_OBJECT
public:
    enum class Style { Text, Date, Time };

    explicit StatusBar(QWidget* parent = nullptr);

    // Adds a panel at the end; returns its number. A spring panel takes the
    // remaining width (at least its own).
    int AddPanel(int widthTwips, Style style = Style::Text, bool spring = false);
    int PanelCount() const { return static_cast<int>(panels_.size()); }

    void SetText(int panel, const QString& text);
    // The panel's whole text (for date and time panels the date or time).
    QString Text(int panel) const;
    void SetWidth(int panel, int twips);
    int Width(int panel) const;
    void SetToolTip(int panel, const QString& text);
    QString ToolTip(int panel) const;

    // what Qt-free modules set
    void SetPanelText(int panel, const std::string& text) override { SetText(panel, QString::fromStdString(text)); }
    void SetPanelWidth(int panel, int twips) override { SetWidth(panel, twips); }

    // The texts of all panels, one a line (what a test dump writes).
    QString Dump() const;

    // What a user's click on the panel does.
    void ClickPanel(int panel);

    // test scripts: "click StatusBar1/N" clicks panel N; dump writes Dump()
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

signals:
    void PanelClick(int panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Panel {
        MiddleElidedLabel* label;
        Style style;
        int widthTwips;
        bool spring;
    };
    const Panel* panel(int index) const;
    void refreshClock();
    // the panels' widths for their texts and the bar's room
    void fitPanels();

    std::vector<Panel> panels_;
    QHBoxLayout* layout_ = nullptr;
    QTimer* clock_ = nullptr;
};

} // namespace ui
