/*
 * Turns a selection of tip lists into a table of number pairs against lists, then searches it for
 * lists that can be dropped or that cover the most pairs together. Reading reduces a list to a bit
 * set of its pairs; reductions, recounts and searches work on those sets and do not go back to the
 * files. Two pieces of state must agree: a column's colour and the per-pair counts in anz, so a
 * colour change that makes a list active or inactive needs a matching adjustment or a full
 * recount. Build the table first, recount next, and only then run steps or searches, since they
 * rely on the counts, the colours or the maximum fixed by the first recount.
 */
#include "analysis/tiprowcompare/modZweierListing.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"

#include "platform/FileAt.h"
#include "platform/Processors.h"

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <thread>

namespace modZweierListing {

namespace mb = modSevMsgbox;

namespace {

const char* const kCrLf = "\r\n";
// Shared by the message builders and by BesteSuchen, which looks for exactly this text to replace
// it in the last message.
const char* const kFortfahren = "Fortfahren mit Suche der BESTEN X?";

// the bit of each number 1..50; any other byte gets bit 0, which no number
// owns
constexpr std::array<uint64_t, 256> kBit = [] {
    std::array<uint64_t, 256> b{};
    b.fill(1);
    for (int z = 1; z <= 50; ++z)
        b[static_cast<size_t>(z)] = uint64_t{1} << z;
    return b;
}();

// Pads to four digits, so 7 gives "0007". Pair counts stay at or below 1225 and therefore take
// exactly four characters, which the fixed offsets into a Beste text depend on.
std::string Vierstellig(int n)
{
    char b[16];
    std::snprintf(b, sizeof b, "%04d", n);
    return b;
}

} // namespace

// Needs 1 <= a < b <= 50. The first two terms count the pairs whose smaller number is below a, the
// last is the place within a's group: (3,17) gives 100 - 3 + 14 = 111.
int PaarNr(int a, int b)
{
    return (a - 1) * 50 - (a - 1) * a / 2 + (b - a);
}

// Inverse of PaarNr for 1..1225. It advances a while the next group's first pair is not past nr,
// then takes b from the distance to its own group's first pair. For 111 the groups of 3 and 4
// start at 98 and 145, so a is 3 and b is 3 + 111 - 98 + 1 = 17.
std::pair<int, int> PaarZahlen(int nr)
{
    int a = 1;
    while (a < 49 && PaarNr(a + 1, a + 2) <= nr)
        ++a;
    return {a, a + nr - PaarNr(a, a + 1) + 1};
}

std::string PaarLabel(int nr)
{
    const auto [a, b] = PaarZahlen(nr);
    char t[8];
    std::snprintf(t, sizeof t, "%02d.%02d", a, b);
    return t;
}

// An empty pair of brackets also yields "", so callers cannot tell it from a path without
// brackets.
std::string KlammerName(const std::string& pfad)
{
    const size_t open = pfad.find('(');
    if (open == std::string::npos)
        return {};
    const size_t close = pfad.find(')', open + 1);
    if (close == std::string::npos)
        return {};
    return pfad.substr(open + 1, close - open - 1);
}

// Failures are reported in fehler with gelesen left false, and the pair set then stays empty.
// Invalid rows do not fail the list; they are only counted.
ListenInhalt LiesListe(const std::string& pfad)
{
    ListenInhalt out;
    const TipListStream::ListRows count = TipListStream::CountRows(pfad);
    out.reihen = count.rows;
    // A negative row count signals failure; it is reset to 0 so that later arithmetic on reihen
    // never sees it.
    if (out.reihen < 0) {
        out.reihen = 0;
        out.fehler = pfad.empty() || count.err == ENOENT ? "nicht vorhanden" : "nicht lesbar";
        return out;
    }
    // per number the numbers it shares a row with: five ORs per row
    std::array<uint64_t, 51> partner{};
    uint64_t zahlen = 0;
    int64_t falsch = 0;
    std::string error;
    const bool ok = TipListStream::ReadBlocks(
        pfad,
        [&](const TippSatz* rows, int64_t n, int64_t) {
            for (int64_t k = 0; k < n; ++k) {
                const uint8_t* z = rows[k].Zahlen;
                // five distinct numbers have disjoint bits, so their sum is
                // their union; a repeated bit carries, and bit 0 marks a
                // number outside 1..50 (no popcount: it is a library call
                // on the baseline target)
                const uint64_t b0 = kBit[z[0]], b1 = kBit[z[1]], b2 = kBit[z[2]], b3 = kBit[z[3]], b4 = kBit[z[4]];
                const uint64_t m = b0 | b1 | b2 | b3 | b4;
                // With 3,3,5,6,7 the doubled bit 3 makes the sum larger than the union. A single 0
                // or 51 sets bit 0, and two such bytes already differ in the sum. Passing this
                // test is also what keeps the indexes into partner within 1..50.
                if (m != b0 + b1 + b2 + b3 + b4 || (m & 1u)) {
                    ++falsch;
                    continue;
                }
                // most rows add no new pair: test before writing, so rows
                // sharing a number do not chain read-modify-writes; the
                // masks stay symmetric, so four of them hold all ten pairs
                if ((partner[z[0]] & partner[z[1]] & partner[z[2]] & partner[z[3]] & m) != m) {
                    // Updating zahlen only here loses nothing: a number seen for the first time
                    // always brings new pairs, so its row gets past the test.
                    zahlen |= m;
                    for (int i = 0; i < 5; ++i)
                        partner[z[i]] |= m;
                }
            }
            return true;
        },
        &error);
    if (!ok) {
        out.fehler = error.empty() ? "nicht lesbar" : error;
        return out;
    }
    // The shift drops bits 0..a, which removes a itself and the smaller partners, so each pair is
    // set once with a < b. For a = 3 and partner 17, bit 17 moves to 13 and b becomes 3 + 1 + 13 =
    // 17.
    for (int a = 1; a < 50; ++a)
        for (uint64_t x = partner[static_cast<size_t>(a)] >> (a + 1); x; x &= x - 1) {
            const int b = a + 1 + std::countr_zero(x);
            out.paare.Set(PaarNr(a, b));
        }
    out.gelesen = true;
    out.zahlen = zahlen;
    out.uebersprungen = falsch;
    return out;
}

// ---------------------------------------------------------------- the table

void Tabelle::Aufbauen(const std::vector<std::string>& auswahl,
                       const std::function<void(int, int)>& meldeGeladen)
{
    spalten.clear();
    zeilen.clear();
    anz.fill(0);
    wz = 0;
    zahlen = 0;
    paareProListe = 0;
    geladen = 0;
    // Empty entries get no column, so eintrag keeps the index in the selection, which can differ
    // from the column's position.
    for (size_t i = 0; i < auswahl.size(); ++i)
        if (const std::string& e = auswahl[i]; !e.empty()) {
            Spalte s;
            s.pfad = e;
            s.eintrag = static_cast<int>(i);
            s.titel = Vierstellig(static_cast<int>(spalten.size()) + 1);
            spalten.push_back(std::move(s));
        }
    // the lists are read by this thread and a few workers; their results are
    // taken, and reported, in column order
    const size_t n = spalten.size();
    std::vector<std::string> pfade(n);
    for (size_t i = 0; i < n; ++i)
        pfade[i] = spalten[i].pfad;
    std::vector<ListenInhalt> inhalte(n);
    std::unique_ptr<std::atomic<int>[]> fertig(new std::atomic<int>[n]);
    for (size_t i = 0; i < n; ++i)
        fertig[i].store(0);
    // Shared ticket counter: each fetch hands out an index once, so no list is read twice. Values
    // of n or more mean that nothing is left.
    std::atomic<size_t> naechste{0};
    auto lies = [&](size_t i) {
        // An exception leaving a worker thread would end the program, and skipping the flag below
        // would leave the collecting loop waiting forever. A failure therefore becomes an ordinary
        // unreadable result.
        try {
            inhalte[i] = LiesListe(pfade[i]);
        } catch (const std::exception&) {
            inhalte[i] = ListenInhalt{};
            inhalte[i].fehler = "nicht lesbar";
        }
        // Set only after the result is stored, since the collecting loop moves the result out once
        // it sees the flag. Only that one thread waits, so notify_one is enough.
        fertig[i].store(1);
        fertig[i].notify_one();
    };
    // declared last: joined before what the workers write to goes away
    std::vector<std::jthread> threads;
    try {
        // Starts one thread fewer than the smaller of list and processor count, because the
        // calling thread reads too: 10 lists on 4 processors give 3 workers. With one list or
        // none, no worker starts.
        for (size_t t = std::min<size_t>(n, platform::UsableProcessors()); t > 1; --t)
            threads.emplace_back([&] {
                for (size_t i = naechste++; i < n; i = naechste++)
                    lies(i);
            });
    } catch (const std::system_error&) {
        // fewer threads: this one reads the rest
    }
    for (int k = 1; k <= Spalten(); ++k) {
        Spalte& s = S(k);
        // rather than wait, read a list nobody has taken yet
        std::atomic<int>& da = fertig[static_cast<size_t>(k - 1)];
        while (!da.load())
            if (const size_t i = naechste++; i < n)
                lies(i);
            else
                da.wait(0);
        s.inhalt = std::move(inhalte[static_cast<size_t>(k - 1)]);
        // The bracket name replaces the running number only when something exists at the path;
        // otherwise the four-digit caption stays.
        if (platform::WhatLiesAt(s.pfad).kind != platform::FileKind::Nothing) {
            const std::string name = KlammerName(s.pfad);
            if (!name.empty())
                s.titel = name;
        }
        if (s.inhalt.gelesen) {
            ++geladen;
            // Stays below 15 until a list with at least one row has been read, so empty lists are
            // passed over and later lists no longer change the value.
            if (paareProListe < 15)
                paareProListe = s.inhalt.reihen * 15;
            zahlen |= s.inhalt.zahlen;
        }
        if (meldeGeladen)
            meldeGeladen(geladen, Spalten());
    }
    wz = std::popcount(zahlen);
    // A pair gets a row when both its numbers occur somewhere in the lists, even if no list holds
    // them together. Ten occurring numbers give 45 rows, the same as Soll().
    for (int p = 1; p <= kPaare; ++p) {
        const auto [a, b] = PaarZahlen(p);
        if ((zahlen >> a & 1u) && (zahlen >> b & 1u))
            zeilen.push_back(p);
    }
}

int Tabelle::Ist() const
{
    int n = 0;
    for (int p : zeilen)
        n += anz[static_cast<size_t>(p)] > 0;
    return n;
}

// Every pair of a list has a row, so the result is the negative number of rows the list misses: 30
// pairs against 45 rows give -15.
int Tabelle::Fuss(int k) const
{
    return S(k).inhalt.paare.Count() - Zeilen();
}

int Tabelle::Markiert() const
{
    int m = 0;
    for (const Spalte& s : spalten)
        m += s.farbe != Farbe::Grau;
    return m;
}

int Tabelle::AktiveSpalten() const
{
    int a = 0;
    for (const Spalte& s : spalten)
        a += Aktiv(s.farbe);
    return a;
}

// Call it once per change between counted and uncounted, with -1 or 1. A second call for the same
// change would leave anz off until the next recount.
void Tabelle::zaehleSpalte(int k, int delta)
{
    S(k).inhalt.paare.ForEach([&](int p) { anz[static_cast<size_t>(p)] += delta; });
}

int Tabelle::Neuzaehlen()
{
    anz.fill(0);
    for (int k = 1; k <= Spalten(); ++k)
        if (Aktiv(S(k).farbe))
            zaehleSpalte(k, 1);
    const int ist = Ist();
    // Later recounts leave the maximum alone, so it keeps describing the lists counted first, even
    // after columns have been taken out.
    if (paarMaximum == 0)
        paarMaximum = ist;
    return ist;
}

bool Tabelle::Umschalten(int k)
{
    Spalte& s = S(k);
    if (s.farbe == Farbe::Schwarz)
        return false;
    if (s.farbe == Farbe::Grau) {
        s.farbe = Farbe::Rot;
        zaehleSpalte(k, -1);
    } else {
        s.farbe = Farbe::Grau;
        zaehleSpalte(k, 1);
    }
    return true;
}

// Changes colours only. The counts in anz match again after Neuzaehlen; the same holds for
// RotZurueck.
void Tabelle::Zuruecksetzen()
{
    for (Spalte& s : spalten) {
        s.farbe = Farbe::Grau;
        s.versteckt = false;
    }
}

bool Tabelle::RotZurueck()
{
    bool any = false;
    for (Spalte& s : spalten)
        if (s.farbe == Farbe::Rot && !s.versteckt) {
            s.farbe = Farbe::Grau;
            any = true;
        }
    return any;
}

// The tie-break on the pair number makes the result independent of the order the rows had before.
void Tabelle::NachAnzSortieren()
{
    std::stable_sort(zeilen.begin(), zeilen.end(), [this](int a, int b) {
        const int x = anz[static_cast<size_t>(a)], y = anz[static_cast<size_t>(b)];
        return x != y ? x > y : a < b;
    });
}

// Descending, so the highest pair number present comes first.
void Tabelle::NachPaarSortieren()
{
    std::sort(zeilen.begin(), zeilen.end(), std::greater<>());
}

// ---------------------------------------------------------------- steps

Tabelle::SchrittErgebnis Tabelle::Schritt1(const Schritt& s)
{
    return schritt(1, 0, s);
}

Tabelle::SchrittErgebnis Tabelle::Schritt2(int maximum, const Schritt& s)
{
    return schritt(2, maximum, s);
}

// Works greedily: a marked column leaves anz at once, and the columns further left are judged by
// the reduced counts. With two identical lists, the right one turns green, its pairs drop from 2
// to 1, and the left one stays grey. The hooks must not rebuild spalten, because a reference to
// the current column is held across them.
Tabelle::SchrittErgebnis Tabelle::schritt(int art, int maximum, const Schritt& s)
{
    SchrittErgebnis r;
    // Step 2 continues the number of columns already marked, while step 1 counts from zero.
    r.markiert = art == 1 ? 0 : Markiert();
    for (int n = Spalten(); n >= 1; --n) {
        Spalte& sp = S(n);
        // step 1 tests every column again, step 2 only grey ones
        if (art == 2 && sp.farbe != Farbe::Grau)
            continue;
        sp.farbe = Farbe::Test;
        if (s.testet)
            s.testet(n);
        // Asked after testet, so a stop requested while the window handled events takes effect
        // before this column is judged. Columns marked earlier keep their colour.
        if (s.abbrechen && s.abbrechen()) {
            sp.farbe = Farbe::Grau;
            r.abgebrochen = true;
            break;
        }
        // step 1 keeps a list holding a pair no other counted list holds;
        // step 2 takes one holding a pair counted more than the maximum
        bool markieren = art == 1;
        sp.inhalt.paare.ForEach([&](int p) {
            const int a = anz[static_cast<size_t>(p)];
            if (art == 1 && a == 1)
                markieren = false;
            else if (art == 2 && a > maximum)
                markieren = true;
        });
        if (!markieren) {
            sp.farbe = Farbe::Grau;
            continue;
        }
        sp.farbe = art == 1 ? Farbe::Gruen : Farbe::Rot;
        zaehleSpalte(n, -1);
        ++r.markiert;
        if (s.markiert)
            s.markiert(n, r.markiert);
    }
    return r;
}

// Fractions are cut off, so 2.7 gives 2 and 0.9 gives 0. The cap at 1e9 keeps the conversion
// within int.
int MaximumAus(const std::string& text)
{
    const std::string t(vb::Trim(text));
    if (t.empty() || !(std::isdigit(static_cast<unsigned char>(t[0])) || t[0] == '-' || t[0] == '+'))
        return 0;
    const double v = vb::Val(t);
    return v >= 1 ? static_cast<int>(std::min(v, 1e9)) : 0;
}

// ---------------------------------------------------------------- Beste 2 / Beste X

std::vector<int> ErgebnisTeile(const std::string& ergebnis)
{
    std::vector<int> out;
    for (const auto& part : vb::Split(ergebnis, ';'))
        out.push_back(static_cast<int>(vb::ValLong(std::string(part))));
    return out;
}

// Compares every two grey columns. The strict comparison keeps the leftmost combination among
// equals, and starting at 0 leaves the text empty when no pair is covered.
std::string Tabelle::BesteZwei() const
{
    int best = 0;
    std::string out;
    for (int i = 1; i < Spalten(); ++i) {
        if (S(i).farbe != Farbe::Grau)
            continue;
        for (int j = i + 1; j <= Spalten(); ++j) {
            if (S(j).farbe != Farbe::Grau)
                continue;
            const int n = Vereinigt(S(i).inhalt.paare, S(j).inhalt.paare);
            if (n > best) {
                best = n;
                out = Vierstellig(n) + ";" + std::to_string(i) + ";" + std::to_string(j);
            }
        }
    }
    return out;
}

// Rebuilds the union of the chosen lists from their column numbers, then tries each remaining grey
// column. From "0412;3;7", column 9 reaching 530 pairs gives "0530;3;7;9". The text passed in must
// hold at least its count part.
std::string Tabelle::NaechsteBeste(const std::string& ergebnis) const
{
    const std::vector<int> teile = ErgebnisTeile(ergebnis);
    PaarSatz gewaehlt;
    for (size_t i = 1; i < teile.size(); ++i)
        if (teile[i] >= 1 && teile[i] <= Spalten())
            gewaehlt |= S(teile[i]).inhalt.paare;
    int best = 0;
    std::string out;
    for (int c = 1; c <= Spalten(); ++c) {
        if (S(c).farbe != Farbe::Grau || std::find(teile.begin() + 1, teile.end(), c) != teile.end())
            continue;
        // A list that adds nothing can still win, because the union is compared with 0 at first
        // and not with the previous count. Once pairs are covered, the search thus ends only when
        // no grey column is left.
        const int n = Vereinigt(gewaehlt, S(c).inhalt.paare);
        if (n > best) {
            best = n;
            // Position 5 skips the old count and its semicolon, keeping just the column numbers.
            out = Vierstellig(n) + ";" + (ergebnis.size() > 5 ? ergebnis.substr(5) : std::string()) + ";" +
                  std::to_string(c);
        }
    }
    return out;
}

// A number outside the table gets an empty title but is still listed, so both lines keep the same
// number of entries.
std::string Tabelle::ErgebnisText(const std::string& ergebnis) const
{
    const std::vector<int> teile = ErgebnisTeile(ergebnis);
    std::string titel, nummern;
    for (size_t i = 1; i < teile.size(); ++i) {
        titel += (teile[i] >= 1 && teile[i] <= Spalten() ? S(teile[i]).titel : std::string()) + ";";
        nummern += std::to_string(teile[i]) + ";";
    }
    return "Die höchste Anzahl = " + std::to_string(teile.empty() ? 0 : teile[0]) + "     " + kCrLf +
           "gefunden in den Tipplisten:" + kCrLf + titel + kCrLf + kCrLf + "Spalten-Nr.: " + kCrLf + nummern + kCrLf +
           kCrLf + kFortfahren;
}

// The cap is the smaller of the overall maximum and n times the first list's value: with 150 per
// list and a maximum of 1000, two lists show 300.
std::string Tabelle::PaareTitel(int n) const
{
    const int64_t m = std::min<int64_t>(paarMaximum, n * paareProListe);
    return "2er-Kombis in " + std::to_string(n) + " Tipplisten (max. " + ModTools::FormatAnzahl(m) + ")";
}

namespace {

void Status(const BesteFenster& f, const std::string& text)
{
    if (f.status)
        f.status(text);
}

void Sanduhr(const BesteFenster& f, bool on)
{
    if (f.sanduhr)
        f.sanduhr(on);
}

void Schwarz(Tabelle& t, const BesteFenster& f, int k)
{
    t.S(k).farbe = Farbe::Schwarz;
    if (f.schwarz)
        f.schwarz(k);
}

int zeige(const BesteFenster& f, const std::string& text, int buttons, const std::string& title)
{
    return f.box ? f.box(text, buttons, title) : mb::vbNo;
}

// Adds one list to the chain and blackens its column, which takes it out of later searches without
// removing it from anz. Returns "" when no list was found, after telling the user.
std::string NaechsteListe(Tabelle& t, const BesteFenster& f, const std::string& ergebnis)
{
    const size_t gewaehlt = ErgebnisTeile(ergebnis).size() - 1;
    Status(f, "Suche BESTE " + std::to_string(gewaehlt + 1) + ", bitte warten...");
    Sanduhr(f, true);
    const std::string neu = t.NaechsteBeste(ergebnis);
    Sanduhr(f, false);
    Status(f, "");
    if (neu.empty()) {
        zeige(f, "Es konnte kein weiteres Ergebnis ermittelt werden.", mb::vbOKOnly | mb::vbExclamation,
                       "Suchfunktion BesteX beendet");
        return {};
    }
    const std::vector<int> teile = ErgebnisTeile(neu);
    Schwarz(t, f, teile.back());
    if (teile[0] == t.paarMaximum) {
        const char* const frage = "Das 2er-Maximum aller Tipplisten wurde ermittelt.\r\n"
                                  "Wenn Sie weitere BesteX suchen möchten, werden im Anschluß\r\n"
                                  "alle bisher ermittelten BestenX(- schwarz) ausgeblendet\r\n"
                                  "und der Vorgang BesteX startet erneut mit der Suche nach\r\n"
                                  "den Besten 2 in den verbliebenen, sichtbaren Tipplisten.\r\n\r\n"
                                  "Möchten Sie weitere BesteX suchen?";
        if (zeige(f, frage, mb::vbYesNo | mb::vbQuestion,
                           " Maximum " + std::to_string(t.paarMaximum) + " erreicht") == mb::vbYes) {
            // Hiding comes before the new search starts. That search runs to its end, with its own
            // messages, before this call returns its result.
            if (f.markierteAusblenden)
                f.markierteAusblenden();
            BesteSuchen(t, f);
        }
    }
    return neu;
}

} // namespace

// Columns turn black as soon as they are found, before the question is asked, so answering No
// leaves them black.
void BesteSuchen(Tabelle& t, const BesteFenster& f)
{
    Status(f, "Suche Beste 2, bitte warten...");
    Sanduhr(f, true);
    std::string ergebnis = t.BesteZwei();
    Sanduhr(f, false);
    Status(f, "");
    if (ergebnis.empty()) {
        zeige(f, "Es konnten keine 2 Tipplisten ermittelt werden!", mb::vbOKOnly | mb::vbExclamation,
                       "Suchfunktion vorzeitig beendet");
        return;
    }
    const std::vector<int> teile = ErgebnisTeile(ergebnis);
    const int i = teile[1], j = teile[2];
    Schwarz(t, f, i);
    Schwarz(t, f, j);
    const std::string text = "Die höchste Anzahl = " + ergebnis.substr(0, 4) + "     " + kCrLf +
                             "gefunden in den Tipplisten:" + kCrLf + t.S(i).titel + " u. " + t.S(j).titel + kCrLf +
                             kCrLf + "Spalten-Nr.: " + std::to_string(i) + " u. " + std::to_string(j) + kCrLf + kCrLf +
                             kFortfahren;
    if (zeige(f, text, mb::vbYesNo | mb::vbQuestion, t.PaareTitel(2)) != mb::vbYes)
        return;
    // k is the number of lists chosen after the pass. Each pass feeds the previous text back in,
    // and the last one informs instead of asking.
    for (int k = 3; k <= kBesteXMax; ++k) {
        ergebnis = NaechsteListe(t, f, ergebnis);
        if (ergebnis.empty())
            return;
        std::string msg = t.ErgebnisText(ergebnis);
        if (k < kBesteXMax) {
            if (zeige(f, msg, mb::vbYesNo | mb::vbQuestion, t.PaareTitel(k)) != mb::vbYes)
                return;
            continue;
        }
        // The question stands at the end of the text, so rfind hits it even if a list title
        // contained the same words.
        msg.replace(msg.rfind(kFortfahren), std::string(kFortfahren).size(), "ENDE DER SUCHFUNKTION!");
        zeige(f, msg, mb::vbOKOnly | mb::vbExclamation, "Ende der Suche nach BESTE X");
    }
}

} // namespace modZweierListing
