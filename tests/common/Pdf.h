#pragma once
// What a PDF printout holds, read with poppler's pdftotext and pdfinfo.
#include <cstdio>
#include <string>

namespace testenv {

inline std::string RunOutput(const std::string& command)
{
    std::string out;
    if (FILE* p = ::popen(command.c_str(), "r")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

// The text of the pages, laid out as printed; pages end in a form feed.
inline std::string PdfText(const std::string& pdf)
{
    return RunOutput("pdftotext -layout '" + pdf + "' - 2>/dev/null");
}

// Page count; 0 when the file is no PDF.
inline int PdfPages(const std::string& pdf)
{
    const std::string info = RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    const size_t at = info.find("Pages:");
    return at == std::string::npos ? 0 : std::stoi(info.substr(at + 6));
}

} // namespace testenv
