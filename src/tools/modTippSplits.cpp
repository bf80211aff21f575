#include "tools/modTippSplits.h"

#include "platform/FileAt.h"
#include "platform/HugeArray.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace modTippextraktor {

namespace {

void Status(const Hooks& h, const std::string& text)
{
    if (h.status)
        h.status(text);
}

// Only the file name changes; a folder holding ".qxt" or ")(" stays as it is.
std::pair<std::string, std::string> Teile(const std::string& path)
{
    const size_t p = path.rfind('/');
    return p == std::string::npos ? std::make_pair(std::string(), path)
                                  : std::make_pair(path.substr(0, p + 1), path.substr(p + 1));
}

// A list that changed its length between measuring and reading.
bool Vollstaendig(const std::string& path, int64_t gelesen, int64_t n, std::string* error)
{
    if (gelesen == n)
        return true;
    if (error)
        *error = path + ": die Datei hat sich beim Lesen geändert";
    return false;
}

std::string Ersetze(std::string s, const std::string& was, const std::string& durch)
{
    for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p + durch.size()))
        s.replace(p, was.size(), durch);
    return s;
}

// The whole list in memory.
bool Lade(const std::string& path, HugeArray<TippSatz>& rows, std::string* error)
{
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const int64_t n = count.rows;
    if (n < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Datei", path, count.err);
        return false;
    }
    try {
        rows.Resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        if (error)
            *error = path + ": zu wenig Speicher";
        return false;
    }
    int64_t gelesen = 0;
    const bool ok = TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* r, int64_t count, int64_t first) {
            count = std::min(count, n - (first - 1));
            if (count > 0)
                std::memcpy(static_cast<void*>(rows.data() + first - 1), r, static_cast<size_t>(count) * sizeof(TippSatz));
            gelesen = first - 1 + std::max<int64_t>(count, 0);
            return count > 0;
        },
        error);
    return ok && Vollstaendig(path, gelesen, n, error);
}

int Stellen(int64_t n)
{
    return static_cast<int>(std::to_string(std::max<int64_t>(n, 0)).size());
}

std::string Gepolstert(int64_t n, int64_t stellen)
{
    std::string t = std::to_string(n);
    return t.size() < static_cast<size_t>(stellen) ? std::string(static_cast<size_t>(stellen) - t.size(), '0') + t : t;
}

// Written anew: keys of an older companion would describe rows the list no
// longer holds.
// With `zahlen`, the counts of the list's rows, the list is not read again.
bool Begleitdatei(const std::string& liste, const std::string& herkunft, std::string* error, Fehlerstelle& stelle,
                  const Haeufigkeiten* zahlen = nullptr)
{
    const std::string ini = modDateiOperationen::TipplisteIniPath(liste);
    std::error_code ec;
    std::filesystem::remove(ini, ec);
    int err = 0;
    const bool ok = zahlen ? modDateiOperationen::WriteTipplisteIni(ini, herkunft, "", zahlen->rows, zahlen->anzahl,
                                                                   error, &err)
                           : modDateiOperationen::WriteTipplisteIni(ini, herkunft, "", error, &err);
    if (!ok)
        stelle = {ini, err};
    return ok;
}

} // namespace

// ---- cascade ----------------------------------------------------------------

KaskadenInfo Kaskade(int64_t s, int64_t D, int64_t rows)
{
    KaskadenInfo k;
    k.s = std::max<int64_t>(s, 1);
    k.D = std::clamp<int64_t>(D, 1, 6);
    if (rows >= 1 && k.s > rows) {
        k.s = rows;
        k.D = 1;
        k.angepasst = true;
    }
    double T = 0, p = 1;
    for (int64_t i = 1; i <= k.D; ++i) {
        p *= static_cast<double>(k.s);
        T += p;
    }
    k.zuViele = T > INT32_MAX;
    k.T = k.zuViele ? 0 : static_cast<int64_t>(T);
    k.last = k.zuViele ? 0 : static_cast<int64_t>(p);
    if (k.zuViele) {
        k.text = kZuVieleListen;
        return k;
    }
    k.text = "bei gewählter Einstellung werden " + std::to_string(k.T) + " Tipplisten erzeugt ( - " +
             std::to_string(k.last) + " in Dimension " + std::to_string(k.D);
    if (rows >= 0)
        k.text += " = " + std::to_string(rows / k.last) + " Tippreihen pro Tippliste";
    k.text += " )";
    return k;
}

std::string KaskadenName(const std::string& quelle, int64_t m, int64_t s)
{
    auto [ordner, name] = Teile(quelle);
    name = Ersetze(name, ".qxt", "") + "(" + Gepolstert(m, Stellen(s)) + ").qxt";
    return ordner + Ersetze(name, ")(", "-");
}

std::string Herkunft(const char* art, const std::string& basis)
{
    // the companion file records the name after the last backslash
    return std::string(art) + "\\" + Teile(basis).second;
}

namespace {

// The last level of a cascade of S = s^D lists read straight from the base:
// list r (0-based) holds rows r, r + S, r + 2S, ..., the same rows the levels
// in between would pass on to it. With n = q * S + rest rows, list r has
// q + (r < rest) rows from Anfang(r) on in `teile`.
struct Letzte {
    int64_t S = 1, q = 0, rest = 0;
    int64_t Anfang(int64_t r) const { return r * q + std::min(r, rest); }
    int64_t Anzahl(int64_t r) const { return q + (r < rest ? 1 : 0); }
};

bool Verteile(const std::string& quelle, int64_t S, HugeArray<TippSatz>& teile, Letzte& l, std::string* error)
{
    const TipListStream::ListRows count = TipListStream::CountRows(quelle);
    const int64_t n = count.rows;
    if (n < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Datei", quelle, count.err);
        return false;
    }
    try {
        teile.Resize(static_cast<size_t>(n));
    } catch (const std::bad_alloc&) {
        if (error)
            *error = quelle + ": zu wenig Speicher";
        return false;
    }
    l = {S, n / S, n % S};
    TippSatz* const out = teile.data();
    int64_t r = 0, pos = 0, ziel = 0, gelesen = 0;
    const bool ok = TipListStream::ReadBlocks(
        quelle,
        [&](const TippSatz* rows, int64_t count, int64_t first) {
            count = std::min(count, n - (first - 1));
            for (int64_t i = 0; i < count; ++i) {
                std::memcpy(static_cast<void*>(out + ziel), rows + i, sizeof(TippSatz));
                if (++r == S) {
                    r = 0;
                    ziel = ++pos;
                } else {
                    ziel += l.Anzahl(r - 1);
                }
            }
            gelesen = first - 1 + std::max<int64_t>(count, 0);
            return count > 0;
        },
        error);
    return ok && Vollstaendig(quelle, gelesen, n, error);
}

// Parts written but not yet flushed; committed together, so the disk is
// waited for once per batch rather than once per part.
class Stapel {
public:
    static constexpr size_t kHoechstens = 128;   // open files at a time

    // A new part of the batch, written by the caller.
    platform::WorkFile& Neu(const std::string& name)
    {
        namen_.push_back(name);
        return *dateien_.emplace_back(std::make_unique<platform::WorkFile>(name));
    }
    bool Schreibe(const std::string& name, const TippSatz* rows, int64_t n, std::string* error)
    {
        auto& f = Neu(name);
        if (f.Ok() && f.Write(rows, static_cast<size_t>(n) * sizeof(TippSatz)))
            return true;
        return Misslungen(f, name, error);
    }
    // A part that could not be written: its reason, and the list it was for.
    bool Misslungen(const platform::WorkFile& f, const std::string& name, std::string* error)
    {
        if (error)
            *error = f.Error();
        stelle = {name, f.ErrorNumber()};
        return false;
    }
    bool Voll() const { return dateien_.size() >= kHoechstens; }

    // Where the batch failed.
    Fehlerstelle stelle;

    // Commits the batch; `fertig` then gets each part's name.
    bool Abschliessen(const std::function<bool(const std::string&)>& fertig, std::string* error)
    {
        std::vector<platform::WorkFile*> alle;
        for (auto& f : dateien_)
            alle.push_back(f.get());
        const bool ok = platform::CommitAll(alle, error);
        if (!ok)
            for (size_t i = 0; i < dateien_.size(); ++i)
                if (!dateien_[i]->Error().empty()) {
                    stelle = {namen_[i], dateien_[i]->ErrorNumber()};
                    break;
                }
        dateien_.clear();
        std::vector<std::string> namen;
        namen.swap(namen_);
        if (!ok)
            return false;
        for (const std::string& name : namen)
            if (fertig && !fertig(name))
                return false;
        return true;
    }

private:
    std::vector<std::unique_ptr<platform::WorkFile>> dateien_;
    std::vector<std::string> namen_;
};

} // namespace

std::vector<std::string> KaskadenListen(const std::string& basis, int64_t s, int64_t D)
{
    std::vector<std::string> quellen{basis};
    for (int64_t J = 1; J <= D; ++J) {
        std::vector<std::string> neu;
        neu.reserve(quellen.size() * static_cast<size_t>(s));
        for (const std::string& q : quellen)
            for (int64_t m = 1; m <= s; ++m)
                neu.push_back(KaskadenName(q, m, s));
        quellen = std::move(neu);
    }
    return quellen;
}

KaskadenErgebnis KaskadenSplit(const std::string& basis, int64_t s, int64_t D, bool protokoll, const Hooks& h)
{
    KaskadenErgebnis e;
    e.ende = Ende::Fehler;
    const TipListStream::ListRows count = TipListStream::CountRows(basis);
    const int64_t rows = count.rows;
    if (rows < 0) {
        e.error = TipListStream::Unreadable("Die Basistippliste", basis, count.err);
        return e;
    }
    // the run uses the settings fitted to the base, so every part is recorded
    const KaskadenInfo k = Kaskade(s, D, rows);
    if (k.zuViele) {
        e.error = kZuVieleListen;
        return e;
    }
    s = k.s;
    D = k.D;
    const int64_t intervall = s / 26 + 1;
    const std::string herkunft = Herkunft("Caskaden-Splitting aus Basistipp: ", basis);
    // a companion left from an earlier run would describe the old rows
    auto begleitung = [&](const std::string& name) {
        const bool alt =
            platform::WhatLiesAt(modDateiOperationen::TipplisteIniPath(name)).kind != platform::FileKind::Nothing;
        return !(protokoll || alt) || Begleitdatei(name, herkunft, &e.error, e.stelle);
    };
    std::vector<std::string> quellen = KaskadenListen(basis, s, D);
    // a companion's failure is told in e.stelle already
    auto stapelFehler = [&](const Stapel& st) {
        if (e.stelle.datei.empty())
            e.stelle = st.stelle;
        return e;
    };
    auto ebene = [&](int64_t J) {
        std::string t = "Split-Ebene ";
        t += static_cast<char>('A' + J - 1);
        Status(h, t.append(" in Arbeit, bitte warten..."));
    };
    ebene(1);
    // Every level deals round robin, so the last level's lists come from the
    // base in one pass; the levels in between would only be written to be
    // deleted again.
    HugeArray<TippSatz> teile;
    Letzte l;
    if (!Verteile(basis, k.last, teile, l, &e.error)) {
        e.stelle = {basis, 0};
        return e;
    }
    for (int64_t J = 2; J <= D; ++J)
        ebene(J);
    Stapel stapel;
    const std::string von = "/" + ModTools::FormatAnzahl(s) + " wird erstellt, bitte warten...";
    for (size_t v = 0; v < quellen.size(); ++v) {
        // creation order takes the first level's part as its highest digit,
        // the row rule as its lowest
        const int64_t m = static_cast<int64_t>(v) % s + 1;
        if (m == 1) {
            if (h.reset)
                h.reset(s);
            Status(h, "Tipp 1" + von);
        }
        if (m % intervall == 0) {
            if (h.step)
                h.step(m);
            Status(h, "Tipp " + ModTools::FormatAnzahl(m) + von);
        }
        int64_t r = 0;
        for (int64_t j = 0, t = static_cast<int64_t>(v); j < D; ++j, t /= s)
            r = r * s + t % s;
        if (!stapel.Schreibe(quellen[v], teile.data() + l.Anfang(r), l.Anzahl(r), &e.error) ||
            (stapel.Voll() && !stapel.Abschliessen(begleitung, &e.error)))
            return stapelFehler(stapel);
        if (m == s) {
            Status(h, "");
            if (h.reset)
                h.reset(s);
        }
    }
    if (!stapel.Abschliessen(begleitung, &e.error))
        return stapelFehler(stapel);
    // the levels in between were never written: what holds their names is
    // a list of the user's (an earlier run's result) and stays
    Status(h, "Split-Vorgang erfolgreich abgeschlossen");
    e.ende = Ende::Fertig;
    e.listen = std::move(quellen);
    return e;
}

// ---- chosen numbers ---------------------------------------------------------

namespace {

void Zaehle(const TippSatz* rows, size_t n, Haeufigkeiten& h)
{
    for (size_t r = 0; r < n; ++r)
        for (uint8_t z : rows[r].Zahlen)
            if (z <= 50)
                ++h.anzahl[z];
}

Haeufigkeiten Zaehle(const TippSatz* rows, size_t n)
{
    Haeufigkeiten h;
    h.rows = static_cast<int64_t>(n);
    Zaehle(rows, n, h);
    return h;
}

} // namespace

std::vector<int> Haeufigkeiten::Ordnung() const
{
    std::vector<int> o;
    for (int n = 1; n <= 50; ++n)
        if (anzahl[static_cast<size_t>(n)] > 0)
            o.push_back(n);
    std::stable_sort(o.begin(), o.end(), [&](int a, int b) {
        return anzahl[static_cast<size_t>(a)] < anzahl[static_cast<size_t>(b)];
    });
    return o;
}

bool ZaehleZahlen(const std::string& path, Haeufigkeiten& h, std::string* error)
{
    h = {};
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const int64_t n = count.rows;
    if (n < 0) {
        if (error)
            *error = TipListStream::Unreadable("Die Datei", path, count.err);
        return false;
    }
    h.rows = n;
    return TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* rows, int64_t count, int64_t) {
            Zaehle(rows, static_cast<size_t>(count), h);
            return true;
        },
        error);
}

std::string AnzahlText(int64_t anzahl, int64_t rows)
{
    return Gepolstert(anzahl, Stellen(rows));
}

Farbe WahlzahlFarbe(int64_t anzahl, int64_t wert, int64_t rows)
{
    Farbe f = Farbe::Blau;
    if (wert > 1) {
        if (anzahl % wert == 0)
            f = Farbe::Gruen;
        if (anzahl == rows)
            f = Farbe::Rot;
    }
    return f;
}

std::string WahlzahlName(const std::string& basis, int64_t n, int64_t w)
{
    std::string nr = "000000" + std::to_string(n);
    nr = nr.substr(nr.size() - static_cast<size_t>(std::clamp<int64_t>(w, 1, static_cast<int64_t>(nr.size()))));
    auto [ordner, name] = Teile(basis);
    return ordner + Ersetze(name, ".qxt", "") + "(" + nr + ").qxt";
}

std::string ArbeitsKopie(const std::string& basis)
{
    auto [ordner, name] = Teile(basis);
    return ordner + Ersetze(name, ".qxt", "") + ".tmp";
}

WahlzahlErgebnis WahlzahlSplit(const std::string& basis, int64_t N, int64_t w, const Hooks& h)
{
    WahlzahlErgebnis e;
    e.ende = Ende::Fehler;
    if (N < 1) {
        e.error = "Die Anzahl gewünschter Tipplisten muss mindestens 1 sein!";
        return e;
    }
    HugeArray<TippSatz> rows;
    HugeArray<uint8_t> erste;
    HugeArray<int32_t> folge;
    if (!Lade(basis, rows, &e.error)) {
        e.stelle = {basis, 0};
        return e;
    }
    const size_t n = rows.size();
    try {
        erste.Resize(n);
        folge.Resize(n);
    } catch (const std::bad_alloc&) {
        e.error = basis + ": zu wenig Speicher";
        return e;
    }
    // counted afresh from the base, so a second split finds every row again
    const std::vector<int> ordnung = Zaehle(rows.data(), n).Ordnung();
    // Each pass takes the rows of its number that no earlier pass took, so a
    // row goes to the pass of the first number in that order it holds.
    constexpr uint8_t kKeine = 0xff;
    std::array<uint8_t, 256> rang;
    rang.fill(kKeine);
    for (size_t p = 0; p < ordnung.size(); ++p)
        rang[static_cast<size_t>(ordnung[p])] = static_cast<uint8_t>(p);
    std::array<size_t, 52> anfang{};   // the rows of pass p from anfang[p] on in `folge`
    for (size_t r = 0; r < n; ++r) {
        const uint8_t* z = rows[r].Zahlen;
        const uint8_t p = std::min({rang[z[0]], rang[z[1]], rang[z[2]], rang[z[3]], rang[z[4]]});
        erste[r] = p;
        ++anfang[std::min<size_t>(p, 50) + 1];
    }

    size_t paesse = ordnung.size();
    e.ende = Ende::Fertig;
    if (h.reset)
        h.reset(static_cast<int64_t>(paesse));
    for (size_t p = 0; p < ordnung.size(); ++p)
        if (h.step && !h.step(static_cast<int64_t>(p) + 1)) {
            e.ende = Ende::Gestoppt;
            paesse = p;
            break;
        }
    for (size_t p = 1; p < anfang.size(); ++p)
        anfang[p] += anfang[p - 1];
    {
        std::array<size_t, 52> frei = anfang;
        for (size_t r = 0; r < n; ++r)
            if (erste[r] < paesse)
                folge[frei[erste[r]]++] = static_cast<int32_t>(r);
    }

    // Rows gathered into one small buffer, written whenever it fills: each
    // list is written once, without a second copy of the base.
    constexpr size_t kPuffer = size_t{1} << 16;
    std::vector<TippSatz> puffer;
    puffer.reserve(kPuffer);
    platform::WorkFile* ziel = nullptr;
    Stapel stapel;
    std::string zielName;
    auto leeren = [&] {
        const bool ok = puffer.empty() || ziel->Write(puffer.data(), puffer.size() * sizeof(TippSatz));
        puffer.clear();
        return ok;
    };
    auto nimm = [&](const TippSatz& t) {
        puffer.push_back(t);
        return puffer.size() < kPuffer || leeren();
    };
    auto fehler = [&] {
        stapel.Misslungen(*ziel, zielName, &e.error);
        e.stelle = stapel.stelle;
        e.ende = Ende::Fehler;
        return e;
    };
    // the companion files of a batch's lists follow its commit, from the
    // counts taken while gathering
    const std::string herkunft = Herkunft("Wahlzahl-Splitting aus Basistipp: ", basis);
    std::vector<Haeufigkeiten> zaehlung;
    size_t begleitet = 0;
    auto begleitung = [&](const std::string& name) {
        // the working copy has none
        return begleitet == zaehlung.size() ||
               Begleitdatei(name, herkunft, &e.error, e.stelle, &zaehlung[begleitet++]);
    };
    auto abschliessen = [&] {
        const bool ok = stapel.Abschliessen(begleitung, &e.error);
        if (!ok && e.stelle.datei.empty())
            e.stelle = stapel.stelle;
        zaehlung.clear();
        begleitet = 0;
        return ok;
    };
    for (int64_t l = 0; l < N; ++l) {
        const std::string name = WahlzahlName(basis, l + 1, w);
        zielName = name;
        ziel = &stapel.Neu(name);
        Haeufigkeiten& zahlen = zaehlung.emplace_back();
        // pass p deals its rows in blocks of ceil(found / N), block l to list l
        for (size_t p = 0; p < paesse && ziel->Ok(); ++p) {
            const size_t anzahl = anfang[p + 1] - anfang[p];
            const size_t block = (anzahl + static_cast<size_t>(N) - 1) / static_cast<size_t>(N);
            const size_t von = std::min(anzahl, static_cast<size_t>(l) * block), bis = std::min(anzahl, von + block);
            zahlen.rows += static_cast<int64_t>(bis - von);
            for (size_t i = von; i < bis; ++i) {
                const TippSatz& t = rows[static_cast<size_t>(folge[anfang[p] + i])];
                Zaehle(&t, 1, zahlen);
                if (!nimm(t))
                    break;
            }
        }
        if (!leeren() || !ziel->Ok())
            return fehler();
        if (stapel.Voll() && !abschliessen()) {
            e.ende = Ende::Fehler;
            return e;
        }
        e.listen.push_back(name);
    }
    // the working copy: the rows no pass took
    zielName = ArbeitsKopie(basis);
    ziel = &stapel.Neu(zielName);
    e.rest.rows = 0;
    for (size_t r = 0; r < n && ziel->Ok(); ++r)
        if (erste[r] >= paesse) {
            Zaehle(&rows[r], 1, e.rest);
            ++e.rest.rows;
            if (!nimm(rows[r]))
                break;
        }
    if (!leeren() || !ziel->Ok())
        return fehler();
    if (!abschliessen())
        e.ende = Ende::Fehler;
    return e;
}

} // namespace modTippextraktor
