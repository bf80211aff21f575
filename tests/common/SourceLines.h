#pragma once
// What the source checks read of a line of code.
#include <string>

namespace testenv {

// The line without its "//" comment; a "//" inside a string literal
// ("http://") is kept.
inline std::string WithoutLineComment(const std::string& line)
{
    bool inText = false;
    for (size_t i = 0; i + 1 < line.size(); ++i) {
        if (line[i] == '"' && (i == 0 || line[i - 1] != '\\'))
            inText = !inText;
        if (!inText && line[i] == '/' && line[i + 1] == '/')
            return line.substr(0, i);
    }
    return line;
}

} // namespace testenv
