/*
 * Reads and writes numbers as text with given decimal and grouping marks, independent of the C
 * locale. Lese knows its marks from the Notation, rewrites the text in C form and leaves the
 * conversion to AusC. ZerlegeBetrag instead works out from the text itself which mark is which and
 * returns the digits as a Betrag, whose Wert also goes through AusC. SchreibeBetrag writes those
 * digits back unrounded, while Schreibe and SchreibeKurz format a double.
 */
#include "core/Zahlnotation.h"

#include "core/VbRuntime.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace zahlnotation {

namespace {

constexpr std::string_view kApostroph = "'";
constexpr std::string_view kApostrophTypo = "\xE2\x80\x99";  // U+2019

// Length of the grouping mark at the start of `s`, 0 when none stands there.
size_t znGruppeAn(std::string_view s, std::string_view gruppe)
{
    if (gruppe.empty())
        return 0;
    // Either apostrophe as the grouping mark accepts both forms in the text, though they differ in
    // length (1 and 3 bytes).
    if (IstApostroph(gruppe)) {
        if (s.starts_with(kApostroph))
            return kApostroph.size();
        if (s.starts_with(kApostrophTypo))
            return kApostrophTypo.size();
        return 0;
    }
    return s.starts_with(gruppe) ? gruppe.size() : 0;
}

} // namespace

bool IstApostroph(std::string_view gruppe) { return gruppe == kApostroph || gruppe == kApostrophTypo; }

// Converts the leading number in C form and ignores what follows it; a text without one gives 0.
// Callers that must refuse trailing characters, such as Lese, check them beforehand.
double AusC(std::string_view text)
{
    bool minus = false;
    // from_chars takes no leading '+', so the sign is handled here and put back at the end.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        minus = text.front() == '-';
        text.remove_prefix(1);
    }
    // a second sign is no number, as for strtod
    if (text.empty() || text.front() == '+' || text.front() == '-')
        return 0;
    double v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v, std::chars_format::general);
    // from_chars leaves v unchanged when the value does not fit, so the sign of the exponent
    // decides: "1e-999" gives 0 and "1e999" infinity.
    if (ec == std::errc::result_out_of_range) {
        const size_t e = text.find_first_of("eE");
        const bool klein = e != std::string_view::npos && e + 1 < text.size() && text[e + 1] == '-';
        v = klein ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (ec != std::errc()) {
        return 0;
    }
    return minus ? -v : v;
}

std::optional<double> LeseC(std::string_view text) { return Lese(text, kPunkt); }

// Strict counterpart to vb::Val: the whole text must be a number, otherwise there is no value.
// With "'" as grouping and "," as decimal mark, "1'234,5" becomes "1234.5" for AusC. Where
// grouping marks stand is not checked, so "1'2" reads as 12. A number too large for a double comes
// back as infinity.
std::optional<double> Lese(std::string_view text, Notation n)
{
    const std::string_view s = vb::TrimBlanks(text);
    std::string c;
    c.reserve(s.size());
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        c += s[i++];
    bool ziffern = false, dezimal = false;
    // If both marks are the same, it counts as the decimal mark; grouping is then not looked for.
    // After the decimal mark no grouping is accepted either, so such a text ends the loop early
    // and is refused below.
    const bool gruppeGleichDezimal = n.gruppe == n.dezimal;
    while (i < s.size()) {
        const char ch = s[i];
        if (ch >= '0' && ch <= '9') {
            c += ch;
            ziffern = true;
            ++i;
        } else if (!dezimal && !n.dezimal.empty() && s.substr(i).starts_with(n.dezimal)) {
            c += '.';
            dezimal = true;
            i += n.dezimal.size();
        } else if (size_t g = dezimal || gruppeGleichDezimal ? 0 : znGruppeAn(s.substr(i), n.gruppe)) {
            i += g;
        } else {
            break;
        }
    }
    if (!ziffern)
        return std::nullopt;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        c += 'e';
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            c += s[j++];
        const size_t k0 = j;
        while (j < s.size() && s[j] >= '0' && s[j] <= '9')
            c += s[j++];
        // An exponent without digits makes the text invalid, unlike in Val, which keeps the number
        // before it.
        if (j == k0)
            return std::nullopt;
        i = j;
    }
    if (i != s.size())
        return std::nullopt;
    return AusC(c);
}

// Length of a blank grouping mark at the start of `s`: a blank, a no-break
// space (U+00A0), a narrow no-break space (U+202F) or a thin space (U+2009).
size_t znBlankAn(std::string_view s)
{
    if (s.starts_with(' '))
        return 1;
    for (std::string_view b : {std::string_view("\xC2\xA0"), std::string_view("\xE2\x80\xAF"), std::string_view("\xE2\x80\x89")})
        if (s.starts_with(b))
            return b.size();
    return 0;
}

double Betrag::Wert() const
{
    std::string c;
    c.reserve(ganz.size() + bruch.size() + 2);
    if (minus)
        c += '-';
    c += ganz;
    if (!bruch.empty()) {
        c += '.';
        c += bruch;
    }
    return AusC(c);
}

namespace {

// A run of digits and the mark after it: '\'', ' ', '.' or ',', 0 at the end.
struct Teil {
    std::string_view ziffern;
    char marke = 0;
};

// The part from `i` on, `i` then behind its mark; none without digits (a
// mark first or last) or at anything but a digit or a mark.
std::optional<Teil> znTeil(std::string_view s, size_t& i)
{
    const size_t start = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9')
        ++i;
    if (i == start)
        return std::nullopt;
    Teil t{s.substr(start, i - start)};
    if (i == s.size())
        return t;
    // Both apostrophes are recorded as '\'' and the different blanks as ' ', so a text may mix
    // forms of one kind without counting as two kinds of grouping. lang holds the real byte length
    // to step over.
    size_t lang = 0;
    if (s[i] == '.' || s[i] == ',')
        t.marke = s[i], lang = 1;
    else if (size_t a = znGruppeAn(s.substr(i), kApostroph))
        t.marke = '\'', lang = a;
    else if (size_t l = znBlankAn(s.substr(i)))
        t.marke = ' ', lang = l;
    else
        return std::nullopt;
    i += lang;
    return t;
}

} // namespace

// Two passes over the parts and no list of them: amounts are read by the
// thousand (every cell of a draws text).
std::optional<Betrag> ZerlegeBetrag(std::string_view text)
{
    // The first pass checks the form, counts the marks and keeps the first and last part; the
    // second checks the groups and joins the whole digits. An empty text or a lone sign fails at
    // the first part.
    std::string_view s = vb::TrimBlanks(text);
    Betrag b;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        b.minus = s.front() == '-';
        s.remove_prefix(1);
    }
    size_t marken = 0, punkte = 0, kommas = 0;
    bool nurGruppe = false;   // an apostrophe or a blank is never a decimal mark
    char letzte = 0;
    std::string_view erster, letzter;
    for (size_t i = 0;;) {
        const auto t = znTeil(s, i);
        if (!t)
            return std::nullopt;
        if (marken == 0)
            erster = t->ziffern;
        letzter = t->ziffern;
        if (!t->marke)
            break;
        ++marken;
        punkte += t->marke == '.';
        kommas += t->marke == ',';
        nurGruppe |= t->marke == '\'' || t->marke == ' ';
        letzte = t->marke;
    }
    // which mark separates the decimals, if any
    char dezimal = 0;
    // With both marks present the last one separates the decimals: "1.234,56" and "1,234.56" both
    // mean 1234.56. A single comma without a point is always decimal, so "1,234" is 1.234. A
    // single point is grouping only in the shape of "1.234", which is 1234; "0.125", "1.5" and
    // "1234.567" are decimal. Several points, or several commas, without the other mark are
    // grouping.
    if (punkte && kommas)
        dezimal = letzte;
    else if (kommas == 1)
        dezimal = ',';
    else if (punkte == 1 && (nurGruppe || letzter.size() != 3 || erster == "0" || marken > 1 || erster.size() > 3))
        dezimal = '.';
    const size_t gruppen = dezimal ? marken - 1 : marken;
    // This refuses "1,234'567", where the comma is decimal but an apostrophe follows it.
    if (dezimal && letzte != dezimal)
        return std::nullopt;   // a grouping mark after the decimals
    char gruppe = 0;
    for (size_t k = 0, i = 0; k <= gruppen; ++k) {
        // The first pass has already read these same parts, so znTeil has a value here. The loop
        // stops before the decimals.
        const Teil t = *znTeil(s, i);
        if (k < gruppen) {
            if (gruppe && t.marke != gruppe)
                return std::nullopt;   // two kinds of grouping
            gruppe = t.marke;
        }
        // Once there is grouping, the first part has 1 to 3 digits and each further one exactly 3:
        // "12.34.567" is refused. Without grouping any length will do.
        if (gruppen > 0 && (k == 0 ? t.ziffern.size() > 3 : t.ziffern.size() != 3))
            return std::nullopt;
        b.ganz += t.ziffern;
    }
    if (gruppe && gruppe == dezimal)
        return std::nullopt;
    if (dezimal)
        b.bruch = letzter;
    b.dezimal = dezimal != 0;
    b.gruppe = gruppe;
    b.marke = dezimal;
    return b;
}

std::optional<double> LeseBetrag(std::string_view text)
{
    if (auto b = ZerlegeBetrag(text))
        return b->Wert();
    return std::nullopt;
}

std::string SchreibeBetrag(const Betrag& b, Notation n)
{
    // Works on the digits, not on a double, so trailing zeros and long amounts come out as read:
    // "1234,50" keeps its last 0.
    std::string out;
    out.reserve(b.ganz.size() * (1 + n.gruppe.size()) + b.bruch.size() + n.dezimal.size() + 1);
    if (b.minus)
        out += '-';
    const size_t len = b.ganz.size();
    for (size_t i = 0; i < len; ++i) {
        out += b.ganz[i];
        // rest counts the digits still to come; a mark follows when it is a multiple of 3 above
        // zero: "1234567" gets one after the 1 (rest 6) and after the 4 (rest 3).
        const size_t rest = len - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += n.gruppe;
    }
    if (b.dezimal) {
        out += n.dezimal;
        out += b.bruch;
    }
    return out;
}

// Narrows a notation to marks that ZerlegeBetrag tells apart. A decimal mark other than "."
// becomes ",". A comma as grouping is dropped, because "1,234" would be read back as 1.234. The
// grouping returned is still the caller's view.
Notation Lesbar(Notation n)
{
    const std::string_view dezimal = n.dezimal == "." ? std::string_view(".") : std::string_view(",");
    const bool gruppeLesbar = (n.gruppe == "." && dezimal == ",") || IstApostroph(n.gruppe);
    return {gruppeLesbar ? n.gruppe : std::string_view(), dezimal};
}

std::string Schreibe(double v, int nachkomma, Notation n)
{
    if (nachkomma < 0)
        nachkomma = 0;
    // The largest double has 309 digits before the point, so a very large value with many decimals
    // may not fit; the result is then an empty string.
    char buf[400];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, nachkomma);
    if (ec != std::errc())
        return {};
    std::string_view s(buf, static_cast<size_t>(end - buf));
    bool minus = false;
    if (!s.empty() && s.front() == '-') {
        minus = true;
        s.remove_prefix(1);
    }
    // "inf" and "nan" leave here, since the code below would add a decimal mark to them.
    if (!std::isfinite(v))
        return std::string(minus ? "-" : "") + std::string(s);
    std::string_view ganz = s, bruch;
    if (const size_t p = s.find('.'); p != std::string_view::npos) {
        ganz = s.substr(0, p);
        // The decimals were already rounded by to_chars, so a carry is included: 999.996 with 2
        // decimals arrives as "1000.00" and is grouped as such.
        bruch = s.substr(p + 1);
    }
    // a value that rounds to zero keeps no sign
    if (minus && s.find_first_not_of("0.") == std::string_view::npos)
        minus = false;
    std::string out;
    out.reserve(s.size() + s.size() / 3 * n.gruppe.size() + 2);
    if (minus)
        out += '-';
    const size_t len = ganz.size();
    for (size_t i = 0; i < len; ++i) {
        out += ganz[i];
        const size_t rest = len - 1 - i;
        if (rest > 0 && rest % 3 == 0)
            out += n.gruppe;
    }
    if (nachkomma > 0) {
        out += n.dezimal;
        out += bruch;
    }
    return out;
}

// Here stellen counts significant digits, not decimals, and large values turn to exponent form:
// 1234567 with 3 gives "1.23e+06". No grouping is written, and a result longer than the buffer
// gives an empty string.
std::string SchreibeKurz(double v, int stellen, std::string_view dezimal)
{
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, stellen < 1 ? 1 : stellen);
    if (ec != std::errc())
        return {};
    std::string out(buf, end);
    if (const size_t p = out.find('.'); p != std::string::npos)
        out.replace(p, 1, dezimal);
    return out;
}

} // namespace zahlnotation
