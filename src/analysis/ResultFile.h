#pragma once
// The evaluations' results and work files at fixed names beside a list or in
// the tip folder ("<list>.taf", "<list>.hit", "HITS.$$$", "<list>.win",
// "Tippvergleich.txt", ...): a user may hold a file of that name. The program
// replaces or removes one unasked only while its note of made files knows it
// as its own; a user's file goes through the save door or stays.
#include <string>

namespace analysis::ResultFile {

// Whether the result at `path` may be written now: yes when nothing or the
// program's own file lies there. A user's file is asked about first (default
// No) and refused in one box titled `title` when it is write-protected; on
// Yes it goes into the trash before the result takes its name.
bool MayWrite(const std::string& path, const std::string& title);

// Removes the program's own result at `path`; a user's file stays as it is.
void Remove(const std::string& path);

} // namespace analysis::ResultFile
