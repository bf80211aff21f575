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
