/*
 * Builds the path of a spreadsheet export file and passes file times to and from
 * platform::filetimes; no state is shared between the calls.
 */
#include "core/modFileInfo.h"

#include "platform/Paths.h"
#include "platform/filetimes.h"

namespace modFileInfo {

namespace {
// Draw texts become part of a file name: "," and "/" as ever, and nothing
// that could leave the folder or upset the file system.
std::string clean(std::string_view s)
{
    std::string out;
    for (char c : s) {
        // The cast keeps UTF-8 bytes from 0x80 up from counting as negative and being dropped with
        // the control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            continue;
        if (c == ',')
            out += ' ';
        else if (c == '/' || c == '\\')
            out += '_';
        else
            out += c;
    }
    // Runs on the finished text, so dots that only meet once a control character between them is
    // dropped are caught too. "..." becomes "_."; each pass removes two dots, so the loop ends.
    for (size_t at; (at = out.find("..")) != std::string::npos;)
        out.replace(at, 2, "_");
    return out;
}
} // namespace

std::string BuildExcelFileName(std::string_view name, std::string_view from, std::string_view to)
{
    std::string folder = platform::ProgPath("EXCEL_Tabellen");
    platform::EnsureFolder(folder);
    std::string suffix;
    // Both ends are needed for a range: "5/20" and "6/20" give " 5_20 bis 6_20".
    if (!from.empty() && !to.empty())
        suffix = " " + clean(from) + " bis " + clean(to);
    return folder + "/" + std::string(name) + suffix + ".xlsx";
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
