// The draw file and the arrays saved beside it.
#include "FuzzFile.h"
#include "core/modSaveArray.h"
#include "core/modTrefferzaehlung.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputFile in(fuzz::View(data, size), "ZIEHUNG.dat");
    modTrefferzaehlung::LadeZiehungen(in.path());
    try {
        modSaveArray::LoadArray(in.path());
    } catch (const modSaveArray::ArrayFileError&) {
        // its way of saying the file is damaged
    }
    in.ExpectUnchanged();
    return 0;
}
