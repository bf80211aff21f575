#include "core/Gewinnklassen.h"

#include "core/Globals.h"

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

int16_t KlasseAus(int haupt, int euro, bool euroJackpot)
{
    if (haupt < 0 || haupt > 5 || euro < 0 || euro > 2)
        return 0;
    const int16_t k = kTabelle[haupt][euro];
    return k == 13 && euroJackpot ? 0 : k;
}

int16_t PrizeClassOf(int16_t hitCode)
{
    if (hitCode < 0)
        return 0;
    return KlasseAus(hitCode % 10, hitCode / 10, IstEuroJackpot());
}

int QuoteSlot(int klasse, int32_t satz, bool euroJackpot)
{
    if (klasse < 1 || klasse > kKlassen)
        return 0;
    if (euroJackpot && satz <= kLetzterTauschSatz && (klasse == 8 || klasse == 9))
        return klasse == 8 ? 9 : 8;
    return klasse;
}

std::string Label(int klasse)
{
    return klasse >= 1 && klasse <= kKlassen ? kLabels[klasse] : "";
}

bool IstEuroJackpot()
{
    return gLotterie == "EuroJackpot";
}

} // namespace Gewinnklassen
