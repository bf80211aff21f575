/*
 * Counts number pairs over tip lists, picks lists by those counts and streams the rows of several
 * lists into one new list. The counts sit in a table indexed by PaarIndex; the listing, the
 * maximum and the choice of lists read that table, so ZaehlePaare has to run first. Both list
 * writers send each source through kopiereQuelle into a work file and call Commit only after the
 * last one, so a failure on the way leaves no new list. Most failures come back as false with a
 * text, and Kopie adds the file concerned and its system error.
 */
#include "analysis/tiplistcompare/modTipplistenVerbinden.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/VbRuntime.h"
#include "platform/FileAt.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/MoveFile.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"
#include "tiplist/modDateiOperationen.h"
#include "tools/modTippextraktor.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

namespace modTipplistenVerbinden {

namespace fs = std::filesystem;

namespace {

// Pairs before those starting with a: (a-1)*50 - (a-1)*a/2.
constexpr std::array<int, 51> kVorPaaren = [] {
    // Slot 0 stays 0 because numbers start at 1. For a = 3 the formula gives 100 - 3 = 97, which
    // is the 49 pairs starting with 1 plus the 48 starting with 2.
    std::array<int, 51> v{};
    for (int a = 1; a <= 50; ++a)
        v[static_cast<size_t>(a)] = (a - 1) * 50 - (a - 1) * a / 2;
    return v;
}();

// Returns false in every case, so a caller can set the reason and leave in one statement; a null
// `error` just drops the text.
bool fehler(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
    return false;
}

// The new list could not be written: it and the reason.
bool verbundSchreibfehler(const platform::WorkFile& datei, const std::string& ziel, Kopie& k, std::string* error)
{
    k.fehlerDatei = ziel;
    k.fehlerNr = datei.ErrorNumber();
    return fehler(error, datei.Error());
}

bool existiert(const std::string& pfad)
{
    // Whatever lies at the path counts, a folder too, so SchreibeVerbund also refuses a target
    // name that a folder holds.
    return platform::WhatLiesAt(pfad).kind != platform::FileKind::Nothing;
}

std::string ersetze(std::string s, const std::string& was, const std::string& durch)
{
    // The search goes on behind the inserted text, so a replacement that contains `was` is not
    // replaced again. `was` must not be empty, or the loop would never end.
    for (size_t at = 0; (at = s.find(was, at)) != std::string::npos; at += durch.size())
        s.replace(at, was.size(), durch);
    return s;
}

// The rows of one source into `out`, changed as a joined row is.
bool kopiereQuelle(const std::string& quelle, platform::WorkFile& out, const std::string& ziel, Kopie& k,
                   std::string* error, const Rueckmeldung& rueck)
{
    // Counted before the read because the callbacks need the total from the start; the same figure
    // is added to k.reihen once the source is through.
    const int64_t rows = TipListStream::CountRows(quelle).rows;
    if (rueck.listeBeginnt)
        rueck.listeBeginnt(quelle, rows);
    // ProgressInterval takes an int32, so a larger count is held at INT32_MAX instead of being cut
    // to its low bits.
    const int64_t every = ModTools::ProgressInterval(static_cast<int32_t>(std::clamp<int64_t>(rows, 0, INT32_MAX)));
    std::vector<TippSatz> buf;
    bool ok = true;
    const bool gelesen = TipListStream::ReadBlocks(
        quelle,
        [&](const TippSatz* r, int64_t n, int64_t first) {
            // The reader hands out its block as const, so the rows are changed in a copy; `buf`
            // lives outside the lambda to reuse its memory from block to block.
            buf.assign(r, r + n);
            for (TippSatz& t : buf) {
                t.IdNr = modTippextraktor::ReihenIndex(t);
                t.FilterFlags = 0;
                t.FilterTreffer = 0;
                t.Markiert = 0;
                t.Eurozahlen[0] = t.Eurozahlen[1] = 0;
            }
            if (!out.Write(buf.data(), buf.size() * sizeof(TippSatz))) {
                ok = false;
                return false;
            }
            if (rueck.schritt)
                for (int64_t i = first; i < first + n; ++i)
                    if (i % every == 0)
                        rueck.schritt(i, rows);
            return true;
        },
        error);
    // `ok` tells a failed write from a failed read and is tested first: a write error is charged
    // to the new list, a read error to the source, with the reason ReadBlocks was given `error`
    // for.
    if (!ok) {
        k.fehlerDatei = ziel;
        k.fehlerNr = out.ErrorNumber();
        return fehler(error, "Fehler beim Schreiben: " + out.Error());
    }
    if (!gelesen) {
        k.fehlerDatei = quelle;
        return false;
    }
    k.reihen += rows;
    ++k.listen;
    if (rueck.listeFertig)
        rueck.listeFertig(quelle, rows);
    return true;
}

// Renames, or copies and removes across file systems; never over a file.
bool verschiebe(const std::string& von, const std::string& nach, std::string* error)
{
    std::string why;
    if (platform::MoveMadeFileNew(von, nach, &why))
        return true;
    return fehler(error, why);
}

} // namespace

int PaarIndex(int a, int b)
{
    // After the swap a is the smaller number, so testing a against 1 and b against 50 covers both.
    // Example: 12 and 7 become 7 and 12, and 279 pairs before the sevens plus 5 give 284.
    if (a > b)
        std::swap(a, b);
    if (a < 1 || b > 50 || a == b)
        return 0;
    return kVorPaaren[static_cast<size_t>(a)] + (b - a);
}

std::string PaarText(int index)
{
    if (index < 1 || index > kPaare)
        return {};
    int a = 1;
    // Looks for the last first number with fewer than `index` pairs before it. The comparison is
    // strict because an index equal to the next entry is still the last pair of this number: 49
    // gives "01-50", 50 gives "02-03".
    while (a < 49 && kVorPaaren[static_cast<size_t>(a + 1)] < index)
        ++a;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d-%02d", a, a + index - kVorPaaren[static_cast<size_t>(a)]);
    return buf;
}

bool ZaehlePaare(const std::vector<std::string>& listen, Paarzahlen& out, std::string* error)
{
    for (const std::string& l : listen) {
        if (!existiert(l))
            continue;
        const bool ok = TipListStream::ReadBlocks(
            l,
            [&out](const TippSatz* r, int64_t n, int64_t) {
                for (int64_t k = 0; k < n; ++k) {
                    const uint8_t* z = r[k].Zahlen;
                    // Five numbers give 4 + 3 + 2 + 1 = 10 pairs. PaarIndex returns 0 for equal or
                    // out-of-range numbers, so even a defective row stays inside the table.
                    for (int i = 0; i < 4; ++i)
                        for (int j = i + 1; j < 5; ++j)
                            ++out[static_cast<size_t>(PaarIndex(z[i], z[j]))];
                }
                return true;
            },
            error);
        if (!ok)
            return false;
    }
    return true;
}

int32_t Maximum(const Paarzahlen& p)
{
    // Starts behind slot 0, so that defective rows cannot raise the largest count.
    return *std::max_element(p.begin() + 1, p.end());
}

std::vector<Paarzeile> Zwillingsliste(const Paarzahlen& p)
{
    // The largest count sets the width for all lines: with 120 as maximum, 7 is shown as "007".
    const int breite = static_cast<int>(std::to_string(Maximum(p)).size());
    std::vector<Paarzeile> out;
    for (int i = 1; i <= kPaare; ++i)
        if (const int32_t n = p[static_cast<size_t>(i)]; n > 0) {
            char buf[16];
            std::snprintf(buf, sizeof buf, "%0*d", breite, n);
            out.push_back({i, PaarText(i), buf});
        }
    // The lines were added in index order, and the stable sort keeps that order among equal
    // counts; a plain sort would not promise it.
    std::stable_sort(out.begin(), out.end(), [&p](const Paarzeile& x, const Paarzeile& y) {
        return p[static_cast<size_t>(x.index)] > p[static_cast<size_t>(y.index)];
    });
    return out;
}

Begrenzung LiesBegrenzung(const std::string& antwort)
{
    Begrenzung b;
    // Trimming has to come before the separators are replaced: a trailing blank would otherwise
    // become a comma with an empty tolerance behind it, which is Fehler.
    std::string a(vb::Trim(antwort));
    if (a.empty())
        return b;
    for (char& c : a)
        if (std::strchr("; .:_-*#", c))
            c = ',';
    // The cap is the text before the first comma and the tolerance the text after the last, so
    // runs of separators do no harm: "5 - 3" becomes "5,,,3" and still gives 5 and 3. A typed
    // comma separates as well.
    const size_t erstes = a.find(',');
    const double cap = vb::Val(a.substr(0, erstes));
    // Tested on the double, before CLng narrows it to the 32 bits of `cap`.
    if (cap > std::numeric_limits<int32_t>::max() || cap < std::numeric_limits<int32_t>::min()) {
        b.art = Begrenzung::Fehler;
        return b;
    }
    b.cap = vb::CLng(cap);
    b.art = Begrenzung::Ok;
    if (erstes == std::string::npos)
        return b;
    const std::string rest = a.substr(a.rfind(',') + 1);
    int t = 0;
    // from_chars takes no leading plus sign, so it is stepped over. The end must be reached too,
    // which turns "3x" into Fehler. The cap is already set by then, so callers must look at `art`
    // before using it.
    const char* first = rest.data() + (rest.starts_with('+') ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, rest.data() + rest.size(), t);
    if (rest.empty() || ec != std::errc() || end != rest.data() + rest.size() || t > 32767) {
        b.art = Begrenzung::Fehler;
        return b;
    }
    b.toleranz = static_cast<int16_t>(std::min(t, 14));
    return b;
}

bool OhneAnalyse(int32_t cap, int32_t maximum)
{
    // No count exceeds a cap at or above the maximum, so the second pass over the files can be
    // spared. A negative cap must be caught here, because in AnalysiereAuswahl every pair would
    // lie above it.
    return cap >= maximum || cap < 0;
}

bool AnalysiereAuswahl(const std::vector<std::string>& listen, const Paarzahlen& p, int32_t cap, int16_t toleranz,
                       std::vector<char>& behalten, std::string* error)
{
    // Runs parallel to `listen` and starts with 0, so lists skipped below count as left out; after
    // a false return the entries from the failing list on are undecided.
    behalten.assign(listen.size(), 0);
    for (size_t k = 0; k < listen.size(); ++k) {
        if (!existiert(listen[k]) || TipListStream::CountRows(listen[k]).rows < 1)
            continue;
        // The allowance is for the whole list, not per row: with tolerance 3, a row with two pairs
        // above the cap leaves 1, and one more such pair in a later row drops the list.
        int rest = toleranz;
        bool raus = false;
        const bool ok = TipListStream::ReadBlocks(
            listen[k],
            [&](const TippSatz* r, int64_t n, int64_t) {
                for (int64_t row = 0; row < n && !raus; ++row) {
                    const uint8_t* z = r[row].Zahlen;
                    for (int i = 0; i < 4; ++i)
                        for (int j = i + 1; j < 5; ++j)
                            if (p[static_cast<size_t>(PaarIndex(z[i], z[j]))] > cap)
                                --rest;
                    raus = rest < 1;
                }
                // Stops reading once the list is out. Such a stopped read has to come back as
                // true, or a list left out would end the whole analysis.
                return !raus;
            },
            error);
        if (!ok)
            return false;
        behalten[k] = raus ? 0 : 1;
    }
    return true;
}

std::string VerbundName(const std::string& antwort)
{
    std::string name = ersetze(antwort, ".qxt", "");
    return vb::Trim(name).empty() ? std::string() : name;
}

bool NameOhneOrdner(const std::string& name)
{
    // ".." is refused anywhere in the name, so "a..b" fails as well.
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

std::string Kurzname(const std::string& pfad)
{
    // The whole path is searched from its start, so a bracket in a folder name is found before one
    // in the file name. "Liste (P12).qxt" gives "P12".
    const size_t auf = pfad.find('(');
    if (auf == std::string::npos)
        return {};
    const size_t zu = pfad.find(')', auf + 1);
    return zu == std::string::npos ? std::string() : pfad.substr(auf + 1, zu - auf - 1);
}

std::vector<std::pair<std::string, std::string>> VerbundSchluessel(const std::vector<std::string>& kurznamen)
{
    std::vector<std::pair<std::string, std::string>> out;
    auto schluessel = [&out] {
        char key[16];
        // The number comes from the lines already stored, so the key must be made before its line
        // is added: an empty `out` gives "§0001".
        std::snprintf(key, sizeof key, "%04d", static_cast<int>(out.size()) + 1);
        return std::string("§") + key;
    };
    // Trimming removes the blank after the last label, which would otherwise turn into a closing
    // ";".
    auto zeile = [](const std::string& p) { return ersetze(std::string(vb::Trim(p)), " ", ";"); };
    std::string offen;
    size_t anzahl = 0;
    for (const std::string& label : kurznamen) {
        offen += label + " ";
        ++anzahl;
        // The 1 stands for the separator after each label. Labels of 3 characters give 114 / 4 =
        // 28 per line, so 30 of them fill "§0001" with 28 and leave 2 for "§0002".
        const size_t grenze = 114 / (vb::CharCount(label) + 1);
        if (anzahl == grenze) {
            out.emplace_back(schluessel(), zeile(offen));
            offen.clear();
            anzahl = 0;
        }
    }
    if (out.empty())
        out.emplace_back(schluessel(), offen);
    else if (anzahl > 0)
        out.emplace_back(schluessel(), zeile(offen));  // the rest would be lost
    return out;
}

bool SchreibeVerbund(const std::vector<std::string>& quellen, const std::string& ziel, Kopie& out,
                     std::string* error, const Rueckmeldung& rueck)
{
    out = {};
    // Checked before the work file is opened, so nothing is begun for a name that is taken.
    if (existiert(ziel))
        return fehler(error, ziel + " existiert bereits.");
    platform::WorkFile datei(ziel);
    if (!datei.Ok())
        return verbundSchreibfehler(datei, ziel, out, error);
    for (const std::string& q : quellen) {
        // Each source is checked only when its turn comes, so earlier ones may already be in the
        // work file; leaving before Commit gives them up. fehlerNr stays 0, as no system call
        // failed.
        if (!existiert(q)) {
            out.fehlerDatei = q;
            return fehler(error, "Die Tippliste " + q + " existiert nicht.");
        }
        if (!kopiereQuelle(q, datei, ziel, out, error, rueck))
            return false;
    }
    if (!datei.Commit())
        return verbundSchreibfehler(datei, ziel, out, error);
    return true;
}

bool SchreibeVerbundLog(const std::string& iniPfad, const std::vector<std::string>& kurznamen, std::string* error,
                        int* err)
{
    platform::profile::Document ini(iniPfad);
    if (err)
        *err = 0;
    auto nr = [&] {
        if (err)
            *err = ini.ErrorNumber();
    };
    // Stops before any change, so that no commit is made from a document whose content could not
    // be read.
    if (!ini.Readable()) {
        nr();
        return fehler(error, ini.Error());
    }
    // Without this, a shorter log would keep the higher "§" keys of a longer earlier one.
    ini.DeleteSection(kVerbundAbschnitt);
    for (const auto& [key, value] : VerbundSchluessel(kurznamen))
        ini.Set(kVerbundAbschnitt, key, value);
    if (!ini.Commit()) {
        nr();
        return fehler(error, "Die Datei " + iniPfad + " kann nicht geschrieben werden.");
    }
    return true;
}

int VerschiebeQuellen(const std::vector<std::string>& quellen, const std::string& ordner, std::string* error,
                      int* err)
{
    if (!platform::EnsureFolder(ordner, err)) {
        fehler(error, "Der Ordner " + ordner + " kann nicht angelegt werden.");
        return 0;
    }
    int moved = 0;
    for (const std::string& q : quellen) {
        const std::string name = platform::FileNamePart(q);
        std::string why;
        if (!verschiebe(q, ordner + "/" + name, &why)) {
            fehler(error, "Die Tippliste " + name + " konnte nicht verschoben werden:\r\n" + why);
            return moved;
        }
        const std::string ini = modDateiOperationen::TipplisteIniPath(q);
        // The inequality keeps a list that is its own companion from being moved twice. A list
        // without a companion counts as moved. When the companion fails, the list is moved back
        // without an error target, so `why` still holds the companion's reason.
        if (ini != q && existiert(ini) && !verschiebe(ini, ordner + "/" + platform::FileNamePart(ini), &why)) {
            // the list goes back to its companion
            verschiebe(ordner + "/" + name, q, nullptr);
            fehler(error, "Die Tippliste " + name + " konnte nicht verschoben werden:\r\n" + why);
            return moved;
        }
        // Counted only when list and companion are both across. As the loop stops at the first
        // failure, the result is also the position of the first source not moved.
        ++moved;
    }
    return moved;
}

bool KopiereListen(const std::vector<std::string>& quellen, const std::string& arbeitsDatei, Kopie& out,
                   std::string* error, const Rueckmeldung& rueck)
{
    out = {};
    std::vector<std::string> da;
    // The conditional picks the vector to append to; both keep the order of the sources.
    for (const std::string& q : quellen)
        (existiert(q) ? da : out.fehlend).push_back(q);
    // Decided before the work file is opened; out.fehlend then names every source.
    if (da.empty())
        return fehler(error, "Keine der gewählten Tipplisten wurde gefunden.");
    // an earlier work list of that name is replaced when the new one is complete
    platform::WorkFile datei(arbeitsDatei);
    if (!datei.Ok())
        return verbundSchreibfehler(datei, arbeitsDatei, out, error);
    for (const std::string& q : da)
        if (!kopiereQuelle(q, datei, arbeitsDatei, out, error, rueck))
            return false;
    if (!datei.Commit())
        return verbundSchreibfehler(datei, arbeitsDatei, out, error);
    return true;
}

VerbundLog LiesVerbundLog(const std::string& text, const std::string& ordner)
{
    VerbundLog log;
    std::string muster, labels;
    for (const std::string& line : platform::SplitLines(text)) {
        // The file name behind the last backslash is the pattern, with "§" where the label goes:
        // "Liste (§).qxt" and label "P12" give "Liste (P12).qxt" in `ordner`. The folder in the
        // line is ignored, and a later path line replaces an earlier one.
        if (line.find("Systemart:") != std::string::npos && line.find("§") != std::string::npos) {
            const size_t bs = line.rfind('\\');
            const std::string rest = bs == std::string::npos ? std::string() : line.substr(bs + 1);
            // a pattern reaching into another folder names no list
            muster = rest.empty() || rest.find('/') != std::string::npos ? std::string() : ordner + "/" + rest;
        }
        // A label line has "§" as its second character. Offset and length are taken in bytes,
        // since "§" and the character before it may need more than one.
        const size_t zweites = vb::ByteOffset(line, 1);
        if (zweites < line.size() && line.compare(zweites, std::strlen("§"), "§") == 0) {
            log.labelZeilen = true;
            labels += line;
        }
    }
    if (!log.labelZeilen)
        return log;
    // The "§" signs become the separators between the joined lines: " §12" and " §13" give
    // ";12;13". The part before the first separator is no label, so the loop starts at 1.
    labels = ersetze(ersetze(labels, "§", ";"), " ", "");
    const auto teile = vb::Split(vb::Trim(labels), ';');
    for (size_t k = 1; k < teile.size(); ++k) {
        const std::string label(teile[k]);
        // Such a label would lead the path out of `ordner`, so it gets no entry.
        if (label.find('/') != std::string::npos || label.find("..") != std::string::npos)
            continue;
        log.eintraege.push_back(ersetze(muster, "§", label));
    }
    return log;
}

} // namespace modTipplistenVerbinden
