// A user's file at a name the program writes is never taken for the
// program's: for every action of the main window that writes, a first run
// collects every name the program made under the program folder and the
// user's folder it was given; then each of those names, and the names the
// program's earlier versions used, holds a file of the user's (a plain one,
// a write-protected one, a link to a file elsewhere) and the action runs
// again: every such file stays byte for byte, or the run stops at one box
// that names it.
#include "WriterRuns.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace test_PlantedFiles_e2e_cases {
namespace {

namespace fs = std::filesystem;
using namespace testenv;

// The actions every run is keyed by: an action of the table has a run or
// stands among those that write nothing, so a new action joins by itself.
TEST(PlantedFilesActions, EveryActionHasARunOrWritesNothing)
{
    const std::vector<WriterRun> runs = WriterRunsOf({});
    std::string missing, twice;
    for (const actions::Row& row : actions::Table()) {
        if (row.act == actions::Act::None)
            continue;
        const auto withRun = std::count_if(runs.begin(), runs.end(), [&](const WriterRun& r) { return r.act == row.act; });
        const auto quiet = std::count_if(QuietActions().begin(), QuietActions().end(),
                                         [&](const QuietAction& q) { return q.act == row.act; });
        const std::string name = row.caption && *row.caption ? row.caption : row.barCaption ? row.barCaption : "?";
        if (withRun + quiet == 0)
            missing += "\n  " + name;
        else if (withRun + quiet > 1)
            twice += "\n  " + name;
    }
    EXPECT_TRUE(missing.empty()) << "actions with neither a run nor a reason why they write nothing:" << missing;
    EXPECT_TRUE(twice.empty()) << "actions with a run and a reason, or two runs:" << twice;
    std::set<std::string> keys;
    for (const WriterRun& r : runs)
        EXPECT_TRUE(keys.insert(r.was).second) << "two runs named " << r.was;
}

// The program's own folders of data, settings, shipped libraries and help
// (DAT/, INI/, DLL/, Hilfe/), the number finder's scores, its logs, its folder lock and its work files
// (".~wrk": a user's file there is met by UsersWorkNamesE2E) are not planted here.
bool UserMayHold(const std::string& full, const std::string& home)
{
    auto endsWith = [&](std::string_view e) {
        return full.size() >= e.size() && full.compare(full.size() - e.size(), e.size(), e) == 0;
    };
    if (endsWith(".~wrk"))
        return false;
    if (full.rfind(home + "/", 0) != 0)
        return true;
    const std::string rel = full.substr(home.size() + 1);
    for (const char* eigen : {"DAT/", "INI/", "DLL/", "Hilfe/"})
        if (rel.rfind(eigen, 0) == 0)
            return false;
    // the number finder's scores of the draws, known by their source as DAT/'s files
    if (rel.rfind("ZAHLENFINDER/Step_", 0) == 0)
        return false;
    return !endsWith(".LOG") && rel != "TIRVO2022.lock";
}

enum class Kind { Plain, ReadOnly, Link };
const char* KindName(Kind k)
{
    return k == Kind::Plain ? "plain" : k == Kind::ReadOnly ? "read-only" : "link";
}

class PlantedFilesQuietE2E : public WriterRunsE2E {};

// A run by its name, printed bare so that ctest takes it for the case's name.
struct RunName {
    std::string was;
};
void PrintTo(const RunName& n, std::ostream* os)
{
    *os << n.was;
}

class PlantedFilesE2E : public WriterRunsE2E, public ::testing::WithParamInterface<RunName> {
protected:
    const WriterRun& run()
    {
        for (const WriterRun& r : all_)
            if (r.was == GetParam().was)
                return r;
        throw std::logic_error("no run " + GetParam().was);
    }
    void SetUp() override
    {
        WriterRunsE2E::SetUp();
        all_ = allRuns();
    }

    // The names the program's earlier versions wrote beside the list, in
    // the base list's folder and in the program folder.
    std::vector<std::string> oldVisibleNames(const WriterRun& step)
    {
        std::vector<std::string> names = {eigene() + "/Quest.tmp", home() + "/Textdateien/QX_3erKom.txt",
                                          home() + "/Textdateien/QX_4erKom.txt"};
        for (const char* n : {"Quest.tmp", "Tippvergleich.txt", "HITS.$$$", "TIPPHITS.$$$"})
            names.push_back(tips() + "/" + n);
        std::set<std::string> lists = {list()};
        for (const std::string& a : step.args)
            if (a.ends_with(".qxt"))
                lists.insert(a);
        for (const std::string& l : lists)
            for (const char* ending : {".taf", ".hit", ".$$$", ".qx$", ".lst", ".win"})
                names.push_back(l.substr(0, l.size() - 4) + ending);
        return names;
    }
    // the program's settings in the program folder that the user may edit:
    // rewritten unasked, but not when the user made them write-protected
    bool settingsOnly(const std::string& path) { return path == home() + "/Makro/MAIN.mak"; }
    size_t runIndex()
    {
        for (size_t i = 0; i < all_.size(); ++i)
            if (all_[i].was == GetParam().was)
                return i;
        return 0;
    }

    // a path as the messages show it: below the test's folder, links not followed
    std::string shown(const std::string& full)
    {
        const std::string root = tmp("");
        return full.rfind(root, 0) == 0 ? full.substr(root.size()) : full;
    }

    struct Planted {
        std::string path, bytes, target;   // target: where a link points
        ino_t inode = 0;
    };
    static std::string UserBytes(const std::string& name)
    {
        return "Eigene Datei\r\n" + name + std::string("\0\x01\xfe", 3);
    }
    Planted plant(const std::string& path, Kind kind, size_t n)
    {
        Planted p{path, UserBytes(fs::path(path).filename().string()), ""};
        fs::create_directories(fs::path(path).parent_path());
        fs::remove(path);
        if (kind == Kind::Link) {
            fs::create_directories(tmp("Ziele"));
            p.target = tmp("Ziele/" + std::to_string(n));
            WriteFile(p.target, p.bytes);
            fs::create_symlink(p.target, path);
        } else {
            WriteFile(path, p.bytes);
            if (kind == Kind::ReadOnly)
                fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        }
        struct stat st {};
        ::stat(path.c_str(), &st);
        p.inode = st.st_ino;
        return p;
    }
    // "" when the user's file is as planted, else what became of it.
    static std::string fate(const Planted& p, Kind kind)
    {
        struct stat st {};
        if (::lstat(p.path.c_str(), &st) != 0)
            return "removed";
        if (kind == Kind::Link) {
            if (!S_ISLNK(st.st_mode) || fs::read_symlink(p.path) != p.target)
                return "the link replaced";
            struct stat t {};
            if (::stat(p.target.c_str(), &t) != 0 || t.st_ino != p.inode || ReadFile(p.target) != p.bytes)
                return "the link's target written";
            return "";
        }
        if (!S_ISREG(st.st_mode) || st.st_ino != p.inode)
            return "replaced";
        if (ReadFile(p.path) != p.bytes)
            return "written";
        if (kind == Kind::ReadOnly && (st.st_mode & 07777) != 0444)
            return "made writable";
        return "";
    }

    std::vector<WriterRun> all_;
};

TEST_P(PlantedFilesE2E, AUserFileAtEveryNameTheActionWritesIsKept)
{
    const WriterRun& step = run();
    prepareFolder();
    const auto before = filesNowWithState();
    const RunResult first = runLogged(step);
    ASSERT_EQ(first.result.exitCode, 0) << step.was << "\n" << first.result.log;
    const auto after = filesNowWithState();

    // every name the run made that was not there before, but the user's typed ones
    std::set<std::string> made = first.seen;
    for (const std::string& rel : first.written)
        made.insert(home() + "/" + rel);
    for (const auto& [path, state] : after)
        if (!before.count(path))
            made.insert(path);
    std::set<std::string> names;
    for (const std::string& path : made)
        if (!before.count(path) && UserMayHold(path, home()) && !typedPath(step, path, tips()))
            names.insert(path);
    // a run that made nothing of its own but settings meets the old names
    // once, each in one kind, the kinds turning with the runs
    const bool madeNothing =
        std::all_of(names.begin(), names.end(), [&](const std::string& path) { return settingsOnly(path); });
    std::map<std::string, Kind> oldNames;
    for (const std::string& path : oldVisibleNames(step))
        if (!before.count(path) && !names.count(path))
            oldNames.emplace(path, static_cast<Kind>((oldNames.size() + runIndex()) % 3));
    for (const auto& [path, kind] : oldNames)
        names.insert(path);

    std::set<std::string> lost;
    std::string asked;
    auto loss = [&](const std::string& path, const std::string& what) {
        lost.insert("\n  " + (path.empty() ? std::string("the run") : shown(path)) + ": " + what);
    };
    auto text = [](const std::set<std::string>& lines) {
        std::string t;
        for (const std::string& l : lines)
            t += l;
        return t;
    };
    for (Kind round : {Kind::Plain, Kind::ReadOnly, Kind::Link}) {
        if (madeNothing && round != Kind::Plain)
            break;
        // all names at once; one a box named is left out of the next round,
        // so every other name meets the whole run
        std::set<std::string> pending;
        for (const std::string& path : names)
            if (!(settingsOnly(path) && round != Kind::ReadOnly))
                pending.insert(path);
        if (madeNothing)
            pending = names;
        auto kindOf = [&](const std::string& path) {
            if (settingsOnly(path))
                return Kind::ReadOnly;
            return madeNothing ? oldNames.at(path) : round;
        };
        while (!pending.empty()) {
            fs::remove_all(home());
            fs::remove_all(tmp("Ziele"));
            prepareFolder();
            std::vector<Planted> planted;
            for (const std::string& path : pending)
                planted.push_back(plant(path, kindOf(path), planted.size()));
            const RunResult r = runLogged(step);
            const auto log = platform::SplitLines(r.result.log);
            std::set<std::string> named;
            for (const Planted& p : planted) {
                const Kind kind = kindOf(p.path);
                const std::string name = fs::path(p.path).filename().string();
                const auto boxes = std::count_if(log.begin(), log.end(), [&](const std::string& line) {
                    return line.rfind("msgbox", 0) == 0 && line.find(name) != std::string::npos;
                });
                if (boxes > 0)
                    named.insert(p.path);
                if (const std::string f = fate(p, kind); !f.empty())
                    loss(p.path, std::string(KindName(kind)) + ", " + f + " (exit " +
                                     std::to_string(r.result.exitCode) + ")");
                else if (boxes > 1)
                    loss(p.path, std::string(KindName(kind)) + ", named in " + std::to_string(boxes) + " boxes");
            }
            if (r.result.exitCode == 0)
                break;
            if (named.empty()) {
                loss("", std::string(KindName(round)) + ", ended with " + std::to_string(r.result.exitCode) +
                             " at no box naming a planted file:\n" + r.result.log);
                break;
            }
            for (const std::string& path : named) {
                asked += "\n  " + shown(path) + " (" + KindName(kindOf(path)) + ")";
                pending.erase(path);
            }
        }
    }
    std::string plantedNames;
    for (const std::string& path : names)
        plantedNames += "\n  " + shown(path);
    EXPECT_TRUE(lost.empty()) << step.was << ": a user's file at a name the program writes, not kept:" << text(lost)
                              << "\nplanted:" << plantedNames << "\nnamed in a box:" << asked;
}

// The actions said to write nothing, each clicked once as a user would in
// one run over the open list: no name a user may hold is made.
TEST_F(PlantedFilesQuietE2E, TheActionsThatWriteNothingMakeNoName)
{
    prepareFolder();
    const std::string esc = "key frmMain Escape";
    const WriterRun quiet = {
        "Quiet", actions::Act::None, {list()}, {"msgbox OK", "msgbox OK", "msgbox No"},
        {esc, "click mnuEdit(0)", "click smnuSprache(0)", "click mnuToolbar(0)",
         "click mnuToolbar(2)", "click mnuToolbar(1)", "click Coolbar1/btnExtras:5", "click Coolbar1/btnExtras:5",
         "cell Grid1 1 5 right", "click mnuMainGridKontext(2)", "click smnuHilfe(0)", "click cmdPdf",
         "click cmdSchliessen", "click smnuHilfe(2)",
         "click smnuHilfe(4)"}};
    const auto before = filesNowWithState();
    // the help document goes to the desktop: only noted
    const RunResult r = runLogged(quiet, {"TIRVO_SHELL_LOG=" + tmp("shell.txt")});
    ASSERT_EQ(r.result.exitCode, 0) << r.result.log;
    std::set<std::string> made = r.seen;
    for (const std::string& rel : r.written)
        made.insert(home() + "/" + rel);
    for (const auto& [path, state] : filesNowWithState())
        if (!before.count(path))
            made.insert(path);
    std::string names;
    for (const std::string& path : made)
        if (!before.count(path) && UserMayHold(path, home()))
            names += "\n  " + path;
    EXPECT_TRUE(names.empty()) << "the actions that write nothing made:" << names << "\n" << r.result.log;
}

// A user's file at the work name of a result ("<result>.~wrk": the hit
// balance's, the list comparison's, the shortened list's companion, a save
// as into the user's folder) stays byte for byte, a link and a folder as
// they were, while the run writes its result under another name of its own.
class UsersWorkNamesE2E : public WriterRunsE2E {};

TEST_F(UsersWorkNamesE2E, AUsersFileAtAResultsWorkNameStays)
{
    struct Case {
        const char* run;
        std::vector<std::string> names;   // full paths
        std::string result;               // written by the run all the same ("": gone with its window)
    };
    const std::string e = eigene(), t = tips();
    const std::vector<Case> cases = {
        {"Trefferbilanz", {t + "/Woche.taf.~wrk", t + "/HITS.$$$.~wrk"}, ""},
        {"TipplistenVergleichen", {t + "/Tippvergleich.txt.~wrk"}, t + "/Tippvergleich.txt"},
        {"FilterShortenAndReset", {t + "/Woche.ini.~wrk", t + "/Woche.qxt.~wrk"}, t + "/Woche.qxt"},
        {"SpeichernUnter", {e + "/Kopie.qxt.~wrk", e + "/Kopie.ini.~wrk"}, e + "/Kopie.qxt"},
    };
    std::map<std::string, WriterRun> runs;
    for (const WriterRun& r : allRuns())
        runs.emplace(r.was, r);
    for (size_t k = 0; k < cases.size(); ++k) {
        const Case& c = cases[k];
        SCOPED_TRACE(c.run);
        fs::remove_all(home());
        fs::remove_all(tmp("Ziele"));
        prepareFolder();
        fs::create_directories(tmp("Ziele"));
        // a plain file, a link to a file elsewhere or a folder, the kinds turning with the cases
        std::map<std::string, std::string> planted;
        std::vector<std::string> links, folders;
        for (size_t i = 0; i < c.names.size(); ++i) {
            const std::string& name = c.names[i];
            const std::string bytes = "Eigene Datei\r\n" + name + std::string("\0\x01\xfe", 3);
            switch ((i + k) % 3) {
            case 0:
                WriteFile(name, bytes);
                planted[name] = bytes;
                break;
            case 1: {
                const std::string target = tmp("Ziele/" + std::to_string(i));
                WriteFile(target, bytes);
                fs::create_symlink(target, name);
                planted[name] = bytes;
                links.push_back(name);
                break;
            }
            default:
                fs::create_directories(name + "/innen");
                folders.push_back(name);
            }
        }
        const auto before = c.result.empty() ? std::string() : ReadFile(c.result);
        const RunResult r = runLogged(runs.at(c.run));
        ASSERT_EQ(r.result.exitCode, 0) << r.result.log;
        for (const auto& [name, bytes] : planted) {
            EXPECT_EQ(ReadFile(name), bytes) << name;
            EXPECT_EQ(r.result.log.find(fs::path(name).filename().string()), std::string::npos)
                << name << " named in a box:\n" << r.result.log;
        }
        for (const std::string& name : links)
            EXPECT_TRUE(fs::is_symlink(name)) << name;
        for (const std::string& name : folders)
            EXPECT_TRUE(fs::is_directory(name + "/innen")) << name;
        if (!c.result.empty()) {
            EXPECT_TRUE(fs::exists(c.result)) << "the result is written all the same";
        }
        if (!c.result.empty() && std::string(c.run) != "FilterShortenAndReset") {
            EXPECT_NE(ReadFile(c.result), before);
        }
        // no work file of the program's is left beside them
        for (const auto& entry : fs::directory_iterator(fs::path(c.names.front()).parent_path()))
            EXPECT_FALSE(entry.path().filename().string().rfind(".TIRVO-", 0) == 0 &&
                         entry.path().string().ends_with(".~wrk"))
                << entry.path() << " left";
    }
}

// The start writes its own files (the check of the run-time libraries'
// log, the registry on the first start) by the same rule: a user's file at
// their work names, plain, a link to a file elsewhere or write-protected,
// stays through ten starts, the first one included (no registry and no note
// of made files yet).
TEST_F(UsersWorkNamesE2E, TheStartsOwnWorkNamesKeepTheUsersFilesFromTheFirstStart)
{
    enum Art { kPlain, kLink, kProtected };
    struct Planted {
        std::string name, bytes, target;   // target: the file a link names
        Art art;
    };
    const std::string registry = tmp(".registry.ini");
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        fs::remove_all(home());
        fs::remove_all(tmp("Ziele"));
        fs::remove(registry);
        usePreparedProgramFolder();
        fs::remove(madeFilesIni());
        fs::create_directories(tmp("Ziele"));
        std::vector<Planted> planted;
        for (const std::string& name : {home() + "/LADEFEHLER.LOG.~wrk", registry + ".~wrk"}) {
            const Art art = static_cast<Art>((round + planted.size()) % 3);
            const std::string bytes = "Eigene Datei\r\n" + name + std::string("\0\x01\xfe", 3);
            Planted p{name, bytes, "", art};
            fs::remove(name);
            if (art == kLink) {
                p.target = tmp("Ziele/" + std::to_string(planted.size()));
                WriteFile(p.target, bytes);
                fs::create_symlink(p.target, name);
            } else {
                WriteFile(name, bytes);
                if (art == kProtected)
                    fs::permissions(name, fs::perms::owner_read | fs::perms::group_read);
            }
            planted.push_back(p);
        }
        for (int start = 1; start <= 10; ++start) {
            SCOPED_TRACE(start);
            const Result r = this->start({}, {}, {"TIRVO_TEST_CLOSE_AFTER_START=1", "TIRVO_REGISTRY=" + registry});
            ASSERT_EQ(r.exitCode, 0) << r.log;
            ASSERT_TRUE(fs::exists(home() + "/LADEFEHLER.LOG")) << "the check's log is written all the same";
            ASSERT_TRUE(fs::exists(registry)) << "the registry is written all the same";
            for (const Planted& p : planted) {
                SCOPED_TRACE(p.name);
                ASSERT_EQ(fs::is_symlink(p.name), p.art == kLink);
                EXPECT_EQ(ReadFile(p.name), p.bytes);
                if (p.art == kLink) {
                    EXPECT_EQ(fs::read_symlink(p.name), p.target);
                }
                if (p.art == kProtected) {
                    EXPECT_EQ(fs::status(p.name).permissions() & fs::perms::all,
                              fs::perms::owner_read | fs::perms::group_read);
                }
            }
        }
    }
}

std::vector<RunName> RunNames()
{
    std::vector<RunName> names;
    for (const WriterRun& r : WriterRunsOf({}))
        names.push_back({r.was});
    return names;
}

// ctest names each case by its run ("…IsKept/Trefferbilanz")
INSTANTIATE_TEST_SUITE_P(Actions, PlantedFilesE2E, ::testing::ValuesIn(RunNames()));

} // namespace
} // namespace test_PlantedFiles_e2e_cases
