#pragma once
// Whole-file reading and safe rewriting. Text files are UTF-8 with CR LF;
// lines made on Windows in CP-1252 are decoded on reading, line by line, so a
// file that mixes both reads right throughout.
#include "platform/OpenToRead.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Text of a file as UTF-8 (each line that is not valid UTF-8 decoded from
// CP-1252, a UTF-8 byte-order mark dropped), read within `bound` (see
// OpenToRead.h; raw bytes come from ReadBounded there); nullopt when it
// cannot be read. `err` (when given) gets the errno of the failure, 0 on
// success: ENOENT tells a missing file from one that exists but cannot be
// read, kNotRegular what is no regular file (a pipe is refused at once, not
// waited on). A file too large or with a line too long is refused, `why`
// says which line or how large it may be.
std::optional<std::string> ReadTextFile(const std::string& path, const ReadBound& bound, int* err = nullptr,
                                        std::string* why = nullptr);
// The same for bytes that did not come from a file (a download).
std::string TextOfBytes(std::string_view bytes);

// Text that enters the program from outside (a command line, a file name,
// an environment variable) as valid UTF-8: every valid UTF-8 sequence is
// kept, every byte that starts none is decoded alone from CP-1252 (which
// covers Latin-1), so a UTF-8 folder with a Latin-1 file name stays right.
std::string ToUtf8(std::string_view s);
// The same line by line (a line end is LF, CR LF or CR).
std::string ToUtf8Lines(std::string_view s);

// Splits text into lines at CR LF, LF or lone CR. A last line without a line
// end is returned too; `lastHadEnd` tells whether it had one.
std::vector<std::string> SplitLines(std::string_view text, bool* lastHadEnd = nullptr);

// Joins lines with CR LF, each line ended.
std::string JoinCrLf(const std::vector<std::string>& lines);

bool IsValidUtf8(std::string_view s);
// Appends the code point `cp` (at most 0x10FFFF, no surrogate) as UTF-8.
void AppendUtf8(std::string& out, unsigned cp);
std::string Cp1252ToUtf8(std::string_view s);
// Characters that CP-1252 lacks become '?'.
std::string Utf8ToCp1252(std::string_view s);

// Writes `bytes` to a work file beside `path`, flushes it and renames it over
// `path`. On failure the old file is untouched, the work file removed and
// false returned with a reason in `error` and the system error in `err`
// (when given).
bool WriteFileAtomic(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                     int* err = nullptr);

// Puts a file back as it was: `bytes` in its place through a work file, or
// no file there when it had none (nullopt). A file that is so already is
// left as it is, unwritten. False with the reason and the system error.
bool PutBackFile(const std::string& path, std::optional<std::string_view> bytes, std::string* error = nullptr,
                 int* err = nullptr);

} // namespace platform
