#pragma once
// Locale separators and the installation date of the previous start log.
#include <string>

namespace modFunktionen {

// Thousands and decimal separator of the user's locale; German ("." and ",")
// when the locale is C/POSIX or unset.
std::string GetTausenderTrennzeichen();
std::string GetDezimalTrennzeichen();

// The date after "Installations-Datum:" in the previous start log, or the
// current date and time "dd.mm.yyyy hh:nn:ss" when the log has none.
std::string GetInstallationsDatum(const std::string& logPath);

} // namespace modFunktionen
