#pragma once
// Draw records made up for a test: numbers, date and week text.
#include "core/Records.h"

#include <initializer_list>
#include <string>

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

} // namespace testenv
