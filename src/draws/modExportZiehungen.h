#pragma once
// Every draw of the draw record file as one row of a tip list, so that the
// drawn combinations can be opened and worked on like any list.
#include "core/Lotterie.h"

#include <cstdint>
#include <string>

namespace modExportZiehungen {

// File name of the export in the tip folder: "EuroJackpotZiehungsdaten.qxt"
// or "EuroMillionsZiehungsdaten.qxt".
std::string ExportFileName(lotterie::Lotterie l);

// Row i of target = draw i of drawFile: IdNr and numbers ascending, Euro
// numbers in the order drawn, flags and marks 0, slip number "0000000".
// Written through a work file renamed over an earlier export when complete.
// Returns the rows written, or -1 with the reason (target then unchanged).
int64_t WriteZiehungenAsTippliste(const std::string& drawFile, const std::string& target, std::string* error = nullptr);

} // namespace modExportZiehungen
