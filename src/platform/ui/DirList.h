#pragma once
// Folder list: the folders from the root down to the current one, then the
// current folder's subfolders, each entry indented by its depth. Opening an
// entry (double click, Enter, or a script's "select") makes it the current
// folder; a file list tied to it follows every change.
#include "platform/ui/Scriptable.h"

#include <QListWidget>
#include <QString>

#include <functional>

namespace ui {

class FileList;

class DirList : public QListWidget, public Scriptable {
public:
    explicit DirList(QWidget* parent = nullptr);

    // Changes the current folder; false (and nothing changed) when it is none.
    bool SetPath(const QString& folder);
    // The current folder as an absolute path without a trailing separator.
    QString Path() const { return path_; }
    // Reads the subfolders again.
    void Refresh();
    // The folder of entry index (an empty text beyond the entries).
    QString EntryPath(int index) const;

    // The file list follows the folder: its path is set and it is read again
    // on every change (null unties it).
    void SetFileList(FileList* files) { files_ = files; }

    // After every change of the current folder (not when it stays the same).
    std::function<void()> onChange;

    // test scripts: "select NAME i" opens entry i, "set NAME folder" goes
    // there; dump gives the entries, the current folder's marked with "*"
    bool ScriptSelect(int index) override;
    bool ScriptSet(const QString& text) override;
    std::optional<QStringList> ScriptDump() override;

private:
    void open(int index);
    QString path_;
    FileList* files_ = nullptr;
};

} // namespace ui
