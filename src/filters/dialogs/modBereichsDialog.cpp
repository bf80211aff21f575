/*
 * Computes everything the two list dialogs need apart from their windows: a Def carries the
 * limits, texts and value function, so both dialogs share the same code. The combination tables
 * are built at compile time and feed Soll, while CountIst tallies the draw file; Auswahl compares
 * the two at index value minus minimum. A typed or selected list goes through Normalisiere, and
 * FuerMakro turns it into the text to save. SchreibeMakro adds no check of its own, so FuerMakro
 * has to run first.
 */
#include "filters/dialogs/modBereichsDialog.h"

#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/VbRuntime.h"
#include "core/modSubroutinen.h"
#include "filters/dialogs/modFilterAnalyse.h"
#include "filters/modGetFilterFile.h"
#include "filters/modMAKRO.h"

#include <algorithm>
#include <array>

namespace modBereichsDialog {

namespace {

constexpr double kKombinationen = 2118760.0;

// Sets of five different numbers of 1..50 per sum 15..240.
constexpr std::array<int32_t, 226> summenTabelle()
{
    // c[k][s]: sets of k numbers with sum s, built number by number
    std::array<std::array<int32_t, 241>, 6> c{};
    // The one empty set has sum 0; every other count grows from this entry.
    c[0][0] = 1;
    // k runs downwards so that c[k - 1] does not yet contain z when it is read. Upwards, z could
    // enter the same set twice and the counts would include repeated numbers.
    for (int z = 1; z <= 50; ++z)
        for (int k = 5; k >= 1; --k)
            for (int s = 240; s >= z; --s)
                c[k][s] += c[k - 1][s - z];
    std::array<int32_t, 226> t{};
    for (int s = 15; s <= 240; ++s)
        t[s - 15] = c[5][s];
    return t;
}

// Combinations per bandwidth 5..50: the smallest number a runs 1..51-w, the
// largest is a+w-1, three of the w-2 numbers between are chosen.
constexpr std::array<int32_t, 46> breitenTabelle()
{
    std::array<int32_t, 46> t{};
    for (int w = 5; w <= 50; ++w) {
        // The product of three consecutive numbers divides by 6 without remainder. For w = 39, m
        // is 37, so 37 * 36 * 35 / 6 = 7770 choices times 12 starting numbers give 93240.
        const int64_t m = w - 2;
        t[w - 5] = static_cast<int32_t>((51 - w) * (m * (m - 1) * (m - 2) / 6));
    }
    return t;
}

constexpr auto kSummen = summenTabelle();
constexpr auto kBreiten = breitenTabelle();
// Index 112 is sum 127 and index 113 is sum 128. They match because replacing each number n by 51
// - n turns sum s into 255 - s. A wrong table stops the build here.
static_assert(kSummen[0] == 1 && kSummen[112] == 26476 && kSummen[113] == 26476);
static_assert(kBreiten[0] == 46 && kBreiten[34] == 93240 && kBreiten[45] == 17296);

// Def points to a vector, hence these copies. They are filled during program start, so a static
// initialiser in another file must not rely on them.
const std::vector<int32_t> kSummenWerte(kSummen.begin(), kSummen.end());
const std::vector<int32_t> kBreitenWerte(kBreiten.begin(), kBreiten.end());

// The values are positional and must follow the member order of Def. With 127 and 128 as inner
// limits the ends of the range cannot cross; the 13 menu entries reach up to "more than 8 times".
const Def kF07{7,
               "F07",
               "txtZahlensummen",
               15,
               240,
               127,
               128,
               15,
               modGetFilterFile::FilterValueF07,
               "Zahlensumme",
               "Zahlensummen",
               13,
               true,
               true,
               true,
               " Zahlensumme übertragen ",
               "F07-Zahlensummen (Bereich: 15-240)",
               "in 15er Schritten\r\ndiese Funktion erreichen Sie auch über die Plus-/Minus- Taste Ihrer Tastatur.",
               "der sichtbaren Zahlensummen in Abhängigkeit der gewählten Option 'alle', 'gerade' oder 'ungerade'",
               &kSummenWerte};

// Both inner limits are 24, so the range can shrink to that single value. The 15 menu entries
// reach up to "more than 10 times".
const Def kF13{13,
               "F13",
               "txtBandbreiten",
               5,
               50,
               24,
               24,
               5,
               modGetFilterFile::FilterValueF13,
               "Bandbreite",
               "Bandbreiten",
               15,
               false,
               false,
               false,
               " Bandbreiten gewählt",
               "F13-Bandbreite (Bereich: 5-50)",
               "diese Funktion erreichen Sie auch über die Plus-/Minus- Taste Ihrer Tastatur.",
               "der sichtbaren Bandbreiten in Abhängigkeit der gewählten Option 'alle', 'gerade' oder 'ungerade'",
               &kBreitenWerte};

bool istLeer(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The parts are views into the caller's text, which has to outlive them. Runs of blanks and blanks
// at either end produce no empty part.
std::vector<std::string_view> teile(std::string_view text)
{
    std::vector<std::string_view> t;
    size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && istLeer(text[i]))
            ++i;
        const size_t a = i;
        while (i < text.size() && !istLeer(text[i]))
            ++i;
        if (i > a)
            t.push_back(text.substr(a, i - a));
    }
    return t;
}

} // namespace

const Def& F07()
{
    return kF07;
}

const Def& F13()
{
    return kF13;
}

const Def* Dialog(int filter)
{
    return filter == 7 ? &kF07 : filter == 13 ? &kF13 : nullptr;
}

Ist CountIst(const Def& d, const std::string& ziehungsDatei)
{
    Ist e;
    // Sized and zeroed before the file is opened, so a missing file still gives one zero per
    // value.
    e.ist.assign(static_cast<size_t>(d.Anzahl()), 0);
    RecordFile<ZiehungSatz> f;
    if (!f.Open(ziehungsDatei, true))
        return e;
    const int64_t n = f.Count();
    std::vector<ZiehungSatz> recs(static_cast<size_t>(std::max<int64_t>(n, 0)));
    // The vector shrinks to the records really read; a negative result counts as none.
    recs.resize(static_cast<size_t>(std::max<int64_t>(f.ReadBlock(1, recs.data(), n), 0)));
    // Records skipped below are included here, so the sum of the tallies can be smaller than this
    // number, which Soll takes as its factor.
    e.ziehungen = static_cast<int64_t>(recs.size());
    if (!recs.empty())
        e.stand = recs.back().DatumText();
    for (const auto& r : recs) {
        uint8_t z[5];
        if (!modFilterAnalyse::Gueltig(r.Zahlen, z))
            continue;
        const int w = d.wert(r.Zahlen);
        // Guards the index: a value outside the dialog's range is left out instead of being
        // written past the vector.
        if (w >= d.minimum && w <= d.maximum)
            ++e.ist[static_cast<size_t>(w - d.minimum)];
    }
    return e;
}

Werte Soll(const Def& d, int64_t ziehungen)
{
    Werte s(static_cast<size_t>(d.Anzahl()), 0);
    // The product is formed in 64 bits before the division. Sum 127 over 1000 draws: 26476 * 1000
    // / 2118760 = 12.49, stored as 12.
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<int32_t>(static_cast<double>(int64_t{(*d.kombi)[i]} * ziehungen) / kKombinationen);
    return s;
}

Bereich Voll(const Def& d)
{
    return {d.minimum, d.maximum};
}

Bereich ZoomIn(const Def& d, Bereich b)
{
    // Each end is tested alone, so one can stop while the other still moves. In F07 the lower end
    // goes 15, 30 and so on to 120 and stays there, as 135 exceeds 127.
    if (b.lo + d.schritt <= d.unteresMax)
        b.lo += d.schritt;
    if (b.hi - d.schritt >= d.oberesMin)
        b.hi -= d.schritt;
    return b;
}

Bereich ZoomOut(const Def& d, Bereich b)
{
    // The outer limits need not be reached: in F13, starting from 24-24, the range stops at 9-49,
    // since 4 and 54 lie outside.
    if (b.lo - d.schritt >= d.minimum)
        b.lo -= d.schritt;
    if (b.hi + d.schritt <= d.maximum)
        b.hi += d.schritt;
    return b;
}

Bereich Home(const Def& d)
{
    return ZoomOut(d, ZoomIn(d, Voll(d)));
}

Bereich End(const Def& d)
{
    // For F07 this runs 127-128, 112-143 and back to 127-128.
    return ZoomIn(d, ZoomOut(d, {d.unteresMax, d.oberesMin}));
}

std::string BereichsVorschlag(const Def& d, std::string_view liste)
{
    const std::string_view t = vb::Trim(liste);
    // A list of up to ten characters proposes the full range.
    if (t.size() <= 10)
        return std::to_string(d.minimum) + "-" + std::to_string(d.maximum);
    // Takes the first and last part, not the smallest and largest: "67 70 90 177" gives "67-177".
    // Without a blank both searches fail and the whole text appears on both sides.
    return std::string(t.substr(0, t.find(' '))) + "-" + std::string(t.substr(t.rfind(' ') + 1));
}

std::string BereichsFrage(const Def& d)
{
    const auto z = [](int v) { return std::to_string(v); };
    return "Gültige Werte für das Minimum liegen im Bereich " + z(d.minimum) + "-" + z(d.unteresMax) +
           "\r\nGültige Werte für das Maximum liegen im Bereich " + z(d.oberesMin) + "-" + z(d.maximum) +
           "\r\nGültige Eingabe ist z.B. 67-177\r\nUngültige Eingaben werden ignoriert.\r\n\r\n"
           "Welcher Bereich soll angezeigt werden?";
}

std::optional<Bereich> BereichAusEingabe(const Def& d, std::string_view antwort, Bereich b)
{
    const std::string_view t = vb::Trim(antwort);
    const size_t strich = t.find('-');
    if (strich == std::string_view::npos)
        return std::nullopt;
    const std::string_view zweiter = t.substr(strich + 1);
    const double a = vb::Val(t.substr(0, strich));
    // A second dash ends the number, so "67-177-200" is read as 67 and 177.
    const double z = vb::Val(zweiter.substr(0, zweiter.find('-')));
    // Testing the double first keeps huge input away from the conversion. The clamp then catches
    // rounding: in F07 127.6 passes, rounds to 128 and becomes 127. An end that fails its test
    // keeps its old value, and the range is still returned.
    if (a > d.minimum - 1 && a < d.maximum + 1 && a < d.oberesMin)
        b.lo = std::clamp<int>(vb::CLng(a), d.minimum, d.unteresMax);
    if (z > d.minimum - 1 && z < d.maximum + 1 && z > d.unteresMax)
        b.hi = std::clamp<int>(vb::CLng(z), d.oberesMin, d.maximum);
    return b;
}

// Applying this to its own result changes nothing, so a text may safely be normalised repeatedly.
std::string Normalisiere(const Def& d, std::string_view text)
{
    std::string out;
    for (std::string_view teil : teile(text)) {
        const double v = vb::Val(teil);
        // beyond the 32-bit range a rounded value would be clamped into it
        if (v < d.minimum - 1 || v > d.maximum + 1)
            continue;
        // Range is checked again after rounding: in F07 14.6 becomes 15 and stays, 14.4 becomes 14
        // and is dropped.
        const int w = vb::CLng(v);
        if (w >= d.minimum && w <= d.maximum)
            out += std::to_string(w) + " ";
    }
    return out;
}

bool NormalisiertBeimTippen(std::string_view text)
{
    // Waiting for the blank protects a half-typed number: the "1" of "120" is below the minimum
    // and would vanish.
    return !text.empty() && text.back() == ' ';
}

bool NormalisiertBeimSetzen(const Def& d, std::string_view text)
{
    if (d.gesetztNormalisieren)
        return vb::Trim(text).size() > 2;
    return NormalisiertBeimTippen(text);
}

int Eintraege(std::string_view text)
{
    const std::string_view t = vb::Trim(text);
    if (t.empty())
        return 0;
    // Counts blanks, so the text should have single blanks between entries, as Normalisiere leaves
    // them.
    return static_cast<int>(std::count(t.begin(), t.end(), ' ')) + 1;
}

std::vector<int> Auswahl(const Def& d, int n, Bereich b, const Werte& ist, const Werte& soll, bool sollIst)
{
    std::vector<int> out;
    // Clipping to the dialog's limits keeps the index below from going negative.
    for (int w = std::max(b.lo, d.minimum); w <= std::min(b.hi, d.maximum); ++w) {
        const size_t i = static_cast<size_t>(w - d.minimum);
        const int32_t is = i < ist.size() ? ist[i] : 0;
        const int32_t so = i < soll.size() ? soll[i] : 0;
        bool nimm = false;
        if (n >= 1 && n <= 3) {
            nimm = n == 1 || (n == 2 && w % 2 == 0) || (n == 3 && w % 2 != 0);
            // Strictly greater: a value drawn 12 times with an expected 12 is not taken.
            if (sollIst)
                nimm = nimm && is > so;
        } else if (n == 4) {
            nimm = is == 0;
        } else if (n >= 5 && n <= d.menuEintraege) {
            // Entry 5 takes values drawn more than 0 times, entry 6 more than once. MenuCaption
            // uses the same n - 5, so both must change together.
            nimm = is > n - 5;
        }
        if (nimm)
            out.push_back(w);
    }
    return out;
}

std::string AlsListe(const std::vector<int>& werte)
{
    std::string s;
    for (int w : werte)
        s += (s.empty() ? "" : " ") + std::to_string(w);
    return s;
}

std::string MenuCaption(int n)
{
    switch (n) {
    case 1:
        return "alle Zahlen";
    case 2:
        return "gerade Zahlen";
    case 3:
        return "ungerade Zahlen";
    case 4:
        return "bisher nicht gezogen";
    default:
        return "mehr als " + std::to_string(n - 5) + " mal gezogen";
    }
}

std::string MenuKey(int n)
{
    return n == 1 ? "btnALL" : n == 2 ? "btnEven" : n == 3 ? "btnOdd" : "";
}

Speicherliste FuerMakro(const Def& d, std::string_view liste)
{
    Speicherliste s;
    // Normalising comes before the checks, so a text holding nothing but out-of-range numbers
    // counts as empty.
    s.text = std::string(vb::Trim(Normalisiere(d, liste)));
    if (s.text.empty())
        s.fehler = std::string("Es sind keine ") + d.mehrzahl +
                   " gewählt.\r\nEine leere Liste wird nicht gespeichert; das Makro bleibt unverändert.";
    else if (s.text.size() > kMaxMakroText)
        s.fehler = std::string("Die Liste der ") + d.mehrzahl + " ist mit " + std::to_string(s.text.size()) +
                   " Zeichen zu lang (höchstens " + std::to_string(kMaxMakroText) +
                   ").\r\nSie wird nicht gespeichert; das Makro bleibt unverändert.";
    // Either text or fehler is filled, never both.
    if (!s.fehler.empty())
        s.text.clear();
    return s;
}

bool SchreibeMakro(const Def& d, const std::string& makroPfad, const std::string& liste, int* err)
{
    return modMAKRO::SaveFilterListe(makroPfad, d.filter, liste, err);
}

std::string LeseMakro(const Def& d, const std::string& makroPfad)
{
    return modMAKRO::ListeAusEinstellungen(modSubroutinen::ReadIni(
        "Einstellungen", modMAKRO::Filter(d.filter).einstellungenKey, "", makroPfad, 1024));
}

} // namespace modBereichsDialog
