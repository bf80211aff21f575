/*
 * Turns shared main and Euro numbers into a prize class, and a class into the place in a draw that
 * holds its winners and quota. The draw's date decides both how many classes count and whether
 * slots 8 and 9 are swapped; gkTag makes it a number that compares in calendar order. Overloads
 * taking a draw hand its date field to the text versions, and KlassenWerte combines Slot and
 * Anzahl.
 */
#include "core/Gewinnklassen.h"

#include <optional>
#include <string_view>

namespace Gewinnklassen {

namespace {

// [main hits][Euro hits] -> class, 2+0 included (cleared where it is none)
constexpr int16_t kTabelle[6][3] = {
    {0, 0, 0},     // 0+0, 0+1, 0+2
    {0, 0, 11},    // 1+2
    {13, 12, 8},   // 2+0, 2+1, 2+2
    {10, 9, 6},    // 3+0, 3+1, 3+2
    {7, 5, 4},     // 4+0, 4+1, 4+2
    {3, 2, 1},     // 5+0, 5+1, 5+2
};

// "dd.mm.yyyy" (one or two digits for day and month, a blank may follow) as
// yyyymmdd; nothing for any other text
std::optional<int32_t> gkTag(std::string_view datum)
{
    int teil[3] = {0, 0, 0};
    int stellen[3] = {0, 0, 0};
    int t = 0;
    for (char c : datum) {
        // A fifth digit fails this test and ends in the refusal below, which also keeps the sums
        // small.
        if (c >= '0' && c <= '9' && stellen[t] < 4) {
            teil[t] = teil[t] * 10 + (c - '0');
            ++stellen[t];
        } else if (c == '.' && t < 2 && stellen[t] > 0) {
            ++t;
        } else if (c == ' ' && t == 2) {
            break;
        } else {
            return std::nullopt;
        }
    }
    if (t != 2 || stellen[0] > 2 || stellen[1] > 2 || stellen[2] != 4)
        return std::nullopt;
    // "3.10.2014" gives 20140000 + 1000 + 3 = 20141003.
    return teil[2] * 10000 + teil[1] * 100 + teil[0];
}

} // namespace

int Anzahl(lotterie::Lotterie l, int32_t tag)
{
    const int32_t ab = lotterie::Von(l).zweiNullAb;
    // A zweiNullAb of 0 means the lottery has no 2+0 on any day.
    return ab != 0 && tag >= ab ? kKlassen : kKlassen - 1;
}

int Anzahl(lotterie::Lotterie l, std::string_view datum)
{
    return Anzahl(l, gkTag(datum).value_or(kHeute));
}

int Anzahl(lotterie::Lotterie l, const ZiehungSatz& z)
{
    // The length comes from the field's size, so no terminator is needed.
    return Anzahl(l, std::string_view(z.Datum, sizeof z.Datum));
}

int16_t KlasseAus(int haupt, int euro, lotterie::Lotterie l)
{
    if (haupt < 0 || haupt > 5 || euro < 0 || euro > 2)
        return 0;
    const int16_t k = kTabelle[haupt][euro];
    // 2+0 reads 13 from the table and becomes 0 where Anzahl gives 12.
    return k > Anzahl(l) ? 0 : k;
}

bool QuotenVertauscht(std::string_view datum, lotterie::Lotterie l)
{
    if (l != lotterie::Lotterie::Eurojackpot)
        return false;
    const auto tag = gkTag(datum);
    // An unreadable date gives false here, while Anzahl takes it as today.
    return tag && *tag <= kLetzterTauschTag;
}

bool QuotenVertauscht(const ZiehungSatz& z, lotterie::Lotterie l)
{
    return QuotenVertauscht(std::string_view(z.Datum, sizeof z.Datum), l);
}

int Slot(int klasse, std::string_view datum, lotterie::Lotterie l)
{
    if (klasse < 1 || klasse > kKlassen)
        return 0;
    if ((klasse == 8 || klasse == 9) && QuotenVertauscht(datum, l))
        return klasse == 8 ? 9 : 8;
    return klasse;
}

int Slot(int klasse, const ZiehungSatz& z, lotterie::Lotterie l)
{
    return Slot(klasse, std::string_view(z.Datum, sizeof z.Datum), l);
}

Werte KlassenWerte(int klasse, const ZiehungSatz& z, lotterie::Lotterie l)
{
    const int s = Slot(klasse, z, l);
    // Slot 0 must be caught before s - 1 becomes an index. The count is compared with the class,
    // not the slot.
    if (s == 0 || klasse > Anzahl(l, z))
        return {};
    return {z.Gewinner[s - 1], z.Quote[s - 1]};
}

std::string Label(int klasse)
{
    return klasse >= 1 && klasse <= kKlassen ? kLabels[klasse] : "";
}

} // namespace Gewinnklassen
