#pragma once
// The tip-row listing: a printable text file beside a tip list that shows its
// rows slip by slip, three slips side by side.
#include "platform/LineIndex.h"
#include "platform/StatusPanels.h"

#include <cstdint>
#include <functional>
#include <string>

namespace modTipp2Log {

inline constexpr int kZellenBreite = 24;

// The listing's path beside a list: the list's name with ".lst".
std::string ListingPath(const std::string& listPath);

// Writes the listing of the list at `listPath` (`tippsProSchein` rows a slip,
// below 1 counts as 1; slip ordinals grouped by `thousandsSep`) into
// `listingPath` through a work file renamed over it when complete
// (beforeReplace runs just before). False with a reason, and the file that
// failed with the system error; the old listing then stays as it was.
struct ListingFailure {
    std::string file;
    int err = 0;
};
bool WriteTipplisting(const std::string& listPath, const std::string& listingPath, int tippsProSchein,
                      const std::string& thousandsSep, std::string* error = nullptr,
                      ListingFailure* failure = nullptr, const std::function<void()>& beforeReplace = {});

// The listing of the open list, with the tips per slip of the
// main settings read again: an older listing goes to the trash first. Returns
// the listing's path, or "" when it failed: then panel 4 reads "FEHLER!" and
// `failure` holds the text the window shows (and clears the panel after).
std::string CreateTipplisting(std::string* failure);

// Prints a listing (the lines of its file): A4 portrait, the three head lines
// as the header of every page, whole blocks of N + 3 lines a page within 75
// lines for N = 5 or 10 and 70 otherwise. Cancel and failures end with
// "Ausdruck abgebrochen!" in panel 1 of `statusBar1`. True when printed.
bool PrintTipplisting(platform::StatusPanels* statusBar1, const platform::LineIndex& listing, int tippsProSchein);

} // namespace modTipp2Log
