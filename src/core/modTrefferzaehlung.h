#pragma once
// Hits of tip rows in past draws: for every row, how many draws of a period
// share exactly 5, 4, ... 0 of its main numbers.
//
// A row is not compared with every draw. The counter keeps, for the draws of
// the period, how many of them hold each set of 1 to 5 numbers (one table per
// set size, indexed by the set's arithmetic rank among all sets of that size
// of 1..50). Summing those counts over the 31 non-empty subsets of a row gives,
// per subset size j, the sum over all draws of C(hits, j); the exact-hit
// counts follow from these by inclusion-exclusion. A row thus costs 31
// look-ups whatever the number of draws.
//
//   auto draws = modTrefferzaehlung::LadeZiehungen(gZiehungsDatei);
//   modTrefferzaehlung::Teilmengenzaehler z(*draws, von, bis);   // 1-based
//   auto t = z.Treffer(row.Zahlen);   // t[c] = draws with exactly c hits
#include "core/Records.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modTrefferzaehlung {

// Draws sharing exactly c numbers with a row, c = 0..5.
using Treffer = std::array<int32_t, 6>;

// The main numbers of one draw as a set: bit n for the number n (1..50).
using Zahlenmenge = uint64_t;

// The main numbers of every record of a draw record file, in file order.
// Numbers outside 1..50 are left out. Nothing with a reason when the file
// cannot be read; an empty list for an empty or missing file.
std::optional<std::vector<Zahlenmenge>> LadeZiehungen(const std::string& ziehungsDatei, std::string* error = nullptr);

// How many of n entries stand in a set (bit v for value v, 1..max): an
// entry counts each time it stands there; 0 and values above max are never
// in the set.
inline int ImSatz(const uint8_t* werte, int n, uint64_t satz, unsigned max)
{
    int h = 0;
    for (int i = 0; i < n; ++i) {
        const unsigned v = werte[i];
        h += static_cast<int>(v >= 1 && v <= max && ((satz >> v) & 1));
    }
    return h;
}
// The one way a row is counted against a draw: its five entries looked up
// in the draw's number table, so a repeated number counts each time, 0 and
// numbers above 50 never, and an odd row still gets a count.
inline int Haupttreffer(const uint8_t zahlen[5], Zahlenmenge draw)
{
    return ImSatz(zahlen, 5, draw, 50);
}
// The same for two Euro numbers (bit e for Euro number e, 1..12).
inline int Eurotreffer(const uint8_t euro[2], uint16_t draw)
{
    return ImSatz(euro, 2, draw, 12);
}

// How many of all 2,118,760 combinations of five numbers of 1..50 the row
// hits with exactly c, counted as Haupttreffer counts (9900, 225 and 1 for
// c = 3, 4, 5 of five distinct numbers).
Treffer AlleKombinationen(const uint8_t zahlen[5]);

// 0-based rank of k ascending numbers of 1..50 among all sets of k numbers
// (k = 1..5): each set of a size has its own place in 0 .. C(50, k) - 1.
uint32_t Rang(const uint8_t* ascending, int k);

// The 31 non-empty subsets of a row's five ascending numbers 1..50: size
// k[m] and rank[m] of subset m = 1..31 (bit i of m takes number i).
void RowSubsets(const uint8_t ascending[5], uint8_t k[32], uint32_t rank[32]);

// fn(k, rank) for every non-empty subset of n ascending numbers (n <= 5).
template <class Fn>
void JedeTeilmenge(const uint8_t* ascending, int n, Fn&& fn)
{
    for (unsigned mask = 1; mask < (1u << n); ++mask) {
        uint8_t sub[5];
        int k = 0;
        for (int i = 0; i < n; ++i)
            if (mask & (1u << i))
                sub[k++] = ascending[i];
        fn(k, Rang(sub, k));
    }
}

// Exact-hit counts from s[j] = sum over draws of C(hits, j), j = 0..5.
Treffer Exakt(const int64_t s[6]);

class Teilmengenzaehler {
public:
    // The draws von..bis (1-based, inclusive) of `draws`; an empty period
    // (von > bis or outside the list) counts no draw.
    Teilmengenzaehler(const std::vector<Zahlenmenge>& draws, int32_t von, int32_t bis);
    // Every draw of the list.
    explicit Teilmengenzaehler(const std::vector<Zahlenmenge>& draws);

    int32_t Ziehungen() const { return static_cast<int32_t>(draws_.size()); }
    // The hits of a row's five main numbers, in any order. A row with a
    // number outside 1..50 or a repeated number is compared with each draw,
    // a number counting once for every time the row holds it.
    Treffer Zaehle(const uint8_t zahlen[5]) const;

private:
    Treffer direkt(const uint8_t zahlen[5]) const;
    std::vector<Zahlenmenge> draws_;
    std::array<std::vector<uint32_t>, 6> tables_;  // [k][rank], k = 1..5
};

// The hits of every row of a tip list (row r at index r - 1).
struct Treffertabelle {
    std::vector<Treffer> rows;
};

// Counts the hits of the rows of the list at `listPath`, streaming it in
// blocks. `step` (optional) is called at every row whose number is a multiple
// of `interval`, before that row is counted; returning false stops the count
// there (the rows before it stay in the table). Returns false with a reason
// when the list cannot be read; the rows counted until then stay.
bool AnalyseListe(const std::string& listPath, const Teilmengenzaehler& z, Treffertabelle& out,
                  int32_t interval = 0, const std::function<bool(int32_t row)>& step = {},
                  std::string* error = nullptr);

} // namespace modTrefferzaehlung
