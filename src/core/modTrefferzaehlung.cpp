/*
 * Counts how many draws give a row of five numbers 0 to 5 hits, without going through the draws
 * for each row. The Teilmengenzaehler constructor tallies the number subsets of every draw in
 * tables indexed by size and rank; Zaehle adds up the entries for the row's own subsets and Exakt
 * turns those sums into exact hit counts. LadeZiehungen supplies the draws as bit sets, and
 * AnalyseListe runs Zaehle over a whole tip list. The counter must be built before any row is
 * analysed.
 */
#include "core/modTrefferzaehlung.h"
#include "platform/FileAt.h"

#include "core/RecordFile.h"
#include "core/TipListStream.h"

#include "core/Binom50.h"

#include <algorithm>
#include <bit>
#include <sys/stat.h>

namespace modTrefferzaehlung {

namespace {

constexpr int kMax = 50;

constexpr const Binom50& kBinom = kBinom50;

constexpr int64_t kCoef[6][6] = {
    // (-1)^(j-c) C(j, c): row c, column j
    {1, -1, 1, -1, 1, -1},
    {0, 1, -2, 3, -4, 5},
    {0, 0, 1, -3, 6, -10},
    {0, 0, 0, 1, -4, 10},
    {0, 0, 0, 0, 1, -5},
    {0, 0, 0, 0, 0, 1},
};

} // namespace

// s[j] is the sum over all draws of C(hits, j), so a draw with more hits is contained several
// times in the lower sums; the alternating coefficients take that out again. One draw with 2 hits
// gives s = {1, 2, 1, 0, 0, 0}: e0 = 1 - 2 + 1 = 0, e1 = 2 - 2 = 0, e2 = 1.
Treffer Exakt(const int64_t s[6])
{
    Treffer t{};
    for (int c = 0; c <= 5; ++c) {
        int64_t e = 0;
        for (int j = c; j <= 5; ++j)
            e += kCoef[c][j] * s[j];
        t[static_cast<size_t>(c)] = static_cast<int32_t>(e);
    }
    return t;
}

// Spreads all C(50, 5) = 2118760 possible draws over the hit classes. Five distinct valid numbers
// give 1 draw with five hits and 5 * 45 = 225 with four. A number entered twice weighs two hits,
// and one outside 1..50 none.
Treffer AlleKombinationen(const uint8_t zahlen[5])
{
    int gewicht[kMax + 1] = {};
    for (int i = 0; i < 5; ++i)
        if (zahlen[i] >= 1 && zahlen[i] <= kMax)
            ++gewicht[zahlen[i]];
    // wege[k][h]: ways to choose k of the numbers so far with h hits
    int64_t wege[6][6] = {};
    wege[0][0] = 1;
    // k runs downwards so that wege[k - 1] still holds the state before number z; upwards, z could
    // be chosen more than once.
    for (int z = 1; z <= kMax; ++z)
        for (int k = 5; k >= 1; --k)
            for (int h = 5; h >= gewicht[z]; --h)
                wege[k][h] += wege[k - 1][h - gewicht[z]];
    Treffer t{};
    for (int h = 0; h <= 5; ++h)
        t[static_cast<size_t>(h)] = static_cast<int32_t>(wege[5][h]);
    return t;
}

// Numbers the k-subsets without gaps from 0 to C(50, k) - 1. The input must be strictly ascending
// and within 1..50: {2, 5, 7} gives C(1,1) + C(4,2) + C(6,3) = 1 + 6 + 20 = 27.
uint32_t Rang(const uint8_t* ascending, int k)
{
    uint32_t r = 0;
    for (int i = 0; i < k; ++i)
        r += kBinom.v[ascending[i] - 1][i + 1];
    return r;
}

std::optional<std::vector<Zahlenmenge>> LadeZiehungen(const std::string& ziehungsDatei, std::string* error)
{
    std::vector<Zahlenmenge> out;
    // Yields an empty list of draws, not a failure; std::nullopt is kept for a file that cannot be
    // opened or read to its end.
    if (platform::WhatLiesAt(ziehungsDatei).error != 0)
        return out;
    RecordFile<ZiehungSatz> f;
    if (!f.Open(ziehungsDatei, true)) {
        if (error)
            *error = f.Error();
        return std::nullopt;
    }
    const int64_t n = f.Count();
    out.reserve(static_cast<size_t>(n));
    std::vector<ZiehungSatz> block(512);
    for (int64_t first = 1; first <= n;) {
        const int64_t got = f.ReadBlock(first, block.data(), std::min<int64_t>(512, n - first + 1));
        if (got <= 0) {
            if (error)
                *error = got < 0 ? f.Error() : "Die Ziehungsdatei ist kürzer geworden: " + ziehungsDatei;
            return std::nullopt;
        }
        for (int64_t i = 0; i < got; ++i) {
            Zahlenmenge m = 0;
            // Number z becomes bit z, so bit 0 stays unused. Values outside 1..50 are left out,
            // which can leave a set with fewer than five numbers.
            for (uint8_t z : block[static_cast<size_t>(i)].Zahlen)
                if (z >= 1 && z <= kMax)
                    m |= Zahlenmenge{1} << z;
            out.push_back(m);
        }
        first += got;
    }
    return out;
}

Teilmengenzaehler::Teilmengenzaehler(const std::vector<Zahlenmenge>& draws)
    : Teilmengenzaehler(draws, 1, static_cast<int32_t>(draws.size()))
{
}

// von and bis are 1-based and inclusive, and are clamped to the draws present: 3 and 5 take the
// elements at index 2 to 4. With von above bis no draw is kept and the tables stay zero.
Teilmengenzaehler::Teilmengenzaehler(const std::vector<Zahlenmenge>& draws, int32_t von, int32_t bis)
{
    von = std::max(von, 1);
    bis = std::min(bis, static_cast<int32_t>(draws.size()));
    if (von <= bis)
        draws_.assign(draws.begin() + (von - 1), draws.begin() + bis);
    for (int k = 1; k <= 5; ++k)
        tables_[static_cast<size_t>(k)].assign(kBinom.v[kMax][k], 0);
    for (Zahlenmenge m : draws_) {
        uint8_t z[5];
        int n = 0;
        // Taking the lowest bit first yields the numbers in ascending order, as the ranks require.
        for (Zahlenmenge rest = m; rest && n < 5; rest &= rest - 1)
            z[n++] = static_cast<uint8_t>(std::countr_zero(rest));
        JedeTeilmenge(z, n, [&](int k, uint32_t rang) { ++tables_[static_cast<size_t>(k)][rang]; });
    }
}

Treffer Teilmengenzaehler::direkt(const uint8_t zahlen[5]) const
{
    Treffer t{};
    for (Zahlenmenge m : draws_) {
        ++t[static_cast<size_t>(Haupttreffer(zahlen, m))];
    }
    return t;
}

// Each of the 31 non-empty subsets costs one table lookup, whatever the number of draws. The empty
// subset lies in every draw, so s[0] is the draw count.
Treffer Teilmengenzaehler::Zaehle(const uint8_t zahlen[5]) const
{
    uint8_t a[5];
    std::copy(zahlen, zahlen + 5, a);
    std::sort(a, a + 5);
    // After sorting, equal numbers are neighbours. Such a row, or one with a number out of range,
    // has no valid ranks and is compared with each draw instead.
    for (int i = 0; i < 5; ++i)
        if (a[i] < 1 || a[i] > kMax || (i > 0 && a[i] == a[i - 1]))
            return direkt(zahlen);
    uint8_t size[32];
    uint32_t rank[32];
    RowSubsets(a, size, rank);
    int64_t s[6] = {static_cast<int64_t>(draws_.size()), 0, 0, 0, 0, 0};
    for (unsigned m = 1; m < 32; ++m)
        s[size[m]] += tables_[size[m]][rank[m]];
    return Exakt(s);
}

void RowSubsets(const uint8_t ascending[5], uint8_t k[32], uint32_t rank[32])
{
    // part[i][j]: what number a[i] adds to a rank as the j-th smallest (0-based)
    uint32_t part[5][5];
    // The number at index i has at most i smaller ones before it, so only j <= i is filled and
    // ever read.
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j <= i; ++j)
            part[i][j] = kBinom.v[ascending[i] - 1][j + 1];
    k[0] = 0;
    rank[0] = 0;
    for (unsigned mask = 1; mask < 32; ++mask) {
        uint32_t r = 0;
        uint8_t n = 0;
        // Gives the same rank as Rang for the chosen numbers: mask 22 takes indices 1, 2 and 4 and
        // adds part[1][0] + part[2][1] + part[4][2].
        for (int i = 0; i < 5; ++i)
            if (mask & (1u << i))
                r += part[i][n++];
        k[mask] = n;
        rank[mask] = r;
    }
}

bool AnalyseListe(const std::string& listPath, const Teilmengenzaehler& z, Treffertabelle& out, int32_t interval,
                  const std::function<bool(int32_t row)>& step, std::string* error)
{
    out.rows.clear();
    const TipListStream::ListRows count = TipListStream::CountRows(listPath);
    const int64_t rows = count.rows;
    if (rows < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", listPath, count.err);
        return false;
    }
    out.rows.reserve(static_cast<size_t>(rows));
    if (interval < 1)
        interval = 1;
    return TipListStream::ReadBlocks(
        listPath,
        [&](const TippSatz* block, int64_t n, int64_t first) {
            for (int64_t k = 0; k < n; ++k) {
                const auto r = static_cast<int32_t>(first + k);
                // step is asked before the row is counted; when it returns false, the rows counted
                // so far remain in out.rows.
                if (step && r % interval == 0 && !step(r))
                    return false;
                out.rows.push_back(z.Zaehle(block[k].Zahlen));
            }
            return true;
        },
        error);
}

} // namespace modTrefferzaehlung
