#pragma once
// Entry points of the draw-data windows and routines for the main window.
// Each entry shows its window modal, owned by the main window. An entry
// that is still null has no window yet: the main window shows the items
// that lead to it disabled.
#include "draws/modACCOUNT_Transfer.h"
#include "draws/modHTTP_Download.h"

#include <cstdint>
#include <string>

namespace draws::entries {

using Window = void (*)();
using Routine = void (*)();
// false: the window shows `meldung`
using ConvertRoutine = bool (*)(const std::string& path, std::string* meldung);
using UploadRoutine = std::optional<modACCOUNT::UploadMeldung> (*)();
using DownloadRoutine = modHTTP_Download::Ergebnis (*)(const RunProgress& progress,
                                                       const modHTTP_Download::RueckschrittFrage& frage);

extern Window FormCovertZhgFile;          // conversion of downloaded result files
extern DownloadRoutine DownloadDrawData;  // both draws-and-quotas files, progress in panel 2
extern UploadRoutine UploadZiehungen;     // both files to the FTP server, progress in panel 4
extern ConvertRoutine ConvertZiehungenLocale; // number separators of a draws text file

} // namespace draws::entries
