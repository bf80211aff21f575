#include "slips/Entries.h"

namespace slips::entries {

Window FormResourceWriter = nullptr;
Window PrintPreviewQX = nullptr;

} // namespace slips::entries
