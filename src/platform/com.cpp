/*
 * Loads component libraries from the DLL folder at run time and reads their resources through a
 * table of C functions. CreateObject turns a name into a loaded library and an object made by its
 * factory, and Object holds both until its destructor. The Load methods gather bytes through call;
 * except in TryLoadText, require then turns a miss into an Error. CopyShippedLibraries fills the
 * folder CreateObject loads from, so it has to run first where a library is not there yet.
 */
#include "platform/com.h"
#include "platform/WorkFile.h"

#include "platform/ComAbi.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"

#include <dlfcn.h>
#include <unistd.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform::com {

namespace {

// Library and class names are plain identifiers: nothing that could leave
// the DLL folder.
bool isIdentifier(std::string_view s)
{
    // An empty part, as in ".LanguageRes" or "RZgerman.", would otherwise pass the loop without
    // one character looked at.
    if (s.empty())
        return false;
    for (char c : s)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    return true;
}

// The sink handed to the library, with the string in call as its context. Appending lets a
// resource arrive in several pieces, and the explicit size keeps zero bytes inside a PNG.
void appendTo(void* context, const char* data, size_t size)
{
    static_cast<std::string*>(context)->append(data, size);
}

using Method = int32_t (*)(TirvoComObject*, int32_t, TirvoComSink, void*);

std::optional<std::string> call(TirvoComObject* o, Method m, int32_t resId)
{
    std::string out;
    // Zero means success. After another result the bytes gathered so far are dropped, so a partial
    // resource is not returned; an empty one with result zero still counts as found.
    if (!o || !m || m(o, resId, &appendTo, &out) != 0)
        return std::nullopt;
    return out;
}

std::string require(std::optional<std::string> r, const std::string& progId, const char* method, int32_t resId)
{
    if (!r)
        throw Error(ErrResourceNotFound,
                    progId + "." + method + ": Ressource " + std::to_string(resId) + " nicht gefunden");
    return std::move(*r);
}

} // namespace

Object::Object(std::string progId, std::shared_ptr<void> library, TirvoComObject* object)
    : progId_(std::move(progId)), library_(std::move(library)), object_(object)
{
}

Object::~Object()
{
    // Release is code inside the library, so it has to run while library_ still keeps that code
    // mapped.
    if (object_ && object_->vtbl->Release)
        object_->vtbl->Release(object_);
    object_ = nullptr;
    library_.reset(); // unloads the library after the object is gone
}

std::string Object::LoadText(int32_t resId) const
{
    return require(TryLoadText(resId), progId_, "LoadText", resId);
}

std::optional<std::string> Object::TryLoadText(int32_t resId) const
{
    return call(object_, object_->vtbl->LoadText, resId);
}

std::string Object::LoadPicture(int32_t resId) const
{
    return require(call(object_, object_->vtbl->LoadPicture, resId), progId_, "LoadPicture", resId);
}

std::string Object::LoadIcon(int32_t resId) const
{
    return require(call(object_, object_->vtbl->LoadIcon, resId), progId_, "LoadIcon", resId);
}

std::string Object::LoadCursor(int32_t resId) const
{
    return require(call(object_, object_->vtbl->LoadCursor, resId), progId_, "LoadCursor", resId);
}

std::string LibraryPath(std::string_view library)
{
    return ProgPath("DLL/" + std::string(library) + ".so");
}

std::shared_ptr<Object> CreateObject(std::string_view progId)
{
    std::string id(progId);
    // Throws in every case; the return type only lets the checks below write "return fail(...)".
    auto fail = [&](const std::string& why) -> std::shared_ptr<Object> {
        throw Error(ErrCannotCreate, "Objekt " + id + " kann nicht erstellt werden: " + why);
    };
    // Split at the first dot: "RZgerman.LanguageRes" gives "RZgerman" and "LanguageRes". In
    // "A.B.C" the class would be "B.C", which isIdentifier refuses for its dot.
    size_t dot = progId.find('.');
    if (dot == std::string_view::npos)
        return fail("kein Klassenname");
    std::string_view library = progId.substr(0, dot);
    std::string className(progId.substr(dot + 1));
    if (!isIdentifier(library) || !isIdentifier(className))
        return fail("ungültiger Name");

    std::string path = LibraryPath(library);
    // the kind asked of the opened file, never of the name: a pipe there is
    // refused at once. The loader takes the library by its name (it knows a
    // loaded library by that name, so no descriptor's name stands in)
    const int fd = OpenToRead(path, kLibrary);
    if (fd < 0)
        return fail(path + " nicht vorhanden");
    ::close(fd);
    // RTLD_NOW makes an unresolved symbol fail here and not at a later call; RTLD_LOCAL keeps the
    // library's symbols from serving others loaded afterwards.
    void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = ::dlerror();
        return fail(why ? why : path);
    }
    // From here the handle has an owner, so each failure below also closes the library as the
    // exception unwinds.
    std::shared_ptr<void> lib(handle, [](void* h) { ::dlclose(h); });
    auto factory = reinterpret_cast<TirvoCreateObjectFn>(::dlsym(handle, TIRVO_COM_FACTORY));
    if (!factory)
        return fail(path + " ist keine Komponentenbibliothek");
    TirvoComObject* object = factory(className.c_str());
    if (!object)
        return fail("Klasse " + className + " fehlt");
    // The table states its own size; one shorter than the struct used here lacks entries the Load
    // methods would read. The object is released before lib lets go of its code.
    if (!object->vtbl || object->vtbl->size < sizeof(TirvoLanguageResVtbl)) {
        if (object->vtbl && object->vtbl->Release)
            object->vtbl->Release(object);
        return fail(path + " hat eine ältere Schnittstelle");
    }
    return std::make_shared<Object>(id, std::move(lib), object);
}

bool CopyShippedLibraries(std::string* error)
{
    auto failed = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    std::error_code ec;
    fs::path shipped = fs::path(InstalledDataFolder()) / "DLL";
    if (WhatLiesAt(shipped.string()).kind != FileKind::Folder)
        return failed(shipped.string() + " nicht vorhanden");
    std::string target = ProgPath("DLL");
    if (!EnsureFolder(target))
        return failed(target + " kann nicht angelegt werden");

    // A failed copy does not end the loop: the other libraries still get their turn, and error
    // keeps the reason of the last failure.
    bool ok = true;
    for (fs::directory_iterator it(shipped, ec), end; !ec && it != end; it.increment(ec)) {
        const FileAt original = WhatLiesAt(it->path().string());
        if (original.kind != FileKind::Regular)
            continue;
        std::string name = it->path().filename().string();
        fs::path dest = ProgPath("DLL/" + name);
        const FileAt copied = WhatLiesAt(dest.string());
        auto later = [](const timespec& a, const timespec& b) {
            return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec >= b.tv_nsec;
        };
        // Equal times count as up to date: with both at 10 s and 500 ns the file is skipped, with
        // the shipped one at 501 ns it is copied.
        if (copied.error == 0 && later(copied.modified, original.modified))
            continue;
        // through a work file: a half-written library never takes the place
        // of a working one, a loaded one stays mapped, and a link planted at
        // the work file's name is not followed
        std::string why;
        if (!CopyFileAtomic(it->path().string(), dest.string(), &why)) {
            ok = false;
            if (error)
                *error = "Kopieren von " + name + " fehlgeschlagen: " + why;
        }
    }
    if (ec)
        return failed(shipped.string() + " nicht lesbar");
    return ok;
}

} // namespace platform::com
