#pragma once
// A number read from a file or a field becomes a whole number only through
// here: a value the target type cannot hold (or no number at all) is
// refused instead of cast, and money is summed in whole cents.
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

namespace Ganzzahl {

// v rounded to a whole number (halves to the even neighbour) when T holds
// it; nothing for NaN, infinities and values outside T.
template <class T>
std::optional<T> Aus(double v)
{
    const double r = std::nearbyint(v);
    const double hoch = std::ldexp(1.0, std::numeric_limits<T>::digits);
    const double tief = std::numeric_limits<T>::is_signed ? -hoch : 0.0;
    if (!(r >= tief && r < hoch))
        return std::nullopt;
    return static_cast<T>(r);
}

// Amounts beyond this many cents (a thousand billion euros) are no quota:
// sums of millions of them still fit in 64 bits.
inline constexpr int64_t kMaxCent = int64_t{100} * 1000 * 1000 * 1000 * 1000;

// An amount in euros as whole cents: the one rule for sums, sorts and
// texts of money. The amount's exact value is rounded (halves to the even
// neighbour), which is what its text with two decimals shows: 0.015 is
// stored as 0.01499..., so 1 cent, though euro * 100 rounds to 1.5. 0 for
// what is no amount (NaN, an infinity, beyond kMaxCent either way).
inline int64_t Cent(double euro)
{
    const double t = euro * 100.0;
    if (!(std::fabs(t) <= static_cast<double>(kMaxCent) + 0.5))
        return 0;
    // to the nearest whole number, halves to even, without the library
    // call: below 2^51 adding and taking away 1.5 * 2^52 rounds so
    constexpr double kRunden = 6755399441055744.0;
    double r = (t + kRunden) - kRunden;
    // t itself a half: the product's rounding error tells the side
    if (std::fabs(t - r) == 0.5) {
        const double fehler = std::fma(euro, 100.0, -t);
        if (fehler != 0)
            r = fehler > 0 ? t + 0.5 : t - 0.5;
    }
    const auto c = static_cast<int64_t>(r);
    return c <= kMaxCent && c >= -kMaxCent ? c : 0;
}

// Whole cents as the nearest double of euros: one rounding, whatever the sum.
inline double Euro(int64_t cent)
{
    return static_cast<double>(cent) / 100.0;
}

} // namespace Ganzzahl
