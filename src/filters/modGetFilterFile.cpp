#include "filters/modGetFilterFile.h"

namespace modGetFilterFile {
void RebuildLayoutFilters() {}
void CheckFilterVersion(int, int) {}
} // namespace modGetFilterFile
