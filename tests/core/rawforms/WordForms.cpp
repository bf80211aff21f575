// A system error put into words in the forms a source may take. Nothing
// calls these functions: test_core reads this object and wants each of them
// named, the box's own words and the look-alikes at the end not.
#include <QFile>
#include <QString>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <locale.h>
#include <string>
#include <type_traits>

namespace wordforms {

std::string PlainStrerror(int err)
{
    return std::strerror(err);
}

std::string ReentrantStrerror(int err)
{
    char buf[128] = {};
    // the GNU form gives a pointer, the XSI form fills the buffer
    const auto got = strerror_r(err, buf, sizeof buf);
    if constexpr (std::is_same_v<decltype(got), char* const>)
        return got;
    else
        return buf;
}

std::string LocaleStrerror(int err)
{
    return strerror_l(err, uselocale(static_cast<locale_t>(nullptr)));
}

std::string ThroughAPointer(int err)
{
    char* (*const volatile words)(int) = &std::strerror;
    return words(err);
}

void Printed()
{
    std::perror("Liste.qxt");
}

QString DeviceWords(QFile& file)
{
    return file.errorString();
}

QString QtWords(int err)
{
    return qt_error_string(err);
}

// the box's own words
std::string OwnWords(int err)
{
    return std::strerror(err);
}

// names that only look like the system's words
std::string LookAlikes(int err)
{
    const std::string strerror = "strerror";
    return strerror + std::to_string(err) + std::to_string(std::strlen("errorString"));
}

} // namespace wordforms
