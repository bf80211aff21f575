/*
 * Binds the main window's four entry pointers to the tools' show functions, so none of them stays
 * null.
 */
#include "tools/Entries.h"

#include "tools/FormImpExp.h"
#include "tools/TippAnalyser.h"
#include "tools/Tippextraktor.h"
#include "tools/frmSpieleVerbinden.h"

namespace tools::entries {

TaggedWindow FormImpExp = &ShowFormImpExp;
Window Tippextraktor = &ShowTippextraktor;
Window frmSpieleVerbinden = &ShowSpieleVerbinden;
Window TippAnalyser = &ShowTippAnalyser;

} // namespace tools::entries
