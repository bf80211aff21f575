#pragma once
// Decimal text written straight into a caller's buffer, two digits a step:
// the whole-list text writers format millions of numbers and must not pay a
// string or a division per digit for each.
#include <array>
#include <cstdint>
#include <cstring>

namespace DigitText {

// "00", "01", ... "99" back to back.
inline constexpr std::array<char, 200> kPairs = [] {
    std::array<char, 200> a{};
    for (int i = 0; i < 100; ++i) {
        a[static_cast<size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        a[static_cast<size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return a;
}();

// The last two digits of v at p; returns the end.
inline char* Two(char* p, unsigned v)
{
    std::memcpy(p, &kPairs[2 * (v % 100)], 2);
    return p + 2;
}

// Decimal digits of v (0 gives 1).
inline int Count(uint64_t v)
{
    int d = 1;
    for (; v >= 100; v /= 100)
        d += 2;
    return v >= 10 ? d + 1 : d;
}

// v in decimal, with leading zeros to at least `minDigits`, at p; returns the
// end. The caller leaves room for max(20, minDigits) characters.
inline char* Decimal(char* p, uint64_t v, int minDigits = 1)
{
    const int n = Count(v);
    for (int i = n; i < minDigits; ++i)
        *p++ = '0';
    char* end = p + n;
    char* q = end;
    while (v >= 100) {
        q -= 2;
        std::memcpy(q, &kPairs[2 * (v % 100)], 2);
        v /= 100;
    }
    if (v >= 10) {
        q -= 2;
        std::memcpy(q, &kPairs[2 * v], 2);
    } else {
        *--q = static_cast<char>('0' + v);
    }
    return end;
}

} // namespace DigitText
