#pragma once
// The string table of a slip-position library made by the resource script
// export: a small binary file beside the library's module, read when an
// object of the library is created.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace reslib {

using StringTable = std::map<int32_t, std::string>;

// File bytes of a table (magic, count, then id, length and bytes of each
// entry, little-endian).
std::string EncodeStringTable(const StringTable& table);
// The table, or nothing (with the reason) for bytes that are not a whole,
// well-formed table.
std::optional<StringTable> DecodeStringTable(const std::string& bytes, std::string* error = nullptr);

// The table file that belongs to a module path: ".so" replaced by ".str".
std::string StringTablePathFor(const std::string& modulePath);

// The strings of a resource script: every "id  "value"" line between BEGIN
// and END of its STRINGTABLE, with "" read as one quote. Nothing, with the
// line and reason, for a script that is not well formed.
std::optional<StringTable> CompileStringTable(const std::string& script, std::string* error = nullptr);

} // namespace reslib
