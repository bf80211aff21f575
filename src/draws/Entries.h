#pragma once
// Entry points of the draw-data windows and routines for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include "draws/modHTTP_Download.h"

#include <cstdint>
#include <string>

namespace draws::entries {

using Window = void (*)();
using Routine = void (*)();
using FileRoutine = void (*)(const std::string& path);
using DownloadRoutine = modHTTP_Download::Ergebnis (*)(const RunProgress& progress);

extern Window FormCovertZhgFile;          // conversion of downloaded result files
extern DownloadRoutine DownloadDrawData;  // both draws-and-quotas files, progress in panel 2
extern Routine UploadZiehungen;           // both files to the FTP server, progress in panel 4
extern FileRoutine ConvertZiehungenLocale; // number separators of a draws text file

} // namespace draws::entries
