#include "generators/Entries.h"

#include "generators/FormGruppen.h"
#include "generators/FormSternEditor.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"

namespace generators::entries {

Window formTippeditor = &ShowTippeditor;
Window FormSternEditor = &ShowFormSternEditor;
Window FormGruppen = &ShowFormGruppen;
Window frmGleichverteilung = nullptr;
Window FormVORGABETIPP = &ShowFormVORGABETIPP;

} // namespace generators::entries
