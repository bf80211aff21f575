#pragma once
// The printer dialog every printout starts with, and what the text printouts
// share: the cancel notice in the printing window's status bar, the footer
// line and its date.
#include "platform/StatusPanels.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace modDruckerKontext {

inline constexpr const char* kAbbruch = "ABBRUCH";
inline constexpr const char* kAusdruckAbgebrochen = "Ausdruck abgebrochen!";

// Shows the printer dialog for pages 1 .. pageCount, owned by the active
// window. Returns "ABBRUCH" when it was cancelled or failed, "" when it
// closed without a choice, else the chosen range "<from>,<to>". A cancel is
// told by the dialog's window side (ui::InstallPrinter), not here. The
// chosen printer stays the current printer until the program ends.
std::string ShowDruckerDialog(int pageCount);

// A cancelled or failed printout: the beep, and "Ausdruck abgebrochen!" in
// panel 1 of the window's status bar, (length + 1) x 100 twips wide.
void AusdruckAbgebrochen(platform::StatusPanels* statusBar);

// Today as "dd.mmm.yyyy" with the abbreviated month name of the user's
// language.
std::string DruckDatum();
// The footer of a text printout: " <program> <version>", underscores and the
// date, so that everything after the first blank is `width` characters long.
std::string Fusszeile(int width);

// A text printout framed by a header and a footer line on every page; lines
// are printed at x 1120 and 200 twips apart.
struct TextPrintout {
    int orientation = 1;           // platform::printer::kPortrait / kLandscape
    int headerY = 0, bodyY = 0, footerY = 0;
    int footerWidth = 78;          // see Fusszeile
    size_t firstElement = 0;       // elements before it are not printed as body
    // Element `element` opens a new page when this says so; `counter` is the
    // page's line counter after counting the element.
    std::function<bool(int counter, std::string_view element)> breakBefore;
    // The header of page `page` of `total`; nullopt when it cannot be made.
    std::function<std::optional<std::string>(int page, int total)> header;
};
struct TextElements {
    size_t count = 0;              // 0: nothing to print
    std::function<std::string_view(size_t i)> at;
};
// The whole printout: the printer dialog; when cancelled the cancel notice;
// else the pages on A4 in Courier New 10 pt, their total counted first by the
// same rule that breaks them. A failure while printing ends the job with the
// pages already printed and shows the cancel notice. True when printed.
bool PrintTextPages(platform::StatusPanels* statusBar, const TextPrintout& layout, const TextElements& elements);

} // namespace modDruckerKontext
