#pragma once
// Start-up of the program: the application object, the start-up sequence and
// the main window. The services other parts call (start log, main INI, game
// type, placement rectangle, restart) are in core/modMain.h.
#include "core/CheckComponents.h"
#include "core/SystemPakete.h"
#include "core/modMain.h"

#include <string>
#include <vector>

class frmMain;

namespace modMain {

// Creates the application, runs Main and the event loop; the exit code.
int Run(int argc, char** argv);

// The start-up sequence; loads and shows the main window. False when the
// program must end (a failed check).
bool Main(const std::string& commandLine);

// The main window Main created (null before and after).
frmMain* MainWindow();

// The command line as the program sees it: the arguments joined by blanks, so
// that a path with blanks given as several arguments arrives whole. A name
// that is no UTF-8 stays as given when such a file exists, else it is read
// as Latin-1.
std::string CommandLineFromArgs(int argc, char** argv);

// The run-time libraries the windows are built from, with the least version
// this build needs.
std::vector<Component> RequiredComponents();
// CheckComponents of `table`; when one fails, the log's text in the error box
// "<exe> <version> konnte nicht gestartet werden!" and false.
bool StartCheck(const std::vector<Component>& table);
// Copies the shipped help document and manual into a program folder that
// lacks them.
void CopyShippedHelp();
// The splash's click: shows the main window now, or as soon as it is made.
void ShowMainWindowEarly();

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
} // namespace modMain
