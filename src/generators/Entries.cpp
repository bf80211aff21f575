#include "generators/Entries.h"

#include "generators/FormGruppen.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"

namespace generators::entries {

Window formTippeditor = &ShowTippeditor;
Window FormSternEditor = nullptr;
Window FormGruppen = &ShowFormGruppen;
Window frmGleichverteilung = nullptr;
Window FormVORGABETIPP = &ShowFormVORGABETIPP;

} // namespace generators::entries
