#pragma once
// Drive list: a drop-down of the mounted volumes (platform::MountedVolumes),
// "/" first. Choosing an entry (mouse, keys or a script's "select" or
// "dblclick") reports the change; a folder list tied to it moves there.
#include <QComboBox>
#include <QString>

#include <functional>
#include <string>
#include <vector>

namespace ui {

class DriveList : public QComboBox {
public:
    explicit DriveList(QWidget* parent = nullptr);

    // Reads the volumes again (tests pass their own).
    void Refresh();
    void SetVolumes(const std::vector<std::string>& volumes);
    // Entries as a file manager names them, each with its kind's picture
    // (the program's icon folder first, else our own) and its mount point as
    // tag; no entry is chosen afterwards (DriveListLabels.cpp).
    void ShowLabels();
    // The chosen volume's folder.
    QString Drive() const { return currentData().isValid() ? currentData().toString() : currentText(); }
    QString Tag(int index) const { return itemData(index).isValid() ? itemData(index).toString() : itemText(index); }
    // Chooses the volume holding `folder` (the longest mount point above it).
    void ShowFolder(const QString& folder);

    // After every change of the chosen volume.
    std::function<void()> onChange;

private:
    bool filling_ = false;
};

} // namespace ui
