#include "SmallDisk.h"
#include "TestEnv.h"
#include "platform/AppendFile.h"
#include "platform/MoveFile.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <fcntl.h>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <functional>
#include <optional>
#include <utility>

namespace fs = std::filesystem;

namespace test_WorkFile_cases {
namespace {

class WorkFileTest : public testenv::ProgramFolderTest {};

// A work file lands in the folder it was made in: a folder put at that
// folder's name while it is written (renamed away and another made there,
// or a link to another folder) gets no byte and loses none, whether the
// work file is committed or dropped.
TEST_F(WorkFileTest, AFolderSwappedInWhileItIsWrittenIsNotWrittenInto)
{
    struct Swap {
        const char* what;
        std::function<void(const std::string& folder, const std::string& other)> put;
    };
    const std::vector<Swap> swaps = {
        {"another folder at its name", [](const std::string& folder, const std::string& other) {
             fs::rename(other, folder);
         }},
        {"a link to another folder at its name", [](const std::string& folder, const std::string& other) {
             fs::create_directory_symlink(other, folder);
         }},
    };
    for (const Swap& swap : swaps)
        for (const bool commit : {true, false}) {
            SCOPED_TRACE(std::string(swap.what) + (commit ? ", committed" : ", dropped"));
            fs::remove_all(tmp("Tipps"));
            fs::remove_all(tmp("Tipps.alt"));
            fs::remove_all(tmp("Fremd"));
            fs::create_directories(tmp("Tipps"));
            fs::create_directories(tmp("Fremd"));
            const std::string target = tmp("Tipps/L.txt");
            testenv::WriteFile(target, "alt");
            // the other folder holds files at both names the write uses
            testenv::WriteFile(tmp("Fremd/L.txt"), "fremd");
            testenv::WriteFile(tmp("Fremd/L.txt.~wrk"), "fremd-wrk");
            {
                platform::WorkFile w(target);
                ASSERT_TRUE(w.Write("neu", 3)) << w.Error();
                ASSERT_EQ(fs::path(w.WorkPath()).filename(), "L.txt.~wrk");
                fs::rename(tmp("Tipps"), tmp("Tipps.alt"));
                swap.put(tmp("Tipps"), tmp("Fremd"));
                if (commit) {
                    EXPECT_TRUE(w.Commit()) << w.Error();
                }
            }
            EXPECT_EQ(testenv::ReadFile(tmp("Tipps/L.txt")), "fremd");
            EXPECT_EQ(testenv::ReadFile(tmp("Tipps/L.txt.~wrk")), "fremd-wrk");
            EXPECT_EQ(testenv::ReadFile(tmp("Tipps.alt/L.txt")), commit ? "neu" : "alt");
            EXPECT_FALSE(fs::exists(tmp("Tipps.alt/L.txt.~wrk")));
        }
}

// The swap below, planted by a hook of the doors at the moment it names.
std::function<void()>& PlantedSwap()
{
    static std::function<void()> swap;
    return swap;
}
void PlantSwap()
{
    if (auto swap = std::exchange(PlantedSwap(), nullptr))
        swap();
}

// A work file is made, asked about and renamed in the folder it was begun
// in, and what lies at the target is asked of that folder when it is
// renamed, whatever is put at the names meanwhile: the folder's name taken
// by another folder (whose files at both names stay byte for byte), and in
// the first folder a pipe, a link to a pipe or a link to a file elsewhere at
// the target. A pipe is named and stays, a link stays and its regular file
// takes the bytes, and no work file is left.
TEST_F(WorkFileTest, WhatIsPutAtTheNamesWhileAWorkFileIsMadeIsAskedOfItsFolder)
{
    enum class Moment { AskingAboutALeftover, AtTheNote, BeforeTheCommit };
    struct When {
        const char* what;
        Moment moment;
    };
    const When moments[] = {
        {"while a leftover at the work name is asked about", Moment::AskingAboutALeftover},
        {"when the work file is noted as made", Moment::AtTheNote},
        {"before the commit", Moment::BeforeTheCommit},
    };
    struct There {
        const char* what;
        std::function<void(const std::string& target, const std::string& elsewhere)> put;
        const char* refusal;   // nullptr: the bytes land
    };
    const There theres[] = {
        {"the file as it was", [](const std::string&, const std::string&) {}, nullptr},
        {"a pipe",
         [](const std::string& target, const std::string&) {
             fs::remove(target);
             ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0);
         },
         "sondern eine Pipe"},
        {"a link to a pipe",
         [](const std::string& target, const std::string& elsewhere) {
             ASSERT_EQ(::mkfifo((elsewhere + "/pipe").c_str(), 0644), 0);
             fs::remove(target);
             fs::create_symlink(elsewhere + "/pipe", target);
         },
         "sondern eine Pipe"},
        {"a link to a file elsewhere",
         [](const std::string& target, const std::string& elsewhere) {
             testenv::WriteFile(elsewhere + "/L.txt", "woanders");
             fs::remove(target);
             fs::create_symlink(elsewhere + "/L.txt", target);
         },
         nullptr},
    };
    for (const When& when : moments)
        for (const There& there : theres) {
            SCOPED_TRACE(std::string(there.what) + " at the target and another folder at its folder's name " + when.what);
            for (const char* f : {"Tipps", "Tipps.alt", "Fremd", "Woanders"}) {
                fs::remove_all(tmp(f));
                fs::create_directories(tmp(f));
            }
            const std::string target = tmp("Tipps/L.txt"), first = tmp("Tipps.alt");
            testenv::WriteFile(target, "alt");
            testenv::WriteFile(tmp("Fremd/L.txt"), "fremd");
            testenv::WriteFile(tmp("Fremd/L.txt.~wrk"), "fremd-wrk");
            PlantedSwap() = [&] {
                fs::rename(tmp("Tipps"), first);
                fs::rename(tmp("Fremd"), tmp("Tipps"));
                there.put(first + "/L.txt", tmp("Woanders"));
            };
            int questions = 0;
            static int* asked = nullptr;
            asked = &questions;
            if (when.moment == Moment::AskingAboutALeftover) {
                // the program's leftover: asked about once when its name is
                // chosen, again before it is removed
                testenv::WriteFile(target + ".~wrk", "liegen geblieben");
                platform::SetLeftoverHook([](const std::string&) {
                    if (++*asked == 2)
                        PlantSwap();
                    return true;
                });
            } else if (when.moment == Moment::AtTheNote) {
                platform::SetMadeFileHook([](const std::string&, bool complete) {
                    if (!complete)
                        PlantSwap();
                });
            }
            std::string why;
            bool ok = false;
            {
                platform::WorkFile w(target);
                platform::SetLeftoverHook(nullptr);
                platform::SetMadeFileHook(nullptr);
                ok = w.Write("neu", 3);
                PlantSwap();
                ok = ok && w.Commit();
                why = w.Error();
            }
            EXPECT_EQ(PlantedSwap(), nullptr) << "the moment never came";
            EXPECT_EQ(testenv::ReadFile(tmp("Tipps/L.txt")), "fremd");
            EXPECT_EQ(testenv::ReadFile(tmp("Tipps/L.txt.~wrk")), "fremd-wrk");
            EXPECT_EQ(std::distance(fs::directory_iterator(tmp("Tipps")), {}), 2);
            const std::string landed = first + "/L.txt";
            if (there.refusal) {
                EXPECT_FALSE(ok);
                EXPECT_NE(why.find(there.refusal), std::string::npos) << why;
                EXPECT_TRUE(fs::is_fifo(fs::status(landed))) << "the pipe stays";
            } else {
                EXPECT_TRUE(ok) << why;
                EXPECT_EQ(testenv::ReadFile(landed), "neu");
            }
            if (std::string_view(there.what).starts_with("a link")) {
                EXPECT_TRUE(fs::is_symlink(landed)) << "the link stays";
            }
            for (const std::string& folder : {first, tmp("Woanders")})
                for (const auto& e : fs::directory_iterator(folder))
                    EXPECT_EQ(platform::WorkTargetOf(e.path().string()), "") << e.path() << " left";
        }
}

// A new work or side file is told by its identity before its name exists,
// then named exclusively: a file put at the name in between stays the
// putter's and the creation is refused, the note told it went. Where the
// file system refuses nameless files it is made at its name and told after.
struct NamelessSeen {
    std::string path;
    dev_t dev = 0;
    ino_t ino = 0;
    bool nameFree = false;
    int made = 0;             // made-file hooks before it was told
    std::string putThere;     // put at the name as it is told
    std::vector<std::string> gone;
    int madeHooks = 0;
};
NamelessSeen gNameless;

TEST_F(WorkFileTest, ANewFileIsKnownByItsIdentityBeforeItHasItsName)
{
    struct Case {
        const char* what;
        int refusal;          // the file system's answer to a nameless file
        bool userPutsAFile;   // a file put at the name as the identity is told
    };
    const Case cases[] = {
        {"nameless first", 0, false},
        {"a file put at the name meanwhile", 0, true},
        {"no nameless files on this file system", EOPNOTSUPP, false},
        {"an old kernel", EISDIR, false},
        {"an old kernel's other answer", EINVAL, false},
    };
    struct Hooks {
        ~Hooks()
        {
            platform::SetNamelessFileHook(nullptr);
            platform::SetMadeFileHook(nullptr);
            platform::SetWorkGoneHook(nullptr);
            platform::RefuseNamelessFiles(0);
        }
    } off;
    platform::SetNamelessFileHook([](const std::string& path, dev_t dev, ino_t ino) {
        struct stat st;
        gNameless.path = path;
        gNameless.dev = dev;
        gNameless.ino = ino;
        gNameless.nameFree = ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
        gNameless.made = gNameless.madeHooks;
        if (!gNameless.putThere.empty())
            testenv::WriteFile(path, gNameless.putThere);
    });
    platform::SetMadeFileHook([](const std::string&, bool complete) {
        if (!complete)
            ++gNameless.madeHooks;
    });
    platform::SetWorkGoneHook([](const std::string& path) { gNameless.gone.push_back(path); });
    int round = 0;
    for (const Case& c : cases)
        for (const bool side : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (side ? ", a side file" : ", a work file"));
            gNameless = {};
            platform::RefuseNamelessFiles(c.refusal);
            const std::string target = tmp("R" + std::to_string(++round) + ".txt");
            const std::string name = side ? target + ".~tmp" : target + ".~wrk";
            if (c.userPutsAFile)
                gNameless.putThere = "vom Nutzer";
            std::optional<platform::WorkFile> w;
            int fd = -1;
            if (side) {
                fd = platform::CreateFresh(name);
            } else {
                w.emplace(target);
                fd = w->Descriptor();
            }
            if (c.refusal != 0) {
                EXPECT_EQ(gNameless.path, "") << "told before it was made";
                ASSERT_GE(fd, 0);
                EXPECT_EQ(gNameless.madeHooks, 1);
            } else {
                EXPECT_EQ(gNameless.path, name);
                EXPECT_TRUE(gNameless.nameFree) << "the name was there before the note knew the file";
                EXPECT_EQ(gNameless.made, 0) << "told after the made-file hook";
            }
            if (c.userPutsAFile) {
                EXPECT_LT(fd, 0);
                EXPECT_EQ(errno, EEXIST);
                EXPECT_EQ(testenv::ReadFile(name), "vom Nutzer");
                EXPECT_EQ(gNameless.madeHooks, 0);
                EXPECT_EQ(gNameless.gone, std::vector<std::string>{name}) << "the note was told it went";
                continue;
            }
            ASSERT_GE(fd, 0);
            struct stat st {}, fst {};
            ASSERT_EQ(::lstat(name.c_str(), &st), 0);
            ASSERT_EQ(::fstat(fd, &fst), 0);
            EXPECT_EQ(st.st_ino, fst.st_ino);
            EXPECT_EQ(st.st_nlink, 1u);
            const mode_t mask = ::umask(0);
            ::umask(mask);
            EXPECT_EQ(st.st_mode & 0777, 0644u & ~mask);
            if (c.refusal == 0) {
                EXPECT_EQ(gNameless.dev, st.st_dev);
                EXPECT_EQ(gNameless.ino, st.st_ino);
            }
            ASSERT_EQ(::write(fd, "neu", 3), 3);
            if (side) {
                ::close(fd);
                EXPECT_EQ(platform::PlaceMadeFile(name, target).err, 0);
            } else {
                EXPECT_TRUE(w->Commit()) << w->Error();
            }
            EXPECT_EQ(testenv::ReadFile(target), "neu");
            EXPECT_FALSE(fs::exists(name));
        }
}

// A scratch file (not waited for on the disk) still shows its name only
// complete.
// A rewritten file keeps the owner, group and mode the user gave it; and
// only the file the program made takes its place: another file put at the
// work name meanwhile (a hard link to another of the user's files) is
// neither written nor moved, and stays where it was put.
TEST_F(WorkFileTest, OnlyTheFileMadeTakesThePlaceAndItKeepsOwnerGroupAndMode)
{
    const std::string target = tmp("Einstellungen.ini");
    testenv::WriteFile(target, "alt");
    ASSERT_EQ(::chown(target.c_str(), ::getuid(), 65534), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    {
        platform::WorkFile w(target);
        ASSERT_TRUE(w.Ok()) << w.Error();
        ASSERT_TRUE(w.Write("neu", 3));
        ASSERT_TRUE(w.Commit()) << w.Error();
    }
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(testenv::ReadFile(target), "neu");
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, 65534u);
    EXPECT_EQ(st.st_uid, ::getuid());

    const std::string other = tmp("Notizen.txt");
    testenv::WriteFile(other, "Notizen");
    std::string work;
    {
        platform::WorkFile w(target);
        work = w.WorkPath();
        ASSERT_TRUE(w.Write("fremd", 5));
        ASSERT_EQ(::unlink(work.c_str()), 0);
        ASSERT_EQ(::link(other.c_str(), work.c_str()), 0);
        EXPECT_FALSE(w.Commit());
        EXPECT_NE(w.Error().find("ersetzt"), std::string::npos) << w.Error();
    }
    EXPECT_EQ(testenv::ReadFile(target), "neu");
    EXPECT_EQ(testenv::ReadFile(other), "Notizen");
    ASSERT_EQ(::stat(other.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(testenv::ReadFile(work), "Notizen");
}

TEST_F(WorkFileTest, TargetChangesOnlyOnCommit)
{
    for (const bool scratch : {false, true}) {
        SCOPED_TRACE(scratch ? "scratch" : "durable");
        std::string target = tmp(scratch ? "list.taf" : "list.qxt");
        testenv::WriteFile(target, "old");
        {
            platform::WorkFile w(target);
            if (scratch)
                w.SetScratch();
            ASSERT_TRUE(w.Write("new", 3));
            EXPECT_EQ(testenv::ReadFile(target), "old");
            EXPECT_TRUE(fs::exists(platform::WorkFile::PathFor(target)));
        } // dropped without commit
        EXPECT_EQ(testenv::ReadFile(target), "old");
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(target)));

        platform::WorkFile w(target);
        if (scratch)
            w.SetScratch();
        ASSERT_TRUE(w.Write("new", 3));
        ASSERT_TRUE(w.Commit()) << w.Error();
        EXPECT_EQ(testenv::ReadFile(target), "new");
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(target)));
    }
}

TEST_F(WorkFileTest, FailuresLeaveTheTargetAlone)
{
    platform::WorkFile nowhere(tmp("no/such/folder/x.dat"));
    EXPECT_FALSE(nowhere.Ok());
    EXPECT_FALSE(nowhere.Write("x", 1));
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_NE(nowhere.Error().find("x.dat"), std::string::npos) << nowhere.Error();

    std::string target = tmp("copy.dat");
    testenv::WriteFile(target, "kept");
    std::string error;
    EXPECT_FALSE(platform::CopyFileAtomic(tmp("absent.da0"), target, &error));
    EXPECT_NE(error.find("absent.da0"), std::string::npos) << error;
    EXPECT_EQ(testenv::ReadFile(target), "kept");

    // a target that is a folder cannot be replaced: the work file goes away
    fs::create_directory(tmp("folder"));
    testenv::WriteFile(tmp("src"), std::string(3 << 20, 'x'));
    EXPECT_FALSE(platform::CopyFileAtomic(tmp("src"), tmp("folder"), &error));
    EXPECT_TRUE(fs::is_directory(tmp("folder")));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("folder"))));

    ASSERT_TRUE(platform::CopyFileAtomic(tmp("src"), target, &error)) << error;
    EXPECT_EQ(fs::file_size(target), 3u << 20);
    ASSERT_TRUE(platform::WriteFileAtomic(target, "")) << "whole-file rewrite through the same work file";
    EXPECT_EQ(fs::file_size(target), 0u);
}

// A list and its companion file are copied together: a failure on either
// changes neither target; a work file named like its target is refused
// without touching the target.
TEST_F(WorkFileTest, SeveralCopiesLandTogetherOrNotAtAll)
{
    testenv::WriteFile(tmp("a.qxt"), "rows");
    testenv::WriteFile(tmp("a.ini"), "[DATEI ]");
    testenv::WriteFile(tmp("b.qxt"), "old rows");
    testenv::WriteFile(tmp("b.ini"), "old ini");
    std::string error;
    EXPECT_FALSE(platform::CopyFilesAtomic({{tmp("a.qxt"), tmp("b.qxt")}, {tmp("gone.ini"), tmp("b.ini")}}, &error));
    EXPECT_NE(error.find("gone.ini"), std::string::npos) << error;
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "old rows");
    EXPECT_EQ(testenv::ReadFile(tmp("b.ini")), "old ini");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("b.qxt"))));

    ASSERT_TRUE(platform::CopyFilesAtomic({{tmp("a.qxt"), tmp("b.qxt")}, {tmp("a.ini"), tmp("b.ini")}}, &error))
        << error;
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "rows");
    EXPECT_EQ(testenv::ReadFile(tmp("b.ini")), "[DATEI ]");

    {
        platform::WorkFile self(tmp("b.qxt"), tmp("b.qxt"));
        EXPECT_FALSE(self.Ok());
        EXPECT_FALSE(self.Commit());
    }
    EXPECT_EQ(testenv::ReadFile(tmp("b.qxt")), "rows");
}

// A batch replaces its targets only when every work file is flushed: one
// that failed, even the last, leaves the earlier targets as they were.
TEST_F(WorkFileTest, BatchCommitsAllOrNone)
{
    testenv::WriteFile(tmp("p1.qxt"), "old 1");
    std::string error;
    {
        platform::WorkFile a(tmp("p1.qxt")), b(tmp("p2.qxt")), bad(tmp("no/such/folder/p3.qxt"));
        ASSERT_TRUE(a.Write("new 1", 5) && b.Write("new 2", 5));
        EXPECT_FALSE(platform::CommitAll({&a, &b, &bad}, &error));
        EXPECT_NE(error.find("p3.qxt"), std::string::npos) << error;
    }
    EXPECT_EQ(testenv::ReadFile(tmp("p1.qxt")), "old 1");
    EXPECT_FALSE(fs::exists(tmp("p2.qxt")));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("p1.qxt"))));
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("p2.qxt"))));

    platform::WorkFile a(tmp("p1.qxt")), b(tmp("p2.qxt"));
    ASSERT_TRUE(a.Write("new 1", 5) && b.Write("new 2", 5));
    ASSERT_TRUE(platform::CommitAll({&a, &b}, &error)) << error;
    EXPECT_EQ(testenv::ReadFile(tmp("p1.qxt")), "new 1");
    EXPECT_EQ(testenv::ReadFile(tmp("p2.qxt")), "new 2");
    EXPECT_TRUE(a.Commit()) << "a committed file stays committed";
}

// A stretch of another open file appended behind what was written: inside
// the kernel on one file system, through a buffer across two; the file read,
// not what took its name since; a source that ends early gives fewer bytes,
// one that cannot be read or a full disk a failure that leaves the target.
TEST_F(WorkFileTest, CopyFromAppendsAStretchOfAnotherFile)
{
    std::string bytes(5 << 20, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i * 7 / 45);
    testenv::SmallDisk disk(tmp("disk"), 8 << 20);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs: " << disk.Why();
    struct Offen {
        int fd;
        explicit Offen(const std::string& path, int flags = O_RDONLY) : fd(::open(path.c_str(), flags | O_CLOEXEC)) {}
        ~Offen() { ::close(fd); }
    };
    testenv::WriteFile(tmp("src.taf"), bytes);
    testenv::WriteFile(tmp("disk/src.taf"), bytes.substr(0, 4 << 20));
    Offen src(tmp("src.taf")), quer(tmp("disk/src.taf"));
    // a copy of the program replaces the name after the run opened the file
    testenv::WriteFile(tmp("other.taf"), std::string(5 << 20, 'x'));
    fs::rename(tmp("other.taf"), tmp("src.taf"));
    struct Case {
        int source;
        const char* target;
        int64_t offset, length, copied;
    } cases[] = {
        {src.fd, "same.taf", 45 * 1001, (5 << 20) - 45 * 1001, (5 << 20) - 45 * 1001},
        {quer.fd, "across.taf", 13, 3 << 20, 3 << 20},    // tmpfs to the test's folder
        {src.fd, "short.taf", (5 << 20) - 90, 450, 90},   // the source ends early
        {src.fd, "none.taf", 5 << 20, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        platform::WorkFile w(tmp(c.target));
        ASSERT_TRUE(w.Write("head", 4));
        EXPECT_EQ(w.CopyFrom(c.source, "src.taf", c.offset, c.length), c.copied) << w.Error();
        ASSERT_TRUE(w.Write("tail", 4));
        ASSERT_TRUE(w.Commit()) << w.Error();
        const std::string got = testenv::ReadFile(tmp(c.target));
        EXPECT_TRUE(got == "head" + bytes.substr(static_cast<size_t>(c.offset), static_cast<size_t>(c.copied)) + "tail");
    }

    Offen nurSchreiben(tmp("src.taf"), O_WRONLY);
    platform::WorkFile unlesbar(tmp("m.taf"));
    EXPECT_EQ(unlesbar.CopyFrom(nurSchreiben.fd, "Quelle.taf", 0, 45), -1);
    // the source that failed is named, not the file being written
    EXPECT_EQ(unlesbar.Error().rfind("Quelle.taf\r\n", 0), 0u) << unlesbar.Error();
    EXPECT_EQ(unlesbar.FailedFile(), "Quelle.taf");
    EXPECT_FALSE(unlesbar.Commit());
    EXPECT_FALSE(fs::exists(tmp("m.taf")));

    testenv::WriteFile(tmp("disk/full.taf"), "kept");
    disk.Fill(1 << 20);
    {
        platform::WorkFile full(tmp("disk/full.taf"));
        EXPECT_EQ(full.CopyFrom(quer.fd, "src.taf", 0, 4 << 20), -1);
        EXPECT_EQ(full.ErrorNumber(), ENOSPC) << full.Error();
        // the file the user knows, never its work file
        EXPECT_EQ(full.Error().rfind(tmp("disk/full.taf") + "\r\n", 0), 0u) << full.Error();
        EXPECT_EQ(full.Error().find(".~wrk"), std::string::npos) << full.Error();
        EXPECT_FALSE(full.Commit());
    }
    EXPECT_EQ(testenv::ReadFile(tmp("disk/full.taf")), "kept");
    EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(tmp("disk/full.taf"))));
}

// The check before a file the user owns is rewritten: only a write the
// rename beside it would let through is refused here (the owner's write bit
// off, for root too); a missing file, a folder and a writable file pass.
TEST_F(WorkFileTest, AWriteProtectedFileIsRefusedBeforeItsRewrite)
{
    testenv::WriteFile(tmp("f.ini"), "x");
    fs::create_directories(tmp("ordner"));
    struct Case {
        const char* what;
        std::string path;
        mode_t mode;   // 0: left as it is
        bool refused;
    };
    const Case cases[] = {
        {"writable", tmp("f.ini"), 0644, false},
        {"read-only", tmp("f.ini"), 0444, true},
        {"the owner's bit off, the others' on", tmp("f.ini"), 0466, true},
        {"no permission at all", tmp("f.ini"), 0, true},
        {"missing", tmp("fehlt.ini"), 0, false},
        {"a folder", tmp("ordner"), 0, false},
    };
    for (const Case& c : cases) {
        if (fs::is_regular_file(c.path))
            ::chmod(c.path.c_str(), c.mode);
        std::string error = "vorher";
        int err = -1;
        EXPECT_EQ(platform::MayRewriteOrRefuse(c.path, &error, &err), !c.refused) << c.what;
        EXPECT_EQ(platform::RewriteRefusal(c.path).empty(), !c.refused) << c.what;
        if (c.refused) {
            EXPECT_EQ(error, "Die Datei ist schreibgeschützt und wird nicht verändert.") << c.what;
            EXPECT_EQ(err, 0) << c.what;
        } else {
            EXPECT_EQ(error, "vorher") << c.what << ": untouched";
        }
    }
    ::chmod(tmp("f.ini").c_str(), 0644);
}

// A link at a name the program rewrites (a draws text kept in a synchronised
// folder, settings, a log) stays a link: every writer's bytes land in the
// file it names, in its folder, with the mode the user gave it.
TEST_F(WorkFileTest, ALinkAtTheNameStaysAndItsFileIsWritten)
{
    struct Writer {
        const char* what;
        std::function<bool(const std::string& name)> write;
        const char* bytes;
        bool keepsMode = true;   // a move brings the made file's own
    };
    const std::string quelle = tmp("quelle.txt");
    const std::vector<Writer> writers = {
        {"a work file",
         [](const std::string& n) {
             platform::WorkFile f(n);
             return f.Write("neu", 3) && f.Commit();
         },
         "neu"},
        {"a whole text", [](const std::string& n) { return platform::WriteFileAtomic(n, "neu"); }, "neu"},
        {"a copy", [&](const std::string& n) { return platform::CopyFileAtomic(quelle, n); }, "kopiert"},
        {"a made file moved into place",
         [&](const std::string& n) {
             testenv::WriteFile(tmp("gemacht.txt"), "bewegt");
             return platform::MoveMadeFile(tmp("gemacht.txt"), n);
         },
         "bewegt", false},
        {"a settings key",
         [](const std::string& n) { return platform::profile::WriteString("S", "K", "neu", n); }, "[S]\r\nK=neu\r\n"},
    };
    struct Link {
        const char* what;
        bool chain, relative, targetThere;
        // the name reached through a link to its folder one level deeper: a
        // user's file lies where the link's text leads from that path
        bool throughFolder = false;
    };
    const Link links[] = {
        {"a link", false, false, true},
        {"a relative link", false, true, true},
        {"a link to a link", true, true, true},
        {"a link to a free name", false, false, false},
        {"a relative link in a linked folder", false, true, true, true},
        {"a relative chain in a linked folder", true, true, true, true},
    };
    testenv::WriteFile(quelle, "kopiert");
    int round = 0;
    for (const Writer& w : writers)
        for (const Link& l : links) {
            SCOPED_TRACE(std::string(w.what) + " through " + l.what);
            const std::string hier = tmp("Programm" + std::to_string(++round)), dort = tmp("Sync" + std::to_string(round));
            fs::create_directories(hier);
            fs::create_directories(dort);
            std::string name = hier + "/QXZQ2.TXT";
            const std::string ziel = dort + "/QXZQ2.TXT";
            if (l.targetThere) {
                testenv::WriteFile(ziel, "[S]\r\nK=alt\r\n");
                fs::permissions(ziel, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            }
            const std::string rel = "../Sync" + std::to_string(round) + "/QXZQ2.TXT";
            if (l.chain) {
                fs::create_symlink(rel, hier + "/zwischen");
                fs::create_symlink("zwischen", name);
            } else {
                fs::create_symlink(l.relative ? rel : ziel, name);
            }
            const std::string zugang = tmp("Zugang" + std::to_string(round)),
                              lexikalisch = zugang + "/Sync" + std::to_string(round) + "/QXZQ2.TXT";
            if (l.throughFolder) {
                fs::create_directories(fs::path(lexikalisch).parent_path());
                testenv::WriteFile(lexikalisch, "fremd");
                fs::create_symlink(hier, zugang + "/Ort");
                name = zugang + "/Ort/QXZQ2.TXT";
            }
            ASSERT_TRUE(w.write(name));
            if (l.throughFolder) {
                EXPECT_EQ(testenv::ReadFile(lexikalisch), "fremd") << "the link's text joined to the path";
                EXPECT_EQ(std::distance(fs::directory_iterator(fs::path(lexikalisch).parent_path()), {}), 1);
            }
            EXPECT_TRUE(fs::is_symlink(name)) << "the link stays";
            EXPECT_EQ(testenv::ReadFile(ziel), w.bytes);
            if (l.targetThere && w.keepsMode) {
                EXPECT_EQ(fs::status(ziel).permissions() & fs::perms::all,
                          fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
            }
            for (const std::string& folder : {hier, dort})
                for (const auto& e : fs::directory_iterator(folder))
                    EXPECT_EQ(platform::WorkTargetOf(e.path().string()), "") << e.path() << " left";
        }
}

// A device, pipe, socket or folder at a name the program rewrites, or at
// the end of a link there, is named with what it is and left exactly as it
// was, also for root, whom the system would let rename over a device: the
// link stays, the device keeps its numbers, no work file is left.
TEST_F(WorkFileTest, WhatIsNoFileAtTheTargetStaysWhatItIs)
{
    struct Writer {
        const char* what;
        std::function<bool(const std::string& name, std::string* why)> write;
    };
    const std::string quelle = tmp("quelle.txt");
    testenv::WriteFile(quelle, "kopiert");
    const std::vector<Writer> writers = {
        {"a work file",
         [](const std::string& n, std::string* why) {
             platform::WorkFile f(n);
             const bool ok = f.Write("neu", 3) && f.Commit();
             *why = f.Error();
             return ok;
         }},
        {"a whole text", [](const std::string& n, std::string* why) { return platform::WriteFileAtomic(n, "neu", why); }},
        {"a copy", [&](const std::string& n, std::string* why) { return platform::CopyFileAtomic(quelle, n, why); }},
        {"a made file moved into place",
         [&](const std::string& n, std::string* why) {
             testenv::WriteFile(tmp("gemacht.txt"), "bewegt");
             return platform::MoveMadeFile(tmp("gemacht.txt"), n, why);
         }},
    };
    struct Special {
        const char* what;
        std::function<bool(const std::string& at)> make;
        const char* words;
    };
    const Special specials[] = {
        {"a character device", [](const std::string& at) { return ::mknod(at.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) == 0; },
         "sondern ein Gerät ("},
        {"a pipe", [](const std::string& at) { return ::mkfifo(at.c_str(), 0644) == 0; }, "sondern eine Pipe ("},
        {"a socket",
         [](const std::string& at) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un a{};
             a.sun_family = AF_UNIX;
             std::snprintf(a.sun_path, sizeof a.sun_path, "%s", at.c_str());
             const bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
             ::close(fd);
             return ok;
         },
         "sondern ein Socket ("},
        {"a folder", [](const std::string& at) { return fs::create_directory(at + "/"); }, "sondern ein Ordner"},
    };
    int round = 0;
    for (const Writer& w : writers)
        for (const Special& sp : specials)
            for (const bool linked : {false, true}) {
                SCOPED_TRACE(std::string(w.what) + " at " + sp.what + (linked ? " through a link" : ""));
                const std::string hier = tmp("Hier" + std::to_string(++round)), dort = tmp("Dort" + std::to_string(round));
                fs::create_directories(hier);
                fs::create_directories(dort);
                const std::string name = hier + "/K2.dat", ziel = linked ? dort + "/geraet" : name;
                ASSERT_TRUE(sp.make(ziel)) << std::strerror(errno);
                if (linked)
                    fs::create_symlink(ziel, name);
                struct stat vor {};
                ASSERT_EQ(::lstat(ziel.c_str(), &vor), 0);
                std::string why;
                EXPECT_FALSE(w.write(name, &why));
                EXPECT_EQ(why.rfind(ziel + "\r\n", 0), 0u) << why;
                EXPECT_NE(why.find(sp.words), std::string::npos) << why;
                struct stat nach {};
                ASSERT_EQ(::lstat(ziel.c_str(), &nach), 0);
                EXPECT_EQ(nach.st_mode, vor.st_mode);
                EXPECT_EQ(nach.st_ino, vor.st_ino);
                EXPECT_EQ(nach.st_rdev, vor.st_rdev);
                if (linked) {
                    EXPECT_EQ(fs::read_symlink(name), ziel) << "the link stays";
                }
                for (const std::string& folder : {hier, dort})
                    for (const auto& e : fs::directory_iterator(folder))
                        EXPECT_EQ(platform::WorkTargetOf(e.path().string()), "") << e.path() << " left";
            }
}

// Another user's link in a folder others may write to leads nowhere: no
// writer writes through it, no reader or copy reads through it, each says
// why, and the user's file it names keeps its bytes and gives none. The
// user's own link there, and another's in a folder only its owner writes
// to, are followed as before (the system's rule for shared folders).
TEST_F(WorkFileTest, AnotherUsersLinkInASharedFolderLeadsNowhere)
{
    struct Door {
        const char* what;
        std::function<bool(const std::string& name, std::string* why)> use;
    };
    const std::string quelle = tmp("quelle.txt"), kopie = tmp("Kopie/kopie.txt");
    testenv::WriteFile(quelle, "kopiert");
    fs::create_directories(tmp("Kopie"));
    const std::vector<Door> doors = {
        {"a work file",
         [](const std::string& n, std::string* why) {
             platform::WorkFile f(n);
             const bool ok = f.Write("neu", 3) && f.Commit();
             *why = f.Error();
             return ok;
         }},
        {"a copy onto it", [&](const std::string& n, std::string* why) { return platform::CopyFileAtomic(quelle, n, why); }},
        {"a made file moved onto it",
         [&](const std::string& n, std::string* why) {
             testenv::WriteFile(tmp("gemacht.txt"), "bewegt");
             return platform::MoveMadeFile(tmp("gemacht.txt"), n, why);
         }},
        {"an append", [](const std::string& n, std::string* why) { return platform::AppendToFile(n, "neu", why); }},
        {"a copy of it", [&](const std::string& n, std::string* why) { return platform::CopyFileAtomic(n, kopie, why); }},
        {"a read",
         [](const std::string& n, std::string* why) {
             return platform::ReadBounded(n, platform::kTestDriverFile, nullptr, why).has_value();
         }},
    };
    struct Case {
        const char* what;
        mode_t folderMode;
        uid_t linkOwner;
        bool followed;
    };
    const Case cases[] = {
        {"another's link in a folder open to all", 01777, 65534, false},
        {"another's link in a folder its group writes to", 0775, 65534, false},
        {"the user's own link in a folder open to all", 01777, ::geteuid(), true},
        {"another's link in a folder only its owner writes to", 0755, 65534, true},
    };
    int round = 0;
    for (const Door& d : doors)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(d.what) + ", " + c.what);
            const std::string geteilt = tmp("Geteilt" + std::to_string(++round)), eigen = tmp("Eigen" + std::to_string(round));
            fs::create_directories(geteilt);
            fs::create_directories(eigen);
            fs::remove(kopie);
            const std::string name = geteilt + "/L.ini", datei = eigen + "/Geheim.ini";
            testenv::WriteFile(datei, "Schwertfisch");
            ASSERT_EQ(::chmod(datei.c_str(), 0600), 0);
            fs::create_symlink(datei, name);
            ASSERT_EQ(::lchown(name.c_str(), c.linkOwner, c.linkOwner), 0) << std::strerror(errno);
            ASSERT_EQ(::chmod(geteilt.c_str(), c.folderMode), 0);
            std::string why;
            const bool ok = d.use(name, &why);
            EXPECT_TRUE(fs::is_symlink(name)) << "the link stays";
            for (const std::string& folder : {geteilt, eigen})
                for (const auto& e : fs::directory_iterator(folder))
                    EXPECT_EQ(platform::WorkTargetOf(e.path().string()), "") << e.path() << " left";
            if (c.followed) {
                EXPECT_TRUE(ok) << why;
                continue;
            }
            EXPECT_FALSE(ok);
            EXPECT_NE(why.find("Verknüpfung eines anderen Benutzers"), std::string::npos) << why;
            EXPECT_EQ(testenv::ReadFile(datei), "Schwertfisch") << "written through";
            EXPECT_FALSE(fs::exists(kopie)) << "its bytes copied";
        }
}

// A copy is never more open than the file it copies: a backup of a file
// only its owner may read is no more readable to others, and one of an
// open file keeps the mode a new file gets. A pipe as the source is
// refused at once, never waited on, and leaves no work file.
TEST_F(WorkFileTest, ACopyIsNoMoreOpenThanItsSourceAndNeverWaitsOnAPipe)
{
    struct Case {
        const char* what;
        mode_t source;
        std::optional<mode_t> target;   // an old copy there and its mode
        mode_t want;
    };
    const Case cases[] = {
        {"a private file, copied anew", 0600, std::nullopt, 0600},
        {"a private file over an open copy", 0600, 0644, 0600},
        {"an open file over a private copy", 0644, 0600, 0600},
        {"a file its group may write, copied anew", 0664, std::nullopt, 0644},
    };
    const mode_t mask = ::umask(022);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string von = tmp("Woche.ini"), nach = tmp("Woche.qxt.~in0");
        fs::remove(nach);
        testenv::WriteFile(von, "[DATEI]\r\n");
        ASSERT_EQ(::chmod(von.c_str(), c.source), 0);
        if (c.target) {
            testenv::WriteFile(nach, "alt");
            ASSERT_EQ(::chmod(nach.c_str(), *c.target), 0);
        }
        std::string why;
        ASSERT_TRUE(platform::CopyFilesAtomic({{von, nach}}, &why)) << why;
        EXPECT_EQ(testenv::ReadFile(nach), "[DATEI]\r\n");
        struct stat st {};
        ASSERT_EQ(::stat(nach.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, c.want);
    }
    ::umask(mask);

    const std::string pipe = tmp("Pipe/QXZQ2.TXT"), ziel = tmp("Save/QXZQ2.TXT");
    fs::create_directories(tmp("Pipe"));
    fs::create_directories(tmp("Save"));
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
    // should the copy wait on the pipe after all, a writer lets it go on so
    // that the check below fails instead of the test hanging
    std::atomic<bool> done{false};
    std::thread loesen([&] {
        for (int i = 0; i < 500 && !done; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        if (!done) {
            const int fd = ::open(pipe.c_str(), O_RDWR);
            (void)!::write(fd, "x", 1);
            ::close(fd);
        }
    });
    std::string why;
    int err = 0;
    EXPECT_FALSE(platform::CopyFilesAtomic({{pipe, ziel}}, &why, &err));
    done = true;
    loesen.join();
    EXPECT_EQ(err, platform::kNotRegular);
    EXPECT_NE(why.find("sondern eine Pipe"), std::string::npos) << why;
    EXPECT_FALSE(fs::exists(ziel));
    for (const auto& e : fs::directory_iterator(tmp("Save")))
        ADD_FAILURE() << e.path() << " left";
}

// A file put back as it was: its bytes again, or no file where it had none.
// One that is so already keeps its inode (not rewritten); one that cannot go
// is named with its reason.
TEST_F(WorkFileTest, AFilePutBackIsAsItWas)
{
    struct Case {
        const char* what;
        std::function<void(const std::string&)> now;   // what lies there at the put-back
        std::optional<std::string> before;              // nullopt: no file
        bool ok;
        bool sameInode;
    };
    auto file = [](const char* bytes) { return [bytes](const std::string& p) { testenv::WriteFile(p, bytes); }; };
    const Case cases[] = {
        {"changed: its bytes again", file("neu"), std::string("alt"), true, false},
        {"made where none was: gone", file("neu"), std::nullopt, true, false},
        {"already as it was: left alone", file("alt"), std::string("alt"), true, true},
        {"already gone: nothing to do", [](const std::string&) {}, std::nullopt, true, false},
        {"a folder where none was: named", [](const std::string& p) { fs::create_directories(p + "/drin"); },
         std::nullopt, false, false},
        {"a pipe where none was: named", [](const std::string& p) { ::mkfifo(p.c_str(), 0644); }, std::nullopt, false,
         false},
        {"a device where none was: named",
         [](const std::string& p) { ::mknod(p.c_str(), S_IFCHR | 0666, ::makedev(1, 3)); }, std::nullopt, false, false},
        // decided on what lies there, not on what a link there names
        {"a link to a file where none was: named, the link and its file kept",
         [this](const std::string& p) {
             testenv::WriteFile(tmp("aussen.txt"), "draußen");
             fs::create_symlink(tmp("aussen.txt"), p);
         },
         std::nullopt, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string p = tmp("Liste.ini");
        fs::remove_all(p);
        c.now(p);
        struct stat vor {};
        ::lstat(p.c_str(), &vor);
        std::string why;
        int err = 0;
        EXPECT_EQ(platform::PutBackFile(p, c.before ? std::optional<std::string_view>(*c.before) : std::nullopt, &why,
                                        &err),
                  c.ok);
        if (!c.ok) {
            EXPECT_EQ(why.rfind(p + "\r\n", 0), 0u) << why;
            EXPECT_NE(err, 0);
            struct stat nach {};
            ASSERT_EQ(::lstat(p.c_str(), &nach), 0) << "still there";
            EXPECT_EQ(nach.st_mode, vor.st_mode);
            EXPECT_EQ(nach.st_ino, vor.st_ino);
            continue;
        }
        if (c.before) {
            EXPECT_EQ(testenv::ReadFile(p), *c.before);
            struct stat nach {};
            ::lstat(p.c_str(), &nach);
            EXPECT_EQ(nach.st_ino == vor.st_ino, c.sameInode);
        } else {
            EXPECT_FALSE(fs::exists(p));
        }
        EXPECT_FALSE(fs::exists(platform::WorkFile::PathFor(p)));
    }
}

} // namespace
} // namespace test_WorkFile_cases
