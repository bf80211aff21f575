// A name asked what lies there, in the forms a source may take. Nothing
// calls these functions: test_core reads this object and wants each of them
// named, the one answer's own use and the look-alikes at the end not.
#include "platform/FileAt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace nameforms {

namespace fs = std::filesystem;

bool PosixStat(const std::string& p)
{
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool PosixLstat(const std::string& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

bool NameInAFolder(int folder, const char* name)
{
    struct stat st {};
    struct statx sx {};
    return ::fstatat(folder, name, &st, 0) == 0 || ::statx(folder, name, 0, STATX_SIZE, &sx) == 0;
}

bool AskedForPermission(int folder, const std::string& p)
{
    return ::access(p.c_str(), W_OK) == 0 || ::faccessat(folder, p.c_str(), R_OK, 0) == 0;
}

bool ThroughAPointer(const char* p)
{
    int (*const volatile ask)(const char*, struct stat*) = &::stat;
    struct stat st {};
    return ask(p, &st) == 0;
}

// the standard library's inline questions all ask its status()
bool FilesystemQuestions(const fs::path& p)
{
    std::error_code ec;
    return fs::exists(p) || fs::is_regular_file(p, ec) || fs::is_directory(p, ec) ||
           fs::is_symlink(fs::symlink_status(p, ec));
}

uintmax_t FilesystemFacts(const fs::path& p)
{
    std::error_code ec;
    return fs::file_size(p, ec) + uintmax_t(fs::last_write_time(p, ec).time_since_epoch().count()) +
           uintmax_t(fs::is_empty(p, ec)) + uintmax_t(fs::equivalent(p, p / "x", ec));
}

bool EntryRefreshed(const fs::path& p)
{
    fs::directory_entry e(p);
    std::error_code ec;
    e.refresh(ec);
    return e.is_regular_file(ec);
}

template <typename T>
bool TemplateAsks(const T& p)
{
    std::error_code ec;
    return fs::exists(p, ec);
}
bool TemplateUsed(const std::string& p)
{
    return TemplateAsks(fs::path(p));
}

bool QtAsks(const QString& name)
{
    const QFileInfo info(name);
    return QFileInfo::exists(name) || info.isFile() || info.isDir() || info.size() > 0 || QFile::exists(name) ||
           QDir(name).exists();
}

// where a name leads, past the one answer
std::string WhereItLeads(const fs::path& p)
{
    std::error_code ec;
    char buf[PATH_MAX];
    const char* real = ::realpath(p.c_str(), buf);
    return fs::canonical(p, ec).string() + fs::weakly_canonical(p, ec).string() + (real ? real : "");
}

QString QtLeads(const QString& name)
{
    return QFileInfo(name).canonicalFilePath() + QDir(name).canonicalPath();
}

// the one answer, a descriptor's own facts and a path's words
bool ThroughTheAnswer(const std::string& p)
{
    return platform::WhatLiesAt(p).kind == platform::FileKind::Regular;
}

bool LookAlikes(int fd, const fs::path& p, const QString& name)
{
    struct stat st {};
    return ::fstat(fd, &st) == 0 && p.filename() == "x" && p.lexically_normal().has_parent_path() &&
           QFileInfo(name).suffix() == "qxt";
}

// the test's own door
bool OwnAnswer(const std::string& p)
{
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0;
}

} // namespace nameforms
