/*
 * Builds the drive list from the text of the mount table. Each volume from MountedVolumes is
 * matched by mount point with its device and file system type, which decide its kind, picture and
 * label. What the table can't tell, a disk's label and whether it is removable, comes through the
 * two functions of VolumeFacts; SystemVolumeFacts answers them from /dev/disk/by-label and
 * /sys/class/block.
 */
#include "platform/VolumeLabels.h"
#include "platform/FileAt.h"

#include "platform/Paths.h"
#include "platform/Volumes.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <fstream>
#include <set>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string Trim(std::string s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.erase(s.begin());
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.pop_back();
    return s;
}

struct Mount {
    std::string device, type;
};

} // namespace

std::string LabelText(const std::string& label)
{
    std::string t = Trim(label);
    // An empty label returns here, since substr(1) would throw on it.
    if (t.empty())
        return t;
    std::string out = ToUpperAscii(t.substr(0, 1)) + ToLowerAscii(t.substr(1));
    return Trim(out);
}

std::string NetworkName(const std::string& device)
{
    std::string t = device;
    std::replace(t.begin(), t.end(), '\\', '/');
    // nfs: server:/export/share
    const size_t colon = t.find(":/");
    // Brings the nfs form into the // form: server:/export/share becomes //server/export/share,
    // and the result is export/share auf "Server". Only the first part is the server; the share
    // keeps its case.
    if (t.rfind("//", 0) != 0 && colon != std::string::npos)
        t = "//" + t.substr(0, colon) + "/" + t.substr(colon + 2);
    // A name in neither form is given back as it came, backslashes included.
    if (t.rfind("//", 0) != 0)
        return device;
    t = t.substr(2);
    const size_t slash = t.find('/');
    if (slash == std::string::npos)
        return t;
    const std::string server = t.substr(0, slash), share = t.substr(slash + 1);
    return share + " auf \"" + LabelText(server) + "\"";
}

VolumeFacts SystemVolumeFacts()
{
    VolumeFacts f;
    // where a device's name leads; "" where nothing is there
    auto real = [](const std::string& name) {
        const FileAt at = WhatLiesAt(name);
        return at.error != 0 ? std::string() : WhereItLeads(at.path);
    };
    f.label = [real](const std::string& device) {
        std::error_code ec;
        const std::string ziel = real(device);
        // Without this, a device that leads nowhere would match a label link that leads nowhere
        // too, as both give "".
        if (ziel.empty())
            return std::string();
        for (const auto& e : fs::directory_iterator("/dev/disk/by-label", ec))
            if (real(e.path().string()) == ziel)
                return UnescapeMountField(e.path().filename().string());
        return std::string();
    };
    f.removable = [real](const std::string& device) {
        const std::string dev = real(device);
        if (dev.empty())
            return false;
        fs::path sys = real((fs::path("/sys/class/block") / fs::path(dev).filename()).string());
        if (sys.empty())
            return false;
        // A partition's folder lies inside its disk's folder, and the flag is kept with the disk:
        // for sdb1 the first round finds no file and the second reads the one of sdb.
        for (int stufe = 0; stufe < 2; ++stufe, sys = sys.parent_path()) {
            std::ifstream in(sys / "removable");
            char c = 0;
            if (in >> c)
                return c == '1';
        }
        return false;
    };
    return f;
}

std::vector<DriveEntry> DriveEntries(const std::string& mountsText, const VolumeFacts& facts)
{
    std::map<std::string, Mount> mounts;
    std::istringstream in(mountsText);
    std::string zeile;
    while (std::getline(in, zeile)) {
        std::istringstream w(zeile);
        std::string device, punkt, typ;
        // Fields are unescaped only after the split, because a blank inside a name is written as
        // \040 and would otherwise cut it in two. A later line for the same mount point replaces
        // the earlier one.
        if (w >> device >> punkt >> typ)
            mounts[UnescapeMountField(punkt)] = {UnescapeMountField(device), typ};
    }
    static const std::set<std::string> netz = {"nfs", "nfs4", "cifs", "smb3", "smbfs", "fuse.sshfs", "9p"};
    std::vector<DriveEntry> out;
    for (const std::string& punkt : MountedVolumes(mountsText)) {
        // A volume with no matching line gets an empty device and type; its path can still make it
        // removable, else it counts as fixed.
        const Mount m = mounts.count(punkt) ? mounts[punkt] : Mount{};
        DriveEntry e;
        e.tag = punkt;
        std::string label;
        // The order matters: a share or a disc mounted under /media must be recognised before the
        // path test makes it a removable disk.
        if (netz.count(m.type)) {
            e.kind = DriveKind::Remote;
            e.pictureKey = "netdrive";
            label = NetworkName(m.device);
        } else if (m.type == "iso9660" || m.type == "udf" || m.device.rfind("/dev/sr", 0) == 0) {
            e.kind = DriveKind::CdRom;
            e.pictureKey = "cd";
            label = facts.label ? LabelText(facts.label(m.device)) : std::string();
        } else if ((facts.removable && facts.removable(m.device)) || PathUnder(punkt, "/media") ||
                   PathUnder(punkt, "/run/media")) {
            e.kind = DriveKind::Removable;
            e.pictureKey = "disk";
            label = facts.label ? LabelText(facts.label(m.device)) : std::string();
            if (label.empty())
                label = "Wechseldatenträger";
        } else {
            e.kind = DriveKind::Fixed;
            e.pictureKey = "harddisk";
            label = facts.label ? LabelText(facts.label(m.device)) : std::string();
        }
        // With no label the text starts with the blank before the bracket; Trim turns it into
        // "(/)" for the root.
        e.text = Trim(label + " (" + punkt + ")");
        out.push_back(e);
    }
    return out;
}

std::vector<DriveEntry> DriveEntries()
{
    // If the table can't be opened, the text stays empty and goes through the same path.
    std::ifstream f("/proc/self/mounts");
    std::stringstream s;
    if (f)
        s << f.rdbuf();
    return DriveEntries(s.str(), SystemVolumeFacts());
}

} // namespace platform
