#include "core/modFileInfo.h"

#include "platform/Paths.h"
#include "platform/filetimes.h"

namespace modFileInfo {

namespace {
std::string clean(std::string_view s)
{
    std::string out(s);
    for (char& c : out) {
        if (c == ',')
            c = ' ';
        else if (c == '/')
            c = '_';
    }
    return out;
}
} // namespace

std::string BuildExcelFileName(std::string_view name, std::string_view from, std::string_view to)
{
    std::string folder = platform::ProgPath("EXCEL_Tabellen");
    platform::EnsureFolder(folder);
    std::string suffix;
    if (!from.empty() && !to.empty())
        suffix = " " + clean(from) + " bis " + clean(to);
    return folder + "/" + std::string(name) + suffix + ".xls";
}

bool GetFileTimes(const std::string& path, std::time_t& creation, std::time_t& lastAccess, std::time_t& lastWrite)
{
    platform::filetimes::Times t;
    if (!platform::filetimes::Get(path, t))
        return false;
    creation = static_cast<std::time_t>(t.hasBirth ? t.birth : t.write);
    lastAccess = static_cast<std::time_t>(t.access);
    lastWrite = static_cast<std::time_t>(t.write);
    return true;
}

bool SetFileTimes(const std::string& path, std::time_t, std::time_t lastAccess, std::time_t lastWrite)
{
    return platform::filetimes::Set(path, lastAccess, lastWrite);
}

} // namespace modFileInfo
