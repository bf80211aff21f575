#include "core/Gewinnklassen.h"

#include <string_view>

namespace Gewinnklassen {

namespace {

// [main hits][Euro hits] -> class, 2+0 included (cleared for Eurojackpot)
constexpr int16_t kTabelle[6][3] = {
    {0, 0, 0},     // 0+0, 0+1, 0+2
    {0, 0, 11},    // 1+2
    {13, 12, 8},   // 2+0, 2+1, 2+2
    {10, 9, 6},    // 3+0, 3+1, 3+2
    {7, 5, 4},     // 4+0, 4+1, 4+2
    {3, 2, 1},     // 5+0, 5+1, 5+2
};

} // namespace

int16_t KlasseAus(int haupt, int euro, lotterie::Lotterie l)
{
    if (haupt < 0 || haupt > 5 || euro < 0 || euro > 2)
        return 0;
    const int16_t k = kTabelle[haupt][euro];
    return k == 13 && l == lotterie::Lotterie::Eurojackpot ? 0 : k;
}

int16_t PrizeClassOf(int16_t hitCode)
{
    if (hitCode < 0)
        return 0;
    return KlasseAus(hitCode % 10, hitCode / 10, lotterie::Aktuell());
}

bool QuotenVertauscht(std::string_view datum, lotterie::Lotterie l)
{
    if (l != lotterie::Lotterie::Eurojackpot)
        return false;
    // "dd.mm.yyyy", one or two digits for day and month
    int teil[3] = {0, 0, 0};
    int stellen[3] = {0, 0, 0};
    int t = 0;
    for (char c : datum) {
        if (c >= '0' && c <= '9' && stellen[t] < 4) {
            teil[t] = teil[t] * 10 + (c - '0');
            ++stellen[t];
        } else if (c == '.' && t < 2 && stellen[t] > 0) {
            ++t;
        } else if (c == ' ' && t == 2) {
            break;
        } else {
            return false;
        }
    }
    if (t != 2 || stellen[0] > 2 || stellen[1] > 2 || stellen[2] != 4)
        return false;
    return teil[2] * 10000 + teil[1] * 100 + teil[0] <= kLetzterTauschTag;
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
    if (s == 0)
        return {};
    return {z.Gewinner[s - 1], z.Quote[s - 1]};
}

std::string Label(int klasse)
{
    return klasse >= 1 && klasse <= kKlassen ? kLabels[klasse] : "";
}

} // namespace Gewinnklassen
