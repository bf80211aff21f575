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
// Generates the pristine copy (after an information box) and removes the
// working copy; ends the program with an error box when it cannot.
void CreateBasefile();
// Replaces the working copy by a copy of the pristine one; false (working
// copy left as it was) when that fails.
bool RestoreBasefile();
// The start's base-file step: a missing or incomplete pristine copy is
// generated, then a missing working copy is copied from it.
void PrepareBasefiles();
// One line of the start log (start-up sequence).
void WriteStartLog(const std::string& text, bool withTime);
} // namespace modMain
