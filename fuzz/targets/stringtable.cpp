// A slip-position library: its resource script, its string table file and
// the position values read from it into the slip settings.
#include "FuzzFile.h"
#include "reslib/SlipPositions.h"
#include "reslib/StringTableFile.h"
#include "slips/modSpielschein.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string bytes(fuzz::View(data, size));
    reslib::ParsePosition(bytes);
    auto fill = [](const reslib::StringTable& table) {
        modSpielschein::Fields fields;
        modSpielschein::LoadText load = [&](int id) -> std::optional<std::string> {
            auto it = table.find(id);
            if (it == table.end())
                return std::nullopt;
            return it->second;
        };
        modSpielschein::FillFromLibrary(fields, load, "Deutschland", 2);
    };
    if (auto t = reslib::DecodeStringTable(bytes))
        fill(*t);
    if (auto t = reslib::CompileStringTable(bytes))
        fill(*t);
    fuzz::InputFile in(bytes, "TIRVO.ini");
    modSpielschein::ReadFields(in.path());
    in.ExpectUnchanged();
    return 0;
}
