#pragma once
// Amounts of a draws text file in the notation of a locale whose digit
// grouping is an apostrophe ("'" or U+2019).
#include <string>

namespace modACCOUNT {

// Rewrites the winner counts and quotas (every field from the eleventh on)
// of the draws text file from German notation into the locale's: "." removed,
// "," becomes gDezimalTrenner. Only when gTausenderTrenner is an apostrophe, and only
// for a file still in German notation, so it runs once per file. The German
// file is kept as a copy in the DAT folder; the file itself is replaced
// through a work file, so a failure leaves it as it was. False on such a
// failure: the window then shows kUmstellungFehler under kUmstellungTitel.
bool ConvertZiehungenLocale(const std::string& path);
inline constexpr const char* kUmstellungFehler = "Die Umstellung der Währungskennzeichen ist fehlgeschlagen!";
inline constexpr const char* kUmstellungTitel = "Konvertierungsfehler";

// The rewrite of a whole text; false when a non-empty line has fewer than
// ten fields.
bool KonvertiereText(const std::string& text, std::string& out);
// True when the text still holds amounts in German notation that the
// rewrite would change.
bool BrauchtKonvertierung(const std::string& text);
// A draws text as the loader will read it: rewritten where
// ConvertZiehungenLocale would rewrite the file, else unchanged.
std::string WieGeladen(const std::string& text);

} // namespace modACCOUNT
