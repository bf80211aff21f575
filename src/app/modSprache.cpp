#include "app/modSprache.h"

namespace modSprache {
void CreateSprachbibliothek(int) {}
void ApplySprache() {}
void ReleaseSprachbibliothek() {}
} // namespace modSprache
