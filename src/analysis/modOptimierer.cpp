/*
 * Scores combinations of five point values against a set of draws and writes and reads the text
 * blocks that hold the best ones. Rankings supplies one ranked number list per period, and these
 * lists go into a Pass together with the point values and the draw masks. Trefferzahlen runs
 * through combinations and periods, has Auswahl pick the numbers as a bit mask and counts the
 * draws that share enough of them. Block turns the counts into text, and Laden finds the
 * combinations again by the wording that Blockkopf and Eintragszeile write, so these must change
 * together.
 */
#include "analysis/modOptimierer.h"

#include "analysis/modRangfolgen.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace modOptimierer {

namespace {

// The position is the ranking index used throughout: the switch in Rankings and the lists filled
// by Laden follow the same order.
constexpr std::string_view kWorte[kRankings] = {"QUOTEN",   "ZIEHUNGS",         "WOCHEN",    "MONATS",
                                                "QUARTALS", "TIERKREISZEICHEN", "MONDPHASEN"};

bool ganzeZahl(std::string_view t)
{
    t = vb::Trim(t);
    // Six digits at most keep the value well inside the int32_t that Vorgabe stores; a sign or a
    // decimal point is refused by the digit test below.
    if (t.empty() || t.size() > 6)
        return false;
    return std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string strich()
{
    return std::string(79, '-');
}

} // namespace

std::string_view RankingWort(int index)
{
    return index >= 0 && index < kRankings ? kWorte[index] : std::string_view{};
}

std::optional<std::array<int32_t, 5>> Vorgabe(std::string_view text)
{
    const auto teile = vb::Split(vb::Trim(text), ',');
    if (teile.size() != 5)
        return std::nullopt;
    std::array<int32_t, 5> out{};
    for (size_t i = 0; i < 5; ++i) {
        if (!ganzeZahl(teile[i]))
            return std::nullopt;
        out[i] = vb::ValLong(teile[i]);
    }
    return out;
}

// Runs through all index tuples and keeps those without a repeated position: of 3125 tuples for
// five parts, 120 remain. Positions are compared, not values, so equal values in the Vorgabe give
// equal lines. Fewer than five parts give no lines.
std::vector<std::string> KombiZeilen(std::string_view vorgabe)
{
    const auto w = vb::Split(vb::Trim(vorgabe), ',');
    std::vector<std::string> out;
    const size_t u = w.size();
    if (u < 5)
        return out;
    for (size_t i = 0; i < u; ++i)
        for (size_t j = 0; j < u; ++j)
            for (size_t k = 0; k < u; ++k)
                for (size_t l = 0; l < u; ++l)
                    for (size_t m = 0; m < u; ++m) {
                        const size_t p[5] = {i, j, k, l, m};
                        bool verschieden = true;
                        for (int a = 0; a < 5 && verschieden; ++a)
                            for (int b = a + 1; b < 5; ++b)
                                verschieden &= p[a] != p[b];
                        if (verschieden)
                            out.push_back(std::string(w[i]) + "," + std::string(w[j]) + "," + std::string(w[k]) +
                                          "," + std::string(w[l]) + "," + std::string(w[m]));
                    }
    return out;
}

std::string ErgebnisName(std::string_view lotterie, std::string_view ziel, std::string_view anzahlText, int schwelle,
                         std::string_view vorgabe)
{
    const std::string ll(vb::LeftChars(lotterie, 2));
    const std::string nn(ziel.size() >= 2 ? ziel.substr(ziel.size() - 2) : ziel);
    // The threshold means "more than", so the name shows one more, the least number of hits that
    // counts: 2 appears as 3.
    return "ZF_" + ll + "_" + nn + "_" + std::string(anzahlText) + "_" + std::to_string(schwelle + 1) + "_ [" +
           std::string(vorgabe) + "].txt";
}

Ziel ZielAus(std::string_view ziel)
{
    Ziel z;
    // The count is read from the last two characters, so "die niedrigsten 25" gives 25.
    z.n = vb::CLng(vb::Val(ziel.size() >= 2 ? ziel.substr(ziel.size() - 2) : ziel));
    z.niedrigste = ziel.find("niedrigsten") != std::string_view::npos;
    return z;
}

uint64_t Maske(const ZiehungSatz& z)
{
    uint64_t m = 0;
    // Numbers outside 1..50 set no bit; a shift by 64 or more would be undefined.
    for (uint8_t n : z.Zahlen)
        if (n >= 1 && n <= 50)
            m |= uint64_t{1} << n;
    return m;
}

std::vector<int> RankingZahlen(std::string_view text)
{
    std::string t(text);
    std::replace(t.begin(), t.end(), ';', ',');
    std::vector<int> out;
    if (vb::Trim(t).empty())
        return out;
    // Each part keeps its place in the list even when it gives no number from 1 to 50. Auswahl
    // awards such a part nothing, but the places after it do not move up.
    for (std::string_view el : vb::Split(t, ','))
        out.push_back(vb::CLng(vb::Val(el)));
    return out;
}

std::vector<std::vector<int>> Rankings(int index, std::span<const ZiehungSatz> alle, int a, std::string_view quoten)
{
    std::vector<std::vector<int>> out;
    const int w = static_cast<int>(alle.size());
    for (int c = 1; c <= a; ++c) {
        // An entry is added even when no record is left before the period, so that index c-1 stays
        // period c and back() below never meets an empty range.
        if (index == 0 || w - c < 1) {
            out.push_back(index == 0 ? RankingZahlen(quoten) : std::vector<int>{});
            continue;
        }
        // Period c sees only the records older than the c newest. With ten draws, c = 1 ranks
        // records 1..9 and c = 3 ranks records 1..7, each dated by its last record.
        const auto bereich = alle.first(static_cast<size_t>(w - c));
        const std::string datum = bereich.back().DatumText();
        std::string text;
        switch (index) {
        case 1: text = modRangfolgen::ZiehungsRanking(bereich); break;
        case 2: text = modRangfolgen::WochenRanking(bereich, datum); break;
        case 3: text = modRangfolgen::MonatsRanking(bereich, datum); break;
        case 4: text = modRangfolgen::QuartalsRanking(bereich, datum); break;
        case 5: text = modRangfolgen::TierkreisRanking(bereich, datum); break;
        default: text = modRangfolgen::MondphasenRanking(bereich, datum); break;
        }
        out.push_back(RankingZahlen(text));
    }
    return out;
}

std::string PruefeLauf(int32_t a, int32_t ziehungen, std::string_view vorgabe)
{
    if (!Vorgabe(vorgabe))
        return "Die Vorgabe muß aus fünf ganzen Zahlen bestehen, getrennt durch Kommas (z.B. 50,40,30,20,10).";
    // the last draw is the one scored: without two draws nothing can be
    if (ziehungen < 2)
        return std::string(ziehungen == 1 ? "Die Ziehungsdatei enthält nur eine Ziehung"
                                          : "Die Ziehungsdatei enthält keine Ziehungen") +
               "; die Optimierung braucht mindestens zwei.";
    // The upper limit leaves at least one record to rank in the oldest period: ten draws allow 1
    // to 9.
    if (a < 1 || a > ziehungen - 1)
        return "Die Anzahl der zu analysierenden Ziehungen muß zwischen 1 und " +
               std::to_string(ziehungen - 1) + " liegen.";
    return {};
}

// Adds up points per number, then takes the best p.ziel.n of all fifty. Numbers missing from the
// ranking stay at total 0 and still compete, which matters when the lowest totals are wanted. Both
// indexes must be valid for the Pass; they are not checked here.
uint64_t Auswahl(const Pass& p, size_t periode, size_t kombi)
{
    std::array<int64_t, 51> summe{};
    const auto& ranking = p.rankings[periode];
    const auto& standard = p.standard[periode];
    const auto& punkte = p.punkte[kombi];
    // places beyond 50 score nothing, as in the scoring
    for (size_t pos = 0; pos < ranking.size() && pos < 50; ++pos) {
        const int n = ranking[pos];
        // Ten places share one point value: places 0..9 take punkte[0], places 40..49 punkte[4].
        if (n >= 1 && n <= 50)
            summe[static_cast<size_t>(n)] += punkte[pos / 10] + standard[static_cast<size_t>(n)];
    }
    // order key: the wanted totals first, equal totals by the lower number
    std::array<int64_t, 50> schluessel;
    for (int n = 1; n <= 50; ++n) {
        const int64_t s = summe[static_cast<size_t>(n)];
        // Total and number share one integer; a factor of 64 leaves room for n up to 50. For
        // highest totals, 60 points give number 7 the key -3833 and number 8 the key -3832, so 7
        // comes first.
        schluessel[static_cast<size_t>(n - 1)] = (p.ziel.niedrigste ? s : -s) * 64 + n;
    }
    const int anzahl = std::clamp(p.ziel.n, 0, 50);
    // A partial sort is enough, since the order within the chosen numbers is lost in the mask.
    // With anzahl 50 the middle iterator equals end(), which is allowed and selects everything.
    std::nth_element(schluessel.begin(), schluessel.begin() + anzahl, schluessel.end());
    uint64_t m = 0;
    for (int i = 0; i < anzahl; ++i) {
        const int64_t k = schluessel[static_cast<size_t>(i)];
        // The remainder of a negative key is negative in C++, so 64 is added before the second
        // remainder: -3833 % 64 is -57, which becomes 7.
        m |= uint64_t{1} << static_cast<int>(((k % 64) + 64) % 64);
    }
    return m;
}

// Each period's choice is compared with every draw in the Pass, not just one, so ten periods and
// ten draws can give a combination up to 100 hits.
std::optional<std::vector<int32_t>> Trefferzahlen(const Pass& p, const std::function<bool(int kombi)>& weiter)
{
    std::vector<int32_t> treffer(p.punkte.size(), 0);
    // Auswahl reads both lists at the same period index, so the shorter one sets the limit.
    const size_t perioden = std::min(p.rankings.size(), p.standard.size());
    for (size_t x = 0; x < p.punkte.size(); ++x) {
        if ((x == 0 || x == 50 || x == 100) && weiter && !weiter(static_cast<int>(x)))
            return std::nullopt;
        for (size_t c = 0; c < perioden; ++c) {
            const uint64_t gewaehlt = Auswahl(p, c, x);
            for (uint64_t z : p.ziehungen)
                if (std::popcount(gewaehlt & z) > p.schwelle)
                    ++treffer[x];
        }
    }
    return treffer;
}

std::string Zeitstempel(std::time_t t)
{
    std::tm tm{};
    localtime_r(&t, &tm);
    // Room for six ints of up to 11 characters each, the five separators and the closing null.
    char buf[80];
    std::snprintf(buf, sizeof buf, "%02d-%02d-%04d %02d:%02d:%02d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                  tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

std::string Blockkopf(std::string_view lotterie, int index, std::string_view zeit, std::string_view ziel, int32_t a,
                      std::string_view vorgabe)
{
    // Laden recognises a head by a blank, the ranking word and "-Ranking vom " in one line.
    return strich() + "\r\n" + std::string(lotterie) + " " + std::string(RankingWort(index)) + "-Ranking vom " +
           std::string(zeit) + "\r\n" + std::string(ziel) + " Zahlen; " + std::to_string(a) +
           " Ziehungen; Vorgabe: " + std::string(vb::Trim(vorgabe)) + "\r\n" + strich() + "\r\n";
}

std::string Eintragszeile(int32_t treffer, std::string_view kombi)
{
    std::string zahl = std::to_string(treffer);
    zahl = zahl.size() > 4 ? zahl.substr(zahl.size() - 4) : std::string(4 - zahl.size(), ' ') + zahl;
    return zahl + " x " + std::string(kombi);
}

std::string Fusszeile(int eintraege, int index)
{
    const std::string rest = " " + ModTools::FormatAnzahl(eintraege) + (eintraege == 1 ? " Eintrag für " : " Einträge für ") +
                             std::string(RankingWort(index)) + "-Ranking ===";
    // Measured in characters, because the "ä" of the plural takes two bytes in UTF-8 and size()
    // would leave the line shorter than the 79 dashes of the head.
    const size_t zeichen = vb::CharCount(rest);
    return std::string(zeichen < 79 ? 79 - zeichen : 0, '=') + rest;
}

// The counts and kombis must be in the same order, as entry x of one is printed with entry x of
// the other. All combinations that tie for the best count are listed.
std::string Block(std::string_view kopf, const std::optional<std::vector<int32_t>>& treffer,
                  const std::vector<std::string>& kombis, int index)
{
    std::string out(kopf);
    int j = 0;
    if (treffer && !treffer->empty()) {
        const int32_t best = *std::max_element(treffer->begin(), treffer->end());
        // A best count of 0 lists nothing; otherwise every combination would tie. The footer is
        // still written, with 0 entries.
        if (best >= 1)
            for (size_t x = 0; x < treffer->size() && x < kombis.size(); ++x)
                if ((*treffer)[x] == best) {
                    out += Eintragszeile(best, kombis[x]) + "\r\n";
                    ++j;
                }
    }
    return out + Fusszeile(j, index) + "\r\n \r\n";
}

Geladen Laden(std::string_view text)
{
    Geladen g;
    int k = -1;
    for (const std::string& z : platform::SplitLines(text)) {
        if (z.find("-Ranking vom ") != std::string::npos) {
            // Reset before the search, so that entries under a head with an unknown word are
            // skipped instead of joining the previous ranking's list.
            k = -1;
            for (int i = 0; i < kRankings; ++i)
                if (z.find(" " + std::string(kWorte[i]) + "-Ranking vom ") != std::string::npos)
                    k = i;
            g.bloecke = true;
            continue;
        }
        if (k < 0 || z.find(" x ") == std::string::npos)
            continue;
        // The " x " test above guarantees a blank, so rfind always finds one; what follows the
        // last blank is the combination. Several blocks of one ranking add to the same list.
        const std::string kombi = z.substr(z.rfind(' ') + 1);
        if (!kombi.empty())
            g.listen[static_cast<size_t>(k)].push_back(kombi);
    }
    return g;
}

} // namespace modOptimierer
