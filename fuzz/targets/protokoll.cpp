// The protocol view of a companion file received with a list.
#include "FuzzFile.h"
#include "tiplist/modProtokoll.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputFile in(fuzz::View(data, size), "Liste.ini");
    modProtokoll::LoadViewText(in.path());
    in.ExpectUnchanged();
    return 0;
}
