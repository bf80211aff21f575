#pragma once
// The end-to-end test log: with TIRVO_TEST_LOG set, every modal shown and
// every shell request is appended as one line (kind, title, text with line
// breaks written as \n).
#include <string>
#include <string_view>

namespace platform {

bool TestLogActive();
void AppendTestLog(std::string_view kind, std::string_view title, std::string_view text);
// One line as given (its line breaks written as \n, tabs kept).
void AppendTestLogLine(std::string_view line);

} // namespace platform

namespace platform {

// The file log of the test driver: with TIRVO_TEST_FILELOG=<file> set, every
// file created or replaced (made, written and closed, or renamed onto) in
// the program folder and its subfolders (the tip folders among them) is
// appended to that file once a run, as its path relative to the program
// folder. Whatever code path wrote it: the kernel tells. Started once, at
// the start of the test driver; drained when the program ends normally.
void StartFileLog();

} // namespace platform
