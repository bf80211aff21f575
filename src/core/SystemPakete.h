#pragma once
// The system packages: one file per group (guarantee, professional, diagonal
// systems) and bank count 0..3, each holding many small system files. A start
// without a command line writes their files into the package's folder, renames
// the package from .dat to .da0 and logs each attempt in EXPANDER.LOG.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modMain {

// One entry of a package: a file name and its bytes.
struct PaketEintrag {
    std::string name;  // as stored (8-bit characters)
    std::string text;
};

// Package file: count N (int32), then N times name length (int16), name,
// text length (int32), text; little-endian, no padding.
std::string BuildSystemPaket(const std::vector<PaketEintrag>& entries);

// The package's entries after every check (count, lengths against the bytes
// left, names that stay inside the folder); false with nothing read otherwise.
// `count` receives the stored count whenever the file holds one.
bool ParseSystemPaket(std::string_view bytes, std::vector<PaketEintrag>& entries, int32_t* count = nullptr);

// Writes the package's files into `folder`, each through a work file.
// Returns the stored count N (0 when the package does not exist); a package
// that fails a check writes nothing and returns 0 or less, with the file
// concerned and the reason in `grund` (when given).
int32_t UnpackSystemPaket(const std::string& package, const std::string& folder, std::string* grund = nullptr);

// Copies each package the program ships into the system folders of the
// program folder where neither its .dat nor its .da0 lies yet.
void CopyShippedSystemPakete();

// The unpacking of every package present, logged in EXPANDER.LOG (a refused
// package once, not again in a later pass); nothing at all when the program
// was started with a command line. Returns the text of the one box that names
// the refused packages with their reasons, "" when none was refused.
std::string ExpandSystemPakete(const std::string& commandLine);

inline constexpr const char* kSystemPaketeTitel = "Systempakete entpacken";

// One line of EXPANDER.LOG: the text padded to 41 characters and the time.
std::string ExpanderLogLine(std::string_view text, std::string_view hhmmss);

} // namespace modMain
