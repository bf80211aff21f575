#pragma once
// Amounts of a draws text file in the notation of a locale whose digit
// grouping is an apostrophe ("'" or U+2019).
#include <string>

namespace modACCOUNT {

// Rewrites the winner counts and quotas (every field from the eleventh on)
// of the draws text file into the locale's notation: each amount is read on
// its own (German, Swiss, plain or blank-grouped, line by line) and written
// with its digits unchanged, without grouping, behind gDezimalTrenner. Only
// when gTausenderTrenner is an apostrophe, and only for a file that holds
// an amount in another notation, so a German file is rewritten once. The
// file as it was is kept as a copy in the DAT folder; the file itself is
// replaced through a work file, so a failure leaves it as it was. False on
// such a failure, with the box's text in `meldung` (kUmstellungFehler, the
// file that failed and why): the window shows it under kUmstellungTitel.
bool ConvertZiehungenLocale(const std::string& path, std::string* meldung = nullptr);
inline constexpr const char* kUmstellungFehler = "Die Umstellung der Währungskennzeichen ist fehlgeschlagen!";
inline constexpr const char* kUmstellungTitel = "Konvertierungsfehler";

// The rewrite of a whole text; false when a non-empty line has fewer than
// ten fields.
bool KonvertiereText(const std::string& text, std::string& out);
// True when the text holds an amount the rewrite would put into the
// locale's notation.
bool BrauchtKonvertierung(const std::string& text);

} // namespace modACCOUNT
