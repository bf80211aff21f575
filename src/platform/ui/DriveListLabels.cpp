// The labelled drive box: entries of platform::DriveEntries with pictures.
#include "platform/Paths.h"
#include "platform/VolumeLabels.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/GridPictures.h"

#include <QApplication>
#include <QIcon>
#include <QStyle>

#include <map>

namespace ui {

namespace {

QIcon picture(const std::string& key)
{
    static const std::map<std::string, std::pair<const char*, QStyle::StandardPixmap>> files = {
        {"disk", {"fdisk.ico", QStyle::SP_DriveFDIcon}},
        {"harddisk", {"harddisk.ico", QStyle::SP_DriveHDIcon}},
        {"cd", {"cd.ico", QStyle::SP_DriveCDIcon}},
        {"netdrive", {"netpc.ico", QStyle::SP_DriveNetIcon}},
    };
    const auto it = files.find(key);
    if (it == files.end())
        return {};
    // one that cannot be read, or holds no picture, is as none
    if (QIcon icon = ReadPicture(platform::ProgPath(std::string("icon/") + it->second.first)); !icon.isNull())
        return icon;
    return QApplication::style()->standardIcon(it->second.second);
}

} // namespace

void DriveList::ShowLabels()
{
    filling_ = true;
    clear();
    for (const platform::DriveEntry& e : platform::DriveEntries())
        addItem(picture(e.pictureKey), QString::fromStdString(e.text), QString::fromStdString(e.tag));
    setCurrentIndex(-1);
    filling_ = false;
}

} // namespace ui
