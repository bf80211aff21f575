// Every file the program writes, renames or removes, and every file it reads
// at a name a user may fill, passes the platform's doors: the work file
// (`platform::WorkFile`, `CreateFresh`, `CreateNew`, `DiscardWorkFile`),
// appending (`OpenAppend`), moving made files (`MoveMadeFile`,
// `CopyIntoPlace`), the save door (`SaveOnName`, `tiplist::entries`), the
// door for results at fixed names (`tiplist::ResultFile`, whose writers go
// through the work file), the note of made files (`MadeFiles`) and the
// bounded opener (`OpenToRead`,
// `ReadBounded`). A raw call anywhere else in src/ fails here unless it
// stands below with its reason.
#include "SourceLines.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace test_Dateitueren_cases {
namespace {

namespace fs = std::filesystem;

// The doors themselves: files whose raw calls are the door.
struct Tuer {
    const char* datei;
    const char* grund;
};
constexpr Tuer kTueren[] = {
    {"src/platform/WorkFile.cpp", "the work file, CreateFresh/CreateNew, leftovers of a kill"},
    {"src/platform/AppendFile.cpp", "logs opened at their end"},
    {"src/platform/MoveFile.cpp", "made files moved into a user's folder"},
    {"src/platform/OpenToRead.cpp", "the bounded opener"},
    {"src/platform/shell.cpp", "the trash: links, renames and its own info files"},
    {"src/platform/profile.cpp", "the INI writer (through the work file)"},
    {"src/platform/FolderLock.cpp", "the program folder's lock file"},
    {"src/platform/Workbook.cpp", "the spreadsheet writer's work file, renamed when complete"},
    {"src/core/MadeFiles.cpp", "the note of made files: removes only what it knows"},
    {"src/core/SaveOnName.cpp", "the save door: removes only what went into the trash"},
    {"src/core/TipListStream.cpp", "the list's work-file writer: refuses the user's file at a work name, notes what it makes"},
    {"src/core/TipListJournal.cpp", "the journal of a list change and the files it names"},
    {"src/core/WorkLists.cpp", "the hidden work lists: removed only by their note"},
    {"src/core/TipListSides.cpp", "a list's side work file, never one the note calls the user's"},
};

// Raw calls outside the doors, each for its reason; `stelle` is a piece of
// the line.
struct Ausnahme {
    const char* datei;
    const char* stelle;
    const char* grund;
};
constexpr Ausnahme kAusnahmen[] = {
    {"src/platform/TestLog.cpp", "std::fopen(path, \"ab\")", "the test driver's own log, named by the test"},
    {"src/platform/VolumeLabels.cpp", "std::ifstream in(sys / \"removable\")", "the kernel's view of a drive"},
    {"src/platform/VolumeLabels.cpp", "std::ifstream f(\"/proc/self/mounts\")", "the kernel's mount table"},
    {"src/platform/Volumes.cpp", "std::ifstream f(\"/proc/self/mounts\")", "the kernel's mount table"},
    {"src/platform/ui/DirList.cpp", "open(", "the folder list's own method, no file"},
    {"src/platform/ui/DirList.h", "void open(int index)", "the folder list's own method, no file"},
    {"src/tiplist/Document.cpp", "::unlink(", "the open list's rewrite puts its own files back after a failed pass"},
    {"src/tiplist/SaveList.cpp", "::unlink(target.companion.c_str())",
     "the save door's target: the companion went into the trash with it"},
    {"src/tiplist/modDateiOperationen.cpp", "O_WRONLY | O_CLOEXEC", "one row rewritten in place under the list's journal"},
    {"src/tiplist/modDateiOperationen.cpp", "::ftruncate(", "one row rewritten in place under the list's journal"},
    {"src/tiplist/modDateiOperationen.cpp", "::truncate(", "a cut-off last row dropped under the list's journal"},
    {"src/tiplist/modFunc.cpp", "fs::remove(p, ec)", "RemoveSide: a side file the note does not call the user's"},
    {"src/filters/zusatz/modZusatzfilter.cpp", "::unlink(path_.c_str())", "the survivor file it made in this pass"},
    {"src/filters/zusatz/modZusatzfilter.cpp", "::unlink(path.c_str())", "a file the pass made, taken back after a failure"},
    {"src/core/modSubroutinen.cpp", "fs::remove(p, e)", "the tip-folder clean-up: only what the note knows, work files and the run's own new empty lists"},
    {"src/core/modDateiOperationen.cpp", "fs::remove(*file, ec)", "a delete the user confirmed"},
    {"src/core/SystemPakete.cpp", "fs::rename(package, done, ec)", "an unpacked system package marked done, in the program's own folder"},
    {"src/core/SystemPakete.cpp", "fs::remove(log, ec)", "EXPANDER.LOG, the program's own log"},
    {"src/core/CheckComponents.cpp", "fs::remove(logPath, ec)", "the program's own component log"},
    {"src/core/Quellkennung.cpp", "std::filesystem::remove(SeitenPfad(abgeleitet), ec)", "a derived file's source note"},
    {"src/draws/modACCOUNT_Transfer.cpp", "fs::remove(path, ec)", "the transfer log in the program's own folder"},
    {"src/draws/modZiehungsDaten.cpp", "fs::remove(dax, ec)", "the old draw file's index, rebuilt from the draws"},
    {"src/app/modMain.cpp", "fs::remove(gStartLogDatei, ec)", "the start log, written anew at every start"},
    {"src/app/modMain_files.cpp", "std::filesystem::remove(workingPath(), ec)", "the base file's working copy, made anew from the pristine one"},
    {"src/app/frmMain_files.cpp", "fs::remove(chosenIni, ec)", "a companion the save door let go with the list saved over it"},
    {"src/tools/Tippextraktor.cpp", "std::filesystem::remove(p, ec)", "a split list it was making when stopped, and the free name it takes"},
    {"src/tools/modTippSplits.cpp", "std::filesystem::remove(ini, ec)", "the companion of a part the split has just made"},
};


// A call that writes, renames, removes or opens a file by name.
const std::regex& RohZugriff()
{
    static const std::regex r(
        R"(\b(fs|filesystem)::(remove|remove_all|rename|copy_file|copy|copy_symlink|resize_file|create_symlink|create_hard_link|create_directory_symlink)\s*\()"
        R"(|(^|[^\w.>:])(::|std::)?(unlink|unlinkat|rename|renameat|renameat2|truncate|ftruncate|creat|link|linkat|symlink|symlinkat|fopen|fopen64|freopen|open|open64|openat|mkstemp|mkostemp|tmpfile|rmdir)\s*\((?!\s*QIODevice))"
        R"(|(^|[^\w.>:])::remove\s*\()"
        R"(|\bstd::remove\s*\([^,()]*(\([^()]*\))?[^,()]*\))"
        R"(|\b(std::)?(o|i)?fstream\b)"
        R"(|\bQ(Save|Temporary)?File\b(?!Info|Dialog|Device))"
        R"(|\bQDir\b.*\.(remove|rename|removeRecursively|rmdir)\s*\()");
    return r;
}

bool IstRoh(const std::string& zeile)
{
    const std::string code = testenv::WithoutLineComment(zeile);
    const size_t a = code.find_first_not_of(" \t");
    if (a == std::string::npos || code[a] == '#' || code[a] == '*')
        return false;   // an include, a line of a block comment
    return std::regex_search(code, RohZugriff());
}

TEST(Dateitueren, EveryFileAccessPassesADoor)
{
    const fs::path wurzel = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path();
    ASSERT_TRUE(fs::is_directory(wurzel / "src")) << wurzel;
    std::set<std::string> tueren;
    for (const Tuer& t : kTueren)
        tueren.insert(t.datei);
    std::map<size_t, int> genutzt;   // exception -> lines it allowed
    std::vector<std::string> roh;
    size_t dateien = 0;
    testenv::ForEachSource(wurzel / "src", [&](const std::string& relSrc, const std::string& text) {
        const std::string rel = "src/" + relSrc;
        ++dateien;
        if (tueren.count(rel))
            return;
        std::istringstream in(text);
        std::string zeile;
        for (int nr = 1; std::getline(in, zeile); ++nr) {
            if (!IstRoh(zeile))
                continue;
            bool erlaubt = false;
            for (size_t i = 0; i < std::size(kAusnahmen); ++i)
                if (rel == kAusnahmen[i].datei && *kAusnahmen[i].stelle &&
                    zeile.find(kAusnahmen[i].stelle) != std::string::npos) {
                    ++genutzt[i];
                    erlaubt = true;
                }
            if (!erlaubt)
                roh.push_back(rel + ":" + std::to_string(nr) + ": " + zeile);
        }
    });
    EXPECT_GT(dateien, 300u) << "the sources were not found";
    std::ostringstream alle;
    for (const auto& r : roh)
        alle << r << "\n";
    EXPECT_TRUE(roh.empty()) << "a file is written, moved, removed or read past the platform's doors:\n"
                             << alle.str();
    // an exception no line needs any more goes
    for (size_t i = 0; i < std::size(kAusnahmen); ++i)
        if (*kAusnahmen[i].stelle && !tueren.count(kAusnahmen[i].datei))
            EXPECT_TRUE(genutzt.count(i)) << "no longer needed: " << kAusnahmen[i].datei << " "
                                          << kAusnahmen[i].stelle;
    for (const Tuer& t : kTueren)
        EXPECT_TRUE(fs::exists(wurzel / t.datei)) << t.datei;
}

// The check finds each raw form, and not the doors' calls, member functions
// or words in comments.
TEST(Dateitueren, TheCheckFindsEachRawCall)
{
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"    std::filesystem::remove(p, ec);", true},
        {"    fs::rename(a, b, ec);", true},
        {"    fs::copy_file(a, b, ec);", true},
        {"    ::unlink(path.c_str());", true},
        {"    if (::rename(a.c_str(), b.c_str()) != 0)", true},
        {"    std::remove(work.c_str());", true},
        {"    FILE* f = std::fopen(p.c_str(), \"rb\");", true},
        {"    FILE* f = fopen(p.c_str(), \"w\");", true},
        {"    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);", true},
        {"    std::ofstream out(p);", true},
        {"    std::ifstream in(p, std::ios::binary);", true},
        {"    QFile f(q(path));", true},
        {"    QSaveFile f(name);", true},
        {"    QDir(folder).remove(name);", true},
        {"    ::ftruncate(fd, 0);", true},
        // the doors and what only looks alike
        {"    const int fd = platform::OpenToRead(p);", false},
        {"    platform::WorkFile out(target);", false},
        {"    MadeFiles::Remove(p);", false},
        {"    v.erase(std::remove(v.begin(), v.end(), x), v.end());", false},
        {"    void* h = dlopen(soname.c_str(), RTLD_LAZY);", false},
        {"    explicit Device(WorkFile& w) : w_(w) { open(QIODevice::WriteOnly); }", false},
        {"    in.open(path);", false},
        {"    QFileInfo info(path);", false},
        {"#include <fstream>", false},
        {"    return r;   // not fs::remove(p) here", false},
        {"    if (fs::is_symlink(p, ec))", false},
    };
    for (const auto& [code, roh] : faelle)
        EXPECT_EQ(IstRoh(code), roh) << code;
}

} // namespace
} // namespace test_Dateitueren_cases
