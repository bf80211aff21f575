// The entry point of one resource library; the build compiles it once per
// library with TIRVO_RESLIB_NAME set to the library's name.
#include "platform/ComAbi.h"
#include "reslib/LanguageRes.h"


extern "C" __attribute__((visibility("default"))) TirvoComObject* TirvoCreateObject(const char* className)
{
    try {
        if (!className || !reslib::SameName(className, "LanguageRes"))
            return nullptr;
        const reslib::ResourceTable* table = reslib::FindTable(TIRVO_RESLIB_NAME);
        return table ? reslib::NewComObject(*table) : nullptr;
    } catch (...) {
        return nullptr;
    }
}
