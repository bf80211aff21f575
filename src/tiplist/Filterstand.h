#pragma once
// The filter state of a tip list as its owner keeps it, and what one filter
// pass leaves of it.
#include <array>
#include <cstdint>

namespace tiplist {

// Which filters the list has applied (index 1 .. 30, 1 = applied).
using FilterVerwendet = std::array<uint8_t, 31>;

// What a pass that applied or removed filter n returns: the list's used
// filters afterwards (as they were when it failed), the rows that passed n
// and the rows by the number of filters they passed.
struct Filterlauf {
    bool ok = false;
    int filter = 0;
    FilterVerwendet verwendet{};
    int32_t anzahl = 0;
    std::array<int32_t, 31> summen{};
    explicit operator bool() const { return ok; }
};

struct Filterstand {
    FilterVerwendet verwendet{};
    std::array<int32_t, 16> anzahl{};   // rows that passed filter n, index 1 .. 15
    std::array<int32_t, 31> summen{};   // rows by filters passed, index 0 .. 30

    // A completed pass's counts taken with the rows it left.
    void Nimm(const Filterlauf& lauf)
    {
        verwendet = lauf.verwendet;
        if (lauf.filter >= 0 && lauf.filter < static_cast<int>(anzahl.size()))
            anzahl[static_cast<size_t>(lauf.filter)] = lauf.anzahl;
        summen = lauf.summen;
    }
};

} // namespace tiplist
