#pragma once
// Printout of a guarantee report: landscape pages with the report's first
// six lines as page head (the first one carrying "Seite p/n" when there is
// more than one page), at most 40 body lines a page, a block of group lines
// kept together with its dash line where it fits on one page, and the
// report's last two lines as footer on every page. Qt-free.
#include <optional>
#include <string>
#include <vector>

namespace ModPrintGarantieliste {

struct Page {
    std::vector<std::string> head;   // six lines, the first with its label
    std::vector<std::string> body;
    std::vector<std::string> footer;
};

// The pages of the text (lines split at CR LF); nullopt when the text has
// fewer than six lines or a page label does not fit beside line 1.
std::optional<std::vector<Page>> Layout(const std::string& text);

// Prints the pages on the current printer; false (the job given up) when
// the printer fails.
bool PrintPages(const std::vector<Page>& pages);

// What the window tells when the printout failed.
inline constexpr const char* kDruckfehlerText = "Beim Erstellen des Druckauftrages ist ein Fehler aufgetreten.\r\n"
                                                "Der Ausdruck konnte nicht erstellt werden!";
inline constexpr const char* kDruckfehlerTitel = "Fehler in der Druckprozedur";

// The whole printout of the guarantee window: printer dialog, layout and
// printing. False when the printout failed (the window says so with
// kDruckfehlerText); a cancelled dialog or an empty text is no failure.
bool PrintGarantieliste(const std::string& text);

} // namespace ModPrintGarantieliste
