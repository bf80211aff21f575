#pragma once
// Start-up of the program: the application object, the start-up sequence and
// the main window.
#include <string>

namespace modMain {

// Creates the application, runs Main and the event loop; the exit code.
int Run(int argc, char** argv);

// The start-up sequence; shows the main window. False when the program must
// end (a failed check).
bool Main(const std::string& commandLine);

} // namespace modMain

namespace modMain {
// Folder tree and base files of all combinations (modMain_files.cpp).
void CreateOrdner();
void CreateBasefile();
void RestoreBasefile();
} // namespace modMain
