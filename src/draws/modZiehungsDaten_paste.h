#pragma once
// A result page of the lottery operator pasted into the draws view: the
// page text cleaned into short lines, and the values of those lines written
// into the last draws row once they pass the draws view's checks.
#include "draws/modZiehungsDaten.h"

#include <optional>
#include <string>

namespace modZiehungsDaten {

// Page text (lines ended by CR LF) to the cleaned lines, each trimmed and
// ended by CR LF. EuroMillions: one winner line ("3;") or quota line
// ("€ 1234,50") per grid column from the first winner column on.
std::string CleanPasteEuroMillions(std::string_view text);
// Eurojackpot: the seven drawn numbers, then twelve lines "class;winners;quota".
std::string CleanPasteEurojackpot(std::string_view text);

// Writes the cleaned text into `row` for `lotterie` ("EuroMillions" or
// "EuroJackpot"), row number zeileNr. The row changes only when the whole text fits and the
// resulting row passes the checks; otherwise the reason for the user.
std::optional<std::string> PasteInZeile(std::string_view text, std::string_view lotterie, Zeile& row, int zeileNr);

} // namespace modZiehungsDaten
