/*
 * Fills column 4 of gGewichtung from the stored user text, builds that text from the cells, and
 * draws numbers by weight from a chosen column. UserText cleans each cell with UserZelle and joins
 * them with the ';' at which LeseUser splits again. Ziehe reads the table afresh for each draw and
 * changes only its own copy of the chosen marks.
 */
#include "systems/modGewichtung.h"

#include "core/VbRuntime.h"

#include <algorithm>
#include <limits>

namespace modGewichtung {

void LeseUser(std::string_view text)
{
    if (text.empty())
        return;
    const auto parts = vb::Split(text, ';');
    for (size_t k = 1; k <= 50 && k <= parts.size(); ++k) {
        const int32_t v = vb::ValLong(parts[k - 1]);
        // Clamped before the cast: 40000 is stored as 32767, where a wrapped value could turn
        // negative and Ziehe would never draw the number.
        gGewichtung[k][4] = static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                                     std::numeric_limits<int16_t>::max()));
    }
}

std::string UserZelle(std::string_view typed)
{
    std::string digits;
    for (char c : typed)
        if (c >= '0' && c <= '9' && digits.size() < 3)
            digits += c;
    return digits.empty() ? "000" : digits;
}

std::string UserText(const std::array<std::string, 51>& zellen)
{
    std::string text;
    for (size_t n = 1; n <= 50; ++n) {
        if (n > 1)
            text += ';';
        text += UserZelle(zellen[n]);
    }
    return text;
}

Zufallszahlen Ziehe(int spalte, const std::array<bool, 51>& chosen, int anzahl, const std::function<double()>& rnd,
                    const RunProgress& weiter)
{
    Zufallszahlen z;
    std::array<bool, 51> taken = chosen;
    const auto column = static_cast<size_t>(std::clamp(spalte, 0, 5));
    auto entries = [&](size_t n) -> int64_t {
        // Weights 3 and 1 give 30 and 10 entries, a pool of 40; rnd 0.8 picks 32, then 32 - 30 = 2
        // and 2 - 10 = -8, so the second number comes.
        const int16_t w = gGewichtung[n][column];
        return taken[n] || w <= 0 ? 0 : 10 * static_cast<int64_t>(w);
    };
    while (static_cast<int>(z.zahlen.size()) < anzahl) {
        if (weiter && !weiter(static_cast<int64_t>(z.zahlen.size()), anzahl)) {
            z.abgebrochen = true;
            break;
        }
        // a pool of the free numbers only: the same chances as drawing from
        // the whole pool again until a free number comes, without the wait
        int64_t pool = 0;
        for (size_t n = 1; n <= 50; ++n)
            pool += entries(n);
        if (pool == 0) {
            z.erschoepft = true;
            break;
        }
        auto pick = static_cast<int64_t>(rnd() * static_cast<double>(pool));
        // A pick equal to pool would walk past all 50 numbers and add none.
        pick = std::clamp<int64_t>(pick, 0, pool - 1);
        for (size_t n = 1; n <= 50; ++n) {
            pick -= entries(n);
            if (pick < 0) {
                taken[n] = true;
                z.zahlen.push_back(static_cast<int>(n));
                break;
            }
        }
    }
    return z;
}

} // namespace modGewichtung
