#pragma once
// Hot and cold numbers by draw position ("Renner und Penner"): how often each
// number stood at each of the five places of the main numbers in a period,
// and the fixed-width report of the most drawn and the never drawn numbers.
#include "core/Records.h"

#include <array>
#include <string>
#include <vector>

namespace modTopFlop {

struct Zaehlung {
    // [position 1..5][number 1..50]; index 0 unused
    std::array<std::array<int, 51>, 6> AnzahlAnPosition{};
    std::array<std::array<bool, 51>, 6> NichtGezogenAnPosition{};
};

// Counts the records von..bis (1-based, inclusive) of `draws`; an empty or
// reversed range counts nothing. Numbers outside 1..50 are not counted.
Zaehlung Zaehle(const std::vector<ZiehungSatz>& draws, int von, int bis);

// The numbers with the highest count at a position (all of them when
// nothing was counted), ascending.
std::vector<int> Renner(const Zaehlung& z, int position);
// The numbers never drawn at a position, ascending.
std::vector<int> Penner(const Zaehlung& z, int position);

// The report, CR LF line ends, 80-character rules. `letztesDatum` is the
// date of the draw file's last record ("dd.mm.yyyy").
std::string Bericht(const Zaehlung& z, const std::string& vonText, const std::string& bisText, int anzahlZiehungen,
                    const std::string& letztesDatum);

// Why no draw came from the draw file `pfad`: the sentence naming the file
// that cannot be read, with its reason (missing, what lies there, empty);
// `lesefehler` is the reader's text for any other failure.
std::string OhneZiehungen(const std::string& pfad, const std::string& lesefehler);

// "Renner_Penner_<date>.txt"
std::string Dateiname(const std::string& letztesDatum);

} // namespace modTopFlop
