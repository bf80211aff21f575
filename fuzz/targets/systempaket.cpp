// A system package: parsing and unpacking must stay inside its folder.
#include "FuzzFile.h"
#include "core/SystemPakete.h"

#include <cstdlib>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::InputFile in(fuzz::View(data, size), "GarBank0.dat");
    std::vector<modMain::PaketEintrag> entries;
    modMain::ParseSystemPaket(fuzz::View(data, size), entries);
    const auto out = std::filesystem::path(in.folder()) / "out";
    std::filesystem::create_directories(out);
    modMain::UnpackSystemPaket(in.path(), out.string());
    in.ExpectUnchanged();
    // nothing but the package and the unpacked files beside it
    for (const auto& e : std::filesystem::directory_iterator(in.folder()))
        if (e.path() != in.path() && e.path() != out)
            std::abort();
    for (const auto& e : std::filesystem::recursive_directory_iterator(out))
        if (!e.is_regular_file() || e.path().parent_path() != out)
            std::abort();
    return 0;
}
