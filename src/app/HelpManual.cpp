#include "app/HelpManual.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>

namespace helpfiles {

namespace {
// the shipped manual is some 100 KB; a file far larger is no manual
constexpr uint64_t kManualBound = 8u << 20;
} // namespace

Manual ReadManual(const std::string& path)
{
    Manual m;
    int err = 0;
    std::string why;
    platform::ReadBound bound;
    bound.bytes = kManualBound;
    auto text = platform::ReadTextFile(path, bound, &err, &why);
    if (text) {
        m.text = std::move(*text);
        return m;
    }
    if (err == ENOENT)
        m.error = "Das Handbuch fehlt: " + path;
    else if (err == platform::kTooLarge || err == platform::kLineTooLong)
        m.error = "Das Handbuch ist zu groß: " + path;
    else if (err == platform::kNotRegular || err == EISDIR)
        m.error = "Das Handbuch ist keine gewöhnliche Datei: " + path;
    else
        m.error = "Das Handbuch kann nicht gelesen werden: " + path;
    return m;
}

std::string HeadingAnchor(std::string_view heading)
{
    std::string anchor;
    for (unsigned char c : heading) {
        if (c == ' ')
            anchor += '-';
        else if (c >= 0x80 || c == '-' || c == '_' || platform::IsAsciiAlpha(static_cast<char>(c)) || (c >= '0' && c <= '9'))
            anchor += static_cast<char>(platform::AsciiLower(static_cast<char>(c)));
    }
    return anchor;
}

} // namespace helpfiles
