// A filter macro (.mak) and the texts read back from it.
#include "FuzzFile.h"
#include "filters/modMAKRO.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz::View(data, size);
    fuzz::InputFile in(bytes, "MAIN.mak");
    // Each number from 1 to 15 is asked for whether or not the input has an entry for it, so
    // absent values are exercised too.
    for (int n = 1; n <= 15; ++n) {
        modMAKRO::ReadFlagWerte(in.path(), n);
        modMAKRO::TicksAusEinstellungen(n, bytes, std::vector<bool>(12, false));
    }
    modMAKRO::UsedFilters(modMAKRO::ReadUseFilter(in.path()));
    modMAKRO::MakroStatusText(in.path());
    // From here the raw input goes straight in as text.
    modMAKRO::ParseFlagWerte(bytes);
    modMAKRO::ListeAusEinstellungen(bytes);
    modMAKRO::UseFilterTicks(bytes, std::vector<bool>(15, true));
    in.ExpectUnchanged();
    return 0;
}
