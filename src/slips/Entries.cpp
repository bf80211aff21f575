/*
 * Binds the entry pointers to the slip windows; showOptions drops the options window's result to
 * fit the Window signature.
 */
#include "slips/Entries.h"

#include "slips/FormResourceWriter.h"
#include "slips/PrintPreviewQX.h"

namespace slips::entries {

namespace {
void showOptions()
{
    ShowFormResourceWriter(nullptr);
}
} // namespace

Window FormResourceWriter = &showOptions;
Window PrintPreviewQX = &ShowPrintPreviewQX;
RcWriter Do_SAVE_RC = nullptr;
Action CreateOrdner = nullptr;
std::string CommandLine;

} // namespace slips::entries
