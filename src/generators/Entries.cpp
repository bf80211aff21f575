#include "generators/Entries.h"

namespace generators::entries {

Window formTippeditor = nullptr;
Window FormSternEditor = nullptr;
Window FormGruppen = nullptr;
Window frmGleichverteilung = nullptr;
Window FormVORGABETIPP = nullptr;

} // namespace generators::entries
