#include "tools/Entries.h"

namespace tools::entries {

TaggedWindow FormImpExp = nullptr;
Window Tippextraktor = nullptr;
Window frmSpieleVerbinden = nullptr;
Window TippAnalyser = nullptr;

} // namespace tools::entries
