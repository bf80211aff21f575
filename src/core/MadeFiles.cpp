#include "core/MadeFiles.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/TipListSides.h"
#include "core/WorkLists.h"
#include "platform/AppendFile.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <sys/file.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>

namespace MadeFiles {

namespace {

// the side names of lists (TipListSides) and, for the clean-up of earlier
// versions' notes, the endings those gave in place of the list's; what is
// noted now goes by the name's rule (a list's side, a work list) or by the
// writer's announcement
constexpr std::array<std::string_view, 26> kMadeFilesEndings = {
    TipListSides::kBak, TipListSides::kIn0, TipListSides::kRst, TipListSides::kFlt, TipListSides::kTmp,
    TipListSides::kMix, TipListSides::kStr, TipListSides::kJrn, TipListSides::kZur, TipListSides::kVorBak,
    TipListSides::kVorIn0, TipListSides::kBeleg, TipListSides::kVorBeleg,
    ".bak", ".in0", ".rst", ".flt", ".tmp", ".mix", ".str", ".$$$", ".lst", ".taf", ".hit", ".qx$", ".new"};
constexpr const char* kMadeFilesSection = "Dateien";

// recursive: writing the note itself passes the work-file door, which asks
// the note whether a file at the work name is the program's
std::recursive_mutex g_madeFilesMutex;
std::string g_madeFilesRegister;
// results announced by their writers (Expect): how many writers wait for the
// name, and whether a finished file took it since
struct MadeFilesExpected {
    int writers = 0;
    bool taken = false;
};
std::map<std::string, MadeFilesExpected> g_madeFilesExpected;
// Work files are noted in a log beside the note, a line appended as each is
// made ("+ <key> W <inode>") and as it goes ("- <key>"): a run that makes
// many rewrites the note no more often for them. The log is folded to what
// still lies there by the sweep and whenever it grew long.
std::string g_workLog;
// held open for the appends; -1 until the first
int g_workLogFd = -1;
// what lies at the log's name when it cannot be read (a folder, a pipe, a
// file too large or closed to the program): the reason, 0 for none. Such a
// log stays as it is, and the run notes no work file in it.
int g_workLogRefusal = 0;
std::string g_workLogRefused;
// this run's work files not gone yet, by the path they were made at: their
// key and identity
struct MadeFilesLive {
    std::string key, identity;
};
std::map<std::string, MadeFilesLive> g_workLive;
size_t g_workLogLines = 0;
// set once this run's note begins with its mark
bool g_noteMarked = false;

// Whether `path` is a work name of the note itself (not of its log).
bool MadeFilesIsNotesWork(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    return !g_madeFilesRegister.empty() && platform::WorkTargetOf(path) == g_madeFilesRegister;
}
constexpr size_t kWorkLogFoldAt = 1024;
// set while this thread writes the note itself: the note's own file is no
// file the program makes for anyone
thread_local bool t_madeFilesWriting = false;
struct MadeFilesWriting {
    MadeFilesWriting() : was(t_madeFilesWriting) { t_madeFilesWriting = true; }
    ~MadeFilesWriting() { t_madeFilesWriting = was; }
    bool was;
};
// the file this thread made last, noted by its identity before it had its
// name: the note of it at its name adds nothing (and would take whatever
// was put there meanwhile for it)
thread_local std::string t_notedNameless;

// The least a file of the program's is: a regular file right at the name,
// this user's, under that one name (a hard link another user keeps to it
// would get what the program writes there).
bool MadeFilesMine(const platform::FileAt& at)
{
    return at.RegularAtName() && at.owner == ::geteuid() && at.links == 1;
}

// "C device:inode size ctime-ns" for a finished file (any write, rename,
// link or change of mode gives it a new change time), "W device:inode" for
// a work file; "" when the file cannot be looked at or is none of the
// program's kind.
std::string MadeFilesIdentity(const std::string& path, bool complete)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    if (!MadeFilesMine(at))
        return {};
    const std::string ino = std::to_string(static_cast<unsigned long long>(at.device)) + ":" +
                            std::to_string(static_cast<unsigned long long>(at.inode));
    if (!complete)
        return "W " + ino;
    const long long ns = static_cast<long long>(at.changed.tv_sec) * 1000000000LL + at.changed.tv_nsec;
    return "C " + ino + " " + std::to_string(static_cast<long long>(at.size)) + " " + std::to_string(ns);
}

// A file renamed gets a new change time from the rename itself, so between
// its rename and its note at the new name (a kill may fall there) it is
// known by "M device:inode size": the note it had, without the time.
std::string MadeFilesMoved(const std::string& noted)
{
    std::string out;
    for (size_t at = 0; at < noted.size();) {
        const size_t end = std::min(noted.find(';', at), noted.size());
        std::string one = noted.substr(at, end - at);
        at = end + 1;
        if (one.starts_with("C ")) {
            one = "M " + one.substr(2, one.rfind(' ') - 2);
        }
        if (!one.empty())
            out += (out.empty() ? "" : ";") + one;
    }
    return out;
}

// Whether the file at `path` is the one a single note `one` describes.
bool MadeFilesSame(const std::string& path, const std::string& one)
{
    if (one.empty())
        return false;
    if (one.front() == 'M') {
        const std::string now = MadeFilesIdentity(path, true);
        return !now.empty() && "M " + now.substr(2, now.rfind(' ') - 2) == one;
    }
    const std::string now = MadeFilesIdentity(path, one.front() == 'C');
    return !now.empty() && now == one;
}

// The first line of the note and of its log: the files made at their work
// names prove by it that the program wrote them (no note can name them).
constexpr std::string_view kMadeFilesNoteMark = "; TIRVO2022: Notiz der Dateien, die das Programm gemacht hat";
constexpr std::string_view kMadeFilesLogMark = "#TIRVO2022: Arbeitsdateien der Notiz";

// Whether the file at `path` (one of the note's or its log's work names) is
// one the program wrote there: this user's, one name, begun with its mark.
bool MadeFilesMarked(const std::string& path)
{
    if (!MadeFilesMine(platform::WhatLiesAt(path)))
        return false;
    const auto start = platform::ReadStart(path, kMadeFilesNoteMark.size());
    return start && (start->starts_with(kMadeFilesNoteMark) || start->starts_with(kMadeFilesLogMark));
}

// The path as a key the INI file keeps as it is: the characters INI syntax
// or trimming would take are written as %XX.
std::string MadeFilesKey(const std::string& pathIn)
{
    // one key for every spelling of the folder (a link, "//", "..")
    const std::filesystem::path given(pathIn);
    const std::string path =
        (std::filesystem::path(platform::WhereItLeads(given.parent_path().string())) / given.filename()).string();
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string key;
    for (char c : path) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x21 || c == '%' || c == '=' || c == '[' || c == ']' || c == ';') {
            key += '%';
            key += kHex[u >> 4];
            key += kHex[u & 15];
        } else {
            key += c;
        }
    }
    return key;
}

// The path a key stands for.
std::string MadeFilesPath(const std::string& key)
{
    std::string path;
    for (size_t i = 0; i < key.size(); ++i) {
        if (key[i] == '%' && i + 2 < key.size() && std::isxdigit(static_cast<unsigned char>(key[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(key[i + 2]))) {
            path += static_cast<char>(std::stoi(key.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            path += key[i];
        }
    }
    return path;
}

// a side name of a list holding a file the program did not make
bool MadeFilesKeep(const std::string& path)
{
    try {
        return !TipListSides::ListOfSide(path).empty() && Foreign(path);
    } catch (...) {
        return true;
    }
}

// the name a work file stands for ("<target>.~wrk" or its hidden form), or
// the name itself
std::string MadeFilesTargetOf(const std::string& path, bool complete)
{
    std::string target = complete ? std::string() : platform::WorkTargetOf(path);
    return target.empty() ? path : target;
}

// whether `path` is a work file's name
bool MadeFilesIsWork(const std::string& path)
{
    return !platform::WorkTargetOf(path).empty();
}

// The noted work files of the log's lines, the last line of a key deciding;
// a line cut short by a kill is none. Nothing for no log; none when what
// lies at its name cannot be read as one (the reason in `err`).
std::optional<std::map<std::string, std::string>> MadeFilesReadWorkLog(const std::string& log, int* err = nullptr)
{
    std::map<std::string, std::string> noted;
    int e = 0;
    const auto bytes = platform::ReadBounded(log, lesegrenzen::kArbeitsLog, &e);
    if (err)
        *err = e == ENOENT ? 0 : e;
    if (!bytes && e != ENOENT)
        return std::nullopt;
    if (!bytes)
        return noted;
    const std::string& b = *bytes;
    for (size_t at = 0; at < b.size();) {
        const size_t end = b.find('\n', at);
        if (end == std::string::npos)
            break;
        const std::string_view line(b.data() + at, end - at);
        at = end + 1;
        if (line.size() < 3 || line[1] != ' ')
            continue;
        const std::string_view rest = line.substr(2);
        const size_t blank = rest.find(' ');
        const std::string key(rest.substr(0, blank));
        if (line[0] == '+' && blank != std::string_view::npos)
            noted[key] = std::string(rest.substr(blank + 1));
        else if (line[0] == '-')
            noted.erase(key);
    }
    return noted;
}

// Lets go of the log held open (the caller holds the mutex).
void MadeFilesCloseWorkLog()
{
    if (g_workLogFd >= 0)
        ::close(g_workLogFd);
    g_workLogFd = -1;
}

// Writes the log anew with `noted` only (the caller holds the mutex).
void MadeFilesWriteWorkLog(const std::map<std::string, std::string>& noted)
{
    std::string text = std::string(kMadeFilesLogMark) + "\n";
    for (const auto& [key, identity] : noted)
        text += "+ " + key + " " + identity + "\n";
    MadeFilesCloseWorkLog();
    const MadeFilesWriting writing;
    platform::WriteFileAtomic(g_workLog, text);
    g_workLogLines = noted.size();
}

// Appends one line to the log, folding it when it grew long (the caller
// holds the mutex).
void MadeFilesAppendWorkLog(const std::string& line)
{
    if (++g_workLogLines > kWorkLogFoldAt) {
        int err = 0;
        auto gelesen = MadeFilesReadWorkLog(g_workLog, &err);
        if (!gelesen) {
            // something else took the log's name meanwhile: it stays
            MadeFilesCloseWorkLog();
            g_workLogRefusal = err;
            g_workLogRefused = g_workLog;
            g_workLog.clear();
            return;
        }
        std::map<std::string, std::string> noted = std::move(*gelesen);
        // what this run made and saw go needs no line
        for (auto it = noted.begin(); it != noted.end();)
            it = MadeFilesIdentity(MadeFilesPath(it->first), false) == it->second ? std::next(it) : noted.erase(it);
        for (const auto& [path, live] : g_workLive)
            noted[live.key] = live.identity;
        MadeFilesWriteWorkLog(noted);
        return;
    }
    // held open across appends; the sweep of a copy started since may have
    // put a new log in its place
    struct stat st;
    if (g_workLogFd >= 0 && (::fstat(g_workLogFd, &st) != 0 || st.st_nlink == 0))
        MadeFilesCloseWorkLog();
    if (g_workLogFd < 0)
        g_workLogFd = platform::OpenAppend(g_workLog);
    // a note not written leaves the work file to the user
    if (g_workLogFd >= 0 && ::write(g_workLogFd, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
        MadeFilesCloseWorkLog();
}

// Notes the work file at `path` by its inode under its own name: the
// identity given (of a file not at its name yet), else of what lies there.
void MadeFilesNoteWork(const std::string& path, std::string identity = {})
{
    if (identity.empty())
        identity = MadeFilesIdentity(path, false);
    if (identity.empty())
        return;
    const std::string key = MadeFilesKey(path);
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    if (g_workLog.empty())
        return;
    if (const auto it = g_workLive.find(path); it != g_workLive.end() && it->second.identity == identity)
        return;
    g_workLive[path] = {key, identity};
    MadeFilesAppendWorkLog("+ " + key + " " + identity + "\n");
}

// The work file at `path` is gone from its name: its note goes.
void MadeFilesWorkGone(const std::string& path)
{
    if (t_notedNameless == path)
        t_notedNameless.clear();
    if (t_madeFilesWriting && !MadeFilesIsNotesWork(path))
        return;
    try {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        const auto it = g_workLive.find(path);
        if (g_workLog.empty() || it == g_workLive.end())
            return;
        const std::string key = it->second.key;
        g_workLive.erase(it);
        MadeFilesAppendWorkLog("- " + key + "\n");
    } catch (...) {
        // the sweep drops a note of a file gone
    }
}

// Whether the program writes `name` as its own: a list's side name, a work
// list, a result its writer announced, or a name the note knows already.
bool MadeFilesOwnName(const std::string& name, bool complete)
{
    if (!TipListSides::ListOfSide(name).empty() || WorkLists::IsWorkList(name))
        return true;
    const std::string key = MadeFilesKey(name);
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    if (auto it = g_madeFilesExpected.find(key); it != g_madeFilesExpected.end()) {
        if (complete)
            it->second.taken = true;
        return true;
    }
    return !g_madeFilesRegister.empty() &&
           !platform::profile::GetString(kMadeFilesSection, key, "", g_madeFilesRegister, 256).empty();
}

void MadeFilesNoteAs(const std::string& path, bool complete, std::string identity = {});

// A file of the program's at `path`, by the identity given or else by what
// lies there: a work file, begun or made whole before it takes its target's
// name, and the file the note keeps under its name.
void MadeFilesNoteAt(const std::string& path, bool complete, const std::string& identity = {})
{
    if (MadeFilesIsWork(path))
        MadeFilesNoteWork(path, identity);
    if (MadeFilesOwnName(MadeFilesTargetOf(path, complete), complete))
        MadeFilesNoteAs(path, complete, identity);
}

// Whether the file at the work name `path` is a work file the note knows:
// one this run is filling, one the work log holds (a killed run's), or one
// noted under its own name. A link, a folder or anything else is the user's.
bool MadeFilesIsOwnWorkName(const std::string& path);

bool MadeFilesLeftover(const std::string& path)
{
    try {
        // the note's own work files prove themselves by their mark, or by
        // their inode in the log
        if (MadeFilesIsOwnWorkName(path) && MadeFilesMarked(path))
            return true;
        const std::string identity = MadeFilesIdentity(path, false);
        if (identity.empty())
            return false;
        const std::string key = MadeFilesKey(path);
        {
            std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
            for (const auto& [made, live] : g_workLive)
                if (live.key == key && live.identity == identity)
                    return true;
            if (!g_workLog.empty()) {
                const auto noted = MadeFilesReadWorkLog(g_workLog);
                if (noted)
                    if (const auto it = noted->find(key); it != noted->end() && it->second == identity)
                        return true;
            }
        }
        return ByProgram(path);
    } catch (...) {
        return false;
    }
}

void MadeFilesHook(const std::string& path, bool complete)
{
    try {
        Note(path, complete);
    } catch (...) {
        // a note that cannot be taken leaves the file to the user
    }
}

// A file about to take `path`, told by its identity before the name exists:
// noted as Note would note it there, so that a kill right after the name
// appears leaves a file the next start knows.
void MadeFilesNameless(const std::string& path, dev_t device, ino_t inode)
{
    try {
        const std::string identity = "W " + std::to_string(static_cast<unsigned long long>(device)) + ":" +
                                     std::to_string(static_cast<unsigned long long>(inode));
        if (t_madeFilesWriting) {
            if (MadeFilesIsNotesWork(path)) {
                MadeFilesNoteWork(path, identity);
            } else {
                // the log's own work file: a line in the log it replaces,
                // which stays while a kill leaves the work file
                std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
                if (g_workLog.empty() || platform::WorkTargetOf(path) != g_workLog)
                    return;
                const std::string line = "+ " + MadeFilesKey(path) + " " + identity + "\n";
                const int fd = platform::OpenAppend(g_workLog);
                if (fd >= 0) {
                    [[maybe_unused]] const ssize_t w = ::write(fd, line.data(), line.size());
                    ::close(fd);
                }
            }
            t_notedNameless = path;
            return;
        }
        MadeFilesNoteAt(path, false, identity);
        t_notedNameless = path;
    } catch (...) {
        // noted at its name then, as before
    }
}

} // namespace

std::span<const std::string_view> SideEndings()
{
    return kMadeFilesEndings;
}

void Watch(const std::string& registerFile)
{
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        g_madeFilesRegister = registerFile;
        g_noteMarked = false;
        // beside the note: "GemachteDateien.ini" keeps its work files in
        // "GemachteDateien-Arbeit.log"
        MadeFilesCloseWorkLog();
        g_workLog.clear();
        g_workLive.clear();
        g_workLogLines = 0;
        g_workLogRefusal = 0;
        g_workLogRefused.clear();
        if (!registerFile.empty())
            g_workLog = std::filesystem::path(registerFile).replace_extension().string() + "-Arbeit.log";
        // one that cannot be read is neither read nor written by this run
        if (const int err = g_workLog.empty() ? 0 : platform::OpenRefusal(g_workLog, lesegrenzen::kArbeitsLog);
            err != 0 && err != ENOENT) {
            g_workLogRefusal = err;
            g_workLogRefused = g_workLog;
            g_workLog.clear();
        }
    }
    platform::SetMadeFileHook(&MadeFilesHook);
    platform::SetNamelessFileHook(&MadeFilesNameless);
    platform::SetWorkGoneHook(&MadeFilesWorkGone);
    platform::SetKeepHook(registerFile.empty() ? nullptr : &MadeFilesKeep);
    platform::SetLeftoverHook(registerFile.empty() ? nullptr : &MadeFilesLeftover);
}

namespace {

// The note begins with its mark, so that its work file, which no note can
// name, proves by its first line whose it is; a note of an earlier version
// gets it on its first write. A note that cannot be read is left alone.
void MadeFilesMarkNote()
{
    if (g_noteMarked)
        return;
    int err = 0;
    const auto bytes = platform::ReadBounded(g_madeFilesRegister, lesegrenzen::kEinstellungen, &err);
    if (!bytes && err != ENOENT)
        return;
    g_noteMarked = bytes && bytes->starts_with(kMadeFilesNoteMark);
    if (!g_noteMarked)
        g_noteMarked = platform::WriteFileAtomic(g_madeFilesRegister,
                                                 std::string(kMadeFilesNoteMark) + "\r\n" + bytes.value_or(""));
}

void MadeFilesWrite(const std::string& name, const std::string& identity)
{
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty() || identity.empty())
        return;
    platform::profile::CallerReports quiet;   // a note not written leaves the file to the user
    const MadeFilesWriting writing;
    MadeFilesMarkNote();
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(name), identity, g_madeFilesRegister);
}

} // namespace

void Note(const std::string& path, bool complete)
{
    // noted already, before it had its name
    if (!complete && !t_notedNameless.empty() && t_notedNameless == path) {
        t_notedNameless.clear();
        return;
    }
    if (t_madeFilesWriting) {
        // the note's own work file, which no note can name: by its inode in
        // the log beside it, so a kill right after it was made leaves one
        // the next start knows
        if (!complete && MadeFilesIsNotesWork(path))
            MadeFilesNoteWork(path);
        return;
    }
    MadeFilesNoteAt(path, complete);
}

namespace {

void MadeFilesNoteAs(const std::string& path, bool complete, std::string identity)
{
    // a work file's target is known by the work file's inode from its start:
    // the rename keeps it, so a kill between the rename and the note of the
    // complete file leaves a file the program still knows
    const std::string name = MadeFilesTargetOf(path, complete);
    if (identity.empty())
        identity = MadeFilesIdentity(path, complete);
    // a work file for a file the program made there: that file stays its own
    // until the work file takes its place (a kill in between leaves both)
    if (!complete && name != path && !identity.empty() && ByProgram(name)) {
        // the one of its notes that matches it now: the note stays short
        const std::string ganz = MadeFilesIdentity(name, true), arbeit = MadeFilesIdentity(name, false);
        std::string noted;
        {
            std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
            if (!g_madeFilesRegister.empty())
                noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(name), "", g_madeFilesRegister, 256);
        }
        const std::string alt = (";" + noted + ";").find(";" + ganz + ";") != std::string::npos ? ganz : arbeit;
        identity = alt + ";" + identity;
    }
    MadeFilesWrite(name, identity);
}

} // namespace

void Expect(const std::string& path)
{
    const std::string key = MadeFilesKey(path);
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    ++g_madeFilesExpected[key].writers;
}

bool Unexpect(const std::string& path)
{
    const std::string key = MadeFilesKey(path);
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    const auto it = g_madeFilesExpected.find(key);
    if (it == g_madeFilesExpected.end())
        return false;
    const bool taken = it->second.taken;
    if (--it->second.writers <= 0)
        g_madeFilesExpected.erase(it);
    return taken;
}

void NoteMove(const std::string& from, const std::string& to)
{
    std::string noted;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return;
        noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(from), "", g_madeFilesRegister, 256);
    }
    MadeFilesWrite(to, MadeFilesMoved(noted));
}

std::vector<std::string> NotedPaths()
{
    std::vector<std::string> keys;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return {};
        keys = platform::profile::SectionKeys(kMadeFilesSection, g_madeFilesRegister);
    }
    std::vector<std::string> paths;
    for (const std::string& k : keys)
        paths.push_back(MadeFilesPath(k));
    return paths;
}

bool RemoveOwn(const std::string& path)
{
    if (path.empty())
        return true;
    if (const platform::FileAt at = platform::WhatLiesAt(path); !at.Taken()) {
        if (at.error != ENOENT && at.error != ENOTDIR)
            return false;
        Forget(path);
        return true;
    }
    bool kept;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        kept = !g_madeFilesRegister.empty();
    }
    if (kept && !ByProgram(path))
        return false;
    // without a note still never another user's file
    if (const platform::FileAt at = platform::WhatLiesAt(path); !at.linked && at.owner != ::geteuid())
        return false;
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return false;
    Forget(path);
    platform::NoteRemovedFile(path);
    return true;
}

bool ByProgram(const std::string& path)
{
    // by what the note knows alone: an empty file at a side name may be
    // another user's, hard-linked there to be written
    std::string noted;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return false;
        noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(path), "", g_madeFilesRegister, 256);
    }
    // the file there, or the work file that replaces it (";" between them)
    for (size_t at = 0; at < noted.size();) {
        const size_t end = std::min(noted.find(';', at), noted.size());
        const std::string one = noted.substr(at, end - at);
        at = end + 1;
        if (one.empty())
            continue;
        // a work file grows after its note: its inode tells it
        if (MadeFilesSame(path, one))
            return true;
    }
    return false;
}

bool Complete(const std::string& path)
{
    if (!MadeFilesMine(platform::WhatLiesAt(path)))
        return false;
    std::string noted;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return true;
        noted = platform::profile::GetString(kMadeFilesSection, MadeFilesKey(path), "", g_madeFilesRegister, 256);
    }
    return !noted.empty() && (noted.front() == 'C' || noted.front() == 'M') && MadeFilesSame(path, noted);
}

bool Foreign(const std::string& path)
{
    if (!platform::WhatLiesAt(path).Taken())
        return false;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return false;
    }
    return !ByProgram(path);
}

bool MayReplace(const std::string& path)
{
    if (const platform::FileAt at = platform::WhatLiesAt(path); !at.Taken())
        return at.error == ENOENT || at.error == ENOTDIR;
    return !Foreign(path);
}

namespace {

// Removes a leftover of a killed run at `path` while `ours` says it is still
// the program's and no other running copy holds it (a work file is held
// while it is written); forgets its note. Whether it went.
bool MadeFilesRemoveUnheld(const std::string& path, const std::function<bool()>& ours)
{
    // a link is none of the program's, nor what is no regular file
    const int fd = platform::OpenToRead(path, lesegrenzen::kGemachteDatei, O_RDONLY | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool removed = ::flock(fd, LOCK_EX | LOCK_NB) == 0 && ours() && ::unlink(path.c_str()) == 0;
    ::close(fd);
    if (removed)
        Forget(path);
    return removed;
}

// The names the note's and its log's work files take (WorkFile::PathFor),
// where something lies.
std::vector<std::string> MadeFilesOwnWorkFiles()
{
    std::vector<std::string> targets, found;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        targets = {g_madeFilesRegister, g_workLog};
    }
    for (const std::string& t : targets) {
        if (t.empty())
            continue;
        for (const std::string& w : platform::WorkFile::NamesFor(t)) {
            if (platform::WhatLiesAt(w).Taken())
                found.push_back(w);
        }
    }
    return found;
}

bool MadeFilesIsOwnWorkName(const std::string& path)
{
    std::vector<std::string> targets;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        targets = {g_madeFilesRegister, g_workLog};
    }
    for (const std::string& t : targets)
        if (!t.empty() && platform::WorkTargetOf(path) == t)
            return true;
    return false;
}

// Whether nothing lies at `path` any more (a missing folder included).
bool MadeFilesGone(const std::string& path)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    return !at.Taken() && (at.error == ENOENT || at.error == ENOTDIR);
}

} // namespace

// Whether a journal of a list may still need `target`'s work file or the
// side file `target` itself: a list's journal is "<list>.~jrn", and a change
// it completes may need the files of the list, of its sides ("<list>.~mix")
// and of its companion ("<stem>.ini").
bool JournalMayNeed(const std::string& target)
{
    namespace fs = std::filesystem;
    const std::string jrn(TipListSides::kJrn);
    // a journal's own work file never finished is nothing
    if (target.ends_with(jrn))
        return false;
    fs::path list = target;
    list.replace_extension(".qxt");
    auto there = [](const std::string& p) { return platform::WhatLiesAt(p).error == 0; };
    if (there(list.string() + jrn) || there(target + jrn))
        return true;
    for (size_t dot = target.find('.', target.rfind('/') + 1); dot != std::string::npos; dot = target.find('.', dot + 1))
        if (there(target.substr(0, dot) + jrn))
            return true;
    return false;
}

std::vector<std::string> Sweep()
{
    std::vector<std::string> removed;
    std::map<std::string, std::string> noted;
    bool logLesbar = true;
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (g_madeFilesRegister.empty())
            return removed;
        auto gelesen = g_workLog.empty() ? std::optional<std::map<std::string, std::string>>()
                                         : MadeFilesReadWorkLog(g_workLog);
        logLesbar = gelesen.has_value();
        if (gelesen)
            noted = std::move(*gelesen);
    }
    // the note's own work files and those of its log, which no note can
    // name: a kill while either was written leaves one, and the next write
    // would take a second name beside it
    for (const std::string& own : MadeFilesOwnWorkFiles())
        if (MadeFilesRemoveUnheld(own, [&] { return MadeFilesMarked(own); }))
            removed.push_back(own);
    // the work files a killed run was filling (one being filled now is
    // held: a WorkFile locks its file)
    std::map<std::string, std::string> stay;
    for (const auto& entry : noted) {
        const std::string& key = entry.first;
        const std::string& identity = entry.second;
        const std::string path = MadeFilesPath(key);
        if (const platform::FileAt at = platform::WhatLiesAt(path); !at.Taken()) {
            // a folder out of reach (a drive not there) may still hold it
            if (at.error != ENOENT && at.error != ENOTDIR)
                stay.emplace(key, identity);
            continue;
        }
        // another file took the name: it is not the one noted
        if (MadeFilesIdentity(path, false) != identity)
            continue;
        if (!JournalMayNeed(MadeFilesTargetOf(path, false)) &&
            MadeFilesRemoveUnheld(path, [&] { return MadeFilesIdentity(path, false) == identity; })) {
            removed.push_back(path);
            continue;
        }
        stay.emplace(key, identity);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
        if (!g_workLog.empty() && logLesbar) {
            // what this run began meanwhile stays noted
            for (auto it = g_workLive.begin(); it != g_workLive.end();) {
                const std::string& key = it->second.key;
                const bool kept = stay.count(key) || !noted.count(key);
                if (kept)
                    stay[key] = it->second.identity;
                it = kept ? std::next(it) : g_workLive.erase(it);
            }
            MadeFilesWriteWorkLog(stay);
        }
    }
    // the hidden work lists and the work files of list passes
    for (const std::string& p : NotedPaths()) {
        const bool pass = PassLeftover(p);
        if (!pass && !WorkLists::IsWorkList(p))
            continue;
        if (MadeFilesGone(p)) {
            Forget(p);
            continue;
        }
        // a change a journal completes may still need it
        if (pass && JournalMayNeed(p))
            continue;
        if (MadeFilesRemoveUnheld(p, [&] { return ByProgram(p); }))
            removed.push_back(p);
    }
    return removed;
}

bool PassLeftover(const std::string& path)
{
    if (TipListSides::ListOfSide(path).empty())
        return false;
    for (std::string_view ending : {TipListSides::kFlt, TipListSides::kTmp, TipListSides::kMix, TipListSides::kStr,
                                    TipListSides::kZur})
        if (path.ends_with(ending))
            return true;
    return false;
}

std::string WorkLogRefusal()
{
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    if (g_workLogRefusal == 0)
        return {};
    return lesegrenzen::Unlesbar(g_workLogRefused, g_workLogRefusal, lesegrenzen::kArbeitsLog);
}

bool WritingNote()
{
    return t_madeFilesWriting;
}

void Forget(const std::string& path)
{
    std::lock_guard<std::recursive_mutex> lock(g_madeFilesMutex);
    if (g_madeFilesRegister.empty())
        return;
    platform::profile::CallerReports quiet;
    const MadeFilesWriting writing;
    platform::profile::WriteString(kMadeFilesSection, MadeFilesKey(path), std::nullopt, g_madeFilesRegister);
}

} // namespace MadeFiles
