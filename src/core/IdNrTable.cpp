/*
 * Supplies the index tables' shared subscript error and the splitting of a text into its
 * blank-separated parts.
 */
#include "core/IdNrTable.h"


namespace idnr {

void ThrowSubscript()
{
    throw modGetID::IdNrError(modGetID::IdNrError::Subscript, "Index außerhalb des gültigen Bereichs");
}

std::vector<std::string_view> SplitBlanks(std::string_view text)
{
    size_t b = text.find_first_not_of(' ');
    if (b == std::string_view::npos)
        return {};
    size_t e = text.find_last_not_of(' ');
    text = text.substr(b, e - b + 1);
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t p = text.find(' ', start);
        if (p == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        // Two blanks in a row give an empty part: "1  2" yields "1", "", "2". The views point into
        // the caller's text.
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

} // namespace idnr
