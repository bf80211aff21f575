#pragma once
// What modGetID and modGetID2 share: building a combination-index table,
// bounds-checked reads, the index formula and the numeric value of a text
// part. Only the number type differs: 64-bit floats are exact here, 32-bit
// integers fail with an overflow.
#include "core/Globals.h"
#include "core/modGetID.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace idnr {

template <typename T>
struct Arith;

template <>
struct Arith<double> {
    static double Add(double a, double b) { return a + b; }
    static double Sub(double a, double b) { return a - b; }
};

template <>
struct Arith<int32_t> {
    static int32_t Add(int32_t a, int32_t b)
    {
        int32_t r;
        if (__builtin_add_overflow(a, b, &r))
            throw modGetID::IdNrError(modGetID::IdNrError::Overflow, "Überlauf");
        return r;
    }
    static int32_t Sub(int32_t a, int32_t b)
    {
        int32_t r;
        if (__builtin_sub_overflow(a, b, &r))
            throw modGetID::IdNrError(modGetID::IdNrError::Overflow, "Überlauf");
        return r;
    }
};

[[noreturn]] void ThrowSubscript();

template <typename T>
T Read(const IdNrTabelle<T>& t, int m, int x)
{
    if (!t.Has(m, x))
        ThrowSubscript();
    return t(m, x);
}

// Far beyond any k of n the program asks for, yet small enough to hold.
inline constexpr size_t kMaxCells = size_t{1} << 24;

// T(m, x) = combinations whose first m-1 numbers are 1 .. m-1 and whose m-th
// number is below x, filled from the last row up. A failure leaves no table
// rather than a partly filled one.
template <typename T>
void Build(IdNrTabelle<T>& table, int k, int n)
{
    using A = Arith<T>;
    table = {};
    if (k + 1 < 0 || n + 1 < 0)
        ThrowSubscript();
    size_t cells = static_cast<size_t>(k + 2) * static_cast<size_t>(n + 2);
    if (cells > kMaxCells)
        throw modGetID::IdNrError(modGetID::IdNrError::OutOfMemory, "Nicht genügend Speicher");
    IdNrTabelle<T> t;
    t.rows = k + 2;
    t.cols = n + 2;
    t.werte.assign(cells, T{});
    T S{};
    for (int m = k; m >= 1; --m) {
        T D = A::Add(S, 1);
        T s{};
        for (int x = m + 1; x <= n - k + m; ++x) {
            s = A::Sub(A::Add(s, D), t(m + 1, x));
            t(m, x) = s;
        }
        S = s;
    }
    table = std::move(t);
}

// 1 + T(1, z1) + the sum over i >= 2 of T(i, zi) - T(i, z(i-1) + 1).
template <typename T, size_t K>
T Calc(const IdNrTabelle<T>& t, const std::array<int16_t, K>& z)
{
    using A = Arith<T>;
    T id = Read(t, 1, z[0]);
    for (size_t i = 1; i < K; ++i) {
        int next = z[i - 1] + 1;
        if (next > INT16_MAX)
            throw modGetID::IdNrError(modGetID::IdNrError::Overflow, "Überlauf");
        int row = static_cast<int>(i) + 1;
        id = A::Add(id, A::Sub(Read(t, row, z[i]), Read(t, row, next)));
    }
    return A::Add(id, 1);
}

template <typename T, size_t K, typename F>
T CalcWith(const IdNrTabelle<T>& t, F zahl)
{
    std::array<int16_t, K> z;
    for (size_t i = 0; i < K; ++i)
        z[i] = zahl(i);
    return Calc(t, z);
}

// The formula for `count` = 2 .. 10 numbers, the i-th given by zahl(i);
// 0 for any other count.
template <typename T, typename F>
T CalcCount(const IdNrTabelle<T>& t, size_t count, F zahl)
{
    switch (count) {
    case 2: return CalcWith<T, 2>(t, zahl);
    case 3: return CalcWith<T, 3>(t, zahl);
    case 4: return CalcWith<T, 4>(t, zahl);
    case 5: return CalcWith<T, 5>(t, zahl);
    case 6: return CalcWith<T, 6>(t, zahl);
    case 7: return CalcWith<T, 7>(t, zahl);
    case 8: return CalcWith<T, 8>(t, zahl);
    case 9: return CalcWith<T, 9>(t, zahl);
    case 10: return CalcWith<T, 10>(t, zahl);
    default: return T{};
    }
}

// The text trimmed of blanks and split at each single blank; an empty text
// has no parts.
std::vector<std::string_view> SplitBlanks(std::string_view text);

} // namespace idnr
