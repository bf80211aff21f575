#pragma once
// What a test script (TIRVO_TEST_SCRIPT) can do with a control of our own:
// grids, the tool bar and the status bar implement the parts they offer. A
// method that returns false (or nullopt) does not apply to the control.
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

namespace ui {

class Scriptable {
public:
    virtual ~Scriptable() = default;
    // "click NAME" (item empty) or "click NAME/ITEM" (a drop-down item)
    virtual bool ScriptClick(const QString& item) { return false; }
    // Why ScriptClick refused, when the control knows better than "no item":
    // "disabled item ITEM" for a drop-down item that exists but is disabled.
    virtual QString ScriptClickRefusal(const QString& item) { return {}; }
    // The part of the control that "click NAME/ITEM" clicks (a tool-bar
    // button), so that the driver can tell whether it is on the screen.
    virtual QWidget* ScriptPart(const QString& item) { return nullptr; }
    virtual bool ScriptHeader(int col, bool right) { return false; }
    virtual bool ScriptCell(int row, int col, bool right) { return false; }
    virtual bool ScriptType(int row, int col, const QString& text) { return false; }
    virtual bool ScriptSet(const QString& text) { return false; }
    virtual bool ScriptSelect(int index) { return false; }
    // What the control shows, one line each (a grid: header line, then its
    // visible cells TAB-separated).
    virtual std::optional<QStringList> ScriptDump() { return std::nullopt; }
};

} // namespace ui
