#pragma once
// The protocol of a tip list (its companion file) as the main window's
// protocol view shows it, and its printout.
#include "platform/StatusPanels.h"

#include <string>
#include <vector>

namespace modProtokoll {

// Display lines of the companion file's lines, each ended by CR LF: trimmed,
// a last "=" dropped, a leading "ZF" shown as two blanks, a line over 120
// characters split once into its first 120 and 12 blanks plus the rest.
std::string ViewText(const std::vector<std::string>& lines);
// The view text of a companion file; "" when it does not exist.
std::string LoadViewText(const std::string& iniPath);

// Prints the view text: A4 landscape, a 120-character header "Protokoll von:
// <list>" with the page "S. p/t" at y 1000, the body from y 1440, the footer
// at y 11000, 40 lines a page (39 on the first). Cancel and failures end with
// "Ausdruck abgebrochen!" in panel 1 of `statusBar1`. True when printed.
bool PrintProtokoll(platform::StatusPanels* statusBar1, const std::string& viewText);

} // namespace modProtokoll
