#pragma once
// The program keeps its texts as UTF-8 std::string; every control takes QString.
#include "platform/TextFile.h"

#include <QString>

#include <string>

namespace ui {

// A name from the file system may be Latin-1 bytes: shown decoded, never
// as replacement characters.
inline QString q(const std::string& s)
{
    return QString::fromStdString(platform::IsValidUtf8(s) ? s : platform::ToUtf8(s));
}

inline std::string s(const QString& t)
{
    return t.toStdString();
}

// A literal in the source, which is UTF-8.
inline QString u(const char* s)
{
    return QString::fromUtf8(s);
}

} // namespace ui
