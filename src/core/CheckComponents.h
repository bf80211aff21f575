#pragma once
// The check of the run-time libraries the windows are built from, run first
// at every start. It writes LADEFEHLER.LOG in the program folder: advice for
// the user and one line per library that is missing or older than the build
// needs.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace modMain {

struct Component {
    std::string file;        // shared library as the loader looks for it ("libQt6Core.so.6")
    std::string package;     // Debian package that brings it
    std::string minVersion;  // "6.4.0"
    // The version found; nullopt when the library is missing, "" when it is
    // there but tells no version (it then passes).
    std::function<std::optional<std::string>()> probe;
};

// Loads `soname` (or finds it loaded) and reads its version from the name of
// the file it resolves to ("libQt6Core.so.6.4.2" -> "6.4.2").
std::optional<std::string> ProbeSharedLibrary(const std::string& soname);
// The release of libcurl as curl_version() reports it ("7.88.1").
std::optional<std::string> ProbeCurl();

// -1, 0 or 1 as version a is below, equal to or above b (numbers compared
// part by part, missing parts count as 0).
int CompareVersions(const std::string& a, const std::string& b);

// The folder the system keeps its shared libraries in, with a trailing "/".
std::string GetSystemFolder();

// What the check found: true when all passed; `error` is the notice for the
// user when the check itself failed (then also false).
struct ComponentCheck {
    bool passed = false;
    std::string error;
    explicit operator bool() const { return passed; }
};

// Checks every component of `table` in order and writes LADEFEHLER.LOG.
// `logText` receives what the log holds (also when it could not be written).
ComponentCheck CheckComponents(const std::vector<Component>& table, std::string* logText = nullptr);

} // namespace modMain
