#include "tools/Entries.h"

#include "tools/TippAnalyser.h"
#include "tools/Tippextraktor.h"

namespace tools::entries {

TaggedWindow FormImpExp = nullptr;
Window Tippextraktor = &ShowTippextraktor;
Window frmSpieleVerbinden = nullptr;
Window TippAnalyser = &ShowTippAnalyser;

} // namespace tools::entries
