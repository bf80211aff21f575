#include "core/IdNrTable.h"

#include <cmath>
#include <cstdlib>

namespace idnr {

void ThrowSubscript()
{
    throw modGetID::IdNrError(modGetID::IdNrError::Subscript, "Index außerhalb des gültigen Bereichs");
}

double Val(std::string_view s)
{
    // plain digits, the usual case in row texts
    if (!s.empty() && s.size() <= 9 && s.find_first_not_of("0123456789") == std::string_view::npos) {
        int v = 0;
        for (char c : s)
            v = v * 10 + (c - '0');
        return v;
    }
    std::string t;
    t.reserve(s.size());
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n')
            t += c;
    if (t.size() >= 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        double v = 0;
        for (size_t i = 2; i < t.size(); ++i) {
            char c = t[i];
            int d = c >= '0' && c <= '9' ? c - '0'
                  : c >= 'a' && c <= 'f' ? c - 'a' + 10
                  : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                         : 99;
            if (d >= base)
                break;
            v = v * base + d;
        }
        return v;
    }
    // the longest prefix of the form [+-]digits[.digits][(E|D)[+-]digits]
    size_t i = 0;
    std::string num;
    if (i < t.size() && (t[i] == '+' || t[i] == '-'))
        num += t[i++];
    size_t digits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9')
        num += t[i++], ++digits;
    if (i < t.size() && t[i] == '.') {
        num += t[i++];
        while (i < t.size() && t[i] >= '0' && t[i] <= '9')
            num += t[i++], ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < t.size() && (t[i] == 'E' || t[i] == 'e' || t[i] == 'D' || t[i] == 'd')) {
        size_t j = i + 1;
        std::string exp = "e";
        if (j < t.size() && (t[j] == '+' || t[j] == '-'))
            exp += t[j++];
        size_t expDigits = 0;
        while (j < t.size() && t[j] >= '0' && t[j] <= '9')
            exp += t[j++], ++expDigits;
        if (expDigits > 0)
            num += exp;
    }
    double v = std::strtod(num.c_str(), nullptr);
    if (std::isinf(v))
        throw modGetID::IdNrError(modGetID::IdNrError::Overflow, "Überlauf");
    return v;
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
        parts.push_back(text.substr(start, p - start));
        start = p + 1;
    }
}

} // namespace idnr
