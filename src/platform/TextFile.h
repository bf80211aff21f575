#pragma once
// Whole-file reading and safe rewriting. Text files are UTF-8 with CR LF;
// files made on Windows in CP-1252 are decoded on reading.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Raw bytes of a file; nullopt when it cannot be read.
std::optional<std::string> ReadFileBytes(const std::string& path);

// Text of a file as UTF-8 (CP-1252 decoded when the bytes are not valid UTF-8,
// a UTF-8 byte-order mark dropped); nullopt when it cannot be read.
std::optional<std::string> ReadTextFile(const std::string& path);

// Splits text into lines at CR LF, LF or lone CR. A last line without a line
// end is returned too; `lastHadEnd` tells whether it had one.
std::vector<std::string> SplitLines(std::string_view text, bool* lastHadEnd = nullptr);

// Joins lines with CR LF, each line ended.
std::string JoinCrLf(const std::vector<std::string>& lines);

bool IsValidUtf8(std::string_view s);
std::string Cp1252ToUtf8(std::string_view s);
// Characters that CP-1252 lacks become '?'.
std::string Utf8ToCp1252(std::string_view s);

// Writes `bytes` to a work file beside `path`, flushes it and renames it over
// `path`. On failure the old file is untouched, the work file removed and
// false returned with a reason in `error` (when given).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr);

} // namespace platform
