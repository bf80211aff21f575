#pragma once
// The program keeps its texts as UTF-8 std::string; every control takes QString.
#include <QString>

#include <string>

namespace ui {

inline QString q(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace ui
