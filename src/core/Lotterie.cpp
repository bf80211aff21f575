/*
 * Holds the fixed data of both lotteries and remembers which one is in use. VonSchein turns a slip
 * type into a lottery, Waehle makes it current, and Aktuell and the one-argument Zweitzahlen
 * answer from that choice.
 */
#include "core/Lotterie.h"

#include "core/Globals.h"
#include "core/modLAND.h"
#include "core/modMain.h"

#include <array>

namespace lotterie {

namespace {

// In the order of the enum, because Von indexes by its value: EuroMillions is 1, the second row.
constexpr std::array<Daten, 2> kLotterien = {{
    {"QXZQ2.TXT", modMain::kSpielartEuroJackpot, 0, "Eurojackpot", "EuroJackpot", "E"},
    {"RZZQ.TXT", modMain::kSpielartEuroMillions, 20110510, "EuroMillions", "EuroMillions", "S"},
}};

Lotterie aktuell = Lotterie::Eurojackpot;

// a reset leaves no lottery name, and the value its default
[[maybe_unused]] const bool zurueck = (OnResetGlobals([] { aktuell = Lotterie::Eurojackpot; }), true);

} // namespace

const Daten& Von(Lotterie l)
{
    return kLotterien[static_cast<size_t>(l)];
}

const char* Zweitzahlen(Wort w, Lotterie l)
{
    // Rows go by Lotterie, columns by Wort: EuroMillions with Editor reads [1][3],
    // "Sterne-Editor".
    static constexpr const char* kWorte[2][5] = {
        {"Eurozahlen", "Eurozahl", "Eine Eurozahl", "Eurozahlen-Editor", "diese Eurozahl"},
        {"Sterne", "Stern", "Ein Stern", "Sterne-Editor", "diesen Stern"},
    };
    return kWorte[static_cast<size_t>(l)][static_cast<size_t>(w)];
}

const char* Zweitzahlen(Wort w)
{
    return Zweitzahlen(w, aktuell);
}

Lotterie VonSchein(std::string_view slipType)
{
    return modLAND::IsEuroMillions(slipType) ? Lotterie::EuroMillions : Lotterie::Eurojackpot;
}

Lotterie Aktuell()
{
    return aktuell;
}

void Waehle(Lotterie l)
{
    aktuell = l;
    gLotterie = Von(l).titel;
}

} // namespace lotterie
