#pragma once
// The language library of the language setting.
namespace modSprache {
void CreateSprachbibliothek(int index);
void ApplySprache();
// Lets go of the language library object (main window unload).
void ReleaseSprachbibliothek();
} // namespace modSprache
