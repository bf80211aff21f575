/*
 * Binds each window entry to the function that shows that window; Register hands the even-spread
 * entry on to the systems folder, so code there can open the window through a pointer.
 */
#include "generators/Entries.h"

#include "generators/FormGruppen.h"
#include "generators/FormSternEditor.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"
#include "generators/frmGleichverteilung.h"
#include "systems/Entries.h"

namespace generators::entries {

Window formTippeditor = &ShowTippeditor;
Window FormSternEditor = &ShowFormSternEditor;
Window FormGruppen = &ShowFormGruppen;
Window frmGleichverteilung = &ShowFrmGleichverteilung;
Window FormVORGABETIPP = &ShowFormVORGABETIPP;

void Register()
{
    systems::entries::frmGleichverteilung = frmGleichverteilung;
}

} // namespace generators::entries
