/*
 * Places numbers on the slip's field by integer division and remainder, and multiplies the rows
 * and columns a combination occupies. A text is first cut into numbers, each is looked up with
 * Zelle, and its row and column become bits in two masks. Numbers that Zelle rejects, such as the
 * 0 of an empty piece, set no bit, so the parser need not filter them.
 */
#include "core/modGitterberechnung.h"

#include <bit>
#include <string>

namespace modGitterberechnung {

bool Zelle(int layoutTyp, int n, int& zeile, int& spalte)
{
    if (n < 1 || n > 50)
        return false;
    // Counted from 0 so that quotient and remainder give the cell: with nine per column, 10
    // becomes 9, which is column 2, row 1.
    const int i = n - 1;
    switch (layoutTyp) {
    case 1: // down the columns, nine per column
        spalte = i / 9 + 1;
        zeile = i % 9 + 1;
        return true;
    case 2: // down the columns, ten per column
        spalte = i / 10 + 1;
        zeile = i % 10 + 1;
        return true;
    case 3:
    case 4:
    case 5:
    case 8: { // across the rows
        // Types 3, 4 and 5 hold 5, 6 and 7 numbers a row.
        const int proZeile = layoutTyp == 8 ? 10 : layoutTyp + 2;
        spalte = i % proZeile + 1;
        zeile = i / proZeile + 1;
        return true;
    }
    default:
        return false;
    }
}

std::vector<int> ZahlenAusText(std::string_view zahlenText)
{
    // trim, commas to blanks, then one left-to-right pass that turns each
    // pair of blanks into one (three blanks leave two, so an empty piece)
    std::string t(zahlenText);
    const auto first = t.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    t = t.substr(first, t.find_last_not_of(' ') - first + 1);
    for (char& c : t)
        if (c == ',')
            c = ' ';
    std::string norm;
    for (size_t i = 0; i < t.size(); ++i) {
        norm += t[i];
        if (t[i] == ' ' && i + 1 < t.size() && t[i + 1] == ' ')
            ++i;
    }
    std::vector<int> zahlen;
    size_t start = 0;
    // With <= a trailing comma still yields a last empty piece: "7," gives 7 and 0.
    while (start <= norm.size()) {
        size_t end = norm.find(' ', start);
        if (end == std::string::npos)
            end = norm.size();
        std::string_view piece(norm.data() + start, end - start);
        int v = 0;
        for (char c : piece) {
            if (c < '0' || c > '9')
                break;
            v = v * 10 + (c - '0');
            // Stopping here keeps a long run of digits from overflowing v.
            if (v > 1000) // far outside the field already
                break;
        }
        zahlen.push_back(v);
        start = end + 1;
    }
    return zahlen;
}

std::string ZahlenText(const uint8_t* zahlen, int anzahl)
{
    std::string t;
    for (int i = 0; i < anzahl; ++i) {
        if (i > 0)
            t += ' ';
        t += std::to_string(zahlen[i]);
    }
    return t;
}

int16_t GridValue(const std::vector<int>& zahlen, int16_t layoutTyp)
{
    // One bit per line counts repeats once: 1, 2 and 10 in type 1 occupy two rows and two columns,
    // giving 4.
    unsigned zeilen = 0, spalten = 0;
    for (int n : zahlen) {
        int z, s;
        if (Zelle(layoutTyp, n, z, s)) {
            zeilen |= 1u << z;
            spalten |= 1u << s;
        }
    }
    return static_cast<int16_t>(std::popcount(zeilen) * std::popcount(spalten));
}

int16_t GridValue(std::string_view zahlenText, int16_t layoutTyp)
{
    return GridValue(ZahlenAusText(zahlenText), layoutTyp);
}

} // namespace modGitterberechnung
