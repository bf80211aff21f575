#pragma once
// The tip-row listing: a printable text file beside a tip list that shows its
// rows slip by slip, three slips side by side.
#include "core/SaveOnName.h"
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
// (beforeReplace runs just before; its false leaves the old file, with the
// reason and the system error it gives). False with a reason, and the file that
// failed with the system error; the old listing then stays as it was.
struct ListingFailure {
    std::string file;
    int err = 0;
};
bool WriteTipplisting(const std::string& listPath, const std::string& listingPath, int tippsProSchein,
                      const std::string& thousandsSep, std::string* error = nullptr,
                      ListingFailure* failure = nullptr,
                      const std::function<bool(std::string* why, int* err)>& beforeReplace = {});

// The door the listing's path passes first (the window's
// tiplist::ResultFile): the target to write (where a link at the name
// leads), whose `existing` go to the trash once the new listing is complete;
// an empty path writes nothing.
using ListingDoor = std::function<SaveOnName::Target(const std::string& listingPath)>;

// The listing of the open list, with the tips per slip of the main settings
// read again, once `door` lets it write. Returns the listing's path, or ""
// when it failed or the door said no: on a failure panel 4 reads "FEHLER!"
// and `failure` holds the text the window shows (and clears the panel after).
std::string CreateTipplisting(std::string* failure, const ListingDoor& door);

// Prints a listing (the lines of its file): A4 portrait, the three head lines
// as the header of every page, whole blocks of N + 3 lines a page within 75
// lines for N = 5 or 10 and 70 otherwise. Cancel and failures end with
// "Ausdruck abgebrochen!" in panel 1 of `statusBar1`. True when printed.
bool PrintTipplisting(platform::StatusPanels* statusBar1, const platform::LineIndex& listing, int tippsProSchein);

} // namespace modTipp2Log
