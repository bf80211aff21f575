#include "generators/Entries.h"

#include "generators/FormGruppen.h"

namespace generators::entries {

Window formTippeditor = nullptr;
Window FormSternEditor = nullptr;
Window FormGruppen = &ShowFormGruppen;
Window frmGleichverteilung = nullptr;
Window FormVORGABETIPP = nullptr;

} // namespace generators::entries
