#pragma once
// The weight table of the 50 numbers behind the weighted random pick of the
// number choice window, the user's own weights as the main INI file keeps
// them, and the pick itself.
#include "platform/RunProgress.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// gGewichtung[n][c] for the numbers n = 1..50 (row 0 unused). Columns:
// 0 first forecast sample, 1 Gauss forecast, 2 absence, 3 frequency,
// 4 user weights, 5 the count of draw records (no weighting).
inline std::array<std::array<int16_t, 6>, 51> gGewichtung{};

namespace modGewichtung {

// [GEWICHTUNG] USER: entry k gives number k its value rounded to a whole
// number (0 without a leading number); entries after the 50th are ignored
// and numbers without an entry keep their weight. An empty text changes
// nothing.
void LeseUser(std::string_view text);

// A "Benutzer" cell as it is kept: digits only, at most three of them; an
// empty cell becomes "000".
std::string UserZelle(std::string_view typed);

// The USER text of the 50 cells (index 1..50), each in its number's place.
std::string UserText(const std::array<std::string, 51>& zellen);

struct Zufallszahlen {
    std::vector<int> zahlen;     // in the order drawn
    bool erschoepft = false;     // no free number with a weight above 0 was left
    bool abgebrochen = false;    // the stop flag ended the drawing
};

// Draws `anzahl` numbers that are not chosen yet (chosen[n]), each with a
// chance of its weight in column `spalte` among the free numbers; a weight
// of 0 or less never comes. Before each draw `weiter` gets the numbers
// drawn and wanted (false stops); `rnd` gives uniform numbers in [0, 1).
Zufallszahlen Ziehe(int spalte, const std::array<bool, 51>& chosen, int anzahl, const std::function<double()>& rnd,
                    const RunProgress& weiter);

} // namespace modGewichtung
