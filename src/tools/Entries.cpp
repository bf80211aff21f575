#include "tools/Entries.h"

#include "tools/TippAnalyser.h"

namespace tools::entries {

TaggedWindow FormImpExp = nullptr;
Window Tippextraktor = nullptr;
Window frmSpieleVerbinden = nullptr;
Window TippAnalyser = &ShowTippAnalyser;

} // namespace tools::entries
