// Group files, group imports and the group templates.
#include "FuzzFile.h"
#include "core/modGruppenDatei.h"

// The same bytes go in twice, as a file for the two readers that take a path and as a view for the
// parsers; the results are dropped, so only crashes and file changes count.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    fuzz::InputFile in(text, "GRUPPEN.grp");
    modGruppenDatei::Read(in.path());
    modGruppenDatei::ReadVorlagen(in.path());
    modGruppenDatei::Parse(text);
    modGruppenDatei::ParseImport(text);
    modGruppenDatei::Wert(text);
    modGruppenDatei::Ganzzahl(text);
    modGruppenDatei::CleanNumbersText(text);
    modGruppenDatei::DeleteNumbersText(text);
    in.ExpectUnchanged();
    return 0;
}
