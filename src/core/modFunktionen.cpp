#include "core/modFunktionen.h"

#include "platform/TextFile.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <langinfo.h>
#include <locale.h>

namespace modFunktionen {

namespace {
// The separators of the user's numeric locale; nullopt-like "" for C/POSIX.
std::string localeItem(nl_item item)
{
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0))
        return {};
    const char* name = nullptr;
#ifdef _NL_LOCALE_NAME
    name = nl_langinfo_l(_NL_LOCALE_NAME(LC_NUMERIC), loc);
#endif
    std::string result;
    if (!name || (std::strcmp(name, "C") != 0 && std::strcmp(name, "POSIX") != 0
                  && std::strncmp(name, "C.", 2) != 0))
        result = nl_langinfo_l(item, loc);
    freelocale(loc);
    return result;
}
} // namespace

std::string GetTausenderTrennzeichen()
{
    std::string s = localeItem(THOUSEP);
    if (localeItem(RADIXCHAR).empty())
        return ".";
    // a locale without grouping still needs a separator that differs from
    // the decimal one
    if (s.empty())
        s = localeItem(RADIXCHAR) == "," ? "." : ",";
    return s;
}

std::string GetDezimalTrennzeichen()
{
    std::string s = localeItem(RADIXCHAR);
    return s.empty() ? "," : s;
}

std::string GetInstallationsDatum(const std::string& logPath)
{
    static const std::string key = "Installations-Datum:";
    if (auto text = platform::ReadTextFile(logPath)) {
        for (const auto& line : platform::SplitLines(*text)) {
            size_t p = line.find(key);
            if (p == std::string::npos)
                continue;
            std::string d = line.substr(p + key.size());
            size_t a = d.find_first_not_of(' ');
            size_t b = d.find_last_not_of(' ');
            if (a != std::string::npos)
                return d.substr(a, b - a + 1);
        }
    }
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%d.%m.%Y %H:%M:%S", &tm);
    return buf;
}

} // namespace modFunktionen
