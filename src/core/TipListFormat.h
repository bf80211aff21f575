#pragma once
// Counts as the status texts show them.
#include <cstdint>
#include <string>

namespace TipListFormat {

// "#,##0": no decimals, grouped with the locale's separator (gTausenderTrenner).
std::string Anzahl(int64_t n);

} // namespace TipListFormat
