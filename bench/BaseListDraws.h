#pragma once
// The full base list with made-up Euro numbers and 2,000 made-up draws with
// quotas, written as a list file and a draw record file: the input of the
// evaluations over the draw history.
#include "AllRows.h"

#include "core/Gewinnklassen.h"
#include "core/Records.h"

#include <array>
#include <bit>

#include <fstream>
#include <set>
#include <string>
#include <vector>

struct BaseListDraws {
    static constexpr int kZiehungen = 2000;
    std::vector<ZiehungSatz> ziehungen;

    BaseListDraws(const std::string& list, const std::string& draws, uint32_t seed)
    {
        auto rows = AllRows();
        uint32_t s = seed;
        auto next = [&s](int n) {
            s = s * 1103515245u + 12345u;
            return static_cast<int>((s >> 16) % static_cast<uint32_t>(n));
        };
        for (auto& t : rows) {
            t.Eurozahlen[0] = static_cast<uint8_t>(1 + next(6));
            t.Eurozahlen[1] = static_cast<uint8_t>(7 + next(6));
        }
        std::ofstream(list, std::ios::binary)
            .write(reinterpret_cast<const char*>(rows.data()), static_cast<std::streamsize>(rows.size() * sizeof(TippSatz)));
        ziehungen.resize(kZiehungen);
        for (auto& z : ziehungen) {
            std::set<int> seen;
            for (auto& v : z.Zahlen) {
                int x;
                do
                    x = 1 + next(50);
                while (!seen.insert(x).second);
                v = static_cast<uint8_t>(x);
            }
            z.Eurozahlen[0] = static_cast<uint8_t>(1 + next(6));
            z.Eurozahlen[1] = static_cast<uint8_t>(7 + next(6));
            for (int k = 0; k < 13; ++k)
                z.Quote[k] = 5.0 + next(100000) / 4.0;
        }
        std::ofstream(draws, std::ios::binary)
            .write(reinterpret_cast<const char*>(ziehungen.data()),
                   static_cast<std::streamsize>(ziehungen.size() * sizeof(ZiehungSatz)));
    }
};

// The plain pass's view of the draws: a mask of main numbers, one of Euro
// numbers and the quotas by class (Eurojackpot slots) per draw, and the
// class of each count of main and Euro hits.
struct PlainDrawTables {
    std::vector<uint64_t> mask;
    std::vector<uint16_t> euro;
    std::vector<std::array<double, 14>> quote;
    int16_t klasse[6][3] = {};

    explicit PlainDrawTables(const std::vector<ZiehungSatz>& ziehungen)
        : mask(ziehungen.size()), euro(ziehungen.size()), quote(ziehungen.size())
    {
        for (size_t i = 0; i < ziehungen.size(); ++i) {
            for (uint8_t v : ziehungen[i].Zahlen)
                mask[i] |= uint64_t{1} << v;
            for (uint8_t e : ziehungen[i].Eurozahlen)
                euro[i] |= static_cast<uint16_t>(1u << e);
            for (int k = 1; k <= 13; ++k)
                quote[i][static_cast<size_t>(k)] =
                    Gewinnklassen::KlassenWerte(k, ziehungen[i], lotterie::Lotterie::Eurojackpot).quote;
        }
        for (int h = 0; h <= 5; ++h)
            for (int e = 0; e <= 2; ++e)
                klasse[h][e] = Gewinnklassen::KlasseAus(h, e, lotterie::Lotterie::Eurojackpot);
    }
    // The class of a row against draw i (0: no win).
    int Klasse(size_t i, uint64_t rowMask, const uint8_t e[2]) const
    {
        const int h = std::popcount(mask[i] & rowMask);
        return klasse[h][((euro[i] >> e[0]) & 1) + ((euro[i] >> e[1]) & 1)];
    }
};
