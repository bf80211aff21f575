/*
 * Replaces each occurrence of one text in another, copying the stretches between the hits into a
 * new string. An empty search text returns the input as it is, since a hit of length zero would
 * never move the search on.
 */
#include "core/VbString.h"

namespace vb {

std::string Replace(std::string_view text, std::string_view find, std::string_view with)
{
    if (find.empty())
        return std::string(text);
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    // The search goes on behind the hit in the source text, so hits do not overlap: "aaa" with
    // "aa" replaced by "b" gives "ba".
    for (size_t hit; (hit = text.find(find, pos)) != std::string_view::npos; pos = hit + find.size())
        out.append(text.substr(pos, hit - pos)).append(with);
    out.append(text.substr(pos));
    return out;
}

} // namespace vb
