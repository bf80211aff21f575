/*
 * Keeps a language number in the main INI and a matching library object in the shared gSprachDLL.
 * Both click handlers create the object, store the number and call ApplySprache, whose body is
 * empty. A failed creation ends in a message box and is not passed on, so the number is stored all
 * the same.
 */
#include "app/modSprache.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "platform/com.h"

#include <QAction>
#include <cstdint>

namespace modSprache {

namespace {

void writeSprache(int16_t index)
{
    modSubroutinen::WriteIni("ALLGEMEIN", "Sprache", std::to_string(index), gHauptIni);
}

} // namespace

void CreateSprachbibliothek(int16_t index)
{
    static const char* const kLibraries[] = {"RZgerman", "RZenglish", "RZfrance"};
    // Emptied first, so that a failure below leaves no object of the previous language behind.
    gSprachDLL.reset();
    try {
        // Checked before kLibraries is indexed: -1 or 3 throws here and ends in the same message
        // as a failed creation.
        if (index < 0 || index > 2)
            throw platform::com::Error(platform::com::ErrCannotCreate, "Sprache " + std::to_string(index));
        gSprachDLL = platform::com::CreateObject(std::string(kLibraries[index]) + ".LanguageRes");
    } catch (const std::exception&) { // any failure: the program goes on without the library
        modSevMsgbox::ShowMsgBox("Während der Sprachumstellung ist ein Fehler aufgetreten.\r\n"
                                 "While the language conversion, an error has occurred.\r\n"
                                 "Bien que la conversion de langue, une erreur s'est produite.",
                                 modSevMsgbox::vbInformation, "TIRVO2022");
    }
}

void ApplySprache() {}

int16_t ReadSprache()
{
    // a value beyond 16 bits names no language: the default
    const int32_t v = vb::ValLong(modSubroutinen::ReadIni("ALLGEMEIN", "Sprache", "", gHauptIni));
    // 40000 becomes 0, but 7 is returned as it is; CreateSprachbibliothek turns it down later.
    return v < INT16_MIN || v > INT16_MAX ? 0 : static_cast<int16_t>(v);
}

void smnuSprache_Click(int16_t index, const std::vector<QAction*>& items)
{
    // Null entries are skipped but keep their position, so index still counts them.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i])
            items[i]->setChecked(static_cast<int16_t>(i) == index);
    CreateSprachbibliothek(index);
    ApplySprache();
    writeSprache(index);
}

void ToolbarSprache_Click(int16_t index)
{
    CreateSprachbibliothek(index);
    writeSprache(index);
    ApplySprache();
}

void ReleaseSprachbibliothek()
{
    gSprachDLL.reset();
}
} // namespace modSprache
