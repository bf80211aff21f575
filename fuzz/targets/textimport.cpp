// A text or CSV file imported as a tip list or as an own system.
#include "FuzzFile.h"
#include "tools/modImpExp.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto text = fuzz::View(data, size);
    fuzz::InputFile in(text, "Tipps.txt");
    modImpExp::Vorschau v;
    // as the import window loads it
    if (v.LadeDatei(in.path()) != modImpExp::Vorschau::Laden::Ok)
        return 0;
    for (int64_t r = 1; r <= v.Zeilen(); ++r) {
        v.ZeilenText(r);
        for (int c = 1; c <= v.Spalten(); ++c) {
            v.Text(r, c);
            v.Wert(r, c);
            v.Gueltig(r, c);
        }
    }
    // One flag for each column, all set, handed to both the check and the list import.
    const std::vector<bool> all(static_cast<size_t>(v.Spalten()), true);
    modImpExp::PruefeWahl(v, all);
    const std::string list = in.folder() + "/Tipps.qxt";
    const auto done = modImpExp::ImportiereListe(v, all, list);
    std::error_code ec;
    // An import that reports Ok must leave a list whose size is a multiple of 24 bytes. A missing
    // list aborts too: file_size then returns the largest uintmax_t, which at 64 bits leaves 15
    // when divided by 24.
    if (done.ausgang == modImpExp::Ausgang::Ok && std::filesystem::file_size(list, ec) % 24 != 0)
        std::abort();
    std::filesystem::create_directories(in.folder() + "/Eigene");
    modImpExp::ImportiereSystem(v, in.folder() + "/Eigene");
    in.ExpectUnchanged();
    return 0;
}
