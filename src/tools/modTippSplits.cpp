#include "tools/modTippSplits.h"

#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "platform/WorkFile.h"
#include "tiplist/modDateiOperationen.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>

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

std::string Ersetze(std::string s, const std::string& was, const std::string& durch)
{
    for (size_t p = s.find(was); p != std::string::npos; p = s.find(was, p + durch.size()))
        s.replace(p, was.size(), durch);
    return s;
}

bool Lade(const std::string& path, std::vector<TippSatz>& rows, std::string* error)
{
    rows.clear();
    const int64_t n = TipListStream::RowCount(path);
    if (n < 0) {
        if (error)
            *error = path + ": die Datei kann nicht gelesen werden";
        return false;
    }
    rows.reserve(static_cast<size_t>(n));
    return TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* r, int64_t count, int64_t) {
            rows.insert(rows.end(), r, r + count);
            return true;
        },
        error);
}

bool Schreibe(const std::string& target, const std::vector<TippSatz>& rows, std::string* error)
{
    platform::WorkFile f(target);
    if (f.Ok() && f.Write(rows.data(), rows.size() * sizeof(TippSatz)) && f.Commit())
        return true;
    if (error)
        *error = f.Error();
    return false;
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
bool Begleitdatei(const std::string& liste, const std::string& herkunft, std::string* error)
{
    const std::string ini = modDateiOperationen::TipplisteIniPath(liste);
    std::error_code ec;
    std::filesystem::remove(ini, ec);
    return modDateiOperationen::WriteTipplisteIni(ini, herkunft, "", error);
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

KaskadenErgebnis KaskadenSplit(const std::string& basis, int64_t s, int64_t D, bool protokoll, const Hooks& h)
{
    KaskadenErgebnis e;
    e.ende = Ende::Fehler;
    const int64_t rows = TipListStream::RowCount(basis);
    if (rows < 0) {
        e.error = basis + ": die Basistippliste kann nicht gelesen werden";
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
    const std::string tausender = ".";
    std::vector<std::string> quellen{basis}, zwischen;
    std::vector<TippSatz> quelle, teil;
    for (int64_t J = 1; J <= D; ++J) {
        std::string ebene = "Split-Ebene ";
        ebene += static_cast<char>('A' + J - 1);
        Status(h, ebene.append(" in Arbeit, bitte warten..."));
        std::vector<std::string> neu;
        for (const std::string& q : quellen) {
            if (!Lade(q, quelle, &e.error))
                return e;
            if (h.reset)
                h.reset(s);
            const std::string von = "/" + ModTools::FormatAnzahl(s) + " wird erstellt, bitte warten...";
            Status(h, "Tipp 1" + von);
            for (int64_t m = 1; m <= s; ++m) {
                if (m % intervall == 0) {
                    if (h.step)
                        h.step(m);
                    Status(h, "Tipp " + ModTools::FormatAnzahl(m) + von);
                }
                teil.clear();
                for (size_t r = static_cast<size_t>(m - 1); r < quelle.size(); r += static_cast<size_t>(s))
                    teil.push_back(quelle[r]);
                const std::string name = KaskadenName(q, m, s);
                if (!Schreibe(name, teil, &e.error))
                    return e;
                // a companion left from an earlier run would describe the old rows
                const bool alt = std::filesystem::exists(modDateiOperationen::TipplisteIniPath(name));
                if ((protokoll || alt) && !Begleitdatei(name, herkunft, &e.error))
                    return e;
                neu.push_back(name);
            }
            Status(h, "");
            if (h.reset)
                h.reset(s);
        }
        if (J < D)
            zwischen.insert(zwischen.end(), neu.begin(), neu.end());
        quellen = std::move(neu);
    }
    Status(h, "Löschen der Split-Zwischenebenen läuft, bitte warten...");
    for (const std::string& z : zwischen) {
        std::error_code ec;
        std::filesystem::remove(z, ec);
        std::filesystem::remove(modDateiOperationen::TipplisteIniPath(z), ec);
    }
    Status(h, "Split-Vorgang erfolgreich abgeschlossen");
    e.ende = Ende::Fertig;
    e.listen = std::move(quellen);
    return e;
}

// ---- chosen numbers ---------------------------------------------------------

namespace {

Haeufigkeiten Zaehle(const std::vector<TippSatz>& rows)
{
    Haeufigkeiten h;
    h.rows = static_cast<int64_t>(rows.size());
    for (const TippSatz& t : rows)
        for (uint8_t z : t.Zahlen)
            if (z <= 50)
                ++h.anzahl[z];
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
    const int64_t n = TipListStream::RowCount(path);
    if (n < 0) {
        if (error)
            *error = path + ": die Datei kann nicht gelesen werden";
        return false;
    }
    h.rows = n;
    return TipListStream::ReadBlocks(
        path,
        [&](const TippSatz* rows, int64_t count, int64_t) {
            for (int64_t i = 0; i < count; ++i)
                for (uint8_t z : rows[i].Zahlen)
                    if (z <= 50)
                        ++h.anzahl[z];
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
    std::vector<TippSatz> rows;
    if (!Lade(basis, rows, &e.error))
        return e;
    // counted afresh from the base, so a second split finds every row again
    const std::vector<int> ordnung = Zaehle(rows).Ordnung();
    std::array<std::vector<int32_t>, 51> index;
    for (size_t r = 0; r < rows.size(); ++r)
        for (uint8_t z : rows[r].Zahlen)
            if (z >= 1 && z <= 50 && (index[z].empty() || index[z].back() != static_cast<int32_t>(r)))
                index[z].push_back(static_cast<int32_t>(r));

    std::vector<uint8_t> genommen(rows.size(), 0);
    std::vector<std::vector<int32_t>> listen(static_cast<size_t>(N));
    std::vector<int32_t> gefunden;
    e.ende = Ende::Fertig;
    if (h.reset)
        h.reset(static_cast<int64_t>(ordnung.size()));
    for (size_t p = 0; p < ordnung.size(); ++p) {
        if (h.step && !h.step(static_cast<int64_t>(p) + 1)) {
            e.ende = Ende::Gestoppt;
            break;
        }
        gefunden.clear();
        for (int32_t r : index[static_cast<size_t>(ordnung[p])])
            if (!genommen[static_cast<size_t>(r)])
                gefunden.push_back(r);
        const size_t b = (gefunden.size() + static_cast<size_t>(N) - 1) / static_cast<size_t>(N);
        for (size_t i = 0; i < gefunden.size(); ++i) {
            listen[i / b].push_back(gefunden[i]);
            genommen[static_cast<size_t>(gefunden[i])] = 1;
        }
    }

    std::vector<TippSatz> puffer;
    for (int64_t n = 1; n <= N; ++n) {
        puffer.clear();
        for (int32_t r : listen[static_cast<size_t>(n - 1)])
            puffer.push_back(rows[static_cast<size_t>(r)]);
        const std::string name = WahlzahlName(basis, n, w);
        if (!Schreibe(name, puffer, &e.error)) {
            e.ende = Ende::Fehler;
            return e;
        }
        e.listen.push_back(name);
    }
    puffer.clear();
    for (size_t r = 0; r < rows.size(); ++r)
        if (!genommen[r])
            puffer.push_back(rows[r]);
    if (!Schreibe(ArbeitsKopie(basis), puffer, &e.error)) {
        e.ende = Ende::Fehler;
        return e;
    }
    e.rest = Zaehle(puffer);
    const std::string herkunft = Herkunft("Wahlzahl-Splitting aus Basistipp: ", basis);
    for (const std::string& name : e.listen)
        if (!Begleitdatei(name, herkunft, &e.error)) {
            e.ende = Ende::Fehler;
            return e;
        }
    return e;
}

} // namespace modTippextraktor
