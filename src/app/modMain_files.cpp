#include "app/modMain.h"

namespace modMain {

void CreateOrdner() {}
void CreateBasefile() {}
void RestoreBasefile() {}

} // namespace modMain
