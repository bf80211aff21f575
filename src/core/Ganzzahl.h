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

// An amount in euros as whole cents; 0 for what is no amount (NaN, an
// infinity, beyond kMaxCent either way).
inline int64_t Cent(double euro)
{
    const std::optional<int64_t> c = Aus<int64_t>(euro * 100.0);
    return c && *c <= kMaxCent && *c >= -kMaxCent ? *c : 0;
}

// Whole cents as the nearest double of euros: one rounding, whatever the sum.
inline double Euro(int64_t cent)
{
    return static_cast<double>(cent) / 100.0;
}

} // namespace Ganzzahl
