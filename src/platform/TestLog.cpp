#include "platform/TestLog.h"

#include <cstdio>
#include <cstdlib>

namespace platform {

namespace {
std::string escapeBreaks(std::string_view s)
{
    std::string o;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r') {
            if (i + 1 < s.size() && s[i + 1] == '\n')
                ++i;
            o += "\\n";
        } else if (s[i] == '\n') {
            o += "\\n";
        } else if (s[i] == '\t') {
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

void AppendTestLog(std::string_view kind, std::string_view title, std::string_view text)
{
    const char* p = std::getenv("TIRVO_TEST_LOG");
    if (!p || !*p)
        return;
    if (FILE* f = std::fopen(p, "ab")) {
        std::string line = std::string(kind) + "\t" + escapeBreaks(title) + "\t" + escapeBreaks(text) + "\n";
        std::fwrite(line.data(), 1, line.size(), f);
        std::fclose(f);
    }
}

} // namespace platform
