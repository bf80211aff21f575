// A system file (shipped, unpacked or made as an own system).
#include "FuzzFile.h"
#include "systems/SystemDateien.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz::View(data, size);
    fuzz::InputFile in(bytes, "10_3'3_30.TXT");
    for (int zahlen : {5, 10, 50}) {
        auto s = SystemDateien::LeseSystem(in.path(), zahlen);
        SystemDateien::BeschaedigtText(in.path(), s);
        SystemDateien::LeseZeile(bytes, zahlen);
    }
    SystemDateien::EintragOf(in.path());
    in.ExpectUnchanged();
    return 0;
}
