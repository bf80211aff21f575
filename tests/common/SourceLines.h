#pragma once
// What the source checks read of a line of code.
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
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

// Calls `each` with the path relative to `src` and the whole text of every
// .cpp and .h file below `src`.
inline void ForEachSource(const std::filesystem::path& src,
                          const std::function<void(const std::string& rel, const std::string& text)>& each)
{
    for (const auto& e : std::filesystem::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || (e.path().extension() != ".cpp" && e.path().extension() != ".h"))
            continue;
        std::ifstream in(e.path());
        std::stringstream text;
        text << in.rdbuf();
        each(std::filesystem::relative(e.path(), src).generic_string(), text.str());
    }
}

} // namespace testenv
