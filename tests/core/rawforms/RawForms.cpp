// Files written, moved, removed or opened by name in the forms a source may
// take. Nothing calls these functions: test_core reads this object and wants
// every one of them named, and the door calls and look-alikes at the end not.
#include "platform/OpenToRead.h"
#include "platform/WorkFile.h"
#include "platform/shell.h"

#include <QBuffer>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QLibrary>
#include <QLocale>
#include <QLockFile>
#include <QMimeDatabase>
#include <QMovie>
#include <QPdfWriter>
#include <QPicture>
#include <QPixmap>
#include <QPrinter>
#include <QProcess>
#include <QResource>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTranslator>
#include <QUrl>

#include <curl/curl.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <linux/futex.h>
#include <sched.h>
#include <termios.h>
#include <csignal>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/sendfile.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <xlsxwriter.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#define GONE ::unlink
#define RAW(name) ::name

#include "RawForms.inl"

namespace rawforms {

namespace fs = std::filesystem;

bool QDirObjectOnItsOwnLine(const QString& folder, const QString& name)
{
    QDir dir(folder);
    return dir
        .remove(name);
}

int StdRemoveOfAPathString(const fs::path& p)
{
    return std::remove(p.string().c_str());
}

void LineStartingWithAStar(const char* p, std::FILE** out)
{
    *out = std::fopen(p, "w");
}

int DefineAlias(const char* p)
{
    return GONE(p);
}

int MacroPastedName(const char* p)
{
    return RAW(unlink)(p);
}

bool BasicOfstream(const std::string& p)
{
    std::basic_ofstream<char> out(p);
    out << "x";
    return bool(out);
}

bool NamespaceAlias(const fs::path& p)
{
    namespace disk = std::filesystem;
    std::error_code ec;
    return disk::remove(p, ec);
}

bool UsingDeclaration(const fs::path& from, const fs::path& to)
{
    using std::filesystem::copy_file;
    std::error_code ec;
    return copy_file(from, to, ec);
}

void PrinterIntoAFile(QPrinter& printer, const QString& name)
{
    printer.setOutputFileName(name);
}

bool PdfWriterOnAName(const QString& name)
{
    QPdfWriter writer(name);
    return writer.newPage();
}

bool ImageSaved(const QImage& image, const QString& name)
{
    return image.save(name);
}

bool PixmapSaved(const QPixmap& pixmap, const QString& name)
{
    return pixmap.save(name);
}

void SettingsFile(const QString& name)
{
    QSettings settings(name, QSettings::IniFormat);
    settings.setValue("a", 1);
}

// Qt's other classes that open a file by the name they are given: writers,
// a lock file, settings under the desktop's folder, readers of a file's
// bytes, and a file opened with the permissions it is made with
bool QtWritesByName(const QString& name, const QImage& image, const QPicture& picture, const QTextDocument& text)
{
    QImageWriter writer(name);
    QImageWriter second;
    second.setFileName(name);
    QTextDocumentWriter textWriter(name);
    QPicture copy = picture;
    return writer.write(image) && second.write(image) && textWriter.write(&text) && copy.save(name);
}

bool LockFileOnAName(const QString& name)
{
    QLockFile lock(name);
    return lock.tryLock();
}

void SettingsOfTheDesktop()
{
    QSettings settings("TIRVO", "TIRVO2022");
    settings.setValue("a", 1);
}

bool QtOpensToReadByName(const QString& name, QTranslator& translator)
{
    QPicture picture;
    const QMimeDatabase types;
    return picture.load(name) && translator.load(QLocale(), "qt", "_", name) && QResource::registerResource(name) &&
           types.mimeTypeForFile(name).isValid();
}

bool QFileOpenedWithItsPermissions(const QString& name)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

int FunctionPointer(const char* p)
{
    int (*volatile gone)(const char*) = &::unlink;
    return gone(p);
}

// a table of raw calls: the data holds them, not a function
int (*kRemovers[])(const char*) = {&::unlink, &::rmdir};

bool FilebufOpened(const std::string& p)
{
    std::filebuf buf;
    return buf.open(p, std::ios::out) != nullptr;
}

bool QFileOverLines(const QString& name)
{
    QFile
        file(name);
    return file.open(QIODevice::WriteOnly);
}

bool QFileStatics(const QString& a, const QString& b)
{
    return QFile::remove(a) && QFile::rename(a, b) && QFile::copy(b, a);
}

bool QSaveFileUsed(const QString& name)
{
    QSaveFile file(name);
    return file.open(QIODevice::WriteOnly) && file.commit();
}

bool QTemporaryFileUsed()
{
    QTemporaryFile file;
    return file.open();
}

bool QDirMembers(const QString& folder, const QString& a, const QString& b)
{
    QDir dir(folder);
    return dir.rename(a, b) && dir.rmdir(a) && dir.removeRecursively();
}

void ProcessOutputIntoAFile(QProcess& process, const QString& name)
{
    process.setStandardOutputFile(name);
    process.setStandardInputFile(name);
}

int ShellCommand(const char* command)
{
    return std::system(command);
}

std::FILE* PipeToAShell(const char* command)
{
    return ::popen(command, "w");
}

int PosixCreate(const char* p)
{
    return ::creat(p, 0644);
}

int PosixOpenAt(int folder, const char* p)
{
    return ::openat(folder, p, O_WRONLY | O_CREAT, 0644);
}

int PosixTruncate(const char* p)
{
    return ::truncate(p, 0);
}

int PosixTempFile(char* pattern)
{
    return ::mkstemp(pattern);
}

int PosixLinks(const char* a, const char* b)
{
    return ::link(a, b) + ::symlink(a, b);
}

int PosixRenameAt(int folder, const char* a, const char* b)
{
    return ::renameat(folder, a, folder, b);
}

int PosixFolders(const char* p)
{
    return ::mkdir(p, 0755) + ::rmdir(p);
}

std::FILE* Reopened(const char* p, std::FILE* f)
{
    return std::freopen(p, "w", f);
}

using Out = std::ofstream;

bool TypeAlias(const std::string& p)
{
    Out out(p);
    out << "x";
    return bool(out);
}

template <typename T>
bool TemplateWriter(const std::string& p, T value)
{
    std::ofstream out(p);
    out << value;
    return bool(out);
}

bool TemplateUsed(const std::string& p)
{
    return TemplateWriter(p, 3) && TemplateWriter(p, 'x');
}

bool LambdaInAStdFunction(const fs::path& p)
{
    std::error_code ec;
    const std::function<bool()> gone = [&] { return fs::remove(p, ec); };
    return gone();
}

bool FilesystemMembers(const fs::path& a, const fs::path& b)
{
    std::error_code ec;
    fs::resize_file(a, 0, ec);
    fs::create_symlink(a, b, ec);
    fs::copy(a, b, ec);
    fs::create_directories(b, ec);
    return fs::remove_all(b, ec) > 0;
}

bool OutsideFileRead(const std::string& p)
{
    std::ifstream in(p, std::ios::binary);
    return in.good();
}

// the plain forms
bool PlainFilesystemRemove(const fs::path& p)
{
    std::error_code ec;
    std::filesystem::remove(p, ec);
    fs::rename(p, p, ec);
    return !ec;
}

int PlainPosix(const std::string& p)
{
    if (::rename(p.c_str(), p.c_str()) != 0)
        return -1;
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    return ::ftruncate(fd, 0) + ::unlink(p.c_str());
}

bool PlainStreams(const std::string& p)
{
    std::ofstream out(p);
    std::FILE* f = fopen(p.c_str(), "w");
    return bool(out) && f != nullptr;
}

bool PlainQDirRemove(const QString& folder, const QString& name)
{
    return QDir(folder).remove(name);
}

// programs started: each may move, remove or write any file
void ProcessStarted(QProcess& process, const QString& program)
{
    process.start(program, {"-f", "x"});
    QProcess::startDetached(program, {"x"});
    QProcess::execute(program, {"x"});
}

int PosixSpawned(const char* program, char* const argv[])
{
    pid_t pid;
    return ::posix_spawnp(&pid, program, nullptr, nullptr, argv, nullptr);
}

int ForkAndExec(const char* program, char* const argv[])
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::execv(program, argv);
    return pid;
}

// permissions and owners changed
int PermissionsChanged(const char* p, int fd)
{
    return ::chmod(p, 0444) + ::fchmod(fd, 0444) + ::fchmodat(AT_FDCWD, p, 0444, 0) + ::chown(p, 0, 0);
}

bool QtPermissions(const QString& name)
{
    return QFile::setPermissions(name, QFileDevice::ReadOwner);
}

void FilesystemPermissions(const fs::path& p)
{
    std::error_code ec;
    fs::permissions(p, fs::perms::owner_read, ec);
}

// files a library opens by the name it is given
bool WorkbookOnAName(const char* name)
{
    lxw_workbook* book = ::workbook_new(name);
    FILE* f = ::lxw_fopen(name, "wb");
    return book != nullptr && f != nullptr;
}

void CookieJar(CURL* c, const char* name)
{
    curl_easy_setopt(c, CURLOPT_COOKIEJAR, name);
    curl_easy_setopt(c, CURLOPT_COOKIEFILE, name);
}

// a file option held in a variable: one on the stack, one of the object
void CookieJarInAVariable(CURL* c, const char* name)
{
    volatile long option = CURLOPT_COOKIEJAR;
    curl_easy_setopt(c, static_cast<CURLoption>(option), name);
}

long gCurlOption = CURLOPT_COOKIEFILE;

void CookieFileInAGlobal(CURL* c, const char* name)
{
    curl_easy_setopt(c, static_cast<CURLoption>(gCurlOption), name);
}

// a pipe or device made, a file's times set, a name handed to the desktop
void SpecialFilesMade(int folder, const char* p)
{
    ::mkfifoat(folder, p, 0644);
    ::mknodat(folder, p, S_IFCHR | 0644, 0);
}

void TimesSet(int folder, int fd, const char* p)
{
    struct timespec ts[2] {};
    ::utimensat(folder, p, ts, 0);
    ::futimens(fd, ts);
}

void UrlOpened(const QString& name)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(name));
}

// the file streams and the C library's other names for the same acts
bool FileStream(const std::string& p)
{
    std::fstream f(p, std::ios::in | std::ios::out);
    return bool(f);
}

std::FILE* SystemTempFile()
{
    return std::tmpfile();
}

int RenamedOrLinkedAt(int folder, const char* a, const char* b)
{
    return ::renameat2(folder, a, folder, b, RENAME_EXCHANGE) + ::linkat(folder, a, folder, b, 0);
}

int OpenedByHandle(int mount, struct file_handle* handle)
{
    return ::open_by_handle_at(mount, handle, O_RDWR);
}

// a file's contents punched out through a descriptor, as ftruncate cuts them
int SpaceFreed(int fd)
{
    return ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, 0, 4096);
}

int AttributesSet(const char* p)
{
    return ::setxattr(p, "user.x", "1", 1, 0) + ::removexattr(p, "user.x");
}

// a descriptor's requests: a file made immutable, input for the terminal's
// shell; a file's flags only read
int FlagsSetByRequest(int fd)
{
    int flags = FS_IMMUTABLE_FL;
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags);
}

int InputIntoTheTerminal(const char* c)
{
    return ::ioctl(0, TIOCSTI, c);
}

int FlagsRead(int fd)
{
    int flags = 0;
    return ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? flags : -1;
}

// programs started by the kernel's other doors
int StartedAt(int folder, const char* program, char* const argv[])
{
    return ::execveat(folder, program, argv, nullptr, 0);
}

int ForkedLightly()
{
    return ::vfork();
}

int Cloned(int (*child)(void*), void* stack)
{
    return ::clone(child, stack, SIGCHLD, nullptr);
}

// a file opened through the newer call, which the C library has no name for
long OpenAt2(int folder, const char* p)
{
    unsigned long long how[3] = {O_RDWR | O_CREAT, 0644, 0};
    return ::syscall(SYS_openat2, folder, p, how, sizeof how);
}

// code of a file by its name, and a raw call looked up by its name
void* LibraryLoaded(const char* p)
{
    return ::dlopen(p, RTLD_NOW);
}

int CallLookedUpByName(const char* p)
{
    auto gone = reinterpret_cast<int (*)(const char*)>(::dlsym(RTLD_DEFAULT, "unlink"));
    return gone ? gone(p) : -1;
}

bool QtLibraryLoaded(const QString& name)
{
    QLibrary library(name);
    return library.load();
}

// files Qt reads by the name it is given
bool QtReadsByName(const QString& name)
{
    QImage image(name);
    QPixmap pixmap;
    QImageReader reader(name);
    QMovie movie(name);
    return !image.isNull() && pixmap.load(name) && image.load(name) && reader.canRead() && movie.isValid() &&
           !QIcon(name).isNull() && QFontDatabase::addApplicationFont(name) >= 0;
}

// what a descriptor the doors gave may do, as a write() may: harmless
long DescriptorCopies(int in, int out, int pipeEnd)
{
    loff_t from = 0, to = 0;
    const long copied = ::copy_file_range(in, &from, out, &to, 4096, 0) + ::sendfile(out, in, nullptr, 4096) +
                        ::splice(pipeEnd, nullptr, out, nullptr, 4096, 0);
    void* mapped = ::mmap(nullptr, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, out, 0);
    return copied + (mapped == MAP_FAILED ? 0 : 1);
}

// the kernel called by number
long RawSyscall(const char* p)
{
    return ::syscall(SYS_unlink, p);
}

// Doors of the test in an anonymous namespace, and an overload of a door:
// only the function the entry names by file and signature passes.
namespace {
[[gnu::used, gnu::noinline]] bool HiddenDoor(const std::string& p)
{
    return ::unlink(p.c_str()) == 0;
}
}

bool OwnDoor(const char* p)
{
    return ::unlink(p) == 0;
}

// A door written inline: its calls are its caller's, inlined or not.
inline bool InlineDoor(const char* p)
{
    return ::unlink(p) == 0;
}

bool CallsAnInlineDoor(const char* p)
{
    return InlineDoor(p);
}

// A door's own helper: its call counts as the door's, whether the compiler
// folds it into the door or keeps it apart; another caller of the helper
// makes the call itself.
namespace {
bool removeFor(const char* p)
{
    return ::unlink(p) == 0;
}
} // namespace

bool DoorWithAHelper(const std::string& p)
{
    return removeFor(p.c_str());
}

int CallsADoorsHelper(const char* p)
{
    return removeFor(p) ? 1 : 2;
}

// A function the tests name as a door, and one as an exception for unlink.
bool OwnDoor(const std::string& from, const std::string& to)
{
    return ::rename(from.c_str(), to.c_str()) == 0 || ::unlink(from.c_str()) == 0;
}

bool OwnException(const std::string& p)
{
    std::FILE* f = std::fopen(p.c_str(), "r");
    return ::unlink(p.c_str()) == 0 && f != nullptr;
}

// An exception for a file stream: the stream's own open is the stream's.
bool StreamException(const fs::path& p)
{
    std::ifstream in(p);
    return in.good();
}

// Through the doors, and what only looks alike.
bool ThroughTheDoors(const std::string& p)
{
    platform::WorkFile out(p);
    const int fd = platform::OpenToRead(p, platform::ReadBound::Kind(1));
    return fd >= 0 && out.Write("x", 1) && out.Commit() && platform::DiscardWorkFile(p + ".~wrk");
}

size_t LookAlikes(std::vector<int>& v, const QString& name, const fs::path& p)
{
    v.erase(std::remove(v.begin(), v.end(), 3), v.end());
    const QFileInfo info(name);
    std::error_code ec;
    return v.size() + size_t(info.exists()) + size_t(QFile::exists(name)) + size_t(fs::exists(p, ec));
}

// pictures and fonts made from bytes a door read: harmless
bool MadeFromBytes(const QByteArray& bytes)
{
    QImage image;
    QPixmap pixmap;
    QByteArray data = bytes;
    QBuffer buffer(&data);
    QImageReader reader(&buffer);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(reader.read()));
    return image.loadFromData(bytes) && pixmap.loadFromData(bytes) && !icon.isNull() &&
           QFontDatabase::addApplicationFontFromData(bytes) >= 0;
}

// a wait on a futex and a curl option that names no file
long Waits(int* word, CURL* c)
{
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    return ::syscall(SYS_futex, word, FUTEX_WAKE, 1, nullptr, nullptr, 0);
}

} // namespace rawforms

// Starts that take their program as text beside the known ones: an
// overload, a C string, a member of a class of the namespace, and a known
// start defined outside the platform's file. What stays the file's own is
// offered to no one.
namespace platform::shell {

int Start(const std::string& program, const std::vector<std::string>& args, bool wait);
WaitResult StartAndWait(const char* program, int timeoutMs);

int Start(const std::string& program, const std::vector<std::string>& args, bool wait)
{
    return program.empty() ? Start(KnownProgram::Regtlib, args, wait) : -1;
}

WaitResult StartAndWait(const char* program, int timeoutMs)
{
    return StartAndWait(KnownProgram::Regtlib, {program}, timeoutMs);
}

struct Launcher {
    int Run(std::string_view program) const;
};

int Launcher::Run(std::string_view program) const
{
    return int(program.size());
}

WaitResult StartAndWait(KnownProgram, const std::vector<std::string>& args, int)
{
    return {!args.empty(), false, 0, 0};
}

namespace {
[[gnu::used]] int startByName(const std::string& program)
{
    return int(program.size());
}
} // namespace

} // namespace platform::shell
