#pragma once
// The binary interface between the program and its component libraries
// (plain C, so a library built apart from the program still fits). Every
// library exports TirvoCreateObject; the object's methods hand their result
// to a sink the caller gives, so no memory crosses between the two.
#include <stddef.h>
#include <stdint.h>

extern "C" {

typedef void (*TirvoComSink)(void* context, const char* data, size_t size);

struct TirvoComObject;

// The class LanguageRes: texts, pictures, icons and cursors by resource id.
// Each method returns 0 and calls sink once when the resource exists,
// otherwise an error number (TIRVO_E_RESOURCE_NOT_FOUND).
struct TirvoLanguageResVtbl {
    uint32_t size; // sizeof(TirvoLanguageResVtbl) the library was built with
    void (*Release)(TirvoComObject* self);
    int32_t (*LoadText)(TirvoComObject* self, int32_t resId, TirvoComSink sink, void* context);
    int32_t (*LoadPicture)(TirvoComObject* self, int32_t resId, TirvoComSink sink, void* context);
    int32_t (*LoadIcon)(TirvoComObject* self, int32_t resId, TirvoComSink sink, void* context);
    int32_t (*LoadCursor)(TirvoComObject* self, int32_t resId, TirvoComSink sink, void* context);
};

struct TirvoComObject {
    const TirvoLanguageResVtbl* vtbl;
};

// A new object of the named class ("LanguageRes"), or null when the library
// has no such class.
typedef TirvoComObject* (*TirvoCreateObjectFn)(const char* className);
}

#define TIRVO_COM_FACTORY "TirvoCreateObject"
#define TIRVO_E_RESOURCE_NOT_FOUND 326
#define TIRVO_E_CANNOT_CREATE 429
