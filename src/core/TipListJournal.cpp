#include "core/TipListJournal.h"

#include "core/Records.h"
#include "core/TipListSides.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TipListJournal {

namespace {

// The rows whose combinations identify a list: enough to tell two lists
// apart, little enough to read at every opening.
constexpr int64_t kJournalKopfZeilen = 4096;
constexpr const char* kJournalEnde = "ENDE";

std::string journalZahl(int64_t v)
{
    return std::to_string(v);
}

std::optional<int64_t> journalZahlAus(const std::string& s)
{
    int64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

void journalKennungDazu(Entry& e, const std::string& prefix, const Kennung& k, bool mitZeit)
{
    e.values.emplace_back(prefix + "LAENGE", journalZahl(k.laenge));
    if (mitZeit)
        e.values.emplace_back(prefix + "ZEIT", journalZahl(k.zeitNs));
    e.values.emplace_back(prefix + "KOPF", std::to_string(k.kopf));
}

// Whether the file identified by `jetzt` is the one `prefix` describes in
// the journal; nullopt when those keys are missing or broken.
std::optional<bool> journalPasst(const Entry& e, const std::string& prefix, const Kennung& jetzt, bool mitZeit)
{
    const auto laenge = journalZahlAus(e.Value(prefix + "LAENGE"));
    const std::string kopfText = e.Value(prefix + "KOPF");
    uint64_t kopf = 0;
    const auto [end, ec] = std::from_chars(kopfText.data(), kopfText.data() + kopfText.size(), kopf);
    if (!laenge || kopfText.empty() || ec != std::errc() || end != kopfText.data() + kopfText.size())
        return std::nullopt;
    bool passt = *laenge == jetzt.laenge && kopf == jetzt.kopf;
    if (mitZeit) {
        const auto zeit = journalZahlAus(e.Value(prefix + "ZEIT"));
        if (!zeit)
            return std::nullopt;
        // a pass in place makes the file newer; an older file came from elsewhere
        passt = passt && jetzt.zeitNs >= *zeit;
    }
    return passt;
}

bool journalIstText(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 0x20 ? c != '\r' && c != '\n' && c != '\t' : c >= 0x7f)
            return false;
    return true;
}

} // namespace

std::string Entry::Value(const std::string& key) const
{
    for (const auto& [k, v] : values)
        if (k == key)
            return v;
    return {};
}

bool Entry::Has(const std::string& key) const
{
    for (const auto& kv : values)
        if (kv.first == key)
            return true;
    return false;
}

std::optional<Kennung> KennungVon(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return std::nullopt;
    }
    Kennung k;
    k.laenge = st.st_size;
    k.zeitNs = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    std::string kopf(static_cast<size_t>(std::min<int64_t>(st.st_size, kJournalKopfZeilen * sizeof(TippSatz))), '\0');
    size_t done = 0;
    while (done < kopf.size()) {
        const ssize_t n = ::pread(fd, kopf.data() + done, kopf.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
    if (done != kopf.size())
        return std::nullopt;
    // FNV-1a over each row's combination: the flags, marks and slip numbers
    // a pass in place changes are left out
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const char* p, size_t n) {
        for (size_t i = 0; i < n; ++i) {
            h ^= static_cast<unsigned char>(p[i]);
            h *= 1099511628211ull;
        }
    };
    for (size_t r = 0; r + sizeof(TippSatz) <= kopf.size(); r += sizeof(TippSatz)) {
        const char* row = kopf.data() + r;
        mix(row + offsetof(TippSatz, IdNr), sizeof(TippSatz::IdNr) + sizeof(TippSatz::Zahlen));
        mix(row + offsetof(TippSatz, Eurozahlen), sizeof(TippSatz::Eurozahlen));
    }
    k.kopf = h;
    return k;
}

bool Write(const std::string& listPath, const Entry& entry, std::string* error, const std::string& ziel)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok()) {
        if (error)
            *error = s.error;
        return false;
    }
    // the identity first: a journal cut anywhere after its kind is then
    // never taken for one of the older version without it
    Entry e{entry.kind, {}};
    if (const auto k = KennungVon(listPath))
        journalKennungDazu(e, "", *k, true);
    if (!ziel.empty())
        if (const auto k = KennungVon(ziel))
            journalKennungDazu(e, "ZIEL_", *k, false);
    e.values.insert(e.values.end(), entry.values.begin(), entry.values.end());
    e.values.emplace_back(kJournalEnde, "1");
    std::string text = e.kind + "\r\n";
    for (const auto& [k, v] : e.values)
        text += k + "=" + v + "\r\n";
    platform::WorkFile f(s.jrn);
    if (f.Write(text.data(), text.size()) && f.Commit())
        return true;
    if (error)
        *error = f.Error();
    return false;
}

std::optional<Entry> Read(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok() || ::access(s.jrn.c_str(), F_OK) != 0)
        return std::nullopt;
    Entry e;
    e.zustand = Zustand::Unlesbar;
    const auto text = platform::ReadFileBytes(s.jrn);
    // every journal this program writes is plain text ending in a line end
    if (!text || text->empty() || text->back() != '\n' || !journalIstText(*text))
        return e;
    const auto lines = platform::SplitLines(*text);
    if (lines.empty() || lines[0].empty() || lines[0].find('=') != std::string::npos)
        return e;
    Entry gelesen;
    gelesen.kind = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const size_t eq = lines[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return e;   // not a journal this program wrote
        gelesen.values.emplace_back(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    // a journal with the list's identity is whole only with its closing line
    const bool mitKennung = gelesen.Has("LAENGE");
    if (mitKennung && (gelesen.values.empty() || gelesen.values.back().first != kJournalEnde))
        return e;
    if (gelesen.Has(kJournalEnde) && !mitKennung)
        return e;
    std::erase_if(gelesen.values, [](const auto& kv) { return kv.first == kJournalEnde; });
    // a filter pass is done again only with everything it needs
    const std::string anwenden = gelesen.Value("ANWENDEN");
    if (gelesen.kind == "FILTER" &&
        (!journalZahlAus(gelesen.Value("NR")) || (anwenden != "0" && anwenden != "1") ||
         (anwenden == "1" && gelesen.Value("WERTE").empty())))
        return e;
    if (gelesen.kind == "MARK" && (!journalZahlAus(gelesen.Value("TREFFER")) || !journalZahlAus(gelesen.Value("WERT"))))
        return e;
    gelesen.zustand = Zustand::Passend;
    if (mitKennung) {
        const auto jetzt = KennungVon(listPath);
        const auto vorher = jetzt ? journalPasst(gelesen, "", *jetzt, true) : std::optional<bool>(false);
        if (!vorher)
            return e;
        bool passt = *vorher;
        if (!passt && gelesen.Has("ZIEL_LAENGE")) {
            const auto danach = journalPasst(gelesen, "ZIEL_", *jetzt, false);
            if (!danach)
                return e;
            passt = *danach;
        }
        if (!passt)
            gelesen.zustand = Zustand::Fremd;
    }
    return gelesen;
}

bool Remove(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    return s.ok() && (::unlink(s.jrn.c_str()) == 0 || errno == ENOENT);
}

std::string Hindernis(const std::string& listPath, const Entry& entry)
{
    const std::string jrn = TipListSides::Of(listPath).jrn;
    switch (entry.zustand) {
    case Zustand::Passend:
        return {};
    case Zustand::Fremd:
        return "Das Protokoll\n" + jrn + "\neines abgebrochenen Laufs gehört nicht zur Tippliste\n" + listPath +
               "\n(die Datei wurde seitdem ersetzt). Es wird nicht angewandt; die Tippliste bleibt, wie sie ist.";
    case Zustand::Unlesbar:
        break;
    }
    return "Das Protokoll\n" + jrn + "\neines abgebrochenen Laufs der Tippliste\n" + listPath +
           "\nist unlesbar. Es wird nicht angewandt; die Tippliste bleibt, wie sie ist.";
}

} // namespace TipListJournal
