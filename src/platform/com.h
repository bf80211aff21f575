#pragma once
// Creation of a component class by its name "<library>.<class>": the library
// is <program folder>/DLL/<library>.so, loaded on demand. Texts, pictures,
// icons and cursors are then read from the object by resource id; a missing
// library, class or id is an Error the caller handles.
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct TirvoComObject;

namespace platform::com {

enum : int {
    ErrResourceNotFound = 326, // the library has no resource of that id
    ErrCannotCreate = 429,     // library missing, unloadable or without the class
};

class Error : public std::runtime_error {
public:
    Error(int number, const std::string& what) : std::runtime_error(what), number_(number) {}
    int Number() const { return number_; }

private:
    int number_;
};

// An object of the class LanguageRes of one library. Pictures, icons and
// cursors come as PNG files.
class Object {
public:
    Object(std::string progId, std::shared_ptr<void> library, TirvoComObject* object);
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& ProgId() const { return progId_; }
    std::string LoadText(int32_t resId) const;
    std::string LoadPicture(int32_t resId) const;
    std::string LoadIcon(int32_t resId) const;
    std::string LoadCursor(int32_t resId) const;
    // The text, or nothing when the library lacks the id.
    std::optional<std::string> TryLoadText(int32_t resId) const;

private:
    std::string progId_;
    std::shared_ptr<void> library_;
    TirvoComObject* object_;
};

// Creates the object "RZgerman.LanguageRes" and so on.
std::shared_ptr<Object> CreateObject(std::string_view progId);

// <program folder>/DLL/<library>.so, resolved without regard to case.
std::string LibraryPath(std::string_view library);

// Copies the shipped libraries (InstalledDataFolder()/DLL) into the program
// folder's DLL folder where they are missing or older than the shipped ones;
// the program's own libraries only, other files there stay as they are.
// False, with the reason, when the shipped folder is missing or a copy failed.
bool CopyShippedLibraries(std::string* error = nullptr);

} // namespace platform::com
