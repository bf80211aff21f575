// The entry point of the resource libraries, compiled once for all of them;
// each library links a one-line source of its own that gives its name.
#include "platform/ComAbi.h"
#include "reslib/LanguageRes.h"

extern "C" const char tirvo_reslib_name[];

extern "C" __attribute__((visibility("default"))) TirvoComObject* TirvoCreateObject(const char* className)
{
    try {
        if (!className || !reslib::SameName(className, "LanguageRes"))
            return nullptr;
        const reslib::ResourceTable* table = reslib::FindTable(tirvo_reslib_name);
        return table ? reslib::NewComObject(*table) : nullptr;
    } catch (...) {
        return nullptr;
    }
}
