#pragma once
// The program keeps its texts as UTF-8 std::string; every control takes QString.
#include <QString>

#include <string>

namespace ui {

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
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
