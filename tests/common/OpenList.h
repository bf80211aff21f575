#pragma once
// The open list as a test sets it up and reads it: through its owner, named
// without telling the windows (as if it had been open before they came).
#include "tiplist/Document.h"

#include <string>

namespace testenv {

inline void NameOpenList(const std::string& list, const std::string& companion = {})
{
    tiplist::Document::Instance().Name(list, companion);
}

inline const std::string& OpenList()
{
    return tiplist::Document::Instance().Path();
}

inline const std::string& OpenCompanion()
{
    return tiplist::Document::Instance().Companion();
}

} // namespace testenv
