// A small slip-position library for the tests: a few printer ids, and a gap
// where a state's library would answer 151.
#include "platform/ComAbi.h"

#include <cstring>
#include <map>
#include <string>

namespace {

const std::map<int32_t, std::string> kTexts = {
    {101, "1234"}, {152, "2000"}, {201, "500"}, {251, "4321"},
    {800, "150"},  {801, "250"},  {804, "5000;7000"}, {805, "2;4"}, {807, "300;400"},
    {4000, "777"}, {4050, "888"},
    // display ids the preview reads
    {1201, "2000;3000"},
};

int32_t loadText(TirvoComObject*, int32_t id, TirvoComSink sink, void* context)
{
    auto it = kTexts.find(id);
    if (it == kTexts.end())
        return TIRVO_E_RESOURCE_NOT_FOUND;
    sink(context, it->second.data(), it->second.size());
    return 0;
}
int32_t none(TirvoComObject*, int32_t, TirvoComSink, void*)
{
    return TIRVO_E_RESOURCE_NOT_FOUND;
}
void release(TirvoComObject*) {}

const TirvoLanguageResVtbl kVtbl = {sizeof(TirvoLanguageResVtbl), release, loadText, none, none, none};
TirvoComObject kObject = {&kVtbl};

} // namespace

extern "C" __attribute__((visibility("default"))) TirvoComObject* TirvoCreateObject(const char* className)
{
    return className && std::strcmp(className, "LanguageRes") == 0 ? &kObject : nullptr;
}
