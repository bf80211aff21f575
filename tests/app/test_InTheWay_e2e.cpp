// What lies in the way of the even distribution, the base-tip extraction
// and the mixing, at a name each writes beside the list or the base (its
// work file, journal, companion, candidate list, rest list): a folder, a
// pipe or a link to a device is named in one box for what it is, the run
// changes nothing (the list, its companion and every other file of the
// folder stay byte for byte) and the thing in the way stays exactly as it
// is, root running the program included. A name the program may pass over
// (the candidate list's, the rest list's) is passed over unnamed. The same
// holds for a full or read-only disk, an immutable or write-protected list
// or companion, a base that is no file, and RESET after a step that failed.
#include "SmallDisk.h"
#include "WriterRuns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace test_InTheWay_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

enum class Kind { Folder, Pipe, DeviceLink, DanglingLink };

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
    // met only where the name is passed over
    {Kind::DanglingLink, "a link to nothing", "", ""},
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
    // The folder with what it holds moved onto a small disk of its own
    // (unmounted with the disk), when the system lets the test mount one.
    std::unique_ptr<SmallDisk> onADiskOfItsOwn(const std::string& folder)
    {
        const std::string aside = tmp("beiseite");
        fs::remove_all(aside);
        fs::copy(folder, aside, fs::copy_options::recursive);
        auto disk = std::make_unique<SmallDisk>(folder, size_t{1} << 20);
        if (disk->Mounted())
            fs::copy(aside, folder, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return disk;
    }
    // the folder's end after each round of a sweep, by free pages
    std::vector<std::pair<size_t, std::map<std::string, std::string>>> ends_;

    std::string device() { return tmp("Geraete/nichts"); }
    std::string nowhere() { return tmp("nirgends/Ziel"); }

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
        case Kind::DanglingLink:
            fs::create_symlink(nowhere(), path);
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
        case Kind::DanglingLink:
            if (!S_ISLNK(st.st_mode) || fs::read_symlink(path) != nowhere())
                return "the link replaced";
            return fs::exists(fs::path(nowhere()).parent_path()) ? "written through" : "";
        }
        return "?";
    }
};

// A step by its run's name, printed bare so that ctest takes it for the
// case's name.
struct Step {
    std::string run;
};
void PrintTo(const Step& s, std::ostream* os)
{
    *os << s.run;
}

class InTheWayStepE2E : public InTheWayE2E, public ::testing::WithParamInterface<Step> {};

// The journal and the companion are met by the list's opening first, which
// passes over what is no file there; the step that needs the name names it,
// once. The even distribution meets the list's companion only there: without
// it the list has no number choice, so the window loads no base.
TEST_P(InTheWayStepE2E, AFolderAPipeOrADeviceAtANameTheStepWritesIsNamedOnceAndLeftAsItIs)
{
    struct Case {
        const char* run;
        const char* name;                  // in the run's folder: the list's, or the base's
        std::vector<std::string> answers;  // in place of the run's own ({}: its own)
        // boxes that name it (0: passed over, as a link to nothing there is
        // too)
        int naming;
    };
    const std::vector<std::string> one = {"msgbox OK"};
    const Case cases[] = {
        // the rows' side file takes another name of the program's own
        {"Gleichverteilung", "Zahlen.qxt.~tmp", {}, 0},
        {"Gleichverteilung", "Zahlen.qxt.~jrn", one, 1},
        {"Gleichverteilung", "Basis-01.ini", one, 1},
        {"Gleichverteilung", ".TIRVO-Gleichverteilung.qx$", {}, 0},
        {"Gleichverteilung", "Basis-01.qxt", {}, 0},
        {"BasistippExtrahieren", "Zahlen.qxt.~tmp", {}, 0},
        {"BasistippExtrahieren", "Zahlen.qxt.~jrn", one, 1},
        {"BasistippExtrahieren", "Zahlen.ini", one, 1},
        // the mixing's work file takes another name of the program's own
        {"Mischen", "Woche.qxt.~mix", {}, 0},
        {"Mischen", "Woche.qxt.~jrn", one, 1},
        {"Mischen", "Woche.ini", one, 1},
    };
    for (const Case& c : cases)
        for (const KindOf& k : kKinds) {
            if (c.run != GetParam().run || (k.kind == Kind::DanglingLink && c.naming != 0))
                continue;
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
// through and the run meets the full disk), read-only, or the list or its
// companion immutable or write-protected (which root could write through;
// the program keeps to it). One box gives the reason, and no file of the
// folder changes: a companion that may not take the step's keys keeps the
// list as it was too. The mixing writes no companion.
TEST_F(InTheWayE2E, AFullOrProtectedDiskIsNamedOnceAndNothingChanges)
{
    enum Cause { Full, ReadOnly, Immutable, Protected };
    struct Case {
        const char* run;
        Cause cause;
        bool companion;                     // the cause on the companion, else on the list
        std::vector<std::string> answers;   // {}: the run's own
        const char* reason;                 // in the one box that gives it
        std::vector<std::string> script = {};   // {}: the run's own
        const char* names = nullptr;        // the file that box names (nullptr: the list or companion the cause is on)
    };
    const std::vector<std::string> one = {"msgbox OK"};
    const char* voll = "Kein Speicherplatz mehr auf dem Datenträger";
    const char* geschuetzt = "Die Datei ist schreibgeschützt und wird nicht verändert.";
    const Case cases[] = {
        {"Gleichverteilung", Full, false, {}, voll},
        // the load writes its candidate list beside the base: refused there
        {"Gleichverteilung", ReadOnly, false, one, "Schreibgeschützt (",
         {"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + eigene(), "dblclick File1 Basis.qxt",
          "click cmdButton(0)"},
         ".TIRVO-Gleichverteilung.qx$"},
        {"Gleichverteilung", Immutable, false, {}, "ist unveränderlich"},
        {"Gleichverteilung", Protected, false, {}, "ist schreibgeschützt"},
        {"Gleichverteilung", Immutable, true, {}, "Schreibgeschützt ("},
        {"Gleichverteilung", Protected, true, {}, geschuetzt},
        {"BasistippExtrahieren", Full, false, {}, voll},
        {"BasistippExtrahieren", ReadOnly, false, one, "schreibgeschützten Datenträger"},
        {"BasistippExtrahieren", Immutable, false, one, "ist unveränderlich"},
        {"BasistippExtrahieren", Protected, false, one, "ist schreibgeschützt"},
        {"BasistippExtrahieren", Immutable, true, {}, "Schreibgeschützt ("},
        {"BasistippExtrahieren", Protected, true, {}, geschuetzt},
        {"Mischen", Full, false, {}, voll},
        {"Mischen", ReadOnly, false, one, "schreibgeschützten Datenträger"},
        {"Mischen", Immutable, false, one, "ist unveränderlich"},
        {"Mischen", Protected, false, one, "ist schreibgeschützt"},
    };
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.run) + ", cause " + std::to_string(c.cause) +
                     (c.companion ? " on the companion" : ""));
        fs::remove_all(home());
        prepareFolder();
        const bool mischen = std::string(c.run) == "Mischen";
        const std::string folder = mischen ? tips() : eigene();
        const std::string target = folder + (mischen ? "/Woche" : "/Zahlen") + (c.companion ? ".ini" : ".qxt");
        const auto platte = onADiskOfItsOwn(folder);
        SmallDisk& disk = *platte;
        if (!disk.Mounted())
            GTEST_SKIP() << "no disk of its own: " << disk.Why();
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
            fest = std::make_unique<ImmutableFile>(target);
            if (!fest->Set())
                GTEST_SKIP() << "no immutable files on this disk";
            break;
        case Protected:
            fs::permissions(target, readOnly);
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
        std::vector<std::string> giving;
        for (const std::string& l : lines)
            if (l.starts_with("msgbox\t") && l.find(c.reason) != std::string::npos)
                giving.push_back(l);
        EXPECT_EQ(giving.size(), 1u) << r.result.log;
        const std::string named = c.names ? folder + "/" + c.names : target;
        for (const std::string& l : giving)
            EXPECT_NE(l.find(named + "\\n"), std::string::npos) << "not named: " << named << "\n" << l;
        if (c.cause == Protected) {
            EXPECT_EQ(fs::status(target).permissions() & fs::perms::all, readOnly) << "made writable";
        }
        EXPECT_EQ(RegularFiles(folder), before) << "a file of the folder changed";
        for (const auto& e : fs::directory_iterator(folder))
            EXPECT_FALSE(e.path().string().ends_with(".~wrk")) << e.path() << " left";
    }
}

// The list's folder on a disk of its own with one page more free from run
// to run, so the disk fills at each file of the step in turn (the work
// rows, the journal, the companion, the rest list and its companion): every
// run ends with the folder as it was and one box saying the disk is full,
// or with the step complete, as on a disk with room (a run that ends as it
// was claims no file it could not put back). Nothing of the step is left
// beside the list.
TEST_F(InTheWayE2E, ADiskFullAtAnyFileOfTheStepLeavesTheFolderAsBeforeOrComplete)
{
    struct Case {
        const char* run;
        size_t pages;   // free pages tried, from 0 (1 for the even distribution, whose load needs one)
    };
    const char* voll = "Kein Speicherplatz mehr auf dem Datenträger";
    // rows in any order: the mixing's draws differ from run to run
    const auto state = [](const std::string& folder) {
        std::map<std::string, std::string> out = RegularFiles(folder);
        for (auto& [name, bytes] : out)
            if (name.ends_with(".qxt")) {
                std::vector<std::string> rows;
                for (size_t at = 0; at + sizeof(TippSatz) <= bytes.size(); at += sizeof(TippSatz))
                    rows.push_back(bytes.substr(at, sizeof(TippSatz)));
                std::sort(rows.begin(), rows.end());
                bytes.clear();
                for (const std::string& r : rows)
                    bytes += r;
            }
        return out;
    };
    for (const Case& c : {Case{"Gleichverteilung", 8}, Case{"BasistippExtrahieren", 3}, Case{"Mischen", 3}}) {
        const bool mischen = std::string(c.run) == "Mischen";
        for (size_t k = std::string(c.run) == "Gleichverteilung" ? 1 : 0; k <= c.pages + 1; ++k) {
            // the last round has room: its end is the complete step
            const bool room = k == c.pages + 1;
            SCOPED_TRACE(std::string(c.run) + (room ? ", room" : ", free pages " + std::to_string(k)));
            fs::remove_all(home());
            prepareFolder();
            const std::string folder = mischen ? tips() : eigene();
            const auto platte = onADiskOfItsOwn(folder);
            SmallDisk& disk = *platte;
            if (!disk.Mounted())
                GTEST_SKIP() << "no disk of its own: " << disk.Why();
            const auto before = state(folder);
            if (!room)
                disk.Fill(4096 * k);
            const RunResult r = runLogged(runNamed(c.run));
            disk.Unblock();
            EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
            const auto after = state(folder);
            const auto lines = platform::SplitLines(r.result.log);
            const auto full = std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.starts_with("msgbox\t") && l.find(voll) != std::string::npos;
            });
            if (room) {
                EXPECT_EQ(full, 0);
                EXPECT_NE(after, before) << "the step changed nothing";
                // every earlier round ended as before or as this one
                for (const auto& [pages, end] : ends_)
                    EXPECT_TRUE(end == before || end == after) << c.run << " with " << pages << " free pages";
            } else {
                ends_.emplace_back(k, after);
                EXPECT_EQ(full, after == before ? 1 : 0) << r.result.log;
                // files as they were: no box claims one could not be put back
                if (after == before) {
                    EXPECT_EQ(r.result.log.find("konnte nicht zurückgesetzt"), std::string::npos) << r.result.log;
                }
            }
            for (const auto& e : fs::directory_iterator(folder)) {
                const std::string name = e.path().filename().string();
                for (const char* left : {".~wrk", ".~tmp", ".~jrn", ".~mix", ".qx$"})
                    EXPECT_FALSE(name.ends_with(left)) << name << " left";
            }
        }
        ends_.clear();
    }
}

// The base the even distribution loads or the extraction reads is a pipe,
// a link to a device or a folder (which the distribution's file list does
// not show): one box names it once for what it is, and the list stays.
TEST_F(InTheWayE2E, ABaseThatIsNoFileIsNamedOnce)
{
    struct Case {
        const char* run;
        Kind kind;
        std::vector<std::string> script;   // {}: the run's own
    };
    const std::vector<std::string> laden = {"key frmMain Escape", "click mnuEdit(14)", "set Dir1 " + eigene(),
                                            "dblclick File1 Basis.qxt", "click cmdButton(0)"};
    const Case cases[] = {
        {"Gleichverteilung", Kind::Pipe, laden},
        {"Gleichverteilung", Kind::DeviceLink, laden},
        {"BasistippExtrahieren", Kind::Folder, {}},
        {"BasistippExtrahieren", Kind::Pipe, {}},
        {"BasistippExtrahieren", Kind::DeviceLink, {}},
    };
    for (const Case& c : cases) {
        const KindOf& k = kKinds[static_cast<size_t>(c.kind)];
        SCOPED_TRACE(std::string(c.run) + ", " + k.name + " as the base");
        fs::remove_all(home());
        prepareFolder();
        if (const std::string why = plant(c.kind, basis_()); !why.empty())
            GTEST_SKIP() << k.name << " cannot be made: " << why;
        const auto before = RegularFiles(eigene());
        WriterRun run = runNamed(c.run);
        if (!c.script.empty())
            run.script = c.script;
        const RunResult r = runLogged(run);
        EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
        EXPECT_EQ(fate(c.kind, basis_()), "");
        std::vector<std::string> naming;
        for (const std::string& l : platform::SplitLines(r.result.log))
            if (l.starts_with("msgbox\t") && l.find(basis_()) != std::string::npos)
                naming.push_back(l);
        if (naming.size() != 1) {
            ADD_FAILURE() << naming.size() << " boxes name it:\n" << r.result.log;
            continue;
        }
        EXPECT_NE(naming[0].find(std::string("sondern ") + k.words), std::string::npos) << naming[0];
        EXPECT_EQ(naming[0].find(basis_()), naming[0].rfind(basis_())) << "named twice: " << naming[0];
        EXPECT_EQ(RegularFiles(eigene()), before);
    }
}

// A mixing that fails at its work file (every name it could take held) is no change: RESET of the
// shortening before it brings the list back without asking about later
// work, as it does when nothing ran; after a mixing that ran it asks.
TEST_F(InTheWayE2E, AFailedMixingLeavesResetAsItWas)
{
    struct Case {
        const char* was;
        std::optional<Kind> atMix;         // what lies at the work file's name
        std::vector<std::string> answers;  // the mixing's and RESET's
        bool back;                         // the list as before the shortening at the end
    };
    const Case cases[] = {
        {"a folder at the work file", Kind::Folder, {"input 2", "msgbox OK"}, true},
        {"a pipe at the work file", Kind::Pipe, {"input 2", "msgbox OK"}, true},
        // the mixing ran: RESET asks, and No keeps the mixed rows
        {"nothing in the way", std::nullopt, {"input 2", "msgbox OK", "msgbox No"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.was);
        fs::remove_all(home());
        prepareFolder();
        const std::string vorher = ReadFile(list());
        if (c.atMix) {
            ASSERT_EQ(plant(*c.atMix, list() + ".~mix"), "");
            // and every other name the work file could take held by a folder
            const fs::path l = list();
            for (int n = 1; n <= 64; ++n)
                fs::create_directories(l.parent_path() / (".TIRVO-" + std::to_string(n) + "." +
                                                          l.filename().string() + ".~mix") / "x");
        }
        WriterRun run = runNamed("Mischen");
        run.script = {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", "copy " + list() + " " + tmp("kurz.qxt"),
                      "cell Grid1 2 6 right", "click mnuMainGridKontext(0)", "click cmdShorten"};
        run.answers = c.answers;
        const RunResult r = runLogged(run);
        EXPECT_EQ(r.result.exitCode, 0) << r.result.log;
        EXPECT_LT(fs::file_size(tmp("kurz.qxt")), vorher.size()) << "not shortened";
        EXPECT_EQ(ReadFile(list()) == vorher, c.back) << r.result.log;
        if (c.atMix) {
            EXPECT_EQ(fate(*c.atMix, list() + ".~mix"), "");
        }
    }
}

// ctest names each case by its step ("…LeftAsItIs/Mischen")
INSTANTIATE_TEST_SUITE_P(Steps, InTheWayStepE2E,
                         ::testing::Values(Step{"Gleichverteilung"}, Step{"BasistippExtrahieren"}, Step{"Mischen"}));

} // namespace
} // namespace test_InTheWay_e2e_cases
