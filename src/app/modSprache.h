#pragma once
// The language setting and its language library. The windows keep their
// German texts whatever the choice; the library object is created and held.
#include <cstdint>
#include <vector>

class QAction;

namespace modSprache {

// Releases gSprachDLL and creates the library of `index` (0 German,
// 1 English, 2 French) into it; on failure shows the three-language message
// and leaves gSprachDLL empty.
void CreateSprachbibliothek(int16_t index);

// Would apply the library's texts to the windows; the windows stay German.
void ApplySprache();

// [ALLGEMEIN] Sprache of the main INI: 0 when missing, empty or not a number.
int16_t ReadSprache();

// Click of the language menu item `index`: only that item of `items` is
// checked, the library created, the choice written to the main INI.
void smnuSprache_Click(int16_t index, const std::vector<QAction*>& items);

// A language picked from the tool bar's Extras drop-down (the tool bar marks
// its own items; the menu's check marks stay as they are).
void ToolbarSprache_Click(int16_t index);

// Lets go of the language library object (main window unload).
void ReleaseSprachbibliothek();
} // namespace modSprache
