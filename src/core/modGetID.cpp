#include "core/modGetID.h"

#include "core/IdNrTable.h"
#include "core/modFunktionen.h"

#include <array>
#include <cmath>

namespace modGetID {

namespace {
// kBinom[n][k] = n over k for n <= 50, k <= 5
constexpr auto kBinom = [] {
    std::array<std::array<int32_t, 6>, 51> b{};
    for (int n = 0; n <= 50; ++n) {
        b[n][0] = 1;
        for (int k = 1; k <= 5; ++k)
            b[n][k] = n == 0 ? 0 : b[n - 1][k - 1] + b[n - 1][k];
    }
    return b;
}();

// combinations of 5 of 50 that come before the first whose i-th number
// (0-based) is v, given the previous number p
constexpr auto kOffset = [] {
    // kOff[i][v] = number of sets whose i-th element lies in (i+1 .. v-1),
    // counted with the remaining 4-i elements above it
    std::array<std::array<int32_t, 52>, 5> o{};
    for (int i = 0; i < 5; ++i) {
        int rest = 4 - i;
        int32_t acc = 0;
        for (int v = 1; v <= 51; ++v) {
            o[i][v] = acc;
            if (v <= 50)
                acc += kBinom[50 - v][rest];
        }
    }
    return o;
}();
// The numbers of a text as the common form of a row marks them (the same
// values dropped as there: a value that rounds to 51 is no number of the row).
using Zahlen = std::vector<uint8_t>;

Zahlen normalise(std::string_view text)
{
    return modFunktionen::TippZahlen(text);
}

double idNrOf(const Zahlen& n)
{
    return idnr::CalcCount(gIdNrTabelle, n.size(), [&](size_t i) { return static_cast<int16_t>(n[i]); });
}

std::string zahlenOf(int k, int n, double idNr, bool twoDigits)
{
    constexpr int kPositions = 11;
    if (k > kPositions)
        idnr::ThrowSubscript();
    std::array<int, kPositions + 2> z{};
    double r = idNr - 1;
    const auto& t = gIdNrTabelle;
    for (int j = 1; j <= k; ++j) {
        bool complete = false;
        for (int x = 1; x <= n; ++x) {
            double v = idnr::Read(t, j, x);
            if (v > r) {
                z[static_cast<size_t>(j)] = x - 1;
                r = r - idnr::Read(t, j, x - 1) + idnr::Read(t, j + 1, x);
                break;
            }
            if (v == r) {
                z[static_cast<size_t>(j)] = x;
                for (int l = j + 1; l <= k; ++l)
                    z[static_cast<size_t>(l)] = z[static_cast<size_t>(l - 1)] + 1;
                complete = true;
                break;
            }
        }
        if (complete)
            break;
    }
    std::string text;
    for (int i = 1; i <= k; ++i) {
        int v = z[static_cast<size_t>(i)];
        if (i > 1)
            text += ' ';
        if (twoDigits && v >= 0 && v < 10)
            text += '0';
        text += std::to_string(v);
    }
    return text;
}

} // namespace

void BuildIdNrTabelle(int16_t k, int16_t n)
{
    idnr::Build(gIdNrTabelle, k, n);
}

double GetIdNr(std::string_view text)
{
    Zahlen z = normalise(text);
    try {
        return idNrOf(z);
    } catch (const IdNrError&) {
    }
    BuildIdNrTabelle(5, 50);
    return idNrOf(z);
}

std::string GetZahlenFromIdNr(int16_t k, int16_t n, double idNr, bool twoDigits)
{
    try {
        return zahlenOf(k, n, idNr, twoDigits);
    } catch (const IdNrError&) {
    }
    BuildIdNrTabelle(5, 50);
    return zahlenOf(k, n, idNr, twoDigits);
}

double CalcIdNr2(int16_t z1, int16_t z2)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2});
}
double CalcIdNr3(int16_t z1, int16_t z2, int16_t z3)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3});
}
double CalcIdNr4(int16_t z1, int16_t z2, int16_t z3, int16_t z4)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4});
}
double CalcIdNr5(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5});
}
double CalcIdNr6(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5, z6});
}
double CalcIdNr7(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5, z6, z7});
}
double CalcIdNr8(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5, z6, z7, z8});
}
double CalcIdNr9(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8,
                 int16_t z9)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5, z6, z7, z8, z9});
}
double CalcIdNr10(int16_t z1, int16_t z2, int16_t z3, int16_t z4, int16_t z5, int16_t z6, int16_t z7, int16_t z8,
                  int16_t z9, int16_t z10)
{
    return idnr::Calc(gIdNrTabelle, std::array{z1, z2, z3, z4, z5, z6, z7, z8, z9, z10});
}

int32_t IdNr5(const uint8_t z[5])
{
    // sets before this one: for each position, those with a smaller number
    // there (above the previous number) and the same numbers before it
    int32_t id = 1;
    int prev = 0;
    for (int i = 0; i < 5; ++i)
        if (z[i] <= (i == 0 ? 0 : z[i - 1]) || z[i] > 50)
            return 0; // no row of 5 of 50: no table read outside its bounds
    for (int i = 0; i < 5; ++i) {
        id += kOffset[i][z[i]] - kOffset[i][prev + 1];
        prev = z[i];
    }
    return id;
}

void ZahlenFromIdNr5(int32_t id, uint8_t z[5])
{
    if (id < 1 || id > 2118760) {
        for (int i = 0; i < 5; ++i)
            z[i] = 0;
        return;
    }
    int32_t rest = id - 1;
    int v = 1;
    for (int i = 0; i < 5; ++i) {
        int remaining = 4 - i;
        while (rest >= kBinom[50 - v][remaining]) {
            rest -= kBinom[50 - v][remaining];
            ++v;
        }
        z[i] = static_cast<uint8_t>(v);
        ++v;
    }
}

} // namespace modGetID
