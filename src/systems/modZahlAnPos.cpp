/*
 * Counts how often and how long ago each number was drawn, and passes the counts to gGewichtung
 * and, as ranking text, to the INI file. The ranking functions load the whole draw file through
 * LeseZiehungen, which rejects it for a single bad number, so nothing is stored from a doubtful
 * file. ZiehungsZahlen instead reads record by record and passes over numbers outside 1..50. Both
 * Write functions end in writeFrequency, so the absence ranking refreshes the frequency as well.
 */
#include "systems/modZahlAnPos.h"

#include "core/Globals.h"
#include "core/Lotteriename.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/StatusHook.h"
#include "platform/profile.h"
#include "systems/modGewichtung.h"

#include <algorithm>
#include <limits>

namespace modZahlAnPos {

namespace {

int16_t clamp16(int32_t v)
{
    return static_cast<int16_t>(std::clamp<int32_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// Holds for 0..99 only: 7 gives "07".
std::string zwei(int n)
{
    return {static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
}

} // namespace

std::optional<std::vector<ZiehungSatz>> LeseZiehungen(const std::string& pfad)
{
    RecordFile<ZiehungSatz> f;
    if (pfad.empty() || !f.Open(pfad, true))
        return std::nullopt;
    std::vector<ZiehungSatz> draws(static_cast<size_t>(f.Count()));
    // Records count from 1. A file without records is no failure and gives an empty list, while a
    // short read gives nullopt.
    const int64_t got = draws.empty() ? 0 : f.ReadBlock(1, draws.data(), static_cast<int64_t>(draws.size()));
    if (got != static_cast<int64_t>(draws.size()))
        return std::nullopt;
    // a number without a counter makes every count of the file doubtful
    for (const ZiehungSatz& z : draws)
        for (uint8_t n : z.Zahlen)
            if (n < 1 || n > 50)
                return std::nullopt;
    return draws;
}

std::string RankingText(const std::array<int32_t, 51>& count)
{
    std::vector<int> order;
    for (int n = 50; n >= 1; --n)
        if (count[static_cast<size_t>(n)] > 0)
            order.push_back(n);
    // The list starts from 50 downwards and the sort is stable, so equal counts keep the higher
    // number first: counts of 3 for 7 and 5 for 12 and 40 give "40;12;07".
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return count[static_cast<size_t>(a)] > count[static_cast<size_t>(b)];
    });
    std::string text;
    for (int n : order) {
        if (!text.empty())
            text += ';';
        text += zwei(n);
    }
    return text;
}

std::array<int32_t, 51> Haeufigkeit(const std::vector<ZiehungSatz>& draws, size_t first, size_t last)
{
    std::array<int32_t, 51> c{};
    // Record numbers start at 1, hence draws[r - 1]; a first of 0 counts nothing.
    for (size_t r = first; r <= last && r <= draws.size() && r >= 1; ++r)
        for (uint8_t n : draws[r - 1].Zahlen)
            if (n >= 1 && n <= 50)
                ++c[n];
    return c;
}

std::array<int32_t, 51> Ausbleiber(const std::vector<ZiehungSatz>& draws)
{
    std::array<int32_t, 51> a{};
    std::array<bool, 51> seen{};
    int seenCount = 0;
    for (size_t r = draws.size(); r >= 1 && seenCount < 50; --r) {
        // Raised before the draw's own numbers are marked, so those of the newest draw end at 1.
        // Over three draws, a number last seen in the middle one gets 2 and one never seen gets 3.
        // The walk ends early once all 50 are seen.
        for (int n = 1; n <= 50; ++n)
            if (!seen[static_cast<size_t>(n)])
                ++a[static_cast<size_t>(n)];
        for (uint8_t n : draws[r - 1].Zahlen)
            if (n >= 1 && n <= 50 && !seen[n]) {
                seen[n] = true;
                ++seenCount;
            }
    }
    return a;
}

std::string FrequencyRanking(int32_t firstRecord, int32_t lastRecord)
{
    StatusHook::Hourglass busy;
    const auto draws = LeseZiehungen(gZiehungsDatei);
    if (!draws)
        return {};
    const int64_t first = std::max<int64_t>(firstRecord, 1);
    const int64_t last = std::min<int64_t>(lastRecord, static_cast<int64_t>(draws->size()));
    // Checked before the casts to size_t, where a negative last would become a huge record number.
    if (first > last)
        return {};
    return RankingText(Haeufigkeit(*draws, static_cast<size_t>(first), static_cast<size_t>(last)));
}

ZiehungsAuswahl ZiehungsZahlen(int32_t von, int32_t bis)
{
    ZiehungsAuswahl a;
    RecordFile<ZiehungSatz> f;
    if (gZiehungsDatei.empty() || !f.Open(gZiehungsDatei, true)) {
        a.ok = false;
        return a;
    }
    std::array<bool, 51> taken{};
    // The 64-bit counter can pass the largest bis without overflow. A von above bis reads nothing
    // and leaves ok true.
    for (int64_t r = std::max<int32_t>(von, 1); r <= bis; ++r) {
        ZiehungSatz z;
        if (!f.Read(r, z)) {
            a.ok = false;
            break;
        }
        for (uint8_t n : z.Zahlen)
            if (n >= 1 && n <= 50 && !taken[n]) {
                taken[n] = true;
                a.zahlen.push_back(n);
            }
    }
    return a;
}

namespace {

bool writeFrequency(const std::vector<ZiehungSatz>& draws)
{
    const auto c = Haeufigkeit(draws, 1, draws.size());
    // The column is set before the INI file is written, so it holds the new counts even when this
    // returns false.
    for (int n = 1; n <= 50; ++n)
        gGewichtung[static_cast<size_t>(n)][3] = clamp16(c[static_cast<size_t>(n)]);
    return lotteriename::Schreibe("ZIEHUNGSHÄUFIGKEIT_RANKING", gSpielscheinTyp, RankingText(c), gHauptIni);
}

} // namespace

bool WriteFrequencyRanking()
{
    StatusHook::Hourglass busy;
    const auto draws = LeseZiehungen(gZiehungsDatei);
    return draws && writeFrequency(*draws);
}

bool WriteAusbleiberRanking()
{
    StatusHook::Hourglass busy;
    const auto draws = LeseZiehungen(gZiehungsDatei);
    if (!draws)
        return false;
    const auto a = Ausbleiber(*draws);
    for (int n = 1; n <= 50; ++n)
        gGewichtung[static_cast<size_t>(n)][2] = clamp16(a[static_cast<size_t>(n)]);
    const bool ok = lotteriename::Schreibe("AUSBLEIBER_RANKING", gSpielscheinTyp, RankingText(a), gHauptIni);
    // writeFrequency stands first in the condition so that it also runs when the absence ranking
    // could not be stored.
    return writeFrequency(*draws) && ok;
}

} // namespace modZahlAnPos
