#include "platform/AppendFile.h"
#include "platform/ErrorText.h"

#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int OpenAppend(const std::string& path, AppendStart start)
{
    // O_NONBLOCK: a pipe at the name without a reader must not hold the program
    const int flags = O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC |
                      (start == AppendStart::Empty ? O_TRUNC : 0);
    // a link at a log's name stays: the file it names is written
    // a log grows as long as it is kept; it is not read back
    return OpenRegularFile(path, flags, 0644, kAnySize);
}

std::FILE* OpenAppendStream(const std::string& path, AppendStart start)
{
    const int fd = OpenAppend(path, start);
    if (fd < 0)
        return nullptr;
    std::FILE* f = ::fdopen(fd, "ab");
    if (!f) {
        const int err = errno;
        ::close(fd);
        errno = err;
    }
    return f;
}

bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error, int* err,
                  AppendStart start)
{
    int failure = 0;
    const int fd = OpenAppend(path, start);
    if (fd < 0) {
        failure = errno;
    } else {
        const char* p = bytes.data();
        size_t left = bytes.size();
        while (left > 0) {
            const ssize_t n = ::write(fd, p, left);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                failure = n < 0 ? errno : EIO;
                break;
            }
            p += n;
            left -= static_cast<size_t>(n);
        }
        if (::close(fd) != 0 && failure == 0)
            failure = errno;
    }
    if (err)
        *err = failure;
    if (failure != 0 && error)
        *error = ErrorText(path, failure);
    return failure == 0;
}

} // namespace platform
