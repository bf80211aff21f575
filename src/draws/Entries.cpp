#include "draws/Entries.h"

namespace draws::entries {

Window FormCovertZhgFile = nullptr;
Routine DownloadDrawData = nullptr;
FileRoutine ConvertZiehungenLocale = nullptr;

} // namespace draws::entries
