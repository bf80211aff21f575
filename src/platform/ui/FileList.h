#pragma once
// File list: the files of one folder that match a set of patterns (";"
// separated, compared without regard to case), sorted by name, with one or
// several entries selectable; a name too wide for the list is cut in the
// middle and shown whole as its tool tip. Mouse presses and releases are reported with
// their button; a click on an entry is reported after its selection changed.
#include "platform/ui/Scriptable.h"

#include <QListWidget>
#include <QString>

#include <functional>

namespace ui {

class FileList : public QListWidget, public Scriptable {
public:
    explicit FileList(QWidget* parent = nullptr);

    // "*.TXT;*.qx?" (an empty pattern lists every file)
    void SetPattern(const QString& pattern);
    QString Pattern() const { return pattern_; }
    // Changes the folder; false (and the folder unchanged) when it is none.
    bool SetPath(const QString& folder);
    // The folder as an absolute path without a trailing separator.
    QString Path() const { return path_; }
    void SetMultiSelect(bool on);
    bool MultiSelect() const;
    // Reads the folder again, keeping the selection of names still there.
    void Refresh();

    int ListCount() const { return count(); }
    QString List(int index) const;
    // The current entry (-1 = none).
    int ListIndex() const { return currentRow(); }
    void SetListIndex(int index);
    QString FileName() const;
    bool Selected(int index) const;
    void SetSelected(int index, bool on);

    // Which mouse button (Qt::MouseButton) went down or up on the list.
    std::function<void(int button)> onMouseDown;
    std::function<void(int button)> onMouseUp;
    // A click on an entry (mouse or script), after the selection changed.
    std::function<void()> onClick;

    // test scripts: "select NAME i" clicks entry i (toggling it when several
    // are selectable); dump gives "<0|1>\tname" per entry
    bool ScriptSelect(int index) override;
    // "click NAME/right": the right button pressed and released on the list
    bool ScriptClick(const QString& item) override;
    std::optional<QStringList> ScriptDump() override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QString pattern_;
    QString path_;
};

// True when the file name matches one of the ";" separated patterns
// ("*" any run, "?" one character), without regard to case.
bool MatchesPattern(const QString& fileName, const QString& pattern);

} // namespace ui
