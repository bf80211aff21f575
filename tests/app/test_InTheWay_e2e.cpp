// What lies in the way of the even distribution, the base-tip extraction
// and the mixing, at a name each writes beside the list or the base (its
// work file, journal, companion, candidate list, rest list): a folder, a
// pipe or a link to a device is named in one box for what it is, the run
// changes nothing (the list, its companion and every other file of the
// folder stay byte for byte) and the thing in the way stays exactly as it
// is, root running the program included. A name the program may pass over
// (the candidate list's, the rest list's) is passed over unnamed.
#include "SmallDisk.h"
#include "WriterRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace test_InTheWay_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

enum class Kind { Folder, Pipe, DeviceLink };

struct KindOf {
    Kind kind;
    const char* name;
    const char* words;   // what the step's own box calls it
    const char* noun;    // what every box naming it says
};
constexpr KindOf kKinds[] = {
    {Kind::Folder, "a folder", "ein Ordner", "Ordner"},
    {Kind::Pipe, "a pipe", "eine Pipe", "Pipe"},
    {Kind::DeviceLink, "a link to a device", "ein Gerät", "Gerät"},
};

// The regular files of a folder (links not followed) with their bytes.
std::map<std::string, std::string> RegularFiles(const std::string& dir)
{
    std::map<std::string, std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        struct stat st {};
        if (::lstat(e.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            out[e.path().filename().string()] = ReadFile(e.path().string());
    }
    return out;
}

class InTheWayE2E : public WriterRunsE2E {
protected:
    std::string device() { return tmp("Geraete/nichts"); }

    // Puts `kind` at `path`: "" or why it could not.
    std::string plant(Kind kind, const std::string& path)
    {
        fs::remove_all(path);
        switch (kind) {
        case Kind::Folder:
            fs::create_directories(path + "/innen");
            WriteFile(path + "/innen/datei.txt", "Eigene Datei");
            return {};
        case Kind::Pipe:
            return ::mkfifo(path.c_str(), 0644) == 0 ? std::string() : std::strerror(errno);
        case Kind::DeviceLink:
            fs::remove_all(tmp("Geraete"));
            fs::create_directories(tmp("Geraete"));
            if (::mknod(device().c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0)
                return std::strerror(errno);
            fs::create_symlink(device(), path);
            return {};
        }
        return "?";
    }
    // "" when what was planted at `path` is as it was, else what became of it.
    std::string fate(Kind kind, const std::string& path)
    {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            return "removed";
        switch (kind) {
        case Kind::Folder:
            if (!S_ISDIR(st.st_mode))
                return "no folder any more";
            return ReadFile(path + "/innen/datei.txt") == "Eigene Datei" ? "" : "its file changed";
        case Kind::Pipe:
            return S_ISFIFO(st.st_mode) ? "" : "no pipe any more";
        case Kind::DeviceLink: {
            if (!S_ISLNK(st.st_mode) || fs::read_symlink(path) != device())
                return "the link replaced";
            struct stat d {};
            if (::lstat(device().c_str(), &d) != 0 || !S_ISCHR(d.st_mode) || d.st_rdev != ::makedev(1, 3))
                return "the device replaced";
            return "";
        }
        }
        return "?";
    }
};

// The journal and the companion are met by the list's opening first, which
// names them in a box of its own; the step then names them once more. The
// even distribution meets the list's companion only there: without it the
// list has no number choice, so the window loads no base.
TEST_F(InTheWayE2E, AFolderAPipeOrADeviceAtANameTheRunWritesIsNamedOnceAndLeftAsItIs)
{
    struct Case {
        const char* run;
        const char* name;                  // in the run's folder: the list's, or the base's
        std::vector<std::string> answers;  // in place of the run's own ({}: its own)
        int naming;                        // boxes that name it: the opening's and the step's (0: passed over)
    };
    const std::string basis = "open " + basis_();
    const std::vector<std::string> one = {"msgbox OK"}, two = {"msgbox OK", "msgbox OK"};
    const Case cases[] = {
        {"Gleichverteilung", "Zahlen.qxt.~tmp", one, 1},
        {"Gleichverteilung", "Zahlen.qxt.~jrn", two, 2},
        {"Gleichverteilung", "Basis-01.ini", one, 1},
        {"Gleichverteilung", ".TIRVO-Gleichverteilung.qx$", {}, 0},
        {"Gleichverteilung", "Basis-01.qxt", {}, 0},
        {"BasistippExtrahieren", "Zahlen.qxt.~tmp", {"msgbox OK", basis, "msgbox OK"}, 1},
        {"BasistippExtrahieren", "Zahlen.qxt.~jrn", two, 2},
        {"BasistippExtrahieren", "Zahlen.ini", two, 2},
        {"Mischen", "Woche.qxt.~mix", {"input 2", "msgbox OK"}, 1},
        {"Mischen", "Woche.qxt.~jrn", two, 2},
        {"Mischen", "Woche.ini", two, 2},
    };
    for (const Case& c : cases)
        for (const KindOf& k : kKinds) {
            SCOPED_TRACE(std::string(c.run) + ", " + k.name + " at " + c.name);
            fs::remove_all(home());
            prepareFolder();
            WriterRun run = runNamed(c.run);
            const std::string folder = std::string(c.run) == "Mischen" ? tips() : eigene();
            const std::string path = folder + "/" + c.name;
            if (const std::string why = plant(k.kind, path); !why.empty())
                GTEST_SKIP() << k.name << " cannot be made: " << why;
            const auto before = RegularFiles(folder);
            if (!c.answers.empty())
                run.answers = c.answers;
            const RunResult r = runLogged(run);
            EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
            EXPECT_EQ(fate(k.kind, path), "");
            std::vector<std::string> naming;
            for (const std::string& l : platform::SplitLines(r.result.log))
                if (l.starts_with("msgbox\t") && l.find(c.name) != std::string::npos)
                    naming.push_back(l);
            if (static_cast<int>(naming.size()) != c.naming) {
                ADD_FAILURE() << naming.size() << " boxes name it:\n" << r.result.log;
                continue;
            }
            for (const std::string& l : naming)
                EXPECT_NE(l.find(k.noun), std::string::npos) << l;
            if (c.naming == 0)
                continue;
            EXPECT_NE(naming.back().find(std::string("sondern ") + k.words), std::string::npos) << naming.back();
            EXPECT_EQ(RegularFiles(folder), before) << "a file of the folder changed";
            for (const auto& e : fs::directory_iterator(folder))
                EXPECT_FALSE(e.path().string().ends_with(".~wrk")) << e.path() << " left";
        }
}

// The folder of the list (and the base) on a disk of its own: full (the
// even distribution leaves room for its candidate list, so the load goes
// through and the run meets the full disk), read-only, or the list
// immutable or write-protected (which root could write through; the program
// keeps to it). One box gives the reason, and no file of the folder changes.
TEST_F(InTheWayE2E, AFullOrProtectedDiskIsNamedOnceAndNothingChanges)
{
    enum Cause { Full, ReadOnly, Immutable, Protected };
    struct Case {
        const char* run;
        Cause cause;
        std::vector<std::string> answers;   // {}: the run's own
        const char* reason;                 // in the one box that gives it
        std::vector<std::string> script = {};   // {}: the run's own
    };
    const std::string basis = "open " + basis_();
    const std::vector<std::string> one = {"msgbox OK"};
    const char* voll = "Kein Speicherplatz mehr auf dem Datenträger";
    const Case cases[] = {
        {"Gleichverteilung", Full, {}, voll},
        // the load writes its candidate list beside the base: refused there
        {"Gleichverteilung", ReadOnly, one, "Schreibgeschützt (",
         {"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + eigene(), "dblclick File1 Basis.qxt",
          "click cmdButton(0)"}},
        {"Gleichverteilung", Immutable, {}, "ist unveränderlich"},
        {"Gleichverteilung", Protected, {}, "ist schreibgeschützt"},
        {"BasistippExtrahieren", Full, {}, voll},
        {"BasistippExtrahieren", ReadOnly, one, "schreibgeschützten Datenträger"},
        {"BasistippExtrahieren", Immutable, one, "ist unveränderlich"},
        {"BasistippExtrahieren", Protected, one, "ist schreibgeschützt"},
        {"Mischen", Full, {}, voll},
        {"Mischen", ReadOnly, one, "schreibgeschützten Datenträger"},
        {"Mischen", Immutable, one, "ist unveränderlich"},
        {"Mischen", Protected, one, "ist schreibgeschützt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.run) + ", cause " + std::to_string(c.cause));
        fs::remove_all(home());
        prepareFolder();
        const bool mischen = std::string(c.run) == "Mischen";
        const std::string folder = mischen ? tips() : eigene();
        const std::string list = folder + (mischen ? "/Woche.qxt" : "/Zahlen.qxt");
        const std::string aside = tmp("beiseite");
        fs::remove_all(aside);
        fs::copy(folder, aside, fs::copy_options::recursive);
        SmallDisk disk(folder, size_t{1} << 20);
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk of its own: " << disk.Why();
        fs::copy(aside, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const auto before = RegularFiles(folder);
        std::unique_ptr<ImmutableFile> fest;
        switch (c.cause) {
        case Full:
            disk.Fill(std::string(c.run) == "Gleichverteilung" ? 4096 : 0);
            break;
        case ReadOnly:
            ASSERT_TRUE(disk.ReadOnly(true));
            break;
        case Immutable:
            fest = std::make_unique<ImmutableFile>(list);
            if (!fest->Set())
                GTEST_SKIP() << "no immutable files on this disk";
            break;
        case Protected:
            fs::permissions(list, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
            break;
        }
        WriterRun run = runNamed(c.run);
        if (!c.answers.empty())
            run.answers = c.answers;
        if (!c.script.empty())
            run.script = c.script;
        const RunResult r = runLogged(run);
        fest.reset();
        disk.Unblock();
        EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
        const auto lines = platform::SplitLines(r.result.log);
        EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                                [&](const std::string& l) {
                                    return l.starts_with("msgbox\t") && l.find(c.reason) != std::string::npos;
                                }),
                  1)
            << r.result.log;
        if (c.cause == Protected)
            EXPECT_EQ(fs::status(list).permissions() & fs::perms::all,
                      fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read)
                << "made writable";
        EXPECT_EQ(RegularFiles(folder), before) << "a file of the folder changed";
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_FALSE(e.path().string().ends_with(".~wrk")) << e.path() << " left";
    }
}

} // namespace
} // namespace test_InTheWay_e2e_cases
