// Build step: the slip-position library of every slip type, made by the
// resource script export from the type's built-in display layout, into the
// shipped DLL folder; start-up copies them into a program folder.
#include "core/modLAND.h"
#include "platform/Paths.h"
#include "rcexport/RcLibrary.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <shipped files folder>\n", argv[0]);
        return 2;
    }
    const std::string share = argv[1];
    std::string error;
    const auto module = rcexport::ReadLibraryBytes(share + "/DLLVorlage/QX_LAND.so", error);
    if (!module || !platform::EnsureFolder(share + "/DLL")) {
        std::fprintf(stderr, "%s\n", module ? (share + "/DLL kann nicht angelegt werden").c_str() : error.c_str());
        return 1;
    }
    for (const modLAND::Land& land : modLAND::Tabelle())
        if (!rcexport::ShipSlipLibrary(share + "/DLL", land.name, land.code, *module, error)) {
            std::fprintf(stderr, "QX_%s: %s\n", land.code, error.c_str());
            return 1;
        }
    return 0;
}
