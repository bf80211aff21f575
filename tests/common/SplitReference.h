#pragma once
// Plain references of the tip extractor's many-list splits, written straight
// from their rules, for checking the lists the program writes.
#include "core/Records.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace testenv {

// The cascade's last level: list v (0-based, the first level's part varying
// fastest) holds the rows with (r - 1) mod s^D == v.
inline std::vector<std::vector<TippSatz>> CascadeReference(const std::vector<TippSatz>& rows, int64_t s, int64_t D)
{
    int64_t teile = 1;
    for (int64_t i = 0; i < D; ++i)
        teile *= s;
    std::vector<std::vector<TippSatz>> out(static_cast<size_t>(teile));
    for (size_t r = 0; r < rows.size(); ++r)
        out[r % static_cast<size_t>(teile)].push_back(rows[r]);
    return out;
}

// The name part "(a-b-...)" of cascade list v, each part padded to the digits of s.
inline std::string CascadeSuffix(int64_t v, int64_t s, int64_t D)
{
    const size_t len = std::to_string(s).size();
    std::string name = "(";
    for (int64_t j = 0; j < D; ++j) {
        const std::string m = std::to_string(v % s + 1);
        name += (j ? "-" : "") + std::string(len - m.size(), '0') + m;
        v /= s;
    }
    return name + ")";
}

// The split by chosen numbers: numbers in ascending count (ties ascending
// number); each number's rows still left, in order, go in blocks of
// ceil(found / N) to lists 1..N and leave the working copy (`rest`). A run
// stopped before pass `paesse` + 1 deals only the first `paesse` numbers.
inline std::vector<std::vector<TippSatz>> ChosenNumberReference(std::vector<TippSatz> arbeit, int64_t N,
                                                                std::vector<TippSatz>& rest, size_t paesse = 50)
{
    int64_t anz[256] = {};
    for (const auto& t : arbeit)
        for (uint8_t z : t.Zahlen)
            ++anz[z];
    std::vector<int> ordnung;
    for (int64_t c = 1; c <= static_cast<int64_t>(arbeit.size()) * 5; ++c)
        for (int n = 1; n <= 50; ++n)
            if (anz[n] == c)
                ordnung.push_back(n);
    std::vector<std::vector<TippSatz>> listen(static_cast<size_t>(N));
    if (ordnung.size() > paesse)
        ordnung.resize(paesse);
    for (int k : ordnung) {
        std::vector<TippSatz> gefunden, bleibt;
        for (const auto& t : arbeit)
            (std::find(t.Zahlen, t.Zahlen + 5, k) != t.Zahlen + 5 ? gefunden : bleibt).push_back(t);
        const size_t b = (gefunden.size() + static_cast<size_t>(N) - 1) / static_cast<size_t>(N);
        for (size_t i = 0; i < gefunden.size(); ++i)
            listen[i / b].push_back(gefunden[i]);
        arbeit = bleibt;
    }
    rest = arbeit;
    return listen;
}

} // namespace testenv
