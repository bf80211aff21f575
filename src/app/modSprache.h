#pragma once
// The language library of the language setting.
namespace modSprache {
void CreateSprachbibliothek(int index);
void ApplySprache();
} // namespace modSprache
