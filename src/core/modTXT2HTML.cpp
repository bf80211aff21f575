/*
 * Passes a report file to platform::shell::Open only after IsReportFile has accepted its
 * extension, its kind as a regular file and its first bytes.
 */
#include "core/modTXT2HTML.h"
#include "platform/FileAt.h"

#include "platform/Paths.h"
#include "platform/shell.h"
#include "platform/OpenToRead.h"

#include <cstring>
#include <fstream>
#include <sys/stat.h>

namespace modTXT2HTML {

bool IsReportFile(const std::string& path)
{
    static const char* const kTypes[] = {".htm", ".html", ".txt", ".pdf", ".xls", ".xlsx", ".ods", ".csv"};
    bool typ = false;
    for (const char* ext : kTypes)
        typ = typ || platform::HasExtension(path, ext);
    if (!typ || platform::WhatLiesAt(path).kind != platform::FileKind::Regular)
        return false;
    // a program renamed to a report's name stays a program
    const std::string kopf = platform::ReadStart(path, 4).value_or(std::string());
    // The size is checked before each comparison because a report may be shorter than four bytes:
    // an empty file gives n = 0, matches no signature and still counts as a report.
    const size_t n = kopf.size();
    if (n >= 4 && std::memcmp(kopf.data(), "\x7F" "ELF", 4) == 0)
        return false;
    if (n >= 2 && kopf[0] == '#' && kopf[1] == '!')
        return false;
    if (n >= 2 && kopf[0] == 'M' && kopf[1] == 'Z')
        return false;
    return true;
}

bool ShellOpenFile(const std::string& path)
{
    if (!IsReportFile(path))
        return false;
    return platform::shell::Open(path);
}

} // namespace modTXT2HTML
