#pragma once
// Counting a long list draw by draw: the list's regular rows (five distinct
// numbers 1..50, Euro numbers 0..12, not one Euro number twice) as slots
// ordered by the lexicographic rank of their combination, the ranks cut
// into parts small enough for a core's cache, and for a part and a draw the
// runs of ranks of every combination sharing two or more numbers with it.
#include "core/HugeArray.h"
#include "core/Records.h"
#include "platform/Processors.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <bit>
#include <cstdint>
#include <vector>

namespace KombiNachbarn {

inline constexpr uint32_t kKombinationen = 2118760;
inline constexpr int kEuroSchluessel = 13 * 13;

// schritt[pos][prev][a]: what choosing `a` at position pos (0..4) after
// `prev` (0 at the start) adds to the rank of five ascending numbers 1..50
// (1 2 3 4 5 is 0).
struct Rangtabelle {
    uint32_t schritt[5][51][51] = {};
    Rangtabelle();
    uint32_t Rang(const uint8_t s[5]) const
    {
        uint32_t r = 0;
        int prev = 0;
        for (int pos = 0; pos < 5; ++pos) {
            r += schritt[pos][prev][s[pos]];
            prev = s[pos];
        }
        return r;
    }
};
const Rangtabelle& Raenge();

// The key of an unordered Euro pair (0 = none).
inline int EuroSchluessel(int a, int b)
{
    return a < b ? a * 13 + b : b * 13 + a;
}

// The combinations with smallest numbers a < b and third number cVon..cBis:
// ranks rVon..rBis - 1; basis is the rank of a, b, b + 1, b + 2, b + 3.
struct Teil {
    int a, b, cVon, cBis;
    uint32_t basis, rVon, rBis;
};
// Every pair a, b, cut into runs of the third number of at most `hoechstens`
// combinations where one does not fit.
std::vector<Teil> Teile(uint32_t hoechstens);

// The regular rows of a list as slots: slots start[r] .. start[r + 1] - 1
// hold the rows of combination r in row order. A list of regular rows
// already in that order is its own slot order (geordnet, no zeile). Per
// slot the numbers as a mask and, in `info`, the largest number with the
// Euro pair key above it (bits 6..13).
struct Plaetze {
    HugeArray<uint32_t> start;
    HugeArray<int32_t> zeile;
    HugeArray<uint64_t> maske;
    HugeArray<uint16_t> info;
    std::vector<int32_t> einzeln;  // the other rows
    bool geordnet = true;
    uint32_t anzahl = 0;

    // The rows are ranked on `threads` threads at once.
    void Baue(const TippSatz* rows, int64_t n, unsigned threads = 1);
    int64_t Zeile(uint32_t p) const { return geordnet ? p : zeile[p]; }
};

// fn(r0, r1, hd) for every run of ranks r0..r1 - 1 of part t whose
// combinations share with the draw (numbers as bits of dm) hd numbers besides
// their largest, that one shared as well where the run is a single rank with
// hd = 1; together every combination sharing two or more numbers, once.
template <typename Fn>
void JeStrecke(const Teil& t, uint64_t dm, Fn&& fn)
{
    const Rangtabelle& lex = Raenge();
    auto bit = [dm](int x) { return static_cast<int>((dm >> x) & 1); };
    const int a = t.a, b = t.b, cVon = t.cVon, cBis = t.cBis;
    // the prefixes (c, d) holding two shared numbers as runs over every fifth
    // number, those holding one with a fifth from the draw; loops over
    // ranges of numbers rather than over the draw's few numbers keep the
    // branches predictable
    const uint64_t oben = dm & ~((uint64_t{2} << b) - 1);  // the draw's numbers above b
    const int h0 = bit(a) + bit(b);
    const uint32_t* r2 = lex.schritt[2][b];
    auto praefix = [&](int c, int d) { return t.basis + r2[c] + lex.schritt[3][c][d]; };
    auto lauf = [&](int c, int d, int hp) {
        const uint32_t r = praefix(c, d);
        fn(r, r + static_cast<uint32_t>(50 - d), hp);
    };
    auto blatt = [&](int c, int d, int e) {
        const uint32_t r = praefix(c, d) + static_cast<uint32_t>(e - d - 1);
        fn(r, r + 1, 1);
    };
    if (h0 == 2) {
        for (int c = cVon; c <= cBis; ++c)
            for (int d = c + 1; d <= 49; ++d)
                lauf(c, d, 2 + bit(c) + bit(d));
    } else if (h0 == 1) {
        for (uint64_t mx = oben; mx; mx &= mx - 1) {
            const int x = std::countr_zero(mx);
            if (x >= cVon && x <= cBis)
                for (int d = x + 1; d <= 49; ++d)
                    lauf(x, d, 2 + bit(d));
            for (int c = cVon; c <= cBis && c < x && x <= 49; ++c)
                if (!bit(c))
                    lauf(c, x, 2);
            for (int c = cVon; c <= cBis && c < x - 1; ++c) {
                if (bit(c))
                    continue;
                for (int d = c + 1; d < x; ++d)
                    if (!bit(d))
                        blatt(c, d, x);
            }
        }
    } else {
        for (uint64_t mx = oben; mx; mx &= mx - 1) {
            const int x = std::countr_zero(mx);
            const bool xDritte = x >= cVon && x <= cBis;
            for (uint64_t my = mx & (mx - 1); my; my &= my - 1) {
                const int y = std::countr_zero(my);
                for (int c = cVon; c <= cBis && c < x; ++c)
                    if (!bit(c))
                        blatt(c, x, y);
                if (!xDritte)
                    continue;
                if (y <= 49)
                    lauf(x, y, 2);
                for (int d = x + 1; d < y; ++d)
                    if (!bit(d))
                        blatt(x, d, y);
            }
        }
    }
}

// A part's slots with two Euro numbers grouped by their Euro pair (for 1+2:
// both Euro numbers with fewer than two main numbers): entries
// folge[start[k]] .. folge[start[k + 1] - 1] for key k, p local to the part.
struct EuroGruppen {
    struct Eintrag {
        uint64_t maske;
        uint32_t p;
    };
    std::vector<uint32_t> start;
    std::vector<Eintrag> folge;
    void Baue(const Plaetze& plaetze, uint32_t p0, uint32_t p1);
};

// arbeit(nr) for nr 0 .. threads - 1 at once, 0 on the calling thread; returns
// when every one has ended. An exception of any share sets `halt` (the others
// are to end on it) and is passed on once they have.
template <typename Fn>
void AufThreads(unsigned threads, std::atomic<bool>& halt, Fn&& arbeit)
{
    platform::OnThreads(threads, [&](unsigned nr) {
        try {
            arbeit(nr);
        } catch (...) {
            halt = true;
            throw;
        }
    });
}

// ---- definitions ----

inline Rangtabelle::Rangtabelle()
{
    uint64_t c[51][6] = {};
    for (int n = 0; n <= 50; ++n) {
        c[n][0] = 1;
        for (int k = 1; k <= 5 && k <= n; ++k)
            c[n][k] = c[n - 1][k - 1] + (k <= n - 1 ? c[n - 1][k] : 0);
    }
    for (int pos = 0; pos < 5; ++pos)
        for (int prev = 0; prev <= 50; ++prev) {
            uint64_t sum = 0;
            for (int a = prev + 1; a <= 50; ++a) {
                schritt[pos][prev][a] = static_cast<uint32_t>(sum);
                sum += c[50 - a][4 - pos];
            }
        }
}

inline const Rangtabelle& Raenge()
{
    static const Rangtabelle t;
    return t;
}

inline std::vector<Teil> Teile(uint32_t hoechstens)
{
    const Rangtabelle& lex = Raenge();
    std::vector<Teil> teile;
    for (int a = 1; a <= 46; ++a)
        for (int b = a + 1; b <= 47; ++b) {
            const uint32_t basis = lex.schritt[0][0][a] + lex.schritt[1][a][b];
            auto rangVon = [&](int c) {
                return c > 48 ? basis + static_cast<uint32_t>((50 - b) * (49 - b) * (48 - b) / 6)
                              : basis + lex.schritt[2][b][c];
            };
            for (int c = b + 1; c <= 48;) {
                int bis = c;
                while (bis < 48 && rangVon(bis + 2) - rangVon(c) <= hoechstens)
                    ++bis;
                teile.push_back({a, b, c, bis, basis, rangVon(c), rangVon(bis + 1)});
                c = bis + 1;
            }
        }
    return teile;
}

inline void Plaetze::Baue(const TippSatz* rows, int64_t n, unsigned threads)
{
    const Rangtabelle& lex = Raenge();
    HugeArray<uint32_t> rang(static_cast<size_t>(n));
    start.Resize(kKombinationen + 1);
    std::fill_n(start.data(), start.size(), 0u);
    maske.Resize(static_cast<size_t>(n));
    info.Resize(static_cast<size_t>(n));
    einzeln.clear();
    // the rows' ranks in stretches, one a thread; ordered when every stretch
    // is and each begins where the one before ended
    struct Stueck {
        int64_t von = 0, bis = 0;
        bool geordnet = true;
        uint32_t erster = 0, letzter = 0;
        std::vector<int32_t> einzeln;
    };
    const unsigned teile = std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(n / 65536 + 1)));
    std::vector<Stueck> stuecke(teile);
    for (unsigned k = 0; k < teile; ++k) {
        stuecke[k].von = n * k / teile;
        stuecke[k].bis = n * (k + 1) / teile;
    }
    std::atomic<bool> halt{false};
    AufThreads(teile, halt, [&](unsigned k) {
        Stueck& st = stuecke[k];
        uint32_t vorher = 0;
        bool erste = true;
        for (int64_t i = st.von; i < st.bis; ++i) {
            const TippSatz& t = rows[i];
            const uint8_t e0 = t.Eurozahlen[0], e1 = t.Eurozahlen[1];
            uint64_t m = 0;
            bool imBereich = true;
            for (uint8_t v : t.Zahlen) {
                m |= uint64_t{1} << (v & 63);
                imBereich = imBereich && v >= 1 && v <= 50;
            }
            // five distinct numbers: five bits, taken lowest first
            uint8_t z[5];
            uint64_t rest = m;
            bool fuenf = true;
            for (auto& v : z) {
                fuenf = fuenf && rest;
                v = static_cast<uint8_t>(rest ? std::countr_zero(rest) : 0);
                rest &= rest - 1;
            }
            if (!fuenf || rest || !imBereich || e0 > 12 || e1 > 12 || (e0 && e0 == e1)) {
                st.einzeln.push_back(static_cast<int32_t>(i));
                rang[static_cast<size_t>(i)] = UINT32_MAX;
                st.geordnet = false;
                continue;
            }
            const uint32_t r = lex.Rang(z);
            rang[static_cast<size_t>(i)] = r;
            st.geordnet = st.geordnet && r >= vorher;
            if (erste)
                st.erster = r;
            erste = false;
            vorher = st.letzter = r;
            maske[static_cast<size_t>(i)] = m;
            info[static_cast<size_t>(i)] = static_cast<uint16_t>(z[4] | (EuroSchluessel(e0, e1) << 6));
        }
    });
    geordnet = true;
    for (unsigned k = 0; k < teile; ++k) {
        const Stueck& st = stuecke[k];
        geordnet = geordnet && st.geordnet && (k == 0 || st.von == st.bis || stuecke[k - 1].letzter <= st.erster);
        einzeln.insert(einzeln.end(), st.einzeln.begin(), st.einzeln.end());
    }
    for (int64_t i = 0; i < n; ++i)
        if (const uint32_t r = rang[static_cast<size_t>(i)]; r != UINT32_MAX)
            ++start[r + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    anzahl = start[kKombinationen];
    zeile.Resize(geordnet ? 0 : anzahl);
    if (geordnet)
        return;
    // any other list's rows sorted into slots
    HugeArray<uint64_t> maskeJePlatz(anzahl);
    HugeArray<uint16_t> infoJePlatz(anzahl);
    HugeArray<uint32_t> at(kKombinationen);
    std::copy_n(start.data(), at.size(), at.data());
    for (int64_t i = 0; i < n; ++i)
        if (const uint32_t r = rang[static_cast<size_t>(i)]; r != UINT32_MAX) {
            const uint32_t p = at[r]++;
            zeile[p] = static_cast<int32_t>(i);
            maskeJePlatz[p] = maske[static_cast<size_t>(i)];
            infoJePlatz[p] = info[static_cast<size_t>(i)];
        }
    maske.Swap(maskeJePlatz);
    info.Swap(infoJePlatz);
}

inline void EuroGruppen::Baue(const Plaetze& plaetze, uint32_t p0, uint32_t p1)
{
    start.assign(kEuroSchluessel + 1, 0);
    for (uint32_t p = p0; p < p1; ++p)
        ++start[static_cast<size_t>(plaetze.info[p] >> 6) + 1];
    for (size_t k = 1; k < start.size(); ++k)
        start[k] += start[k - 1];
    folge.resize(start.back());
    std::vector<uint32_t> at(start.begin(), start.end() - 1);
    for (uint32_t p = p0; p < p1; ++p)
        folge[at[plaetze.info[p] >> 6]++] = {plaetze.maske[p], p - p0};
}

} // namespace KombiNachbarn
