#pragma once
// Draw records made up for a test: numbers, date and week text.
#include "core/Records.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace testenv {

// A draw with its main numbers in the given order.
inline ZiehungSatz DrawOf(std::initializer_list<int> zahlen, const std::string& datum = "01.04.2022",
                          const std::string& woche = "13/2022 ")
{
    ZiehungSatz d;
    d.SetDatum(datum);
    d.SetWoche(woche);
    int i = 0;
    for (int v : zahlen)
        d.Zahlen[i++] = static_cast<uint8_t>(v);
    return d;
}

// The draws with the Euro numbers a and b: a draws text of them passes the
// draws checks, so a start takes it.
inline std::vector<ZiehungSatz> WithEuroNumbers(std::vector<ZiehungSatz> draws, int a = 1, int b = 2)
{
    for (auto& d : draws) {
        d.Eurozahlen[0] = static_cast<uint8_t>(a);
        d.Eurozahlen[1] = static_cast<uint8_t>(b);
    }
    return draws;
}

} // namespace testenv
