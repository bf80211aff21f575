/*
 * Offers a resource table through a plain function table. A call enters through kVtbl, callLoader
 * casts the object back and runs the matching LanguageRes method, and the bytes go to the caller's
 * sink. Texts are looked up; pictures, icons and cursors are drawn and encoded as PNG on each
 * request.
 */
#include "reslib/LanguageRes.h"

#include "platform/ComAbi.h"

namespace reslib {

namespace {

std::optional<std::string> drawn(const std::map<int32_t, Drawing>& m, int32_t resId)
{
    auto it = m.find(resId);
    if (it == m.end())
        return std::nullopt;
    return platform::EncodePng(it->second());
}

// Members are initialised in the order they are declared, so owned must stay before res, which is
// built from *owned.
struct ComObject : TirvoComObject {
    explicit ComObject(const ResourceTable& table);
    ComObject(std::shared_ptr<const ResourceTable> table);
    std::shared_ptr<const ResourceTable> owned;
    LanguageRes res;
};

using Loader = std::optional<std::string> (LanguageRes::*)(int32_t) const;

template <Loader load>
int32_t callLoader(TirvoComObject* self, int32_t resId, TirvoComSink sink, void* context)
{
    // nothing may leave the library as a C++ exception
    try {
        auto r = (static_cast<ComObject*>(self)->res.*load)(resId);
        if (!r)
            return TIRVO_E_RESOURCE_NOT_FOUND;
        // The bytes belong to r and end with this call, so the sink has to copy what it wants to
        // keep. For an unknown id it is not called.
        sink(context, r->data(), r->size());
        return 0;
    } catch (...) {
        return TIRVO_E_RESOURCE_NOT_FOUND;
    }
}

void release(TirvoComObject* self)
{
    // The cast makes the delete run ComObject's destructor, which also lets go of the shared
    // table.
    delete static_cast<ComObject*>(self);
}

// Filled by position, so the entries must keep the order of the struct's fields.
constexpr TirvoLanguageResVtbl kVtbl = {
    sizeof(TirvoLanguageResVtbl),
    &release,
    &callLoader<&LanguageRes::LoadText>,
    &callLoader<&LanguageRes::LoadPicture>,
    &callLoader<&LanguageRes::LoadIcon>,
    &callLoader<&LanguageRes::LoadCursor>,
};

ComObject::ComObject(const ResourceTable& table) : TirvoComObject{&kVtbl}, res(table) {}
ComObject::ComObject(std::shared_ptr<const ResourceTable> table)
    : TirvoComObject{&kVtbl}, owned(std::move(table)), res(*owned)
{
}

} // namespace

std::optional<std::string> LanguageRes::LoadText(int32_t resId) const
{
    auto it = table_.strings.find(resId);
    if (it == table_.strings.end())
        return std::nullopt;
    return it->second;
}

std::optional<std::string> LanguageRes::LoadPicture(int32_t resId) const
{
    return drawn(table_.bitmaps, resId);
}

std::optional<std::string> LanguageRes::LoadIcon(int32_t resId) const
{
    return drawn(table_.icons, resId);
}

std::optional<std::string> LanguageRes::LoadCursor(int32_t resId) const
{
    return drawn(table_.cursors, resId);
}

TirvoComObject* NewComObject(const ResourceTable& table)
{
    return new ComObject(table);
}

// The pointer must not be null, as the constructor dereferences it; the object then shares the
// table until release.
TirvoComObject* NewComObject(std::shared_ptr<const ResourceTable> table)
{
    return new ComObject(std::move(table));
}

} // namespace reslib
