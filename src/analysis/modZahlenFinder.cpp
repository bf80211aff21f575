/*
 * Scores each number for the next draw by adding up points from several sources, then lists the
 * numbers by score. WertungBerechnen drives it: gap lists and week bonus come first, then the
 * optional sources, then a floor at zero, and only after that the sorted lists. The sources add
 * into one shared score array, and the gap lists have to exist before the step that reads points
 * from them. Entries travel between the functions as fixed-width texts that are written and parsed
 * here, so a format and its readers must change together. The last functions choose positions from
 * a list and prepare bars for a chart.
 */
#include "analysis/modZahlenFinder.h"

#include "analysis/modRangfolgen.h"
#include "core/Lotteriename.h"
#include "core/VbRuntime.h"
#include "draws/modComboLoader.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace modZahlenFinder {

namespace {

using Wertung = std::array<int32_t, kAnzahlZahlen + 1>;

double val(std::string_view s)
{
    return vb::Val(s);
}

int32_t rund(double v)
{
    return vb::CLng(v);
}

// Adds to a number's score; a number outside 0..50 has no slot.
void addiere(Wertung& w, int n, double punkte)
{
    // Each addition is rounded at once, so small fractions do not pile up: adding 0.4 to 10 leaves
    // 10, however often it is repeated.
    if (n >= 0 && n <= kAnzahlZahlen)
        w[static_cast<size_t>(n)] = rund(w[static_cast<size_t>(n)] + punkte);
}

// Record numbers count from 1 and both ends belong to the period: 3 to 5 gives three records from
// index 2. Invalid bounds give an empty span instead of being clamped.
std::span<const ZiehungSatz> zeitraum(const Periode& z)
{
    if (z.von < 1 || z.bis < z.von || z.bis > static_cast<int32_t>(z.alle.size()))
        return {};
    return z.alle.subspan(static_cast<size_t>(z.von - 1), static_cast<size_t>(z.bis - z.von + 1));
}

// Looks in the whole archive, not just the period, which lets the last-draws step reach back
// before the period's start. The pointer refers to the caller's records and is null for a number
// outside them.
const ZiehungSatz* satz(const Periode& z, int32_t r)
{
    if (r < 1 || r > static_cast<int32_t>(z.alle.size()))
        return nullptr;
    return &z.alle[static_cast<size_t>(r - 1)];
}

// week number of a draw date (the year after it does not count)
int woche(const ZiehungSatz& s)
{
    return rund(val(modComboLoader::GetKalenderwoche(s.DatumText(), false)));
}

std::string bisZahlen(const Periode& z)
{
    std::string out;
    if (const ZiehungSatz* s = satz(z, z.bis))
        for (uint8_t n : s->Zahlen) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "%02d ", n);
            out += buf;
        }
    return out;
}

void rankingsWerten(const Parameter& p, const Periode& z, Wertung& w, Ergebnis& e)
{
    const auto draws = zeitraum(z);
    for (int k = 0; k < kRankings; ++k) {
        if (!p.ranking[static_cast<size_t>(k)])
            continue;
        std::string text;
        char sep = ',';
        switch (k) {
        // The stored ranking is separated by semicolons, the computed ones by commas; the same
        // split further down handles both through sep.
        case 0: text = p.quotenRanking; sep = ';'; break;
        case 1: text = modRangfolgen::ZiehungsRanking(draws); break;
        case 2: text = modRangfolgen::WochenRanking(draws, z.naechsteZiehung); break;
        case 3: text = modRangfolgen::MonatsRanking(draws, z.naechsteZiehung); break;
        case 4: text = modRangfolgen::QuartalsRanking(draws, z.naechsteZiehung); break;
        case 5: text = modRangfolgen::TierkreisRanking(draws, z.naechsteZiehung); break;
        default: text = modRangfolgen::MondphasenRanking(draws, z.naechsteZiehung); break;
        }
        // A computed ranking stores its text even when empty, whereas a blank stored ranking
        // leaves its slot untouched.
        if (k > 0 || !vb::Trim(text).empty())
            e.rankingText[static_cast<size_t>(k)] = RankingText(text);
        if (vb::Trim(text).empty())
            continue;
        const auto elemente = vb::Split(text, sep);
        // five inputs score ten places each; places beyond 50 score nothing
        for (size_t j = 0; j < elemente.size() && j < 50; ++j)
            addiere(w, rund(val(elemente[j])), val(p.punkte[static_cast<size_t>(k)][j / 10]));
    }
}

std::string pushListe(int k, const std::string& bis, const std::string& naechste)
{
    switch (k) {
    case 0: return modRangfolgen::Nachbarzahlen(bis);
    case 1: return modRangfolgen::Lueckenzahlen(bis);
    case 2: return modRangfolgen::Datumszahlen(naechste);
    case 3: return modRangfolgen::FehlendeDekaden(bis);
    case 4: return modRangfolgen::FehlendeEndziffern(bis);
    default: return modRangfolgen::Differenz50(bis);
    }
}

void pushes(const Parameter& p, const Periode& z, Wertung& w, Ergebnis& e)
{
    const std::string bis = bisZahlen(z);
    for (int k = 0; k < kPushes; ++k) {
        const double v = val(p.push[static_cast<size_t>(k)]);
        if (!(v > 0))
            continue;
        // Rounded before use, so an input like 0.3 passes the check above and still fills the
        // list, but adds 0 points.
        const int32_t punkte = rund(v);
        const std::string liste = pushListe(k, bis, z.naechsteZiehung);
        e.pushListe[static_cast<size_t>(k)] = liste;
        if (liste.empty())
            continue;
        // The date, decade and final-digit lists are split at blanks, the others at commas.
        const char sep = k == 2 || k == 3 || k == 4 ? ' ' : ',';
        // An empty element reads as 0 and lands in slot 0, which the score lists do not show.
        for (std::string_view el : vb::Split(liste, sep))
            addiere(w, rund(val(el)), punkte);
    }
}

} // namespace

// Gap 12 of number 7 becomes "0012x07". The leading zeros make text order equal to order by gap
// and then by number, which the sorting and searching in Abstaende depend on. The remainder keeps
// the gap to four digits.
std::string Lueckeneintrag(int32_t luecke, int zahl)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04dx%02d", static_cast<int>(luecke % 10000), zahl);
    return buf;
}

void Abstaende(const Periode& z, std::array<std::vector<std::string>, kRankings>& list1,
               std::array<std::vector<std::string>, kRankings>& list2)
{
    for (auto& l : list1)
        l.clear();
    for (auto& l : list2)
        l.clear();
    if (zeitraum(z).empty())
        return;
    // Places 1 to 5 double as list indexes, so the slots outside them stay empty.
    for (int p = 1; p <= 5; ++p) {
        // the last record in which each number came at p; before its first
        // hit the gap counts from the start of the period
        std::array<int32_t, kAnzahlZahlen + 1> zuletzt;
        zuletzt.fill(z.von - 1);
        std::vector<std::string> luecken;
        for (int32_t r = z.von; r <= z.bis; ++r) {
            const int n = z.alle[static_cast<size_t>(r - 1)].Zahlen[p - 1];
            if (n < 1 || n > kAnzahlZahlen)
                continue;
            // The gap counts the draws between two hits: hits at records 1 and 4 give 4 - 1 - 1 =
            // 2, and hits in a row give 0. A hit in the period's first record only sets the
            // starting point.
            if (r > z.von)
                luecken.push_back(Lueckeneintrag(r - 1 - zuletzt[static_cast<size_t>(n)], n));
            zuletzt[static_cast<size_t>(n)] = r;
        }
        // Sorting puts equal entries side by side, so the loop below can count each run: three
        // times "0002x07" becomes "0002x07y0003". The result stays sorted, as the binary search
        // needs.
        std::sort(luecken.begin(), luecken.end());
        auto& wiederholt = list2[static_cast<size_t>(p)];
        for (size_t i = 0; i < luecken.size();) {
            size_t j = i;
            while (j < luecken.size() && luecken[j] == luecken[i])
                ++j;
            char anzahl[16];
            std::snprintf(anzahl, sizeof anzahl, "y%04d", static_cast<int>((j - i) % 10000));
            wiederholt.push_back(luecken[i] + anzahl);
            i = j;
        }
        // the present gap of every number drawn at p within the period
        auto& aktuell = list1[static_cast<size_t>(p)];
        for (int n = 1; n <= kAnzahlZahlen; ++n) {
            // Still at the starting value, so the number did not come at this place within the
            // period.
            if (zuletzt[static_cast<size_t>(n)] < z.von)
                continue;
            const std::string e = Lueckeneintrag(z.bis - zuletzt[static_cast<size_t>(n)], n);
            // The key is the first seven characters of the entry sought and therefore sorts just
            // before it. Only a present gap that has occurred before gives an entry: last hit at 8
            // and end at 10 looks for gap 2.
            auto it = std::lower_bound(wiederholt.begin(), wiederholt.end(), e);
            if (it != wiederholt.end() && it->compare(0, 7, e) == 0)
                aktuell.push_back(*it);
        }
        // The entries were added by number; this puts them in order of gap.
        std::sort(aktuell.begin(), aktuell.end());
    }
}

Wertung WochenBonus(const Periode& z)
{
    // Indexed by the number of hits in the target week, with 13 standing for 13 or more. Five hits
    // give 4 points, six to nine give 5, and no hit still gives 1.
    static constexpr int kPunkte[14] = {1, 1, 1, 1, 2, 4, 5, 5, 5, 5, 4, 2, 2, 1};
    Wertung bonus{};
    const ZiehungSatz* ende = satz(z, z.bis);
    if (!ende)
        return bonus;
    int ziel = woche(*ende) + 1;
    // Week 52 leads on to 53, and only the step after 53 wraps round to week 1.
    if (ziel > 53)
        ziel = 1;
    std::array<int32_t, kAnzahlZahlen + 1> anzahl{};
    for (const ZiehungSatz& s : zeitraum(z))
        if (woche(s) == ziel)
            for (uint8_t n : s.Zahlen)
                if (n <= kAnzahlZahlen)
                    ++anzahl[n];
    for (int n = 1; n <= kAnzahlZahlen; ++n)
        bonus[static_cast<size_t>(n)] = kPunkte[std::min<int32_t>(anzahl[static_cast<size_t>(n)], 13)];
    return bonus;
}

Ergebnis WertungBerechnen(const Parameter& p, const Periode& z)
{
    Ergebnis e;
    Wertung& w = e.wertung;

    // Has to come before the gap step below, which takes its points from list1.
    Abstaende(z, e.list1, e.list2);

    const Wertung bonus = WochenBonus(z);
    for (int n = 1; n <= kAnzahlZahlen; ++n)
        w[static_cast<size_t>(n)] += bonus[static_cast<size_t>(n)];

    if (p.letzteX) {
        const double x = val(p.x), punkte = val(p.w);
        if (x > 0 && punkte > 0) {
            // back from the end draw, before the period's start too, but
            // never past the first record
            const int32_t bis = std::max<int32_t>(rund(z.bis - (x - 1)), 1);
            for (int32_t r = z.bis; r >= bis; --r)
                if (const ZiehungSatz* s = satz(z, r))
                    for (uint8_t n : s->Zahlen)
                        addiere(w, n, punkte);
        }
    }

    // An active optimizer leaves out both the rankings and the push lists; the other sources still
    // count.
    if (!p.optimizerAktiv)
        rankingsWerten(p, z, w, e);

    if (p.letzteZiehung)
        if (const ZiehungSatz* s = satz(z, z.bis)) {
            const double v = val(p.wertzuwachs);
            for (uint8_t n : s->Zahlen)
                addiere(w, n, v);
        }

    if (p.modus == 0) {
        const double schritt = val(p.steping);
        for (const auto& liste : e.list1)
            for (const std::string& eintrag : liste) {
                // For "0002x07y0003" the part between x and y gives number 7 and the part after
                // the last y gives count 3; a step of 2 then adds 6 points.
                const size_t x = eintrag.find('x');
                const size_t y = eintrag.find('y', x);
                const size_t letztesY = eintrag.rfind('y');
                if (x == std::string::npos || y == std::string::npos)
                    continue;
                const int n = rund(val(std::string_view(eintrag).substr(x + 1, y - x - 1)));
                const double c = val(std::string_view(eintrag).substr(letztesY + 1));
                addiere(w, n, rund(schritt * c));
            }
    }

    if (!p.optimizerAktiv)
        pushes(p, z, w, e);

    // The floor comes after all additions, so a score that is negative for a while can still be
    // lifted by a later source. The lists must be built after it, because their texts take over
    // these values.
    for (int n = 1; n <= kAnzahlZahlen; ++n)
        w[static_cast<size_t>(n)] = std::max<int32_t>(w[static_cast<size_t>(n)], 0);

    e.list3 = Wertungsliste(w);
    if (p.quotenSortiert)
        e.list5 = QuotenSortierung(e.list3, p.quotenRanking);
    return e;
}

// Score 42 of number 7 becomes "0042 07". EintragWertung reads up to the blank and EintragZahl the
// last two characters, so a score of five digits is still read back correctly.
std::string Wertungseintrag(int32_t wertung, int zahl)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d %02d", static_cast<int>(wertung), zahl);
    return buf;
}

int32_t EintragWertung(std::string_view eintrag)
{
    return rund(val(eintrag.substr(0, eintrag.find(' '))));
}

int EintragZahl(std::string_view eintrag)
{
    return rund(val(eintrag.size() >= 2 ? eintrag.substr(eintrag.size() - 2) : eintrag));
}

std::vector<std::string> Wertungsliste(const Wertung& wertung)
{
    std::vector<int> zahlen;
    for (int n = 1; n <= kAnzahlZahlen; ++n)
        zahlen.push_back(n);
    // The best scores end up at the back, which Auswahl relies on for its highest entries; equal
    // scores stay in number order.
    std::stable_sort(zahlen.begin(), zahlen.end(), [&](int a, int b) {
        return wertung[static_cast<size_t>(a)] < wertung[static_cast<size_t>(b)];
    });
    std::vector<std::string> out;
    for (int n : zahlen)
        out.push_back(Wertungseintrag(wertung[static_cast<size_t>(n)], n));
    return out;
}

std::vector<std::string> QuotenSortierung(const std::vector<std::string>& list3, std::string_view quotenRanking)
{
    std::string ranking(quotenRanking);
    std::replace(ranking.begin(), ranking.end(), ';', ',');
    // place of each number in the ranking; numbers it lacks come after
    std::array<int, 101> platz;
    // 1000 marks a number without a place and sorts it behind the ranked ones.
    platz.fill(1000);
    int i = 0;
    if (!vb::Trim(ranking).empty())
        for (std::string_view el : vb::Split(ranking, ',')) {
            const int n = rund(val(el));
            // The first mention of a number counts: "12;5;12" puts 12 at place 0 and 5 at place 1.
            if (n >= 0 && n <= 100 && platz[static_cast<size_t>(n)] == 1000)
                platz[static_cast<size_t>(n)] = i;
            // Counted for skipped elements too, so a place stays the position in the text.
            ++i;
        }
    std::vector<std::string> out = list3;
    std::stable_sort(out.begin(), out.end(), [&](const std::string& a, const std::string& b) {
        const int32_t wa = EintragWertung(a), wb = EintragWertung(b);
        if (wa != wb)
            return wa < wb;
        // The ranking only decides between equal scores. With "12;5", "0042 12" comes before "0042
        // 05"; two numbers without a place go by number.
        const int na = EintragZahl(a), nb = EintragZahl(b);
        const int pa = platz[static_cast<size_t>(std::clamp(na, 0, 100))];
        const int pb = platz[static_cast<size_t>(std::clamp(nb, 0, 100))];
        return pa != pb ? pa < pb : na < nb;
    });
    return out;
}

std::string QuotenRanking(std::string_view spielscheinTyp, const std::string& hauptIni)
{
    return lotteriename::Lies("QUOTEN_RANKING", spielscheinTyp, hauptIni);
}

std::string RankingText(std::string_view ranking)
{
    std::string text(ranking);
    std::replace(text.begin(), text.end(), ';', ',');
    if (text.empty())
        return {};
    std::string out;
    const auto elemente = vb::Split(text, ',');
    for (size_t j = 0; j < elemente.size(); ++j) {
        std::string zahl = "0" + std::string(elemente[j]);
        // Keeps the last two characters: "7" becomes "07", while "12" goes through "012" back to
        // "12".
        zahl = zahl.substr(zahl.size() - 2);
        if (j % 10 == 0)
            out += "(";
        out += zahl;
        // Brackets close after every tenth number, so an incomplete last block stays open and
        // RankingGruppe does not find it as a group.
        out += j % 10 == 9 ? ")  " : " ";
    }
    return std::string(vb::Trim(out));
}

std::optional<std::pair<int, int>> RankingGruppe(std::string_view text, int g)
{
    if (vb::Trim(text).empty() || g < 0)
        return std::nullopt;
    std::vector<int> auf, zu;
    for (size_t i = 0; i < text.size(); ++i) {
        std::vector<int>* ziel = text[i] == '(' ? &auf : text[i] == ')' ? &zu : nullptr;
        if (!ziel)
            continue;
        // At most eight brackets of each kind are accepted; a ninth makes the whole text yield
        // nothing.
        if (ziel->size() == 8)
            return std::nullopt;
        ziel->push_back(static_cast<int>(i) + 1);
    }
    if (static_cast<size_t>(g) >= auf.size() || static_cast<size_t>(g) >= zu.size())
        return std::nullopt;
    const int start = auf[static_cast<size_t>(g)];
    // Brackets are paired by their order, counted from 1. In "(01 02)" they stand at 1 and 7,
    // which gives start 1 and length 5; taken as an index from 0, the start is the first character
    // inside.
    const int laenge = zu[static_cast<size_t>(g)] - start - 1;
    if (laenge < 0)
        return std::nullopt;
    return std::make_pair(start, laenge);
}

std::vector<int> Auswahl(const std::vector<std::string>& liste, int n, bool hoechste)
{
    const int anzahl = static_cast<int>(liste.size());
    // Asking for more entries than the list holds selects them all, and a negative count selects
    // none.
    n = std::clamp(n, 0, anzahl);
    std::vector<int> positionen;
    // From a list of 50, the three highest are positions 49, 48 and 47, the three lowest 0, 1 and
    // 2.
    for (int i = 0; i < n; ++i)
        positionen.push_back(hoechste ? anzahl - 1 - i : i);
    return positionen;
}

std::vector<Balken> FaktorBalken(const Wertung& wertung, const std::vector<int>& naechsteZahlen,
                                 const std::vector<int>& gewaehlt)
{
    std::array<bool, kAnzahlZahlen + 1> gezogen{};
    for (int n : naechsteZahlen)
        if (n >= 0 && n <= kAnzahlZahlen)
            gezogen[static_cast<size_t>(n)] = true;
    std::array<int, kAnzahlZahlen + 1> farbe{};
    if (gewaehlt.empty()) {
        // The remainder yields colours 1 to 11 for scores of 0 and above, leaving 12 to the drawn
        // numbers: a score of 25 gives 25 % 11 + 1 = 4.
        for (int n = 1; n <= kAnzahlZahlen; ++n)
            farbe[static_cast<size_t>(n)] = gezogen[static_cast<size_t>(n)] ? 12 : wertung[static_cast<size_t>(n)] % 11 + 1;
    } else {
        farbe.fill(7);
        for (int n : gewaehlt)
            if (n >= 0 && n <= kAnzahlZahlen)
                farbe[static_cast<size_t>(n)] = 1;
        // Runs after the selection is coloured, so a number both chosen and drawn keeps colour 1
        // and shows the draw only by its asterisk.
        for (int n = 1; n <= kAnzahlZahlen; ++n)
            if (gezogen[static_cast<size_t>(n)] && farbe[static_cast<size_t>(n)] == 7)
                farbe[static_cast<size_t>(n)] = 12;
    }
    std::vector<Balken> out;
    for (int n = 1; n <= kAnzahlZahlen; ++n) {
        const int32_t w = wertung[static_cast<size_t>(n)];
        Balken b;
        b.label = std::to_string(n);
        // One more than the score, so that a score of 0 still has a bar; the text shows the real
        // score.
        b.wert = static_cast<double>(w) + 1;
        b.text = std::to_string(w) + (gezogen[static_cast<size_t>(n)] ? "*" : "");
        b.tip = "Die Zahl " + std::to_string(n) + " wird mit einem Warscheinlichkeits-Faktor von " + std::to_string(w) +
                " in der nächsten Ziehung gezogen";
        b.farbe = farbe[static_cast<size_t>(n)];
        out.push_back(std::move(b));
    }
    return out;
}

} // namespace modZahlenFinder
