#pragma once
// FILTER.DAT: the filter values of every combination.
namespace modGetFilterFile {
void RebuildLayoutFilters();
void CheckFilterVersion(int filterNr, int value);
} // namespace modGetFilterFile
