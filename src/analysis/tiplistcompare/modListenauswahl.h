#pragma once
// What the result lines of the tip-list comparison need beyond the grid:
// the rows equalising added to a list ("[A]"), the sum lines and the name
// part the "Dateiname" sort uses.
#include <cstdint>
#include <string>

namespace modListenauswahl {

// The rows the equalising log lines of a companion text name: per line that
// contains "Durch Angleich wurden", the text from its 23rd character up to
// the next "Tipp", without blanks around it, "." and "_", as a number (0
// when no "Tipp" follows); the sum rounded after each line.
int64_t AngleichZeilen(const std::string& iniText);

// The rows equalising added to the list at `listPath` (".qxt" -> ".ini"):
// the log lines, or, when the companion has none, its key
// "WAHLZAHL-SUMMEN ANGLEICHEN" of "PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE
// TIPPREIHEN", as the number-distribution tool writes it.
int64_t HinzugefuegteReihen(const std::string& listPath);

// A list of that tool: its name ends with "[A].qxt" (exact case).
bool Angeglichen(const std::string& name);

// Lines the window adds: "SPALTENSUMMEN" or "Zwischensumme" in the name, or
// a name that is blank.
bool Summenzeile(const std::string& name);

// The part of a trimmed name from its last capital "P" on; "" when it has
// none.
std::string PTeil(const std::string& name);

} // namespace modListenauswahl
