#pragma once
// Files a write cannot reach. A small tmpfs mounted over a folder, so a test
// can fill the disk and see what a write that meets "No space left on
// device" leaves behind, and an immutable file. Both need root; a test skips
// when they are refused.
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testenv {

class SmallDisk {
public:
    SmallDisk(std::string dir, size_t bytes) : dir_(std::move(dir)), bytes_(bytes)
    {
        std::error_code ec;
        std::filesystem::create_directories(dir_, ec);
        const std::string opt = "size=" + std::to_string(bytes);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, opt.c_str()) == 0;
        if (!mounted_)
            why_ = std::strerror(errno);
    }
    ~SmallDisk()
    {
        if (mounted_)
            ::umount2(dir_.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    const std::string& Why() const { return why_; }

    // Takes every free byte but `leave` with a filler file; Free() gives
    // them back.
    void Fill(size_t leave = 0)
    {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (fd < 0)
            return;
        static const char block[4096] = {};
        for (size_t n = sizeof block; n > 0; n /= 2)
            while (::write(fd, block, n) == static_cast<ssize_t>(n)) {
            }
        const off_t size = ::lseek(fd, 0, SEEK_END);
        if (leave > 0)
            (void)::ftruncate(fd, size > static_cast<off_t>(leave) ? size - static_cast<off_t>(leave) : 0);
        ::close(fd);
    }
    void Free() { ::unlink(filler().c_str()); }
    // Writable and with room again.
    void Unblock()
    {
        ReadOnly(false);
        Free();
    }
    // Mounts the disk read-only (or writable again): the files stay, no
    // write reaches them, root's included.
    bool ReadOnly(bool on)
    {
        const std::string opt = "size=" + std::to_string(bytes_);
        return mounted_ && ::mount("tmpfs", dir_.c_str(), "tmpfs", MS_REMOUNT | (on ? MS_RDONLY : 0), opt.c_str()) == 0;
    }

private:
    std::string filler() const { return dir_ + "/.fuellung"; }
    std::string dir_, why_;
    size_t bytes_ = 0;
    bool mounted_ = false;
};

// The files of `dir` with their bytes, the filler of a SmallDisk left out:
// what a refused write must leave as it was.
inline std::map<std::string, std::string> FolderFiles(const std::string& dir)
{
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec)) {
        if (e.path().filename() == ".fuellung")
            continue;
        std::ifstream in(e.path(), std::ios::binary);
        files[e.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return files;
}

// Marks a file immutable (chattr +i) for as long as it lives: then no one,
// root included, can write, replace or remove it. Needs root and a file
// system that keeps the flag (ext4 does, tmpfs may not).
class ImmutableFile {
public:
    explicit ImmutableFile(std::string path) : path_(std::move(path)) { set_ = flag(true); }
    ~ImmutableFile()
    {
        if (set_)
            flag(false);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool Set() const { return set_; }

private:
    bool flag(bool on)
    {
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        if (fd < 0)
            return false;
        int attr = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &attr) == 0;
        attr = on ? (attr | FS_IMMUTABLE_FL) : (attr & ~FS_IMMUTABLE_FL);
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &attr) == 0;
        ::close(fd);
        return ok;
    }
    std::string path_;
    bool set_ = false;
};

// The ways a write is refused that each writer is tried against, with the
// German reason its box names: the disk full, the disk read-only, the file
// `fixed` immutable. block() sets the cause (an immutable file lasts as long
// as what it returns; check its Set()); SmallDisk::Unblock() ends a disk cause.
struct WriteBlock {
    const char* what;
    std::function<std::unique_ptr<ImmutableFile>()> block;
    const char* reason;
    // what the door of a result at a fixed name says before it writes a
    // byte, for a cause it sees beforehand ("" for a full disk: found only
    // while writing)
    const char* refused = "";
};

inline std::vector<WriteBlock> WriteBlocks(SmallDisk& disk, const std::string& fixed)
{
    return {
        {"a full disk", [&disk] { disk.Fill(); return nullptr; }, "Kein Speicherplatz mehr auf dem Datenträger ("},
        {"a read-only disk", [&disk] { disk.ReadOnly(true); return nullptr; }, "Schreibgeschützt (",
         "Die Datei ist auf einem schreibgeschützten Datenträger und wird nicht ersetzt."},
        {"an immutable file", [fixed] { return std::make_unique<ImmutableFile>(fixed); }, "Schreibgeschützt (",
         "Die Datei ist unveränderlich und wird nicht ersetzt."},
    };
}

// Runs `attempt` under the cause of `b` and ends the cause after it. False,
// nothing run, when the file system keeps no immutable flag.
inline bool UnderBlock(SmallDisk& disk, const WriteBlock& b, const std::function<void()>& attempt)
{
    auto sperre = b.block();
    const bool gesetzt = !sperre || sperre->Set();
    if (gesetzt)
        attempt();
    sperre.reset();
    disk.Unblock();
    return gesetzt;
}

} // namespace testenv
