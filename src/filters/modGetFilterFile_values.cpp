// The rules of filters F01 to F15, one function each, written as plainly as
// the rules read. The build of FILTER.DAT computes the same values in one
// pass of its own (modGetFilterFile_build.cpp); both must agree.
#include "filters/modGetFilterFile.h"
#include "filters/modGetFilterFile_internal.h"

#include "core/Globals.h"
#include "core/ModSpaltenLayout.h"
#include "core/modGitterberechnung.h"

#include <algorithm>

namespace modGetFilterFile {

namespace {

template <typename Pred>
int Anzahl(const uint8_t z[5], Pred pred)
{
    int n = 0;
    for (int i = 0; i < 5; ++i)
        n += pred(z[i]) ? 1 : 0;
    return n;
}

} // namespace

// The sieve is built inside a static initialiser, so the first call pays for it, and the returned
// pointer stays valid for the rest of the run.
const uint64_t* Primzahlsieb()
{
    static const std::vector<uint64_t> sieb = [] {
        std::vector<bool> prim(kKombinationen + 1, true);
        prim[0] = prim[1] = false;
        // Crossing out starts at i * i because smaller multiples of i have a smaller prime factor
        // and are already gone.
        for (int64_t i = 2; i * i <= kKombinationen; ++i)
            if (prim[static_cast<size_t>(i)])
                for (int64_t j = i * i; j <= kKombinationen; j += i)
                    prim[static_cast<size_t>(j)] = false;
        // The extra word holds the remainder: 2,118,760 / 64 is 33105, and that last number sits
        // in word 33105 at bit 40.
        std::vector<uint64_t> bits(kKombinationen / 64 + 1);
        for (size_t n = 0; n < prim.size(); ++n)
            if (prim[n])
                bits[n >> 6] |= uint64_t{1} << (n & 63);
        return bits;
    }();
    return sieb.data();
}

// Numbers below 2 are turned away first, which also keeps negative values from indexing the sieve.
// Above the sieve's end, trial division up to the square root decides.
bool IstPrimzahl(int64_t n)
{
    if (n < 2)
        return false;
    if (n <= kKombinationen)
        return IstPrimIdNr(static_cast<int32_t>(n));
    for (int64_t d = 2; d * d <= n; ++d)
        if (n % d == 0)
            return false;
    return true;
}

int FilterValueF01(const uint8_t z[5])
{
    return Anzahl(z, [](int n) { return n > 25; });
}

int FilterValueF02(const uint8_t z[5])
{
    return Anzahl(z, [](int n) { return n % 2 == 0; });
}

int FilterValueF03(const uint8_t z[5])
{
    return Anzahl(z, [](int n) { return n % 10 > 4; });
}

int FilterValueF04(const uint8_t z[5])
{
    return Anzahl(z, [](int n) { return n % 10 % 2 == 0; });
}

// Subtracting 1 before dividing puts 10 in the first decade and 11 in the second. The range test
// keeps the index within the five flags.
int FilterValueF05(const uint8_t z[5])
{
    bool dekade[5] = {};
    for (int i = 0; i < 5; ++i)
        if (z[i] >= 1 && z[i] <= 50)
            dekade[(z[i] - 1) / 10] = true;
    return static_cast<int>(std::count(dekade, dekade + 5, true));
}

// Returns how often the most frequent gap occurs, or 0 when no gap repeats. 3 7 11 20 24 has the
// gaps 4, 4, 9, 4 and gives 3.
int FilterValueF06(const uint8_t z[5])
{
    // gaps between neighbours of the ascending numbers, so that a draw gives
    // the value stored for its combination
    uint8_t s[5];
    std::copy(z, z + 5, s);
    std::sort(s, s + 5);
    int anzahl[51] = {};
    for (int i = 0; i < 4; ++i)
        ++anzahl[std::min(s[i + 1] - s[i], 50)];
    // The search starts at index 1, so gaps of 0 from equal numbers don't count.
    const int meiste = *std::max_element(anzahl + 1, anzahl + 51);
    return meiste == 1 ? 0 : meiste;
}

int FilterValueF07(const uint8_t z[5])
{
    return z[0] + z[1] + z[2] + z[3] + z[4];
}

// The even test comes first, so IdNr 2 gives 2 although it is prime; 7 gives 3 and 9 gives 1.
// Widening to 64 bits before negating avoids overflow.
int FilterValueF08(int32_t idNr)
{
    const int64_t id = idNr < 0 ? -int64_t{idNr} : idNr;
    if (id % 10 % 2 == 0)
        return 2;
    return IstPrimzahl(id) ? 3 : 1;
}

int FilterValueF09(const uint8_t z[5])
{
    int anzahl[10] = {};
    for (int i = 0; i < 5; ++i)
        ++anzahl[z[i] % 10];
    return *std::max_element(anzahl, anzahl + 10);
}

// The result belongs to the layout held in gTippfeldLayout at the time of the call, so that must
// be set first.
int FilterValueF10(const uint8_t z[5])
{
    return modGitterberechnung::GridValue(modGitterberechnung::ZahlenText(z, 5), gTippfeldLayout);
}

int FilterValueF11(const uint8_t z[5])
{
    uint8_t s[5];
    std::copy(z, z + 5, s);
    std::sort(s, s + 5);
    // lengths of the maximal runs of consecutive numbers
    int dreier = 0, zweier = 0, laengste = 1, lauf = 1;
    // The pass with i == 5 closes the last run; the i < 5 test comes first so that s[5] is never
    // read.
    for (int i = 1; i <= 5; ++i) {
        if (i < 5 && s[i] == s[i - 1] + 1) {
            ++lauf;
            continue;
        }
        laengste = std::max(laengste, lauf);
        dreier += lauf == 3;
        zweier += lauf == 2;
        lauf = 1;
    }
    if (laengste >= 4)
        return laengste;
    // A run of three leads and each pair appends a 2: 1 2 3 10 11 gives 32, 1 2 10 11 30 gives 22,
    // no run gives 0.
    int wert = dreier ? 3 : 0;
    for (int i = 0; i < zweier; ++i)
        wert = wert * 10 + 2;
    return wert;
}

int FilterValueF12(const uint8_t z[5])
{
    return ModSpaltenLayout::GetSpaltenWert(modGitterberechnung::ZahlenText(z, 5), gTippfeldLayout);
}

int FilterValueF13(const uint8_t z[5])
{
    const auto [lo, hi] = std::minmax_element(z, z + 5);
    return *hi - *lo + 1;
}

int FilterValueF14(const uint8_t z[5])
{
    return Anzahl(z, [](int n) { return IstPrimzahl(n); });
}

int FilterValueF15(int32_t idNr)
{
    return (idNr < 0 ? -idNr : idNr) % 10;
}

int FilterValueReserved(const uint8_t*)
{
    return 0;
}

// F08 and F15 look only at idNr, so the caller must pass the one that belongs to z. Numbers
// outside 1 to 15 give 0.
int FilterValue(int n, const uint8_t z[5], int32_t idNr)
{
    switch (n) {
    case 1: return FilterValueF01(z);
    case 2: return FilterValueF02(z);
    case 3: return FilterValueF03(z);
    case 4: return FilterValueF04(z);
    case 5: return FilterValueF05(z);
    case 6: return FilterValueF06(z);
    case 7: return FilterValueF07(z);
    case 8: return FilterValueF08(idNr);
    case 9: return FilterValueF09(z);
    case 10: return FilterValueF10(z);
    case 11: return FilterValueF11(z);
    case 12: return FilterValueF12(z);
    case 13: return FilterValueF13(z);
    case 14: return FilterValueF14(z);
    case 15: return FilterValueF15(idNr);
    default: return FilterValueReserved(z);
    }
}

} // namespace modGetFilterFile
