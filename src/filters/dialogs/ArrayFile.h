#pragma once
// The cache files of the filter dialogs: one array of 32-bit counts, its
// upper bound first. Written through a work file; a file that is short, has
// a negative or oversized bound or cannot be read counts as absent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace arrayfile {

bool Speichere(const std::string& pfad, const std::vector<int32_t>& werte);
std::optional<std::vector<int32_t>> Lade(const std::string& pfad);

} // namespace arrayfile
