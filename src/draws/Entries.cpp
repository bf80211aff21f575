#include "draws/Entries.h"

#include "draws/modACCOUNT.h"

namespace draws::entries {

Window FormCovertZhgFile = nullptr;
Routine DownloadDrawData = nullptr;
FileRoutine ConvertZiehungenLocale = &modACCOUNT::ConvertZiehungenLocale;

} // namespace draws::entries
