// A pseudo-draw list received as text: its fields, its rows, and the loader
// that reads it from a file.
#include "FuzzFile.h"
#include "analysis/modPseudoziehungen.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    modPseudoziehungen::Liste parsed;
    modPseudoziehungen::ParseText(text, parsed);
    for (const auto& row : parsed.rows)
        modPseudoziehungen::LineOf(row);
    fuzz::InputFile in(text, "Pseudo.txt");
    modPseudoziehungen::Liste loaded;
    const auto got = modPseudoziehungen::LoadPseudoList(in.path(), loaded);
    // the file holds the same lines as the text
    if (got == modPseudoziehungen::Geladen::Loaded && loaded.rows.size() != parsed.rows.size())
        std::abort();
    in.ExpectUnchanged();
    return 0;
}
