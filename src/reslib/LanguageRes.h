#pragma once
// The one class of every resource library: texts, pictures, icons and
// cursors of the library's own table by id. Pictures come as PNG files; a
// missing id gives nothing.
#include "reslib/ResourceTable.h"

#include <memory>
#include <optional>

struct TirvoComObject;

namespace reslib {

class LanguageRes {
public:
    explicit LanguageRes(const ResourceTable& table) : table_(table) {}

    std::optional<std::string> LoadText(int32_t resId) const;
    std::optional<std::string> LoadPicture(int32_t resId) const;
    std::optional<std::string> LoadIcon(int32_t resId) const;
    std::optional<std::string> LoadCursor(int32_t resId) const;

private:
    const ResourceTable& table_;
};

// The object a library's factory hands to the program (released through its
// interface).
TirvoComObject* NewComObject(const ResourceTable& table);
// The same for a table the object keeps alive itself.
TirvoComObject* NewComObject(std::shared_ptr<const ResourceTable> table);

} // namespace reslib
