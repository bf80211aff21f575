#pragma once
// Logs and result files that grow line by line. They are opened at their
// end only when what lies there is a regular file (or nothing), so a pipe or
// device planted at a log's name never holds the program. A link there stays
// a link: the file it names grows.
#include <cstdio>
#include <string>
#include <string_view>

namespace platform {

enum class AppendStart {
    AtEnd, // keep what the file holds
    Empty, // start the file afresh
};

// `path` opened for writing at its end, created when missing: the
// descriptor, or -1 with errno set (EISDIR for a folder, ENOTSUP for
// anything else that is not a regular file).
int OpenAppend(const std::string& path, AppendStart start = AppendStart::AtEnd);

// The same as a C stream, for a log written piece by piece; nullptr with
// errno set.
std::FILE* OpenAppendStream(const std::string& path, AppendStart start = AppendStart::AtEnd);

// Appends `bytes` to `path` (an empty `bytes` only creates the file). False
// with "<path>: <reason>" in `error` and the system error in `err` (when
// given).
bool AppendToFile(const std::string& path, std::string_view bytes, std::string* error = nullptr,
                  int* err = nullptr, AppendStart start = AppendStart::AtEnd);

} // namespace platform
