// The module of every slip-position library that the resource script export
// makes: one build, copied as QX_<code>.so beside the string table compiled
// from the state's script, which it finds through its own file path.
#include "platform/ComAbi.h"
#include "core/Lesegrenzen.h"
#include "reslib/LanguageRes.h"
#include "reslib/StringTableFile.h"
#include "platform/OpenToRead.h"

#include <dlfcn.h>

#include <fstream>
#include <iterator>
#include <memory>

extern "C" __attribute__((visibility("default"))) TirvoComObject* TirvoCreateObject(const char* className)
{
    try {
        if (!className || !reslib::SameName(className, "LanguageRes"))
            return nullptr;
        Dl_info info{};
        if (!::dladdr(reinterpret_cast<void*>(&TirvoCreateObject), &info) || !info.dli_fname)
            return nullptr;
        // read anew for every object: a rewritten table counts from the next object on
        const auto bytes = platform::ReadBounded(reslib::StringTablePathFor(info.dli_fname), lesegrenzen::kBibliothek);
        if (!bytes)
            return nullptr;
        auto strings = reslib::DecodeStringTable(*bytes);
        if (!strings)
            return nullptr;
        auto table = std::make_shared<reslib::ResourceTable>();
        table->strings = std::move(*strings);
        return reslib::NewComObject(std::shared_ptr<const reslib::ResourceTable>(std::move(table)));
    } catch (...) {
        return nullptr;
    }
}
