/*
 * Sorts the numbers of a combination into the columns of the slip, strings the column counts
 * together and looks that string up in a fixed table; the text form only parses and hands over.
 */
#include "core/ModSpaltenLayout.h"

#include "core/modGitterberechnung.h"

#include <string>

namespace ModSpaltenLayout {

int16_t GetSpaltenWert(const std::vector<int>& zahlen, int16_t layoutTyp)
{
    int anzahl[11] = {};
    for (int n : zahlen) {
        int z, s;
        if (modGitterberechnung::Zelle(layoutTyp, n, z, s))
            ++anzahl[s];
    }
    // the counts of the occupied columns, in column order, read as digits
    std::string ziffern;
    // Empty columns leave no digit, so counts of 2, 0, 1, 1, 0, 1 read "2111" and give 2.
    for (int s = 1; s <= 10; ++s)
        if (anzahl[s] > 0)
            ziffern += std::to_string(anzahl[s]);
    // The digits of each code add up to five; six numbers lying 2, 1, 1, 1, 1 read "21111" and
    // fall through to 0.
    static const struct {
        const char* ziffern;
        int16_t wert;
    } kCodes[] = {{"11111", 1}, {"2111", 2}, {"1211", 2}, {"1121", 2}, {"1112", 2}, {"221", 22},
                  {"212", 22},  {"122", 22}, {"311", 3},  {"131", 3},  {"113", 3},  {"32", 32},
                  {"23", 32},   {"41", 4},   {"14", 4},   {"5", 5}};
    for (const auto& c : kCodes)
        if (ziffern == c.ziffern)
            return c.wert;
    return 0;
}

int16_t GetSpaltenWert(std::string_view zahlenText, int16_t layoutTyp)
{
    return GetSpaltenWert(modGitterberechnung::ZahlenAusText(zahlenText), layoutTyp);
}

} // namespace ModSpaltenLayout
