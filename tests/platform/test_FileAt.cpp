#include "TestEnv.h"
#include "platform/ErrorText.h"
#include "platform/FileAt.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <iostream>
#include <linux/fs.h>
#include <optional>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace test_FileAt_cases {
namespace {

class FileAtTest : public testenv::ProgramFolderTest {};

// Sets or clears a file's immutable flag; false where the file system or
// the user cannot.
bool SetImmutable(const std::string& path, bool on)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// What lies at a name, and the same reached through a relative link from
// another folder: one answer whichever way it is asked, the facts those of
// the file the links end in, a link that is not followed or never ends
// named for what it is.
TEST_F(FileAtTest, WhatLiesAtANameIsToldOnceAndTheSameThroughALink)
{
    struct Want {
        platform::FileKind kind;
        int error;            // why no file was found
        bool linked;          // a link at the name itself
        bool writeProtected;  // the owner's write bit off
        bool fixed;           // immutable
        std::string mayRewrite;   // MayRewrite's reason ("" when it may)
        std::string refusal;      // RewriteRefusal's sentence
    };
    struct Case {
        const char* what;
        // makes the thing at `name` in `folder`; false: it cannot be made here
        std::function<bool(const std::string& folder, const std::string& name)> make;
        Want want;
    };
    const std::string schutz = "Die Datei ist schreibgeschützt und wird nicht verändert.";
    const Case cases[] = {
        {"a regular file",
         [](const std::string&, const std::string& n) {
             testenv::WriteFile(n, "Tippreihe");
             return ::chmod(n.c_str(), 0640) == 0;
         },
         {platform::FileKind::Regular, 0, false, false, false, "", ""}},
        {"a write-protected file",
         [](const std::string&, const std::string& n) {
             testenv::WriteFile(n, "Tippreihe");
             return ::chmod(n.c_str(), 0444) == 0;
         },
         {platform::FileKind::Regular, 0, false, true, false, "schreibgeschützt", schutz}},
        {"an immutable file",
         [](const std::string&, const std::string& n) {
             testenv::WriteFile(n, "Tippreihe");
             return ::chmod(n.c_str(), 0640) == 0 && SetImmutable(n, true);
         },
         // the write itself fails with the system's reason: no sentence
         // before it, but no rewrite either
         {platform::FileKind::Regular, 0, false, false, true, "unveränderlich", ""}},
        {"nothing", [](const std::string&, const std::string&) { return true; },
         {platform::FileKind::Nothing, ENOENT, false, false, false, "nicht vorhanden", ""}},
        {"a folder", [](const std::string&, const std::string& n) { return fs::create_directory(n); },
         {platform::FileKind::Folder, 0, false, false, false, "", ""}},
        {"a pipe", [](const std::string&, const std::string& n) { return ::mkfifo(n.c_str(), 0644) == 0; },
         {platform::FileKind::Pipe, 0, false, false, false, "", ""}},
        {"a link that never ends",
         [](const std::string& folder, const std::string& n) {
             fs::create_symlink("Schleife2", n);
             fs::create_symlink(fs::path(n).filename(), folder + "/Schleife2");
             return true;
         },
         {platform::FileKind::LinkLoop, ELOOP, true, false, false, platform::ErrorReason(ELOOP), ""}},
        {"another user's link in a folder open to all",
         [](const std::string& folder, const std::string& n) {
             testenv::WriteFile(folder + "/../Geheim.txt", "Schwertfisch");
             fs::create_symlink("../Geheim.txt", n);
             return ::lchown(n.c_str(), 65534, 65534) == 0 && ::chmod(folder.c_str(), 01777) == 0;
         },
         {platform::FileKind::ForeignLink, EACCES, true, false, false, "nicht beschreibbar (Zugriff verweigert)", ""}},
    };
    int round = 0;
    for (const Case& c : cases) {
        const std::string folder = tmp("F" + std::to_string(++round)), other = tmp("Andere" + std::to_string(round));
        fs::create_directories(folder);
        fs::create_directories(other);
        const std::string name = folder + "/Liste.qxt";
        if (!c.make(folder, name)) {
            // chattr needs a file system that keeps the flag and the right to set it
            std::cout << "[ SKIPPED  ] " << c.what << ": cannot be made here (" << std::strerror(errno) << ")\n";
            continue;
        }
        // a relative link from another folder: followed from where it lies
        const std::string link = other + "/Verweis.qxt";
        fs::create_symlink("../F" + std::to_string(round) + "/Liste.qxt", link);
        for (const bool throughLink : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (throughLink ? ", through a link" : ""));
            const platform::FileAt at = platform::WhatLiesAt(throughLink ? link : name);
            const Want& w = c.want;
            EXPECT_EQ(at.kind, w.kind);
            EXPECT_EQ(at.error, w.error) << std::strerror(at.error);
            EXPECT_EQ(at.linked, w.linked || throughLink);
            EXPECT_EQ(at.Taken(), w.kind != platform::FileKind::Nothing || w.linked || throughLink);
            EXPECT_EQ(at.RegularAtName(), w.kind == platform::FileKind::Regular && !throughLink);
            EXPECT_EQ(at.fixed, w.fixed);
            EXPECT_EQ(platform::MayRewrite(throughLink ? link : name), w.mayRewrite.empty());
            std::string why;
            platform::MayRewrite(throughLink ? link : name, &why);
            EXPECT_EQ(why, w.mayRewrite);
            EXPECT_EQ(platform::RewriteRefusal(throughLink ? link : name), w.refusal);
            // the link ends at the file's own name, in its real folder
            if (w.kind != platform::FileKind::LinkLoop && w.kind != platform::FileKind::ForeignLink) {
                EXPECT_EQ(fs::weakly_canonical(at.path), fs::weakly_canonical(name));
            }
            if (w.kind != platform::FileKind::Regular && w.kind != platform::FileKind::Folder &&
                w.kind != platform::FileKind::Pipe) {
                EXPECT_EQ(at.size, 0u);
                EXPECT_EQ(at.inode, 0u);
                continue;
            }
            struct stat st {};
            ASSERT_EQ(::stat(name.c_str(), &st), 0);
            EXPECT_EQ(at.device, st.st_dev);
            EXPECT_EQ(at.inode, st.st_ino);
            EXPECT_EQ(at.owner, st.st_uid);
            EXPECT_EQ(at.mode, st.st_mode & 07777);
            EXPECT_EQ(at.size, static_cast<uint64_t>(st.st_size));
            EXPECT_EQ(at.modified.tv_sec, st.st_mtim.tv_sec);
            EXPECT_EQ(at.modified.tv_nsec, st.st_mtim.tv_nsec);
            EXPECT_EQ((at.mode & S_IWUSR) == 0, w.writeProtected);
            // as the system judges a write for this user
            EXPECT_EQ(at.writeRefusal, ::access(name.c_str(), W_OK) == 0 ? 0 : errno);
        }
        if (c.want.fixed)
            SetImmutable(name, false);
    }
}

// A name that does not lead into a folder, and a folder closed to the
// user, tell the system's reason; a name ending in '/' is the folder.
TEST_F(FileAtTest, WhyNothingWasFoundIsTheSystemsReason)
{
    testenv::WriteFile(tmp("datei"), "x");
    fs::create_directories(tmp("ordner"));
    EXPECT_EQ(platform::WhatLiesAt(tmp("datei/unter")).error, ENOTDIR);
    EXPECT_EQ(platform::WhatLiesAt(tmp("fehlt/unter")).error, ENOENT);
    EXPECT_EQ(platform::WhatLiesAt("").error, ENOENT);
    EXPECT_EQ(platform::WhatLiesAt(tmp("ordner/")).kind, platform::FileKind::Folder);
    EXPECT_EQ(platform::WhatLiesAt(tmp("ordner/")).error, 0);
}

} // namespace
} // namespace test_FileAt_cases
