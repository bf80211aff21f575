/*
 * Offers the mounted volumes in a combo box; filling_ keeps changes made by the code itself from
 * reaching onChange.
 */
#include "platform/ui/DriveList.h"

#include "platform/Volumes.h"

namespace ui {

DriveList::DriveList(QWidget* parent) : QComboBox(parent)
{
    Refresh();
    connect(this, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_ && onChange)
            onChange();
    });
}

void DriveList::Refresh()
{
    SetVolumes(platform::MountedVolumes());
}

void DriveList::SetVolumes(const std::vector<std::string>& volumes)
{
    filling_ = true;
    clear();
    for (const auto& v : volumes)
        addItem(QString::fromStdString(v));
    filling_ = false;
}

void DriveList::ShowFolder(const QString& folder)
{
    int best = -1;
    qsizetype laenge = -1;
    for (int i = 0; i < count(); ++i) {
        const QString v = Tag(i);
        // The added "/" keeps "/media/usb" from matching "/media/usb2". The longest match wins, so
        // "/" is chosen only if nothing closer fits; without a match the selection is cleared.
        const bool darunter = v == "/" || folder == v || folder.startsWith(v + "/");
        if (darunter && v.size() > laenge) {
            best = i;
            laenge = v.size();
        }
    }
    filling_ = true;
    setCurrentIndex(best);
    filling_ = false;
}

} // namespace ui
