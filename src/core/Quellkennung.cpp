/*
 * Keeps the record that tells whether a derived file still belongs to its source, and computes the
 * checksums for such comparisons. VonQuelle fills the source half of a Kennung and MitDatei the
 * half about the derived file; Schreibe then stores both as a headed list of name=value lines,
 * which Lies parses back strictly. Those records carry the FNV sum of Pruefsumme, taken over bytes
 * in memory. Summe and SummeDerDatei compute a different sum, XXH3, for files too large to hold,
 * so values of the two kinds must not be compared with each other.
 */
#include "core/Quellkennung.h"

#include "core/Lesegrenzen.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <new>
#include <unistd.h>
#include <vector>

#include <xxhash.h>
#if defined(__x86_64__)
// the widest vector unit the processor has (AVX2, AVX-512), chosen at run
// time; the sums are the same
#include <xxh_x86dispatch.h>
#endif

namespace quellkennung {

namespace {

// Zero-padded to sixteen digits, so 255 becomes 00000000000000ff; with the terminator that fits
// the 20 bytes.
std::string qkHex(uint64_t v)
{
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(v));
    return buf;
}

// The whole text must be the number: "12x" stops before the x and fails, as do an empty text, a
// leading blank and a value too large for T.
template <typename T>
bool qkZahl(std::string_view s, T& out, int basis = 10)
{
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out, basis);
    return r.ec == std::errc() && r.ptr == s.data() + s.size() && !s.empty();
}

constexpr std::string_view kKopf = "TIRVO2022 Quelle";

} // namespace

uint64_t Pruefsumme(std::string_view bytes, uint64_t h)
{
    // As unsigned char, a byte above 127 is not sign-extended into the upper bits of the sum. The
    // product wraps modulo 2^64, which belongs to the method.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

// The state is owned through a void pointer, which keeps xxHash out of the header. It must be
// reset before the first Add.
Summe::Summe() : state_(XXH3_createState())
{
    if (!state_)
        throw std::bad_alloc();
    XXH3_64bits_reset(static_cast<XXH3_state_t*>(state_));
}

Summe::~Summe() { XXH3_freeState(static_cast<XXH3_state_t*>(state_)); }

void Summe::Add(const void* data, size_t n) { XXH3_64bits_update(static_cast<XXH3_state_t*>(state_), data, n); }

// The digest leaves the state as it is, so more bytes may be added afterwards.
uint64_t Summe::Wert() const { return XXH3_64bits_digest(static_cast<const XXH3_state_t*>(state_)); }

std::optional<Dateisumme> SummeDerDatei(const std::string& pfad, const platform::ReadBound& hoechstens, int* err)
{
    const int fd = platform::OpenToRead(pfad, hoechstens);
    if (fd < 0) {
        if (err)
            *err = errno;
        // A missing file is an answer, not a failure: the default laenge of -1 sets it apart from
        // an empty file with 0. `err` still receives ENOENT.
        if (errno == ENOENT)
            return Dateisumme{};
        return std::nullopt;
    }
    Summe summe;
    std::vector<char> stueck(size_t{1} << 20);
    int64_t laenge = 0;
    for (;;) {
        const ssize_t n = ::read(fd, stueck.data(), stueck.size());
        if (n < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file, less than zero a failure. errno is saved before close,
        // which may overwrite it.
        if (n <= 0) {
            if (n < 0 && err)
                *err = errno;
            ::close(fd);
            return n == 0 ? std::optional(Dateisumme{laenge, summe.Wert()}) : std::nullopt;
        }
        summe.Add(stueck.data(), static_cast<size_t>(n));
        laenge += n;
    }
}

Kennung VonQuelle(std::string quelle, std::string_view bytes, std::string lesart)
{
    Kennung k;
    k.quelle = std::move(quelle);
    k.quelleLaenge = static_cast<int64_t>(bytes.size());
    k.quelleSumme = Pruefsumme(bytes);
    k.lesart = std::move(lesart);
    return k;
}

void MitDatei(Kennung& k, std::string_view bytes)
{
    k.dateiLaenge = static_cast<int64_t>(bytes.size());
    k.dateiSumme = Pruefsumme(bytes);
}

std::string SeitenPfad(const std::string& abgeleitet)
{
    // Only the last extension is exchanged: "a/b.c.qxt" gives "a/b.c.quelle".
    return std::filesystem::path(abgeleitet).replace_extension(".quelle").string();
}

std::optional<Kennung> Lies(const std::string& abgeleitet, std::string* grund)
{
    const std::string pfad = SeitenPfad(abgeleitet);
    int err = 0;
    std::string satz;
    const auto text = platform::ReadBounded(pfad, lesegrenzen::kQuelle, &err, &satz);
    if (!text) {
        if (grund && err != ENOENT)
            *grund = FileErrorBox::Text(pfad, satz.empty() ? err : 0, satz);
        return std::nullopt;
    }
    const auto zeilen = platform::SplitLines(*text);
    if (zeilen.empty() || zeilen[0] != kKopf)
        return std::nullopt;
    Kennung k;
    // Counts the known lines accepted. Unknown names are passed over without counting, while a
    // known number that does not parse rejects the whole record.
    int gelesen = 0;
    for (size_t i = 1; i < zeilen.size(); ++i) {
        const std::string& z = zeilen[i];
        // Split at the first '=', so a source name that contains one comes back whole.
        const size_t gleich = z.find('=');
        if (gleich == std::string::npos)
            continue;
        const std::string_view name = std::string_view(z).substr(0, gleich), wert = std::string_view(z).substr(gleich + 1);
        bool ok = true;
        if (name == "Quelle")
            k.quelle = wert;
        else if (name == "QuelleLaenge")
            ok = qkZahl(wert, k.quelleLaenge);
        else if (name == "QuellePruefsumme")
            ok = qkZahl(wert, k.quelleSumme, 16);
        else if (name == "Lesart")
            k.lesart = wert;
        else if (name == "DateiLaenge")
            ok = qkZahl(wert, k.dateiLaenge);
        else if (name == "DateiPruefsumme")
            ok = qkZahl(wert, k.dateiSumme, 16);
        else
            continue;
        if (!ok)
            return std::nullopt;
        ++gelesen;
    }
    // a record cut short answers to nothing
    if (gelesen != 6)
        return std::nullopt;
    return k;
}

bool Schreibe(const std::string& abgeleitet, const Kennung& k, std::string* error)
{
    const std::string text = platform::JoinCrLf({
        std::string(kKopf),
        "Quelle=" + k.quelle,
        "QuelleLaenge=" + std::to_string(k.quelleLaenge),
        "QuellePruefsumme=" + qkHex(k.quelleSumme),
        "Lesart=" + k.lesart,
        "DateiLaenge=" + std::to_string(k.dateiLaenge),
        "DateiPruefsumme=" + qkHex(k.dateiSumme),
    });
    return platform::WriteFileAtomic(SeitenPfad(abgeleitet), text, error);
}

void Entferne(const std::string& abgeleitet)
{
    // only a regular file of that name: a link, pipe or socket there stays
    platform::PutBackFile(SeitenPfad(abgeleitet), std::nullopt);
}

} // namespace quellkennung
