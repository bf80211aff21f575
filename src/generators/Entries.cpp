#include "generators/Entries.h"

#include "generators/formTippeditor.h"

namespace generators::entries {

Window formTippeditor = &ShowTippeditor;
Window FormSternEditor = nullptr;
Window FormGruppen = nullptr;
Window frmGleichverteilung = nullptr;
Window FormVORGABETIPP = nullptr;

} // namespace generators::entries
