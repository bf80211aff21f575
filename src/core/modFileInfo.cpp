#include "core/modFileInfo.h"

#include "platform/Paths.h"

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

} // namespace modFileInfo
