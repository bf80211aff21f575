#include "platform/TestLog.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::string escapeBreaks(std::string_view s, bool keepTabs = false)
{
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            o += "\\n";
        } else if (s[i] == '\n') {
            o += "\\n";
        } else if (s[i] == '\t' && !keepTabs) {
            o += ' ';
        } else {
            o += s[i];
        }
    }
    return o;
}
} // namespace

bool TestLogActive()
{
    const char* p = std::getenv("TIRVO_TEST_LOG");
    return p && *p;
}

namespace {
void append(const std::string& line)
{
    const char* p = std::getenv("TIRVO_TEST_LOG");
    if (!p || !*p)
        return;
    if (FILE* f = std::fopen(p, "ab")) {
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}
} // namespace

void AppendTestLog(std::string_view kind, std::string_view title, std::string_view text)
{
    append(std::string(kind) + "\t" + escapeBreaks(title) + "\t" + escapeBreaks(text) + "\n");
}

void AppendTestLogLine(std::string_view line)
{
    append(escapeBreaks(line, true) + "\n");
}

} // namespace platform
