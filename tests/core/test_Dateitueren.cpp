// Every file the program writes, renames, removes, truncates or opens by name
// passes a door. The check reads what the compiler made: every object of the
// program (listed by CMake in ProgramObjects.txt beside this test), each
// symbol it refers to, and the function whose code holds the reference. A
// reference to a raw file call is allowed only in a door or in an exception
// of kTuerenUndAusnahmen; an entry there that no call needs fails as well.
// Macros, aliases, included files and line breaks change nothing here: what
// counts is the call the compiler emitted, and the function it is written in
// whatever the build type inlined: a call in a function no other object can
// call (file-local, or an inline or template instance, the standard
// library's too) counts for the functions of its object that call it.
//
// The rules this file keeps for the program as a whole:
//
// One door for every file: no code writes, renames, removes, truncates or opens a file by name
// except through the platform's doors (`WorkFile`, `CreateFresh`, `CreateNew`, `DiscardWorkFile`,
// `OpenAppend`, `MoveMadeFile`, `CopyIntoPlace`, `PutBackFile` (a file put back as it was: its
// bytes, or none), the save door, `tiplist::ResultFile` for results at fixed names, `MadeFiles`,
// `OpenToRead`; folders `platform::EnsureFolder`). `Dateitueren` (test_core) reads what the
// compiler made of the program: every object of the libraries, modules and the program below
// `src/` (CMake lists them in `build/tests/core/ProgramObjects.txt`, so it needs no second build),
// each reference to a raw call (the C library's `open`, `fopen`, `rename`, `unlink`, `truncate`,
// `mkdir`, `mkfifo(at)`, `mknod(at)`, …; a file's times set: `utimensat`, `futimens`, …; programs
// started: `system`, `popen`, `posix_spawn`, `fork`/`vfork`/`clone`/`exec`, `QProcess` starts,
// `QDesktopServices::openUrl`; code loaded or looked up by name: `dlopen`, `dlsym`, `QLibrary`;
// permissions and attributes: `chmod`, `fchmod`, `chown`, `QFile::setPermissions`,
// `std::filesystem::permissions`, `setxattr`, `fallocate`; `syscall` but the futex, `ioctl` but
// a flags read; libraries given a name: `workbook_new`, `lxw_fopen`, every caller of `curl_easy_setopt`
// and, as a kind of its own, a curl option that names a file such as `CURLOPT_COOKIEJAR`, also
// one held in a variable; `std::filesystem`'s writers; the file streams; Qt's
// `QFile`, `QSaveFile`, `QDir::remove*`, `QPrinter::setOutputFileName`, `QPdfWriter`,
// `QImage::save`, `QImageWriter`, `QPicture::save`, `QTextDocumentWriter`, `QSettings`, `QLockFile`, the picture,
// font, translation, resource and file-type readers given a name, …; `kRoheAufrufe`) and the
// function whose code holds it (a lambda, local class or compiler's clone counts as its function;
// a function folded into another's code shares its calls; a function no other object can call —
// static, in an anonymous namespace, or an inline or template instance, the standard library's
// too — makes its calls for the functions of its object that call it, up to one others can call,
// so a door's own helpers count as the door and a debug build finds what a release build finds).
// It fails on any such call outside a door or an exception, naming the function, the call and the
// object. Doors and exceptions stand by function in one table, `kTuerenUndAusnahmen`, one line
// each naming the source that defines the function and its whole demangled signature (so an
// overload, or a namesake in an anonymous namespace of another file, is no door): a door of the
// platform may make any raw call, a door outside it and an exception only the kinds it names, each
// with its reason; an entry, or a kind of an exception, that no call needs fails too. A door is a
// function of its own, not an inline one: an inline door's calls count for its callers.
// `tests/core/rawforms/` holds the raw forms the check must see (aliases, macros, an included
// `.inl`, templates, lambdas, function pointers, program starts, permission changes, a workbook or
// cookie jar by name, `syscall`, a door's overload and its namesake in a second file, a door's
// helper), compiled as the libraries are and a second time unoptimized; the form tests read both.
//
// What lies at a name is asked in one place: `platform::WhatLiesAt` (`platform/FileAt.h`) answers
// in one form, `FileAt` (the kind, size, owner, mode, device and inode, times, immutable or
// append-only, this user's write and run permission, the system's reason where nothing is),
// links followed as the system follows them. `Namensfragen` reads the same objects for any other
// call that asks a name (`stat`, `lstat`, `fstatat`, `statx`, `access`, std::filesystem's
// `status`/`symlink_status` behind `exists` and `is_*`, `file_size`, `last_write_time`,
// `equivalent`, `QFileInfo`'s questions, `QFile::exists`, `QDir::exists`): allowed only in
// `kFragenDuerfen` (the answer itself and doors comparing a name with the descriptor they hold).
// A name checked and then opened is no check: the door's open decides on the descriptor.
//
// A program is started only as one of `platform::shell::KnownProgram`, whose path the platform
// alone knows (the updater of the installed data folder, the program itself, `regtlib` and the
// sound player `paplay` on PATH): the one spawner is file-local in `shell.cpp`, and
// `NoStartTakesAProgramAsText` refuses any function `platform::shell` offers that takes text
// unless `kShellMitText` names it with what the text is (a start taking a program's name, one
// defined in another file, fails).
#include <gtest/gtest.h>

#include "SourceLines.h"
#include "TestPaths.h"
#include "platform/shell.h"

#include <cxxabi.h>
#include <elf.h>

#include <algorithm>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace test_Dateitueren_cases {
namespace {

namespace fs = std::filesystem;

// The doors and the exceptions, by function: the source that defines it and
// its whole signature as the demangler writes it (Kurz: std::string), so an
// overload or a namesake in another file is no door. A door (`nur` empty) may
// make any raw call; an exception only the calls `nur` names (kinds of
// kRoheAufrufe, comma-separated), each for its reason. A function's lambdas,
// local classes and the compiler's clones of it count as the function.
// A door is a function of its own, not an inline one: an inline function's
// calls count for its callers, which then fail here.
struct Erlaubnis {
    const char* datei;
    const char* funktion;
    const char* nur;
    const char* grund;
};
constexpr Erlaubnis kTuerenUndAusnahmen[] = {
    // the platform's doors
    {"src/platform/WorkFile.cpp", "platform::PlaceInFolder(int, std::string const&, int, std::string const&)", "", "a finished file renamed into place, what lies there asked of its folder"},
    {"src/platform/WorkFile.cpp", "platform::OpenFolderOf(std::string const&, std::string*)", "", "a file's folder opened as a path only, for names to be asked and changed in it"},
    {"src/platform/WorkFile.cpp", "platform::WorkFile::~WorkFile()", "", "a work file never committed goes"},
    {"src/platform/WorkFile.cpp", "platform::(anonymous namespace)::workFileCreateIn(int, std::string const&, std::string const&, int)", "", "a file made anew through its work name, inside its folder"},
    {"src/platform/WorkFile.cpp", "platform::CreateNew(std::string const&, int)", "", "a file made only where none is"},
    {"src/platform/WorkFile.cpp", "platform::DiscardWorkFile(std::string const&)", "", "a work file of the program's own"},
    {"src/platform/FileAt.cpp", "platform::WhatLiesAt(std::string const&)", "", "what lies at a name: each folder on the way opened as a path only, for its links to be read there"},
    {"src/platform/OpenToRead.cpp", "platform::OpenRegularFile(std::string const&, int, unsigned int, platform::ReadBound const&)", "", "the bounded opener behind OpenToRead and OpenAppend"},
    {"src/platform/MoveFile.cpp", "platform::(anonymous namespace)::MoveFileVia(std::string const&, std::string const&, bool, std::string*, int*)", "", "MoveMadeFile: made files moved, never over a file"},
    {"src/platform/FolderLock.cpp", "platform::LockFolder(std::string const&, std::string*)", "", "the program folder's lock file"},
    {"src/platform/FolderLock.cpp", "platform::FolderLockHolder(std::string const&)", "", "reads who holds the lock file"},
    {"src/platform/FolderLock.cpp", "platform::(anonymous namespace)::LockHeldOn(stat const&)", "", "asks the kernel's table of locks whether a copy holds another user's lock file"},
    {"src/platform/Workbook.cpp", "platform::WriteWorkbook(std::string const&, platform::WorkbookTable const&, std::string*, int*)", "", "the spreadsheet writer's work file, renamed when complete"},
    {"src/platform/Paths.cpp", "platform::EnsureFolder(std::string const&, int*)", "", "folders made where missing"},
    {"src/platform/TextFile.cpp", "platform::PutBackFile(std::string const&, std::optional<std::string_view>, std::string*, int*)", "", "a file put back as it was: its bytes, or gone when it had none"},
    {"src/platform/shell.cpp", "platform::shell::(anonymous namespace)::trashFile(std::string const&, std::string*, platform::shell::TrashEntry*)", "", "the trash: the file moved there and its info file"},
    {"src/platform/shell.cpp", "platform::shell::(anonymous namespace)::prepare(std::string const&, bool)", "", "the trash's folders"},
    {"src/platform/shell.cpp", "platform::shell::(anonymous namespace)::logInstead(std::string const&)", "", "the trash's log when it cannot take a file"},
    {"src/platform/shell.cpp", "platform::shell::Drop(platform::shell::TrashEntry const&)", "", "a trash entry taken back"},
    // the note of made files, the save door, the list's writers and journal:
    // outside the platform a door makes only the raw calls it needs
    {"src/core/MadeFiles.cpp", "MadeFiles::RemoveOwn(std::string const&)", "unlink", "the one remover: only what the note knows, unchanged"},
    {"src/core/MadeFiles.cpp", "MadeFiles::(anonymous namespace)::MadeFilesRemoveUnheld(std::string const&, std::function<bool ()> const&)", "unlink", "removes a noted file no one holds open"},
    {"src/core/SaveOnName.cpp", "SaveOnName::Replacing::RemoveOld(std::string const&, int*) const", "unlink", "the save door: removes only what went into the trash"},
    {"src/core/SaveOnName.cpp", "SaveOnName::Replacing::RemoveOld(std::string*, int*) const", "unlink", "the save door: removes only what went into the trash"},
    {"src/core/TipListJournal.cpp", "TipListJournal::Remove(TipListJournal::Entry const&)", "unlink", "the journal of a list change, gone when it is done"},
    {"src/core/TipListJournal.cpp", "TipListJournal::Remove(std::string const&)", "unlink", "the journal of a list change, gone when it is done"},

    // exceptions
    {"src/platform/ui/QtTranslations.cpp", "ui::InstallQtTranslations(QLocale const&)", "QTranslator::load", "Qt's own translations from the system's folder for them, never the user's"},
    {"src/platform/TestLog.cpp", "platform::AppendTestLog(std::string_view, std::string_view, std::string_view)", "fopen", "the test driver's own log, named by the test"},
    {"src/platform/ui/TestScript.cpp", "ui::(anonymous namespace)::haltAtPipe(std::string const&)", "open", "the test driver waits on the test's own pipe, where the test kills the program"},
    {"src/platform/TestLog.cpp", "platform::AppendTestLogLine(std::string_view)", "fopen", "the test driver's own log, named by the test"},
    {"src/platform/TestLog.cpp", "platform::(anonymous namespace)::FileLog::note(std::string const&)", "fopen", "the test driver's file log, named by the test"},
    {"src/platform/VolumeLabels.cpp", "platform::DriveEntries()", "std::ifstream", "the kernel's mount table"},
    {"src/platform/Volumes.cpp", "platform::MountedVolumes()", "std::ifstream", "the kernel's mount table"},
    {"src/platform/VolumeLabels.cpp", "platform::SystemVolumeFacts()", "std::ifstream", "the kernel's view of a drive"},
    {"src/platform/Paths.cpp", "platform::(anonymous namespace)::entryIgnoringCase(std::filesystem::path const&, std::string const&)", "open", "a folder opened to read its names, for a name whatever its case"},
    {"src/platform/WorkFile.cpp", "platform::KeepWhatUserGave(int, platform::FileAt const&)", "fchmod,chown", "a file put in the place of the user's takes its owner, group and mode"},
    {"src/platform/WorkFile.cpp", "platform::DiscardMadeFile(std::string const&)", "unlinkat", "a file the program made goes while its name still holds it"},
    {"src/platform/WorkFile.cpp", "platform::PlaceMadeFile(std::string const&, std::string const&)", "openat", "the file made opened in its folder without following a link, to be known by its identity"},
    {"src/platform/FileAt.cpp", "platform::WhereItLeads(std::string const&)", "open", "a folder opened as a path only, for the system to name where it leads"},
    {"src/platform/WorkFile.cpp", "platform::WorkFile::LimitMode(unsigned int)", "fchmod", "a copy's work file made no more open than the file it copies"},
    {"src/platform/shell.cpp", "platform::shell::(anonymous namespace)::spawnChild(std::string const&, std::vector<std::string> const&)", "posix_spawn", "the one start of another program (the viewer, the updater, a second copy, the sound player): none of them is given a file of the program's to move, remove or write"},
    {"src/platform/filetimes.cpp", "platform::filetimes::Set(std::string const&, long, long)", "utimes", "a converted list's times, so it no longer counts as one of the old format"},
    {"src/platform/com.cpp", "platform::com::CreateObject(std::string_view)", "dlopen,dlsym", "a component library of the program's DLL folder and its one factory, as the program's objects are made"},
    {"src/platform/ui/XInput.cpp", "ui::(anonymous namespace)::xInputLib()", "dlopen,dlsym", "the X libraries by their system names, for the test driver's input"},
    {"src/platform/ui/XSelection.cpp", "ui::(anonymous namespace)::loadSelectionLib()", "dlopen,dlsym", "the X library by its system name, to fetch the clipboard before Qt waits on it"},
    {"src/core/CheckComponents.cpp", "modMain::ProbeSharedLibrary(std::string const&)", "dlopen", "a system library by its name, looked up where the loader looks, for its version"},
    {"src/core/CheckComponents.cpp", "modMain::ProbeCurl()", "dlopen,dlsym", "the system's curl by its name and its version call"},
    {"src/platform/net.cpp", "platform::net::(anonymous namespace)::bound(void*, long)", "curl_easy_setopt", "time limits only"},
    {"src/platform/net.cpp", "platform::net::HttpGet(std::string const&, long, std::function<bool (long, long)> const&)", "curl_easy_setopt", "the page into memory; the test's certificate only read"},
    {"src/platform/net.cpp", "platform::net::FtpSession::Connect()", "curl_easy_setopt", "the server and its login; the test's certificate only read"},
    {"src/platform/net.cpp", "platform::net::FtpSession::perform()", "curl_easy_setopt", "the server's replies into memory"},
    {"src/platform/net.cpp", "platform::net::FtpSession::ChangeDir(std::string const&)", "curl_easy_setopt", "a folder on the server"},
    {"src/platform/net.cpp", "platform::net::FtpSession::List(std::string const&, std::vector<std::string>*)", "curl_easy_setopt", "the server's names into memory"},
    {"src/platform/net.cpp", "platform::net::FtpSession::Put(std::string const&, std::string const&, std::string const&, platform::ReadBound const&)", "curl_easy_setopt", "uploads from a file opened through the doors"},
    {"src/platform/ui/Printer.cpp", "ui::PrintJob::PrintJob(platform::printer::Settings const&)", "QPrinter::setOutputFileName", "the printout into its work file, by that file's own descriptor"},
    {"src/platform/ui/Printer.cpp", "ui::(anonymous namespace)::showDialog(platform::printer::DialogRequest const&, platform::printer::Settings const&)", "QPrinter::setOutputFileName", "the dialog shows the PDF file chosen last; its printer prints nothing"},
    {"src/tiplist/SaveList.cpp", "tiplist::SaveListRows(SaveOnName::Target const&, std::function<bool (std::string const&, std::string*)> const&)", "unlink", "the save door's target: the companion went into the trash with it"},
    {"src/tiplist/modDateiOperationen.cpp", "modDateiOperationen::(anonymous namespace)::anhaengen(std::string const&, TippSatz const&)", "ftruncate", "one row rewritten in place under the list's journal"},
    {"src/tiplist/modDateiOperationen.cpp", "modDateiOperationen::FinishInterruptedTransfer(std::string const&, std::string const&, std::string*)", "truncate", "a cut-off last row dropped under the list's journal"},
    {"src/filters/zusatz/modZusatzfilter.cpp", "modZusatzfilter::(anonymous namespace)::SurvivorFile::Drop()", "unlink", "the survivor file it made in this pass"},
    {"src/filters/zusatz/modZusatzfilter.cpp", "modZusatzfilter::(anonymous namespace)::ZusatzfilterPasses(std::vector<std::function<bool (TippSatz const&)>> const&, modZusatzfilter::RunOptions const&, std::function<void (unsigned long, modZusatzfilter::RunResult const*)> const&)", "unlink", "a file the pass made, taken back after a failure"},
    {"src/core/modSubroutinen.cpp", "modSubroutinen::CleanTippOrdner(std::vector<std::string> const&, std::vector<std::string> const&, std::vector<std::string> const&, std::function<void (std::string const&)> const&)", "std::filesystem::remove", "the tip-folder clean-up: only what the note knows and the run's own new empty lists"},
    {"src/core/modDateiOperationen.cpp", "modDateiOperationen::ShellDeleteFile(std::string, bool, std::function<bool (std::string const&)> const&, std::string*, int*)", "std::filesystem::remove", "a delete for good only after the question naming the file; unasked it goes into the trash"},
    {"src/core/SystemPakete.cpp", "modMain::ExpandSystemPakete(std::string const&)", "std::filesystem::rename", "an unpacked system package marked done, in the program's own folder"},
    {"src/draws/modACCOUNT_Transfer.cpp", "modACCOUNT::RestartTransferLog()", "std::filesystem::remove", "the transfer log in the program's own folder"},
    {"src/draws/modZiehungsDaten.cpp", "modZiehungsDaten::SchreibeZiehungsDatei(std::string const&, std::vector<ZiehungSatz> const&, std::string*)", "std::filesystem::remove,std::filesystem::permissions", "the old draw file's index, rebuilt from the draws: made writable and removed"},
    {"src/app/frmMain_files.cpp", "frmMain::mnuSpeichernUnter_Click()", "std::filesystem::remove", "a companion the save door let go with the list saved over it"},
    {"src/tools/Tippextraktor.cpp", "tools::(anonymous namespace)::removeQuietly(std::string const&)", "std::filesystem::remove", "a split list it was making when stopped, and the free name it takes"},
    {"src/tools/modTippSplits.cpp", "modTippextraktor::(anonymous namespace)::Begleitdatei(std::string const&, std::string const&, std::string*, modTippextraktor::Fehlerstelle&, modTippextraktor::Haeufigkeiten const*)", "std::filesystem::remove", "the companion of a part the split has just made"},
};

// The calls that write, rename, remove, truncate or open a file by name,
// matched on the demangled symbol; `art` is the kind exceptions name.
enum class Muster { Name, Anfang, Teil };
struct Roh {
    Muster muster;
    const char* text;
    const char* art;
};
constexpr Roh kRoheAufrufe[] = {
    // the C library, with its large-file and checked variants
    {Muster::Name, "open", "open"},
    {Muster::Name, "open64", "open"},
    {Muster::Name, "__open_2", "open"},
    {Muster::Name, "__open64_2", "open"},
    {Muster::Name, "openat", "openat"},
    {Muster::Name, "openat64", "openat"},
    {Muster::Name, "__openat_2", "openat"},
    {Muster::Name, "__openat64_2", "openat"},
    {Muster::Name, "creat", "creat"},
    {Muster::Name, "creat64", "creat"},
    {Muster::Name, "fopen", "fopen"},
    {Muster::Name, "fopen64", "fopen"},
    {Muster::Name, "freopen", "freopen"},
    {Muster::Name, "freopen64", "freopen"},
    {Muster::Name, "rename", "rename"},
    {Muster::Name, "renameat", "renameat"},
    {Muster::Name, "renameat2", "renameat"},
    {Muster::Name, "unlink", "unlink"},
    {Muster::Name, "unlinkat", "unlinkat"},
    {Muster::Name, "remove", "remove"},
    {Muster::Name, "truncate", "truncate"},
    {Muster::Name, "truncate64", "truncate"},
    {Muster::Name, "ftruncate", "ftruncate"},
    {Muster::Name, "ftruncate64", "ftruncate"},
    {Muster::Name, "mkstemp", "mkstemp"},
    {Muster::Name, "mkstemp64", "mkstemp"},
    {Muster::Name, "mkstemps", "mkstemp"},
    {Muster::Name, "mkostemp", "mkstemp"},
    {Muster::Name, "mkostemp64", "mkstemp"},
    {Muster::Name, "mkostemps", "mkstemp"},
    {Muster::Name, "mkdtemp", "mkdtemp"},
    {Muster::Name, "tmpfile", "tmpfile"},
    {Muster::Name, "tmpfile64", "tmpfile"},
    {Muster::Name, "tmpnam", "tmpnam"},
    {Muster::Name, "link", "link"},
    {Muster::Name, "linkat", "link"},
    {Muster::Name, "symlink", "symlink"},
    {Muster::Name, "symlinkat", "symlink"},
    {Muster::Name, "mkdir", "mkdir"},
    {Muster::Name, "mkdirat", "mkdir"},
    {Muster::Name, "rmdir", "rmdir"},
    {Muster::Name, "mkfifo", "mkfifo"},
    {Muster::Name, "mkfifoat", "mkfifo"},
    {Muster::Name, "mknod", "mknod"},
    {Muster::Name, "mknodat", "mknod"},
    {Muster::Name, "__xmknod", "mknod"},
    {Muster::Name, "__xmknodat", "mknod"},
    // a file opened by its handle (with the right to, any file of the disk)
    {Muster::Name, "open_by_handle_at", "openat"},
    // a file's bytes punched out or collapsed through a descriptor, as
    // ftruncate cuts them (copy_file_range, sendfile, splice and a shared
    // mapping only write where a write() would, through a descriptor a door gave)
    {Muster::Name, "fallocate", "fallocate"},
    {Muster::Name, "fallocate64", "fallocate"},
    // a file's extended attributes set or removed by name
    {Muster::Name, "setxattr", "xattr"},
    {Muster::Name, "lsetxattr", "xattr"},
    {Muster::Name, "fsetxattr", "xattr"},
    {Muster::Name, "removexattr", "xattr"},
    {Muster::Name, "lremovexattr", "xattr"},
    {Muster::Name, "fremovexattr", "xattr"},
    // a file's times set (what tells an old list from a new one)
    {Muster::Name, "utimensat", "utimes"},
    {Muster::Name, "futimens", "utimes"},
    {Muster::Name, "utimes", "utimes"},
    {Muster::Name, "lutimes", "utimes"},
    {Muster::Name, "futimes", "utimes"},
    {Muster::Name, "futimesat", "utimes"},
    {Muster::Name, "utime", "utimes"},
    {Muster::Anfang, "std::filesystem::last_write_time(std::filesystem::__cxx11::path const&, std::chrono::", "utimes"},
    // programs started, which may move, remove or write any file
    {Muster::Name, "system", "system"},
    {Muster::Name, "popen", "popen"},
    {Muster::Name, "posix_spawn", "posix_spawn"},
    {Muster::Name, "posix_spawnp", "posix_spawn"},
    {Muster::Name, "fork", "fork"},
    {Muster::Name, "vfork", "fork"},
    {Muster::Name, "_Fork", "fork"},
    {Muster::Name, "clone", "fork"},
    {Muster::Name, "clone3", "fork"},
    {Muster::Name, "execv", "exec"},
    {Muster::Name, "execve", "exec"},
    {Muster::Name, "execvp", "exec"},
    {Muster::Name, "execvpe", "exec"},
    {Muster::Name, "execl", "exec"},
    {Muster::Name, "execle", "exec"},
    {Muster::Name, "execlp", "exec"},
    {Muster::Name, "fexecve", "exec"},
    {Muster::Name, "execveat", "exec"},
    // a library's code run from a file by name, and a call looked up by its
    // name, which no reference of the object shows
    {Muster::Name, "dlopen", "dlopen"},
    {Muster::Name, "dlmopen", "dlopen"},
    {Muster::Anfang, "QLibrary::", "dlopen"},
    {Muster::Anfang, "QPluginLoader::", "dlopen"},
    {Muster::Name, "dlsym", "dlsym"},
    {Muster::Name, "dlvsym", "dlsym"},
    // the desktop handed a name or address: it starts what it likes on it
    {Muster::Anfang, "QDesktopServices::openUrl(", "QDesktopServices::openUrl"},
    // permissions and owners changed
    {Muster::Name, "chmod", "chmod"},
    {Muster::Name, "lchmod", "chmod"},
    {Muster::Name, "fchmod", "fchmod"},
    {Muster::Name, "fchmodat", "fchmodat"},
    {Muster::Name, "chown", "chown"},
    {Muster::Name, "lchown", "chown"},
    {Muster::Name, "fchown", "chown"},
    {Muster::Name, "fchownat", "chown"},
    // the kernel called by number (syscall numbers that touch no file pass,
    // kSyscallsOhneDatei)
    {Muster::Name, "syscall", "syscall"},
    // a descriptor's requests by number: a file's flags set (immutable,
    // append-only), bytes cloned over a file's, input put into the terminal
    // (requests that change nothing pass, kIoctlsOhneAenderung)
    {Muster::Name, "ioctl", "ioctl"},
    // libraries the program links that write a file they are given by name
    {Muster::Name, "workbook_new", "workbook_new"},
    {Muster::Name, "workbook_new_opt", "workbook_new"},
    {Muster::Name, "lxw_fopen", "lxw_fopen"},
    {Muster::Name, "lxw_tmpfile", "lxw_fopen"},
    // curl's options are a number in one call: every caller is named, and an
    // option that names a file is a kind of its own (kCurlDateiOptionen)
    {Muster::Name, "curl_easy_setopt", "curl_easy_setopt"},
    {Muster::Name, "gzopen", "gzopen"},
    {Muster::Name, "gzopen64", "gzopen"},
    // std::filesystem
    {Muster::Anfang, "std::filesystem::remove(", "std::filesystem::remove"},
    {Muster::Anfang, "std::filesystem::remove_all(", "std::filesystem::remove_all"},
    {Muster::Anfang, "std::filesystem::rename(", "std::filesystem::rename"},
    {Muster::Anfang, "std::filesystem::copy(", "std::filesystem::copy"},
    {Muster::Anfang, "std::filesystem::copy_file(", "std::filesystem::copy_file"},
    {Muster::Anfang, "std::filesystem::copy_symlink(", "std::filesystem::copy_symlink"},
    {Muster::Anfang, "std::filesystem::create_directory(", "std::filesystem::create_directory"},
    {Muster::Anfang, "std::filesystem::create_directories(", "std::filesystem::create_directories"},
    {Muster::Anfang, "std::filesystem::create_directory_symlink(", "std::filesystem::create_symlink"},
    {Muster::Anfang, "std::filesystem::create_symlink(", "std::filesystem::create_symlink"},
    {Muster::Anfang, "std::filesystem::create_hard_link(", "std::filesystem::create_hard_link"},
    {Muster::Anfang, "std::filesystem::resize_file(", "std::filesystem::resize_file"},
    {Muster::Anfang, "std::filesystem::permissions(", "std::filesystem::permissions"},
    // the stream classes: their members, vtables and VTTs
    {Muster::Teil, "std::basic_ofstream<", "std::ofstream"},
    {Muster::Teil, "std::basic_fstream<", "std::fstream"},
    {Muster::Teil, "std::basic_ifstream<", "std::ifstream"},
    {Muster::Anfang, "std::basic_filebuf<char, std::char_traits<char> >::open(", "std::filebuf::open"},
    {Muster::Anfang, "std::basic_filebuf<wchar_t, std::char_traits<wchar_t> >::open(", "std::filebuf::open"},
    // Qt
    {Muster::Anfang, "QFile::QFile(QString const&", "QFile"},
    {Muster::Anfang, "QFile::setFileName(", "QFile"},
    {Muster::Anfang, "QFile::open(QFlags<", "QFile::open"},
    {Muster::Anfang, "QFile::remove(", "QFile::remove"},
    {Muster::Anfang, "QFile::rename(", "QFile::rename"},
    {Muster::Anfang, "QFile::copy(", "QFile::copy"},
    {Muster::Anfang, "QFile::link(", "QFile::link"},
    {Muster::Anfang, "QFile::resize(", "QFile::resize"},
    {Muster::Anfang, "QFile::moveToTrash(", "QFile::moveToTrash"},
    {Muster::Anfang, "QFile::setPermissions(", "QFile::setPermissions"},
    {Muster::Anfang, "QFileDevice::setPermissions(", "QFile::setPermissions"},
    {Muster::Anfang, "QSaveFile::", "QSaveFile"},
    {Muster::Anfang, "QTemporaryFile::", "QTemporaryFile"},
    {Muster::Anfang, "QTemporaryDir::", "QTemporaryDir"},
    {Muster::Anfang, "QLockFile::", "QLockFile"},
    {Muster::Anfang, "QDir::remove(", "QDir::remove"},
    {Muster::Anfang, "QDir::removeRecursively(", "QDir::removeRecursively"},
    {Muster::Anfang, "QDir::rename(", "QDir::rename"},
    {Muster::Anfang, "QDir::rmdir(", "QDir::rmdir"},
    {Muster::Anfang, "QDir::rmpath(", "QDir::rmdir"},
    {Muster::Anfang, "QDir::mkdir(", "QDir::mkdir"},
    {Muster::Anfang, "QDir::mkpath(", "QDir::mkdir"},
    {Muster::Anfang, "QFileSystemModel::remove(", "QFileSystemModel"},
    {Muster::Anfang, "QFileSystemModel::rmdir(", "QFileSystemModel"},
    {Muster::Anfang, "QFileSystemModel::mkdir(", "QFileSystemModel"},
    {Muster::Anfang, "QPrinter::setOutputFileName(", "QPrinter::setOutputFileName"},
    {Muster::Anfang, "QPdfWriter::QPdfWriter(QString const&", "QPdfWriter"},
    {Muster::Anfang, "QImage::save(QString const&", "QImage::save"},
    {Muster::Anfang, "QPixmap::save(QString const&", "QPixmap::save"},
    {Muster::Anfang, "QPicture::save(QString const&", "QPicture::save"},
    // pictures and fonts Qt reads whole by the name it is given
    {Muster::Anfang, "QImage::QImage(QString const&", "QImage::load"},
    {Muster::Anfang, "QImage::load(QString const&", "QImage::load"},
    {Muster::Anfang, "QPixmap::QPixmap(QString const&", "QPixmap::load"},
    {Muster::Anfang, "QPixmap::load(", "QPixmap::load"},
    {Muster::Anfang, "QImageReader::QImageReader(QString const&", "QImageReader"},
    {Muster::Anfang, "QPicture::load(QString const&", "QPicture::load"},
    {Muster::Anfang, "QTranslator::load(", "QTranslator::load"},
    {Muster::Anfang, "QResource::registerResource(QString const&", "QResource::registerResource"},
    {Muster::Anfang, "QMimeDatabase::mimeTypeForFile(", "QMimeDatabase::mimeTypeForFile"},
    {Muster::Anfang, "QImageReader::setFileName(", "QImageReader"},
    {Muster::Anfang, "QMovie::QMovie(QString const&", "QMovie"},
    {Muster::Anfang, "QMovie::setFileName(", "QMovie"},
    {Muster::Anfang, "QIcon::QIcon(QString const&", "QIcon"},
    {Muster::Anfang, "QIcon::addFile(", "QIcon"},
    {Muster::Anfang, "QFontDatabase::addApplicationFont(", "QFontDatabase::addApplicationFont"},
    {Muster::Anfang, "QImageWriter::QImageWriter(QString const&", "QImageWriter"},
    {Muster::Anfang, "QImageWriter::setFileName(", "QImageWriter"},
    {Muster::Anfang, "QTextDocumentWriter::QTextDocumentWriter(QString const&", "QTextDocumentWriter"},
    {Muster::Anfang, "QTextDocumentWriter::setFileName(", "QTextDocumentWriter"},
    {Muster::Anfang, "QSettings::QSettings(", "QSettings"},
    {Muster::Anfang, "QProcess::setStandardOutputFile(", "QProcess::setStandardOutputFile"},
    {Muster::Anfang, "QProcess::setStandardErrorFile(", "QProcess::setStandardOutputFile"},
    {Muster::Anfang, "QProcess::setStandardInputFile(", "QProcess::setStandardInputFile"},
    {Muster::Anfang, "QProcess::start(", "QProcess::start"},
    {Muster::Anfang, "QProcess::startCommand(", "QProcess::start"},
    {Muster::Anfang, "QProcess::open(", "QProcess::start"},
    {Muster::Anfang, "QProcess::startDetached(", "QProcess::startDetached"},
    {Muster::Anfang, "QProcess::execute(", "QProcess::execute"},
};

// Kernel calls by number (x86-64) that touch no file: the futex the standard
// library's waits use.
constexpr long kSyscallsOhneDatei[] = {202};

// Requests of ioctl that change nothing: a file's flags read (FS_IOC_GETFLAGS).
constexpr long kIoctlsOhneAenderung[] = {static_cast<int32_t>(0x80086601u)};

// curl's options that name a file curl reads or writes itself.
struct CurlOption {
    long nummer;
    const char* art;
};
constexpr CurlOption kCurlDateiOptionen[] = {
    {10031, "CURLOPT_COOKIEFILE"},
    {10082, "CURLOPT_COOKIEJAR"},
    {10118, "CURLOPT_NETRC_FILE"},
    {10287, "CURLOPT_ALTSVC"},
    {10300, "CURLOPT_HSTS"},
};

// The kind a demangled symbol has in `tabelle`, or "" for none.
template <size_t N>
std::string ArtIn(const Roh (&tabelle)[N], const std::string& name)
{
    for (const Roh& r : tabelle) {
        const std::string_view t = r.text;
        const bool trifft = r.muster == Muster::Name     ? name == t
                            : r.muster == Muster::Anfang ? name.compare(0, t.size(), t) == 0
                                                         : name.find(t) != std::string::npos;
        if (trifft)
            return r.art;
    }
    return {};
}

// The kind of raw call a demangled symbol is, or "" for any other.
std::string RoheArt(const std::string& name)
{
    return ArtIn(kRoheAufrufe, name);
}

std::string Demangled(const char* name)
{
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> d(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    return status == 0 && d ? std::string(d.get()) : std::string(name);
}

// Spellings of the demangler the table writes short; each stands for one
// type only, so no two functions read alike.
std::string Kurz(std::string s)
{
    static constexpr std::pair<std::string_view, std::string_view> kKurz[] = {
        {"std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
        {"std::basic_string<char, std::char_traits<char>, std::allocator<char> >", "std::string"},
        {"std::basic_string_view<char, std::char_traits<char> >", "std::string_view"},
        {"std::filesystem::__cxx11::", "std::filesystem::"},
        {"std::__cxx11::", "std::"},
    };
    for (const auto& [lang, kurz] : kKurz)
        for (size_t a; (a = s.find(lang)) != std::string::npos;)
            s.replace(a, lang.size(), kurz);
    // the demangler parts only "> >": a shortened name before ">" parts not
    for (size_t a = 1; (a = s.find(" >", a)) != std::string::npos;)
        if (s[a - 1] != '>')
            s.erase(a, 1);
        else
            ++a;
    // a vector with the default allocator of its own element type
    static constexpr std::string_view vektor = "std::vector<";
    for (size_t a = 0; (a = s.find(vektor, a)) != std::string::npos;) {
        a += vektor.size();
        int tiefe = 0;
        size_t e = a;
        for (; e < s.size() && !(tiefe == 0 && (s[e] == ',' || s[e] == '>')); ++e)
            tiefe += s[e] == '<' ? 1 : s[e] == '>' ? -1 : 0;
        const std::string element = s.substr(a, e - a);
        const std::string standard = ", std::allocator<" + element + (element.back() == '>' ? " >" : ">") + " >";
        if (s.compare(e, standard.size(), standard) == 0)
            s.replace(e, standard.size(), ">");
    }
    return s;
}

// The function a demangled symbol's code belongs to, by its qualified name
// and by its whole signature (parameters and const, no return type, ABI tags
// or clone marks): a lambda or local class counts as its enclosing function,
// also inside a std::function's handler. A data symbol is its name twice.
struct Zuordnung {
    std::string name, signatur;
};
Zuordnung Zuordne(std::string n)
{
    static constexpr std::string_view anon = "(anonymous namespace)";
    if (const size_t c = n.find(" [clone "); c != std::string::npos)
        n.erase(c);
    for (size_t a; (a = n.find("[abi:")) != std::string::npos;) {
        const size_t e = n.find(']', a);
        n.erase(a, e == std::string::npos ? std::string::npos : e - a + 1);
    }
    // a lambda within template arguments: the function just before it
    if (const size_t l = n.find("::{lambda("); l != std::string::npos) {
        n.erase(l);
        const bool konstant = n.size() >= 6 && n.compare(n.size() - 6, 6, " const") == 0;
        if (konstant)
            n.erase(n.size() - 6);
        int tiefe = 0;
        size_t i = n.size();
        while (i > 0) {
            const char c = n[i - 1];
            if (c == ')' || c == '>')
                ++tiefe;
            else if (c == '(' || c == '<') {
                if (tiefe == 0)
                    break;
                --tiefe;
            } else if (tiefe == 0 && (c == ' ' || c == ','))
                break;
            --i;
        }
        n.erase(0, i);
        if (konstant)
            n += " const";
    }
    // the name ends at the first parameter list outside template arguments
    int tiefe = 0;
    size_t ende = n.size(), anfang = 0;
    for (size_t i = 0; i < n.size(); ++i) {
        if (n.compare(i, anon.size(), anon) == 0) {
            i += anon.size() - 1;
            continue;
        }
        if (n.compare(i, 8, "operator") == 0 && (i == 0 || n[i - 1] == ':')) {
            i += 8;
            if (n.compare(i, 2, "()") == 0)
                i += 1;
            else
                while (i + 1 < n.size() && std::strchr("<>=!+-*/%&|^~[],", n[i + 1]))
                    ++i;
            continue;
        }
        const char c = n[i];
        if (c == '<')
            ++tiefe;
        else if (c == '>')
            --tiefe;
        else if (c == '(' && tiefe == 0) {
            ende = i;
            break;
        } else if (c == ' ' && tiefe == 0 && n.compare(i + 1, 4, "for ") != 0 && !(i >= 3 && n.compare(i - 3, 3, "for") == 0))
            anfang = i + 1;   // after a template's return type
    }
    // the parameters run to their closing bracket; a const after them counts
    size_t schluss = ende;
    for (int klammern = 0; schluss < n.size(); ++schluss) {
        if (n[schluss] == '(')
            ++klammern;
        else if (n[schluss] == ')' && --klammern == 0) {
            ++schluss;
            if (n.compare(schluss, 6, " const") == 0 && (schluss + 6 == n.size() || n[schluss + 6] == ':'))
                schluss += 6;
            break;
        }
    }
    return {n.substr(anfang, ende - anfang), Kurz(n.substr(anfang, schluss - anfang))};
}

std::string Funktion(const std::string& n)
{
    return Zuordne(n).name;
}

std::string Signatur(const std::string& n)
{
    return Zuordne(n).signatur;
}

// A reference from an object's code or data to a raw file call.
struct Fund {
    std::string objekt;
    std::string aufrufer;   // demangled, whole
    std::string funktion;   // Funktion(aufrufer)
    std::string signatur;   // Signatur(aufrufer)
    std::string ziel;       // demangled
    std::string art;
    std::vector<std::string> quellen = {};   // where it may stand, once reported
    std::string ueber = {};   // the object's own helper whose code holds the call, if not the function's
};

// Reads an ELF relocatable object: for every relocation against a raw file
// call, the function or data symbol whose range holds it. A function no other
// object can call (a file's own: static, in an anonymous namespace, a lambda;
// or an inline function's or template's instance, the standard library's
// too, which each object keeps a copy of) makes its calls for the functions
// of the object that call it, up to one other objects can call: whatever the
// compiler inlined or kept out of line, the call counts where it is written.
// `durch` lets a function's call pass (a door, an exception; for a file's own
// function, one its door calls); an inline or template instance passes only
// where no function of the object calls it. What does not pass lands in
// `funde`.
using ArtVon = std::string (*)(const std::string& name);
using Durchlass = std::function<bool(const Fund&)>;

// `angeboten` takes the functions the object offers to others (global or
// weak), demangled.
bool LiesObjekt(const fs::path& pfad, std::map<std::string, std::string>& arten, std::vector<Fund>& funde,
                std::string* fehler, ArtVon artVon = RoheArt, std::vector<std::string>* angeboten = nullptr,
                const Durchlass& durch = {})
{
    std::ifstream in(pfad, std::ios::binary);
    const std::string daten((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto fail = [&](const char* was) {
        *fehler = pfad.string() + ": " + was;
        return false;
    };
    if (daten.size() < sizeof(Elf64_Ehdr) || std::memcmp(daten.data(), ELFMAG, SELFMAG) != 0)
        return fail("no ELF object");
    const char* basis = daten.data();
    const auto* kopf = reinterpret_cast<const Elf64_Ehdr*>(basis);
    if (kopf->e_ident[EI_CLASS] != ELFCLASS64 || kopf->e_ident[EI_DATA] != ELFDATA2LSB || kopf->e_type != ET_REL)
        return fail("not a 64-bit little-endian relocatable object");
    if (kopf->e_shoff == 0 || kopf->e_shoff + sizeof(Elf64_Shdr) > daten.size())
        return fail("no section table");
    const auto* sek = reinterpret_cast<const Elf64_Shdr*>(basis + kopf->e_shoff);
    const size_t anzahl = kopf->e_shnum ? kopf->e_shnum : sek[0].sh_size;
    const size_t namenSek = kopf->e_shstrndx == SHN_XINDEX ? sek[0].sh_link : kopf->e_shstrndx;
    if (kopf->e_shoff + anzahl * sizeof(Elf64_Shdr) > daten.size() || namenSek >= anzahl)
        return fail("section table cut off");
    auto inDatei = [&](const Elf64_Shdr& s) { return s.sh_type == SHT_NOBITS || s.sh_offset + s.sh_size <= daten.size(); };
    for (size_t i = 0; i < anzahl; ++i)
        if (!inDatei(sek[i]))
            return fail("section cut off");
    auto sektionsname = [&](size_t i) { return std::string(basis + sek[namenSek].sh_offset + sek[i].sh_name); };

    size_t symSek = 0, xSek = 0;
    for (size_t i = 0; i < anzahl; ++i) {
        if (sek[i].sh_type == SHT_SYMTAB)
            symSek = i;
        else if (sek[i].sh_type == SHT_SYMTAB_SHNDX)
            xSek = i;
    }
    if (!symSek)
        return fail("no symbol table");
    const auto* sym = reinterpret_cast<const Elf64_Sym*>(basis + sek[symSek].sh_offset);
    const size_t symAnzahl = sek[symSek].sh_size / sizeof(Elf64_Sym);
    const char* namen = basis + sek[sek[symSek].sh_link].sh_offset;
    const auto* xIndex = xSek ? reinterpret_cast<const Elf32_Word*>(basis + sek[xSek].sh_offset) : nullptr;
    auto sektionVon = [&](size_t s) -> size_t {
        return sym[s].st_shndx == SHN_XINDEX && xIndex ? xIndex[s] : sym[s].st_shndx;
    };

    // the functions and data of each section, by address
    struct Bereich {
        uint64_t von, bis;
        size_t sym;
    };
    std::map<size_t, std::vector<Bereich>> bereiche;
    for (size_t s = 1; s < symAnzahl; ++s) {
        const int typ = ELF64_ST_TYPE(sym[s].st_info);
        const bool definiert =
            sym[s].st_shndx != SHN_UNDEF && (sym[s].st_shndx < SHN_LORESERVE || sym[s].st_shndx == SHN_XINDEX);
        if ((typ == STT_FUNC || typ == STT_OBJECT || typ == STT_GNU_IFUNC) && sym[s].st_size > 0 && definiert)
            bereiche[sektionVon(s)].push_back({sym[s].st_value, sym[s].st_value + sym[s].st_size, s});
        const int bindung = ELF64_ST_BIND(sym[s].st_info);
        if (angeboten && typ != STT_OBJECT && definiert && (bindung == STB_GLOBAL || bindung == STB_WEAK))
            angeboten->push_back(Demangled(namen + sym[s].st_name));
    }
    for (auto& [_, b] : bereiche)
        std::sort(b.begin(), b.end(), [](const Bereich& x, const Bereich& y) { return x.von < y.von; });

    // every relocation's place, and the raw calls among them
    struct RoherVerweis {
        size_t sek;
        uint64_t stelle;
        std::string ziel;
    };
    std::vector<RoherVerweis> rohe;
    std::map<std::pair<size_t, uint64_t>, std::pair<size_t, int64_t>> verweisStellen;   // place -> symbol, addend
    std::vector<std::pair<size_t, uint64_t>> relativ;   // places read relative to themselves (a call, a lea)
    auto eintragen = [&](size_t ziel, uint64_t stelle, size_t zielSym, int64_t zusatz, uint32_t typ) {
        verweisStellen[{ziel, stelle}] = {zielSym, zusatz};
        if (typ == R_X86_64_PC32 || typ == R_X86_64_PLT32 || typ == R_X86_64_GOTPCREL ||
            typ == R_X86_64_GOTPCRELX || typ == R_X86_64_REX_GOTPCRELX)
            relativ.push_back({ziel, stelle});
        if (zielSym == 0 || zielSym >= symAnzahl || ELF64_ST_TYPE(sym[zielSym].st_info) == STT_SECTION)
            return;
        const std::string roh = namen + sym[zielSym].st_name;
        auto it = arten.find(roh);
        if (it == arten.end()) {
            const std::string d = Demangled(roh.c_str());
            it = arten.emplace(roh, artVon(d).empty() ? std::string() : d).first;
        }
        if (!it->second.empty())
            rohe.push_back({ziel, stelle, it->second});
    };
    for (size_t i = 0; i < anzahl; ++i) {
        const Elf64_Shdr& r = sek[i];
        if ((r.sh_type != SHT_RELA && r.sh_type != SHT_REL) || r.sh_info >= anzahl || !(sek[r.sh_info].sh_flags & SHF_ALLOC))
            continue;
        if (r.sh_link != symSek)
            return fail("relocations against another symbol table");
        if (r.sh_type == SHT_RELA) {
            const auto* e = reinterpret_cast<const Elf64_Rela*>(basis + r.sh_offset);
            for (size_t k = 0; k < r.sh_size / sizeof(Elf64_Rela); ++k)
                eintragen(r.sh_info, e[k].r_offset, ELF64_R_SYM(e[k].r_info), e[k].r_addend, ELF64_R_TYPE(e[k].r_info));
        } else {
            const auto* e = reinterpret_cast<const Elf64_Rel*>(basis + r.sh_offset);
            for (size_t k = 0; k < r.sh_size / sizeof(Elf64_Rel); ++k)
                eintragen(r.sh_info, e[k].r_offset, ELF64_R_SYM(e[k].r_info), -4, ELF64_R_TYPE(e[k].r_info));
        }
    }

    // The compiler folds functions of identical code: one keeps the body, the
    // others become a second name of it or a bare jump into it. Such a jump
    // to code of this object (resolved in place, or through a local symbol)
    // carries the calls of the code it jumps to; a jump to another function's
    // global name is a call of that function.
    std::map<std::pair<size_t, uint64_t>, std::vector<size_t>> spruenge;   // target -> jumping symbols
    for (auto& [sIdx, b] : bereiche) {
        if (sIdx >= anzahl || sek[sIdx].sh_type != SHT_PROGBITS || !(sek[sIdx].sh_flags & SHF_EXECINSTR))
            continue;
        const auto* code = reinterpret_cast<const unsigned char*>(basis + sek[sIdx].sh_offset);
        for (const Bereich& f : b) {
            const uint64_t laenge = f.bis - f.von;
            if (ELF64_ST_TYPE(sym[f.sym].st_info) != STT_FUNC || laenge > 16 || f.bis > sek[sIdx].sh_size)
                continue;
            // past an endbr64 a jump of 5 or 2 bytes
            const uint64_t a = f.von + (laenge >= 9 && std::memcmp(code + f.von, "\xF3\x0F\x1E\xFA", 4) == 0 ? 4 : 0);
            const auto verweis = verweisStellen.find({sIdx, a + 1});
            if (code[a] == 0xE9 && a + 5 <= f.bis && verweis == verweisStellen.end()) {
                int32_t weite;
                std::memcpy(&weite, code + a + 1, 4);
                spruenge[{sIdx, a + 5 + weite}].push_back(f.sym);
            } else if (code[a] == 0xEB && a + 2 <= f.bis)
                spruenge[{sIdx, a + 2 + static_cast<int8_t>(code[a + 1])}].push_back(f.sym);
            else if (code[a] == 0xE9 && a + 5 <= f.bis) {
                const auto [zielSym, zusatz] = verweis->second;
                if (zielSym == 0 || zielSym >= symAnzahl)
                    continue;
                const Elf64_Sym& z = sym[zielSym];
                const int typ = ELF64_ST_TYPE(z.st_info);
                if (typ == STT_SECTION)
                    spruenge[{sektionVon(zielSym), uint64_t(zusatz + 4)}].push_back(f.sym);
                else if (typ == STT_FUNC && ELF64_ST_BIND(z.st_info) == STB_LOCAL && z.st_shndx != SHN_UNDEF)
                    spruenge[{sektionVon(zielSym), z.st_value + uint64_t(zusatz + 4)}].push_back(f.sym);
            }
        }
    }

    // a value the code loads into a register (mov imm32: opcode 0xB8 + the
    // register) in the bytes before a place, nearest first, also through
    // another register moved over (mov %reg, as unoptimized code does)
    auto geladen = [&](size_t s, uint64_t stelle, unsigned char opcode, uint64_t weit) -> std::optional<int64_t> {
        if (s >= anzahl || sek[s].sh_type != SHT_PROGBITS || stelle > sek[s].sh_size)
            return std::nullopt;
        const auto* code = reinterpret_cast<const unsigned char*>(basis + sek[s].sh_offset);
        unsigned register_ = opcode - 0xB8u;
        uint64_t bis = stelle;   // the instruction found ends here at the latest
        for (uint64_t a = stelle >= 2 ? stelle - 2 : 0; a + weit >= stelle && a < stelle; --a) {
            if (a + 5 <= bis && code[a] == 0xB8 + register_ && !verweisStellen.count({s, a + 1})) {
                int32_t wert;
                std::memcpy(&wert, code + a + 1, 4);
                return wert;
            }
            if (a + 2 <= bis && code[a] == 0x89 && (code[a + 1] & 0xC7u) == (0xC0u | register_)) {
                register_ = (code[a + 1] >> 3) & 7u;
                bis = a;
            }
            if (a == 0)
                break;
        }
        return std::nullopt;
    };
    // the kinds a raw reference makes in the function that holds it
    auto artenVon = [&](const RoherVerweis& r, const Bereich& h) {
        std::vector<std::pair<std::string, std::string>> a;   // target, kind
        // the number just before the call: the kernel's in edi, a request in esi
        auto harmlos = [&](unsigned char opcode, const auto& nummern) {
            const auto nummer = geladen(r.sek, r.stelle - 1, opcode, 24);
            return nummer && std::find(std::begin(nummern), std::end(nummern), *nummer) != std::end(nummern);
        };
        if ((r.ziel == "syscall" && harmlos(0xBF, kSyscallsOhneDatei)) ||
            (r.ziel == "ioctl" && harmlos(0xBE, kIoctlsOhneAenderung)))
            return a;
        // a file stream's own open, inlined where the stream is made, is the
        // stream's (kept out of line it is in the standard library)
        if (artVon(r.ziel) == "std::filebuf::open") {
            for (auto v = verweisStellen.lower_bound({r.sek, h.von});
                 v != verweisStellen.end() && v->first.first == r.sek && v->first.second < h.bis; ++v) {
                const size_t zielSym = v->second.first;
                if (zielSym == 0 || zielSym >= symAnzahl)
                    continue;
                const auto bekannt = arten.find(namen + sym[zielSym].st_name);
                const std::string strom = bekannt == arten.end() ? "" : artVon(bekannt->second);
                if ((strom == "std::ifstream" || strom == "std::ofstream" || strom == "std::fstream") &&
                    std::find(a.begin(), a.end(), std::pair(r.ziel, strom)) == a.end())
                    a.push_back({r.ziel, strom});
            }
            if (!a.empty())
                return a;
        }
        a.push_back({r.ziel, artVon(r.ziel)});
        if (r.ziel == "curl_easy_setopt" && sek[r.sek].sh_type == SHT_PROGBITS && h.bis <= sek[r.sek].sh_size) {
            std::set<const CurlOption*> optionen;
            auto option = [&](int32_t wert) {
                for (const CurlOption& o : kCurlDateiOptionen)
                    if (wert == o.nummer)
                        optionen.insert(&o);
            };
            // an option naming a file as a value anywhere in the caller's
            // code (into a register, or a variable on the stack) ...
            const auto* code = reinterpret_cast<const unsigned char*>(basis + sek[r.sek].sh_offset);
            for (uint64_t s = h.von; s + 4 <= h.bis; ++s) {
                int32_t wert;
                std::memcpy(&wert, code + s, 4);
                option(wert);
            }
            // ... or in a variable of the object the caller reads
            for (auto v = verweisStellen.lower_bound({r.sek, h.von});
                 v != verweisStellen.end() && v->first.first == r.sek && v->first.second < h.bis; ++v) {
                const auto [zielSym, zusatz] = v->second;
                if (zielSym == 0 || zielSym >= symAnzahl || sym[zielSym].st_shndx == SHN_UNDEF)
                    continue;
                const int typ = ELF64_ST_TYPE(sym[zielSym].st_info);
                const size_t ds = sektionVon(zielSym);
                if ((typ != STT_OBJECT && typ != STT_SECTION) || ds >= anzahl || sek[ds].sh_type != SHT_PROGBITS)
                    continue;
                // the place is read relative to the instruction's end
                const int64_t wo = (typ == STT_SECTION ? 0 : int64_t(sym[zielSym].st_value)) + zusatz + 4;
                if (wo < 0 || uint64_t(wo) + 4 > sek[ds].sh_size)
                    continue;
                int32_t wert;
                std::memcpy(&wert, basis + sek[ds].sh_offset + wo, 4);
                option(wert);
            }
            for (const CurlOption* o : optionen)
                a.push_back({std::string("curl_easy_setopt(") + o->art + ")", o->art});
        }
        return a;
    };
    // every name that holds a place: a function and its folded twins
    auto halterVon = [&](size_t s, uint64_t stelle) {
        const auto& b = bereiche[s];
        auto nach = std::upper_bound(b.begin(), b.end(), stelle, [](uint64_t x, const Bereich& y) { return x < y.von; });
        std::vector<const Bereich*> halter;
        while (nach != b.begin()) {
            --nach;
            if (stelle < nach->bis && (halter.empty() || nach->von == halter.front()->von))
                halter.push_back(&*nach);
            else if (!halter.empty())
                break;
        }
        return halter;
    };
    auto istFunktion = [&](size_t s) {
        const int typ = ELF64_ST_TYPE(sym[s].st_info);
        return typ == STT_FUNC || typ == STT_GNU_IFUNC;
    };
    // who refers to a function of the object: the functions whose code
    // does, and whether data (a table, a vtable) does; read once
    struct Verwender {
        std::set<size_t> funktionen;
        bool daten = false;
    };
    std::optional<std::map<std::pair<size_t, uint64_t>, Verwender>> verwender;   // (section, start) -> users
    auto verwenderVon = [&](size_t s) -> Verwender {
        if (!verwender) {
            verwender.emplace();
            const std::set<std::pair<size_t, uint64_t>> relativeStellen(relativ.begin(), relativ.end());
            for (const auto& [stelle, ziel] : verweisStellen) {
                const auto [zielSym, zusatz] = ziel;
                if (zielSym == 0 || zielSym >= symAnzahl || sym[zielSym].st_shndx == SHN_UNDEF ||
                    (sym[zielSym].st_shndx >= SHN_LORESERVE && sym[zielSym].st_shndx != SHN_XINDEX))
                    continue;
                const int typ = ELF64_ST_TYPE(sym[zielSym].st_info);
                uint64_t wo = sym[zielSym].st_value;
                if (typ == STT_SECTION)
                    wo = uint64_t(zusatz + (relativeStellen.count(stelle) ? 4 : 0));
                else if (typ != STT_FUNC && typ != STT_GNU_IFUNC)
                    continue;
                const size_t zielSek = sektionVon(zielSym);
                const auto ziele = halterVon(zielSek, wo);
                if (ziele.empty() || !istFunktion(ziele.front()->sym))
                    continue;
                Verwender& v = (*verwender)[{zielSek, ziele.front()->von}];
                for (const Bereich* h : halterVon(stelle.first, stelle.second)) {
                    if (!istFunktion(h->sym))
                        v.daten = true;
                    else if (stelle.first != zielSek || h->von != ziele.front()->von)   // not its own recursion
                        v.funktionen.insert(h->sym);
                }
            }
            // a call or jump within a section the assembler resolved itself
            // leaves no relocation: read the code for it
            for (const auto& [sIdx, b] : bereiche) {
                if (sIdx >= anzahl || sek[sIdx].sh_type != SHT_PROGBITS || !(sek[sIdx].sh_flags & SHF_EXECINSTR))
                    continue;
                const auto* code = reinterpret_cast<const unsigned char*>(basis + sek[sIdx].sh_offset);
                for (const Bereich& f : b) {
                    if (!istFunktion(f.sym) || f.bis > sek[sIdx].sh_size)
                        continue;
                    for (uint64_t a = f.von; a + 5 <= f.bis; ++a) {
                        if ((code[a] != 0xE8 && code[a] != 0xE9) || verweisStellen.count({sIdx, a + 1}))
                            continue;
                        int32_t weite;
                        std::memcpy(&weite, code + a + 1, 4);
                        const uint64_t ziel = a + 5 + uint64_t(int64_t(weite));
                        const auto z = std::lower_bound(b.begin(), b.end(), ziel,
                                                        [](const Bereich& x, uint64_t y) { return x.von < y; });
                        if (z == b.end() || z->von != ziel || ziel == f.von || !istFunktion(z->sym))
                            continue;
                        for (const Bereich* h : halterVon(sIdx, f.von))
                            (*verwender)[{sIdx, ziel}].funktionen.insert(h->sym);
                    }
                }
            }
        }
        const auto it = verwender->find({sektionVon(s), sym[s].st_value});
        return it == verwender->end() ? Verwender{} : it->second;
    };
    // a call made in `start`'s code passes there (a door, an exception, a
    // door's own helper) or at a function of the object that calls a
    // function of its own, up to one that others may call; each entry on
    // the way counts as needed, what passes nowhere lands in funde
    auto melden = [&](size_t start, const std::string& ziel, const std::string& art) {
        std::vector<std::pair<size_t, bool>> offen = {{start, false}};   // function, passed below it
        std::set<std::pair<size_t, bool>> gesehen = {{start, false}};
        while (!offen.empty()) {
            const auto [s, durchgelassen] = offen.back();
            offen.pop_back();
            const std::string aufrufer = Demangled(namen + sym[s].st_name);
            const Zuordnung z = Zuordne(aufrufer);
            Fund f{pfad.string(), aufrufer, z.name, z.signatur, ziel, art};
            if (s != start)
                f.ueber = Demangled(namen + sym[start].st_name);
            const int bindung = ELF64_ST_BIND(sym[s].st_info);
            const bool eigen =
                istFunktion(s) && (bindung == STB_LOCAL || bindung == STB_WEAK || bindung == STB_GNU_UNIQUE);
            const Verwender v = eigen ? verwenderVon(s) : Verwender{};
            // a function others may call, or one data refers to, answers for
            // its calls; an inline or template instance that the object's
            // functions call never does: the calls are theirs
            const bool selbst = !eigen || v.daten || v.funktionen.empty();
            const bool hier = (selbst || bindung == STB_LOCAL) && durch && durch(f);
            if (selbst && !hier && !durchgelassen)
                funde.push_back(std::move(f));
            for (size_t a : v.funktionen)
                if (gesehen.insert({a, durchgelassen || hier}).second)
                    offen.push_back({a, durchgelassen || hier});
        }
    };
    for (const RoherVerweis& r : rohe) {
        const auto halter = halterVon(r.sek, r.stelle);
        if (halter.empty())
            funde.push_back({pfad.string(), "(no function: section " + sektionsname(r.sek) + ")", "", "", r.ziel,
                             artVon(r.ziel)});
        for (const Bereich* h : halter) {
            const auto arten = artenVon(r, *h);
            if (arten.empty())
                continue;
            for (const auto& [ziel, art] : arten)
                melden(h->sym, ziel, art);
            // and every jump into it, also a jump to such a jump
            std::vector<size_t> offen = {h->sym};
            std::set<size_t> gesehen = {h->sym};
            while (!offen.empty()) {
                const size_t s = offen.back();
                offen.pop_back();
                const auto sp = spruenge.find({sektionVon(s), sym[s].st_value});
                if (sp == spruenge.end())
                    continue;
                for (size_t springer : sp->second)
                    if (gesehen.insert(springer).second) {
                        for (const auto& [ziel, art] : arten)
                            melden(springer, ziel, art);
                        offen.push_back(springer);
                    }
            }
        }
    }
    return true;
}

std::vector<std::string> Teile(const std::string& liste)
{
    std::vector<std::string> t;
    std::stringstream in(liste);
    for (std::string s; std::getline(in, s, ',');)
        if (!s.empty())
            t.push_back(s);
    return t;
}

struct Pruefung {
    std::vector<Fund> roh;                // past every door and exception
    std::vector<std::string> ungenutzt;   // entries no call needs
    std::vector<std::string> fehler;      // objects that could not be read
};

fs::path BuildFolder()
{
    return fs::read_symlink("/proc/self/exe").parent_path();
}

fs::path SourceFolder()
{
    return fs::path(testpaths::FixturesDir()).parent_path().parent_path();
}

// The sources an object was compiled from, relative to the source folder: a
// unity batch's includes, or the one source whose path the object mirrors.
std::set<std::string> Quellen(const fs::path& objekt)
{
    const fs::path quelle = SourceFolder();
    std::set<std::string> q;
    const fs::path o = objekt.lexically_normal();
    if (o.parent_path().filename() == "Unity") {
        std::ifstream in(fs::path(o).replace_extension());
        for (std::string z; std::getline(in, z);)
            if (z.rfind("#include \"", 0) == 0 && z.size() > 11)
                q.insert(fs::path(z.substr(10, z.size() - 11)).lexically_normal().lexically_relative(quelle).string());
        return q;
    }
    // <build>/<folder>/CMakeFiles/<target>.dir/<source>.o
    const std::string s = o.string();
    const size_t cm = s.find("/CMakeFiles/");
    const size_t dir = s.find(".dir/", cm == std::string::npos ? 0 : cm);
    if (cm == std::string::npos || dir == std::string::npos)
        return q;
    const fs::path ordner = fs::path(s.substr(0, cm)).lexically_relative(BuildFolder().parent_path().parent_path());
    std::string eigen = s.substr(dir + 5);   // CMake writes ".." of a source outside the folder as "__"
    for (size_t a = 0; (a = eigen.find("__/", a)) != std::string::npos; a += 3)
        if (a == 0 || eigen[a - 1] == '/')
            eigen.replace(a, 2, "..");
    q.insert((ordner / fs::path(eigen).replace_extension()).lexically_normal().string());
    return q;
}

// A source's text, read once.
const std::string& QuellText(const std::string& datei)
{
    static std::map<std::string, std::string> texte;
    auto it = texte.find(datei);
    if (it == texte.end()) {
        std::string text;
        std::error_code ec;
        if (!datei.empty() && fs::is_regular_file(SourceFolder() / datei, ec)) {
            std::ifstream in(SourceFolder() / datei, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        it = texte.emplace(datei, std::move(text)).first;
    }
    return it->second;
}

// An entry's kind is a bare name: one that names a program beside it
// ("QDesktopServices::openUrl(evince)") would read as if only that program
// could be started, which no object shows.
bool BlosseArt(const std::string& art)
{
    return art.find_first_of("()") == std::string::npos;
}

// Whether a source holds the function's own name (its last part, without
// template arguments): an entry's file must be the one that defines it.
bool HaeltNamen(const std::string& datei, const std::string& signatur)
{
    std::string name = Funktion(signatur);
    const bool mitParametern = name.size() < signatur.size();
    if (!name.empty() && name.back() == '>' && name.find("::operator") == std::string::npos) {
        int tiefe = 0;
        for (size_t i = name.size(); i-- > 0;) {
            tiefe += name[i] == '>' ? 1 : name[i] == '<' ? -1 : 0;
            if (tiefe == 0) {
                name.erase(i);
                break;
            }
        }
    }
    if (const size_t letzt = name.rfind("::"); letzt != std::string::npos)
        name.erase(0, letzt + 2);
    if (mitParametern)
        name += '(';
    return name.size() > 1 && QuellText(datei).find(name) != std::string::npos;
}

template <size_t N>
Pruefung Pruefe(const std::vector<fs::path>& objekte, const Erlaubnis (&erlaubt)[N], ArtVon artVon = RoheArt)
{
    Pruefung p;
    std::map<std::string, std::string> arten;
    std::vector<Fund> funde;
    std::map<std::string, std::set<std::string>> quellen;
    // an entry names its function by file and whole signature
    std::vector<bool> gueltig(N);
    for (size_t i = 0; i < N; ++i) {
        gueltig[i] = erlaubt[i].datei && erlaubt[i].funktion && erlaubt[i].nur && erlaubt[i].grund &&
                     *erlaubt[i].grund && HaeltNamen(erlaubt[i].datei, erlaubt[i].funktion);
        if (gueltig[i])
            for (const std::string& t : Teile(erlaubt[i].nur))
                gueltig[i] = gueltig[i] && BlosseArt(t);
        // a door of the program outside the platform names the calls it needs
        const std::string_view datei = erlaubt[i].datei ? erlaubt[i].datei : "";
        if (gueltig[i] && Teile(erlaubt[i].nur).empty() && datei.starts_with("src/") && !datei.starts_with("src/platform/"))
            gueltig[i] = false;
        if (!gueltig[i])
            p.fehler.push_back(std::string("entry ") + (erlaubt[i].datei ? erlaubt[i].datei : "?") + " " +
                               (erlaubt[i].funktion ? erlaubt[i].funktion : "?") +
                               ": not a file, the function's whole signature as that file defines it, kinds (bare "
                               "names) and a reason");
    }
    std::set<std::pair<size_t, std::string>> genutzt;   // entry, kind ("" for a door)
    const Durchlass durch = [&](const Fund& f) {
        bool ok = false;
        for (size_t i = 0; i < N; ++i) {
            if (!gueltig[i] || f.signatur != erlaubt[i].funktion || !quellen[f.objekt].count(erlaubt[i].datei))
                continue;
            const auto nur = Teile(erlaubt[i].nur);
            if (nur.empty() || std::any_of(nur.begin(), nur.end(), [&](const std::string& t) {
                    return t == f.art;
                })) {
                genutzt.insert({i, nur.empty() ? std::string() : f.art});
                ok = true;
            }
        }
        return ok;
    };
    for (const fs::path& o : objekte) {
        quellen[o.string()] = Quellen(o);
        std::string fehler;
        if (!LiesObjekt(o, arten, funde, &fehler, artVon, nullptr, durch))
            p.fehler.push_back(fehler);
    }
    std::set<std::string> gemeldet;
    for (const Fund& f : funde) {
        if (gemeldet.insert(f.objekt + '\n' + f.signatur + '\n' + f.ziel).second) {
            p.roh.push_back(f);
            // where an entry would name it: the sources of its object that hold its name
            for (const std::string& q : quellen[f.objekt])
                if (!f.signatur.empty() && HaeltNamen(q, f.signatur))
                    p.roh.back().quellen.push_back(q);
        }
    }
    for (size_t i = 0; i < N; ++i) {
        const auto nur = Teile(erlaubt[i].nur);
        const std::string eintrag = gueltig[i] ? std::string(erlaubt[i].datei) + ": " + erlaubt[i].funktion : "";
        if (!gueltig[i])
            continue;
        if (nur.empty() && !genutzt.count({i, ""}))
            p.ungenutzt.push_back(eintrag);
        for (const std::string& art : nur)
            if (!genutzt.count({i, art}))
                p.ungenutzt.push_back(eintrag + " " + art);
    }
    return p;
}

std::vector<fs::path> Objekte(const char* liste)
{
    std::vector<fs::path> o;
    std::ifstream in(BuildFolder() / liste);
    std::set<std::string> schon;
    for (std::string z; std::getline(in, z);)
        if (!z.empty() && fs::path(z).extension() != ".gch" && schon.insert(z).second)   // the precompiled header
            o.emplace_back(z);
    return o;
}

// A forms list and its twin of the same sources compiled unoptimized: a
// check sees each form whatever the build type.
std::vector<std::string> FormListen(const std::string& liste)
{
    return {liste, liste.substr(0, liste.size() - 4) + "O0.txt"};
}

std::string Text(const Pruefung& p)
{
    // one entry per function and object: its kinds of raw call, then each
    // symbol, and the file an entry would name
    struct Je {
        std::set<std::string> arten, ziele;
        std::vector<std::string> quellen;
    };
    std::map<std::pair<std::string, std::string>, Je> je;
    for (const Fund& f : p.roh) {
        Je& j = je[{f.signatur.empty() ? f.aufrufer : f.signatur, f.objekt}];
        j.arten.insert(f.art);
        j.ziele.insert(f.ziel + (f.ueber.empty() ? "" : "   (in " + f.ueber + ")"));
        j.quellen = f.quellen;
    }
    std::ostringstream t;
    const fs::path build = BuildFolder().parent_path().parent_path();
    for (const auto& [wo, was] : je) {
        t << "  " << wo.first << " calls";
        for (const std::string& a : was.arten)
            t << " " << a;
        t << "\n    in " << fs::path(wo.second).lexically_normal().lexically_relative(build).string();
        for (const std::string& q : was.quellen)
            t << (&q == &was.quellen.front() ? " from " : " or ") << q;
        t << "\n";
        for (const std::string& z : was.ziele)
            t << "      " << z << "\n";
    }
    for (const std::string& u : p.ungenutzt)
        t << "  no call needs: " << u << "\n";
    for (const std::string& e : p.fehler)
        t << "  error: " << e << "\n";
    return t.str();
}

TEST(Dateitueren, EveryFileAccessPassesADoor)
{
    const auto objekte = Objekte("ProgramObjects.txt");
    ASSERT_GT(objekte.size(), 20u) << "the program's objects are not listed beside " << BuildFolder();
    for (const fs::path& o : objekte)
        ASSERT_TRUE(fs::is_regular_file(o)) << "not built: " << o;
    const Pruefung p = Pruefe(objekte, kTuerenUndAusnahmen);
    EXPECT_TRUE(p.roh.empty() && p.ungenutzt.empty() && p.fehler.empty())
        << "a file is written, moved, removed or opened past the doors (an inline door's calls count for its "
           "callers: make a door a function of its own), or a door or exception is not needed:\n"
        << Text(p);
}

constexpr const char* kRawForms = "tests/core/rawforms/RawForms.cpp";

// Programs are started only as one of platform::shell's known programs,
// whose path the platform alone knows: no function it offers takes a
// program as text. Its offered functions that take text (a string, a C
// string, a path, Qt's text) stand here with what the text is; any other,
// such as an overload that takes a program's name, or one defined outside
// shell.cpp, is refused, and so is an entry no function needs.
struct TextAngebot {
    const char* datei;
    const char* funktion;
    const char* text;
};
constexpr TextAngebot kShellMitText[] = {
    {"src/platform/shell.cpp", "platform::shell::Open(std::string const&)", "a file or address the desktop's opener is given"},
    {"src/platform/shell.cpp", "platform::shell::ProgramFor(std::string const&)", "a file type; starts nothing"},
    {"src/platform/shell.cpp", "platform::shell::ProgramLookup::ProgramLookup(std::string const&)", "a file type; starts nothing"},
    {"src/platform/shell.cpp", "platform::shell::OpenWith(platform::shell::Program const&, std::string const&)", "the file for a program only ProgramFor fills in"},
    {"src/platform/shell.cpp", "platform::shell::Start(platform::shell::KnownProgram, std::vector<std::string> const&, bool)", "the known program's arguments"},
    {"src/platform/shell.cpp", "platform::shell::StartAndWait(platform::shell::KnownProgram, std::vector<std::string> const&, int)", "the known program's arguments"},
    {"src/platform/shell.cpp", "platform::shell::MoveToTrash(std::string const&, std::string*)", "the file moved to the trash, and the reason it could not"},
    {"src/platform/shell.cpp", "platform::shell::KeepInTrash(std::string const&, platform::shell::TrashEntry*, std::string*)", "the file kept in the trash, and the reason it could not"},
};

// Whether a signature's parameters hold text of any kind.
bool NimmtText(const std::string& signatur)
{
    std::string parameter = signatur.substr(std::min(signatur.size(), Funktion(signatur).size()));
    std::transform(parameter.begin(), parameter.end(), parameter.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    for (const char* text : {"char", "string", "path", "bytearray", "qurl"})
        if (parameter.find(text) != std::string::npos)
            return true;
    return false;
}

template <size_t N>
Pruefung PruefeTextAngebot(const std::vector<fs::path>& objekte, const TextAngebot (&erlaubt)[N],
                           const std::string& bereich)
{
    Pruefung p;
    std::map<std::string, std::string> arten;
    std::vector<Fund> funde;
    std::set<std::pair<std::string, std::string>> gesehen;   // signature, object
    std::set<size_t> genutzt;
    for (size_t i = 0; i < N; ++i)
        if (!erlaubt[i].text || !*erlaubt[i].text || !HaeltNamen(erlaubt[i].datei, erlaubt[i].funktion))
            p.fehler.push_back(std::string("entry ") + erlaubt[i].datei + " " + erlaubt[i].funktion +
                               ": not the function's whole signature as that file defines it, or no text named");
    for (const fs::path& o : objekte) {
        std::string fehler;
        std::vector<std::string> angeboten;
        if (!LiesObjekt(o, arten, funde, &fehler, RoheArt, &angeboten))
            p.fehler.push_back(fehler);
        const auto quellen = Quellen(o);
        for (const std::string& a : angeboten) {
            const Zuordnung z = Zuordne(a);
            if (z.signatur.rfind(bereich, 0) != 0 || z.signatur.find("(anonymous namespace)") != std::string::npos ||
                !NimmtText(z.signatur) || !gesehen.insert({z.signatur, o.string()}).second)
                continue;
            bool ok = false;
            for (size_t i = 0; i < N; ++i)
                if (z.signatur == erlaubt[i].funktion && quellen.count(erlaubt[i].datei)) {
                    genutzt.insert(i);
                    ok = true;
                }
            if (!ok)
                p.roh.push_back({o.string(), a, z.name, z.signatur, a, "text", {quellen.begin(), quellen.end()}});
        }
    }
    for (size_t i = 0; i < N; ++i)
        if (!genutzt.count(i))
            p.ungenutzt.push_back(std::string(erlaubt[i].datei) + ": " + erlaubt[i].funktion);
    return p;
}

// OpenWith starts a desktop entry's command, which only ProgramFor fills in:
// no caller makes a Program of its own words.
static_assert(!std::is_constructible_v<platform::shell::Program, std::string, std::vector<std::string>>);

TEST(Dateitueren, NoStartTakesAProgramAsText)
{
    const auto objekte = Objekte("ProgramObjects.txt");
    ASSERT_GT(objekte.size(), 20u) << "the program's objects are not listed beside " << BuildFolder();
    const Pruefung p = PruefeTextAngebot(objekte, kShellMitText, "platform::shell::");
    EXPECT_TRUE(p.roh.empty() && p.ungenutzt.empty() && p.fehler.empty())
        << "platform::shell offers a function that takes text it does not name (a program to start is one of "
           "its known programs, never text), or names one it no longer offers:\n"
        << Text(p);
}

// The proof forms: a start that takes its program as text, a function of
// the namespace defined outside its file, and what stays the file's own.
TEST(Dateitueren, AStartTakingAProgramAsTextIsRefused)
{
    for (const std::string& liste : FormListen("RawFormObjects.txt")) {
        SCOPED_TRACE(liste);
        const auto objekte = Objekte(liste.c_str());
        constexpr TextAngebot erlaubt[] = {
            {"src/platform/shell.cpp",
             "platform::shell::StartAndWait(platform::shell::KnownProgram, std::vector<std::string> const&, int)",
             "the real one, in its own file"},
            {kRawForms, "platform::shell::Launcher::Run(std::string_view) const", "named, so it passes"},
        };
        const Pruefung p = PruefeTextAngebot(objekte, erlaubt, "platform::shell::");
        ASSERT_TRUE(p.fehler.empty()) << Text(p);
        std::set<std::string> abgelehnt;
        for (const Fund& f : p.roh)
            abgelehnt.insert(f.signatur);
        EXPECT_EQ(abgelehnt, (std::set<std::string>{
                                 "platform::shell::Start(std::string const&, std::vector<std::string> const&, bool)",
                                 "platform::shell::StartAndWait(char const*, int)",
                                 "platform::shell::StartAndWait(platform::shell::KnownProgram, std::vector<std::string> const&, int)",
                             }))
            << Text(p);
        EXPECT_EQ(p.ungenutzt, std::vector<std::string>{"src/platform/shell.cpp: " + std::string(erlaubt[0].funktion)})
            << Text(p);

        // the table names each function by its file and whole signature
        constexpr TextAngebot ohneText[] = {{kRawForms, "platform::shell::Start(std::string const&, std::vector<std::string> const&, bool)", ""}};
        EXPECT_EQ(PruefeTextAngebot(objekte, ohneText, "platform::shell::").fehler.size(), 1u);
    }
}

// Text in a signature, whatever its spelling.
TEST(Dateitueren, TextParametersAreSeen)
{
    const std::vector<std::pair<std::string, bool>> faelle = {
        {"platform::shell::Start(std::string const&, bool)", true},
        {"platform::shell::Start(char const*)", true},
        {"platform::shell::Start(std::vector<std::string> const&)", true},
        {"platform::shell::Start(std::filesystem::path const&)", true},
        {"platform::shell::Start(QString const&)", true},
        {"platform::shell::Start(QByteArray const&)", true},
        {"platform::shell::Start(std::string_view)", true},
        {"platform::shell::Start(wchar_t const*)", true},
        {"platform::shell::Start(platform::shell::KnownProgram, int)", false},
        {"platform::shell::Drop(platform::shell::TrashEntry const&)", false},
        {"platform::shell::ProgramLookup::Ready() const", false},
        {"platform::shell::Program::Program(platform::shell::Program const&)", false},
    };
    for (const auto& [signatur, text] : faelle)
        EXPECT_EQ(NimmtText(signatur), text) << signatur;
}

// The raw forms of tests/core/rawforms, compiled as the program is: each one
// is named with its kind, the door calls and look-alikes are not.
TEST(Dateitueren, TheCheckNamesEachRawForm)
{
    for (const std::string& liste : FormListen("RawFormObjects.txt")) {
        SCOPED_TRACE(liste);
        const auto objekte = Objekte(liste.c_str());
        ASSERT_EQ(objekte.size(), 2u);
        constexpr Erlaubnis erlaubt[] = {
            {kRawForms, "rawforms::OwnDoor(std::string const&, std::string const&)", "", "a door of the test"},
            {kRawForms, "rawforms::OwnException(std::string const&)", "unlink", "an exception of the test"},
            {kRawForms, "rawforms::(anonymous namespace)::HiddenDoor(std::string const&)", "", "a door of the test"},
            {kRawForms, "rawforms::DoorWithAHelper(std::string const&)", "", "a door of the test with a helper"},
            {kRawForms, "rawforms::StreamException(std::filesystem::path const&)", "std::ifstream", "a stream of the test"},
        };
        const Pruefung p = Pruefe(objekte, erlaubt);
        ASSERT_TRUE(p.fehler.empty()) << Text(p);
        EXPECT_TRUE(p.ungenutzt.empty()) << Text(p);

        const std::vector<std::pair<std::string, std::string>> formen = {
            {"rawforms::QDirObjectOnItsOwnLine", "QDir::remove"},
            {"rawforms::StdRemoveOfAPathString", "remove"},
            {"rawforms::LineStartingWithAStar", "fopen"},
            {"rawforms::DefineAlias", "unlink"},
            {"rawforms::MacroPastedName", "unlink"},
            {"rawforms::BasicOfstream", "std::ofstream"},
            {"rawforms::NamespaceAlias", "std::filesystem::remove"},
            {"rawforms::FromAnInlFile", "std::filesystem::rename"},
            {"rawforms::UsingDeclaration", "std::filesystem::copy_file"},
            {"rawforms::PrinterIntoAFile", "QPrinter::setOutputFileName"},
            {"rawforms::PdfWriterOnAName", "QPdfWriter"},
            {"rawforms::ImageSaved", "QImage::save"},
            {"rawforms::PixmapSaved", "QPixmap::save"},
            {"rawforms::SettingsFile", "QSettings"},
            {"rawforms::FunctionPointer", "unlink"},
            {"rawforms::kRemovers", "unlink"},
            {"rawforms::kRemovers", "rmdir"},
            {"rawforms::FilebufOpened", "std::filebuf::open"},
            {"rawforms::QFileOverLines", "QFile"},
            {"rawforms::QFileOverLines", "QFile::open"},
            {"rawforms::QFileStatics", "QFile::remove"},
            {"rawforms::QFileStatics", "QFile::rename"},
            {"rawforms::QFileStatics", "QFile::copy"},
            {"rawforms::QSaveFileUsed", "QSaveFile"},
            {"rawforms::QTemporaryFileUsed", "QTemporaryFile"},
            {"rawforms::QDirMembers", "QDir::rename"},
            {"rawforms::QDirMembers", "QDir::rmdir"},
            {"rawforms::QDirMembers", "QDir::removeRecursively"},
            {"rawforms::ProcessOutputIntoAFile", "QProcess::setStandardOutputFile"},
            {"rawforms::ProcessOutputIntoAFile", "QProcess::setStandardInputFile"},
            {"rawforms::ShellCommand", "system"},
            {"rawforms::PipeToAShell", "popen"},
            {"rawforms::PosixCreate", "creat"},
            {"rawforms::PosixOpenAt", "openat"},
            {"rawforms::PosixTruncate", "truncate"},
            {"rawforms::PosixTempFile", "mkstemp"},
            {"rawforms::PosixLinks", "link"},
            {"rawforms::PosixLinks", "symlink"},
            {"rawforms::PosixRenameAt", "renameat"},
            {"rawforms::PosixFolders", "mkdir"},
            {"rawforms::PosixFolders", "rmdir"},
            {"rawforms::Reopened", "freopen"},
            {"rawforms::TypeAlias", "std::ofstream"},
            {"rawforms::TemplateWriter", "std::ofstream"},
            {"rawforms::LambdaInAStdFunction", "std::filesystem::remove"},
            {"rawforms::FilesystemMembers", "std::filesystem::resize_file"},
            {"rawforms::FilesystemMembers", "std::filesystem::create_symlink"},
            {"rawforms::FilesystemMembers", "std::filesystem::copy"},
            {"rawforms::FilesystemMembers", "std::filesystem::create_directories"},
            {"rawforms::FilesystemMembers", "std::filesystem::remove_all"},
            {"rawforms::OutsideFileRead", "std::ifstream"},
            {"rawforms::PlainFilesystemRemove", "std::filesystem::remove"},
            {"rawforms::PlainFilesystemRemove", "std::filesystem::rename"},
            {"rawforms::PlainPosix", "rename"},
            {"rawforms::PlainPosix", "open"},
            {"rawforms::PlainPosix", "ftruncate"},
            {"rawforms::PlainPosix", "unlink"},
            {"rawforms::PlainStreams", "std::ofstream"},
            {"rawforms::PlainStreams", "fopen"},
            {"rawforms::PlainQDirRemove", "QDir::remove"},
            {"rawforms::ProcessStarted", "QProcess::start"},
            {"rawforms::ProcessStarted", "QProcess::startDetached"},
            {"rawforms::ProcessStarted", "QProcess::execute"},
            {"rawforms::PosixSpawned", "posix_spawn"},
            {"rawforms::ForkAndExec", "fork"},
            {"rawforms::ForkAndExec", "exec"},
            {"rawforms::PermissionsChanged", "chmod"},
            {"rawforms::PermissionsChanged", "fchmod"},
            {"rawforms::PermissionsChanged", "fchmodat"},
            {"rawforms::PermissionsChanged", "chown"},
            {"rawforms::QtPermissions", "QFile::setPermissions"},
            {"rawforms::FilesystemPermissions", "std::filesystem::permissions"},
            {"rawforms::WorkbookOnAName", "workbook_new"},
            {"rawforms::WorkbookOnAName", "lxw_fopen"},
            {"rawforms::CookieJar", "curl_easy_setopt"},
            {"rawforms::CookieJar", "CURLOPT_COOKIEJAR"},
            {"rawforms::CookieJar", "CURLOPT_COOKIEFILE"},
            {"rawforms::CookieJarInAVariable", "CURLOPT_COOKIEJAR"},
            {"rawforms::CookieFileInAGlobal", "CURLOPT_COOKIEFILE"},
            {"rawforms::SpecialFilesMade", "mkfifo"},
            {"rawforms::SpecialFilesMade", "mknod"},
            {"rawforms::TimesSet", "utimes"},
            {"rawforms::UrlOpened", "QDesktopServices::openUrl"},
            {"rawforms::RawSyscall", "syscall"},
            {"rawforms::Waits", "curl_easy_setopt"},
            {"rawforms::FileStream", "std::fstream"},
            {"rawforms::SystemTempFile", "tmpfile"},
            {"rawforms::RenamedOrLinkedAt", "renameat"},
            {"rawforms::RenamedOrLinkedAt", "link"},
            {"rawforms::OpenedByHandle", "openat"},
            {"rawforms::SpaceFreed", "fallocate"},
            {"rawforms::AttributesSet", "xattr"},
            {"rawforms::FlagsSetByRequest", "ioctl"},
            {"rawforms::InputIntoTheTerminal", "ioctl"},
            {"rawforms::StartedAt", "exec"},
            {"rawforms::ForkedLightly", "fork"},
            {"rawforms::Cloned", "fork"},
            {"rawforms::OpenAt2", "syscall"},
            {"rawforms::LibraryLoaded", "dlopen"},
            {"rawforms::CallLookedUpByName", "dlsym"},
            {"rawforms::QtLibraryLoaded", "dlopen"},
            {"rawforms::QtReadsByName", "QImage::load"},
            {"rawforms::QtReadsByName", "QPixmap::load"},
            {"rawforms::QtReadsByName", "QImageReader"},
            {"rawforms::QtReadsByName", "QMovie"},
            {"rawforms::QtReadsByName", "QIcon"},
            {"rawforms::QtReadsByName", "QFontDatabase::addApplicationFont"},
            {"rawforms::QtWritesByName", "QImageWriter"},
            {"rawforms::QtWritesByName", "QTextDocumentWriter"},
            {"rawforms::QtWritesByName", "QPicture::save"},
            {"rawforms::LockFileOnAName", "QLockFile"},
            {"rawforms::SettingsOfTheDesktop", "QSettings"},
            {"rawforms::QtOpensToReadByName", "QPicture::load"},
            {"rawforms::QtOpensToReadByName", "QTranslator::load"},
            {"rawforms::QtOpensToReadByName", "QResource::registerResource"},
            {"rawforms::QtOpensToReadByName", "QMimeDatabase::mimeTypeForFile"},
            {"rawforms::QFileOpenedWithItsPermissions", "QFile"},
            {"rawforms::QFileOpenedWithItsPermissions", "QFile::open"},
            // an exception lets only its own kind through
            {"rawforms::OwnException", "fopen"},
            // a door inlined into its caller is the caller's call
            {"rawforms::CallsAnInlineDoor", "unlink"},
            // a door's helper called by another function is that one's call
            {"rawforms::CallsADoorsHelper", "unlink"},
        };
        auto gefunden = [&](const std::string& funktion, const std::string& art) {
            // a template's instance carries its arguments, a caller may hold it inlined
            return std::any_of(p.roh.begin(), p.roh.end(), [&](const Fund& f) {
                return f.art == art && (f.funktion == funktion || f.funktion.rfind(funktion + "<", 0) == 0 ||
                                        (funktion == "rawforms::TemplateWriter" && f.funktion == "rawforms::TemplateUsed"));
            });
        };
        for (const auto& [funktion, art] : formen)
            EXPECT_TRUE(gefunden(funktion, art)) << funktion << " calls " << art << ", not named. Named:\n" << Text(p);

        // a door's overload, and a function of another file with a door's
        // signature, are no doors
        struct Falsch {
            std::string signatur, datei;
        };
        const std::vector<Falsch> keineTueren = {
            {"rawforms::OwnDoor(char const*)", kRawForms},
            {"rawforms::(anonymous namespace)::HiddenDoor(std::string const&)", "tests/core/rawforms/OtherFile.cpp"},
        };
        for (const Falsch& k : keineTueren)
            EXPECT_TRUE(std::any_of(p.roh.begin(), p.roh.end(), [&](const Fund& f) {
                return f.signatur == k.signatur && f.art == "unlink" && f.quellen == std::vector<std::string>{k.datei};
            })) << k.signatur << " in " << k.datei << " passed as a door. Named:\n" << Text(p);

        for (const Fund& f : p.roh) {
            const bool durchTuer = f.funktion == "rawforms::ThroughTheDoors" || f.funktion == "rawforms::LookAlikes" ||
                                   f.funktion == "rawforms::MadeFromBytes" ||
                                   f.funktion == "rawforms::DescriptorCopies" || f.funktion == "rawforms::FlagsRead" ||
                                   f.funktion == "rawforms::DoorWithAHelper" || f.funktion == "rawforms::StreamException" ||
                                   (f.funktion == "rawforms::Waits" && f.art != "curl_easy_setopt") ||
                                   f.signatur == erlaubt[0].funktion ||
                                   (f.signatur == erlaubt[1].funktion && f.art == "unlink") ||
                                   (f.signatur == erlaubt[2].funktion && f.objekt.find("/RawForms.cpp.o") != std::string::npos);
            EXPECT_FALSE(durchTuer) << f.signatur << " calls " << f.ziel << " in " << f.objekt;
        }
        // a file's own helper and an inline function make their calls for
        // those that call them, never as themselves
        for (const Fund& f : p.roh)
            EXPECT_TRUE(f.funktion != "rawforms::(anonymous namespace)::removeFor" && f.funktion != "rawforms::InlineDoor")
                << f.signatur << " calls " << f.ziel << " in " << f.objekt;
    }
}

// A door or an exception no call needs fails the check, and so does each
// kind an exception names that its function does not call; an inline door
// has no call of its own (its callers are named), at any optimization.
TEST(Dateitueren, AnEntryNoCallNeedsFails)
{
    for (const std::string& liste : FormListen("RawFormObjects.txt")) {
        SCOPED_TRACE(liste);
        const auto objekte = Objekte(liste.c_str());
        constexpr Erlaubnis erlaubt[] = {
            {kRawForms, "rawforms::OwnDoor(std::string const&, std::string const&)", "", "used"},
            {kRawForms, "rawforms::OwnException(std::string const&)", "unlink,fopen,rename", "rename is not called"},
            {kRawForms, "rawforms::OwnDoorX(std::string const&, std::string const&)", "unlink",
             "a name that only begins like a used one"},
            {kRawForms, "rawforms::InlineDoor(char const*)", "", "inline: its calls are its caller's"},
            {kRawForms, "rawforms::OwnDoor(std::string const&)", "", "an overload that does not exist"},
            {kRawForms, "rawforms::RawSyscall(char const*)", "syscall,curl_easy_setopt", "makes no curl call"},
            {"tests/core/rawforms/OtherFile.cpp", "rawforms::OwnDoor(std::string const&, std::string const&)", "",
             "the right signature, the wrong file"},
            // a kind names no program beside it
            {kRawForms, "rawforms::UrlOpened(QString const&)", "QDesktopServices::openUrl(evince)", "a program named for no start"},
            // a door of the program outside the platform without its calls
            {"src/core/MadeFiles.cpp", "MadeFiles::RemoveOwn(std::string const&)", "", "any call at all"},
        };
        const Pruefung p = Pruefe(objekte, erlaubt);
        EXPECT_EQ(p.ungenutzt,
                  (std::vector<std::string>{
                      std::string(kRawForms) + ": rawforms::OwnException(std::string const&) rename",
                      std::string(kRawForms) + ": rawforms::InlineDoor(char const*)",
                      std::string(kRawForms) + ": rawforms::OwnDoor(std::string const&)",
                      std::string(kRawForms) + ": rawforms::RawSyscall(char const*) curl_easy_setopt"}));
        // an entry naming a file that does not define its function, or without
        // a file or a reason, is refused
        EXPECT_EQ(p.fehler.size(), 4u) << Text(p);
        for (const char* falsch : {"OwnDoorX", "OtherFile.cpp", "UrlOpened", "RemoveOwn"})
            EXPECT_TRUE(std::any_of(p.fehler.begin(), p.fehler.end(),
                                    [&](const std::string& e) { return e.find(falsch) != std::string::npos; }))
                << falsch << "\n" << Text(p);
        constexpr Erlaubnis ohneGrund[] = {{kRawForms, "rawforms::OwnDoor(std::string const&, std::string const&)", "", ""}};
        EXPECT_EQ(Pruefe(objekte, ohneGrund).fehler.size(), 1u);
    }
}

// Each piece of code counts as the function it was written in, by name and
// by whole signature.
TEST(Dateitueren, CodeBelongsToItsFunction)
{
    struct Fall {
        std::string symbol, funktion, signatur;
    };
    const std::string str = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    const std::vector<Fall> faelle = {
        {"platform::WorkFile::Commit()", "platform::WorkFile::Commit", "platform::WorkFile::Commit()"},
        {"platform::WorkFile::~WorkFile()", "platform::WorkFile::~WorkFile", "platform::WorkFile::~WorkFile()"},
        {"platform::MountedVolumes[abi:cxx11]() [clone .cold]", "platform::MountedVolumes", "platform::MountedVolumes()"},
        {"modFunc::(anonymous namespace)::RemoveSide(" + str + " const&) [clone .part.0]",
         "modFunc::(anonymous namespace)::RemoveSide", "modFunc::(anonymous namespace)::RemoveSide(std::string const&)"},
        {"platform::RemoveLeftoverWorkFiles(std::string const&, bool)::{lambda(std::filesystem::__cxx11::directory_entry "
         "const&)#1}::operator()(std::filesystem::__cxx11::directory_entry const&) const",
         "platform::RemoveLeftoverWorkFiles", "platform::RemoveLeftoverWorkFiles(std::string const&, bool)"},
        {"std::_Function_handler<bool (std::string const&, std::string*), tiplist::SaveListRows(SaveOnName::Target "
         "const&, std::function<bool (std::string const&, std::string*)> const&)::{lambda(std::string const&, "
         "std::string*)#1}>::_M_invoke(std::_Any_data const&, std::string const&, std::string*&&)",
         "tiplist::SaveListRows",
         "tiplist::SaveListRows(SaveOnName::Target const&, std::function<bool (std::string const&, std::string*)> const&)"},
        {"std::_Function_handler<void (), ns::Window::run() const::{lambda()#2}>::_M_invoke(std::_Any_data const&)",
         "ns::Window::run", "ns::Window::run() const"},
        {"bool rawforms::TemplateWriter<int>(std::string const&, int)", "rawforms::TemplateWriter<int>",
         "rawforms::TemplateWriter<int>(std::string const&, int)"},
        {"ns::Grid::operator()(int) const", "ns::Grid::operator()", "ns::Grid::operator()(int) const"},
        {"ns::operator<<(std::ostream&, ns::Row const&)", "ns::operator<<", "ns::operator<<(std::ostream&, ns::Row const&)"},
        {"ns::Run(int)::Local::Go()", "ns::Run", "ns::Run(int)"},
        {"ns::Run(int) const::Local::Go() const", "ns::Run", "ns::Run(int) const"},
        {"std::thread::_State_impl<std::thread::_Invoker<std::tuple<ns::Build(std::string const&)::{lambda()#2}> > "
         ">::_M_run()",
         "ns::Build", "ns::Build(std::string const&)"},
        // overloads and namesakes part by their parameters
        {"ns::Open(char const*)", "ns::Open", "ns::Open(char const*)"},
        {"ns::Open(std::filesystem::__cxx11::path const&, std::basic_string_view<char, std::char_traits<char> >)",
         "ns::Open", "ns::Open(std::filesystem::path const&, std::string_view)"},
        {"ns::Take(std::vector<" + str + ", std::allocator<" + str + " > > const&)", "ns::Take",
         "ns::Take(std::vector<std::string> const&)"},
        {"ns::Take(std::vector<std::pair<int, int>, std::allocator<std::pair<int, int> > > const&)", "ns::Take",
         "ns::Take(std::vector<std::pair<int, int>> const&)"},
        {"ns::Take(std::vector<int, ns::Pool<int> > const&)", "ns::Take", "ns::Take(std::vector<int, ns::Pool<int> > const&)"},
        {"ns::Take(std::vector<int, std::allocator<long> > const&)", "ns::Take",
         "ns::Take(std::vector<int, std::allocator<long> > const&)"},
        {"vtable for ns::Device", "vtable for ns::Device", "vtable for ns::Device"},
        {"rawforms::kRemovers", "rawforms::kRemovers", "rawforms::kRemovers"},
        {"unlink", "unlink", "unlink"},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Funktion(f.symbol), f.funktion) << f.symbol;
        EXPECT_EQ(Signatur(f.symbol), f.signatur) << f.symbol;
    }
}


// A system error becomes words in one place, the reason FileErrorBox gives
// (German words, the system's text in brackets; it lies below every layer so
// the platform's own results carry it too). Words made anywhere else reach
// the user in the system's English, often beside a work file's name. The
// calls that turn an error number into the system's text:
constexpr Roh kFehlerworte[] = {
    {Muster::Name, "strerror", "strerror"},
    {Muster::Name, "strerror_r", "strerror"},
    {Muster::Name, "__xpg_strerror_r", "strerror"},
    {Muster::Name, "strerror_l", "strerror"},
    {Muster::Name, "strerrordesc_np", "strerror"},
    {Muster::Name, "strerrorname_np", "strerror"},
    {Muster::Name, "perror", "perror"},
    {Muster::Anfang, "std::error_code::message(", "std::error_code::message"},
    {Muster::Anfang, "std::error_condition::message(", "std::error_code::message"},
    {Muster::Anfang, "std::_V2::error_category::_M_message(", "std::error_code::message"},
    {Muster::Anfang, "QIODevice::errorString(", "QIODevice::errorString"},
    {Muster::Anfang, "qt_error_string(", "qt_error_string"},
};

std::string Fehlerwort(const std::string& name)
{
    return ArtIn(kFehlerworte, name);
}

TEST(Fehlerworte, OnlyTheOneReasonTurnsASystemErrorIntoWords)
{
    const auto objekte = Objekte("ProgramObjects.txt");
    ASSERT_GT(objekte.size(), 20u) << "the program's objects are not listed beside " << BuildFolder();
    constexpr Erlaubnis kWortgeber[] = {
        {"src/platform/ErrorText.cpp", "platform::ErrorReason(int)", "strerror", "FileErrorBox's reason: German words, the system's text in brackets"},
    };
    const Pruefung p = Pruefe(objekte, kWortgeber, Fehlerwort);
    EXPECT_TRUE(p.roh.empty() && p.ungenutzt.empty() && p.fehler.empty())
        << "a system error is put into words past FileErrorBox (pass the error number up and let "
           "FileErrorBox::Text or Reason name it; below core platform::ErrorText):\n"
        << Text(p);
}

// A forms object (tests/core/rawforms/, compiled as the program is, and
// unoptimized) read with `artVon`: each form is named with its kind (a
// template's instance, or its user, `nutzer`), the functions in `nicht` are not.
template <size_t N>
void FormenGesehen(const char* liste, const Erlaubnis (&erlaubt)[N], ArtVon artVon,
                   const std::vector<std::pair<std::string, std::string>>& formen, const std::set<std::string>& nicht,
                   const std::map<std::string, std::string>& nutzer = {})
{
    for (const std::string& kompiliert : FormListen(liste)) {
        SCOPED_TRACE(kompiliert);
        const auto objekte = Objekte(kompiliert.c_str());
        ASSERT_EQ(objekte.size(), 1u);
        const Pruefung p = Pruefe(objekte, erlaubt, artVon);
        ASSERT_TRUE(p.fehler.empty()) << Text(p);
        EXPECT_TRUE(p.ungenutzt.empty()) << Text(p);
        for (const auto& [funktion, art] : formen)
            EXPECT_TRUE(std::any_of(p.roh.begin(), p.roh.end(),
                                    [&](const Fund& f) {
                                        const auto n = nutzer.find(funktion);
                                        return f.art == art && (f.funktion == funktion || f.funktion.starts_with(funktion + "<") ||
                                                                (n != nutzer.end() && f.funktion == n->second));
                                    }))
                << funktion << " calls " << art << ", not named. Named:\n"
                << Text(p);
        for (const Fund& f : p.roh)
            EXPECT_FALSE(nicht.count(f.funktion)) << f.funktion << " calls " << f.ziel;
    }
}

// The forms in tests/core/rawforms/WordForms.cpp.
TEST(Fehlerworte, TheCheckSeesEachFormOfTheSystemsWords)
{
    constexpr Erlaubnis erlaubt[] = {
        {"tests/core/rawforms/WordForms.cpp", "wordforms::OwnWords(int)", "strerror", "the test's own box"},
    };
    FormenGesehen("WordFormObjects.txt", erlaubt, Fehlerwort,
                  {
                      {"wordforms::PlainStrerror", "strerror"},
                      {"wordforms::ReentrantStrerror", "strerror"},
                      {"wordforms::LocaleStrerror", "strerror"},
                      {"wordforms::ThroughAPointer", "strerror"},
                      {"wordforms::Printed", "perror"},
                      {"wordforms::DeviceWords", "QIODevice::errorString"},
                      {"wordforms::QtWords", "qt_error_string"},
                  },
                  {"wordforms::OwnWords", "wordforms::LookAlikes"});
}

// A name asked what lies there (a file, its kind, size, owner, times or
// permissions) is answered once, in one form, by platform::WhatLiesAt, which
// follows links as the system does and not another user's in a shared
// folder. Anywhere else the answer may differ from it, and a name checked and
// then opened is open to what is put there in between: the doors decide on
// the descriptor they opened. The calls that ask a name:
constexpr Roh kNamensfragen[] = {
    {Muster::Name, "stat", "stat"},
    {Muster::Name, "stat64", "stat"},
    {Muster::Name, "lstat", "stat"},
    {Muster::Name, "lstat64", "stat"},
    {Muster::Name, "__xstat", "stat"},
    {Muster::Name, "__xstat64", "stat"},
    {Muster::Name, "__lxstat", "stat"},
    {Muster::Name, "__lxstat64", "stat"},
    {Muster::Name, "fstatat", "fstatat"},
    {Muster::Name, "fstatat64", "fstatat"},
    {Muster::Name, "__fxstatat", "fstatat"},
    {Muster::Name, "__fxstatat64", "fstatat"},
    {Muster::Name, "statx", "statx"},
    {Muster::Name, "access", "access"},
    {Muster::Name, "faccessat", "access"},
    {Muster::Name, "faccessat2", "access"},
    {Muster::Name, "euidaccess", "access"},
    {Muster::Name, "eaccess", "access"},
    // std::filesystem: exists, is_regular_file, is_directory, directory_entry's
    // refresh and questions are inline and ask status() or symlink_status()
    {Muster::Anfang, "std::filesystem::status(", "std::filesystem::status"},
    {Muster::Anfang, "std::filesystem::symlink_status(", "std::filesystem::status"},
    {Muster::Anfang, "std::filesystem::file_size(", "std::filesystem::file_size"},
    {Muster::Anfang, "std::filesystem::is_empty(", "std::filesystem::status"},
    {Muster::Anfang, "std::filesystem::equivalent(", "std::filesystem::status"},
    {Muster::Anfang, "std::filesystem::hard_link_count(", "std::filesystem::status"},
    {Muster::Name, "std::filesystem::last_write_time(std::filesystem::__cxx11::path const&)", "std::filesystem::last_write_time"},
    {Muster::Name, "std::filesystem::last_write_time(std::filesystem::__cxx11::path const&, std::error_code&)", "std::filesystem::last_write_time"},
    // where a name leads: the links followed past the one answer, another
    // user's in a shared folder too
    {Muster::Anfang, "std::filesystem::canonical(", "std::filesystem::canonical"},
    {Muster::Anfang, "std::filesystem::weakly_canonical(", "std::filesystem::canonical"},
    {Muster::Name, "realpath", "realpath"},
    {Muster::Name, "__realpath_chk", "realpath"},
    {Muster::Name, "canonicalize_file_name", "realpath"},
    // Qt
    {Muster::Anfang, "QFileInfo::canonicalFilePath(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::canonicalPath(", "QFileInfo"},
    {Muster::Anfang, "QDir::canonicalPath(", "QDir::exists"},
    {Muster::Anfang, "QFileInfo::exists(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isFile(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isDir(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isSymLink(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isSymbolicLink(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isReadable(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isWritable(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::isExecutable(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::size(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::lastModified(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::fileTime(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::permissions(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::permission(", "QFileInfo"},
    {Muster::Anfang, "QFileInfo::ownerId(", "QFileInfo"},
    {Muster::Anfang, "QFile::exists(", "QFile::exists"},
    {Muster::Anfang, "QDir::exists(", "QDir::exists"},
};

std::string Namensfrage(const std::string& name)
{
    return ArtIn(kNamensfragen, name);
}

// Who may ask a name: the one answer, and doors that compare a name with the
// descriptor they hold (that name still the file they opened).
constexpr Erlaubnis kFragenDuerfen[] = {
    {"src/platform/FileAt.cpp", "platform::WhatLiesAt(std::string const&)", "", "the one answer to what lies at a name"},
    {"src/platform/WorkFile.cpp", "platform::(anonymous namespace)::workFileAsk(int, std::string const&, stat*)", "fstatat", "a file the program made or left asked in the folder it holds"},
    {"src/platform/TextFile.cpp", "platform::PutBackFile(std::string const&, std::optional<std::string_view>, std::string*, int*)", "fstatat", "what lies at the name asked in the folder it holds, then removed there"},
};

TEST(Namensfragen, EveryNameIsAskedThroughTheOneAnswer)
{
    const auto objekte = Objekte("ProgramObjects.txt");
    ASSERT_GT(objekte.size(), 20u) << "the program's objects are not listed beside " << BuildFolder();
    const Pruefung p = Pruefe(objekte, kFragenDuerfen, Namensfrage);
    EXPECT_TRUE(p.roh.empty() && p.ungenutzt.empty() && p.fehler.empty())
        << "a name is asked what lies there past platform::WhatLiesAt (ask it, or open the file through its "
           "door and ask the descriptor), or an entry is not needed:\n"
        << Text(p);
}

// The forms in tests/core/rawforms/NameForms.cpp.
TEST(Namensfragen, TheCheckSeesEachWayOfAskingAName)
{
    constexpr Erlaubnis erlaubt[] = {
        {"tests/core/rawforms/NameForms.cpp", "nameforms::OwnAnswer(std::string const&)", "stat", "the test's own answer"},
    };
    FormenGesehen("NameFormObjects.txt", erlaubt, Namensfrage,
                  {
                      {"nameforms::PosixStat", "stat"},
                      {"nameforms::PosixLstat", "stat"},
                      {"nameforms::NameInAFolder", "fstatat"},
                      {"nameforms::NameInAFolder", "statx"},
                      {"nameforms::AskedForPermission", "access"},
                      {"nameforms::ThroughAPointer", "stat"},
                      {"nameforms::FilesystemQuestions", "std::filesystem::status"},
                      {"nameforms::FilesystemFacts", "std::filesystem::file_size"},
                      {"nameforms::FilesystemFacts", "std::filesystem::last_write_time"},
                      {"nameforms::FilesystemFacts", "std::filesystem::status"},
                      {"nameforms::EntryRefreshed", "std::filesystem::status"},
                      {"nameforms::TemplateAsks", "std::filesystem::status"},
                      {"nameforms::QtAsks", "QFileInfo"},
                      {"nameforms::QtAsks", "QFile::exists"},
                      {"nameforms::QtAsks", "QDir::exists"},
                      {"nameforms::WhereItLeads", "std::filesystem::canonical"},
                      {"nameforms::WhereItLeads", "realpath"},
                      {"nameforms::QtLeads", "QFileInfo"},
                  },
                  {"nameforms::ThroughTheAnswer", "nameforms::LookAlikes", "nameforms::OwnAnswer"},
                  {{"nameforms::TemplateAsks", "nameforms::TemplateUsed"}});
}

// What the compiler inlines leaves no symbol: an error code's message() and
// an exception's what() are virtual calls. They are found in the sources.
std::vector<std::string> InlineWorte(const std::string& text)
{
    // a category's words for a number too: generic_category().message(err)
    static const std::regex kForm(R"((\.|->)\s*(message|what)\s*\(\s*\)|category\s*\(\s*\)\s*(\.|->)\s*(message)\s*\()");
    std::vector<std::string> funde;
    std::istringstream in(text);
    size_t nr = 0;
    for (std::string zeile; std::getline(in, zeile);) {
        ++nr;
        std::smatch m;
        const std::string code = testenv::WithoutLineComment(zeile);
        if (std::regex_search(code, m, kForm))
            funde.push_back(std::to_string(nr) + ": " + (m[2].matched ? m.str(2) : m.str(4)) + "()");
    }
    return funde;
}

TEST(Fehlerworte, InlinedWordsAreFoundInTheSources)
{
    const std::vector<std::pair<std::string, std::vector<std::string>>> faelle = {
        {"    *why = path + \": \" + ec.message();\n", {"1: message()"}},
        {"x;\n    reason = e.what();\n", {"2: what()"}},
        {"    error = p->what ( );\n", {"1: what()"}},
        {"    error = e.code().message();\n", {"1: message()"}},
        {"    why = std::generic_category().message(errno);\n", {"1: message()"}},
        {"    why = ec.category().message(ec.value());\n", {"1: message()"}},
        {"    why = std::system_category ( ) . message (err);\n", {"1: message()"}},
        {"    return handlers().message(req);\n", {}},
        {"    // the reason, not e.what(): German words\n", {}},
        {"    reason = FileErrorBox::Text(e);\n", {}},
        {"    ShowMessage(text); what = 1;\n", {}},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(InlineWorte(text), erwartet) << text;

    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> funde;
    testenv::ForEachSource(src, [&](const std::string& rel, const std::string& text) {
        if (rel.rfind("core/FileErrorBox.", 0) == 0)
            return;
        for (const std::string& f : InlineWorte(text))
            funde.push_back(rel + ":" + f);
    });
    EXPECT_TRUE(funde.empty()) << "pass the error up and let FileErrorBox::Text name it:\n"
                               << ::testing::PrintToString(funde);
}


// The lines of `text` that make a read's bound from numbers (`ReadBound::Kind`,
// by any spelling or alias), comments left out.
std::vector<int> GrenzenAusZahlen(const std::string& text)
{
    static const std::regex kForm(R"(\bKind\s*\()");
    std::vector<int> funde;
    std::istringstream in(text);
    int nr = 0;
    for (std::string zeile; std::getline(in, zeile);) {
        ++nr;
        if (std::regex_search(testenv::WithoutLineComment(zeile), kForm))
            funde.push_back(nr);
    }
    return funde;
}

// A read is bounded by a kind of file: the kinds are made in the two headers
// that name them, and nowhere else a number becomes a bound (a number does not
// convert to one at all: the reader's own test holds that at compile time).
TEST(Lesegrenzen, EveryBoundIsAKindNamedWhereTheKindsAre)
{
    const std::vector<std::pair<std::string, std::vector<int>>> faelle = {
        {"    auto r = platform::ReadBounded(p, platform::ReadBound::Kind(size, 0));\n", {1}},
        {"x;\n    using B = platform::ReadBound;\n    OpenToRead(p, B :: Kind (n));\n", {3}},
        {"    // not ReadBound::Kind(n): a kind\n    OpenToRead(p, lesegrenzen::kTippliste);\n", {}},
        {"    ReadBounded(p, lesegrenzen::kJournal.Within(laenge));\n", {}},
    };
    for (const auto& [text, erwartet] : faelle)
        EXPECT_EQ(GrenzenAusZahlen(text), erwartet) << text;

    const fs::path src = fs::path(TIRVO_FIXTURES_DIR).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::vector<std::string> funde;
    testenv::ForEachSource(src, [&](const std::string& rel, const std::string& text) {
        if (rel == "core/Lesegrenzen.h" || rel == "platform/OpenToRead.h")
            return;
        for (const int nr : GrenzenAusZahlen(text))
            funde.push_back(rel + ":" + std::to_string(nr));
    });
    EXPECT_TRUE(funde.empty()) << "name the kind of file in core/Lesegrenzen.h (or the platform's in "
                                  "platform/OpenToRead.h) and read by it:\n"
                               << ::testing::PrintToString(funde);
}

} // namespace
} // namespace test_Dateitueren_cases
