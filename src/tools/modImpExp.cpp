#include "tools/modImpExp.h"

#include "core/DigitText.h"
#include "core/ModTools_progress.h"
#include "core/Lesegrenzen.h"
#include "core/TipListStream.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/Processors.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/WriteBehind.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>
#include <thread>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace modImpExp {

namespace fs = std::filesystem;

namespace {


std::string verbinde(const std::string& ordner, const std::string& name)
{
    if (ordner.empty() || ordner.back() == '/' || ordner.back() == '\\')
        return ordner + name;
    return ordner + "/" + name;
}

void impExpZweiStellen(std::string& out, unsigned v)
{
    char z[2];
    out.append(z, static_cast<size_t>(DigitText::Two(z, v) - z));
}

// The nine characters of the IdNr field at p: at least seven digits grouped in
// threes, filled from the right so that only the last nine are ever made.
char* schreibeIdNrFeld(char* p, int32_t idNr, std::string_view tausender)
{
    if (tausender.size() == 1 && idNr >= 0 && idNr < 10000000) {
        // the usual case, "d.ddd.ddd", without the general loop
        const unsigned v = static_cast<unsigned>(idNr);
        const unsigned tausend = v / 1000 % 1000, rest = v % 1000;
        p[0] = static_cast<char>('0' + v / 1000000);
        p[1] = p[5] = tausender[0];
        p[2] = static_cast<char>('0' + tausend / 100);
        DigitText::Two(p + 3, tausend);
        p[6] = static_cast<char>('0' + rest / 100);
        DigitText::Two(p + 7, rest);
        return p + 9;
    }
    char ziffern[24];
    const int n = static_cast<int>(DigitText::Decimal(ziffern, static_cast<uint64_t>(idNr < 0 ? 0 : idNr), 7) - ziffern);
    char* q = p + 9;
    for (int j = 0; j < n && q > p; ++j) {
        if (j > 0 && j % 3 == 0)
            for (size_t c = tausender.size(); c > 0 && q > p; --c)
                *--q = tausender[c - 1];
        if (q > p)
            *--q = ziffern[n - 1 - j];
    }
    while (q > p)
        *--q = '0';
    return p + 9;
}

// The most one line takes beside the tip number's zero padding.
constexpr size_t kImpExpZeileMax = 64;

// Writes the line of one row at p without its trailing blanks; returns the
// end. Room: kImpExpZeileMax + tippNrStellen.
char* schreibeZeile(char* p, const TippSatz& t, int64_t row, int tippNrStellen, const ExportSpalten& sp,
                    std::string_view tausender)
{
    char* const anfang = p;
    if (sp.idNr) {
        p = schreibeIdNrFeld(p, t.IdNr, tausender);
        *p++ = ':';
        *p++ = ' ';
    }
    if (sp.tippNr) {
        p = DigitText::Decimal(p, static_cast<uint64_t>(row), tippNrStellen);
        *p++ = ':';
        *p++ = ' ';
    }
    for (int i = 0; i < 5; ++i)
        if (sp.z[static_cast<size_t>(i)]) {
            p = DigitText::Two(p, t.Zahlen[i]);
            *p++ = ' ';
        }
    for (int i = 0; i < 2; ++i)
        if (sp.s[static_cast<size_t>(i)]) {
            *p++ = ' ';
            p = DigitText::Two(p, t.Eurozahlen[i]);
        }
    while (p > anfang && p[-1] == ' ')
        --p;
    return p;
}

} // namespace

bool ExportSpalten::Any() const
{
    return idNr || tippNr || std::find(z.begin(), z.end(), true) != z.end() ||
           std::find(s.begin(), s.end(), true) != s.end();
}

int Stellen(int64_t n)
{
    int d = 1;
    while (n >= 10) {
        n /= 10;
        ++d;
    }
    return d;
}

std::string IdNrFeld(int32_t idNr, const std::string& tausender)
{
    std::string t(9, '0');
    schreibeIdNrFeld(t.data(), idNr, tausender);
    return t;
}

std::string ExportZeile(const TippSatz& t, int64_t row, int tippNrStellen, const ExportSpalten& spalten,
                        const std::string& tausender)
{
    std::string out(kImpExpZeileMax + static_cast<size_t>(std::max(tippNrStellen, 20)), '\0');
    out.resize(static_cast<size_t>(schreibeZeile(out.data(), t, row, tippNrStellen, spalten, tausender) - out.data()));
    return out;
}

std::string ExportDateiName(const std::string& liste, const std::string& textOrdner)
{
    return verbinde(textOrdner, platform::ReplaceExtension(platform::FileNamePart(liste), ".txt"));
}

Ausgang Exportiere(const std::string& liste, const std::string& ziel, const std::vector<uint8_t>& ticks,
                   ExportSpalten spalten, const std::string& tausender, const RunProgress& fortschritt,
                   const ExportSpaltenStand& spaltenStand, std::string* error, int* systemError)
{
    if (systemError)
        *systemError = 0;
    const TipListStream::ListRows count = TipListStream::CountRows(liste);
    const int64_t n = count.rows;
    if (n < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Tippliste", liste, count.err);
        return Ausgang::Fehler;
    }
    const int stellen = Stellen(n);
    const int64_t k = ModTools::ProgressInterval(static_cast<int32_t>(std::min<int64_t>(n, INT32_MAX)));
    platform::WorkFile out(ziel);
    if (!out.Ok()) {
        if (error)
            *error = out.Error();
        if (systemError)
            *systemError = out.ErrorNumber();
        return Ausgang::Fehler;
    }
    // lines go into a block written whenever it is full, on another thread
    // while the next block is filled
    constexpr size_t kBlock = size_t{1} << 20;
    std::vector<char> bloecke[2];
    for (std::vector<char>& b : bloecke)
        b.resize(kBlock + kImpExpZeileMax + static_cast<size_t>(stellen));
    int aktiv = 0;
    platform::WriteBehind schreiben;
    size_t voll = 0;
    const int64_t tickZeilen = static_cast<int64_t>(ticks.size());
    Ausgang ausgang = Ausgang::Ok;
    std::string why;
    const bool gelesen = TipListStream::ReadBlocks(
        liste,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            for (int64_t i = 0; i < count;) {
                const int64_t r = first + i;
                if (r % k == 0) {
                    if (fortschritt && !fortschritt(r, n)) {
                        ausgang = Ausgang::Gestoppt;
                        return false;
                    }
                    if (spaltenStand)
                        spaltenStand(spalten);
                }
                if (r > tickZeilen) {
                    why = "Die Tippliste hat mehr Tippreihen als beim Laden.";
                    ausgang = Ausgang::Fehler;
                    return false;
                }
                // the rows before the next progress step and within the ticks need no check
                const int64_t ende = std::min({count, i + (k - r % k), tickZeilen - first + 1});
                for (; i < ende; ++i) {
                    if (!ticks[static_cast<size_t>(first + i - 1)])
                        continue;
                    char* const puffer = bloecke[aktiv].data();
                    char* const zeile = puffer + voll;
                    char* e = schreibeZeile(zeile, rows[i], first + i, stellen, spalten, tausender);
                    if (e > zeile) {
                        *e++ = '\r';
                        *e++ = '\n';
                    }
                    voll = static_cast<size_t>(e - puffer);
                    if (voll >= kBlock) {
                        why = schreiben.Then([&out, puffer, voll]() -> std::string {
                            return out.Write(puffer, voll) ? std::string() : out.Error();
                        });
                        if (!why.empty()) {
                            ausgang = Ausgang::Fehler;
                            return false;
                        }
                        aktiv ^= 1;
                        voll = 0;
                    }
                }
            }
            return true;
        },
        &why);
    const std::string zuletzt = schreiben.Wait();
    if (systemError)
        *systemError = out.ErrorNumber();
    if (ausgang != Ausgang::Ok) {
        if (error)
            *error = why;
        return ausgang;
    }
    if (!zuletzt.empty() || !gelesen || !out.Write(bloecke[aktiv].data(), voll) || !out.Commit()) {
        if (error)
            *error = !zuletzt.empty() ? zuletzt : !gelesen ? why : out.Error();
        if (systemError)
            *systemError = out.ErrorNumber();
        return Ausgang::Fehler;
    }
    return Ausgang::Ok;
}

// ---------------------------------------------------------------- import

std::string FormatMeldung()
{
    return "Das gewählte Dateiformat wird nicht unterstürt!\r\n"
           "Import-Zeilen müssen in einem der folgende Formate vorliegen\r\n"
           "\r\n"
           "ID: TippNr: Z1 Z2 Z3 Z4 Z5 €1 €2\r\n"
           "TippNr: Z1 Z2 Z3 Z4 Z5 €1 €2\r\n"
           "Z1 Z2 Z3 Z4 Z5 €1 €2\r\n"
           "Z1 Z2 Z3 Z4 Z5\r\n"
           "ID: TippNr: Z1 Z2 Z3 Z4 Z5\r\n"
           "TippNr: Z1 Z2 Z3 Z4 Z5";
}

std::string AnzeigeText(std::string_view text, bool& gekuerzt, size_t maxBytes)
{
    gekuerzt = false;
    std::string out;
    out.reserve(std::min(text.size(), size_t{1} << 20));
    size_t pos = 0;
    while (pos < text.size()) {
        size_t ende = text.find('\n', pos);
        ende = ende == std::string_view::npos ? text.size() : ende + 1;
        std::string_view zeile = text.substr(pos, ende - pos);
        if (zeile.size() > maxBytes + 2) {
            size_t cut = maxBytes;
            while (cut > 0 && (static_cast<unsigned char>(zeile[cut]) & 0xC0) == 0x80)
                --cut;
            out.append(zeile.substr(0, cut));
            out.append(" ...");
            if (zeile.back() == '\n')
                out.append(zeile.size() >= 2 && zeile[zeile.size() - 2] == '\r' ? "\r\n" : "\n");
            gekuerzt = true;
        } else {
            out.append(zeile);
        }
        pos = ende;
    }
    return out;
}

// A text as it arrives: read on another thread, or there whole. Bytes
// [0, Da()) are there; Bis and Crlf wait for more until the end is known.
class ImpExpQuelle {
public:
    // the whole text, there at once
    ImpExpQuelle(char* d, size_t n) : d_(d), da_(n), ende_(true) {}
    // a text still to come through Dazu and Schluss
    explicit ImpExpQuelle(char* d) : d_(d) {}

    char* Daten() const { return d_; }
    // the bytes there so far; all of them once Fertig()
    size_t Da() const { return da_.load(std::memory_order_acquire); }
    bool Fertig() const { return ende_.load(std::memory_order_acquire); }

    // Waits until [0, pos) is there or the text ends before; how far it is there.
    size_t Bis(size_t pos)
    {
        if (size_t da = Da(); da >= pos || Fertig())
            return std::min(pos, Da());
        std::unique_lock lock(m_);
        cv_.wait(lock, [&] { return Da() >= pos || Fertig(); });
        return std::min(pos, Da());
    }
    // The first CR LF at or after `ab`, npos when the text has none.
    size_t Crlf(size_t ab)
    {
        for (size_t von = ab;;) {
            const size_t bis = Bis(von + (size_t{1} << 20));
            const size_t suche = von > ab ? von - 1 : ab;
            if (bis >= suche + 2)
                if (const void* p = memmemCrlf(d_ + suche, bis - suche))
                    return static_cast<size_t>(static_cast<const char*>(p) - d_);
            if (bis < von + (size_t{1} << 20))
                return std::string::npos;  // the end
            von = bis;
        }
    }
    // the reader's side
    void Dazu(size_t da)
    {
        {
            std::lock_guard lock(m_);
            da_.store(da, std::memory_order_release);
        }
        cv_.notify_all();
    }
    void Schluss()
    {
        {
            std::lock_guard lock(m_);
            ende_.store(true, std::memory_order_release);
        }
        cv_.notify_all();
    }

private:
    static const void* memmemCrlf(const char* p, size_t n)
    {
        for (const char* e = p + n; n >= 2;) {
            const char* cr = static_cast<const char*>(std::memchr(p, '\r', n - 1));
            if (!cr)
                return nullptr;
            if (cr[1] == '\n')
                return cr;
            p = cr + 1;
            n = static_cast<size_t>(e - p);
        }
        return nullptr;
    }

    char* d_;
    std::atomic<size_t> da_{0};
    std::atomic<bool> ende_{false};
    std::mutex m_;
    std::condition_variable cv_;
};

namespace {
// What the cleaning does with a character: 0 keeps it, 1 drops it (the
// thousands marks), 2 counts it as a blank.
constexpr std::array<uint8_t, 256> kImpExpZeichenArt = [] {
    std::array<uint8_t, 256> a{};
    a['.'] = a['\''] = 1;
    a[' '] = a[';'] = a[','] = 2;
    return a;
}();

// The cleaning of the bytes [a, c) of d, written from `out` on (out <= a: it
// only ever shortens): two passes of "two blanks become one" leave a run of
// k blanks as (k + 3) / 4 blanks. The blanks of a run at the end are left
// in `lauf` for the caller. The cleaned bytes' end.
size_t impExpReinige(char* d, size_t a, size_t c, size_t out, size_t& lauf)
{
    for (size_t i = a; i < c; ++i) {
        const char z = d[i];
        const uint8_t art = kImpExpZeichenArt[static_cast<unsigned char>(z)];
        if (art == 0) {
            for (size_t n = (lauf + 3) / 4; n > 0; --n)
                d[out++] = ' ';
            lauf = 0;
            d[out++] = z;
        } else if (art == 2) {
            ++lauf;
        }
    }
    return out;
}

// One line of the text (its bytes [a, c), without the line break) cleaned
// where it lies, as the cleaning of the whole text would leave it up to the
// blanks at its ends, which no field keeps; the cleaned line's end.
size_t impExpReinigeZeile(char* d, size_t a, size_t c)
{
    size_t lauf = 0;
    size_t out = impExpReinige(d, a, c, a, lauf);
    for (size_t n = (lauf + 3) / 4; n > 0; --n)
        d[out++] = ' ';
    return out;
}

// Where the first line in [a, n) ends: the CR of the first line break the
// cleaning would make (a CR, the marks it drops, LF), searched from `such`
// on, with the LF after it in *lf; npos when there is none.
size_t impExpZeilenEnde(const char* d, size_t a, size_t such, size_t n, size_t* lf)
{
    while (such < n) {
        const void* f = std::memchr(d + such, '\n', n - such);
        if (!f)
            return std::string::npos;
        const size_t p = static_cast<size_t>(static_cast<const char*>(f) - d);
        size_t cr = p;
        while (cr > a && kImpExpZeichenArt[static_cast<unsigned char>(d[cr - 1])] == 1)
            --cr;
        if (cr > a && d[cr - 1] == '\r') {
            *lf = p;
            return cr - 1;
        }
        such = p + 1;  // a line feed within the line
    }
    return std::string::npos;
}

// Whether the new bytes [alt, da) of d make a run without a line feed longer
// than an import line can be (its CR counted), `lauf` being the run before
// them; `lauf` then holds the run at the end.
bool impExpLangeZeile(const char* d, size_t alt, size_t da, size_t& lauf)
{
    const size_t grenze = lesegrenzen::kImportText.line + 1;
    const void* erstes = std::memchr(d + alt, '\n', da - alt);
    if (!erstes) {
        lauf += da - alt;
        return lauf > grenze;
    }
    const size_t e = static_cast<size_t>(static_cast<const char*>(erstes) - d);
    size_t rest = e + 1;
    if (lauf + (e - alt) > grenze ||
        platform::LongLineAt(d, e + 1, da, lesegrenzen::kImportText.line, &rest) != std::string::npos)
        return true;
    const void* letztes = ::memrchr(d + rest, '\n', da - rest);
    lauf = da - (letztes ? static_cast<size_t>(static_cast<const char*>(letztes) - d) + 1 : rest);
    return false;
}

// The lines of one stretch of the text as it arrives, each as its bytes
// [a, c) to zeile(a, c) (false from it ends the reading: nothing then). The
// stretch begins at `a` and ends after the CR LF that crlf() names once a
// line reaches past `naechster` (npos: the text's end, whose rest after the
// last line break is a line too). A line longer than `maxZeile` goes to
// zuLang(a) as soon as that is known and ends the reading. The stretch's end.
template <class Crlf, class ZeileFertig, class ZuLang>
std::optional<size_t> impExpLiesZeilen(ImpExpQuelle& q, size_t a, size_t naechster, size_t maxZeile, Crlf&& crlf,
                                       ZeileFertig&& zeile, ZuLang&& zuLang)
{
    const char* const d = q.Daten();
    constexpr size_t kStueck = size_t{1} << 20;
    size_t grenze = std::string::npos;
    bool endeBekannt = naechster == std::string::npos;
    size_t da = q.Bis(a + kStueck), such = a;
    for (;;) {
        size_t lf = 0;
        const size_t cr = impExpZeilenEnde(d, a, such, da, &lf);
        if ((cr == std::string::npos ? da : cr) - a > maxZeile) {
            zuLang(a);
            return std::nullopt;
        }
        if (cr == std::string::npos) {
            const size_t mehr = q.Bis(da + kStueck);
            if (mehr > da) {
                // a line break may lie across the old end
                such = da;
                da = mehr;
                continue;
            }
            // the text's end
            if (!zeile(a, da))
                return std::nullopt;
            return da;
        }
        if (!zeile(a, cr))
            return std::nullopt;
        a = such = lf + 1;
        if (!endeBekannt && a > naechster) {
            const size_t c = crlf();
            grenze = c == std::string::npos ? std::string::npos : c + 2;
            endeBekannt = true;
        }
        if (a == grenze)
            return a;
    }
}
} // namespace

std::string Normalisiere(std::string_view text)
{
    std::string out(text);
    // blanks at the text's start go, and at its end those written as blanks
    const size_t n = out.size();
    size_t a = 0, hinten = 0;
    while (a < n && out[a] == ' ')
        ++a;
    while (hinten < n - a && out[n - 1 - hinten] == ' ')
        ++hinten;
    size_t lauf = 0;
    size_t e = impExpReinige(out.data(), a, n, 0, lauf);
    for (size_t k = (lauf > hinten ? lauf - hinten + 3 : 0) / 4; k > 0; --k)
        out[e++] = ' ';
    out.resize(e);
    return out;
}

int32_t FeldWert(std::string_view f)
{
    // nearly every field is two digits
    if (f.size() == 2 && f[0] >= '0' && f[0] <= '9' && f[1] >= '0' && f[1] <= '9')
        return (f[0] - '0') * 10 + (f[1] - '0');
    size_t i = 0;
    while (i < f.size() && (f[i] == ' ' || f[i] == '\t'))
        ++i;
    bool minus = false;
    if (i < f.size() && (f[i] == '-' || f[i] == '+'))
        minus = f[i++] == '-';
    int64_t v = 0;
    for (; i < f.size() && f[i] >= '0' && f[i] <= '9'; ++i)
        v = std::min<int64_t>(v * 10 + (f[i] - '0'), INT32_MAX);
    return static_cast<int32_t>(minus ? -v : v);
}

namespace {

// GueltigeZahl for a field whose FeldWert is already known.
bool gueltigMitWert(std::string_view f, int32_t wert)
{
    if (wert < 1 || wert > 50)
        return false;
    for (char c : f)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

bool GueltigeZahl(std::string_view f)
{
    return !f.empty() && gueltigMitWert(f, FeldWert(f));
}

namespace {

// The fields of a line split at single blanks, as views.
// At most ten fields: no line form uses more than nine, and a line of
// millions of fields must not become millions of views.
// Up to ten fields in place: no allocation and no growth check per field.
struct ImpExpFelder {
    std::array<std::string_view, 10> f;
    size_t n = 0;
    size_t size() const { return n; }
    std::string_view operator[](size_t i) const { return f[i]; }
};

void teile(std::string_view zeile, ImpExpFelder& felder)
{
    // fields are short: a plain loop beats a library search per field
    felder.n = 0;
    const char* const d = zeile.data();
    const size_t n = zeile.size();
    size_t a = 0;
    while (felder.size() < 10) {
        size_t b = a;
        while (b < n && d[b] != ' ')
            ++b;
        felder.f[felder.n++] = std::string_view(d + a, b - a);
        if (b == n)
            return;
        a = b + 1;
    }
}

// The first blank of d from a on (n without one), eight characters a step:
// a field's end found without a call or a branch per character.
size_t impExpNaechstesLeer(const char* d, size_t a, size_t n)
{
    static_assert(std::endian::native == std::endian::little, "the lowest byte comes first");
    constexpr uint64_t kEins = 0x0101010101010101ull, kLeer = 0x2020202020202020ull;
    for (; a + 8 <= n; a += 8) {
        uint64_t w;
        std::memcpy(&w, d + a, 8);
        const uint64_t x = w ^ kLeer;   // a blank becomes a zero byte
        // the lowest marked byte is the first zero byte (little-endian)
        const uint64_t null = (x - kEins) & ~x & (kEins << 7);
        if (null)
            return a + static_cast<size_t>(__builtin_ctzll(null) >> 3);
    }
    while (a < n && d[a] != ' ')
        ++a;
    return a;
}

// The numbers of a row's `Spalten` two-digit fields taken into the row and
// the column counts, without a branch per field.
template <size_t Spalten>
void impExpZaehle(const unsigned* w, std::array<uint8_t, 7>& zahl, uint8_t& ungueltig, std::array<int64_t, 7>& gueltige,
                  std::array<int32_t, 7>& max)
{
#pragma GCC unroll 7
    for (size_t c = 0; c < Spalten; ++c) {
        const bool gut = w[c] - 1 < 50;
        gueltige[c] += gut;
        zahl[c] = static_cast<uint8_t>(gut ? w[c] : 0);
        ungueltig |= static_cast<uint8_t>(!gut << c);
        max[c] = std::max(max[c], static_cast<int32_t>(w[c]));
    }
}

// The usual line: the `Spalten` fields at p (n characters to the line's
// end) each two digits. Their numbers are taken into the row and the column
// counts, without a loop or a branch per field; false, and nothing taken,
// for any other line.
template <size_t Spalten>
bool impExpZweiStelligFest(const char* p, size_t n, std::array<uint8_t, 7>& zahl, uint8_t& ungueltig,
                           std::array<int64_t, 7>& gueltige, std::array<int32_t, 7>& max)
{
    constexpr size_t laenge = 3 * Spalten - 1;
    if (n < laenge || (n > laenge && p[laenge] != ' '))
        return false;
    std::array<unsigned, Spalten> w;
    unsigned schlecht = 0;
#pragma GCC unroll 7
    for (size_t c = 0; c < Spalten; ++c) {
        const unsigned z0 = static_cast<unsigned char>(p[3 * c]) - unsigned{'0'};
        const unsigned z1 = static_cast<unsigned char>(p[3 * c + 1]) - unsigned{'0'};
        schlecht |= static_cast<unsigned>(z0 > 9) | static_cast<unsigned>(z1 > 9);
        if (c + 1 < Spalten)
            schlecht |= static_cast<unsigned>(p[3 * c + 2] != ' ');
        w[c] = z0 * 10 + z1;
    }
    if (schlecht != 0)
        return false;
    impExpZaehle<Spalten>(w.data(), zahl, ungueltig, gueltige, max);
    return true;
}

std::string_view trimme(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

bool endetMitDoppelpunkt(std::string_view f)
{
    return !f.empty() && f.back() == ':';
}

} // namespace

bool Vorschau::nimmZeile(std::string_view zeile, size_t spalten, Zaehlstand& st) const
{
    zeile = trimme(zeile);
    if (zeile.empty())
        return true;
    // the fields at single blanks (as teile), the number columns read on
    // the way: one look at each character
    const char* const d = zeile.data();
    const size_t n = zeile.size();
    const size_t erstes = static_cast<size_t>(start_), ende = erstes + spalten;
    Zeile z;
    size_t von = 0, bis = 0, a = 0, feld = 0;
    for (;;) {
        size_t b = a;
        if (feld == erstes &&
            (spalten == 7 ? impExpZweiStelligFest<7>(d + a, n - a, z.zahl, z.ungueltig, st.gueltige, st.max)
                          : impExpZweiStelligFest<5>(d + a, n - a, z.zahl, z.ungueltig, st.gueltige, st.max))) {
            von = a;
            bis = a + 3 * spalten - 1;
            feld = ende;
            break;
        }
        if (feld >= erstes && feld < ende) {
            // nearly every field is two digits: taken without a loop, whose
            // end the processor could not foresee
            uint32_t wert = 0;
            bool ziffern = true;
            const uint32_t z0 = a < n ? static_cast<uint32_t>(d[a]) - '0' : 10;
            const uint32_t z1 = a + 1 < n ? static_cast<uint32_t>(d[a + 1]) - '0' : 10;
            if (z0 <= 9 && z1 <= 9 && (a + 2 == n || d[a + 2] == ' ')) {
                wert = z0 * 10 + z1;
                b = a + 2;
            } else {
                while (b < n && d[b] != ' ') {
                    const uint32_t ziffer = static_cast<uint32_t>(d[b]) - '0';
                    ziffern = ziffern && ziffer <= 9;
                    wert = wert * 10 + ziffer;
                    ++b;
                }
            }
            const size_t c = feld - erstes;
            const std::string_view f(d + a, b - a);
            int32_t w = 0;
            if (ziffern && f.size() <= 2) {
                w = static_cast<int32_t>(wert);
            } else {
                w = FeldWert(f);
                ziffern = ziffern && !f.empty();
            }
            if (ziffern && w >= 1 && w <= 50) {
                ++st.gueltige[c];
                z.zahl[c] = static_cast<uint8_t>(w);
            } else {
                z.ungueltig |= static_cast<uint8_t>(1u << c);
            }
            st.max[c] = std::max(st.max[c], w);
            if (feld == erstes)
                von = a;
            bis = b;
        } else {
            b = impExpNaechstesLeer(d, a, n);
        }
        ++feld;
        if (b == n || feld == 10 || feld == ende)
            break;
        a = b + 1;
    }
    if (feld < ende)
        return false;
    if (trimme(std::string_view(d + von, bis - von)).empty())
        return true;
    z.offset = static_cast<uint32_t>(d + von - text_.data());
    z.laenge = static_cast<uint32_t>(bis - von);
    st.zeilen.push_back(z);
    return true;
}

namespace {

// The first byte from a on (n without one) that the cleaning makes a blank,
// sixteen bytes a step.
size_t impExpNaechsterTrenner(const char* d, size_t a, size_t n)
{
#if defined(__SSE2__)
    const __m128i leer = _mm_set1_epi8(' '), semi = _mm_set1_epi8(';'), komma = _mm_set1_epi8(',');
    for (; a + 16 <= n; a += 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + a));
        const __m128i t = _mm_or_si128(_mm_cmpeq_epi8(v, leer), _mm_or_si128(_mm_cmpeq_epi8(v, semi), _mm_cmpeq_epi8(v, komma)));
        if (const int m = _mm_movemask_epi8(t))
            return a + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(m)));
    }
#endif
    while (a < n && kImpExpZeichenArt[static_cast<unsigned char>(d[a])] != 2)
        ++a;
    return a;
}

// The blanks from a on that the cleaning makes one: one to four bytes it
// makes blanks, none it drops. Their end, or 0 where that is not so.
inline size_t impExpEinTrenner(const char* d, size_t a, size_t n)
{
    // nearly always one blank before a kept byte
    if (a + 1 < n && d[a] == ' ' && kImpExpZeichenArt[static_cast<unsigned char>(d[a + 1])] == 0)
        return a + 1;
    size_t b = a;
    while (b < n && b < a + 5 && kImpExpZeichenArt[static_cast<unsigned char>(d[b])] == 2)
        ++b;
    if (b == a || b == a + 5 || (b < n && kImpExpZeichenArt[static_cast<unsigned char>(d[b])] == 1))
        return 0;
    return b;
}

} // namespace

bool Vorschau::nimmSchnell(size_t a, size_t c, Zaehlstand& st)
{
    char* const d = text_.data();
    if (a == c)
        return true;  // an empty line: no row
    // the fields before the numbers: each begins with a byte the cleaning
    // keeps and ends at one run of blanks
    size_t p = a;
    for (int f = 0; f < start_; ++f) {
        if (kImpExpZeichenArt[static_cast<unsigned char>(d[p])] != 0)
            return false;
        const size_t t = impExpNaechsterTrenner(d, p, c);
        if (t == c || (p = impExpEinTrenner(d, t, c)) == 0 || p == c)
            return false;
    }
    // the number columns, two digits each, one run of blanks between them
    const size_t spalten = static_cast<size_t>(Spalten()), laenge = 3 * spalten - 1;
    std::array<size_t, 7> bei{};
    std::array<unsigned, 7> w{};
    bool schlicht = true;  // one blank between every two: cleaned as it is
    size_t k0 = 0;
    if (c - p >= 12) {
        // nearly every line: its first four numbers two digits and one blank
        // after each, checked twelve bytes at once
        uint64_t x;
        uint32_t y;
        std::memcpy(&x, d + p, 8);
        std::memcpy(&y, d + p + 8, 4);
        // the blanks where they belong become '0': then all must be digits
        x ^= 0x0000100000100000ull;
        y ^= 0x10000010u;
        const bool ziffern = (x & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull &&
                             ((x + 0x0606060606060606ull) & 0xF0F0F0F0F0F0F0F0ull) == 0x3030303030303030ull &&
                             (y & 0xF0F0F0F0u) == 0x30303030u && ((y + 0x06060606u) & 0xF0F0F0F0u) == 0x30303030u;
        if (ziffern) {
            for (size_t k = 0; k < 4; ++k) {
                bei[k] = p + 3 * k;
                w[k] = (static_cast<unsigned char>(d[p + 3 * k]) - unsigned{'0'}) * 10 +
                       (static_cast<unsigned char>(d[p + 3 * k + 1]) - unsigned{'0'});
            }
            p += 12;
            k0 = 4;
        }
    }
    for (size_t k = k0; k < spalten; ++k) {
        const unsigned z0 = static_cast<unsigned char>(d[p]) - unsigned{'0'};
        const unsigned z1 = c - p < 2 ? 10 : static_cast<unsigned char>(d[p + 1]) - unsigned{'0'};
        if (z0 > 9 || z1 > 9)
            return false;
        bei[k] = p;
        w[k] = z0 * 10 + z1;
        p += 2;
        if (k + 1 == spalten) {
            // what follows the last number is no part of the row
            if (p < c && kImpExpZeichenArt[static_cast<unsigned char>(d[p])] != 2)
                return false;
            break;
        }
        const size_t t = impExpEinTrenner(d, p, c);
        if (t == 0 || t == c)
            return false;
        schlicht = schlicht && t == p + 1 && d[p] == ' ';
        p = t;
    }
    char* const von = d + bei[0];
    if (!schlicht)
        // only the columns not in their cleaned place (the export's Euro
        // numbers after their double blank)
        for (size_t k = 1; k < spalten; ++k) {
            if (bei[k] == bei[0] + 3 * k && von[3 * k - 1] == ' ')
                continue;
            von[3 * k - 1] = ' ';
            von[3 * k] = d[bei[k]];
            von[3 * k + 1] = d[bei[k] + 1];
        }
    Zeile z;
    if (spalten == 7)
        impExpZaehle<7>(w.data(), z.zahl, z.ungueltig, st.gueltige, st.max);
    else
        impExpZaehle<5>(w.data(), z.zahl, z.ungueltig, st.gueltige, st.max);
    z.offset = static_cast<uint32_t>(bei[0]);
    z.laenge = static_cast<uint32_t>(laenge);
    st.zeilen.push_back(z);
    return true;
}

namespace {

// Width and order of a text's units after its byte order mark; 1 for a text
// of bytes (with or without the UTF-8 mark).
struct ImpExpBreite {
    int bytes = 1;
    bool big = false;
    size_t mark = 0;
};

ImpExpBreite impExpBreiteVon(std::string_view t)
{
    auto at = [&](size_t i) { return i < t.size() ? static_cast<unsigned char>(t[i]) : 0x100u; };
    if (at(0) == 0xFF && at(1) == 0xFE && at(2) == 0 && at(3) == 0)
        return {4, false, 4};
    if (at(0) == 0 && at(1) == 0 && at(2) == 0xFE && at(3) == 0xFF)
        return {4, true, 4};
    if (at(0) == 0xFF && at(1) == 0xFE)
        return {2, false, 2};
    if (at(0) == 0xFE && at(1) == 0xFF)
        return {2, true, 2};
    return {};
}

// A text of 16- or 32-bit units as UTF-8; what no character is becomes '?'
// (a line with it is refused like any other stray character).
std::string impExpAlsUtf8(std::string_view t, ImpExpBreite b)
{
    std::string out;
    out.reserve((t.size() - b.mark) / static_cast<size_t>(b.bytes));
    auto einheit = [&](size_t i) {
        uint32_t u = 0;
        for (int k = 0; k < b.bytes; ++k) {
            const uint32_t byte = static_cast<unsigned char>(t[i + static_cast<size_t>(k)]);
            u |= byte << (8 * (b.big ? b.bytes - 1 - k : k));
        }
        return u;
    };
    const size_t w = static_cast<size_t>(b.bytes);
    for (size_t i = b.mark; i + w <= t.size(); i += w) {
        uint32_t c = einheit(i);
        if (b.bytes == 2 && c >= 0xD800 && c < 0xDC00 && i + 2 * w <= t.size()) {
            const uint32_t lo = einheit(i + w);
            if (lo >= 0xDC00 && lo < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
                i += w;
            }
        }
        if ((c >= 0xD800 && c < 0xE000) || c > 0x10FFFF)
            out += '?';
        else
            platform::AppendUtf8(out, c);
    }
    return out;
}

} // namespace

namespace {
// Room for a text of n bytes, in the previous text's memory unless that is
// far larger.
void impExpTextPlatz(HugeArray<char>& text, size_t n)
{
    if (2 * n < text.capacity())
        HugeArray<char>().Swap(text);
    text.Resize(n);
}
} // namespace

Vorschau::Laden Vorschau::Lade(std::string rohText, std::string* error)
{
    // a text saved as UTF-16 or UTF-32 is read in its own units
    if (const auto breite = impExpBreiteVon(rohText); breite.bytes > 1)
        rohText = impExpAlsUtf8(rohText, breite);
    impExpTextPlatz(text_, rohText.size());
    std::copy(rohText.begin(), rohText.end(), text_.data());
    rohText = {};
    ImpExpQuelle q(text_.data(), text_.size());
    return ladeAus(q, text_.size(), error);
}

Vorschau::Laden Vorschau::LadeDatei(const std::string& path, std::string* error)
{
    // A large file is read on another thread while what has come is
    // cleaned and read already; a small one in one go.
    constexpr size_t kKlein = size_t{8} << 20;
    // only a regular file no larger than any list's text; its lines are
    // bounded as they are read below
    constexpr const platform::ReadBound& kHoechstens = lesegrenzen::kImportText;
    auto nein = [&](int err) {
        if (error)
            *error = platform::RefusalText(path, err, kHoechstens);
        return Laden::Fehler;
    };
    // read whole; a large one with its lines bounded as it is read (a
    // line feed alone counts as a line's end there), a small one costs
    // little more than its longest line
    auto klein = [&](bool gross) {
        int err = 0;
        std::string warum;
        auto roh = platform::ReadBounded(path, gross ? lesegrenzen::kImportText : lesegrenzen::kImportTextKlein, &err, &warum);
        if (!roh) {
            if (error)
                *error = warum;
            return Laden::Fehler;
        }
        return Lade(std::move(*roh), error);
    };
    const int fd = platform::OpenToRead(path, kHoechstens);
    if (fd < 0)
        return nein(errno);
    struct stat st {};
    const bool gemessen = ::fstat(fd, &st) == 0;
    char anfang[4] = {};
    const ssize_t angefangen = ::pread(fd, anfang, sizeof anfang, 0);
    const bool breit = angefangen > 0 && impExpBreiteVon(std::string_view(anfang, static_cast<size_t>(angefangen))).bytes > 1;
    if (breit || !gemessen || !S_ISREG(st.st_mode) || static_cast<size_t>(st.st_size) < kKlein ||
        platform::UsableProcessors() < 2) {
        ::close(fd);
        return klein(static_cast<size_t>(st.st_size) >= kKlein);
    }
    const auto groesse = static_cast<size_t>(st.st_size);
    struct Datei {
        int fd;
        ~Datei() { ::close(fd); }
    } datei{fd};
    impExpTextPlatz(text_, groesse);
    ImpExpQuelle q(text_.data());
    std::atomic<bool> halt{false};
    bool gewachsen = false, lesefehler = false, zuLang = false;
    std::thread leser([&] {
        size_t da = 0, lauf = 0;   // lauf: the bytes after the last line feed
        while (da < groesse && !halt.load(std::memory_order_relaxed)) {
            const ssize_t n = ::read(fd, text_.data() + da, std::min(groesse - da, size_t{4} << 20));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                lesefehler = n < 0;
                break;
            }
            const size_t alt = da;
            da += static_cast<size_t>(n);
            // A line over the bound ends the reading: the loading finds it in
            // what came, the rest of the file is never read. Looked for in
            // the new piece before the loading may clean any of it.
            zuLang = impExpLangeZeile(text_.data(), alt, da, lauf);
            q.Dazu(da);
            if (zuLang)
                break;
        }
        char mehr;
        if (da == groesse && !zuLang && !halt.load(std::memory_order_relaxed))
            while (true) {
                const ssize_t n = ::read(fd, &mehr, 1);
                if (n < 0 && errno == EINTR)
                    continue;
                gewachsen = n > 0;
                break;
            }
        q.Schluss();
    });
    // the reader stops and is waited for whatever happens
    struct Ende {
        std::atomic<bool>& halt;
        std::thread& leser;
        ~Ende()
        {
            halt = true;
            leser.join();
        }
    };
    Laden ausgang;
    {
        Ende ende{halt, leser};
        ausgang = ladeAus(q, groesse, error, &halt);
    }
    if (ausgang != Laden::Ok)
        leeren();
    if (lesefehler) {
        leeren();
        return Laden::Fehler;
    }
    // what came was loaded as if it were all: never taken for the file
    if (zuLang && ausgang == Laden::Ok) {
        leeren();
        if (error)
            *error = "Eine Zeile ist länger, als eine Importzeile sein kann.";
        return Laden::Fehler;
    }
    // a file that grew while it was read: read again as a whole
    if (gewachsen)
        return klein(true);
    return ausgang;
}

void Vorschau::leeren()
{
    teile_ = {};
    bis_ = {};
    HugeArray<char>().Swap(text_);
}

Vorschau::Laden Vorschau::ladeAus(ImpExpQuelle& q, size_t groesse, std::string* error, std::atomic<bool>* halt)
{
    // the previous text's rows lend their memory to this one's stretches:
    // a window loading text after text faults in no fresh pages
    std::vector<ZeilenTeil> frei = std::move(teile_);
    teile_ = {};
    bis_ = {};
    max_ = {};
    gueltige_ = {};
    auto fehlschlag = [&](Laden l) {
        // the text a reader still reads into goes only once it has stopped
        if (halt)
            *halt = true;
        else
            leeren();
        return l;
    };

    // A large text is cleaned and read in stretches, one a processor, each
    // beginning after the first CR LF from an even share of the text on.
    // Each line is cleaned, where it must be, within its own bytes: what
    // the cleaning freed stays behind it, no row's place points there.
    const unsigned kerne = groesse < (size_t{8} << 20) ? 1u : std::min(platform::UsableProcessors(), 4u);
    std::vector<size_t> ab(kerne + 1, std::string::npos);
    for (unsigned k = 1; k < kerne; ++k)
        ab[k] = groesse * k / kerne;
    size_t strecken = kerne;
    if (kerne > 1) {
        // the form from the first line before any stretch reads a row: the
        // first line cleaned alone, as the whole text would clean it
        const size_t crlf = q.Crlf(0);
        if (crlf == std::string::npos || crlf + 2 > ab[1]) {
            strecken = 1;  // one long first line: no stretches
            ab[1] = std::string::npos;
        } else {
            std::string erste(q.Daten(), crlf + 2);
            size_t lf = 0;
            const size_t cr = impExpZeilenEnde(erste.data(), 0, 0, erste.size(), &lf);
            const std::string_view ersteZeile(erste.data(), impExpReinigeZeile(erste.data(), 0, cr));
            if (!pruefeForm(ersteZeile))
                return fehlschlag(Laden::Format);
        }
    }

    // a cache line each: the stretches' tallies change with every line
    struct alignas(64) Strecke {
        Zaehlstand stand;
        int64_t zeilen = 0;  // lines read
        bool leer = false;   // begins after the text's end
        std::optional<size_t> ende;
        Laden ausgang = Laden::Ok;
        bool zuLang = false;   // a line over the bound
    };
    std::vector<Strecke> teil(strecken);
    // Where stretch k begins is looked for once, by it or by the one before
    // when it gets there, whichever comes first: the one before cleans that
    // part of the text only afterwards.
    const auto gesucht = std::make_unique<std::once_flag[]>(strecken + 1);
    std::vector<size_t> grenze(strecken + 1, std::string::npos);
    auto crlfAb = [&](size_t k) {
        std::call_once(gesucht[k], [&] { grenze[k] = q.Crlf(ab[k]); });
        return grenze[k];
    };
    auto lies = [&](size_t k) {
        Strecke& st = teil[k];
        size_t von = 0;
        if (k > 0) {
            const size_t crlf = crlfAb(k);
            if (crlf == std::string::npos) {
                st.leer = true;
                return;
            }
            von = crlf + 2;
        }
        // Room for the rows reserved once from the line breaks of the
        // stretch's first megabyte, not from a pass over all of it; the first
        // stretch's for the whole text, as the others' rows join it. A row
        // takes eleven bytes at least ("1 2 3 4 5" and its line break), which
        // bounds a guess from unlike lines; a text whose later lines are
        // shorter only grows.
        const size_t bisEtwa = k + 1 < strecken ? ab[k + 1] : groesse;
        const size_t laenge = (k == 0 ? groesse : std::max(bisEtwa, von)) - von;
        const size_t probeBis = q.Bis(von + std::min(laenge, size_t{1} << 20));
        const size_t probe = probeBis > von ? probeBis - von : 0;
        size_t umbrueche = 0;
        for (const char *p = q.Daten() + von, *e = p + probe;
             p < e && (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(e - p)))); ++p)
            ++umbrueche;
        const size_t geschaetzt = probe == 0 ? 0 : (umbrueche + 1) * (laenge / probe + 1);
        // At least 32 MB of room, which costs nothing until it is written:
        // the C library takes a block that large from the system and gives
        // it back when it is freed, where a smaller one would stay with the
        // thread's heap and the program's memory after every import. A
        // stretch the probe read whole knows its rows: they need no more.
        constexpr size_t kEigenerBlock = (size_t{32} << 20) / sizeof(Zeile);
        const size_t platz = probe >= laenge ? umbrueche + 1
                                             : std::max(kEigenerBlock, std::min(geschaetzt, (laenge + 2) / 11 + 1));
        // a kept part far larger than needed goes back to the system
        if (k < frei.size() && frei[k].capacity() <= 2 * platz) {
            st.stand.zeilen = std::move(frei[k]);
            st.stand.zeilen.clear();
        }
        st.stand.zeilen.reserve(platz);
        // One pass over the lines: each is read where it lies, and only a
        // row's own fields are written back cleaned where they differ
        st.ende = impExpLiesZeilen(q, von, k + 1 < strecken ? ab[k + 1] : std::string::npos,
                                   lesegrenzen::kImportText.line, [&] { return crlfAb(k + 1); }, [&](size_t a, size_t c) {
                                       const bool erste = strecken == 1 && st.zeilen == 0;
                                       ++st.zeilen;
                                       // in stretches the form is known already (and read by the others)
                                       if (!erste && nimmSchnell(a, c, st.stand))
                                           return true;
                                       const size_t b = impExpReinigeZeile(q.Daten(), a, c);
                                       st.ausgang = ladeZeile(std::string_view(q.Daten() + a, b - a), erste, st.stand);
                                       return st.ausgang == Laden::Ok;
                                   },
                                   [&](size_t a) {
                                       // a first line of more fields than any form is told as
                                       // the form's fault, however long it is
                                       st.ausgang = strecken == 1 && st.zeilen == 0 && !kopfPasst(q, a)
                                                        ? Laden::Format
                                                        : Laden::Fehler;
                                       st.zuLang = st.ausgang == Laden::Fehler;
                                       ++st.zeilen;
                                   });
    };
    platform::OnThreads(static_cast<unsigned>(strecken), lies);
    // the first stretch that failed: its line counted from the text's start
    int64_t zeilenVorher = 0;
    size_t ende = 0;
    for (const Strecke& st : teil) {
        if (st.leer)
            continue;
        if (st.ausgang != Laden::Ok) {
            if (st.ausgang == Laden::Fehler && error)
                *error = "Zeile " + std::to_string(zeilenVorher + st.zeilen) +
                         (st.zuLang ? " ist länger, als eine Importzeile sein kann (mehr als " +
                                          std::to_string(lesegrenzen::kImportText.line) + " Zeichen)."
                                    : " hat zu wenige Felder.");
            return fehlschlag(st.ausgang);
        }
        zeilenVorher += st.zeilen;
        ende = *st.ende;
    }
    // the stretches' rows stay where they were read: joining them would hold
    // most rows twice for a moment
    int64_t bis = 0;
    for (Strecke& st : teil) {
        for (size_t c = 0; c < 7; ++c) {
            max_[c] = std::max(max_[c], st.stand.max[c]);
            gueltige_[c] += st.stand.gueltige[c];
        }
        if (st.stand.zeilen.empty())
            continue;
        bis += static_cast<int64_t>(st.stand.zeilen.size());
        teile_.push_back(std::move(st.stand.zeilen));
        bis_.push_back(bis);
    }
    text_.Resize(ende);
    return Laden::Ok;
}

bool Vorschau::pruefeForm(std::string_view zeile)
{
    ImpExpFelder felder;
    teile(trimme(zeile), felder);
    if (felder.size() < 5 || felder.size() > 9)
        return false;
    start_ = felder.size() > 1 && endetMitDoppelpunkt(felder[1]) ? 2 : (endetMitDoppelpunkt(felder[0]) ? 1 : 0);
    euro_ = static_cast<int>(felder.size()) == start_ + 7;
    return true;
}

bool Vorschau::kopfPasst(ImpExpQuelle& q, size_t a) const
{
    // the line's first bytes cleaned as the line would be: its fields so far
    std::string kopf(q.Daten() + a, std::min(lesegrenzen::kImportText.line, q.Bis(a + lesegrenzen::kImportText.line) - a));
    kopf.resize(impExpReinigeZeile(kopf.data(), 0, kopf.size()));
    ImpExpFelder felder;
    teile(trimme(kopf), felder);
    return felder.size() <= 9;
}

Vorschau::Laden Vorschau::ladeZeile(std::string_view z, bool ersteZeile, Zaehlstand& st)
{
    // the first line sets the form
    if (ersteZeile && !pruefeForm(z))
        return Laden::Format;
    return nimmZeile(z, static_cast<size_t>(Spalten()), st) ? Laden::Ok : Laden::Fehler;
}

bool Vorschau::Waehlbar(int col) const
{
    if (col < 1 || col > Spalten())
        return false;
    if (col > 5)
        return SpaltenMax(col) < 51;
    const int64_t g = gueltige_[static_cast<size_t>(col - 1)];
    return g > 0 && 2 * g >= Zeilen();
}

std::string_view Vorschau::Text(int64_t row, int col) const
{
    std::array<std::string_view, 7> f;
    Felder(row, f);
    return col >= 1 && col <= 7 ? f[static_cast<size_t>(col - 1)] : std::string_view();
}

void Vorschau::Felder(int64_t row, std::array<std::string_view, 7>& felder) const
{
    const Zeile& z = zeile(row);
    const char* const d = text_.data() + z.offset;
    const size_t n = z.laenge;
    size_t a = 0;
    bool weiter = true;
    for (std::string_view& f : felder) {
        if (!weiter) {
            f = {};
            continue;
        }
        size_t b = a;
        while (b < n && d[b] != ' ')
            ++b;
        f = std::string_view(d + a, b - a);
        weiter = b < n;
        a = b + 1;
    }
}

int32_t Vorschau::Wert(int64_t row, int col) const
{
    // read again from the text: keeping seven numbers a row would take more
    // memory than the text itself
    return FeldWert(Text(row, col));
}

std::string Vorschau::ZeilenText(int64_t row) const
{
    const Zeile& z = zeile(row);
    return std::string(text_.data() + z.offset, z.laenge);
}

std::string PruefeWahl(const Vorschau& v, const std::vector<bool>& chosen)
{
    const int spalten = v.Spalten();
    int f = 0;
    for (int c = 1; c <= spalten && c <= static_cast<int>(chosen.size()); ++c)
        if (chosen[static_cast<size_t>(c - 1)]) {
            f = c;
            break;
        }
    bool ok = f > 0 && f + 4 <= spalten;
    for (int c = f; ok && c < f + 5; ++c)
        ok = c <= static_cast<int>(chosen.size()) && chosen[static_cast<size_t>(c - 1)];
    if (ok)
        return {};
    return "Für den Import müssen die fünf Zahlenspalten gewählt sein,\r\n"
           "beginnend mit der ersten gewählten Spalte (z.B. 01 bis 05).";
}

std::string ImportListeName(const std::string& quelle, const std::string& tipOrdner)
{
    std::string ziel = verbinde(tipOrdner, platform::ReplaceExtension(platform::FileNamePart(quelle), ".qxt"));
    if (platform::WhatLiesAt(ziel).kind != platform::FileKind::Nothing)
        ziel = modDateiOperationen::GetFreeFileName(ziel, 3);
    return ziel;
}

namespace {
// The IdNr of five ascending numbers 1..50, their 1-based place in
// lexicographic order: C(50, 5) less, per position i, the sets of the
// numbers above that one, C(50 - z, 5 - i). A table read per number in
// place of a call with its checks per row.
constexpr std::array<std::array<int32_t, 51>, 5> kImpExpRang = [] {
    std::array<std::array<int32_t, 51>, 5> t{};
    for (int i = 0; i < 5; ++i)
        for (int z = 0; z <= 50; ++z) {
            const int n = 50 - z, k = 5 - i;
            int64_t c = n >= k ? 1 : 0;
            for (int j = 0; j < k && c != 0; ++j)
                c = c * (n - j) / (j + 1);
            t[static_cast<size_t>(i)][static_cast<size_t>(z)] = static_cast<int32_t>(c);
        }
    return t;
}();

int32_t impExpIdNr(const uint8_t s[5])
{
    int32_t id = 2118760;
#pragma GCC unroll 5
    for (size_t i = 0; i < 5; ++i)
        id -= kImpExpRang[i][s[i]];
    return id;
}

// The preview's column caption: "01".."05", "€1", "€2".
std::string importSpaltenName(int c)
{
    return c <= 5 ? "0" + std::to_string(c) : "€" + std::to_string(c - 5);
}
} // namespace

ImportErgebnis ImportiereListe(const Vorschau& v, const std::vector<bool>& chosen, const std::string& ziel,
                               const RunProgress& progress)
{
    ImportErgebnis erg;
    if (!PruefeWahl(v, chosen).empty()) {
        erg.error = PruefeWahl(v, chosen);
        return erg;
    }
    int f = 1;
    while (!chosen[static_cast<size_t>(f - 1)])
        ++f;
    auto gewaehlt = [&](int c) { return c <= v.Spalten() && c <= static_cast<int>(chosen.size()) && chosen[static_cast<size_t>(c - 1)]; };
    // the Euro columns: the same for every row
    const std::array<bool, 2> euroGewaehlt{gewaehlt(f + 5), gewaehlt(f + 6)};
    // which numbers occur in some written row, and which in every one
    uint64_t irgendwo = 0, ueberall = ~uint64_t{0};
    // every record alike but for its numbers and IdNr
    TippSatz vorlage{};
    vorlage.SetScheinNr("0");
    // the rows part by part as the loading left them: row r is row i of part teil
    size_t teil = 0, i = 0;
    int64_t r = 1;
    const int64_t n = v.Zeilen();
    const std::string work = platform::WorkFile::PathFor(ziel);
    bool gestoppt = false;
    const int64_t w = TipListStream::WriteRows(
        work,
        [&](TippSatz* buf, int64_t cap) {
            if (r <= n && progress && !progress(r - 1, n)) {
                gestoppt = true;
                return int64_t{0};
            }
            int64_t k = 0;
            while (r <= n && k < cap) {
                const Vorschau::ZeilenTeil& zeilen = v.teile_[teil];
                // no more rows than room: each row makes one record at most
                const size_t bis = std::min(zeilen.size(), i + static_cast<size_t>(cap - k));
                for (; i < bis; ++i, ++r) {
                    // the numbers as the loading read them (0 for an invalid
                    // field); the text only for a refusal
                    const uint8_t* const werte = zeilen[i].zahl.data();
                    const uint8_t* const z = werte + (f - 1);
                    // no branch per number: a row is refused by its bits only
                    uint64_t gesehen = 0, doppelt = 0;
                    for (int j = 0; j < 5; ++j) {
                        const uint64_t bit = uint64_t{1} << z[j];
                        doppelt |= gesehen & bit;
                        gesehen |= bit;
                    }
                    if ((doppelt | (gesehen & 1)) != 0) {
                        if (erg.abgewieseneZeilen.size() < kImportGenannteZeilen) {
                            // the first column that is invalid or repeats one before it
                            int schlecht = f;
                            for (uint64_t vorher = 0;; ++schlecht) {
                                const uint64_t bit = uint64_t{1} << werte[schlecht - 1];
                                if ((bit & (vorher | 1)) != 0)
                                    break;
                                vorher |= bit;
                            }
                            const std::string feld(v.Text(r, schlecht).substr(0, 12));
                            // a repeated number would give the IdNr of fewer numbers
                            erg.abgewieseneZeilen.push_back(
                                "Zeile " + std::to_string(r) +
                                (v.Gueltig(r, schlecht) ? ": " + feld + " doppelt"
                                                        : ", Spalte " + importSpaltenName(schlecht) + ": " + feld));
                        }
                        ++erg.abgewiesen;
                        continue;
                    }
                    irgendwo |= gesehen;
                    ueberall &= gesehen;
                    // made where it goes: a record put together aside and
                    // copied over would be read back before its bytes settle
                    TippSatz& t = buf[k++];
                    t = vorlage;
                    std::copy(z, z + 5, t.Zahlen);
                    for (size_t e = 0; e < 2; ++e) {
                        const uint8_t s = euroGewaehlt[e] ? z[5 + e] : 0;
                        t.Eurozahlen[e] = s <= 12 ? s : 0;
                    }
                    // sorted by a fixed network of exchanges: no branch on the
                    // order of the numbers, which differs from row to row
                    uint8_t s[5];
                    std::copy(z, z + 5, s);
                    const auto tausche = [&s](int x, int y) {
                        const uint8_t lo = std::min(s[x], s[y]), hi = std::max(s[x], s[y]);
                        s[x] = lo;
                        s[y] = hi;
                    };
                    tausche(0, 1), tausche(3, 4), tausche(2, 4), tausche(2, 3), tausche(1, 4);
                    tausche(0, 3), tausche(0, 2), tausche(1, 3), tausche(1, 2);
                    t.IdNr = impExpIdNr(s);
                }
                if (i == zeilen.size()) {
                    ++teil;
                    i = 0;
                }
            }
            return k;
        },
        &erg.error);
    if (w < 0)
        return erg;
    if (gestoppt) {
        // the rows so far go with the work file: the target stays as it was
        platform::DiscardWorkFile(work);
        erg.ausgang = Ausgang::Gestoppt;
        return erg;
    }
    if (!TipListStream::ReplaceByRename(work, ziel, &erg.error)) {
        platform::DiscardWorkFile(work);
        return erg;
    }
    erg.geschrieben = w;
    // a number in every row is a bank number (none without rows)
    erg.wz = std::popcount(irgendwo);
    erg.bz = std::popcount(irgendwo & ueberall);
    erg.sz = erg.wz - erg.bz;
    erg.ausgang = Ausgang::Ok;
    return erg;
}

// ---------------------------------------------------------------- systems

SystemErgebnis ImportiereSystem(const Vorschau& v, const std::string& eigeneOrdner)
{
    SystemErgebnis erg;
    const int64_t n = v.Zeilen();
    if (n == 0) {
        erg.error = "Die Importzeilen sind leer.";
        return erg;
    }
    std::array<int64_t, 51> tally{};
    for (int64_t r = 1; r <= n; ++r) {
        uint64_t gesehen = 0;
        for (int c = 1; c <= 5; ++c) {
            const int32_t z = v.Wert(r, c);
            if (!v.Gueltig(r, c) || (gesehen & (1ull << z))) {
                erg.fehlerZeile = r;
                erg.error = "Die Importzeile " + std::to_string(r) +
                            " enthält eine Zahl außerhalb von 1 bis 50 oder eine Zahl doppelt.";
                return erg;
            }
            gesehen |= 1ull << z;
            ++tally[static_cast<size_t>(z)];
        }
    }
    // bank numbers are the highest (at most four) of those in every row
    std::vector<int> bank, system;
    for (int z = 50; z >= 1; --z) {
        if (tally[static_cast<size_t>(z)] == 0)
            continue;
        if (tally[static_cast<size_t>(z)] == n && bank.size() < 4)
            bank.push_back(z);
        else
            system.push_back(z);
    }
    std::sort(bank.begin(), bank.end());
    std::sort(system.begin(), system.end());
    std::array<uint8_t, 51> position{};
    uint8_t p = 0;
    for (int z : system)
        position[static_cast<size_t>(z)] = ++p;
    for (int z : bank)
        position[static_cast<size_t>(z)] = ++p;
    erg.bz = static_cast<int>(bank.size());
    erg.sz = static_cast<int>(system.size());
    erg.wz = erg.bz + erg.sz;

    const std::string ordner = platform::ResolveCase(verbinde(eigeneOrdner, "Bank" + std::to_string(erg.bz)));
    if (platform::WhatLiesAt(ordner).kind != platform::FileKind::Folder) {
        erg.error = "Der Ordner " + ordner + " fehlt.";
        return erg;
    }
    std::string name;
    impExpZweiStellen(name, static_cast<unsigned>(erg.wz));
    name += "_1'1_" + std::to_string(n) + ".txt";
    erg.pfad = verbinde(ordner, name);
    if (platform::WhatLiesAt(erg.pfad).kind != platform::FileKind::Nothing)
        erg.pfad = modDateiOperationen::GetFreeFileName(erg.pfad, 1);

    erg.positionen.reserve(static_cast<size_t>(n));
    std::string text;
    text.reserve(static_cast<size_t>(n) * 16);
    for (int64_t r = 1; r <= n; ++r) {
        std::array<uint8_t, 5> pos{};
        for (int c = 1; c <= 5; ++c) {
            pos[static_cast<size_t>(c - 1)] = position[static_cast<size_t>(v.Wert(r, c))];
            if (c > 1)
                text.push_back(',');
            impExpZweiStellen(text, pos[static_cast<size_t>(c - 1)]);
        }
        text += "\r\n";
        erg.positionen.push_back(pos);
    }
    platform::WorkFile out(erg.pfad);
    if (!out.Write(text.data(), text.size()) || !out.Commit()) {
        erg.error = out.Error();
        erg.positionen.clear();
        return erg;
    }
    erg.ok = true;
    return erg;
}

} // namespace modImpExp
