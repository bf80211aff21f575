#include "core/TipListJournal.h"
#include "platform/FileAt.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "platform/Paths.h"

#include "core/Quellkennung.h"
#include "core/Records.h"
#include "core/MadeFiles.h"
#include "core/TipListSides.h"
#include "core/TipListStream.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace TipListJournal {

namespace {

constexpr const char* kJournalEnde = "ENDE";
// journals that know their list by what it is; older ones carry its length,
// time and first rows (LAENGE, ZEIT, KOPF) or nothing. Format 2 summed the
// rows with a mix of its own, format 3 with XXH3: a journal of either is
// checked with its own sum. Format 4 is format 3 that ends in the XXH3 of
// its own bytes (SUMME, the last line): without it, or with another, it is
// none.
constexpr const char* kJournalFormat = "4";
constexpr const char* kJournalFormatXxh = "3";
constexpr const char* kJournalFormatMix = "2";
constexpr std::string_view kJournalSumme = "SUMME=";
constexpr size_t kJournalSummeZiffern = 16;

// Whether the journal knows its list by content (format 2, 3 or 4).
bool journalNachInhalt(const Entry& e)
{
    const std::string f = e.Value("FORMAT");
    return f == kJournalFormat || f == kJournalFormatXxh || f == kJournalFormatMix;
}

const char* const kJournalUnvollstaendig =
    "Es ist unvollständig oder nicht so, wie das Programm es geschrieben hat.";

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

std::optional<uint64_t> journalPruefsummeAus(const std::string& s)
{
    uint64_t v = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v, 16);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty())
        return std::nullopt;
    return v;
}

std::string journalPruefsumme(uint64_t v)
{
    char buf[17];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, 16);
    return std::string(buf, end);
}

bool journalIstText(const std::string& bytes)
{
    for (unsigned char c : bytes)
        if (c < 0x20 ? c != '\r' && c != '\n' && c != '\t' : c >= 0x7f)
            return false;
    return true;
}

// --- the identity of the previous version: length, time, first rows ---

constexpr int64_t kJournalKopfZeilen = 4096;

struct JournalAlteKennung {
    int64_t laenge = 0;
    int64_t zeitNs = 0;
    uint64_t kopf = 0;
};

std::optional<JournalAlteKennung> journalAlteKennung(const std::string& path)
{
    const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    JournalAlteKennung k;
    k.laenge = st.st_size;
    k.zeitNs = int64_t{st.st_mtim.tv_sec} * 1'000'000'000 + st.st_mtim.tv_nsec;
    std::string kopf(static_cast<size_t>(std::min<int64_t>(st.st_size, kJournalKopfZeilen * sizeof(TippSatz))), '\0');
    const bool gelesen = TipListStream::ReadExactly(fd, kopf.data(), kopf.size(), 0);
    ::close(fd);
    if (!gelesen)
        return std::nullopt;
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

std::optional<bool> journalAltPasst(const Entry& e, const std::string& prefix, const JournalAlteKennung& jetzt,
                                    bool mitZeit)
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
        passt = passt && jetzt.zeitNs >= *zeit;
    }
    return passt;
}

// State of an older journal that carries length, time and first rows.
Zustand journalAltZustand(const std::string& listPath, const Entry& e)
{
    const auto jetzt = journalAlteKennung(listPath);
    const auto vorher = jetzt ? journalAltPasst(e, "", *jetzt, true) : std::optional<bool>(false);
    if (!vorher)
        return Zustand::Unlesbar;
    bool passt = *vorher;
    if (!passt && e.Has("ZIEL_LAENGE")) {
        const auto danach = journalAltPasst(e, "ZIEL_", *jetzt, false);
        if (!danach)
            return Zustand::Unlesbar;
        passt = *danach;
    }
    return passt ? Zustand::Passend : Zustand::Fremd;
}

// --- the identity by content ---

// What a change may alter in a row; the identity covers every other byte.
struct JournalMaske {
    uint32_t filterBit = 0;    // a filter's flag (its hit count goes with it)
    int markGruppe = -2;       // the marks of the rows with this many hits; -1 every row's
    int64_t zeilen = -1;       // only the rows before this one (a row appended after them)
};

std::optional<JournalMaske> journalMaskeVon(const Entry& e)
{
    JournalMaske m;
    if (e.kind == kFilter) {
        const auto n = journalZahlAus(e.Value("NR"));
        if (!n || *n < 1 || *n > 31)
            return std::nullopt;
        m.filterBit = 1u << (*n - 1);
    } else if (e.kind == kMakro) {
        const auto filter = MakroFilter(e);
        if (filter.empty())
            return std::nullopt;
        for (int n : filter)
            m.filterBit |= 1u << (n - 1);
    } else if (e.kind == kErsatz) {
        // every byte: the list is replaced whole
    } else if (e.kind == kZurueck) {
        // every flag, hit count and mark goes back
        m.filterBit = ~0u;
        m.markGruppe = -1;
    } else if (e.kind == kMark) {
        const auto h = journalZahlAus(e.Value("TREFFER"));
        if (!h || *h < 0 || *h > 32)
            return std::nullopt;
        m.markGruppe = static_cast<int>(*h);
    } else if (e.kind == kMarkAlle) {
        m.markGruppe = -1;
    } else if (e.kind == kAnhang) {
        // written before the row: the rows it had then (none known yet while it is written)
        if (e.Has("LAENGE")) {
            const auto laenge = journalZahlAus(e.Value("LAENGE"));
            if (!laenge || *laenge < 0)
                return std::nullopt;
            m.zeilen = *laenge / static_cast<int64_t>(sizeof(TippSatz));
        }
    } else if (e.kind != kReset) {
        return std::nullopt;
    }
    return m;
}

struct JournalMix {
    uint64_t h = 0x243F6A8885A308D3ull;
    void Add(uint64_t w)
    {
        h = ((h << 5 | h >> 59) ^ w) * 0x9E3779B97F4A7C15ull;
    }
    void Add(std::string_view s)
    {
        Add(s.size());
        for (size_t i = 0; i < s.size(); i += 8) {
            uint64_t w = 0;
            std::memcpy(&w, s.data() + i, std::min<size_t>(8, s.size() - i));
            Add(w);
        }
    }
};

// Checksum of every row's bytes but those the change may alter: the rows of
// each block masked where they lie, then summed at memory speed (XXH3), or,
// for a journal of format 2 (`mix`), mixed a lane for each word of a row.
std::optional<uint64_t> journalReihen(const std::string& path, const JournalMaske& m, bool mix = false)
{
    JournalMix mix0, mix1, mix2;
    quellkennung::Summe summe;
    // read with the system's own calls: a read that tests make fail is the
    // pass's, not the journal's
    const int fd = platform::OpenToRead(path, lesegrenzen::kTippliste);
    if (fd < 0)
        return std::nullopt;
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        ::close(fd);
        return std::nullopt;
    }
    const int64_t ganze = st.st_size / static_cast<int64_t>(sizeof(TippSatz));
    const int64_t alle = m.zeilen >= 0 ? std::min(ganze, m.zeilen) : ganze;
    std::vector<TippSatz> block(static_cast<size_t>(std::min<int64_t>(alle, TipListStream::kBlockRows)));
    const bool maskiert = m.filterBit || m.markGruppe != -2;
    bool ok = true;
    for (int64_t first = 0; ok && first < alle; first += TipListStream::kBlockRows) {
        const int64_t count = std::min<int64_t>(TipListStream::kBlockRows, alle - first);
        ok = TipListStream::ReadExactly(fd, block.data(), static_cast<size_t>(count) * sizeof(TippSatz),
                                        static_cast<off_t>(first * static_cast<int64_t>(sizeof(TippSatz))));
        TippSatz* rows = block.data();
        // the row's second word holds its flags, hit count and mark: cleared
        // there, a row at a time, without a branch
        static_assert(offsetof(TippSatz, FilterFlags) == 9 && offsetof(TippSatz, FilterTreffer) == 13 &&
                      offsetof(TippSatz, Markiert) == 14);
        const uint64_t weg = (m.filterBit ? uint64_t{m.filterBit} << 8 | uint64_t{0xFF} << 40 : 0) |
                             (m.markGruppe == -1 ? uint64_t{0xFF} << 48 : 0);
        auto* bytes = reinterpret_cast<unsigned char*>(rows);
        for (int64_t i = 0; ok && maskiert && i < count; ++i) {
            uint64_t w;
            std::memcpy(&w, bytes + i * 24 + 8, sizeof w);
            const auto flags = static_cast<uint32_t>(w >> 8);
            const uint64_t gruppe = m.markGruppe >= 0 && std::popcount(flags) == m.markGruppe ? uint64_t{0xFF} << 48 : 0;
            w &= ~(weg | gruppe);
            std::memcpy(bytes + i * 24 + 8, &w, sizeof w);
        }
        if (ok && !mix)
            summe.Add(rows, static_cast<size_t>(count) * sizeof(TippSatz));
        for (int64_t i = 0; ok && mix && i < count; ++i) {
            uint64_t w[3];
            static_assert(sizeof w == sizeof(TippSatz));
            std::memcpy(w, &rows[i], sizeof w);
            mix0.Add(w[0]);
            mix1.Add(w[1]);
            mix2.Add(w[2]);
        }
    }
    ::close(fd);
    if (!ok)
        return std::nullopt;
    if (!mix)
        return summe.Wert();
    mix0.Add(mix1.h);
    mix0.Add(mix2.h);
    return mix0.h;
}

bool journalGleich(std::string_view a, std::string_view b)
{
    return platform::IEquals(a, b);
}

// Checksum of the companion's keys, but those a change writes: the hits it
// counts, the ticks of the marked groups and its own LAUF line.
uint64_t journalBegleitung(const std::string& companion, const std::string& kind)
{
    // a macro's pass names the macro together with its rows
    const bool makro = kind == kMakro;
    JournalMix mix;
    if (platform::WhatLiesAt(companion).error != 0)
        return mix.h;
    const platform::profile::Document doc(companion);
    if (!doc.Readable())
        return ~mix.h;
    for (const std::string& section : doc.SectionNames()) {
        const bool verwendet = journalGleich(section, kLaufSektion);
        for (const std::string& key : doc.SectionKeys(section)) {
            if (verwendet && (journalGleich(key, "FILTER") || journalGleich(key, "LISTE") ||
                              journalGleich(key, "WERTE") || journalGleich(key, kLaufSchluessel)))
                continue;
            if (makro && journalGleich(section, "MAKRO") && journalGleich(key, "NAME"))
                continue;
            mix.Add(section);
            mix.Add(key);
            mix.Add(doc.Get(section, key, "", size_t{1} << 20));
        }
    }
    return mix.h;
}

std::string journalCompanion(const std::string& listPath, const std::string& companion)
{
    return companion.empty() ? TipListSides::Companion(listPath) : companion;
}

// The state of a journal that knows its list by content (format 2 or 3)
// for the list at `listPath`.
Zustand journalZustand(const std::string& listPath, const std::string& companion, const Entry& e)
{
    const bool mix = e.Value("FORMAT") == kJournalFormatMix;
    const auto maske = journalMaskeVon(e);
    const auto geraet = journalZahlAus(e.Value("GERAET"));
    const auto inode = journalZahlAus(e.Value("INODE"));
    const auto laenge = journalZahlAus(e.Value("LAENGE"));
    const auto reihen = journalPruefsummeAus(e.Value("REIHEN"));
    if (!maske || !geraet || !inode || !laenge || !reihen)
        return Zustand::Unlesbar;
    const platform::FileAt st = platform::WhatLiesAt(listPath);
    if (st.kind != platform::FileKind::Regular)
        return Zustand::Fremd;
    if (e.kind == kReset) {
        const auto ziel = journalPruefsummeAus(e.Value("ZIEL_REIHEN"));
        if (e.Has("ZIEL_REIHEN") && !ziel)
            return Zustand::Unlesbar;
        // before the swap the list is the one it was; after it, it holds the
        // backup's rows under a new inode
        const bool selbe = static_cast<int64_t>(st.device) == *geraet && static_cast<int64_t>(st.inode) == *inode &&
                           static_cast<int64_t>(st.size) == *laenge;
        const auto jetzt = journalReihen(listPath, *maske, mix);
        if (!jetzt)
            return Zustand::Fremd;
        return (selbe && *jetzt == *reihen) || (ziel && *jetzt == *ziel) ? Zustand::Passend : Zustand::Fremd;
    }
    if (e.kind == kErsatz) {
        // before the rename the list as it was; after it, the survivor
        const bool selbe = static_cast<int64_t>(st.device) == *geraet && static_cast<int64_t>(st.inode) == *inode &&
                           static_cast<int64_t>(st.size) == *laenge;
        if (selbe) {
            const auto jetzt = journalReihen(listPath, *maske, mix);
            if (jetzt && *jetzt == *reihen)
                return Zustand::Passend;
        }
        return IstQuelle(listPath, e) ? Zustand::Passend : Zustand::Fremd;
    }
    if (e.kind == kZurueck) {
        // the rows are put back in place: the same file, whatever its flags;
        // the companion goes back whole
        if (static_cast<int64_t>(st.device) != *geraet || static_cast<int64_t>(st.inode) != *inode ||
            static_cast<int64_t>(st.size) != *laenge)
            return Zustand::Fremd;
        const auto jetzt = journalReihen(listPath, *maske, mix);
        return jetzt && *jetzt == *reihen ? Zustand::Passend : Zustand::Fremd;
    }
    const auto begleitung = journalPruefsummeAus(e.Value("BEGLEITUNG"));
    if (!begleitung)
        return Zustand::Unlesbar;
    if (e.kind == kAnhang) {
        // the list as it was, with or without the row (or part of it) after
        // its whole rows; its companion is written anew from the rows
        const int64_t ganz = *laenge / static_cast<int64_t>(sizeof(TippSatz)) * static_cast<int64_t>(sizeof(TippSatz));
        if (static_cast<int64_t>(st.device) != *geraet || static_cast<int64_t>(st.inode) != *inode ||
            static_cast<int64_t>(st.size) < ganz || static_cast<int64_t>(st.size) > ganz + static_cast<int64_t>(sizeof(TippSatz)))
            return Zustand::Fremd;
        const auto jetzt = journalReihen(listPath, *maske);
        return jetzt && *jetzt == *reihen ? Zustand::Passend : Zustand::Fremd;
    }
    if (static_cast<int64_t>(st.device) != *geraet || static_cast<int64_t>(st.inode) != *inode ||
        static_cast<int64_t>(st.size) != *laenge)
        return Zustand::Fremd;
    if (journalBegleitung(journalCompanion(listPath, companion), e.kind) != *begleitung)
        return Zustand::Fremd;
    const auto jetzt = journalReihen(listPath, *maske, mix);
    return jetzt && *jetzt == *reihen ? Zustand::Passend : Zustand::Fremd;
}

// Why the journal at `jrn` cannot be read, from the reader's refusal.
std::string journalLeseGrund(int err, const std::string& why)
{
    return why.empty() ? FileErrorBox::Reason(err) : why;
}

// The XXH3 of a journal's bytes, as its last line gives it.
std::string journalSummeZeile(std::string_view inhalt)
{
    quellkennung::Summe summe;
    summe.Add(inhalt);
    return std::string(kJournalSumme) + SummeText(summe.Wert()) + "\r\n";
}

// The journal file parsed, its state not yet known (Passend), or Unlesbar
// with the reason.
Entry journalLesen(const std::string& jrn)
{
    Entry e;
    e.datei = jrn;
    e.zustand = Zustand::Unlesbar;
    e.grund = kJournalUnvollstaendig;
    int err = 0;
    std::string why;
    const auto text = platform::ReadBounded(jrn, lesegrenzen::kJournal, &err, &why);
    if (!text) {
        e.grund = journalLeseGrund(err, why);
        return e;
    }
    // every journal this program writes is plain text ending in a line end
    if (text->empty() || text->back() != '\n' || !journalIstText(*text))
        return e;
    // its last line sums every byte before it: one changed since, by a
    // digit or cut short, is none
    std::string_view inhalt(*text);
    const size_t letzte = inhalt.size() < 2 ? std::string_view::npos : inhalt.rfind('\n', inhalt.size() - 2);
    const size_t summeAb = letzte == std::string_view::npos ? 0 : letzte + 1;
    const bool summiert = inhalt.substr(summeAb).starts_with(kJournalSumme);
    if (summiert) {
        if (inhalt.substr(summeAb) != journalSummeZeile(inhalt.substr(0, summeAb))) {
            e.grund = "Seine Prüfsumme stimmt nicht: Es wurde geändert, seit das Programm es schrieb.";
            return e;
        }
        inhalt = inhalt.substr(0, summeAb);
    }
    const auto lines = platform::SplitLines(inhalt);
    if (lines.empty() || lines[0].empty() || lines[0].find('=') != std::string::npos)
        return e;
    Entry gelesen;
    gelesen.datei = jrn;
    gelesen.kind = lines[0];
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i].empty())
            continue;
        const size_t eq = lines[i].find('=');
        if (eq == std::string::npos || eq == 0)
            return e;   // not a journal this program wrote
        gelesen.values.emplace_back(lines[i].substr(0, eq), lines[i].substr(eq + 1));
    }
    // a journal with the list's identity is whole only with its closing line,
    // and of this format only with its sum
    const bool mitKennung = gelesen.Has("LAENGE") || gelesen.Has("FORMAT");
    if (mitKennung && (gelesen.values.empty() || gelesen.values.back().first != kJournalEnde))
        return e;
    if (gelesen.Value("FORMAT") == kJournalFormat && !summiert)
        return e;
    if (gelesen.Has(kJournalEnde) && !mitKennung)
        return e;
    std::erase_if(gelesen.values, [](const auto& kv) { return kv.first == kJournalEnde; });
    // a change is done again only with everything it needs
    const std::string anwenden = gelesen.Value("ANWENDEN");
    if (gelesen.kind == kFilter &&
        (!journalZahlAus(gelesen.Value("NR")) || (anwenden != "0" && anwenden != "1") ||
         (anwenden == "1" && gelesen.Value("WERTE").empty())))
        return e;
    if (gelesen.kind == kMark && (!journalZahlAus(gelesen.Value("TREFFER")) || !journalZahlAus(gelesen.Value("WERT"))))
        return e;
    if (gelesen.kind == kMarkAlle && (!mitKennung || !journalZahlAus(gelesen.Value("WERT"))))
        return e;
    if (gelesen.kind == kAnhang && (!mitKennung || gelesen.Value("ZEILE").size() != 2 * sizeof(TippSatz)))
        return e;
    if (gelesen.kind == kMakro) {
        const auto filter = MakroFilter(gelesen);
        if (!mitKennung || filter.empty())
            return e;
        for (int n : filter)
            if (gelesen.Value("WERTE" + std::to_string(n)).empty())
                return e;
    }
    if (gelesen.kind == kErsatz &&
        (!mitKennung || gelesen.Value("QUELLE").empty() || !journalZahlAus(gelesen.Value("QUELLE_GERAET")) ||
         !journalZahlAus(gelesen.Value("QUELLE_INODE")) || !journalZahlAus(gelesen.Value("QUELLE_LAENGE")) ||
         !journalPruefsummeAus(gelesen.Value("QUELLE_SUMME")) || !AusHex(gelesen.Value("ALT")) ||
         (gelesen.Has("NEU") && !AusHex(gelesen.Value("NEU")))))
        return e;
    if (gelesen.kind == kZurueck &&
        (!mitKennung || gelesen.Value("DATEN").empty() || !journalZahlAus(gelesen.Value("DATEN_LAENGE")) ||
         !journalPruefsummeAus(gelesen.Value("DATEN_SUMME")) || !journalZahlAus(gelesen.Value("BEGLEITER"))))
        return e;
    gelesen.zustand = Zustand::Passend;
    return gelesen;
}

// Whether the file's first line names a kind of change this program
// journals.
bool journalNenntArt(const std::string& jrn)
{
    // a pipe or device at the name is no journal: refused without waiting
    const auto kopf = platform::ReadStart(jrn, 16);
    if (!kopf || kopf->empty())
        return false;
    const std::string_view text(*kopf);
    const std::string_view zeile = text.substr(0, text.find_first_of("\r\n"));
    for (const char* art : {kFilter, kMark, kMarkAlle, kReset, kAnhang, kMakro, kZurueck, kErsatz})
        if (zeile == art)
            return true;
    return false;
}

Zustand journalZustandFuer(const std::string& listPath, const std::string& companion, const Entry& e)
{
    if (journalNachInhalt(e))
        return journalZustand(listPath, companion, e);
    if (e.Has("FORMAT"))
        return Zustand::Unlesbar;   // a later version's
    if (!e.Has("LAENGE"))
        return Zustand::Passend;   // the previous version's journal without identity
    return journalAltZustand(listPath, e);
}

// A journal in the list's folder written for this very file under another
// name: the list was renamed after a kill.
std::optional<Entry> journalDesUmbenannten(const std::string& listPath, const std::string& companion,
                                           const std::string& eigenes)
{
    namespace fs = std::filesystem;
    const platform::FileAt st = platform::WhatLiesAt(listPath);
    if (st.kind != platform::FileKind::Regular)
        return std::nullopt;
    std::error_code ec;
    fs::path ordner = fs::path(listPath).parent_path();
    if (ordner.empty())
        ordner = ".";
    for (fs::directory_iterator it(ordner, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.ends_with(TipListSides::kJrn) ||
            it->path().string() == eigenes || platform::WhatLiesAt(it->path().string()).kind != platform::FileKind::Regular)
            continue;
        Entry e = journalLesen(it->path().string());
        // a restore works on the backup pair by its name: only passes in place
        if (e.zustand != Zustand::Passend || e.kind == kReset || !journalNachInhalt(e) ||
            journalZahlAus(e.Value("GERAET")) != static_cast<int64_t>(st.device) ||
            journalZahlAus(e.Value("INODE")) != static_cast<int64_t>(st.inode))
            continue;
        e.zustand = journalZustand(listPath, companion, e);
        return e;
    }
    return std::nullopt;
}

std::string journalLaufId()
{
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    return std::to_string(int64_t{ts.tv_sec} * 1'000'000'000 + ts.tv_nsec) + "-" + std::to_string(::getpid());
}

bool journalSchreiben(const std::string& listPath, const Entry& entry, std::string* error, const std::string& ziel,
                      const std::string& companion, std::string* laufWert)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    // one the next opening could not read is not written: no change starts
    auto zuGross = [&] {
        return fail(FileErrorBox::Text(s.jrn, 0, platform::RefusalText(s.jrn, platform::kTooLarge, lesegrenzen::kJournal)));
    };
    if (!s.ok())
        return fail(s.error);
    if (const std::string refusal = TipListSides::Refusal(s.jrn, listPath); !refusal.empty())
        return fail(refusal);
    const auto maske = journalMaskeVon(entry);
    if (!maske)
        return fail("Unbekannte Änderung " + entry.kind + " der Tippliste " + listPath);
    uint64_t groesse = entry.kind.size() + 2;
    for (const auto& [k, v] : entry.values)
        groesse += k.size() + v.size() + 3;
    if (groesse > lesegrenzen::kJournal.bytes)
        return zuGross();
    const platform::FileAt st = platform::WhatLiesAt(listPath);
    if (st.error != 0)
        return fail(FileErrorBox::Text(listPath, st.error));
    std::string why;
    const auto reihen = journalReihen(listPath, *maske);
    if (!reihen)
        return fail(TipListStream::Unreadable("Die Tippliste", listPath, 0));
    // the identity first: a journal cut anywhere after its kind is then
    // never taken for one of an older version without it
    Entry e{entry.kind, {}};
    e.values.emplace_back("FORMAT", kJournalFormat);
    e.values.emplace_back("GERAET", journalZahl(static_cast<int64_t>(st.device)));
    e.values.emplace_back("INODE", journalZahl(static_cast<int64_t>(st.inode)));
    e.values.emplace_back("LAENGE", journalZahl(static_cast<int64_t>(st.size)));
    e.values.emplace_back("REIHEN", journalPruefsumme(*reihen));
    if (entry.kind == kZurueck || entry.kind == kErsatz) {
        // the companion's bytes go back, or forward, whole
    } else if (entry.kind == kReset) {
        if (!ziel.empty()) {
            const auto z = journalReihen(ziel, *maske);
            if (!z)
                return fail(TipListStream::Unreadable("Die Tippliste", ziel, 0));
            e.values.emplace_back("ZIEL_REIHEN", journalPruefsumme(*z));
        }
    } else {
        e.values.emplace_back("BEGLEITUNG",
                              journalPruefsumme(journalBegleitung(journalCompanion(listPath, companion), entry.kind)));
    }
    if (laufWert) {
        const std::string nr = entry.kind == kFilter ? entry.Value("NR")
                               : entry.kind == kMark ? entry.Value("TREFFER")
                                                      : "0";
        const std::string wert = entry.kind == kFilter ? entry.Value("ANWENDEN")
                                 : entry.kind == kMakro ? "1"
                                                        : entry.Value("WERT");
        *laufWert = entry.kind + "," + nr + "," + wert + "," + journalLaufId();
        e.values.emplace_back(kLaufSchluessel, *laufWert);
    }
    e.values.insert(e.values.end(), entry.values.begin(), entry.values.end());
    e.values.emplace_back(kJournalEnde, "1");
    std::string text = e.kind + "\r\n";
    for (const auto& [k, v] : e.values)
        text += k + "=" + v + "\r\n";
    text += journalSummeZeile(text);
    if (text.size() > lesegrenzen::kJournal.bytes)
        return zuGross();
    platform::WorkFile f(s.jrn);
    if (f.Write(text.data(), text.size()) && f.Commit())
        return true;
    // the journal is the list's own hidden note: the user knows the list
    return fail(f.ErrorNumber() != 0 ? FileErrorBox::Text(listPath, f.ErrorNumber()) : f.Error());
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

std::string SummeText(uint64_t summe)
{
    std::string ziffern = journalPruefsumme(summe);
    ziffern.insert(0, kJournalSummeZiffern - ziffern.size(), '0');
    return ziffern;
}

std::string MitSumme(std::string text)
{
    return text + journalSummeZeile(text);
}

std::optional<std::string_view> OhneSumme(std::string_view text)
{
    if (text.empty() || text.back() != '\n')
        return std::nullopt;
    const size_t letzte = text.size() < 2 ? std::string_view::npos : text.rfind('\n', text.size() - 2);
    const size_t summeAb = letzte == std::string_view::npos ? 0 : letzte + 1;
    if (!text.substr(summeAb).starts_with(kJournalSumme) || text.substr(summeAb) != journalSummeZeile(text.substr(0, summeAb)))
        return std::nullopt;
    return text.substr(0, summeAb);
}

std::string Hex(std::string_view bytes)
{
    static constexpr char kZiffern[] = "0123456789ABCDEF";
    if (bytes.empty())
        return "-";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (unsigned char c : bytes) {
        text += kZiffern[c >> 4];
        text += kZiffern[c & 15];
    }
    return text;
}

std::optional<std::string> AusHex(std::string_view text)
{
    if (text == "-")
        return std::string();
    if (text.empty() || text.size() % 2 != 0)
        return std::nullopt;
    auto ziffer = [](char c) -> int {
        return c >= '0' && c <= '9' ? c - '0' : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    std::string bytes(text.size() / 2, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) {
        const int hi = ziffer(text[2 * i]), lo = ziffer(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return std::nullopt;
        bytes[i] = static_cast<char>(hi << 4 | lo);
    }
    return bytes;
}

bool IstQuelle(const std::string& listPath, const Entry& entry)
{
    const platform::FileAt st = platform::WhatLiesAt(listPath);
    if (st.kind != platform::FileKind::Regular ||
        journalZahlAus(entry.Value("QUELLE_GERAET")) != static_cast<int64_t>(st.device) ||
        journalZahlAus(entry.Value("QUELLE_INODE")) != static_cast<int64_t>(st.inode) ||
        journalZahlAus(entry.Value("QUELLE_LAENGE")) != static_cast<int64_t>(st.size))
        return false;
    const auto summe = journalReihen(listPath, JournalMaske{});
    return summe && journalPruefsummeAus(entry.Value("QUELLE_SUMME")) == *summe;
}

std::vector<int> MakroFilter(const Entry& entry)
{
    std::vector<int> filter;
    const std::string text = entry.Value("FILTER");
    for (size_t a = 0; a < text.size();) {
        const size_t e = std::min(text.find(',', a), text.size());
        const auto n = journalZahlAus(text.substr(a, e - a));
        if (!n || *n < 1 || *n > 15 || (!filter.empty() && *n <= filter.back()))
            return {};
        filter.push_back(static_cast<int>(*n));
        a = e + 1;
    }
    return filter;
}

bool Write(const std::string& listPath, const Entry& entry, std::string* error, const std::string& ziel,
           const std::string& companion)
{
    return journalSchreiben(listPath, entry, error, ziel, companion, nullptr);
}

std::optional<std::string> WriteRun(const std::string& listPath, const std::string& companion, const Entry& entry,
                                    std::string* error)
{
    std::string lauf;
    if (!journalSchreiben(listPath, entry, error, {}, companion, &lauf))
        return std::nullopt;
    return lauf;
}

std::optional<Entry> Read(const std::string& listPath, const std::string& companion)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok())
        return std::nullopt;
    // nothing there, or links that lead nowhere; another user's link is named below
    if (const platform::FileKind at = platform::WhatLiesAt(s.jrn).kind;
        at == platform::FileKind::Nothing || at == platform::FileKind::LinkLoop)
        return journalDesUmbenannten(listPath, companion, s.jrn);
    // a folder, a pipe, a file too large or closed to the program is named
    // before anything is read of it
    if (std::string grund = LeseHindernis(listPath); !grund.empty())
        return Entry{{}, {}, Zustand::Unlesbar, s.jrn, std::move(grund)};
    // a file of the user's at the journal's name is no journal; one that
    // names a change of ours is a journal changed since, named, not skipped
    if (MadeFiles::Foreign(s.jrn) && !journalNenntArt(s.jrn))
        return std::nullopt;
    Entry e = journalLesen(s.jrn);
    if (e.zustand == Zustand::Passend)
        e.zustand = journalZustandFuer(listPath, companion, e);
    if (e.zustand == Zustand::Unlesbar)
        return Entry{{}, {}, Zustand::Unlesbar, s.jrn, e.grund};
    return e;
}

std::string LeseHindernis(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok())
        return {};
    const int err = platform::OpenRefusal(s.jrn, lesegrenzen::kJournal);
    return err == 0 || err == ENOENT ? std::string()
                                     : journalLeseGrund(err, platform::RefusalText(s.jrn, err, lesegrenzen::kJournal));
}

bool Remove(const std::string& listPath)
{
    const TipListSides::Sides s = TipListSides::Of(listPath);
    if (!s.ok() || MadeFiles::Foreign(s.jrn))
        return false;
    return ::unlink(s.jrn.c_str()) == 0 || errno == ENOENT;
}

bool Remove(const Entry& entry)
{
    return !entry.datei.empty() && (::unlink(entry.datei.c_str()) == 0 || errno == ENOENT);
}

std::string ListeDes(const Entry& entry)
{
    namespace fs = std::filesystem;
    const auto geraet = journalZahlAus(entry.Value("GERAET"));
    const auto inode = journalZahlAus(entry.Value("INODE"));
    if (entry.datei.empty() || !geraet || !inode)
        return {};
    std::error_code ec;
    fs::path ordner = fs::path(entry.datei).parent_path();
    if (ordner.empty())
        ordner = ".";
    for (fs::directory_iterator it(ordner, ec), end; !ec && it != end; it.increment(ec)) {
        const platform::FileAt st = platform::WhatLiesAt(it->path().string());
        if (st.kind == platform::FileKind::Regular &&
            static_cast<int64_t>(st.device) == *geraet && static_cast<int64_t>(st.inode) == *inode)
            return it->path().string();
    }
    return {};
}

std::string Hindernis(const std::string& listPath, const Entry& entry)
{
    const std::string jrn = entry.datei.empty() ? TipListSides::Of(listPath).jrn : entry.datei;
    switch (entry.zustand) {
    case Zustand::Passend:
        return {};
    case Zustand::Fremd:
        return "Das Protokoll\n" + jrn + "\neines abgebrochenen Laufs gehört nicht zu dieser Tippliste\n" + listPath +
               "\n(die Datei wurde seitdem ersetzt oder geändert). Es wird nicht angewandt; die Tippliste bleibt, "
               "wie sie ist.";
    case Zustand::Unlesbar:
        break;
    }
    return "Das Protokoll\n" + jrn + "\neines abgebrochenen Laufs der Tippliste\n" + listPath + "\nist unlesbar." +
           (entry.grund.empty() ? std::string(" ") : "\n" + entry.grund + "\n") +
           "Es wird nicht angewandt; die Tippliste bleibt, wie sie ist.";
}

std::string Lauf::Text() const
{
    auto zwei = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    if (kind == kFilter)
        return "Filter F" + zwei(nr) + (wert ? " anwenden" : " entfernen");
    if (kind == kMark)
        return "Tippreihen mit " + std::to_string(nr) + " Treffern " + (wert ? "markieren" : "entmarkieren");
    if (kind == kMarkAlle)
        return wert ? "alle Tippreihen markieren" : "alle Markierungen entfernen";
    if (kind == kMakro)
        return "Filter-Makro anwenden";
    return "ein Lauf";
}

std::optional<Lauf> LaufAus(const std::string& value)
{
    Lauf l;
    std::vector<std::string> teile;
    for (size_t a = 0;;) {
        const size_t e = value.find(',', a);
        teile.push_back(value.substr(a, e == std::string::npos ? std::string::npos : e - a));
        if (e == std::string::npos)
            break;
        a = e + 1;
    }
    if (teile.size() != 4 ||
        (teile[0] != kFilter && teile[0] != kMark && teile[0] != kMarkAlle && teile[0] != kMakro))
        return std::nullopt;
    const auto nr = journalZahlAus(teile[1]);
    const auto wert = journalZahlAus(teile[2]);
    if (!nr || !wert || *nr < 0 || *nr > 32 || *wert < 0 || *wert > 1)
        return std::nullopt;
    l.kind = teile[0];
    l.nr = static_cast<int>(*nr);
    l.wert = static_cast<int>(*wert);
    l.id = teile[3];
    return l;
}

std::optional<Lauf> OffenerLauf(const std::string& companion)
{
    if (platform::WhatLiesAt(companion).error != 0)
        return std::nullopt;
    const std::string v = platform::profile::GetString(kLaufSektion, kLaufSchluessel, "", companion);
    if (v.empty())
        return std::nullopt;
    if (auto l = LaufAus(v))
        return l;
    // a line of this key that cannot be read still says a change was stopped
    return Lauf{"", 0, 0, v};
}

} // namespace TipListJournal
