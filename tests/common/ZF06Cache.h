#pragma once
// ZF06's cache as a count of the draws gives it: each modulation's hits as
// {index, hits}, then {244, draws}, 16-bit little-endian.
#include "core/Records.h"
#include "filters/zusatz/modZF06.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace testenv {

inline std::string ZF06CacheBytes(const std::vector<ZiehungSatz>& draws)
{
    std::array<int, 243> hits{};
    for (const auto& z : draws) {
        uint8_t s[5];
        std::copy(std::begin(z.Zahlen), std::end(z.Zahlen), s);
        std::sort(s, s + 5);
        ++hits[static_cast<size_t>(modZF06::CodeOf(s))];
    }
    std::string bytes;
    auto put = [&](int v) {
        bytes += static_cast<char>(v & 0xFF);
        bytes += static_cast<char>((v >> 8) & 0xFF);
    };
    for (int k = 0; k < 243; ++k) {
        put(k);
        put(hits[static_cast<size_t>(k)]);
    }
    put(244);
    put(static_cast<int>(draws.size()));
    return bytes;
}

} // namespace testenv
