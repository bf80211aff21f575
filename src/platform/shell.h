#pragma once
// Opening documents and addresses with the user's programs, starting outside
// programs and moving files to the trash. With TIRVO_SHELL_LOG=<file> the
// requests are recorded there instead of carried out (tests).
#include <future>
#include <optional>
#include <string>
#include <vector>

namespace platform::shell {

// ShellExecute "open": a file, folder or web address, through xdg-open.
bool Open(const std::string& target);
// The program the desktop opens a file type with, from its desktop entry.
// Only ProgramFor fills in its command, so OpenWith starts nothing else.
class Program {
public:
    std::string name;   // as the desktop names it

private:
    std::vector<std::string> command_;   // its Exec line in words, field codes still in it
    friend std::optional<Program> ProgramFor(const std::string& mimeType);
    friend bool OpenWith(const Program& program, const std::string& file);
};
// The desktop's program for a file type ("application/pdf") by the
// freedesktop rules: the defaults of the mimeapps.list files, then the added
// programs, then the programs whose entries name the type; an entry counts
// when its program is there. nullopt when none is. It reads a few small
// files and asks no other program (xdg-mime may search for seconds).
std::optional<Program> ProgramFor(const std::string& mimeType);
// ProgramFor on a thread of its own, so a window answers meanwhile: ask
// Ready() at its turns, then Take(). Logged as "program-for <type>" (and
// then found at once) when requests are logged.
class ProgramLookup {
public:
    explicit ProgramLookup(const std::string& mimeType);
    bool Ready() const;
    std::optional<Program> Take();

private:
    std::shared_future<std::optional<Program>> result_;
};
// Starts `program` on `file` and leaves it running (it is collected when it
// ends): false when it could not be started. Logged as "open <file>".
bool OpenWith(const Program& program, const std::string& file);
// The outside programs the program starts. The platform alone knows where
// each lies, so no caller hands a spawner a program of its choosing.
enum class KnownProgram {
    Updater,       // update.exe of the installed data folder
    ThisProgram,   // the running program again
    Regtlib,       // the type library's registration tool, found on PATH
    SoundPlayer,   // the desktop's sound player (paplay), found on PATH
};
// Where a known program is started from ("regtlib", "paplay": looked up on
// PATH).
std::string PathOf(KnownProgram program);
// Starts a known program with arguments, without a shell; waits when asked
// and returns its exit code then (-1 when it could not be started); one left
// running is collected when it ends. Logged as "start <path> <arguments>".
int Start(KnownProgram program, const std::vector<std::string>& args, bool wait);
// Starts a known program with arguments and waits at most `timeoutMs` for it to end.
struct WaitResult {
    bool started = false;   // false: it could not be started (error holds errno)
    bool finished = false;  // false: still running when the time was up
    int exitCode = 0;
    int error = 0;
};
WaitResult StartAndWait(KnownProgram program, const std::vector<std::string>& args, int timeoutMs);
// Moves a file (its literal name) to the user's trash (freedesktop trash);
// false on failure, with the reason in `why`.
bool MoveToTrash(const std::string& path, std::string* why = nullptr);

// The trash entry of a file that is about to be replaced: its present bytes
// go into the trash under its name while the file stays where it is (a link,
// a copy where the trash lies on another disk), so the save that renames its
// new bytes over the name leaves the old ones in the trash. `Drop` takes the
// entry out again when that save failed. Logged as "trash <path>" under
// TIRVO_SHELL_LOG.
struct TrashEntry {
    std::string file;   // "" when nothing was put into a trash folder
    std::string info;
};
bool KeepInTrash(const std::string& path, TrashEntry* entry, std::string* why = nullptr);
void Drop(const TrashEntry& entry);

} // namespace platform::shell
