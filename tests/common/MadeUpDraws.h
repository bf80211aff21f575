#pragma once
// Draw records made up for a test: numbers, date and week text.
#include "core/Records.h"

#include <chrono>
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

// An EuroMillions draws text of n lines on its draw days from Tuesday
// 04.01.2022, Tuesdays and Fridays (numbered from 1), each with the fields
// of `line` after its number and date.
inline std::string EuroMillionsDrawsText(const std::string& line, int n)
{
    const std::string rest = line.substr(line.find(';', line.find(';') + 1));
    const std::chrono::sys_days start = std::chrono::year{2022} / 1 / 4;
    auto two = [](unsigned v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string out;
    for (int i = 0; i < n; ++i) {
        const std::chrono::year_month_day d{start + std::chrono::days(7 * (i / 2) + 3 * (i % 2))};
        out += std::to_string(i + 1) + ";" + two(unsigned(d.day())) + "." + two(unsigned(d.month())) + "." +
               std::to_string(int(d.year())) + rest + "\r\n";
    }
    return out;
}

} // namespace testenv
