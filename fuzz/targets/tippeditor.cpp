// A tip list or a system text opened in the tip and system editor: its rows,
// counts, separator and the check of every row.
#include "FuzzFile.h"
#include "generators/modTippeditor.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    modTippeditor::Trennzeichen(text);
    modTippeditor::MaxZeilenAus(text);
    for (const char* name : {"Liste.qxt", "System.txt"}) {
        fuzz::InputFile in(text, name);
        const bool liste = name[0] == 'L';
        const auto rows = liste ? modTippeditor::LadeTippliste(in.path()) : modTippeditor::LadeSystem(in.path());
        if (static_cast<int64_t>(rows.size()) != modTippeditor::ZeilenAnzahl(in.path(), liste))
            std::abort();
        modTippeditor::ErsteUngueltigeZeile(rows);
        in.ExpectUnchanged();
    }
    return 0;
}
