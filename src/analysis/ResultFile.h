#pragma once
// The evaluations' results and work files at fixed names beside a list or in
// the tip folder ("<list>.taf", "<list>.hit", "HITS.$$$", "<list>.win",
// "Tippvergleich.txt", ...): a user may hold a file of that name. The program
// replaces or removes one unasked only while its note of made files knows it
// as its own; a user's file goes through the save door
// (tiplist::entries::MayWriteResult) or stays.
#include <string>

namespace analysis::ResultFile {

// Removes the program's own result at `path`; a user's file stays as it is.
void Remove(const std::string& path);

} // namespace analysis::ResultFile
